/*
 * Turns an engine error number into the Greek sentence shown to the user, and pairs the two in the
 * value that failing database calls hand back. Control runs one way: makeDbError() asks
 * dbErrorDescription() for the text, which picks a template by number and then puts the caller's
 * argument into it if the template has a place for one. Nothing is kept between calls, so neither
 * function needs any set-up or order of use.
 */
#include "platform/database/db_error.h"

namespace platform {

// The argument's meaning depends on the number: a path, a table, a field, a count or free text. It
// is inserted as given, so an empty one leaves a pair of empty quotes in templates such as the
// FileNotFound one.
QString dbErrorDescription(int number, const QString &argument)
{
    QString text;
    switch (number) {
    case dberr::InvalidArgument:
        text = QStringLiteral("Μη έγκυρο όρισμα.");
        break;
    case dberr::UpdateWithoutEdit:
        text = QStringLiteral("Ενημέρωση χωρίς προσθήκη ή επεξεργασία εγγραφής.");
        break;
    case dberr::NoCurrentRecord:
        text = QStringLiteral("Δεν υπάρχει τρέχουσα εγγραφή.");
        break;
    case dberr::DuplicateKey:
        // The two adjacent literals are joined into one string, so the space that ends the first
        // piece is what separates the words. The same holds for the other split messages below.
        text = QStringLiteral("Οι αλλαγές δεν έγιναν, γιατί θα δημιουργούσαν διπλές τιμές στο κλειδί του "
                              "πίνακα '%1'.");
        break;
    case dberr::FileNotFound:
        text = QStringLiteral("Δεν βρέθηκε το αρχείο '%1'.");
        break;
    case dberr::DiskFull:
        text = QStringLiteral("Δεν υπάρχει αρκετός χώρος στο δίσκο.");
        break;
    case dberr::ReadOnly:
        text = QStringLiteral("Η ενημέρωση δεν είναι δυνατή: η βάση δεδομένων ή το αντικείμενο είναι μόνο "
                              "για ανάγνωση.");
        break;
    case dberr::TooManyOpenFiles:
        text = QStringLiteral("Δεν είναι δυνατό το άνοιγμα του αρχείου '%1': υπάρχουν πάρα πολλά ανοιχτά "
                              "αρχεία.");
        break;
    case dberr::InvalidPassword:
        text = QStringLiteral("Ο κωδικός πρόσβασης δεν είναι έγκυρος.");
        break;
    case dberr::DiskOrNetworkError:
        text = QStringLiteral("Σφάλμα δίσκου ή δικτύου.");
        break;
    case dberr::InvalidPath:
        text = QStringLiteral("Η διαδρομή '%1' δεν είναι έγκυρη. Βεβαιωθείτε ότι είναι γραμμένη σωστά και "
                              "ότι ο φάκελος υπάρχει.");
        break;
    case dberr::FileInUse:
        text = QStringLiteral("Δεν είναι δυνατή η χρήση του '%1': το αρχείο χρησιμοποιείται ήδη από άλλο "
                              "πρόγραμμα.");
        break;
    case dberr::NoPermission:
        text = QStringLiteral("Δεν είναι δυνατό το άνοιγμα ή η εγγραφή του αρχείου '%1': δεν υπάρχει "
                              "δικαίωμα πρόσβασης.");
        break;
    case dberr::TooFewParameters:
        // Here the argument is the expected number of parameters, already written as text: "3"
        // makes the message end in "Αναμένονταν 3."
        text = QStringLiteral("Λάθος πλήθος παραμέτρων. Αναμένονταν %1.");
        break;
    case dberr::TableNotFound:
        text = QStringLiteral("Δεν βρέθηκε ο πίνακας ή το ερώτημα '%1'.");
        break;
    case dberr::InvalidBookmark:
        text = QStringLiteral("Μη έγκυρος σελιδοδείκτης.");
        break;
    case dberr::FieldTooSmall:
        text = QStringLiteral("Το πεδίο '%1' είναι πολύ μικρό για την ποσότητα δεδομένων που προσπαθήσατε "
                              "να προσθέσετε.");
        break;
    case dberr::FieldNotUpdatable:
        text = QStringLiteral("Το πεδίο '%1' δεν μπορεί να ενημερωθεί.");
        break;
    case dberr::RecordDeleted:
        text = QStringLiteral("Η εγγραφή έχει διαγραφεί.");
        break;
    case dberr::RelatedRecordsExist:
        // Both this message and the next name the table whose record was being changed. The other
        // table in the relation is mentioned only as "another table", so the argument must not be
        // that one.
        text = QStringLiteral("Η εγγραφή του πίνακα '%1' δεν μπορεί να διαγραφεί ή να αλλάξει, γιατί άλλος "
                              "πίνακας περιέχει σχετικές εγγραφές.");
        break;
    case dberr::RelatedRecordRequired:
        text = QStringLiteral("Δεν είναι δυνατή η προσθήκη ή η αλλαγή εγγραφής στον πίνακα '%1', γιατί "
                              "απαιτείται σχετική εγγραφή σε άλλο πίνακα.");
        break;
    case dberr::DatabaseExists:
        text = QStringLiteral("Η βάση δεδομένων '%1' υπάρχει ήδη.");
        break;
    case dberr::Locked:
        text = QStringLiteral("Η ενημέρωση δεν είναι δυνατή: η βάση δεδομένων είναι κλειδωμένη από άλλο "
                              "πρόγραμμα.");
        break;
    case dberr::InvalidOperation:
        text = QStringLiteral("Μη έγκυρη λειτουργία.");
        break;
    case dberr::ItemNotFound:
        text = QStringLiteral("Το στοιχείο '%1' δεν βρέθηκε σε αυτή τη συλλογή.");
        break;
    case dberr::FieldRequired:
        text = QStringLiteral("Το πεδίο '%1' δεν μπορεί να μείνει κενό (Null). Δώστε μια τιμή σε αυτό το "
                              "πεδίο.");
        break;
    case dberr::ZeroLengthString:
        text = QStringLiteral("Το πεδίο '%1' δεν μπορεί να είναι κείμενο μηδενικού μήκους.");
        break;
    case dberr::UnrecognizedFormat:
        text = QStringLiteral("Μη αναγνωρίσιμη μορφή βάσης δεδομένων '%1'.");
        break;
    case dberr::OpenedExclusively:
        text = QStringLiteral("Η βάση δεδομένων '%1' είναι ήδη ανοιχτή αποκλειστικά από άλλο πρόγραμμα.");
        break;
    case dberr::ObjectClosed:
        text = QStringLiteral("Το αντικείμενο δεν είναι πλέον έγκυρο: η βάση δεδομένων έκλεισε.");
        break;
    case dberr::TypeMismatch:
        text = QStringLiteral("Σφάλμα μετατροπής τύπου δεδομένων.");
        break;
    // Generic has no case of its own and lands here, as does a number missing from the list. The
    // number does not appear in the text, so the argument is the only detail the reader gets.
    default:
        text = QStringLiteral("Σφάλμα της βάσης δεδομένων: %1");
        break;
    }
    // QString::arg() logs a warning when the string has no place marker, hence the test first: an
    // argument passed with, say, DiskFull is quietly dropped. A template may repeat %1, but a %2
    // would stay in the text unfilled.
    return text.contains(QLatin1String("%1")) ? text.arg(argument) : text;
}

DbError makeDbError(int number, const QString &argument)
{
    // The number is stored unchanged even when the switch does not know it, so callers can still
    // branch on it. With 3024 and "a.db" the result holds 3024 and "Δεν βρέθηκε το αρχείο 'a.db'."
    return DbError { number, dbErrorDescription(number, argument) };
}

} // namespace platform
