/*
 * Shows a picture with a plain-text legend under it, and reports to the user what could not be
 * read. Setting the resource id reads the record at once, from a set of records handed over by a
 * caller if one holds that id, otherwise from the database. Loading the window then uses the
 * stored path and texts to fill and size the controls. The id therefore has to be set before the
 * window loads, and OK tells whether a record with a picture was found.
 */
#include "viewer/presentation/frm_res_photo.h"

#include "platform/database/database.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "viewer/presentation/frm_max_photo.h"
#include "viewer/presentation/frm_res_photo_picture.h"
#include "viewer/shell/viewer_context.h"

#include <QMdiSubWindow>
#include <QTextEdit>

namespace {

using platform::Geometry;

// At 96 dpi, 930 twips come to 62 pixels.
constexpr int kLegendHeightTwips = 930;
constexpr int kLegendIndentTwips = 100;
// The picture area of a window without a picture.
const QSize kEmptyPictureTwips(5715, 1770);

const QColor kWindowColor(255, 235, 181);
const QColor kLegendColor(254, 244, 210);

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

void tell(const QString &text)
{
    platform::MessageService::show(
        text, platform::MessageButtons::Ok, platform::MessageIcon::None, QStringLiteral("Ορμελίνα"));
}

} // namespace

// The outcome separates a table that cannot be opened, a failed look-up, an absent row and a row
// without a picture, because the user gets a different message, or none, for each. Without an open
// database the record is returned with its default outcome.
ResPhotoRecord readResPhotoRecord(platform::Database *database, int resourceId)
{
    ResPhotoRecord record;
    if (!database || !database->isOpen())
        return record;
    platform::DbError error;
    auto row = database->openRecordset(
        QStringLiteral(
            "SELECT PicturePath, Caption, Lezanda, ResTypeID, TextPath FROM Resources WHERE ResourceID = ?"),
        { resourceId }, platform::RecordsetType::Snapshot, &error);
    if (!row) {
        // A table that is not there (or a database that is no longer usable) cannot be opened; any
        // other failure is one of the look-up.
        const bool noTable = error.number == platform::dberr::TableNotFound
            || error.number == platform::dberr::ObjectClosed
            || error.number == platform::dberr::UnrecognizedFormat;
        record.outcome
            = noTable ? ResPhotoRecord::Outcome::TableUnavailable : ResPhotoRecord::Outcome::SeekFailed;
        return record;
    }
    if (row->eof()) {
        record.outcome = ResPhotoRecord::Outcome::NotFound;
        return record;
    }
    return resPhotoRecordOf(*row);
}

// Expects the recordset to stand on a row. A missing, Null or empty PicturePath ends the reading
// at once, so a NoPicture record carries none of the other fields.
ResPhotoRecord resPhotoRecordOf(const platform::Recordset &row)
{
    ResPhotoRecord record;
    platform::DbError fieldError;
    const QVariant picture = row.value(QStringLiteral("PicturePath"), &fieldError);
    if (fieldError.number != 0 || textOf(picture).isEmpty()) {
        record.outcome = ResPhotoRecord::Outcome::NoPicture;
        return record;
    }
    record.outcome = ResPhotoRecord::Outcome::Found;
    record.picturePath = picture.toString();
    record.caption = textOf(row.value(QStringLiteral("Caption")));
    record.lezanda = textOf(row.value(QStringLiteral("Lezanda")));
    record.resTypeId = row.value(QStringLiteral("ResTypeID")).toInt();
    record.textPath = textOf(row.value(QStringLiteral("TextPath")));
    return record;
}

namespace {

// The innermost live set of records, or null when there is none. The sets form a chain through
// m_outer. Access is not locked, so the sets and their look-ups belong on one thread.
ResPhotoRecordsHandedOver *handedOver = nullptr;

} // namespace

ResPhotoRecordsHandedOver::ResPhotoRecordsHandedOver()
    : m_outer(handedOver)
{
    handedOver = this;
}

// Puts the enclosing set back in charge. This works when sets are destroyed in the reverse order
// of their creation, as nested local objects are.
ResPhotoRecordsHandedOver::~ResPhotoRecordsHandedOver()
{
    handedOver = m_outer;
}

void ResPhotoRecordsHandedOver::add(int resourceId, ResPhotoRecord record)
{
    m_records.insert(resourceId, std::move(record));
}

// Searches from the innermost set outwards. If the inner set holds 12 and the outer one holds 12
// and 15, then 12 comes from the inner set, 15 from the outer one, and 20 gives null. The pointer
// leads into the set's own storage, so it must not be kept beyond that set's life.
const ResPhotoRecord *ResPhotoRecordsHandedOver::find(int resourceId)
{
    for (const ResPhotoRecordsHandedOver *records = handedOver; records; records = records->m_outer) {
        const auto found = records->m_records.constFind(resourceId);
        if (found != records->m_records.constEnd())
            return &*found;
    }
    return nullptr;
}

namespace {

// What the student is told when the row could not be read; empty when it was found, and when it
// names no picture.
QString failureText(ResPhotoRecord::Outcome outcome)
{
    switch (outcome) {
    case ResPhotoRecord::Outcome::TableUnavailable:
        return QStringLiteral("Δεν μπορώ να ανοίξω τον πίνακα των Πηγών");
    case ResPhotoRecord::Outcome::SeekFailed:
        return QStringLiteral("Δεν μπορώ κάνω Find στις Πηγές");
    case ResPhotoRecord::Outcome::NotFound:
        return QStringLiteral("Δεν μπορώ να βρώ την συγκεκριμένη Πηγή");
    case ResPhotoRecord::Outcome::NoPicture:
    case ResPhotoRecord::Outcome::Found:
        break;
    }
    return QString();
}

} // namespace

// A handed-over record is returned without a message, even when its outcome is a failure; messages
// belong to the database read alone. The record is copied, so it does not depend on the set's
// lifetime.
ResPhotoRecord readResPhotoRecordTelling(int resourceId)
{
    if (const ResPhotoRecord *given = ResPhotoRecordsHandedOver::find(resourceId))
        return *given;
    const ResPhotoRecord record = readResPhotoRecord(ViewerContext::current().database(), resourceId);
    if (const QString why = failureText(record.outcome); !why.isEmpty())
        tell(why);
    return record;
}

frmResPhoto::frmResPhoto(QWidget *parent)
    : ResourceViewer(parent)
{
    setObjectName(QStringLiteral("frmResPhoto"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowColor);
    setPalette(palette);

    m_image = new ViewerPicture(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    connect(m_image, &ViewerPicture::doubleClicked, this, &frmResPhoto::showFullPicture);

    m_legend = new QTextEdit(this);
    m_legend->setObjectName(QStringLiteral("rtfLezanda"));
    // Read-only, so that the legend cannot be changed and a drag out of it can only copy.
    m_legend->setReadOnly(true);
    m_legend->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_legend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFont font = platform::Fonts::font(QStringLiteral("Times New Roman"), 9.75);
    m_legend->setFont(font);
    m_legend->document()->setDefaultFont(font);
    QPalette legendPalette = m_legend->palette();
    legendPalette.setColor(QPalette::Base, kLegendColor);
    m_legend->setPalette(legendPalette);
}

frmResPhoto::~frmResPhoto() = default;

void frmResPhoto::setResourceID(int id)
{
    ResourceViewer::setResourceID(id);
    // Reading here rather than in onLoad means that any message appears while the id is being set,
    // and the caller can test OK before showing the window.
    GetRecord(id);
}

void frmResPhoto::GetRecord(int id)
{
    OK = true;
    const ResPhotoRecord record = readResPhotoRecordTelling(id);
    if (record.outcome != ResPhotoRecord::Outcome::Found) {
        // A failure changes OK and nothing else: the path, name and texts stay as they were before
        // the call.
        OK = false;
        return;
    }
    m_photoPath = ViewerContext::current().mediaFile(ViewerContext::Media::Pictures, record.picturePath);
    // The name as the row gives it is kept beside the full path: onLoad tests it to see whether
    // there is a picture to load, and quotes it in its message.
    m_pictureName = record.picturePath;
    m_photoCaption = record.caption;
    m_photoLezanda = record.lezanda;
}

void frmResPhoto::onLoad()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(subWindow())) {
        // A fixed frame with a close box, without minimise and maximise buttons.
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    }

    QImage picture;
    // With no name stored there is nothing to load and no message here. A named file that gives no
    // picture is reported, and the window still opens with the empty picture area.
    if (!m_pictureName.isEmpty()) {
        picture = loadContentPicture(m_photoPath);
        if (picture.isNull())
            tell(QStringLiteral("Δεν μπορώ να ανοίξω την εικόνα «%1».").arg(m_pictureName));
    }
    m_image->setPicture(picture, Geometry::twipsToPixels(kEmptyPictureTwips));
    m_image->move(0, 0);

    const int legendTop = m_image->y() + m_image->height();
    const int legendHeight = Geometry::twipsToPixelsY(kLegendHeightTwips);
    m_legend->move(0, legendTop);
    m_legend->setPlainText(m_photoLezanda);

    const QMargins frame = viewerlayout::frameMargins(*this);
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const int pictureWidth = m_image->width();
    // Sized to the client width, which is the picture's width less the frame. The lower bound of 0
    // covers a picture narrower than the frame.
    m_legend->resize(qMax(0, pictureWidth - frameWidth), legendHeight);
    // Follows setPlainText because the indent applies to the text the legend holds at that moment.
    // For a 400x300 picture at 96 dpi, with margins of 4 at the left, right and bottom and 24 at
    // the top, the legend is 392x62 and the outer size below is 400x390.
    viewerlayout::indentWholeText(*m_legend, kLegendIndentTwips, true);

    // The outer width is the picture's: the frame hides a strip of it at the right, and the legend
    // fills the client area.
    viewerlayout::setOuterSize(*this, QSize(pictureWidth, legendTop + legendHeight + frameHeight));
}

void frmResPhoto::resizeEvent(QResizeEvent *event)
{
    ResourceViewer::resizeEvent(event);
    // Made shorter than its picture and legend (an opener fitting it into the workspace), the
    // window keeps the legend in view.
    if (isLoaded())
        viewerlayout::keepLegendInView(*m_legend, *m_image, height());
}

void frmResPhoto::showFullPicture()
{
    // The empty area can be double-clicked too, so a window without a picture stops here before
    // the full-screen view is opened.
    if (!m_image->hasPicture())
        return;
    openFullPicture(m_photoPath);
}
