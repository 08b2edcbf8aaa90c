#include "viewer/presentation/rich_text_box.h"

#include "platform/rtf/rtf_display.h"
#include "platform/rtf/rtf_file.h"

#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>

HotWordTextBox::HotWordTextBox(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
    // The rich-edit box offers no menu of its own, and a right click is a click like any other.
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setMouseTracking(true);
    m_defaultCursor = viewport()->cursor();
}

platform::RtfResult HotWordTextBox::loadFile(const QString &path)
{
    QTextDocument *text = document();
    // Laid out once the text is in, from its start (see HeldLayout).
    const platform::HeldLayout held(*text);
    text->clear();
    platform::RtfResult result = platform::loadRtfFile(path, *text);
    text->setModified(false);
    text->clearUndoRedoStacks();
    setTextCursor(QTextCursor(text));
    return result;
}

void HotWordTextBox::setHotWords(colHotWords words)
{
    m_hotWords = std::move(words);
    showPointer(false);
}

int HotWordTextBox::FillHotWords()
{
    const int marked = hotwords::FillHotWords(*document(), m_hotWords);
    QTextCursor caret(document());
    caret.setPosition(0);
    setTextCursor(caret);
    return marked;
}

void HotWordTextBox::setHotWordCursor(const QCursor &cursor)
{
    m_hotWordCursor = cursor;
    if (m_overHotWord)
        viewport()->setCursor(m_hotWordCursor);
}

int HotWordTextBox::characterAt(const QPoint &viewportPoint) const
{
    return cursorForPosition(viewportPoint).position();
}

const CHotWord *HotWordTextBox::hotWordAt(const QPoint &viewportPoint) const
{
    return hotwords::HotWordForHover(m_hotWords, characterAt(viewportPoint), m_rules);
}

const CHotWord *HotWordTextBox::clickedHotWord() const
{
    const QTextCursor caret = textCursor();
    return hotwords::HotWordForClick(
        m_hotWords, caret.selectionStart(), caret.selectionEnd() - caret.selectionStart(), m_rules);
}

void HotWordTextBox::showPointer(bool overHotWord)
{
    m_overHotWord = overHotWord;
    viewport()->setCursor(overHotWord ? m_hotWordCursor : m_defaultCursor);
}

void HotWordTextBox::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    // Set on every move, after the box has set its own.
    showPointer(hotWordAt(event->position().toPoint()) != nullptr);
}

void HotWordTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    const CHotWord *word = clickedHotWord();
    if (!word)
        return;
    // A copy: what the click opens may change the collection.
    const CHotWord clicked = *word;
    emit hotWordClicked(clicked, event->globalPosition().toPoint());
}
