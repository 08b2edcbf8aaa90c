/*
 * Tracks the size, place, colours and open panel of a worksheet window as plain numbers in twips,
 * touching no widget. The constructor sizes the per-panel vectors, load() sets the starting state,
 * and the click methods then move between the collapsed and the open heights. They share m_height
 * and m_currentPanel, so a click's effect depends on what the previous one left there. The changed
 * flag stands apart from the geometry and alone decides whether closeQuestion() asks.
 */
#include "viewer/worksheets/worksheet_engine.h"

#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <algorithm>
#include <cmath>

namespace worksheets {

WorksheetEngine::WorksheetEngine(WorksheetDefinition definition)
    : m_definition(std::move(definition))
{
    // The four vectors run parallel to the record's panels, one entry per panel, and keep this
    // length for the engine's life.
    const size_t count = m_definition.panels.size();
    m_tabColours.assign(count, WorksheetLabelColour::Black);
    m_panelLefts.assign(count, 0);
    m_panelTops.assign(count, 0);
    m_panelEnabled.assign(count, 1);
    for (size_t i = 0; i < count; ++i) {
        m_panelLefts[i] = m_definition.panels[i].left;
        m_panelTops[i] = m_definition.panels[i].top;
    }
}

void WorksheetEngine::load(double scaleWidth)
{
    m_width = m_definition.width;
    // A load height of zero or less means that the record has none of its own, so the window opens
    // collapsed.
    m_height = m_definition.loadHeight > 0 ? m_definition.loadHeight : m_definition.collapsedHeight;
    // dock() subtracts m_width, so the width must be set before this call.
    dock(scaleWidth);
    m_top = 0;
    m_currentPanel = -1;
    m_titleColour = WorksheetLabelColour::Layout;
    // A single panel keeps the place that the constructor took from the record; moving it to the
    // hidden left would lose it, as clickTitle() never sets a panel's place.
    if (m_definition.shape == WorksheetShape::Tabbed) {
        for (int i = 0; i < panelCount(); ++i) {
            m_panelLefts[size_t(i)] = kPanelHiddenLeft;
            m_tabColours[size_t(i)] = WorksheetLabelColour::Black;
            m_panelEnabled[size_t(i)] = 1;
        }
    }
    m_textChanged = false;
}

void WorksheetEngine::dock(double scaleWidth)
{
    // Twips of the client area are a whole number of pixels; the sum is kept whole as the window's
    // Left is.
    m_left = platform::Geometry::roundHalfEven(scaleWidth - m_width);
}

void WorksheetEngine::clickTitle()
{
    if (m_definition.shape != WorksheetShape::SinglePanel)
        return;
    // Any height other than the expanded one counts as collapsed, so a window loaded at some third
    // height expands on its first click.
    if (m_height == m_definition.expandedHeight) {
        m_titleColour = WorksheetLabelColour::Black;
        m_height = m_definition.collapsedHeight;
    } else {
        m_titleColour = WorksheetLabelColour::Blue;
        m_height = m_definition.expandedHeight;
    }
}

// An index out of range, or a worksheet without tabs, changes nothing and returns the panel
// already open.
int WorksheetEngine::clickTab(int index, int frameHeight)
{
    if (m_definition.shape != WorksheetShape::Tabbed || index < 0 || index >= panelCount())
        return m_currentPanel;
    if (index == m_currentPanel) {
        collapsePanels();
        return -1;
    }
    if (m_currentPanel >= 0)
        hidePanel(m_currentPanel);
    // The panel's top is where the client area of the collapsed window ends, whichever panel was
    // open before: client height + collapsed height - height.
    const int clientHeight = m_height - frameHeight;
    // m_height cancels out, leaving collapsed height less frame: with 3000 collapsed, a frame of
    // 400 and the window now 8000 high, 7600 + 3000 - 8000 = 2600.
    const int panelTop = clientHeight + m_definition.collapsedHeight - m_height;
    m_panelLefts[size_t(index)] = kPanelShownLeft;
    m_panelTops[size_t(index)] = panelTop;
    m_tabColours[size_t(index)] = WorksheetLabelColour::Blue;
    // Continuing those numbers, a panel 5000 high gives 5000 + 2600 + 400 + 30 = 8030, the same as
    // openHeight().
    m_height = m_definition.panels[size_t(index)].height + panelTop + frameHeight + kPanelBottomMargin;
    // ShowPanel: only the open panel takes the keyboard.
    std::fill(m_panelEnabled.begin(), m_panelEnabled.end(), 0);
    m_panelEnabled[size_t(index)] = 1;
    m_currentPanel = index;
    return index;
}

// Also works with no panel open: the test for -1 keeps hidePanel() from indexing outside the
// vectors.
void WorksheetEngine::collapsePanels()
{
    m_width = m_definition.width;
    m_height = m_definition.collapsedHeight;
    // The panel that was open stays enabled, out of sight.
    if (m_currentPanel >= 0)
        hidePanel(m_currentPanel);
    m_currentPanel = -1;
}

// Leaves m_currentPanel and the enabled flags to the caller; the index must be valid, since it is
// not checked here.
void WorksheetEngine::hidePanel(int index)
{
    m_panelLefts[size_t(index)] = kPanelHiddenLeft;
    m_tabColours[size_t(index)] = WorksheetLabelColour::Black;
}

int WorksheetEngine::openHeight(int panel) const
{
    return m_definition.collapsedHeight + m_definition.panels.at(size_t(panel)).height + kPanelBottomMargin;
}

// Compares indexes instead of trusting the order of the boxes: for 4 (locked), 7 and 5 it gives 5.
int WorksheetEngine::focusBoxOf(const WorksheetPanel &panel)
{
    int focus = -1;
    for (const WorksheetBox &box : panel.boxes) {
        if (!box.locked && (focus < 0 || box.index < focus))
            focus = box.index;
    }
    return focus;
}

bool WorksheetEngine::selectsAllOnFocus(int box) const
{
    const auto &boxes = m_definition.selectAllOnFocus;
    return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

WorksheetCloseDecision WorksheetEngine::closeQuestion() const
{
    // The flag is not cleared here, so each later request asks again until load() or
    // setTextChanged(false) resets it.
    if (!m_textChanged)
        return WorksheetCloseDecision::Close;
    const platform::MessageAnswer answer
        = platform::MessageService::show(QStringLiteral("Θέλετε να αποθηκεύσετε την εργασία σας;"),
            platform::MessageButtons::YesNo, platform::MessageIcon::Question, QStringLiteral("Εργασία"), 1);
    return answer == platform::MessageAnswer::Yes ? WorksheetCloseDecision::KeepAndExport
                                                  : WorksheetCloseDecision::Close;
}

} // namespace worksheets
