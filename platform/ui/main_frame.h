#pragma once

#include <QMdiArea>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QVBoxLayout;

namespace platform {

class Form;

// What the programs' main frames (the main viewer's and the presentation viewer's activity
// windows, the authoring program's main window) share: their rows, their client area, their fixed
// place on the screen.

// A menu entry with its object name, by which the frame's code and the tests find it.
QAction *addMenuEntry(QMenu *menu, const QString &name, const QString &text);

// The top rows of a main frame, in a box layout without margins or spacing set on `frame`: the menu
// bar "MenuBar", then, when a toolbar height is given, the slot "ToolbarSlot" of that height (with a
// box layout without margins) that the toolbar goes into. The client area and any further rows are
// added to `layout` by the frame.
struct MainFrameRows
{
    QVBoxLayout *layout = nullptr;
    QMenuBar *menuBar = nullptr;
    QWidget *toolbarSlot = nullptr;
};
MainFrameRows layOutMainFrame(QWidget *frame, int toolbarHeightTwips = 0);

// The client area "ClientArea" of a main frame: its picture at the top left over the
// application-workspace colour; scroll bars only while a child reaches past the area. Made smaller,
// it moves the windows that stood inside it in.
class PictureMdiArea : public QMdiArea
{
    Q_OBJECT
public:
    explicit PictureMdiArea(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

protected:
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    QSize m_room; // the inside of the frame, scroll bars included, when last laid out
};

// The title bar of a fixed main frame: system menu, minimise and close buttons, never a maximise
// button. (Its fixed size leaves it no sizing border.)
void setFixedFrameButtons(QWidget &window);

// The outer place and size, in pixels, of a frame `pixels` large centred on the primary screen; the
// centring is worked in twips with whole-number division.
QRect centredOnScreen(const QSize &pixels);

// Puts the window at `frame` (outer place and size, in pixels) and fixes its size there.
void pinOuterGeometry(Form &window, const QRect &frame);

// Under a window manager the decorations are known only after the window is on screen, when it
// has already been placed with none: pins the window at `frame` once more the first time its
// decorations show in its geometry, so that the outer size, title bar included, is `frame`'s.
void pinOuterGeometryOnceFramed(Form &window, const QRect &frame);

} // namespace platform
