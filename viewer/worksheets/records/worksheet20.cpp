// Worksheet 20: the Attic kore (four tabs, three tables). The table cells have no scroll bar, the
// first panel's heading and column headings show the hand pointer but answer no click, and an
// opened panel is repainted at once.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds the record of a four-tab worksheet: three tables filled by loops and a closing panel with
// one large box. Every table derives a cell's place and index from its row and column, and joins
// row and column names into a label that identifies the cell on its own. The indices run through
// the panels without a gap, 0 to 13, 14 to 55, 56 to 65 and 66, so the base of each table depends
// on the size of those before it. Panels are moved into the definition in tab order, and the
// definition goes to the catalogue last.
void addWorksheet20(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 20;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 8595;
    d.collapsedHeight = 1815;
    // 7 * 2 + 6 * 7 + 5 * 2 + 1 = 14 + 42 + 10 + 1 = 67. A row or column added to one table
    // changes this total and the base index and focusBox of the panels that follow.
    d.boxCount = 67;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.panelRefresh = true;
    d.wordLeft = 30;
    d.wordTop = 30;
    d.importLeft = 420;
    d.importTop = 30;
    d.topic = QStringLiteral("Η αττική κόρη");

    // Panel 0: seven rows, the date txt(2r) on the left and the title txt(2r + 1) on the right.
    WorksheetPanel dating;
    dating.tabCaption = QStringLiteral("1. χρονολόγηση αττικής κόρης");
    dating.tabLeft = 1830;
    // The four tabs share the same left edge and stand 360 apart: 60, 420, 780 and 1140.
    dating.tabTop = 60;
    dating.width = 8415;
    dating.height = 4170;
    // d.collapsedHeight + 30 + the panel height: 1815 + 30 + 4170 = 6015. The other panels are
    // worked out the same way, so a new collapsed height means new open heights in all four.
    dating.openHeight = 6015;
    dating.focusBox = 0;
    dating.labels = {
        { .text = QStringLiteral("1. χρονολόγηση αττικής κόρης"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975,
            .handCursor = true },
        { .text
            = QStringLiteral("Η αρχαϊκή κόρη εξελίσσεται κατά τον 7ο και τον 6ο αιώνα π.Χ. πλησιάζοντας όλο "
                             "και περισσότερο το φυσικό ανθρώπινο σώμα. Συμπλήρωσε τον πίνακα σύμφωνα με τη "
                             "χρονολόγηση των αγαλμάτων κορών από την Αττική (πηγές I έως VII)."),
            .left = 135,
            .top = 330,
            .width = 8145 },
        { .text = QStringLiteral("χρονολογία"),
            .left = 135,
            .top = 960,
            .font = WorksheetFont::Bold825,
            .handCursor = true },
        { .text = QStringLiteral("τίτλος γλυπτού"),
            .left = 2760,
            .top = 960,
            .font = WorksheetFont::Bold825,
            .handCursor = true },
    };
    for (int row = 0; row < 7; ++row) {
        // A step of 405 with boxes 375 high leaves 30 between rows. The seventh row starts at 1200
        // + 405 * 6 = 3630 and ends at 4005, within the panel height of 4170.
        const int top = 1200 + 405 * row;
        // The row number is counted from 0 in the index and from 1 in the label: row 6 gives boxes
        // 12 and 13 and the text "7ο γλυπτό".
        dating.boxes.push_back({ .index = 2 * row,
            .left = 135,
            .top = top,
            .width = 2505,
            .height = 375,
            .scrollBar = false,
            .documentLabel = QStringLiteral("%1ο γλυπτό - χρονολογία").arg(row + 1) });
        dating.boxes.push_back({ .index = 2 * row + 1,
            .left = 2760,
            .top = top,
            .width = 4950,
            .height = 375,
            .scrollBar = false,
            .documentLabel = QStringLiteral("%1ο γλυπτό - τίτλος").arg(row + 1) });
    }
    // The move leaves dating without dependable contents, so anything added to this panel has to
    // come before this line.
    d.panels.push_back(std::move(dating));

    // Panel 1: six features by seven korai; the cell of feature r and kore c is txt(14 + 7r + c).
    WorksheetPanel features;
    features.tabCaption = QStringLiteral("2. χαρακτηριστικά της αττικής κόρης");
    features.tabLeft = 1830;
    features.tabTop = 420;
    features.width = 8415;
    features.height = 4035;
    features.openHeight = 5880;
    features.focusBox = 14;
    features.labels = {
        { .text = QStringLiteral("2. χαρακτηριστικά της αττικής κόρης"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral("Παρατήρησε τις κόρες, ξεκινώντας από την αρχαιότερη, διάκρινε τα κύρια "
                                 "χαρακτηριστικά της καθεμιάς και συμπλήρωσε τον πίνακα."),
            .left = 135,
            .top = 330,
            .width = 8145 },
    };
    // The labels as the panel shows them: the third and fourth break onto two lines; the others wrap
    // only where the face is too wide for the label column.
    const QString featureLabels[] = { QStringLiteral("φύλο"), QStringLiteral("μέγεθος"),
        QStringLiteral("στάση\nσώματος"), QStringLiteral("κόμη-\nχτένισμα"),
        QStringLiteral("πτυχές ενδυμασίας"), QStringLiteral("έκφραση προσώπου") };
    // The same features on one line, for the document labels. They are written out again because
    // the line break stands for a space in the third label but for nothing in the fourth, so no
    // single replacement would turn one array into the other. Both arrays are read with the same
    // row, so keep them in the same order and length.
    const QString featureNames[] = { QStringLiteral("φύλο"), QStringLiteral("μέγεθος"),
        QStringLiteral("στάση σώματος"), QStringLiteral("κόμη-χτένισμα"), QStringLiteral("πτυχές ενδυμασίας"),
        QStringLiteral("έκφραση προσώπου") };
    // The headings repeat the left edge, step and width of the cells. Columns are 925 apart and
    // 885 wide, leaving 40 between them; the seventh ends at 1860 + 925 * 6 + 885 = 8295, within
    // the panel width of 8415.
    for (int column = 0; column < 7; ++column) {
        features.labels.push_back({ .text = QStringLiteral("%1η κόρη").arg(column + 1),
            .left = 1860 + 925 * column,
            .top = 780,
            .width = 885,
            .font = WorksheetFont::Bold825,
            .centred = true });
    }
    for (int row = 0; row < 6; ++row) {
        const int top = 1020 + 495 * row;
        // The row heading starts 30 below the top of its cells and ends at 135 + 1680 = 1815,
        // which is 45 short of the first column.
        features.labels.push_back({ .text = featureLabels[row],
            .left = 135,
            .top = top + 30,
            .width = 1680,
            .font = WorksheetFont::Bold825 });
        for (int column = 0; column < 7; ++column) {
            // For row 2 and column 3 the index is 14 + 14 + 3 = 31, at left 4635 and top 2010,
            // labelled "4η κόρη - στάση σώματος". The number is filled in before the name, since
            // each arg() call replaces the lowest marker left in the string.
            features.boxes.push_back({ .index = 14 + 7 * row + column,
                .left = 1860 + 925 * column,
                .top = top,
                .width = 885,
                .height = 450,
                .scrollBar = false,
                .documentLabel = QStringLiteral("%1η κόρη - %2").arg(column + 1).arg(featureNames[row]) });
        }
    }
    d.panels.push_back(std::move(features));

    // Panel 2: five features, the Delos statue txt(56 + 2r) beside the Attic korai txt(57 + 2r).
    WorksheetPanel evolution;
    evolution.tabCaption = QStringLiteral("3. εξέλιξη της αττικής κόρης");
    evolution.tabLeft = 1830;
    evolution.tabTop = 780;
    evolution.width = 8415;
    evolution.height = 4920;
    evolution.openHeight = 6765;
    evolution.focusBox = 56;
    // Shared by the column heading and the five document labels of that column, so the two cannot
    // drift apart.
    const QString delosStatue = QStringLiteral("κόρη της Νικάνδρης");
    evolution.labels = {
        { .text = QStringLiteral("3. εξέλιξη της αττικής κόρης"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text
            = QStringLiteral("Ένα όρθιο γυναικείο άγαλμα που αφιερώθηκε στη Δήλο γύρω στο 660 π.Χ. είναι "
                             "χαρακτηριστικό δείγμα του δαιδαλικού ρυθμού. Σύγκρινέ το (πηγή VIII) με τις "
                             "αττικές κόρες της αρχαϊκής περιόδου (πηγές I έως VII) και σημείωσε στον πίνακα "
                             "τις ομοιότητες και τις διαφορές."),
            .left = 135,
            .top = 330,
            .width = 8145 },
        { .text = delosStatue,
            .left = 2190,
            .top = 1080,
            .width = 2970,
            .font = WorksheetFont::Bold825,
            .centred = true },
        { .text = QStringLiteral("αττικές κόρες"),
            .left = 5280,
            .top = 1080,
            .width = 2970,
            .font = WorksheetFont::Bold825,
            .centred = true },
    };
    // This table has its own list: it leaves out the first feature of the previous table and has
    // five entries, matching the loop limit below.
    const QString comparedFeatures[]
        = { QStringLiteral("μέγεθος"), QStringLiteral("στάση σώματος"), QStringLiteral("κόμη-χτένισμα"),
              QStringLiteral("πτυχές ενδυμασίας"), QStringLiteral("έκφραση προσώπου") };
    for (int row = 0; row < 5; ++row) {
        // Rows are 705 apart and 660 high. The last starts at 1320 + 705 * 4 = 4140 and ends at
        // 4800, within the panel height of 4920.
        const int top = 1320 + 705 * row;
        evolution.labels.push_back({ .text = comparedFeatures[row],
            .left = 135,
            .top = top + 60,
            .width = 1950,
            .font = WorksheetFont::Bold825 });
        // Two boxes per row give the even indices to the left column and the odd ones to the
        // right. Row 4 gets 64 and 65, which leaves 66 for the last panel.
        evolution.boxes.push_back({ .index = 56 + 2 * row,
            .left = 2190,
            .top = top,
            .width = 2970,
            .height = 660,
            .scrollBar = false,
            .documentLabel = delosStatue + QStringLiteral(" - ") + comparedFeatures[row] });
        evolution.boxes.push_back({ .index = 57 + 2 * row,
            .left = 5280,
            .top = top,
            .width = 2970,
            .height = 660,
            .scrollBar = false,
            .documentLabel = QStringLiteral("αττικές κόρες - ") + comparedFeatures[row] });
    }
    d.panels.push_back(std::move(evolution));

    WorksheetPanel type;
    type.tabCaption = QStringLiteral("4.  ο τύπος της αττικής κόρης");
    type.tabLeft = 1830;
    type.tabTop = 1140;
    type.width = 8415;
    type.height = 1815;
    type.openHeight = 3660;
    type.focusBox = 66;
    type.labels = {
        { .text = QStringLiteral("4. ο τύπος της αττικής κόρης"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text
            = QStringLiteral("Με βάση τις προηγούμενες παρατηρήσεις σου, όρισε τον τύπο της αττικής κόρης."),
            .left = 135,
            .top = 330,
            .width = 8145 },
    };
    // A single writing box, for which scrollBar is left at its default. It ends at 600 + 1095 =
    // 1695, within the panel height of 1815.
    type.boxes = {
        { .index = 66,
            .left = 135,
            .top = 600,
            .width = 8145,
            .height = 1095,
            .documentLabel = QStringLiteral("ο τύπος της αττικής κόρης") },
    };
    d.panels.push_back(std::move(type));

    catalogue.add(std::move(d));
}

} // namespace worksheets
