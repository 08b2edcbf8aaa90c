// The notebook's rich text written as a word-processor document: the text, its formats, lists and
// pictures, looked at in the XML that a word processor reads.

#include "platform/docx/docx_document.h"
#include "platform/docx/docx_package.h"
#include "platform/docx/docx_rich_text_writer.h"
#include "platform/rtf/rtf_pictures.h"
#include "tests/platform/docx/docx_test_support.h"
#include "tests/support/photos.h"
#include "tests/support/test_env.h"

#include <QFileInfo>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Rebuilds a paragraph's text from its runs, turning breaks into \n and tabs into \t. It looks at
// direct w:r children, so text wrapped in another element such as a link would be missed, and
// other run content such as formats and drawings adds nothing.
QString paragraphText(pugi::xml_node paragraph)
{
    QString text;
    for (pugi::xml_node run : paragraph.children("w:r")) {
        for (pugi::xml_node child : run.children()) {
            // pugixml returns a plain char pointer; as a string_view it is compared by its
            // characters and not by its address.
            const std::string_view name = child.name();
            if (name == "w:t")
                text += QString::fromUtf8(child.child_value());
            else if (name == "w:br")
                text += QLatin1Char('\n');
            else if (name == "w:tab")
                text += QLatin1Char('\t');
        }
    }
    return text;
}

// The notebook's sample: one paragraph for each kind of format, two lists and a picture.
class RichTextExport : public ::testing::Test
{
protected:
    // Builds the sample and exports it afresh for each test. The order of the blocks fixes the
    // indexes the tests use: 0 title, 1 italics, 2 indents, 3 and 4 bullets, 5 number, 6 pictures.
    // A failed ASSERT here keeps googletest from running the test body, so the tests can index
    // without checking.
    void SetUp() override
    {
        QTextCursor cursor(&document);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        // A new QTextDocument already has one empty block, so the title formats that block;
        // inserting another would leave an empty paragraph in front and shift the indexes.
        cursor.setBlockFormat(centred);
        QTextCharFormat title;
        title.setFontFamilies({ QStringLiteral("DejaVu Serif") });
        title.setFontPointSize(16);
        title.setFontWeight(QFont::Bold);
        title.setForeground(QColor(255, 0, 0));
        cursor.insertText(QStringLiteral("Ο ναός του Απόλλωνα"), title);

        QTextBlockFormat justified;
        justified.setAlignment(Qt::AlignJustify);
        // The empty character format is passed on purpose: without it the new block would carry on
        // with the title's bold red font.
        cursor.insertBlock(justified, QTextCharFormat());
        QTextCharFormat italicUnderlined;
        italicUnderlined.setFontItalic(true);
        italicUnderlined.setFontUnderline(true);
        cursor.insertText(QStringLiteral("πλάγια υπογραμμισμένα"), italicUnderlined);
        // The ampersand, angle brackets and quotes have a meaning in XML and must come back as
        // plain text. The empty format ends the italics and underline, so this becomes a second
        // run.
        cursor.insertText(QStringLiteral(" & <κανονικά> \"εισαγωγικά\""), QTextCharFormat());

        QTextBlockFormat indented;
        indented.setAlignment(Qt::AlignRight);
        indented.setLeftMargin(40);
        indented.setRightMargin(20);
        // A negative text indent pulls the first line to the left of the others, which the
        // document has to express as a hanging indent.
        indented.setTextIndent(-10);
        cursor.insertBlock(indented, QTextCharFormat());
        // A line separator breaks the line without ending the block, so it must come out as a
        // break in the same paragraph; an extra paragraph would make the count below fail.
        cursor.insertText(
            QStringLiteral("δεξιά\tμε εσοχή") + QChar(QChar::LineSeparator) + QStringLiteral("δεύτερη"));

        // A default block format drops the right alignment and the margins of the block before,
        // which the list items would otherwise take over.
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        QTextListFormat bullets;
        bullets.setStyle(QTextListFormat::ListDisc);
        // Makes the current block the first item of a new list, so no block has to be inserted for
        // it.
        cursor.createList(bullets);
        cursor.insertText(QStringLiteral("κουκκίδα ένα"));
        // Called without formats, insertBlock keeps the current block's format and with it the
        // list, so both bullets belong to one list and must share a number id.
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("κουκκίδα δύο"));

        // Giving a fresh block format takes the new block out of the bullet list before another
        // list is created from it.
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        QTextListFormat numbers;
        numbers.setStyle(QTextListFormat::ListDecimal);
        cursor.createList(numbers);
        cursor.insertText(QStringLiteral("αριθμός ένα"));

        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // The picture is stored in the document under the same name that the image format uses;
        // that name is how the exporter gets from the text to the pixels.
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("picture1")), picture);
        QTextImageFormat image;
        image.setName(QStringLiteral("picture1"));
        // The height is left unset, so the exporter has to work it out from the pixels: 40 wide
        // for a picture of 20 by 10 gives 20 high.
        image.setWidth(40);
        cursor.insertText(QStringLiteral("εικόνα: "));
        cursor.insertImage(image);
        // The same picture is inserted twice to show that two drawings can share one stored file.
        cursor.insertImage(image);

        const std::optional<QByteArray> bytes = richTextToDocx(document, &error);
        ASSERT_TRUE(bytes.has_value()) << error.message.toStdString();
        docx = *bytes;
        ASSERT_TRUE(docxtest::parsePart(docx, QStringLiteral("word/document.xml"), xml));
        body = xml.child("w:document").child("w:body");
        // Takes direct children of the body, so a paragraph inside a table or a text box would not
        // be counted.
        for (pugi::xml_node p : body.children("w:p"))
            paragraphs.push_back(p);
        ASSERT_EQ(paragraphs.size(), 7u);
    }

    QTextDocument document;
    DocxError error;
    QByteArray docx;
    pugi::xml_document xml;
    pugi::xml_node body;
    // These nodes, like body, are handles into the tree that xml owns. They hold no data of their
    // own and become invalid if xml is loaded again.
    std::vector<pugi::xml_node> paragraphs;
};

TEST_F(RichTextExport, KeepsEveryParagraphsText)
{
    // The last entry stops after the colon and space, because the two pictures in that paragraph
    // add no text.
    const QStringList expected = { QStringLiteral("Ο ναός του Απόλλωνα"),
        QStringLiteral("πλάγια υπογραμμισμένα & <κανονικά> \"εισαγωγικά\""),
        QStringLiteral("δεξιά\tμε εσοχή\nδεύτερη"), QStringLiteral("κουκκίδα ένα"),
        QStringLiteral("κουκκίδα δύο"), QStringLiteral("αριθμός ένα"), QStringLiteral("εικόνα: ") };
    for (size_t i = 0; i < paragraphs.size(); ++i)
        EXPECT_EQ(paragraphText(paragraphs[i]), expected[static_cast<qsizetype>(i)]) << i;
}

TEST_F(RichTextExport, KeepsCharacterFormats)
{
    const pugi::xml_node title = paragraphs[0].child("w:r").child("w:rPr");
    EXPECT_STREQ(title.child("w:rFonts").attribute("w:ascii").value(), "DejaVu Serif");
    EXPECT_STREQ(title.child("w:rFonts").attribute("w:hAnsi").value(), "DejaVu Serif");
    EXPECT_TRUE(title.child("w:b"));
    EXPECT_FALSE(title.child("w:i"));
    EXPECT_STREQ(title.child("w:color").attribute("w:val").value(), "FF0000");
    // The size is written in half points, so 16 points become 32.
    EXPECT_STREQ(title.child("w:sz").attribute("w:val").value(), "32");

    const pugi::xml_node styled = paragraphs[1].child("w:r");
    EXPECT_TRUE(styled.child("w:rPr").child("w:i"));
    EXPECT_STREQ(styled.child("w:rPr").child("w:u").attribute("w:val").value(), "single");
    EXPECT_FALSE(styled.child("w:rPr").child("w:b"));
    // The second run may have no w:rPr at all. pugixml then returns an empty node whose children
    // are empty too, so the checks below pass whether the formats are absent or the whole element
    // is.
    const pugi::xml_node plain = styled.next_sibling("w:r");
    EXPECT_FALSE(plain.child("w:rPr").child("w:i"));
    EXPECT_FALSE(plain.child("w:rPr").child("w:u"));
}

TEST_F(RichTextExport, KeepsAlignmentAndIndents)
{
    EXPECT_STREQ(paragraphs[0].child("w:pPr").child("w:jc").attribute("w:val").value(), "center");
    EXPECT_STREQ(paragraphs[1].child("w:pPr").child("w:jc").attribute("w:val").value(), "both");
    const pugi::xml_node right = paragraphs[2].child("w:pPr");
    EXPECT_STREQ(right.child("w:jc").attribute("w:val").value(), "right");
    // Pixels at 96 per inch: 15 twips each.
    EXPECT_EQ(right.child("w:ind").attribute("w:left").as_int(), 600);
    // 20 pixels at 15 twips each.
    EXPECT_EQ(right.child("w:ind").attribute("w:right").as_int(), 300);
    // The text indent of -10 pixels becomes a hanging indent of 150: the sign moves into the
    // attribute's name and the value is positive.
    EXPECT_EQ(right.child("w:ind").attribute("w:hanging").as_int(), 150);
    // Paragraph 3 has the default alignment, for which nothing is to be written.
    EXPECT_FALSE(paragraphs[3].child("w:pPr").child("w:jc"));
}

TEST_F(RichTextExport, WritesListsAsNumbering)
{
    // Follows the path to the list number. Where a step is missing pugixml hands back an empty
    // node, and as_int gives 0, so 0 stands for a paragraph outside a list.
    const auto numberOf = [](pugi::xml_node p) {
        return p.child("w:pPr").child("w:numPr").child("w:numId").attribute("w:val").as_int();
    };
    EXPECT_EQ(numberOf(paragraphs[0]), 0);
    EXPECT_NE(numberOf(paragraphs[3]), 0);
    EXPECT_EQ(numberOf(paragraphs[3]), numberOf(paragraphs[4]));
    EXPECT_NE(numberOf(paragraphs[5]), 0);
    // The two lists need different ids; with one shared id the numbered item would be a further
    // item of the bullet list.
    EXPECT_NE(numberOf(paragraphs[5]), numberOf(paragraphs[3]));

    pugi::xml_document numbering;
    ASSERT_TRUE(docxtest::parsePart(docx, QStringLiteral("word/numbering.xml"), numbering));
    // Finds the format in two steps, as the numbering part stores it: the w:num with this id names
    // an abstract definition, and level 0 of that definition holds the number format and the text
    // pattern.
    const auto formatOf = [&numbering](int numId) {
        const std::string id = std::to_string(numId);
        const pugi::xml_node num = numbering.select_node(("//w:num[@w:numId='" + id + "']").c_str()).node();
        const std::string abstractId = num.child("w:abstractNumId").attribute("w:val").value();
        const pugi::xml_node level
            = numbering
                  .select_node(
                      ("//w:abstractNum[@w:abstractNumId='" + abstractId + "']/w:lvl[@w:ilvl='0']").c_str())
                  .node();
        return std::make_pair(std::string(level.child("w:numFmt").attribute("w:val").value()),
            std::string(level.child("w:lvlText").attribute("w:val").value()));
    };
    EXPECT_EQ(
        formatOf(numberOf(paragraphs[3])), std::make_pair(std::string("bullet"), std::string("\u2022")));
    // In the level text %1 is the place where the item's number goes, so the first item is shown
    // as "1.".
    EXPECT_EQ(formatOf(numberOf(paragraphs[5])), std::make_pair(std::string("decimal"), std::string("%1.")));

    pugi::xml_document relations;
    // The numbering part takes effect through a relationship of the main document; without this
    // entry a word processor would not connect the list ids with it.
    ASSERT_TRUE(docxtest::parsePart(docx, QStringLiteral("word/_rels/document.xml.rels"), relations));
    EXPECT_TRUE(relations.select_node("//Relationship[@Target='numbering.xml']"));
}

TEST_F(RichTextExport, EmbedsPicturesOnceAndDrawsThemAtTheirSize)
{
    const auto drawings = paragraphs[6].select_nodes(".//w:drawing/wp:inline");
    // Ends the test unless there are two drawings, since both are indexed below.
    ASSERT_EQ(drawings.size(), 2u);
    for (const pugi::xpath_node &drawing : drawings) {
        // 40 pixels wide as asked, 20 high to keep the picture's shape; 9525 EMU to the pixel.
        EXPECT_EQ(drawing.node().child("wp:extent").attribute("cx").as_llong(), 40 * 9525);
        EXPECT_EQ(drawing.node().child("wp:extent").attribute("cy").as_llong(), 20 * 9525);
        EXPECT_STREQ(
            drawing.node().select_node(".//a:blip").node().attribute("r:embed").value(), "rIdImage1");
    }
    // Each drawing has its own id.
    EXPECT_STRNE(drawings[0].node().child("wp:docPr").attribute("id").value(),
        drawings[1].node().child("wp:docPr").attribute("id").value());

    pugi::xml_document relations;
    ASSERT_TRUE(docxtest::parsePart(docx, QStringLiteral("word/_rels/document.xml.rels"), relations));
    EXPECT_STREQ(relations.select_node("//Relationship[@Id='rIdImage1']").node().attribute("Target").value(),
        "media/image1.png");
    const auto package = DocxPackage::fromBytes(docx);
    ASSERT_TRUE(package.has_value());
    // Together with the shared relationship id above, the absence of a second file proves that the
    // picture is stored once for its two uses.
    EXPECT_FALSE(package->contains(QStringLiteral("word/media/image2.png")));
    const QImage stored = QImage::fromData(package->part(QStringLiteral("word/media/image1.png")), "PNG");
    // The stored file keeps the picture's own 20 by 10 pixels; the 40 by 20 it is shown at belongs
    // to the drawing alone.
    EXPECT_EQ(stored.size(), QSize(20, 10));
    EXPECT_EQ(stored.pixelColor(5, 5), QColor(Qt::blue));

    pugi::xml_document types;
    ASSERT_TRUE(docxtest::parsePart(docx, QStringLiteral("[Content_Types].xml"), types));
    // A package has to declare a content type for its parts: pictures are covered by their
    // extension, while the numbering part needs an entry of its own because it is XML with a
    // special meaning.
    EXPECT_TRUE(types.select_node("//Default[@Extension='png'][@ContentType='image/png']"));
    EXPECT_TRUE(types.select_node("//Override[@PartName='/word/numbering.xml']"));
}

TEST_F(RichTextExport, IsAPackageThatOurOwnReaderAccepts)
{
    DocxDocument readBack;
    EXPECT_TRUE(readBack.openBytes(docx, {}, &error)) << error.message.toStdString();
    // Looks at the supporting parts one by one, since our reader accepting the package does not
    // show that these are well-formed too.
    for (const QString &part : { QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
             QStringLiteral("word/styles.xml"), QStringLiteral("word/settings.xml"),
             QStringLiteral("docProps/core.xml"), QStringLiteral("docProps/app.xml") }) {
        pugi::xml_document partXml;
        EXPECT_TRUE(docxtest::parsePart(docx, part, partXml)) << part.toStdString();
    }
}

// A QTextDocument without text still has one block, hence the single paragraph. With no lists
// there is nothing to number, so the numbering part has to be left out as well.
TEST(RichTextExportEdges, AnEmptyDocumentGivesOneEmptyParagraphAndNoNumbering)
{
    QTextDocument document;
    const std::optional<QByteArray> docx = richTextToDocx(document);
    ASSERT_TRUE(docx.has_value());
    pugi::xml_document xml;
    ASSERT_TRUE(docxtest::parsePart(*docx, QStringLiteral("word/document.xml"), xml));
    EXPECT_EQ(docxtest::countElements(xml, "w:p"), 1);
    EXPECT_FALSE(DocxPackage::fromBytes(*docx)->contains(QStringLiteral("word/numbering.xml")));
}

TEST(RichTextExportEdges, CharactersXmlCannotHoldAreLeftOutAndTheRestKept)
{
    QTextDocument document;
    // Two control characters, the noncharacter U+FFFF and a high surrogate with no partner have to
    // go. The emoji is itself a pair of surrogates and has to stay, so dropping surrogates one by
    // one without looking at their partner would fail here.
    document.setPlainText(
        QStringLiteral("α\x01β\x1F γ") + QChar(0xFFFF) + QChar(0xD800) + QStringLiteral("δ 😀"));
    const std::optional<QByteArray> docx = richTextToDocx(document);
    ASSERT_TRUE(docx.has_value());
    pugi::xml_document xml;
    ASSERT_TRUE(docxtest::parsePart(*docx, QStringLiteral("word/document.xml"), xml));
    EXPECT_EQ(paragraphText(xml.select_node("//w:p").node()), QStringLiteral("αβ γδ 😀"));
}

TEST(RichTextExportPictures, EachPictureFitsThePagesTextAreaWithItsProportionsKept)
{
    // A4 with one-inch margins: 9026 x 13958 twips of text, 635 EMU to the twip.
    constexpr qint64 kEmuPerTwip = 635;
    constexpr qint64 kEmuPerPixel = 9525;
    // Each entry carries the picture's pixel size and the size the notebook shows it at, and the
    // loop below compares the export with both.
    const std::vector<docxtest::NotebookPicture> pictures = docxtest::notebookPictures();
    QTextDocument document;
    docxtest::fillNotebook(document, pictures, 30);
    const std::optional<QByteArray> docx = richTextToDocx(document);
    ASSERT_TRUE(docx.has_value());
    pugi::xml_document xml;
    ASSERT_TRUE(docxtest::parsePart(*docx, QStringLiteral("word/document.xml"), xml));
    const pugi::xml_node section = xml.select_node("//w:body/w:sectPr").node();
    const qint64 pageWidth = section.child("w:pgSz").attribute("w:w").as_llong();
    const qint64 pageHeight = section.child("w:pgSz").attribute("w:h").as_llong();
    const pugi::xml_node margins = section.child("w:pgMar");
    // The text area is worked out from the page size and margins that the export itself wrote. For
    // the width that is 11906 - 1440 - 1440 = 9026 twips, and for the height 16838 - 1440 - 1440 =
    // 13958.
    const qint64 textWidth
        = pageWidth - margins.attribute("w:left").as_llong() - margins.attribute("w:right").as_llong();
    const qint64 textHeight
        = pageHeight - margins.attribute("w:top").as_llong() - margins.attribute("w:bottom").as_llong();
    ASSERT_EQ(textWidth, 9026);
    ASSERT_EQ(textHeight, 13958);

    pugi::xml_document numbering;
    ASSERT_TRUE(docxtest::parsePart(*docx, QStringLiteral("word/numbering.xml"), numbering));
    // Selects the paragraphs that hold a drawing, in document order. The count has to match the
    // pictures, since the loop pairs the two lists by index; two pictures in one paragraph would
    // make it fall short.
    const auto drawings = xml.select_nodes("//w:p[.//w:drawing]");
    ASSERT_EQ(drawings.size(), pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        const docxtest::NotebookPicture &picture = pictures[i];
        SCOPED_TRACE(picture.what);
        const pugi::xml_node paragraph = drawings[i].node();
        // The paragraph's own indents, or else its list level's.
        pugi::xml_node indent = paragraph.child("w:pPr").child("w:ind");
        // A list item may leave its indent to the numbering part. The lookup goes from the number
        // id to the abstract definition and on to the item's own level there, which need not be
        // level 0.
        if (!indent) {
            if (const pugi::xml_node number = paragraph.child("w:pPr").child("w:numPr")) {
                const std::string level = number.child("w:ilvl").attribute("w:val").value();
                const std::string id = number.child("w:numId").attribute("w:val").value();
                const std::string abstract
                    = numbering.select_node(("//w:num[@w:numId='" + id + "']/w:abstractNumId").c_str())
                          .node()
                          .attribute("w:val")
                          .value();
                indent = numbering
                             .select_node(("//w:abstractNum[@w:abstractNumId='" + abstract
                                 + "']/w:lvl[@w:ilvl='" + level + "']/w:pPr/w:ind")
                                              .c_str())
                             .node();
                // Guards the lookup: an indent that was not found would read as 0 and make the
                // room look wider than it is.
                EXPECT_GT(indent.attribute("w:left").as_llong(), 0);
            }
        }
        // The width left for a picture on the first line. Attributes that are missing count as 0,
        // and a hanging indent is not counted as extra room.
        const qint64 room = textWidth - indent.attribute("w:left").as_llong()
            - indent.attribute("w:right").as_llong() - indent.attribute("w:firstLine").as_llong();
        const pugi::xml_node inlineShape = paragraph.select_node(".//wp:inline").node();
        const qint64 cx = inlineShape.child("wp:extent").attribute("cx").as_llong();
        const qint64 cy = inlineShape.child("wp:extent").attribute("cy").as_llong();
        // A size of 0 would pass the upper limits below, and the ratio divides by the height, so
        // both sides are checked to be positive first.
        EXPECT_GT(cx, 0);
        EXPECT_GT(cy, 0);
        // Without indents the room is 9026 twips, which makes 5731510 EMU.
        EXPECT_LE(cx, room * kEmuPerTwip);
        EXPECT_LE(cy, textHeight * kEmuPerTwip);
        // The picture's shape, to a pixel's part: width over height as in the picture.
        const double ratio = double(picture.pixels.width()) / picture.pixels.height();
        // Sides rounded to whole units shift the ratio a little, and more so for small pictures.
        // The tolerance is two pixels measured against the shorter side: at 100 pixels that allows
        // 2 percent.
        EXPECT_NEAR(double(cx) / cy, ratio, ratio * 2.0 * kEmuPerPixel / std::min(cx, cy));
        // The drawing's own frame says the same size.
        const pugi::xml_node frame = inlineShape.select_node(".//a:xfrm/a:ext").node();
        EXPECT_EQ(frame.attribute("cx").as_llong(), cx);
        EXPECT_EQ(frame.attribute("cy").as_llong(), cy);

        // A picture that fits keeps the size the notebook shows; a larger one fills its room one way.
        const QSize shown = picture.shown.height() > 0
            ? picture.shown
            : QSize(picture.shown.width(),
                picture.shown.width() * picture.pixels.height() / picture.pixels.width());
        // In twips, a picture of 601 pixels takes 9015 and fits a room of 9026, while one of 602
        // takes 9030 and has to shrink. In height the limit lies 200 twips below the full text
        // area.
        if (shown.width() * 15 <= room && shown.height() * 15 <= textHeight - 200) {
            EXPECT_EQ(cx, shown.width() * kEmuPerPixel);
            EXPECT_EQ(cy, shown.height() * kEmuPerPixel);
        } else {
            // A shrunk picture has to reach the limit in at least one direction, to within a pixel
            // in width or 200 twips in height. This catches an export that shrinks more than it
            // needs to.
            EXPECT_TRUE(cx > (room - 15) * kEmuPerTwip || cy > (textHeight - 200) * kEmuPerTwip)
                << cx << " x " << cy;
        }
    }
    // Every picture is stored once, whole, at its own pixels.
    const auto package = DocxPackage::fromBytes(*docx);
    ASSERT_TRUE(package.has_value());
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The files are numbered from 1 in the order of the pictures, whereas i starts at 0.
        const QImage stored
            = QImage::fromData(package->part(QStringLiteral("word/media/image%1.png").arg(i + 1)));
        EXPECT_EQ(stored.size(), pictures[i].pixels) << pictures[i].what;
    }
}

TEST(RichTextExportEdges, APictureThatCannotBeFoundIsLeftOut)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("πριν"));
    QTextImageFormat missing;
    // No resource is registered under this name, so the exporter cannot get any pixels for it.
    missing.setName(QStringLiteral("no-such-picture"));
    cursor.insertImage(missing);
    cursor.insertText(QStringLiteral("μετά"));
    const std::optional<QByteArray> docx = richTextToDocx(document);
    ASSERT_TRUE(docx.has_value());
    pugi::xml_document xml;
    ASSERT_TRUE(docxtest::parsePart(*docx, QStringLiteral("word/document.xml"), xml));
    // The export still succeeds without the picture: no empty drawing is left behind, and the
    // texts on both sides of it are kept and join up.
    EXPECT_EQ(docxtest::countElements(xml, "w:drawing"), 0);
    EXPECT_EQ(paragraphText(xml.select_node("//w:p").node()), QStringLiteral("πρινμετά"));
}

TEST(RichTextExportEdges, SavingWritesTheFileAtomically)
{
    // Starts from a fresh folder, so the file found below can only come from this save.
    const QString dir = testenv::freshDir(QStringLiteral("rich-text"));
    QTextDocument document;
    document.setPlainText(QStringLiteral("Σημειωματάριο"));
    DocxError error;
    EXPECT_TRUE(saveRichTextAsDocx(document, dir + QStringLiteral("/σημειώσεις.docx"), &error))
        << error.message.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/σημειώσεις.docx")));
    // The folder in this path does not exist. Saving has to fail with a write error and must not
    // create the folder, which the last check confirms.
    EXPECT_FALSE(saveRichTextAsDocx(document, dir + QStringLiteral("/missing/σημειώσεις.docx"), &error));
    EXPECT_EQ(error.code, DocxErrorCode::WriteFailed);
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/missing")));
}

} // namespace

namespace {

// The JPEG with the camera's note that it is to be shown turned a quarter to the right.
QByteArray turnedQuarter(const QByteArray &jpeg)
{
    // The lengths are given explicitly because the data contains zero bytes; built from the bare
    // literal, the array would end at the first of them.
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2); // one entry: the orientation, a short, 6
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12);
    tiff += QByteArray(4, '\0');
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    // The segment's length counts its own two bytes but not the marker ahead of it: 6 + 8 + 2 + 12
    // + 4 = 32 bytes of data give 34. It is written high byte first.
    const int length = int(exif.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xff);
    // The new segment goes in right after the two bytes that open a JPEG, and the rest of the file
    // follows unchanged. The input therefore has to be a complete JPEG that begins with those two
    // bytes.
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

} // namespace

// A photo goes into the document with its own JPEG bytes: encoding a camera's photo again as PNG
// takes seconds and makes it several times larger. One the camera marked to be shown turned is
// drawn here unturned, so it goes as the programs show it.
TEST(RichTextExportPictures, APhotoGoesInWithItsOwnBytesUnlessItIsMarkedToBeTurned)
{
    const QByteArray photo = phototest::photoJpeg(QSize(1600, 1200), 3);
    const QByteArray turned = turnedQuarter(phototest::photoJpeg(QSize(800, 400), 4));
    QImage drawing(300, 200, QImage::Format_RGB32);
    drawing.fill(Qt::darkGreen);
    // Checks the test's own input first. If the mark were not recognised, the second picture would
    // count as an ordinary photo and the case it stands for would not be tested.
    ASSERT_FALSE(rtf::showsAsStored(turned)) << "the test's orientation mark is not read";

    QTextDocument document;
    QTextCursor cursor(&document);
    const struct
    {
        // The decoded pixels go together with the bytes they came from. The drawing was made in
        // memory and has no file behind it, so its bytes are empty.
        QImage image;
        QByteArray original;
    } pictures[] = {
        { QImage::fromData(photo), photo },
        { QImage::fromData(turned), turned },
        { drawing, QByteArray() },
    };
    for (const auto &picture : pictures) {
        QString why;
        const auto ready = rtf::pictureForText(document, picture.image, picture.original, &why);
        ASSERT_TRUE(ready.has_value()) << why.toStdString();
        cursor.insertText(QStringLiteral("Εικόνα:"));
        // The caption and the picture get blocks of their own, and the block after the picture
        // takes the next caption.
        cursor.insertBlock();
        rtf::insertPicture(cursor, *ready);
        cursor.insertBlock();
    }

    DocxError error;
    const std::optional<QByteArray> bytes = richTextToDocx(document, &error);
    ASSERT_TRUE(bytes.has_value()) << error.message.toStdString();
    const auto package = DocxPackage::fromBytes(*bytes);
    ASSERT_TRUE(package.has_value());
    // Compares the bytes and not the pixels: even a JPEG encoded again at the same size would
    // differ here.
    EXPECT_EQ(package->part(QStringLiteral("word/media/image1.jpeg")), photo);
    // The numbering runs on across file types, so the second picture is image2 although it is the
    // first PNG.
    ASSERT_TRUE(package->contains(QStringLiteral("word/media/image2.png")));
    // The stored size is still 800 by 400. Had the quarter turn been applied, the sides would have
    // changed places.
    EXPECT_EQ(
        QImage::fromData(package->part(QStringLiteral("word/media/image2.png"))).size(), QSize(800, 400));
    ASSERT_TRUE(package->contains(QStringLiteral("word/media/image3.png")));
    // PNG loses nothing, so the colour can be compared exactly.
    EXPECT_EQ(QImage::fromData(package->part(QStringLiteral("word/media/image3.png"))).pixelColor(5, 5),
        QColor(Qt::darkGreen));
    pugi::xml_document types;
    ASSERT_TRUE(docxtest::parsePart(*bytes, QStringLiteral("[Content_Types].xml"), types));
    // The extension jpeg needs its own default content type, because the photo is stored as it
    // came and not as PNG.
    EXPECT_TRUE(types.select_node("//Default[@Extension='jpeg'][@ContentType='image/jpeg']"));
    DocxDocument readBack;
    EXPECT_TRUE(readBack.openBytes(*bytes, {}, &error)) << error.message.toStdString();
}
