#pragma once

#include "viewer/shell/viewer_contract.h"

#include <QHash>
#include <QString>

class QTextEdit;
class ViewerPicture;

namespace platform {
class Database;
class Recordset;
} // namespace platform

// What the picture viewer reads of its resource's row.
struct ResPhotoRecord
{
    enum class Outcome {
        TableUnavailable, // no database, or the table cannot be opened
        SeekFailed, // the row could not be looked up
        NotFound, // no row has the id
        NoPicture, // the row names no picture file (Null, empty or unreadable)
        Found,
    };
    Outcome outcome = Outcome::TableUnavailable;
    QString picturePath; // the file name as stored
    QString caption; // Null reads as empty
    QString lezanda; // the legend memo as plain text; Null reads as empty
    int resTypeId = 0; // 0 when no row was read
    QString textPath; // the legend file of a mixed resource; Null reads as empty
};

// Reads PicturePath, Caption, Lezanda, ResTypeID and TextPath of the resource, by its key and as a
// bound value.
ResPhotoRecord readResPhotoRecord(platform::Database *database, int resourceId);

// The picture viewers' GetRecord: the row from the viewer context's database (or the record handed
// over with it, below). A row that could not be read is told to the student (an OK box titled
// "Ορμελίνα"); one that names no picture is not.
ResPhotoRecord readResPhotoRecordTelling(int resourceId);

// The record of the current row of a recordset that selects PicturePath, Caption, Lezanda,
// ResTypeID and TextPath of Resources: Found, or NoPicture.
ResPhotoRecord resPhotoRecordOf(const platform::Recordset &row);

// The records that an opener read along with its own rows (the activity window, its resources'),
// handed over to the picture viewers that it makes meanwhile: while one lives, GetRecord takes a
// resource it holds from it instead of reading the row once more.
class ResPhotoRecordsHandedOver
{
public:
    ResPhotoRecordsHandedOver();
    ~ResPhotoRecordsHandedOver();
    ResPhotoRecordsHandedOver(const ResPhotoRecordsHandedOver &) = delete;
    ResPhotoRecordsHandedOver &operator=(const ResPhotoRecordsHandedOver &) = delete;

    void add(int resourceId, ResPhotoRecord record);
    // The record handed over for the resource; null when there is none.
    static const ResPhotoRecord *find(int resourceId);

private:
    QHash<int, ResPhotoRecord> m_records;
    ResPhotoRecordsHandedOver *m_outer = nullptr;
};

// The viewer of a pictorial resource: its picture at natural size with its legend under it. It
// reads its row as soon as the id is set (so a failed read is reported while the workspace fills)
// and lays itself out when it loads. A double-click on the picture shows it full screen; the
// picture can be dragged out as a bitmap (copy only).
class frmResPhoto : public ResourceViewer
{
    Q_OBJECT
public:
    explicit frmResPhoto(QWidget *parent = nullptr);
    ~frmResPhoto() override;

    // True after the last GetRecord found the row and a picture file name.
    bool OK = false;

    // Stores the id and reads the row at once.
    void setResourceID(int id) override;
    // Reads the row of the resource into PhotoPath, PhotoCaption and PhotoLezanda. Each failure is
    // reported (OK to the student's "Ορμελίνα" box) except a row without a picture; after a failure
    // the three keep their earlier values.
    void GetRecord(int id);

    // The picture file in the content folder's Pictures folder; empty until a row with a picture
    // file name was read (and when that name is no bare file name).
    const QString &PhotoPath() const { return m_photoPath; }
    const QString &PhotoCaption() const { return m_photoCaption; }
    const QString &PhotoLezanda() const { return m_photoLezanda; }

    ViewerPicture *Image1() const { return m_image; }
    QTextEdit *rtfLezanda() const { return m_legend; }

    // The double-click on the picture: shows it full screen. A window without a picture shows
    // nothing.
    void showFullPicture();

protected:
    void onLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_photoPath;
    QString m_pictureName; // the row's file name, kept with the three strings
    QString m_photoCaption;
    QString m_photoLezanda;
    ViewerPicture *m_image = nullptr;
    QTextEdit *m_legend = nullptr;
};
