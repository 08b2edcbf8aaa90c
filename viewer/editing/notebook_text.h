#pragma once

#include <QList>
#include <QString>

#include <optional>

class QByteArray;
class QColor;
class QFont;
class QImage;
class QTextBlock;
class QTextCursor;
class QTextEdit;

// What the notebook reads and writes of the rich-text box's selection, as the rich-edit control
// offers it: character styles, paragraph alignment, bullets, indents and tab stops, the line of a
// character, pictures. A selection whose characters or paragraphs differ has no single value
// (std::nullopt). Without a selection the character styles are those of what is typed next.
//
// Indents are in twips, as the rich-edit control counts them: the left indent is where a
// paragraph's first line starts, the hanging indent how much further right its other lines start.
// The paragraphs of a selection are those from the one that holds its start to the one that holds
// its end.
namespace NotebookText {

enum class CharacterStyle { Bold, Italic, Underline };

// Alignments as the programs number them.
inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignRight = 1;
inline constexpr int kAlignCenter = 2;
inline constexpr int kAlignJustify = 3; // read from files only; no button or item shows it

std::optional<bool> selectionStyle(const QTextEdit &box, CharacterStyle style);
// Sets the style on the selection, or on what is typed next when nothing is selected.
void setSelectionStyle(QTextEdit &box, CharacterStyle style, bool on);

std::optional<int> selectionAlignment(const QTextEdit &box);
void setSelectionAlignment(QTextEdit &box, int alignment);

std::optional<bool> selectionBulleted(const QTextEdit &box);
// The hanging indent that bullets on gives a paragraph whose lines do not hang: the gap between
// the bullet, at the first line's indent, and the text.
inline constexpr int kBulletGapTwips = 360;
// Bullets on puts every selected paragraph that has none into a bulleted list (joining a bulleted
// list just before or after it); off takes them out. Indents stay as they were, but for the gap
// after a new bullet.
void setSelectionBullets(QTextEdit &box, bool on);

struct ParagraphIndents
{
    int left = 0;
    int hanging = 0;
    int right = 0;
    bool operator==(const ParagraphIndents &) const = default;
};
ParagraphIndents paragraphIndents(const QTextBlock &block);
// Each writes one value into every selected paragraph and keeps the others.
void setSelectionLeftIndent(QTextEdit &box, int twips);
void setSelectionHangingIndent(QTextEdit &box, int twips);
void setSelectionRightIndent(QTextEdit &box, int twips);
// Replaces the selected paragraphs' tab stops by left tab stops at these positions (twips).
void setSelectionTabStops(QTextEdit &box, const QList<int> &twips);
// The tab stops of a paragraph, in twips.
QList<int> tabStops(const QTextBlock &block);

// The selection as the clipboard's plain text: paragraphs end with a line break, pictures are left
// out.
QString selectedPlainText(const QTextCursor &cursor);

// The 0-based line on screen that holds the character at the position (wrapped lines count).
int lineOfCharacter(QTextEdit &box, int position);

// Inserts a picture at the cursor in place of its selection, at its own size in pixels, with the
// bytes that are saved for it: `original` when they are the JPEG or PNG data it was read from, else
// the picture as PNG. A picture that would take the text past what opens again whole is refused:
// false, with the reason in why.
bool insertPicture(
    QTextCursor &cursor, const QImage &picture, const QByteArray &original = {}, QString *why = nullptr);

// The font dialog's choice on the selection, or on what is typed next: size (whole points,
// rounded with halves to even), bold, italic, strike-through, underline, colour, font name.
void applyFontChoice(QTextEdit &box, const QFont &font, const QColor &colour);

} // namespace NotebookText
