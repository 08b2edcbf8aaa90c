// Worksheet 11: the decoration of proto-Corinthian vases (two tabs; two link words open the
// glossary).
#include "viewer/worksheets/records/record_helpers.h"

#include <QPoint>

namespace worksheets {

// Builds the record of a worksheet with two tabs about the same six vases and adds it to the
// catalogue. The vase names are shared by both panels and serve as row headings and as the start
// of the document labels. Each panel is filled by loops over tables of positions, with the row
// number as the index into all of them. Box numbers 0 to 11 belong to the first tab and 12 to 17
// to the second, which together make up the box count.
void addWorksheet11(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 11;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 5625;
    d.collapsedHeight = 1200;
    d.boxCount = 18;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.topic = QStringLiteral("Η διακόσμηση των πρωτοκορινθιακών αγγείων");

    const QString vases[]
        = { QStringLiteral("αγγείο I"), QStringLiteral("αγγείο II"), QStringLiteral("αγγείο III"),
              QStringLiteral("αγγείο IV"), QStringLiteral("αγγείο V"), QStringLiteral("αγγείο VI") };

    WorksheetPanel motifs = tabPanel(QStringLiteral("1. διακόσμηση αγγείων "), 975, 135, 5460, 5550, 6780, 0);
    // The red link words stand in the sentence, where their controls are named.
    motifs.labels = {
        heading(QStringLiteral("1. διακόσμηση αγγείων")),
        instruction(
            QStringLiteral("Να παρατηρήσεις τα διακοσμητικά θέματα των πρωτοκορινθιακών αγγείων και να "
                           "γράψεις για καθένα το είδος του ζωικού ή του φυτικού μοτίβου που το "
                           "διακοσμεί (ζωικά μοτίβα: λιοντάρι, πουλί, ελάφι, αίγαγρος, πάπια, "
                           "{lblSfigga} κ.ά., φυτικά μοτίβα: (π.χ. {lblAnthemio} ρόδακας, λωτός κ.ά.)."),
            45, 360, 5340),
        boxHeading(QStringLiteral("ζωικά μοτίβα"), 1425, 1530),
        boxHeading(QStringLiteral("φυτικά μοτίβα"), 3540, 1530),
    };
    // Box r holds the animal motif and box 6 + r the plant motif of vase r + 1.
    const int leftTops[] = { 1785, 2385, 2970, 3570, 4170, 4755 };
    // Kept apart from the left column because the third row differs: 3000 here against 2970 on the
    // left.
    const int rightTops[] = { 1785, 2385, 3000, 3570, 4170, 4755 };
    // Position of each vase name beside its row. The left edge varies with the numeral, so that
    // "αγγείο III" starts at 90 and "αγγείο I" at 180.
    const QPoint vaseLabels[]
        = { { 180, 1920 }, { 135, 2520 }, { 90, 3105 }, { 75, 3705 }, { 120, 4290 }, { 75, 4890 } };
    for (int row = 0; row < 6; ++row) {
        motifs.labels.push_back(boxHeading(vases[row], vaseLabels[row].x(), vaseLabels[row].y()));
        motifs.boxes.push_back(
            box(row, 960, leftTops[row], 2160, 510, vases[row] + QStringLiteral(" - ζωικό μοτίβο")));
    }
    // A second loop rather than a second push in the first one, so that the boxes go into the list
    // in the order of their numbers, 0 to 11. The column starts at 3120, exactly where the left
    // one ends (960 + 2160).
    for (int row = 0; row < 6; ++row)
        motifs.boxes.push_back(
            box(6 + row, 3120, rightTops[row], 2220, 510, vases[row] + QStringLiteral(" - φυτικό μοτίβο")));
    // Each control name has to match a name in braces in the instruction above, so rename both
    // together. The captions carry their own comma because the sentence has none after the braces.
    motifs.links = {
        { .kind = WorksheetLinkKind::Glossary,
            .control = QStringLiteral("lblSfigga"),
            .caption = QStringLiteral("σφίγγα,"),
            .section = GlossarySection::Places,
            .term = QStringLiteral("Σφίγγα") },
        { .kind = WorksheetLinkKind::Glossary,
            .control = QStringLiteral("lblAnthemio"),
            .caption = QStringLiteral("ανθέμιο,"),
            .section = GlossarySection::Places,
            .term = QStringLiteral("Ανθέμιο") },
    };
    d.panels.push_back(motifs);

    WorksheetPanel east
        = tabPanel(QStringLiteral("2. ανατολικές επιδράσεις στη διακόσμηση"), 975, 450, 5460, 5355, 6585, 12);
    east.labels = {
        heading(QStringLiteral("2.ανατολικές επιδράσεις στη διακόσμηση")),
        instruction(
            QStringLiteral("Να παρατηρήσεις τα διακοσμητικά θέματα των πρωτοκορινθιακών αγγείων και να "
                           "εντοπίσεις τα αντικείμενα της ανατολικής τέχνης που επηρέασαν τους Κορίνθιους "
                           "αγγειογράφους· πληροφορίες δίνει η πηγή VII."),
            45, 360, 5160),
        boxHeading(QStringLiteral("αντικείμενα της ανατολικής τέχνης"), 1478, 1665),
    };
    // An even step of 540 with boxes 510 high leaves 30 between rows; the last box ends at 5190,
    // inside the panel height of 5355.
    const int eastTops[] = { 1980, 2520, 3060, 3600, 4140, 4680 };
    // The same staggered left edges as on the first tab, each 30 further left, since the boxes
    // here begin at 900 instead of 960.
    const QPoint eastLabels[]
        = { { 150, 2145 }, { 105, 2685 }, { 60, 3225 }, { 45, 3765 }, { 90, 4305 }, { 45, 4845 } };
    for (int row = 0; row < 6; ++row) {
        east.labels.push_back(boxHeading(vases[row], eastLabels[row].x(), eastLabels[row].y()));
        // The numbers go on after the twelve boxes of the first tab: row 0 is box 12, the focus
        // box of this panel, and row 5 is box 17.
        east.boxes.push_back(
            box(12 + row, 900, eastTops[row], 4380, 510, vases[row] + QStringLiteral(" - αντικείμενα")));
    }
    d.panels.push_back(east);

    catalogue.add(std::move(d));
}

} // namespace worksheets
