#pragma once

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QToolBar;
class QWidget;

namespace platform {
class Form;
}

// Small pieces shared by the structure windows of the authoring program.
namespace structure {

// A rectangle given in twips, in pixels.
QRect twips(int left, int top, int width, int height);
// The same with fractions of a twip: left, top, width and height each rounded to the nearest pixel.
QRect twips(const QRectF &rect);
// The windows' and dialogs' MS Sans Serif of 9.75 points, bold when asked.
QFont sansFont(bool bold = false);

// The small dialogs' ground and the colour of their buttons and option boxes.
inline const QColor kDialogColour(243, 195, 112);
inline const QColor kDialogButtonColour(254, 232, 176);
// The pale ground of the structure window's panes and of the grid editors' fields.
inline const QColor kFieldColour(249, 235, 197);
// Sets one colour of the widget's palette; a window or button colour also fills its background.
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour);

// One toolbar button: its key (the action's object name), its tooltip and whether a gap stands
// before it. A button is clicked through its action; the window dispatches on the key.
struct ToolbarButton
{
    QString key;
    QString tooltip;
    bool gapBefore = false;
};

// A toolbar named "Toolbar1" of 32 x 32 pictures (StructurePictures::toolbarPicture by key).
// `gapAfter` adds a gap after the last button. A click on a button calls `clicked` with its key.
QToolBar *makeToolbar(QWidget *parent, const QList<ToolbarButton> &buttons, bool gapAfter,
    const std::function<void(const QString &key)> &clicked);
// The toolbar's button of that key, or null.
QAction *toolbarButton(QToolBar *toolbar, const QString &key);
void enableButton(QToolBar *toolbar, const QString &key, bool enabled);
bool buttonEnabled(QToolBar *toolbar, const QString &key);

// A child window of the main window with a fixed border and a minimise button but no maximise
// button: set on its frame once it is loaded.
void fixChildFrame(platform::Form &window);

// A drop-down list that can be locked: the author then cannot change its choice, while the program
// still can.
class LockableComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit LockableComboBox(QWidget *parent = nullptr);
    void setLocked(bool locked) { m_locked = locked; }
    bool isLocked() const { return m_locked; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void showPopup() override;

private:
    bool m_locked = false;
};

} // namespace structure
