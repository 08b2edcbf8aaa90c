// Worksheet 31: the reforms of the two Athenian lawgivers (three tabs). The window loads taller than
// it collapses, exports without the hourglass and leaves TextChanged alone after an import.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds the definition of a three-tab worksheet and adds it to the catalogue. The shared window
// values are set on d, then each tab's panel is filled and moved into d.panels in the order of the
// numbered captions. The first and last tabs pair one long instruction with one box, while the
// middle tab lays out two boxes side by side over a third at full width. Box indices continue
// across the tabs, so a box inserted in an early tab shifts the indices, and the focus values, of
// those that follow.
void addWorksheet31(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 31;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 4725;
    d.collapsedHeight = 1425;
    d.loadHeight = 1575;
    // One box in the first tab, three in the second and one in the third, indexed 0 to 4.
    d.boxCount = 5;
    d.hourglassDuringExport = false;
    d.clearChangedAfterImport = false;
    d.wordLeft = 30;
    d.wordTop = 60;
    d.importLeft = 420;
    d.importTop = 60;
    d.topic = QStringLiteral("Οι μεταρρυθμίσεις του Δράκοντα και του Σόλωνα");

    WorksheetPanel draco;
    draco.tabCaption = QStringLiteral("1. μεταρρυθμίσεις Δράκοντα");
    draco.tabLeft = 885;
    draco.tabTop = 83;
    draco.width = 4560;
    draco.height = 4020;
    // Stays 1455 above the panel height in all three tabs: 4020 gives 5475, 5415 gives 6870 and
    // 4140 gives 5595. Change the two values together.
    draco.openHeight = 5475;
    draco.focusBox = 0;
    // The line breaks inside the instruction put each of the two views on a line of its own within
    // a single label. A longer text has to fit between its top at 330 and the box at 2370, since
    // nothing here moves the box down.
    draco.labels = {
        { .text = QStringLiteral("1. μεταρρυθμίσεις Δράκοντα"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Συσχέτισε τις απαντήσεις του 2ου σεναρίου, 4η δραστηριότητα (για την απονομή της "
              "δικαιοσύνης), με την πηγή I και διατύπωσε επιχειρήματα υπέρ ή κατά των δύο "
              "ιστορικών απόψεων:\n"
              "α) η νομοθεσία του Δράκοντα βοήθησε να αποδυναμωθεί ο αριστοκρατικός χαρακτήρας "
              "του πολιτεύματος,\n"
              "β) με αυτήν εμφανίζονται για πρώτη φορά η ατομική πράξη και η ατομική ευθύνη."),
            .left = 135,
            .top = 330,
            .width = 4290 },
    };
    draco.boxes = {
        { .index = 0,
            .left = 135,
            .top = 2370,
            .width = 4290,
            .height = 1530,
            .documentLabel = QStringLiteral("επιχειρήματα για τη νομοθεσία του Δράκοντα") },
    };
    d.panels.push_back(std::move(draco));

    WorksheetPanel solon;
    solon.tabCaption = QStringLiteral("2. μεταρρυθμίσεις Σόλωνα");
    solon.tabLeft = 885;
    solon.tabTop = 405;
    solon.width = 4560;
    solon.height = 5415;
    solon.openHeight = 6870;
    // The first tab uses up index 0, so this panel's boxes start at 1.
    solon.focusBox = 1;
    // The two column headings share top 1620, and their left values, 135 and 2340, repeat those of
    // the boxes beneath them. Move a heading and its box together, or the column no longer lines
    // up.
    solon.labels = {
        { .text = QStringLiteral("2. μεταρρυθμίσεις Σόλωνα"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text
            = QStringLiteral("Αναζήτησε στη βάση με τη λέξη-κλειδί «νόμοι του Σόλωνα» και ανάκτησε όλες τις "
                             "πηγές."),
            .left = 135,
            .top = 330,
            .width = 4290 },
        { .text
            = QStringLiteral("α) Ξεχώρισε τα μέτρα των μεταρρυθμίσεών του και τοποθέτησέ τα, ανάλογα με το "
                             "περιεχόμενό τους, στα πλαίσια των κοινωνικών και των πολιτικών μέτρων."),
            .left = 135,
            .top = 780,
            .width = 4290 },
        { .text = QStringLiteral("κοινωνικά"), .left = 135, .top = 1620, .font = WorksheetFont::Bold825 },
        { .text = QStringLiteral("πολιτικά"), .left = 2340, .top = 1620, .font = WorksheetFont::Bold825 },
        { .text = QStringLiteral(
              "β) Χώρισε τις κοινωνικές μεταρρυθμίσεις σε υποκατηγορίες, ανάλογα με τον τομέα της "
              "κοινωνικής ζωής που αφορά η καθεμιά."),
            .left = 135,
            .top = 3510,
            .width = 4290 },
        { .text = QStringLiteral("κοινωνικές μεταρρυθμίσεις"),
            .left = 135,
            .top = 4155,
            .font = WorksheetFont::Bold825 },
    };
    // Boxes 1 and 2 form one row: the first ends at 135 + 2085 = 2220, leaving a gap of 120 before
    // 2340, and the second ends at 4425, the same right edge as the full-width box 3 (135 + 4290).
    // The row ends at 1860 + 1545 = 3405, above the next question at 3510. The document labels of
    // the row both start with α) because the two boxes answer the same question.
    solon.boxes = {
        { .index = 1,
            .left = 135,
            .top = 1860,
            .width = 2085,
            .height = 1545,
            .documentLabel = QStringLiteral("α) κοινωνικά μέτρα") },
        { .index = 2,
            .left = 2340,
            .top = 1860,
            .width = 2085,
            .height = 1545,
            .documentLabel = QStringLiteral("α) πολιτικά μέτρα") },
        { .index = 3,
            .left = 135,
            .top = 4395,
            .width = 4290,
            .height = 900,
            .documentLabel = QStringLiteral("β) κοινωνικές μεταρρυθμίσεις κατά τομέα") },
    };
    // The panel's content is moved out here, so later edits to solon would not reach the
    // worksheet.
    d.panels.push_back(std::move(solon));

    WorksheetPanel assessment;
    // The tab caption and the heading in the panel are separate strings, so rewording one leaves
    // the other as it was.
    assessment.tabCaption = QStringLiteral("3.αξιολόγηση μεταρρυθμίσεων");
    assessment.tabLeft = 885;
    assessment.tabTop = 728;
    assessment.width = 4560;
    assessment.height = 4140;
    assessment.openHeight = 5595;
    assessment.focusBox = 4;
    assessment.labels = {
        { .text = QStringLiteral(" 3. αξιολόγηση μεταρρυθμίσεων"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Με βάση τις διαθέσιμες πληροφορίες και τις προηγούμενες απαντήσεις σου, διατύπωσε "
              "επιχειρήματα υπέρ ή κατά των δύο απόψεων:\n"
              "α) οι μεταρρυθμίσεις του Σόλωνα δεν ανέτρεψαν συνολικά τον αριστοκρατικό "
              "χαρακτήρα του αθηναϊκού πολιτεύματος,\n"
              "β) ευνόησαν την πολιτικοποίηση όλων των πολιτών και την εξοικείωσή τους με τα "
              "ατομικά δικαιώματα."),
            .left = 135,
            .top = 330,
            .width = 4290 },
    };
    // The box ends at 2175 + 1830 = 4005, which leaves 135 to the bottom of the panel at 4140.
    assessment.boxes = {
        { .index = 4,
            .left = 135,
            .top = 2175,
            .width = 4290,
            .height = 1830,
            .documentLabel = QStringLiteral("αξιολόγηση των μεταρρυθμίσεων του Σόλωνα") },
    };
    d.panels.push_back(std::move(assessment));

    catalogue.add(std::move(d));
}

} // namespace worksheets
