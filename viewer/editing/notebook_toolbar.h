#pragma once

#include <QString>

#include <functional>

class QActionGroup;
class QToolBar;
class QToolButton;

// The notebooks' toolbar `Toolbar1`, the same in every program: 28 places left to right (new,
// open, save, save as, minimise; word, print; cut, copy, paste, delete, find, a gap, undo; bold,
// italic, underline; left, centre, right, bullets; fonts and the font colour with its arrow). Each
// button is an action named by its key, with its tooltip and picture; bold, italic, underline and
// bullets can be pressed, and the three alignments form a group of which at most one is pressed.
struct NotebookToolbar
{
    QActionGroup *alignment = nullptr;
    // The arrow part of the "SetFontColor" button.
    QToolButton *fontColorArrow = nullptr;
};

// Fills the toolbar. A click on a button calls `click` with its key; a click on the font colour's
// arrow calls `dropDown` with "SetFontColor".
NotebookToolbar fillNotebookToolbar(QToolBar &toolbar, const std::function<void(const QString &key)> &click,
    const std::function<void(const QString &key)> &dropDown);
