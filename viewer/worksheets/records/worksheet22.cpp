// Worksheet 22: the subjects of architectural sculpture (single panel).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds the record of a one-panel worksheet in a local value and hands it to the catalogue in a
// single step at the end. The settings of the whole sheet come first, then one panel whose
// instructions and answer boxes are placed by fixed coordinates from top to bottom. The panel
// heading reads the title back from the record, so the title has to be set before the labels are
// built.
void addWorksheet22(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 22;
    d.caption = QStringLiteral("Εργασία");
    d.shape = WorksheetShape::SinglePanel;
    d.width = 6330;
    d.collapsedHeight = 825;
    // With a single panel the open height is set on the sheet itself; the tabbed worksheets give
    // an openHeight to each panel instead.
    d.expandedHeight = 6645;
    d.title = QStringLiteral("θεματολογία");
    d.titleLeft = 2490;
    d.titleTop = 105;
    // Has to agree with the boxes of the panel, which are numbered 0 and 1.
    d.boxCount = 2;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = false;
    d.wordLeft = 60;
    d.wordTop = 30;
    d.importLeft = 450;
    d.importTop = 30;
    d.topic = QStringLiteral("Η θεματολογία της αρχιτεκτονικής γλυπτικής");

    WorksheetPanel panel;
    panel.left = 45;
    panel.top = 450;
    panel.width = 6165;
    panel.height = 5775;
    panel.focusBox = 0;
    panel.labels = {
        heading(d.title),
        instruction(QStringLiteral(
                        "Τα αετώματα, οι μετόπες, οι ζωφόροι και τα ακρωτήρια αποτελούν σημαντική ομάδα "
                        "της αρχαϊκής γλυπτικής που συμπληρώνει τον δωρικό ναό. Από έναν αρχαϊκό ναό της "
                        "Ακρόπολης της Αθήνας σώζονται τμήματα των πώρινων αετωμάτων και των ακρωτηρίων.\n"
                        "α) Να συγκεντρώσεις, με τη λέξη-κλειδί «αττικά αρχιτεκτονικά γλυπτά», τις εικόνες "
                        "της αρχιτεκτονικής γλυπτικής από την Ακρόπολη και να γράψεις σε ποιους "
                        "θεματικούς κύκλους ανήκουν τα θέματά τους."),
            135, 360, 6015),
        instruction(
            QStringLiteral("β) Να συσχετίσεις το είδος και τη λειτουργία του κτιρίου που κοσμούν τα γλυπτά "
                           "αυτά με τον χαρακτήρα των γλυπτών και να γράψεις τα συμπεράσματά σου, "
                           "αξιοποιώντας και το κείμενο (πηγή Ι)."),
            135, 3375, 5850),
    };
    // Box 0 ends at 1995 + 1320 = 3315, just above the second instruction at 3375, and box 1 ends
    // at 5580, inside the panel height of 5775.
    panel.boxes = {
        box(0, 135, 1995, 5865, 1320, QStringLiteral("α) θεματικοί κύκλοι")),
        box(1, 135, 4260, 5865, 1320, QStringLiteral("β) συμπεράσματα")),
    };
    d.panels.push_back(panel);

    catalogue.add(std::move(d));
}

} // namespace worksheets
