/*
 * Runs the notebook's document commands through its buttons and menu items and checks what ends up
 * in the box, on disk and on paper. Answers for message boxes and for file, font and print dialogs
 * are queued before the command that will ask, and the requests those services recorded are read
 * afterwards. The file name and the changed mark are the state that passes from one command to the
 * next: they decide whether a save asks for a name and whether opening or closing asks about
 * saving. Printed PDFs are read back with the poppler tools and the Word export with an office
 * suite, and those tests are skipped where the tools are not installed.
 */
#include "platform/rtf/rtf_file.h"
#include "platform/rtf/rtf_writer.h"
#include "tests/platform/docx/docx_test_support.h"
#include "tests/support/desktop_env.h"
#include "tests/support/file_bytes.h"
#include "tests/support/long_notebook.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/viewer/tools/notes_test_support.h"
#include "viewer/editing/notebook_text.h"
#include "viewer/tools/picker_colors.h"

#include <QImageWriter>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

using platform::DialogService;
using platform::MessageAnswer;
using platform::MessageService;
using namespace notestest;
using NotebookText::CharacterStyle;

namespace {

// Asked both when the window closes and when a file is opened over changed text. The New command
// has a question of its own with slightly different wording, so the two must not be swapped.
const QString kCloseQuestion = QStringLiteral("Θέλετε να αποθηκευτεί το παρόν έγγραφο;");

// The text of a PDF file, its pages joined (pdftotext ends each page with a form feed).
QString pdfText(const QString &path)
{
    // The last argument, "-", sends the text to standard output. A tool that fails or takes longer
    // than a minute gives a null string, which then fails the caller's comparison instead of
    // stopping the test run.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
        { QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-") });
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).remove(QLatin1Char('\f'));
}

// The words of a PDF file's first page with their left edges, in points from the paper's edge.
QList<std::pair<QString, double>> pdfWordEdges(const QString &path)
{
    QProcess process;
    // Only page 1 is converted, since -f and -l name the first and last page. With -bbox the tool
    // writes markup in which each word carries its box in points.
    process.start(QStringLiteral("pdftotext"),
        { QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
            QStringLiteral("1"), path, QStringLiteral("-") });
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Captures xMin, the left edge, and then the word itself. The words stay in the order the tool
    // lists them, which lets a caller ask for the second bullet or the second use of a word.
    static const QRegularExpression word(QStringLiteral(R"re(<word xMin="([0-9.]+)"[^>]*>([^<]*)</word>)re"));
    QList<std::pair<QString, double>> words;
    for (const QRegularExpressionMatch &match : word.globalMatch(html))
        words.append({ match.captured(2), match.captured(1).toDouble() });
    return words;
}

// Trims each line and drops the blank ones, so that the spacing a PDF adds does not matter to a
// comparison. Empty paragraphs of the notebook vanish too: "a", an empty line and " b" give just
// "a" and "b".
QStringList nonEmptyLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

// Adds to NotebookTest the short ways to press a toolbar button by its key or a menu item by its
// name, to read the format of one character, and to put a rich text file in the test's folder. The
// printing and office fixtures build on it.
class NotebookDocument : public NotebookTest
{
protected:
    void click(const char *key) { notebook().button(QLatin1String(key))->trigger(); }
    void menu(const char *name) { notebook().menuItem(QLatin1String(name))->trigger(); }
    // Format of the character at this index, counted from 0. QTextCursor::charFormat() describes
    // the character before the cursor, so the cursor goes one further: for the first letter,
    // position 0, it stands at 1.
    QTextCharFormat formatAt(int position)
    {
        QTextCursor cursor(box().document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }
    // A file written by our own writer, with the text in it.
    QString rtfFile(const QString &name, const QString &text)
    {
        // A failed write is reported with EXPECT because ASSERT returns without a value and so
        // cannot be used in a function that returns one. The test goes on with the path in either
        // case.
        QTextDocument document;
        document.setPlainText(text);
        const QString file = path(name);
        EXPECT_TRUE(platform::saveRtfFile(file, document).ok());
        return file;
    }
};

TEST_F(NotebookDocument, NewAsksEvenWithoutChangesAndNoEmptiesTheBoxAndForgetsTheFile)
{
    // The name is set directly, with nothing loaded, so the command has a remembered file to
    // forget while the text still counts as unchanged.
    editor().NotesFileName = rtfFile(QStringLiteral("old.rtf"), QStringLiteral("παλιό"));
    const QByteArray old = readFile(path(QStringLiteral("old.rtf")));
    ASSERT_FALSE(notebook().TextChanged());
    // No means that the old text is not saved; the command still goes on and empties the box.
    MessageService::scriptAnswers({ MessageAnswer::No });
    click("New");
    ASSERT_EQ(MessageService::shown().size(), 1u);
    const platform::Message question = MessageService::shown().front();
    EXPECT_EQ(question.text, QStringLiteral("Θέλετε να αποθηκεύσετε το παρόν έγγραφο;"));
    EXPECT_EQ(question.title, QStringLiteral("Εισαγωγή νέου εγγράφου"));
    EXPECT_EQ(question.buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(question.icon, platform::MessageIcon::None);
    EXPECT_TRUE(box().toPlainText().isEmpty());
    EXPECT_TRUE(notebook().NotesFileName().isEmpty());
    // The new, empty document already counts as changed.
    EXPECT_TRUE(notebook().TextChanged());

    // The next Save asks for a name instead of writing over the old file.
    click("Save");
    ASSERT_EQ(DialogService::fileRequests().size(), 1u);
    EXPECT_EQ(DialogService::fileRequests().front().kind, platform::FileDialogKind::Save);
    EXPECT_EQ(readFile(path(QStringLiteral("old.rtf"))), old);
}

TEST_F(NotebookDocument, NewWithYesEmptiesTheBoxOnlyOnceTheTextIsSaved)
{
    setText(QStringLiteral("να μη χαθεί"));
    MessageService::scriptAnswers({ MessageAnswer::Yes });
    // An empty file name stands for a cancelled save dialog. The text was not saved, so the
    // command must stop and leave the box as it was, even though the question was answered with
    // Yes.
    DialogService::scriptFileNames({ QString() });
    click("New");
    EXPECT_EQ(box().toPlainText(), QStringLiteral("να μη χαθεί"));

    MessageService::scriptAnswers({ MessageAnswer::Yes });
    DialogService::scriptFileNames({ path(QStringLiteral("kept.rtf")) });
    click("New");
    EXPECT_TRUE(box().toPlainText().isEmpty());
    EXPECT_EQ(
        platform::rtfToPlainText(readFile(path(QStringLiteral("kept.rtf")))), QStringLiteral("να μη χαθεί"));
}

TEST_F(NotebookDocument, CancelledOpenKeepsTheTextAndForgetsTheFile)
{
    setText(QStringLiteral("μένει"));
    // The file need not exist. The name is there only to show that it is gone after the cancel,
    // while the text stays.
    editor().NotesFileName = path(QStringLiteral("x.rtf"));
    DialogService::scriptFileNames({ QString() });
    click("Open");
    ASSERT_EQ(DialogService::fileRequests().size(), 1u);
    const platform::FileDialogRequest request = DialogService::fileRequests().front();
    EXPECT_EQ(request.title, QStringLiteral("Άνοιγμα κειμένου ..."));
    EXPECT_EQ(request.filter, QStringLiteral("*.RTF|*.Rtf|*.TXT|*.Txt"));
    EXPECT_EQ(box().toPlainText(), QStringLiteral("μένει"));
    EXPECT_TRUE(notebook().NotesFileName().isEmpty());
    // No message at all: the cancelled file dialog ends the command before changed text could be
    // asked about.
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(NotebookDocument, OpeningOverChangedTextAsksFirst)
{
    const QString other = rtfFile(QStringLiteral("other.rtf"), QStringLiteral("άλλο κείμενο"));
    // Each case gives the changed mark, the answer to the question and the name for the save
    // dialog, where an empty name is a cancel. The last three fields say whether a question comes,
    // which text is left and whether mine.rtf was written.
    const struct
    {
        const char *name;
        bool changed;
        std::vector<MessageAnswer> answers;
        QStringList saveAs;
        bool asks;
        QString textAfter;
        bool savedFirst;
    } cases[] = {
        { "unchanged text is replaced at once", false, {}, {}, false, QStringLiteral("άλλο κείμενο"), false },
        { "No replaces", true, { MessageAnswer::No }, {}, true, QStringLiteral("άλλο κείμενο"), false },
        { "Cancel keeps", true, { MessageAnswer::Cancel }, {}, true, QStringLiteral("δικό μου"), false },
        { "Yes saves first", true, { MessageAnswer::Yes }, { QStringLiteral("mine.rtf") }, true,
            QStringLiteral("άλλο κείμενο"), true },
        { "Yes with the save cancelled keeps", true, { MessageAnswer::Yes }, { QString() }, true,
            QStringLiteral("δικό μου"), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The file from "Yes saves first" would otherwise still be there in the next case, which
        // expects that nothing was saved.
        QFile::remove(path(QStringLiteral("mine.rtf")));
        box().setPlainText(QStringLiteral("δικό μου"));
        // Set after the text, so that the case's own value holds whatever putting the text in did
        // to the mark.
        editor().TextChanged = c.changed;
        editor().NotesFileName.clear();
        MessageService::clearShown();
        MessageService::scriptAnswers(c.answers);
        // The order of this queue is the order of the dialogs: the file to open is chosen first,
        // then comes the question, and only a Yes brings the save dialog. "Yes saves first"
        // therefore queues other.rtf and then mine.rtf.
        QStringList files { other };
        for (const QString &name : c.saveAs)
            files << (name.isEmpty() ? QString() : path(name));
        DialogService::scriptFileNames(files);

        click("Open");

        ASSERT_EQ(MessageService::shown().size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(MessageService::shown().front().text, kCloseQuestion);
            EXPECT_EQ(MessageService::shown().front().buttons, platform::MessageButtons::YesNoCancel);
        }
        EXPECT_EQ(box().toPlainText(), c.textAfter);
        EXPECT_EQ(QFile::exists(path(QStringLiteral("mine.rtf"))), c.savedFirst);
        // Only a completed open takes over the new file's name and clears the changed mark.
        if (c.textAfter == QStringLiteral("άλλο κείμενο")) {
            EXPECT_EQ(notebook().NotesFileName(), other);
            EXPECT_FALSE(notebook().TextChanged());
        }
    }
}

TEST_F(NotebookDocument, AFileThatCannotBeReadIsReportedAndChangesNothing)
{
    const QString truncated = path(QStringLiteral("cut.rtf"));
    // Two groups are opened and neither is closed, so the file begins as rich text but breaks off
    // in the middle.
    ASSERT_TRUE(writeFile(truncated, QByteArray("{\\rtf1\\ansi {\\b μισό")));
    const QString folderName = path(QStringLiteral("folder.rtf"));
    // A folder with an .rtf name does exist, unlike missing.rtf, yet it cannot be read as a file.
    // The three names cover three different ways for a read to fail.
    QDir().mkpath(folderName);
    for (const QString &file : { path(QStringLiteral("missing.rtf")), truncated, folderName }) {
        SCOPED_TRACE(qPrintable(file));
        setText(QStringLiteral("το κείμενό μου"));
        editor().NotesFileName = path(QStringLiteral("mine.rtf"));
        MessageService::clearShown();
        // The text counts as changed, so the question about saving may come as well as the report.
        // No lets the command go on, and the checks below look at the last message instead of the
        // first.
        MessageService::scriptAnswers({ MessageAnswer::No });
        DialogService::scriptFileNames({ file });
        click("Open");
        ASSERT_FALSE(MessageService::shown().empty());
        const platform::Message report = lastMessage();
        EXPECT_EQ(report.icon, platform::MessageIcon::Critical);
        EXPECT_EQ(report.title, QStringLiteral("Ορμελίνα"));
        EXPECT_FALSE(report.text.isEmpty());
        EXPECT_EQ(box().toPlainText(), QStringLiteral("το κείμενό μου"));
        // A failed open keeps the remembered file, while a cancelled one forgets it, as
        // CancelledOpenKeepsTheTextAndForgetsTheFile shows.
        EXPECT_EQ(notebook().NotesFileName(), path(QStringLiteral("mine.rtf")));
        EXPECT_TRUE(notebook().TextChanged());
    }
}

// A file that is neither rich text nor text (a word-processor document typed into the dialog's
// box, a picture, UTF-16 without its byte-order mark) is refused, so that its bytes are never shown
// as letters nor saved back over it: the student's text and file stay, and Save writes them where
// they were. UTF-16 with its mark is read as the text it is, and saved back with every letter.
TEST_F(NotebookDocument, AFileThatIsNotTextIsRefusedAndUtf16IsReadAsItsText)
{
    const QString greek = QStringLiteral("Γράμμα στη Ζωή\nδεύτερη γραμμή");
    QTextDocument report;
    report.setPlainText(QStringLiteral("Η εργασία μου στον Word"));
    const QString docx = path(QStringLiteral("εργασία.docx"));
    ASSERT_TRUE(writeNotebookFile(report, docx));
    // The last argument decides whether the byte-order mark is written. Here it is left out, and
    // the loop further down writes the same text with it.
    const QByteArray noMark = testenv::utf16Bytes(greek, QSysInfo::LittleEndian, false);
    const QString raw = path(QStringLiteral("χωρίς σήμα.txt"));
    ASSERT_TRUE(writeFile(raw, noMark));
    const QString picture = path(QStringLiteral("εικόνα.rtf"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // PNG data under an .rtf name: the contents have to decide, because the extension would let
    // the file through.
    ASSERT_TRUE(image.save(picture, "PNG"));

    for (const QString &file : { docx, raw, picture }) {
        SCOPED_TRACE(qPrintable(file));
        const QByteArray before = readFile(file);
        // Written afresh in each round with the old text in it, so that finding the new text there
        // later proves that Save wrote it in this round.
        const QString mine = rtfFile(QStringLiteral("mine.rtf"), QStringLiteral("παλιό"));
        editor().NotesFileName = mine;
        setText(QStringLiteral("το κείμενό μου"));
        MessageService::clearShown();
        MessageService::scriptAnswers({ MessageAnswer::No });
        DialogService::scriptFileNames({ file });
        click("Open");
        ASSERT_EQ(lastMessage().text,
            QStringLiteral("Το αρχείο «%1» δεν μπορεί να ανοιχτεί εδώ: δεν είναι κείμενο (.txt) ούτε "
                           "εμπλουτισμένο κείμενο (.rtf).")
                .arg(file));
        EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Critical);
        EXPECT_EQ(box().toPlainText(), QStringLiteral("το κείμενό μου"));
        EXPECT_EQ(notebook().NotesFileName(), mine);
        click("Save");
        // Save went to the file remembered before the refused open, so the refused file still has
        // its bytes exactly.
        EXPECT_EQ(readFile(file), before);
        QTextDocument saved;
        ASSERT_TRUE(platform::loadRtfFile(mine, saved).ok());
        EXPECT_EQ(saved.toPlainText(), QStringLiteral("το κείμενό μου"));
    }

    for (const QSysInfo::Endian order : { QSysInfo::LittleEndian, QSysInfo::BigEndian }) {
        const QByteArray bytes = testenv::utf16Bytes(greek, order, true);
        // The trace shows the mark itself, fffe for little endian and feff for big endian, which
        // tells the two rounds apart in a failure.
        SCOPED_TRACE(bytes.left(2).toHex().toStdString());
        const QString letter = path(QStringLiteral("γράμμα.txt"));
        ASSERT_TRUE(writeFile(letter, bytes));
        MessageService::clearShown();
        MessageService::scriptAnswers({ MessageAnswer::No });
        DialogService::scriptFileNames({ letter });
        click("Open");
        // The changed mark left by the step before decides whether the question appears, so both
        // outcomes pass. Any other last message would be a report that the file was refused.
        EXPECT_TRUE(MessageService::shown().empty() || lastMessage().text == kCloseQuestion);
        EXPECT_EQ(box().toPlainText(), greek);
        EXPECT_EQ(notebook().NotesFileName(), letter);
        click("Save");
        // Whichever byte order was read, the file is written back as UTF-8.
        EXPECT_EQ(QString::fromUtf8(readFile(letter)), greek);
    }
}

TEST_F(NotebookDocument, FilesAreWrittenInTheFormatTheirExtensionNames)
{
    setText(QStringLiteral("Κόρινθος"));
    NotebookText::setSelectionStyle(box(), CharacterStyle::Bold, true);
    // Letter case in the extension does not matter, and a name without one gets rich text. Plain
    // text begins with its first letter, with no byte-order mark in front. A .docx file is a ZIP
    // archive, and those begin with "PK".
    const struct
    {
        const char *name;
        QByteArray starts;
    } cases[] = {
        { "notes.rtf", "{\\rtf" },
        { "NOTES.RTF", "{\\rtf" },
        { "notes", "{\\rtf" },
        { "notes.txt", "Κόρινθος" },
        { "NOTES.TXT", "Κόρινθος" },
        { "notes.docx", "PK" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QLatin1String(c.name));
        QString why;
        ASSERT_TRUE(writeNotebookFile(*box().document(), file, &why)) << why.toStdString();
        EXPECT_TRUE(readFile(file).startsWith(c.starts));
        // Where file names ignore letter case, notes.rtf and NOTES.RTF are one file, so a leftover
        // could make the next case pass.
        QFile::remove(file);
    }
}

TEST_F(NotebookDocument, APlainTextFileOpensAndIsSavedBackAsPlainText)
{
    const QString file = path(QStringLiteral("notes.txt"));
    ASSERT_TRUE(writeFile(file, QStringLiteral("γραμμή ένα\nγραμμή δύο").toUtf8()));
    DialogService::scriptFileNames({ file });
    click("Open");
    EXPECT_EQ(box().toPlainText(), QStringLiteral("γραμμή ένα\nγραμμή δύο"));
    // The words go in front of the first line and the rest must come back unchanged. Save asks for
    // no name because Open has set it, and the .txt extension keeps the file plain.
    caretAt(0);
    box().textCursor().insertText(QStringLiteral("νέα "));
    click("Save");
    EXPECT_EQ(QString::fromUtf8(readFile(file)), QStringLiteral("νέα γραμμή ένα\nγραμμή δύο"));
}

TEST_F(NotebookDocument, SaveAsAsksWithItsDialogAndSaveThenWritesThereWithoutAsking)
{
    setText(QStringLiteral("πρώτη μορφή"));
    const QString file = path(QStringLiteral("notes.rtf"));
    DialogService::scriptFileNames({ file });
    menu("mnuSaveAs");
    ASSERT_EQ(DialogService::fileRequests().size(), 1u);
    const platform::FileDialogRequest request = DialogService::fileRequests().front();
    EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(request.title, QStringLiteral("Σώσιμο κειμένου ..."));
    EXPECT_EQ(request.filter, QStringLiteral("Rich Text Format files (*.rtf) |*.rtf"));
    EXPECT_EQ(request.defaultExtension, QStringLiteral(".rtf"));
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.fileName, QStringLiteral("Σημειωματάριο"));
    EXPECT_EQ(notebook().NotesFileName(), file);
    // Save As clears the changed mark, unlike the plain Save further down. The two closings in
    // this test rest on that difference.
    EXPECT_FALSE(notebook().TextChanged());
    EXPECT_EQ(platform::rtfToPlainText(readFile(file)), QStringLiteral("πρώτη μορφή"));

    // Unchanged since: closing asks nothing.
    notebook().close();
    EXPECT_TRUE(MessageService::shown().empty());
    EXPECT_FALSE(notebook().isLoaded());

    // A plain Save writes to the file and keeps the changed mark: closing still asks.
    notebook().show();
    // Forgets the Save As request, so the single request counted after Save is the one mnuOpen
    // makes and Save itself adds none.
    DialogService::clearRequests();
    DialogService::scriptFileNames({ file });
    // Opening the file gives the reloaded window its name back, so that Save has somewhere to
    // write.
    menu("mnuOpen");
    setText(QStringLiteral("δεύτερη μορφή"));
    click("Save");
    EXPECT_EQ(DialogService::fileRequests().size(), 1u);
    EXPECT_EQ(platform::rtfToPlainText(readFile(file)), QStringLiteral("δεύτερη μορφή"));
    EXPECT_TRUE(notebook().TextChanged());
    MessageService::scriptAnswers({ MessageAnswer::No });
    notebook().close();
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(MessageService::shown().front().text, kCloseQuestion);
}

// Installed, the program's folder is read-only: the notebook's dialogs start in the student's
// documents folder, made when missing, and later where the student last chose.
TEST_F(NotebookDocument, DialogsStartInTheStudentsDocumentsNotInTheReadOnlyProgramFolder)
{
    // A small file system of its own, remounted read-only, makes writes to the program folder
    // really fail. Where it cannot be mounted, the test is skipped.
    testenv::ScopedTmpfs installed(QStringLiteral("program"));
    SKIP_WITHOUT_TMPFS(installed);
    ASSERT_TRUE(installed.remountReadOnly());
    modGlobal::setProgramFolder(installed.path());
    const testenv::ScopedHome home;

    setText(QStringLiteral("σημειώσεις της τάξης"));
    const QString saved = home.documents() + QStringLiteral("/Σημειωματάριο.rtf");
    // The name is given without an extension, and the file is expected at the same name with .rtf
    // added.
    DialogService::scriptFileNames({ home.documents() + QStringLiteral("/Σημειωματάριο") });
    menu("mnuSaveAs");
    ASSERT_EQ(DialogService::fileRequests().size(), 1u);
    const platform::FileDialogRequest first = DialogService::fileRequests().front();
    EXPECT_EQ(first.title, QStringLiteral("Σώσιμο κειμένου ..."));
    EXPECT_EQ(DialogService::openingFolder(first), home.documents());
    EXPECT_EQ(first.fileName, QStringLiteral("Σημειωματάριο"));
    EXPECT_TRUE(MessageService::shown().empty()) << qPrintable(MessageService::shown().front().text);
    EXPECT_EQ(platform::rtfToPlainText(readFile(saved)), QStringLiteral("σημειώσεις της τάξης"));
    // Nothing was written beside the program.
    EXPECT_EQ(QDir(installed.path()).entryList(QDir::Files), QStringList());

    // A file opened from another folder makes that folder the start of the next dialogs.
    const QString elsewhere = testenv::freshDir(QStringLiteral("usb"));
    const QString other = elsewhere + QStringLiteral("/άλλο.rtf");
    QTextDocument otherText;
    otherText.setPlainText(QStringLiteral("άλλο"));
    ASSERT_TRUE(platform::saveRtfFile(other, otherText).ok());
    DialogService::clearRequests();
    DialogService::scriptFileNames({ other });
    menu("mnuOpen");
    menu("mnuSaveAs");
    click("Open");
    // Read after the three commands, in the order they ran: Open, Save As, Open. The first still
    // starts in the documents folder because the file from elsewhere is chosen only in that
    // dialog; the two after it start in that file's folder.
    const auto &asked = DialogService::fileRequests();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(DialogService::openingFolder(asked[0]), home.documents());
    EXPECT_EQ(DialogService::openingFolder(asked[1]), elsewhere);
    EXPECT_EQ(asked[1].fileName, QStringLiteral("Σημειωματάριο"));
    EXPECT_EQ(DialogService::openingFolder(asked[2]), elsewhere);
}

TEST_F(NotebookDocument, AFailedSaveIsReportedAndChangesNothing)
{
    setText(QStringLiteral("δεν γράφεται"));
    // The folder in this path does not exist, so the file cannot be created there.
    const QString nowhere = path(QStringLiteral("missing/folder/notes.rtf"));

    editor().NotesFileName = nowhere;
    // Called directly, because its return value tells its caller whether the text was saved. New
    // and Open need that answer before they may replace the text.
    EXPECT_FALSE(editor().SaveDocument());
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(notebook().TextChanged());

    editor().NotesFileName = path(QStringLiteral("before.rtf"));
    DialogService::scriptFileNames({ nowhere });
    menu("mnuSaveAs");
    // One report from each of the two failed saves.
    EXPECT_EQ(MessageService::shown().size(), 2u);
    // Save As may take over the chosen name only once the file is written. Otherwise a later Save
    // would go to a place that has already failed.
    EXPECT_EQ(notebook().NotesFileName(), path(QStringLiteral("before.rtf")));
    EXPECT_TRUE(notebook().TextChanged());
    EXPECT_TRUE(notebook().statusText().isEmpty());
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_EQ(box().toPlainText(), QStringLiteral("δεν γράφεται"));
}

TEST_F(NotebookDocument, ASavedNotebookOpensAgainIdentical)
{
    // Every kind of formatting the notebook's own commands give.
    setText(
        QStringLiteral("Τίτλος\nέντονο πλάγιο υπογραμμισμένο χρώμα\nκουκίδα ένα\nκουκίδα δύο\nεσοχές\tστήλη\n"
                       "εικόνα: "));
    QTextDocument &document = *box().document();
    // Paragraphs count from 0: the title, the line of styles, two bulleted lines, the line with
    // indents and the line for the picture.
    const auto blockStart = [&](int number) { return document.findBlockByNumber(number).position(); };
    select(blockStart(0), 6);
    platform::FontChoice title;
    title.font = QFont(QStringLiteral("DejaVu Serif"));
    // Half a point on purpose: the notebook applies whole sizes, and the reopened title is
    // expected at 18.
    title.font.setPointSizeF(17.5);
    title.font.setBold(true);
    title.color = QColor(0, 0, 128);
    DialogService::scriptFonts({ title });
    click("Fonts");
    click("Center");
    // Offsets in this line: the bold word has 6 letters, so the italic one starts at 7; that has 6
    // as well, so the underlined one starts at 14; with its 14 letters and a space, the coloured
    // word starts at 29. The checks after reopening use the same numbers.
    const int line = blockStart(1);
    select(line, 6);
    click("Bold");
    select(line + 7, 6);
    click("Italic");
    select(line + 14, 14);
    click("Underline");
    select(line + 29, 5);
    editor().ToggleBold();
    // The colour arrives by the colour window's own signal, as it would after a choice there, so
    // its connection to the selection is tested too.
    emit notebook().frmFontColors()->NewColor(platform::rgb(192, 0, 0));
    // Starts in the first bulleted line and ends three characters into the second. Bullets belong
    // to whole paragraphs, so a partly selected one gets its bullet as well.
    select(blockStart(2), blockStart(3) - blockStart(2) + 3);
    click("Bullets");
    // Nothing is selected: paragraph settings then apply to the paragraph that holds the caret.
    select(blockStart(4), 0);
    NotebookText::setSelectionLeftIndent(box(), 400);
    NotebookText::setSelectionHangingIndent(box(), 300);
    NotebookText::setSelectionRightIndent(box(), 200);
    NotebookText::setSelectionTabStops(box(), { 1500 });
    click("Right");
    // characterCount() includes the closing paragraph separator, so one less is the position after
    // the last letter.
    caretAt(document.characterCount() - 1);
    QImage picture(12, 9, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    QTextCursor end = box().textCursor();
    NotebookText::insertPicture(end, picture);

    // Taken before the file is saved. Equal rich text after reopening shows that whatever our
    // writer can express has survived the trip; the single checks after it show that the formats
    // were there at all.
    const QByteArray written = platform::writeRtf(document);
    const QString plain = document.toPlainText();
    const QString file = path(QStringLiteral("full.rtf"));
    DialogService::scriptFileNames({ file });
    click("SaveAs");
    MessageService::scriptAnswers({ MessageAnswer::No });
    notebook().unload();
    notebook().show();
    DialogService::scriptFileNames({ file });
    click("Open");

    // Fetched from the box again, because the earlier reference was taken before the window was
    // unloaded and must not be used past that point.
    QTextDocument &reopened = *box().document();
    EXPECT_EQ(reopened.toPlainText(), plain);
    EXPECT_EQ(platform::writeRtf(reopened), written);
    EXPECT_FALSE(notebook().TextChanged());
    // And what shows: fonts, styles, colour, alignment, bullets, indents, tab stop, picture.
    QTextCursor probe(&reopened);
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().fontPointSize(), 18);
    EXPECT_EQ(probe.charFormat().foreground().color(), QColor(0, 0, 128));
    EXPECT_EQ(reopened.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(formatAt(reopened.findBlockByNumber(1).position()).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(reopened.findBlockByNumber(1).position() + 7).fontItalic());
    EXPECT_TRUE(formatAt(reopened.findBlockByNumber(1).position() + 14).fontUnderline());
    EXPECT_EQ(
        formatAt(reopened.findBlockByNumber(1).position() + 29).foreground().color(), QColor(192, 0, 0));
    EXPECT_NE(reopened.findBlockByNumber(2).textList(), nullptr);
    EXPECT_NE(reopened.findBlockByNumber(3).textList(), nullptr);
    EXPECT_EQ(reopened.findBlockByNumber(4).textList(), nullptr);
    EXPECT_EQ(NotebookText::paragraphIndents(reopened.findBlockByNumber(4)),
        (NotebookText::ParagraphIndents { 400, 300, 200 }));
    EXPECT_EQ(NotebookText::tabStops(reopened.findBlockByNumber(4)), QList<int>({ 1500 }));
    EXPECT_EQ(
        reopened.findBlockByNumber(4).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The picture is the last character of the text. With the closing separator counted, that is
    // index characterCount() - 2: three letters give a count of 4 and a last index of 2.
    const QTextCharFormat image = formatAt(reopened.characterCount() - 2);
    ASSERT_TRUE(image.isImageFormat());
    // The format holds only a name; the pixels are stored in the document as a resource under that
    // name.
    const QImage back = qvariant_cast<QImage>(
        reopened.resource(QTextDocument::ImageResource, QUrl(image.toImageFormat().name())));
    EXPECT_EQ(back.size(), QSize(12, 9));
    EXPECT_EQ(back.pixelColor(5, 5), QColor(0, 128, 0));
}

TEST_F(NotebookDocument, FontDialogChoiceAppliesToTheSelectionWithWholePointSizes)
{
    // Halves go to the even number: 10.5 becomes 10, while 11.5 and 12.5 both become 12. Rounding
    // halves up would give 11 and 13 for the first and the last of these.
    const struct
    {
        double asked;
        double applied;
    } sizes[] = { { 10.5, 10 }, { 11.5, 12 }, { 12.5, 12 }, { 9, 9 } };
    setText(QStringLiteral("γραμματοσειρά"));
    for (const auto &s : sizes) {
        SCOPED_TRACE(s.asked);
        select(0, 5);
        platform::FontChoice choice;
        choice.font = QFont(QStringLiteral("DejaVu Sans"));
        choice.font.setPointSizeF(s.asked);
        choice.font.setItalic(true);
        choice.font.setStrikeOut(true);
        choice.font.setUnderline(true);
        choice.color = QColor(0, 128, 0);
        DialogService::scriptFonts({ choice });
        menu("mnuFonts");
        const QTextCharFormat format = formatAt(2);
        EXPECT_EQ(format.fontPointSize(), s.applied);
        EXPECT_TRUE(format.fontItalic());
        EXPECT_TRUE(format.fontStrikeOut());
        EXPECT_TRUE(format.fontUnderline());
        EXPECT_NE(format.fontWeight(), QFont::Bold);
        EXPECT_EQ(format.foreground().color(), QColor(0, 128, 0));
        EXPECT_EQ(format.fontFamilies().toStringList(), QStringList({ QStringLiteral("DejaVu Sans") }));
        // Only the letters 0 to 4 were selected, so the letter at 7 must stay upright.
        EXPECT_FALSE(formatAt(7).fontItalic());
    }
    // The dialog starts from its previous choice; a cancel applies nothing.
    const auto &requests = DialogService::fontRequests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_TRUE(requests.back().effects);
    ASSERT_TRUE(requests.back().initialFont);
    // The last request came with the choice of 9 points, so it opened with the font chosen before
    // it. That one is remembered as asked, 12.5, and not as the 12 that was applied.
    EXPECT_EQ(requests.back().initialFont->pointSizeF(), 12.5);
    const QTextCharFormat before = formatAt(8);
    // The selection covers the letters 6 to 9, so the format compared at 8 is one that a choice
    // would have changed.
    select(6, 4);
    DialogService::scriptFonts({ std::nullopt });
    click("Fonts");
    EXPECT_EQ(formatAt(8), before);
}

TEST_F(NotebookDocument, InsertPictureShowsTheChosenPictureAtTheInsertionPoint)
{
    QImage bitmap(10, 7, QImage::Format_RGB32);
    bitmap.fill(QColor(200, 30, 30));
    const QString bmp = path(QStringLiteral("picture.bmp"));
    ASSERT_TRUE(bitmap.save(bmp, "BMP"));
    const QString ico = path(QStringLiteral("icon.ico"));
    // Writing icons depends on an image plugin. Without it the file is never made, and the icon
    // step below is left out.
    const bool haveIcon = QImageWriter::supportedImageFormats().contains("ico") && bitmap.save(ico, "ICO");
    const QString damaged = path(QStringLiteral("damaged.bmp"));
    // Begins with the letters of a real bitmap, so the damage is found only when the rest is read.
    ASSERT_TRUE(writeFile(damaged, QByteArray("BM not a bitmap")));

    setText(QStringLiteral("αβ"));
    // Between the two letters: the picture takes index 1 and pushes β to index 2.
    caretAt(1);
    DialogService::scriptFileNames({ bmp });
    menu("mnuInsPicture");
    ASSERT_EQ(DialogService::fileRequests().size(), 1u);
    const platform::FileDialogRequest request = DialogService::fileRequests().front();
    EXPECT_EQ(request.title, QStringLiteral("Εισαγωγή εικόνας"));
    EXPECT_EQ(request.filter,
        QStringLiteral("Bitmaps (*.bmp)|*.bmp|JPEG Images (*.jpg)|*.jpg|GIF Images (*.gif)|*.gif|Icons "
                       "(*.ico;*.cur)|*.ico;*.cur"));
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_EQ(box().toPlainText(),
        QStringLiteral("α") + QChar(QChar::ObjectReplacementCharacter) + QStringLiteral("β"));
    const QTextCharFormat format = formatAt(1);
    ASSERT_TRUE(format.isImageFormat());
    EXPECT_EQ(qvariant_cast<QImage>(box().document()->resource(
                                        QTextDocument::ImageResource, QUrl(format.toImageFormat().name())))
                  .size(),
        QSize(10, 7));

    if (haveIcon) {
        DialogService::scriptFileNames({ ico });
        menu("mnuInsPicture");
        EXPECT_EQ(box().toPlainText().count(QChar(QChar::ObjectReplacementCharacter)), 2);
    }
    // Two attempts are compared with this text. A cancelled dialog says nothing, a damaged file
    // gives one message, and neither leaves a trace in the box.
    const QString before = box().toPlainText();
    DialogService::scriptFileNames({ QString() });
    menu("mnuInsPicture");
    EXPECT_TRUE(MessageService::shown().empty());
    DialogService::scriptFileNames({ damaged });
    menu("mnuInsPicture");
    EXPECT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(box().toPlainText(), before);
}

// Reads its results from printed PDF files, so without pdftotext each test of this fixture is
// skipped.
class NotebookPrinting : public NotebookDocument
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    // The print command answered with a PDF printer and a number of copies; the print jobs made.
    int print(const QString &pdf, int copies)
    {
        // The page range is left as the answer's default; tests that need a range or the selection
        // build their own answer.
        DialogService::scriptPrints({ platform::PrintAnswer { pdf, copies } });
        return editor().PrintCommand();
    }
};

TEST_F(NotebookPrinting, ToAFileEveryCopyOfTheWholeTextGoesIntoTheOneFile)
{
    setText(QStringLiteral("Σημειώσεις για την Κόρινθο\nο ναός του Απόλλωνα\n\nη αγορά"));
    // Leaves nothing selected, so the whole text is printed and the dialog does not offer the
    // selection.
    caretAt(0);
    const QString pdf = path(QStringLiteral("all.pdf"));
    // One job: jobs of their own would each replace the file.
    EXPECT_EQ(print(pdf, 3), 1);
    const QStringList copy { QStringLiteral("Σημειώσεις για την Κόρινθο"),
        QStringLiteral("ο ναός του Απόλλωνα"), QStringLiteral("η αγορά") };
    // The copies follow one another whole, not page by page mixed. Each starts on a fresh page,
    // which makes three pages for a text that fits on one.
    EXPECT_EQ(nonEmptyLines(pdfText(pdf)), copy + copy + copy);
    EXPECT_EQ(testpdf::pageCount(pdf), 3);
    const platform::PrintRequest request = DialogService::printRequests().back();
    EXPECT_EQ(request.title, QStringLiteral("Εκτύπωση κειμένου ως ..."));
    EXPECT_FALSE(request.allowSelection);
    EXPECT_FALSE(request.selectionChosen);
    EXPECT_TRUE(request.allowPageRange);
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(NotebookPrinting, WhatIsTickedIsPrintedAndASelectionComesTicked)
{
    using Range = platform::PrintRangeAnswer;
    const QStringList all { QStringLiteral("πρώτη γραμμή"), QStringLiteral("δεύτερη γραμμή"),
        QStringLiteral("τρίτη γραμμή") };
    const struct
    {
        const char *name;
        Range range;
        int copies;
        QStringList expected;
    } cases[] = {
        // The selection alone prints once, whatever the copies.
        { "as the dialog opens", Range::AsOpened, 4, { QStringLiteral("δεύτερη γραμμή") } },
        { "the selection", Range::Selection, 1, { QStringLiteral("δεύτερη γραμμή") } },
        { "all", Range::AllPages, 2, all + all },
    };
    setText(all.join(QLatin1Char('\n')));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The first line has 12 characters and a line break, so the second starts at 13 and is 14
        // long. It is selected again in each case, as a print before it may have moved the caret.
        select(13, 14);
        const QString pdf = path(QStringLiteral("%1.pdf").arg(QLatin1String(c.name)));
        platform::PrintAnswer answer { pdf, c.copies };
        answer.range = c.range;
        DialogService::scriptPrints({ answer });
        EXPECT_EQ(editor().PrintCommand(), 1);
        EXPECT_EQ(nonEmptyLines(pdfText(pdf)), c.expected);
        const platform::PrintRequest request = DialogService::printRequests().back();
        EXPECT_TRUE(request.allowSelection);
        EXPECT_TRUE(request.selectionChosen);
    }
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(NotebookPrinting, APageRangePrintsThosePagesOnly)
{
    QStringList lines;
    // Enough lines for at least five pages, so that page 3 has others before and after it that
    // must not be printed.
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("γραμμή %1").arg(i);
    setText(lines.join(QLatin1Char('\n')));
    caretAt(0);
    const QString whole = path(QStringLiteral("whole.pdf"));
    ASSERT_EQ(print(whole, 1), 1);
    const QStringList pages = testpdf::pageTexts(whole);
    ASSERT_GE(pages.size(), 5);

    const QString third = path(QStringLiteral("third.pdf"));
    platform::PrintAnswer answer { third, 1 };
    answer.range = platform::PrintRangeAnswer::PageRange;
    answer.fromPage = 3;
    answer.toPage = 3;
    DialogService::scriptPrints({ answer });
    EXPECT_EQ(editor().PrintCommand(), 1);
    EXPECT_EQ(testpdf::pageCount(third), 1);
    // Pages count from 1 in the dialog and from 0 in the list, so page 3 is pages[2]. Its text has
    // to match the full print, which shows that the pages are divided the same way in both.
    EXPECT_EQ(testpdf::pageTexts(third), QStringList { pages[2] });
}

TEST_F(NotebookPrinting, APictureWiderThanTheLinePrintsWholeAndStaysAsItIsOnScreen)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
    const QString bmp = path(QStringLiteral("wide.bmp"));
    QImage wide(1024, 256, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    ASSERT_TRUE(wide.save(bmp, "BMP"));
    setText(QStringLiteral("Η εικόνα:"));
    DialogService::scriptFileNames({ bmp });
    menu("mnuInsPicture");
    ASSERT_EQ(box().toPlainText().count(QChar(QChar::ObjectReplacementCharacter)), 1);

    const QString pdf = path(QStringLiteral("picture.pdf"));
    ASSERT_EQ(print(pdf, 1), 1);
    const QList<QSizeF> pictures = testpdf::pictureSizes(pdf);
    ASSERT_EQ(pictures.size(), 1);
    // The paper's width less two inches: the printed line, in points.
    const QPrinter printer(QPrinter::HighResolution);
    const double line = printer.pageLayout().fullRect(QPageLayout::Point).width() - 144;
    EXPECT_LE(pictures.front().width(), line + 0.5);
    // Fitting is not enough: the picture has to fill the line to within 3 points, with its height
    // reduced in step. 256 / 1024 gives the ratio 0.25.
    EXPECT_GT(pictures.front().width(), line - 3);
    EXPECT_NEAR(pictures.front().height() / pictures.front().width(), 0.25, 0.005);
    // Nine characters come before the picture, so it is at index 9. Its width on screen is still
    // 1024: the reduction is for the paper only.
    EXPECT_EQ(formatAt(9).toImageFormat().width(), 1024);
}

TEST_F(NotebookPrinting, BulletedParagraphsSplitByAPageBreakPrintEveryWordAndBulletOnce)
{
    QStringList paragraphs;
    QStringList words;
    for (int p = 0; p < 10; ++p) {
        QStringList paragraph;
        // Numbers run on through all paragraphs: words holds the finished ones and paragraph the
        // current one, so the second paragraph starts at 90 + 0 + 1, λ0091. The four digits
        // matter, because λ1 would also be found inside λ10.
        for (int w = 0; w < 90; ++w)
            paragraph << QStringLiteral("λ%1").arg(
                words.size() + paragraph.size() + 1, 4, 10, QLatin1Char('0'));
        words << paragraph;
        paragraphs << paragraph.join(QLatin1Char(' '));
    }
    setText(paragraphs.join(QLatin1Char('\n')));
    box().selectAll();
    NotebookText::setSelectionBullets(box(), true);
    NotebookText::setSelectionLeftIndent(box(), 300);
    NotebookText::setSelectionHangingIndent(box(), 800);
    caretAt(0);
    const QString pdf = path(QStringLiteral("bullets.pdf"));
    ASSERT_EQ(print(pdf, 1), 1);
    // With one page there would be no page break to test.
    ASSERT_GE(testpdf::pageCount(pdf), 2);
    const QString text = pdfText(pdf);
    // A count of 0 is a word lost at the break, and 2 is a line printed on both sides of it.
    for (const QString &word : words)
        EXPECT_EQ(text.count(word), 1) << word.toStdString();
    // One bullet for each paragraph: the part that goes on to the next page must not get a second
    // one.
    EXPECT_EQ(text.count(QChar(0x2022)), paragraphs.size());
}

TEST_F(NotebookPrinting, ALongTextGoesOnAsManyPagesAsItNeeds)
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("γραμμή %1").arg(i);
    setText(lines.join(QLatin1Char('\n')));
    caretAt(0);
    const QString pdf = path(QStringLiteral("long.pdf"));
    EXPECT_EQ(print(pdf, 1), 1);
    // The same lines in the same order: none lost, repeated or cut where one page ends and the
    // next begins.
    EXPECT_EQ(nonEmptyLines(pdfText(pdf)), lines);
}

TEST_F(NotebookPrinting, IndentsAndBulletsPrintWhereTheyStand)
{
    setText(QStringLiteral("Εσοχή πρώτης παραγράφου\nΚουκίδα εργαλειοθήκης\nΚουκίδα διαλόγου\nΤέλος"));
    // Puts the caret in a paragraph with nothing selected, so the settings that follow reach that
    // paragraph alone.
    const auto paragraph
        = [this](int number) { caretAt(box().document()->findBlockByNumber(number).position()); };
    paragraph(0);
    NotebookText::setSelectionLeftIndent(box(), 720);
    paragraph(1);
    click("Bullets");
    paragraph(2);
    // The indents are set after the bullet, so that they replace whatever indent comes with it.
    // 300 twips are 15 points for the bullet, and 800 more, 40 points, bring its text to 55.
    NotebookText::setSelectionBullets(box(), true);
    NotebookText::setSelectionLeftIndent(box(), 300);
    NotebookText::setSelectionHangingIndent(box(), 800);
    caretAt(0);
    const QString pdf = path(QStringLiteral("indents.pdf"));
    ASSERT_EQ(print(pdf, 1), 1);

    // Left edges in points: the one-inch margin plus the indent (twips / 20).
    const struct
    {
        const char *word;
        int occurrence;
        double left;
    } expected[] = {
        { "Εσοχή", 0, 72 + 36 },
        { "\u2022", 0, 72 }, // the toolbar's bullet, at the paragraph's indent
        { "Κουκίδα", 0, 72 + 18 },
        { "\u2022", 1, 72 + 15 }, // the dialog's bullet at 3 mm, its text at 8 mm
        { "Κουκίδα", 1, 72 + 55 },
        { "Τέλος", 0, 72 },
    };
    const QList<std::pair<QString, double>> words = pdfWordEdges(pdf);
    for (const auto &e : expected) {
        SCOPED_TRACE(e.word);
        int seen = 0;
        // Stays at -1 when the word is not found, far from any expected edge, so a missing word
        // fails the check.
        double left = -1;
        for (const auto &[text, x] : words) {
            // seen goes up only on a matching word, and its value before the step is compared. For
            // occurrence 1 the first match compares 0 and goes on, the second compares 1 and
            // stops.
            if (text == QString::fromUtf8(e.word) && seen++ == e.occurrence) {
                left = x;
                break;
            }
        }
        EXPECT_NEAR(left, e.left, 2.0);
    }
}

TEST_F(NotebookPrinting, ALongNotebookWithPhotosPrintsWhole)
{
    if (!testpdf::haveTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    constexpr int paragraphs = 300;
    // Notes of 300 paragraphs kept from an earlier lesson, saved by a word processor.
    const QString notes = path(QStringLiteral("notes.rtf"));
    ASSERT_TRUE(writeFile(notes, longnotes::rtf(paragraphs, {})));
    DialogService::scriptFileNames({ notes });
    click("Open");
    // The text is printed without pictures first. Its page count is the measure for the prints
    // with pictures further down.
    const QString text = path(QStringLiteral("text.pdf"));
    ASSERT_EQ(print(text, 1), 1);
    ASSERT_TRUE(longnotes::holdsEveryParagraphOnceInOrder(pdfText(text), paragraphs));
    const int textPages = testpdf::pageCount(text);
    ASSERT_GE(textPages, 10);

    // With pictures, the whole text and each picture whole; the notebook shows its pictures as
    // before.
    const auto printsWhole = [&](const QString &pdf, qsizetype pictureCount) {
        const QString before = box().document()->toHtml();
        ASSERT_EQ(print(pdf, 1), 1);
        EXPECT_TRUE(MessageService::shown().empty());
        EXPECT_TRUE(longnotes::printedWhole(pdf, paragraphs, pictureCount, textPages));
        EXPECT_EQ(box().document()->toHtml(), before);
    };
    const auto file = [this](const QString &name, const QByteArray &bytes) {
        EXPECT_TRUE(writeFile(path(name), bytes));
        return path(name);
    };
    const auto insertAt = [this](int position, const QString &picture) {
        caretAt(position);
        DialogService::scriptFileNames({ picture });
        menu("mnuInsPicture");
    };
    // Looks the mark up anew on each call, because every picture or line break put in earlier
    // moves the positions behind it.
    const auto startOf = [this](int paragraph) {
        return int(box().document()->find(longnotes::mark(paragraph)).selectionStart());
    };

    // A camera's photo at the very top, starting the first paragraph.
    insertAt(0, file(QStringLiteral("camera.jpg"), longnotes::photoJpeg({ 4000, 3000 })));
    {
        SCOPED_TRACE("a photo at the top");
        printsWhole(path(QStringLiteral("top.pdf")), 1);
    }

    // Then an 800 x 600 scan starting paragraph 120, a photo inside paragraph 200 and a picture of
    // 1024 pixels on a line of its own before paragraph 250.
    const QString scan = path(QStringLiteral("scan.bmp"));
    ASSERT_TRUE(longnotes::photo({ 800, 600 }).save(scan, "BMP"));
    insertAt(startOf(120), scan);
    const QTextBlock inside = box().document()->findBlock(startOf(200));
    // Half the paragraph's length from its start, so that text stands on both sides of the photo.
    // The block is found after the scan went in, so its position already counts that picture.
    insertAt(inside.position() + inside.length() / 2,
        file(QStringLiteral("photo.jpg"), longnotes::photoJpeg({ 3000, 2000 })));
    caretAt(startOf(250));
    // Opens an empty paragraph in front of paragraph 250. If that started at 5000, it now starts
    // at 5001, and one less is the empty line where the picture goes.
    QTest::keyClick(&box(), Qt::Key_Return);
    insertAt(startOf(250) - 1, file(QStringLiteral("drawing.jpg"), longnotes::photoJpeg({ 1024, 700 })));
    ASSERT_EQ(box().toPlainText().count(QChar(QChar::ObjectReplacementCharacter)), 4);
    {
        SCOPED_TRACE("pictures at the top, in the middle and inside a paragraph");
        printsWhole(path(QStringLiteral("all.pdf")), 4);
    }
}

TEST_F(NotebookPrinting, PagesPastTheEndOfTheTextPrintNothingAndSaySo)
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("γραμμή %1").arg(i);
    setText(lines.join(QLatin1Char('\n')));
    caretAt(0);
    const QString whole = path(QStringLiteral("whole.pdf"));
    ASSERT_EQ(print(whole, 1), 1);
    // The two cases are built from this count, so they lie past the end whatever the paper and
    // fonts give. Two pages or more also call for the plural in the message.
    const int pages = testpdf::pageCount(whole);
    ASSERT_GE(pages, 2);

    // A range and a single page have messages of their own. With 3 pages the first case asks for 4
    // to 7 and the second for page 5.
    const struct
    {
        int from;
        int to;
        QString said;
    } cases[] = {
        { pages + 1, pages + 4,
            QStringLiteral(
                "Οι σελίδες %1 έως %2 δεν υπάρχουν: το κείμενο έχει %3 σελίδες. Δεν τυπώθηκε τίποτα.")
                .arg(pages + 1)
                .arg(pages + 4)
                .arg(pages) },
        { pages + 2, pages + 2,
            QStringLiteral("Η σελίδα %1 δεν υπάρχει: το κείμενο έχει %2 σελίδες. Δεν τυπώθηκε τίποτα.")
                .arg(pages + 2)
                .arg(pages) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        MessageService::clearShown();
        const QString pdf = path(QStringLiteral("past%1.pdf").arg(c.from));
        // Two copies are asked for, yet there must be no job, no file and only one message.
        platform::PrintAnswer answer { pdf, 2 };
        answer.range = platform::PrintRangeAnswer::PageRange;
        answer.fromPage = c.from;
        answer.toPage = c.to;
        DialogService::scriptPrints({ answer });
        EXPECT_EQ(editor().PrintCommand(), 0);
        EXPECT_FALSE(QFile::exists(pdf));
        ASSERT_EQ(MessageService::shown().size(), 1u);
        EXPECT_EQ(MessageService::shown().front().text, c.said);
        EXPECT_EQ(MessageService::shown().front().title, QStringLiteral("Ορμελίνα"));
    }
    // A text of one page says so.
    setText(QStringLiteral("μία γραμμή"));
    MessageService::clearShown();
    platform::PrintAnswer answer { path(QStringLiteral("one.pdf")), 1 };
    answer.range = platform::PrintRangeAnswer::PageRange;
    answer.fromPage = 2;
    answer.toPage = 3;
    DialogService::scriptPrints({ answer });
    EXPECT_EQ(editor().PrintCommand(), 0);
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(MessageService::shown().front().text,
        QStringLiteral("Οι σελίδες 2 έως 3 δεν υπάρχουν: το κείμενο έχει μία σελίδα. Δεν τυπώθηκε τίποτα."));
}

TEST_F(NotebookDocument, EvenACancelledPrintCommandWrapsTheBoxAtThePrintedLineWidth)
{
    setText(QStringLiteral("κείμενο"));
    // A missing answer cancels the print dialog. The box is wrapped all the same, so the command
    // sets the width whether or not anything is printed.
    DialogService::scriptPrints({ std::nullopt });
    EXPECT_EQ(editor().PrintCommand(), 0);
    EXPECT_TRUE(MessageService::shown().empty());
    // In this mode lineWrapColumnOrWidth() is a width in pixels, which the numbers below rely on.
    EXPECT_EQ(box().lineWrapMode(), QTextEdit::FixedPixelWidth);
    // The default printer's paper (A4 or Letter) less two inches, in pixels of 15 twips.
    const QPrinter printer(QPrinter::HighResolution);
    // A point is 20 twips and two inches are 2880. A4, 595 points wide, gives (11900 - 2880) / 15,
    // about 601 pixels; Letter, 612 points wide, gives 624. Both lie between the limits of 590 and
    // 640.
    const double paperTwips = printer.pageLayout().fullRectPoints().width() * 20.0;
    EXPECT_NEAR(box().lineWrapColumnOrWidth(), (paperTwips - 2880) / 15, 1.0);
    EXPECT_GT(box().lineWrapColumnOrWidth(), 590);
    EXPECT_LT(box().lineWrapColumnOrWidth(), 640);
    // The next load of the window wraps at its width again.
    MessageService::scriptAnswers({ MessageAnswer::No });
    notebook().unload();
    notebook().show();
    EXPECT_EQ(box().lineWrapMode(), QTextEdit::WidgetWidth);
}

// Has a real office suite read the export, as proof from outside our own reader and writer.
// Without soffice the test is skipped.
class NotebookOffice : public NotebookDocument
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            GTEST_SKIP() << "soffice is not installed";
    }
};

TEST_F(NotebookOffice, TheWordExportOpensInAnOfficeSuiteWithItsTextAndFormats)
{
    setText(QStringLiteral("Ο ναός του Απόλλωνα\nστην αρχαία Κόρινθο"));
    select(2, 4);
    editor().ToggleBold();
    select(20, 6);
    editor().ToggleItalic();
    caretAt(0);
    click("Word");
    ASSERT_EQ(platform::Launcher::calls().size(), 1u);
    // The Word command passes its file to the launcher, so the launcher's record is where the test
    // learns the file's name.
    const QString exported = platform::Launcher::calls().front().target;
    const QString copy = path(QStringLiteral("export.docx"));
    // Copied into the test's folder under a fixed name before the exported file is removed, so
    // nothing is left behind outside that folder.
    ASSERT_TRUE(QFile::copy(exported, copy));
    QFile::remove(exported);

    const QString text = docxtest::convertWithOffice(
        copy, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"), folder);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(nonEmptyLines(QString::fromUtf8(readFile(text))),
        QStringList({ QStringLiteral("Ο ναός του Απόλλωνα"), QStringLiteral("στην αρχαία Κόρινθο") }));

    // The formats, as the office suite writes them back in rich text that our reader reads.
    const QString rtf
        = docxtest::convertWithOffice(copy, QStringLiteral("rtf"), QStringLiteral("rtf"), folder);
    ASSERT_FALSE(rtf.isEmpty());
    QTextDocument back;
    ASSERT_TRUE(platform::loadRtfFile(rtf, back).ok());
    const QString plain = back.toPlainText();
    // Gives the format of the word's first letter: for a word found at index 2 the cursor goes to
    // 3, because the format is that of the character before it. Words are searched for because the
    // conversion may have moved them.
    const auto formatOf = [&back, &plain](const QString &word) {
        QTextCursor cursor(&back);
        cursor.setPosition(int(plain.indexOf(word)) + 1);
        return cursor.charFormat();
    };
    EXPECT_EQ(formatOf(QStringLiteral("ναός")).fontWeight(), QFont::Bold);
    // The neighbouring words are checked as well, since a style spread over the whole line would
    // pass the other checks.
    EXPECT_NE(formatOf(QStringLiteral("Απόλλωνα")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(QStringLiteral("αρχαία")).fontItalic());
    EXPECT_FALSE(formatOf(QStringLiteral("Κόρινθο")).fontItalic());
}

} // namespace
