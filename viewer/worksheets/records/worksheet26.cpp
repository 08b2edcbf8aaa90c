// Worksheet 26: the society of archaic Attica (two tabs).
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds a two-tab worksheet with one answer box on each tab. Each panel is filled field by field,
// with a heading, an instruction and then its box, and is moved into the record before the next
// one is begun. The box numbers run on from the first tab to the second, and the record is moved
// into the catalogue once both panels are in it.
void addWorksheet26(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 26;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 4725;
    d.collapsedHeight = 1155;
    // One box for each panel, numbered 0 and 1.
    d.boxCount = 2;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.wordLeft = 30;
    d.wordTop = 30;
    d.importLeft = 420;
    d.importTop = 30;
    d.topic = QStringLiteral("Η κοινωνία της αρχαϊκής Αττικής");

    // The panel headings have a blank after the number that the tab captions lack.
    WorksheetPanel groups;
    groups.tabCaption = QStringLiteral("1.χαρακτήρας κοινωνικών ομάδων");
    groups.tabLeft = 1005;
    groups.tabTop = 105;
    groups.width = 4560;
    groups.height = 3510;
    // Equal to the panel height plus collapsedHeight plus 30: 3510 + 1155 + 30 = 4695. The second
    // panel keeps the same relation with 2685 + 1155 + 30 = 3870.
    groups.openHeight = 4695;
    groups.focusBox = 0;
    groups.labels = {
        { .text = QStringLiteral("1. χαρακτήρας κοινωνικών ομάδων"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "α) Με βάση τις πηγές I έως III, κατέγραψε τις ομάδες που συγκροτούν την κοινωνία "
              "της Αττικής και τον ακριβή αριθμό τους.\n"
              "β) Ονόμασε το χαρακτηριστικό που συνδέει τα μέλη των ομάδων και με βάση το οποίο "
              "οργανώνεται η κοινωνία."),
            .left = 135,
            .top = 330,
            .width = 4290 },
    };
    // The box starts at 1800 to leave room for the two-part instruction, and ends at 3390 within
    // the panel height of 3510.
    groups.boxes = {
        { .index = 0,
            .left = 135,
            .top = 1800,
            .width = 4290,
            .height = 1590,
            .documentLabel = QStringLiteral("οι κοινωνικές ομάδες και ο δεσμός των μελών τους") },
    };
    d.panels.push_back(std::move(groups));

    WorksheetPanel regime;
    regime.tabCaption = QStringLiteral("2.αρχαϊκό καθεστώς");
    regime.tabLeft = 1005;
    regime.tabTop = 435;
    regime.width = 4560;
    regime.height = 2685;
    regime.openHeight = 3870;
    // The index counts through the sheet, so it is 1 although this is the first box of its panel.
    regime.focusBox = 1;
    regime.labels = {
        { .text = QStringLiteral("2. αρχαϊκό καθεστώς"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text
            = QStringLiteral("Με βάση το κείμενο IV, περίγραψε το αρχαϊκό πολιτειακό καθεστώς της Αττικής."),
            .left = 135,
            .top = 330,
            .width = 4290 },
    };
    // The instruction is a single sentence, so the box can start at 810, much higher than in the
    // first panel.
    regime.boxes = {
        { .index = 1,
            .left = 135,
            .top = 810,
            .width = 4290,
            .height = 1725,
            .documentLabel = QStringLiteral("το αρχαϊκό πολιτειακό καθεστώς") },
    };
    d.panels.push_back(std::move(regime));

    catalogue.add(std::move(d));
}

} // namespace worksheets
