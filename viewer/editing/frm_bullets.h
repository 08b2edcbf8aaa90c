#pragma once

#include "platform/ui/form.h"
#include "viewer/editing/frm_paragraph_values.h"

class QGroupBox;
class QPushButton;
class RichTextEditorHost;
class UpDownControl;
class ValueBox;

// The bullet dialog `frmBullets` ("Κουκίδες"): a changed bullet position or text position switches
// bullets on for the selected paragraphs of the editor it is made for and writes their left or
// hanging indent. The value boxes open empty. Shown modal and centred on the editor; OK (Enter)
// and "Ακύρωση" (Esc) close it.
class frmBullets : public platform::Form
{
    Q_OBJECT
public:
    explicit frmBullets(RichTextEditorHost &editor, QWidget *parent = nullptr);

    // Shows the dialog modal, without owner, centred on the editor window.
    void showCentred();

    const BulletDialogValues &values() const { return m_values; }

    QGroupBox *Frame1() const { return m_frame1; }
    QGroupBox *Frame2() const { return m_frame2; }
    ValueBox *Text1() const { return m_bulletBox; }
    ValueBox *Text2() const { return m_textBox; }
    UpDownControl *UpDown1() const { return m_bulletUpDown; }
    UpDownControl *UpDown2() const { return m_textUpDown; }
    QPushButton *cmdOK() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }

protected:
    void onLoad() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showValues();
    void confirm();

    RichTextEditorHost &m_editor;
    BulletDialogValues m_values;

    QGroupBox *m_frame1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    ValueBox *m_bulletBox = nullptr;
    ValueBox *m_textBox = nullptr;
    UpDownControl *m_bulletUpDown = nullptr;
    UpDownControl *m_textUpDown = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
