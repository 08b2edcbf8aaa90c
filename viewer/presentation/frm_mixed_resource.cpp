/*
 * Shows a resource's picture with a rich-text legend below it, sized so that the client area is as
 * wide as the picture. Loading reads the database row, resolves the media paths, fills both
 * controls and then lays the window out from the picture's actual size. The outer height found
 * there becomes a minimum that resize events enforce, arriving through an event filter on the MDI
 * frame or directly when there is no frame. Opening the window in a smaller place lowers that
 * minimum first, so that the two rules do not fight.
 */
#include "viewer/presentation/frm_mixed_resource.h"

#include "platform/database/database.h"
#include "platform/ui/geometry.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "viewer/presentation/cls_texts.h"
#include "viewer/presentation/frm_max_photo.h"
#include "viewer/presentation/frm_res_photo_picture.h"
#include "viewer/presentation/hot_word_actions.h"
#include "viewer/presentation/rich_text_box.h"
#include "viewer/shell/viewer_context.h"

#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>

namespace {

using platform::Geometry;

// Twips are 1/1440 inch, so at 96 dpi 1020 twips come to 68 pixels.
constexpr int kLegendHeightTwips = 1020;
constexpr int kLegendIndentTwips = 100;
// The picture area as laid out; it keeps this size while no picture is loaded.
const QSize kDesignPictureTwips(5715, 1770);

const QColor kWindowColor(255, 235, 181);
const QColor kLegendColor(254, 244, 210);

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// No open database, a failed query and an absent row all give nullopt, so the caller cannot tell
// them apart. A row with Null fields still gives a record, with empty strings in their place.
std::optional<MixedResourceRecord> readMixedResourceRecord(platform::Database *database, int resourceId)
{
    if (!database || !database->isOpen())
        return std::nullopt;
    auto row = database->openRecordset(
        QStringLiteral("SELECT ResTypeID, PicturePath, Caption, TextPath, Lezanda FROM Resources "
                       "WHERE ResourceID = ?"),
        { resourceId }, platform::RecordsetType::Snapshot);
    if (!row || row->eof())
        return std::nullopt;
    MixedResourceRecord record;
    record.picturePath = textOf(row->value(QStringLiteral("PicturePath")));
    record.caption = textOf(row->value(QStringLiteral("Caption")));
    record.textPath = textOf(row->value(QStringLiteral("TextPath")));
    return record;
}

frmMixedResource::frmMixedResource(QWidget *parent)
    : ResourceViewer(parent)
{
    setObjectName(QStringLiteral("frmMixedResource"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowColor);
    setPalette(palette);

    m_image = new ViewerPicture(this);
    m_image->setObjectName(QStringLiteral("imgPhoto"));
    m_image->resize(Geometry::twipsToPixels(kDesignPictureTwips));
    connect(m_image, &ViewerPicture::doubleClicked, this, &frmMixedResource::showFullPicture);

    m_legend = new HotWordTextBox(this);
    m_legend->setObjectName(QStringLiteral("rtfLezanda"));
    // Read-only: the hot-word spans stay valid and a drag out of the legend can only copy.
    m_legend->setReadOnly(true);
    m_legend->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_legend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette legendPalette = m_legend->palette();
    legendPalette.setColor(QPalette::Base, kLegendColor);
    m_legend->setPalette(legendPalette);

    m_handCarrier = new QLabel(this);
    m_handCarrier->setObjectName(QStringLiteral("Label1"));
    m_handCarrier->setCursor(ormelina::cursor(QStringLiteral("HAND")));
    m_handCarrier->hide();
    // The hidden label serves as the holder of the hand cursor; the legend takes its hot-word
    // cursor from it.
    m_legend->setHotWordCursor(m_handCarrier->cursor());
    connect(m_legend, &HotWordTextBox::hotWordClicked, this, &HotWordActions::open);
}

frmMixedResource::~frmMixedResource() = default;

void frmMixedResource::onLoad()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(subWindow())) {
        // A fixed frame with a close box and a minimise button, no maximise button.
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        // Resizing by the workspace acts on the frame, so its resize events are watched here to
        // enforce the minimum height.
        frame->installEventFilter(this);
    }
    // Zero switches keepMinimumHeight off. Otherwise a height left from an earlier load could push
    // back the resizing done while the new content is laid out.
    m_minimumHeight = 0;
    loadRecord();
    layOut();
}

void frmMixedResource::onUnload()
{
    if (QWidget *frame = subWindow())
        frame->removeEventFilter(this);
}

void frmMixedResource::loadRecord()
{
    // Every failure here is silent: what could not be read stays empty.
    const std::optional<MixedResourceRecord> record
        = readMixedResourceRecord(ViewerContext::current().database(), ResourceID());
    // The legend and its hot words are emptied before the record is checked, so a failed read
    // leaves nothing of an earlier resource on show.
    m_legend->clear();
    m_legend->setHotWords(colHotWords());
    if (!record) {
        m_photoPath.clear();
        m_photoCaption.clear();
        m_lezPath.clear();
        // A null picture still gets the laid-out size, which gives layOut a usable width and
        // height.
        m_image->setPicture(QImage(), Geometry::twipsToPixels(kDesignPictureTwips));
        return;
    }
    m_photoPath = ViewerContext::current().mediaFile(ViewerContext::Media::Pictures, record->picturePath);
    m_photoCaption = record->caption;
    m_lezPath = ViewerContext::current().mediaFile(ViewerContext::Media::Legends, record->textPath);

    m_image->setPicture(loadContentPicture(m_photoPath), Geometry::twipsToPixels(kDesignPictureTwips));

    // A damaged file shows what could be read of it; a missing one leaves the legend empty.
    m_legend->loadFile(m_lezPath);
    viewerlayout::indentWholeText(*m_legend, kLegendIndentTwips, false);

    // Hot words that cannot be loaded leave the legend without them.
    if (std::optional<colHotWords> words = clsTexts().HotWords(ResourceID()))
        m_legend->setHotWords(std::move(*words));
    // Comes last because the spans are looked up in the legend's text with the loaded words, so
    // both must be in place.
    FillHotWords();
}

// Works outwards from the picture. With a 400x300 picture at 96 dpi the legend starts at 300 and
// is 68 high; with margins of 4 at the left, right and bottom and 24 at the top, the outer size is
// 408x396, and 396 becomes the minimum height.
void frmMixedResource::layOut()
{
    const int pictureWidth = m_image->width();
    m_image->move(0, 0);
    const int legendTop = m_image->y() + m_image->height();
    const int legendHeight = Geometry::twipsToPixelsY(kLegendHeightTwips);
    m_legend->setGeometry(0, legendTop, pictureWidth, legendHeight);

    const QMargins frame = viewerlayout::frameMargins(*this);
    const QSize outer(
        frame.left() + frame.right() + pictureWidth, legendTop + legendHeight + frame.top() + frame.bottom());
    viewerlayout::setOuterSize(*this, outer);
    m_minimumHeight = outer.height();
}

void frmMixedResource::FillHotWords()
{
    m_legend->FillHotWords();
}

const colHotWords &frmMixedResource::hotWords() const
{
    return m_legend->hotWords();
}

bool frmMixedResource::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: it still goes to the base class, and the frame handles it as
    // usual.
    if (watched == subWindow() && event->type() == QEvent::Resize)
        keepMinimumHeight();
    return ResourceViewer::eventFilter(watched, event);
}

void frmMixedResource::resizeEvent(QResizeEvent *event)
{
    ResourceViewer::resizeEvent(event);
    // Inside a frame the event filter does this check; without one, the window's own resize event
    // is the place to catch it.
    if (!subWindow())
        keepMinimumHeight();
    if (isLoaded())
        viewerlayout::keepLegendInView(*m_legend, *m_image, height());
}

void frmMixedResource::placeOpenedWindow(const QRect &outer)
{
    // Made shorter than its layout to fit the workspace, the window holds that height as the one it
    // was loaded with; the legend stays in view at its foot.
    if (isLoaded() && outer.height() < m_minimumHeight)
        m_minimumHeight = outer.height();
    ResourceViewer::placeOpenedWindow(outer);
}

void frmMixedResource::keepMinimumHeight()
{
    // m_keepingHeight stops recursion: setOuterSize below causes another resize event, which leads
    // back here before the first call has returned.
    if (!isLoaded() || m_minimumHeight <= 0 || m_keepingHeight)
        return;
    QWidget *outer = subWindow() ? subWindow() : this;
    // A minimised window keeps its small frame.
    if (outer->isMinimized())
        return;
    const QMargins frame = viewerlayout::frameMargins(*this);
    // Both cases compare outer heights, because m_minimumHeight includes the frame. With a minimum
    // of 396, a window tiled down to 250 goes back to 396 and keeps the width it was given.
    const int outerHeight = subWindow() ? outer->height() : height() + frame.top() + frame.bottom();
    if (outerHeight >= m_minimumHeight)
        return;
    m_keepingHeight = true;
    viewerlayout::setOuterSize(
        *this, QSize(subWindow() ? outer->width() : width() + frame.left() + frame.right(), m_minimumHeight));
    m_keepingHeight = false;
}

void frmMixedResource::showFullPicture()
{
    if (!m_image->hasPicture())
        return;
    // The path is passed rather than the loaded image, so the full-screen view reads the file
    // again.
    openFullPicture(m_photoPath);
}
