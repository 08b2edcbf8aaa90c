#pragma once

class QIcon;

namespace platform {

// Makes a program look like the Greek desktop program it is: installs the Greek translation of
// the toolkit's own texts (the file, print, font and colour dialogs, message and input box
// buttons, edit menus, the MDI windows' menus, the toolkit's error texts), draws the fonts that the
// layouts name in their metric-compatible faces (Fonts) and gives every window the program's icon.
// Every program's main calls it once, right after making its QApplication.
void startGreekInterface(const QIcon &programIcon);

// The translation alone: true when it is installed (it is compiled into the program, so only a
// damaged build fails). Installing it again changes nothing.
bool installGreekTranslation();
// Takes the translation out again (tests).
void removeGreekTranslation();

} // namespace platform
