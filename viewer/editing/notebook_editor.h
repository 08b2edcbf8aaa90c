#pragma once

#include "platform/rtf/rtf_result.h"
#include "platform/ui/printing.h"
#include "viewer/editing/notebook_text.h"

#include <QImage>
#include <QMargins>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QTextDocument;
class QTextEdit;
class QWidget;
class RichTextEditorHost;
struct FindState;

// Where the notebooks of the programs differ. The defaults are the main viewer's notebook; a
// notebook of another program sets the values in which it differs.
struct NotebookPolicy
{
    // New asks whether to save the present document first.
    bool newAsksToSave = true;
    // New forgets the document's file, so that the next Save asks for one.
    bool newForgetsFile = true;
    // Closing the window with changed text asks whether to save it.
    bool closeAsksToSave = true;
    // Closing the window forgets the document's file.
    bool closeForgetsFile = true;
    // Paste puts the clipboard's plain text in place of the selection (else the box's own paste,
    // which brings rich text and pictures).
    bool pastePlainText = false;
    // The "Word" button exports the text (else it only shows its tooltip while clicked).
    bool exportsToWord = true;
    // The "Bullets" button follows the selection (else only its own clicks change it).
    bool bulletButtonFollowsSelection = true;
    // Every selection that is neither left-aligned nor centred, mixed and justified ones too, presses
    // "Right" (else only a right-aligned one does).
    bool otherAlignmentsPressRight = false;
    // The menus' "Σώσιμο κειμένου", "Σώσιμο κειμένου ως...", "Εκτύπωση" and the menu "Εισαγωγή" work
    // (else they stand greyed).
    bool menusSaveAndPrint = true;
    // The toolbar's Cut, Copy, Paste and Delete are the box's own, so formatting travels with the
    // text (else they are the menus' commands).
    bool toolbarClipboardKeepsFormatting = false;
    // The size of the owner's client area in twips, from which the window places itself at load;
    // empty: the main viewer's workspace. No size leaves the window where it is.
    std::function<std::optional<QSizeF>(const QWidget *owner)> ownerClientTwips;
    // Told true at the end of the window's load and false at the end of its unload; empty: the
    // main viewer's table of open windows.
    std::function<void(bool open)> openStateChanged;
    // The file name, with its folder, that Save As proposes; empty: the window's caption, in the
    // folder where the dialogs for the user's own files start.
    std::function<QString()> saveAsProposal;
    // A cancelled open dialog forgets the document's file.
    bool openCancelForgetsFile = true;
    // Opening a file over changed text asks first whether to save it.
    bool openAsksOverChangedText = true;
    // Where Save and Save As write the document whose file (chosen or remembered) is the one given;
    // empty: that file itself. When files go elsewhere the save dialog cannot know what it would
    // replace: a save then asks before it replaces a file that is not the document's own.
    std::function<QString(const QString &file)> saveTarget;
    // Why a file must not be written by the notebook (it belongs to something else); empty when it
    // may be.
    std::function<QString(const QString &target)> refusedTarget;
};

// The notebook's messages and dialog texts.
namespace NotebookTexts {
inline const QString kProgramTitle = QStringLiteral("Ορμελίνα");
inline const QString kCaption = QStringLiteral("Σημειωματάριο");
inline const QString kNewQuestion = QStringLiteral("Θέλετε να αποθηκεύσετε το παρόν έγγραφο;");
inline const QString kNewTitle = QStringLiteral("Εισαγωγή νέου εγγράφου");
inline const QString kCloseQuestion = QStringLiteral("Θέλετε να αποθηκευτεί το παρόν έγγραφο;");
inline const QString kCloseTitle = QStringLiteral("Κλείσιμο Σημειωματαρίου");
inline const QString kOpenTitle = QStringLiteral("Άνοιγμα κειμένου ...");
inline const QString kOpenFilter = QStringLiteral("*.RTF|*.Rtf|*.TXT|*.Txt");
inline const QString kSaveTitle = QStringLiteral("Σώσιμο κειμένου ...");
inline const QString kSaveFilter = QStringLiteral("Rich Text Format files (*.rtf) |*.rtf");
inline const QString kSavedAs = QStringLiteral("Σώσιμο εγγράφου ως ");
inline const QString kPrintTitle = QStringLiteral("Εκτύπωση κειμένου ως ...");
inline const QString kPictureTitle = QStringLiteral("Εισαγωγή εικόνας");
inline const QString kPictureFilter = QStringLiteral("Bitmaps (*.bmp)|*.bmp|JPEG Images (*.jpg)|*.jpg|GIF "
                                                     "Images (*.gif)|*.gif|Icons (*.ico;*.cur)|*.ico;*.cur");
inline const QString kLine = QStringLiteral("Γραμμή ");
// Opening another document over changed text asks first.
inline const QString kOpenOverChangedTitle = QStringLiteral("Άνοιγμα εγγράφου");
inline const QString kPrinterFailed = QStringLiteral("Υπάρχει πρόβλημα με τον εκτυπωτή σας.");
// Pages asked for past the text's last page: nothing is printed.
inline QString pagesBeyondEnd(int fromPage, int toPage, int documentPages)
{
    const QString asked = toPage > fromPage
        ? QStringLiteral("Οι σελίδες %1 έως %2 δεν υπάρχουν").arg(fromPage).arg(toPage)
        : QStringLiteral("Η σελίδα %1 δεν υπάρχει").arg(fromPage);
    const QString has
        = documentPages == 1 ? QStringLiteral("μία σελίδα") : QStringLiteral("%1 σελίδες").arg(documentPages);
    return asked + QStringLiteral(": το κείμενο έχει ") + has + QStringLiteral(". Δεν τυπώθηκε τίποτα.");
}
// A save that would replace another file asks first.
inline const QString kReplaceQuestion
    = QStringLiteral("Το αρχείο «%1» υπάρχει ήδη. Θέλετε να αντικατασταθεί;");
// The export to the word processor: the document could not be written, or it was written and the
// desktop could not open it.
inline const QString kExportNotWritten
    = QStringLiteral("Το έγγραφο για τον επεξεργαστή κειμένου δεν γράφτηκε.\n%1");
inline const QString kExportNotOpened = QStringLiteral(
    "Το έγγραφο δεν άνοιξε στον επεξεργαστή κειμένου.\n%1\nΤο κείμενο γράφτηκε στο αρχείο:\n%2");
// A save over the file whose pictures could not be shown when it was read asks first.
inline const QString kDroppedPicturesQuestion
    = QStringLiteral("Το αρχείο «%1» έχει εικόνες που δεν μπορούσαν να εμφανιστούν όταν άνοιξε. Αν "
                     "αποθηκευτεί, στη θέση τους θα μείνουν γκρίζα πλαίσια και οι εικόνες θα χαθούν από το "
                     "αρχείο.\nΘέλετε να αποθηκευτεί;");
} // namespace NotebookTexts

// Writes the document in the format that the file's extension names: plain text (UTF-8) for .txt,
// a word-processor document for .docx, rich text for anything else. The file appears whole or not
// at all. False, with a sentence for the user in why, on failure.
bool writeNotebookFile(const QTextDocument &document, const QString &path, QString *why = nullptr);

// Reads a picture to insert into the text: a Windows bitmap, JPEG, GIF, icon or cursor file, told
// by its content and bounded in size. A null image, with the reason in why, when it cannot be read.
// `data`, when given, receives the file's bytes.
QImage readNotebookPicture(const QString &path, QString *why = nullptr, QByteArray *data = nullptr);

// The notebook's procedures (`modEditor`): new, open, save, print, the clipboard and selection
// commands, the formatting toggles, the font dialog, inserting a picture, the export to the word
// processor, and the two search procedures. They act on the window that they are made for (its box
// `notes`, its status bar, its toolbar buttons and its common dialog). The document's file and its
// changed flag live here.
class modEditor
{
public:
    explicit modEditor(RichTextEditorHost &host, NotebookPolicy policy = {}, FindState *findState = nullptr);

    const NotebookPolicy &policy() const { return m_policy; }
    FindState &findState() { return *m_find; }

    // `NotesFileName`: the document's file, empty when it has none.
    QString NotesFileName;
    // `TextChanged`: the text changed since the window loaded or the last Save As. The window sets it
    // on every change of the box.
    bool TextChanged = false;

    // Asks about saving (a save that does not happen keeps the text), then empties the box.
    void NewDocument();
    // Lets the user choose a file and loads it in place of the text. A cancelled dialog forgets the
    // document's file. Over changed text it asks first; a file that cannot be read is reported and
    // changes nothing.
    void OpenDocument();
    // The open dialog: the chosen file's full name, or an empty string.
    QString AskOpenFileName();
    // Saves to NotesFileName, or does Save As when there is none. True when the file was written.
    bool SaveDocument();
    // The save dialog, then the save. True when the file was written; a failure is reported and
    // changes nothing.
    bool SaveDocumentAs();
    // Loads the file in place of the box's text; the box's text stays as it was when the file
    // cannot be read, or is neither rich text nor text. Pictures that cannot be shown are said, and a
    // save over the file asks first.
    bool loadFile(const QString &path, QString *why = nullptr);
    // Puts rich text (RTF) in place of the box's text in the same way; the box keeps its text when
    // the rich text cannot be read.
    bool loadRichText(const QByteArray &rtf, QString *why = nullptr);

    // Makes the box break its lines as they will print between the margins on the default printer;
    // the printed line width in twips.
    int SetupPrintLayout(QTextEdit &box, int leftMarginTwips, int rightMarginTwips);
    // The print dialog (the selection ticked when there is one), then what is ticked: the selection
    // once, or the whole text or the chosen pages as many times as copies were chosen, each copy a
    // job of its own, all in one job when the printer writes a file. The number of print jobs made;
    // a printer that fails, or pages asked for past the text's end, are reported.
    int PrintDocument();
    // Prints the box's whole text (or the printer's page range of it) as one print job within the
    // margins (twips), `copies` times over.
    platform::RichTextPrinting PrintRichText(
        QPrinter &printer, const QTextDocument &document, const QMargins &marginsTwips, int copies = 1);
    // The print command of the window: the printer layout, then the print dialog.
    int PrintCommand();

    void EditCopy();
    void EditCut();
    void EditPaste();
    void EditDelete();
    void EditSelectAll();

    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void ToggleBullet();
    // 0 left, 1 right, 2 centre: presses the matching button and aligns the selected paragraphs.
    void SetAlignment(int alignment);
    // The font dialog; its choice applies to the selection.
    void ChooseFont();
    // The insert-picture dialog; the chosen picture goes in at the insertion point.
    void InsertPicture();

    // Puts the whole text on the clipboard and into a new word-processor document that opens in the
    // user's word processor; the selection stays as it was. False when a step failed.
    bool ExportToWord();

    // One search, and one replace step, with the options read from the find dialog.
    void FindText(int options);
    void ReplaceText(int options);

private:
    bool install(
        std::unique_ptr<QTextDocument> document, const platform::RtfResult &read, const QString &file);
    // Where a save of the file goes, or an empty string when it must not happen (refused, or the
    // replacement of another file not confirmed).
    QString confirmedTarget(const QString &file, bool askForAnyFile);
    bool writeTo(const QString &target);
    void toggleStyle(NotebookText::CharacterStyle style, const QString &key);
    void search(int options, bool replacing);
    QTextEdit &box() const;
    void report(const QString &text) const;
    // True when the job printed; otherwise says why nothing was printed.
    bool reportPrinting(const platform::RichTextPrinting &printing, const QPrinter &printer) const;

    RichTextEditorHost &m_host;
    NotebookPolicy m_policy;
    FindState *m_find;
    // The file the text was last read from or written to.
    QString m_documentFile;
    // The file read last, when pictures of it could not be shown (they stand as placeholders).
    QString m_picturesDroppedFile;
};
