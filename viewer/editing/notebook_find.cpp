/*
 * Looks for the shared find text in plain text and words the message for a search that fails.
 * searchPosition turns the selection and the FindState into a range, and findInText scans it,
 * testing word boundaries where asked. searchPosition reads FindLastPosition and FindIsFirst
 * without changing them, so its caller must keep them current.
 */
#include "viewer/editing/notebook_find.h"

#include <algorithm>

namespace {

bool isWordCharacter(QChar character)
{
    // Combining marks count too, so a letter followed by a separate accent does not end a word
    // there.
    return character.isLetterOrNumber() || character == QLatin1Char('_') || character.isMark();
}

bool boundedAsWord(QStringView text, int at, int length)
{
    if (at > 0 && isWordCharacter(text.at(at - 1)))
        return false;
    const int after = at + length;
    return after >= text.size() || !isWordCharacter(text.at(after));
}

} // namespace

FindState &FindState::program()
{
    static FindState state;
    return state;
}

int findInText(QStringView text, QStringView what, int start, int end, int options)
{
    if (what.isEmpty() || start < 0)
        return -1;
    const int length = int(what.size());
    // The last start at which a match still fits: ten characters, end 10 and length 3 give 9 - 3 +
    // 1 = 7.
    const int lastStart = std::min(end, int(text.size()) - 1) - length + 1;
    const Qt::CaseSensitivity sensitivity
        = (options & FindOptions::kMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int from = start; from <= lastStart;) {
        const qsizetype at = text.indexOf(what, from, sensitivity);
        if (at < 0 || at > lastStart)
            return -1;
        if (!(options & FindOptions::kWholeWord) || boundedAsWord(text, int(at), length))
            return int(at);
        // One character on, not a whole match, so that a rejected hit cannot hide an overlapping
        // one.
        from = int(at) + 1;
    }
    return -1;
}

int searchPosition(QStringView text, int selectionStart, int selectionLength, FindState &state, int options)
{
    const QStringView what(state.FindString);
    if (state.FindDirection == 1) {
        // The caret still where the last search left it: step past that match. A selection is
        // never searched again, so a selected find text leads on to the next one.
        const int start = (!state.FindIsFirst && selectionStart == state.FindLastPosition)
            ? selectionStart + 1
            : selectionStart;
        return findInText(
            text, what, std::max(start, selectionStart + selectionLength), int(text.size()), options);
    }

    // Upward: the last match that ends before the selection, so that repeated searches step back
    // through every earlier match.
    const int end = selectionStart - 1;
    // With the selection at 0, end is -1, the loop does not run and this is returned. For "ab" in
    // "abab ab" with the selection at 5, the scan finds 0, then 2, and returns 2.
    int result = -1;
    state.FindScanPosition = 0;
    while (state.FindScanPosition <= end) {
        const int found = findInText(text, what, state.FindScanPosition, end, options);
        if (found < 0)
            break;
        result = found;
        state.FindScanPosition = found + 1;
    }
    return result;
}

// Call it before the failed search is recorded in the state: it needs LastSearchFound from the
// search before.
QString searchFailedMessage(const FindState &state)
{
    const QString quoted = QLatin1Char('"') + state.FindString + QLatin1Char('"');
    if (state.FindString == state.LastSearchedString && state.LastSearchFound)
        return QStringLiteral("Έχει ολοκληρωθεί η αναζήτηση της συμβολοσειράς ") + quoted
            + QStringLiteral(" στην καθορισμένη περιοχή κειμένου");
    return QStringLiteral("Η συμβολοσειρά ") + quoted
        + QStringLiteral(" δεν έχει βρεθεί στην καθορισμένη περιοχή κειμένου");
}
