/*
 * Supplies the shared pieces of the structure windows: rectangles converted from twips, a font,
 * palette colours, toolbars and a combo box that ignores the user while it is locked. A toolbar
 * button's key is kept as the object name of its QAction: makeToolbar writes it there, and
 * toolbarButton searches for it on behalf of enableButton and buttonEnabled. A click hands the
 * same key to the caller's function, so one function serves a whole toolbar.
 */
#include "authoring/shell/structure_widgets.h"

#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "resources/admin/structure_pictures.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolBar>
#include <QWheelEvent>

namespace structure {

QRect twips(int left, int top, int width, int height)
{
    return platform::Geometry::twipsToPixels(QRect(left, top, width, height));
}

// Width and height are rounded by themselves, not taken from rounded edges, so rectangles that
// touch in twips may not touch in pixels. At 15 twips a pixel, left 22 and width 22 give 1 and 1,
// ending at 2, while a neighbour starting at 44 lands on 3.
QRect twips(const QRectF &rect)
{
    using platform::Geometry;
    const auto x = [](double value) { return Geometry::roundHalfEven(value / Geometry::twipsPerPixelX()); };
    const auto y = [](double value) { return Geometry::roundHalfEven(value / Geometry::twipsPerPixelY()); };
    return QRect(x(rect.left()), y(rect.top()), x(rect.width()), y(rect.height()));
}

QFont sansFont(bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    font.setBold(bold);
    return font;
}

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette colours = widget->palette();
    colours.setColor(role, colour);
    widget->setPalette(colours);
    // Without this a child widget lets its parent's ground show through, and the window colour
    // would not be seen.
    if (role == QPalette::Window || role == QPalette::Button)
        widget->setAutoFillBackground(true);
}

QToolBar *makeToolbar(QWidget *parent, const QList<ToolbarButton> &buttons, bool gapAfter,
    const std::function<void(const QString &key)> &clicked)
{
    auto *toolbar = new QToolBar(parent);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setIconSize(QSize(32, 32));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    for (const ToolbarButton &button : buttons) {
        if (button.gapBefore)
            toolbar->addSeparator();
        QAction *action = toolbar->addAction(QIcon(StructurePictures::toolbarPicture(button.key)), QString());
        action->setObjectName(button.key);
        action->setToolTip(button.tooltip);
        // The lambda keeps its own copies of the function and the key, since both references may
        // be gone by the time of a click. With `parent` as context, the connection ends when the
        // parent is destroyed.
        QObject::connect(action, &QAction::triggered, parent, [clicked, key = button.key] { clicked(key); });
    }
    if (gapAfter)
        toolbar->addSeparator();
    return toolbar;
}

QAction *toolbarButton(QToolBar *toolbar, const QString &key)
{
    if (!toolbar)
        return nullptr;
    // Separators are among these actions too; their object name is empty, so a non-empty key
    // passes over them.
    for (QAction *action : toolbar->actions()) {
        // Keys are compared exactly, letter case included ("Delete" and "delete" differ).
        if (action->objectName() == key)
            return action;
    }
    return nullptr;
}

void enableButton(QToolBar *toolbar, const QString &key, bool enabled)
{
    if (QAction *action = toolbarButton(toolbar, key))
        action->setEnabled(enabled);
}

// A null toolbar or an unknown key counts as disabled.
bool buttonEnabled(QToolBar *toolbar, const QString &key)
{
    QAction *action = toolbarButton(toolbar, key);
    return action && action->isEnabled();
}

void fixChildFrame(platform::Form &window)
{
    QWidget *frame = window.subWindow();
    if (!frame)
        return;
    // CustomizeWindowHint turns off the default title bar hints, so the buttons have to be named
    // one by one; the maximise hint is left out.
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (frame->windowFlags() != flags)
        frame->setWindowFlags(flags);
}

LockableComboBox::LockableComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void LockableComboBox::mousePressEvent(QMouseEvent *event)
{
    if (m_locked) {
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void LockableComboBox::keyPressEvent(QKeyEvent *event)
{
    // Tab and Backtab still go through, so that the focus can leave a locked box.
    if (m_locked && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void LockableComboBox::wheelEvent(QWheelEvent *event)
{
    if (m_locked) {
        // Accepting the event also keeps it from the parent, so a wheel turn over a locked box
        // does not scroll the area around it.
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}

// Covers openings of the list that come neither from the mouse nor from a key.
void LockableComboBox::showPopup()
{
    if (!m_locked)
        QComboBox::showPopup();
}

} // namespace structure
