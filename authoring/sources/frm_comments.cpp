/*
 * Takes an explanation and an optional picture for a phrase and stores them as a comment linked to
 * that phrase. Toolbar keys arrive in runCommand. The picture commands change only the preview and
 * the remembered path; files and database stay untouched until relate calls SaveComment. That
 * method inserts the row, copies the picture and links the phrase before a single commit, and
 * afterwards relate has the text editor mark the phrase. Module1's globals and ExactPhrase say
 * which source and phrase are meant.
 */
#include "authoring/sources/frm_comments.h"

#include "authoring/shell/module1.h"
#include "authoring/sources/editor_ui.h"
#include "authoring/sources/frm_src_text.h"
#include "authoring/sources/hot_phrases.h"
#include "authoring/sources/picture_fit.h"
#include "authoring/sources/source_files.h"
#include "content_db/placed_files.h"
#include "platform/database/database.h"
#include "platform/files/paths.h"
#include "platform/ui/geometry.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cmath>

using editorui::twips;
using platform::DbError;
using platform::Geometry;

namespace {

const QColor kWindowColour(213, 221, 223);
const QString kPhotos = QStringLiteral("Photos");
const QString kNotSaved = QStringLiteral("Το σχόλιο δεν αποθηκεύτηκε.\r\n%1");

} // namespace

frmComments::frmComments()
{
    setObjectName(QStringLiteral("frmComments"));
    setWindowTitle(QStringLiteral("Εισαγωγή Σχολίου"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QSize client = Geometry::twipsToPixels(QSize(7440, 6360));
    resize(client);
    // Half the starting size is the smallest the window can be dragged to; layOut rearranges the
    // controls as it changes.
    setMinimumSize(client / 2);

    m_toolbar = new editorui::EditorToolbar(this);
    m_toolbar->addButton(QStringLiteral("relate"), QStringLiteral("Συσχέτιση"));
    m_toolbar->addButton(QStringLiteral("cancel"), QStringLiteral("Ακύρωση"));
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("change"), QStringLiteral("Εισαγωγή/Αντικατάσταση εικόνας"));
    m_toolbar->addButton(QStringLiteral("delimage"), QStringLiteral("Διαγραφή εικόνας σχολίου"));
    connect(m_toolbar, &editorui::EditorToolbar::buttonClicked, this, &frmComments::runCommand);

    // adjustSize gives each label the size of its text, so the callers need only move it.
    const auto label = [this](int index, const QString &text) {
        QLabel *made = editorui::makeLabel(text, QStringLiteral("Label%1").arg(index), this);
        made->adjustSize();
        return made;
    };
    label(1, QStringLiteral("Σχόλιο:"))->move(twips(120, 780, 0, 0).topLeft());
    m_phrase = new QPlainTextEdit(this);
    m_phrase->setObjectName(QStringLiteral("Text1"));
    m_phrase->setReadOnly(true);
    label(2, QStringLiteral("Επεξήγηση:"))->move(twips(120, 1620, 0, 0).topLeft());
    m_explanation = new QTextEdit(this);
    m_explanation->setObjectName(QStringLiteral("Text2"));
    // Pasted formatting is dropped, in keeping with the plain text that SaveComment stores.
    m_explanation->setAcceptRichText(false);
    for (QWidget *box : std::initializer_list<QWidget *> { m_phrase, m_explanation })
        editorui::useInputFont(box);
    m_pictureLabel = label(3, QStringLiteral("Εικόνα Σχολίου:"));
    const PictureFrame pictureFrame = makePictureFrame(this);
    m_frame = pictureFrame.frame;
    m_image = pictureFrame.image;
    // Comes last because layOut positions the toolbar, boxes, label and frame made above.
    layOut();
}

frmComments::~frmComments() = default;

// The boxes keep their heights and stretch in width, and the picture frame takes what is left. In
// twips, a window of 7440 by 6360 gives boxes 7440 - 1560 - 120 = 5760 wide and a frame 6360 -
// 3660 - 120 = 2580 high. The floor of 40 pixels keeps sizes from turning negative in a small
// window.
void frmComments::layOut()
{
    const int margin = Geometry::twipsToPixelsX(120);
    const int boxLeft = Geometry::twipsToPixelsX(1560);
    const int boxWidth = qMax(40, width() - boxLeft - margin);
    m_toolbar->setGeometry(0, 0, width(), twips(0, 0, 0, 600).height());
    m_phrase->setGeometry(boxLeft, twips(0, 720, 0, 0).y(), boxWidth, twips(0, 0, 0, 735).height());
    m_explanation->setGeometry(boxLeft, twips(0, 1560, 0, 0).y(), boxWidth, twips(0, 0, 0, 1695).height());
    m_pictureLabel->move(margin, twips(0, 3360, 0, 0).y());
    const int frameTop = twips(0, 3660, 0, 0).y();
    m_frame->setGeometry(
        margin, frameTop, qMax(40, width() - 2 * margin), qMax(40, height() - frameTop - margin));
    // The picture was fitted to the frame's former size, so it is fitted again after the frame
    // changes.
    if (!m_picture.isNull())
        FitPicture();
}

void frmComments::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    layOut();
}

void frmComments::onLoad()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kWindowColour);
    setPalette(colours);
    setAutoFillBackground(true);
    editorui::colourInput(m_phrase);
    editorui::colourInput(m_explanation);
    // Removing a picture is possible only while one is chosen: changePicture enables the button,
    // deletePicture disables it again.
    m_toolbar->setEnabled(QStringLiteral("delimage"), false);
    m_chosenPicture.clear();
    m_picture = QImage();
    m_image->clear();
    m_image->hide();
    // Zero stands for no comment stored yet; SaveComment puts the new row's number here.
    m_newCommentId = 0;
    if (QWidget *owner = parentWidget())
        move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    m_explanation->setFocus();
}

// A key not listed here does nothing. Cancel writes its result into Module1's globals before
// unloading, so it is there when the dialog goes away.
void frmComments::runCommand(const QString &key)
{
    if (key == QLatin1String("change")) {
        changePicture();
    } else if (key == QLatin1String("delimage")) {
        deletePicture();
    } else if (key == QLatin1String("cancel")) {
        Module1::HotwordResourceID = -1;
        Module1::HotwordKind = 3;
        unload();
    } else if (key == QLatin1String("relate")) {
        relate();
    }
}

void frmComments::changePicture()
{
    QImage picture;
    QString chosen;
    // A file that is no picture leaves what was chosen before.
    if (!editorui::choosePicture(CMDlgS, QStringLiteral("Μεταφορά εικόνας στo Ευρετήριο"), picture, chosen))
        return;
    // Set before FitPicture, which draws from this member.
    m_picture = picture;
    FitPicture();
    m_chosenPicture = chosen;
    m_toolbar->setEnabled(QStringLiteral("delimage"), true);
}

// Forgets the choice without touching the chosen file; with the path empty, SaveComment stores the
// comment without a picture.
void frmComments::deletePicture()
{
    m_chosenPicture.clear();
    m_picture = QImage();
    m_image->clear();
    m_image->hide();
    m_toolbar->setEnabled(QStringLiteral("delimage"), false);
}

void frmComments::FitPicture()
{
    showFitted(*m_image, *m_frame, m_picture);
}

// The order is check, save, mark, close. A blank explanation or a failed save returns early and
// keeps the dialog open with its contents for another try.
void frmComments::relate()
{
    if (m_explanation->toPlainText().trimmed().isEmpty()) {
        editorui::inform(QStringLiteral("Πρέπει να σημπληρώσετε οπωσδήποτε το πεδίο \"Επεξήγηση\""));
        return;
    }
    if (!SaveComment())
        return;
    // MarkComment: the phrase goes blue in the text editor, which stores it with the text.
    if (!frmSrcText::markNewHotPhrase(Module1::HotwordResourceID, hotphrases::Kind::Comment,
            Module1::HotwordSelStart, int(ExactPhrase.size()), m_newCommentId))
        editorui::inform(frmSrcText::kNotMarked);
    // Reached even when the phrase could not be marked: the comment is committed by then, so the
    // user is told and the dialog closes.
    unload();
}

// Nothing counts as saved until the commit near the end. Each failure before it goes through
// refuse, shows its reason and returns false, leaving m_newCommentId and the chosen picture
// unchanged.
bool frmComments::SaveComment()
{
    platform::Database *db = Module1::ContentDatabase.get();
    if (!db || !db->isOpen()) {
        editorui::warnCritical(
            kNotSaved.arg(platform::makeDbError(platform::dberr::ObjectClosed).description));
        return false;
    }
    // The picture copied into Photos; a file it replaces waits aside until the comment is stored.
    contentfiles::PlacedFiles placed(*db, Module1::DatabaseFolder);
    // Puts the files back first and then reports why the save failed, with a second message if a
    // file could not be restored. It returns false so that a caller can report and leave in one
    // statement.
    const auto refuse = [&placed](const QString &why) {
        const auto notPutBack = placed.putBack();
        editorui::warnCritical(kNotSaved.arg(why));
        if (notPutBack)
            editorui::warnCritical(contentfiles::notPutBackText(*notPutBack));
        return false;
    };
    platform::Transaction transaction(*db);
    if (transaction.error())
        return refuse(transaction.error()->description);
    // The text as typed; only the blank test trims it.
    if (auto error = db->execute(
            QStringLiteral("INSERT INTO Comments (Comment) VALUES (?)"), { m_explanation->toPlainText() }))
        return refuse(error->description);
    // SQLite keeps the last row id per connection, so it is read on the same one right after the
    // insert, before another insert can change it.
    qint64 id = 0;
    if (auto error = db->forEachRow(QStringLiteral("SELECT last_insert_rowid()"), {},
            [&id](const platform::QueryRow &row) { id = row.integer(0); }))
        return refuse(error->description);

    if (!m_chosenPicture.isEmpty()) {
        // The row has to exist before the picture is copied, because its id goes into the file
        // name.
        const QString name = sourcefiles::numberedName(QStringLiteral("C"), id, m_chosenPicture);
        const QString folder = platform::resolvePath(platform::joinPath(Module1::DatabaseFolder, kPhotos));
        if (auto failure = placed.place(m_chosenPicture, platform::joinPath(folder, name))) {
            // A failed placing can carry a restore failure of its own, beyond what refuse reports,
            // so that one is shown separately.
            refuse(QStringLiteral("Η εικόνα δεν μπορεί να αντιγραφεί στον κατάλογο Photos: %1")
                       .arg(platform::reasonAfterColon(failure->result.reason)));
            if (failure->notPutBack)
                editorui::warnCritical(contentfiles::notPutBackText(*failure->notPutBack));
            return false;
        }
        // The row holds the bare file name; the Photos folder is joined on only for the copy.
        if (auto error = db->execute(
                QStringLiteral("UPDATE Comments SET Picture = ? WHERE CommentID = ?"), { name, id }))
            return refuse(error->description);
    }
    // Done before the commit, so a phrase that already has a comment, or a source that is gone,
    // leaves no committed comment row behind.
    const LinkResult link = Module1::LinkCommentHotword(qint32(id), Module1::HotwordResourceID, ExactPhrase);
    switch (link.status) {
    case LinkResult::Status::Linked:
        break;
    case LinkResult::Status::AlreadyLinked:
        return refuse(QStringLiteral("Η φράση είναι ήδη συσχετισμένη με σχόλιο στην πηγή."));
    case LinkResult::Status::Skipped:
        return refuse(QStringLiteral("Η πηγή κειμένου δεν υπάρχει πια στη βάση."));
    case LinkResult::Status::Failed:
        // A failure that carries no error of its own is described by the generic one, so the
        // message still has a reason.
        return refuse(link.error.value_or(platform::makeDbError(platform::dberr::Generic)).description);
    }
    // What the save keeps aside is stored with the comment: after a kill the database says which.
    if (auto error = placed.record())
        return refuse(error->description);
    if (auto error = transaction.commit())
        return refuse(error->description);
    // Called only after the commit: until then a failure must still be able to put the replaced
    // file back.
    placed.keep();
    // relate reads this number next, to mark the phrase with the new comment.
    m_newCommentId = qint32(id);
    m_chosenPicture.clear();
    return true;
}
