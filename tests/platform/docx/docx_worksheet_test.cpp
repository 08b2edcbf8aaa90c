// A worksheet's way through the document layer: a template made by the builder, answers put at the
// bookmarks, the document saved, and the answers read back from the saved file.

#include "platform/docx/docx_document.h"
#include "platform/docx/docx_template_builder.h"
#include "tests/platform/docx/docx_test_support.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Fills a docx template at its bookmarks, saves it, reopens it and checks that the text, the
// bookmarks and the reported errors are as expected. Most tests share a fixture that builds one
// template on disk, with a bookmarked cell for each row of the answers table; the table drives
// both the template and the checks, so the two cannot drift apart. Results are mostly read through
// a second DocxDocument, so they come from the written package and not from the first object's
// memory. Tests outside the fixture open ready-made documents or a package built in memory from
// raw XML.
struct Answer
{
    // Only a label for failure messages; no check depends on it.
    const char *what;
    QString given;
    // Differs from given just where the document layer normalises the text: CR LF and a lone CR
    // come back as one \n, and control characters are dropped.
    QString readBack;
};

// Row i belongs to bookmark answerBookmark(i) in the template, so a row added here gets its own
// cell and is checked without any other change.
const std::vector<Answer> &answers()
{
    // Built once and returned by reference, so repeated calls in the loops are cheap and see the
    // same rows. Two traced cases: "α\r\nβ" must give "α\nβ", one line break and not two;
    // "α\x01\x02β" must give "αβ", since XML 1.0 has no way to hold those two characters.
    static const std::vector<Answer> table = {
        { "one word", QStringLiteral("λέξη"), QStringLiteral("λέξη") },
        { "blanks around kept", QStringLiteral("  λέξη  "), QStringLiteral("  λέξη  ") },
        { "blanks only", QStringLiteral("   "), QStringLiteral("   ") },
        { "two lines", QStringLiteral("πρώτη γραμμή\nδεύτερη γραμμή"),
            QStringLiteral("πρώτη γραμμή\nδεύτερη γραμμή") },
        { "CR LF line end", QStringLiteral("α\r\nβ"), QStringLiteral("α\nβ") },
        { "CR line end", QStringLiteral("α\rβ"), QStringLiteral("α\nβ") },
        { "empty line inside", QStringLiteral("α\n\nβ"), QStringLiteral("α\n\nβ") },
        { "line breaks at the ends", QStringLiteral("\nμέση\n"), QStringLiteral("\nμέση\n") },
        { "tab", QStringLiteral("στήλη\tστήλη"), QStringLiteral("στήλη\tστήλη") },
        { "XML specials", QStringLiteral("<b>Τ & Κ</b> \"εισαγωγικά\" 'απόστροφος'"),
            QStringLiteral("<b>Τ & Κ</b> \"εισαγωγικά\" 'απόστροφος'") },
        { "entity-like text", QStringLiteral("]]> &amp; &#x41; &xxe;"),
            QStringLiteral("]]> &amp; &#x41; &xxe;") },
        { "Greek accents and diaeresis", QStringLiteral("Ϊ ΰ ς ά έ ή ί ό ύ ώ ΐ Άρτεμις"),
            QStringLiteral("Ϊ ΰ ς ά έ ή ί ό ύ ώ ΐ Άρτεμις") },
        { "beyond the basic plane", QStringLiteral("𝛼 😀"), QStringLiteral("𝛼 😀") },
        { "control characters left out", QStringLiteral("α\x01\x02β"), QStringLiteral("αβ") },
        { "long paragraph", QStringLiteral("Ο ναός της Αρτέμιδας στην Κέρκυρα. ").repeated(150),
            QStringLiteral("Ο ναός της Αρτέμιδας στην Κέρκυρα. ").repeated(150) },
        { "empty box types nothing", QString(), QString() },
    };
    return table;
}

// Turns a zero-based row into a one-based name: index 0 gives "B1", index 15 gives "B16". Template
// and tests both take the names from here, which keeps each answer in its own cell.
QString answerBookmark(size_t index)
{
    return QStringLiteral("B%1").arg(index + 1);
}

// A worksheet template as the worksheets use them: marker on the title, one answer cell per box, the date
// and name fields.
DocxTemplateBuilder worksheetTemplate(size_t boxes, const QString &marker)
{
    DocxTable table;
    table.columnWidths = { 3000, 6000 };
    // The heading row carries no bookmarks, so the cells are found by bookmark name and not by row
    // number.
    table.rows.push_back(
        { { QStringLiteral("Ερώτημα"), {}, true }, { QStringLiteral("Απάντηση"), {}, true } });
    // Each row pairs a question without a bookmark with an empty cell that has one: for i = 0,
    // "Ερώτημα 1" stands beside the cell of B1.
    for (size_t i = 0; i < boxes; ++i)
        table.rows.push_back(
            { { QStringLiteral("Ερώτημα %1").arg(i + 1), {} }, { QString(), answerBookmark(i) } });
    // The order of these calls fixes the document order that the bookmark listing test expects:
    // the marker, the answer cells, then Date and Name.
    DocxTemplateBuilder builder;
    builder.addTitle(QStringLiteral("Εργασίες"), marker)
        .addHeading(QStringLiteral("1. πολιτικά αξιώματα και καθήκοντα"))
        .addTable(table)
        .addField(QStringLiteral("Ημερομηνία: "), QStringLiteral("Date"))
        .addField(QStringLiteral("Όνομα: "), QStringLiteral("Name"));
    return builder;
}

// GoogleTest makes a new fixture object for each test and runs SetUp before it, so every test
// starts from a newly built template and may write beside it.
class WorksheetDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = testenv::freshDir(QStringLiteral("worksheet"));
        templatePath = dir + QStringLiteral("/orml3.docx");
        DocxError error;
        // A fatal failure here keeps the test body from running, so a template that could not be
        // built shows up as that, not as a string of open errors.
        ASSERT_TRUE(worksheetTemplate(answers().size(), QStringLiteral("orml3")).save(templatePath, &error))
            << error.message.toStdString();
    }

    QString dir;
    QString templatePath;
};

// All the answers go into one document before it is saved, so the test also shows that filling one
// cell does not disturb another. Name is deliberately left unfilled.
TEST_F(WorksheetDocument, EveryAnswerComesBackFromTheSavedDocument)
{
    DocxError error;
    DocxDocument document;
    ASSERT_TRUE(document.open(templatePath, &error)) << error.message.toStdString();
    for (size_t i = 0; i < answers().size(); ++i)
        ASSERT_TRUE(document.insertText(answerBookmark(i), answers()[i].given, &error)) << answers()[i].what;
    ASSERT_TRUE(document.insertText(QStringLiteral("Date"), QStringLiteral("5/3/2001"), &error));
    // The name has Greek letters and a blank, so saving and reopening also exercise a path that is
    // not plain ASCII.
    const QString saved = dir + QStringLiteral("/εργασία μαθητή.docx");
    ASSERT_TRUE(document.save(saved, &error)) << error.message.toStdString();

    DocxDocument readBack;
    ASSERT_TRUE(readBack.open(saved, &error)) << error.message.toStdString();
    EXPECT_TRUE(readBack.hasBookmark(QStringLiteral("orml3")));
    // The counterpart of the check above: a lookup that accepted any name would fail here.
    EXPECT_FALSE(readBack.hasBookmark(QStringLiteral("orml4")));
    for (size_t i = 0; i < answers().size(); ++i) {
        SCOPED_TRACE(answers()[i].what);
        // The optional keeps a failed lookup apart from an empty answer: "blanks only" must give
        // three blanks and "empty box" an empty string, and neither may be nullopt.
        const std::optional<QString> text = readBack.cellText(answerBookmark(i), &error);
        ASSERT_TRUE(text.has_value()) << error.message.toStdString();
        EXPECT_EQ(*text, answers()[i].readBack);
    }
    EXPECT_EQ(readBack.bookmarkText(QStringLiteral("Date")), QStringLiteral("5/3/2001"));
    // An empty optional does not equal QString(), so this proves both that Name is still found and
    // that it holds no text.
    EXPECT_EQ(readBack.bookmarkText(QStringLiteral("Name")), QString());
}

TEST_F(WorksheetDocument, ListsBookmarksInDocumentOrderAndFindsThemWhateverTheCase)
{
    DocxDocument document;
    ASSERT_TRUE(document.open(templatePath));
    QStringList expected { QStringLiteral("orml3") };
    for (size_t i = 0; i < answers().size(); ++i)
        expected.append(answerBookmark(i));
    // These two come last because their fields follow the table in the template.
    expected << QStringLiteral("Date") << QStringLiteral("Name");
    EXPECT_EQ(document.bookmarks(), expected);
    EXPECT_TRUE(document.hasBookmark(QStringLiteral("ORML3")));
    // The bookmark is written as "B2" in the template; the text put in under "b2" must turn up in
    // that same cell.
    EXPECT_TRUE(document.insertText(QStringLiteral("b2"), QStringLiteral("μικρά")));
    EXPECT_EQ(document.cellText(QStringLiteral("B2")), QStringLiteral("μικρά"));
}

TEST_F(WorksheetDocument, AnUnfilledTemplateReadsAsEmptyCells)
{
    DocxDocument document;
    ASSERT_TRUE(document.open(templatePath));
    // Reading an untouched cell succeeds with empty text. A missing bookmark would give nullopt
    // instead, which does not compare equal to QString().
    for (size_t i = 0; i < answers().size(); ++i)
        EXPECT_EQ(document.cellText(answerBookmark(i)), QString()) << answerBookmark(i).toStdString();
}

// Inserting does not replace: the bookmark survives a save, and a later insertion lands in front
// of the earlier text. "πρώτη" followed by "νέα " in a second round therefore reads "νέα πρώτη",
// with the trailing blank kept as the separator.
TEST_F(WorksheetDocument, FillingASavedDocumentAgainKeepsTheBookmarks)
{
    DocxDocument first;
    ASSERT_TRUE(first.open(templatePath));
    ASSERT_TRUE(first.insertText(QStringLiteral("B1"), QStringLiteral("πρώτη")));
    const QString once = dir + QStringLiteral("/once.docx");
    ASSERT_TRUE(first.save(once));

    DocxDocument second;
    ASSERT_TRUE(second.open(once));
    ASSERT_TRUE(second.insertText(QStringLiteral("B1"), QStringLiteral("νέα ")));
    const QString twice = dir + QStringLiteral("/twice.docx");
    ASSERT_TRUE(second.save(twice));

    DocxDocument readBack;
    ASSERT_TRUE(readBack.open(twice));
    EXPECT_EQ(readBack.cellText(QStringLiteral("B1")), QStringLiteral("νέα πρώτη"));
    // Compares names and order with the document still in memory, so a bookmark lost, doubled or
    // moved by the second save would show.
    EXPECT_EQ(readBack.bookmarks(), second.bookmarks());
}

// Inserting, reading a cell and reading a bookmark must all fail with the same code, so callers
// can treat an unknown name alike whichever call met it.
TEST_F(WorksheetDocument, AMissingBookmarkIsReportedByName)
{
    DocxDocument document;
    ASSERT_TRUE(document.open(templatePath));
    DocxError error;
    EXPECT_FALSE(document.insertText(QStringLiteral("B99"), QStringLiteral("x"), &error));
    EXPECT_EQ(error.code, DocxErrorCode::BookmarkNotFound);
    EXPECT_TRUE(error.message.contains(QStringLiteral("B99")));
    // Cleared so that the code checked next was set by the next call and not left over from the
    // one before.
    error = {};
    EXPECT_FALSE(document.cellText(QStringLiteral("B99"), &error).has_value());
    EXPECT_EQ(error.code, DocxErrorCode::BookmarkNotFound);
    error = {};
    EXPECT_FALSE(document.bookmarkText(QStringLiteral("B99"), &error).has_value());
    EXPECT_EQ(error.code, DocxErrorCode::BookmarkNotFound);
}

// Date exists but stands in a field paragraph outside the table. The error must differ from
// BookmarkNotFound, so that a caller can tell a wrong kind of place from a wrong name.
TEST_F(WorksheetDocument, AskingForTheCellOfABookmarkOutsideATableIsAnError)
{
    DocxDocument document;
    ASSERT_TRUE(document.open(templatePath));
    DocxError error;
    EXPECT_FALSE(document.cellText(QStringLiteral("Date"), &error).has_value());
    EXPECT_EQ(error.code, DocxErrorCode::NotInTableCell);
    EXPECT_TRUE(error.message.contains(QStringLiteral("Date")));
}

// A failed open leaves the document not open, and later calls on it answer NotOpen instead of
// working on an empty document.
TEST_F(WorksheetDocument, AMissingTemplateIsReportedAndNothingIsWritten)
{
    DocxDocument document;
    DocxError error;
    const QString missing = dir + QStringLiteral("/orml99.docx");
    EXPECT_FALSE(document.open(missing, &error));
    EXPECT_EQ(error.code, DocxErrorCode::FileNotFound);
    EXPECT_TRUE(error.message.contains(QStringLiteral("orml99.docx")));

    // A caller that carries on regardless still gets no file.
    const QString output = dir + QStringLiteral("/out.docx");
    error = {};
    EXPECT_FALSE(document.insertText(QStringLiteral("B1"), QStringLiteral("x"), &error));
    EXPECT_EQ(error.code, DocxErrorCode::NotOpen);
    EXPECT_FALSE(document.save(output, &error));
    EXPECT_EQ(error.code, DocxErrorCode::NotOpen);
    EXPECT_FALSE(QFileInfo::exists(output));
}

TEST_F(WorksheetDocument, SavingIntoAMissingFolderFailsWithoutLeavingAFile)
{
    DocxDocument document;
    ASSERT_TRUE(document.open(templatePath));
    DocxError error;
    // The parent folder is never made, and saving is expected to fail with WriteFailed rather than
    // create it.
    const QString output = dir + QStringLiteral("/no such folder/out.docx");
    EXPECT_FALSE(document.save(output, &error));
    EXPECT_EQ(error.code, DocxErrorCode::WriteFailed);
    EXPECT_TRUE(error.message.contains(QStringLiteral("out.docx")));
    EXPECT_FALSE(QFileInfo::exists(output));
}

TEST_F(WorksheetDocument, SavingOverAFileReplacesItWhole)
{
    // The old content is large and no docx at all, so any of it left in the saved file could keep
    // the document from opening again.
    const QString output = docxtest::writeFile(dir, QStringLiteral("old.docx"), QByteArray(200000, 'x'));
    DocxDocument document;
    ASSERT_TRUE(document.open(templatePath));
    ASSERT_TRUE(document.insertText(QStringLiteral("B1"), QStringLiteral("νέο")));
    ASSERT_TRUE(document.save(output));

    DocxDocument readBack;
    ASSERT_TRUE(readBack.open(output));
    EXPECT_EQ(readBack.cellText(QStringLiteral("B1")), QStringLiteral("νέο"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 2);
}

TEST_F(WorksheetDocument, TheTemplateFileIsLeftAsItWas)
{
    QFile before(templatePath);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // Read into memory before the document is opened, as the comparison at the end needs the bytes
    // from before any filling.
    const QByteArray original = before.readAll();
    before.close();

    DocxDocument document;
    ASSERT_TRUE(document.open(templatePath));
    ASSERT_TRUE(document.insertText(QStringLiteral("B1"), QStringLiteral("απάντηση")));
    // Saved under another name, so the template has no reason to change; the check covers opening
    // and filling as well as saving.
    ASSERT_TRUE(document.save(dir + QStringLiteral("/filled.docx")));

    QFile after(templatePath);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), original);
}

// A filled worksheet as the office suite saves it again: its own styles and run properties, and a
// bookmark at the end of an empty cell written twice, once without an end.
TEST(WorksheetFromTheOfficeSuite, GivesBackEveryAnswer)
{
    DocxDocument document;
    DocxError error;
    ASSERT_TRUE(document.open(testenv::fixturesDir() + QStringLiteral("/docx/office_resaved.docx"), &error))
        << error.message.toStdString();
    // Each name is listed once, in document order, even though the file holds one bookmark twice.
    EXPECT_EQ(document.bookmarks(),
        QStringList({ QStringLiteral("orml3"), QStringLiteral("B1"), QStringLiteral("B2"),
            QStringLiteral("B3"), QStringLiteral("Date"), QStringLiteral("Name") }));
    // The two blanks at either end and the characters & < > must come through the other program's
    // markup unchanged.
    EXPECT_EQ(document.cellText(QStringLiteral("B1")), QStringLiteral("  Άρχοντες & <πρυτάνεις>  "));
    EXPECT_EQ(document.cellText(QStringLiteral("B2")), QStringLiteral("πρώτη γραμμή\nδεύτερη\tγραμμή"));
    EXPECT_EQ(document.cellText(QStringLiteral("B3")), QString());
    EXPECT_EQ(document.bookmarkText(QStringLiteral("Date")), QStringLiteral("5/3/2001"));

    // And it can be filled again.
    ASSERT_TRUE(document.insertText(QStringLiteral("B3"), QStringLiteral("τρίτη")));
    DocxDocument again;
    // Goes through bytes in memory, so the refilled document is parsed anew without writing beside
    // the shared fixture file.
    ASSERT_TRUE(again.openBytes(*document.toBytes()));
    EXPECT_EQ(again.cellText(QStringLiteral("B3")), QStringLiteral("τρίτη"));
}

// A filled worksheet in which the office suite typed at the very start of two answer cells: the
// typed runs stand before the bookmarks, in the same paragraph ("Σημείωση: ") and as a line of its
// own ("Πρώτα" and a line break). Each answer cell is read whole.
TEST(WorksheetFromTheOfficeSuite, KeepsWhatWasTypedBeforeAnAnswersBookmark)
{
    DocxDocument document;
    DocxError error;
    ASSERT_TRUE(
        document.open(testenv::fixturesDir() + QStringLiteral("/docx/typed_before_answers.docx"), &error))
        << error.message.toStdString();
    // Three blanks follow the colon: one ends the typed "Σημείωση: " and two begin the answer
    // itself. Joining the runs must neither trim nor merge them.
    EXPECT_EQ(
        document.cellText(QStringLiteral("B1")), QStringLiteral("Σημείωση:   Άρχοντες & <πρυτάνεις>  "));
    // The typed line's break becomes the first \n, so the cell reads as three lines though the
    // answer had two.
    EXPECT_EQ(
        document.cellText(QStringLiteral("B2")), QStringLiteral("Πρώτα\nπρώτη γραμμή\nδεύτερη\tγραμμή"));
    EXPECT_EQ(document.cellText(QStringLiteral("B3")), QString());
    // What the bookmarks themselves enclose is without the typed text.
    EXPECT_EQ(document.bookmarkText(QStringLiteral("B1")), QStringLiteral("  Άρχοντες & <πρυτάνεις>  "));
}

TEST(WorksheetFilling, TextTypedAtABookmarkTakesTheFormattingAroundIt)
{
    // A cell whose paragraph mark is bold and italic: typed text is bold and italic too; a revision mark
    // on the paragraph mark is not carried over.
    const QByteArray body
        = R"(<w:tbl><w:tr><w:tc><w:p><w:pPr><w:rPr><w:ins w:id="9" w:author="a"/><w:b/><w:i/>)"
          R"(</w:rPr></w:pPr><w:bookmarkStart w:id="1" w:name="B1"/><w:bookmarkEnd w:id="1"/></w:p>)"
          R"(</w:tc></w:tr></w:tbl><w:p/>)";
    DocxDocument document;
    // The package is made from raw XML because the test needs a paragraph mark with chosen
    // properties, among them a revision mark.
    ASSERT_TRUE(document.openBytes(docxtest::packageWithDocumentXml(docxtest::documentXmlWithBody(body))));
    ASSERT_TRUE(document.insertText(QStringLiteral("B1"), QStringLiteral("έντονα")));
    const std::optional<QByteArray> bytes = document.toBytes();
    ASSERT_TRUE(bytes.has_value());
    pugi::xml_document xml;
    ASSERT_TRUE(docxtest::parsePart(*bytes, QStringLiteral("word/document.xml"), xml));
    // The cell starts without any run, so the first one found is the one insertText made. The w:
    // prefix is simply part of the name, as pugixml does not resolve namespaces.
    const pugi::xml_node run = xml.select_node("//w:tc/w:p/w:r").node();
    ASSERT_TRUE(run);
    EXPECT_TRUE(run.child("w:rPr").child("w:b"));
    EXPECT_TRUE(run.child("w:rPr").child("w:i"));
    // A missing w:rPr would also pass this line, since pugixml returns an empty node for any child
    // of an empty node; the two checks above rule that out.
    EXPECT_FALSE(run.child("w:rPr").child("w:ins"));
    EXPECT_STREQ(run.child("w:t").child_value(), "έντονα");
    // Without this attribute a reader may drop blanks at the ends of the text. It is expected even
    // here, where "έντονα" has none.
    EXPECT_STREQ(run.child("w:t").attribute("xml:space").value(), "preserve");
}

} // namespace
