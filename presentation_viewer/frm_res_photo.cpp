/*
 * Shows one picture with a caption above and a legend below, in a window sized to fit them.
 * setResourceID reads the record into plain members without making a widget; onLoad later fills
 * the widgets from those members, measures the two texts and places everything. Positions are
 * computed in twips by ResPhotoLayout and turned into pixels only when they are applied. Once a
 * load has finished, a resize merely moves the panel back to the centre; m_laidOut holds that step
 * back until the geometry is final.
 */
#include "presentation_viewer/frm_res_photo.h"

#include "platform/files/error_texts.h"
#include "platform/files/file_operations.h"
#include "platform/rtf/rtf_file.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "viewer/presentation/frm_max_photo.h"
#include "viewer/presentation/frm_res_photo.h"
#include "viewer/presentation/frm_res_photo_picture.h"
#include "viewer/shell/viewer_context.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace presentation {

namespace {

using platform::Geometry;

// Used for the picture and legend files that onLoad cannot use; a failed record look-up does not
// pass through here.
void report(int number, const QString &description)
{
    platform::MessageService::show(platform::failureText(description, number, QString()),
        platform::MessageButtons::Ok, platform::MessageIcon::Critical, QStringLiteral("Ορμελίνα"));
}

// The box gets no height here: fitText measures it and onLoad applies it. With the horizontal bar
// off the text has to wrap at the box width, while the vertical bar lets a text longer than the
// line limit be scrolled.
QTextEdit *textBox(QWidget *parent, const QString &name)
{
    auto *box = new QTextEdit(parent);
    box->setObjectName(name);
    // Read-only, so that a drag out of it can only copy.
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->document()->setDocumentMargin(0);
    box->setFont(platform::Fonts::formFont());
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, frmResPhoto::kBackground);
    box->setPalette(colours);
    return box;
}

// Selects the whole text, centres its paragraphs and clears the selection.
void centreWholeText(QTextEdit &box)
{
    QTextCursor cursor(box.document());
    cursor.select(QTextCursor::Document);
    // Only the alignment is set in this format, so merging it keeps the indents and spacing that a
    // rich-text legend brought from its file.
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(format);
    cursor.setPosition(0);
    box.setTextCursor(cursor);
}

} // namespace

// Stacks caption, picture and legend with one gap around each. A 600 by 300 picture at 15 twips
// per pixel gives a content width of 9000 and a panel width of 9240. With a caption height of 240
// the picture starts at 120 + 240 + 120 = 480 and the legend at 480 + 4500 + 120 = 5100; a legend
// of 480 makes the panel 5700 high.
ResPhotoLayout ResPhotoLayout::compute(const Input &input)
{
    ResPhotoLayout layout;
    // A default QSize is -1 by -1, so an empty size is read as 0. The gaps above and below the
    // picture remain, leaving 240 twips between caption and legend.
    const int pictureWidth = input.picturePixels.isEmpty() ? 0 : input.picturePixels.width();
    const int pictureHeight = input.picturePixels.isEmpty() ? 0 : input.picturePixels.height();
    layout.contentWidth
        = Geometry::roundHalfEven(input.twipsPerPixelX * std::max(kMinContentPixels, pictureWidth));
    const int panelWidth = layout.contentWidth + 2 * kGap;
    const int textLeft = Geometry::wholeDivide(panelWidth - layout.contentWidth, 2);

    layout.caption = QRect(textLeft, kGap, layout.contentWidth, input.captionHeight);
    const int pictureWidthTwips = Geometry::roundHalfEven(pictureWidth * input.twipsPerPixelX);
    const int pictureHeightTwips = Geometry::roundHalfEven(pictureHeight * input.twipsPerPixelY);
    // A picture narrower than the minimum is centred by itself: 200 pixels are 3000 twips in a
    // panel of 6240, so it starts at 1620 while the texts start at 120.
    layout.picture = QRect(Geometry::wholeDivide(panelWidth - pictureWidthTwips, 2),
        layout.caption.top() + input.captionHeight + kGap, pictureWidthTwips, pictureHeightTwips);
    layout.legend = QRect(
        textLeft, layout.picture.top() + pictureHeightTwips + kGap, layout.contentWidth, input.legendHeight);
    layout.panel = QRect(0, 0, panelWidth, layout.legend.top() + input.legendHeight + kGap);
    // The frame is added on both axes, so that the whole panel shows.
    layout.minimumWindow = QSize(panelWidth + input.frameTwips.left() + input.frameTwips.right(),
        layout.panel.height() + input.frameTwips.top() + input.frameTwips.bottom());
    return layout;
}

int ResPhotoLayout::fitTextHeight(bool empty, int lines, int letterHeight)
{
    if (empty)
        return 0;
    // With a letter height of 240, 3 lines give 720 and 12 lines give 1920, the height of 8.
    return letterHeight * std::min(lines, kMaxTextLines);
}

// Works in whichever unit both sizes share; centrePanel passes pixels. A client area smaller than
// the panel gives a negative place, so the panel is cut on both sides: 500 against 600 gives -50.
QPoint ResPhotoLayout::panelPlace(const QSize &client, const QSize &panel)
{
    return QPoint((client.width() - panel.width()) / 2, (client.height() - panel.height()) / 2);
}

frmResPhoto::frmResPhoto(QWidget *parent)
    : ResourceViewer(parent)
{
    setObjectName(QStringLiteral("frmResPhoto"));
    setAutoFillBackground(true);
    // Set before any part exists, because makeParts copies this palette to the panel.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBackground);
    setPalette(colours);
    resize(Geometry::twipsToPixels(QSize(8610, 6870)));
}

frmResPhoto::~frmResPhoto() = default;

// Const because the const accessors call it too, which is why the part pointers are mutable. Qt's
// parent chain owns the parts: the window owns the panel and the panel owns the rest.
void frmResPhoto::makeParts() const
{
    // The panel pointer stands for all four parts, since they are made together.
    if (m_panel)
        return;
    auto *self = const_cast<frmResPhoto *>(this);
    m_panel = new QWidget(self);
    m_panel->setObjectName(QStringLiteral("picContainer"));
    m_panel->setAutoFillBackground(true);
    m_panel->setPalette(palette());
    m_panel->setFocusPolicy(Qt::ClickFocus);

    m_caption = textBox(m_panel, QStringLiteral("rtfCaption"));
    m_image = new ViewerPicture(m_panel);
    m_image->setObjectName(QStringLiteral("Image1"));
    // Lets eventFilter see the mouse releases that go to the picture.
    m_image->installEventFilter(self);
    connect(m_image, &ViewerPicture::doubleClicked, self, &frmResPhoto::showFullPicture);
    m_legend = textBox(m_panel, QStringLiteral("rtfLezanda"));
    // Made after the window is on screen, the panel shows with it.
    if (isVisible())
        m_panel->show();
}

void frmResPhoto::setResourceID(int id)
{
    ResourceViewer::setResourceID(id);
    GetRecord(id);
}

// When OK ends up false, the other members still hold the values of an earlier call, so they
// describe this id only while OK is true.
void frmResPhoto::GetRecord(int id)
{
    OK = true;
    const ResPhotoRecord record = readResPhotoRecordTelling(id);
    if (record.outcome != ResPhotoRecord::Outcome::Found) {
        OK = false;
        return;
    }
    m_type = record.resTypeId;
    m_pictureName = record.picturePath;
    m_photoPath = ViewerContext::current().mediaFile(ViewerContext::Media::Pictures, record.picturePath);
    m_photoCaption = record.caption;
    // m_photoLezanda holds the legend itself for a pictorial resource but a file name for a mixed
    // one; onLoad tells them apart by m_type. Other types clear it, so no earlier legend remains.
    if (m_type == kPictorialResource)
        m_photoLezanda = record.lezanda;
    else if (m_type == kMixedResource)
        m_photoLezanda = record.textPath;
    else
        m_photoLezanda.clear();
}

// Measures the text line by line at the final width. Line bottoms at 16, 32 and 52 pixels give
// steps of 16, 16 and 20; the tallest, 20, times 3 lines is 60 pixels, or 900 twips at 15 per
// pixel. The returned height is not applied here.
int frmResPhoto::fitText(QTextEdit &box, int widthTwips)
{
    const int width = Geometry::twipsToPixelsX(widthTwips);
    box.resize(width, box.height());
    const bool empty = box.document()->isEmpty();
    // An empty box is disabled, so it cannot take the focus.
    box.setEnabled(!empty);
    QTextDocument *document = box.document();
    document->setTextWidth(width);
    document->documentLayout(); // lays the text out at that width
    // The letter height is the room one line takes in this box as it lays its text out: the font's
    // height with its leading, and the paragraph spacing of a rich text, rounded up to whole pixels.
    // The font's bare height is a pixel short of that, which cut the last line and called up a
    // scroll bar over a one-line caption.
    int lines = 0;
    // Measuring from the bottom of the line before counts the space between paragraphs as part of
    // the line that follows it.
    qreal previousBottom = 0;
    qreal tallest = 0;
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *text = block.layout();
        const qreal top = layout->blockBoundingRect(block).top();
        const int count = text ? text->lineCount() : 0;
        // A block without laid-out lines still counts as one line and is measured by its bounding
        // rectangle.
        for (int i = 0; i < std::max(1, count); ++i) {
            const qreal bottom = count > 0 ? top + text->lineAt(i).naturalTextRect().bottom()
                                           : layout->blockBoundingRect(block).bottom();
            // Lines past the limit do not show until scrolled to, so a tall one among them must
            // not enlarge the box.
            if (lines < ResPhotoLayout::kMaxTextLines)
                tallest = std::max(tallest, bottom - previousBottom);
            previousBottom = bottom;
            ++lines;
        }
    }
    const int letter = Geometry::roundHalfEven(std::ceil(tallest) * Geometry::twipsPerPixelY());
    return ResPhotoLayout::fitTextHeight(empty, lines, letter);
}

// Can run again for another record, so it resets what an earlier load left: the layout flag, the
// minimum size and the legend.
void frmResPhoto::onLoad()
{
    makeParts();
    m_laidOut = false;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(subWindow())) {
        // Sizable, without a maximise button.
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        // Drops the minimum of an earlier load, which would keep the frame from shrinking to a
        // smaller picture.
        frame->setMinimumSize(0, 0);
    }

    QImage picture;
    if (!m_pictureName.isEmpty()) {
        picture = loadContentPicture(m_photoPath);
        if (picture.isNull()) {
            // Separates a file that is not there from one that exists but does not decode, as each
            // has its own error number and text.
            const bool missing = m_photoPath.isEmpty() || !QFileInfo(m_photoPath).isFile();
            if (missing)
                report(platform::kErrorFileNotFound,
                    QStringLiteral("Η εικόνα «%1» δεν βρέθηκε.").arg(m_pictureName));
            else
                report(platform::errnum::InvalidPicture,
                    QStringLiteral("Η εικόνα «%1» δεν μπορεί να διαβαστεί.").arg(m_pictureName));
            // Nothing has been laid out yet, and m_laidOut stays false.
            unload(); // the opener sees that it did not open
            return;
        }
    }
    m_image->setPicture(picture, QSize(0, 0));

    m_caption->setPlainText(m_photoCaption);
    setWindowTitle(m_photoCaption);

    m_legend->clear();
    if (m_type == kPictorialResource) {
        m_legend->setPlainText(m_photoLezanda);
    } else if (m_type == kMixedResource && !m_photoLezanda.isEmpty()) {
        const QString path
            = ViewerContext::current().mediaFile(ViewerContext::Media::Legends, m_photoLezanda);
        const platform::RtfResult loaded = platform::loadRtfFile(path, *m_legend->document());
        // A failed legend does not stop the load. The reader's own message is preferred, and the
        // text with the file name is used when it gave none.
        if (!loaded.ok())
            report(loaded.status == platform::RtfStatus::FileNotFound ? platform::kErrorFileNotFound
                                                                      : platform::kErrorPathFileAccess,
                loaded.message.isEmpty() ? QStringLiteral("Το υπόμνημα «%1» δεν βρέθηκε.").arg(m_photoLezanda)
                                         : loaded.message);
    }

    const QMargins frame = viewerlayout::frameMargins(*this);
    ResPhotoLayout::Input input;
    input.picturePixels = picture.size();
    input.twipsPerPixelX = Geometry::twipsPerPixelX();
    input.twipsPerPixelY = Geometry::twipsPerPixelY();
    input.frameTwips = QMargins(Geometry::pixelsToTwipsX(frame.left()), Geometry::pixelsToTwipsY(frame.top()),
        Geometry::pixelsToTwipsX(frame.right()), Geometry::pixelsToTwipsY(frame.bottom()));
    // The first pass serves only the content width, which depends on the picture and the scale,
    // not on the text heights still at 0. The texts are fitted to that width, and the second pass
    // places everything with the real heights.
    const int contentWidth = ResPhotoLayout::compute(input).contentWidth;
    input.captionHeight = fitText(*m_caption, contentWidth);
    input.legendHeight = fitText(*m_legend, contentWidth);
    m_layout = ResPhotoLayout::compute(input);

    centreWholeText(*m_caption);
    centreWholeText(*m_legend);
    m_caption->setGeometry(Geometry::twipsToPixels(m_layout.caption));
    m_image->move(Geometry::twipsToPixels(m_layout.picture.topLeft()));
    m_legend->setGeometry(Geometry::twipsToPixels(m_layout.legend));
    m_panel->setGeometry(Geometry::twipsToPixels(m_layout.panel));

    const QSize outer = Geometry::twipsToPixels(m_layout.minimumWindow);
    viewerlayout::setOuterSize(*this, outer);
    // The minimum of a subwindow includes its frame, so it takes the whole outer size. Without one
    // the minimum applies to this widget's client area, and the frame margins are taken off.
    if (QWidget *frameWindow = subWindow())
        frameWindow->setMinimumSize(outer);
    else
        setMinimumSize(outer - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    // Resizes caused by the steps above were ignored, so the panel is centred once by hand after
    // the flag is set.
    m_laidOut = true;
    centrePanel();
}

void frmResPhoto::centrePanel()
{
    m_panel->move(ResPhotoLayout::panelPlace(size(), m_panel->size()));
}

void frmResPhoto::resizeEvent(QResizeEvent *event)
{
    ResourceViewer::resizeEvent(event);
    // Before the first load the panel may not exist, and centrePanel uses it without a test.
    if (m_laidOut)
        centrePanel();
}

bool frmResPhoto::eventFilter(QObject *watched, QEvent *event)
{
    // A right-button release on the picture gives the focus to the panel. The event is not
    // consumed here but goes on to the base class.
    if (watched == m_image && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        m_panel->setFocus();
    return ResourceViewer::eventFilter(watched, event);
}

void frmResPhoto::showFullPicture()
{
    // The picture widget is missing until makeParts has run, and it is empty when the record named
    // no picture.
    if (!m_image || !m_image->hasPicture())
        return;
    // Passes the file path rather than the image shown here.
    openFullPicture(m_photoPath, kBackground);
}

} // namespace presentation
