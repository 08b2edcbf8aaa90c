#include "platform/ui/main_frame.h"

#include "platform/ui/form.h"
#include "platform/ui/geometry.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace platform {

QAction *addMenuEntry(QMenu *menu, const QString &name, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

MainFrameRows layOutMainFrame(QWidget *frame, int toolbarHeightTwips)
{
    MainFrameRows rows;
    rows.layout = new QVBoxLayout(frame);
    rows.layout->setContentsMargins(0, 0, 0, 0);
    rows.layout->setSpacing(0);
    rows.menuBar = new QMenuBar(frame);
    rows.menuBar->setObjectName(QStringLiteral("MenuBar"));
    rows.layout->setMenuBar(rows.menuBar);
    if (toolbarHeightTwips > 0) {
        rows.toolbarSlot = new QWidget(frame);
        rows.toolbarSlot->setObjectName(QStringLiteral("ToolbarSlot"));
        auto *toolbarLayout = new QVBoxLayout(rows.toolbarSlot);
        toolbarLayout->setContentsMargins(0, 0, 0, 0);
        rows.toolbarSlot->setFixedHeight(Geometry::twipsToPixelsY(toolbarHeightTwips));
        rows.layout->addWidget(rows.toolbarSlot);
    }
    return rows;
}

PictureMdiArea::PictureMdiArea(QWidget *parent)
    : QMdiArea(parent)
{
    setObjectName(QStringLiteral("ClientArea"));
    // A child that reaches past the area (a tall picture with its legend, a window that cannot be
    // made lower) is scrolled to; while every child fits there is no scroll bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The area keeps the place it was scrolled to while something stands there; with no window
    // left it has nothing to scroll to and goes back to its top left.
    for (QScrollBar *bar : { horizontalScrollBar(), verticalScrollBar() }) {
        connect(bar, &QScrollBar::rangeChanged, this, [this] {
            if (viewport()->childrenRect().isEmpty()) {
                horizontalScrollBar()->setRange(0, 0);
                verticalScrollBar()->setRange(0, 0);
            }
        });
    }
}

void PictureMdiArea::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    viewport()->update();
}

bool PictureMdiArea::viewportEvent(QEvent *event)
{
    // Made smaller (its frame pinned again once the window manager's frame is known), the area
    // keeps the windows that stood inside it inside: each moves left or up by as much as it now
    // reaches past, never past the left or top edge. A window that reached past before stays, and
    // a scroll bar coming or going moves nothing.
    if (event->type() == QEvent::Resize) {
        const QSize room = contentsRect().size();
        if (m_room.isValid() && room != m_room && horizontalScrollBar()->value() == 0
            && verticalScrollBar()->value() == 0) {
            const QRect before(QPoint(0, 0), m_room);
            const QRect now(QPoint(0, 0), room);
            for (QMdiSubWindow *window : subWindowList()) {
                const QRect placed = window->geometry();
                if (!window->isVisible() || window->isMinimized() || window->isMaximized()
                    || !before.contains(placed) || now.contains(placed))
                    continue;
                const int left = qMax(0, qMin(placed.left(), placed.right() - now.right()));
                const int up = qMax(0, qMin(placed.top(), placed.bottom() - now.bottom()));
                window->move(placed.topLeft() - QPoint(left, up));
            }
        }
        m_room = room;
    }
    return QMdiArea::viewportEvent(event);
}

void PictureMdiArea::scrollContentsBy(int dx, int dy)
{
    QMdiArea::scrollContentsBy(dx, dy);
    // The children move; the picture stays at the top left of what is seen.
    if (!m_picture.isNull())
        viewport()->update();
}

void PictureMdiArea::paintEvent(QPaintEvent *event)
{
    QMdiArea::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(viewport());
    painter.drawPixmap(0, 0, m_picture);
}

void setFixedFrameButtons(QWidget &window)
{
    Qt::WindowFlags flags = window.windowFlags() | Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    flags &= ~Qt::WindowMaximizeButtonHint;
    if (flags != window.windowFlags())
        window.setWindowFlags(flags);
}

QRect centredOnScreen(const QSize &pixels)
{
    const QSize sizeTwips(
        Geometry::pixelsToTwipsX(pixels.width()), Geometry::pixelsToTwipsY(pixels.height()));
    QRect screenTwips(QPoint(), sizeTwips);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        screenTwips = Geometry::pixelsToTwips(screen->geometry());
    const QPoint topLeft(
        screenTwips.left() + Geometry::wholeDivide(screenTwips.width() - sizeTwips.width(), 2),
        screenTwips.top() + Geometry::wholeDivide(screenTwips.height() - sizeTwips.height(), 2));
    return Geometry::twipsToPixels(QRect(topLeft, sizeTwips));
}

void pinOuterGeometry(Form &window, const QRect &frame)
{
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.setOuterGeometry(frame);
    window.setFixedSize(window.size());
}

namespace {

// Watches a window until its decorations are known, pins it once and goes.
class FramedPin : public QObject
{
public:
    FramedPin(Form &window, const QRect &frame)
        : QObject(&window)
        , m_window(window)
        , m_frame(frame)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Shown with its decorations known already (shown before), the window was placed with
        // them: nothing is left to do, and a later move by the user stays where the user put it.
        if (watched == &m_window && event->type() == QEvent::Show
            && m_window.frameGeometry() != m_window.geometry()) {
            m_window.removeEventFilter(this);
            deleteLater();
            return false;
        }
        if (watched == &m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            && m_window.isVisible() && m_window.frameGeometry() != m_window.geometry()) {
            m_window.removeEventFilter(this);
            if (m_window.frameGeometry() != m_frame)
                pinOuterGeometry(m_window, m_frame);
            deleteLater();
        }
        return false;
    }

private:
    Form &m_window;
    QRect m_frame;
};

} // namespace

void pinOuterGeometryOnceFramed(Form &window, const QRect &frame)
{
    const QString name = QStringLiteral("FramedPin");
    for (QObject *earlier : window.children()) {
        if (earlier->objectName() == name) {
            window.removeEventFilter(earlier);
            earlier->deleteLater();
            earlier->setObjectName(QString());
        }
    }
    (new FramedPin(window, frame))->setObjectName(name);
}

} // namespace platform
