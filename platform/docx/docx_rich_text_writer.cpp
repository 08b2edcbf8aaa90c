/*
 * Turns a rich text document into the XML of a word-processor package. The writer walks the text
 * blocks once, and this one pass both writes the paragraphs and gathers what they refer to: a list
 * gets its number and a picture its relationship id when first met. The numbering definitions and
 * picture files are therefore handed over after the walk, with the serialized body and the default
 * font. The two public functions zip that result in memory and, for saving, put it on disk.
 * Lengths come in as pixels or points and leave as twips, half-points or EMU.
 */
#include "platform/docx/docx_rich_text_writer.h"

#include "platform/docx/docx_package.h"
#include "platform/docx/docx_xml.h"
#include "platform/rtf/rtf_pictures.h"
#include "platform/rtf/rtf_result.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <cmath>

namespace platform {

namespace {

// Text document sizes are pixels at 96 per inch.
constexpr double kTwipsPerPixel = 1440.0 / 96.0;
// Drawing extents are in EMU, 914400 to the inch, so one pixel is 9525.
constexpr double kEmuPerPixel = 914400.0 / 96.0;
// The step of one list level. numberingXml() writes it and writeBlock() counts on it when it works
// out the room for pictures, so both must use the same value.
constexpr int kListIndentTwips = 720;
constexpr int kListHangingTwips = 360;
// The page's text area in pixels, the unit in which pictures are measured and fitted.
constexpr double kTextWidthPixels = docx_detail::kTextWidthTwips / kTwipsPerPixel;
constexpr double kTextHeightPixels = docx_detail::kTextHeightTwips / kTwipsPerPixel;
// What a line with a picture needs below its baseline (the picture stands on it), at the least.
constexpr double kLineDescentPixels = 8;
// A picture keeps at least an inch whatever its paragraph's indents.
constexpr double kSmallestPictureRoom = 96;

// Rounds to the nearest twip, halves away from zero: 10.5 pixels are 157.5 twips and give 158.
int twips(double pixels)
{
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

std::string number(qint64 value)
{
    return std::to_string(value);
}

// Serves one document and one call of write(): the body grows in place and the gathered pictures
// are moved out at the end.
class RichTextWriter
{
public:
    explicit RichTextWriter(const QTextDocument &document)
        : m_document(document)
        , m_body(docx_detail::newDocumentRoot(m_xml).append_child("w:body"))
    {
    }

    // The order matters: the blocks fill m_media and the list tables, so numbering and media are
    // read after the loop. The section properties must be the last child of the body, so they too
    // wait for the blocks.
    docx_detail::NewDocumentParts write()
    {
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
            writeBlock(block);
        docx_detail::appendSectionProperties(m_body);

        docx_detail::NewDocumentParts parts;
        parts.documentXml = docx_detail::serializeXml(m_xml);
        // Runs carry just the properties their format sets, so the font of all other text has to
        // travel with the document as its default.
        const QFont font = m_document.defaultFont();
        if (!font.family().isEmpty())
            parts.fontFamily = font.family();
        // A font sized in pixels reports no positive point size and takes the second branch. Sizes
        // are stored in half-points: 10.5 points give 21, and 16 pixels are 12 points and give 24.
        if (font.pointSizeF() > 0)
            parts.fontHalfPoints = static_cast<int>(std::lround(font.pointSizeF() * 2));
        else if (font.pixelSize() > 0)
            parts.fontHalfPoints = static_cast<int>(std::lround(font.pixelSize() * 0.75 * 2));
        parts.numberingXml = numberingXml();
        parts.media = std::move(m_media);
        return parts;
    }

private:
    // Writes one paragraph: its properties, then a run for each text fragment or picture. The
    // properties are appended in the order the format's schema asks for (numbering, spacing,
    // indents, alignment), so a new one must go in at its proper place.
    void writeBlock(const QTextBlock &block)
    {
        pugi::xml_node p = m_body.append_child("w:p");
        pugi::xml_node properties = p.append_child("w:pPr");
        const QTextBlockFormat format = block.blockFormat();

        if (QTextList *list = block.textList()) {
            pugi::xml_node numbering = properties.append_child("w:numPr");
            // List indents count from 1 and levels from 0: indent 1 gives level 0, indent 3 level
            // 2, and anything past 9 stays at level 8.
            const int level = listLevel(*list);
            numbering.append_child("w:ilvl").append_attribute("w:val") = level;
            numbering.append_child("w:numId").append_attribute("w:val") = numberFor(list);
        }
        if (format.topMargin() > 0 || format.bottomMargin() > 0) {
            pugi::xml_node spacing = properties.append_child("w:spacing");
            spacing.append_attribute("w:before") = twips(format.topMargin());
            spacing.append_attribute("w:after") = twips(format.bottomMargin());
        }
        // A bulleted paragraph read from rich text or made by the notebook keeps its first-line
        // offset (the bullet's place) beside its format; its indents then replace the list
        // level's, as in the rich text, with a list's own indent levels counted in.
        const QTextList *list = block.textList();
        const bool listIndents = list && format.hasProperty(rtf::kListFirstLineIndentProperty);
        double indentLevels = format.indent();
        if (listIndents)
            indentLevels += list->format().indent();
        // Margin and indent levels add up in pixels: no margin, one level and an indent width of
        // 40 give 40 pixels, written as 600 twips.
        const double left = format.leftMargin() + indentLevels * m_document.indentWidth();
        // Both branches yield twips: the stored list property is used as it is, while the text
        // indent is converted from pixels.
        const int firstLine = listIndents ? format.intProperty(rtf::kListFirstLineIndentProperty)
                                          : twips(format.textIndent());
        // The paragraph's own indents stand in place of its list level's.
        const bool ownIndents = listIndents || left != 0 || format.rightMargin() != 0 || firstLine != 0;
        // The left indent the paragraph will really have on the page, needed for the picture room
        // even when no indent is written. A list paragraph without its own indents gets its
        // level's, so level 1 counts as 1440 twips.
        const int leftTwips = ownIndents || !list ? twips(left) : kListIndentTwips * (listLevel(*list) + 1);
        const QSizeF room = pictureRoom(format, leftTwips, ownIndents ? firstLine : 0);
        if (ownIndents) {
            pugi::xml_node indent = properties.append_child("w:ind");
            indent.append_attribute("w:left") = twips(left);
            indent.append_attribute("w:right") = twips(format.rightMargin());
            // The format has no negative first-line indent; an outdent is written as a positive
            // hanging value, so -360 becomes hanging 360. A list paragraph with offset 0 still
            // writes hanging 0, or the level's own hanging indent would apply.
            if (firstLine > 0)
                indent.append_attribute("w:firstLine") = firstLine;
            else if (firstLine < 0 || listIndents)
                indent.append_attribute("w:hanging") = -firstLine;
        }
        // The mask drops the vertical flags. Left alignment matches none of the cases and writes
        // nothing, as it is what a paragraph has by default.
        if (format.hasProperty(QTextFormat::BlockAlignment)) {
            const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
            const char *alignment = nullptr;
            if (horizontal & Qt::AlignHCenter)
                alignment = "center";
            else if (horizontal & Qt::AlignJustify)
                alignment = "both";
            else if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
                alignment = "right";
            if (alignment)
                properties.append_child("w:jc").append_attribute("w:val") = alignment;
        }
        // The element was created first to keep it ahead of the runs; with nothing in it, it is
        // taken out again.
        if (!properties.first_child())
            p.remove_child(properties);

        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat charFormat = fragment.charFormat();
            if (charFormat.isImageFormat()) {
                // Neighbouring pictures with equal formats share one fragment, one character for
                // each, so the length is the number of pictures to write.
                for (int i = 0; i < fragment.length(); ++i)
                    writeImage(p, charFormat.toImageFormat(), pictureRoomOnLine(room, charFormat));
                continue;
            }
            pugi::xml_node run = p.append_child("w:r");
            // Properties must come before the content of a run, so this call stays ahead of the
            // text.
            writeRunProperties(run, charFormat);
            docx_detail::appendRunContent(run, fragment.text());
        }
    }

    // The level of the numbering's nine that a list stands at.
    static int listLevel(const QTextList &list) { return std::clamp(list.format().indent() - 1, 0, 8); }

    // Writes what the format sets and leaves the rest to the document's defaults. As with
    // paragraphs, the order of the elements follows the schema.
    static void writeRunProperties(pugi::xml_node run, const QTextCharFormat &format)
    {
        pugi::xml_node properties = run.append_child("w:rPr");
        QString family;
        // The list of families is asked first and its first name taken, since a run names one font
        // per slot. The single-family property is the fallback when the list is absent or empty.
        if (format.hasProperty(QTextFormat::FontFamilies))
            family = format.fontFamilies().toStringList().value(0);
        if (family.isEmpty() && format.hasProperty(QTextFormat::FontFamily))
            family = format.property(QTextFormat::FontFamily).toString();
        if (!family.isEmpty()) {
            const std::string name = docx_detail::xmlText(family);
            pugi::xml_node fonts = properties.append_child("w:rFonts");
            // Word processors choose the slot by the kind of character, so all four get the same
            // name; otherwise some scripts would fall back to another font.
            for (const char *slot : { "w:ascii", "w:hAnsi", "w:eastAsia", "w:cs" })
                fonts.append_attribute(slot) = name.c_str();
        }
        // The file knows bold or not bold, so weights from DemiBold up become bold and lighter
        // ones, Medium included, become plain.
        if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold) {
            properties.append_child("w:b");
            // The variants ending in Cs apply to complex scripts such as Arabic or Hebrew, which
            // ignore the plain element.
            properties.append_child("w:bCs");
        }
        if (format.fontItalic()) {
            properties.append_child("w:i");
            properties.append_child("w:iCs");
        }
        if (format.fontStrikeOut())
            properties.append_child("w:strike");
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
            // The name has the form "#1a2b3c"; the file wants "1A2B3C", without the hash.
            // Transparency is lost, as the name leaves it out.
            const QString colour = format.foreground().color().name().mid(1).toUpper();
            properties.append_child("w:color").append_attribute("w:val") = colour.toLatin1().constData();
        }
        double points = 0;
        // A point size wins over a pixel size. With neither, points stays 0 and no size is
        // written, so the default applies.
        if (format.hasProperty(QTextFormat::FontPointSize))
            points = format.fontPointSize();
        else if (format.hasProperty(QTextFormat::FontPixelSize))
            points = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
        if (points > 0) {
            const auto halfPoints = static_cast<int>(std::lround(points * 2));
            properties.append_child("w:sz").append_attribute("w:val") = halfPoints;
            properties.append_child("w:szCs").append_attribute("w:val") = halfPoints;
        }
        if (const char *underline = underlineValue(format))
            properties.append_child("w:u").append_attribute("w:val") = underline;
        const auto vertical = format.verticalAlignment();
        if (vertical == QTextCharFormat::AlignSuperScript || vertical == QTextCharFormat::AlignSubScript) {
            properties.append_child("w:vertAlign").append_attribute("w:val")
                = vertical == QTextCharFormat::AlignSuperScript ? "superscript" : "subscript";
        }
        if (!properties.first_child())
            run.remove_child(properties);
    }

    // Gives the file's word for an underline, or null for none, in which case the caller writes no
    // element. A format that carries just the plain underline flag has no style set and is caught
    // by the default case.
    static const char *underlineValue(const QTextCharFormat &format)
    {
        switch (format.underlineStyle()) {
        case QTextCharFormat::SingleUnderline:
            return "single";
        case QTextCharFormat::DashUnderline:
            return "dash";
        case QTextCharFormat::DotLine:
            return "dotted";
        case QTextCharFormat::DashDotLine:
            return "dotDash";
        case QTextCharFormat::DashDotDotLine:
            return "dotDotDash";
        case QTextCharFormat::WaveUnderline:
            return "wave";
        default:
            return format.fontUnderline() ? "single" : nullptr;
        }
    }

    // A picture resource may be held decoded, as a pixmap or as encoded bytes. Any other type, a
    // missing resource included, and bytes that cannot be decoded give a null image, which
    // writeImage() skips.
    QImage imageFor(const QString &name) const
    {
        const QVariant resource = m_document.resource(QTextDocument::ImageResource, QUrl(name));
        switch (resource.typeId()) {
        case QMetaType::QImage:
            return resource.value<QImage>();
        case QMetaType::QPixmap:
            return resource.value<QPixmap>().toImage();
        case QMetaType::QByteArray:
            return QImage::fromData(resource.toByteArray());
        default:
            return {};
        }
    }

    // The room the pictures of a paragraph have on the page, in pixels: the page's text width less
    // the paragraph's indents, and the text height less the paragraph's spacing.
    static QSizeF pictureRoom(const QTextBlockFormat &format, int leftTwips, int firstLineTwips)
    {
        // Negative indents count as 0, so an outdented paragraph gets no more than the full text
        // width. Indents of 1440 twips in all take 96 pixels away.
        const int indents
            = std::max(0, leftTwips) + std::max(0, twips(format.rightMargin())) + std::max(0, firstLineTwips);
        const double width = std::max(kSmallestPictureRoom, kTextWidthPixels - indents / kTwipsPerPixel);
        const double spacing = std::max(0.0, format.topMargin()) + std::max(0.0, format.bottomMargin());
        return QSizeF(width, std::max(kSmallestPictureRoom, kTextHeightPixels - spacing));
    }

    // The room less what the picture's line needs below its baseline: three tenths of its font's
    // size, at least kLineDescentPixels.
    static QSizeF pictureRoomOnLine(const QSizeF &room, const QTextCharFormat &format)
    {
        // A 12 point font is 16 pixels and three tenths of that are 4.8, so the minimum of 8
        // holds; at 36 points the result is 14.4. Fonts without a point size get the minimum.
        double descent = kLineDescentPixels;
        if (format.hasProperty(QTextFormat::FontPointSize))
            descent = std::max(descent, format.fontPointSize() * 96 / 72 * 0.3);
        return QSizeF(room.width(), std::max(kSmallestPictureRoom, room.height() - descent));
    }

    // Writes one picture as a run of its own. The first use of a name also stores its bytes as a
    // media part; later uses refer to the same part, so a picture repeated in the text is embedded
    // once.
    void writeImage(pugi::xml_node p, const QTextImageFormat &format, const QSizeF &room)
    {
        QString relationshipId = m_imageRelations.value(format.name());
        QSize size;
        if (relationshipId.isEmpty()) {
            const QImage image = imageFor(format.name());
            if (image.isNull())
                return; // a picture that cannot be found leaves no trace, as in the text document
            // A picture that came with its own JPEG or PNG bytes (a photo) goes in with them: encoding
            // a photo of many megapixels again takes seconds and makes it several times larger.
            const QByteArray bytes = rtf::jpegOrPngData(image, rtf::pictureBytes(format));
            // As with a missing picture, nothing has been added to the paragraph or the tables
            // yet, so returning here leaves no half-made entry.
            if (bytes.isEmpty())
                return;
            const bool jpeg = rtf::pictureDataKind(bytes) == rtf::PictureData::Jpeg;
            // Taken before the push, so numbers start at 1 and the id and file name agree: the
            // first picture is rIdImage1 in media/image1.
            const int index = static_cast<int>(m_media.size()) + 1;
            relationshipId = QStringLiteral("rIdImage%1").arg(index);
            m_media.push_back({ relationshipId,
                QStringLiteral("media/image%1.%2")
                    .arg(index)
                    .arg(jpeg ? QStringLiteral("jpeg") : QStringLiteral("png")),
                bytes });
            // Id and size are recorded together and after the bytes are known to be usable; a name
            // found in one table is thus in the other, and a repeated picture need not be decoded
            // again.
            m_imageRelations.insert(format.name(), relationshipId);
            m_imageSizes.insert(format.name(), image.size());
        }
        size = m_imageSizes.value(format.name());
        // A dimension the format leaves out follows from the picture's proportions: 800 by 600
        // with just a width of 400 set becomes 400 by 300. With neither set, the picture's own
        // size is used.
        double width = format.width() > 0 ? format.width() : size.width();
        double height = format.height() > 0 ? format.height() : size.height();
        if (format.width() > 0 && format.height() <= 0 && size.width() > 0)
            height = size.height() * format.width() / size.width();
        else if (format.height() > 0 && format.width() <= 0 && size.height() > 0)
            width = size.width() * format.height() / size.height();
        // Paper has no scroll bar: a picture larger than its room is made smaller, proportions kept;
        // it never grows.
        const double factor = std::min({ 1.0, room.width() / width, room.height() / height });
        // Rounding down keeps the result from exceeding the room by a fraction, and the minimum of
        // 1 keeps a very thin picture from getting an empty extent. 100 pixels at factor 1 give
        // 952500.
        const std::string cx
            = number(std::max<qint64>(1, std::llround(std::floor(width * factor * kEmuPerPixel))));
        const std::string cy
            = number(std::max<qint64>(1, std::llround(std::floor(height * factor * kEmuPerPixel))));
        // Taken for each drawing, not for each media part, so two uses of one picture still have
        // different ids.
        const int id = m_nextDrawingId++;
        const std::string pictureName = "Picture " + number(id);
        const std::string relation = relationshipId.toStdString();

        // An inline drawing stands in the line like a character, which is why the room was reduced
        // by the line's descent.
        pugi::xml_node inlineShape
            = p.append_child("w:r").append_child("w:drawing").append_child("wp:inline");
        for (const char *distance : { "distT", "distB", "distL", "distR" })
            inlineShape.append_attribute(distance) = 0;
        pugi::xml_node extent = inlineShape.append_child("wp:extent");
        extent.append_attribute("cx") = cx.c_str();
        extent.append_attribute("cy") = cy.c_str();
        pugi::xml_node properties = inlineShape.append_child("wp:docPr");
        properties.append_attribute("id") = id;
        properties.append_attribute("name") = pictureName.c_str();
        inlineShape.append_child("wp:cNvGraphicFramePr")
            .append_child("a:graphicFrameLocks")
            .append_attribute("noChangeAspect")
            = 1;
        pugi::xml_node data = inlineShape.append_child("a:graphic").append_child("a:graphicData");
        data.append_attribute("uri") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
        pugi::xml_node picture = data.append_child("pic:pic");
        pugi::xml_node nonVisual = picture.append_child("pic:nvPicPr");
        pugi::xml_node nonVisualProperties = nonVisual.append_child("pic:cNvPr");
        nonVisualProperties.append_attribute("id") = 0;
        nonVisualProperties.append_attribute("name") = pictureName.c_str();
        nonVisual.append_child("pic:cNvPicPr");
        pugi::xml_node fill = picture.append_child("pic:blipFill");
        // The link to the picture's bytes: this must be the same id that was stored with the media
        // part.
        fill.append_child("a:blip").append_attribute("r:embed") = relation.c_str();
        fill.append_child("a:stretch").append_child("a:fillRect");
        pugi::xml_node shape = picture.append_child("pic:spPr");
        pugi::xml_node transform = shape.append_child("a:xfrm");
        pugi::xml_node offset = transform.append_child("a:off");
        offset.append_attribute("x") = 0;
        offset.append_attribute("y") = 0;
        // The shape repeats the size given in wp:extent above; the two must stay equal.
        pugi::xml_node shapeExtent = transform.append_child("a:ext");
        shapeExtent.append_attribute("cx") = cx.c_str();
        shapeExtent.append_attribute("cy") = cy.c_str();
        pugi::xml_node geometry = shape.append_child("a:prstGeom");
        geometry.append_attribute("prst") = "rect";
        geometry.append_child("a:avLst");
    }

    // Returns the list's number, its position in m_lists plus 1, because number 0 means "no list"
    // in this format. The list is known by its address, so paragraphs of one list share a number
    // even with other text between them.
    int numberFor(QTextList *list)
    {
        const auto found = std::find(m_lists.begin(), m_lists.end(), list);
        if (found != m_lists.end())
            return static_cast<int>(found - m_lists.begin()) + 1;
        m_lists.push_back(list);
        m_listStyles.push_back(list->format().style());
        return static_cast<int>(m_lists.size());
    }

    // One abstract list per list of the text document, so that each numbered list counts from 1.
    QByteArray numberingXml() const
    {
        // Filled by writeBlock() through numberFor(), so this is empty when no paragraph belonged
        // to a list.
        if (m_listStyles.empty())
            return {};
        pugi::xml_document xml;
        pugi::xml_node root = xml.append_child("w:numbering");
        root.append_attribute("xmlns:w") = docx_detail::kMainNamespace;
        static const char *const bullets[] = { "\u2022", "\u25E6", "\u25AA" };
        for (size_t i = 0; i < m_listStyles.size(); ++i) {
            const QTextListFormat::Style style = m_listStyles[i];
            pugi::xml_node abstract = root.append_child("w:abstractNum");
            abstract.append_attribute("w:abstractNumId") = static_cast<int>(i);
            abstract.append_child("w:multiLevelType").append_attribute("w:val") = "hybridMultilevel";
            // All nine levels get the list's one style; a paragraph picks its level through
            // w:ilvl, and these set the indents that hold when it writes none.
            for (int level = 0; level < 9; ++level) {
                pugi::xml_node lvl = abstract.append_child("w:lvl");
                lvl.append_attribute("w:ilvl") = level;
                lvl.append_child("w:start").append_attribute("w:val") = 1;
                const char *format = "bullet";
                std::string text;
                switch (style) {
                case QTextListFormat::ListDecimal:
                    format = "decimal";
                    break;
                case QTextListFormat::ListLowerAlpha:
                    format = "lowerLetter";
                    break;
                case QTextListFormat::ListUpperAlpha:
                    format = "upperLetter";
                    break;
                case QTextListFormat::ListLowerRoman:
                    format = "lowerRoman";
                    break;
                case QTextListFormat::ListUpperRoman:
                    format = "upperRoman";
                    break;
                case QTextListFormat::ListCircle:
                    text = bullets[1];
                    break;
                case QTextListFormat::ListSquare:
                    text = bullets[2];
                    break;
                default:
                    text = bullets[0];
                    break;
                }
                // Text is still empty for the numbered styles alone. The placeholder shows the
                // number of its own level: "%1." at level 0, "%3." at level 2.
                if (text.empty())
                    text = "%" + number(level + 1) + ".";
                lvl.append_child("w:numFmt").append_attribute("w:val") = format;
                lvl.append_child("w:lvlText").append_attribute("w:val") = text.c_str();
                lvl.append_child("w:lvlJc").append_attribute("w:val") = "left";
                pugi::xml_node indent = lvl.append_child("w:pPr").append_child("w:ind");
                indent.append_attribute("w:left") = kListIndentTwips * (level + 1);
                indent.append_attribute("w:hanging") = kListHangingTwips;
            }
        }
        // A separate loop because the schema wants all abstract lists ahead of the numbers that
        // use them. Number i + 1 points to abstract list i, matching numberFor().
        for (size_t i = 0; i < m_listStyles.size(); ++i) {
            pugi::xml_node num = root.append_child("w:num");
            num.append_attribute("w:numId") = static_cast<int>(i) + 1;
            num.append_child("w:abstractNumId").append_attribute("w:val") = static_cast<int>(i);
        }
        return docx_detail::serializeXml(xml);
    }

    // Held by reference, so the document must outlive the writer and stay unchanged while it is
    // written.
    const QTextDocument &m_document;
    // Must be declared before m_body, whose initializer builds the root inside it.
    pugi::xml_document m_xml;
    pugi::xml_node m_body;
    // m_lists and m_listStyles run in parallel: an index in one is the same list in the other.
    std::vector<QTextList *> m_lists;
    std::vector<QTextListFormat::Style> m_listStyles;
    std::vector<docx_detail::MediaPart> m_media;
    // Both tables are keyed by the picture's name in the text document.
    QHash<QString, QString> m_imageRelations;
    QHash<QString, QSize> m_imageSizes;
    int m_nextDrawingId = 1;
};

} // namespace

// The error can come from zipping alone; a picture that was left out is not reported.
std::optional<QByteArray> richTextToDocx(const QTextDocument &document, DocxError *error)
{
    RichTextWriter writer(document);
    return docx_detail::assemblePackage(writer.write()).toBytes(error);
}

bool saveRichTextAsDocx(const QTextDocument &document, const QString &path, DocxError *error)
{
    const std::optional<QByteArray> bytes = richTextToDocx(document, error);
    // When building fails, the target file is not touched and the error from that step stands.
    return bytes && saveFileAtomically(path, *bytes, error);
}

} // namespace platform
