/*
 * Answers the programs' requests for a file, printer, font or colour, either by showing a Qt
 * dialog or, while recording, by storing the request and taking the next scripted answer. One
 * process-wide State holds the mode, the queues of answers, the stored requests and the folder
 * last chosen. Open and save share one path, which fills in the starting folder, gets a name,
 * remembers its folder and completes its extension, so scripted names get the same treatment as
 * real ones. Printing also refuses files that are open databases. CommonDialog sits on top and
 * carries one use's choices into the next request.
 */
#include "platform/ui/dialog_service.h"

#include "platform/files/error_texts.h"
#include "platform/files/open_database_files.h"
#include "platform/ui/file_types.h"
#include "platform/ui/message_service.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <deque>

namespace platform {

namespace {

// Answers leave their deque at the front and requests are appended to their vector, so both keep
// the order in which dialogs are asked for. Outside recording, the dialogs use only lastFolder.
struct State
{
    bool recording = false;
    std::deque<QString> fileNames;
    std::deque<std::optional<PrintAnswer>> prints;
    std::deque<std::optional<FontChoice>> fonts;
    std::deque<QColor> colors;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<PrintRequest> printRequests;
    std::vector<FontRequest> fontRequests;
    std::vector<ColorRequest> colorRequests;
    QString lastFolder; // of the file last chosen in a file dialog
};

// The function-local static is built on first use, so it needs no start-up order among source
// files.
State &state()
{
    static State s;
    return s;
}

// The next scripted answer; none left is a cancel (the default value).
template <typename T> T takeNext(std::deque<T> &queue)
{
    // The default value reads as a cancel for each queue: an empty name, an absent optional or an
    // invalid colour.
    if (queue.empty())
        return T();
    T next = std::move(queue.front());
    queue.pop_front();
    return next;
}

// Trims blanks and strips leading dots, so " .rtf" and "rtf" both give "rtf", and "." gives an
// empty string, which callers take as no extension.
QString bareExtension(const QString &extension)
{
    QString bare = extension.trimmed();
    while (bare.startsWith(QLatin1Char('.')))
        bare.remove(0, 1);
    return bare;
}

// The platform's own dialog titles, used when a program gives none.
QString titleOr(const QString &title, const QString &fallback)
{
    return title.isEmpty() ? fallback : title;
}

// Returns the name as the dialog gives it, or an empty string on a cancel; chooseFile does the
// remembering and completes the extension.
QString showFileDialog(const FileDialogRequest &request)
{
    const bool save = request.kind == FileDialogKind::Save;
    QFileDialog dialog(QApplication::activeWindow(),
        titleOr(request.title, save ? QStringLiteral("Αποθήκευση ως") : QStringLiteral("Άνοιγμα")));
    // The toolkit's own dialog, whose list is told to leave the files it lists unread (a native one
    // reads them); its columns are sized as it is shown (greek_interface.h).
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    tellFileTypesByName(dialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // fileMustExist counts for opening only; a save has to accept a name that does not exist yet.
    dialog.setFileMode(!save && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Only the descriptions are shown, as the programs write them; the patterns stay behind them.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);

    const QStringList filters = DialogService::nameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The index counts from 1 and the list from 0, so 2 selects filters.at(1). An index
        // outside the list selects nothing here.
        if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
            dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    }
    const QString extension = bareExtension(request.defaultExtension);
    // Given to the dialog as well as applied in chooseFile, so that its overwrite question is
    // about the completed name.
    if (!extension.isEmpty())
        dialog.setDefaultSuffix(extension);

    const QString folder = DialogService::openingFolder(request);
    // A proposed "/a/b.rtf" is split: openingFolder has taken "/a", and only "b.rtf" is left to
    // select. The folder is set first because the bare name is then looked up in it.
    QString name = request.fileName;
    if (name.contains(QLatin1Char('/')))
        name = QFileInfo(name).fileName();
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (!name.isEmpty())
        dialog.selectFile(name);

    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

// The request is taken by value because its kind and starting folder are filled in here, before it
// is recorded or shown; a test therefore sees the folder the dialog would have started in.
QString chooseFile(FileDialogRequest request, FileDialogKind kind)
{
    request.kind = kind;
    // A slash in the proposed name means it brings its own folder, which openingFolder prefers, so
    // no default is looked up.
    if (request.initialFolder.isEmpty() && !request.fileName.contains(QLatin1Char('/')))
        request.initialFolder = DialogService::startFolder();
    State &s = state();
    QString chosen;
    if (s.recording) {
        s.fileRequests.push_back(request);
        chosen = takeNext(s.fileNames);
    } else {
        chosen = showFileDialog(request);
    }
    // A cancel must not reach this assignment, or it would replace the remembered folder.
    // Completing the extension afterwards changes only the name, so the folder stays right.
    if (!chosen.isEmpty())
        s.lastFolder = QFileInfo(chosen).absolutePath();
    return DialogService::withDefaultExtension(chosen, request.defaultExtension);
}

// The font dialog of the platform offers a colour beside the font and its effects.
class FontColorDialog : public QDialog
{
public:
    // Embeds Qt's font dialog as a plain widget above an optional colour row and one pair of
    // buttons. The child widgets are owned by this dialog through Qt's parent links.
    FontColorDialog(const FontRequest &request, QWidget *parent)
        : QDialog(parent)
    {
        setWindowTitle(titleOr(request.title, QStringLiteral("Γραμματοσειρά")));
        auto *layout = new QVBoxLayout(this);
        m_fonts = new QFontDialog(this);
        // Without this flag the inner QFontDialog would be a window of its own instead of a part
        // of the layout. Its own buttons are turned off so that only the pair below can end the
        // dialog.
        m_fonts->setWindowFlags(Qt::Widget);
        m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        m_fonts->setCurrentFont(request.initialFont.value_or(QApplication::font()));
        layout->addWidget(m_fonts);

        // Set even when no colour row is made, so choice() then returns the initial colour, or
        // black.
        m_color = request.initialColor.value_or(QColor(Qt::black));
        if (request.effects) {
            auto *row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("Χρώμα:"), this));
            m_colorButton = new QPushButton(this);
            m_colorButton->setObjectName(QStringLiteral("colorButton"));
            row->addWidget(m_colorButton);
            row->addStretch();
            layout->addLayout(row);
            connect(m_colorButton, &QPushButton::clicked, this, [this] {
                const QColor chosen = QColorDialog::getColor(m_color, this, QStringLiteral("Χρώμα"));
                // Cancelling the colour dialog gives an invalid colour, and the earlier one is
                // kept.
                if (chosen.isValid()) {
                    m_color = chosen;
                    showColor();
                }
            });
            showColor();
        }

        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
    }

    FontChoice choice() const { return FontChoice { m_fonts->currentFont(), m_color }; }

private:
    // Needs the colour button, which exists only when the request asked for effects; both calls
    // are made inside that branch.
    void showColor()
    {
        QPixmap swatch(32, 16);
        swatch.fill(m_color);
        m_colorButton->setIcon(QIcon(swatch));
    }

    QFontDialog *m_fonts = nullptr;
    QPushButton *m_colorButton = nullptr;
    QColor m_color;
};

} // namespace

QString DialogService::documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath also succeeds when the folder already exists, so home is used only when there is no
    // documents location or it cannot be made.
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return QDir::homePath();
}

// "/a/b.rtf" opens in "/a" whatever initialFolder says. A relative name with a slash, such as
// "sub/b.rtf", is resolved from the working folder.
QString DialogService::openingFolder(const FileDialogRequest &request)
{
    if (request.fileName.contains(QLatin1Char('/')))
        return QFileInfo(request.fileName).absolutePath();
    return request.initialFolder;
}

QString DialogService::startFolder()
{
    const QString &last = state().lastFolder;
    // The folder may have been removed or unmounted since it was chosen, so it is checked on each
    // use.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return documentsFolder();
}

// "Text|*.txt; *.log|All" gives the single entry "Text (*.txt *.log)": parts are read in pairs,
// and the trailing "All" has no pattern part. An empty filter gives an empty list.
QStringList DialogService::nameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &pattern : parts.at(i + 1).split(QLatin1Char(';'))) {
            if (!pattern.trimmed().isEmpty())
                patterns << pattern.trimmed();
        }
        // An entry without patterns is dropped; one without a description shows its patterns
        // instead.
        if (patterns.isEmpty())
            continue;
        const QString description = parts.at(i).trimmed();
        const QString joined = patterns.join(QLatin1Char(' '));
        result << (description.isEmpty() ? joined : description) + QStringLiteral(" (") + joined
                + QLatin1Char(')');
    }
    return result;
}

// With "rtf", "notes" and "notes." both become "notes.rtf", while "notes.txt" stays. An empty path
// is returned as it is, so a cancel never turns into a name made of the extension alone.
QString DialogService::withDefaultExtension(const QString &path, const QString &defaultExtension)
{
    const QString extension = bareExtension(defaultExtension);
    if (path.isEmpty() || extension.isEmpty())
        return path;
    // Looking at the file name alone keeps a dot in a folder from counting: "/a.b/notes" still
    // gets its extension.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place marks a hidden file, not an extension, so ".notes" becomes
    // ".notes.rtf". A dot in last place has nothing after it.
    if (dot > 0 && dot < name.size() - 1)
        return path;
    return path + (name.endsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension);
}

QString DialogService::openFile(FileDialogRequest request)
{
    return chooseFile(std::move(request), FileDialogKind::Open);
}

QString DialogService::saveFile(FileDialogRequest request)
{
    return chooseFile(std::move(request), FileDialogKind::Save);
}

namespace {

// The range ticked when the print dialog opens.
QPrinter::PrintRange openingRange(const PrintRequest &request)
{
    return request.allowSelection && request.selectionChosen ? QPrinter::Selection : QPrinter::AllPages;
}

// Maps a scripted answer to what the dialog could have given. A page range answered where the
// request offers none becomes all pages, and print() then leaves the page numbers unset.
QPrinter::PrintRange scriptedRange(const PrintRequest &request, PrintRangeAnswer answer)
{
    switch (answer) {
    case PrintRangeAnswer::AsOpened:
        return openingRange(request);
    case PrintRangeAnswer::Selection:
        return request.allowSelection ? QPrinter::Selection : QPrinter::AllPages;
    case PrintRangeAnswer::PageRange:
        return request.allowPageRange ? QPrinter::PageRange : QPrinter::AllPages;
    case PrintRangeAnswer::AllPages:
        break;
    }
    return QPrinter::AllPages;
}

// A file to print into that is a database this process holds open, one of its side files or a link to
// one is refused, and the user told why: the print would write over the database, and the toolkit's
// own check of the file (it opens it to ask before replacing it) would drop the engine's locks. The
// toolkit takes a relative name from the working folder when it checks it, from the home folder when
// it prints.
bool refusedPrintFile(const QString &file)
{
    // No name means no file is being printed into, so there is nothing to refuse.
    if (file.isEmpty())
        return false;
    const bool refused = isOpenDatabaseFile(file)
        || (QDir::isRelativePath(file) && isOpenDatabaseFile(QDir::home().filePath(file)));
    if (refused)
        MessageService::show(QStringLiteral("Το αρχείο «%1» δεν μπορεί να γραφτεί: %2")
                                 .arg(QFileInfo(file).fileName(), reasonAfterColon(openDatabaseFileReason())),
            MessageButtons::Ok, MessageIcon::Exclamation);
    return refused;
}

// The print dialog's "Print" asks here first about the file to print into, before the toolkit's own
// check of its fields touches it; a refused file keeps the dialog open for another choice.
void refuseOpenDatabasesBeforeTheToolkit(QPrintDialog &dialog)
{
    // The field and the slot invoked below are found by the names the toolkit gives them inside.
    // When the field is not found, or there is not exactly one button box, the dialog's own wiring
    // is left untouched.
    auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    const QList<QDialogButtonBox *> boxes
        = dialog.findChildren<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
    if (!fileName || boxes.size() != 1)
        return; // the file is still checked once the dialog closes
    // The toolkit's connection has to go first; otherwise its check would still run beside the one
    // added here, even for a refused file.
    QObject::disconnect(boxes.first(), &QDialogButtonBox::accepted, &dialog, nullptr);
    // The dialog is the connection's context, so the lambda and the references it holds are
    // dropped with it.
    QObject::connect(boxes.first(), &QDialogButtonBox::accepted, &dialog, [&dialog, fileName] {
        if (fileName->isEnabled() && refusedPrintFile(fileName->text()))
            return;
        // The toolkit's own check of the fields, which accepts the dialog when they pass.
        if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
            dialog.accept();
    });
}

} // namespace

// Each early return hands back a choice without a printer, which callers read as a cancel.
PrintChoice DialogService::print(const PrintRequest &request)
{
    State &s = state();
    PrintChoice choice;
    if (s.recording) {
        s.printRequests.push_back(request);
        // An answer that names a refused file leaves the dialog open: the next one is the user's.
        std::optional<PrintAnswer> answer;
        // Refused answers are used up one by one, each with its message, until one is accepted or
        // is a cancel.
        while (!s.prints.empty()) {
            answer = std::move(s.prints.front());
            s.prints.pop_front();
            if (!answer || !refusedPrintFile(answer->pdfPath))
                break;
            // Clears the refused answer, so that running out of answers ends as a cancel instead
            // of printing into that file.
            answer.reset();
        }
        if (!answer)
            return choice;
        choice.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        choice.printer->setOutputFormat(QPrinter::PdfFormat);
        choice.printer->setOutputFileName(answer->pdfPath);
        choice.printer->setCopyCount(answer->copies);
        choice.printer->setCollateCopies(answer->collate);
        choice.printer->setPrintRange(scriptedRange(request, answer->range));
        if (choice.printer->printRange() == QPrinter::PageRange)
            choice.printer->setFromTo(answer->fromPage, answer->toPage);
    } else {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Set before the dialog is built on this printer, so that it opens with this range.
        printer->setPrintRange(openingRange(request));
        QPrintDialog dialog(printer.get(), QApplication::activeWindow());
        // The name of a file to print to completes from a list of the files of its folder.
        tellFileTypesByName(dialog);
        if (!request.title.isEmpty())
            dialog.setWindowTitle(request.title);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, request.allowSelection);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, request.allowPageRange);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, !request.hidePrintToFile);
        refuseOpenDatabasesBeforeTheToolkit(dialog);
        if (dialog.exec() != QDialog::Accepted)
            return choice;
        // Checks the name the printer finally holds, which also covers a dialog whose button could
        // not be rewired. Here the refusal ends as a cancel, since the dialog has already closed.
        if (printer->outputFormat() == QPrinter::PdfFormat && refusedPrintFile(printer->outputFileName()))
            return choice;
        choice.printer = std::move(printer);
    }
    // The count is read before it may be reset. For three copies, a program that prints them
    // itself gets copies 3 and a printer set to 1; otherwise both say 3.
    choice.copies = choice.printer->copyCount();
    if (request.programPrintsCopies)
        choice.printer->setCopyCount(1);
    return choice;
}

std::optional<FontChoice> DialogService::chooseFont(const FontRequest &request)
{
    State &s = state();
    if (s.recording) {
        s.fontRequests.push_back(request);
        return takeNext(s.fonts);
    }
    FontColorDialog dialog(request, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<QColor> DialogService::chooseColor(const ColorRequest &request)
{
    State &s = state();
    QColor chosen;
    if (s.recording) {
        s.colorRequests.push_back(request);
        chosen = takeNext(s.colors);
    } else {
        chosen = QColorDialog::getColor(
            request.initialColor.isValid() ? request.initialColor : QColor(Qt::black),
            QApplication::activeWindow(), titleOr(request.title, QStringLiteral("Χρώμα")));
    }
    // Both a cancelled dialog and a scripted cancel arrive as an invalid colour, and this turns
    // them into an absent one.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

// Replaces the whole state, so answers must be scripted after this call; those queued earlier are
// lost.
void DialogService::startRecording()
{
    State &s = state();
    s = State();
    s.recording = true;
}

// Drops unused answers but keeps the recorded requests, which can still be read until
// clearRequests or the next startRecording.
void DialogService::stopRecording()
{
    State &s = state();
    s.recording = false;
    s.lastFolder.clear();
    s.fileNames.clear();
    s.prints.clear();
    s.fonts.clear();
    s.colors.clear();
}

bool DialogService::isRecording()
{
    return state().recording;
}

// Appends, as the other script functions do, so several calls build up one sequence.
void DialogService::scriptFileNames(const QStringList &paths)
{
    for (const QString &path : paths)
        state().fileNames.push_back(path);
}

void DialogService::scriptPrints(std::vector<std::optional<PrintAnswer>> answers)
{
    for (auto &answer : answers)
        state().prints.push_back(std::move(answer));
}

void DialogService::scriptFonts(std::vector<std::optional<FontChoice>> answers)
{
    for (auto &answer : answers)
        state().fonts.push_back(std::move(answer));
}

void DialogService::scriptColors(std::vector<QColor> answers)
{
    for (const QColor &answer : answers)
        state().colors.push_back(answer);
}

// The reference is to the live list: later dialogs add to it, and clearing or restarting empties
// it. Copy what has to outlast that.
const std::vector<FileDialogRequest> &DialogService::fileRequests()
{
    return state().fileRequests;
}

const std::vector<PrintRequest> &DialogService::printRequests()
{
    return state().printRequests;
}

const std::vector<FontRequest> &DialogService::fontRequests()
{
    return state().fontRequests;
}

const std::vector<ColorRequest> &DialogService::colorRequests()
{
    return state().colorRequests;
}

// Leaves the recording mode, the queued answers and the last folder alone, so a test can check one
// step at a time.
void DialogService::clearRequests()
{
    State &s = state();
    s.fileRequests.clear();
    s.printRequests.clear();
    s.fontRequests.clear();
    s.colorRequests.clear();
}

// Fills only what the request leaves empty. The remembered name is a full path, so proposing it
// also opens the dialog in its folder, ahead of any initialFolder.
void CommonDialog::prepare(FileDialogRequest &request) const
{
    if (request.fileName.isEmpty())
        request.fileName = fileName;
    if (request.filter.isEmpty())
        request.filter = filter;
}

QString CommonDialog::showOpen(FileDialogRequest request)
{
    prepare(request);
    filter = request.filter;
    const QString chosen = DialogService::openFile(request);
    if (!chosen.isEmpty())
        fileName = chosen;
    return chosen;
}

// Shares fileName and filter with showOpen, so a file just opened is the name proposed for saving.
QString CommonDialog::showSave(FileDialogRequest request)
{
    prepare(request);
    filter = request.filter;
    const QString chosen = DialogService::saveFile(request);
    if (!chosen.isEmpty())
        fileName = chosen;
    return chosen;
}

std::optional<FontChoice> CommonDialog::showFont(FontRequest request)
{
    // Both sides are optional: with nothing chosen yet the request stays without a font, and the
    // dialog starts from its own default.
    if (!request.initialFont)
        request.initialFont = font;
    if (!request.initialColor)
        request.initialColor = color;
    std::optional<FontChoice> choice = DialogService::chooseFont(request);
    if (choice) {
        font = choice->font;
        color = choice->color;
    }
    return choice;
}

std::optional<QColor> CommonDialog::showColor(ColorRequest request)
{
    // Absence is told differently on each side: an invalid colour in the request, an empty
    // optional in this object. The colour is shared with showFont.
    if (!request.initialColor.isValid() && color)
        request.initialColor = *color;
    std::optional<QColor> chosen = DialogService::chooseColor(request);
    if (chosen)
        color = *chosen;
    return chosen;
}

} // namespace platform
