// Worksheet 5: the economy of Corinth (three tabs).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Fills one WorksheetDefinition with plain values and moves it into the catalogue; no widget is
// made here. Panels are pushed in tab order, so a panel's place in the vector is also its index.
// Box numbers run on from one panel to the next, and each number fixes the bookmark its answer is
// exported to and imported from. Renumbering a box therefore breaks its match with documents
// already filled in.
void addWorksheet5(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 5;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 4740;
    d.collapsedHeight = 1455;
    // Counts the boxes of all three panels: 0 to 2, then 3, then 4. Export and import both stop at
    // this figure, so a box numbered 5 would be left out of both.
    d.boxCount = 5;
    d.hourglassDuringExport = false;
    d.clearChangedAfterImport = true;
    d.topic = QStringLiteral("Η οικονομία της Κορίνθου");

    // The open height has to agree with the other figures: 1455 collapsed + 5970 panel + 30 =
    // 7455.
    WorksheetPanel place
        = tabPanel(QStringLiteral("1. γεωγραφικός χώρος και οικονομία"), 840, 75, 4560, 5970, 7455, 0);
    place.labels = {
        heading(QStringLiteral("1. γεωγραφικός χώρος και οικονομία")),
        instruction(QStringLiteral("Αξιοποιώντας τις πληροφορίες για τις οικονομικές δραστηριότητες, να "
                                   "απαντήσεις:\nα) Ποια οικονομικά οφέλη προσφέρει η γεωγραφική θέση της "
                                   "πόλης-κράτους της Κορίνθου;"),
            135, 270, 4290),
        instruction(
            QStringLiteral("β) Ποια κοινωνική ομάδα εκμεταλλεύεται αυτά τα οφέλη και ποια κοινωνική ομάδα "
                           "αποκλείεται από αυτά;"),
            135, 2430, 4245),
        heading(QStringLiteral("ωφελούμενη κοινωνική ομάδα"), 135, 3015),
        heading(QStringLiteral("αποκλεισμένη κοινωνική ομάδα"), 135, 4395),
    };
    // Each box must end before the next text starts: box 0 reaches 1260 + 1155 = 2415, just above
    // question β at 2430, and box 1 reaches 4395, exactly where the next heading begins.
    place.boxes = {
        box(0, 135, 1260, 4245, 1155, QStringLiteral("α) οφέλη της γεωγραφικής θέσης")),
        box(1, 135, 3240, 4245, 1155, QStringLiteral("β) ωφελούμενη κοινωνική ομάδα")),
        box(2, 135, 4665, 4245, 1155, QStringLiteral("β) αποκλεισμένη κοινωνική ομάδα")),
    };
    // The panel is copied here, so a later change to the local variable would not reach the
    // record.
    d.panels.push_back(place);

    WorksheetPanel society
        = tabPanel(QStringLiteral("2. οικονομία και κοινωνία"), 840, 390, 4560, 2535, 4020, 3);
    society.labels = {
        heading(QStringLiteral("2. οικονομία και κοινωνία")),
        instruction(QStringLiteral("Ποια κοινωνική ομάδα εκμεταλλεύεται κυρίως την καλλιεργήσιμη γη;"), 135,
            270, 4245),
    };
    society.boxes
        = { box(3, 120, 705, 4275, 1650, QStringLiteral("η ομάδα που εκμεταλλεύεται την καλλιεργήσιμη γη")) };
    d.panels.push_back(society);

    WorksheetPanel activities
        = tabPanel(QStringLiteral("3. οικονομικές δραστηριότητες"), 840, 720, 4560, 3480, 4965, 4);
    activities.labels = {
        heading(QStringLiteral("3. οικονομικές δραστηριότητες")),
        instruction(
            QStringLiteral("Αφού εντοπίσεις όλες τις πληροφορίες για τις δραστηριότητες των κατοίκων, να "
                           "χαρακτηρίσεις με ένα επίθετο την οικονομία της Κορίνθου εκείνη την εποχή, "
                           "δίνοντας τίτλο στο πλαίσιο που ακολουθεί."),
            135, 360, 4260),
        heading(QStringLiteral("Οικονομία Κορίνθου:"), 150, 1350),
    };
    activities.boxes = { box(4, 105, 1650, 4305, 1695, QStringLiteral("Οικονομία Κορίνθου")) };
    d.panels.push_back(activities);

    catalogue.add(std::move(d));
}

} // namespace worksheets
