/*
 * Ties coloured phrases in a source's text to their link rows in RelCommentResource and
 * RelEuretirioResource. phraseOf cuts a selection down to a phrase and its start, and mark and
 * unmark recolour a range by position. remark goes the other way: it reads the rows, searches the
 * text for each phrase and deletes, through removeLink, the links it cannot place. findMarked
 * relies on the colours these functions leave in the document. Database failures are handed back
 * to the caller as a DbError.
 */
#include "authoring/sources/hot_phrases.h"

#include "platform/database/database.h"
#include "platform/database/greek_text.h"
#include "platform/rtf/rich_text_runs.h"

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

using platform::DbError;

namespace hotphrases {

namespace {

// The local static is built on first use and shared by the setter and the getter below, so a later
// set replaces the earlier value for every caller.
GlossaryHandOver &handOver()
{
    static GlossaryHandOver stored;
    return stored;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ');
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Applies a format to [start, start + length), cut at the end of the text.
void format(QTextDocument &document, int start, int length, const QTextCharFormat &change)
{
    // characterCount() includes the final paragraph separator, so "abc" counts 4 and the last
    // cursor position is 3. The end is worked out before a negative start is raised to 0: start -2
    // with length 5 formats 0 to 3.
    const int end = qMin(start + length, document.characterCount() - 1);
    start = qMax(0, start);
    if (end <= start)
        return;
    QTextCursor cursor(&document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(change);
}

struct LinkRow
{
    qint32 id = 0; // CommentID or EuretirioID
    QString phrase;
};

std::optional<DbError> readLinks(
    platform::Database &database, const QString &sql, qint32 resourceId, std::vector<LinkRow> &links)
{
    return database.forEachRow(sql, { resourceId }, [&links](const platform::QueryRow &row) {
        links.push_back(LinkRow { qint32(row.integer(0)), row.text(1) });
    });
}

} // namespace

QString trimmedPhrase(const QString &phrase)
{
    qsizetype start = 0;
    qsizetype end = phrase.size();
    while (start < end && isBlank(phrase.at(start)))
        ++start;
    while (end > start && isBlank(phrase.at(end - 1)))
        --end;
    return phrase.mid(start, end - start);
}

// Out-of-range selections are clamped to the text first. In "a  bc d", start 1 and length 5 give
// "bc" at 3; a selection of blanks alone gives an empty phrase at the selection's end.
Phrase phraseOf(const QString &plainText, int selectionStart, int selectionLength)
{
    int start = qBound(0, selectionStart, int(plainText.size()));
    int end = qBound(start, selectionStart + selectionLength, int(plainText.size()));
    while (start < end && isBlank(plainText.at(start)))
        ++start;
    while (end > start && isBlank(plainText.at(end - 1)))
        --end;
    return Phrase { plainText.mid(start, end - start), start };
}

// The format is merged, so italics, size and the like stay. A comment mark also resets the weight
// to normal.
void mark(QTextDocument &document, Kind kind, int start, int length)
{
    QTextCharFormat change;
    change.setForeground(kind == Kind::Glossary ? kGlossaryColour : kCommentColour);
    change.setFontWeight(kind == Kind::Glossary ? QFont::Bold : QFont::Normal);
    format(document, start, length, change);
}

void unmark(QTextDocument &document, int start, int length)
{
    QTextCharFormat change;
    change.setForeground(kPlainColour);
    change.setFontWeight(QFont::Normal);
    format(document, start, length, change);
}

// The answer counts only when no error is returned; on failure hot stays false. Blanks around the
// phrase are ignored on both sides of the comparison.
std::optional<DbError> isHot(
    platform::Database &database, qint32 resourceId, const QString &phrase, bool &hot)
{
    hot = false;
    const QString collation = QLatin1String(platform::kGreekCollation);
    for (const QString &table :
        { QStringLiteral("RelEuretirioResource"), QStringLiteral("RelCommentResource") }) {
        qint64 found = 0;
        if (auto error = database.forEachRow(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ResourceID = ? AND TRIM(ExactPhrase, ' ') = ? "
                               "COLLATE %2")
                    .arg(table, collation),
                { resourceId, trimmedPhrase(phrase) },
                [&found](const platform::QueryRow &row) { found = row.integer(0); }))
            return error;
        if (found > 0) {
            hot = true;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<DbError> remark(
    platform::Database &database, QTextDocument &document, qint32 resourceId, int &dropped)
{
    dropped = 0;
    // Formatting leaves the characters alone, so this one copy of the text gives valid positions
    // throughout.
    const QString text = document.toPlainText();
    std::vector<LinkRow> comments;
    std::vector<LinkRow> glossary;
    if (auto error = readLinks(database,
            QStringLiteral("SELECT CommentID, ExactPhrase FROM RelCommentResource WHERE ResourceID = ?"),
            resourceId, comments))
        return error;
    if (auto error = readLinks(database,
            QStringLiteral("SELECT EuretirioID, ExactPhrase FROM RelEuretirioResource WHERE ResourceID = ?"),
            resourceId, glossary))
        return error;

    QTextCursor edit(&document);
    // Both reads come before this point, so a failed read leaves the document untouched. The block
    // makes the recolouring a single undo step.
    edit.beginEditBlock();
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextCharFormat black;
    black.setForeground(kPlainColour);
    // Only the colour is merged, so bold text stays bold.
    all.mergeCharFormat(black);

    const auto markFirst = [&](const LinkRow &link, const QColor &colour, bool bold) {
        // Searching for an empty phrase would match at 0, so it is treated as not found. Links
        // with the same phrase all mark its first occurrence.
        const qsizetype at = link.phrase.isEmpty() ? -1 : text.indexOf(link.phrase, 0, Qt::CaseSensitive);
        if (at < 0)
            return false;
        QTextCharFormat change;
        change.setForeground(colour);
        if (bold)
            change.setFontWeight(QFont::Bold);
        format(document, int(at), int(link.phrase.size()), change);
        return true;
    };
    std::optional<DbError> failure;
    for (const LinkRow &link : comments) {
        if (markFirst(link, kCommentColour, false))
            continue;
        // A failure leaves the loop instead of returning, so that endEditBlock is still reached.
        // By then the document is already partly recoloured.
        failure = removeLink(database, Kind::Comment, link.id, resourceId);
        if (failure)
            break;
        ++dropped;
    }
    // Glossary phrases come second, so their colour wins where they overlap a comment phrase.
    for (const LinkRow &link : glossary) {
        if (failure)
            break;
        if (markFirst(link, kGlossaryColour, true))
            continue;
        failure = removeLink(database, Kind::Glossary, link.id, resourceId);
        if (failure)
            break;
        ++dropped;
    }
    edit.endEditBlock();
    return failure;
}

std::optional<DbError> removeLink(platform::Database &database, Kind kind, qint32 id, qint32 resourceId)
{
    // A comment is deleted by its own id and resourceId plays no part; for a glossary phrase only
    // the link to this source is deleted.
    if (kind == Kind::Comment)
        return database.execute(QStringLiteral("DELETE FROM Comments WHERE CommentID = ?"), { id });
    return database.execute(
        QStringLiteral("DELETE FROM RelEuretirioResource WHERE EuretirioID = ? AND ResourceID = ?"),
        { id, resourceId });
}

std::optional<int> findMarked(const QTextDocument &document, const QString &phrase)
{
    if (phrase.isEmpty())
        return std::nullopt;
    const QString text = document.toPlainText();
    const int length = int(phrase.size());
    for (qsizetype at = text.indexOf(phrase, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(phrase, at + 1, Qt::CaseInsensitive)) {
        // An edge counts as inside a word only when both neighbouring characters are word
        // characters. For "art" in "part art" the match at 1 is passed over and the one at 5 is
        // tested for colour.
        const bool wordBefore = at > 0 && isWordCharacter(text.at(at - 1)) && isWordCharacter(phrase.front());
        const bool wordAfter = at + length < text.size() && isWordCharacter(text.at(at + length))
            && isWordCharacter(phrase.back());
        if (wordBefore || wordAfter)
            continue;
        const std::optional<QColor> colour = platform::spanColour(document, int(at), length);
        if (colour && colour->rgb() != kPlainColour.rgb())
            return int(at);
    }
    return std::nullopt;
}

// Builds a text for any count, zero included, so the caller decides whether to show it.
QString droppedMessage(int dropped)
{
    return QString::number(dropped)
        + QStringLiteral(" θερμές λέξεις δεν ταιριάζουν στο\r\nνέο κείμενο και θα διαγραφούν.");
}

void setGlossaryHandOver(GlossaryHandOver handOver_)
{
    handOver() = std::move(handOver_);
}

const GlossaryHandOver &glossaryHandOver()
{
    return handOver();
}

} // namespace hotphrases
