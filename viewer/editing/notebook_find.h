#pragma once

#include <QString>
#include <QStringView>

// The find state that the find dialog, the notebook's Find and Replace commands and the two search
// procedures share for the whole run of the program. Nothing resets it as a whole; the dialog and
// the notebook come and go around it.
struct FindState
{
    QString FindString; // the text to find
    QString ReplaceString; // the replacement text
    int FindMatchCase = 0; // the match-case box as last stored (0 unticked, 1 ticked)
    int FindWholeWord = 0; // the whole-word box as last clicked; the searches read the box itself
    int FindDirection = 0; // 0 up, 1 down; until "Κάτω" is chosen every search runs upward
    int FindLastPosition = 0; // the selection start at the end of the last search
    bool FindIsFirst = false; // the find text was edited, or the dialog opened, since the last search
    QString LastSearchedString;
    bool LastSearchFound = false;
    bool FindOpensInReplaceMode = false; // the Replace command asks the loading dialog for that layout
    int FindScanPosition = 0; // where the upward search's next scan starts

    // The program's one find state.
    static FindState &program();
};

// The options of the box's find operation, as the rich-edit control numbers them.
namespace FindOptions {
inline constexpr int kWholeWord = 2;
inline constexpr int kMatchCase = 4;
inline constexpr int from(bool matchCase, bool wholeWord)
{
    return (wholeWord ? kWholeWord : 0) | (matchCase ? kMatchCase : 0);
}
} // namespace FindOptions

// The box's find operation over plain text: the position of the first match that lies wholly
// within start .. end (both inclusive, as character positions), or -1. An empty find text matches
// nothing. A whole word is bounded on both sides by the text's ends or by characters that are
// neither letters, digits nor '_'.
int findInText(QStringView text, QStringView what, int start, int end, int options);

// Where one search lands, from the selection and the find state: the match position, or a negative
// number when there is none. The downward search looks from the caret (one character further when
// the caret is still where the last search left it), and never inside the selection, to the end of
// the text. The upward search takes the last match that ends before the selection. Updates
// FindScanPosition.
int searchPosition(QStringView text, int selectionStart, int selectionLength, FindState &state, int options);

// The message of a search that found nothing: the completed-search message right after a
// successful search for the very same text, else the not-found message.
QString searchFailedMessage(const FindState &state);
