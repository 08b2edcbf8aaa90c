/*
 * Turns the light markup of a body into either a checked record of its hot phrases or a styled
 * QTextDocument. Both ways go through paragraphsOf, which first gathers lines into paragraphs and
 * then cuts each paragraph into runs, noting phrases and errors in a MarkedText as it goes.
 * parseMarkup keeps that record and joins the runs into plain text, while buildDocument drops it
 * and writes the runs with one character format per style. Sharing the runs keeps the words and
 * their order the same in both results.
 */
#include "resources/demo/demo_markup.h"

#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace demo {

namespace {

struct Run
{
    QString text;
    enum class Style { Plain, Glossary, Comment } style = Style::Plain;
};

struct Paragraph
{
    bool heading = false;
    QList<Run> runs;
};

// Splits the body into paragraphs (blank lines between them, a "## " line is a heading of its own)
// and each paragraph into runs of plain text and hot phrases.
QList<Paragraph> paragraphsOf(const QString &body, MarkedText &marked)
{
    QStringList texts;
    QList<bool> headings;
    QString current;
    // Closes the paragraph gathered so far. With nothing gathered it does nothing, so several
    // blank lines in a row, or blank lines around a heading, add no empty paragraph.
    const auto flush = [&] {
        if (!current.isEmpty()) {
            texts << current;
            headings << false;
            current.clear();
        }
    };
    for (const QString &rawLine : body.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty()) {
            flush();
        } else if (line.startsWith(u"## ")) {
            flush();
            texts << line.mid(3).trimmed();
            headings << true;
        } else {
            // Trimmed lines are joined by one space, so a paragraph wrapped over several lines
            // becomes a single line of text.
            current += current.isEmpty() ? line : u' ' + line;
        }
    }
    flush();

    QList<Paragraph> paragraphs;
    for (int p = 0; p < texts.size(); ++p) {
        Paragraph paragraph;
        paragraph.heading = headings[p];
        const QString &text = texts[p];
        int pos = 0;
        QString plain;
        while (pos < text.size()) {
            const int glossary = text.indexOf(u"[[", pos);
            const int comment = text.indexOf(u"{{", pos);
            int open = -1;
            bool isGlossary = false;
            // The nearer opening mark wins: with "{{" at 4 and "[[" at 10 the comment phrase is
            // read first and the glossary phrase on a later turn.
            if (glossary >= 0 && (comment < 0 || glossary < comment)) {
                open = glossary;
                isGlossary = true;
            } else if (comment >= 0) {
                open = comment;
            }
            if (open < 0) {
                plain += text.mid(pos);
                break;
            }
            plain += text.mid(pos, open - pos);
            const QString closing = isGlossary ? QStringLiteral("]]") : QStringLiteral("}}");
            const int close = text.indexOf(closing, open + 2);
            if (close < 0) {
                // The rest of the paragraph stays as plain text, marks included. There is room for
                // one message, so a later error replaces an earlier one.
                marked.error = QStringLiteral("unclosed %1 in \"%2\"").arg(isGlossary ? "[[" : "{{", text);
                plain += text.mid(open);
                break;
            }
            // For "[[ab|c]]" open is 0 and close is 6, so inner is the four characters "ab|c",
            // which give the phrase "ab" and the target "c". Without a bar the phrase is its own
            // target.
            const QString inner = text.mid(open + 2, close - open - 2);
            const int bar = inner.indexOf(u'|');
            HotPhrase phrase;
            phrase.kind = isGlossary ? HotPhrase::Kind::Glossary : HotPhrase::Kind::Comment;
            phrase.phrase = (bar < 0 ? inner : inner.left(bar)).trimmed();
            phrase.target = (bar < 0 ? inner : inner.mid(bar + 1)).trimmed();
            if (!isGlossary && bar < 0)
                marked.error = QStringLiteral("comment phrase \"%1\" names no comment").arg(inner);
            if (phrase.phrase.isEmpty() || phrase.target.isEmpty())
                marked.error = QStringLiteral("empty hot phrase in \"%1\"").arg(text);
            if (phrase.phrase.contains(u"[[") || phrase.phrase.contains(u"{{"))
                marked.error = QStringLiteral("nested hot phrase in \"%1\"").arg(text);
            // Text before the phrase must be stored first, or the runs would lose their order.
            if (!plain.isEmpty()) {
                paragraph.runs.append({ plain, Run::Style::Plain });
                plain.clear();
            }
            paragraph.runs.append({ phrase.phrase, isGlossary ? Run::Style::Glossary : Run::Style::Comment });
            marked.phrases.append(phrase);
            pos = close + 2;
        }
        if (!plain.isEmpty())
            paragraph.runs.append({ plain, Run::Style::Plain });
        paragraphs.append(paragraph);
    }
    return paragraphs;
}

} // namespace

MarkedText parseMarkup(const QString &body)
{
    MarkedText marked;
    const QList<Paragraph> paragraphs = paragraphsOf(body, marked);
    QStringList lines;
    for (const Paragraph &paragraph : paragraphs) {
        QString line;
        for (const Run &run : paragraph.runs)
            line += run.text;
        lines << line;
    }
    marked.plainText = lines.join(u'\n');
    return marked;
}

void buildDocument(const QString &body, QTextDocument &document)
{
    MarkedText marked;
    const QList<Paragraph> paragraphs = paragraphsOf(body, marked);

    document.clear();
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(12);
    document.setDefaultFont(font);

    QTextCharFormat plain;
    plain.setFontFamilies({ QStringLiteral("Times New Roman") });
    plain.setFontPointSize(12);
    plain.setForeground(kTextColour);
    plain.setFontWeight(QFont::Normal);

    QTextCharFormat heading = plain;
    heading.setFontWeight(QFont::Bold);
    heading.setFontPointSize(13);

    QTextCharFormat glossary = plain;
    glossary.setForeground(kGlossaryColour);
    glossary.setFontWeight(QFont::Bold);

    QTextCharFormat comment = plain;
    comment.setForeground(kCommentColour);

    QTextBlockFormat block;
    block.setBottomMargin(6);

    QTextCursor cursor(&document);
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(plain);
    bool first = true;
    for (const Paragraph &paragraph : paragraphs) {
        // A cleared document already holds one empty block, which takes the first paragraph;
        // inserting a block for it too would leave a blank line at the top.
        if (!first)
            cursor.insertBlock(block, plain);
        first = false;
        for (const Run &run : paragraph.runs) {
            // A heading overrides the styles of its runs, so a hot phrase inside one gets the
            // heading format and not its own colour.
            const QTextCharFormat &format = paragraph.heading ? heading
                : run.style == Run::Style::Glossary           ? glossary
                : run.style == Run::Style::Comment            ? comment
                                                              : plain;
            cursor.insertText(run.text, format);
        }
    }
}

} // namespace demo
