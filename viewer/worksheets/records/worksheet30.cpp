// Worksheet 30: the social crisis at every level (single panel). An import leaves TextChanged alone.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds the definition of a worksheet with one panel and one answer box and passes it to the
// catalogue. With no tabs, the title and the expanded height are set on the definition itself, and
// the panel carries its own left and top in place of a tab caption and an open height.
void addWorksheet30(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 30;
    d.caption = QStringLiteral("Εργασία");
    d.shape = WorksheetShape::SinglePanel;
    d.width = 4860;
    d.collapsedHeight = 795;
    // Leaves 435 under the panel, which ends at 510 + 3315 = 3825. A taller panel needs this
    // raised by the same amount.
    d.expandedHeight = 4260;
    d.title = QStringLiteral("γενίκευση κοινωνικής κρίσης");
    d.titleLeft = 1080;
    d.titleTop = 90;
    d.boxCount = 1;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = false;
    d.wordLeft = 30;
    d.wordTop = 30;
    d.importLeft = 420;
    d.importTop = 30;
    d.topic = QStringLiteral("Η κοινωνική κρίση στην Αττική");

    WorksheetPanel panel;
    panel.left = 45;
    panel.top = 510;
    panel.width = 4695;
    panel.height = 3315;
    panel.focusBox = 0;
    panel.labels = {
        { .text = QStringLiteral("γενίκευση κοινωνικής κρίσης"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Οι πηγές δείχνουν μια κρίση σε κάθε επίπεδο της κοινωνικής ζωής. Διάκρινε αυτά τα "
              "επίπεδα και χαρακτήρισε το καθένα με έναν όρο που αποδίδει τα γνωρίσματά του."),
            .left = 135,
            .top = 330,
            .width = 4425 },
    };
    // The box ends at 1230 + 1965 = 3195, 120 above the bottom edge of the panel.
    panel.boxes = {
        { .index = 0,
            .left = 135,
            .top = 1230,
            .width = 4425,
            .height = 1965,
            .documentLabel = QStringLiteral("τα επίπεδα της κρίσης και οι όροι τους") },
    };
    d.panels.push_back(std::move(panel));

    catalogue.add(std::move(d));
}

} // namespace worksheets
