/*
 * Turns XML parts of a .docx package into checked trees and back, and puts together the package of
 * a new document. Text from callers passes through xmlText before it enters XML, either as run
 * content in a tree or, escaped as well, inside the string templates of the fixed parts. A new
 * main part starts at newDocumentRoot, gets its content, is closed by appendSectionProperties and
 * becomes bytes in serializeXml; those bytes then go to assemblePackage. No state is kept between
 * calls: the trees and parts belong to the caller.
 */
#include "platform/docx/docx_xml.h"

#include <QFileInfo>
#include <QSet>

#include <sstream>

namespace platform::docx_detail {

namespace {

// parse_doctype keeps a DOCTYPE as a node; pugixml would otherwise skip it silently and
// parseXmlPart could not refuse it. parse_ws_pcdata_single keeps blanks that are the whole content
// of an element, so the space in a w:t holding just " " survives, while indentation between
// elements is dropped.
constexpr unsigned kParseOptions
    = pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype | pugi::parse_ws_pcdata_single;

// Walks a tree through pugixml's traverse, which does not recurse, so measuring a very deep tree
// costs no stack. The walk ends at the first node beyond the limit, and the flag keeps the answer
// for afterwards.
class DepthCheck : public pugi::xml_tree_walker
{
public:
    explicit DepthCheck(int limit)
        : m_limit(limit)
    {
    }
    bool for_each(pugi::xml_node &) override
    {
        // Depth counts from 0 at the children of the document, so a limit of 3 lets depths 0, 1
        // and 2 through and stops at depth 3. Text nodes count as a level too.
        if (depth() >= m_limit) {
            m_tooDeep = true;
            return false;
        }
        return true;
    }
    bool tooDeep() const { return m_tooDeep; }

private:
    int m_limit;
    bool m_tooDeep = false;
};

// Makes text fit for element content and for attributes in double quotes: forbidden characters go
// first, then <, >, & and the double quote become entities. A single quote stays as it is, so the
// templates must keep their attributes in double quotes.
QString escaped(const QString &text)
{
    return QString::fromStdString(xmlText(text)).toHtmlEscaped();
}

} // namespace

// Refuses a part in three steps: DOCTYPE, malformed XML, depth. After a refusal the document may
// still hold the nodes read so far, so callers must go by the return value and not by whether the
// tree is empty.
bool parseXmlPart(pugi::xml_document &document, const QByteArray &bytes, const QString &partName,
    const QString &fileName, const DocxLimits &limits, DocxError *error)
{
    // load_buffer works on its own copy, so the tree does not depend on the bytes once this
    // returns.
    const pugi::xml_parse_result result
        = document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), kParseOptions);
    // Comes before the check of the parse result: pugixml keeps what it read before an error, so a
    // part with a DOCTYPE and a later syntax error is reported as unsafe and not merely as
    // damaged. Top-level nodes are enough, as a DOCTYPE cannot stand inside an element.
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_doctype) {
            return fail(error, DocxErrorCode::UnsafeXml,
                QStringLiteral("Το έγγραφο «%1» δεν μπορεί να ανοίξει: το μέρος του «%2» περιέχει δήλωση "
                               "DOCTYPE (οντότητες ή εξωτερικές αναφορές), που δεν επιτρέπεται.")
                    .arg(displayName(fileName), partName));
        }
    }
    // An empty part ends here too, as pugixml reports a document without a root element as an
    // error.
    if (!result) {
        return fail(error, DocxErrorCode::BadXml,
            QStringLiteral(
                "Το έγγραφο «%1» είναι κατεστραμμένο: το μέρος του «%2» δεν είναι σωστό XML (λάθος "
                "στη θέση %3).")
                .arg(displayName(fileName), partName, QString::number(result.offset)));
    }
    DepthCheck check(limits.maxXmlDepth);
    document.traverse(check);
    if (check.tooDeep()) {
        return fail(error, DocxErrorCode::BadXml,
            QStringLiteral("Το έγγραφο «%1» δεν μπορεί να ανοίξει: το μέρος του «%2» έχει περισσότερα από "
                           "%3 επίπεδα.")
                .arg(displayName(fileName), partName, QString::number(limits.maxXmlDepth)));
    }
    return true;
}

// Prints the top-level nodes one by one behind a fixed declaration, so the result does not depend
// on the declaration the tree was read with.
QByteArray serializeXml(const pugi::xml_document &document)
{
    std::ostringstream out;
    out << R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        << "\r\n";
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        // A second declaration after the one written above would make the XML malformed.
        if (node.type() == pugi::node_declaration || node.type() == pugi::node_doctype)
            continue;
        // Raw format adds no indentation or line breaks, so the part holds just the blanks that
        // are in the tree.
        node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    }
    const std::string text = out.str();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Goes through the UTF-16 units and copies the allowed ones, then converts to UTF-8. The units
// D83D DE00 form one character and are both kept; D83D followed by "a" loses the D83D and keeps
// the "a".
std::string xmlText(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                clean.append(c);
                // Takes the low half along with the high one, so the next round does not meet it
                // alone and drop it.
                clean.append(text.at(++i));
            }
            continue;
        }
        // Pairs are consumed above, so a low surrogate seen here has no partner.
        if (c.isLowSurrogate())
            continue;
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        clean.append(c);
    }
    return clean.toStdString();
}

// Collects plain characters and writes them out whenever a break or tab interrupts them. "a", tab,
// "b", CR LF, "c" gives w:t, w:tab, w:t, w:br, w:t in that order. Empty text adds nothing to the
// run.
void appendRunContent(pugi::xml_node run, const QString &text)
{
    QString stretch;
    // Must run before each w:br or w:tab is appended, or the text before it would land after it.
    // The early return avoids empty w:t elements between two breaks in a row.
    const auto flush = [&]() {
        if (stretch.isEmpty())
            return;
        pugi::xml_node t = run.append_child("w:t");
        // Without this, word processors may drop blanks at the ends of the stretch, such as the
        // one closing "Name: ".
        t.append_attribute("xml:space") = "preserve";
        // xmlText also removes U+0000, so passing a C string cannot cut the text short. Markup
        // characters need no escaping here, as pugixml escapes them when it prints.
        t.text().set(xmlText(stretch).c_str());
        stretch.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator) {
            // Skips the LF of a CR LF pair, which would otherwise give a second break.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            flush();
            run.append_child("w:br");
        } else if (c == u'\t') {
            flush();
            run.append_child("w:tab");
        } else {
            stretch.append(c);
        }
    }
    flush();
}

// Prefixes must be declared here before content uses them: pugixml does not check them, but
// readers that follow namespaces reject an undeclared one. The wp, a and pic prefixes serve
// pictures, and r serves references to relationships.
pugi::xml_node newDocumentRoot(pugi::xml_document &document)
{
    pugi::xml_node root = document.append_child("w:document");
    root.append_attribute("xmlns:w") = kMainNamespace;
    root.append_attribute("xmlns:r") = kRelationshipsNamespace;
    root.append_attribute("xmlns:wp")
        = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
    root.append_attribute("xmlns:a") = "http://schemas.openxmlformats.org/drawingml/2006/main";
    root.append_attribute("xmlns:pic") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
    return root;
}

void appendSectionProperties(pugi::xml_node body)
{
    // The schema wants the body's w:sectPr as its last child, so this is called once all
    // paragraphs and tables are in. Its own children must also keep their order: size, margins,
    // columns.
    pugi::xml_node section = body.append_child("w:sectPr");
    pugi::xml_node size = section.append_child("w:pgSz");
    size.append_attribute("w:w") = kPageWidthTwips;
    size.append_attribute("w:h") = kPageHeightTwips;
    pugi::xml_node margins = section.append_child("w:pgMar");
    // Margins of 1440 on both sides leave 11906 - 2880 = 9026 twips for text, the value of
    // kTextWidthTwips; both come from the same constants, so table widths reckoned from it stay in
    // step with the page.
    for (const char *side : { "w:top", "w:right", "w:bottom", "w:left" })
        margins.append_attribute(side) = kPageMarginTwips;
    margins.append_attribute("w:header") = 708;
    margins.append_attribute("w:footer") = 708;
    margins.append_attribute("w:gutter") = 0;
    section.append_child("w:cols").append_attribute("w:space") = 708;
}

// Fills string templates for the fixed parts and adds the caller's bytes. A part has to agree in
// three places: its content type, the relationship that leads to it and the name it is stored
// under. No dates or random ids are written, so equal input gives equal parts.
DocxPackage assemblePackage(const NewDocumentParts &parts)
{
    // Decides the content type, the relationship and the part itself together; a list part with
    // one of them lacking would leave the package inconsistent.
    const bool hasNumbering = !parts.numberingXml.isEmpty();
    const QString declaration
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");

    // A set, because an extension may be declared just once however many pictures share it. Lower
    // case makes "media/image1.PNG" match the "png" row below.
    QSet<QString> extensions;
    for (const MediaPart &media : parts.media)
        extensions.insert(QFileInfo(media.target).suffix().toLower());
    QString types = declaration
        + QStringLiteral("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                         "<Default Extension=\"rels\" "
                         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>");
    // The output follows the order of this array and not that of the set, which is unspecified, so
    // the file stays the same from run to run. A new picture format needs its own row.
    const std::pair<const char *, const char *> imageTypes[] = { { "png", "image/png" },
        { "jpeg", "image/jpeg" }, { "jpg", "image/jpeg" }, { "gif", "image/gif" } };
    for (const auto &[extension, contentType] : imageTypes) {
        if (extensions.contains(QLatin1String(extension))) {
            types += QStringLiteral("<Default Extension=\"%1\" ContentType=\"%2\"/>")
                         .arg(QLatin1String(extension), QLatin1String(contentType));
        }
    }
    const QString officeTypes
        = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
    types += QStringLiteral("<Override PartName=\"/word/document.xml\" ContentType=\"%1document.main+xml\"/>"
                            "<Override PartName=\"/word/styles.xml\" ContentType=\"%1styles+xml\"/>"
                            "<Override PartName=\"/word/settings.xml\" ContentType=\"%1settings+xml\"/>")
                 .arg(officeTypes);
    if (hasNumbering) {
        types
            += QStringLiteral("<Override PartName=\"/word/numbering.xml\" ContentType=\"%1numbering+xml\"/>")
                   .arg(officeTypes);
    }
    types += QStringLiteral(
        "<Override PartName=\"/docProps/core.xml\" "
        "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
        "<Override PartName=\"/docProps/app.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
        "</Types>");

    // Targets here are relative to the root of the package, while those in the document's own
    // relationships are relative to word/.
    const QString rootRelations = declaration
        + QStringLiteral(
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
            "Target=\"word/document.xml\"/>"
            "<Relationship Id=\"rId2\" "
            "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
            "Target=\"docProps/core.xml\"/>"
            "<Relationship Id=\"rId3\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "extended-properties\" "
            "Target=\"docProps/app.xml\"/>"
            "</Relationships>");

    const QString relationType
        = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    // Ids must be unique within this part, so a media id may not be rIdStyles, rIdSettings or the
    // numbering id.
    QString documentRelations = declaration
        + QStringLiteral(
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rIdStyles\" Type=\"%1styles\" Target=\"styles.xml\"/>"
            "<Relationship Id=\"rIdSettings\" Type=\"%1settings\" Target=\"settings.xml\"/>")
              .arg(relationType);
    if (hasNumbering) {
        documentRelations
            += QStringLiteral("<Relationship Id=\"%1\" Type=\"%2numbering\" Target=\"numbering.xml\"/>")
                   .arg(QLatin1String(kNumberingRelationshipId), relationType);
    }
    for (const MediaPart &media : parts.media) {
        // One arg call with three values replaces them in a single pass, so a "%2" inside an id or
        // target is not taken for a placeholder. The id must equal the one the drawing in the
        // document uses.
        documentRelations += QStringLiteral("<Relationship Id=\"%1\" Type=\"%2image\" Target=\"%3\"/>")
                                 .arg(escaped(media.relationshipId), relationType, escaped(media.target));
    }
    documentRelations += QStringLiteral("</Relationships>");

    const QString font = escaped(parts.fontFamily);
    // Sizes count half points: the default of 22 means 11 points.
    const QString size = QString::number(parts.fontHalfPoints);
    const QString border = QStringLiteral("w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"");
    // Paragraphs and tables refer to these styles by styleId, so renaming one here breaks the
    // link. Title and Heading1 build on Normal and take the default font, overriding only what
    // differs, such as the size: 36 and 28 half points are 18 and 14 points. As above, the single
    // arg call keeps a font name with a percent sign intact.
    const QString styles = declaration
        + QStringLiteral(
            "<w:styles xmlns:w=\"%1\">"
            "<w:docDefaults><w:rPrDefault><w:rPr>"
            "<w:rFonts w:ascii=\"%2\" w:hAnsi=\"%2\" w:eastAsia=\"%2\" w:cs=\"%2\"/>"
            "<w:sz w:val=\"%3\"/><w:szCs w:val=\"%3\"/><w:lang w:val=\"el-GR\" w:eastAsia=\"el-GR\" "
            "w:bidi=\"ar-SA\"/>"
            "</w:rPr></w:rPrDefault>"
            "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr>"
            "</w:pPrDefault></w:docDefaults>"
            "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
            "<w:qFormat/></w:style>"
            "<w:style w:type=\"character\" w:default=\"1\" w:styleId=\"DefaultParagraphFont\">"
            "<w:name w:val=\"Default Paragraph Font\"/><w:uiPriority w:val=\"1\"/><w:semiHidden/>"
            "<w:unhideWhenUsed/></w:style>"
            "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal "
            "Table\"/>"
            "<w:uiPriority w:val=\"99\"/><w:semiHidden/><w:unhideWhenUsed/><w:tblPr>"
            "<w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/>"
            "<w:left w:w=\"108\" w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/>"
            "<w:right w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>"
            "<w:style w:type=\"numbering\" w:default=\"1\" w:styleId=\"NoList\"><w:name w:val=\"No List\"/>"
            "<w:uiPriority w:val=\"99\"/><w:semiHidden/><w:unhideWhenUsed/></w:style>"
            "<w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:name w:val=\"Title\"/>"
            "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/>"
            "<w:pPr><w:spacing w:after=\"240\"/><w:jc w:val=\"center\"/></w:pPr>"
            "<w:rPr><w:b/><w:bCs/><w:sz w:val=\"36\"/><w:szCs w:val=\"36\"/></w:rPr></w:style>"
            "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
            "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/>"
            "<w:pPr><w:keepNext/><w:spacing w:before=\"240\" w:after=\"120\"/><w:outlineLvl "
            "w:val=\"0\"/></w:pPr>"
            "<w:rPr><w:b/><w:bCs/><w:sz w:val=\"28\"/><w:szCs w:val=\"28\"/></w:rPr></w:style>"
            "<w:style w:type=\"table\" w:styleId=\"TableGrid\"><w:name w:val=\"Table Grid\"/>"
            "<w:basedOn w:val=\"TableNormal\"/><w:uiPriority w:val=\"39\"/><w:tblPr><w:tblBorders>"
            "<w:top %4/><w:left %4/><w:bottom %4/><w:right %4/><w:insideH %4/><w:insideV %4/>"
            "</w:tblBorders></w:tblPr></w:style>"
            "</w:styles>")
              .arg(QLatin1String(kMainNamespace), font, size, border);

    // Without the compatibilityMode setting Word opens the file in compatibility mode, with the
    // layout rules of older versions.
    const QString settings = declaration
        + QStringLiteral("<w:settings xmlns:w=\"%1\"><w:defaultTabStop w:val=\"720\"/>"
                         "<w:characterSpacingControl w:val=\"doNotCompress\"/><w:compat>"
                         "<w:compatSetting w:name=\"compatibilityMode\" "
                         "w:uri=\"http://schemas.microsoft.com/office/word\" "
                         "w:val=\"15\"/></w:compat></w:settings>")
              .arg(QLatin1String(kMainNamespace));

    QString core = declaration
        + QStringLiteral(
            "<cp:coreProperties "
            "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
            "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
            "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">");
    // An untitled document gets no title element at all, instead of an empty one.
    if (!parts.title.isEmpty())
        core += QStringLiteral("<dc:title>%1</dc:title>").arg(escaped(parts.title));
    core += QStringLiteral("</cp:coreProperties>");

    const QString app = declaration
        + QStringLiteral(
            "<Properties "
            "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
            "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
            "<Application>Ormelina</Application></Properties>");

    // The document and numbering bytes are stored as given, so they must already be complete XML
    // parts. The templates are converted to UTF-8, as their declaration says.
    DocxPackage package;
    package.setPart(QStringLiteral("[Content_Types].xml"), types.toUtf8());
    package.setPart(QStringLiteral("_rels/.rels"), rootRelations.toUtf8());
    package.setPart(QStringLiteral("docProps/core.xml"), core.toUtf8());
    package.setPart(QStringLiteral("docProps/app.xml"), app.toUtf8());
    package.setPart(QLatin1String(kDocumentPart), parts.documentXml);
    package.setPart(QStringLiteral("word/_rels/document.xml.rels"), documentRelations.toUtf8());
    package.setPart(QStringLiteral("word/styles.xml"), styles.toUtf8());
    package.setPart(QStringLiteral("word/settings.xml"), settings.toUtf8());
    if (hasNumbering)
        package.setPart(QStringLiteral("word/numbering.xml"), parts.numberingXml);
    // The prefix matches how the relationship target resolves: "media/image1.png" is stored as
    // "word/media/image1.png".
    for (const MediaPart &media : parts.media)
        package.setPart(QStringLiteral("word/") + media.target, media.content);
    return package;
}

} // namespace platform::docx_detail
