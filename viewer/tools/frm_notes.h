#pragma once

#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"
#include "viewer/editing/notebook_editor.h"
#include "viewer/editing/notebook_host.h"
#include "viewer/tools/picker_logic.h"

#include <QPrinter> // the common dialog hands printers over
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

class NotesBox;
class QAction;
class QActionGroup;
class QLabel;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class frmColors;

// The notebook `frmNotes` ("Σημειωματάριο"): the student's rich-text notepad, a top-level window
// that the workspace shows owned by itself. Its toolbar `Toolbar1` and its menus run the notebook's
// procedures (`modEditor`), open the find, paragraph and bullet dialogs and the font-colour palette;
// the toolbar's formatting buttons follow the selection of the box `notes`; the status bar `Status`
// shows one text. Closing with changed text asks whether to save it, and a save that does not
// happen keeps the window open with its text. Each load starts afresh: an empty box in Times New
// Roman 12, no file, nothing changed.
class frmNotes : public platform::Form, public RichTextEditorHost
{
    Q_OBJECT
public:
    // The window's size as designed, in twips, from which its load places it.
    static constexpr QSize kDesignTwips { 8595, 5625 };

    // The font-colour palette takes the style given.
    explicit frmNotes(NotebookPolicy policy = {}, PickerStyle paletteStyle = {}, QWidget *parent = nullptr);
    ~frmNotes() override;

    // What the procedures and the dialogs use.
    QTextEdit *notes() const override;
    QWidget *editorWindow() override { return this; }
    void setStatusText(const QString &text) override;
    QString statusText() const override;
    void setButtonPressed(const QString &key, bool pressed) override;
    platform::CommonDialog &CMDialog1() override { return m_dialog; }
    modEditor &editor() override { return m_editor; }

    bool TextChanged() const { return m_editor.TextChanged; }
    const QString &NotesFileName() const { return m_editor.NotesFileName; }

    // A click on a toolbar button, by its key (compared exactly); the tooltip shows in the status
    // bar while the command runs. A key that matches no button only clears the status text.
    void ButtonClick(const QString &key);
    // A click on a drop-down button's arrow.
    void ButtonDropDown(const QString &key);
    // Opens the find dialog pre-filled (`mnuFind`, the "Find" button).
    void ShowFind();
    // Opens the find dialog in the replace layout, or performs a replace step (`mnuReplace`).
    void ShowReplace();
    // Puts the whole text into a new word-processor document (the "Word" button).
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
    // The font-colour palette while the window is loaded.
    frmColors *frmFontColors() const { return m_fontColors.get(); }
    bool FontColorsShown() const { return m_fontColorsShown; }

protected:
    void onLoad() override;
    bool onQueryUnload(platform::UnloadMode mode) override;
    void onUnload() override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void layoutControls();
    void closeFontColors();
    void placeOnLoad();
    void followSelection();

    modEditor m_editor;
    PickerStyle m_paletteStyle;
    platform::CommonDialog m_dialog;

    QMenuBar *m_menuBar = nullptr;
    QToolBar *m_toolbar = nullptr;
    QActionGroup *m_alignmentGroup = nullptr;
    QToolButton *m_fontColorArrow = nullptr;
    NotesBox *m_notes = nullptr;
    QStatusBar *m_status = nullptr;
    QLabel *m_statusText = nullptr;
    std::unique_ptr<frmColors> m_fontColors;
    bool m_fontColorsShown = false;
    // The outer place and size that the load chose; set again once the window has its frame.
    std::optional<QRect> m_placement;
};

// Plugs the notebook into the workspace: the toolbar key "Notes" and the menu "Σημειωματάριο" show
// the one notebook owned by the workspace. Called once at start-up, before the workspace opens.
void registerNotebook();
