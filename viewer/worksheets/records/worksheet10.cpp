// Worksheet 10: the growth of the city-state (two tabs; the second holds a small diagram).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds the record of a worksheet with two tabs and adds it to the catalogue. The first panel
// pairs two questions with two boxes; the second lays bordered labels and one box out as a diagram
// of two columns, with a further question below. Box numbers run on from one panel to the next, 0
// and 1 and then 2 and 3, and each panel gives its own first box the focus. The panels are copied
// into the definition, so each has to be complete before its push_back.
void addWorksheet10(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 10;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 5835;
    d.collapsedHeight = 1155;
    d.boxCount = 4;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.topic = QStringLiteral("Η ανάπτυξη της πόλης-κράτους");

    // The open height goes with the panel height: 4425 + 1185 = 5610 here and 5910 + 1185 = 7095
    // on the second tab. The 1185 is the collapsed height plus 30, so a change to either height
    // has to be carried into this argument.
    WorksheetPanel changes = tabPanel(
        QStringLiteral("1. αλλαγές στη χρήση του γεωγραφικού χώρου "), 765, 105, 5670, 4425, 5610, 0);
    changes.labels = {
        heading(QStringLiteral("1.αλλαγές στη χρήση του γεωγραφικού χώρου "), 135, 45, 5250),
        instruction(
            QStringLiteral("α) Να καταγράψεις τις αλλαγές που παρατηρούνται στη χρήση του γεωγραφικού χώρου "
                           "της Κορίνθου από το δεύτερο μισό του 7ου ως το πρώτο μισό του 6ου αιώνα π.Χ."),
            135, 360, 5250),
        instruction(QStringLiteral("β) Να εξηγήσεις πού οφείλονται αυτές οι αλλαγές."), 135, 2655),
    };
    changes.boxes = {
        box(0, 135, 1215, 5370, 1320, QStringLiteral("α) οι αλλαγές")),
        box(1, 135, 2925, 5370, 1320, QStringLiteral("β) τα αίτια των αλλαγών")),
    };
    d.panels.push_back(changes);

    WorksheetPanel conditions = tabPanel(
        QStringLiteral("2. προϋποθέσεις ανάπτυξης της πόλης-κράτους"), 780, 420, 5670, 5910, 7095, 2);
    // Left title of the diagram. It is written out in full because the heading() helper takes
    // neither a height nor a border. It shares its top, width and height with the box for the
    // missing right title, so the two read as one row.
    WorksheetLabel fixedHeading { .text = QStringLiteral("γεωγραφική προϋπόθεση"),
        .left = 90,
        .top = 2085,
        .width = 2640,
        .height = 300,
        .font = WorksheetFont::Bold975,
        .bordered = true };
    // Left cell, under the fixed title: 2085 + 300 ends the title row at 2385, and a gap of 60
    // gives the top of 2445.
    WorksheetLabel place { .text
        = QStringLiteral("γωγραφική θέση Κορίνθου (φυσική έξοδος προς τις δύο θάλασσες...)"),
        .left = 90,
        .top = 2445,
        .width = 2640,
        .height = 1785,
        .bordered = true };
    // Right cell, level with the left one. Its left edge of 2790 is 60 past the end of the left
    // column (90 + 2640 = 2730).
    WorksheetLabel madeByMan { .text
        = QStringLiteral("- αποικισμός\n"
                         "- ανάπτυξη της ναυπηγικής τέχνης\n"
                         "- εμπορική δραστηριότητα με τη Δύση και την Α. Μεσόγειο\n"
                         "- βιοτεχνική παραγωγή\n"
                         "- εισαγωγή του νομίσματος\n"),
        .left = 2790,
        .top = 2445,
        .width = 2640,
        .height = 1785,
        .bordered = true };
    conditions.labels = {
        heading(QStringLiteral("2. προϋποθέσεις ανάπτυξης της πόλης-κράτους")),
        instruction(
            QStringLiteral("α) Η θέση της Κορίνθου αποτελεί γεωγραφική προϋπόθεση για την ανάπτυξη της "
                           "πόλης-κράτους, ενώ ο αποικισμός, η ναυπηγική, το εμπόριο με τη Δύση και την "
                           "Ανατολική Μεσόγειο, η βιοτεχνική παραγωγή και η εισαγωγή του νομίσματος είναι "
                           "προϋποθέσεις που δημιούργησε ο άνθρωπος. Να ονομάσεις αυτή τη δεύτερη κατηγορία, "
                           "συμπληρώνοντας τον τίτλο του πλαισίου της."),
            135, 270, 5280),
        fixedHeading,
        place,
        madeByMan,
        instruction(
            QStringLiteral("β) Να αναφέρεις ποια από τις δύο κατηγορίες προϋποθέσεων είναι αναγκαία για την "
                           "ανάπτυξη της πόλης-κράτους, στο πλαίσιο που ακολουθεί."),
            90, 4290, 5190),
        // The task takes three lines: its heading and box stand a little lower than on the layout.
        heading(QStringLiteral("αναγκαία κατηγορία προϋποθέσεων"), 930, 4905),
    };
    // The pupil's title for the right column. It stands where a second bordered title would be,
    // directly over the list of man-made conditions.
    WorksheetBox category
        = box(2, 2790, 2085, 2640, 300, QStringLiteral("α) τίτλος της δεύτερης κατηγορίας"));
    // box() gives a multi-line box, but this one is 300 high and takes a title, so it is set to a
    // single line. It has the bold font of the printed title beside it.
    category.multiLine = false;
    category.font = WorksheetFont::Bold975;
    // Spans both columns of the diagram: 2640 + 60 + 2640 = 5340.
    WorksheetBox necessary
        = box(3, 90, 5130, 5340, 720, QStringLiteral("β) η αναγκαία κατηγορία προϋποθέσεων"));
    necessary.font = WorksheetFont::Regular975;
    conditions.boxes = { category, necessary };
    d.panels.push_back(conditions);

    catalogue.add(std::move(d));
}

} // namespace worksheets
