#pragma once

#include "platform/database/db_error.h"
#include "viewer/presentation/hot_words.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace platform {
class Database;
}

// Loads the hot words of a resource from the link tables: its comment hot words first, then its
// glossary hot words, each kind in the order the database gives the link rows, every span empty.
class clsTexts
{
public:
    // The main viewer's loader: reads the open content database (modGlobal::ContentDatabase), and a
    // comment's picture lies in the content folder's Photos folder. nullopt, with the reason in
    // error, when the database cannot be read.
    std::optional<colHotWords> HotWords(qint32 resourceId, platform::DbError *error = nullptr) const;

    // The same on any content database; a comment's Photo is the picture's file in
    // `commentPictureFolder`. A file name that is not a bare name counts as no picture.
    //
    // A link row that cannot make a hot word (no phrase, or a glossary entry without a term) is
    // left out and the others are kept: such a word could never be found or shown. A comment
    // without text keeps its picture and an empty text.
    static std::optional<colHotWords> HotWords(platform::Database &database, qint32 resourceId,
        const QString &commentPictureFolder, platform::DbError *error = nullptr);

    // The glossary section of a glossary type (`EuretirioTypeID`): 1 people gives 0, 2 places 1,
    // anything else, 3 notions or none, 2.
    static qint32 IndexTypeOf(const QVariant &euretirioTypeId);
};
