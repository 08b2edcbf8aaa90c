/*
 * Builds the hot words of one resource from two queries, comment links first and glossary links
 * second, both appended to a single colHotWords. The member HotWords takes the database and
 * picture folder from the viewer context and hands them, with its stored rule, to the static
 * overload, which does the reading. A query or field read that reports an error discards
 * everything collected so far and gives nullopt. IndexTypeOf and TypeIdOf are the two ways of
 * turning the glossary type column into the number stored with a glossary word.
 */
#include "viewer/presentation/cls_texts.h"

#include "platform/database/database.h"
#include "platform/files/paths.h"
#include "viewer/shell/viewer_context.h"

namespace {

// The join gives one row per link, so a comment linked to the resource under two phrases comes
// back twice, each time with its own ExactPhrase.
const QString kCommentLinks = QStringLiteral(
    "SELECT Comments.CommentID, Comments.Comment, Comments.Picture, RelCommentResource.ExactPhrase "
    "FROM (Resources INNER JOIN RelCommentResource ON Resources.ResourceID = RelCommentResource.ResourceID) "
    "INNER JOIN Comments ON Comments.CommentID = RelCommentResource.CommentID "
    "WHERE Resources.ResourceID = ?");

const QString kGlossaryLinks
    = QStringLiteral("SELECT Euretirio.EuretirioID, Euretirio.Oros, Euretirio.Picture, Euretirio.Epexigisi, "
                     "Euretirio.EuretirioTypeID, RelEuretirioResource.ExactPhrase "
                     "FROM (Resources INNER JOIN RelEuretirioResource ON Resources.ResourceID = "
                     "RelEuretirioResource.ResourceID) "
                     "INNER JOIN Euretirio ON Euretirio.EuretirioID = RelEuretirioResource.EuretirioID "
                     "WHERE Resources.ResourceID = ?");

// A text field; Null reads as empty.
QString text(const platform::Recordset &rows, const QString &field, platform::DbError *error)
{
    return rows.value(field, error).toString();
}

} // namespace

std::optional<colHotWords> clsTexts::HotWords(qint32 resourceId, platform::DbError *error) const
{
    ViewerContext &context = ViewerContext::current();
    platform::Database *database = context.database();
    if (!database) {
        if (error)
            *error = platform::makeDbError(platform::dberr::ObjectClosed);
        return std::nullopt;
    }
    return HotWords(
        *database, resourceId, context.mediaFolder(ViewerContext::Media::CommentPictures), error, m_rule);
}

std::optional<colHotWords> clsTexts::HotWords(platform::Database &database, qint32 resourceId,
    const QString &commentPictureFolder, platform::DbError *error, IndexTypeRule rule)
{
    platform::DbError failure;
    // Errors gather in the local failure because the caller's error pointer may be null; it is
    // written only on this path.
    const auto fail = [&]() -> std::optional<colHotWords> {
        if (error)
            *error = failure;
        return std::nullopt;
    };

    colHotWords words;
    {
        // The enclosing block destroys this recordset before the glossary query opens its own.
        std::optional<platform::Recordset> rows = database.openRecordset(
            kCommentLinks, { resourceId }, platform::RecordsetType::Snapshot, &failure);
        if (!rows)
            return fail();
        for (; !rows->eof(); rows->moveNext()) {
            // Cleared for each row and tested once after the reads, so the test concerns this row
            // alone.
            failure = {};
            const QString phrase = text(*rows, QStringLiteral("ExactPhrase"), &failure);
            const QString comment = text(*rows, QStringLiteral("Comment"), &failure);
            const QString picture = text(*rows, QStringLiteral("Picture"), &failure);
            if (failure.number != 0)
                return fail();
            if (phrase.isEmpty())
                continue;
            QString photo;
            // A name that is not bare leaves photo empty, and the word is still added with its
            // text.
            if (platform::isBareFileName(picture))
                photo = platform::resolvePath(platform::joinPath(commentPictureFolder, picture));
            words.Add(
                0, 0, phrase, comment, photo, CHotWord::kComment, CHotWord::kCommentIndexType, QString());
        }
    }

    std::optional<platform::Recordset> rows
        = database.openRecordset(kGlossaryLinks, { resourceId }, platform::RecordsetType::Snapshot, &failure);
    if (!rows)
        return fail();
    for (; !rows->eof(); rows->moveNext()) {
        failure = {};
        const QString phrase = text(*rows, QStringLiteral("ExactPhrase"), &failure);
        const QString term = text(*rows, QStringLiteral("Oros"), &failure);
        const QString explanation = text(*rows, QStringLiteral("Epexigisi"), &failure);
        const QString picture = text(*rows, QStringLiteral("Picture"), &failure);
        const QVariant type = rows->value(QStringLiteral("EuretirioTypeID"), &failure);
        if (failure.number != 0)
            return fail();
        if (phrase.isEmpty() || term.isEmpty())
            continue;
        // The same type gives different numbers under the two rules: type 1 is 1 by TypeIdOf but 0
        // by IndexTypeOf, and Null is 0 by the first but 2 by the second.
        const qint32 indexType = rule == IndexTypeRule::TypeId ? TypeIdOf(type) : IndexTypeOf(type);
        // The picture goes in as stored, not joined to a folder as a comment's picture is.
        words.Add(0, 0, phrase, explanation, picture, CHotWord::kGlossary, indexType, term);
    }
    return words;
}

// The conversion also accepts numeric text, so "2" gives 1 just as the number 2 does.
qint32 clsTexts::IndexTypeOf(const QVariant &euretirioTypeId)
{
    if (euretirioTypeId.isNull())
        return 2;
    bool ok = false;
    const int type = euretirioTypeId.toInt(&ok);
    if (!ok)
        return 2;
    switch (type) {
    case 1:
        return 0;
    case 2:
        return 1;
    default:
        return 2;
    }
}

// A result of 0 can mean a stored 0 as well as no usable id.
qint32 clsTexts::TypeIdOf(const QVariant &euretirioTypeId)
{
    if (euretirioTypeId.isNull())
        return 0;
    bool ok = false;
    const int type = euretirioTypeId.toInt(&ok);
    return ok ? type : 0;
}
