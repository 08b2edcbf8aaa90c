// Worksheet 1: getting to know historical sources (single panel, a grid of twenty short answers).
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds the record of a worksheet with one panel and hands it to the catalogue. The frame values
// come first, then the panel with its fixed labels, and then a double loop that fills in a table
// of four sources by five questions. The labels of the table are written out by hand while its
// boxes are computed, so the two sets of coordinates have to be kept in step. The panel is moved
// into the definition and the definition into the catalogue, so both have to be complete by then.
void addWorksheet1(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 1;
    d.caption = QStringLiteral("Εργασία");
    d.shape = WorksheetShape::SinglePanel;
    d.width = 8940;
    d.collapsedHeight = 975;
    d.expandedHeight = 6000;
    d.title = QStringLiteral("εξοικείωση με τις ιστορικές πηγές");
    d.titleLeft = 2655;
    d.titleTop = 180;
    // Nothing here derives this count from the loops below: 4 sources times 5 rows give 20 boxes,
    // numbered 0 to 19. Change it together with the loops.
    d.boxCount = 20;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = false;
    d.wordLeft = 30;
    d.wordTop = 60;
    d.importLeft = 420;
    d.importTop = 60;
    d.topic = QStringLiteral("Εξοικείωση με τις ιστορικές πηγές");

    WorksheetPanel panel;
    panel.name = QStringLiteral("Picture1");
    panel.left = 30;
    panel.top = 675;
    panel.width = 8775;
    panel.height = 4905;
    panel.focusBox = 0;
    panel.labels = {
        { .text = QStringLiteral("εξοικείωση με τις ιστορικές πηγές"),
            .left = 330,
            .top = 0,
            .font = WorksheetFont::Bold975 },
        { .text
            = QStringLiteral("Ιστορικές πηγές είναι όλα όσα μας πληροφορούν για το παρελθόν. Οι πρωτογενείς "
                             "πηγές είναι ευρήματα της ίδιας της εποχής (αντικείμενα, επιγραφές, κείμενα της "
                             "εποχής), ενώ οι δευτερογενείς πηγές είναι κείμενα ή σχέδια που καταγράφουν τις "
                             "απόψεις συγκεκριμένων συγγραφέων για την εποχή αυτή."),
            .left = 240,
            .top = 330,
            .width = 8190 },
        { .text = QStringLiteral("Για καθεμιά από τις πηγές Ι έως IV:\n"
                                 "- σημείωσε ποιος είναι ο δημιουργός της,\n"
                                 "- σε ποιο έργο ανήκει,\n"
                                 "- προσδιόρισε τη μορφή και το είδος της,\n"
                                 "- τοποθέτησέ τη χρονικά με τη βοήθεια του ευρετηρίου."),
            .left = 960,
            .top = 1680 },
        { .text = QStringLiteral("πηγή  1"), .left = 1635, .top = 2820, .font = WorksheetFont::Bold825 },
        { .text = QStringLiteral("πηγή  2"), .left = 3570, .top = 2820, .font = WorksheetFont::Bold825 },
        { .text = QStringLiteral("πηγή  3"), .left = 5505, .top = 2820, .font = WorksheetFont::Bold825 },
        { .text = QStringLiteral("πηγή  4"), .left = 7410, .top = 2820, .font = WorksheetFont::Bold825 },
        { .text = QStringLiteral("δημιουργός"),
            .left = 15,
            .top = 3105,
            .font = WorksheetFont::Bold825,
            .centred = true },
        { .text = QStringLiteral("έργο"),
            .left = 495,
            .top = 3465,
            .font = WorksheetFont::Bold825,
            .centred = true },
        { .text = QStringLiteral("μορφή"),
            .left = 375,
            .top = 3825,
            .font = WorksheetFont::Bold825,
            .centred = true },
        { .text = QStringLiteral("είδος "),
            .left = 390,
            .top = 4185,
            .font = WorksheetFont::Bold825,
            .centred = true },
        { .text = QStringLiteral("χρόνος"),
            .left = 300,
            .top = 4545,
            .font = WorksheetFont::Bold825,
            .centred = true },
    };

    // The box of source s (1 to 4) in row r is txt(5 (s - 1) + r).
    const int columnLefts[] = { 1005, 2940, 4875, 6795 };
    // Each row top is 45 above the top of its label in the list (3060 against 3105, 4500 against
    // 4545), so a row is moved by changing both. Rows are 360 apart and boxes 285 high, which
    // leaves a gap of 75.
    const int rowTops[] = { 3060, 3420, 3780, 4140, 4500 };
    const QString rowNames[] = { QStringLiteral("δημιουργός"), QStringLiteral("έργο"),
        QStringLiteral("μορφή"), QStringLiteral("είδος"), QStringLiteral("χρόνος") };
    // The source counts from 1 because its number is shown in the document label, so the column
    // table is read at source - 1. The row counts from 0.
    for (int source = 1; source <= 4; ++source) {
        for (int row = 0; row < 5; ++row) {
            // Numbers run down a column before moving to the next source: source 2, row 2 gives 5
            // * 1 + 2 = 7, and source 4, row 4 gives 19.
            const int index = 5 * (source - 1) + row;
            WorksheetBox box { .index = index,
                .left = columnLefts[source - 1],
                .top = rowTops[row],
                .width = 1860,
                .height = 285 };
            // The first box alone is multi-line, though one line high and without a scroll bar.
            box.multiLine = index == 0;
            box.scrollBar = false;
            // The first arg() fills %1 and the second %2, so box 7 is labelled "πηγή 2 - μορφή".
            box.documentLabel = QStringLiteral("πηγή %1 - %2").arg(source).arg(rowNames[row]);
            panel.boxes.push_back(box);
        }
    }
    d.panels.push_back(std::move(panel));
    catalogue.add(std::move(d));
}

} // namespace worksheets
