#pragma once

class QFileDialog;

namespace platform {

// Has one of the toolkit's own file dialogs tell the type and icon of each file it lists by the
// file's name alone (a native dialog is left as it is). The toolkit reads the first bytes of every
// file of the folder it lists (also of those its filter hides) to tell their types; opening and
// closing a database file that this process holds open drops the engine's locks on it, and another
// SQLite program may then delete the write-ahead log our connection still writes into. Call it
// before the dialog is given its folder or a file name: the list reads them at once. Calling it
// again changes nothing.
void tellFileTypesByName(QFileDialog &dialog);

} // namespace platform
