// Worksheet 19: the Attic kouros (three tabs, two tables). The table cells have no scroll bar;
// the first panel's heading and column headings show the hand pointer but answer no click.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds the record of a three-tab worksheet whose first two panels are tables generated by loops
// and whose last is a single free-text box. Cell positions and indices are computed from row and
// column, so the labels, the boxes and the numbering stay in step. The indices form one run over
// the panels, 0 to 11, 12 to 59 and 60, and each panel's focus box is the first of its own range.
// Finished panels are moved into the definition, which is then moved into the catalogue.
void addWorksheet19(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 19;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 9030;
    d.collapsedHeight = 1530;
    // 6 rows of 2, plus 8 rows of 6, plus 1: 12 + 48 + 1 = 61. Changing a table's size also shifts
    // the base index of the panels after it and their focusBox.
    d.boxCount = 61;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.wordLeft = 30;
    d.wordTop = 30;
    d.importLeft = 420;
    d.importTop = 30;
    d.topic = QStringLiteral("Ο αττικός κούρος");

    // Panel 0: six rows, the date txt(2r) on the left and the title txt(2r + 1) on the right.
    WorksheetPanel dating;
    dating.tabCaption = QStringLiteral("1. χρονολόγηση αττικού κούρου");
    dating.tabLeft = 1815;
    dating.tabTop = 60;
    dating.width = 8865;
    dating.height = 3960;
    // d.collapsedHeight + 30 + the panel height: 1530 + 30 + 3960. The other two panels keep the
    // same sum.
    dating.openHeight = 5520;
    dating.focusBox = 0;
    // The designated initializers here and below have to follow the declaration order of the label
    // and box members; C++ rejects them in another order.
    dating.labels = {
        { .text = QStringLiteral("1. χρονολόγηση αττικού κούρου"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975,
            .handCursor = true },
        { .text = QStringLiteral(
              "Ο αρχαϊκός κούρος εξελίσσεται κατά τον 7ο και τον 6ο αιώνα π.Χ. πλησιάζοντας όλο "
              "και περισσότερο το φυσικό ανθρώπινο σώμα. Συμπλήρωσε τον πίνακα με τη "
              "χρονολογική σειρά των γλυπτών."),
            .left = 135,
            .top = 330,
            .width = 8595 },
        { .text = QStringLiteral("χρονολογία"),
            .left = 135,
            .top = 840,
            .font = WorksheetFont::Bold825,
            .handCursor = true },
        { .text = QStringLiteral("τίτλος γλυπτού"),
            .left = 2760,
            .top = 840,
            .font = WorksheetFont::Bold825,
            .handCursor = true },
    };
    for (int row = 0; row < 6; ++row) {
        // Rows are 465 apart and boxes 420 high, which leaves 45 between them. The last row starts
        // at 1080 + 465 * 5 = 3405 and ends at 3825, within the panel height of 3960.
        const int top = 1080 + 465 * row;
        dating.boxes.push_back({ .index = 2 * row,
            .left = 135,
            .top = top,
            .width = 2505,
            .height = 420,
            .scrollBar = false,
            .documentLabel = QStringLiteral("%1ο γλυπτό - χρονολογία").arg(row + 1) });
        dating.boxes.push_back({ .index = 2 * row + 1,
            .left = 2760,
            .top = top,
            .width = 4950,
            .height = 420,
            .scrollBar = false,
            .documentLabel = QStringLiteral("%1ο γλυπτό - τίτλος").arg(row + 1) });
    }
    // dating is moved from here and must not be read afterwards.
    d.panels.push_back(std::move(dating));

    // Panel 1: eight features by six kouroi; the cell of feature r and kouros c is txt(12 + 6r + c).
    WorksheetPanel features;
    features.tabCaption = QStringLiteral("2. χαρακτηριστικά του αττικού κούρου");
    features.tabLeft = 1815;
    features.tabTop = 435;
    features.width = 8865;
    features.height = 4995;
    features.openHeight = 6555;
    features.focusBox = 12;
    features.labels = {
        { .text = QStringLiteral("2.  χαρακτηριστικά του αττικού κούρου"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Παρατήρησε τους κούρους, ξεκινώντας από τον αρχαιότερο, και συμπλήρωσε στον πίνακα "
              "τα κύρια χαρακτηριστικά του καθενός."),
            .left = 135,
            .top = 330,
            .width = 8595 },
    };
    // One name per table row, used both for the row heading and for the document labels of its six
    // cells. The loop below runs to a fixed 8, so the array must keep at least that many entries.
    const QString featureNames[] = { QStringLiteral("φύλο"), QStringLiteral("μέγεθος"),
        QStringLiteral("στάση σώματος"), QStringLiteral("Θέση χεριών σε σχέση με το σώμα"),
        QStringLiteral("στάση αριστερού ποδιού"), QStringLiteral("κόμη-χτένισμα"),
        QStringLiteral("ύπαρξη ενδύματος"), QStringLiteral("έκφραση προσώπου") };
    // The column headings use the same left, step and width as the cells below, so change both
    // places together. The last column ends at 2130 + 1110 * 5 + 1065 = 8745, within the panel
    // width of 8865.
    for (int column = 0; column < 6; ++column) {
        features.labels.push_back({ .text = QStringLiteral("%1ος κούρος").arg(column + 1),
            .left = 2130 + 1110 * column,
            .top = 780,
            .width = 1065,
            .font = WorksheetFont::Bold825,
            .centred = true });
    }
    for (int row = 0; row < 8; ++row) {
        const int top = 1200 + 465 * row;
        features.labels.push_back({ .text = featureNames[row],
            .left = 135,
            .top = top + 30,
            .width = 1950,
            .font = WorksheetFont::Bold825 });
        for (int column = 0; column < 6; ++column) {
            // For row 3 and column 2 the index is 12 + 18 + 2 = 32, the cell lies at left 4350 and
            // top 2595, and its label starts with "3ος κούρος". The last cell is 12 + 42 + 5 = 59,
            // just before the box of the next panel.
            features.boxes.push_back({ .index = 12 + 6 * row + column,
                .left = 2130 + 1110 * column,
                .top = top,
                .width = 1065,
                .height = 420,
                .scrollBar = false,
                .documentLabel = QStringLiteral("%1ος κούρος - %2").arg(column + 1).arg(featureNames[row]) });
        }
    }
    d.panels.push_back(std::move(features));

    WorksheetPanel model;
    model.tabCaption = QStringLiteral("3. το πρότυπο του αττικού κούρου");
    model.tabLeft = 1815;
    model.tabTop = 825;
    model.width = 8865;
    model.height = 2055;
    model.openHeight = 3615;
    model.focusBox = 60;
    model.labels = {
        { .text = QStringLiteral("3. το πρότυπο του αττικού κούρου"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Με βάση τις προηγούμενες παρατηρήσεις σου, όρισε το πρότυπο του αττικού κούρου."),
            .left = 135,
            .top = 330,
            .width = 8595 },
    };
    // Unlike the table cells, this box does not set scrollBar and so keeps the member's default.
    // Its index 60 is d.boxCount - 1.
    model.boxes = {
        { .index = 60,
            .left = 135,
            .top = 600,
            .width = 8595,
            .height = 1335,
            .documentLabel = QStringLiteral("το πρότυπο του αττικού κούρου") },
    };
    d.panels.push_back(std::move(model));

    catalogue.add(std::move(d));
}

} // namespace worksheets
