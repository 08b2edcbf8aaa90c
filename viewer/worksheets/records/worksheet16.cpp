// Worksheet 16: the archaic Corinthian temple (three tabs). The table cells of the first two panels
// have no scroll bar.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds the record of a worksheet with three tabs and adds it to the catalogue. The first two
// panels are tables, made of boxes from loops, headings and drawn lines; the third is one question
// with one box. Lines, headings and boxes are placed by separate numbers that depend on each
// other, so a column or row cannot be moved by changing one of them alone. Box numbers run through
// the tabs as 0 to 7, 8 to 10 and 11, and each panel is moved into the definition once it is
// filled.
void addWorksheet16(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 16;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 7230;
    d.collapsedHeight = 1545;
    // Eight cells on the first tab, three on the second and one box on the third.
    d.boxCount = 12;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.wordLeft = 30;
    d.wordTop = 30;
    d.importLeft = 420;
    d.importTop = 30;
    d.topic = QStringLiteral("Ο αρχαϊκός κορινθιακός ναός");

    // Panel 0: a header row and four rows of two boxes; the last three rows share the label
    // "εσωτερικά μέρη του ναού".
    WorksheetPanel plans;
    plans.tabCaption = QStringLiteral("1. χαρακτηριστικά ναών");
    plans.tabLeft = 1815;
    plans.tabTop = 60;
    plans.width = 7065;
    plans.height = 3555;
    // Panel height plus 1575, that is the collapsed height of 1545 and 30 more. The other two
    // panels keep the same difference: 3285 gives 4860 and 2745 gives 4320.
    plans.openHeight = 5130;
    plans.focusBox = 0;
    plans.labels = {
        { .text = QStringLiteral("1. χαρακτηριστικά ναών"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text
            = QStringLiteral("Σύγκρινε τις κατόψεις των ναών των πηγών I και II και συμπλήρωσε τον πίνακα."),
            .left = 135,
            .top = 330,
            .width = 6795 },
        { .text = QStringLiteral("χαρακτηριστικά ναού"),
            .left = 135,
            .top = 780,
            .font = WorksheetFont::Bold825 },
        { .text = QStringLiteral("κάτοψη του ναού του Απόλλωνα στην Κόρινθο"),
            .left = 2235,
            .top = 585,
            .width = 2280,
            .font = WorksheetFont::Bold825,
            .centred = true },
        { .text = QStringLiteral("κάτοψη του ναού της Αρτέμιδας στην Κέρκυρα"),
            .left = 4620,
            .top = 585,
            .width = 2280,
            .font = WorksheetFont::Bold825,
            .centred = true },
        { .text = QStringLiteral("περιμετρική διάταξη κιόνων"), .left = 135, .top = 1290, .width = 2010 },
        { .text = QStringLiteral("εσωτερικά μέρη του ναού"), .left = 135, .top = 2340, .width = 930 },
    };
    // The first name belongs to a label already placed in the list above; here it is needed for
    // the document labels. The order is the order of the rows.
    const QString rowNames[]
        = { QStringLiteral("περιμετρική διάταξη κιόνων"), QStringLiteral("ονόματα χώρων"),
              QStringLiteral("αριθμός χωρισμάτων"), QStringLiteral("θέση αγάλματος θεού") };
    const QString temples[] = { QStringLiteral("ναός του Απόλλωνα"), QStringLiteral("ναός της Αρτέμιδας") };
    for (int row = 0; row < 4; ++row) {
        // Row tops are 1245, 1815, 2385 and 2955. With cells 495 high the last row ends at 3450,
        // just before the vertical lines end at 3510.
        const int top = 1245 + 570 * row;
        // Row 0 is left out because its label is in the list above, where it starts at 135 and
        // takes the full width of the label column. The other rows start at 1125, to the right of
        // the shared label.
        if (row > 0)
            plans.labels.push_back({ .text = rowNames[row], .left = 1125, .top = top + 15, .width = 1050 });
        for (int column = 0; column < 2; ++column) {
            // Numbers run across a row: row 2, column 1 is box 5, and the last cell is box 7. The
            // left edges 2235 and 4620 and the width 2280 are those of the temple headings.
            plans.boxes.push_back({ .index = 2 * row + column,
                .left = column == 0 ? 2235 : 4620,
                .top = top,
                .width = 2280,
                .height = 495,
                .scrollBar = false,
                .documentLabel = rowNames[row] + QStringLiteral(" - ") + temples[column] });
        }
    }
    // The lines run through the gaps between cells: 1785 lies between the end of the first row
    // (1245 + 495 = 1740) and the next top of 1815, and 2205 between the end of the row labels
    // (1125 + 1050 = 2175) and the boxes at 2235.
    plans.lines = {
        { .x1 = 120, .y1 = 1200, .x2 = 6930, .y2 = 1200 }, // under the header row
        { .x1 = 120, .y1 = 1785, .x2 = 6930, .y2 = 1785 }, // under the first row
        { .x1 = 2205, .y1 = 585, .x2 = 2205, .y2 = 3510 }, // right of the row labels
        { .x1 = 1095, .y1 = 1785, .x2 = 1095, .y2 = 3510 }, // between the shared label and the row labels
    };
    d.panels.push_back(std::move(plans));

    WorksheetPanel members;
    members.tabCaption = QStringLiteral("2. αρχιτεκτονικά μέλη");
    members.tabLeft = 1815;
    members.tabTop = 435;
    members.width = 7065;
    members.height = 3285;
    members.openHeight = 4860;
    members.focusBox = 8;
    members.labels = {
        { .text = QStringLiteral("2. αρχιτεκτονικά μέλη"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Με οδηγό το σχέδιο του δωρικού ναού (πηγή III), αναγνώρισε τα αρχιτεκτονικά μέλη "
              "που σώζονται στις εικόνες των τριών ναών (πηγές IV έως VI)."),
            .left = 135,
            .top = 330,
            .width = 6795 },
        { .text = QStringLiteral("αρχιτεκτονικά μέλη"),
            .left = 135,
            .top = 1005,
            .width = 6795,
            .font = WorksheetFont::Bold825,
            .centred = true },
    };
    // Full names with the place, used both as the column heading and as the document label of the
    // box below it.
    const QString memberTemples[] = { QStringLiteral("ναός του Απόλλωνα στην Κόρινθο"),
        QStringLiteral("ναός της Αρτέμιδας στην Κέρκυρα"),
        QStringLiteral("ναός της Ακραίας Ηρας στην Περαχώρα") };
    for (int column = 0; column < 3; ++column) {
        // The columns start at 135, 2445 and 4755. Each is 2175 wide, so 135 remains between them
        // and the last ends at 6930, level with the horizontal lines.
        const int left = 135 + 2310 * column;
        members.labels.push_back({ .text = memberTemples[column],
            .left = left,
            .top = 1320,
            .width = 2175,
            .font = WorksheetFont::Bold825,
            .centred = true });
        // One cell per temple, numbered 8 to 10 after the eight of the first tab.
        members.boxes.push_back({ .index = 8 + column,
            .left = left,
            .top = 1830,
            .width = 2175,
            .height = 1335,
            .scrollBar = false,
            .documentLabel = memberTemples[column] });
    }
    // The two vertical lines divide the temple names and stop at 1770, above the boxes. Each
    // stands in the middle of a column gap: between 2310 and 2445 the middle is 2377.5, written as
    // 2377.
    members.lines = {
        { .x1 = 135, .y1 = 1260, .x2 = 6930, .y2 = 1260 }, // under the common heading
        { .x1 = 135, .y1 = 1770, .x2 = 6930, .y2 = 1770 }, // under the temples
        { .x1 = 2377, .y1 = 1260, .x2 = 2377, .y2 = 1770 },
        { .x1 = 4687, .y1 = 1260, .x2 = 4687, .y2 = 1770 },
    };
    d.panels.push_back(std::move(members));

    WorksheetPanel function;
    function.tabCaption = QStringLiteral("3. λειτουργία του χώρου");
    function.tabLeft = 1815;
    function.tabTop = 825;
    function.width = 7065;
    function.height = 2745;
    function.openHeight = 4320;
    function.focusBox = 11;
    function.labels = {
        { .text = QStringLiteral("3. λειτουργία του χώρου"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral("Συνδύασε τα στοιχεία του δωρικού ρυθμού με το κείμενο της πηγής VII και "
                                 "χαρακτήρισε τη λειτουργία του χώρου του αρχαϊκού κορινθιακού ναού."),
            .left = 135,
            .top = 330,
            .width = 6795 },
    };
    // Unlike the table cells this box does not switch the scroll bar off, so it keeps the default
    // of WorksheetBox. It ends at 810 + 1800 = 2610, inside the panel height of 2745.
    function.boxes = {
        { .index = 11,
            .left = 135,
            .top = 810,
            .width = 6795,
            .height = 1800,
            .documentLabel = QStringLiteral("λειτουργία του χώρου του ναού") },
    };
    d.panels.push_back(std::move(function));

    catalogue.add(std::move(d));
}

} // namespace worksheets
