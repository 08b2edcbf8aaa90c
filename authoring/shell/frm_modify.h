#pragma once

#include "platform/ui/form.h"

#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The rename dialog of the structure window: the name of the selected theme, scenario or activity,
// edited in one box. OK or Enter confirms the text as typed (not trimmed), refusing an empty name and
// one over 255 characters with a message; Cancel or the close box leave it. The opener reads
// accepted() once the dialog has closed and writes the database, then the tree.
class frmModify : public platform::Form
{
    Q_OBJECT
public:
    frmModify();

    QLabel *Label1() const { return m_label; }
    QLineEdit *Text1() const { return m_text; }
    QPushButton *cmdOk() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }

    // The confirmed name, or nothing when the dialog was left without OK.
    std::optional<QString> accepted() const { return m_accepted; }

    static constexpr int kMaxNameLength = 255;

protected:
    void onLoad() override;

private:
    void confirm();

    QLabel *m_label = nullptr;
    QLineEdit *m_text = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    std::optional<QString> m_accepted;
};
