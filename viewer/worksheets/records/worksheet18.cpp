// Worksheet 18: the red-figure style (three tabs; a link word opens the glossary).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds the record of a three-tab worksheet and moves it into the catalogue once its panels are
// complete. Panel positions and sizes are fixed numbers, and the answer boxes are numbered in one
// run through the panels: 0 to 4, 5 to 7, then 8. The first panel also carries a glossary link,
// which is tied to a marker inside one of its instruction texts by the control name.
void addWorksheet18(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 18;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 5715;
    d.collapsedHeight = 1455;
    // Five, three and one boxes in the three panels. The indices passed to box() have to cover 0
    // to 8 with no gap or repeat to agree with this total.
    d.boxCount = 9;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.wordLeft = 30;
    d.wordTop = 90;
    d.importLeft = 420;
    d.importTop = 90;
    d.topic = QStringLiteral("Ο ερυθρόμορφος ρυθμός στην αττική αγγειογραφία");

    // 7215 is d.collapsedHeight + 30 + the panel height: 1455 + 30 + 5730. The other two panels
    // follow the same sum, so a change to the collapsed height touches all three open heights.
    WorksheetPanel technique
        = tabPanel(QStringLiteral("1. νέα τεχνική αγγειογραφίας"), 1095, 60, 5520, 5730, 7215, 0);
    // The blanks between the guillemets are where the red link word stands; the lines are broken
    // by hand so that the blanks stay under the word.
    technique.labels = {
        heading(QStringLiteral("1. νέα τεχνική αγγειογραφίας"), 120, 0),
        instruction(QStringLiteral("Η πηγή αναφέρει τον ζωγράφο στον οποίο αποδίδεται η εισαγωγή του "
                                   "ερυθρόμορφου ρυθμού στην αγγειογραφία.\n"
                                   "α) Να παρατηρήσεις τις δύο όψεις του αμφορέα του, του «{Label1}» "
                                   "αγγείου, και να γράψεις ποια όψη ακολουθεί τον μελανόμορφο και ποια τον "
                                   "ερυθρόμορφο ρυθμό (πηγή Ι)."),
            105, 315, 4620),
        boxHeading(QStringLiteral("όψη Α"), 1140, 1770),
        boxHeading(QStringLiteral("όψη Β"), 3795, 1770),
        instruction(QStringLiteral("β) Να γράψεις τα ιδιαίτερα χαρακτηριστικά του ερυθρόμορφου ρυθμού."), 105,
            2670, 4920),
        instruction(
            QStringLiteral("γ) Συγκρίνοντας τους δύο ρυθμούς στις όψεις των δίγλωσσων αγγείων που έχεις "
                           "στη διάθεσή σου (πηγές Ι έως VI), να πεις ποιος ρυθμός επιτρέπει στον ζωγράφο "
                           "να αποδώσει πιο ρεαλιστικά τις λεπτομέρειες και τους όγκους των μορφών, και "
                           "γιατί."),
            105, 3690, 5295),
        boxHeading(QStringLiteral("μελανόμορφος ρυθμός"), 420, 4680),
        boxHeading(QStringLiteral("ερυθρόμορφος ρυθμός"), 3090, 4680),
    };
    // Boxes 0 and 1 answer part α, box 2 part β, and boxes 3 and 4 part γ; the label prefixes
    // repeat those letters because the labels must tell the parts apart without the instructions
    // beside them. Paired boxes stand 30 apart: box 0 ends at 105 + 2625 = 2730 and box 1 starts
    // at 2760.
    technique.boxes = {
        box(0, 105, 2025, 2625, 555, QStringLiteral("α) όψη Α")),
        box(1, 2760, 2025, 2625, 555, QStringLiteral("α) όψη Β")),
        box(2, 90, 3090, 5295, 555, QStringLiteral("β) χαρακτηριστικά του ερυθρόμορφου ρυθμού")),
        box(3, 120, 4995, 2625, 555, QStringLiteral("γ) μελανόμορφος ρυθμός")),
        box(4, 2775, 4995, 2625, 555, QStringLiteral("γ) ερυθρόμορφος ρυθμός")),
    };
    // The control name must stay the same as the {Label1} marker in the first instruction. The
    // caption is in the genitive to fit that sentence, while the term is the nominative form, so
    // the two strings differ on purpose and cannot be merged.
    technique.links = { { .kind = WorksheetLinkKind::Glossary,
        .control = QStringLiteral("Label1"),
        .caption = QStringLiteral("δίγλωσσου"),
        .section = GlossarySection::Notions,
        .term = QStringLiteral("Δίγλωσσος") } };
    d.panels.push_back(technique);

    // The last argument is 5 because the first panel uses up boxes 0 to 4. The open height is 1455
    // + 30 + 4275 = 5760.
    WorksheetPanel subjects
        = tabPanel(QStringLiteral("2. θεματολογία αγγειογραφίας"), 1095, 375, 5520, 4275, 5760, 5);
    subjects.labels = {
        heading(QStringLiteral("2. θεματολογία αγγειογραφίας")),
        instruction(
            QStringLiteral("α) Να παρατηρήσεις τα αρχαϊκά αττικά αγγεία (πηγές VII έως XXVI) και, με τη "
                           "βοήθεια των επεξηγηματικών κειμένων, να τα κατατάξεις ανάλογα με το θέμα των "
                           "παραστάσεών τους."),
            180, 450, 5250),
        boxHeading(QStringLiteral("μυθολογικές σκηνές"), 555, 1110),
        boxHeading(QStringLiteral("σκηνές καθημερινής ζωής"), 2947, 1110),
        instruction(
            QStringLiteral("β) Σε ποια κατηγορία αγγείων φρόντισαν οι ζωγράφοι να γράψουν τα ονόματα των "
                           "μορφών που εικονίζονται, και γιατί;"),
            135, 2670, 4920),
    };
    // The two upper boxes end at 1425 + 1185 = 2610, just above the part β instruction at 2670.
    // Making them taller means moving that instruction and box 7 down, and raising both panel
    // heights.
    subjects.boxes = {
        box(5, 135, 1425, 2625, 1185, QStringLiteral("α) μυθολογικές σκηνές")),
        box(6, 2790, 1425, 2625, 1185, QStringLiteral("α) σκηνές καθημερινής ζωής")),
        box(7, 120, 3060, 5295, 1065, QStringLiteral("β) τα ονόματα των μορφών")),
    };
    d.panels.push_back(subjects);

    WorksheetPanel painters
        = tabPanel(QStringLiteral("3. ονόματα αγγειογράφων"), 1095, 720, 5520, 2985, 4470, 8);
    painters.labels = {
        heading(QStringLiteral("3. ονόματα αγγειογράφων"), 90, 45),
        instruction(
            QStringLiteral("Πολλά αρχαϊκά αττικά αγγεία διασώζουν όχι μόνο τα ονόματα των μορφών που "
                           "εικονίζονται αλλά και των ίδιων των ζωγράφων. Τι συμπέρασμα μπορούμε να βγάλουμε "
                           "από αυτή την καινοτομία;"),
            90, 390, 5295),
    };
    // Box 8 is the last index, one less than d.boxCount. It ends at 1230 + 1635 = 2865, inside the
    // panel height of 2985.
    painters.boxes = { box(8, 105, 1230, 5295, 1635, QStringLiteral("συμπέρασμα")) };
    d.panels.push_back(painters);

    catalogue.add(std::move(d));
}

} // namespace worksheets
