// Worksheet 28: the social classes (one tab).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds a one-tab worksheet with four tasks, stacked from α to δ. The first and last have a box
// across the panel, while the two in the middle have a pair of boxes side by side under their own
// headings. Positions are written out one by one, so a change in the height of one task has to be
// carried down through the rest.
void addWorksheet28(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 28;
    d.caption = QStringLiteral("Εργασία");
    d.shape = WorksheetShape::Tabbed;
    d.width = 6300;
    d.collapsedHeight = 945;
    d.boxCount = 6;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.wordLeft = 30;
    d.wordTop = 60;
    d.importLeft = 420;
    d.importTop = 60;
    d.topic = QStringLiteral("Η διαφοροποίηση των κοινωνικών τάξεων");

    WorksheetPanel classes
        = tabPanel(QStringLiteral("διαφοροποίηση κοινωνικών τάξεων"), 1320, 165, 6135, 5415, 6390, 0);
    // The labels are listed in reading order, and each pair of column headings follows the
    // instruction it belongs to.
    classes.labels = {
        heading(QStringLiteral("διαφοροποίηση κοινωνικών τάξεων"), 135, 60),
        instruction(
            QStringLiteral("α) Να επισημάνεις στις πηγές Ι και ΙΙ τα δύο κριτήρια διαχωρισμού των τάξεων"),
            105, 330, 5910),
        instruction(QStringLiteral("β) Να αντιστοιχίσεις κάθε τάξη με τα δικαιώματά της."), 120, 1410, 5910),
        boxHeading(QStringLiteral("τάξεις"), 1300, 1650),
        boxHeading(QStringLiteral("δικαιώματα"), 3993, 1650),
        instruction(
            QStringLiteral("γ) Να κατατάξεις τις τάξεις σε ανώτερες και κατώτερες."), 120, 2730, 5910),
        boxHeading(QStringLiteral("ανώτερες τάξεις"), 825, 2970),
        boxHeading(QStringLiteral("κατώτερες τάξεις"), 3690, 2970),
        instruction(QStringLiteral("δ) Να αιτιολογήσεις το διαχωρισμό των τάξεων σε ανώτερες και κατώτερες."),
            150, 4170, 5910),
    };
    // Boxes 1 and 2 form the pair for β, 3 and 4 the pair for γ. The left box of a pair ends at
    // 150 + 2900 = 3050 and the right one starts at 3060, so there is hardly any room to widen
    // them.
    classes.boxes = {
        box(0, 135, 585, 5865, 795, QStringLiteral("α) τα κριτήρια διαχωρισμού")),
        box(1, 150, 1890, 2900, 765, QStringLiteral("β) τάξεις")),
        box(2, 3060, 1890, 2900, 765, QStringLiteral("β) δικαιώματα")),
        box(3, 150, 3240, 2900, 795, QStringLiteral("γ) ανώτερες τάξεις")),
        box(4, 3060, 3240, 2900, 795, QStringLiteral("γ) κατώτερες τάξεις")),
        box(5, 150, 4470, 5805, 795, QStringLiteral("δ) αιτιολόγηση")),
    };
    d.panels.push_back(classes);

    catalogue.add(std::move(d));
}

} // namespace worksheets
