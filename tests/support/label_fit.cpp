/*
 * Compares the room each control of a window has with the room its text needs, and collects one
 * line for each shortfall. The entry point walks the child widgets, sends each to the measure for
 * its kind and then checks its place in its parent; the measures share nothing but the list they
 * append to. The needs come from the widget's own style and font, so results vary with both. Sizes
 * are read as they stand and no layout is activated here, so the window must already be laid out
 * at the size to be judged.
 */
#include "tests/support/label_fit.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace labelfit {

namespace {

QString withoutMnemonic(QString text)
{
    // A doubled ampersand stands for a real one, so it is set aside before the single ones go:
    // "Save && &Exit" ends as "Save & Exit". Removing them first would lose both.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

QString textOf(const QWidget &widget)
{
    if (auto *label = qobject_cast<const QLabel *>(&widget))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(&widget))
        return button->text();
    if (auto *box = qobject_cast<const QGroupBox *>(&widget))
        return box->title();
    // Other kinds, such as combo boxes and line edits, give no text and are described by name
    // alone.
    return {};
}

QString tooSmall(const QWidget &widget, const QString &what, int needed, int has)
{
    return QStringLiteral("%1: %2 needs %3 px, has %4").arg(describe(widget), what).arg(needed).arg(has);
}

void measureLabel(const QLabel &label, QStringList &out)
{
    if (label.text().isEmpty())
        return;
    // A wrapped text can trade width for height, so the width is taken as given and only the
    // height it leads to is checked.
    if (label.wordWrap()) {
        const int needed = label.heightForWidth(label.width());
        if (needed > label.height())
            out << tooSmall(label, QStringLiteral("height"), needed, label.height());
        return;
    }
    const QSize needed = label.minimumSizeHint();
    if (needed.width() > label.width())
        out << tooSmall(label, QStringLiteral("width"), needed.width(), label.width());
    if (needed.height() > label.height())
        out << tooSmall(label, QStringLiteral("height"), needed.height(), label.height());
}

void measureButton(const QAbstractButton &button, QStringList &out)
{
    if (button.text().isEmpty())
        return;
    // Plain Qt buttons do not trade height for width, so this branch serves button classes that
    // say they do.
    if (button.hasHeightForWidth()) {
        // A caption that wraps: its longest word on a line, and every line in the height.
        const int width = button.minimumSizeHint().width();
        if (width > button.width())
            out << tooSmall(button, QStringLiteral("width"), width, button.width());
        const int height = button.heightForWidth(button.width());
        if (height > button.height())
            out << tooSmall(button, QStringLiteral("height"), height, button.height());
        return;
    }
    if (qobject_cast<const QCheckBox *>(&button) || qobject_cast<const QRadioButton *>(&button)) {
        // The indicator, the gap and the text with its focus frame.
        const QSize needed = button.sizeHint();
        if (needed.width() > button.width())
            out << tooSmall(button, QStringLiteral("width"), needed.width(), button.width());
        if (needed.height() > button.height())
            out << tooSmall(button, QStringLiteral("height"), needed.height(), button.height());
        return;
    }
    if (auto *push = qobject_cast<const QPushButton *>(&button)) {
        // The style is asked what is left inside the button's border and padding, and the text is
        // held against that. Comparing with the whole button would pass a caption that runs into
        // the border.
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        const QRect room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        // With this flag the ampersand that marks the shortcut adds no width.
        const QSize text = push->fontMetrics().size(Qt::TextShowMnemonic, push->text());
        if (text.width() > room.width())
            out << tooSmall(button, QStringLiteral("width"), text.width(), room.width());
        if (text.height() > room.height())
            out << tooSmall(button, QStringLiteral("height"), text.height(), room.height());
    }
}

void measureGroupBox(const QGroupBox &box, QStringList &out)
{
    if (box.title().isEmpty())
        return;
    // The option is filled by hand because the box's own initStyleOption is protected. The style
    // places the caption from these values, so they have to match how the box is drawn.
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = box.alignment();
    const QRect label
        = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    const int needed = box.fontMetrics().horizontalAdvance(withoutMnemonic(box.title()));
    // The caption can fail in two ways: it runs past the box, or the style has cut its rectangle
    // short. QRect::right() is left + width - 1, so in a box 100 px wide a caption at 8 with width
    // 92 ends at 99 and fits, while one starting at 9 ends at 100 and is reported.
    if (label.right() >= box.width() || label.width() < needed)
        out << tooSmall(box, QStringLiteral("caption width"), label.left() + needed, box.width());
}

void measureComboBox(const QComboBox &combo, QStringList &out)
{
    int widest = 0;
    int widestIndex = -1;
    for (int i = 0; i < combo.count(); ++i) {
        const int width = combo.fontMetrics().horizontalAdvance(combo.itemText(i));
        // The strict comparison keeps the first of equally wide entries. It also leaves the index
        // at -1 when the list is empty or holds only empty texts, and then there is nothing to
        // measure.
        if (width > widest) {
            widest = width;
            widestIndex = i;
        }
    }
    if (widestIndex < 0)
        return;
    int contents = widest;
    for (int i = 0; i < combo.count(); ++i) {
        // One entry with an icon is enough to count the icon's width and a 4 px gap, once: a
        // widest text of 80 px with 16 px icons makes 100.
        if (!combo.itemIcon(i).isNull()) {
            contents += combo.iconSize().width() + 4;
            break;
        }
    }
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    option.iconSize = combo.iconSize();
    // Works from contents to control: the style adds its frame and arrow to the text's size, which
    // gives the width the closed box would need.
    const QSize needed = combo.style()->sizeFromContents(
        QStyle::CT_ComboBox, &option, QSize(contents, combo.fontMetrics().height()), &combo);
    // A list that opens wider than its box (the installed fonts' names) shows each entry whole
    // there, beside its scroll bar.
    const int listWidth = combo.view() ? combo.view()->minimumWidth() : 0;
    if (listWidth > combo.width()) {
        const int listNeeds
            = widest + combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &combo);
        if (listNeeds > listWidth)
            out << QStringLiteral("%1: list entry \"%2\" needs %3 px, has %4")
                       .arg(describe(combo), combo.itemText(widestIndex))
                       .arg(listNeeds)
                       .arg(listWidth);
        return;
    }
    if (needed.width() > combo.width())
        out << QStringLiteral("%1: entry \"%2\" needs %3 px, has %4")
                   .arg(describe(combo), combo.itemText(widestIndex))
                   .arg(needed.width())
                   .arg(combo.width());
}

// A read-only box shows a text that the student cannot scroll: it must show it whole.
void measureValueBox(const QLineEdit &box, QStringList &out)
{
    if (!box.isReadOnly() || box.text().isEmpty())
        return;
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth
        = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QMargins margins = box.textMargins();
    // The box keeps two pixels on each side of its text.
    const int room = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box).width()
        - margins.left() - margins.right() - 4;
    // With a contents rectangle 100 px wide and no text margins the room is 96, so a text of 97 px
    // is reported.
    const int needed = box.fontMetrics().horizontalAdvance(box.text());
    if (needed > room)
        out << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                   .arg(describe(box), box.text())
                   .arg(needed)
                   .arg(room);
}

// Controls whose children are their own parts (scroll bars, viewports, the list of a drop-down):
// those are laid out by the control itself.
bool isCompound(const QWidget &widget)
{
    return qobject_cast<const QAbstractScrollArea *>(&widget) || qobject_cast<const QComboBox *>(&widget)
        || qobject_cast<const QAbstractSpinBox *>(&widget) || qobject_cast<const QLineEdit *>(&widget);
}

bool insideCompound(const QWidget &widget, const QWidget &window)
{
    // The walk starts at the parent, so a combo box itself is still measured while the line edit
    // inside it is not. It ends at the window, whose own kind does not matter.
    for (const QWidget *up = widget.parentWidget(); up && up != &window; up = up->parentWidget()) {
        if (isCompound(*up))
            return true;
    }
    return false;
}

void measurePlace(const QWidget &widget, QStringList &out)
{
    const QWidget *container = widget.parentWidget();
    if (!container)
        return;
    QRect room = container->rect();
    // A frame's border is drawn along its edges: a control keeps clear of it.
    if (qobject_cast<const QGroupBox *>(container))
        room.adjust(2, 2, -2, -2);
    // A widget's geometry is in its parent's coordinates, as is the parent's rect(), so the two
    // compare directly. A group box 200 px wide leaves x from 2 to 197: a control at 2 may be 196
    // px wide, and one of 197 is reported.
    if (!room.contains(widget.geometry()))
        out << QStringLiteral("%1: at (%2, %3) %4 x %5 leaves %6 (%7 x %8)")
                   .arg(describe(widget))
                   .arg(widget.x())
                   .arg(widget.y())
                   .arg(widget.width())
                   .arg(widget.height())
                   .arg(describe(*container))
                   .arg(container->width())
                   .arg(container->height());
}

// A window of one width shows its whole caption in the window manager's title bar: a bold
// 8-point sans face between the window's icon and its buttons. A window the user can widen is left
// out.
void measureTitle(const QWidget &window, QStringList &out)
{
    if (!window.isWindow() || window.windowTitle().isEmpty()
        || window.minimumWidth() != window.maximumWidth())
        return;
    // The font is named here instead of taken from the window, since the title bar does not follow
    // the application's font.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    font.setBold(true);
    // The icon, the minimise, maximise and close buttons and the gaps between them.
    constexpr int kIconAndButtons = 110;
    // A caption of 150 px thus asks for a window 260 px wide.
    const int needed = QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kIconAndButtons;
    if (needed > window.width())
        out << QStringLiteral("caption \"%1\" needs %2 px, has %3")
                   .arg(window.windowTitle())
                   .arg(needed)
                   .arg(window.width());
}

} // namespace

QString describe(const QWidget &widget)
{
    QString name = widget.objectName();
    // Without an object name the class name has to do, so several unnamed widgets of one class
    // differ only by their text.
    if (name.isEmpty())
        name = QString::fromLatin1(widget.metaObject()->className());
    // Line breaks and runs of spaces become single spaces, which keeps each report on one line;
    // the text is then cut to 40 characters.
    const QString text = withoutMnemonic(textOf(widget)).simplified();
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.left(40));
    return name;
}

QStringList whatDoesNotFit(const QWidget &window)
{
    QStringList out;
    measureTitle(window, out);
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        // Child windows are left out, since they have a size of their own. isVisibleTo() asks
        // whether the widget would show if the window did, so the window need not be on the
        // screen, and controls hidden on purpose are not reported.
        if (widget->isWindow() || !widget->isVisibleTo(&window) || insideCompound(*widget, window))
            continue;
        if (auto *label = qobject_cast<const QLabel *>(widget))
            measureLabel(*label, out);
        else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            measureButton(*button, out);
        else if (auto *box = qobject_cast<const QGroupBox *>(widget))
            measureGroupBox(*box, out);
        else if (auto *combo = qobject_cast<const QComboBox *>(widget))
            measureComboBox(*combo, out);
        else if (auto *box = qobject_cast<const QLineEdit *>(widget))
            measureValueBox(*box, out);
        // Done for widgets of every kind that gets this far, plain panels too, so one control can
        // give both a size line and a place line.
        measurePlace(*widget, out);
    }
    // Added at the end so that the measures need not know the window, and lines gathered from
    // several windows can be told apart.
    for (QString &line : out)
        line.prepend(window.objectName() + QLatin1Char('/'));
    return out;
}

} // namespace labelfit
