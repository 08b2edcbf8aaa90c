#pragma once

#include "viewer/worksheets/worksheet_definition.h"

#include <vector>

namespace worksheets {

// The colour of a tab label or of the title label.
enum class WorksheetLabelColour {
    Layout, // as the layout has it (the title label before its first click)
    Black,
    Blue,
};

// What the close question decided.
enum class WorksheetCloseDecision {
    Close, // the window closes (its answers are lost)
    KeepAndExport, // the window stays and the answers go to a document
};

// Places a panel out of sight.
inline constexpr int kPanelHiddenLeft = -20000;
// An opened tab panel stands this far from the window's left edge.
inline constexpr int kPanelShownLeft = 45;
// An open tab panel leaves this much room below it.
inline constexpr int kPanelBottomMargin = 30;

// The states of a worksheet window and the arithmetic of its sizes, without any widget: docking,
// the title toggle, the tab panels, the changed flag and the close question. All sizes in twips;
// `height` is the window's outer height (frame included).
class WorksheetEngine
{
public:
    explicit WorksheetEngine(WorksheetDefinition definition);

    const WorksheetDefinition &definition() const { return m_definition; }
    int panelCount() const { return int(m_definition.panels.size()); }

    // Load: the record's width, the load height, docked at the top right of a client area
    // `scaleWidth` twips wide; every tab panel out of sight and enabled, every tab label black, no
    // panel open, nothing changed.
    void load(double scaleWidth);
    // Docks the window again at the right of a client area `scaleWidth` twips wide (its width was
    // not yet the one shown at the load, or it changed since); nothing else changes.
    void dock(double scaleWidth);

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The title label's click (single panel): collapsed <-> expanded, told apart by the height only.
    void clickTitle();
    WorksheetLabelColour titleColour() const { return m_titleColour; }

    // A tab label's click (tabbed). `frameHeight` is the window's outer height less its client
    // height. Returns the panel now open, or -1 when the click collapsed the window.
    int clickTab(int index, int frameHeight);
    void collapsePanels();
    int currentPanel() const { return m_currentPanel; }
    WorksheetLabelColour tabColour(int index) const { return m_tabColours.at(size_t(index)); }
    // A panel's place in the client area (tabbed: Left -20000 while out of sight).
    int panelLeft(int index) const { return m_panelLefts.at(size_t(index)); }
    int panelTop(int index) const { return m_panelTops.at(size_t(index)); }
    bool panelEnabled(int index) const { return m_panelEnabled.at(size_t(index)) != 0; }

    // The window's height with a tab panel open: collapsed height + panel height + 30.
    int openHeight(int panel) const;
    // The box that takes the focus when the panel opens: its lowest-numbered unlocked box, or -1.
    static int focusBoxOf(const WorksheetPanel &panel);
    bool selectsAllOnFocus(int box) const;

    // TextChanged: false at load, true after any change of any box.
    bool textChanged() const { return m_textChanged; }
    void setTextChanged(bool changed) { m_textChanged = changed; }
    void boxChanged() { m_textChanged = true; }

    // The question asked on every request to close the window: none while nothing changed;
    // otherwise "Θέλετε να αποθηκεύσετε την εργασία σας;" (Yes, the default, keeps the window).
    WorksheetCloseDecision closeQuestion() const;

private:
    void hidePanel(int index);

    WorksheetDefinition m_definition;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    int m_currentPanel = -1;
    bool m_textChanged = false;
    WorksheetLabelColour m_titleColour = WorksheetLabelColour::Layout;
    std::vector<WorksheetLabelColour> m_tabColours;
    std::vector<int> m_panelLefts;
    std::vector<int> m_panelTops;
    std::vector<char> m_panelEnabled;
};

} // namespace worksheets
