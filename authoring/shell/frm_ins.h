#pragma once

#include "platform/ui/form.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class OptionCaption;

// The structure window's choice dialog, in one of two modes prepared by its opener: which kind of
// source to link to the selected activity (insert mode), or whether to delete the selected activity
// itself or only its place in the selected scenario (delete mode). OK is enabled once a choice is
// made; the answer goes into Module1 (ChoiceCancelled, DeleteWholeActivity and the Insert*Source
// values). Any way of closing other than OK counts as Cancel. Every use starts with nothing chosen.
class frmIns : public platform::Form
{
    Q_OBJECT
public:
    frmIns();

    // Insert mode: the source kinds, each enabled only when sources of that kind exist.
    void prepareInsertMode(bool texts, bool pictures, bool maps);
    void prepareDeleteMode();

    QLabel *Label1() const { return m_prompt; }
    QFrame *Frame1() const { return m_kinds; }
    QFrame *Frame3() const { return m_deleteChoice; }
    QRadioButton *OptText() const { return m_text; }
    QRadioButton *OptImage() const { return m_image; }
    QRadioButton *OptMap() const { return m_map; }
    QRadioButton *optNew() const { return m_whole; }
    QRadioButton *optExist() const { return m_link; }
    // The caption of optExist, wrapped beside it.
    QLabel *optExistCaption() const;
    QPushButton *cmdOk() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }

protected:
    void onLoad() override;
    void onUnload() override;

private:
    void choiceMade();
    void placeLinkCaption();
    void confirm();

    QLabel *m_prompt = nullptr;
    QFrame *m_kinds = nullptr;
    QFrame *m_deleteChoice = nullptr;
    QRadioButton *m_text = nullptr;
    QRadioButton *m_image = nullptr;
    QRadioButton *m_map = nullptr;
    QRadioButton *m_whole = nullptr;
    QRadioButton *m_link = nullptr;
    OptionCaption *m_linkCaption = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_confirmed = false;
};
