// Worksheet 32: the tyranny (three tabs).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds the definition of a three-tab worksheet, with one answer box per tab, using the short
// helpers that the function-local using directive brings in. Each panel starts from tabPanel,
// which takes the caption and the numbers in one call, and then receives its labels and its box.
// The panels go into d.panels in tab order before the definition is moved into the catalogue.
void addWorksheet32(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 32;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 5865;
    d.collapsedHeight = 1425;
    d.boxCount = 3;
    d.hourglassDuringExport = false;
    d.clearChangedAfterImport = false;
    d.wordLeft = 30;
    d.wordTop = 60;
    d.importLeft = 420;
    d.importTop = 60;
    d.topic = QStringLiteral("Η τυραννίδα");

    // The last three numbers are tied to each other and to the boxes: 2520 is the panel height,
    // 3975 is that height plus 1455, and 0 is the index of the panel's box. The other two tabs
    // keep the same difference, 3015 to 4470 and 2970 to 4425.
    WorksheetPanel rights
        = tabPanel(QStringLiteral("1. αμφισβήτηση των πολιτικών δικαιωμάτων"), 885, 90, 5700, 2520, 3975, 0);
    rights.labels = {
        heading(QStringLiteral("1. αμφισβήτηση των πολιτικών δικαιωμάτων")),
        instruction(
            QStringLiteral("Να επισημάνεις τα μέτρα του τυράννου που έπλητταν τα πολιτικά δικαιώματα των "
                           "Αθηναίων και να τα καταγράψεις στο πλαίσιο."),
            135, 330, 5100),
    };
    rights.boxes = { box(0, 135, 810, 5385, 1515, QStringLiteral("μέτρα κατά των πολιτικών δικαιωμάτων")) };
    // The panel is passed as an lvalue and therefore copied, so changing rights after this line
    // would not alter the worksheet.
    d.panels.push_back(rights);

    WorksheetPanel middle
        = tabPanel(QStringLiteral("2. οικονομική απελευθέρωση μεσαίας τάξης"), 885, 405, 5700, 3015, 4470, 1);
    // This heading is given its own position, while those of the other two tabs accept the
    // helper's defaults.
    middle.labels = {
        heading(QStringLiteral("2. οικονομική απελευθέρωση μεσαίας τάξης"), 135, 60),
        instruction(
            QStringLiteral("Να επισημάνεις τα μέτρα της δυναστείας του τυράννου που στήριξαν την οικονομική "
                           "ανάπτυξη της μεσαίας τάξης και να τα καταγράψεις στο πλαίσιο."),
            135, 300, 5385),
    };
    // The box ends at 990 + 1815 = 2805, inside the panel height of 3015.
    middle.boxes = { box(1, 165, 990, 5295, 1815, QStringLiteral("μέτρα για τη μεσαία τάξη")) };
    d.panels.push_back(middle);

    WorksheetPanel evaluation
        = tabPanel(QStringLiteral("3. αξιολόγηση των τυραννικών μέτρων"), 885, 735, 5700, 2970, 4425, 2);
    evaluation.labels = {
        heading(QStringLiteral("3. αξιολόγηση των τυραννικών μέτρων")),
        instruction(
            QStringLiteral("Με δικά σου επιχειρήματα να στηρίξεις ή να απορρίψεις την ιστορική άποψη ότι τα "
                           "μέτρα των τυράννων βοήθησαν τους Αθηναίους πολίτες, τον δήμο, να "
                           "συνειδητοποιήσουν τον εαυτό τους ως πολιτική δύναμη."),
            150, 270, 5265),
    };
    evaluation.boxes = { box(2, 150, 960, 5385, 1815, QStringLiteral("αξιολόγηση")) };
    d.panels.push_back(evaluation);

    catalogue.add(std::move(d));
}

} // namespace worksheets
