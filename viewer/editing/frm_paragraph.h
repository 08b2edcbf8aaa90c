#pragma once

#include "platform/ui/form.h"
#include "viewer/editing/frm_paragraph_values.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class RichTextEditorHost;
class UpDownControl;
class ValueBox;

// The paragraph dialog `frmFormat` ("Παράγραφος"): the alignment, the left and right indents and a
// first-line or hanging value of the selected paragraphs of the editor it is made for. The value
// boxes open empty and only what the user changed is written; the alignment is always written.
// Shown modal and centred on the editor; OK and "Ακύρωση" close it.
class frmFormat : public platform::Form
{
    Q_OBJECT
public:
    explicit frmFormat(RichTextEditorHost &editor, QWidget *parent = nullptr);

    // Shows the dialog modal, without owner, centred on the editor window.
    void showCentred();

    const ParagraphDialogValues &values() const { return m_values; }

    QGroupBox *Frame1() const { return m_frame1; }
    QGroupBox *Frame2() const { return m_frame2; }
    QComboBox *imgCombo() const { return m_alignment; }
    QComboBox *Combo1() const { return m_kind; }
    ValueBox *Text1() const { return m_leftBox; }
    ValueBox *Text2() const { return m_rightBox; }
    ValueBox *Text3() const { return m_specialBox; }
    UpDownControl *UpDown1() const { return m_leftUpDown; }
    UpDownControl *UpDown2() const { return m_rightUpDown; }
    UpDownControl *UpDown3() const { return m_specialUpDown; }
    QPushButton *cmdOK() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }

protected:
    void onLoad() override;

private:
    void showValues();
    void confirm();

    RichTextEditorHost &m_editor;
    ParagraphDialogValues m_values;

    QGroupBox *m_frame1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    QComboBox *m_alignment = nullptr;
    QComboBox *m_kind = nullptr;
    ValueBox *m_leftBox = nullptr;
    ValueBox *m_rightBox = nullptr;
    ValueBox *m_specialBox = nullptr;
    UpDownControl *m_leftUpDown = nullptr;
    UpDownControl *m_rightUpDown = nullptr;
    UpDownControl *m_specialUpDown = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// Centres a dialog on the window that shows it.
void centreOn(QWidget &dialog, const QWidget *window);
