// Worksheet 34: the reforms of Cleisthenes (four tabs). The first task is done on the map, so its
// panel has no box; an opened panel is repainted at once; the third panel's heading and column
// headings show the hand pointer but answer no click.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds the definition of a four-tab worksheet and moves it into the catalogue. Window-level
// values come first, then the panels are filled one at a time and moved into d.panels in tab
// order. The first tab has no box, so box numbering starts in the second tab and a box's index
// cannot be worked out from its tab number. The third tab places two boxes side by side as a
// two-column table, and the other two have one full-width box each.
void addWorksheet34(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 34;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 5730;
    d.collapsedHeight = 1815;
    // Counts boxes, not tabs. That both come to four is a coincidence: the tabs hold 0, 1, 2 and 1
    // boxes.
    d.boxCount = 4;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.panelRefresh = true;
    d.wordLeft = 30;
    d.wordTop = 30;
    d.importLeft = 420;
    d.importTop = 30;
    d.topic = QStringLiteral("Οι μεταρρυθμίσεις του Κλεισθένη");

    WorksheetPanel tribes;
    tribes.tabCaption = QStringLiteral("1. αναδιοργάνωση των φυλών");
    tribes.tabLeft = 1020;
    // The tabs are stacked 360 apart, at 60, 420, 780 and 1140. A further tab would follow at
    // 1500, and the collapsed height of 1815 has to leave room for it.
    tribes.tabTop = 60;
    tribes.width = 5505;
    tribes.height = 1515;
    // Each tab opens to its panel height plus 1845: 1515 gives 3360, 2250 gives 4095, 3480 gives
    // 5325 and 2175 gives 4020.
    tribes.openHeight = 3360;
    // No box to focus here, hence -1; boxes is left unset for this panel, so it stays empty.
    tribes.focusBox = -1;
    tribes.labels = {
        { .text = QStringLiteral("1. αναδιοργάνωση των φυλών"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Αντιστοίχισε τις πληροφορίες της πηγής I με την πηγή II (χάρτης) και σημείωσέ τες "
              "στον χάρτη: χρησιμοποίησε 10 διαφορετικά χρώματα για τις 10 φυλές της Αττικής και "
              "ένωσε με ένα χρώμα τις τριττύες κάθε φυλής, ακολουθώντας την αρίθμησή τους."),
            .left = 135,
            .top = 330,
            .width = 5235 },
    };
    d.panels.push_back(std::move(tribes));

    WorksheetPanel classes;
    classes.tabCaption = QStringLiteral("2. ανάμειξη των κοινωνικών τάξεων");
    classes.tabLeft = 1020;
    classes.tabTop = 420;
    classes.width = 5505;
    classes.height = 2250;
    classes.openHeight = 4095;
    // Index 0 belongs to the second tab, as the one before it has no box.
    classes.focusBox = 0;
    classes.labels = {
        { .text = QStringLiteral("2. ανάμειξη των κοινωνικών τάξεων"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Εξήγησε πώς η νέα οργάνωση των φυλών από τον Κλεισθένη οδήγησε στην ανάμειξη των "
              "κοινωνικών τάξεων."),
            .left = 135,
            .top = 330,
            .width = 5235 },
    };
    // The box ends at 810 + 1305 = 2115, which leaves 135 to the bottom of the panel. The last two
    // tabs keep the same margin.
    classes.boxes = {
        { .index = 0,
            .left = 135,
            .top = 810,
            .width = 5235,
            .height = 1305,
            .documentLabel = QStringLiteral("η ανάμειξη των κοινωνικών τάξεων") },
    };
    d.panels.push_back(std::move(classes));

    WorksheetPanel institutions;
    institutions.tabCaption = QStringLiteral("3. θεσμικές αλλαγές");
    institutions.tabLeft = 1020;
    institutions.tabTop = 780;
    institutions.width = 5505;
    institutions.height = 3480;
    institutions.openHeight = 5325;
    institutions.focusBox = 1;
    // The pointer setting is given label by label: the heading and the two column headings ask for
    // it, while the instruction leaves it out and keeps the default. The column headings start at
    // 135 and 2760, the left edges of their boxes.
    institutions.labels = {
        { .text = QStringLiteral("3. θεσμικές αλλαγές"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975,
            .handCursor = true },
        { .text = QStringLiteral(
              "Οι πηγές I και III έως VI αφορούν τις πολιτικές μεταρρυθμίσεις του Κλεισθένη. "
              "Κατέγραψε όλα τα πολιτικά μέτρα και σημείωσε για το καθένα την αλλαγή που έφερε "
              "στην προηγούμενη μορφή του θεσμού."),
            .left = 135,
            .top = 330,
            .width = 5235 },
        { .text = QStringLiteral("πολιτικά μέτρα"),
            .left = 135,
            .top = 1230,
            .font = WorksheetFont::Bold825,
            .handCursor = true },
        { .text = QStringLiteral("αλλαγές"),
            .left = 2760,
            .top = 1230,
            .font = WorksheetFont::Bold825,
            .handCursor = true },
    };
    // The columns are not equally wide. Box 1 ends at 135 + 2550 = 2685, a gap of 75 follows, and
    // box 2 needs 2610 to end at 5370, the right edge of the instruction above (135 + 5235). Both
    // share top and height so that measures and changes can be read across.
    institutions.boxes = {
        { .index = 1,
            .left = 135,
            .top = 1470,
            .width = 2550,
            .height = 1875,
            .documentLabel = QStringLiteral("πολιτικά μέτρα") },
        { .index = 2,
            .left = 2760,
            .top = 1470,
            .width = 2610,
            .height = 1875,
            .documentLabel = QStringLiteral("αλλαγές") },
    };
    d.panels.push_back(std::move(institutions));

    WorksheetPanel citizens;
    citizens.tabCaption = QStringLiteral("4. η ιδιότητα του Αθηναίου πολίτη");
    citizens.tabLeft = 1020;
    citizens.tabTop = 1140;
    citizens.width = 5505;
    citizens.height = 2175;
    citizens.openHeight = 4020;
    // The third tab takes indices 1 and 2, so this panel's only box is number 3, the last one.
    citizens.focusBox = 3;
    citizens.labels = {
        { .text = QStringLiteral("4. η ιδιότητα του Αθηναίου πολίτη"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text
            = QStringLiteral("Εξήγησε πώς όλοι οι κάτοικοι της Αττικής απέκτησαν την ιδιότητα του Αθηναίου "
                             "πολίτη."),
            .left = 135,
            .top = 330,
            .width = 5235 },
    };
    citizens.boxes = {
        { .index = 3,
            .left = 135,
            .top = 810,
            .width = 5235,
            .height = 1230,
            .documentLabel = QStringLiteral("η ιδιότητα του Αθηναίου πολίτη") },
    };
    d.panels.push_back(std::move(citizens));

    // By this point d holds all four panels; it is moved from here and should not be used again.
    catalogue.add(std::move(d));
}

} // namespace worksheets
