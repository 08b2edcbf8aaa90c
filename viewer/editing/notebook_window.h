#pragma once

#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"
#include "viewer/editing/notebook_editor.h"
#include "viewer/editing/notebook_host.h"

#include <QPrinter> // the common dialog hands printers over
#include <QRect>

#include <optional>

class NotesBox;
class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;

// What the main viewer's notebook `frmNotes` and the authoring program's rich-text editor `frmnotes`
// share: a top-level window with the menu bar `menus`, the notebook toolbar `Toolbar1`, the
// rich-text box `notes` (on the window, or in the framed area `Frame1`), the status bar `Status` with
// its one text; the procedures (`modEditor`) under the window's policy, which also says how the menus
// and the toolbar's clipboard commands behave; the paragraph and bullet dialogs; the toolbar's
// commands and the pressed state of its formatting buttons following the selection. Each window
// adds its caption, its font-colour palette, its find dialog's settings, where it places itself and
// what its load and unload do besides.
class NotebookWindow : public platform::Form, public RichTextEditorHost
{
    Q_OBJECT
public:
    ~NotebookWindow() override;

    // What the procedures and the dialogs use.
    QTextEdit *notes() const override;
    QWidget *editorWindow() override { return this; }
    void setStatusText(const QString &text) override;
    QString statusText() const override;
    void setButtonPressed(const QString &key, bool pressed) override;
    platform::CommonDialog &CMDialog1() override { return m_dialog; }
    modEditor &editor() override { return m_editor; }

    const QString &NotesFileName() const { return m_editor.NotesFileName; }

    // A click on a toolbar button, by its key (compared exactly): its tooltip shows in the status
    // bar while the command runs, and the status bar is empty afterwards. A key that matches no
    // button only clears the status text.
    void ButtonClick(const QString &key);
    // A click on a drop-down button's arrow: "SetFontColor" opens the font-colour palette.
    void ButtonDropDown(const QString &key);
    // `mnuFind` and the "Find" button; `mnuReplace`: the find dialog pre-filled, or in the replace
    // layout (or a replace step).
    virtual void ShowFind() = 0;
    virtual void ShowReplace() = 0;
    // Puts the whole text into a new word-processor document (the "Word" button), when the policy
    // lets it.
    void ExportToWord();
    // The paragraph and bullet dialogs, modal (`mnuParagraph`, `mnuBullets`).
    void ShowParagraph();
    void ShowBullets();

    QToolBar *Toolbar1() const { return m_toolbar; }
    // The toolbar button of a key, or null.
    QAction *button(const QString &key) const;
    bool isButtonPressed(const QString &key) const;
    // The arrow part of the "SetFontColor" button.
    QToolButton *fontColorArrow() const { return m_fontColorArrow; }
    QMenuBar *menus() const { return m_menuBar; }
    // A menu item by its name ("mnuOpen", ...), or null.
    QAction *menuItem(const QString &name) const;
    NotesBox *notesBox() const { return m_notes; }
    QStatusBar *Status() const { return m_status; }
    bool FontColorsShown() const { return m_fontColorsShown; }

protected:
    // Where the rich-text box stands: filling the window between the bars, or inside the sunken
    // area `Frame1` that does.
    enum class BoxPlace { Window, Frame };
    NotebookWindow(NotebookPolicy policy, BoxPlace place, QWidget *parent);

    // The menus "Αρχείο", "Επεξεργασία", "Εισαγωγή" and "Μορφοποίηση". `extraFileEntry` names an
    // entry that the window adds to "Αρχείο" just above "Έξοδος" (none when empty).
    struct FileMenuEntry
    {
        const char *name; // null: no entry
        QString caption;
        std::function<void()> command;
    };
    void buildMenus(const FileMenuEntry &extraFileEntry = {});

    // The window's font-colour palette, while the window is loaded (null otherwise).
    virtual platform::Form *fontColorsWindow() const = 0;
    // Shows the palette by the "SetFontColor" button.
    virtual void openFontColors() = 0;
    // Closes the palette when it is shown.
    void closeFontColors();

    // For the load: an empty box in Times New Roman 12, wrapping at the box's width.
    void resetBox();
    // For the load: an empty status text, no button pressed, nothing changed.
    void resetBars();
    // For the load: the window's outer place and size (none leaves it where it is), set again once the
    // window has its frame.
    void placeAtLoad(const std::optional<QRect> &placement);
    // For the unload: the find dialog, which belongs to the window it searches, goes with it.
    void releaseFindDialog();

    // Sets the bars and the box over the window's width and height.
    void layoutControls();
    QFrame *boxFrame() const { return m_frame; }

    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    modEditor m_editor;
    bool m_fontColorsShown = false;

private:
    void followSelection();

    platform::CommonDialog m_dialog;
    QMenuBar *m_menuBar = nullptr;
    QToolBar *m_toolbar = nullptr;
    QActionGroup *m_alignmentGroup = nullptr;
    QToolButton *m_fontColorArrow = nullptr;
    QFrame *m_frame = nullptr;
    NotesBox *m_notes = nullptr;
    QStatusBar *m_status = nullptr;
    QLabel *m_statusText = nullptr;
    std::optional<QRect> m_placement;
};
