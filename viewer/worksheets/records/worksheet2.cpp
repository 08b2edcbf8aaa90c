// Worksheet 2: the geography of Corinth (three tabs; the second is done on the maps).
#include "viewer/worksheets/records/record_helpers.h"

namespace worksheets {

// Builds the record of a three-tab worksheet in which the middle tab has instructions but no
// answer box. Box numbers therefore pass straight from the first panel to the third: 0, then 1 and
// 2. Each panel is copied into the definition once filled, and the definition is moved into the
// catalogue last.
void addWorksheet2(WorksheetCatalogue &catalogue)
{
    using namespace records;
    WorksheetDefinition d;
    d.number = 2;
    d.caption = QStringLiteral("Εργασίες");
    d.shape = WorksheetShape::Tabbed;
    d.width = 5280;
    d.collapsedHeight = 1380;
    d.boxCount = 3;
    d.hourglassDuringExport = true;
    d.clearChangedAfterImport = true;
    d.wordLeft = 30;
    d.wordTop = 90;
    d.importLeft = 420;
    d.importTop = 90;
    d.topic = QStringLiteral("Η γεωγραφία της Κορίνθου");

    // The open height is d.collapsedHeight + 30 + the panel height: 1380 + 30 + 2940 = 4350. The
    // same sum gives 2955 and 6825 below.
    WorksheetPanel marking
        = tabPanel(QStringLiteral("1. επισήμανση γεωγραφικών πληροφοριών"), 825, 45, 5100, 2940, 4350, 0);
    marking.labels = {
        heading(QStringLiteral("1. επισήμανση γεωγραφικών πληροφοριών"), 90, 0),
        instruction(QStringLiteral("Σε όλες τις πηγές που σου δίνονται να αναζητήσεις όλες τις γεωγραφικές "
                                   "πληροφορίες για την Κόρινθο και να τις επισημάνεις στον χάρτη."),
            135, 315, 4755),
    };
    marking.boxes = { box(0, 105, 1035, 4875, 1725, QStringLiteral("γεωγραφικές πληροφορίες")) };
    d.panels.push_back(marking);

    // The last argument is -1 in place of a first box index, because this panel has no boxes.
    WorksheetPanel drawing
        = tabPanel(QStringLiteral("2. γραφική αναπαράσταση πληροφοριών"), 825, 375, 5100, 1545, 2955, -1);
    drawing.labels = {
        heading(QStringLiteral("2. γραφική αναπαράσταση πληροφοριών")),
        instruction(
            QStringLiteral("Χρησιμοποιώντας μόνο αυτές τις πηγές και τις πληροφορίες που περιέχουν, να "
                           "σχεδιάσεις στους χάρτες όλους τους χερσαίους και θαλάσσιους δρόμους που "
                           "συναντιούνται στην Κόρινθο."),
            180, 450, 4725),
    };
    d.panels.push_back(drawing);

    WorksheetPanel use = tabPanel(QStringLiteral("3. αξιοποίηση πληροφοριών"), 825, 705, 5100, 5415, 6825, 1);
    // Part α shares a text with the introduction, split by the line break, while part β is a
    // separate instruction because it stands below the first box. That box ends at 990 + 1635 =
    // 2625 and part β starts at 2715.
    use.labels = {
        heading(QStringLiteral("3. αξιοποίηση πληροφοριών"), 90, 45),
        instruction(QStringLiteral("Λαμβάνοντας υπόψη τις πληροφορίες των πηγών και των χαρτών, να γράψεις:\n"
                                   "α) ποιες είναι οι μορφές του εδάφους της κορινθιακής γης."),
            90, 360, 4260),
        instruction(QStringLiteral("β) ποιες δυνατότητες προσφέρει η γεωγραφική θέση της Κορίνθου."), 150,
            2715, 4275),
    };
    // Numbering goes on from box 0 of the first panel. Box 2 ends at 3150 + 2130 = 5280, within
    // the panel height of 5415.
    use.boxes = {
        box(1, 135, 990, 4815, 1635, QStringLiteral("α) μορφές του εδάφους")),
        box(2, 135, 3150, 4815, 2130, QStringLiteral("β) δυνατότητες της γεωγραφικής θέσης")),
    };
    d.panels.push_back(use);

    catalogue.add(std::move(d));
}

} // namespace worksheets
