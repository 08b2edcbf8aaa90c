// The template builder: what it writes for a description, and the descriptions it refuses.

#include "platform/docx/docx_document.h"
#include "platform/docx/docx_template_builder.h"
#include "tests/platform/docx/docx_test_support.h"
#include "tests/support/test_env.h"

#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The first row's only cell spans two columns, so rows of one, two and two cells all cover a grid
// of two. Just the last row has bookmarks: B1 in a cell without text, B2 in one that already has
// some. The tests below count on this: two bookmark ids, two gridCol elements and a gridSpan of 2.
DocxTable answerTable()
{
    DocxTable table;
    table.rows = { { { QStringLiteral("περιμετρική διάταξη κιόνων"), {}, true, 2 } },
        { { QStringLiteral("ναός του Απόλλωνα"), {} }, { QStringLiteral("ναός της Αρτέμιδας"), {} } },
        { { QString(), QStringLiteral("B1") }, { QStringLiteral("(συμπλήρωσε)"), QStringLiteral("B2") } } };
    return table;
}

TEST(DocxTemplateBuilder, WritesACompletePackage)
{
    DocxTemplateBuilder builder;
    builder.setDocumentTitle(QStringLiteral("Εργασία 16"))
        .addTitle(QStringLiteral("Εργασίες"), QStringLiteral("orml16"));
    const std::optional<QByteArray> docx = builder.addTable(answerTable()).build();
    ASSERT_TRUE(docx.has_value());
    const auto package = DocxPackage::fromBytes(*docx);
    ASSERT_TRUE(package.has_value());
    EXPECT_EQ(package->partNames().first(), QStringLiteral("[Content_Types].xml"));
    for (const QString &part : { QStringLiteral("_rels/.rels"), QStringLiteral("word/document.xml"),
             QStringLiteral("word/styles.xml"), QStringLiteral("word/settings.xml"),
             QStringLiteral("word/_rels/document.xml.rels"), QStringLiteral("docProps/core.xml"),
             QStringLiteral("docProps/app.xml") }) {
        EXPECT_TRUE(package->contains(part)) << part.toStdString();
    }
    pugi::xml_document types;
    ASSERT_TRUE(docxtest::parsePart(*docx, QStringLiteral("[Content_Types].xml"), types));
    for (const char *part : { "/word/document.xml", "/word/styles.xml", "/word/settings.xml",
             "/docProps/core.xml", "/docProps/app.xml" }) {
        EXPECT_TRUE(types.select_node((std::string("//Override[@PartName='") + part + "']").c_str())) << part;
    }
    pugi::xml_document core;
    ASSERT_TRUE(docxtest::parsePart(*docx, QStringLiteral("docProps/core.xml"), core));
    // The document title goes into the core properties and is apart from addTitle's text, which is
    // Εργασίες here.
    EXPECT_STREQ(core.select_node("//dc:title").node().child_value(), "Εργασία 16");
    pugi::xml_document styles;
    ASSERT_TRUE(docxtest::parsePart(*docx, QStringLiteral("word/styles.xml"), styles));
    for (const char *style : { "Normal", "Title", "Heading1", "TableGrid" })
        EXPECT_TRUE(styles.select_node((std::string("//w:style[@w:styleId='") + style + "']").c_str()))
            << style;
}

TEST(DocxTemplateBuilder, PutsEachCellBookmarkFirstInItsCell)
{
    DocxTemplateBuilder builder;
    const std::optional<QByteArray> docx = builder.addTable(answerTable()).build();
    ASSERT_TRUE(docx.has_value());
    pugi::xml_document xml;
    ASSERT_TRUE(docxtest::parsePart(*docx, QStringLiteral("word/document.xml"), xml));
    for (const char *name : { "B1", "B2" }) {
        const pugi::xml_node start
            = xml.select_node((std::string("//w:bookmarkStart[@w:name='") + name + "']").c_str()).node();
        ASSERT_TRUE(start) << name;
        EXPECT_STREQ(start.parent().name(), "w:p");
        EXPECT_STREQ(start.parent().parent().name(), "w:tc");
        // No sibling of any kind may come before the bookmark in its paragraph. The next check
        // looks only for an earlier w:p, so cell properties may still precede the paragraph.
        EXPECT_EQ(start.previous_sibling(), pugi::xml_node()) << name;
        EXPECT_EQ(start.parent().previous_sibling("w:p"), pugi::xml_node()) << name;
    }
    // A template cell's own text follows the bookmark and reads as the cell's text until an answer comes.
    DocxDocument document;
    ASSERT_TRUE(document.openBytes(*docx));
    EXPECT_EQ(document.cellText(QStringLiteral("B2")), QStringLiteral("(συμπλήρωσε)"));

    // Bookmark ids are unique; the grid has two columns and the first row spans both.
    QSet<QString> ids;
    // A repeated id collapses in the set, so a size of 2 for the two bookmarks means that their
    // ids differ.
    for (const pugi::xpath_node &start : xml.select_nodes("//w:bookmarkStart"))
        ids.insert(QString::fromUtf8(start.node().attribute("w:id").value()));
    EXPECT_EQ(ids.size(), 2);
    EXPECT_EQ(xml.select_nodes("//w:tblGrid/w:gridCol").size(), 2u);
    EXPECT_EQ(xml.select_node("//w:tr[1]/w:tc/w:tcPr/w:gridSpan").node().attribute("w:val").as_int(), 2);
    // A table may not end the body.
    EXPECT_STREQ(xml.select_node("//w:body/w:sectPr").node().previous_sibling().name(), "w:p");
}

TEST(DocxTemplateBuilder, PlacesAFieldsBookmarkAfterItsLabel)
{
    DocxTemplateBuilder builder;
    builder.addField(QStringLiteral("Ημερομηνία: "), QStringLiteral("Date"));
    DocxDocument document;
    ASSERT_TRUE(document.openBytes(*builder.build()));
    ASSERT_TRUE(document.insertText(QStringLiteral("Date"), QStringLiteral("12/11/2001")));
    pugi::xml_document xml;
    ASSERT_TRUE(docxtest::parsePart(*document.toBytes(), QStringLiteral("word/document.xml"), xml));
    QString text;
    // The text of the runs is joined first, so the check holds however label and answer are split
    // among w:t elements.
    for (const pugi::xpath_node &t : xml.select_nodes("//w:t"))
        text += QString::fromUtf8(t.node().child_value());
    EXPECT_EQ(text, QStringLiteral("Ημερομηνία: 12/11/2001"));
}

TEST(DocxTemplateBuilder, TheSameDescriptionGivesTheSameFile)
{
    // Each call starts from a new builder, so anything in the output that varies between two runs,
    // such as a random id, breaks the equality of the bytes.
    const auto build = [] {
        DocxTemplateBuilder builder;
        builder.addTitle(QStringLiteral("Εργασία"), QStringLiteral("orml1")).addTable(answerTable());
        return *builder.build();
    };
    EXPECT_EQ(build(), build());
}

struct InvalidCase
{
    const char *what;
    DocxTemplateBuilder builder;
};

TEST(DocxTemplateBuilder, RefusesDescriptionsThatCannotBecomeADocument)
{
    // One cell without text, so the bookmark is the only thing that a refusal can rest on.
    const auto cellWith = [](const QString &bookmark) {
        DocxTable table;
        table.rows = { { { QString(), bookmark } } };
        return table;
    };
    DocxTable noRows;
    DocxTable emptyRow;
    emptyRow.rows = { {} };
    DocxTable tooFewWidths = answerTable();
    tooFewWidths.columnWidths = { 4000 };

    // Each builder is described through cases.back() right after its push_back, before the next
    // push_back can move the elements.
    std::vector<InvalidCase> cases;
    cases.push_back({ "empty-named bookmark", {} });
    // A name of one blank, not an empty string: in a cell, an empty name stands for no bookmark,
    // as in the first rows of answerTable.
    cases.back().builder.addParagraph({ QStringLiteral("x"), QStringLiteral(" ") });
    cases.push_back({ "name starting with a digit", {} });
    cases.back().builder.addTable(cellWith(QStringLiteral("1B")));
    cases.push_back({ "name with a blank", {} });
    cases.back().builder.addField(QStringLiteral("Όνομα"), QStringLiteral("Ονομα μαθητή"));
    cases.push_back({ "name longer than 40", {} });
    // One character past the limit, so an off-by-one in the length check shows.
    cases.back().builder.addTable(cellWith(QStringLiteral("B").repeated(41)));
    cases.push_back({ "the same bookmark twice, cases aside", {} });
    // The two names are in different tables and differ only in case, so the check has to cover the
    // whole document and ignore case.
    cases.back().builder.addTable(cellWith(QStringLiteral("B1"))).addTable(cellWith(QStringLiteral("b1")));
    cases.push_back({ "a table without rows", {} });
    cases.back().builder.addTable(noRows);
    cases.push_back({ "a row without cells", {} });
    cases.back().builder.addTable(emptyRow);
    cases.push_back({ "fewer widths than columns", {} });
    cases.back().builder.addTable(tooFewWidths);

    // The cases share one path, so a file left by one refused save would also fail the cases after
    // it.
    const QString dir = testenv::freshDir(QStringLiteral("invalid-template"));
    for (const InvalidCase &invalid : cases) {
        SCOPED_TRACE(invalid.what);
        DocxError error;
        EXPECT_FALSE(invalid.builder.build(&error).has_value());
        EXPECT_EQ(error.code, DocxErrorCode::InvalidTemplate);
        EXPECT_FALSE(error.message.isEmpty());
        const QString path = dir + QStringLiteral("/orml1.docx");
        // A refused save leaves no file behind, not even an empty one, and save can be called
        // without a place for the error.
        EXPECT_FALSE(invalid.builder.save(path));
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

} // namespace
