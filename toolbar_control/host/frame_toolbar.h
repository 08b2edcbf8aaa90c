#pragma once

#include <QString>

class QWidget;

namespace component {

class ControlSite;

// The toolbar "TlbMain" of a program's main frame: the Pelindra toolbar, created through a
// ControlSite of `frame` and shown in `slot` (a widget with a layout). A frame cannot be made
// without its toolbar: when the control cannot be created, the reason is shown in a critical
// message under `title` and the program ends (code 1); the result is then null. The caller connects
// the site's ButtonClick.
ControlSite *createFrameToolbar(QWidget *frame, QWidget *slot, const QString &title);

// Deletes the toolbar control and its site, and nulls `site`; nothing when there is none.
void destroyFrameToolbar(ControlSite *&site);

} // namespace component
