#pragma once

#include "platform/database/db_error.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QToolBar>

class QAction;
class QImage;
class QLabel;
class QListWidget;
class QWidget;

namespace platform {
class CommonDialog;
class Form;
} // namespace platform

// What the authoring editors share on screen: their colours, their labels, their toolbar dispatched
// by key, the frame of a child window, the keyword lists' scroll width and their messages.
namespace editorui {

// Inputs and list panes.
inline const QColor kInputBackground(249, 235, 197);
// Labels.
inline const QColor kLabelColour(128, 0, 0);
// The title of the editors' message boxes.
inline const QString kTitle = QStringLiteral("Ορμελίνα");

// A rectangle given in twips, in pixels.
QRect twips(int left, int top, int width, int height);

// A label in dark red on a transparent ground, bold Arial of the given size.
QLabel *makeLabel(const QString &text, const QString &name, QWidget *parent, double points = 9.75);
// Gives the control the input background.
void colourInput(QWidget *control);
// MS Sans Serif 9.75 points.
void useInputFont(QWidget *control);

// A child window of the main window with a fixed frame and no maximise button (call after load, when
// the window sits in its frame); a sizable one keeps its frame sizable.
void fixChildFrame(platform::Form &window, bool sizable = false);

class EditorToolbar;

// The ground of an editor window: its icon, a fixed client area of `clientTwips` covered by the
// background picture "Background", and the toolbar across the top that it returns.
EditorToolbar *layOutEditor(QWidget &window, const QSize &clientTwips);

// A toolbar whose buttons are known by key: each click reports its key.
class EditorToolbar : public QToolBar
{
    Q_OBJECT
public:
    explicit EditorToolbar(QWidget *parent);

    // A button with its picture (by key) and tooltip.
    QAction *addButton(const QString &key, const QString &tooltip);
    // The gap that stands before a group of buttons.
    void addGap();
    // The button of that key, or null.
    QAction *button(const QString &key) const;
    void setEnabled(const QString &key, bool enabled);
    bool isEnabled(const QString &key) const;

signals:
    void buttonClicked(const QString &key);
};

// The keyword lists keep their horizontal scroll extent at their widest item: its width in character
// cells of 120 twips, times 9, plus 40 pixels.
class ListWidthKeeper
{
public:
    explicit ListWidthKeeper(QListWidget *list)
        : m_list(list)
    {
    }
    // Forgets the widest item (-1) and measures an empty text: the extent becomes 40.
    void reset();
    // Measures one item text; a wider one (or, with `orEqual`, one as wide) becomes the widest.
    void measure(const QString &text, bool orEqual = false);
    int widest() const { return m_widest; }
    // Sets the widest width measured so far, without touching the extent.
    void setWidest(int widest) { m_widest = widest; }
    int extent() const;

    // The width of a text in the list's font, in character cells, times 9, rounded.
    static int measuredWidth(const QListWidget &list, const QString &text);

private:
    QListWidget *m_list;
    int m_widest = -1;
};

// The boxes of the editors, all with the title "Ορμελίνα".
void inform(const QString &text);
void warnCritical(const QString &text);
// "Λάθος: " + number + a line break + description, critical.
void showLoadError(const platform::DbError &error);
// A failed command, critical: what was not done, why, and the number at the end.
void showCommandError(const platform::DbError &error);
// The same for a command whose failure can be named: what it did not do, why, and the number.
void showCommandError(const QString &notDone, const platform::DbError &error);

// Asks through `dialog` for a bitmap, JPEG or GIF file, under `title`, and reads its picture into
// `picture`. False when nothing was chosen, and when the file is no picture, which the author is
// told; `picture` then stays as it was.
bool choosePicture(platform::CommonDialog &dialog, const QString &title, QImage &picture, QString &file);

} // namespace editorui
