#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <string>

// Greek text comparison as the content databases need it: letter case, the final sigma, the tonos
// and the dialytika make no difference (Greek capitals are written without accents, so "ΑΓΟΡΑ"
// must find "αγορά"). Every database connection registers the collation `GREEK` and a like()
// that work this way; queries that compare or sort text say `COLLATE GREEK`, and LIKE always
// works this way on our connections.
namespace platform {

// The name of the collation registered on every connection.
inline constexpr const char *kGreekCollation = "GREEK";

// The folded form that comparisons use: case folded, ς written σ, and the accents of Greek
// letters (tonos, dialytika, the polytonic marks) removed. Other scripts keep their accents.
QString foldGreek(const QString &text);
// Appends the folded form of the text, as foldGreek() gives it, for code that folds many texts
// into one buffer.
void appendFoldedGreek(QStringView text, std::u16string &out);

// Orders two texts as the collation does: alphabetically by their folded forms; 0 when the folded
// forms are equal.
int compareGreek(const QString &left, const QString &right);

// The LIKE test of our connections: `%` matches any run of characters, `_` one character; the
// escape character, when given, makes the next pattern character literal.
bool likeGreek(const QString &pattern, const QString &text, QChar escape = QChar());

} // namespace platform
