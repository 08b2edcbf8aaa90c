// Worksheet 35: Athens and Corinth, two answers to the social crisis (single panel under a title
// that wraps to two lines). An import leaves TextChanged alone.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds the definition of a worksheet with one panel and two boxes side by side, one for each
// city, and moves it into the catalogue. The long title shapes the layout: it is given a width of
// its own, and the contents of the panel start lower to make room for the same text repeated as a
// heading.
void addWorksheet35(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 35;
    d.caption = QStringLiteral("Εργασία");
    d.shape = WorksheetShape::SinglePanel;
    d.width = 5985;
    d.collapsedHeight = 1080;
    // The panel ends at 750 + 3765 = 4515, and the window adds 435 below it.
    d.expandedHeight = 4950;
    d.title = QStringLiteral(" Αθήνα και Κόρινθος: δυο διαφορετικές λύσεις στην κοινωνική κρίση ");
    d.titleLeft = 900;
    d.titleTop = 135;
    d.titleWidth = 4305;
    d.boxCount = 2;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = false;
    d.wordLeft = 30;
    d.wordTop = 30;
    d.importLeft = 420;
    d.importTop = 30;
    d.topic = QStringLiteral("Αθήνα και Κόρινθος: δυο διαφορετικές λύσεις στην κοινωνική κρίση");

    // The panel sits below the two-line title.
    WorksheetPanel panel;
    panel.left = 45;
    panel.top = 750;
    panel.width = 5835;
    panel.height = 3765;
    panel.focusBox = 0;
    // The heading has the same width as the window title, 4305, and the instruction starts at 600
    // to leave it space to wrap. Title, heading and topic are three separate strings, so a change
    // of wording has to be made in each.
    panel.labels = {
        { .text = QStringLiteral("Αθήνα και Κόρινθος: δυο διαφορετικές λύσεις στην κοινωνική κρίση "),
            .left = 135,
            .top = 45,
            .width = 4305,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Οι πόλεις-κράτη της Κορίνθου και της Αθήνας πέρασαν μεγάλη κοινωνική κρίση τον 7ο "
              "και τον 6ο αιώνα π.Χ. Με βάση όλες τις απαντήσεις του πρώτου και του δεύτερου "
              "θέματος, περίγραψε τους τρόπους με τους οποίους η καθεμιά έλυσε την κρίση, "
              "τονίζοντας τις διαφορές στις επιλογές τους."),
            .left = 135,
            .top = 600,
            .width = 5565 },
        { .text = QStringLiteral("Αθήνα"), .left = 135, .top = 1620, .font = WorksheetFont::Bold825 },
        { .text = QStringLiteral("Κόρινθος"), .left = 2955, .top = 1620, .font = WorksheetFont::Bold825 },
    };
    // Two equal columns with a gap of 90: box 0 ends at 135 + 2730 = 2865 and box 1 starts at
    // 2955. Both end at 1860 + 1785 = 3645, 120 above the bottom of the panel.
    panel.boxes = {
        { .index = 0,
            .left = 135,
            .top = 1860,
            .width = 2730,
            .height = 1785,
            .documentLabel = QStringLiteral("Αθήνα") },
        { .index = 1,
            .left = 2955,
            .top = 1860,
            .width = 2730,
            .height = 1785,
            .documentLabel = QStringLiteral("Κόρινθος") },
    };
    d.panels.push_back(std::move(panel));

    catalogue.add(std::move(d));
}

} // namespace worksheets
