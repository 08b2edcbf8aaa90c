/*
 * Keeps the pending values of the paragraph and bullet dialogs and turns them into writes on the
 * editor's selection. A click marks a value only when its shown text changes; confirm converts the
 * marked values to twips and clears the marks it used. The apply functions then write the amounts
 * that are present, while the paragraph alignment is written regardless.
 */
#include "viewer/editing/frm_paragraph_values.h"

#include "viewer/editing/notebook_editor.h"
#include "viewer/editing/notebook_host.h"
#include "viewer/editing/notebook_text.h"

#include <QTextEdit>

#include <algorithm>

QString UpDownValue::shownText(int value)
{
    return QString::number(value) + QStringLiteral(" mm");
}

bool UpDownValue::setText(const QString &text)
{
    if (text == m_text)
        return false;
    m_text = text;
    m_changed = true;
    return true;
}

// The text starts empty, so a first down click at 0 shows "0 mm" and counts as a change, which
// keeps a chosen zero apart from an untouched box. A further up click at 100 changes nothing and
// returns false.
bool UpDownValue::click(int step)
{
    m_value = std::clamp(m_value + step, kMinimum, kMaximum);
    return setText(shownText(m_value));
}

int UpDownValue::appliedTwips()
{
    const qsizetype unit = m_text.indexOf(QLatin1String(" mm"), 0, Qt::CaseInsensitive);
    // "12 mm" gives 12 and so 1200 twips. Text without the unit is read whole, and text that is no
    // number counts as 0.
    const QString number = unit >= 0 ? m_text.left(unit) : m_text;
    m_value = std::clamp(number.trimmed().toInt(), kMinimum, kMaximum);
    return m_value * kTwipsPerStep;
}

int ParagraphDialogValues::itemForAlignment(std::optional<int> alignment)
{
    if (alignment == NotebookText::kAlignRight)
        return kItemRight;
    if (alignment == NotebookText::kAlignCenter)
        return kItemCenter;
    // An absent alignment matches neither comparison and ends here, like any other value.
    return kItemLeft;
}

int ParagraphDialogValues::alignmentForItem(int item)
{
    if (item == kItemCenter)
        return NotebookText::kAlignCenter;
    if (item == kItemRight)
        return NotebookText::kAlignRight;
    return NotebookText::kAlignLeft;
}

void ParagraphDialogValues::clickSpecial(int step)
{
    if (!special.click(step))
        return;
    // On a fresh opening the first click up gives "1 mm", chooses the first-line kind and sets its
    // mark.
    if (specialKind < 0) {
        specialKind = kKindFirstLine;
        firstLineMark = true;
    } else if (specialKind == kKindFirstLine) {
        firstLineMark = true;
    } else {
        hangingMark = true;
    }
}

// Three up clicks on the left value alone give a left indent of 300 and leave the other amounts
// absent.
ParagraphDialogValues::Changes ParagraphDialogValues::confirm()
{
    Changes changes;
    changes.alignment = alignmentForItem(alignmentItem);
    if (left.changed()) {
        changes.leftIndent = left.appliedTwips();
        left.clearMark();
    }
    if (right.changed()) {
        changes.rightIndent = right.appliedTwips();
        right.clearMark();
    }
    if (firstLineMark || hangingMark) {
        const int amount = special.appliedTwips();
        // The first line is given as a tab stop; with both marks only that path runs.
        if (firstLineMark) {
            changes.firstLineTab = amount;
            firstLineMark = false;
        } else {
            changes.hangingIndent = amount;
            hangingMark = false;
        }
    }
    return changes;
}

BulletDialogValues::Changes BulletDialogValues::confirm()
{
    Changes changes;
    if (bulletPosition.changed()) {
        changes.leftIndent = bulletPosition.appliedTwips();
        bulletPosition.clearMark();
    }
    if (textPosition.changed()) {
        changes.hangingIndent = textPosition.appliedTwips();
        textPosition.clearMark();
    }
    return changes;
}

void applyParagraphChanges(RichTextEditorHost &editor, const ParagraphDialogValues::Changes &changes)
{
    editor.editor().SetAlignment(changes.alignment);
    QTextEdit &box = *editor.notes();
    // These tests ask whether an amount is present, not whether it is nonzero, so a chosen 0 is
    // written too.
    if (changes.leftIndent)
        NotebookText::setSelectionLeftIndent(box, *changes.leftIndent);
    if (changes.rightIndent)
        NotebookText::setSelectionRightIndent(box, *changes.rightIndent);
    if (changes.firstLineTab)
        NotebookText::setSelectionTabStops(box, { *changes.firstLineTab });
    if (changes.hangingIndent)
        NotebookText::setSelectionHangingIndent(box, *changes.hangingIndent);
}

void applyBulletChanges(RichTextEditorHost &editor, const BulletDialogValues::Changes &changes)
{
    QTextEdit &box = *editor.notes();
    // Either amount also turns the bullets on before its indent is set; with neither, the
    // selection stays untouched.
    if (changes.leftIndent) {
        NotebookText::setSelectionBullets(box, true);
        NotebookText::setSelectionLeftIndent(box, *changes.leftIndent);
    }
    if (changes.hangingIndent) {
        NotebookText::setSelectionBullets(box, true);
        NotebookText::setSelectionHangingIndent(box, *changes.hangingIndent);
    }
}
