// Worksheet 6: the social crisis of the period (two tabs).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds the record in two parts: a table of short answers, generated row by row in a loop, and a
// panel with one large box for the ranking. The loop counter serves as box number, so the table
// takes boxes 0 to 4 and the second panel has to go on at 5. The finished record is moved into the
// catalogue, which files it by its number.
void addWorksheet6(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 6;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 4725;
    d.collapsedHeight = 1140;
    d.boxCount = 6;
    d.hourglassDuringExport = false;
    d.clearChangedAfterImport = true;
    d.topic = QStringLiteral("Η κοινωνική κρίση της εποχής");

    WorksheetPanel factors
        = tabPanel(QStringLiteral("1. παράγοντες κοινωνικής κρίσης"), 945, 75, 4560, 4875, 6045, 0);
    factors.labels = {
        heading(QStringLiteral("1. παράγοντες κοινωνικής κρίσης")),
        instruction(
            QStringLiteral("Οι πηγές που σου δίνονται αναφέρονται στους παράγοντες που προκάλεσαν την "
                           "κοινωνική κρίση της εποχής. Να εντοπίσεις τους παράγοντες σε κάθε πηγή και να "
                           "τους καταγράψεις απέναντι από την πηγή."),
            135, 330, 4290),
        boxHeading(QStringLiteral("παράγοντες"), 2190, 1485),
    };
    // Five rows, one per source; there is no row for source V.
    const int tops[] = { 1800, 2400, 2985, 3585, 4185 };
    // Read in step with tops: both arrays need one entry for each row the loop visits. Each name
    // is used twice, as the row heading on screen and as the row text in the generated template.
    const QString sources[] = { QStringLiteral("πηγή I"), QStringLiteral("πηγή II"),
        QStringLiteral("πηγή III"), QStringLiteral("πηγή IV"), QStringLiteral("πηγή VI") };
    // The heading sits 135 lower than its box. Row 4, for example, puts πηγή VI at 4185 + 135 =
    // 4320 and makes box 4, whose bookmark is B5, not B6.
    for (int row = 0; row < 5; ++row) {
        factors.labels.push_back(boxHeading(sources[row], 135, tops[row] + 135));
        factors.boxes.push_back(box(row, 1170, tops[row], 3165, 510, sources[row]));
    }
    d.panels.push_back(factors);

    // Takes the focus to box 5, the first number after the table; the open height is 1140 + 3300 +
    // 30 = 4470.
    WorksheetPanel ranking
        = tabPanel(QStringLiteral("2. αξιολογική σειρά παραγόντων"), 945, 450, 4560, 3300, 4470, 5);
    ranking.labels = {
        heading(QStringLiteral("2. αξιολογική σειρά παραγόντων")),
        instruction(
            QStringLiteral("Να κατατάξεις τους παράγοντες της κοινωνικής κρίσης ανάλογα με τη σημασία τους, "
                           "από τον σημαντικότερο στον λιγότερο σημαντικό."),
            135, 270, 4260),
    };
    ranking.boxes = { box(5, 135, 945, 4245, 2175, QStringLiteral("η αξιολογική σειρά των παραγόντων")) };
    d.panels.push_back(ranking);

    catalogue.add(std::move(d));
}

} // namespace worksheets
