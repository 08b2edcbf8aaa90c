#pragma once

#include "platform/database/db_error.h"

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class QTextDocument;

namespace platform {
class Database;
}

// Hot phrases: a phrase of a text source linked to a glossary term (a row of RelEuretirioResource)
// or to a comment (a row of Comments with its row of RelCommentResource). The link row holds only
// the phrase's text, without blanks at either end; the phrase is marked in the source's rich text
// by its colour: a glossary phrase red and bold, a comment phrase blue, every other character black.
// The viewers find each phrase again as the first occurrence of its text (letter case aside) that is
// not black, so writer and reader agree as long as the text has been re-marked (`remark`) on its
// last modified save.
namespace hotphrases {

enum class Kind {
    Glossary,
    Comment,
};

inline const QColor kGlossaryColour(255, 0, 0);
inline const QColor kCommentColour(0, 0, 255);
inline const QColor kPlainColour(0, 0, 0);

// The phrase of a selection of a text: the selected characters without the blanks at either end,
// and where it starts in the text. Empty when only blanks were selected.
struct Phrase
{
    QString text;
    int start = 0;
};
Phrase phraseOf(const QString &plainText, int selectionStart, int selectionLength);

// Only blanks are the outer space of a phrase.
QString trimmedPhrase(const QString &phrase);

// Marks [start, start + length) of the document: a glossary phrase red and bold, a comment phrase
// blue and not bold. A span reaching past the text is cut at its end.
void mark(QTextDocument &document, Kind kind, int start, int length);
// Turns [start, start + length) back into plain text: black, not bold.
void unmark(QTextDocument &document, int start, int length);

// Whether the source has a glossary or comment hot phrase with this text already: the link rows'
// phrases, without blanks at either end, compared as the database compares text (letter case and
// accents aside).
std::optional<platform::DbError> isHot(
    platform::Database &database, qint32 resourceId, const QString &phrase, bool &hot);

// Marks every hot phrase of the source again from its link rows (what a modified save does before
// the text is written): the whole text black (boldness kept), then, comments first and glossary
// phrases after, each in the order the database gives its rows, the first occurrence of the phrase
// compared exactly (letter case counts) coloured, and a glossary phrase made bold. A link whose
// phrase no longer occurs is deleted, a comment's row with it; `dropped` counts them. The caller
// holds the transaction in which the rows go, so that they stay when the save fails.
std::optional<platform::DbError> remark(
    platform::Database &database, QTextDocument &document, qint32 resourceId, int &dropped);

// Deletes one link of the source: a glossary link row, or a comment, whose link rows go with it.
std::optional<platform::DbError> removeLink(
    platform::Database &database, Kind kind, qint32 id, qint32 resourceId);

// The hot phrase to turn back into plain text: the first occurrence of the phrase, a whole word,
// letter case aside, whose characters all share one colour other than black. Occurrences that are
// black or of mixed colours are passed over. nullopt when there is none.
std::optional<int> findMarked(const QTextDocument &document, const QString &phrase);

// The box that tells how many hot phrases a modified save dropped.
QString droppedMessage(int dropped);

// The hand-over of a glossary phrase to the glossary editor, which the glossary's library sets: it
// shows the editor with the term of that text, or a new term, ready to link it.
using GlossaryHandOver = std::function<void(const QString &phrase)>;
void setGlossaryHandOver(GlossaryHandOver handOver);
const GlossaryHandOver &glossaryHandOver();

} // namespace hotphrases
