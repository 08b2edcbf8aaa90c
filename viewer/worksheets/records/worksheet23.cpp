// Worksheet 23: archaic Athens (five tabs). The red words in the second panel's instruction open
// the glossary at the Cyclopean walls.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets {

// Builds the record of a five-tab worksheet, one local panel after another, and moves each panel
// into the record as soon as it is filled. Boxes are numbered through the whole sheet and not
// afresh in each panel, so box counts, focus boxes and indices in all the panels depend on one
// another. Two panels lay out a row of three columns in a loop; the others list their single box
// directly. The finished record goes to the catalogue last, when all the panels are in it.
void addWorksheet23(WorksheetCatalogue &catalogue)
{
    WorksheetDefinition d;
    d.number = 23;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 6885;
    d.collapsedHeight = 1815;
    // The panels hold boxes 0-2, 3, 4-7, 8 and 9, which makes ten. A box added to or taken from
    // any panel changes this count and shifts the indices after it.
    d.boxCount = 10;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.wordLeft = 60;
    d.wordTop = 90;
    d.importLeft = 450;
    d.importTop = 90;
    d.topic = QStringLiteral("Η αρχαϊκή Αθήνα");

    WorksheetPanel poles;
    poles.tabCaption = QStringLiteral("1. πόλοι ανάπτυξης της αρχαϊκής πόλης");
    poles.tabLeft = 900;
    poles.tabTop = 45;
    poles.width = 6690;
    poles.height = 2760;
    // In each panel of this sheet openHeight is the panel height plus collapsedHeight plus 30,
    // here 2760 + 1815 + 30 = 4605. A change to either height has to be carried over to this value
    // by hand.
    poles.openHeight = 4605;
    poles.focusBox = 0;
    poles.labels = {
        { .text = QStringLiteral("1. πόλοι ανάπτυξης της αρχαϊκής πόλης"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "Παρατήρησε το τοπογραφικό και το πολεοδομικό σχέδιο της Αθήνας του 6ου αιώνα π.Χ. "
              "και επισήμανε τους τρεις κύριους πόλους ανάπτυξης της αρχαϊκής πόλης (πηγές I "
              "και II)."),
            .left = 135,
            .top = 330,
            .width = 6420 },
    };
    // Adds a heading and a box for each of the three columns. The two go into separate lists, so
    // they stay paired only through the shared left edge and name.
    for (int pole = 0; pole < 3; ++pole) {
        // The step of 2190 is the box width of 2055 plus a gap of 135. The columns start at 135,
        // 2325 and 4515, and the last one ends at 6570, inside the panel width of 6690.
        const int left = 135 + 2190 * pole;
        // The same string serves as the heading on screen and as the document label of the box, so
        // the two cannot drift apart. The loop counts from 0 and the reader from 1, so pole 0
        // gives "1ος πόλος".
        const QString name = QStringLiteral("%1ος πόλος").arg(pole + 1);
        // Designated initialisers have to follow the order in which the members are declared, so
        // these fields cannot be rearranged freely.
        poles.labels.push_back({ .text = name,
            .left = left,
            .top = 1005,
            .width = 2055,
            .font = WorksheetFont::Bold825,
            .centred = true });
        // The loop counter can be the box index as it stands because this is the first panel and
        // its boxes start at 0.
        poles.boxes.push_back({ .index = pole,
            .left = left,
            .top = 1245,
            .width = 2055,
            .height = 1365,
            .documentLabel = name });
    }
    // The panel is moved from here and must not be used afterwards, so its labels and boxes have
    // to be complete before this line.
    d.panels.push_back(std::move(poles));

    // Panel 1: the link words stand in the sentence.
    WorksheetPanel acropolis;
    acropolis.tabCaption = QStringLiteral("2. χρήση του βράχου της Ακρόπολης");
    acropolis.tabLeft = 900;
    acropolis.tabTop = 315;
    acropolis.width = 6690;
    acropolis.height = 2775;
    acropolis.openHeight = 4620;
    // This is the sheet-wide index of the panel's only box, not its position within the panel,
    // which would be 0.
    acropolis.focusBox = 3;
    // The second label carries the token {Label32} in the middle of its sentence; it marks the
    // place of the link defined below.
    acropolis.labels = {
        { .text = QStringLiteral("2. χρήση του βράχου της Ακρόπολης"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral("Ο βράχος της Ακρόπολης ήταν οχυρωμένος ήδη από τους μυκηναϊκούς χρόνους με "
                                 "τα {Label32} και ήταν η έδρα του βασιλιά. Μελέτησε το κείμενο, την "
                                 "αναπαράσταση, την αεροφωτογραφία και τα σχέδια των αρχαϊκών κτιρίων (πηγές "
                                 "III έως VII) και διατύπωσε υποθέσεις για τη νέα χρήση του βράχου στα "
                                 "αρχαϊκά χρόνια."),
            .left = 135,
            .top = 330,
            .width = 6420 },
    };
    // The control name has to match the token in the label text exactly. The caption is in lower
    // case and ends in a blank to suit the sentence, while the term is a separate string with a
    // capital and no blank, so editing one must not be taken as editing the other.
    acropolis.links = {
        { .kind = WorksheetLinkKind::Glossary,
            .control = QStringLiteral("Label32"),
            .caption = QStringLiteral("κυκλώπεια τείχη "),
            .section = GlossarySection::Places,
            .term = QStringLiteral("Κυκλώπεια τείχη") },
    };
    acropolis.boxes = {
        { .index = 3,
            .left = 135,
            .top = 1620,
            .width = 6420,
            .height = 1035,
            .documentLabel = QStringLiteral("η χρήση του βράχου στα αρχαϊκά χρόνια") },
    };
    d.panels.push_back(std::move(acropolis));

    WorksheetPanel buildings;
    buildings.tabCaption = QStringLiteral("3. χαρακτήρας των κτιρίων επί Πεισιστράτου");
    buildings.tabLeft = 870;
    buildings.tabTop = 585;
    buildings.width = 6690;
    buildings.height = 4860;
    buildings.openHeight = 6705;
    // Boxes 0 to 3 belong to the two panels before this one, so the first box here is number 4.
    buildings.focusBox = 4;
    buildings.labels = {
        { .text = QStringLiteral("3. χαρακτήρας των κτιρίων επί Πεισιστράτου"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text = QStringLiteral(
              "α) Την εποχή του Πεισιστράτου (561-528 π.Χ.) και των διαδόχων του (528-510 π.Χ.) "
              "πραγματοποιήθηκε μεγάλο οικοδομικό πρόγραμμα στην Αθήνα και στην Αττική. "
              "Αναζήτησε τα σχέδια και τις φωτογραφίες και ταξινόμησε το υλικό στον πίνακα "
              "(πηγές VI έως XII)."),
            .left = 135,
            .top = 330,
            .width = 6420 },
        { .text = QStringLiteral(
              "β) Μελέτησε τον πίνακα και γράψε ένα δικό σου κείμενο που να συσχετίζει τα έργα "
              "της εποχής με το πολίτευμα της Αθήνας."),
            .left = 135,
            .top = 2970,
            .width = 6420 },
    };
    // The order of the names fixes both column and box index: ναοί goes to box 4, βωμοί to box 5
    // and κρήνες to box 6.
    const QString kinds[] = { QStringLiteral("ναοί"), QStringLiteral("βωμοί"), QStringLiteral("κρήνες") };
    // The bound repeats the number of entries in kinds; a fourth name would need a new bound, room
    // for another column and new indices for the boxes that follow.
    for (int kind = 0; kind < 3; ++kind) {
        const int left = 135 + 2190 * kind;
        buildings.labels.push_back({ .text = kinds[kind],
            .left = left,
            .top = 1230,
            .width = 2055,
            .font = WorksheetFont::Bold825,
            .centred = true });
        // The offset of 4 continues the numbering from the previous panel. The label gets the
        // prefix "α) " because the box below the table answers part β of the same task.
        buildings.boxes.push_back({ .index = 4 + kind,
            .left = left,
            .top = 1470,
            .width = 2055,
            .height = 1395,
            .documentLabel = QStringLiteral("α) ") + kinds[kind] });
    }
    // Takes the index after the three columns, 4 + 3 = 7. It spans 135 to 6555 and so lies under
    // all three of them.
    buildings.boxes.push_back({ .index = 7,
        .left = 135,
        .top = 3420,
        .width = 6420,
        .height = 1305,
        .documentLabel = QStringLiteral("β) τα έργα και το πολίτευμα") });
    d.panels.push_back(std::move(buildings));

    WorksheetPanel agora;
    agora.tabCaption = QStringLiteral("4. θέση και σημασία της Αγοράς");
    agora.tabLeft = 900;
    agora.tabTop = 870;
    agora.width = 6690;
    agora.height = 3105;
    agora.openHeight = 4950;
    // Follows on from box 7, the last one of the third panel.
    agora.focusBox = 8;
    agora.labels = {
        { .text = QStringLiteral("4. θέση και σημασία της Αγοράς"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text
            = QStringLiteral("Η Αγορά της Αθήνας έγινε δημόσιος χώρος στις αρχές του 6ου αιώνα π.Χ. και "
                             "εξελίχθηκε στην καρδιά της πόλης-κράτους. Παρατήρησε τα σχέδια της Αγοράς του "
                             "6ου αιώνα και προσδιόρισε τη θέση και τη σημασία της σε σχέση με τους δρόμους "
                             "που ξεκινούν ή καταλήγουν σε αυτήν (πηγές II και XIV)."),
            .left = 135,
            .top = 330,
            .width = 6420 },
    };
    agora.boxes = {
        { .index = 8,
            .left = 135,
            .top = 1440,
            .width = 6420,
            .height = 1530,
            .documentLabel = QStringLiteral("θέση και σημασία της Αγοράς") },
    };
    d.panels.push_back(std::move(agora));

    WorksheetPanel agoraBuildings;
    agoraBuildings.tabCaption = QStringLiteral("5. λειτουργία των κτιρίων της Αγοράς");
    agoraBuildings.tabLeft = 900;
    agoraBuildings.tabTop = 1140;
    agoraBuildings.width = 6690;
    agoraBuildings.height = 1995;
    agoraBuildings.openHeight = 3840;
    agoraBuildings.focusBox = 9;
    agoraBuildings.labels = {
        { .text = QStringLiteral("5. λειτουργία των κτιρίων της Αγοράς"),
            .left = 135,
            .top = 45,
            .font = WorksheetFont::Bold975 },
        { .text
            = QStringLiteral("Με βάση τα σχέδια της αρχαϊκής Αγοράς και των κτιρίων της, προσδιόρισε σε τι "
                             "χρησίμευαν τα κτίριά της τον 6ο αιώνα π.Χ. (πηγές IX, X και XV έως XVII)."),
            .left = 135,
            .top = 330,
            .width = 6420 },
    };
    // The last index of the sheet, one less than boxCount. The box ends at 990 + 900 = 1890,
    // inside the panel height of 1995.
    agoraBuildings.boxes = {
        { .index = 9,
            .left = 135,
            .top = 990,
            .width = 6420,
            .height = 900,
            .documentLabel = QStringLiteral("λειτουργία των κτιρίων της Αγοράς") },
    };
    d.panels.push_back(std::move(agoraBuildings));

    catalogue.add(std::move(d));
}

} // namespace worksheets
