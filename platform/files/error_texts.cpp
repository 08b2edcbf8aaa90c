/*
 * Turns error numbers and English system messages into Greek text for the user. Two kinds of
 * number meet here and must not be mixed: the programs' run-time numbers go through
 * errorDescription(), errno values through systemErrorText() and systemErrorReason(). One table of
 * errno texts serves both the lookup by code and, keyed by the system's English wording, the
 * translation of finished messages in greekSystemReason(). failureText() builds the full sentence
 * from a subject, a reason and a number, leaving the joining of the reason to reasonAfterColon().
 */
#include "platform/files/error_texts.h"

#include <QHash>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

struct SystemError
{
    int code;
    const char *greek;
};

// The errors that file, folder and device work can meet; other codes keep the system's own text.
constexpr SystemError kSystemErrors[] = {
    { EPERM, "Η λειτουργία δεν επιτρέπεται" },
    { ENOENT, "Δεν υπάρχει τέτοιο αρχείο ή φάκελος" },
    { EINTR, "Η κλήση συστήματος διακόπηκε" },
    { EIO, "Σφάλμα εισόδου/εξόδου" },
    { ENXIO, "Δεν υπάρχει τέτοια συσκευή ή διεύθυνση" },
    { EBADF, "Μη έγκυρος περιγραφέας αρχείου" },
    { EAGAIN, "Ο πόρος δεν είναι προσωρινά διαθέσιμος" },
    { ENOMEM, "Δεν υπάρχει αρκετή μνήμη" },
    { EACCES, "Δεν επιτρέπεται η πρόσβαση" },
    { EBUSY, "Η συσκευή ή ο πόρος είναι απασχολημένος" },
    { EEXIST, "Το αρχείο υπάρχει ήδη" },
    { EXDEV, "Μη έγκυρος σύνδεσμος ανάμεσα σε συσκευές" },
    { ENODEV, "Δεν υπάρχει τέτοια συσκευή" },
    { ENOTDIR, "Δεν είναι φάκελος" },
    { EISDIR, "Είναι φάκελος" },
    { EINVAL, "Μη έγκυρο όρισμα" },
    { ENFILE, "Πάρα πολλά ανοιχτά αρχεία στο σύστημα" },
    { EMFILE, "Πάρα πολλά ανοιχτά αρχεία" },
    { ETXTBSY, "Το αρχείο εκτελείται και δεν μπορεί να αλλάξει" },
    { EFBIG, "Το αρχείο είναι πολύ μεγάλο" },
    { ENOSPC, "Δεν υπάρχει ελεύθερος χώρος στη συσκευή" },
    { ESPIPE, "Μη επιτρεπτή μετακίνηση μέσα στο αρχείο" },
    { EROFS, "Σύστημα αρχείων μόνο για ανάγνωση" },
    { EMLINK, "Πάρα πολλοί σύνδεσμοι" },
    { EPIPE, "Η σωλήνωση έκλεισε" },
    { ENAMETOOLONG, "Το όνομα του αρχείου είναι πολύ μεγάλο" },
    { ENOLCK, "Δεν υπάρχουν διαθέσιμα κλειδώματα" },
    { ENOTEMPTY, "Ο φάκελος δεν είναι άδειος" },
    { ELOOP, "Πάρα πολλά επίπεδα συμβολικών συνδέσμων" },
    { ENOEXEC, "Το αρχείο δεν είναι εκτελέσιμο πρόγραμμα" },
    { EOPNOTSUPP, "Η λειτουργία δεν υποστηρίζεται" },
    { ETIMEDOUT, "Έληξε ο χρόνος αναμονής της σύνδεσης" },
    { ESTALE, "Ο περιγραφέας του αρχείου δεν ισχύει πια" },
    { EDQUOT, "Ξεπεράστηκε το όριο χώρου του χρήστη στο δίσκο" },
};

// The toolkit's own text for an error it cannot name.
const QString kUnknownEnglish = QStringLiteral("Unknown error");
// Also the answer of systemErrorText() for a code that neither the table nor the system can
// describe.
const QString kUnknownGreek = QStringLiteral("Άγνωστο σφάλμα");

// The system's English texts (strerror in the C locale, which is what the toolkit reports when
// no translation applies) to their Greek texts.
const QHash<QString, QString> &greekByEnglish()
{
    // Built once, on the first call, and only read afterwards, so later callers share it without a
    // lock.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> result;
        for (const SystemError &error : kSystemErrors) {
            // The key comes from the C library itself, so it matches the library's wording
            // exactly; a code without a description gives null and is left out.
            if (const char *english = strerrordesc_np(error.code))
                result.insert(QString::fromLatin1(english), QString::fromUtf8(error.greek));
        }
        result.insert(kUnknownEnglish, kUnknownGreek);
        return result;
    }();
    return table;
}

} // namespace

// An errno value has to be mapped before it comes here, as failureFromErrno() does: EACCES becomes
// 70 and then gets the text for denied permission. Passed directly, it would meet an unrelated
// case or the general one.
QString errorDescription(int number)
{
    switch (number) {
    case errnum::Overflow:
        return QStringLiteral("Υπερχείλιση");
    case errnum::BadFileName:
        return QStringLiteral("Λανθασμένο όνομα ή αριθμός αρχείου");
    case errnum::FileNotFound:
        return QStringLiteral("Το αρχείο δεν βρέθηκε");
    case errnum::FileExists:
        return QStringLiteral("Το αρχείο υπάρχει ήδη");
    case errnum::PermissionDenied:
        return QStringLiteral("Δεν επιτρέπεται η πρόσβαση");
    case errnum::PathFileAccess:
        return QStringLiteral("Σφάλμα πρόσβασης στη διαδρομή ή στο αρχείο");
    case errnum::PathNotFound:
        return QStringLiteral("Η διαδρομή δεν βρέθηκε");
    case errnum::InvalidFileFormat:
        return QStringLiteral("Μη έγκυρη μορφή αρχείου");
    case errnum::InvalidPicture:
        return QStringLiteral("Μη έγκυρη εικόνα");
    case errnum::PrinterError:
        return QStringLiteral("Σφάλμα εκτυπωτή");
    default:
        return QStringLiteral("Σφάλμα που ορίστηκε από την εφαρμογή ή από αντικείμενο");
    }
}

QString errorMessage(int number)
{
    return QString::number(number) + QLatin1Char('\n') + errorDescription(number);
}

QString failureText(const QString &what, int number, const QString &description)
{
    // The reason has to fit on one line inside a longer sentence, so its line breaks become
    // spaces. The pair "\r\n" is replaced first; otherwise its "\r" would stay behind.
    QString why = description;
    why.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    why = why.trimmed();
    // The closing full stop comes after the number, so the reason gives up its own. An ellipsis is
    // part of the wording and stays.
    while (why.endsWith(QLatin1Char('.')) && !why.endsWith(QStringLiteral("...")))
        why.chop(1);
    QString text = what.trimmed();
    // Dots and colons at the end of the subject would double the punctuation added below: "Το
    // αρχείο δεν ανοίγει:" with 70 and "Δεν επιτρέπεται η πρόσβαση." gives "Το αρχείο δεν ανοίγει:
    // δεν επιτρέπεται η πρόσβαση (70)."
    while (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(':')))
        text.chop(1);
    // Standing first, the reason begins the sentence and keeps its capital, so it does not pass
    // through reasonAfterColon().
    if (text.isEmpty()) {
        text = why;
    } else if (!why.isEmpty()) {
        text += QStringLiteral(": ") + reasonAfterColon(why);
    }
    return text + QStringLiteral(" (%1).").arg(number);
}

QString reasonAfterColon(const QString &reason)
{
    QString why = reason;
    if (why.isEmpty() || !why.at(0).isUpper())
        return why;
    // A word of one letter ("Η") is a word, not a name in capitals.
    qsizetype end = 1;
    // Only the unbroken run of letters at the start counts as the first word; a digit, space or
    // sign ends it.
    while (end < why.size() && why.at(end).isLetter())
        ++end;
    // "RTF" has end 3 and capitals throughout, so it stays. "Δεν" fails at its second letter and
    // becomes "δεν"; "Η" has end 1 and becomes "η".
    bool capitalsOnly = end > 1;
    for (qsizetype i = 1; i < end && capitalsOnly; ++i)
        capitalsOnly = why.at(i).isUpper();
    if (!capitalsOnly)
        why[0] = why.at(0).toLower();
    return why;
}

QString systemErrorText(int errorCode)
{
    if (errorCode == 0)
        return QString();
    for (const SystemError &error : kSystemErrors) {
        if (error.code == errorCode)
            return QString::fromUtf8(error.greek);
    }
    // Outside the table the system's English description is better than none, since it still tells
    // one code from another.
    const char *english = strerrordesc_np(errorCode);
    return english ? QString::fromLatin1(english) : kUnknownGreek;
}

// The sentences are worded for a failed save: a refusal speaks of permission to write, and a
// missing path is told as a missing folder. For an error met in other work systemErrorText() gives
// the neutral wording.
QString systemErrorReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("Δεν υπάρχει αρκετός ελεύθερος χώρος στη συσκευή.");
    case EDQUOT:
        return QStringLiteral("Εξαντλήθηκε ο χώρος που επιτρέπεται στον χρήστη σε αυτή τη συσκευή.");
    case EROFS:
        return QStringLiteral("Η συσκευή επιτρέπει μόνο ανάγνωση.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Δεν υπάρχει άδεια εγγραφής στον φάκελο ή στο αρχείο.");
    case EIO:
        return QStringLiteral("Σφάλμα ανάγνωσης ή εγγραφής στη συσκευή.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Ο φάκελος δεν υπάρχει.");
    case EISDIR:
        return QStringLiteral("Στη θέση του αρχείου υπάρχει φάκελος.");
    case ENAMETOOLONG:
        return QStringLiteral("Το όνομα του αρχείου είναι πολύ μεγάλο.");
    case EFBIG:
        return QStringLiteral("Το αρχείο είναι πολύ μεγάλο για τη συσκευή.");
    case ELOOP:
        return QStringLiteral("Η διαδρομή του αρχείου περιέχει κύκλο συντομεύσεων.");
    default:
        // ENOTEMPTY, which is 39 on Linux, has no case above and gives "Σφάλμα του συστήματος: Ο
        // φάκελος δεν είναι άδειος (39)."
        return QStringLiteral("Σφάλμα του συστήματος: %1 (%2).")
            .arg(systemErrorText(errorNumber))
            .arg(errorNumber);
    }
}

QString greekSystemReason(const QString &reason)
{
    const QHash<QString, QString> &table = greekByEnglish();
    const QString trimmed = reason.trimmed();
    // The whole text is tried before it is split, and the match is exact, so case and inner
    // spacing count; only surrounding blanks are ignored.
    const auto whole = table.constFind(trimmed);
    if (whole != table.constEnd())
        return whole.value();
    // "what failed: why", where only the last part is the system's.
    const qsizetype colon = trimmed.lastIndexOf(QLatin1String(": "));
    // The last ": " is used because the part before it may hold colons of its own. "rename failed:
    // No such file or directory" keeps "rename failed: " and gets the Greek text of ENOENT after
    // it.
    if (colon >= 0) {
        const auto tail = table.constFind(trimmed.mid(colon + 2));
        if (tail != table.constEnd())
            return trimmed.left(colon + 2) + tail.value();
    }
    return reason;
}

} // namespace platform
