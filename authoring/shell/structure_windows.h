#pragma once

// Registers the structure windows with the main window's menus: the structure tree "Admin" and the
// grid editors "frmTheme", "frmViewScenarios" and "frmViewActivs" (their single instances). Called
// once at start-up, by the program's main.
void registerStructureWindows();
