#pragma once

// Shared pieces of the .docx layer: safe parsing of XML parts, text for runs, and the fixed parts of a
// new document. Not for use outside platform/docx.

#include "platform/docx/docx_error.h"
#include "platform/docx/docx_package.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace platform::docx_detail {

inline constexpr char kMainNamespace[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr char kStrictMainNamespace[] = "http://purl.oclc.org/ooxml/wordprocessingml/main";
inline constexpr char kRelationshipsNamespace[]
    = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr char kDocumentPart[] = "word/document.xml";

// Parses one XML part. pugixml never resolves entities; a DOCTYPE is refused all the same, and so is
// nesting deeper than the limit (the walks over the tree must stay bounded).
bool parseXmlPart(pugi::xml_document &document, const QByteArray &bytes, const QString &partName,
    const QString &fileName, const DocxLimits &limits, DocxError *error);

// The XML part as UTF-8 with the standard declaration.
QByteArray serializeXml(const pugi::xml_document &document);

// The text as XML can carry it: characters that XML 1.0 forbids (control characters other than tab and
// line ends, unpaired surrogates, U+FFFE and U+FFFF) are left out.
std::string xmlText(const QString &text);

// Adds the text to a run: w:t for each stretch of text (keeping its blanks), w:br for each line break
// (CR LF, CR, LF, U+2028), w:tab for each tab.
void appendRunContent(pugi::xml_node run, const QString &text);

// The root element of a new main document part with the namespaces our documents use.
pugi::xml_node newDocumentRoot(pugi::xml_document &document);
// The page of the documents we write: A4 with one-inch margins, in twips.
inline constexpr int kPageWidthTwips = 11906;
inline constexpr int kPageHeightTwips = 16838;
inline constexpr int kPageMarginTwips = 1440;
inline constexpr int kTextWidthTwips = kPageWidthTwips - 2 * kPageMarginTwips;
inline constexpr int kTextHeightTwips = kPageHeightTwips - 2 * kPageMarginTwips;
// The section properties that close the body: the page above.
void appendSectionProperties(pugi::xml_node body);

struct MediaPart
{
    QString relationshipId; // as the drawing names it
    QString target; // "media/image1.png", relative to word/
    QByteArray content;
};

struct NewDocumentParts
{
    QByteArray documentXml;
    QString fontFamily = QStringLiteral("Arial");
    int fontHalfPoints = 22;
    QByteArray numberingXml; // empty when the document has no lists
    std::vector<MediaPart> media;
    QString title;
};

// Relationship ids that the main document part may use for its fixed relations.
inline constexpr char kNumberingRelationshipId[] = "rIdNumbering";

// A complete package: content types, relations, document, styles, settings, numbering, media and the
// document properties.
DocxPackage assemblePackage(const NewDocumentParts &parts);

} // namespace platform::docx_detail
