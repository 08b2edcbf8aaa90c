// The worksheet document: the answers written into a copy of the template and read back, and the
// documents that the import refuses before it takes anything from them.

#include "platform/docx/docx_document.h"
#include "platform/docx/docx_template_builder.h"
#include "tests/platform/docx/docx_test_support.h"
#include "tests/support/test_env.h"
#include "viewer/worksheets/worksheet_definition.h"
#include "viewer/worksheets/worksheet_document.h"
#include "viewer/worksheets/worksheet_template.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace worksheets;

namespace {

// A worksheet of four boxes on two panels, the last written from box 1 on where asked.
WorksheetDefinition smallRecord(int number = 40, int firstExported = 0)
{
    WorksheetDefinition d;
    d.number = number;
    d.caption = QStringLiteral("Εργασίες");
    d.width = 4725;
    d.collapsedHeight = 1155;
    // Has to agree with the boxes listed in the panels; tests that drop a box lower this as well.
    d.boxCount = 4;
    d.firstExportedBox = firstExported;
    WorksheetPanel first;
    first.tabCaption = QStringLiteral("1. πρώτο");
    first.height = 2000;
    // Box 0 is the one whose cell already holds text in the template. A box's answer bookmark is
    // its index plus one, so box 0 is B1 and box 3 is B4.
    first.boxes
        = { { .index = 0, .width = 1000, .height = 500, .documentCellText = QStringLiteral("δοσμένο") },
              { .index = 1, .width = 1000, .height = 500 } };
    WorksheetPanel second;
    second.tabCaption = QStringLiteral("2. δεύτερο");
    second.height = 2000;
    // Box 3 is listed before box 2, so answers land rightly only if they are matched by index and
    // not by their order in the panel. Erasing the first entry of this panel therefore removes box
    // 3.
    second.boxes
        = { { .index = 3, .width = 1000, .height = 500 }, { .index = 2, .width = 1000, .height = 500 } };
    d.panels = { first, second };
    return d;
}

// Gives each test its own empty template and output folders and a fixed day, so that file names
// and dates can be foretold.
class WorksheetDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        templates = testenv::freshDir(QStringLiteral("templates"));
        output = testenv::freshDir(QStringLiteral("output"));
        // Built here because its paths are known only now. The pointer keeps the redirection in
        // force until the fixture itself is destroyed, after TearDown.
        folders = std::make_unique<ScopedWorksheetFolders>(templates, output);
        // A day and month of one digit each, and different from each other, so that a leading zero
        // or a swapped order would show in the exported date.
        WorksheetDocument::setToday([] { return QDate(2002, 3, 5); });
    }
    // Drops the fixed day, which is shared by the whole process and would otherwise reach later
    // tests.
    void TearDown() override { WorksheetDocument::setToday(nullptr); }

    void writeTemplate(const WorksheetDefinition &d)
    {
        // The catalogue holds this one record, so a single template is written; templates that
        // earlier calls wrote for other numbers stay beside it.
        WorksheetCatalogue catalogue;
        catalogue.add(d);
        QString message;
        ASSERT_TRUE(writeWorksheetTemplates(catalogue, templates, &message)) << qPrintable(message);
    }

    QString templates;
    QString output;
    std::unique_ptr<ScopedWorksheetFolders> folders;
};

TEST(WorksheetText, TrimsBlanksOnlyAtTheEnds)
{
    // Only U+0020 is removed, and trimming stops at the first other character from either end: two
    // blanks, a line break and two blanks leave the line break. QString::trimmed would also take
    // tabs, line breaks and the no-break space, and so fail several of these rows.
    const struct
    {
        QString in;
        QString out;
    } cases[] = {
        { QStringLiteral("  λέξη  "), QStringLiteral("λέξη") },
        { QStringLiteral("δύο  λέξεις"), QStringLiteral("δύο  λέξεις") },
        { QStringLiteral("\tστηλοθέτης\t"), QStringLiteral("\tστηλοθέτης\t") },
        { QStringLiteral("\nγραμμή\n"), QStringLiteral("\nγραμμή\n") },
        { QStringLiteral("  \n  "), QStringLiteral("\n") }, { QStringLiteral("   "), QString() },
        { QString(), QString() },
        { QStringLiteral("α\u00A0"), QStringLiteral("α\u00A0") }, // only the space character
    };
    for (const auto &c : cases)
        EXPECT_EQ(WorksheetDocument::trimBlanks(c.in), c.out) << qPrintable(c.in);
}

TEST(WorksheetText, DateHasNoLeadingZeros)
{
    // Day, month, year: the fifth of March is 5/3, not 05/03, while parts of two digits stay
    // whole.
    EXPECT_EQ(WorksheetDocument::dateText(QDate(2002, 3, 5)), QStringLiteral("5/3/2002"));
    EXPECT_EQ(WorksheetDocument::dateText(QDate(2001, 11, 12)), QStringLiteral("12/11/2001"));
    EXPECT_EQ(WorksheetDocument::dateText(QDate(2001, 3, 5)), QStringLiteral("5/3/2001"));
    EXPECT_EQ(WorksheetDocument::dateText(QDate(2024, 12, 31)), QStringLiteral("31/12/2024"));
}

TEST_F(WorksheetDocumentTest, ExportThenImportGivesBackEveryAnswer)
{
    const WorksheetDefinition d = smallRecord();
    writeTemplate(d);
    // Each answer tries something that is easily lost on the way: outer blanks, which are meant to
    // go; line breaks with an empty line between; tabs at the start and inside; and characters
    // that XML has to escape.
    const QStringList typed = {
        QStringLiteral("  μία λέξη  "),
        QStringLiteral("πρώτη γραμμή\nδεύτερη γραμμή\n\nτέταρτη"),
        QStringLiteral("\tμε στηλοθέτη\tστη μέση"),
        QStringLiteral("<ετικέτα> & \"εισαγωγικά\" 'μονά'"),
    };
    const auto exported = WorksheetDocument::exportAnswers(d, typed);
    ASSERT_TRUE(exported.ok) << qPrintable(exported.message);
    // The export chooses the file name itself, but the folder must be the redirected one.
    EXPECT_EQ(QFileInfo(exported.path).absolutePath(), QFileInfo(output).absoluteFilePath());

    const auto imported = WorksheetDocument::importAnswers(d, exported.path);
    ASSERT_EQ(imported.status, WorksheetDocument::ImportStatus::Ok);
    // Fatal, because the checks below index into the list.
    ASSERT_EQ(imported.answers.size(), 4);
    // The template's own text of the first cell follows the answer typed at its start.
    EXPECT_EQ(imported.answers[0], QStringLiteral("μία λέξηδοσμένο"));
    // These three have no blanks at their ends, so they must come back exactly as typed.
    EXPECT_EQ(imported.answers[1], typed[1]);
    EXPECT_EQ(imported.answers[2], typed[2]);
    EXPECT_EQ(imported.answers[3], typed[3]);

    // The import gives only the answers, so the file is opened again with the plain reader to see
    // the date and the name bookmark. A missing date bookmark reads as empty text here and fails
    // the comparison.
    platform::DocxDocument document;
    ASSERT_TRUE(document.open(exported.path));
    EXPECT_EQ(document.bookmarkText(QStringLiteral("Date")).value_or(QString()), QStringLiteral("5/3/2002"));
    EXPECT_TRUE(document.hasBookmark(QStringLiteral("Name")));
}

TEST_F(WorksheetDocumentTest, EmptyBoxesLeaveTheTemplateAndTheDate)
{
    const WorksheetDefinition d = smallRecord();
    writeTemplate(d);
    // Four empty strings, one for each box.
    const auto exported = WorksheetDocument::exportAnswers(d, QStringList(4));
    ASSERT_TRUE(exported.ok) << qPrintable(exported.message);
    const auto imported = WorksheetDocument::importAnswers(d, exported.path);
    ASSERT_EQ(imported.status, WorksheetDocument::ImportStatus::Ok);
    // An empty answer adds nothing to its cell: box 0 gives back the template's text alone and the
    // others stay empty.
    EXPECT_EQ(imported.answers, (QStringList { QStringLiteral("δοσμένο"), {}, {}, {} }));
}

TEST_F(WorksheetDocumentTest, FirstExportedBoxLeavesEarlierCellsAsTheTemplateHasThem)
{
    const WorksheetDefinition d = smallRecord(41, 1);
    writeTemplate(d);
    // The list is still indexed by box, so box 0 needs an entry even though it is not written. Had
    // it been, the first answer would come back as «κλειδωμένοδοσμένο».
    const auto exported = WorksheetDocument::exportAnswers(
        d, { QStringLiteral("κλειδωμένο"), QStringLiteral("β"), QStringLiteral("γ"), QStringLiteral("δ") });
    ASSERT_TRUE(exported.ok) << qPrintable(exported.message);
    const auto imported = WorksheetDocument::importAnswers(d, exported.path);
    ASSERT_EQ(imported.status, WorksheetDocument::ImportStatus::Ok);
    EXPECT_EQ(imported.answers,
        (QStringList {
            QStringLiteral("δοσμένο"), QStringLiteral("β"), QStringLiteral("γ"), QStringLiteral("δ") }));
}

TEST_F(WorksheetDocumentTest, ExportNeverReplacesAnEarlierDocument)
{
    const WorksheetDefinition d = smallRecord();
    writeTemplate(d);
    // Takes the name the export would choose first. The first export then has to use (2), and the
    // second, finding that taken as well, (3).
    const QString earlier
        = docxtest::writeFile(output, QStringLiteral("Εργασία 40.docx"), "the student's own");
    const auto first = WorksheetDocument::exportAnswers(d, { QStringLiteral("α"), {}, {}, {} });
    const auto second = WorksheetDocument::exportAnswers(d, { QStringLiteral("β"), {}, {}, {} });
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_EQ(QFileInfo(first.path).fileName(), QStringLiteral("Εργασία 40 (2).docx"));
    EXPECT_EQ(QFileInfo(second.path).fileName(), QStringLiteral("Εργασία 40 (3).docx"));
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // New names alone would not prove the older file untouched, so its content is compared too.
    EXPECT_EQ(file.readAll(), QByteArray("the student's own"));
}

TEST_F(WorksheetDocumentTest, FaultyTemplateWritesNothing)
{
    const WorksheetDefinition d = smallRecord();
    // Missing altogether.
    auto result = WorksheetDocument::exportAnswers(d, QStringList(4));
    EXPECT_FALSE(result.ok);
    // The message has to name the missing template file, here by the record's number, 40.
    EXPECT_TRUE(result.message.contains(QStringLiteral("orml40.docx"))) << qPrintable(result.message);

    // A template that lacks one answer bookmark (a smaller record's template under this name).
    WorksheetDefinition fewer = d;
    // The count and the box go together, so that the template is sound in itself and merely has no
    // B4.
    fewer.boxCount = 3;
    fewer.panels[1].boxes.erase(fewer.panels[1].boxes.begin()); // box 3
    writeTemplate(fewer);
    // The export still uses the record of four boxes. It must fail although every answer is empty:
    // a missing bookmark counts even when there is nothing to write into it.
    result = WorksheetDocument::exportAnswers(d, QStringList(4));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QStringLiteral("«B4»"))) << qPrintable(result.message);

    // Not a word-processor document at all.
    docxtest::writeFile(templates, d.templateFileName(), "plain text");
    result = WorksheetDocument::exportAnswers(d, QStringList(4));
    EXPECT_FALSE(result.ok);
    // Checked after all three failures: none of them may leave even a partial document behind.
    EXPECT_TRUE(QDir(output).entryList(QDir::Files).isEmpty());
}

// Another worksheet's document, told apart from a file the reader cannot take, whose reason the
// reader gives.
TEST_F(WorksheetDocumentTest, RefusesDocumentsThatAreNotThisWorksheetsAndSaysWhy)
{
    const WorksheetDefinition mine = smallRecord(40);
    // The numbers are 40 and 4, one being the beginning of the other, so a loose comparison of the
    // marker could take this document for worksheet 40's.
    const WorksheetDefinition other = smallRecord(4);
    writeTemplate(mine);
    writeTemplate(other);
    const auto othersDocument = WorksheetDocument::exportAnswers(other, QStringList(4, QStringLiteral("x")));
    ASSERT_TRUE(othersDocument.ok);

    // A document with a table and B1..B4 but no marker at all.
    platform::DocxTable table;
    // The bookmarks carry the names of real answer cells, B1 to B4, so nothing but the absent
    // marker tells this document from a worksheet's.
    for (int i = 1; i <= 4; ++i)
        table.rows.push_back({ { QStringLiteral("ερώτηση"), {} },
            { QStringLiteral("απάντηση"), QStringLiteral("B%1").arg(i) } });
    platform::DocxTemplateBuilder unmarked;
    unmarked.addTitle(QStringLiteral("Εργασία")).addTable(table);
    const QString unmarkedPath = output + QStringLiteral("/unmarked.docx");
    ASSERT_TRUE(unmarked.save(unmarkedPath));

    const QString fixtures = testenv::fixturesDir() + QStringLiteral("/docx/");
    using Status = WorksheetDocument::ImportStatus;
    // A bound of 1000 bytes, smaller than an exported document. The same path is refused as
    // another worksheet's under the default limits and as unreadable under this one, so size is
    // judged before the marker.
    platform::DocxLimits small;
    small.maxFileSize = 1000;
    // The bomb unpacks to 8 MB.
    platform::DocxLimits unpacked;
    // 1 MB for a single unpacked entry, well below what the bomb unpacks to, so the refusal comes
    // from this bound.
    unpacked.maxEntrySize = 1024 * 1024;
    // The files that some rows need are written while the table is being built; writeFile returns
    // the path that the row keeps.
    const struct
    {
        const char *what;
        QString path;
        Status status;
        const char *reason; // a part of the reader's message
        // Rows that give no limits use the reader's defaults.
        platform::DocxLimits limits = {};
    } cases[] = {
        { "another worksheet's document", othersDocument.path, Status::OtherWorksheet, "" },
        { "a document without the marker", unmarkedPath, Status::OtherWorksheet, "" },
        { "no such file", output + QStringLiteral("/missing.docx"), Status::Unreadable, "δεν βρέθηκε" },
        { "a text file", docxtest::writeFile(output, QStringLiteral("notes.docx"), "Σημειώσεις"),
            Status::Unreadable, "δεν είναι έγγραφο Word (.docx)" },
        { "an old binary document of this worksheet",
            docxtest::writeFile(output, QStringLiteral("Εργασία 40.doc"),
                QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(512, '\0')),
            Status::Unreadable, "παλιάς μορφής (.doc)" },
        { "an empty file", docxtest::writeFile(output, QStringLiteral("empty.docx"), QByteArray()),
            Status::Unreadable, "δεν είναι έγγραφο Word" },
        { "a damaged zip", fixtures + QStringLiteral("damaged_entry.docx"), Status::Unreadable,
            "κατεστραμμένο" },
        { "a zip cut short", fixtures + QStringLiteral("cut_short.docx"), Status::Unreadable,
            "κατεστραμμένο" },
        { "a zip bomb", fixtures + QStringLiteral("zip_bomb.docx"), Status::Unreadable, "μέγεθος", unpacked },
        { "XML with external entities", fixtures + QStringLiteral("external_entity.docx"), Status::Unreadable,
            "external_entity.docx" },
        { "this worksheet's document, over the size bound", othersDocument.path, Status::Unreadable,
            "πολύ μεγάλο", small },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = WorksheetDocument::importAnswers(mine, c.path, c.limits);
        EXPECT_EQ(result.status, c.status);
        // A refused document gives no answers at all, not even those that could have been read.
        EXPECT_TRUE(result.answers.isEmpty());
        // The reader's message is checked only for files it could not take; for another
        // worksheet's document the status is the whole result, and its reason is left empty in the
        // table.
        if (c.status == Status::Unreadable) {
            // Only a part of the message is compared, so its wording may change around that part.
            // The row with external entities gives just its file name, which makes this check the
            // same as the next one for that row.
            EXPECT_TRUE(result.error.message.contains(QString::fromUtf8(c.reason)))
                << qPrintable(result.error.message);
            EXPECT_TRUE(result.error.message.contains(QFileInfo(c.path).fileName()))
                << qPrintable(result.error.message);
        }
    }
}

TEST_F(WorksheetDocumentTest, MarkedDocumentWithoutABoxBookmarkGivesThatBoxNothing)
{
    // Keeps number 40, so the exported document bears the marker that the full record expects on
    // import.
    WorksheetDefinition fewer = smallRecord();
    fewer.boxCount = 3;
    fewer.panels[1].boxes.erase(fewer.panels[1].boxes.begin()); // box 3, B4
    writeTemplate(fewer);
    // Three answers for three boxes; the empty first one leaves the template's text in its cell.
    const auto exported
        = WorksheetDocument::exportAnswers(fewer, { {}, QStringLiteral("β"), QStringLiteral("γ") });
    ASSERT_TRUE(exported.ok) << qPrintable(exported.message);

    // Read with the record of four boxes. A lacking bookmark stops an export but not an import:
    // the status is Ok and the fourth answer is empty.
    const auto imported = WorksheetDocument::importAnswers(smallRecord(), exported.path);
    ASSERT_EQ(imported.status, WorksheetDocument::ImportStatus::Ok);
    EXPECT_EQ(imported.answers,
        (QStringList { QStringLiteral("δοσμένο"), QStringLiteral("β"), QStringLiteral("γ"), QString() }));
}

// A student typed at the very start of two filled answer cells: the word processor put the typed
// text before the cells' bookmarks. The import takes each answer cell whole.
TEST_F(WorksheetDocumentTest, ImportKeepsWhatWasTypedAtTheStartOfAnAnswerCell)
{
    // The record's number has to match the fixture's marker, hence 3. No template is written in
    // this test, as the import works from the document and the definition alone.
    const auto imported = WorksheetDocument::importAnswers(
        smallRecord(3), testenv::fixturesDir() + QStringLiteral("/docx/typed_before_answers.docx"));
    ASSERT_EQ(imported.status, WorksheetDocument::ImportStatus::Ok);
    // Nothing inside the cell is tidied: the three blanks after the colon stay, and in the second
    // cell the typed word is a line of its own before the answer.
    EXPECT_EQ(imported.answers,
        (QStringList { QStringLiteral("Σημείωση:   Άρχοντες & <πρυτάνεις>"),
            QStringLiteral("Πρώτα\nπρώτη γραμμή\nδεύτερη\tγραμμή"), QString(), QString() }));
}

// The same with a document that the office suite really edits: it types at the start of an answer
// cell as a student would, saves, and the import gives the typed text back with the answer.
TEST_F(WorksheetDocumentTest, AnswerCellEditedInTheOfficeSuiteComesBackWhole)
{
    // GTEST_SKIP leaves the test at once and reports it as skipped, so a machine without the suite
    // does not fail.
    if (!docxtest::officeRunsScripts())
        GTEST_SKIP()
            << "soffice with its Python scripting (libreoffice-script-provider-python) is not installed";
    const WorksheetDefinition d = smallRecord();
    writeTemplate(d);
    const auto exported = WorksheetDocument::exportAnswers(d,
        { QStringLiteral("απάντηση ένα"), QStringLiteral("απάντηση δύο"), QString(),
            QStringLiteral("τέσσερα") });
    ASSERT_TRUE(exported.ok) << qPrintable(exported.message);
    const QString plain = output + QStringLiteral("/ws40.docx");
    // QFile::copy does not overwrite; it succeeds because the output folder starts empty.
    ASSERT_TRUE(QFile::copy(exported.path, plain));
    // B2 is the cell of box 1. The edited copy goes to a folder of its own, and an empty path
    // means that the suite did not deliver it.
    const QString edited = docxtest::typeWithOffice(plain, QStringLiteral("B2"), QStringLiteral("Σημείωση: "),
        testenv::freshDir(QStringLiteral("edited")));
    ASSERT_FALSE(edited.isEmpty());

    // The typed run stands before the bookmark, as in the students' documents.
    QFile file(edited);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    pugi::xml_document xml;
    ASSERT_TRUE(docxtest::parsePart(file.readAll(), QStringLiteral("word/document.xml"), xml));
    const pugi::xml_node typed = xml.select_node("//w:t[starts-with(., 'Σημείωση')]").node();
    const pugi::xml_node mark = xml.select_node("//w:bookmarkStart[@w:name='B2']").node();
    // Both nodes have to be found first: offset_debug gives -1 for an empty node, so typed text
    // that was not found would pass as standing before the bookmark.
    ASSERT_TRUE(typed && mark);
    // The offsets are positions in the parsed XML, so the smaller one comes earlier. If the suite
    // had typed after the bookmark, the import below would no longer try the case this test is
    // for.
    EXPECT_LT(typed.offset_debug(), mark.offset_debug());

    const auto imported = WorksheetDocument::importAnswers(d, edited);
    ASSERT_EQ(imported.status, WorksheetDocument::ImportStatus::Ok);
    // Box 1 has the typed words in front of its answer; the other boxes must be unaffected by the
    // edit, box 2 still empty and box 0 still followed by the template's text.
    EXPECT_EQ(imported.answers,
        (QStringList { QStringLiteral("απάντηση έναδοσμένο"), QStringLiteral("Σημείωση: απάντηση δύο"),
            QString(), QStringLiteral("τέσσερα") }));
}

// The document opens in a real office suite with each answer in its cell and the date in its place.
TEST_F(WorksheetDocumentTest, OfficeSuiteShowsTheAnswersInTheirCells)
{
    if (docxtest::officeProgram().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    const WorksheetDefinition d = smallRecord();
    writeTemplate(d);
    // Box 1 gets two lines, to see that a line break inside an answer is still one in the suite.
    const auto exported = WorksheetDocument::exportAnswers(d,
        { QStringLiteral("απάντηση ένα"), QStringLiteral("γραμμή α\nγραμμή β"),
            QStringLiteral("απάντηση τρία"), QStringLiteral("απάντηση τέσσερα") });
    ASSERT_TRUE(exported.ok) << qPrintable(exported.message);
    // A plain name for the suite's command line.
    const QString plain = output + QStringLiteral("/ws40.docx");
    ASSERT_TRUE(QFile::copy(exported.path, plain));
    // Plain UTF-8 text keeps the Greek letters and lets rows be checked as lines; an empty path
    // means that the conversion failed.
    const QString converted = docxtest::convertWithOffice(plain, QStringLiteral("txt:Text (encoded):UTF8"),
        QStringLiteral("txt"), testenv::freshDir(QStringLiteral("office-out")));
    ASSERT_FALSE(converted.isEmpty());
    QFile file(converted);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());

    // Takes both kinds of line ending, so that no carriage return is left at the end of a line.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    // Gives the first line that holds the part, or an empty string if none does. A positive check
    // on the result then fails by itself, but a negative one would pass.
    const auto lineWith = [&lines](const QString &part) {
        for (const QString &line : lines) {
            if (line.contains(part))
                return line;
        }
        return QString();
    };
    // Each answer stands on its own row, after the row's label, in its own cell.
    EXPECT_TRUE(lineWith(QStringLiteral("απάντηση ένα")).contains(QStringLiteral("απάντηση ένα")));
    // The answer runs straight into the template's own text, with no blank or line break between
    // them.
    EXPECT_TRUE(text.contains(QStringLiteral("απάντηση ένα") + QStringLiteral("δοσμένο")))
        << qPrintable(text);
    // This check and the next prove that both lines are present; without them the negative check
    // that follows would also pass if the first were missing.
    EXPECT_TRUE(text.contains(QStringLiteral("γραμμή α"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("γραμμή β"))) << qPrintable(text);
    EXPECT_FALSE(lineWith(QStringLiteral("γραμμή α")).contains(QStringLiteral("γραμμή β")));
    // The fixed day has to stand on the same line as its label; finding it elsewhere in the text
    // would not be enough.
    EXPECT_TRUE(lineWith(QStringLiteral("Ημερομηνία")).contains(QStringLiteral("5/3/2002")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("απάντηση τρία")));
    EXPECT_TRUE(text.contains(QStringLiteral("απάντηση τέσσερα")));
}

} // namespace
