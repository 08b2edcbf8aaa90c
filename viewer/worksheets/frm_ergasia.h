#pragma once

#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"
#include "viewer/worksheets/worksheet_definition.h"
#include "viewer/worksheets/worksheet_engine.h"

#include <QPointer>
#include <QPrinter> // the dialog service hands printers out by value
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QAbstractButton;
class QLabel;
class frmDrawing;

namespace worksheets {
class WorksheetClickLabel;
class WorksheetPanelWidget;
} // namespace worksheets

// The worksheet window `frmErgasia` followed by the activity number: a child window of the
// workspace, docked at its top right, built from the worksheet's record (worksheet_definition.h).
// The student opens the panels by the title or the tab labels, writes in the answer boxes, sends
// the answers to a word-processor document (`cmdWord`) and reads a saved one back (`cmdInport`).
//
// Controls carry the names the records use, as object names: "cmdWord", "cmdInport", "Label11",
// "lbl(i)", "pic(i)" (or the panel's own name), "txt(i)", and each link by its control name.
class frmErgasia : public platform::Form
{
    Q_OBJECT
public:
    // The worksheet of an activity, from the records of the program; a number without a record
    // gives an empty window.
    explicit frmErgasia(int number);
    explicit frmErgasia(worksheets::WorksheetDefinition definition);
    ~frmErgasia() override;

    const worksheets::WorksheetDefinition &definition() const { return m_engine.definition(); }
    const worksheets::WorksheetEngine &engine() const { return m_engine; }
    bool TextChanged() const { return m_engine.textChanged(); }
    int CurrentPanel() const { return m_engine.currentPanel(); }

    // The answer boxes txt(0)..txt(n-1): a multi-line or a single-line text box.
    int boxCount() const { return int(m_boxes.size()); }
    QWidget *txt(int index) const;
    QString boxText(int index) const;
    // Sets a box's text as typing would: a change sets TextChanged.
    void setBoxText(int index, const QString &text);
    QStringList answers() const;

    QAbstractButton *cmdWord() const { return m_cmdWord; }
    QAbstractButton *cmdInport() const { return m_cmdInport; }
    QLabel *Label11() const;
    QLabel *lbl(int index) const;
    QWidget *pic(int index) const;
    // A link control by its name ("lblSfigga", "Command1"), or null.
    QWidget *linkControl(const QString &name) const;

    // The click of the title label (single panel) and of a tab label (tabbed).
    void clickTitle();
    void clickTab(int index);

    // cmdWord: the answers into a new document made from the template, opened in the word
    // processor. Also run by a Yes to the close question.
    void Export();
    // cmdInport: the open dialog, then ImportFromWord with the chosen file.
    void Import();
    // Reads a saved document of this worksheet back into the boxes. A document that is not this
    // worksheet's, or not readable, is refused with a message before any box changes.
    void ImportFromWord(const QString &path);

    // The drawing board that a drawing-board link opened last (null before).
    frmDrawing *DrawingForm() const;
    // Every board the links opened that is still loaded.
    std::vector<frmDrawing *> drawingBoards() const;

protected:
    void onLoad() override;
    bool onQueryUnload(platform::UnloadMode mode) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildPanel(int index, const worksheets::WorksheetPanel &panel);
    void applyGeometry();
    // Watches the width of the area the window docks in, to dock it again when it changes.
    void keepDocked();
    // Docks the window at the right of its area's client area again, unless it was moved.
    void dockAgain();
    void applyPanels();
    void applyLabelColours();
    int frameHeightTwips() const;
    void runLink(const worksheets::WorksheetLink &link);
    void openDrawingBoard(const worksheets::WorksheetLink &link);

    worksheets::WorksheetEngine m_engine;
    QAbstractButton *m_cmdWord = nullptr;
    QAbstractButton *m_cmdInport = nullptr;
    worksheets::WorksheetClickLabel *m_title = nullptr;
    std::vector<worksheets::WorksheetClickLabel *> m_tabs;
    std::vector<worksheets::WorksheetPanelWidget *> m_panels;
    std::vector<QWidget *> m_boxes; // by index
    std::vector<QWidget *> m_links;
    platform::CommonDialog m_cmDialog;
    std::vector<std::unique_ptr<frmDrawing>> m_boards;
    QPointer<frmDrawing> m_drawingForm;
    // The viewport of the area that the window docks in, watched for its width.
    QPointer<QWidget> m_dockedIn;
    bool m_filling = false;
};
