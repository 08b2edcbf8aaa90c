/*
 * Provides the shared editor for sources that consist of a picture and its captions, and two
 * windows that configure it with their own layout, query and find dialog. Displaying a record
 * fills the fields and keeps its picture in m_shown. Choosing another picture only previews it and
 * notes its path in m_pendingFile; SaveRecord copies it. A save writes the row inside the caller's
 * transaction, puts the legend and picture files in place, and commits last, so a failure at any
 * step can still take back both row and files. The kind list and the legend box are optional, and
 * the methods test for them before use.
 */
#include "authoring/sources/frm_src_images.h"

#include "authoring/shell/module1.h"
#include "authoring/sources/find_dialog.h"
#include "authoring/sources/picture_fit.h"
#include "authoring/sources/source_files.h"
#include "content_db/content_folder.h"
#include "content_db/placed_files.h"
#include "platform/files/atomic_copy.h"
#include "platform/files/open_database_files.h"
#include "platform/files/paths.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "platform/ui/picture_file.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

using editorui::twips;
using platform::DbError;
using platform::Geometry;

namespace {

// The number of the error of a picture that cannot be read.
constexpr int kInvalidPicture = 481;

// A legend file that a failed save could not give back what it held is said.
void legendNotPutBack(const sourcefiles::RewrittenFile &legend, const platform::SaveResult &putBack)
{
    if (!putBack.ok())
        editorui::warnCritical(legend.notPutBackText(putBack));
}

QTextEdit *makeTextBox(const QString &name, QWidget *parent)
{
    auto *box = new QTextEdit(parent);
    box->setObjectName(name);
    // These fields are stored as plain text, so formatting in pasted text is dropped on entry and
    // the author sees what will be saved.
    box->setAcceptRichText(false);
    editorui::useInputFont(box);
    editorui::colourInput(box);
    return box;
}

// The extension a copied picture keeps: the chosen file's own, or, when it has none, its kind's.
QString pictureExtension(const QString &path)
{
    const QString extension = platform::extensionName(path);
    // An open database file gets its empty extension back here, before the image reader would open
    // it.
    if (!extension.isEmpty() || platform::isOpenDatabaseFile(path))
        return extension;
    // The format comes from the file's content: a JPEG named "scan" gives "jpeg" and is stored
    // with "jpg". Content the reader does not recognise gives an empty extension.
    const QByteArray format = QImageReader::imageFormat(path).toLower();
    return format == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(format);
}

} // namespace

// An empty rectangle for the kinds or the legend in the layout means that the window has no such
// control, and none is made.
PictureSourceEditor::PictureSourceEditor(Design design, const Layout &layout)
    : SourceEditorWindow(std::move(design))
{
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("relate"), QStringLiteral("Συσχέτιση"));
    m_toolbar->addButton(QStringLiteral("close"), QStringLiteral("Έξοδος"));
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("new"), QStringLiteral("Εισαγωγή νέας πηγής"));
    m_toolbar->addButton(QStringLiteral("modify"), QStringLiteral("Τροποποίηση"));
    m_toolbar->addButton(QStringLiteral("change"), QStringLiteral("Εισαγωγή/Αντικατάσταση εικόνας"));
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("cancel"), QStringLiteral("Ακύρωση"));
    m_toolbar->addButton(QStringLiteral("save"), QStringLiteral("Αποθήκευση"));
    m_toolbar->addButton(QStringLiteral("delimage"), layout.delimageTooltip);
    m_toolbar->addButton(QStringLiteral("delete"), m_design.deleteTooltip);
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("query"), QStringLiteral("Αναζήτηση"));
    m_toolbar->addButton(QStringLiteral("refresh"), QStringLiteral("Ανανέωση"));
    m_toolbar->setGeometry(twips(0, 0, 9480, 600));
    addNavigationStrip(QRect(9600, 60, 1920, 480));

    // Texts and places are paired by position, so an entry without a label still needs its empty
    // text and a dummy point to keep the later ones aligned. Entry 5 of the image layout is such a
    // gap; the name Label1_5 goes to the frame's caption below.
    for (int i = 0; i < layout.labels.size(); ++i) {
        if (layout.labels.at(i).isEmpty())
            continue;
        QLabel *label = editorui::makeLabel(layout.labels.at(i), QStringLiteral("Label1_%1").arg(i), this);
        label->move(twips(layout.labelPlaces.at(i).x(), layout.labelPlaces.at(i).y(), 0, 0).topLeft());
        label->adjustSize();
    }
    m_places = makeList(QStringLiteral("Combo1"), layout.places);
    m_periods = makeList(QStringLiteral("Combo2"), layout.periods);
    if (!layout.kinds.isEmpty())
        m_kinds = makeList(QStringLiteral("Combo3"), layout.kinds);
    m_heading = makeTextBox(QStringLiteral("Text1"), this);
    m_heading->setGeometry(Geometry::twipsToPixels(layout.heading));
    connect(m_heading, &QTextEdit::textChanged, this, &PictureSourceEditor::markChanged);
    if (!layout.legend.isEmpty()) {
        m_legend = makeTextBox(QStringLiteral("Text2"), this);
        m_legend->setGeometry(Geometry::twipsToPixels(layout.legend));
        connect(m_legend, &QTextEdit::textChanged, this, &PictureSourceEditor::markChanged);
    }
    addKeywordPane(layout.keywords, layout.keywordButtons, false);

    QLabel *frameLabel = editorui::makeLabel(layout.frameCaption, QStringLiteral("Label1_5"), this);
    frameLabel->move(twips(layout.frameLabel.x(), layout.frameLabel.y(), 0, 0).topLeft());
    frameLabel->adjustSize();
    const PictureFrame pictureFrame = makePictureFrame(this);
    m_frame = pictureFrame.frame;
    m_image = pictureFrame.image;
    m_frame->setGeometry(Geometry::twipsToPixels(layout.frame));
}

PictureSourceEditor::~PictureSourceEditor() = default;

void PictureSourceEditor::loadOtherLookups()
{
    // Sorts by name in Greek collation, with the id deciding between equal names so that the order
    // stays the same. The map filled here is what selectById later uses to find a row's kind in
    // the list.
    if (m_kinds)
        fillList(m_kinds, m_kindIndexById,
            QStringLiteral(
                "SELECT FotoKindID, FotoKind FROM FotoKind ORDER BY FotoKind COLLATE GREEK, FotoKindID"));
}

// Emptying m_shown also counts for validation: until a picture is shown again, ValidateRecord
// refuses the record.
void PictureSourceEditor::clearOtherFields()
{
    if (m_kinds)
        m_kinds->setCurrentIndex(-1);
    m_heading->clear();
    if (m_legend)
        m_legend->clear();
    // A pending picture stays pending.
    m_shown = QImage();
    m_image->clear();
    m_image->hide();
}

void PictureSourceEditor::lockOtherFields(bool locked)
{
    // Read-only text can still be selected and copied while the record is only browsed. A combo
    // box has no such state for its choice, so the kind list is disabled instead.
    m_heading->setReadOnly(locked);
    if (m_legend)
        m_legend->setReadOnly(locked);
    if (m_kinds)
        m_kinds->setEnabled(!locked);
}

// Returns false only for a picture that exists but cannot be read, and only when
// reportsUnreadablePicture() asks for a report. A row without a picture name, or one whose file is
// gone, still counts as displayed, so the author can go on to it and choose another picture.
bool PictureSourceEditor::showOtherFields()
{
    m_heading->setPlainText(field(QStringLiteral("Caption")).toString());
    if (m_legend)
        m_legend->setPlainText(field(QStringLiteral("Lezanda")).toString());
    if (m_kinds)
        selectById(m_kinds, m_kindIndexById, field(QStringLiteral("Kind")));
    const QString name = field(QStringLiteral("PicturePath")).toString();
    if (name.isEmpty())
        return true;
    const QString path = sourcefiles::pathOf(sourcefiles::kPictures, name);
    // The path can come back empty for a stored name, so it is tested before the file system is
    // asked.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        editorui::inform(QStringLiteral("Το αρχείο εικόνας δεν υπάρχει στον κατάλογο των εικόνων"));
        return true;
    }
    QString why;
    const QImage picture = platform::readPictureFile(path, &why);
    if (picture.isNull()) {
        if (reportsUnreadablePicture()) {
            editorui::showLoadError({ kInvalidPicture, why });
            return false;
        }
        return true;
    }
    showPicture(picture);
    return true;
}

void PictureSourceEditor::showPicture(const QImage &picture)
{
    // Kept apart from the fitted image on the label because ValidateRecord tests this one to learn
    // whether the record has a picture.
    m_shown = picture;
    FitPicture(picture);
}

void PictureSourceEditor::FitPicture(const QImage &picture)
{
    showFitted(*m_image, *m_frame, picture);
}

// Delimage is switched off in browsing and editing alike, so the mode does not matter here.
void PictureSourceEditor::setOtherButtons(bool browse)
{
    Q_UNUSED(browse);
    m_toolbar->setEnabled(QStringLiteral("delimage"), false);
}

QString PictureSourceEditor::ValidateRecord()
{
    // The picture rule tests what is shown, not m_pendingFile: a row whose stored picture was
    // displayed passes without a new choice, while one whose file could not be shown needs one. A
    // heading of blanks alone counts as empty.
    return failedRules({
        { m_heading->toPlainText().trimmed().isEmpty(), requiredField(QStringLiteral("Επικεφαλίδα")) },
        { m_shown.isNull(), QStringLiteral("Πρέπει να εισάγετε μία εικόνα στο πεδίο \"Εικόνα Πηγής\".") },
    });
}

void PictureSourceEditor::discardEdit()
{
    // Forgetting the path is enough, since the chosen file is not copied before SaveRecord and
    // nothing on disk has to be undone.
    m_pendingFile.clear();
}

// Writes the row, then the legend file, then the picture, and commits at the end. True means that
// the commit went through; each failure returns false after reporting and leaves m_pendingFile
// set, so the author can save again without choosing the picture anew.
bool PictureSourceEditor::SaveRecord(platform::Transaction &transaction)
{
    // Shared by the new and the edited row. It must run between addNew or edit and the matching
    // update, and it stops at the first field that is refused.
    const auto setFields = [&]() -> std::optional<DbError> {
        if (auto error = m_records->setValue(QStringLiteral("PlaceID"), chosenId(m_places)))
            return error;
        if (auto error = m_records->setValue(QStringLiteral("ChronologicalID"), chosenId(m_periods)))
            return error;
        if (auto error = m_records->setValue(QStringLiteral("Caption"), textValue(m_heading->toPlainText())))
            return error;
        if (m_legend) {
            if (auto error
                = m_records->setValue(QStringLiteral("Lezanda"), textValue(m_legend->toPlainText())))
                return error;
        }
        // A kind is written when one is chosen; otherwise the row keeps its own (Null for a new one).
        if (m_kinds && m_kinds->currentIndex() >= 0) {
            if (auto error = m_records->setValue(QStringLiteral("Kind"), chosenId(m_kinds)))
                return error;
        }
        return std::nullopt;
    };

    const bool adding = InNewMode;
    int bookmark = -1;
    qint64 id = 0;
    QString storedName;
    QString pictureName; // the name the row names after the save
    bool newPictureName = false; // the picture goes to a file of a new name (before the commit)
    QString legendPath;
    QByteArray legendRtf;

    if (adding) {
        if (auto error = m_records->addNew())
            return refuseWrite(*error);
        // The new row has its id before it is stored, and the picture's file name is built from
        // that id, so name and row can be written in one update.
        id = m_records->value(QStringLiteral("ResourceID")).toLongLong();
        if (auto error = m_records->setValue(QStringLiteral("ResTypeID"), newSourceType()))
            return refuseWrite(*error);
        if (auto error = setFields())
            return refuseWrite(*error);
        if (!m_pendingFile.isEmpty()) {
            pictureName = NumberedFileName(QStringLiteral("P"), id, pictureExtension(m_pendingFile));
            newPictureName = true;
            if (auto error = m_records->setValue(QStringLiteral("PicturePath"), pictureName))
                return refuseWrite(*error);
        }
        if (auto error = m_records->update())
            return refuseWrite(*error);
        // The added row is not the one the recordset stood on before, so its position is taken
        // from lastModified; the failure paths hand it to forgetFailedWrite.
        bookmark = m_records->lastModified();
    } else {
        bookmark = m_records->bookmark();
        id = field(QStringLiteral("ResourceID")).toLongLong();
        // Read before PicturePath may be overwritten below; the old name decides later whether the
        // old file is to go.
        storedName = field(QStringLiteral("PicturePath")).toString();
        pictureName = storedName;
        const int type = field(QStringLiteral("ResTypeID")).toInt();
        if (m_legend && type == 6) {
            const QString textPath = field(QStringLiteral("TextPath")).toString();
            // Compared before setFields puts the new legend into the row, while the field still
            // holds the stored text.
            const bool changed = m_legend->toPlainText() != field(QStringLiteral("Lezanda")).toString();
            // A mixed source's legend file is written again only when the legend changed.
            if (changed && platform::isBareFileName(textPath)) {
                legendPath = sourcefiles::pathOf(sourcefiles::kTexts, textPath);
                QTextDocument legend;
                legend.setDefaultFont(m_legend->font());
                legend.setPlainText(m_legend->toPlainText());
                legendRtf = platform::writeRtf(legend);
            }
        }
        if (auto error = m_records->edit())
            return refuseWrite(*error);
        if (auto error = setFields())
            return refuseWrite(*error);
        if (!m_pendingFile.isEmpty()) {
            const QString extension = pictureExtension(m_pendingFile);
            // The stored name is kept for a picture of the same kind of file; otherwise, and for a
            // row without a usable name, the picture gets its own numbered name.
            if (!platform::isBareFileName(storedName)
                || platform::extensionName(storedName).compare(extension, Qt::CaseInsensitive) != 0) {
                pictureName = NumberedFileName(QStringLiteral("P"), id, extension);
                // Stays false when the numbered name is the stored one already: the picture then
                // replaces its own file, and there is no old file to drop.
                newPictureName = pictureName != storedName;
                if (auto error = m_records->setValue(QStringLiteral("PicturePath"), pictureName))
                    return refuseWrite(*error);
            }
        }
        if (auto error = m_records->update())
            return refuseWrite(*error);
    }

    // The rollback comes before the message, so the transaction is not held open while the author
    // reads it. The false it returns serves as SaveRecord's own result.
    const auto undo = [&](const QString &message) {
        transaction.rollback();
        forgetFailedWrite(bookmark);
        editorui::warnCritical(message);
        return false;
    };
    sourcefiles::RewrittenFile legend;
    // The path is set only for a changed legend of a type 6 source, so other saves touch no legend
    // file.
    if (!legendPath.isEmpty()) {
        const platform::SaveResult saved = legend.write(legendPath, legendRtf);
        if (!saved.ok())
            return undo(QStringLiteral("Το αρχείο «%1» δεν μπορεί να αποθηκευτεί: %2")
                            .arg(platform::fileName(legendPath), platform::reasonAfterColon(saved.reason)));
    }
    // The picture takes its place before the commit, and what it replaces waits aside, recorded with
    // the row: killed at any step, the save is finished or undone as the database says.
    contentfiles::PlacedFiles placed(*Module1::ContentDatabase, Module1::DatabaseFolder);
    const auto unplace
        = [&](const QString &message, std::optional<contentfiles::PlacedFiles::NotPutBack> notPutBack) {
              // putBack runs in every case, as it stands in the initialiser; the condition only
              // decides whose result is told. A file that the failed place() itself could not
              // restore takes precedence over one found now.
              if (auto later = placed.putBack(); !notPutBack)
                  notPutBack = later;
              const platform::SaveResult putBack = legend.putBack();
              // The files are back before the rollback and the message, and what could not be
              // restored is told after the main failure.
              const bool undone = undo(message);
              if (notPutBack)
                  editorui::warnCritical(contentfiles::notPutBackText(*notPutBack));
              legendNotPutBack(legend, putBack);
              return undone;
          };
    const QString picturePath = sourcefiles::pathOf(sourcefiles::kPictures, pictureName);
    // Without a newly chosen picture nothing is copied, and the file the row names stays
    // untouched.
    if (!m_pendingFile.isEmpty() && !picturePath.isEmpty()) {
        if (auto failure = placed.place(m_pendingFile, picturePath))
            return unplace(QStringLiteral("Η εικόνα δεν μπορεί να αντιγραφεί στον κατάλογο των εικόνων: %1")
                               .arg(platform::reasonAfterColon(failure->result.reason)),
                failure->notPutBack);
    }
    // The file the row named before goes with the save, unless another source names it.
    if (newPictureName && !storedName.isEmpty()) {
        const QString unused = sourcefiles::unusedFile(
            sourcefiles::kPictures, QStringLiteral("PicturePath"), storedName, qint32(id));
        // Two different names can still lead to one file, for instance where the file system
        // ignores case. Dropping the old name would then remove the picture just placed.
        if (!unused.isEmpty() && !platform::isSameFile(unused, picturePath))
            placed.drop(unused);
    }
    // The record of the moved files has to be in the same transaction as the row, hence before the
    // commit: both are stored or neither is. Its failure and that of the commit share the handling
    // below.
    std::optional<DbError> notStored = placed.record();
    if (notStored)
        transaction.rollback();
    else
        notStored = transaction.commit();
    if (notStored) {
        // Both files are restored before the first message appears, but their results are kept so
        // that the failed save is reported first and leftover files after it.
        const std::optional<contentfiles::PlacedFiles::NotPutBack> notPutBack = placed.putBack();
        const platform::SaveResult putBack = legend.putBack();
        forgetFailedWrite(bookmark);
        reportUnsaved(*notStored, pictureName.isEmpty() ? storedName : pictureName);
        if (notPutBack)
            editorui::warnCritical(contentfiles::notPutBackText(*notPutBack));
        legendNotPutBack(legend, putBack);
        return false;
    }
    // Only after the commit may the replaced files be given up; before it they are the way back.
    // Clearing the pending path then keeps the next save from copying the same picture again.
    placed.keep();
    m_pendingFile.clear();
    return true;
}

void PictureSourceEditor::afterSave(bool wasNew)
{
    Q_UNUSED(wasNew);
    // Reads the record back for display, so the window shows the stored row and the picture from
    // its new place instead of the preview.
    DisplayRec();
}

void PictureSourceEditor::runOwnCommand(const QString &key)
{
    if (key == QLatin1String("change"))
        changePicture();
    // "delimage" does nothing: the button stays disabled.
}

void PictureSourceEditor::changePicture()
{
    // A picture can be exchanged only while a record is being added or modified, since only a save
    // would store the choice.
    if (!isEditing())
        return;
    QImage picture;
    QString chosen;
    // A file that is no picture is refused: what was shown and chosen stays.
    if (!editorui::choosePicture(CMDlg,
            QStringLiteral("Εισαγωγή/Αντικατάσταση εικόνας πηγής στη Βάση Δεδομένων"), picture, chosen))
        return;
    // The preview uses the image already read from the chosen file. The path is kept beside it
    // because SaveRecord copies the file itself, not the decoded image.
    showPicture(picture);
    m_pendingFile = chosen;
    markChanged();
}

// The layout is filled by position, so the order of the rectangles and points must be kept. The
// label texts and label places match one to one: the fourth text, the legend's, goes to (120,
// 2880), beside the legend box at y = 2820.
frmSrcImages::frmSrcImages()
    : PictureSourceEditor(
        { QStringLiteral("frmSrcImages"), QStringLiteral("Διαxείριση πηγών εικόνας"), QSize(11550, 6495), 0,
            QStringLiteral("ΠΡΟΣΟΧΗ"), QStringLiteral("PicturePath"), sourcefiles::kPictures,
            FailureStyle::Silent, FailureStyle::Silent, false, true, QStringLiteral("Διαγραφή ") },
        { QRect(2280, 720, 3135, 315), QRect(2280, 1140, 3135, 315), QRect(2280, 1560, 3135, 315),
            QRect(2280, 1980, 3135, 735), QRect(2280, 2820, 3135, 2055), QRect(2280, 4980, 3135, 1260),
            QPoint(5460, 4980), QRect(6255, 960, 5175, 5415), QPoint(6255, 660),
            QStringLiteral("Εικόνα Πηγής:"),
            { QStringLiteral("Επικεφαλίδα:"), QStringLiteral("Χώρος:"), QStringLiteral("Χρόνος:"),
                QStringLiteral("Λεζάντα:"), QStringLiteral("Είδος  πηγής:"), QString(),
                QStringLiteral("Λέξεις κλειδιά:") },
            { QPoint(120, 2040), QPoint(120, 780), QPoint(120, 1200), QPoint(120, 2880), QPoint(120, 1620),
                QPoint(), QPoint(120, 5040) },
            QStringLiteral("Διαγραφή εικόνας") })
{
}

QString frmSrcImages::recordsetSql() const
{
    // SaveRecord needs more than what is displayed: ResTypeID tells it whether a row is of type 6,
    // and TextPath names the legend file of such a row.
    return QStringLiteral("SELECT ResourceID, ResTypeID, PlaceID, ChronologicalID, Kind, Caption, Lezanda, "
                          "PicturePath, TextPath FROM Resources WHERE ResTypeID = 1 OR ResTypeID = 6");
}

std::unique_ptr<FindNextDialog> frmSrcImages::makeFindDialog() const
{
    return std::make_unique<frmSearchImageResource>();
}

// The empty third and fifth rectangles leave out the kind list and the legend box. The keyword
// pane moves to the right of the fields, and the picture frame takes the width below them.
frmSrcXartes::frmSrcXartes()
    : PictureSourceEditor(
        { QStringLiteral("frmSrcXartes"), QStringLiteral("Διαxείριση πηγών χάρτη"), QSize(11550, 7620), 1,
            QStringLiteral("ΠΡΟΣΟΧΗ"), QStringLiteral("PicturePath"), sourcefiles::kPictures,
            FailureStyle::Report, FailureStyle::Silent, false, true, QStringLiteral("Διαγραφή") },
        { QRect(1800, 720, 3255, 315), QRect(1800, 1140, 3255, 315), QRect(), QRect(1800, 1560, 3255, 615),
            QRect(), QRect(6780, 960, 4215, 1500), QPoint(11040, 960), QRect(112, 2520, 11325, 5085),
            QPoint(120, 2220), QStringLiteral("Εικόνα πηγής χάρτη:"),
            { QStringLiteral("Επικεφαλίδα:"), QStringLiteral("Χώρος:"), QStringLiteral("Χρόνος:"),
                QStringLiteral("Λέξεις κλειδιά:") },
            { QPoint(120, 1620), QPoint(120, 780), QPoint(120, 1200), QPoint(6780, 660) },
            QStringLiteral("Διαγραφή Εικόνας") })
{
}

QString frmSrcXartes::recordsetSql() const
{
    // Kind, Lezanda and TextPath can be left out because the shared code touches them only when
    // the kind list or the legend box exists. Giving this window either control would require its
    // columns here.
    return QStringLiteral("SELECT ResourceID, ResTypeID, PlaceID, ChronologicalID, Caption, PicturePath FROM "
                          "Resources WHERE ResTypeID = 5");
}

std::unique_ptr<FindNextDialog> frmSrcXartes::makeFindDialog() const
{
    return std::make_unique<frmSearchXartisResource>();
}
