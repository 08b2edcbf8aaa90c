// Worksheet 8: the colonies (two tabs; the first is done on the map).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds a record whose first panel only gives instructions and whose second holds the single
// answer box. Since a panel without boxes uses up no number, that box is number 0 although it sits
// on the second tab. Export and import therefore handle one answer, in bookmark B1, and the work
// on the map is not part of the exported answers.
void addWorksheet8(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 8;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 4740;
    d.collapsedHeight = 1170;
    d.boxCount = 1;
    d.hourglassDuringExport = false;
    d.clearChangedAfterImport = true;
    d.topic = QStringLiteral("Οι αποικίες");

    // With no box to receive the focus, the focus figure is -1 and opening this tab leaves the
    // focus where it was.
    WorksheetPanel places = tabPanel(QStringLiteral("1. θέση αποικιών"), 1230, 90, 4560, 1950, 3150, -1);
    places.labels = {
        heading(QStringLiteral("1. θέση αποικιών")),
        instruction(
            QStringLiteral("Να αναζητήσεις στη βάση δεδομένων με τη λέξη-κλειδί «αποικισμός Κορίνθου» τις "
                           "πηγές για τις αποικίες που ίδρυσε η κυρίαρχη δυναστεία της πόλης. Να σημειώσεις "
                           "στον χάρτη τη θέση κάθε αποικίας και να της δώσεις ένα σύμβολο για το είδος της "
                           "αποικίας."),
            135, 315, 4290),
    };
    d.panels.push_back(places);

    // Here the focus goes to box 0, and the open height is 1170 + 3045 + 30 = 4245.
    WorksheetPanel meaning
        = tabPanel(QStringLiteral("2. σημασία αποικισμού"), 1230, 480, 4560, 3045, 4245, 0);
    meaning.labels = {
        heading(QStringLiteral("2. σημασία αποικισμού")),
        instruction(
            QStringLiteral("Παρατηρώντας τον χάρτη με τα είδη των αποικιών, να εξηγήσεις γιατί η κυρίαρχη "
                           "δυναστεία ίδρυσε τόσο συστηματικά αποικίες σε αυτές τις περιοχές."),
            120, 360, 4305),
    };
    meaning.boxes = { box(0, 60, 1200, 4425, 1695, QStringLiteral("η σημασία του αποικισμού")) };
    d.panels.push_back(meaning);

    catalogue.add(std::move(d));
}

} // namespace worksheets
