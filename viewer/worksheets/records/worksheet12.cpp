// Worksheet 12: proto-Corinthian vase painting (four tabs).
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds the record of a worksheet with four tabs and adds it to the catalogue. The panels are
// made one after another, each with its tab position, sizes, labels and boxes, and then moved into
// the definition, so a panel has to be finished before its push_back. Three panels are written out
// in full; the second is filled by a loop over three periods. Box numbers run through the whole
// worksheet, 0 to 2, 3 to 8, 9 and 10, so adding a box to one tab shifts the numbers and focus
// boxes of the tabs after it.
void addWorksheet12(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 12;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 5460;
    d.collapsedHeight = 1635;
    // The sum over the tabs: 3 + 6 + 1 + 1. It is a plain number, so it has to follow any change
    // to the box lists.
    d.boxCount = 11;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.wordLeft = 30;
    d.wordTop = 30;
    d.importLeft = 420;
    d.importTop = 30;
    d.topic = QStringLiteral("Η κορινθιακή αγγειογραφία");

    WorksheetPanel techniques;
    techniques.tabCaption = QStringLiteral("1. τεχνικές αγγειογραφίας");
    techniques.tabLeft = 1350;
    // The four tabs are stacked with a step of 300: 60, 360, 660 and 960.
    techniques.tabTop = 60;
    techniques.width = 5280;
    techniques.height = 4560;
    // Panel height plus 1665, which is the collapsed height of 1635 and another 30. The same sum
    // holds for the other three panels, for example 2040 + 1665 = 3705 on the third, so a new
    // panel height needs a new open height.
    techniques.openHeight = 6225;
    techniques.focusBox = 0;
    techniques.labels = {
        { .text = QStringLiteral("1. τεχνικές αγγειογραφίας"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Τα αγγεία των πηγών I έως XI είναι διακοσμημένα με δύο τεχνικές, την τεχνική του "
              "περιγράμματος και την τεχνική του μελανόμορφου ρυθμού."),
            .left = 135,
            .top = 330,
            .width = 4980 },
        { .text = QStringLiteral(
              "α) Αφού διαβάσεις την πηγή XII, ταξινόμησε τα αγγεία ανάλογα με την τεχνική τους."),
            .left = 135,
            .top = 990,
            .width = 4980 },
        { .text = QStringLiteral("τεχνική του περιγράμματος"),
            .left = 135,
            .top = 1440,
            .width = 2430,
            .font = WorksheetFont::Bold825 },
        { .text = QStringLiteral("τεχνική του μελανόμορφου ρυθμού"),
            .left = 2685,
            .top = 1440,
            .width = 2430,
            .font = WorksheetFont::Bold825 },
        { .text = QStringLiteral("β) Ποια τεχνική αποδίδει πιο ρεαλιστικά τις παραστάσεις και γιατί;"),
            .left = 135,
            .top = 3000,
            .width = 4980 },
    };
    // The first two boxes stand side by side under their headings and the third runs across both:
    // 135 + 2430 = 2565, a gap of 120, then 2685 + 2430 = 5115, which is also 135 + 4980.
    // Multi-line and scroll bar are not named, so they keep the defaults of WorksheetBox.
    techniques.boxes = {
        { .index = 0,
            .left = 135,
            .top = 1860,
            .width = 2430,
            .height = 1035,
            .documentLabel = QStringLiteral("α) τεχνική του περιγράμματος") },
        { .index = 1,
            .left = 2685,
            .top = 1860,
            .width = 2430,
            .height = 1035,
            .documentLabel = QStringLiteral("α) τεχνική του μελανόμορφου ρυθμού") },
        { .index = 2,
            .left = 135,
            .top = 3450,
            .width = 4980,
            .height = 975,
            .documentLabel = QStringLiteral("β) η πιο ρεαλιστική τεχνική") },
    };
    d.panels.push_back(std::move(techniques));

    WorksheetPanel motifs;
    motifs.tabCaption = QStringLiteral("2.  θεματολογία διακόσμησης");
    motifs.tabLeft = 1350;
    motifs.tabTop = 360;
    motifs.width = 5280;
    motifs.height = 5145;
    motifs.openHeight = 6810;
    // The number of the first box on this panel, in the numbering of the whole worksheet and not
    // of the panel. It equals the 3 in the index formula of the loop below.
    motifs.focusBox = 3;
    motifs.labels = {
        { .text = QStringLiteral("2. θεματολογία διακόσμησης"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Αφού μελετήσεις τα αγγεία (πηγές I έως XI και XIII έως XVIII), κατέγραψε τα είδη "
              "των διακοσμητικών θεμάτων που κυριαρχούν σε κάθε ομάδα."),
            .left = 135,
            .top = 330,
            .width = 4980 },
    };
    // One group per period: the period over two boxes, the vases (left) and their motifs (right).
    const QString periods[] = {
        QStringLiteral("πρώιμη πρωτοκορινθιακή περίοδος (720- 690 π.Χ.)"),
        QStringLiteral("μέση και ύστερη πρωτοκορινθιακή περίοδος (690- 670 π.Χ.) και (650- 640 π.Χ.)"),
        QStringLiteral("κορινθιακή περίοδος (620-540 π.Χ.)"),
    };
    // Shorter names for the document labels, without the dates. They are read with the same group
    // number as the list above, so both lists need the same order and length.
    const QString periodNames[] = { QStringLiteral("πρώιμη πρωτοκορινθιακή"),
        QStringLiteral("μέση και ύστερη πρωτοκορινθιακή"), QStringLiteral("κορινθιακή") };
    for (int group = 0; group < 3; ++group) {
        // The groups start at 1000, 2355 and 3710. Within a group the boxes begin 630 down and are
        // 690 high, so they end at 1320 and leave 35 before the next group. The last one ends at
        // 5030, inside the panel height of 5145.
        const int top = 1000 + 1355 * group;
        motifs.labels.push_back({ .text = periods[group],
            .left = 135,
            .top = top,
            .width = 4980,
            .font = WorksheetFont::Bold825 });
        motifs.labels.push_back({ .text = QStringLiteral("αγγεία"),
            .left = 135,
            .top = top + 420,
            .font = WorksheetFont::Bold825 });
        motifs.labels.push_back({ .text = QStringLiteral("είδη διακοσμητικών θεμάτων"),
            .left = 1830,
            .top = top + 420,
            .font = WorksheetFont::Bold825 });
        // Two numbers per group, the vases odd and the motifs even: group 0 has boxes 3 and 4,
        // group 1 has 5 and 6, group 2 has 7 and 8. The third tab carries on with 9.
        motifs.boxes.push_back({ .index = 3 + 2 * group,
            .left = 135,
            .top = top + 630,
            .width = 1605,
            .height = 690,
            .documentLabel = periodNames[group] + QStringLiteral(" - αγγεία") });
        // Starts 90 after the left box ends (135 + 1605 = 1740) and reaches 5115, the right edge
        // of the period heading above.
        motifs.boxes.push_back({ .index = 4 + 2 * group,
            .left = 1830,
            .top = top + 630,
            .width = 3285,
            .height = 690,
            .documentLabel = periodNames[group] + QStringLiteral(" - διακοσμητικά θέματα") });
    }
    // The panel is moved, not copied, so its labels and boxes must not be read through the local
    // variable after this.
    d.panels.push_back(std::move(motifs));

    WorksheetPanel evolution;
    evolution.tabCaption = QStringLiteral("3. εξέλιξη θεματολογίας");
    evolution.tabLeft = 1350;
    evolution.tabTop = 660;
    evolution.width = 5280;
    evolution.height = 2040;
    evolution.openHeight = 3705;
    // The single box of this panel, which follows the six of the second tab.
    evolution.focusBox = 9;
    evolution.labels = {
        { .text = QStringLiteral("3. εξέλιξη θεματολογίας"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral("Παρουσίασε πώς αλλάζουν τα θέματα της διακόσμησης στις τρεις περιόδους της "
                                 "κορινθιακής κεραμικής."),
            .left = 135,
            .top = 330,
            .width = 4980 },
    };
    // The box ends at 780 + 1125 = 1905. A taller box needs a larger panel height and, with it, a
    // larger open height.
    evolution.boxes = {
        { .index = 9,
            .left = 135,
            .top = 780,
            .width = 4980,
            .height = 1125,
            .documentLabel = QStringLiteral("εξέλιξη της θεματολογίας") },
    };
    d.panels.push_back(std::move(evolution));

    WorksheetPanel innovations;
    innovations.tabCaption = QStringLiteral("4. καινοτομίες");
    innovations.tabLeft = 1365;
    innovations.tabTop = 960;
    innovations.width = 5280;
    innovations.height = 2445;
    innovations.openHeight = 4110;
    innovations.focusBox = 10;
    innovations.labels = {
        { .text = QStringLiteral("4. καινοτομίες"), .left = 135, .top = 45, .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral("Με βάση τις προηγούμενες εργασίες, συνόψισε τις καινοτομίες που έφερε η "
                                 "πρωτοκορινθιακή κεραμική στην αρχαϊκή αγγειογραφία."),
            .left = 135,
            .top = 330,
            .width = 4980 },
    };
    // The last box of the worksheet: its number is the box count less one.
    innovations.boxes = {
        { .index = 10,
            .left = 135,
            .top = 990,
            .width = 4980,
            .height = 1305,
            .documentLabel = QStringLiteral("καινοτομίες της πρωτοκορινθιακής κεραμικής") },
    };
    d.panels.push_back(std::move(innovations));

    catalogue.add(std::move(d));
}

} // namespace worksheets
