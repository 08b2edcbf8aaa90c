// Worksheet 29: the weakening of the kingship (two tabs). The first row of the table is the given
// example: locked, preset, and never exported, so the template keeps its own text in B1 and B2.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds a two-tab worksheet whose first tab is a table of four rows, made in a loop, and whose
// second tab asks for one free answer. Each row has two boxes numbered from the row, and the first
// row is a filled example. That row shapes several settings outside the loop: the first exported
// box and the focus box both skip past it.
void addWorksheet29(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 29;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 5655;
    d.collapsedHeight = 1170;
    // Locked boxes count as well: eight in the table and one on the second tab.
    d.boxCount = 9;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    // Boxes 0 and 1 are the example row, so export starts with the first box of the second row.
    // Another example row would raise this to 4.
    d.firstExportedBox = 2;
    d.wordLeft = 30;
    d.wordTop = 30;
    d.importLeft = 420;
    d.importTop = 30;
    d.topic = QStringLiteral("Η αποδυνάμωση της βασιλείας στην Αθήνα");

    // Panel 0: four numbered rows, the institution txt(2r) beside its reasoning txt(2r + 1).
    WorksheetPanel kingship;
    kingship.tabCaption = QStringLiteral("1. σταδιακή αποδυνάμωση της βασιλείας");
    kingship.tabLeft = 975;
    kingship.tabTop = 105;
    kingship.width = 5490;
    kingship.height = 3960;
    kingship.openHeight = 5160;
    // The first box that is not locked, so the focus goes past the example.
    kingship.focusBox = 2;
    kingship.labels = {
        { .text = QStringLiteral("1. σταδιακή αποδυνάμωση της βασιλείας"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Με βάση την πηγή I, γράψε με χρονολογική σειρά τα γεγονότα (θεσμούς) που "
              "σηματοδοτούν τις τρεις επόμενες φάσεις της αποδυνάμωσης της κληρονομικής "
              "βασιλείας, εξηγώντας κάθε φορά γιατί συνέβαλαν σε αυτήν. Η πρώτη γραμμή δίνεται "
              "ως παράδειγμα."),
            .left = 135,
            .top = 330,
            .width = 5220 },
        { .text = QStringLiteral("θεσμός"), .left = 480, .top = 1380, .font = WorksheetFont::Bold825 },
        { .text = QStringLiteral("αιτιολόγηση"), .left = 2235, .top = 1380, .font = WorksheetFont::Bold825 },
    };
    for (int row = 0; row < 4; ++row) {
        // Rows start at 1620, 2190, 2760 and 3330. With a height of 525 there is a gap of 45
        // between them, and the last row ends at 3855, inside the panel height of 3960.
        const int top = 1620 + 570 * row;
        kingship.labels.push_back({ .text = QStringLiteral("%1.").arg(row + 1),
            .left = 135,
            .top = top + 60,
            .font = WorksheetFont::Bold825 });
        // One flag decides lock, preset text and cell text for both boxes of the row, so these
        // stay in step; the other rows get empty strings and remain open.
        const bool example = row == 0;
        // Even indices hold the institution: row 2 gives box 4 here and box 5 beside it. The
        // preset text ends in a line break, which the cell text for the document leaves out.
        kingship.boxes.push_back({ .index = 2 * row,
            .left = 480,
            .top = top,
            .width = 1650,
            .height = 525,
            .locked = example,
            .presetText = example ? QStringLiteral("Βασιλιάς ισόβιος\n") : QString(),
            .documentLabel = QStringLiteral("%1. θεσμός").arg(row + 1),
            .documentCellText = example ? QStringLiteral("Βασιλιάς ισόβιος") : QString() });
        kingship.boxes.push_back({ .index = 2 * row + 1,
            .left = 2235,
            .top = top,
            .width = 3120,
            .height = 525,
            .locked = example,
            .presetText = example ? QStringLiteral("Κληρονομικό δικαίωμα\n") : QString(),
            .documentLabel = QStringLiteral("%1. αιτιολόγηση").arg(row + 1),
            .documentCellText = example ? QStringLiteral("Κληρονομικό δικαίωμα") : QString() });
    }
    d.panels.push_back(std::move(kingship));

    WorksheetPanel constitution;
    constitution.tabCaption = QStringLiteral("2. χαρακτήρας του πολιτεύματος");
    constitution.tabLeft = 1005;
    constitution.tabTop = 450;
    constitution.width = 5490;
    constitution.height = 2685;
    constitution.openHeight = 3885;
    // The table uses indices 0 to 7, since its last row ends with 2 * 3 + 1 = 7, and this box
    // comes next.
    constitution.focusBox = 8;
    constitution.labels = {
        { .text = QStringLiteral("2. χαρακτήρας του πολιτεύματος"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral("Την εποχή εκείνη τα μέλη του Αρείου Πάγου είχαν ισόβιο αξίωμα. Γράψε τις "
                                 "συνέπειες που είχε αυτό για τον χαρακτήρα του πολιτεύματος."),
            .left = 135,
            .top = 330,
            .width = 5220 },
    };
    constitution.boxes = {
        { .index = 8,
            .left = 135,
            .top = 990,
            .width = 5220,
            .height = 1560,
            .documentLabel = QStringLiteral("συνέπειες για τον χαρακτήρα του πολιτεύματος") },
    };
    d.panels.push_back(std::move(constitution));

    catalogue.add(std::move(d));
}

} // namespace worksheets
