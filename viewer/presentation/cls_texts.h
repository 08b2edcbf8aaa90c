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
    // What a glossary hot word's IndexType holds.
    enum class IndexTypeRule {
        Sections, // the main viewer's glossary section (IndexTypeOf)
        TypeId, // the glossary type id itself, 0 for none
    };

    explicit clsTexts(IndexTypeRule rule = IndexTypeRule::Sections)
        : m_rule(rule)
    {
    }

    // The loader of the program: reads the content database of the viewer context, and a comment's
    // picture lies in its folder of comment pictures. nullopt, with the reason in error, when the
    // database cannot be read.
    std::optional<colHotWords> HotWords(qint32 resourceId, platform::DbError *error = nullptr) const;

    // The same on any content database; a comment's Photo is the picture's file in
    // `commentPictureFolder`. A file name that is not a bare name counts as no picture.
    //
    // A link row that cannot make a hot word (no phrase, or a glossary entry without a term) is
    // left out and the others are kept: such a word could never be found or shown. A comment
    // without text keeps its picture and an empty text.
    static std::optional<colHotWords> HotWords(platform::Database &database, qint32 resourceId,
        const QString &commentPictureFolder, platform::DbError *error = nullptr,
        IndexTypeRule rule = IndexTypeRule::Sections);

    // The glossary section of a glossary type (`EuretirioTypeID`): 1 people gives 0, 2 places 1,
    // anything else, 3 notions or none, 2.
    static qint32 IndexTypeOf(const QVariant &euretirioTypeId);
    // A glossary type id as a number: 0 for none (Null or not a number).
    static qint32 TypeIdOf(const QVariant &euretirioTypeId);

private:
    IndexTypeRule m_rule;
};
