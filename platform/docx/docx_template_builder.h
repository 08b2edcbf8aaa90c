#pragma once

#include "platform/docx/docx_error.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace platform {

enum class DocxParagraphStyle { Normal, Title, Heading };
enum class DocxAlignment { Left, Center, Right, Justify };

// A paragraph of a template. Text may hold line breaks ("\n") and tabs. When `bookmark` is set, a bookmark
// of that name marks the point right after the text (where a date or a name is filled in later).
struct DocxParagraph
{
    QString text;
    QString bookmark;
    DocxParagraphStyle style = DocxParagraphStyle::Normal;
    DocxAlignment alignment = DocxAlignment::Left;
    bool bold = false;
};

// A table cell. When `bookmark` is set, a bookmark of that name marks the very start of the cell, before
// its text; an answer filled in there reads back as the cell's text.
struct DocxTableCell
{
    QString text;
    QString bookmark;
    bool bold = false;
    int columnSpan = 1;
};

struct DocxTable
{
    // Widths of the grid columns in twips; when empty, the page width is shared out equally.
    std::vector<int> columnWidths;
    std::vector<std::vector<DocxTableCell>> rows;
};

// Describes a template (titles, paragraphs, tables whose cells start with bookmarks, paragraphs with the
// date, name and marker bookmarks) and writes it as a .docx file:
//
//     DocxTable table;
//     table.rows.push_back({{QStringLiteral("1. ..."), {}}, {QString(), QStringLiteral("B1")}});
//     DocxTemplateBuilder builder;
//     builder.addTitle(QStringLiteral("Εργασίες"), QStringLiteral("orml3"))
//         .addTable(table)
//         .addField(QStringLiteral("Ημερομηνία: "), QStringLiteral("Date"))
//         .addField(QStringLiteral("Όνομα: "), QStringLiteral("Name"));
//     builder.save(path, &error);
//
// Bookmark names must be unique (letter case aside), start with a letter and hold at most 40 letters,
// digits and underscores, as word processors require. The same description always gives the same file.
class DocxTemplateBuilder
{
public:
    DocxTemplateBuilder &addParagraph(const DocxParagraph &paragraph);
    // A title (style "Title"), with an optional bookmark at its end, e.g. the worksheet's marker.
    DocxTemplateBuilder &addTitle(const QString &text, const QString &bookmark = {});
    // A heading (style "heading 1").
    DocxTemplateBuilder &addHeading(const QString &text);
    // A plain paragraph.
    DocxTemplateBuilder &addText(const QString &text);
    // A label followed by a bookmark where a value goes ("Ημερομηνία: " then "Date").
    DocxTemplateBuilder &addField(const QString &label, const QString &bookmark);
    DocxTemplateBuilder &addTable(const DocxTable &table);
    // The document title in the file's properties.
    DocxTemplateBuilder &setDocumentTitle(const QString &title);

    // The .docx file, or nothing when the description is not valid (InvalidTemplate).
    std::optional<QByteArray> build(DocxError *error = nullptr) const;
    // Builds and writes the file atomically.
    bool save(const QString &path, DocxError *error = nullptr) const;

private:
    std::vector<std::variant<DocxParagraph, DocxTable>> m_blocks;
    QString m_documentTitle;
};

} // namespace platform
