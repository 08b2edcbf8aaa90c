// The Greek descriptions of the error numbers the programs raise, and the system's reasons in Greek.

#include "platform/files/error_texts.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/mount.h>

using namespace platform;

namespace {

// True when the text has a Latin word in it (a leftover of the system's English).
bool hasLatinWord(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    return text.contains(word);
}

// A read-only file system for the life of a test; root can mount one, others skip.
class ReadOnlyFolder
{
public:
    ReadOnlyFolder()
        : m_path(testenv::freshDir(QStringLiteral("read-only")))
    {
        m_mounted
            = ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", MS_RDONLY, "size=64k") == 0;
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            ::umount(QFile::encodeName(m_path).constData());
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_path; }

private:
    QString m_path;
    bool m_mounted = false;
};

} // namespace

TEST(ErrorTexts, EveryNumberTheProgramsRaiseHasItsGreekDescription)
{
    const struct
    {
        int number;
        const char *description;
    } table[] = {
        { errnum::Overflow, "Υπερχείλιση" },
        { errnum::BadFileName, "Λανθασμένο όνομα ή αριθμός αρχείου" },
        { errnum::FileNotFound, "Το αρχείο δεν βρέθηκε" },
        { errnum::FileExists, "Το αρχείο υπάρχει ήδη" },
        { errnum::PermissionDenied, "Δεν επιτρέπεται η πρόσβαση" },
        { errnum::PathFileAccess, "Σφάλμα πρόσβασης στη διαδρομή ή στο αρχείο" },
        { errnum::PathNotFound, "Η διαδρομή δεν βρέθηκε" },
        { errnum::InvalidFileFormat, "Μη έγκυρη μορφή αρχείου" },
        { errnum::InvalidPicture, "Μη έγκυρη εικόνα" },
        { errnum::PrinterError, "Σφάλμα εκτυπωτή" },
        { 1234, "Σφάλμα που ορίστηκε από την εφαρμογή ή από αντικείμενο" },
    };
    for (const auto &row : table) {
        EXPECT_EQ(errorDescription(row.number), QString::fromUtf8(row.description)) << row.number;
        EXPECT_EQ(errorMessage(row.number),
            QString::number(row.number) + QLatin1Char('\n') + QString::fromUtf8(row.description));
    }
    // The numbers are the ones the programs' messages have always shown.
    EXPECT_EQ(errnum::FileNotFound, 53);
    EXPECT_EQ(errnum::PathFileAccess, 75);
}

TEST(ErrorTexts, SystemReasonsComeOutInGreek)
{
    const struct
    {
        const char *reason;
        const char *greek;
    } table[] = {
        { "Read-only file system", "Σύστημα αρχείων μόνο για ανάγνωση" },
        { "No space left on device", "Δεν υπάρχει ελεύθερος χώρος στη συσκευή" },
        { "Permission denied", "Δεν επιτρέπεται η πρόσβαση" },
        { "No such file or directory", "Δεν υπάρχει τέτοιο αρχείο ή φάκελος" },
        { "Disk quota exceeded", "Ξεπεράστηκε το όριο χώρου του χρήστη στο δίσκο" },
        { "Unknown error", "Άγνωστο σφάλμα" },
        { " File name too long ", "Το όνομα του αρχείου είναι πολύ μεγάλο" },
        // "what failed: why" keeps what failed and translates why.
        { "Renaming temporary file failed: Read-only file system",
            "Renaming temporary file failed: Σύστημα αρχείων μόνο για ανάγνωση" },
        // Anything else stands as it was.
        { "Δεν υπάρχει χώρος", "Δεν υπάρχει χώρος" },
        { "Unsupported image format", "Unsupported image format" },
        { "", "" },
    };
    for (const auto &row : table)
        EXPECT_EQ(greekSystemReason(QString::fromUtf8(row.reason)), QString::fromUtf8(row.greek))
            << row.reason;

    EXPECT_EQ(systemErrorText(EROFS), QStringLiteral("Σύστημα αρχείων μόνο για ανάγνωση"));
    EXPECT_EQ(systemErrorText(ENOSPC), QStringLiteral("Δεν υπάρχει ελεύθερος χώρος στη συσκευή"));
    EXPECT_TRUE(systemErrorText(0).isEmpty());
    EXPECT_FALSE(systemErrorText(EHOSTDOWN).isEmpty()) << "a code without a Greek text keeps the system's";
}

// What the toolkit really reports for a save onto a read-only file system reads in Greek.
TEST(ErrorTexts, ASaveOntoAReadOnlyFileSystemIsExplainedInGreek)
{
    ReadOnlyFolder folder;
    if (!folder.mounted())
        GTEST_SKIP() << "cannot mount a read-only file system here (needs root)";
    QSaveFile file(QDir(folder.path()).filePath(QStringLiteral("notes.rtf")));
    ASSERT_FALSE(file.open(QIODevice::WriteOnly));
    const QString reason = greekSystemReason(file.errorString());
    EXPECT_FALSE(hasLatinWord(reason)) << qPrintable(file.errorString()) << " -> " << qPrintable(reason);
    EXPECT_TRUE(reason.contains(QStringLiteral("μόνο για ανάγνωση"))) << qPrintable(reason);
}

// A failure says what failed and on which file; the number closes the sentence.
TEST(ErrorTexts, AFailureSaysWhatFailedAndKeepsTheNumberAtTheEnd)
{
    const struct
    {
        const char *what;
        int number;
        const char *description;
        const char *shown;
    } cases[] = {
        { "Το κείμενο «R0000005.rtf» δεν αποθηκεύτηκε", 3026, "Δεν υπάρχει αρκετός χώρος στο δίσκο.",
            "Το κείμενο «R0000005.rtf» δεν αποθηκεύτηκε: δεν υπάρχει αρκετός χώρος στο δίσκο (3026)." },
        { "Η εικόνα «P0000002.jpg» δεν μπορεί να διαβαστεί.", 481, "",
            "Η εικόνα «P0000002.jpg» δεν μπορεί να διαβαστεί (481)." },
        { "", 3163, "Το πεδίο 'Author' είναι πολύ μικρό.", "Το πεδίο 'Author' είναι πολύ μικρό (3163)." },
        // A reason that starts with a name in capitals keeps it; lines join into one sentence.
        { "Το υπόμνημα «L1.rtf» δεν διαβάστηκε:", 75, "RTF με λάθος μορφή\r\nστη γραμμή 3.",
            "Το υπόμνημα «L1.rtf» δεν διαβάστηκε: RTF με λάθος μορφή στη γραμμή 3 (75)." },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(
            platform::failureText(QString::fromUtf8(c.what), c.number, QString::fromUtf8(c.description)),
            QString::fromUtf8(c.shown));
    }
}

TEST(ErrorTexts, AReasonAfterAColonLosesTheCapitalOfItsFirstWordUnlessItIsANameInCapitals)
{
    const struct
    {
        const char *reason;
        const char *afterColon;
    } cases[] = {
        { "Ανήκει σε βάση δεδομένων.", "ανήκει σε βάση δεδομένων." },
        { "Η συσκευή επιτρέπει μόνο ανάγνωση.", "η συσκευή επιτρέπει μόνο ανάγνωση." },
        { "Ο φάκελος δεν υπάρχει.", "ο φάκελος δεν υπάρχει." },
        { "RTF χωρίς κλείσιμο.", "RTF χωρίς κλείσιμο." },
        { "ήδη μικρά.", "ήδη μικρά." },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::reasonAfterColon(QString::fromUtf8(c.reason)), QString::fromUtf8(c.afterColon))
            << c.reason;
}
