/*
 * Stacks two arrow buttons that turn clicks into signed steps and sets up a read-only line edit
 * for a value; the two classes do not know each other, so their owner must link steps to text.
 */
#include "viewer/tools/frm_paragraph_controls.h"

#include "platform/ui/fonts.h"

#include <QFont>
#include <QToolButton>

UpDownControl::UpDownControl(QWidget *parent)
    : QWidget(parent)
{
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("up"));
    m_up->setArrowType(Qt::UpArrow);
    // Holding the button repeats its click, so one long press emits a run of steps.
    m_up->setAutoRepeat(true);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("down"));
    m_down->setArrowType(Qt::DownArrow);
    m_down->setAutoRepeat(true);
    connect(m_up, &QToolButton::clicked, this, [this] { emit stepped(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

void UpDownControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
    m_down->setGeometry(0, half, width(), height() - half);
}

ValueBox::ValueBox(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setProperty("tag", QStringLiteral("mm"));
    setFont(platform::Fonts::font(QStringLiteral("Times New Roman"), 9));
}
