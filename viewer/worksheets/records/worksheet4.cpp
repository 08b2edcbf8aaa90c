// Worksheet 4: the society of archaic Corinth (three tabs).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds the definition of a three-tab worksheet with the record helpers and moves it into the
// catalogue. Each tab starts as a tabPanel call, gets its heading, instructions and boxes, and is
// copied into d.panels. The boxes are numbered through the whole worksheet, three in the first
// tab, one in the second and two in the third. All of them have the same width and height, so the
// tabs differ mainly in how much question text stands above each box.
void addWorksheet4(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 4;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 4740;
    d.collapsedHeight = 1470;
    d.boxCount = 6;
    d.hourglassDuringExport = false;
    d.clearChangedAfterImport = true;
    d.wordLeft = 30;
    d.wordTop = 60;
    d.importLeft = 420;
    d.importTop = 60;
    d.topic = QStringLiteral("Η κοινωνία της αρχαϊκής Κορίνθου");

    // Open height is panel height plus 1500 in this worksheet: 5280 gives 6780, 2580 gives 4080
    // and 3525 gives 5025.
    WorksheetPanel groups
        = tabPanel(QStringLiteral("1. διάκριση κοινωνικών ομάδων"), 870, 90, 4560, 5280, 6780, 0);
    // Question α) has no label of its own: it follows a line break at the end of the introduction.
    // That is why three boxes are matched by only two further instructions.
    groups.labels = {
        heading(QStringLiteral("1. διάκριση κοινωνικών ομάδων")),
        instruction(
            QStringLiteral("Αποσπάσματα δύο αρχαίων συγγραφέων (οι πηγές Ι και ΙΙ του ενός, η πηγή ΙΙΙ του "
                           "άλλου) διασώζουν πληροφορίες για την κατοχή και την καλλιέργεια της γης την "
                           "εποχή που κυβερνούσε το αριστοκρατικό γένος. Αφού τις εντοπίσεις, να απαντήσεις "
                           "στις ερωτήσεις:\nα) Ποιος έχει δικαίωμα να κατέχει γη;"),
            135, 270, 4245),
        instruction(
            QStringLiteral("β) Ποια κοινωνική ομάδα ευνοεί η νομοθεσία του νομοθέτη;"), 135, 2790, 4245),
        instruction(
            QStringLiteral("γ) Για ποιους λόγους προστατεύεται με νομοθεσία η συγκεκριμένη κοινωνική ομάδα;"),
            135, 3960, 4245),
    };
    // The boxes are 1215 apart. Box 0 ends at 1980 + 735 = 2715, before question β) at 2790; box 1
    // ends at 3930, only 30 above question γ) at 3960, so neither can grow much without moving
    // what follows.
    groups.boxes = {
        box(0, 135, 1980, 4245, 735, QStringLiteral("α) ποιος κατέχει γη")),
        box(1, 135, 3195, 4245, 735, QStringLiteral("β) η ευνοούμενη ομάδα")),
        box(2, 135, 4410, 4245, 735, QStringLiteral("γ) λόγοι της προστασίας")),
    };
    d.panels.push_back(groups);

    // The final 3 is the index of this tab's box, following on from 0 to 2 in the first tab.
    WorksheetPanel relations
        = tabPanel(QStringLiteral("2. κοινωνικές σχέσεις"), 885, 420, 4560, 2580, 4080, 3);
    relations.labels = {
        heading(QStringLiteral("2. κοινωνικές σχέσεις")),
        instruction(
            QStringLiteral("Στο κείμενο του αρχαίου ιστορικού (πηγή IV) να επισημάνεις το απόσπασμα που "
                           "αναφέρει ότι τα μέλη του κυρίαρχου γένους παντρεύονταν μόνο μεταξύ τους "
                           "(ενδογαμία) και να γράψεις τα συμπεράσματά σου για τις κοινωνικές σχέσεις του "
                           "γένους με τις άλλες κοινωνικές ομάδες."),
            135, 270, 4275),
    };
    relations.boxes
        = { box(3, 135, 1665, 4245, 735, QStringLiteral("συμπεράσματα για τις κοινωνικές σχέσεις")) };
    d.panels.push_back(relations);

    WorksheetPanel organisation
        = tabPanel(QStringLiteral("3. κοινωνική οργάνωση"), 885, 750, 4560, 3525, 5025, 4);
    organisation.labels = {
        heading(QStringLiteral("3. κοινωνική οργάνωση")),
        instruction(
            QStringLiteral("Συσχετίζοντας όλες τις παραπάνω πληροφορίες, να γράψεις:\nα) όλες τις ομάδες "
                           "που αποτελούσαν την κοινωνία της αρχαϊκής Κορίνθου την εποχή του κυρίαρχου "
                           "γένους, με ιεραρχική σειρά."),
            135, 360, 4260),
        instruction(QStringLiteral("β) ποια σημασία έχει η ιδιοκτησία της γης στη διαμόρφωση του κοινωνικού "
                                   "συστήματος;"),
            135, 2205, 4245),
    };
    // Box 4 ends at 1350 + 735 = 2085, above question β) at 2205, and box 5 ends at 3390, which
    // leaves 135 to the bottom of the panel.
    organisation.boxes = {
        box(4, 135, 1350, 4245, 735, QStringLiteral("α) οι κοινωνικές ομάδες με ιεραρχική σειρά")),
        box(5, 135, 2655, 4245, 735, QStringLiteral("β) η σημασία της ιδιοκτησίας της γης")),
    };
    // A copy is stored, so the labels and boxes have to be set before this line.
    d.panels.push_back(organisation);

    catalogue.add(std::move(d));
}

} // namespace worksheets
