/*
 * Edits rich-text sources, each held twice: in the row's TextRTF column and in a file of the texts
 * folder, where the row decides when they differ. showOtherFields brings the file in line with the
 * row and loads it; SaveRecord writes the row, then the file, then commits, so a failure at a
 * later step can still undo the earlier ones. Hot phrases made while modifying are linked in the
 * database at once but marked only in the open document, so m_linksMade remembers them for
 * discardEdit to remove when no save follows. m_editKey identifies the source under edit to the
 * separate notes window, which gets the text from openNotes and returns it through takeText.
 */
#include "authoring/sources/frm_src_text.h"

#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/sources/find_dialog.h"
#include "authoring/sources/frm_choose_hotword.h"
#include "authoring/sources/frm_comments.h"
#include "authoring/sources/frm_hotword.h"
#include "authoring/sources/rich_text_editor.h"
#include "authoring/sources/source_files.h"
#include "content_db/content_folder.h"
#include "platform/files/paths.h"
#include "platform/rtf/rtf_display.h"
#include "platform/rtf/rtf_file.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/message_service.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using editorui::twips;
using platform::DbError;

namespace {

// The raw text of a QTextDocument separates paragraphs with U+2029 and lines with U+2028 instead
// of \n, so both forms are tested. A tab is not trimmed.
bool isTrimmed(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char(' ')
        || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The numbers by which the rich-text source editor knows new, unsaved sources.
qint32 nextNewSourceKey()
{
    // Counts down from -1, so a key differs from 0, which stands for no edit, and from the
    // positive ids of stored sources. Two new sources in one session get -1 and -2.
    static qint32 last = 0;
    return --last;
}

// Says which pictures of a text just read could not be shown; nothing when every one was.
void sayDroppedPictures(const platform::RtfResult &read)
{
    if (read.droppedPictures() > 0)
        platform::MessageService::show(read.pictureMessage, platform::MessageButtons::Ok,
            platform::MessageIcon::Exclamation, editorui::kTitle);
}

} // namespace

const QString frmSrcText::kNotMarked = QStringLiteral(
    "Η συσχέτιση αποθηκεύτηκε, αλλά η φράση δεν σημειώθηκε στο κείμενο, γιατί η οθόνη Διαχείρισης πηγών "
    "κειμένου δεν τροποποιεί πια την πηγή της.\r\nΗ φράση θα σημειωθεί όταν η πηγή τροποποιηθεί και "
    "αποθηκευτεί.");
const QString frmSrcText::kPicturesDroppedQuestion = QStringLiteral(
    "Το κείμενο της πηγής έχει εικόνες που δεν μπορούσαν να εμφανιστούν όταν άνοιξε. Αν αποθηκευτεί, στη "
    "θέση τους θα μείνουν γκρίζα πλαίσια και οι εικόνες θα χαθούν από την πηγή.\r\nΘέλετε να αποθηκευτεί;");
const QString frmSrcText::kLinksTakenBack = QStringLiteral(
    "Οι θερμές λέξεις που δημιουργήθηκαν σε αυτή την τροποποίηση διαγράφηκαν, γιατί το κείμενο με τις "
    "σημειώσεις τους δεν αποθηκεύτηκε.");

SourceTextBox::SourceTextBox(QWidget *parent)
    : QTextEdit(parent)
{
}

// Returns the start and length of the range without the blanks at its two ends. In "ab cd  " with
// start 2 and length 5 the end moves from 7 back to 5 and the start from 2 to 3, giving { 3, 2 },
// the word "cd".
std::pair<int, int> SourceTextBox::shrinkSelection(const QString &text, int start, int length)
{
    if (length <= 0)
        return { start, 0 };
    // The range is cut at the end of the text, so the loops below do not read past it.
    int end = qMin(int(text.size()), start + length);
    while (end > start && isTrimmed(text.at(end - 1)))
        --end;
    int first = start;
    while (first < end && isTrimmed(text.at(first)))
        ++first;
    // The range held only blanks. It collapses to its own start, so the cursor does not jump.
    if (first >= end)
        return { start, 0 };
    return { first, end - first };
}

void SourceTextBox::shrinkSelection()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    const int start = cursor.selectionStart();
    // The raw text has one character for each cursor position, so offsets in the string can be
    // used as positions in the document.
    const auto [first, length]
        = shrinkSelection(document()->toRawText(), start, cursor.selectionEnd() - start);
    // A selection that needs no trimming is left untouched. Setting it again would put the cursor
    // at its end even when it was dragged backwards, and the anchor would change sides.
    if (first == start && length == cursor.selectionEnd() - start)
        return;
    cursor.setPosition(first);
    cursor.setPosition(first + length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void SourceTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class finishes the selection first; trimming before that would work on an
    // unfinished range. A selection made with the keyboard does not pass here, and NewHotword
    // trims its phrase itself.
    QTextEdit::mouseReleaseEvent(event);
    shrinkSelection();
}

frmSrcText::frmSrcText()
    : SourceEditorWindow({ QStringLiteral("frmSrcText"), QStringLiteral("Διαχείριση πηγών κειμένου"),
        QSize(11550, 6495), 3, QStringLiteral("Ορμελίνα"), QStringLiteral("TextPath"), sourcefiles::kTexts,
        FailureStyle::Report, FailureStyle::Report, true, false })
{
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("relate"), QStringLiteral("Συσχέτιση"));
    m_toolbar->addButton(QStringLiteral("close"), QStringLiteral("Έξοδος"));
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("new"), QStringLiteral("Εισαγωγή νέας πηγής"));
    m_toolbar->addButton(QStringLiteral("modify"), QStringLiteral("Τροποποίηση"));
    m_toolbar->addButton(QStringLiteral("change"), QStringLiteral("Εισαγωγή/Αντικατάσταση κειμένου"));
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("cancel"), QStringLiteral("Ακύρωση"));
    m_toolbar->addButton(QStringLiteral("save"), QStringLiteral("Αποθήκευση"));
    m_toolbar->addButton(QStringLiteral("delete"), QStringLiteral("Διαγραφή "));
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("presentwords"), QStringLiteral("Παρουσίαση θερμών λέξεων"));
    m_toolbar->addButton(QStringLiteral("newhotword"), QStringLiteral("Δημιουργία νέας θερμής λέξης"));
    m_toolbar->addButton(QStringLiteral("notes"), QStringLiteral("Επεξεργαστής πηγών κειμένου"));
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("query"), QStringLiteral("Αναζήτηση"));
    m_toolbar->addButton(QStringLiteral("refresh"), QStringLiteral("Ανανέωση"));
    m_toolbar->setGeometry(twips(0, 0, 9480, 600));
    addNavigationStrip(QRect(9600, 60, 1920, 480));

    const auto label = [this](int index, const QString &text, int left, int top) {
        QLabel *made = editorui::makeLabel(text, QStringLiteral("Label1_%1").arg(index), this);
        made->move(twips(left, top, 0, 0).topLeft());
        made->adjustSize();
    };
    // The inputs start just past the longest label, "Συγγραφέας:", which leaves the lists room for
    // a period's whole name with its dates.
    label(1, QStringLiteral("Χώρος:"), 120, 780);
    m_places = makeList(QStringLiteral("Combo1"), QRect(1500, 720, 3180, 315));
    label(2, QStringLiteral("Χρόνος:"), 120, 1200);
    m_periods = makeList(QStringLiteral("Combo2"), QRect(1500, 1140, 3180, 315));
    label(0, QStringLiteral("Συγγραφέας:"), 120, 1620);
    m_author = new QPlainTextEdit(this);
    m_author->setObjectName(QStringLiteral("Text1"));
    m_author->setGeometry(twips(1500, 1560, 3180, 735));
    label(3, QStringLiteral("Βιβλίο:"), 120, 2400);
    m_book = new QPlainTextEdit(this);
    m_book->setObjectName(QStringLiteral("Text2"));
    m_book->setGeometry(twips(1500, 2400, 3180, 1095));
    for (QPlainTextEdit *box : { m_author, m_book }) {
        editorui::useInputFont(box);
        editorui::colourInput(box);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        connect(box, &QPlainTextEdit::textChanged, this, &frmSrcText::markChanged);
    }
    label(5, QStringLiteral("Λέξεις κλειδιά:"), 120, 3600);
    addKeywordPane(QRect(120, 3900, 4080, 2400), QPoint(4260, 3900), true);
    label(4, QStringLiteral("Κείμενο Πηγής:"), 4860, 720);
    m_text = new SourceTextBox(this);
    m_text->setObjectName(QStringLiteral("rtfText"));
    editorui::useInputFont(m_text);
    editorui::colourInput(m_text);
    m_text->setGeometry(twips(4860, 1020, 6570, 5340));
    connect(m_text, &QTextEdit::textChanged, this, &frmSrcText::markChanged);
    // Keeps the button for a new hot phrase in step with the selection.
    connect(m_text, &QTextEdit::selectionChanged, this, &frmSrcText::selectionChanged);
}

frmSrcText::~frmSrcText() = default;

// Type 2 is also what SaveRecord writes into ResTypeID, which is what makes a newly saved source
// part of this list.
QString frmSrcText::recordsetSql() const
{
    // The list is read from the type's index alone: a column of the table would have the engine
    // read every text's row, and the columns after TextRTF walk through the whole text.
    return QStringLiteral("SELECT ResourceID, ResTypeID FROM Resources WHERE ResTypeID=2");
}

// showOtherFields and SaveRecord use columns that the select above does not fetch, so a further
// column they come to need has to be named here.
QStringList frmSrcText::deferredColumns() const
{
    // The fields of a source are read only for the row that is shown or written.
    return { QStringLiteral("PlaceID"), QStringLiteral("ChronologicalID"), QStringLiteral("Author"),
        QStringLiteral("Book"), QStringLiteral("TextRTF"), QStringLiteral("TextPath") };
}

void frmSrcText::clearOtherFields()
{
    m_author->clear();
    m_book->clear();
    m_text->clear();
    m_picturesDropped = 0;
}

// Keeps the count for SaveRecord, which asks before it stores a text that lost pictures in
// reading, and tells the author now.
void frmSrcText::readPictures(const platform::RtfResult &read)
{
    m_picturesDropped = read.droppedPictures();
    sayDroppedPictures(read);
}

void frmSrcText::lockOtherFields(bool locked)
{
    m_author->setReadOnly(locked);
    m_book->setReadOnly(locked);
    m_text->setReadOnly(locked);
}

// Returns true on every path: a missing or damaged file is reported here, and the rest of the
// source is still shown.
bool frmSrcText::showOtherFields()
{
    m_author->setPlainText(field(QStringLiteral("Author")).toString());
    m_book->setPlainText(field(QStringLiteral("Book")).toString());
    // Reset before the early return below, so a source without a file name does not inherit the
    // count of the one shown before it.
    m_picturesDropped = 0;
    const QString name = field(QStringLiteral("TextPath")).toString();
    if (name.isEmpty()) {
        m_text->clear();
        return true;
    }
    const QString path = sourcefiles::pathOf(sourcefiles::kTexts, name);
    // The row holds the text that was stored; a file that a killed save left newer follows it.
    const QString rowText = field(QStringLiteral("TextRTF")).toString();
    // This can rewrite the file from the row. When the file held something else, keptAs names
    // where that was kept; the author is told so whether or not the rewrite worked, and the
    // message claims a rewrite only when result is ok.
    const sourcefiles::RowFollowed followed = sourcefiles::followRow(path, rowText);
    const QString folder = platform::parentFolder(path);
    if (!followed.keptAs.isEmpty())
        platform::MessageService::show(
            QStringLiteral("Το αρχείο «%1» δεν συμφωνούσε με το κείμενο της βάσης (άλλαξε εκτός του "
                           "προγράμματος ή σε αποθήκευση που δεν ολοκληρώθηκε). Ό,τι περιείχε κρατήθηκε "
                           "στο αρχείο «%2» του φακέλου «%3».%4")
                .arg(name, platform::fileName(followed.keptAs), folder,
                    followed.result.ok()
                        ? QStringLiteral(" Το «%1» ξαναγράφτηκε από το κείμενο της βάσης.").arg(name)
                        : QString()),
            platform::MessageButtons::Ok, platform::MessageIcon::Information, editorui::kTitle);
    // The file could not be compared or could not be rewritten, so it cannot be taken as the
    // stored text. The box is filled from the row instead, and unread chooses which of the two
    // reasons is told.
    if (!followed.result.ok()) {
        editorui::warnCritical(followed.unread
                ? QStringLiteral("Το αρχείο «%1» του φακέλου «%2» δεν μπορεί να διαβαστεί: %3\r"
                                 "Δεν μπορεί να ελεγχθεί αν συμφωνεί με το κείμενο της βάσης. Εδώ φαίνεται "
                                 "το κείμενο της βάσης, ενώ τα προγράμματα προβολής δείχνουν ό,τι έχει "
                                 "το αρχείο.")
                      .arg(name, folder, platform::reasonAfterColon(followed.result.reason))
                : QStringLiteral("Το αρχείο «%1» διαφέρει από το κείμενο της βάσης και δεν μπορεί "
                                 "να ξαναγραφτεί: %2")
                      .arg(name, platform::reasonAfterColon(followed.result.reason)));
        platform::RtfResult read;
        {
            const platform::BusyPointer busy;
            const platform::HeldLayout held(*m_text->document());
            // SaveRecord stores the RTF bytes through fromLatin1, one character for each byte, so
            // toLatin1 gives back exactly the bytes that were written.
            read = platform::readRtf(rowText.toLatin1(), *m_text->document());
            m_text->setTextCursor(QTextCursor(m_text->document()));
        }
        // This may open a message box, so it waits until the block above has released the busy
        // pointer and the held layout.
        readPictures(read);
        return true;
    }
    // Starts as not found, so a name for which pathOf gives an empty path skips the loading and
    // falls into the branch for a missing file.
    platform::RtfResult result { platform::RtfStatus::FileNotFound, QString(), false };
    if (!path.isEmpty()) {
        // A long text takes a moment to read; it is laid out once it is in, from its start.
        const platform::BusyPointer busy;
        const platform::HeldLayout held(*m_text->document());
        result = platform::loadRtfFile(path, *m_text->document());
        m_text->setTextCursor(QTextCursor(m_text->document()));
    }
    if (result.status == platform::RtfStatus::FileNotFound
        || result.status == platform::RtfStatus::FileUnreadable) {
        // Removes whatever the box still holds from the source shown before, which would otherwise
        // appear under this one's author and book.
        m_text->clear();
        platform::MessageService::show(QStringLiteral("To αρχείο της πηγής που είναι καταχωρημένο στη βάση \r"
                                                      "δεν υπάρχει στον κατάλογο των πηγών."),
            platform::MessageButtons::Ok, platform::MessageIcon::None, editorui::kTitle);
    } else if (!result.ok()) {
        // A damaged text shows what could be read, and says why.
        editorui::warnCritical(QStringLiteral("Λάθος: ") + result.message);
    }
    readPictures(result);
    m_text->moveCursor(QTextCursor::Start);
    return true;
}

void frmSrcText::setOtherButtons(bool browse)
{
    // The key is chosen once for each edit and kept by later calls until browsing sets it to 0, so
    // the notes window can still find its source. Modifying source 12 gives 12; a new source,
    // which has no id yet, gets the next negative number.
    if (browse)
        m_editKey = 0;
    else if (m_editKey == 0)
        m_editKey = InNewMode ? nextNewSourceKey() : shownResourceId();
    m_toolbar->setEnabled(QStringLiteral("notes"), !browse);
    m_toolbar->setEnabled(QStringLiteral("presentwords"), browse);
    // The button for a new hot phrase also depends on the mode, and a change of mode alone sends
    // no selectionChanged.
    selectionChanged();
}

void frmSrcText::selectionChanged()
{
    // A hot phrase is marked only where it can be saved: in modify mode.
    m_toolbar->setEnabled(QStringLiteral("newhotword"), InModifyMode && m_text->textCursor().hasSelection());
}

// Each condition is true when its rule is broken, and a field of blanks counts as empty. An inline
// picture is a character in the plain text, so a text that holds only a picture passes.
QString frmSrcText::ValidateRecord()
{
    return failedRules({
        { m_author->toPlainText().trimmed().isEmpty(), requiredField(QStringLiteral("Συγγραφέας")) },
        { m_book->toPlainText().trimmed().isEmpty(), requiredField(QStringLiteral("Βιβλίο")) },
        { m_text->toPlainText().trimmed().isEmpty(), requiredField(QStringLiteral("Κείμενο Πηγής")) },
    });
}

// Marks the stored hot phrases anew in the edited document and leaves in m_droppedOnSave how many
// were dropped, for the message after the commit. A closed database is an error and stops the
// save; an empty list of sources leaves nothing to mark.
std::optional<DbError> frmSrcText::CheckHotwords()
{
    m_droppedOnSave = 0;
    platform::Database *db = Module1::ContentDatabase.get();
    if (!db || !db->isOpen())
        return platform::makeDbError(platform::dberr::ObjectClosed);
    if (!m_records || m_records->recordCount() == 0)
        return std::nullopt;
    return hotphrases::remark(*db, *m_text->document(), shownResourceId(), m_droppedOnSave);
}

// Returns false with the reason already shown, except when the author declined the question, and
// true only once row and file are both stored.
bool frmSrcText::SaveRecord(platform::Transaction &transaction)
{
    // Asked before anything is changed, so an answer other than Yes leaves the edit as it was. A
    // new source has no stored pictures to lose and is not asked about.
    if (InModifyMode && m_picturesDropped > 0
        && platform::MessageService::show(kPicturesDroppedQuestion, platform::MessageButtons::YesNo,
               platform::MessageIcon::Exclamation, editorui::kTitle, 2)
            != platform::MessageAnswer::Yes)
        return false;
    // Must come before writeRtf: the marks are put into the document, and text written earlier
    // would be stored without them.
    if (InModifyMode) {
        if (auto error = CheckHotwords()) {
            editorui::showCommandError(*error);
            return false;
        }
    }
    // Row and file hold what the programs open again whole, or nothing is written.
    platform::RtfWritten written;
    // The document is written out once and the same bytes go to the row and the file. Two separate
    // writings could differ, and followRow would then find the file out of step.
    const QByteArray rtf = platform::writeRtf(*m_text->document(), &written);
    if (const QString unreadable = platform::unreadableWhenWritten(written); !unreadable.isEmpty()) {
        editorui::warnCritical(unreadable);
        return false;
    }
    const auto setFields = [&]() -> std::optional<DbError> {
        // Values and names run in step: the value at index 3, the author, belongs to "Author" at
        // index 3 below. A new column needs an entry at the same place in both lists, and the loop
        // stops at the first value that is refused.
        const QVariantList values { 2, chosenId(m_places), chosenId(m_periods),
            textValue(m_author->toPlainText()), textValue(m_book->toPlainText()), QString::fromLatin1(rtf) };
        const char *names[] = { "ResTypeID", "PlaceID", "ChronologicalID", "Author", "Book", "TextRTF" };
        for (int i = 0; i < values.size(); ++i) {
            if (auto error = m_records->setValue(QLatin1String(names[i]), values.at(i)))
                return error;
        }
        return std::nullopt;
    };

    QString name;
    int bookmark = -1;
    if (InNewMode) {
        if (auto error = m_records->addNew())
            return refuseWrite(*error);
        // The file name is built from the ResourceID, so addNew must have begun the row before the
        // name can be made.
        name = NumberedFileName(QStringLiteral("R"),
            m_records->value(QStringLiteral("ResourceID")).toLongLong(), QStringLiteral("rtf"));
        if (auto error = setFields())
            return refuseWrite(*error);
        if (auto error = m_records->setValue(QStringLiteral("TextPath"), name))
            return refuseWrite(*error);
        if (auto error = m_records->update())
            return refuseWrite(*error);
        // The place of the row is needed if the file or the commit fails. For a new row it is
        // known only after update(); for an existing one it is taken before the edit.
        bookmark = m_records->lastModified();
    } else {
        bookmark = m_records->bookmark();
        name = field(QStringLiteral("TextPath")).toString();
        const qint64 id = field(QStringLiteral("ResourceID")).toLongLong();
        if (auto error = m_records->edit())
            return refuseWrite(*error);
        if (auto error = setFields())
            return refuseWrite(*error);
        // A source without a usable file name gets its numbered one.
        if (!platform::isBareFileName(name)) {
            name = NumberedFileName(QStringLiteral("R"), id, QStringLiteral("rtf"));
            if (auto error = m_records->setValue(QStringLiteral("TextPath"), name))
                return refuseWrite(*error);
        }
        if (auto error = m_records->update())
            return refuseWrite(*error);
    }

    // The file is written after the row's update but before the commit. A failed write can then
    // still be answered with a rollback, and a failed commit with putBack, because this object
    // knows what the file held.
    sourcefiles::RewrittenFile file;
    const platform::SaveResult saved = file.write(sourcefiles::pathOf(sourcefiles::kTexts, name), rtf);
    if (!saved.ok()) {
        transaction.rollback();
        forgetFailedWrite(bookmark);
        editorui::warnCritical(QStringLiteral("Το αρχείο «%1» δεν μπορεί να αποθηκευτεί: %2")
                                   .arg(name, platform::reasonAfterColon(saved.reason)));
        return false;
    }
    if (auto error = transaction.commit()) {
        // The row stays as it was, so the file goes back to what it held.
        const platform::SaveResult putBack = file.putBack();
        forgetFailedWrite(bookmark);
        reportUnsaved(*error, name);
        // If the old contents cannot be restored, the file is ahead of the row. The next display
        // of this source settles that through followRow in showOtherFields, as the added sentence
        // tells the author.
        if (!putBack.ok())
            editorui::warnCritical(file.notPutBackText(putBack)
                + QStringLiteral("\rΘα ξαναγραφτεί από τη βάση όταν εμφανιστεί ξανά η πηγή."));
        return false;
    }
    // The hot phrases made in the edit are stored with their marks.
    m_linksMade.clear();
    // What is stored is now what the box shows, so a further save does not ask about the same
    // pictures again.
    m_picturesDropped = 0;
    // Told only after the commit, because until then the stored text still had its old marks.
    if (InModifyMode && m_droppedOnSave > 0)
        platform::MessageService::show(hotphrases::droppedMessage(m_droppedOnSave),
            platform::MessageButtons::Ok, platform::MessageIcon::Information, editorui::kTitle);
    m_droppedOnSave = 0;
    return true;
}

void frmSrcText::afterSave(bool wasNew)
{
    // A modified text stays as the author sees it; a new one is shown from what was stored.
    if (wasNew) {
        DisplayRec();
    } else {
        SetNavButtons();
    }
}

void frmSrcText::runOwnCommand(const QString &key)
{
    if (key == QLatin1String("change"))
        changeText();
    else if (key == QLatin1String("newhotword"))
        NewHotword();
    else if (key == QLatin1String("presentwords"))
        presentWords();
    else if (key == QLatin1String("notes"))
        openNotes();
}

namespace {

// Deletes a picture of the Photos folder that no comment and no glossary term names any more.
void removeUnusedPhoto(platform::Database &db, const QString &name)
{
    // An empty path or a name that is not an existing file leaves nothing to delete.
    const QString path = sourcefiles::pathOf(QStringLiteral("Photos"), name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // Starts at -1 so that only a count really read as 0 deletes the file: a failed query returns
    // early, and one without a row leaves -1. A picture named by one comment and no term counts 1
    // and stays.
    qint64 users = -1;
    if (db.forEachRow(QStringLiteral("SELECT (SELECT count(*) FROM Comments WHERE Picture = ?) "
                                     "+ (SELECT count(*) FROM Euretirio WHERE Picture = ?)"),
            { name, name }, [&users](const platform::QueryRow &row) { users = row.integer(0); }))
        return;
    if (users == 0)
        QFile::remove(path);
}

} // namespace

void frmSrcText::discardEdit()
{
    // The links made in an edit that was not saved would stand without marks in the stored text.
    if (m_linksMade.empty())
        return;
    // The member is emptied before the work starts, so a second call finds nothing and no link is
    // removed twice.
    const std::vector<LinkMade> links = std::exchange(m_linksMade, {});
    platform::Database *db = Module1::ContentDatabase.get();
    if (!db || !db->isOpen())
        return;
    qint64 taken = 0;
    for (const LinkMade &link : links) {
        // A comment made in this edit goes whole: its picture was copied into Photos for it alone.
        QString picture;
        // The picture's name has to be read before removeLink, since the comment's row goes with
        // the link.
        if (link.kind == hotphrases::Kind::Comment)
            db->forEachRow(QStringLiteral("SELECT Picture FROM Comments WHERE CommentID = ?"), { link.id },
                [&picture](const platform::QueryRow &row) { picture = row.text(0); });
        // A link that cannot be removed is passed over, and the remaining ones are still tried.
        if (hotphrases::removeLink(*db, link.kind, link.id, link.resourceId))
            continue;
        // Read directly after the removal, before removeUnusedPhoto sends further statements. The
        // sum decides whether the author is told, so an edit whose links were already gone ends
        // without a message.
        taken += db->recordsAffected();
        if (!picture.isEmpty())
            removeUnusedPhoto(*db, picture);
    }
    if (taken > 0)
        editorui::inform(kLinksTakenBack);
}

void frmSrcText::NewHotword()
{
    if (!InModifyMode)
        return;
    // The windows opened from here work with the Module1 values, so the source id is set before
    // any of them is shown.
    Module1::HotwordResourceID = shownResourceId();
    const QTextCursor cursor = m_text->textCursor();
    if (!cursor.hasSelection())
        return;
    // The phrase as the plain text holds it (a line break as the viewers read it), blanks aside.
    const hotphrases::Phrase phrase = hotphrases::phraseOf(m_text->document()->toPlainText(),
        cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
    if (phrase.text.isEmpty())
        return;
    platform::Database *db = Module1::ContentDatabase.get();
    if (!db || !db->isOpen()) {
        editorui::showCommandError(platform::makeDbError(platform::dberr::ObjectClosed));
        return;
    }
    // A phrase can be hot only once in a source, so the links are checked before the author is
    // asked what kind to make.
    bool hot = false;
    if (auto error = hotphrases::isHot(*db, Module1::HotwordResourceID, phrase.text, hot)) {
        editorui::showCommandError(*error);
        return;
    }
    if (hot) {
        platform::MessageService::show(QStringLiteral("H φράση είναι ήδη θερμή"),
            platform::MessageButtons::Ok, platform::MessageIcon::Exclamation, QStringLiteral("ΠΡΟΣΟΧΗ"));
        Module1::HotwordResourceID = -1;
        return;
    }
    // The mark starts where the phrase does, after any blanks the selection began with.
    Module1::HotwordSelStart = phrase.start;
    // 3 stands for no choice. If the chooser closes without setting 0 (glossary) or 1 (comment),
    // neither branch below runs and nothing is linked.
    Module1::HotwordKind = 3;
    {
        // The inner block destroys the chooser before the window for the glossary term or the
        // comment opens.
        frmChooseHotword chooser;
        chooser.showModal(&platform::Form::shared<OrmeliMain>());
    }
    if (Module1::HotwordKind == 0)
        DefineEuretirioHotword(phrase.text);
    else if (Module1::HotwordKind == 1)
        DefineCommentHotword(phrase.text);
    Module1::HotwordKind = 3;
}

// Needs HotwordResourceID and HotwordSelStart to be set already, as only the phrase itself is
// passed on. Without a registered receiver nothing happens.
void frmSrcText::DefineEuretirioHotword(const QString &phrase)
{
    // The glossary editor takes it from here; the text editor stays usable meanwhile.
    if (const hotphrases::GlossaryHandOver &handOver = hotphrases::glossaryHandOver())
        handOver(phrase);
}

void frmSrcText::DefineCommentHotword(const QString &phrase)
{
    frmComments comments;
    comments.ExactPhrase = phrase;
    comments.Text1()->setPlainText(phrase);
    comments.showModal(&platform::Form::shared<OrmeliMain>());
}

// Puts the mark of a link just made into the open text and returns false when that is not
// possible, so the caller can tell the author that the phrase is linked but not marked.
bool frmSrcText::markNewHotPhrase(
    qint32 resourceId, hotphrases::Kind kind, int start, int length, qint32 linkedId)
{
    // Looks only for an existing editor; asking for the shared one could create a window just to
    // find that it edits nothing.
    frmSrcText *editor = platform::Form::sharedIfCreated<frmSrcText>();
    // The text editor stays usable while the glossary editor is open, so the author may have
    // saved, cancelled or moved to another source by now. start and length would then point into
    // the wrong text.
    if (!editor || !editor->isLoaded() || !editor->InModifyMode || editor->shownResourceId() != resourceId
        || resourceId <= 0)
        return false;
    hotphrases::mark(*editor->m_text->document(), kind, start, length);
    // Remembered until the save: discardEdit removes exactly these links if the edit is given up.
    editor->m_linksMade.push_back(LinkMade { kind, linkedId, resourceId });
    editor->markChanged();
    return true;
}

void frmSrcText::presentWords()
{
    // Set before present(), so the list is asked for the source shown now.
    Module1::HotwordListResourceID = shownResourceId();
    frmHotword *list = dynamic_cast<frmHotword *>(
        platform::Form::shared<OrmeliMain>().childWindow(QStringLiteral("frmHotword")));
    if (!list)
        list = &platform::Form::shared<frmHotword>();
    list->present();
}

void frmSrcText::openNotes()
{
    if (!isEditing())
        return;
    // Hands over the text as it stands in the box, unsaved changes included, together with the key
    // under which takeText will accept it back.
    platform::Form::shared<frmnotes>().openFromSource(
        *this, m_editKey, platform::writeRtf(*m_text->document()));
}

// Compares with the edit's key and not with the id of the row, so a new source that is not stored
// yet is recognised as well by its negative key.
bool frmSrcText::showsSource(qint32 resourceId) const
{
    return isLoaded() && isEditing() && resourceId != 0 && resourceId == m_editKey;
}

void frmSrcText::takeText(qint32 resourceId, const QByteArray &rtf)
{
    // A text that comes back after its edit has ended, or while another source is being edited, is
    // ignored and does not overwrite what the box holds.
    if (!showsSource(resourceId))
        return;
    // Read on its own first: a text that cannot be read leaves the box as it was.
    QTextDocument trial;
    const platform::RtfResult result = platform::readRtf(rtf, trial);
    // Refused only when nothing at all could be read. A text that is damaged but partly readable
    // is taken over as far as it goes.
    if (!result.ok() && trial.isEmpty()) {
        editorui::warnCritical(result.message);
        return;
    }
    platform::readRtf(rtf, *m_text->document());
    markChanged();
    sayDroppedPictures(result);
}

void frmSrcText::changeText()
{
    if (!isEditing())
        return;
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Εισαγωγή/Αντικατάσταση κειμένου πηγής");
    request.filter = QStringLiteral("Rich Text Format files (*.rtf) |*.rtf");
    request.fileMustExist = true;
    const QString chosen = CMDlg.showOpen(request);
    if (chosen.isEmpty())
        return;
    // Read first on its own: a file that cannot be read leaves the text as it was.
    QTextDocument trial;
    const platform::RtfResult result = platform::loadRtfFile(chosen, trial);
    // A missing or unreadable file, or one too large of which nothing was read, stops here. Other
    // failures let the part that was read replace the text, and their message follows below.
    if (result.status == platform::RtfStatus::FileNotFound
        || result.status == platform::RtfStatus::FileUnreadable
        || (result.status == platform::RtfStatus::TooLarge && trial.isEmpty())) {
        editorui::warnCritical(result.message);
        return;
    }
    // Only the contents are taken. The chosen file's name is not kept, and the save writes to the
    // source's own file.
    platform::loadRtfFile(chosen, *m_text->document());
    markChanged();
    if (!result.ok())
        editorui::warnCritical(result.message);
    // The stored text is replaced: what its reading could not show goes with it. The new text's
    // own pictures that cannot be shown are said.
    m_picturesDropped = 0;
    sayDroppedPictures(result);
}

std::unique_ptr<FindNextDialog> frmSrcText::makeFindDialog() const
{
    return std::make_unique<frmSearchTextResource>();
}
