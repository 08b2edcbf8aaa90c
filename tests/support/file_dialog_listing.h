#pragma once

#include <QString>
#include <QStringList>

// A real dialog with a list of files (not a scripted one) left to list a folder before it is
// cancelled.
namespace testdialogs {

// Arms the next modal dialog (a file dialog, the print dialog): once its list of files has read
// `folder` (the list's own signal, not a time), the names it lists there go to `listed` and the
// dialog is cancelled. Call it before the dialog is made (its list starts reading at once); `listed`
// must outlive the dialog. A dialog that never lists the folder is cancelled after a minute, with
// `listed` left empty.
void cancelOnceListed(const QString &folder, QStringList *listed);

} // namespace testdialogs
