// Worksheet 25: the wealth of Attica (three tabs; the three title boxes select their whole text
// when they take the focus).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds a three-tab worksheet whose first tab is a table of three categories, each with a title
// box and a content box. The other two tabs ask for one longer answer each. Boxes are numbered
// across all the tabs, and the list of boxes that select their text on focus refers to those
// numbers, so renumbering the table means changing that list too.
void addWorksheet25(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 25;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 7185;
    d.collapsedHeight = 1530;
    d.boxCount = 8;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    // These are the title boxes of the first panel. The content boxes 3 to 5 and the long answers
    // 6 and 7 are left out.
    d.selectAllOnFocus = { 0, 1, 2 };
    d.wordLeft = 60;
    d.wordTop = 90;
    d.importLeft = 450;
    d.importTop = 90;
    d.topic = QStringLiteral("Ο πλούτος της Αττικής");

    WorksheetPanel kinds = tabPanel(QStringLiteral("1. είδη πλούτου Αττικής"), 900, 60, 6990, 3720, 5280, 0);
    // The three category headings stand above the columns, while "Τίτλος:" sits at the far left,
    // level with the row of title boxes.
    kinds.labels = {
        heading(QStringLiteral("1. είδη πλούτου Αττικής")),
        instruction(
            QStringLiteral("Οι πηγές Ι και ΙΙ αναφέρονται στον πλούτο της αττικής γης.\n"
                           "α) Να επισημάνεις τις σχετικές πληροφορίες και να τις συγκεντρώσεις σε "
                           "κατηγορίες.\n"
                           "β) Να δώσεις σε κάθε κατηγορία έναν τίτλο που να δηλώνει το είδος του πόρου της "
                           "αττικής γης."),
            135, 360, 6675),
        boxHeading(QStringLiteral("Κατηγορία 1"), 1140, 1200),
        boxHeading(QStringLiteral("Κατηγορία 2"), 3210, 1200),
        boxHeading(QStringLiteral("Κατηγορία 3"), 5310, 1200),
        boxHeading(QStringLiteral("Τίτλος:"), 0, 1590),
    };
    // Numbered by row and not by column: titles are 0 to 2 and contents 3 to 5, so category 2 owns
    // boxes 1 and 4. The columns are 2100 apart and the boxes 1995 wide, which leaves a gap of
    // 105.
    kinds.boxes = {
        box(0, 675, 1440, 1995, 555, QStringLiteral("Κατηγορία 1 - τίτλος")),
        box(1, 2775, 1440, 1995, 570, QStringLiteral("Κατηγορία 2 - τίτλος")),
        box(2, 4875, 1440, 1995, 570, QStringLiteral("Κατηγορία 3 - τίτλος")),
        box(3, 660, 2070, 1995, 1500, QStringLiteral("Κατηγορία 1 - περιεχόμενο")),
        box(4, 2760, 2070, 1995, 1500, QStringLiteral("Κατηγορία 2 - περιεχόμενο")),
        box(5, 4860, 2070, 1995, 1500, QStringLiteral("Κατηγορία 3 - περιεχόμενο")),
    };
    d.panels.push_back(kinds);

    // The final 6 is the sheet-wide index of this panel's box, following the six of the table.
    WorksheetPanel mines
        = tabPanel(QStringLiteral("2. χρόνος εκμετάλλευσης Λαυρίου"), 900, 330, 6990, 2775, 4335, 6);
    mines.labels = {
        heading(QStringLiteral("2. χρόνος εκμετάλλευσης Λαυρίου"), 135, 0),
        instruction(
            QStringLiteral("Οι πηγές ΙΙΙ έως V αναφέρουν πότε έγινε η εκμετάλλευση των μεταλλείων του "
                           "Λαυρίου.\n"
                           "α) Να διασταυρώσεις τη χρονολόγηση που δίνουν οι τρεις πηγές.\n"
                           "β) Να επιλέξεις την πιο αξιόπιστη πηγή και να αιτιολογήσεις την επιλογή σου."),
            135, 315, 6720),
    };
    mines.boxes = { box(6, 90, 1140, 6765, 1500, QStringLiteral("η χρονολόγηση των μεταλλείων")) };
    d.panels.push_back(mines);

    // Held in one variable because the tab caption and the panel heading use the same wording.
    const QString peninsula = QStringLiteral("3. η Αττική, πλούσια χερσόνησος προς την καρδιά του Αιγαίου");
    WorksheetPanel heart = tabPanel(peninsula, 900, 607, 6990, 2490, 4050, 7);
    // Set only on this tab, which has the longest caption of the three; the heading below likewise
    // gets an explicit width.
    heart.tabWidth = 5280;
    heart.labels = {
        heading(peninsula, 135, 0, 6525),
        instruction(QStringLiteral("Λαμβάνοντας υπόψη όλες τις πληροφορίες των πηγών και των χαρτών και τις "
                                   "απαντήσεις που έχεις ήδη δώσει, να αιτιολογήσεις την ιστορική άποψη που "
                                   "διατυπώνει ο τίτλος αυτής της εργασίας."),
            135, 315, 6705),
    };
    heart.boxes = { box(7, 60, 930, 6795, 1440, QStringLiteral("η αιτιολόγηση")) };
    d.panels.push_back(heart);

    catalogue.add(std::move(d));
}

} // namespace worksheets
