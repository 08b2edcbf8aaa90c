#pragma once

#include "platform/database/db_error.h"
#include "platform/ui/form.h"

#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The three small modal dialogs with which the structure window adds a theme, a scenario under the
// selected theme or an activity under the selected scenario. Each takes one name (stored as typed,
// through a bound value), writes the new row (an activity with its scenario link, in one
// transaction) and closes; the structure window then rebuilds the tree, selects again the node from
// which the insert began (Module1::SelectedNodeKey) and lists its children. OK with an empty box does
// nothing; Enter in the box runs OK and closes the dialog in any case, except when the database refused the
// name: the dialog then stays open with it. Cancel and the close box write nothing.
class NewItemDialog : public platform::Form
{
    Q_OBJECT
public:
    QLineEdit *Text1() const { return m_text; }
    QPushButton *cmdOk() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *Label1() const { return m_label1; }
    // Whether the last use wrote a row.
    bool written() const { return m_written; }

    // The dialog's client width and the buttons' left edges, in twips, after its arrangement.
    int widthTwips() const { return m_widthTwips; }
    double okLeftTwips() const { return m_okLeftTwips; }
    double cancelLeftTwips() const { return m_cancelLeftTwips; }

protected:
    NewItemDialog(const QString &name, const QString &caption, QSize clientTwips, const QString &prompt,
        int promptTop, int textTop, int textWidth, int buttonsTop, int okLeft, const QString &cancelName);

    void onLoad() override;
    void showEvent(QShowEvent *event) override;

    // Writes the new row; a failure is returned and shown by the dialog.
    virtual std::optional<platform::DbError> insert(const QString &name) = 0;
    // The arrangement made when the dialog is shown (the name labels' widths decide it).
    virtual void arrange() { }

    // Places the buttons symmetrically about the middle of the dialog, 500 twips apart.
    void centreButtons();
    void applyGeometry();
    static QLabel *nameLabel(QWidget *parent, const char *name, int left, int top);
    static QLabel *fixedLabel(QWidget *parent, const char *name, const QString &text, int left, int top);
    static int widthOf(const QLabel *label);

    QLineEdit *m_text = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_label1 = nullptr;
    QSize m_design;
    int m_widthTwips = 0;
    double m_okLeftTwips = 0;
    double m_cancelLeftTwips = 0;
    int m_designOkLeft = 0;
    int m_buttonsTop = 0;
    int m_textWidth = 0;
    bool m_written = false;

private:
    enum class Outcome { Empty, Written, Refused };
    Outcome okAction();
};

class frmNewTheme : public NewItemDialog
{
    Q_OBJECT
public:
    frmNewTheme();

protected:
    std::optional<platform::DbError> insert(const QString &name) override;
};

class frmNewScenario : public NewItemDialog
{
    Q_OBJECT
public:
    frmNewScenario();
    QLabel *lblTheme() const { return m_theme; }
    // The name label's place and size after the arrangement, in twips.
    int themeLabelWidthTwips() const { return m_themeWidthTwips; }
    int themeLabelHeightTwips() const { return m_themeHeightTwips; }

protected:
    void onLoad() override;
    std::optional<platform::DbError> insert(const QString &name) override;
    void arrange() override;

private:
    QLabel *m_theme = nullptr;
    int m_themeWidthTwips = 0;
    int m_themeHeightTwips = 0;
};

class frmNewActivity : public NewItemDialog
{
    Q_OBJECT
public:
    frmNewActivity();
    QLabel *lblTheme() const { return m_theme; }
    QLabel *lblScen() const { return m_scenario; }

protected:
    std::optional<platform::DbError> insert(const QString &name) override;
    void arrange() override;

private:
    QLabel *m_theme = nullptr;
    QLabel *m_scenario = nullptr;
};
