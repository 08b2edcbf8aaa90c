// Worksheet 24: the land of Attica (two tabs; the second is done on the map).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds a two-tab worksheet in which only the first tab has an answer box. The second tab carries
// just a heading and an instruction, since its task is to draw arrows on the map. Both panels
// start from the tabPanel helper, get their labels afterwards and are copied into the record,
// which is moved into the catalogue at the end.
void addWorksheet24(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 24;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 4725;
    d.collapsedHeight = 1215;
    // Counts the box of the first panel only, as the second panel adds none.
    d.boxCount = 1;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.topic = QStringLiteral("Η γη της Αττικής");

    // The tab caption has no blank after "1." while the heading below does, so the two strings are
    // kept apart.
    WorksheetPanel relief = tabPanel(QStringLiteral("1.μορφολογία Αττικής"), 1365, 120, 4560, 3555, 4800, 0);
    relief.labels = {
        heading(QStringLiteral("1. μορφολογία Αττικής")),
        instruction(
            QStringLiteral("Με τις πληροφορίες των κειμένων (πηγές Ι και ΙΙ):\n"
                           "α) να σημειώσεις στον χάρτη (πηγή ΙΙΙ) τα σύνορα της αττικής γης,\n"
                           "β) να σημειώσεις στον ίδιο χάρτη, με διαφορετικά χρώματα, τις γεωγραφικές "
                           "πληροφορίες των κειμένων,\n"
                           "γ) να χαρακτηρίσεις το ανάγλυφο της Αττικής."),
            135, 270, 4290),
    };
    relief.boxes = { box(0, 60, 1950, 4365, 1500, QStringLiteral("το ανάγλυφο της Αττικής")) };
    d.panels.push_back(relief);

    // The last argument is -1 where the other panels pass the index of a box: there is no box here
    // to name.
    WorksheetPanel position = tabPanel(QStringLiteral("2. θέση Αττικής"), 1365, 495, 4560, 1200, 2445, -1);
    position.labels = {
        heading(QStringLiteral("2. θέση Αττικής")),
        instruction(
            QStringLiteral("Να παρατηρήσεις τη θέση της Αττικής στον χάρτη (πηγή IV) και, με όλες τις "
                           "παραπάνω πληροφορίες, να σημειώσεις με βέλη προς τα πού είναι στραμμένη η χώρα."),
            135, 270, 4260),
    };
    d.panels.push_back(position);

    catalogue.add(std::move(d));
}

} // namespace worksheets
