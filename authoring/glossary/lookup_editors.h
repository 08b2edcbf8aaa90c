#pragma once

#include "authoring/sources/lookup_list_window.h"
#include "authoring/sources/lookup_table.h"
#include "platform/ui/form.h"

#include <QPoint>
#include <QSize>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;

namespace editorui {
class EditorToolbar;
}

// What sets the four lookup-table editors apart: their table, texts and places.
struct LookupEditorDesign
{
    QString windowName;
    QString caption;
    LookupTable::Definition table;
    QString label;
    QString newTooltip;
    QString emptyMessage;
    QString existsMessage; // the first line; the second is the same in all four
    QString deleteQuestion;
    QSize clientTwips;
    QPoint labelTwips;
    QPoint textTwips;
    QPoint listTwips;
    bool showsSelectedName = false; // the periods' editor shows the selected name in its text box
};

// An editor of one lookup table: a sorted list of the names, a text box for a new or changed name,
// and the commands close, new, modify, cancel, save and delete. A name is stored without blanks at
// either end and refused when it is blank or when another row has it already (letter case and
// accents aside). A write that fails keeps the window adding or modifying with the name as typed.
// Closing drops unsaved input without a question.
class LookupEditorWindow : public platform::Form, public authoring::LookupListWindow
{
    Q_OBJECT
public:
    explicit LookupEditorWindow(LookupEditorDesign design);
    ~LookupEditorWindow() override;

    const LookupEditorDesign &design() const { return m_design; }

    QListWidget *List1() const override { return m_list; }
    bool isEditing() const override { return IsAdding || IsModifying; }
    QLineEdit *Text1() const { return m_text; }
    QLabel *Label1() const { return m_label; }
    editorui::EditorToolbar *Toolbar1() const { return m_toolbar; }

    bool IsAdding = false;
    bool IsModifying = false;
    // The row last put into modification or inserted here; the list selects it again after a save.
    qint32 EditedID = 0;

protected:
    void onLoad() override;

private:
    void runCommand(const QString &key);
    void FillList();
    void SetEditMode(bool browse);
    // The message to show, or empty when the name may be saved; a failed search says why in `error`.
    QString ValidateItem(std::optional<platform::DbError> &error);
    void listClicked();
    void textChanged();
    void save();
    void deleteSelected();
    qint32 selectedId() const;

    LookupEditorDesign m_design;
    LookupTable m_table;
    editorui::EditorToolbar *m_toolbar = nullptr;
    QLabel *m_label = nullptr;
    QLineEdit *m_text = nullptr;
    QListWidget *m_list = nullptr;
    bool m_filling = false;
};

// The four editors, each a window of its own.
class frmSrcChronologicals : public LookupEditorWindow
{
    Q_OBJECT
public:
    frmSrcChronologicals();
};

class frmSrcPlaces : public LookupEditorWindow
{
    Q_OBJECT
public:
    frmSrcPlaces();
};

class frmSrcImageKind : public LookupEditorWindow
{
    Q_OBJECT
public:
    frmSrcImageKind();
};

class frmEuretirioTypes : public LookupEditorWindow
{
    Q_OBJECT
public:
    frmEuretirioTypes();
};
