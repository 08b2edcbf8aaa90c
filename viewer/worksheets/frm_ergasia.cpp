/*
 * Turns a worksheet record into a window of panels, answer boxes and link words, and moves answers
 * between the boxes and a document. The engine holds the state (position, open panel, colours,
 * changed flag); a click goes to the engine first, and the apply methods then copy its state onto
 * the widgets. Widgets are built once in the constructor, while onLoad() resets texts and state,
 * so a window can be loaded again. Every text change, typed or set by code, reaches the engine
 * through textChanged. Positions are kept in twips and become pixels only when a widget is placed.
 */
#include "viewer/worksheets/frm_ergasia.h"

#include "platform/ui/busy_pointer.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/launcher.h"
#include "platform/ui/message_service.h"
#include "platform/ui/picture_file.h"
#include "viewer/presentation/frm_indx.h"
#include "viewer/shell/mod_global.h"
#include "viewer/tools/frm_drawing.h"
#include "viewer/worksheets/worksheet_document.h"
#include "viewer/worksheets/worksheet_widgets.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>
#include <limits>
#include <optional>

using namespace worksheets;
using platform::Geometry;

namespace {

const QColor kWindowColour(242, 241, 221);
const QColor kPanelColour(230, 229, 206);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);
const QColor kLinkRed(255, 0, 0);
// Side of the two square tool buttons in twips: at 15 twips per pixel, 345 gives 23 pixels.
constexpr int kButtonSize = 345;

// Dynamic property that marks a widget as an answer box. eventFilter() goes by its presence to
// tell a box from the viewport inside it.
const char kBoxIndexProperty[] = "worksheetBoxIndex";

QString mismatchMessage()
{
    return QStringLiteral("Το κείμενο που προσπαθείς να ανοίξεις δεν αντιστοιχεί στην εργασία σου.\r\n"
                          "Ίσως αντιστοιχεί σε άλλη εργασία.\r\n"
                          "'Ελεγξε το όνομα του αρχείου και προσπάθησε ξανά.");
}

// Returns a copy, so the window never depends on the catalogue's entry. An unknown number keeps
// that number in an otherwise default record, which still lets the constructor run.
WorksheetDefinition recordOf(int number)
{
    if (const WorksheetDefinition *found = WorksheetCatalogue::standard().find(number))
        return *found;
    WorksheetDefinition empty;
    empty.number = number;
    return empty;
}

// The layouts' "MS Sans Serif" at its point size, in pixels of the same scale as the twips of the
// layout (a point is 20 twips), so that texts keep their place beside the boxes.
QFont fontFor(WorksheetFont kind)
{
    const bool large = kind == WorksheetFont::Bold975 || kind == WorksheetFont::Regular975;
    const double points = large ? 9.75 : 8.25;
    QFont font = platform::Fonts::font(QStringLiteral("MS Sans Serif"), points,
        kind == WorksheetFont::Bold825 || kind == WorksheetFont::Bold975);
    // Overrides the point size set above, so the text scales with the twips layout and not with
    // the screen's font resolution. At 15 twips per pixel, 8.25 points give 165 / 15 = 11 pixels
    // and 9.75 points give 195 / 15 = 13 pixels. The lower bound of 1 keeps the size valid for Qt,
    // which rejects zero.
    font.setPixelSize(std::max(1, Geometry::roundHalfEven(points * 20.0 / Geometry::twipsPerPixelY())));
    return font;
}

QRect twipsRect(int left, int top, int width, int height)
{
    return Geometry::twipsToPixels(QRect(left, top, width, height));
}

// Changes WindowText alone, the role a QLabel draws its text with; the rest of the widget's
// palette stays as it was.
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A label sized to its text, or wrapped to its width; placed in twips.
void placeLabel(QLabel *label, int left, int top, int width, int height)
{
    // Text and font must be set before this call, because both branches measure them. A width of 0
    // or less means one size fitted to the text; a positive width turns on wrapping.
    label->move(Geometry::twipsToPixels(QPoint(left, top)));
    if (width > 0) {
        label->setWordWrap(true);
        const int pixelsWide = Geometry::twipsToPixelsX(width);
        // A height of 0 asks for as many lines as the wrapped text needs. A given height is raised
        // to one line of the font at least: 195 twips are 13 pixels at 15 per pixel, so a font 14
        // pixels high gets 14 and is not clipped.
        const int pixelsHigh
            = height > 0 ? Geometry::twipsToPixelsY(height) : label->heightForWidth(pixelsWide);
        label->resize(pixelsWide, std::max(pixelsHigh, label->fontMetrics().height()));
    } else {
        label->adjustSize();
    }
}

// An instruction that names link words inline: "{lblSfigga}" stands for the link word of that control.
QString inlineToken(const QString &control)
{
    return QLatin1Char('{') + control + QLatin1Char('}');
}

// Finds the first glossary link whose token occurs in the text, or null. buildPanel() needs only
// to know whether there is one, to choose between rich and plain text; withLinkGaps() goes through
// the links again and handles all of them.
const WorksheetLink *inlineLinkOf(const WorksheetLabel &text, const WorksheetPanel &panel)
{
    for (const WorksheetLink &link : panel.links) {
        if (link.kind == WorksheetLinkKind::Glossary && text.text.contains(inlineToken(link.control)))
            return &link;
    }
    return nullptr;
}

// The instruction as rich text in which each inline link word leaves a gap exactly as wide as the
// bold word that stands in it (the word itself, bold and invisible, kept on one line); the gap is
// the anchor named after the link's control.
QString withLinkGaps(const WorksheetLabel &text, const WorksheetPanel &panel)
{
    // The text is escaped before any markup goes in, so that characters such as < in an
    // instruction show as themselves. The tokens are escaped the same way below, or a control name
    // holding such a character would no longer match.
    QString html = text.text.toHtmlEscaped();
    for (const WorksheetLink &link : panel.links) {
        const QString token = inlineToken(link.control).toHtmlEscaped();
        if (link.kind != WorksheetLinkKind::Glossary || !html.contains(token))
            continue;
        QString word = link.caption.trimmed().toHtmlEscaped();
        // Non-breaking spaces keep a caption of several words on one line; a gap split over two
        // lines could not hold the single label that is placed on it.
        word.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
        html.replace(token,
            QStringLiteral("<a name=\"%1\"><span style=\"font-weight:bold; color:transparent\">%2</span></a>")
                .arg(link.control.toHtmlEscaped(), word));
    }
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

// Where the gap of a link word begins in a label that shows withLinkGaps() text, as the label lays
// its text out: the top left of a word of `wordFont` standing on the gap's baseline, relative to
// the label.
std::optional<QPoint> linkGapPlace(const QLabel &label, const QString &control, const QFont &wordFont)
{
    // QLabel does not tell where a word lies, so the same text is laid out again in a separate
    // document with the label's font, wrap mode and width. These settings must follow the label's
    // own, or lines would break elsewhere and the word would miss its gap.
    QTextDocument document;
    document.setDefaultFont(label.font());
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    document.setDefaultTextOption(option);
    document.setHtml(label.text());
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    // A text document has a margin of its own by default, which would shift each position and
    // narrow the lines.
    frame.setMargin(0);
    document.rootFrame()->setFrameFormat(frame);
    const QRect area = label.contentsRect();
    // A width of -1 means no limit, matching a label that does not wrap. The contents rectangle
    // leaves out the label's frame, which is added back through its top left corner in the result.
    document.setTextWidth(label.wordWrap() ? area.width() : -1);
    // The document lays its blocks out when asked for its size.
    document.documentLayout()->documentSize();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // The anchor has a character format of its own, so it forms a separate fragment whose
            // start is the start of the gap.
            if (!fragment.fragment().charFormat().anchorNames().contains(control))
                continue;
            const QTextLayout *layout = block.layout();
            // Fragment positions count from the start of the document, while a text layout counts
            // from the start of its block. A fragment at 40 in a block that begins at 30 is looked
            // up at 10.
            const int at = fragment.fragment().position() - block.position();
            const QTextLine line = layout->lineForTextPosition(at);
            if (!line.isValid())
                return std::nullopt;
            // Aligning baselines, not tops, keeps the word level with its neighbours even if its
            // font is taller. With the baseline at 25 and a word ascent of 12, the word's top
            // comes to 13.
            const qreal baseline = layout->position().y() + line.y() + line.ascent();
            return area.topLeft()
                + QPoint(qRound(layout->position().x() + line.cursorToX(at)),
                    qRound(baseline - QFontMetricsF(wordFont).ascent()));
        }
    }
    return std::nullopt;
}

} // namespace

frmErgasia::frmErgasia(int number)
    : frmErgasia(recordOf(number))
{
}

// The record is moved into the engine, so the parameter is spent once the body runs; everything
// below reads it back through m_engine.definition().
frmErgasia::frmErgasia(WorksheetDefinition definition)
    : m_engine(std::move(definition))
{
    setObjectName(m_engine.definition().windowName());
    setWindowTitle(m_engine.definition().caption);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileIcon));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    setPalette(palette);
    build();
}

// Defined here because the header only forward declares frmDrawing, and destroying the unique_ptr
// list of boards needs the complete type.
frmErgasia::~frmErgasia() = default;

void frmErgasia::build()
{
    const WorksheetDefinition &d = m_engine.definition();

    auto *word = new QToolButton(this);
    word->setObjectName(QStringLiteral("cmdWord"));
    word->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    word->setToolTip(QStringLiteral("Αποθήκευση"));
    word->setGeometry(twipsRect(d.wordLeft, d.wordTop, kButtonSize, kButtonSize));
    connect(word, &QToolButton::clicked, this, &frmErgasia::Export);
    m_cmdWord = word;

    auto *open = new QToolButton(this);
    open->setObjectName(QStringLiteral("cmdInport"));
    open->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    open->setToolTip(QStringLiteral("Άνοιγμα"));
    open->setGeometry(twipsRect(d.importLeft, d.importTop, kButtonSize, kButtonSize));
    connect(open, &QToolButton::clicked, this, &frmErgasia::Import);
    m_cmdInport = open;

    // Sized before the panels are built, since buildPanel() stores each box under its index. A
    // slot for which the record has no box stays null, and txt() then returns null for it.
    m_boxes.assign(size_t(std::max(0, d.boxCount)), nullptr);

    if (d.shape == WorksheetShape::SinglePanel) {
        m_title = new WorksheetClickLabel(d.title, this);
        m_title->setObjectName(QStringLiteral("Label11"));
        m_title->setFont(fontFor(WorksheetFont::Bold975));
        m_title->setCursor(Qt::PointingHandCursor);
        placeLabel(m_title, d.titleLeft, d.titleTop, d.titleWidth, 0);
        connect(m_title, &WorksheetClickLabel::clicked, this, &frmErgasia::clickTitle);
    } else {
        for (size_t i = 0; i < d.panels.size(); ++i) {
            const WorksheetPanel &panel = d.panels[i];
            auto *tab = new WorksheetClickLabel(panel.tabCaption, this);
            tab->setObjectName(QStringLiteral("lbl(%1)").arg(i));
            tab->setFont(fontFor(WorksheetFont::Bold975));
            tab->setCursor(Qt::PointingHandCursor);
            placeLabel(tab, panel.tabLeft, panel.tabTop, panel.tabWidth, 0);
            // Captured by value, so each tab keeps its own panel number after the loop has moved
            // on.
            const int index = int(i);
            connect(tab, &WorksheetClickLabel::clicked, this, [this, index] { clickTab(index); });
            m_tabs.push_back(tab);
        }
    }
    // One widget is added for each panel, in record order, so m_panels and the record's panels
    // share their indexes. applyPanels() and clickTab() rely on that.
    for (size_t i = 0; i < d.panels.size(); ++i)
        buildPanel(int(i), d.panels[i]);
}

void frmErgasia::buildPanel(int index, const WorksheetPanel &panel)
{
    const WorksheetDefinition &d = m_engine.definition();
    auto *widget = new WorksheetPanelWidget(this);
    widget->setObjectName(panel.name.isEmpty() ? QStringLiteral("pic(%1)").arg(index) : panel.name);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(
        QPalette::Window, d.panelColour == WorksheetPanelColour::Window ? kWindowColour : kPanelColour);
    widget->setPalette(palette);
    widget->setGeometry(twipsRect(panel.left, panel.top, panel.width, panel.height));
    m_panels.push_back(widget);

    std::vector<QLine> lines;
    for (const WorksheetLine &line : panel.lines)
        lines.emplace_back(Geometry::twipsToPixels(QPoint(line.x1, line.y1)),
            Geometry::twipsToPixels(QPoint(line.x2, line.y2)));
    widget->setLines(std::move(lines));

    // Labels that hold link words inline, to place the words on their gaps.
    std::vector<QLabel *> linkHosts;
    for (const WorksheetLabel &text : panel.labels) {
        auto *label = new QLabel(widget);
        // Font and text come before placeLabel() at the end of the loop, which measures them. The
        // labels are placed before the links are built, because linkGapPlace() reads their final
        // size.
        label->setFont(fontFor(text.font));
        if (inlineLinkOf(text, panel)) {
            label->setTextFormat(Qt::RichText);
            label->setText(withLinkGaps(text, panel));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            linkHosts.push_back(label);
        } else {
            label->setTextFormat(Qt::PlainText);
            label->setText(text.text);
        }
        if (text.centred)
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        if (text.bordered) {
            label->setFrameShape(QFrame::Box);
            label->setAutoFillBackground(true);
            QPalette labelPalette = label->palette();
            labelPalette.setColor(QPalette::Window, labelPalette.color(QPalette::HighlightedText));
            label->setPalette(labelPalette);
        }
        if (text.handCursor)
            label->setCursor(Qt::PointingHandCursor);
        placeLabel(label, text.left, text.top, text.width, text.height);
    }

    std::vector<WorksheetBox> boxes = panel.boxes;
    // Qt's Tab key follows the order in which widgets are created, so boxes listed as 2, 0, 1 are
    // still visited as 0, 1, 2. Sorting a copy leaves the record as it is.
    std::sort(boxes.begin(), boxes.end(), [](const auto &a, const auto &b) { return a.index < b.index; });
    for (const WorksheetBox &box : boxes) {
        QWidget *control = nullptr;
        if (box.multiLine) {
            auto *edit = new QPlainTextEdit(widget);
            edit->setVerticalScrollBarPolicy(box.scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Without this the Tab key would type a tab character into the answer and not move to
            // the next box.
            edit->setTabChangesFocus(true);
            edit->setReadOnly(box.locked);
            connect(edit, &QPlainTextEdit::textChanged, this, [this] { m_engine.boxChanged(); });
            control = edit;
        } else {
            auto *edit = new QLineEdit(widget);
            // As long as the student's answer: the toolkit's own limit would cut it without a word.
            edit->setMaxLength(std::numeric_limits<int>::max());
            edit->setReadOnly(box.locked);
            connect(edit, &QLineEdit::textChanged, this, [this] { m_engine.boxChanged(); });
            control = edit;
        }
        control->setObjectName(QStringLiteral("txt(%1)").arg(box.index));
        control->setProperty(kBoxIndexProperty, box.index);
        control->setFont(fontFor(box.font));
        control->setGeometry(twipsRect(box.left, box.top, box.width, box.height));
        // In a multi-line box the focus events arrive at the edit itself but mouse presses at its
        // viewport, so both are watched. A single-line box receives both kinds itself.
        if (m_engine.selectsAllOnFocus(box.index)) {
            control->installEventFilter(this);
            if (auto *edit = qobject_cast<QPlainTextEdit *>(control))
                edit->viewport()->installEventFilter(this);
        }
        if (box.index >= 0 && box.index < int(m_boxes.size()))
            m_boxes[size_t(box.index)] = control;
    }

    for (const WorksheetLink &link : panel.links) {
        QWidget *control = nullptr;
        if (link.kind == WorksheetLinkKind::Glossary) {
            auto *word = new WorksheetClickLabel(link.caption, widget);
            word->setFont(fontFor(WorksheetFont::Bold825));
            setTextColour(word, kLinkRed);
            word->setCursor(Qt::PointingHandCursor);
            placeLabel(word, link.left, link.top, link.width, link.height);
            // A word that its instruction names inline stands on the gap the instruction leaves.
            for (QLabel *host : linkHosts) {
                // Both positions are relative to the panel, as the instruction and the word have
                // the same parent. The first instruction with a gap for this control wins; a word
                // without a gap keeps the place from its record.
                if (auto place = linkGapPlace(*host, link.control, word->font())) {
                    word->move(host->pos() + *place);
                    break;
                }
            }
            // The link is captured by value: the handler keeps its own copy and does not refer to
            // the loop variable.
            connect(word, &WorksheetClickLabel::clicked, this, [this, link] { runLink(link); });
            control = word;
        } else {
            auto *button = new QPushButton(link.caption, widget);
            button->setGeometry(twipsRect(link.left, link.top, link.width, link.height));
            connect(button, &QPushButton::clicked, this, [this, link] { runLink(link); });
            control = button;
        }
        control->setObjectName(link.control);
        m_links.push_back(control);
    }
}

// Null for an index out of range as well as for a slot without a box, so callers have a single
// case to test.
QWidget *frmErgasia::txt(int index) const
{
    if (index < 0 || index >= int(m_boxes.size()))
        return nullptr;
    return m_boxes[size_t(index)];
}

// A null box falls through both casts and gives an empty string, so a missing box reads like an
// empty one.
QString frmErgasia::boxText(int index) const
{
    QWidget *box = txt(index);
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        return edit->toPlainText();
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit->text();
    return {};
}

void frmErgasia::setBoxText(int index, const QString &text)
{
    // Only a real change of the text counts as a change of the box.
    if (boxText(index) == text)
        return;
    QWidget *box = txt(index);
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        edit->setPlainText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->setText(text);
}

// One entry for each slot, empty where there is no box, so that the position in the list is the
// box index when the answers are exported.
QStringList frmErgasia::answers() const
{
    QStringList texts;
    texts.reserve(int(m_boxes.size()));
    for (int i = 0; i < int(m_boxes.size()); ++i)
        texts << boxText(i);
    return texts;
}

// Null in a worksheet with tabs, which has no title label. The body is here because turning the
// label into a QLabel pointer needs its complete class.
QLabel *frmErgasia::Label11() const
{
    return m_title;
}

QLabel *frmErgasia::lbl(int index) const
{
    if (index < 0 || index >= int(m_tabs.size()))
        return nullptr;
    return m_tabs[size_t(index)];
}

QWidget *frmErgasia::pic(int index) const
{
    if (index < 0 || index >= int(m_panels.size()))
        return nullptr;
    return m_panels[size_t(index)];
}

// Searches the links of all panels in the order they were built and returns the first with that
// name.
QWidget *frmErgasia::linkControl(const QString &name) const
{
    for (QWidget *control : m_links) {
        if (control->objectName() == name)
            return control;
    }
    return nullptr;
}

void frmErgasia::onLoad()
{
    // A load starts afresh: the layout's texts, collapsed, nothing changed.
    const WorksheetDefinition &d = m_engine.definition();
    // Restoring the texts signals changes to the engine like typing does, so it has to come before
    // m_engine.load(); afterwards it would mark a freshly loaded worksheet as changed.
    for (const WorksheetPanel &panel : d.panels) {
        for (const WorksheetBox &box : panel.boxes)
            setBoxText(box.index, box.presetText);
    }
    // Docking needs the width of the workspace. Outside a workspace the record's own width takes
    // its place.
    double scaleWidth = d.width;
    if (QMdiArea *area = mdiArea())
        scaleWidth = Geometry::pixelsToTwipsX(platform::clientAreaSize(area).width());
    m_engine.load(scaleWidth);
    for (size_t i = 0; i < m_panels.size(); ++i)
        m_panels[i]->setEnabled(true);
    applyGeometry();
    applyPanels();
    applyLabelColours();
    keepDocked();
}

void frmErgasia::keepDocked()
{
    // A workspace not shown yet has no final width: the frame takes its place on the screen, the
    // area's scroll bars come and go. A window still where it was docked stays at the right edge,
    // never past it, where a horizontal scroll bar would cover the area's foot.
    QMdiArea *area = mdiArea();
    // A second load in the same area must not install the filter again. m_dockedIn clears itself
    // when the viewport is destroyed, so a vanished area is neither compared nor touched below.
    if (!area || m_dockedIn == area->viewport())
        return;
    if (m_dockedIn)
        m_dockedIn->removeEventFilter(this);
    m_dockedIn = area->viewport();
    m_dockedIn->installEventFilter(this);
}

void frmErgasia::dockAgain()
{
    QMdiArea *shownIn = mdiArea();
    QWidget *frame = subWindow();
    // Taken before dock() gives the engine a new position: the frame must be compared with where
    // it was last put. If its corner differs, the student has moved the window, and it is left
    // there.
    const QRect docked = twipsRect(m_engine.left(), m_engine.top(), m_engine.width(), m_engine.height());
    if (!isLoaded() || !shownIn || !frame || frame->geometry().topLeft() != docked.topLeft())
        return;
    // The engine works in twips: a client area narrowed to 1007 pixels by a scroll bar is passed
    // as 15105 at 15 twips per pixel.
    m_engine.dock(Geometry::pixelsToTwipsX(platform::clientAreaSize(shownIn).width()));
    applyGeometry();
}

void frmErgasia::applyGeometry()
{
    const QRect outer = twipsRect(m_engine.left(), m_engine.top(), m_engine.width(), m_engine.height());
    if (auto *sub = qobject_cast<QMdiSubWindow *>(subWindow())) {
        // A fixed single border: the student cannot resize it; only the worksheet changes its size.
        sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        // The limits of the previous setFixedSize() are lifted first; otherwise setGeometry()
        // would be held to the old size and the window could neither grow nor shrink.
        sub->setMinimumSize(0, 0);
        sub->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        sub->setGeometry(outer);
        sub->setFixedSize(outer.size());
        // Resizes the form inside the frame at once, not at the next turn of the event loop, so
        // that its height() is current when frameHeightTwips() subtracts it.
        if (QLayout *layout = sub->layout())
            layout->activate();
    } else {
        setOuterGeometry(outer);
    }
}

// Height of the title bar and borders, which clickTab() passes to the engine. An outer height of
// 430 pixels around a form of 400 leaves 30 pixels, or 450 twips at 15 per pixel.
int frmErgasia::frameHeightTwips() const
{
    const QRect outer = outerGeometry();
    return Geometry::pixelsToTwipsY(outer.height() - height());
}

// Only position and enabled state come from the engine; a panel's size stays that of the record.
void frmErgasia::applyPanels()
{
    const WorksheetDefinition &d = m_engine.definition();
    for (size_t i = 0; i < m_panels.size(); ++i) {
        const WorksheetPanel &panel = d.panels[i];
        m_panels[i]->setGeometry(
            twipsRect(m_engine.panelLeft(int(i)), m_engine.panelTop(int(i)), panel.width, panel.height));
        m_panels[i]->setEnabled(m_engine.panelEnabled(int(i)));
    }
}

void frmErgasia::applyLabelColours()
{
    const auto colourOf
        = [](WorksheetLabelColour colour) { return colour == WorksheetLabelColour::Blue ? kBlue : kBlack; };
    // Layout means that the engine asks for no colour, so the title's palette is left alone. Tabs
    // have no such case: whatever is not blue is drawn black.
    if (m_title && m_engine.titleColour() != WorksheetLabelColour::Layout)
        setTextColour(m_title, colourOf(m_engine.titleColour()));
    for (size_t i = 0; i < m_tabs.size(); ++i)
        setTextColour(m_tabs[i], colourOf(m_engine.tabColour(int(i))));
}

// The panels are not touched here; opening and closing shows through the window's size alone.
void frmErgasia::clickTitle()
{
    m_engine.clickTitle();
    applyGeometry();
    applyLabelColours();
}

void frmErgasia::clickTab(int index)
{
    const int before = m_engine.currentPanel();
    const int open = m_engine.clickTab(index, frameHeightTwips());
    // A negative result means that no panel was opened, and an equal one that the same panel stays
    // open. Neither needs a repaint or a new focus, and the test also keeps a negative number from
    // being used as an index below.
    if (open < 0 || open == before) {
        applyGeometry();
        applyPanels();
        applyLabelColours();
        return;
    }
    // The chosen panel comes into view first (repainted at once where the record says so), then
    // its tab turns blue and the window grows to fit it.
    applyPanels();
    if (m_engine.definition().panelRefresh)
        m_panels[size_t(open)]->repaint();
    applyLabelColours();
    applyGeometry();
    const int focus = m_engine.definition().panels[size_t(open)].focusBox;
    // txt() gives null when the record's focus box does not exist, and the focus then stays where
    // it is.
    if (QWidget *box = txt(focus))
        box->setFocus(Qt::OtherFocusReason);
}

// Also runs from onQueryUnload(), so it must work while the window is being asked to close. It
// reads the boxes and leaves the changed flag to the engine.
void frmErgasia::Export()
{
    const WorksheetDefinition &d = m_engine.definition();
    // Optional, so that the busy pointer appears only if the record asks for it and can be ended
    // early: it is reset before each message, which the student has to answer with a normal
    // pointer.
    std::optional<platform::BusyPointer> busy;
    if (d.hourglassDuringExport)
        busy.emplace();
    const WorksheetDocument::ExportResult result = WorksheetDocument::exportAnswers(d, answers());
    if (!result.ok) {
        busy.reset();
        platform::MessageService::show(result.message, platform::MessageButtons::Ok,
            platform::MessageIcon::Exclamation, QStringLiteral("Εργασία"));
        return;
    }
    const platform::LaunchResult launched = platform::Launcher::openDocument(result.path);
    busy.reset();
    if (!launched) {
        // The document stays where it was saved; the student can open it later.
        platform::MessageService::show(QStringLiteral("Το έγγραφο της εργασίας δεν άνοιξε.\r\n%1\r\n"
                                                      "Η εργασία σου αποθηκεύτηκε στο αρχείο:\r\n%2")
                                           .arg(launched.description, QDir::toNativeSeparators(result.path)),
            platform::MessageButtons::Ok, platform::MessageIcon::Information, QStringLiteral("Εργασία"));
    }
}

void frmErgasia::Import()
{
    platform::FileDialogRequest request;
    request.filter = QStringLiteral("Microsoft Word Documents|*.docx");
    request.title = QStringLiteral("Εύρεση εργασίας");
    // The first use starts where the export saves the documents; later uses where the last one was.
    request.initialFolder = WorksheetDocument::outputFolder();
    const QString path = m_cmDialog.showOpen(request);
    // No file was chosen, so the boxes keep their answers.
    if (path.isEmpty())
        return;
    ImportFromWord(path);
}

void frmErgasia::ImportFromWord(const QString &path)
{
    const WorksheetDefinition &d = m_engine.definition();
    const WorksheetDocument::ImportResult result = WorksheetDocument::importAnswers(d, path);
    switch (result.status) {
    case WorksheetDocument::ImportStatus::Ok:
        break;
    case WorksheetDocument::ImportStatus::OtherWorksheet:
        platform::MessageService::show(mismatchMessage(), platform::MessageButtons::Ok,
            platform::MessageIcon::Information, QStringLiteral("Άνοιγμα εργασίας"));
        return;
    case WorksheetDocument::ImportStatus::Unreadable:
        // The reader's own reason: the file is missing, cut, too large, or of the old format.
        platform::MessageService::show(result.error.message, platform::MessageButtons::Ok,
            platform::MessageIcon::Exclamation, QStringLiteral("Άνοιγμα εργασίας"));
        return;
    }
    // Emptied, then filled: each box whose text goes or comes counts as changed, as typing would.
    for (int i = 0; i < boxCount(); ++i)
        setBoxText(i, QString());
    for (int i = 0; i < boxCount(); ++i)
        setBoxText(i, result.answers.value(i));
    // Has to follow the filling, since each setBoxText() above may set the flag again.
    if (d.clearChangedAfterImport)
        m_engine.setTextChanged(false);
}

// The engine alone decides, whatever the reason for unloading. False lets the closing go on; any
// other decision exports the answers first and returns true.
bool frmErgasia::onQueryUnload(platform::UnloadMode mode)
{
    Q_UNUSED(mode);
    if (m_engine.closeQuestion() == WorksheetCloseDecision::Close)
        return false;
    Export();
    return true;
}

// Serves two kinds of watched objects: the workspace's viewport, for its width, and the answer
// boxes that select their whole text on focus. Everything else goes to the base class.
bool frmErgasia::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dockedIn) {
        if (event->type() == QEvent::Resize) {
            const auto *resize = static_cast<QResizeEvent *>(event);
            // Docking depends on the width only, so a change of height alone does not move the
            // window.
            if (resize->size().width() != resize->oldSize().width())
                dockAgain();
        }
        return Form::eventFilter(watched, event);
    }
    QWidget *box = qobject_cast<QWidget *>(watched);
    if (box && !box->property(kBoxIndexProperty).isValid())
        box = box->parentWidget(); // the viewport of a multi-line box
    if (!box || !box->property(kBoxIndexProperty).isValid())
        return Form::eventFilter(watched, event);

    const auto selectAll = [box] {
        if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
            edit->selectAll();
        else if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->selectAll();
    };
    // Only the box itself counts here, not its viewport. The event is still passed on below, so
    // the box handles its focus as usual.
    if (event->type() == QEvent::FocusIn && watched == box) {
        selectAll();
    } else if (event->type() == QEvent::MouseButtonPress && !box->hasFocus()) {
        // A click into the box takes the focus with the whole text selected, so that typing
        // replaces it; the press does not move the cursor.
        box->setFocus(Qt::MouseFocusReason);
        selectAll();
        // Swallowing the press keeps the box from placing its cursor and dropping the selection.
        // Once the box has the focus this branch no longer applies, so a second click places the
        // cursor normally.
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmErgasia::runLink(const WorksheetLink &link)
{
    if (link.kind == WorksheetLinkKind::DrawingBoard) {
        openDrawingBoard(link);
        return;
    }
    // Lasts until the function returns, so it covers filling the list as well as looking up the
    // term.
    platform::BusyPointer busy;
    // The shared glossary window: links from any worksheet reuse it, and it is not owned here.
    frmIndx &glossary = platform::Form::shared<frmIndx>();
    if (link.section == worksheets::GlossarySection::Notions)
        glossary.DisplayNotions();
    else
        glossary.DisplayGeo();
    glossary.show();
    // The section's list was just refilled: the term is looked up again even when the box
    // already holds it from the last click.
    glossary.TxtEnnoia()->clear();
    glossary.TxtEnnoia()->setText(link.term);
}

void frmErgasia::openDrawingBoard(const WorksheetLink &link)
{
    // The picture is read first: a missing or damaged picture gives a message and no board.
    const QString path = modGlobal::contentFile(modGlobal::ContentKind::Pictures, link.pictureFile);
    QString why;
    // With no path nothing is read and the reason stays empty, so the message names the picture
    // only; a failed read adds its reason on a second line.
    const QImage picture = path.isEmpty() ? QImage() : platform::readPictureFile(path, &why);
    if (picture.isNull()) {
        platform::MessageService::show(
            QStringLiteral("Δεν είναι δυνατό να ανοίξει η εικόνα «%1».").arg(link.pictureFile)
                + (why.isEmpty() ? QString() : QStringLiteral("\r\n") + why),
            platform::MessageButtons::Ok, platform::MessageIcon::Exclamation, QStringLiteral("Εργασία"));
        return;
    }
    // Boards the student has closed are let go; the ones still open stay open.
    m_boards.erase(std::remove_if(m_boards.begin(), m_boards.end(),
                       [this](const std::unique_ptr<frmDrawing> &board) {
                           return !board->isLoaded() && board.get() != m_drawingForm.data();
                       }),
        m_boards.end());

    auto board = std::make_unique<frmDrawing>();
    m_drawingForm = board.get();
    if (QMdiArea *area = mdiArea())
        board->setMdiArea(area);
    // Loading comes before the picture and the caption, so that nothing it sets up can replace
    // them.
    board->load();
    board->takeMapPicture(picture);
    board->setWindowTitle(link.boardCaption);
    board->show();
    // Ownership passes to the list; the board itself does not move in memory, so m_drawingForm
    // stays valid.
    m_boards.push_back(std::move(board));
}

frmDrawing *frmErgasia::DrawingForm() const
{
    return m_drawingForm.data();
}

// The pointers are not owned by the caller: a board that is closed later may be freed when the
// next one opens. A closed board still kept for DrawingForm() is left out.
std::vector<frmDrawing *> frmErgasia::drawingBoards() const
{
    std::vector<frmDrawing *> open;
    for (const auto &board : m_boards) {
        if (board->isLoaded())
            open.push_back(board.get());
    }
    return open;
}
