/*
 * Opens a Word document, finds its bookmarks, and reads or inserts text at them. Opening parses
 * the XML parts and walks the body once to build an index from bookmark names to nodes of the
 * parsed tree. A lookup then goes from the name to the start node and on to the cell or paragraph
 * around it, where text is collected or a run is added. Insertions change only the tree in memory;
 * toBytes() and save() put it into a copy of the package. The tree and the nodes pointing into it
 * live in one Private and are replaced together.
 */
#include "platform/docx/docx_document.h"

#include "platform/docx/docx_package.h"
#include "platform/docx/docx_xml.h"

#include <QHash>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform {

using docx_detail::displayName;
using docx_detail::fail;

namespace {

constexpr char kCompatibilityNamespace[] = "http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr char kOfficeDocumentType[] = "/officeDocument";

// Element and attribute names of the main document part under the prefix that the part binds to the
// word-processing namespace (almost always "w").
struct WordNames
{
    explicit WordNames(const std::string &prefix = "w", const std::string &compatibilityPrefix = "mc")
        : prefix(prefix)
    {
        // With the prefix "w" the local name "p" becomes "w:p"; an empty prefix means the default
        // namespace, and the name stays "p". Building the names once lets the walks compare whole
        // strings.
        const auto q = [&prefix](const char *local) {
            return prefix.empty() ? std::string(local) : prefix + ':' + local;
        };
        body = q("body");
        p = q("p");
        r = q("r");
        t = q("t");
        tab = q("tab");
        br = q("br");
        cr = q("cr");
        tbl = q("tbl");
        tr = q("tr");
        tc = q("tc");
        trPr = q("trPr");
        tcPr = q("tcPr");
        gridBefore = q("gridBefore");
        gridSpan = q("gridSpan");
        pPr = q("pPr");
        rPr = q("rPr");
        bookmarkStart = q("bookmarkStart");
        bookmarkEnd = q("bookmarkEnd");
        txbxContent = q("txbxContent");
        del = q("del");
        ins = q("ins");
        moveFrom = q("moveFrom");
        moveTo = q("moveTo");
        rPrChange = q("rPrChange");
        id = q("id");
        name = q("name");
        val = q("val");
        colFirst = q("colFirst");
        fallback = compatibilityPrefix + ":Fallback";
    }

    std::string prefix;
    std::string body, p, r, t, tab, br, cr, tbl, tr, tc, trPr, tcPr, gridBefore, gridSpan, pPr, rPr;
    std::string bookmarkStart, bookmarkEnd, txbxContent, del, ins, moveFrom, moveTo, rPrChange;
    std::string id, name, val, colFirst, fallback;
};

// A null node is not an element, so the answer for it is false and callers can pass the result of
// next_sibling() unchecked.
bool is(pugi::xml_node node, const std::string &name)
{
    return node.type() == pugi::node_element && name == node.name();
}

// The node after `node` in document order, staying inside `root`; `descend` false skips node's children.
pugi::xml_node nextNode(pugi::xml_node node, pugi::xml_node root, bool descend)
{
    if (descend && node.first_child())
        return node.first_child();
    // Climbs until some ancestor has a next sibling. Reaching root ends the walk with a null node,
    // so it does not run on into what follows root.
    while (node && node != root) {
        if (pugi::xml_node sibling = node.next_sibling())
            return sibling;
        node = node.parent();
    }
    return {};
}

// Returns the nearest match, so in nested tables the innermost cell wins. The node given as stop
// is not tested itself.
pugi::xml_node ancestor(pugi::xml_node node, const std::string &name, pugi::xml_node stop)
{
    for (pugi::xml_node n = node.parent(); n && n != stop; n = n.parent()) {
        if (is(n, name))
            return n;
    }
    return {};
}

// One indexed bookmark. The start node points into the parsed tree and is usable only while that
// tree lives; the id is what pairs a start with its end mark.
struct Bookmark
{
    QString name;
    pugi::xml_node start;
    std::string id;
    bool hasEnd = false;
};

// Where a bookmark's cell text starts: the cell, and the node after which the text is collected
// (the bookmark itself, or the cell when the bookmark marks whole cells from outside them).
struct CellPlace
{
    pugi::xml_node cell;
    pugi::xml_node from;
};

} // namespace

// All the state of one opened document. The body and the bookmarks' nodes point into xml, so they
// must not outlive it or be used with another tree.
struct DocxDocument::Private
{
    QString fileName;
    DocxPackage package;
    QString documentPart;
    pugi::xml_document xml;
    pugi::xml_node body;
    WordNames w;
    std::vector<Bookmark> bookmarks;
    QHash<QString, size_t> bookmarkIndex; // by case-folded name

    // The index stores positions and not pointers, so it stays right while buildIndex() makes the
    // vector grow. Case folding makes the lookup ignore case.
    const Bookmark *find(const QString &name) const
    {
        const auto found = bookmarkIndex.constFind(name.toCaseFolded());
        return found == bookmarkIndex.cend() ? nullptr : &bookmarks[*found];
    }

    bool notFound(const QString &name, DocxError *error) const
    {
        return fail(error, DocxErrorCode::BookmarkNotFound,
            QStringLiteral("Ο σελιδοδείκτης «%1» δεν υπάρχει στο έγγραφο «%2».")
                .arg(name, displayName(fileName)));
    }

    // The fallback covers a missing element as well as a missing attribute. A null node is allowed
    // too: a row without properties simply has no such child.
    int intAttribute(pugi::xml_node node, const std::string &element, int fallback) const
    {
        const pugi::xml_node child = node.child(element.c_str());
        return child ? child.attribute(w.val.c_str()).as_int(fallback) : fallback;
    }

    // Finds the cell a bookmark belongs to. When the mark stands inside the cell, the second
    // member is the mark; when it stands outside, both members are the cell, and insertText()
    // relies on that difference.
    CellPlace locateCell(pugi::xml_node start) const
    {
        if (pugi::xml_node cell = ancestor(start, w.tc, body))
            return { cell, start };
        // A bookmark over whole cells may stand in the row, or in the table before the row, naming the
        // first column it covers.
        const pugi::xml_node parent = start.parent();
        // Seen from the table, the row is the first one after the mark, whatever other nodes lie
        // between.
        pugi::xml_node row;
        if (is(parent, w.tr)) {
            row = parent;
        } else if (is(parent, w.tbl)) {
            for (pugi::xml_node n = start.next_sibling(); n && !row; n = n.next_sibling()) {
                if (is(n, w.tr))
                    row = n;
            }
        }
        if (!row)
            return {};
        const pugi::xml_attribute column = start.attribute(w.colFirst.c_str());
        if (!column) {
            // Without a column the first cell after the mark is taken, or the row's first cell
            // when the mark stands before the row.
            pugi::xml_node n = row == parent ? start.next_sibling() : row.first_child();
            for (; n; n = n.next_sibling()) {
                if (is(n, w.tc))
                    return { n, n };
            }
            return {};
        }
        const int wanted = column.as_int(-1);
        // Counts grid columns, not cells. With gridBefore 1 and cells spanning 2 and 1, the first
        // covers columns 1 and 2 and the second column 3, so a wanted column of 2 gives the first
        // cell.
        int at = intAttribute(row.child(w.trPr.c_str()), w.gridBefore, 0);
        for (pugi::xml_node n = row.first_child(); n; n = n.next_sibling()) {
            if (!is(n, w.tc))
                continue;
            // A span below 1 would make the cell cover no column, or move the count backwards.
            const int span = std::max(1, intAttribute(n.child(w.tcPr.c_str()), w.gridSpan, 1));
            if (wanted >= at && wanted < at + span)
                return { n, n };
            at += span;
        }
        return {};
    }

    // Branches that add nothing to the running text: properties, text boxes, and text deleted or
    // moved away. The fallback branch repeats content given in another form beside it, so reading
    // it would double the text.
    bool skipped(pugi::xml_node node) const
    {
        return is(node, w.pPr) || is(node, w.rPr) || is(node, w.txbxContent) || is(node, w.del)
            || is(node, w.moveFrom) || is(node, w.fallback);
    }

    // The text after `from` up to the end of `root`, or up to the end of the bookmark with `stopId`.
    QString collect(pugi::xml_node root, pugi::xml_node from, const std::string *stopId) const
    {
        QString text;
        // Tells whether the next paragraph found needs a line break before it. From the cell
        // itself the first paragraph needs none; from a mark inside a paragraph the next one does.
        bool inParagraph = from != root && (is(from, w.p) || ancestor(from, w.p, root));
        // When the walk starts at the root, its children are the text wanted; otherwise it starts
        // after the given node and leaves that node's children out.
        bool descend = from == root;
        for (pugi::xml_node node = from;;) {
            node = nextNode(node, root, descend);
            if (!node)
                break;
            descend = true;
            if (node.type() != pugi::node_element)
                continue;
            if (is(node, w.p)) {
                // The break goes between paragraphs, not after each: "A", an empty paragraph and
                // "B" give "A\n\nB", with nothing trailing.
                if (inParagraph)
                    text += QLatin1Char('\n');
                inParagraph = true;
            } else if (is(node, w.t)) {
                text += QString::fromUtf8(node.child_value());
                descend = false;
            } else if (is(node, w.tab)) {
                text += QLatin1Char('\t');
            } else if (is(node, w.br) || is(node, w.cr)) {
                text += QLatin1Char('\n');
            } else if (stopId && is(node, w.bookmarkEnd) && *stopId == node.attribute(w.id.c_str()).value()) {
                // Ends at the mark with the same id, so other bookmarks that end inside the range
                // do not cut it short.
                break;
            } else if (skipped(node)) {
                descend = false;
            }
        }
        return text;
    }

    // The run properties that text typed at `run` takes: those of the run before it in its paragraph,
    // else of the run after it, else of the paragraph mark. Revision marks are not carried over.
    void copyFormatting(pugi::xml_node run, pugi::xml_node paragraph) const
    {
        std::vector<pugi::xml_node> runs;
        for (pugi::xml_node node = paragraph;;) {
            // The paragraph is entered, but not the runs, so a run nested deeper inside another,
            // as in a text box, does not count as a neighbour. Runs inside other wrappers of the
            // paragraph do count.
            const bool descend = node == paragraph || !(skipped(node) || is(node, w.r));
            node = nextNode(node, paragraph, descend);
            if (!node)
                break;
            if (is(node, w.r))
                runs.push_back(node);
        }
        pugi::xml_node source;
        const auto self = std::find(runs.begin(), runs.end(), run);
        // Goes backwards from the run just before this one and passes over runs without
        // properties. For a formatted run, a plain one, the new one and another formatted one, the
        // first supplies the format.
        for (auto it = std::make_reverse_iterator(self); it != runs.rend() && !source; ++it)
            source = it->child(w.rPr.c_str());
        // When the run is not in the list there is nothing after it, and stepping past the end
        // would be undefined.
        for (auto it = self == runs.end() ? self : self + 1; it != runs.end() && !source; ++it)
            source = it->child(w.rPr.c_str());
        if (!source)
            source = paragraph.child(w.pPr.c_str()).child(w.rPr.c_str());
        if (!source)
            return;
        // Properties have to be the first child of a run, hence the prepend.
        pugi::xml_node copy = run.prepend_copy(source);
        for (const std::string *mark : { &w.rPrChange, &w.ins, &w.del, &w.moveFrom, &w.moveTo }) {
            // Removed in a loop because a mark may occur more than once. Left in, it would record
            // the new text as part of someone's tracked change.
            while (pugi::xml_node child = copy.child(mark->c_str()))
                copy.remove_child(child);
        }
    }

    void appendText(pugi::xml_node run, const QString &text) const
    {
        // New runs are written with "w:" names; rename them when the part uses another prefix.
        docx_detail::appendRunContent(run, text);
        if (w.prefix == "w")
            return;
        for (pugi::xml_node child : run.children()) {
            const std::string local = std::string(child.name()).substr(2);
            child.set_name((w.prefix.empty() ? local : w.prefix + ':' + local).c_str());
        }
    }

    // A bookmark that stands between paragraphs is moved into the paragraph right after it, together
    // with the bookmark marks between the two, keeping their order; when no paragraph follows
    // directly, an empty one is made in its place. Returns the paragraph.
    pugi::xml_node takeIntoParagraph(pugi::xml_node start) const
    {
        // Goes to the last of the adjoining marks, so that the whole group moves and none is left
        // behind out of order.
        pugi::xml_node last = start;
        while (is(last.next_sibling(), w.bookmarkStart) || is(last.next_sibling(), w.bookmarkEnd))
            last = last.next_sibling();
        pugi::xml_node paragraph = last.next_sibling();
        // Also taken when nothing follows at all, since a null node is not a paragraph.
        if (!is(paragraph, w.p))
            paragraph = start.parent().insert_child_after(w.p.c_str(), last);
        // Paragraph properties have to stay first, so the marks go after them. Marks A and B
        // before a paragraph with properties end up as properties, A, B.
        pugi::xml_node at = paragraph.child(w.pPr.c_str());
        for (pugi::xml_node node = start, next; node != paragraph; node = next) {
            // Read before the move, because afterwards the node's next sibling is inside the
            // paragraph. The nodes are moved and not copied, so the index still points at the
            // right start mark.
            next = node.next_sibling();
            at = at ? paragraph.insert_move_after(node, at) : paragraph.prepend_move(node);
        }
        return paragraph;
    }

    bool buildIndex(DocxError *error);
};

DocxDocument::DocxDocument()
    : d(std::make_unique<Private>())
{
}
// Defined here and not in the class, because unique_ptr needs the complete Private type to delete
// it.
DocxDocument::~DocxDocument() = default;
DocxDocument::DocxDocument(DocxDocument &&) noexcept = default;
DocxDocument &DocxDocument::operator=(DocxDocument &&) noexcept = default;

namespace {

// The main document part that the package relations name, else the usual one.
QString mainPartName(const DocxPackage &package, const QString &fileName, const DocxLimits &limits)
{
    const QString relations = QStringLiteral("_rels/.rels");
    if (package.contains(relations)) {
        pugi::xml_document xml;
        // No error is passed, as a failure here only leads to the usual part name; openPackage()
        // parses this part again and reports the error then.
        if (docx_detail::parseXmlPart(xml, package.part(relations), relations, fileName, limits, nullptr)) {
            for (pugi::xml_node relation : xml.document_element().children()) {
                // Only the end of the type is compared, because the transitional and strict forms
                // of the format begin it with different addresses.
                const std::string_view type = relation.attribute("Type").value();
                if (type.size() > std::strlen(kOfficeDocumentType) && type.ends_with(kOfficeDocumentType)
                    && std::string_view(relation.attribute("TargetMode").value()) != "External") {
                    QString target = QString::fromUtf8(relation.attribute("Target").value());
                    // Targets may be written from the package root, while part names carry no
                    // leading slash: "/word/document.xml" becomes "word/document.xml".
                    while (target.startsWith(QLatin1Char('/')))
                        target.remove(0, 1);
                    if (!target.isEmpty())
                        return target;
                }
            }
        }
    }
    return QLatin1String(docx_detail::kDocumentPart);
}

// Finds the prefix the root element binds to one of the given namespaces: "xmlns:w" gives "w", and
// plain "xmlns" gives an empty prefix. Declarations further down the tree are not looked at.
std::string namespacePrefix(pugi::xml_node root, std::initializer_list<const char *> uris,
    const char *fallback, bool *found = nullptr)
{
    for (pugi::xml_attribute attribute : root.attributes()) {
        const std::string_view name = attribute.name();
        if (name != "xmlns" && !name.starts_with("xmlns:"))
            continue;
        for (const char *uri : uris) {
            if (std::string_view(attribute.value()) == uri) {
                if (found)
                    *found = true;
                return name == "xmlns" ? std::string() : std::string(name.substr(6));
            }
        }
    }
    // Lets the caller tell a fallback "w" from a "w" that the document really declares.
    if (found)
        *found = false;
    return fallback;
}

} // namespace

bool DocxDocument::Private::buildIndex(DocxError *error)
{
    const pugi::xml_node root = xml.document_element();
    bool found = false;
    const std::string prefix = namespacePrefix(
        root, { docx_detail::kMainNamespace, docx_detail::kStrictMainNamespace }, "w", &found);
    // The names have to be rebuilt before the body is looked up, since the body's own name depends
    // on the prefix.
    w = WordNames(prefix, namespacePrefix(root, { kCompatibilityNamespace }, "mc"));
    body = root.child(w.body.c_str());
    // A matching element name is not enough: without the word-processing namespace on the root,
    // the part is refused.
    if (!found || !body) {
        return fail(error, DocxErrorCode::MissingPart,
            QStringLiteral("Το αρχείο «%1» δεν είναι έγγραφο Word: δεν έχει κείμενο εγγράφου.")
                .arg(displayName(fileName)));
    }
    // End marks are gathered during the walk and matched after it, when the ids of all of them are
    // known.
    std::unordered_set<std::string> ends;
    for (pugi::xml_node node = body;;) {
        node = nextNode(node, body, true);
        if (!node)
            break;
        if (is(node, w.bookmarkStart)) {
            // Names are unique in a document; a repeated start (some word processors write one) is
            // not a second bookmark.
            const QString name = QString::fromUtf8(node.attribute(w.name.c_str()).value());
            if (!name.isEmpty() && !find(name)) {
                // The size before the push is the position the new entry gets, so this line has to
                // come before the next.
                bookmarkIndex.insert(name.toCaseFolded(), bookmarks.size());
                bookmarks.push_back({ name, node, node.attribute(w.id.c_str()).value(), false });
            }
        } else if (is(node, w.bookmarkEnd)) {
            ends.insert(node.attribute(w.id.c_str()).value());
        }
    }
    for (Bookmark &bookmark : bookmarks)
        bookmark.hasEnd = ends.count(bookmark.id) > 0;
    return true;
}

bool DocxDocument::open(const QString &path, DocxError *error, const DocxLimits &limits)
{
    // The former document is dropped before loading, so after a failed open the object is empty
    // and does not still hold the old one.
    d = std::make_unique<Private>();
    std::optional<DocxPackage> package = DocxPackage::load(path, error, limits);
    return package && openPackage(std::move(*package), path, error, limits);
}

bool DocxDocument::openBytes(
    const QByteArray &bytes, const QString &name, DocxError *error, const DocxLimits &limits)
{
    // As in open(), a failure leaves no document behind.
    d = std::make_unique<Private>();
    std::optional<DocxPackage> package = DocxPackage::fromBytes(bytes, name, error, limits);
    return package && openPackage(std::move(*package), name, error, limits);
}

bool DocxDocument::openPackage(
    DocxPackage &&package, const QString &name, DocxError *error, const DocxLimits &limits)
{
    // Everything is built aside and reaches d only at the very end, so no half-opened document can
    // be seen from outside.
    auto opened = std::make_unique<Private>();
    opened->fileName = name;
    opened->documentPart = mainPartName(package, name, limits);
    if (!package.contains(opened->documentPart)) {
        return fail(error, DocxErrorCode::MissingPart,
            QStringLiteral("Το αρχείο «%1» δεν είναι έγγραφο Word: λείπει το μέρος «%2».")
                .arg(displayName(name), opened->documentPart));
    }
    // Every XML part is checked, not only the body, so that a document that opens here is one that a
    // word processor can open too.
    for (const QString &part : package.partNames()) {
        if (!part.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)
            && !part.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive)) {
            continue;
        }
        // The main part is parsed into the tree that is kept; the others are parsed only to find
        // errors, and their trees are thrown away. Case is ignored because the relation may spell
        // the name differently from the package.
        if (part.compare(opened->documentPart, Qt::CaseInsensitive) == 0) {
            if (!docx_detail::parseXmlPart(opened->xml, package.part(part), part, name, limits, error))
                return false;
        } else {
            pugi::xml_document xml;
            if (!docx_detail::parseXmlPart(xml, package.part(part), part, name, limits, error))
                return false;
        }
    }
    // The package is moved only after the loop has read the last part from it.
    opened->package = std::move(package);
    if (!opened->buildIndex(error))
        return false;
    // Only the pointer moves. The tree stays at its address, so the body and the indexed nodes
    // remain valid.
    d = std::move(opened);
    return true;
}

bool DocxDocument::isOpen() const
{
    // A moved-from object holds nothing.
    return d && d->body;
}

QString DocxDocument::fileName() const
{
    return d ? d->fileName : QString();
}

// Names come in the order in which the bookmarks start in the document, spelled as they are
// written there.
QStringList DocxDocument::bookmarks() const
{
    QStringList names;
    if (!isOpen())
        return names;
    for (const Bookmark &bookmark : d->bookmarks)
        names.append(bookmark.name);
    return names;
}

bool DocxDocument::hasBookmark(const QString &name) const
{
    return isOpen() && d->find(name) != nullptr;
}

std::optional<QString> DocxDocument::cellText(const QString &bookmark, DocxError *error) const
{
    if (!isOpen()) {
        fail(error, DocxErrorCode::NotOpen, QStringLiteral("Δεν έχει ανοίξει έγγραφο."));
        return std::nullopt;
    }
    const Bookmark *found = d->find(bookmark);
    if (!found) {
        d->notFound(bookmark, error);
        return std::nullopt;
    }
    const CellPlace place = d->locateCell(found->start);
    if (!place.cell) {
        fail(error, DocxErrorCode::NotInTableCell,
            QStringLiteral("Ο σελιδοδείκτης «%1» του εγγράφου «%2» δεν βρίσκεται σε κελί πίνακα.")
                .arg(found->name, displayName(d->fileName)));
        return std::nullopt;
    }
    // Reads the whole cell, wherever in it the bookmark stands. Root and starting point are the
    // same node, so the first paragraph brings no line break.
    return d->collect(place.cell, place.cell, nullptr);
}

std::optional<QString> DocxDocument::bookmarkText(const QString &bookmark, DocxError *error) const
{
    if (!isOpen()) {
        fail(error, DocxErrorCode::NotOpen, QStringLiteral("Δεν έχει ανοίξει έγγραφο."));
        return std::nullopt;
    }
    const Bookmark *found = d->find(bookmark);
    if (!found) {
        d->notFound(bookmark, error);
        return std::nullopt;
    }
    // Without an end mark the text would run to the end of the document, so such a bookmark counts
    // as empty.
    if (!found->hasEnd)
        return QString();
    // The root is the body and not the paragraph, because a bookmark may run over several
    // paragraphs or cells.
    return d->collect(d->body, found->start, &found->id);
}

bool DocxDocument::insertText(const QString &bookmark, const QString &text, DocxError *error)
{
    if (!isOpen())
        return fail(error, DocxErrorCode::NotOpen, QStringLiteral("Δεν έχει ανοίξει έγγραφο."));
    const Bookmark *found = d->find(bookmark);
    if (!found)
        return d->notFound(bookmark, error);
    // Tested after the lookup, so an unknown bookmark is reported even when there is nothing to
    // insert.
    if (text.isEmpty())
        return true;
    const WordNames &w = d->w;
    pugi::xml_node start = found->start;
    // Three places are told apart: a mark inside a paragraph is used where it stands, a mark over
    // whole cells leads to the cell's first paragraph, and a mark between paragraphs is first
    // taken into one.
    pugi::xml_node paragraph = ancestor(start, w.p, d->body);
    pugi::xml_node run;
    if (!paragraph) {
        const CellPlace place = d->locateCell(start);
        if (place.cell && place.from == place.cell) {
            // A bookmark over whole cells: the text goes first in the cell's first paragraph.
            for (pugi::xml_node node = place.cell; !paragraph;) {
                node = nextNode(node, place.cell, true);
                if (!node)
                    paragraph = pugi::xml_node(place.cell).append_child(w.p.c_str());
                else if (is(node, w.p))
                    paragraph = node;
            }
            // The run goes after the paragraph's properties, which have to stay first. A cell that
            // had no paragraph was given one above.
            const pugi::xml_node properties = paragraph.child(w.pPr.c_str());
            run = properties ? paragraph.insert_child_after(w.r.c_str(), properties)
                             : paragraph.prepend_child(w.r.c_str());
        } else {
            // From here on the mark is a child of the paragraph, so the run can be placed beside
            // it as in the ordinary case.
            paragraph = d->takeIntoParagraph(start);
        }
    }
    // The run goes directly after the start mark, under the mark's own parent, which need not be
    // the paragraph itself. Inserting "A" and then "B" at one bookmark therefore gives "BA".
    if (!run)
        run = start.parent().insert_child_after(w.r.c_str(), start);
    // The run has to be in the tree already, because its neighbours are found by its place in the
    // paragraph.
    d->copyFormatting(run, paragraph);
    d->appendText(run, text);
    return true;
}

std::optional<QByteArray> DocxDocument::toBytes(DocxError *error) const
{
    if (!isOpen()) {
        fail(error, DocxErrorCode::NotOpen, QStringLiteral("Δεν έχει ανοίξει έγγραφο."));
        return std::nullopt;
    }
    // The edited tree goes into a copy, which keeps this method const; the other parts are carried
    // over from the package as it was loaded.
    DocxPackage package = d->package;
    package.setPart(d->documentPart, docx_detail::serializeXml(d->xml));
    return package.toBytes(error);
}

bool DocxDocument::save(const QString &path, DocxError *error) const
{
    if (!isOpen())
        return fail(error, DocxErrorCode::NotOpen, QStringLiteral("Δεν έχει ανοίξει έγγραφο."));
    DocxPackage package = d->package;
    package.setPart(d->documentPart, docx_detail::serializeXml(d->xml));
    return package.save(path, error);
}

} // namespace platform
