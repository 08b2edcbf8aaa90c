/*
 * Provides an arrow pair, a read-only value box and a check box with a wrapping caption. The arrow
 * pair turns clicks and the Up and Down keys into one stepped signal and leaves counting and
 * limits to the receiver. The check box measures its caption with the same flags and caption area
 * that it paints with, so the height it asks for matches the wrapped text.
 */
#include "viewer/editing/frm_paragraph_controls.h"

#include "platform/ui/fonts.h"

#include <QFont>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>

UpDownControl::UpDownControl(QWidget *parent)
    : QWidget(parent)
{
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("up"));
    m_up->setArrowType(Qt::UpArrow);
    // Holding an arrow down repeats clicked, and with it the step.
    m_up->setAutoRepeat(true);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("down"));
    m_down->setArrowType(Qt::DownArrow);
    m_down->setAutoRepeat(true);
    connect(m_up, &QToolButton::clicked, this, [this] { emit stepped(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit stepped(-1); });
    // The up arrow holds the focus for the control, so the style draws it there; a click on either
    // arrow gives it.
    setFocusPolicy(Qt::StrongFocus);
    m_up->setFocusPolicy(Qt::StrongFocus);
    m_down->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_up);
    // The focus proxy sends the control's key presses to the up arrow, so they have to be caught
    // there.
    m_up->installEventFilter(this);
}

int UpDownControl::keyStep(const QKeyEvent &event)
{
    // Keypad arrows carry KeypadModifier, so it is masked out; Ctrl+Up and the like still give 0
    // and keep their usual handling.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return 0;
    return event.key() == Qt::Key_Up ? +1 : event.key() == Qt::Key_Down ? -1 : 0;
}

void UpDownControl::keyPressEvent(QKeyEvent *event)
{
    // Serves key events that reach the control itself; the filter below handles those sent to the
    // up arrow.
    if (const int step = keyStep(*event)) {
        emit stepped(step);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool UpDownControl::eventFilter(QObject *watched, QEvent *event)
{
    // A button takes the arrow keys to move the focus; here they step the value.
    if (watched == m_up && event->type() == QEvent::KeyPress) {
        if (const int step = keyStep(*static_cast<QKeyEvent *>(event))) {
            emit stepped(step);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 25 splits into 12 and 13, with no gap.
    m_down->setGeometry(0, half, width(), height() - half);
}

ValueBox::ValueBox(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setProperty("tag", QStringLiteral("mm"));
    setFont(platform::Fonts::font(QStringLiteral("Times New Roman"), 9));
}

namespace {

constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
// Room for the focus frame around the caption, as the style gives a one-line check box.
constexpr int kFocusMargin = 4;

} // namespace

WrappingCheckBox::WrappingCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    QSizePolicy policy = sizePolicy();
    // Layouts ask for heightForWidth only when the size policy says so; the rest of the policy is
    // kept.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Takes the rectangle as an argument so that sizes not yet given to the widget can be measured
// too.
QRect WrappingCheckBox::captionArea(const QRect &rect) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = rect;
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
}

int WrappingCheckBox::heightForWidth(int width) const
{
    // The height is practically unlimited, so only the width decides where the caption wraps.
    const QRect area = captionArea(QRect(0, 0, width, QWIDGETSIZE_MAX / 2));
    const int caption
        = fontMetrics()
              .boundingRect(QRect(0, 0, area.width(), QWIDGETSIZE_MAX / 2), kCaptionFlags, text())
              .height();
    // A short or empty caption still leaves room for the whole indicator.
    return std::max(caption + kFocusMargin, style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this));
}

QSize WrappingCheckBox::minimumSizeHint() const
{
    int longestWord = 0;
    for (const QString &word : text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, fontMetrics().horizontalAdvance(word));
    // Only the left edge of this area is used, as the space taken by the indicator; the probe size
    // is arbitrary. With a left edge of 20 and a longest word of 60 the width becomes 84.
    const QRect area = captionArea(QRect(0, 0, 1000, 100));
    const int width = area.left() + longestWord + kFocusMargin;
    return QSize(width, heightForWidth(width));
}

void WrappingCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the indicator (and the focus frame), the caption is drawn wrapped beside it.
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    style()->drawItemText(
        &painter, captionArea(rect()), kCaptionFlags, palette(), isEnabled(), text(), QPalette::WindowText);
}

bool WrappingCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
