#pragma once

namespace controls {

// The key code that the controls' KeyDown and KeyUp events carry for a Qt key: the system's
// virtual-key number (letters and digits are their capital ASCII codes). 0 for a key without one.
int virtualKeyCode(int qtKey);

} // namespace controls
