// Worksheet 17: Attic vase painting (two tabs).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds the record of a two-tab worksheet in a local definition and hands it to the catalogue at
// the end. The general settings come first; then each panel gets its labels and answer boxes and
// is copied into d. Box numbers run on across both panels, 0 to 5 and then 6 to 8, so adding a box
// to the first panel shifts the numbers of the second.
void addWorksheet17(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 17;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 5655;
    d.collapsedHeight = 1260;
    // Six boxes in the first panel plus three in the second. This number is kept by hand, so
    // change it together with the loops below.
    d.boxCount = 9;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.topic = QStringLiteral("Η αττική αγγειογραφία της αρχαϊκής εποχής");

    const QString vases[]
        = { QStringLiteral("αγγείο I"), QStringLiteral("αγγείο II"), QStringLiteral("αγγείο III") };
    // The open height 5430 is d.collapsedHeight + 30 + the panel's own 4140, so a taller panel
    // needs both figures raised. The last argument, 0, is the index of the panel's first box.
    WorksheetPanel motifs
        = tabPanel(QStringLiteral("1. διακόσμηση αγγείων "), 1245, 165, 5460, 4140, 5430, 0);
    motifs.labels = {
        heading(QStringLiteral("1. διακόσμηση αγγείων")),
        instruction(
            QStringLiteral("Οι Αθηναίοι αγγειογράφοι της αρχαϊκής εποχής, επηρεασμένοι από τους Κορίνθιους "
                           "συναδέλφους τους, εισήγαγαν στην τέχνη τους ανατολίζοντα ζωικά και φυτικά μοτίβα "
                           "κατά την πρωτοαττική περίοδο (700-630 π.Χ.). Να παρατηρήσεις τη διακόσμηση "
                           "πρωτοαττικών αγγείων και να σημειώσεις το είδος του ζωικού ή του φυτικού μοτίβου "
                           "σε καθένα (πηγές Ι έως ΙΙΙ)."),
            120, 390, 5130),
        boxHeading(QStringLiteral("φυτικά μοτίβα"), 1365, 1950),
        boxHeading(QStringLiteral("ζωικά μοτίβα"), 3645, 1950),
    };
    // Box r holds the plant motif and box 3 + r the animal motif of vase r + 1.
    const int tops[] = { 2265, 2865, 3450 };
    // Each entry is 135 more than its partner in tops, which keeps the vase name level with its
    // row of boxes. Move the two arrays together.
    const int labelTops[] = { 2400, 3000, 3585 };
    for (int row = 0; row < 3; ++row) {
        motifs.labels.push_back(boxHeading(vases[row], 30, labelTops[row]));
        motifs.boxes.push_back(
            box(row, 900, tops[row], 2220, 510, vases[row] + QStringLiteral(" - φυτικό μοτίβο")));
    }
    // A loop of its own keeps the list in index order, 0 to 5; one shared loop would give 0, 3, 1,
    // 4, 2, 5. The left edge 3120 is 900 + 2220, so the two columns touch.
    for (int row = 0; row < 3; ++row)
        motifs.boxes.push_back(
            box(3 + row, 3120, tops[row], 2220, 510, vases[row] + QStringLiteral(" - ζωικό μοτίβο")));
    // This copies the panel, so changes made to motifs after this point would not reach d.
    d.panels.push_back(motifs);

    WorksheetPanel technique
        = tabPanel(QStringLiteral("2. τεχνική αγγειογραφίας"), 1245, 480, 5460, 4605, 5895, 6);
    const QString kinds[] = { QStringLiteral("αγγεία διακοσμημένα με βάση την τεχνική του περιγράμματος"),
        QStringLiteral("αγγεία διακοσμημένα με βάση την τεχνική της χάραξης"),
        QStringLiteral("αγγεία μελανόμορφου ρυθμού") };
    const int kindTops[] = { 1470, 2655, 3570 };
    const int boxTops[] = { 2016, 2925, 3870 };
    technique.labels = {
        heading(QStringLiteral("2. τεχνική αγγειογραφίας")),
        instruction(
            QStringLiteral("Τον μελανόμορφο ρυθμό τον υιοθέτησαν οι Αθηναίοι αγγειογράφοι περίπου εξήντα "
                           "χρόνια αφότου τον ανακάλυψαν οι Κορίνθιοι κεραμείς. Να διαβάσεις το κείμενο "
                           "(πηγή IV) και να κατατάξεις τα αρχαϊκά αττικά αγγεία σύμφωνα με τα "
                           "χαρακτηριστικά που ακολουθούν (πηγές Ι έως ΙΙΙ και V έως Χ)."),
            45, 360, 5220),
    };
    for (int row = 0; row < 3; ++row) {
        technique.labels.push_back(boxHeading(kinds[row], 120, kindTops[row], 5220));
        technique.boxes.push_back(box(6 + row, 120, boxTops[row], 5220, 570, kinds[row]));
    }
    d.panels.push_back(technique);

    catalogue.add(std::move(d));
}

} // namespace worksheets
