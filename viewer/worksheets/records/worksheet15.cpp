// Worksheet 15: anthropomorphic and funerary works (single panel).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds the record of a worksheet with one panel and adds it to the catalogue. One long
// instruction is followed by two boxes side by side, each under the name of the work it is about.
// The heading of the panel is taken from the title of the definition, so the title has to be set
// before the labels are built.
void addWorksheet15(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 15;
    d.caption = QStringLiteral("Εργασία");
    d.shape = WorksheetShape::SinglePanel;
    d.width = 4860;
    d.collapsedHeight = 795;
    d.expandedHeight = 6105;
    d.title = QStringLiteral("ανθρωπομορφικά και επιτύμβια έργα");
    d.titleLeft = 855;
    d.titleTop = 90;
    d.boxCount = 2;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = false;
    d.topic = QStringLiteral("Ανθρωπομορφικά και επιτύμβια έργα της κορινθιακής γλυπτικής");

    WorksheetPanel panel;
    panel.left = 45;
    panel.top = 510;
    panel.width = 4695;
    panel.height = 5190;
    panel.focusBox = 0;
    // Written out because heading() has no argument for centring. It stands over the right box, as
    // the heading of the kouros stands over the left one.
    WorksheetLabel sphinx { .text = QStringLiteral("σφίγγα Κορίνθου"),
        .left = 2490,
        .top = 2910,
        .width = 1815,
        .font = WorksheetFont::Bold975,
        .centred = true };
    panel.labels = {
        heading(d.title),
        instruction(
            QStringLiteral("Από την κορινθιακή αρχαϊκή γλυπτική σώζονται λίγα έργα σε σύγκριση με τα "
                           "αθηναϊκά, εξαιτίας της καταστροφής της πόλης από τους Ρωμαίους το 146 π.Χ. Να "
                           "παρατηρήσεις δύο έργα που σώθηκαν (πηγές Ι και ΙΙ) και να κρίνεις κατά πόσο "
                           "εκφράζουν καλλιτεχνικές επιδιώξεις παράλληλες με εκείνες της αθηναϊκής "
                           "γλυπτικής (πηγές ΙΙΙ και IV)."),
            135, 315, 4350),
        heading(QStringLiteral("κούρος Τενέας"), 390, 2925),
        sphinx,
    };
    // Two boxes of equal size on one line: the left ends at 135 + 2175 = 2310 and the right starts
    // 30 later. Each document label repeats the heading above its box.
    panel.boxes = {
        box(0, 135, 3285, 2175, 1770, QStringLiteral("κούρος Τενέας")),
        box(1, 2340, 3285, 2175, 1770, QStringLiteral("σφίγγα Κορίνθου")),
    };
    d.panels.push_back(panel);

    catalogue.add(std::move(d));
}

} // namespace worksheets
