#pragma once

#include "platform/rtf/rtf_result.h"
#include "viewer/presentation/hot_words.h"

#include <QCursor>
#include <QTextEdit>

// A rich-text box with hot words: it shows a rich text, finds the text's hot words by their colour
// (FillHotWords), shows the hand pointer over a hot word and reports a click on one. The text
// viewer's text and the mixed viewer's legend are such boxes; what a click does is the window's
// business (in the main viewer, HotWordActions::open).
//
// Positions are those of the box's plain text; the hover test asks the box for the character
// position nearest the pointer and the click test reads the caret the click placed, both counting
// as the plain text does (line breaks and pictures one character each).
class HotWordTextBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit HotWordTextBox(QWidget *parent = nullptr);

    // Replaces the text with the rich-text file; the hot words keep their spans until the next
    // FillHotWords. What could be read stays shown when the result is a failure.
    platform::RtfResult loadFile(const QString &path);

    const colHotWords &hotWords() const { return m_hotWords; }
    colHotWords &hotWords() { return m_hotWords; }
    void setHotWords(colHotWords words);
    // Finds every hot word in the text and records its span; the caret goes back to position 0
    // with nothing selected. Returns the number of hot words marked.
    int FillHotWords();

    // How the box answers the mouse over hot words; the main viewer's rules unless set.
    const hotwords::HotWordRules &rules() const { return m_rules; }
    void setRules(const hotwords::HotWordRules &rules) { m_rules = rules; }

    // The pointer shown over a hot word (the hand); elsewhere the box's own pointer.
    void setHotWordCursor(const QCursor &cursor);
    bool showsHotWordCursor() const { return m_overHotWord; }

    // The hover test for a point of the viewport (pixels): the character position nearest it, and
    // the hot word it falls on.
    int characterAt(const QPoint &viewportPoint) const;
    const CHotWord *hotWordAt(const QPoint &viewportPoint) const;
    // The click test on the current caret and selection.
    const CHotWord *clickedHotWord() const;

signals:
    // A mouse button was released with the caret on a hot word (and, by the main viewer's rules,
    // nothing selected).
    void hotWordClicked(const CHotWord &word, const QPoint &screenPixels);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showPointer(bool overHotWord);

    colHotWords m_hotWords;
    hotwords::HotWordRules m_rules;
    QCursor m_hotWordCursor { Qt::PointingHandCursor };
    QCursor m_defaultCursor;
    bool m_overHotWord = false;
};
