#pragma once

class QWidget;

namespace platform {

// Has every file list of one of the toolkit's own windows (a file dialog's list, the print dialog's
// completion of a file name) tell the type and icon of each file by the file's name alone; a native
// dialog is left as it is. The toolkit reads the first bytes of every file of the folder it lists
// (also of those a filter hides) to tell their types; opening and closing a database file that this
// process holds open drops the engine's locks on it, and another SQLite program may then delete the
// write-ahead log our connection still writes into. Call it before the window is given a folder or a
// file name (its list reads them at once), or at the latest before it is shown: the folders it lists
// are read when events are next processed. Calling it again changes nothing; it may be called on a
// file dialog that is still being made, once its list exists.
void tellFileTypesByName(QWidget &window);

} // namespace platform
