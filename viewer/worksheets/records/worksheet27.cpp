// Worksheet 27: the change of constitution in the Synoecism (one tab). The two phenomena to be
// titled stand in boxes 5 and 6 at load; the student may edit them like any other box.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds a one-tab worksheet with a free answer at the top and a small table below it. The table
// has two columns, one for each phenomenon, and three rows: title, order in time and the
// description itself. The descriptions are supplied as preset text and the other boxes carry none.
// The panel is moved into the record and the record into the catalogue, so both must be complete
// by then.
void addWorksheet27(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 27;
    d.caption = QStringLiteral("Εργασία");
    d.shape = WorksheetShape::Tabbed;
    d.width = 7725;
    d.collapsedHeight = 930;
    d.boxCount = 7;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.wordLeft = 30;
    d.wordTop = 60;
    d.importLeft = 420;
    d.importTop = 60;
    d.topic = QStringLiteral("Ο Συνοικισμός της Αττικής");

    WorksheetPanel panel;
    panel.tabCaption = QStringLiteral("πολιτειακή αλλαγή κατά τη διάρκεια του Συνοικισμού");
    panel.tabLeft = 1095;
    panel.tabTop = 150;
    panel.width = 7545;
    panel.height = 5355;
    // Panel height plus collapsedHeight plus 30: 5355 + 930 + 30 = 6315.
    panel.openHeight = 6315;
    panel.focusBox = 0;
    // The row labels stand 60 below the top of the boxes they name: "Τίτλος:" at 3300 for boxes at
    // 3240, and "Χρονική σειρά:" at 3885 for boxes at 3825. Moving a row means moving both.
    panel.labels = {
        { .text = QStringLiteral("πολιτειακή αλλαγή κατά τη διάρκεια του Συνοικισμού"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text
            = QStringLiteral("α) Με βάση τις πηγές I έως III, περίγραψε την αλλαγή που συντελέστηκε κατά τη "
                             "διάρκεια του Συνοικισμού, λαμβάνοντας υπόψη τις απαντήσεις της 1ης "
                             "δραστηριότητας, εργασίες 1 και 2."),
            .left = 135,
            .top = 330,
            .width = 7275 },
        { .text = QStringLiteral(
              "β) Δώσε τις ιστορικές έννοιες «πόλη-κράτος» και «φυλετικά κράτη» ως τίτλους στα "
              "δύο φαινόμενα που περιγράφονται στα πλαίσια, αντιστοιχίζοντάς τες, και σημείωσε "
              "τη χρονολογική σειρά των φαινομένων."),
            .left = 135,
            .top = 2550,
            .width = 7275 },
        { .text = QStringLiteral("Τίτλος:"), .left = 135, .top = 3300, .font = WorksheetFont::Bold825 },
        { .text = QStringLiteral("Χρονική σειρά:"),
            .left = 135,
            .top = 3885,
            .font = WorksheetFont::Bold825 },
    };
    // Below box 0 the numbering goes across each row, so odd indices are the first phenomenon and
    // even ones the second: boxes 1, 3 and 5 belong together, as do 2, 4 and 6. The left column
    // ends at 1755 + 2790 = 4545 and the right one starts at 4635. Boxes 5 and 6 set no locked
    // flag, unlike the example row of worksheet 29, and their preset text contains its own line
    // breaks.
    panel.boxes = {
        { .index = 0,
            .left = 135,
            .top = 990,
            .width = 7275,
            .height = 1455,
            .documentLabel = QStringLiteral("α) η αλλαγή κατά τον Συνοικισμό") },
        { .index = 1,
            .left = 1755,
            .top = 3240,
            .width = 2790,
            .height = 495,
            .documentLabel = QStringLiteral("1ο φαινόμενο - τίτλος") },
        { .index = 2,
            .left = 4635,
            .top = 3240,
            .width = 2790,
            .height = 495,
            .documentLabel = QStringLiteral("2ο φαινόμενο - τίτλος") },
        { .index = 3,
            .left = 1755,
            .top = 3825,
            .width = 2790,
            .height = 495,
            .documentLabel = QStringLiteral("1ο φαινόμενο - χρονική σειρά") },
        { .index = 4,
            .left = 4635,
            .top = 3825,
            .width = 2790,
            .height = 495,
            .documentLabel = QStringLiteral("2ο φαινόμενο - χρονική σειρά") },
        { .index = 5,
            .left = 1755,
            .top = 4410,
            .width = 2790,
            .height = 795,
            .presetText = QStringLiteral("Συνοικισμός-πολιτειακή \nενοποίηση\n"),
            .documentLabel = QStringLiteral("1ο φαινόμενο") },
        { .index = 6,
            .left = 4635,
            .top = 4410,
            .width = 2790,
            .height = 795,
            .presetText = QStringLiteral("Χωριστές τοπικές εξουσίες\n"),
            .documentLabel = QStringLiteral("2ο φαινόμενο") },
    };
    d.panels.push_back(std::move(panel));

    catalogue.add(std::move(d));
}

} // namespace worksheets
