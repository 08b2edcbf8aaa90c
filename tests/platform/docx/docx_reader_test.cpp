// Reading bookmarked text out of documents as word processors write them, and typing at bookmarks that
// stand in the less usual places.

#include "platform/docx/docx_document.h"
#include "tests/platform/docx/docx_test_support.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Wraps a fragment of body XML in a document and a package and opens it, so a case needs to spell
// out just its paragraphs and tables. The check is an EXPECT because googletest's ASSERT macros
// need a function returning void; after a failed open the caller still gets the document and goes
// on to its own checks.
DocxDocument openBody(const QByteArray &body)
{
    DocxDocument document;
    DocxError error;
    EXPECT_TRUE(document.openBytes(docxtest::packageWithDocumentXml(docxtest::documentXmlWithBody(body)),
        QStringLiteral("test.docx"), &error))
        << error.message.toStdString();
    return document;
}

// Puts the content in the first cell of a one-row table. The second cell holds other text that
// none of the expected values contain, so a reader that runs past the end of the bookmark's cell
// fails the comparison. The content must be block level, paragraphs or bookmark marks, because it
// lands directly inside the cell element.
QByteArray cell(const QByteArray &content)
{
    return "<w:tbl><w:tr><w:tc>" + content
        + "</w:tc><w:tc><w:p><w:r><w:t>άλλο κελί</w:t></w:r></w:p></w:tc>"
          "</w:tr></w:tbl><w:p/>";
}

// A point bookmark: its end follows its start at once, so B1 encloses no text and just its place
// counts. A body that uses this mark must not give id 1 to another bookmark, since start and end
// are paired by id.
const QByteArray kMark = R"(<w:bookmarkStart w:id="1" w:name="B1"/><w:bookmarkEnd w:id="1"/>)";

struct CellCase
{
    // Tells the reader of the table what the case covers. The test's own name is built from the
    // case's index, as googletest takes no spaces or punctuation in names.
    const char *what;
    QByteArray body;
    QString expected;
};

class CellText : public ::testing::TestWithParam<CellCase>
{
};

// Opens the case's body and asks for the text of the cell that B1 stands in. B1 mostly encloses
// nothing here, so a reader that returned the bookmark's own text would fail.
TEST_P(CellText, ReadsTheWholeCellOfTheBookmark)
{
    DocxDocument document = openBody(GetParam().body);
    DocxError error;
    const std::optional<QString> text = document.cellText(QStringLiteral("B1"), &error);
    // Stops the test when there is no text, because the next line dereferences the optional.
    ASSERT_TRUE(text.has_value()) << error.message.toStdString();
    EXPECT_EQ(*text, GetParam().expected);
}

// Paragraphs are joined by one line break each, empty ones included: "ένα", an empty paragraph and
// "δύο" give two breaks in a row, and the empty paragraph after the nested table gives the break
// that ends "έξω\nμέσα\n". Columns count from 0 and follow the grid, not the cells: in the last
// case the first cell spans columns 0 and 1, so column 2 is the row's second cell, while in the
// case before it column 1 is the second cell because nothing spans.
INSTANTIATE_TEST_SUITE_P(Documents, CellText,
    ::testing::Values(CellCase { "paragraphs of the cell joined by line breaks",
                          cell("<w:p>" + kMark
                              + "<w:r><w:t>ένα</w:t></w:r></w:p><w:p/><w:p><w:r><w:t>δύο</w:t></w:r></w:p>"),
                          QStringLiteral("ένα\n\nδύο") },
        CellCase { "text typed at the start of the cell, before the bookmark, kept",
            cell("<w:p><w:r><w:t xml:space=\"preserve\">πριν </w:t></w:r>" + kMark
                + "<w:r><w:t>μετά</w:t></w:r></w:p>"),
            QStringLiteral("πριν μετά") },
        CellCase { "a paragraph typed before the bookmark's paragraph kept",
            cell("<w:p><w:r><w:t>πριν</w:t></w:r></w:p><w:p>" + kMark + "<w:r><w:t>μετά</w:t></w:r></w:p>"),
            QStringLiteral("πριν\nμετά") },
        CellCase { "runs, tabs, line breaks and carriage returns",
            cell("<w:p>" + kMark
                + "<w:r><w:t>α</w:t><w:tab/><w:t>β</w:t></w:r><w:r><w:br/><w:t>γ</w:t><w:cr/><w:t>δ</w:t>"
                  "</w:r></w:p>"),
            QStringLiteral("α\tβ\nγ\nδ") },
        CellCase { "blanks-only text kept",
            cell("<w:p>" + kMark + "<w:r><w:t xml:space=\"preserve\">   </w:t></w:r></w:p>"),
            QStringLiteral("   ") },
        CellCase { "deleted revisions left out, inserted kept",
            cell("<w:p>" + kMark
                + "<w:del w:id=\"5\" w:author=\"x\"><w:r><w:delText>παλιό</w:delText></w:r></w:del>"
                  "<w:ins w:id=\"6\" w:author=\"x\"><w:r><w:t>νέο</w:t></w:r></w:ins></w:p>"),
            QStringLiteral("νέο") },
        CellCase { "field code left out, its result kept",
            cell("<w:p>" + kMark
                + "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> DATE </w:instrText>"
                  "</w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>5/3/2001</w:t></w:r>"
                  "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"),
            QStringLiteral("5/3/2001") },
        CellCase { "text inside links and content controls",
            cell("<w:p>" + kMark
                + "<w:hyperlink w:anchor=\"x\"><w:r><w:t>σύνδεσμος</w:t></w:r></w:hyperlink><w:sdt>"
                  "<w:sdtContent><w:r><w:t>+πεδίο</w:t></w:r></w:sdtContent></w:sdt></w:p>"),
            QStringLiteral("σύνδεσμος+πεδίο") },
        CellCase { "text boxes anchored in the cell left out",
            cell("<w:p>" + kMark
                + "<w:r><w:t>κείμενο</w:t><w:pict><w:txbxContent><w:p><w:r><w:t>πλαίσιο</w:t></w:r></w:p>"
                  "</w:txbxContent></w:pict></w:r></w:p>"),
            QStringLiteral("κείμενο") },
        CellCase { "bookmark between the cell's paragraphs",
            cell(kMark + "<w:p><w:r><w:t>α</w:t></w:r></w:p><w:p><w:r><w:t>β</w:t></w:r></w:p>"),
            QStringLiteral("α\nβ") },
        CellCase { "table nested in the cell",
            cell("<w:p>" + kMark
                + "<w:r><w:t>έξω</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p><w:r><w:t>μέσα</w:t></w:r></w:p>"
                  "</w:tc></w:tr></w:tbl><w:p/>"),
            QStringLiteral("έξω\nμέσα\n") },
        CellCase { "bookmark over whole cells in the row, by column",
            R"(<w:tbl><w:tr><w:bookmarkStart w:id="1" w:name="B1" w:colFirst="1" w:colLast="1"/>)"
            R"(<w:tc><w:p><w:r><w:t>πρώτο</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>δεύτερο</w:t></w:r></w:p>)"
            R"(</w:tc><w:bookmarkEnd w:id="1"/></w:tr></w:tbl><w:p/>)",
            QStringLiteral("δεύτερο") },
        CellCase { "bookmark over whole cells in the table, by grid column after a span",
            R"(<w:tbl><w:bookmarkStart w:id="1" w:name="B1" w:colFirst="2" w:colLast="2"/><w:tr>)"
            R"(<w:tc><w:tcPr><w:gridSpan w:val="2"/></w:tcPr><w:p><w:r><w:t>διπλό</w:t></w:r></w:p></w:tc>)"
            R"(<w:tc><w:p><w:r><w:t>τρίτη στήλη</w:t></w:r></w:p></w:tc></w:tr><w:bookmarkEnd w:id="1"/>)"
            R"(</w:tbl><w:p/>)",
            QStringLiteral("τρίτη στήλη") }),
    [](const ::testing::TestParamInfo<CellCase> &info) { return "Case" + std::to_string(info.index); });

// A prefix is just a local name for a namespace, so a document that binds x to the
// WordprocessingML address means the same as one that uses w. Reading, finding the bookmark and
// typing must all work from the binding instead of the literal "w:".
TEST(DocxReading, PartsBoundToAnotherPrefixReadTheSame)
{
    const QByteArray xml
        = R"(<?xml version="1.0"?><x:document )"
          R"(xmlns:x="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><x:body>)"
          R"(<x:tbl><x:tr><x:tc><x:p><x:bookmarkStart x:id="3" x:name="B1"/><x:bookmarkEnd x:id="3"/>)"
          R"(<x:r><x:t>ένα</x:t></x:r></x:p></x:tc></x:tr></x:tbl><x:p/></x:body></x:document>)";
    DocxDocument document;
    ASSERT_TRUE(document.openBytes(docxtest::packageWithDocumentXml(xml)));
    // The line break at the end of the typed text must become a break element inside the
    // bookmark's paragraph, not a new paragraph. The old text then follows it, which gives
    // "νέο\nένα".
    ASSERT_TRUE(document.insertText(QStringLiteral("B1"), QStringLiteral("νέο\n")));
    EXPECT_EQ(document.cellText(QStringLiteral("B1")), QStringLiteral("νέο\nένα"));

    // What was typed is written under the part's own prefix.
    pugi::xml_document written;
    // Looks at the written XML itself, because reading it back through the same class would not
    // show which prefix was used. pugixml keeps the prefix as part of an element's name, so w:r
    // and x:r are counted apart.
    ASSERT_TRUE(docxtest::parsePart(*document.toBytes(), QStringLiteral("word/document.xml"), written));
    EXPECT_EQ(docxtest::countElements(written, "w:r"), 0);
    EXPECT_EQ(docxtest::countElements(written, "x:br"), 1);
    // One run was there before and one was added, so the typed word and its break share a single
    // new run.
    EXPECT_EQ(docxtest::countElements(written, "x:r"), 2);
}

// The package has no word/document.xml, so opening works just when the reader follows the
// officeDocument relationship in _rels/.rels. The target starts with a slash, meaning the package
// root, while the zip entry is stored without one; the two have to be matched up.
TEST(DocxReading, TheMainPartIsTheOneThePackageRelationsName)
{
    const QByteArray relations
        = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="r" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
          R"(Target="/word/document2.xml"/></Relationships>)";
    const QByteArray body = docxtest::documentXmlWithBody(
        R"(<w:p><w:bookmarkStart w:id="0" w:name="orml9"/><w:bookmarkEnd w:id="0"/></w:p>)");
    DocxDocument document;
    DocxError error;
    ASSERT_TRUE(document.openBytes(
        docxtest::zipOf({ { QStringLiteral("[Content_Types].xml"), docxtest::kContentTypes },
            { QStringLiteral("_rels/.rels"), relations }, { QStringLiteral("word/document2.xml"), body } }),
        {}, &error))
        << error.message.toStdString();
    // Finding the bookmark shows that the part named by the relationship was the one parsed, which
    // a successful open alone would not prove.
    EXPECT_TRUE(document.hasBookmark(QStringLiteral("orml9")));
}

struct BookmarkCase
{
    const char *what;
    QByteArray body;
    QString expected;
};

class BookmarkText : public ::testing::TestWithParam<BookmarkCase>
{
};

// Checks the text between a bookmark's start and end, unlike the cell tests, which take in the
// whole cell around it. The test asks for "Date", so each body has to give that name to the
// bookmark under test.
TEST_P(BookmarkText, ReadsWhatTheBookmarkEncloses)
{
    DocxDocument document = openBody(GetParam().body);
    EXPECT_EQ(document.bookmarkText(QStringLiteral("Date")), GetParam().expected);
}

// The end is found by id, not by taking the first one that comes: with bookmarks 4 and 5 open
// together, the end of 5 comes after "α", yet Date has id 4 and runs on to "αβ". Text marked "έξω"
// lies beyond the end and must stay out. A start without an end gives empty text instead of the
// rest of the paragraph.
INSTANTIATE_TEST_SUITE_P(Documents, BookmarkText,
    ::testing::Values(BookmarkCase { "a point",
                          R"(<w:p><w:bookmarkStart w:id="4" w:name="Date"/><w:bookmarkEnd w:id="4"/>)"
                          R"(<w:r><w:t>έξω</w:t></w:r></w:p>)",
                          QString() },
        BookmarkCase { "text over several runs",
            R"(<w:p><w:r><w:t xml:space="preserve">Ημερομηνία: </w:t></w:r><w:bookmarkStart w:id="4" )"
            R"(w:name="Date"/><w:r><w:t>12/11</w:t></w:r><w:r><w:t>/2001</w:t></w:r><w:bookmarkEnd w:id="4"/>)"
            R"(<w:r><w:t>έξω</w:t></w:r></w:p>)",
            QStringLiteral("12/11/2001") },
        BookmarkCase { "text over two paragraphs",
            R"(<w:p><w:bookmarkStart w:id="4" w:name="Date"/><w:r><w:t>α</w:t></w:r></w:p>)"
            R"(<w:p><w:r><w:t>β</w:t></w:r><w:bookmarkEnd w:id="4"/><w:r><w:t>έξω</w:t></w:r></w:p>)",
            QStringLiteral("α\nβ") },
        BookmarkCase { "an end that another bookmark shares the place of",
            R"(<w:p><w:bookmarkStart w:id="4" w:name="Date"/><w:bookmarkStart w:id="5" w:name="Name"/>)"
            R"(<w:r><w:t>α</w:t></w:r><w:bookmarkEnd w:id="5"/><w:r><w:t>β</w:t></w:r><w:bookmarkEnd w:id="4"/>)"
            R"(</w:p>)",
            QStringLiteral("αβ") },
        BookmarkCase { "no end at all",
            R"(<w:p><w:bookmarkStart w:id="4" w:name="Date"/><w:r><w:t>α</w:t></w:r></w:p>)", QString() }),
    [](const ::testing::TestParamInfo<BookmarkCase> &info) { return "Case" + std::to_string(info.index); });

struct InsertCase
{
    const char *what;
    QByteArray body;
    QString cellText; // of B1's whole cell after typing "Χ"
    QString bookmarkText; // of B1 after typing "Χ"
};

class InsertAtBookmark : public ::testing::TestWithParam<InsertCase>
{
};

// Typing at a bookmark must leave the text inside it, so that a later lookup by the same name
// finds what was typed. Cell text and bookmark text are both compared: the first shows where the
// letter landed, the second that the bookmark grew around it.
TEST_P(InsertAtBookmark, TypedTextIsFoundAgainThroughTheBookmark)
{
    DocxDocument document = openBody(GetParam().body);
    DocxError error;
    ASSERT_TRUE(document.insertText(QStringLiteral("B1"), QStringLiteral("Χ"), &error))
        << error.message.toStdString();

    // The same after a trip through the file.
    DocxDocument saved;
    // Opens the bytes just written as a second document, which shares no state with the first. If
    // the change lived in memory alone, the first document would pass and this one would fail.
    ASSERT_TRUE(saved.openBytes(*document.toBytes(), {}, &error)) << error.message.toStdString();
    // Goes through pointers, so neither document is copied into the list, and the same
    // expectations serve for both.
    for (const DocxDocument *doc : { &document, &saved }) {
        EXPECT_EQ(doc->cellText(QStringLiteral("B1")), GetParam().cellText);
        EXPECT_EQ(doc->bookmarkText(QStringLiteral("B1")), GetParam().bookmarkText);
    }
}

// Text goes in at the start of what the bookmark encloses, so "παλιό" becomes "Χπαλιό". A point
// between paragraphs types into the paragraph that follows, giving "Χα" with no line break; with
// no paragraph after it, a new one is made and the cell reads "α\nΧ". A bookmark over a whole cell
// takes the text at the start of that cell and still covers it all.
INSTANTIATE_TEST_SUITE_P(Documents, InsertAtBookmark,
    ::testing::Values(InsertCase { "a point in the cell's paragraph",
                          cell("<w:p>" + kMark + "<w:r><w:t>ύστερα</w:t></w:r></w:p>"),
                          QStringLiteral("Χύστερα"), QStringLiteral("Χ") },
        InsertCase { "a bookmark that already encloses text",
            cell(R"(<w:p><w:bookmarkStart w:id="1" w:name="B1"/><w:r><w:t>παλιό</w:t></w:r>)"
                 R"(<w:bookmarkEnd w:id="1"/></w:p>)"),
            QStringLiteral("Χπαλιό"), QStringLiteral("Χπαλιό") },
        InsertCase { "a point between the cell's paragraphs",
            cell(kMark + "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t>α</w:t></w:r></w:p>"),
            QStringLiteral("Χα"), QStringLiteral("Χ") },
        InsertCase { "a point after the cell's last paragraph",
            cell("<w:p><w:r><w:t>α</w:t></w:r></w:p>" + kMark), QStringLiteral("α\nΧ"), QStringLiteral("Χ") },
        InsertCase { "a bookmark over a whole cell",
            R"(<w:tbl><w:tr><w:bookmarkStart w:id="1" w:name="B1" w:colFirst="0" w:colLast="0"/>)"
            R"(<w:tc><w:p><w:r><w:t>α</w:t></w:r></w:p></w:tc><w:bookmarkEnd w:id="1"/></w:tr></w:tbl><w:p/>)",
            QStringLiteral("Χα"), QStringLiteral("Χα") }),
    [](const ::testing::TestParamInfo<InsertCase> &info) { return "Case" + std::to_string(info.index); });

TEST(DocxTyping, BookmarksBetweenParagraphsKeepTheirOrderWhateverOrderTheyAreFilledIn)
{
    // Two point bookmarks stand side by side in front of one paragraph, so text typed at either of
    // them ends up ahead of the same "α".
    const QByteArray body = cell(R"(<w:bookmarkStart w:id="1" w:name="B1"/><w:bookmarkEnd w:id="1"/>)"
                                 R"(<w:bookmarkStart w:id="2" w:name="B2"/><w:bookmarkEnd w:id="2"/>)"
                                 "<w:p><w:r><w:t>α</w:t></w:r></w:p>");
    // Filling B2 first is the harder order: the paragraph then already starts with "Ψ", and "Χ"
    // has to go in front of it. Putting B1's text directly before "α" would give "ΨΧα".
    for (const bool firstFirst : { true, false }) {
        SCOPED_TRACE(firstFirst ? "B1 first" : "B2 first");
        DocxDocument document = openBody(body);
        const QStringList order = firstFirst ? QStringList { QStringLiteral("B1"), QStringLiteral("B2") }
                                             : QStringList { QStringLiteral("B2"), QStringLiteral("B1") };
        for (const QString &name : order)
            ASSERT_TRUE(document.insertText(
                name, name == QLatin1String("B1") ? QStringLiteral("Χ") : QStringLiteral("Ψ")));
        // The list follows the order in the document, so a swap made while moving the bookmarks
        // into the paragraph would show here even if the text came out right.
        EXPECT_EQ(document.bookmarks(), QStringList({ QStringLiteral("B1"), QStringLiteral("B2") }));
        EXPECT_EQ(document.cellText(QStringLiteral("B1")), QStringLiteral("ΧΨα"));
        // Each reads the whole cell.
        EXPECT_EQ(document.cellText(QStringLiteral("B2")), QStringLiteral("ΧΨα"));
        // With the two texts side by side in one paragraph, each bookmark must still enclose its
        // own letter and not its neighbour's.
        EXPECT_EQ(document.bookmarkText(QStringLiteral("B1")), QStringLiteral("Χ"));
        EXPECT_EQ(document.bookmarkText(QStringLiteral("B2")), QStringLiteral("Ψ"));
    }
}

// What follows the bookmark here is a table, not a paragraph that could take the text. A run
// cannot stand directly in the body, so a paragraph has to be made for it, and it must not end up
// inside the table's first cell.
TEST(DocxTyping, ABookmarkBeforeATableGetsAParagraphOfItsOwn)
{
    DocxDocument document = openBody(R"(<w:bookmarkStart w:id="1" w:name="Name"/><w:bookmarkEnd w:id="1"/>)"
                                     "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>κελί</w:t></w:r></w:p></w:tc></w:tr>"
                                     "</w:tbl><w:p/>");
    ASSERT_TRUE(document.insertText(QStringLiteral("Name"), QStringLiteral("Μαρία")));
    EXPECT_EQ(document.bookmarkText(QStringLiteral("Name")), QStringLiteral("Μαρία"));
    pugi::xml_document xml;
    ASSERT_TRUE(docxtest::parsePart(*document.toBytes(), QStringLiteral("word/document.xml"), xml));
    // XPath positions count from 1. The new paragraph must come first and the table right after
    // it, which also shows that no bookmark mark is left loose between them or ahead of them in
    // the body.
    EXPECT_STREQ(xml.select_node("//w:body/*[1]").node().name(), "w:p");
    EXPECT_STREQ(xml.select_node("//w:body/*[2]").node().name(), "w:tbl");
}

} // namespace
