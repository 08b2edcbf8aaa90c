#pragma once

// The record that one worksheet window runs on. Every worksheet (frmErgasia1 .. frmErgasia35) is the
// same engine and the same window class; what differs between them is held here, as data.
//
// Writing a record
// ----------------
// Each worksheet lives in its own file viewer/worksheets/records/worksheet<N>.cpp (N without leading
// zeros: worksheet3.cpp, worksheet23.cpp) that defines exactly one function
//
//     namespace worksheets {
//     void addWorksheet<N>(WorksheetCatalogue &catalogue)   // e.g. addWorksheet23
//     {
//         WorksheetDefinition d;
//         d.number = 23;
//         ...
//         catalogue.add(std::move(d));
//     }
//     }
//
// Designated initializers keep the records short and readable (fields in declaration order):
//
//     panel.boxes.push_back({.index = 0, .left = 135, .top = 585, .width = 5865, .height = 795});
//     panel.labels.push_back({.text = QStringLiteral("τάξεις"), .left = 1300, .top = 1650,
//         .font = WorksheetFont::Bold825});
//
// The build finds the files by their names and calls every addWorksheet<N> it finds into
// WorksheetCatalogue::standard() (below); nothing else needs editing. The records are plain data: they
// include this header only, and make no widgets.
//
// Units and places
// ----------------
// All geometry is in twips (15 twips = 1 pixel on the reference screen). A place is (left, top) of
// the control's top-left corner: tab labels, the title label, the two buttons and single-panel panels
// are placed in the window's client area; everything in a panel (labels, boxes, links, lines) is
// placed relative to that panel. Sizes are width x height.
//
// Checks
// ------
// The table test over the catalogue checks, for every record: the open heights of tabbed panels
// (collapsed + panel height + 30), that every answer box index 0..n-1 occurs exactly once, that the
// focus box of each panel is its lowest-numbered unlocked box, and that every box has its bookmark in
// the generated template. Fill `openHeight` and `focusBox` with the worksheet's own figures, so that
// the test compares them with the arithmetic.

#include <QString>

#include <vector>

namespace worksheets {

// Fonts of the labels and boxes: "MS Sans Serif" with the Greek character set, drawn with the face
// that platform::Fonts maps it onto.
enum class WorksheetFont {
    Default, // the window's default font (regular 8.25): instruction texts, most boxes
    Bold825, // headings over or beside boxes, link words
    Bold975, // tab labels, panel headings, the title label, some headings
    Regular975, // a box or label in regular 9.75
};

// Background colour of the panels, set at load.
enum class WorksheetPanelColour {
    Standard, // RGB(230, 229, 206)
    Window, // the window's own colour RGB(242, 241, 221)
};

enum class WorksheetShape {
    SinglePanel, // the title label Label11 expands and collapses the one panel pic(0)
    Tabbed, // one tab label lbl(i) per panel pic(i), 1 to 5 panels
};

// A text on a panel: the panel's heading, an instruction, a column or row heading, a fixed box of a
// diagram. Texts may hold line breaks ("\n").
struct WorksheetLabel
{
    QString text {};
    int left = 0;
    int top = 0;
    // 0: the label is sized to its text (no wrapping). More than 0: word-wrapped to this width, the
    // height following from the text unless `height` is given.
    int width = 0;
    int height = 0;
    WorksheetFont font = WorksheetFont::Default;
    bool centred = false;
    // Bordered and opaque, with the system's highlight-text colour as background (diagram boxes).
    bool bordered = false;
    // Shows the pointing-hand pointer although it answers no click.
    bool handCursor = false;
};

// An answer box txt(index). Box i is written to and read from the bookmark "B" + (i + 1).
struct WorksheetBox
{
    int index = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool multiLine = true; // false: a single-line box (then it never has a scroll bar)
    bool scrollBar = true; // a vertical scroll bar (multi-line boxes only)
    bool locked = false; // read-only for the student; the import still fills it
    QString presetText {}; // the text the box holds at load (empty for most boxes)
    WorksheetFont font = WorksheetFont::Default;
    // For the generated template: the words in the document's row before the answer cell (what the
    // answer is, in Greek, e.g. "πηγή 1 - δημιουργός"). Empty: the template numbers the row.
    QString documentLabel {};
    // For the generated template: what the answer cell holds after the bookmark (worksheet 29 keeps
    // its given example there). Empty for most boxes.
    QString documentCellText {};
};

enum class WorksheetLinkKind {
    Glossary, // a red link word: opens the glossary window at a section and a term
    DrawingBoard, // a command button: opens a new drawing board on a picture of the Pictures folder
};

enum class GlossarySection {
    Places, // frmIndx.DisplayGeo
    Notions, // frmIndx.DisplayNotions
};

// A control of a panel whose click takes the student to a tool of the viewer.
struct WorksheetLink
{
    WorksheetLinkKind kind = WorksheetLinkKind::Glossary;
    QString control {}; // the control's name, e.g. "lblSfigga", "Label32", "Command1"
    QString caption {}; // the link word or the button caption
    int left = 0;
    int top = 0;
    // Glossary link word: 0 sizes it to its text, more than 0 wraps it to this width.
    // Button: its size (both must be given).
    int width = 0;
    int height = 0;
    // Glossary link: the section and the term written into the glossary's type-ahead box (a fixed
    // text that need not equal the caption).
    GlossarySection section = GlossarySection::Places;
    QString term {};
    // Drawing-board link: the picture's bare file name in the Pictures content folder and the
    // board's caption.
    QString pictureFile {};
    QString boardCaption {};
};

// A straight line drawn on a panel (to rule off the rows of a table).
struct WorksheetLine
{
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// One panel pic(i): a sub-task of a tabbed worksheet, or the one panel of a single-panel worksheet.
struct WorksheetPanel
{
    // The panel's control name; empty gives "pic" (tests find it as "pic(i)"). Worksheet 1 calls
    // its one panel "Picture1".
    QString name {};

    // Tabbed shape: the tab label lbl(i) in the window's client area. `tabWidth` more than 0 wraps
    // the caption to that width. Unused in the single-panel shape.
    QString tabCaption {};
    int tabLeft = 0;
    int tabTop = 0;
    int tabWidth = 0;

    // Single-panel shape: the panel's place in the client area (the collapsed window cuts it off).
    // Tabbed shape: ignored; the engine places an opened panel at Left 45, just below the tabs.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    // Tabbed shape: the window's height while this panel is open, as the worksheet gives it
    // (the engine computes collapsed height + panel height + 30; the test compares the two).
    // 0 in the single-panel shape.
    int openHeight = 0;

    // Contents. The panel's heading is the first label.
    std::vector<WorksheetLabel> labels {};
    std::vector<WorksheetBox> boxes {};
    std::vector<WorksheetLink> links {};
    std::vector<WorksheetLine> lines {};

    // The box that takes the focus when the panel opens: the lowest-numbered unlocked box on the
    // panel, or -1 when there is none (opening the panel then leaves the focus alone).
    int focusBox = -1;
};

struct WorksheetDefinition
{
    int number = 0; // the activity number N, 1 to 35
    QString caption {}; // "Εργασία" or "Εργασίες"
    WorksheetShape shape = WorksheetShape::Tabbed;

    int width = 0; // set at load and at every collapse
    int collapsedHeight = 0; // the height at load and after every collapse
    int loadHeight = 0; // 0: the same as the collapsed height
    int expandedHeight = 0; // single-panel only

    // Single-panel shape: the title label Label11 (its caption, place, and a wrap width or 0).
    QString title {};
    int titleLeft = 0;
    int titleTop = 0;
    int titleWidth = 0;

    // Tabbed: panels pic(0)..pic(k-1), 1 to 5. Single-panel: exactly one.
    std::vector<WorksheetPanel> panels {};

    int boxCount = 0; // n: the boxes txt(0)..txt(n-1) over all panels

    bool hourglassDuringExport = true;
    bool clearChangedAfterImport = true; // a successful import ends with TextChanged = false
    WorksheetPanelColour panelColour = WorksheetPanelColour::Standard;
    bool panelRefresh = false; // an opened panel is repainted at once, before its tab turns blue
    std::vector<int> selectAllOnFocus {}; // boxes that select their whole text when they get the focus
    int firstExportedBox = 0; // the export writes boxes firstExportedBox..n-1

    // The two buttons, in the client area.
    int wordLeft = 30;
    int wordTop = 30;
    int importLeft = 420;
    int importTop = 30;

    // For the generated template: a short Greek subject line under the title ("η γεωγραφία της
    // Κορίνθου"). Optional.
    QString topic {};

    // Derived names.
    QString windowName() const { return QStringLiteral("frmErgasia%1").arg(number); }
    QString key() const { return QStringLiteral("orml%1").arg(number); } // template stem and marker
    QString templateFileName() const { return key() + QStringLiteral(".docx"); }
    static QString bookmarkFor(int box) { return QStringLiteral("B%1").arg(box + 1); }
};

// The records of all worksheets, by activity number. `standard()` holds every record that the build
// found (one addWorksheet<N> per records/worksheet<N>.cpp); tests may build catalogues of their own.
class WorksheetCatalogue
{
public:
    // Adds a record; a second record of the same number replaces the first.
    void add(WorksheetDefinition definition);
    const WorksheetDefinition *find(int number) const;
    // The numbers held, ascending.
    std::vector<int> numbers() const;
    int size() const { return int(m_definitions.size()); }

    static const WorksheetCatalogue &standard();

private:
    std::vector<WorksheetDefinition> m_definitions {}; // kept sorted by number
};

} // namespace worksheets
