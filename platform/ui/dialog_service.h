#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace platform {

enum class FileDialogKind { Open, Save };

// One open or save dialog as the program asks for it.
struct FileDialogRequest
{
    FileDialogKind kind = FileDialogKind::Open; // set by the service
    QString title;
    // As the programs write it: description and pattern pairs separated by '|', several patterns
    // of one entry separated by ';' ("Εικόνες (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif").
    QString filter;
    int filterIndex = 1; // the entry chosen first, counting from 1
    // Where the dialog starts. Left empty (and no folder in fileName), the service starts it in
    // startFolder(): the user's own files never go to the program's folder by default.
    QString initialFolder;
    // The proposed name: a bare name, or a full path whose folder then overrides initialFolder.
    QString fileName;
    // Added when the chosen name has no extension of its own (".rtf" and "rtf" are the same).
    QString defaultExtension;
    bool fileMustExist = false; // open: only an existing file can be chosen
    bool overwritePrompt = false; // save: choosing an existing file asks before it is replaced
};

// One print dialog.
struct PrintRequest
{
    QString title;
    bool allowSelection = false; // the "selection" range can be chosen
    bool selectionChosen = false; // with allowSelection: the dialog opens with the selection ticked
    bool allowPageRange = false;
    bool hidePrintToFile = false;
    // True when the program itself prints each copy (the printer is then set to one copy);
    // false leaves the copies to the printer.
    bool programPrintsCopies = false;
};

// The printer as the user set it up; no printer means the dialog was cancelled.
struct PrintChoice
{
    std::unique_ptr<QPrinter> printer;
    int copies = 1;
    explicit operator bool() const { return printer != nullptr; }
};

// The range ticked in a print dialog.
enum class PrintRangeAnswer { AsOpened, AllPages, Selection, PageRange };

// A scripted print dialog answer: the printer writes a PDF file.
struct PrintAnswer
{
    QString pdfPath;
    int copies = 1;
    // A range the request does not offer leaves all pages ticked.
    PrintRangeAnswer range = PrintRangeAnswer::AsOpened;
    int fromPage = 0; // of a page range, counted from 1
    int toPage = 0;
    bool collate = true;
};

// One font dialog. An absent initial font or colour starts from the application's font and black.
struct FontRequest
{
    QString title;
    std::optional<QFont> initialFont;
    std::optional<QColor> initialColor;
    bool effects = true; // strike-through, underline and colour can be chosen
};

struct FontChoice
{
    QFont font;
    QColor color = Qt::black;
};

struct ColorRequest
{
    QString title;
    QColor initialColor; // invalid: no preset (black)
};

// Every common dialog of the programs goes through here, so that tests can answer them. A cancel is
// not an error: it gives an empty name, a null printer or an absent font or colour.
class DialogService
{
public:
    // The full path chosen, or empty when the user cancels.
    static QString openFile(FileDialogRequest request);
    static QString saveFile(FileDialogRequest request);
    // A file to print into that is a database the process holds open, one of its side files or a
    // link to one is refused with a message before anything opens it, and the dialog stays open (a
    // scripted dialog takes the next answer).
    static PrintChoice print(const PrintRequest &request);
    static std::optional<FontChoice> chooseFont(const FontRequest &request);
    static std::optional<QColor> chooseColor(const ColorRequest &request);

    // The user's documents folder, made when it is missing; the home folder when it cannot be.
    static QString documentsFolder();
    // Where a file dialog that names no folder starts: the folder of the file last chosen in this
    // run, else documentsFolder().
    static QString startFolder();

    // The folder a dialog opens in: the proposed name's own when it has one, else initialFolder.
    static QString openingFolder(const FileDialogRequest &request);

    // The filter as Qt writes it: one "description (patterns)" per entry.
    static QStringList nameFilters(const QString &filter);
    // The name with the default extension added when it has no extension of its own.
    static QString withDefaultExtension(const QString &path, const QString &defaultExtension);

    // For tests: from now on no dialog is shown. Each request is recorded (with the folder it starts
    // in filled in); its answer is the next scripted one of its kind, or a cancel when none is left.
    // Starting and stopping forget the folder last chosen.
    static void startRecording();
    static void stopRecording();
    static bool isRecording();
    // An empty name answers with a cancel. Open and save dialogs share this queue.
    static void scriptFileNames(const QStringList &paths);
    // std::nullopt answers with a cancel.
    static void scriptPrints(std::vector<std::optional<PrintAnswer>> answers);
    static void scriptFonts(std::vector<std::optional<FontChoice>> answers);
    // An invalid colour answers with a cancel.
    static void scriptColors(std::vector<QColor> answers);

    static const std::vector<FileDialogRequest> &fileRequests();
    static const std::vector<PrintRequest> &printRequests();
    static const std::vector<FontRequest> &fontRequests();
    static const std::vector<ColorRequest> &colorRequests();
    static void clearRequests();
};

// Scripts the dialog service for the life of a test.
class ScopedDialogRecorder
{
public:
    ScopedDialogRecorder() { DialogService::startRecording(); }
    ~ScopedDialogRecorder() { DialogService::stopRecording(); }
    ScopedDialogRecorder(const ScopedDialogRecorder &) = delete;
    ScopedDialogRecorder &operator=(const ScopedDialogRecorder &) = delete;
};

// A window's own common dialog: what one use leaves in it (the file name, the filter, the font and
// colour chosen) is what the next use starts from. A cancel leaves it as it was.
class CommonDialog
{
public:
    // A request without a file name proposes the last one; without a filter it keeps the last.
    QString showOpen(FileDialogRequest request);
    QString showSave(FileDialogRequest request);
    PrintChoice showPrinter(const PrintRequest &request) { return DialogService::print(request); }
    // A request without an initial font or colour starts from the last choice.
    std::optional<FontChoice> showFont(FontRequest request);
    std::optional<QColor> showColor(ColorRequest request);

    QString fileName; // the full path last chosen
    QString filter;
    std::optional<QFont> font;
    std::optional<QColor> color;

private:
    void prepare(FileDialogRequest &request) const;
};

} // namespace platform
