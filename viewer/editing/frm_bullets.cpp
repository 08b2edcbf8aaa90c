/*
 * Builds and runs a small modal dialog that sets two indents for bulleted paragraphs. The numbers
 * live in m_values: the arrows change them there, and showValues copies them into the boxes.
 * Loading starts with fresh values, and confirm passes the resulting changes to the editor before
 * it unloads the form. Cancelling unloads without that step.
 */
#include "viewer/editing/frm_bullets.h"

#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "viewer/editing/frm_paragraph.h"
#include "viewer/editing/frm_paragraph_controls.h"
#include "viewer/editing/notebook_host.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

using platform::Geometry;

QRect twipsRect(int left, int top, int width, int height)
{
    return Geometry::twipsToPixels(QRect(left, top, width, height));
}

} // namespace

frmBullets::frmBullets(RichTextEditorHost &editor, QWidget *parent)
    : platform::Form(parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("frmBullets"));
    setWindowTitle(QStringLiteral("Κουκίδες"));
    setFont(platform::Fonts::formFont());
    // CustomizeWindowHint switches off the default title bar hints, so the window gets just the
    // title and the close button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Geometry::twipsToPixels(QSize(3135, 2070)));

    // The value boxes and their arrows stand a little inside the frames' right border.
    m_frame2 = new QGroupBox(QStringLiteral("Θέση κουκίδας"), this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setGeometry(twipsRect(0, 0, 3135, 705));
    (new QLabel(QStringLiteral("Περιθώριο στα:"), m_frame2))->setGeometry(twipsRect(120, 300, 1215, 255));
    m_bulletBox = new ValueBox(m_frame2);
    m_bulletBox->setObjectName(QStringLiteral("Text1"));
    m_bulletBox->setGeometry(twipsRect(1740, 270, 1095, 330));
    m_bulletUpDown = new UpDownControl(m_frame2);
    m_bulletUpDown->setObjectName(QStringLiteral("UpDown1"));
    // The box ends at 1740 + 1095 = 2835 twips and the arrows start at 2820, so the two overlap by
    // 15 and look like one control. The arrows end at 3060, inside the frame's 3135.
    m_bulletUpDown->setGeometry(twipsRect(2820, 270, 240, 330));

    m_frame1 = new QGroupBox(QStringLiteral("Θέση κειμένου"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(twipsRect(0, 720, 3135, 765));
    (new QLabel(QStringLiteral("Περιθώριο στα:"), m_frame1))->setGeometry(twipsRect(120, 360, 1215, 255));
    m_textBox = new ValueBox(m_frame1);
    m_textBox->setObjectName(QStringLiteral("Text2"));
    m_textBox->setGeometry(twipsRect(1740, 330, 1095, 330));
    m_textUpDown = new UpDownControl(m_frame1);
    m_textUpDown->setObjectName(QStringLiteral("UpDown2"));
    m_textUpDown->setGeometry(twipsRect(2820, 330, 240, 330));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setGeometry(twipsRect(495, 1620, 945, 375));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Ακύρωση"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setGeometry(twipsRect(1695, 1620, 945, 375));
    // In a dialog, an auto-default button becomes the default when it takes the focus; this leaves
    // that role with OK.
    m_cancel->setAutoDefault(false);

    // A step changes the value object first and the boxes are then rewritten from it, so the text
    // on screen follows m_values.
    connect(m_bulletUpDown, &UpDownControl::stepped, this, [this](int step) {
        m_values.bulletPosition.click(step);
        showValues();
    });
    connect(m_textUpDown, &UpDownControl::stepped, this, [this](int step) {
        m_values.textPosition.click(step);
        showValues();
    });
    connect(m_ok, &QPushButton::clicked, this, &frmBullets::confirm);
    connect(m_cancel, &QPushButton::clicked, this, [this] { unload(platform::UnloadMode::Code); });
}

void frmBullets::showCentred()
{
    // Loading comes first, so that onLoad has reset the values, and the position is set before the
    // dialog appears.
    load();
    centreOn(*this, m_editor.editorWindow());
    showModal();
}

void frmBullets::onLoad()
{
    // The same form object can be loaded again; without this it would open with the numbers of the
    // last time.
    m_values = BulletDialogValues();
    showValues();
}

void frmBullets::keyPressEvent(QKeyEvent *event)
{
    // Enter on the numeric keypad arrives with KeypadModifier, so it is accepted too. Combinations
    // such as Ctrl+Enter go on to the base class.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Going through click() takes the same path as the mouse, and the return keeps the
            // base class from handling the key a second time.
            m_ok->click();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            m_cancel->click();
            return;
        }
    }
    platform::Form::keyPressEvent(event);
}

void frmBullets::showValues()
{
    m_bulletBox->setText(m_values.bulletPosition.text());
    m_textBox->setText(m_values.textPosition.text());
}

void frmBullets::confirm()
{
    applyBulletChanges(m_editor, m_values.confirm());
    unload(platform::UnloadMode::Code);
}
