#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace labelfit {

// Measures a window's fixed texts with the fonts they are drawn in against the room their controls
// give them: labels (a wrapped label against its height), check and option buttons with their
// indicator, push buttons inside their bevel, frame captions, and the widest entry of each drop-down
// list beside its arrow. Each control must also lie inside its container (inside a frame's border),
// and a window of one width must show its whole caption in a window manager's title bar.
// Returns one line for each text or control that does not fit; only controls that the window shows
// are measured.
QStringList whatDoesNotFit(const QWidget &window);

// The name of a control in those lines: its object name (or class) with its text.
QString describe(const QWidget &widget);

} // namespace labelfit
