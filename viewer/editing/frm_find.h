#pragma once

#include "platform/ui/form.h"

struct FindState;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RichTextEditorHost;

// Where the find dialogs of the programs differ. The defaults are the main viewer's dialog.
struct FindDialogPolicy
{
    // A find text of blanks only leaves "Εκτέλεσε Αναζήτηση" disabled, like an empty one.
    bool blanksAreEmpty = false;
    // The Replace command runs one replace step also right after it has loaded the dialog.
    bool replaceStepsAfterLoad = false;
};

// The find and replace dialog `frmFind` ("Αναζήτηση"): a modeless tool window in front of the
// editor window it acts on, in a find layout or a replace layout (with the replacement row). Its
// buttons store the find text into the program's find state and run the editor's search
// procedures; its boxes and direction buttons write their values into the find state as they are
// clicked. Each load starts from the design state: empty fields, both boxes unticked, no direction
// chosen, the find layout.
class frmFind : public platform::Form
{
    Q_OBJECT
public:
    explicit frmFind(FindDialogPolicy policy = {}, FindState *state = nullptr, QWidget *parent = nullptr);
    ~frmFind() override;

    void setPolicy(const FindDialogPolicy &policy) { m_policy = policy; }
    FindState &state() { return *m_state; }

    // The editor whose box the searches act on; null before the dialog is opened on one.
    RichTextEditorHost *editor() const { return m_editor; }
    void setEditor(RichTextEditorHost *editor) { m_editor = editor; }

    // The editor's Find command: the find text becomes the box's selected text (or, with none, the
    // last find text), the search counts as a first one, a stored match-case choice ticks the box,
    // and the dialog shows in front of the editor at its top edge, the active window, with its find
    // text selected in the focused find box (as each opening command leaves it).
    void openForFind(RichTextEditorHost &editor);
    // The editor's Replace command: opens the dialog in the replace layout; on a dialog already
    // open it performs `LoadReplace`.
    void openForReplace(RichTextEditorHost &editor);

    // Stores the find text; switches to the replace layout, or in that layout stores the
    // replacement and performs one replace step.
    void LoadReplace();
    bool isReplaceLayout() const { return m_replaceLayout; }
    // The find options of the two boxes at this moment.
    int options() const;

    QLineEdit *txtFind() const { return m_find; }
    QLineEdit *TxtRep() const { return m_replace; }
    QLabel *lbFind() const { return m_findLabel; }
    QLabel *lblRep() const { return m_replaceLabel; }
    QPushButton *cmdFind() const { return m_findButton; }
    QPushButton *cmdCancel() const { return m_cancelButton; }
    QPushButton *cmdReplace() const { return m_replaceButton; }
    QFrame *Frame1() const { return m_frame; }
    QCheckBox *chCase() const { return m_matchCase; }
    QCheckBox *ChWholeWord() const { return m_wholeWord; }
    QGroupBox *frdirect() const { return m_direction; }
    // `optionDirection`(0) "Πάνω" and (1) "Κάτω".
    QRadioButton *optionDirection(int index) const;

protected:
    void onLoad() override;
    void onUnload() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void designState();
    void setReplaceLayout();
    void findTextChanged(const QString &text);
    void runFind();
    void cancel();
    void showInFrontOf(RichTextEditorHost &editor);

    FindDialogPolicy m_policy;
    FindState *m_state;
    RichTextEditorHost *m_editor = nullptr;
    bool m_replaceLayout = false;

    QLineEdit *m_find = nullptr;
    QLabel *m_findLabel = nullptr;
    QPushButton *m_findButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QLineEdit *m_replace = nullptr;
    QLabel *m_replaceLabel = nullptr;
    QFrame *m_frame = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_wholeWord = nullptr;
    QGroupBox *m_direction = nullptr;
    QRadioButton *m_down = nullptr;
    QRadioButton *m_up = nullptr;
    QPushButton *m_replaceButton = nullptr;
};
