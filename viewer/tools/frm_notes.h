#pragma once

#include "viewer/editing/notebook_window.h"
#include "viewer/tools/picker_logic.h"

#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

class frmColors;

// The notebook `frmNotes` ("Σημειωματάριο"): the student's rich-text notepad, a top-level window
// that the workspace shows owned by itself. Its toolbar `Toolbar1` and its menus run the notebook's
// procedures (`modEditor`), open the find, paragraph and bullet dialogs and the font-colour palette;
// the toolbar's formatting buttons follow the selection of the box `notes`; the status bar `Status`
// shows one text. Closing with changed text asks whether to save it, and a save that does not
// happen keeps the window open with its text. Each load starts afresh: an empty box in Times New
// Roman 12, no file, nothing changed.
class frmNotes : public NotebookWindow
{
    Q_OBJECT
public:
    // The window's size as designed, in twips, from which its load places it.
    static constexpr QSize kDesignTwips { 8595, 5625 };

    // The font-colour palette takes the style given.
    explicit frmNotes(NotebookPolicy policy = {}, PickerStyle paletteStyle = {}, QWidget *parent = nullptr);
    ~frmNotes() override;

    bool TextChanged() const { return m_editor.TextChanged; }

    // Opens the find dialog pre-filled (`mnuFind`, the "Find" button).
    void ShowFind() override;
    // Opens the find dialog in the replace layout, or performs a replace step (`mnuReplace`).
    void ShowReplace() override;

    // The font-colour palette while the window is loaded.
    frmColors *frmFontColors() const { return m_fontColors.get(); }

protected:
    void onLoad() override;
    bool onQueryUnload(platform::UnloadMode mode) override;
    void onUnload() override;
    platform::Form *fontColorsWindow() const override;
    void openFontColors() override;

private:
    std::optional<QRect> placementOnLoad() const;

    PickerStyle m_paletteStyle;
    std::unique_ptr<frmColors> m_fontColors;
};

// Plugs the notebook into the workspace: the toolbar key "Notes" and the menu "Σημειωματάριο" show
// the one notebook owned by the workspace. Called once at start-up, before the workspace opens.
void registerNotebook();
