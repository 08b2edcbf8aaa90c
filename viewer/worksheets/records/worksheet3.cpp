// Worksheet 3: political power in archaic Corinth (three tabs). The window loads taller than it
// collapses, exports without the hourglass and leaves TextChanged alone after an import.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds the definition of a three-tab worksheet and hands it to the catalogue. The function only
// fills in data: window-level values go into d first, then one panel per tab gets its labels and
// boxes and is moved into d.panels, and the finished definition goes to the catalogue last. Box
// indices run on from one panel to the next instead of starting again at 0. Positions and sizes
// are literal numbers, so making a box taller also means moving the labels and boxes below it and
// raising the heights of its panel.
void addWorksheet3(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 3;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 4725;
    d.collapsedHeight = 1425;
    d.loadHeight = 1575;
    // Equals the boxes of all three panels together: 3 + 2 + 1 = 6, with indices 0 to 5. Keep it
    // in step when a box is added or removed.
    d.boxCount = 6;
    d.hourglassDuringExport = false;
    d.clearChangedAfterImport = false;
    d.wordLeft = 30;
    d.wordTop = 60;
    d.importLeft = 420;
    d.importTop = 60;
    d.topic = QStringLiteral("Η πολιτική εξουσία στην αρχαϊκή Κόρινθο");

    WorksheetPanel offices;
    offices.tabCaption = QStringLiteral("1. πολιτικά αξιώματα και καθήκοντα");
    offices.tabLeft = 825;
    offices.tabTop = 90;
    offices.width = 4560;
    offices.height = 5610;
    // Each tab here opens to its panel height plus 1455: 5610 + 1455 = 7065, then 4065 gives 5520
    // and 3570 gives 5025. A change to height needs the same change here.
    offices.openHeight = 7065;
    // The worksheet-wide index of this panel's first box, not a position within the panel; the
    // next two tabs use 3 and 5.
    offices.focusBox = 0;
    // Designated initialisers have to follow the order in which the members are declared, and a
    // member left out keeps its default. The heading relies on that for its width, the longer
    // texts for their font.
    offices.labels = {
        { .text = QStringLiteral("1. πολιτικά αξιώματα και καθήκοντα"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral("Αφού μελετήσεις τις πηγές, απάντησε στα παρακάτω ερωτήματα:"),
            .left = 135,
            .top = 330,
            .width = 4245 },
        { .text
            = QStringLiteral("α) Γράψε όλους τους όρους των πηγών που δηλώνουν αξιώματα πολιτικής εξουσίας."),
            .left = 135,
            .top = 780,
            .width = 4245 },
        { .text = QStringLiteral("β) Κατέγραψε τα καθήκοντα όσων κατέχουν την πολιτική εξουσία."),
            .left = 135,
            .top = 2325,
            .width = 4245 },
        { .text = QStringLiteral("γ) Συμπλήρωσε, με βάση τις πηγές, τα καθήκοντα του δήμου."),
            .left = 135,
            .top = 3870,
            .width = 4245 },
    };
    // Each box starts 435 below its question and 1545 below the box before it. Box 0 ends at 1215
    // + 1035 = 2250, which leaves 75 before the next question at 2325; box 2 ends at 5340, inside
    // the panel height of 5610.
    offices.boxes = {
        { .index = 0,
            .left = 135,
            .top = 1215,
            .width = 4245,
            .height = 1035,
            .documentLabel = QStringLiteral("α) αξιώματα πολιτικής εξουσίας") },
        { .index = 1,
            .left = 135,
            .top = 2760,
            .width = 4245,
            .height = 1035,
            .documentLabel = QStringLiteral("β) καθήκοντα των κατόχων της εξουσίας") },
        { .index = 2,
            .left = 135,
            .top = 4305,
            .width = 4245,
            .height = 1035,
            .documentLabel = QStringLiteral("γ) καθήκοντα του δήμου") },
    };
    // The panel is moved from here, so its labels and boxes have to be complete before this line.
    d.panels.push_back(std::move(offices));

    WorksheetPanel hierarchy;
    hierarchy.tabCaption = QStringLiteral("2. οργάνωση πολιτικής εξουσίας");
    hierarchy.tabLeft = 825;
    hierarchy.tabTop = 405;
    hierarchy.width = 4560;
    hierarchy.height = 4065;
    hierarchy.openHeight = 5520;
    hierarchy.focusBox = 3;
    hierarchy.labels = {
        { .text = QStringLiteral("2. οργάνωση πολιτικής εξουσίας"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text
            = QStringLiteral("Τοποθέτησε όλες τις έννοιες της πολιτικής εξουσίας στα δύο πλαίσια, σύμφωνα με "
                             "την προτεινόμενη ιεραρχία: ανώτερη και κατώτερη βαθμίδα."),
            .left = 135,
            .top = 330,
            .width = 4245 },
        { .text = QStringLiteral(" ανώτερη βαθμίδα"),
            .left = 135,
            .top = 1200,
            .font = WorksheetFont::Bold825 },
        { .text = QStringLiteral("κατώτερη βαθμίδα"),
            .left = 135,
            .top = 2640,
            .font = WorksheetFont::Bold825 },
    };
    // Each box starts 240 below its column heading. Box 3 ends at 1440 + 1095 = 2535, clear of the
    // second heading at 2640, and box 4 ends at 3975, 90 short of the panel height.
    hierarchy.boxes = {
        { .index = 3,
            .left = 135,
            .top = 1440,
            .width = 4245,
            .height = 1095,
            .documentLabel = QStringLiteral("ανώτερη βαθμίδα") },
        { .index = 4,
            .left = 135,
            .top = 2880,
            .width = 4245,
            .height = 1095,
            .documentLabel = QStringLiteral("κατώτερη βαθμίδα") },
    };
    d.panels.push_back(std::move(hierarchy));

    WorksheetPanel changes;
    changes.tabCaption = QStringLiteral("3. μεταβολές στο πολιτικό καθεστώς");
    changes.tabLeft = 825;
    changes.tabTop = 735;
    changes.width = 4560;
    changes.height = 3570;
    changes.openHeight = 5025;
    changes.focusBox = 5;
    changes.labels = {
        { .text = QStringLiteral("3. μεταβολές στο πολιτικό καθεστώς"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text
            = QStringLiteral("Διάβασε όλες τις πηγές για τις μεταβολές του πολιτικού καθεστώτος στην Κόρινθο "
                             "αυτή την περίοδο και περίγραψέ τες με τους ιστορικούς όρους των διάφορων "
                             "πολιτευμάτων."),
            .left = 135,
            .top = 330,
            .width = 4245 },
    };
    changes.boxes = {
        { .index = 5,
            .left = 135,
            .top = 1290,
            .width = 4245,
            .height = 2130,
            .documentLabel = QStringLiteral("μεταβολές του πολιτικού καθεστώτος") },
    };
    d.panels.push_back(std::move(changes));

    // This has to stay the last step, because d is given up here and holds all three panels only
    // by now.
    catalogue.add(std::move(d));
}

} // namespace worksheets
