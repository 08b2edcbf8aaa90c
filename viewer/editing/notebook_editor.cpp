/*
 * Carries out the commands of a rich text notebook window on the text box and dialogs that its
 * host supplies. Loading reads into a separate QTextDocument, and only a successful read reaches
 * install, which swaps it into the box. Saving passes through confirmedTarget, which settles the
 * path, and then writeTo, which writes the file and remembers it. NotesFileName decides whether a
 * save needs the dialog, while m_documentFile and m_picturesDroppedFile decide which overwrites
 * need a question. NotebookPolicy switches or redirects single steps, and searches carry their
 * progress from call to call in a FindState.
 */
#include "viewer/editing/notebook_editor.h"

#include "platform/docx/docx_rich_text_writer.h"
#include "platform/files/atomic_copy.h"
#include "platform/files/atomic_save.h"
#include "platform/files/open_database_files.h"
#include "platform/rtf/hanging_bullets.h"
#include "platform/rtf/rtf_file.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/geometry.h"
#include "platform/ui/launcher.h"
#include "platform/ui/message_service.h"
#include "platform/ui/picture_file.h"
#include "platform/ui/printing.h"
#include "viewer/editing/notebook_find.h"
#include "viewer/editing/notebook_host.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <memory>

using NotebookText::CharacterStyle;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageService;

namespace {

// Returns false so that a caller can set the reason and leave in one statement. A null why drops
// the text.
bool fail(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return false;
}

bool writePlainText(const QTextDocument &document, const QString &path, QString *why)
{
    const platform::SaveResult saved = platform::saveAtomically(path, document.toPlainText().toUtf8());
    if (!saved.ok())
        return fail(why,
            QStringLiteral("Το αρχείο «%1» δεν μπορεί να αποθηκευτεί: %2")
                .arg(path, platform::reasonAfterColon(saved.reason)));
    return true;
}

// Puts the document into the box in place of the one it shows; the box's own first document goes
// with the swap, one that the box was given before is deleted here.
void installDocument(QTextEdit &box, std::unique_ptr<QTextDocument> document)
{
    QTextDocument *previous = box.document();
    // Asked before the swap, because setDocument may delete the box's own first document and
    // previous would then dangle. Only documents installed here have the box itself as parent.
    const bool ownedHere = previous && previous->parent() == &box;
    // The box becomes the parent before the unique_ptr lets go, so the document has an owner
    // throughout.
    document->setParent(&box);
    box.setDocument(document.release());
    if (ownedHere)
        delete previous;
}

} // namespace

bool writeNotebookFile(const QTextDocument &document, const QString &path, QString *why)
{
    // The part after the last dot decides, in any case: "notes.old.TXT" is written as plain text.
    // A name without an extension falls through to rich text.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
        return writePlainText(document, path, why);
    if (suffix.compare(QLatin1String("docx"), Qt::CaseInsensitive) == 0) {
        platform::DocxError error;
        if (!platform::saveRichTextAsDocx(document, path, &error))
            return fail(why, error.message);
        return true;
    }
    const platform::RtfResult result = platform::saveRtfFile(path, document);
    if (!result.ok())
        return fail(why, result.message);
    return true;
}

// Tries the platform's picture reader first and falls back to QImageReader for icons and cursors
// alone. The first reader's reason is kept, since it is the one to report when the fallback
// doesn't apply.
QImage readNotebookPicture(const QString &path, QString *why, QByteArray *data)
{
    QString reason;
    QImage picture = platform::readPictureFile(path, &reason, data);
    // A file that is open as a database is not opened a second time by the fallback; the first
    // reader's answer stands.
    if (!picture.isNull() || platform::isOpenDatabaseFile(path)) {
        if (why)
            *why = reason;
        return picture;
    }
    // Icons and cursors are not the drawing board's kinds; they are read here, bounded the same way.
    QImageReader reader(path);
    // The content decides, so an icon saved under another extension is still recognised.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "ico" && format != "cur") {
        if (why)
            *why = reason;
        return QImage();
    }
    // The dimensions are asked for before read() decodes the pixels, so an oversized picture is
    // turned away before memory is taken for it.
    const QSize size = reader.size();
    if (QFileInfo(path).size() > platform::kMaxPictureFileBytes || !platform::withinPictureBounds(size)) {
        if (why)
            *why = QStringLiteral("Η εικόνα «%1» είναι πολύ μεγάλη.").arg(QFileInfo(path).fileName());
        return QImage();
    }
    picture = reader.read();
    if (picture.isNull() && why)
        *why = QStringLiteral("Η εικόνα «%1» δεν μπορεί να διαβαστεί.").arg(QFileInfo(path).fileName());
    return picture;
}

// Editors made without a FindState use the one from FindState::program(), so they share the find
// text and the last position. The host is held by reference and has to outlive the editor.
modEditor::modEditor(RichTextEditorHost &host, NotebookPolicy policy, FindState *findState)
    : m_host(host)
    , m_policy(std::move(policy))
    , m_find(findState ? findState : &FindState::program())
{
}

// The box is fetched from the host on each call and never kept. The host must have its box before
// a command runs, since the pointer is dereferenced at once.
QTextEdit &modEditor::box() const
{
    return *m_host.notes();
}

void modEditor::report(const QString &text) const
{
    MessageService::show(text, MessageButtons::Ok, MessageIcon::Critical, NotebookTexts::kProgramTitle);
}

// Turns a print outcome into the yes or no that PrintDocument counts jobs by. A printer failure
// leaves the switch for the general message below.
bool modEditor::reportPrinting(const platform::RichTextPrinting &printing, const QPrinter &printer) const
{
    switch (printing.outcome) {
    case platform::PrintOutcome::Printed:
        return true;
    case platform::PrintOutcome::RangeBeyondDocument:
        MessageService::show(
            NotebookTexts::pagesBeyondEnd(printer.fromPage(), printer.toPage(), printing.documentPages),
            MessageButtons::Ok, MessageIcon::Exclamation, NotebookTexts::kProgramTitle);
        return false;
    case platform::PrintOutcome::PrinterFailed:
        break;
    }
    report(NotebookTexts::kPrinterFailed);
    return false;
}

void modEditor::NewDocument()
{
    // The question comes whether or not the text changed. No goes straight on to emptying the box,
    // while Yes goes on only after a successful save.
    if (m_policy.newAsksToSave) {
        const MessageAnswer answer = MessageService::show(
            NotebookTexts::kNewQuestion, MessageButtons::YesNo, MessageIcon::None, NotebookTexts::kNewTitle);
        // The text goes only once it is safely saved.
        if (answer == MessageAnswer::Yes && !SaveDocument())
            return;
    }
    if (m_policy.newForgetsFile)
        NotesFileName.clear();
    // The emptied box no longer shows that file's text, so the question about its lost pictures is
    // dropped with it.
    m_picturesDroppedFile.clear();
    box().clear();
}

// The file is chosen before the question about changed text, so cancelling the dialog never leads
// to a save. NotesFileName must keep the old name until the new file is loaded, because the save
// offered in between writes the old text there.
void modEditor::OpenDocument()
{
    const QString name = AskOpenFileName();
    if (name.isEmpty()) {
        if (m_policy.openCancelForgetsFile)
            NotesFileName.clear();
        return;
    }
    if (TextChanged && m_policy.openAsksOverChangedText) {
        const MessageAnswer answer = MessageService::show(NotebookTexts::kCloseQuestion,
            MessageButtons::YesNoCancel, MessageIcon::None, NotebookTexts::kOpenOverChangedTitle);
        // Cancel stops the opening, and so does a Yes whose save failed or was called off. No goes
        // on and gives up the changes.
        if (answer == MessageAnswer::Cancel || (answer == MessageAnswer::Yes && !SaveDocument()))
            return;
    }
    QString why;
    if (!loadFile(name, &why)) {
        report(why);
        return;
    }
    // Both names move together, so the next save goes to this file and confirmedTarget knows it as
    // the document's own.
    NotesFileName = name;
    m_documentFile = name;
    box().setVisible(true);
}

QString modEditor::AskOpenFileName()
{
    platform::FileDialogRequest request;
    request.title = NotebookTexts::kOpenTitle;
    request.filter = NotebookTexts::kOpenFilter;
    return m_host.CMDialog1().showOpen(request);
}

bool modEditor::loadFile(const QString &path, QString *why)
{
    auto document = std::make_unique<QTextDocument>();
    // A new QTextDocument starts with the application's default font. The box's font is carried
    // over so that text naming no font looks as before.
    document->setDefaultFont(box().document()->defaultFont());
    // What is not text (a word-processor document typed into the dialog, say) is refused: shown, its
    // bytes would be saved back over it as letters.
    const platform::RtfResult result = platform::loadEditableFile(path, *document);
    if (!result.ok())
        return fail(why, result.message);
    return install(std::move(document), result, path);
}

bool modEditor::loadRichText(const QByteArray &rtf, QString *why)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(box().document()->defaultFont());
    const platform::RtfResult result = platform::readRtf(rtf, *document);
    if (!result.ok())
        return fail(why, result.message);
    // Rich text given as bytes has no file, so the empty name means that no later save asks about
    // dropped pictures.
    return install(std::move(document), result, QString());
}

// The last step of both loads, reached only after a successful read. It finishes the new document
// before the box shows it, then resets the state that belonged to the old text.
bool modEditor::install(
    std::unique_ptr<QTextDocument> document, const platform::RtfResult &read, const QString &file)
{
    // Part of the reading: nothing to undo.
    const bool undo = document->isUndoRedoEnabled();
    // Switching undo off also empties the undo history, so the user can't step back into the
    // marking of the bullets.
    document->setUndoRedoEnabled(false);
    platform::rtf::markHangingBullets(*document);
    document->setUndoRedoEnabled(undo);
    document->setModified(false);
    platform::BusyPointer busy;
    // The swap comes before TextChanged is cleared, because the window sets that flag on changes
    // of the box and could set it again.
    installDocument(box(), std::move(document));
    // A document just read holds no change of the student's.
    TextChanged = false;
    // Pictures that could not be shown are said now, and their file is not saved over unasked.
    m_picturesDroppedFile = read.droppedPictures() > 0 ? file : QString();
    if (read.droppedPictures() > 0)
        MessageService::show(
            read.pictureMessage, MessageButtons::Ok, MessageIcon::Exclamation, NotebookTexts::kProgramTitle);
    return true;
}

// Settles where a save goes in three steps: the policy may redirect the file, may refuse the
// result, and the user may have to confirm a replacement. The refusal is checked on the redirected
// path, the one that would be written. An empty string tells the caller to stop; the refusal has
// been shown by then.
QString modEditor::confirmedTarget(const QString &file, bool askForAnyFile)
{
    const QString target = m_policy.saveTarget ? m_policy.saveTarget(file) : file;
    if (m_policy.refusedTarget) {
        if (const QString refused = m_policy.refusedTarget(target); !refused.isEmpty()) {
            MessageService::show(
                refused, MessageButtons::Ok, MessageIcon::Exclamation, NotebookTexts::kProgramTitle);
            return QString();
        }
    }
    // The dialog asked already when the file goes where it was chosen.
    if (m_policy.saveTarget && QFileInfo::exists(target)
        && (askForAnyFile || !platform::isSameFile(target, m_documentFile))) {
        // Reached for an existing target under a redirecting policy. Save asks only when the
        // target isn't the document's own file; Save As passes askForAnyFile and asks even then.
        // Closing the box without a Yes counts as a no.
        const MessageAnswer answer
            = MessageService::show(NotebookTexts::kReplaceQuestion.arg(QFileInfo(target).fileName()),
                MessageButtons::YesNo, MessageIcon::Exclamation, NotebookTexts::kProgramTitle, 2);
        if (answer != MessageAnswer::Yes)
            return QString();
    }
    return target;
}

bool modEditor::writeTo(const QString &target)
{
    // Worked out before the write because it is needed twice: for the question here, and after
    // success to drop the mark.
    const bool overDroppedPictures
        = !m_picturesDroppedFile.isEmpty() && platform::isSameFile(target, m_picturesDroppedFile);
    if (overDroppedPictures
        && MessageService::show(NotebookTexts::kDroppedPicturesQuestion.arg(QFileInfo(target).fileName()),
               MessageButtons::YesNo, MessageIcon::Exclamation, NotebookTexts::kProgramTitle, 2)
            != MessageAnswer::Yes)
        return false;
    QString why;
    bool written = false;
    {
        // The busy pointer is confined to this block, so it has ended before a failure is
        // reported.
        platform::BusyPointer busy;
        written = writeNotebookFile(*box().document(), target, &why);
    }
    if (!written) {
        report(why);
        return false;
    }
    // Remembered only after success, so a failed write doesn't make a foreign file count as the
    // document's own.
    m_documentFile = target;
    // The file now holds the placeholders, so there are no pictures left in it to lose. A save to
    // another file keeps the mark, since the original still has them.
    if (overDroppedPictures)
        m_picturesDroppedFile.clear();
    return true;
}

// Leaves TextChanged as it was; install and SaveDocumentAs are what clear it here.
bool modEditor::SaveDocument()
{
    if (NotesFileName.isEmpty())
        return SaveDocumentAs();
    const QString target = confirmedTarget(NotesFileName, false);
    return !target.isEmpty() && writeTo(target);
}

bool modEditor::SaveDocumentAs()
{
    platform::FileDialogRequest request;
    request.title = NotebookTexts::kSaveTitle;
    request.filter = NotebookTexts::kSaveFilter;
    request.defaultExtension = QStringLiteral(".rtf");
    // The dialog asks about overwriting only when the file goes where it was chosen. With a
    // redirecting policy confirmedTarget asks instead, so the user isn't asked twice or about the
    // wrong file.
    request.overwritePrompt = !m_policy.saveTarget;
    request.fileName
        = m_policy.saveAsProposal ? m_policy.saveAsProposal() : m_host.editorWindow()->windowTitle();
    const QString chosen = m_host.CMDialog1().showSave(request);
    if (chosen.isEmpty())
        return false;
    const QString target = confirmedTarget(chosen, true);
    if (target.isEmpty() || !writeTo(target))
        return false;
    // The redirected path is remembered, not the chosen one. The next SaveDocument hands it to the
    // policy's saveTarget again, so that function has to cope with its own results.
    NotesFileName = target;
    TextChanged = false;
    m_host.setStatusText(NotebookTexts::kSavedAs + QFileInfo(target).fileName());
    return true;
}

// Measures on a temporary QPrinter, which stands for the default printer, and fixes the box's
// wrapping to that width. The returned width is in twips and isn't limited like the pixel width.
int modEditor::SetupPrintLayout(QTextEdit &target, int leftMarginTwips, int rightMarginTwips)
{
    const QPrinter printer(QPrinter::HighResolution);
    const int width = platform::printedLineWidthTwips(printer, leftMarginTwips, rightMarginTwips);
    target.setLineWrapMode(QTextEdit::FixedPixelWidth);
    // At least one pixel, for margins that leave no room between them.
    target.setLineWrapColumnOrWidth(std::max(1, platform::Geometry::twipsToPixelsX(width)));
    return width;
}

platform::RichTextPrinting modEditor::PrintRichText(
    QPrinter &printer, const QTextDocument &document, const QMargins &marginsTwips, int copies)
{
    return platform::printRichText(printer, document, marginsTwips, copies);
}

// Takes one of three ways: the selection as one job, one job holding the copies when printing to a
// file, or a job for each copy. It returns the number of jobs printed, so a cancelled dialog gives
// 0.
int modEditor::PrintDocument()
{
    const QTextCursor cursor = box().textCursor();
    platform::PrintRequest request;
    request.title = NotebookTexts::kPrintTitle;
    request.allowSelection = cursor.hasSelection();
    request.selectionChosen = cursor.hasSelection();
    request.allowPageRange = true;
    // The copies are made by the code below, not left to the printer.
    request.programPrintsCopies = true;
    platform::PrintChoice choice = m_host.CMDialog1().showPrinter(request);
    if (!choice)
        return 0;
    const QMargins margins(
        platform::kInchTwips, platform::kInchTwips, platform::kInchTwips, platform::kInchTwips);
    if (choice.printer->printRange() == QPrinter::Selection && cursor.hasSelection()) {
        // The selection alone, once, whatever the copies.
        std::unique_ptr<QTextDocument> selection(box().document()->clone());
        // The work is done on a clone, so the box keeps its text. What follows the selection goes
        // first, because removing the front would shift the later positions. With characters 5 to
        // 9 selected, the text from 9 on is removed, then 0 to 5, and the 4 selected characters
        // remain.
        QTextCursor outside(selection.get());
        outside.setPosition(cursor.selectionEnd());
        outside.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        outside.removeSelectedText();
        outside.setPosition(0);
        outside.setPosition(cursor.selectionStart(), QTextCursor::KeepAnchor);
        outside.removeSelectedText();
        return reportPrinting(PrintRichText(*choice.printer, *selection, margins), *choice.printer) ? 1 : 0;
    }
    // Each job written to a file would replace the one before: a file holds all the copies.
    if (!choice.printer->outputFileName().isEmpty()) {
        // A copy count below one prints nothing, as in the loop for a real printer.
        if (choice.copies < 1)
            return 0;
        const platform::RichTextPrinting printing
            = PrintRichText(*choice.printer, *box().document(), margins, choice.copies);
        return reportPrinting(printing, *choice.printer) ? 1 : 0;
    }
    int jobs = 0;
    for (int copy = 0; copy < choice.copies; ++copy) {
        // The first failure is reported once and ends the run. With 3 copies asked for and the
        // second failing, the result is 1.
        if (!reportPrinting(PrintRichText(*choice.printer, *box().document(), margins), *choice.printer))
            break;
        ++jobs;
    }
    return jobs;
}

int modEditor::PrintCommand()
{
    // These margins match the one-inch margins in PrintDocument; if they differed, the lines in
    // the box would no longer break as on paper. The box keeps this wrapping afterwards, even when
    // the print dialog is cancelled.
    SetupPrintLayout(box(), platform::kInchTwips, platform::kInchTwips);
    return PrintDocument();
}

// Puts plain text on the clipboard, without formatting. With nothing selected, the clipboard's
// earlier content is lost all the same.
void modEditor::EditCopy()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(NotebookText::selectedPlainText(box().textCursor()));
}

void modEditor::EditCut()
{
    EditCopy();
    QTextCursor cursor = box().textCursor();
    cursor.removeSelectedText();
    // textCursor() returns a copy, so it is set back to move the box's visible cursor to where the
    // text was cut.
    box().setTextCursor(cursor);
}

void modEditor::EditPaste()
{
    if (!m_policy.pastePlainText) {
        box().paste();
        return;
    }
    QTextCursor cursor = box().textCursor();
    // insertText replaces the selection, if there is one, and gives the text the format at the
    // cursor.
    cursor.insertText(QGuiApplication::clipboard()->text());
    box().setTextCursor(cursor);
}

void modEditor::EditDelete()
{
    QTextCursor cursor = box().textCursor();
    // Does nothing without a selection; it doesn't delete the next character as the Delete key
    // would.
    cursor.removeSelectedText();
    box().setTextCursor(cursor);
    box().setFocus();
}

void modEditor::EditSelectAll()
{
    box().selectAll();
}

void modEditor::toggleStyle(CharacterStyle style, const QString &key)
{
    const bool hasSelection = box().textCursor().hasSelection();
    // An empty answer counts as off, so the toggle then switches the style on for the selection.
    // Only a definite yes switches it off.
    const bool on = !NotebookText::selectionStyle(box(), style).value_or(false);
    NotebookText::setSelectionStyle(box(), style, on);
    // With a selection the next selection change sets the button from the text.
    if (!hasSelection)
        m_host.setButtonPressed(key, on);
}

void modEditor::ToggleBold()
{
    toggleStyle(CharacterStyle::Bold, QStringLiteral("Bold"));
}

void modEditor::ToggleItalic()
{
    toggleStyle(CharacterStyle::Italic, QStringLiteral("Italic"));
}

void modEditor::ToggleUnderline()
{
    toggleStyle(CharacterStyle::Underline, QStringLiteral("Underline"));
}

void modEditor::ToggleBullet()
{
    // As with the character styles, an empty answer counts as not bulleted, so the bullets are put
    // on.
    NotebookText::setSelectionBullets(box(), !NotebookText::selectionBulleted(box()).value_or(false));
}

void modEditor::SetAlignment(int alignment)
{
    // For these three values exactly one of the buttons ends up pressed. Another value leaves the
    // buttons alone and still goes to setSelectionAlignment.
    if (alignment == NotebookText::kAlignLeft || alignment == NotebookText::kAlignRight
        || alignment == NotebookText::kAlignCenter) {
        m_host.setButtonPressed(QStringLiteral("Left"), alignment == NotebookText::kAlignLeft);
        m_host.setButtonPressed(QStringLiteral("Center"), alignment == NotebookText::kAlignCenter);
        m_host.setButtonPressed(QStringLiteral("Right"), alignment == NotebookText::kAlignRight);
    }
    NotebookText::setSelectionAlignment(box(), alignment);
}

void modEditor::ChooseFont()
{
    platform::FontRequest request;
    request.effects = true;
    const std::optional<platform::FontChoice> choice = m_host.CMDialog1().showFont(request);
    // A cancelled dialog gives no choice, and the text stays untouched.
    if (!choice)
        return;
    NotebookText::applyFontChoice(box(), choice->font, choice->color);
}

void modEditor::InsertPicture()
{
    platform::FileDialogRequest request;
    request.title = NotebookTexts::kPictureTitle;
    request.filter = NotebookTexts::kPictureFilter;
    request.filterIndex = 1;
    request.fileMustExist = true;
    const QString chosen = m_host.CMDialog1().showOpen(request);
    if (chosen.isEmpty())
        return;
    // The reason and the result are declared outside the block so that the busy pointer has ended
    // before the report is shown.
    QString why;
    bool inserted = false;
    {
        const platform::BusyPointer busy;
        // A photo keeps the JPEG it came as.
        QByteArray original;
        const QImage picture = readNotebookPicture(chosen, &why, &original);
        QTextCursor cursor = box().textCursor();
        // insertPicture runs only for a picture that was read, so why holds the reason of
        // whichever step failed. The box's cursor moves only after a successful insertion.
        inserted = !picture.isNull() && NotebookText::insertPicture(cursor, picture, original, &why);
        if (inserted)
            box().setTextCursor(cursor);
    }
    if (!inserted)
        report(why);
}

// Copies the whole text to the clipboard, then writes a temporary document and asks the desktop to
// open it. The copy comes first, so the text is on the clipboard even when a later step fails.
bool modEditor::ExportToWord()
{
    QTextEdit &target = box();
    // Selecting everything for the copy replaces the user's selection, so it is kept here and put
    // back straight after.
    const QTextCursor remembered = target.textCursor();
    target.selectAll();
    target.copy();
    target.setTextCursor(remembered);

    // The word processor gets a document of its own, which it is left to keep or throw away.
    QTemporaryFile file(QDir(QDir::tempPath())
                            .filePath(m_host.editorWindow()->windowTitle() + QStringLiteral("-XXXXXX.docx")));
    // The file has to outlive this function, because the word processor opens it on its own time.
    file.setAutoRemove(false);
    if (!file.open()) {
        report(NotebookTexts::kExportNotWritten.arg(file.errorString()));
        return false;
    }
    const QString path = file.fileName();
    // Opening created the file and so reserved a unique name. It is closed because the writer
    // opens it again by its path.
    file.close();
    platform::DocxError problem;
    if (!platform::saveRichTextAsDocx(*target.document(), path, &problem)) {
        // With automatic removal off, the file of a failed export has to be deleted by hand.
        QFile::remove(path);
        report(NotebookTexts::kExportNotWritten.arg(problem.message));
        return false;
    }
    const platform::LaunchResult opened = platform::Launcher::openDocument(path);
    if (!opened) {
        // The written file is left in place here, and the message gives its path so that the user
        // can open it.
        report(NotebookTexts::kExportNotOpened.arg(opened.description, QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

void modEditor::FindText(int options)
{
    search(options, false);
}

void modEditor::ReplaceText(int options)
{
    // Without a find text there is nothing to replace.
    if (m_find->FindString.isEmpty())
        return;
    QTextEdit &target = box();
    target.setFocus();
    QTextCursor cursor = target.textCursor();
    // When the selection already is the find text, it is replaced and the step ends without
    // searching on. The comparison is exact whatever the options: with "abc" to find, a selected
    // "Abc" goes to the search below, which replaces the match it finds.
    if (cursor.selectedText() == m_find->FindString) {
        cursor.insertText(m_find->ReplaceString);
        target.setTextCursor(cursor);
        return;
    }
    search(options, true);
}

// Serves both find and replace: it asks searchPosition for a match, selects or replaces it, and
// records the outcome for the next call. A negative position means nothing was found, and the
// cursor then stays where it was.
void modEditor::search(int options, bool replacing)
{
    QTextEdit &target = box();
    FindState &state = *m_find;
    // toPlainText gives one character for each position of the document, paragraph breaks and
    // pictures included, so an index into this text can be used as a cursor position.
    const QString text = target.document()->toPlainText();
    const QTextCursor selection = target.textCursor();
    const int result = searchPosition(text, selection.selectionStart(),
        selection.selectionEnd() - selection.selectionStart(), state, options);
    if (result >= 0) {
        QTextCursor cursor = target.textCursor();
        cursor.setPosition(result);
        // The match is taken to be as long as the find text: "abc" found at 10 selects 10 to 13.
        cursor.setPosition(result + int(state.FindString.size()), QTextCursor::KeepAnchor);
        // The replacement takes the formats of the match it replaces.
        if (replacing)
            cursor.insertText(state.ReplaceString);
        target.setTextCursor(cursor);
        if (QWidget *window = m_host.editorWindow())
            window->activateWindow();
        // The replacement starts where the match did, so result still points at the right line.
        // The + 1 makes the count shown start at one.
        m_host.setStatusText(
            NotebookTexts::kLine + QString::number(NotebookText::lineOfCharacter(target, result) + 1));
        state.LastSearchFound = true;
    } else {
        // The message is chosen before the state is updated below, so it still sees what the
        // previous search left.
        MessageService::show(
            searchFailedMessage(state), MessageButtons::Ok, MessageIcon::None, NotebookTexts::kProgramTitle);
        state.LastSearchFound = false;
    }
    // After a find this is the start of the match, after a replacement the position behind the new
    // text. With "abc" at 10 it is 10 when found, and 12 once replaced by "xy".
    state.FindLastPosition = target.textCursor().selectionStart();
    // These are recorded after a failure too, so the next call knows that a search was made and
    // for which text.
    state.FindIsFirst = false;
    state.LastSearchedString = state.FindString;
    target.setFocus();
}
