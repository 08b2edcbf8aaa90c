// Worksheet 14: the themes of the Corfu pediment (single panel, two questions). An import leaves
// TextChanged alone.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds the record of a worksheet with one panel and adds it to the catalogue. Everything is
// written out: an introduction, then two questions, each with a wide box beneath it. All the
// instructions and boxes share the left edge 135 and the width 4425, so the vertical positions
// alone decide the layout. The panel is moved into the definition at the end, once its lists are
// filled.
void addWorksheet14(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 14;
    d.caption = QStringLiteral("Εργασία");
    d.shape = WorksheetShape::SinglePanel;
    d.width = 4860;
    d.collapsedHeight = 795;
    // Has to leave room for the whole panel: top 510 plus height 5235 ends at 5745, and 420 remain
    // below it.
    d.expandedHeight = 6165;
    d.title = QStringLiteral("πλαστική θεματολογία");
    d.titleLeft = 1223;
    d.titleTop = 135;
    d.boxCount = 2;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = false;
    d.wordLeft = 30;
    d.wordTop = 30;
    d.importLeft = 420;
    d.importTop = 30;
    d.topic = QStringLiteral("Το δυτικό αέτωμα του ναού της Αρτέμιδας στην Κέρκυρα");

    WorksheetPanel panel;
    panel.left = 45;
    panel.top = 510;
    panel.width = 4695;
    panel.height = 5235;
    panel.focusBox = 0;
    panel.labels = {
        { .text = QStringLiteral(" πλαστική θεματολογία"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text
            = QStringLiteral("Μελέτησε το δυτικό αέτωμα του ναού της Αρτέμιδας στην Κέρκυρα, έργο κορίνθιων "
                             "γλυπτών, την κεντρική του μορφή (πηγές I και II) και τις πλευρικές μορφές "
                             "(πηγές III έως V)."),
            .left = 135,
            .top = 330,
            .width = 4425 },
        { .text
            = QStringLiteral("α) Για ποιους λόγους διάλεξαν οι καλλιτέχνες τέτοια θέματα για τον ναό αυτόν;"),
            .left = 135,
            .top = 1230,
            .width = 4425 },
        { .text = QStringLiteral("β) Μπορεί η σύνθεση να χαρακτηριστεί μνημειακή; Γιατί;"),
            .left = 135,
            .top = 3300,
            .width = 4425 },
    };
    // The boxes fit between the texts: the first ends at 1680 + 1515 = 3195, before the second
    // question at 3300, and the second ends at 5115, inside the panel height of 5235. A longer
    // question or a taller box pushes down what follows.
    panel.boxes = {
        { .index = 0,
            .left = 135,
            .top = 1680,
            .width = 4425,
            .height = 1515,
            .documentLabel = QStringLiteral("α) η επιλογή των θεμάτων") },
        { .index = 1,
            .left = 135,
            .top = 3720,
            .width = 4425,
            .height = 1395,
            .documentLabel = QStringLiteral("β) μνημειακή σύνθεση;") },
    };
    d.panels.push_back(std::move(panel));

    catalogue.add(std::move(d));
}

} // namespace worksheets
