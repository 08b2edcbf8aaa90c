// Worksheet 13: eastern influences on archaic sculpture (single panel, three works beside their
// models). An import leaves TextChanged alone.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds the record of a worksheet with one panel and adds it to the catalogue. The frame values
// and headings are written out, and a loop then makes three rows of two boxes. The left and right
// positions in the loop repeat those of the column headings, so a column is moved by changing
// both. No tab or open height is set, since the expanded height of the definition covers the
// single panel.
void addWorksheet13(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 13;
    d.caption = QStringLiteral("Εργασία");
    d.shape = WorksheetShape::SinglePanel;
    d.width = 5310;
    d.collapsedHeight = 840;
    d.expandedHeight = 5115;
    d.title = QStringLiteral("ανατολικές επιδράσεις στην πλαστική");
    d.titleLeft = 810;
    d.titleTop = 105;
    // Three rows of two boxes; the loop below uses its own limit of 3, so both have to change
    // together.
    d.boxCount = 6;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = false;
    d.wordLeft = 30;
    d.wordTop = 30;
    d.importLeft = 420;
    d.importTop = 30;
    d.topic = QStringLiteral("Ανατολικές επιδράσεις στην κορινθιακή πλαστική");

    WorksheetPanel panel;
    panel.left = 15;
    panel.top = 510;
    panel.width = 5175;
    panel.height = 4185;
    panel.focusBox = 0;
    panel.labels = {
        { .text = QStringLiteral("ανατολικές επιδράσεις στην πλαστική"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Η πηγή I μιλά για τις ανατολικές επιδράσεις στην αρχαϊκή πλαστική. Διάλεξε τρία "
              "έργα της κορινθιακής πλαστικής που ακολουθούν συρο-φοινικικά πρότυπα και γράψε "
              "το καθένα δίπλα στο πρότυπό του."),
            .left = 135,
            .top = 330,
            .width = 4905 },
        { .text = QStringLiteral("έργο"), .left = 135, .top = 1410, .font = WorksheetFont::Bold825 },
        { .text = QStringLiteral("συρο-φοινικικό πρότυπο"),
            .left = 2625,
            .top = 1410,
            .width = 2415,
            .font = WorksheetFont::Bold825,
            .centred = true },
    };
    // Three rows: the work txt(2r) on the left, its model txt(2r + 1) on the right.
    for (int row = 0; row < 3; ++row) {
        // Rows begin at 1650, 2475 and 3300. A box is 765 high, which leaves 60 between rows and
        // ends the last one at 4065, inside the panel height of 4185.
        const int top = 1650 + 825 * row;
        // Even numbers on the left and odd ones on the right: the last row has boxes 4 and 5. The
        // label counts rows from 1, so box 4 is "3ο έργο".
        panel.boxes.push_back({ .index = 2 * row,
            .left = 135,
            .top = top,
            .width = 2415,
            .height = 765,
            .documentLabel = QStringLiteral("%1ο έργο").arg(row + 1) });
        panel.boxes.push_back({ .index = 2 * row + 1,
            .left = 2625,
            .top = top,
            .width = 2415,
            .height = 765,
            .documentLabel = QStringLiteral("%1ο έργο - συρο-φοινικικό πρότυπο").arg(row + 1) });
    }
    d.panels.push_back(std::move(panel));

    catalogue.add(std::move(d));
}

} // namespace worksheets
