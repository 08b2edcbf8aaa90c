#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QTextDocument;

// The light markup of the demo texts: paragraphs separated by blank lines, "## " headings,
// [[phrase|term]] glossary phrases and {{phrase|comment}} comment phrases.
namespace demo {

// The colours by which the viewers find the hot phrases again.
inline const QColor kGlossaryColour(255, 0, 0);
inline const QColor kCommentColour(0, 0, 255);
inline const QColor kTextColour(0, 0, 0);

struct HotPhrase
{
    enum class Kind { Glossary, Comment };
    Kind kind = Kind::Glossary;
    QString phrase; // as it stands in the text
    QString target; // the glossary term or the comment key
};

struct MarkedText
{
    QList<HotPhrase> phrases;
    QString plainText; // the text without markup, paragraphs separated by a line break
    QString error; // empty when the markup is well formed
};

// Reads the markup of a body.
MarkedText parseMarkup(const QString &body);

// Lays the body out as rich text: Times New Roman, black text, glossary phrases red and bold,
// comment phrases blue, headings bold.
void buildDocument(const QString &body, QTextDocument &document);

} // namespace demo
