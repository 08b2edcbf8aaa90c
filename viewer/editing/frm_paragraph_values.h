#pragma once

#include <QString>

#include <optional>

class RichTextEditorHost;

// One value of the paragraph and bullet dialogs: an up-down control (0 to 100, step 1, no
// wrapping) beside a read-only box that shows the value as "<n> mm", and the box's changed mark. A
// step of the up-down is applied as 100 twips.
class UpDownValue
{
public:
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 100;
    static constexpr int kTwipsPerStep = 100;

    // The box's text for a value: "12 mm".
    static QString shownText(int value);

    int value() const { return m_value; }
    const QString &text() const { return m_text; }
    bool changed() const { return m_changed; }
    void clearMark() { m_changed = false; }

    // A click on the up (+1) or down (-1) arrow: the value moves within the range and the box shows
    // it, also at the end of the range. True when the box's text changed (which marks it).
    bool click(int step);
    // What confirming reads: the number before " mm" (letter case aside), which the up-down takes
    // back, times 100 twips.
    int appliedTwips();

private:
    bool setText(const QString &text);

    int m_value = 0;
    QString m_text;
    bool m_changed = false;
};

// The paragraph dialog's values for one opening: the alignment item, the left, right and special
// values, the special kind and its two marks, and what confirming writes.
class ParagraphDialogValues
{
public:
    // `imgCombo` items, counted from 1.
    static constexpr int kItemLeft = 1;
    static constexpr int kItemCenter = 2;
    static constexpr int kItemRight = 3;
    // `Combo1` items, counted from 0; -1 shows no choice.
    static constexpr int kKindNone = 0;
    static constexpr int kKindFirstLine = 1;
    static constexpr int kKindHanging = 2;

    // The item that shows the selection's alignment (item 1 when it has no single one).
    static int itemForAlignment(std::optional<int> alignment);
    // The alignment an item applies: "Center" 2, "Right" 1, anything else 0.
    static int alignmentForItem(int item);

    UpDownValue left;
    UpDownValue right;
    UpDownValue special;
    int alignmentItem = kItemLeft;
    int specialKind = -1;
    bool firstLineMark = false;
    bool hangingMark = false;

    // A click on the special value's up-down; its change decides the kind (and may choose
    // "Πρώτη γραμμή" in `Combo1`).
    void clickSpecial(int step);

    // What OK writes, in its order; absent values are not written.
    struct Changes
    {
        int alignment = 0;
        std::optional<int> leftIndent;
        std::optional<int> rightIndent;
        std::optional<int> firstLineTab;
        std::optional<int> hangingIndent;
    };
    Changes confirm();
};

// The bullet dialog's values for one opening.
class BulletDialogValues
{
public:
    UpDownValue bulletPosition;
    UpDownValue textPosition;

    struct Changes
    {
        std::optional<int> leftIndent;
        std::optional<int> hangingIndent;
        bool bulletsOn() const { return leftIndent || hangingIndent; }
    };
    Changes confirm();
};

// Writes a dialog's changes into the selected paragraphs of the editor's box; the alignment goes
// through the editor's own procedure, which also sets its toolbar buttons.
void applyParagraphChanges(RichTextEditorHost &editor, const ParagraphDialogValues::Changes &changes);
void applyBulletChanges(RichTextEditorHost &editor, const BulletDialogValues::Changes &changes);
