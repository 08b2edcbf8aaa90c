#pragma once

// Registers the windows that keep the sources of a content database with the main window (under the
// names its menus know) and the source editors with the structure tree's registry: the lookup-table
// editors, the text, picture and map source editors, the keyword picker, the source browser and the
// search window. The authoring program calls it once at start.
void registerSourceWindows();
