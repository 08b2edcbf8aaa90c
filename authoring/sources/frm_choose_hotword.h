#pragma once

#include "platform/ui/form.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

// The modal question what a new hot phrase is: a glossary phrase or a comment. OK leaves 0
// (glossary phrase) or 1 (comment) in Module1::HotwordKind, Άκυρο leaves 3; the close box leaves
// the value the opener set.
class frmChooseHotword : public platform::Form
{
    Q_OBJECT
public:
    frmChooseHotword();
    ~frmChooseHotword() override;

    QGroupBox *Frame1() const { return m_frame; }
    QRadioButton *Option1() const { return m_glossary; }
    QRadioButton *Option2() const { return m_comment; }
    QPushButton *cmdOk() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }

protected:
    void onLoad() override;

private:
    QGroupBox *m_frame = nullptr;
    QRadioButton *m_glossary = nullptr;
    QRadioButton *m_comment = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
