// Worksheet 33: the citizen of the deme (two tabs; the second is done on the map).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds the definition of a two-tab worksheet whose four boxes all sit in the first tab. That tab
// has a row of three headed columns and, below it, a full-width box for the second question; the
// other tab holds only a heading and an instruction. A small local lambda makes the column
// headings, and the record helpers make the rest. The button positions for Word and import are not
// set, so they keep the defaults of the definition.
void addWorksheet33(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 33;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 6900;
    d.collapsedHeight = 1170;
    d.boxCount = 4;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.topic = QStringLiteral("Ο δημότης");

    // Both tabs keep the open height 1200 above the panel height: 4920 gives 6120 here and 1065
    // gives 2265 in the second tab.
    WorksheetPanel citizen
        = tabPanel(QStringLiteral("1. οικοδόμηση της έννοιας του δημότη"), 975, 105, 6750, 4920, 6120, 0);
    // Fixes what the three column headings have in common, so that they stay on one line at 810
    // and differ only in text, left and width. The boxes start at 1320, which leaves 510 for a
    // heading that wraps.
    const auto column = [](const QString &text, int left, int width) {
        return WorksheetLabel { .text = text,
            .left = left,
            .top = 810,
            .width = width,
            .font = WorksheetFont::Bold825,
            .centred = true };
    };
    citizen.labels = {
        heading(QStringLiteral("1. οικοδόμηση της έννοιας του δημότη")),
        instruction(
            QStringLiteral("α) Να επισημάνεις τις πληροφορίες της πηγής Ι και να τοποθετήσεις καθεμία, "
                           "ανάλογα με τη σημασία της, στο αντίστοιχο από τα τρία πλαίσια που ακολουθούν."),
            120, 330, 6435),
        column(QStringLiteral("αμφισβήτηση της αξίας της καταγωγής"), 90, 2100),
        column(QStringLiteral("διεύρυνση του σώματος των πολιτών"), 2265, 2100),
        column(QStringLiteral("εκπαίδευση του πολίτη"), 4485, 2010),
        instruction(
            QStringLiteral("β) Με βάση τις παραπάνω πληροφορίες, να εξηγήσεις πώς τα μέτρα του πολιτικού "
                           "άνδρα μετέτρεψαν τον απλό κάτοικο ενός δήμου σε δημότη."),
            120, 2820, 6435),
    };
    // The row is spaced 75 apart: box 0 ends at 90 + 2100 = 2190 and box 1 starts at 2265. The
    // third heading is narrower than its box but shares its centre, 4485 + 1005 = 4440 + 1050 =
    // 5490.
    citizen.boxes = {
        box(0, 90, 1320, 2100, 1440, QStringLiteral("αμφισβήτηση της αξίας της καταγωγής")),
        box(1, 2265, 1320, 2100, 1440, QStringLiteral("διεύρυνση του σώματος των πολιτών")),
        box(2, 4440, 1320, 2100, 1440, QStringLiteral("εκπαίδευση του πολίτη")),
        box(3, 90, 3330, 6435, 1500, QStringLiteral("β) από κάτοικο σε δημότη")),
    };
    d.panels.push_back(citizen);

    // The -1 stands in for a box index because this panel has no boxes.
    WorksheetPanel trittyes = tabPanel(QStringLiteral("2. τριττύες"), 1005, 450, 6750, 1065, 2265, -1);
    trittyes.labels = {
        heading(QStringLiteral("2. τριττύες")),
        instruction(
            QStringLiteral("Στην πηγή ΙΙ (χάρτης) να σημειώσεις με διαφορετικά χρώματα τα όρια των περιοχών "
                           "και των τριττύων της Αττικής, συνδυάζοντας τις πληροφορίες του χάρτη με εκείνες "
                           "της πηγής Ι."),
            135, 300, 6390),
    };
    d.panels.push_back(trittyes);

    catalogue.add(std::move(d));
}

} // namespace worksheets
