/*
 * Builds a .docx template from paragraphs and tables that the caller adds one by one. The builder
 * just collects them; nothing is checked until build(), which walks the blocks in order, tests
 * bookmark names and table shapes, and passes each accepted block to a writer that appends its
 * XML. The first block that fails ends the build with a message, and no package comes out. Once
 * all have passed, the body is closed, packed with the title and zipped; save() adds the write to
 * disk.
 */
#include "platform/docx/docx_template_builder.h"

#include "platform/docx/docx_package.h"
#include "platform/docx/docx_xml.h"

#include <QSet>

#include <numeric>

namespace platform {

using docx_detail::fail;

namespace {

// Text width of an A4 page with one-inch margins, in twips.
constexpr int kTextWidth = 9026;

// Accepts 1 to 40 characters, a letter first, then letters, digits or underscores. Letters of any
// script count. "Total_1" passes; "1st", "_x" and "net sum" do not.
bool validBookmarkName(const QString &name)
{
    if (name.isEmpty() || name.size() > 40 || !name.at(0).isLetter())
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
}

// Appends blocks to the body as they come and checks nothing itself; build() has to do that first.
// finish() is called once, after the last block.
class DocumentWriter
{
public:
    DocumentWriter()
        : m_body(docx_detail::newDocumentRoot(m_xml).append_child("w:body"))
    {
    }

    void addParagraph(const DocxParagraph &paragraph)
    {
        pugi::xml_node p = m_body.append_child("w:p");
        pugi::xml_node properties = p.append_child("w:pPr");
        if (paragraph.style == DocxParagraphStyle::Title)
            properties.append_child("w:pStyle").append_attribute("w:val") = "Title";
        else if (paragraph.style == DocxParagraphStyle::Heading)
            properties.append_child("w:pStyle").append_attribute("w:val") = "Heading1";
        // Indexed by the enum's numeric value, so order and length must follow the enum. The null
        // entry writes no alignment and leaves the paragraph at the default.
        static const char *const alignments[] = { nullptr, "center", "right", "both" };
        if (const char *alignment = alignments[static_cast<int>(paragraph.alignment)])
            properties.append_child("w:jc").append_attribute("w:val") = alignment;
        if (!properties.first_child())
            p.remove_child(properties);
        addRun(p, paragraph.text, paragraph.bold);
        // The bookmark goes behind the text, so whatever is filled in there follows the label.
        if (!paragraph.bookmark.isEmpty())
            addBookmark(p, paragraph.bookmark);
    }

    // Expects a width for each column of the widest row. The grid lists all the widths, while each
    // row maps its cells onto them by their spans.
    void addTable(const DocxTable &table, const std::vector<int> &widths)
    {
        pugi::xml_node tbl = m_body.append_child("w:tbl");
        pugi::xml_node properties = tbl.append_child("w:tblPr");
        properties.append_child("w:tblStyle").append_attribute("w:val") = "TableGrid";
        pugi::xml_node width = properties.append_child("w:tblW");
        width.append_attribute("w:w") = std::accumulate(widths.begin(), widths.end(), 0);
        width.append_attribute("w:type") = "dxa";
        // A fixed layout makes word processors keep the given widths instead of fitting columns to
        // their content.
        properties.append_child("w:tblLayout").append_attribute("w:type") = "fixed";
        pugi::xml_node look = properties.append_child("w:tblLook");
        look.append_attribute("w:val") = "04A0";
        pugi::xml_node grid = tbl.append_child("w:tblGrid");
        for (int columnWidth : widths)
            grid.append_child("w:gridCol").append_attribute("w:w") = columnWidth;
        for (const auto &row : table.rows) {
            pugi::xml_node tr = tbl.append_child("w:tr");
            size_t column = 0;
            for (const DocxTableCell &cell : row) {
                // A span below 1 counts as 1, the same rule build() uses when it counts columns;
                // the two must agree.
                const int span = std::max(1, cell.columnSpan);
                int cellWidth = 0;
                // The column index runs on across the row. With widths 3000, 2000 and 1000, a cell
                // spanning two gets 5000 and the next one 1000.
                for (int i = 0; i < span && column < widths.size(); ++i)
                    cellWidth += widths[column++];
                pugi::xml_node tc = tr.append_child("w:tc");
                pugi::xml_node cellProperties = tc.append_child("w:tcPr");
                pugi::xml_node tcW = cellProperties.append_child("w:tcW");
                tcW.append_attribute("w:w") = cellWidth;
                tcW.append_attribute("w:type") = "dxa";
                if (span > 1)
                    cellProperties.append_child("w:gridSpan").append_attribute("w:val") = span;
                // A cell must hold a paragraph, so one is written even when there is neither text
                // nor bookmark.
                pugi::xml_node p = tc.append_child("w:p");
                // Unlike in addParagraph(), the bookmark comes ahead of the cell's text.
                if (!cell.bookmark.isEmpty())
                    addBookmark(p, cell.bookmark);
                addRun(p, cell.text, cell.bold);
            }
        }
    }

    QByteArray finish()
    {
        // A table may not close the body: word processors want a paragraph after it.
        if (!m_body.last_child() || std::string_view(m_body.last_child().name()) == "w:tbl")
            m_body.append_child("w:p");
        // Comes after the closing paragraph, since the section properties have to be the body's
        // last child.
        docx_detail::appendSectionProperties(m_body);
        return docx_detail::serializeXml(m_xml);
    }

private:
    static void addRun(pugi::xml_node p, const QString &text, bool bold)
    {
        // No run is written for empty text, so a paragraph may consist of its bookmark alone.
        if (text.isEmpty())
            return;
        pugi::xml_node run = p.append_child("w:r");
        if (bold) {
            pugi::xml_node properties = run.append_child("w:rPr");
            properties.append_child("w:b");
            properties.append_child("w:bCs");
        }
        docx_detail::appendRunContent(run, text);
    }

    // Start and end stand side by side, so the bookmark marks a place and encloses no text. The
    // shared id pairs them, and it moves on after both are written, so ids stay unique across
    // paragraphs and tables.
    void addBookmark(pugi::xml_node p, const QString &name)
    {
        pugi::xml_node start = p.append_child("w:bookmarkStart");
        start.append_attribute("w:id") = m_nextId;
        start.append_attribute("w:name") = name.toUtf8().constData();
        p.append_child("w:bookmarkEnd").append_attribute("w:id") = m_nextId;
        ++m_nextId;
    }

    // Declared ahead of m_body, which is initialized from it.
    pugi::xml_document m_xml;
    pugi::xml_node m_body;
    int m_nextId = 0;
};

} // namespace

// Stores the block unchecked and returns the builder so that calls can be chained; a bad bookmark
// comes to light in build().
DocxTemplateBuilder &DocxTemplateBuilder::addParagraph(const DocxParagraph &paragraph)
{
    m_blocks.emplace_back(paragraph);
    return *this;
}

DocxTemplateBuilder &DocxTemplateBuilder::addTitle(const QString &text, const QString &bookmark)
{
    return addParagraph({ text, bookmark, DocxParagraphStyle::Title });
}

DocxTemplateBuilder &DocxTemplateBuilder::addHeading(const QString &text)
{
    return addParagraph({ text, {}, DocxParagraphStyle::Heading });
}

DocxTemplateBuilder &DocxTemplateBuilder::addText(const QString &text)
{
    return addParagraph({ text, {} });
}

// A plain paragraph with the label and, right behind it, the empty bookmark for the value.
DocxTemplateBuilder &DocxTemplateBuilder::addField(const QString &label, const QString &bookmark)
{
    return addParagraph({ label, bookmark });
}

DocxTemplateBuilder &DocxTemplateBuilder::addTable(const DocxTable &table)
{
    m_blocks.emplace_back(table);
    return *this;
}

DocxTemplateBuilder &DocxTemplateBuilder::setDocumentTitle(const QString &title)
{
    m_documentTitle = title;
    return *this;
}

// Uses a new writer and a new set of names on each call and leaves the builder as it is, so it can
// be called again, also after more blocks were added.
std::optional<QByteArray> DocxTemplateBuilder::build(DocxError *error) const
{
    // Sets the error and returns the empty result in one step, so each failed check can return
    // directly.
    const auto invalid = [error](const QString &why) {
        fail(error, DocxErrorCode::InvalidTemplate,
            QStringLiteral("Το πρότυπο δεν είναι έγκυρο: %1").arg(why));
        return std::nullopt;
    };
    QSet<QString> names;
    // Returns the reason a name is refused, or an empty string if it is fine. No name means no
    // bookmark and passes. Names are compared case-folded over the whole document: "Total" in a
    // paragraph and "total" in a table cell clash.
    const auto checkBookmark = [&names](const QString &name) -> QString {
        if (name.isEmpty())
            return {};
        if (!validBookmarkName(name))
            return QStringLiteral("το όνομα σελιδοδείκτη «%1» δεν επιτρέπεται.").arg(name);
        if (!names.contains(name.toCaseFolded())) {
            names.insert(name.toCaseFolded());
            return {};
        }
        return QStringLiteral("ο σελιδοδείκτης «%1» υπάρχει δύο φορές.").arg(name);
    };

    DocumentWriter writer;
    for (const auto &block : m_blocks) {
        if (const auto *paragraph = std::get_if<DocxParagraph>(&block)) {
            if (const QString why = checkBookmark(paragraph->bookmark); !why.isEmpty())
                return invalid(why);
            writer.addParagraph(*paragraph);
            continue;
        }
        const DocxTable &table = std::get<DocxTable>(block);
        // The column count of the widest row, spans included; shorter rows are allowed.
        size_t gridColumns = 0;
        for (const auto &row : table.rows) {
            if (row.empty())
                return invalid(QStringLiteral("μια γραμμή πίνακα δεν έχει κελιά."));
            size_t columns = 0;
            for (const DocxTableCell &cell : row) {
                if (const QString why = checkBookmark(cell.bookmark); !why.isEmpty())
                    return invalid(why);
                // Spans of 2, 0 and 1 count as 2 + 1 + 1, four columns.
                columns += static_cast<size_t>(std::max(1, cell.columnSpan));
            }
            gridColumns = std::max(gridColumns, columns);
        }
        // Rows without cells were refused above, so 0 means there are no rows. The check must stay
        // ahead of the division below.
        if (gridColumns == 0)
            return invalid(QStringLiteral("ένας πίνακας δεν έχει γραμμές."));
        std::vector<int> widths = table.columnWidths;
        // Without given widths the columns share the text width evenly, rounded down: four columns
        // get 2256 twips each, 9024 in all.
        if (widths.empty())
            widths.assign(gridColumns, kTextWidth / static_cast<int>(gridColumns));
        // Too few widths would leave cells without one. More than needed is accepted, and the
        // extra columns still count in the grid and the table's width.
        if (widths.size() < gridColumns)
            return invalid(
                QStringLiteral("ένας πίνακας έχει περισσότερες στήλες από τα πλάτη που δίνονται."));
        writer.addTable(table, widths);
    }

    docx_detail::NewDocumentParts parts;
    parts.documentXml = writer.finish();
    parts.title = m_documentTitle;
    return docx_detail::assemblePackage(parts).toBytes(error);
}

bool DocxTemplateBuilder::save(const QString &path, DocxError *error) const
{
    const std::optional<QByteArray> bytes = build(error);
    // A template that fails its checks never reaches the disk, so an existing file stays as it
    // was.
    return bytes && saveFileAtomically(path, *bytes, error);
}

} // namespace platform
