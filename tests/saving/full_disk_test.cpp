// Every writer of user data on a real file system that is full, or read-only: the save fails with
// the system's reason, the file that was there stays byte for byte (or stays absent), and nothing
// else is left behind.
#include "platform/database/database.h"
#include "platform/database/sealed_database.h"
#include "platform/docx/docx_rich_text_writer.h"
#include "platform/docx/docx_template_builder.h"
#include "platform/registry/registry_store.h"
#include "platform/rtf/rtf_file.h"
#include "viewer/editing/drawing_picture.h"
#include "viewer/editing/notebook_editor.h"
#include "viewer/worksheets/worksheet_definition.h"
#include "viewer/worksheets/worksheet_document.h"
#include "viewer/worksheets/worksheet_template.h"

#include "tests/support/file_bytes.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testenv::readRaw;
using testenv::writeRaw;

// Neither a valid document nor empty, so a save that truncates, partly overwrites or replaces the
// file shows up in the byte comparison.
const QByteArray kOld = QByteArrayLiteral("the file as it was before the save\n");
// Both reasons are searched for inside the writer's message, not compared with the whole of it,
// since a writer may put its own words or an error number around the system's text.
const QString kNoSpace = QStringLiteral("Δεν υπάρχει αρκετός ελεύθερος χώρος στη συσκευή.");
const QString kReadOnly = QStringLiteral("Η συσκευή επιτρέπει μόνο ανάγνωση.");

// Hidden and system names are listed too, so a temporary file with a leading dot that a failed
// save leaves behind is seen. QDir sorts by name by default, which lets two listings be compared
// directly.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A short note with a bold word, as a student writes one.
const QTextDocument &note()
{
    // Built on the first call and shared by every later one; the isEmpty() check keeps the text
    // from being inserted twice. Callers get it const, so one writer cannot change what the next
    // one saves.
    static QTextDocument document;
    if (document.isEmpty()) {
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("Ο Περικλής έζησε τον 5ο αιώνα π.Χ. "));
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral("Αθήνα"), bold);
    }
    return document;
}

QImage drawing()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A diagonal stroke scaled to the picture's shape: x = 20 gives row 15, and the last column, x
    // = 39, gives 1170 / 40 = 29, the last valid row.
    for (int x = 0; x < 40; ++x)
        image.setPixel(x, x * 30 / 40, qRgb(200, 30, 30));
    return image;
}

// A plain content database outside the small file system, to be sealed into it.
QString plainDatabase()
{
    // The lambda runs once, on the first call, and later calls return the same path. The source
    // lies outside the small disk, so filling that disk or making it read-only affects only the
    // sealed copy.
    static const QString path = [] {
        const QString file = testenv::freshDir(QStringLiteral("plain")) + QStringLiteral("/plain.sqlite");
        platform::Database::createFile(file, [](platform::Database &created) {
            return created.execute(QStringLiteral("CREATE TABLE Themes (Theme TEXT)"));
        });
        return file;
    }();
    return path;
}

// One way of saving user data. The test calls save twice in each case: first with room on the
// disk, then after the disk is full or read-only.
struct Writer
{
    const char *what;
    // The name also matters to the writer: the three notebook rows share one function and differ
    // only in this name.
    const char *fileName;
    // Saves into the file; returns what the user is told on failure, empty on success.
    std::function<QString(const QString &path)> save;
    // When false, the cases with an old file present are skipped, as there is no replacing to
    // check.
    bool replacesFiles = true; // false: writes only names no file has
};

QString notebook(const QString &path)
{
    QString why;
    return writeNotebookFile(note(), path, &why) ? QString() : why;
}

const Writer kWriters[] = {
    { "notebook, rich text", "Σημειώσεις.rtf", notebook },
    { "notebook, plain text", "Σημειώσεις.txt", notebook },
    { "notebook, word processor", "Σημειώσεις.docx", notebook },
    { "drawing, bitmap", "Χάρτης.bmp",
        [](const QString &path) {
            QString why;
            return writePictureFile(drawing(), path, &why) ? QString() : why;
        } },
    { "drawing, under a JPEG name", "Χάρτης.jpg",
        [](const QString &path) {
            QString why;
            return writePictureFile(drawing(), path, &why) ? QString() : why;
        } },
    { "rich-text layer", "κείμενο.rtf",
        [](const QString &path) { return platform::saveRtfFile(path, note()).message; } },
    { "word-processor layer, rich text", "κείμενο.docx",
        [](const QString &path) {
            platform::DocxError error;
            return platform::saveRichTextAsDocx(note(), path, &error) ? QString() : error.message;
        } },
    { "word-processor layer, template", "πρότυπο.docx",
        [](const QString &path) {
            platform::DocxError error;
            platform::DocxTemplateBuilder builder;
            builder.addTitle(QStringLiteral("Εργασία"), QStringLiteral("orml1"))
                .addField(QStringLiteral("Όνομα"), QStringLiteral("B1"));
            return builder.save(path, &error) ? QString() : error.message;
        } },
    { "worksheet templates", "orml1.docx",
        [](const QString &path) {
            QString message;
            // This writer takes a folder, so only the folder part of the path is passed on. The
            // byte check looks at the one file named in the row, and the listing check covers
            // whatever else is written beside it.
            return worksheets::writeWorksheetTemplates(
                       worksheets::WorksheetCatalogue::standard(), QFileInfo(path).absolutePath(), &message)
                ? QString()
                : message;
        } },
    { "worksheet document", "Εργασία 1.docx",
        [](const QString &path) {
            // The export takes no folder as an argument, so this object has to be in place before
            // the call and live until it returns. The file's own name is not passed on either.
            const worksheets::ScopedWorksheetFolders folders(
                QStringLiteral(ORMELINA_WORKSHEET_TEMPLATES_DIR), QFileInfo(path).absolutePath());
            const worksheets::WorksheetDefinition &definition
                = *worksheets::WorksheetCatalogue::standard().find(1);
            // One answer for each box of the definition, so the list always has the length the
            // worksheet declares.
            const auto result = worksheets::WorksheetDocument::exportAnswers(
                definition, QStringList(definition.boxCount, QStringLiteral("απάντηση")));
            return result.ok ? QString() : result.message;
        },
        false },
    { "registry store", "registry",
        [](const QString &path) {
            // A new store on each call, so the failing save does not work with an object left over
            // from the successful one.
            platform::RegistryStore store(path);
            return store.setValue(platform::RegistryRoot::LocalMachine, QStringLiteral("Software\\Ορμελίνα"),
                       QStringLiteral("Βάση"), QStringLiteral("/data/ormelina1.sqlite"))
                ? QString()
                : store.lastError();
        } },
    { "sealed database", "ormelina.sqlite",
        [](const QString &path) {
            // An error here means failure, the reverse of the writers that return true on success,
            // hence the swapped branches.
            const auto error
                = platform::SealedDatabase::seal(plainDatabase(), path, QByteArrayLiteral("κωδικός"));
            return error ? QStringLiteral("%1 %2").arg(error->number).arg(error->description) : QString();
        } },
};

} // namespace

// Each writer, with the old file present and absent, on a file system filled to the last byte and
// on one made read-only.
TEST(SavingOnAFullDisk, EveryWriterKeepsTheOldFileAndSaysWhy)
{
    // Eleven writers run in four cases each and the worksheet document in two, which makes 46
    // cases.
    for (const Writer &writer : kWriters) {
        for (const bool readOnly : { false, true }) {
            for (const bool oldPresent : { true, false }) {
                if (oldPresent && !writer.replacesFiles)
                    continue;
                SCOPED_TRACE(std::string(writer.what) + (readOnly ? ", read-only" : ", full")
                    + (oldPresent ? ", old file present" : ", no old file"));
                // Mounted anew for each case, so a full or read-only state never reaches the next
                // one. The megabyte has to be enough for the trial save below.
                testenv::ScopedTmpfs disk(QStringLiteral("full-disk"), 1024 * 1024);
                SKIP_WITHOUT_TMPFS(disk);
                const QString path = disk.path() + QLatin1Char('/') + QString::fromUtf8(writer.fileName);
                // The writer works on this disk when there is room.
                ASSERT_EQ(writer.save(path).toStdString(), "");
                // Clears away the trial save, so that the case without an old file really starts
                // without one.
                for (const QString &name : entries(disk.path()))
                    QFile::remove(disk.path() + QLatin1Char('/') + name);
                // The old file has to be written before the next step, after which the disk takes
                // no more data.
                if (oldPresent)
                    writeRaw(path, kOld);
                ASSERT_TRUE(readOnly ? disk.remountReadOnly() : disk.fill());
                // Listed after the disk is filled, so anything fill() itself puts in the folder
                // counts as having been there before.
                const QStringList before = entries(disk.path());

                const QString message = writer.save(path);

                // These checks do not stop the loop, so one failing writer still lets the others
                // be tried; the ASSERT lines above end the whole test.
                EXPECT_TRUE(message.contains(readOnly ? kReadOnly : kNoSpace, Qt::CaseInsensitive))
                    << message.toStdString();
                // readRaw gives the text "<missing>" for a file that does not exist, which tells
                // an absent file from an empty one.
                EXPECT_EQ(readRaw(path), oldPresent ? kOld : QByteArray("<missing>"));
                EXPECT_EQ(entries(disk.path()), before);
            }
        }
    }
}
