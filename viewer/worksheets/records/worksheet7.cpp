// Worksheet 7: political change and the tyrants' measures (two tabs). Its panels take the window's
// own colour, and the export leaves the pointer alone.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Spells out the record field by field with designated initializers instead of the shared record
// helpers, so a field not named keeps the default from its struct. Each panel is built as a local,
// completed and then moved into the record, and the record is moved into the catalogue at the end.
// The three boxes are numbered across both panels, 0 on the first and 1 and 2 on the second, which
// is what ties them to bookmarks B1 to B3.
void addWorksheet7(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 7;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 4725;
    d.collapsedHeight = 1155;
    d.boxCount = 3;
    d.hourglassDuringExport = false;
    d.clearChangedAfterImport = true;
    // Overrides the Standard default, and holds for both panels, since the colour belongs to the
    // record and not to a panel.
    d.panelColour = WorksheetPanelColour::Window;
    d.wordLeft = 30;
    d.wordTop = 30;
    d.importLeft = 420;
    d.importTop = 30;
    d.topic = QStringLiteral("Πολιτικές μεταβολές και τυραννίδα στην Κόρινθο");

    WorksheetPanel changes;
    changes.tabCaption = QStringLiteral("1. πολιτικές μεταβολές");
    changes.tabLeft = 1102;
    changes.tabTop = 90;
    changes.width = 4560;
    changes.height = 3300;
    // Collapsed height 1155 + panel height 3300 + 30; change one of these and this figure must
    // follow.
    changes.openHeight = 4485;
    changes.focusBox = 0;
    // The heading gives no width, so it stays on one line sized to its text, while the instruction
    // wraps at 4245. The initializers must keep the order in which the fields are declared, or the
    // code does not compile.
    changes.labels = {
        { .text = QStringLiteral(" 1. πολιτικές μεταβολές"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Βρες τις πληροφορίες που δείχνουν μεταβολές του πολιτικού καθεστώτος και ανάδειξε "
              "τις διαφορές ανάμεσα στη μια μορφή πολιτεύματος και στην επόμενη. Συσχέτισε τα "
              "ευρήματά σου με τις απαντήσεις του 2ου σεναρίου, 1η δραστηριότητα."),
            .left = 135,
            .top = 330,
            .width = 4245 },
    };
    changes.boxes = {
        { .index = 0,
            .left = 135,
            .top = 1455,
            .width = 4245,
            .height = 1695,
            .documentLabel = QStringLiteral("μεταβολές του πολιτεύματος") },
    };
    // The local panel is moved from here and must not be read again; the second tab starts from a
    // fresh WorksheetPanel.
    d.panels.push_back(std::move(changes));

    WorksheetPanel measures;
    measures.tabCaption = QStringLiteral("2. τυραννικά μέτρα");
    measures.tabLeft = 1102;
    measures.tabTop = 465;
    measures.width = 4560;
    measures.height = 5685;
    measures.openHeight = 6870;
    // Box numbers count over the whole worksheet, so the first box of this panel is 1, not 0.
    measures.focusBox = 1;
    measures.labels = {
        { .text = QStringLiteral("2. τυραννικά μέτρα"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "α) Συγκέντρωσε τα μέτρα που επέβαλαν οι δύο τύραννοι της πόλης στην κορινθιακή "
              "κοινωνία, ομαδοποίησέ τα ανάλογα με το θέμα τους και δώσε τίτλο σε κάθε ομάδα."),
            .left = 135,
            .top = 330,
            .width = 4245 },
        { .text = QStringLiteral("β) Εξήγησε τι επιδίωκαν οι τύραννοι με τα μέτρα τους."),
            .left = 135,
            .top = 3540,
            .width = 4245 },
    };
    // Box 1 ends at 1260 + 2175 = 3435, which leaves room for question β at 3540; box 2 ends at
    // 5505, inside the panel height of 5685.
    measures.boxes = {
        { .index = 1,
            .left = 135,
            .top = 1260,
            .width = 4245,
            .height = 2175,
            .documentLabel = QStringLiteral("α) τα μέτρα των τυράννων κατά θέμα") },
        { .index = 2,
            .left = 135,
            .top = 3990,
            .width = 4245,
            .height = 1515,
            .documentLabel = QStringLiteral("β) ο σκοπός των μέτρων") },
    };
    d.panels.push_back(std::move(measures));

    catalogue.add(std::move(d));
}

} // namespace worksheets
