/*
 * Asks for one of two kinds and hands the answer over in the global Module1::HotwordKind. Both
 * buttons write the global before they call unload, so the value is in place by the time the
 * dialog goes away. The constructor builds and places the controls; onLoad colours them and sets
 * the starting choice.
 */
#include "authoring/sources/frm_choose_hotword.h"

#include "authoring/shell/module1.h"
#include "authoring/sources/editor_ui.h"
#include "platform/ui/geometry.h"

#include <QGroupBox>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

using editorui::twips;

namespace {

const QColor kDialogColour(243, 195, 112);
const QColor kButtonColour(254, 232, 176);
// The dialog is 4200 twips across as drawn; it is made wider for its caption, with everything in it
// moved to stay in the middle.
constexpr int kWidthTwips = 5400;
// Comes to 600 twips. The frame then starts at 840 and ends at 840 + 3720 = 4560, leaving the same
// 840 on the right of 5400.
constexpr int kShift = (kWidthTwips - 4200) / 2;

// Starts from the widget's current palette, so a second call for another role keeps the colour set
// by the first.
void colour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette colours = widget->palette();
    colours.setColor(role, colour);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

} // namespace

frmChooseHotword::frmChooseHotword()
{
    setObjectName(QStringLiteral("frmChooseHotword"));
    setWindowTitle(QStringLiteral("Είδος ενεργούς λέξης/φράσης"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Wide enough for the whole caption in a title bar; the frame and the buttons stand in the middle.
    setFixedSize(platform::Geometry::twipsToPixels(QSize(kWidthTwips, 2280)));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    setFont(font);

    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setGeometry(twips(kShift + 240, 120, 3720, 1260));
    // The options are children of the frame: that makes them exclude each other, and their
    // positions count from the frame, so kShift is not added again.
    m_glossary = new QRadioButton(QStringLiteral("Φράση Ευρετηρίου"), m_frame);
    m_glossary->setObjectName(QStringLiteral("Option1"));
    m_glossary->setGeometry(twips(240, 240, 3240, 375));
    m_comment = new QRadioButton(QStringLiteral("Σχόλιο"), m_frame);
    m_comment->setObjectName(QStringLiteral("Option2"));
    m_comment->setGeometry(twips(240, 720, 3240, 375));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    // Placed in the dialog itself and therefore shifted. The row is centred: 1080 twips on the
    // left, and 5400 - (2865 + 1455) = 1080 on the right.
    m_ok->setGeometry(twips(kShift + 480, 1560, 1455, 495));
    m_cancel = new QPushButton(QStringLiteral("Άκυρο"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setGeometry(twips(kShift + 2265, 1560, 1455, 495));
    for (QPushButton *button : { m_ok, m_cancel })
        button->setFlat(true);

    connect(m_ok, &QPushButton::clicked, this, [this] {
        // One option is checked from onLoad on, so "not the first" means the second.
        Module1::HotwordKind = m_glossary->isChecked() ? 0 : 1;
        unload();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        Module1::HotwordKind = 3;
        unload();
    });
}

frmChooseHotword::~frmChooseHotword() = default;

void frmChooseHotword::onLoad()
{
    colour(this, QPalette::Window, kDialogColour);
    for (QWidget *control :
        std::initializer_list<QWidget *> { m_frame, m_glossary, m_comment, m_ok, m_cancel }) {
        colour(control, QPalette::Window, kButtonColour);
        // A flat button is normally drawn without its ground; the Button role together with the
        // automatic fill gives it one.
        colour(control, QPalette::Button, kButtonColour);
    }
    for (QRadioButton *option : { m_glossary, m_comment }) {
        QPalette colours = option->palette();
        colours.setColor(QPalette::WindowText, editorui::kLabelColour);
        option->setPalette(colours);
    }
    // Each load starts from the first option, whatever was picked before; checking it clears the
    // other.
    m_glossary->setChecked(true);
    // Centred on its owner.
    if (QWidget *owner = parentWidget())
        move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}
