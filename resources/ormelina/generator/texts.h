#pragma once

// The Greek captions drawn into the pictures: theme, scenario and activity titles and the titles of
// the museum's ten video clips. The scenario and activity titles below are used unless the content's
// structure file gives others (loadTitles), so that the theme menus name what the workspace shows.

#include <QString>
#include <QStringList>

namespace texts {

struct Scenario
{
    int number; // scenario id; there is no 6
    int theme; // 1 Corinth, 2 Athens, 3 art
    int ordinal; // place of the scenario within its theme
    QString title; // built-in title; see scenarioTitle()
};

inline const QList<Scenario> &scenarios()
{
    static const QList<Scenario> list = {
        { 1, 1, 1, QStringLiteral("Γνωριμία με την αρχαϊκή Κόρινθο") },
        { 2, 1, 2, QStringLiteral("Η Κόρινθος των Βακχιαδών") },
        { 3, 1, 3, QStringLiteral("Τύραννοι και αποικίες") },
        { 4, 3, 1, QStringLiteral("Η κορινθιακή τέχνη") },
        { 5, 3, 2, QStringLiteral("Αρχαϊκή γλυπτική και ιερά της Αττικής") },
        { 7, 2, 1, QStringLiteral("Η Αττική γη") },
        { 8, 2, 2, QStringLiteral("Κοινωνία και κρίση στην αρχαϊκή Αθήνα") },
        { 9, 2, 3, QStringLiteral("Από τον Σόλωνα στην τυραννίδα") },
        { 10, 2, 4, QStringLiteral("Η γένεση της δημοκρατίας") },
    };
    return list;
}

inline QString themeName(int theme)
{
    switch (theme) {
    case 1:
        return QStringLiteral("Κόρινθος");
    case 2:
        return QStringLiteral("Αθήνα");
    default:
        return QStringLiteral("Τέχνη");
    }
}

inline QString themeCapitals(int theme)
{
    switch (theme) {
    case 1:
        return QStringLiteral("ΚΟΡΙΝΘΟΣ");
    case 2:
        return QStringLiteral("ΑΘΗΝΑ");
    default:
        return QStringLiteral("ΤΕΧΝΗ");
    }
}

// Built-in activity titles by activity id 1..35 (index 0 unused); see activityTitle().
inline const QStringList &activities()
{
    static const QStringList list = {
        QString(),
        QStringLiteral("Εξοικείωση με τις ιστορικές πηγές"),
        QStringLiteral("Η γεωγραφία της Κορίνθου: ο τόπος και οι δρόμοι"),
        QStringLiteral("Η πολιτική εξουσία στην εποχή των Βακχιαδών"),
        QStringLiteral("Η κοινωνία της αρχαϊκής Κορίνθου"),
        QStringLiteral("Η οικονομία της Κορίνθου"),
        QStringLiteral("Η κοινωνική κρίση"),
        QStringLiteral("Πολιτικές μεταβολές: ο Κύψελος και ο Περίανδρος"),
        QStringLiteral("Οι κορινθιακές αποικίες"),
        QStringLiteral("Οικονομία και κεραμική"),
        QStringLiteral("Η ανάπτυξη της πόλης-κράτους"),
        QStringLiteral("Ζώα και φυτά στα κορινθιακά αγγεία"),
        QStringLiteral("Τεχνικές της αγγειογραφίας"),
        QStringLiteral("Ανατολικές επιδράσεις στην πλαστική"),
        QStringLiteral("Το αέτωμα του ναού της Αρτέμιδας"),
        QStringLiteral("Ανθρωπόμορφα και επιτύμβια έργα"),
        QStringLiteral("Οι αρχαϊκοί ναοί της Κορίνθου"),
        QStringLiteral("Φυτικά και ζωικά μοτίβα στην αττική κεραμική"),
        QStringLiteral("Μύθοι στα αττικά αγγεία"),
        QStringLiteral("Οι κούροι: χρονολόγηση και χαρακτηριστικά"),
        QStringLiteral("Οι κόρες: ενδυμασία, κόμη και έκφραση"),
        QStringLiteral("Οι επιτύμβιες στήλες της αρχαϊκής Αττικής"),
        QStringLiteral("Αετώματα, μετόπες και ζωφόροι: η θεματολογία"),
        QStringLiteral("Τα ιερά: ναοί, βωμοί και κρήνες"),
        QStringLiteral("Η Αττική γη"),
        QStringLiteral("Ο πλούτος της Αττικής"),
        QStringLiteral("Οι κοινωνικές ομάδες"),
        QStringLiteral("Ο Δράκων"),
        QStringLiteral("Οι κοινωνικές τάξεις της αρχαϊκής Αθήνας"),
        QStringLiteral("Οι θεσμοί: οι μεταρρυθμίσεις του Σόλωνα"),
        QStringLiteral("Η σεισάχθεια"),
        QStringLiteral("Κοινωνικές και πολιτικές αλλαγές"),
        QStringLiteral("Η τυραννίδα"),
        QStringLiteral("Ο πολίτης του δήμου"),
        QStringLiteral("Οι μεταρρυθμίσεις του Κλεισθένη"),
        QStringLiteral("Αθήνα και Κόρινθος: δυο λύσεις στην κοινωνική κρίση"),
    };
    return list;
}

// Titles of the video clips "1.avi" .. "10.avi" (index 0 is clip 1).
inline const QStringList &clips()
{
    static const QStringList list = {
        QStringLiteral("Ο ναός του Απόλλωνα"),
        QStringLiteral("Ο δίολκος του Ισθμού"),
        QStringLiteral("Ο Ακροκόρινθος"),
        QStringLiteral("Ο κεραμέας στον τροχό"),
        QStringLiteral("Τα κορινθιακά νομίσματα"),
        QStringLiteral("Η Ακρόπολη"),
        QStringLiteral("Ο Παρθενώνας"),
        QStringLiteral("Η αρχαία αγορά"),
        QStringLiteral("Το θέατρο του Διονύσου"),
        QStringLiteral("Η πομπή των Παναθηναίων"),
    };
    return list;
}

// Reads "@scenario N" and "@activity N" records and their "name:" lines from a content structure
// file; the titles found there replace the built-in ones. False, with a reason, when the file cannot
// be read.
bool loadTitles(const QString &path, QString *error);
QString scenarioTitle(int number);
QString activityTitle(int id);

} // namespace texts
