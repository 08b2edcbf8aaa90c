#include "viewer/presentation/frm_text_resource.h"

#include "platform/database/database.h"
#include "platform/files/error_texts.h"
#include "platform/files/file_operations.h"
#include "platform/rtf/rtf_display.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "viewer/presentation/hot_word_actions.h"
#include "viewer/presentation/rich_text_box.h"
#include "viewer/shell/viewer_context.h"

#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRandomGenerator>
#include <QResizeEvent>

using platform::Geometry;

namespace {

const QColor kWindowColour(255, 224, 192);
const QColor kTextBoxColour(254, 238, 193);

// The number the programs show for a file that is damaged or not in the format its name says.
constexpr int kErrorInvalidFileFormat = 321;

// The papyrus under the text: crossed layers of reed fibres on a sand-coloured sheet, darker towards
// the edges. Drawn once, then stretched to the window.
QPixmap papyrusPicture()
{
    static const QPixmap picture = [] {
        QImage sheet(480, 280, QImage::Format_RGB32);
        sheet.fill(QColor(222, 198, 146));
        QPainter painter(&sheet);
        QRandomGenerator random(1253);
        for (int y = 0; y < sheet.height(); y += 2) {
            const int shade = int(random.bounded(28)) - 14;
            painter.setPen(QColor(214 + shade / 2, 188 + shade / 2, 134 + shade / 3, 150));
            painter.drawLine(0, y, sheet.width(), y + int(random.bounded(3)) - 1);
        }
        for (int x = 0; x < sheet.width(); x += 5) {
            const int shade = int(random.bounded(24)) - 12;
            painter.setPen(QColor(200 + shade, 172 + shade, 118 + shade / 2, 70));
            painter.drawLine(x, 0, x + int(random.bounded(5)) - 2, sheet.height());
        }
        QLinearGradient across(0, 0, sheet.width(), 0);
        across.setColorAt(0, QColor(120, 84, 40, 120));
        across.setColorAt(0.08, QColor(120, 84, 40, 0));
        across.setColorAt(0.92, QColor(120, 84, 40, 0));
        across.setColorAt(1, QColor(120, 84, 40, 120));
        painter.fillRect(sheet.rect(), across);
        QLinearGradient down(0, 0, 0, sheet.height());
        down.setColorAt(0, QColor(120, 84, 40, 90));
        down.setColorAt(0.1, QColor(120, 84, 40, 0));
        down.setColorAt(0.9, QColor(120, 84, 40, 0));
        down.setColorAt(1, QColor(120, 84, 40, 90));
        painter.fillRect(sheet.rect(), down);
        painter.end();
        return QPixmap::fromImage(sheet);
    }();
    return picture;
}

int errorNumber(platform::RtfStatus status)
{
    switch (status) {
    case platform::RtfStatus::FileNotFound:
        return platform::kErrorFileNotFound;
    case platform::RtfStatus::TooDeep:
    case platform::RtfStatus::Truncated:
        return kErrorInvalidFileFormat;
    default:
        return platform::kErrorPathFileAccess;
    }
}

QRect twipsToPixels(const QRectF &twips)
{
    const double x = Geometry::twipsPerPixelX();
    const double y = Geometry::twipsPerPixelY();
    return QRect(Geometry::roundHalfEven(twips.x() / x), Geometry::roundHalfEven(twips.y() / y),
        Geometry::roundHalfEven(twips.width() / x), Geometry::roundHalfEven(twips.height() / y));
}

} // namespace

TextViewerLayout::TextViewerLayout(const QSizeF &clientTwips, const QSizeF &boxTwips)
    : m_widthRatio(clientTwips.width() > 0 ? boxTwips.width() / clientTwips.width() : 1)
    , m_heightRatio(clientTwips.height() > 0 ? boxTwips.height() / clientTwips.height() : 1)
{
}

TextViewerLayout::Placement TextViewerLayout::place(const QSizeF &clientTwips) const
{
    Placement placement;
    const double width = clientTwips.width() * m_widthRatio;
    const double height = clientTwips.height() * m_heightRatio;
    const double left = Geometry::wholeDivide(Geometry::roundHalfEven(clientTwips.width() - width), 2);
    const double top = (clientTwips.height() - height) / 2;
    placement.box = QRectF(left, top, width, height);
    placement.rightMargin = width > kRightMarginGap ? width - kRightMarginGap : 0;
    return placement;
}

frmTextResource::frmTextResource(QWidget *parent)
    : frmTextResource(TextViewerPolicy(), parent)
{
}

frmTextResource::frmTextResource(const TextViewerPolicy &policy, QWidget *parent)
    : ResourceViewer(parent)
    , m_policy(policy)
    , m_texts(policy.indexTypeRule)
{
    setObjectName(QStringLiteral("frmTextResource"));
    setWindowIcon(QIcon(ormelina::picture(QStringLiteral("KEIMENO"))));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kWindowColour);
    setPalette(colours);
    resize(Geometry::twipsToPixels(TextViewerLayout::kWindowTwips));
}

frmTextResource::~frmTextResource() = default;

void frmTextResource::makeParts() const
{
    if (m_text)
        return;
    auto *self = const_cast<frmTextResource *>(this);
    m_papyrus = new QLabel(self);
    m_papyrus->setObjectName(QStringLiteral("imgPapiros"));
    m_papyrus->setScaledContents(true);
    m_papyrus->setPixmap(papyrusPicture());

    m_text = new HotWordTextBox(self);
    m_text->setObjectName(QStringLiteral("rtbTextResource"));

    m_handCarrier = new QLabel(self);
    m_handCarrier->setObjectName(QStringLiteral("Label1"));
    m_handCarrier->setCursor(ormelina::cursor(QStringLiteral("HAND")));
    m_handCarrier->hide();
    m_text->setHotWordCursor(m_handCarrier->cursor());
    m_text->setRules(m_policy.rules);
    m_text->installEventFilter(self);

    connect(m_text, &HotWordTextBox::hotWordClicked, self, &HotWordActions::open);
    // Made after the window is on screen, they show with it.
    if (isVisible()) {
        m_papyrus->show();
        m_text->show();
    }
}

HotWordTextBox *frmTextResource::textBox() const
{
    makeParts();
    return m_text;
}

const colHotWords &frmTextResource::hotWords() const
{
    return textBox()->hotWords();
}

void frmTextResource::FillHotWords()
{
    textBox()->FillHotWords();
}

QSizeF frmTextResource::clientTwips() const
{
    return QSizeF(width() * Geometry::twipsPerPixelX(), height() * Geometry::twipsPerPixelY());
}

void frmTextResource::onLoad()
{
    makeParts();
    m_layoutReady = false;
    // The text of the last opening goes first, so that nothing below lays it out again.
    m_text->clear();
    if (!m_policy.fontFamily.isEmpty()) {
        const QFont font = platform::Fonts::font(m_policy.fontFamily, m_policy.fontPoints);
        m_text->setFont(font);
        m_text->document()->setDefaultFont(font);
    }
    const QRect outer = outerGeometry();
    setOuterGeometry(QRect(outer.topLeft(), Geometry::twipsToPixels(TextViewerLayout::kWindowTwips)));
    // A hidden frame lays out its form only when asked; the ratios need the client size now.
    if (QWidget *frame = subWindow(); frame && frame->layout())
        frame->layout()->activate();

    m_text->setGeometry(Geometry::twipsToPixels(TextViewerLayout::kTextBoxTwips));
    m_layout = TextViewerLayout(clientTwips(), QSizeF(TextViewerLayout::kTextBoxTwips.size()));

    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setFrameShape(QFrame::NoFrame);
    QPalette colours = m_text->palette();
    colours.setColor(QPalette::Base, kTextBoxColour);
    m_text->setPalette(colours);

    // Placed before the text is read, so that the text is laid out once, at the box's width.
    m_layoutReady = true;
    applyLayout();
    if (!LoadText() && m_policy.closeOnLoadFailure) {
        unload(); // told why; the opener sees that it did not open
        return;
    }
    if (m_policy.windowListEntry) {
        ViewerContext::current().showMenuEntry(QStringLiteral("mnuList"), windowTitle());
        // The entry is ticked whenever this window becomes the active one.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(subWindow()))
            connect(frame, &QMdiSubWindow::aboutToActivate, this,
                [] { ViewerContext::current().setMenuTick(QStringLiteral("mnuList"), true); });
    }
}

void frmTextResource::onUnload()
{
    // Until the next load lays it out again, a resize (the frame's, as the load begins) must not
    // lay out the text of the last opening at the frame's old size.
    m_layoutReady = false;
}

bool frmTextResource::eventFilter(QObject *watched, QEvent *event)
{
    // The window becomes the active one as its text box takes the focus.
    if (watched == m_text && event->type() == QEvent::FocusIn && m_policy.windowListEntry && isLoaded())
        ViewerContext::current().setMenuTick(QStringLiteral("mnuList"), true);
    return ResourceViewer::eventFilter(watched, event);
}

bool frmTextResource::LoadText()
{
    // The text is laid out once it is in and its hot words are marked: a mark in a laid-out text
    // would lay out all that comes before it first.
    const platform::HeldLayout held(*m_text->document());
    m_text->clear();
    m_text->setHotWords(colHotWords());

    platform::DbError error;
    // A reason that names the file is shown as it is; the database's reasons say what failed first.
    const auto fail = [](int number, const QString &reason) {
        platform::MessageService::show(platform::failureText(QString(), number, reason));
        return false;
    };
    const auto failWith = [](const platform::DbError &error) {
        platform::MessageService::show(
            platform::failureText(QStringLiteral("Το κείμενο δεν άνοιξε"), error.number, error.description));
        return false;
    };

    platform::Database *database = ViewerContext::current().database();
    if (!database)
        return failWith(platform::makeDbError(platform::dberr::ObjectClosed));
    std::optional<platform::Recordset> row
        = database->openRecordset(QStringLiteral("SELECT ResourceID, TextPath, Book FROM Resources "
                                                 "WHERE ResourceID = ?"),
            { ResourceID() }, platform::RecordsetType::Snapshot, &error);
    if (!row)
        return failWith(error);
    if (row->eof())
        return failWith(platform::makeDbError(platform::dberr::NoCurrentRecord));
    const QString textPath = row->value(QStringLiteral("TextPath"), &error).toString();
    if (error.number != 0)
        return failWith(error);

    if (textPath.isEmpty())
        return fail(platform::kErrorFileNotFound, QStringLiteral("Η πηγή δεν έχει αρχείο κειμένου."));
    const QString path = ViewerContext::current().mediaFile(ViewerContext::Media::Texts, textPath);
    if (path.isEmpty())
        return fail(
            platform::kErrorFileNotFound, QStringLiteral("Το αρχείο «%1» δεν βρέθηκε.").arg(textPath));
    const platform::RtfResult loaded = m_text->loadFile(path);
    if (!loaded.ok()) {
        // The reader's reason names the file, or the sentence does.
        if (loaded.message.contains(textPath))
            return fail(errorNumber(loaded.status), loaded.message);
        platform::MessageService::show(
            platform::failureText(QStringLiteral("Το κείμενο «%1» δεν άνοιξε").arg(textPath),
                errorNumber(loaded.status), loaded.message));
        return false;
    }
    if (loaded.droppedPictures() > 0)
        platform::MessageService::show(
            loaded.pictureMessage, platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
    if (m_policy.captionFromBook)
        setWindowTitle(row->value(QStringLiteral("Book")).toString());

    std::optional<colHotWords> words = m_texts.HotWords(ResourceID(), &error);
    if (!words)
        return failWith(error);
    m_text->setHotWords(std::move(*words));
    FillHotWords();
    return true;
}

void frmTextResource::resizeEvent(QResizeEvent *event)
{
    ResourceViewer::resizeEvent(event);
    if (isLoaded() && m_layoutReady)
        applyLayout();
}

void frmTextResource::applyLayout()
{
    m_papyrus->setGeometry(rect());
    const TextViewerLayout::Placement placement = m_layout.place(clientTwips());
    m_text->setGeometry(twipsToPixels(placement.box));
    if (placement.rightMargin > 0) {
        // A width set again lays the whole text out again, even when it is the same.
        const int width
            = std::max(1, Geometry::roundHalfEven(placement.rightMargin / Geometry::twipsPerPixelX()));
        if (m_text->lineWrapMode() != QTextEdit::FixedPixelWidth
            || m_text->lineWrapColumnOrWidth() != width) {
            m_text->setLineWrapMode(QTextEdit::FixedPixelWidth);
            m_text->setLineWrapColumnOrWidth(width);
        }
    } else {
        m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    }
    m_text->update();
}
