#pragma once

#include "authoring/sources/editor_ui.h"
#include "authoring/sources/lookup_list_window.h"
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

// The keyword window. It keeps the keyword table (add, rename, delete) and chooses the keyword set
// of one source: a source editor asks for it with its source, the list marks (ticks) that source's
// keywords, the author changes the marks, and "relate" replaces the source's keywords by the marked
// ones in one step and has the asking editor show them again.
//
// Which editor asked is Module1::KeywordCaller (3 texts, 0 pictures, 1 maps, 2 none) and for which
// source Module1::KeywordResourceID (0 when none; reset when the window closes).
class frmSrcKeywords : public platform::Form, public authoring::LookupListWindow
{
    Q_OBJECT
public:
    enum class Mode { Browse, Adding, Modifying };

    frmSrcKeywords();
    ~frmSrcKeywords() override;

    // The single window, as a child of the main window when the main window registers it.
    static frmSrcKeywords &window();

    // A source editor's request: marks that source's keywords, enables relate and shows the window.
    void askFor(int caller, qint32 resourceId);

    QListWidget *List1() const override { return m_list; }
    bool isEditing() const override { return m_mode != Mode::Browse; }
    QLineEdit *Text1() const { return m_text; }
    editorui::EditorToolbar *Toolbar1() const { return m_toolbar; }
    Mode mode() const { return m_mode; }
    // The item that modify and delete act on, or null.
    QListWidgetItem *currentItem() const { return m_current; }
    void CheckListBox(const QString &text);

protected:
    void onLoad() override;
    void onUnload() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void runCommand(const QString &key);
    void FillKeywords();
    void SetEditMode(bool browse);
    void listClicked(QListWidgetItem *item);
    void save();
    void deleteKeyword();
    void relate();
    void layOut();

    editorui::EditorToolbar *m_toolbar = nullptr;
    QLabel *m_label = nullptr;
    QLineEdit *m_text = nullptr;
    QListWidget *m_list = nullptr;
    editorui::ListWidthKeeper m_width { nullptr };
    Mode m_mode = Mode::Browse;
    QListWidgetItem *m_current = nullptr;
    qint32 m_editedId = 0; // the keyword being renamed
    bool m_filling = false;
};
