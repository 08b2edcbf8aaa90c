// Worksheet 21: the Attic funerary stele (four tabs, two tables). The table cells have no scroll
// bar, the first panel's heading and column headings show the hand pointer but answer no click,
// and an opened panel is repainted at once.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds the record of a four-tab worksheet: two tables generated by loops, then two panels with
// one large writing box each. Table cells get their position, index and document label from row
// and column, while the single boxes are written out in full. One numbering spans the whole sheet,
// 0 to 15, 16 to 55, 56 and 57, and each panel names its lowest index as the box to focus. Each
// panel is moved into the definition when complete, and the definition is moved into the catalogue
// at the end.
void addWorksheet21(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 21;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 9060;
    d.collapsedHeight = 1815;
    // 8 * 2 + 5 * 8 + 1 + 1 = 16 + 40 + 2 = 58. Resizing a table means changing this total and the
    // indices and focusBox values of the later panels.
    d.boxCount = 58;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.panelRefresh = true;
    d.wordLeft = 30;
    d.wordTop = 30;
    d.importLeft = 420;
    d.importTop = 30;
    d.topic = QStringLiteral("Η αττική επιτύμβια στήλη");

    // Panel 0: eight rows, the date txt(2r) on the left and the stele txt(2r + 1) on the right.
    WorksheetPanel dating;
    dating.tabCaption = QStringLiteral("1. χρονολόγηση");
    dating.tabLeft = 1830;
    dating.tabTop = 60;
    dating.width = 8865;
    dating.height = 4440;
    // d.collapsedHeight + 30 + the panel height: 1815 + 30 + 4440 = 6285. The same sum holds for
    // the three panels below.
    dating.openHeight = 6285;
    dating.focusBox = 0;
    dating.labels = {
        { .text = QStringLiteral("1. χρονολόγηση"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975,
            .handCursor = true },
        { .text = QStringLiteral("Κατάταξε τις αττικές επιτύμβιες στήλες σε κατάλογο με χρονολογική σειρά."),
            .left = 135,
            .top = 330,
            .width = 8595 },
        { .text = QStringLiteral("χρονολογία"),
            .left = 135,
            .top = 600,
            .font = WorksheetFont::Bold825,
            .handCursor = true },
        { .text = QStringLiteral("τίτλος επιτύμβιας στήλης"),
            .left = 2760,
            .top = 600,
            .font = WorksheetFont::Bold825,
            .handCursor = true },
    };
    for (int row = 0; row < 8; ++row) {
        // A step of 435 with boxes 390 high leaves 45 between rows. The eighth row starts at 840 +
        // 435 * 7 = 3885 and ends at 4275, within the panel height of 4440.
        const int top = 840 + 435 * row;
        // Even indices go to the dates and odd ones to the titles, so row 7 holds boxes 14 and 15
        // and the next panel starts at 16.
        dating.boxes.push_back({ .index = 2 * row,
            .left = 135,
            .top = top,
            .width = 2505,
            .height = 390,
            .scrollBar = false,
            .documentLabel = QStringLiteral("%1η στήλη - χρονολογία").arg(row + 1) });
        dating.boxes.push_back({ .index = 2 * row + 1,
            .left = 2760,
            .top = top,
            .width = 4950,
            .height = 390,
            .scrollBar = false,
            .documentLabel = QStringLiteral("%1η στήλη - τίτλος").arg(row + 1) });
    }
    // dating is moved from, so its labels and boxes have to be complete by now.
    d.panels.push_back(std::move(dating));

    // Panel 1: five types by eight stelae; the cell of type r and stele c is txt(16 + 8r + c).
    WorksheetPanel types;
    types.tabCaption = QStringLiteral("2. τύποι ανάγλυφων στηλών");
    types.tabLeft = 1830;
    types.tabTop = 420;
    types.width = 8865;
    types.height = 3705;
    types.openHeight = 5550;
    types.focusBox = 16;
    types.labels = {
        { .text = QStringLiteral("2. τύποι ανάγλυφων στηλών"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Η πηγή I παρουσιάζει σχηματικά την εξέλιξη των επιτύμβιων στηλών. Με βάση αυτήν, "
              "αντιστοίχισε τις ανάγλυφες στήλες με τον σωστό τύπο (πηγές II έως IX)."),
            .left = 135,
            .top = 330,
            .width = 8595 },
    };
    // These headings and the cells below use the same left edge, step and width; change them
    // together or the columns no longer line up. The eighth column ends at 1110 + 960 * 7 + 915 =
    // 8745, within the panel width of 8865.
    for (int column = 0; column < 8; ++column) {
        types.labels.push_back({ .text = QStringLiteral("στήλη %1").arg(column + 1),
            .left = 1110 + 960 * column,
            .top = 810,
            .width = 915,
            .font = WorksheetFont::Bold825,
            .centred = true });
    }
    for (int row = 0; row < 5; ++row) {
        const int top = 1080 + 510 * row;
        // The row heading sits 60 below the top of its cells. It sets no width, so a longer text
        // would need checking against the first column at 1110.
        types.labels.push_back({ .text = QStringLiteral("τύπος %1").arg(row + 1),
            .left = 135,
            .top = top + 60,
            .font = WorksheetFont::Bold825 });
        for (int column = 0; column < 8; ++column) {
            // For row 2 and column 5 the index is 16 + 16 + 5 = 37, at left 5910 and top 2100,
            // labelled "τύπος 3 - στήλη 6". The label names the row first and the column second,
            // so the order of the two arg() calls matters. The last cell is 16 + 32 + 7 = 55.
            types.boxes.push_back({ .index = 16 + 8 * row + column,
                .left = 1110 + 960 * column,
                .top = top,
                .width = 915,
                .height = 465,
                .scrollBar = false,
                .documentLabel = QStringLiteral("τύπος %1 - στήλη %2").arg(row + 1).arg(column + 1) });
        }
    }
    d.panels.push_back(std::move(types));

    WorksheetPanel reliefs;
    reliefs.tabCaption = QStringLiteral("3. ανάγλυφες παραστάσεις");
    reliefs.tabLeft = 1830;
    reliefs.tabTop = 780;
    reliefs.width = 8895;
    reliefs.height = 2250;
    reliefs.openHeight = 4095;
    reliefs.focusBox = 56;
    reliefs.labels = {
        { .text = QStringLiteral("3. ανάγλυφες παραστάσεις"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Ανάμεσα στις αττικές επιτύμβιες στήλες ξεχώρισε εκείνες που έχουν ανάγλυφες "
              "παραστάσεις και, με τη βοήθεια των επεξηγηματικών κειμένων, βρες την ηλικία και "
              "τα προσωπικά αντικείμενα του νεκρού που εικονίζεται."),
            .left = 135,
            .top = 330,
            .width = 8595 },
    };
    // The box starts at 990, lower than the one in the next panel, and ends at 2130, within the
    // panel height of 2250. It leaves scrollBar at its default, unlike the table cells.
    reliefs.boxes = {
        { .index = 56,
            .left = 135,
            .top = 990,
            .width = 8595,
            .height = 1140,
            .documentLabel = QStringLiteral("ανάγλυφες παραστάσεις: ηλικία και αντικείμενα του νεκρού") },
    };
    d.panels.push_back(std::move(reliefs));

    WorksheetPanel monumental;
    monumental.tabCaption = QStringLiteral("4. μνημειακός χαρακτήρας");
    monumental.tabLeft = 1830;
    monumental.tabTop = 1140;
    monumental.width = 8865;
    monumental.height = 2175;
    monumental.openHeight = 4020;
    // The panel's one box, and the last index of the sheet: d.boxCount - 1.
    monumental.focusBox = 57;
    monumental.labels = {
        { .text = QStringLiteral("4. μνημειακός χαρακτήρας"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text
            = QStringLiteral("Με βάση απόσπασμα από σύγχρονο εγχειρίδιο ελληνικής γλυπτικής (πηγή X) και τις "
                             "δικές σου παρατηρήσεις, γράψε ένα κείμενο για τον μνημειακό χαρακτήρα των "
                             "αττικών επιτύμβιων στηλών."),
            .left = 135,
            .top = 330,
            .width = 8595 },
    };
    // The box ends at 810 + 1230 = 2040, within the panel height of 2175. Making it taller means
    // raising height and openHeight by the same amount.
    monumental.boxes = {
        { .index = 57,
            .left = 135,
            .top = 810,
            .width = 8595,
            .height = 1230,
            .documentLabel = QStringLiteral("ο μνημειακός χαρακτήρας των στηλών") },
    };
    d.panels.push_back(std::move(monumental));

    // d is given up here, so every setting and panel has to be in place before this call.
    catalogue.add(std::move(d));
}

} // namespace worksheets
