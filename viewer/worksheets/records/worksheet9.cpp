// Worksheet 9: the economy and pottery of the city (four tabs; the fourth opens a sketch on a
// drawing board).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds a record that mixes two kinds of panel: the first and third collect answers in boxes,
// while the second and fourth have none and send the student to the map or a drawing board.
// Numbering skips the panels without boxes, so boxes 0 to 4 are followed directly by 5 to 8.
// Nothing drawn on the map or the board has a bookmark here, so the export covers the nine boxes
// alone. Panels are copied into the record once complete, and the record is then moved into the
// catalogue.
void addWorksheet9(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 9;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 4740;
    d.collapsedHeight = 1635;
    // Five boxes on the first panel and four on the third. The figure must grow with each added
    // box, because the export and import loops end at boxCount - 1.
    d.boxCount = 9;
    d.hourglassDuringExport = false;
    d.clearChangedAfterImport = true;
    d.topic = QStringLiteral("Η οικονομία και η κεραμεική της πόλης");

    // The open height is 1635 + 5985 + 30 = 7650; the other three tabs follow the same sum with
    // their own panel heights.
    WorksheetPanel growth = tabPanel(QStringLiteral("1. οικονομική ανάπτυξη"), 1200, 30, 4560, 5985, 7650, 0);
    growth.labels = {
        heading(QStringLiteral("1.οικονομική ανάπτυξη")),
        instruction(QStringLiteral("Οι πηγές Ι, ΙΙ, IV και V αναφέρονται σε δύο φαινόμενα που ευνόησαν την "
                                   "οικονομική δραστηριότητα και προσδιορίζουν πότε συνέβησαν."),
            135, 270, 4290),
        instruction(
            QStringLiteral("α) Να ομαδοποιήσεις τις πληροφορίες αυτές ανά θέμα και να δώσεις σε κάθε ομάδα "
                           "έναν χαρακτηριστικό τίτλο."),
            135, 1080, 4290),
        boxHeading(QStringLiteral("τίτλος 1"), 795, 1710),
        boxHeading(QStringLiteral("τίτλος 2"), 2955, 1710),
        instruction(QStringLiteral(
                        "β) Να εξηγήσεις τη σχέση των φαινομένων αυτών με τις οικονομικές δραστηριότητες."),
            135, 4035, 4290),
    };
    // The two title boxes are made as named variables because multiLine has to be changed after
    // the call to box. A title is one line, and a single-line box has no scroll bar.
    WorksheetBox title1 = box(0, 135, 1980, 2085, 375, QStringLiteral("τίτλος 1"));
    title1.multiLine = false;
    WorksheetBox title2 = box(2, 2295, 1980, 2085, 375, QStringLiteral("τίτλος 2"));
    title2.multiLine = false;
    // Numbers run down the columns: title 0 and group 1 on the left, title 2 and group 3 on the
    // right. Bookmarks B1 to B4 follow that order, so each title comes just before its group. The
    // left column ends at 135 + 2085 = 2220, short of the right one at 2295.
    growth.boxes = {
        title1,
        box(1, 135, 2385, 2085, 1500, QStringLiteral("ομάδα 1")),
        title2,
        box(3, 2295, 2385, 2085, 1500, QStringLiteral("ομάδα 2")),
        box(4, 135, 4485, 4245, 1320, QStringLiteral("β) σχέση με τις οικονομικές δραστηριότητες")),
    };
    d.panels.push_back(growth);

    // The answers to this task go on the map, so the panel has no boxes and its focus figure is
    // -1.
    WorksheetPanel trade
        = tabPanel(QStringLiteral("2. εμπορικές επικοινωνίες"), 1200, 330, 4560, 3030, 4695, -1);
    trade.labels = {
        heading(QStringLiteral("2. εμπορικές επικοινωνίες")),
        instruction(
            QStringLiteral("Να αναζητήσεις στη βάση δεδομένων με τη λέξη-κλειδί «επικοινωνίες» αρχαιολογικά "
                           "ευρήματα που μαρτυρούν εμπόριο ανάμεσα στην Κόρινθο και σε άλλη περιοχή.\n"
                           "α) Να σημειώσεις στον χάρτη, με διαφορετικά σύμβολα, από πού προήλθε και πού "
                           "βρέθηκε κάθε εύρημα.\n"
                           "β) Να ενώσεις τα σημεία προέλευσης και άφιξης, σχεδιάζοντας τους εμπορικούς "
                           "δρόμους και την κατεύθυνσή τους."),
            135, 315, 4350),
    };
    d.panels.push_back(trade);

    // The focus box is 5, since the first panel used 0 to 4 and the second used none.
    WorksheetPanel pottery
        = tabPanel(QStringLiteral("3. παραγωγή κεραμεικών"), 1200, 615, 4560, 5190, 6855, 5);
    pottery.labels = {
        heading(QStringLiteral("3. παραγωγή κεραμεικών")),
        instruction(
            QStringLiteral("α) Αφού διαβάσεις το κείμενο του ιστορικού (πηγή ΙΙΙ), να διακρίνεις τις θέσεις "
                           "του ιστορικού από τα επιχειρήματά του και να συμπληρώσεις τα δύο πλαίσια."),
            135, 360, 4290),
        heading(QStringLiteral("θέσεις ιστορικού"), 255, 1170),
        heading(QStringLiteral("επιχειρήματα"), 2625, 1170),
        instruction(
            QStringLiteral("β) Να αναφέρεις τα κορινθιακά ευρήματα στα οποία φαίνονται όσα λέει ο ιστορικός "
                           "για την αγγειογραφία, μαζί με την πληροφορία που επιβεβαιώνει το καθένα."),
            90, 2700, 4380),
        heading(QStringLiteral("ευρήματα"), 615, 3285),
        heading(QStringLiteral("πληροφορίες"), 2580, 3285),
    };
    // Unlike the first panel, these boxes are numbered across the rows: 5 and 6 side by side, then
    // 7 and 8. The columns nearly touch, as 90 + 2175 = 2265 and the right one starts at 2280, so
    // there is hardly room to widen a box.
    pottery.boxes = {
        box(5, 90, 1440, 2175, 1230, QStringLiteral("θέσεις ιστορικού")),
        box(6, 2280, 1440, 2175, 1230, QStringLiteral("επιχειρήματα")),
        box(7, 90, 3555, 2175, 1410, QStringLiteral("ευρήματα")),
        box(8, 2280, 3555, 2175, 1410, QStringLiteral("πληροφορίες")),
    };
    d.panels.push_back(pottery);

    // The only control here is the button below, which is a link and not an answer box, so the
    // focus figure is again -1.
    WorksheetPanel demand = tabPanel(QStringLiteral("4. ζήτηση κεραμεικών"), 1215, 915, 4560, 2445, 4110, -1);
    demand.labels = {
        heading(QStringLiteral("4. ζήτηση κεραμεικών")),
        instruction(
            QStringLiteral("Το κείμενο του ιστορικού εξηγεί τη μεγάλη ζήτηση των κορινθιακών βιοτεχνικών "
                           "προϊόντων (κεραμεικών). Στον χώρο σχεδίασης να συμπληρώσεις τα πλαίσια με τα "
                           "φαινόμενα που εξηγούν τη ζήτηση αυτή και να τα συνδέσεις με βέλη αιτίου και "
                           "αποτελέσματος."),
            135, 360, 4260),
    };
    // A button is not sized to its caption, so width and height must both be given. The section
    // and term fields are left at their defaults because they serve glossary links only. The
    // picture is named without a folder, as it is looked up among the content pictures.
    demand.links = { { .kind = WorksheetLinkKind::DrawingBoard,
        .control = QStringLiteral("Command1"),
        .caption = QStringLiteral("Διάγραμμα"),
        .left = 1305,
        .top = 1890,
        .width = 1635,
        .height = 330,
        .pictureFile = QStringLiteral("P000074.bmp"),
        .boardCaption = QStringLiteral("Σκίτσο") } };
    d.panels.push_back(demand);

    catalogue.add(std::move(d));
}

} // namespace worksheets
