#pragma once

// Registers the windows that keep the sources of a content database with the main window (under the
// names its menus know) and the source editors with the structure tree's registry: the lookup-table
// editors, the text, picture and map source editors, the keyword picker, the source browser, the
// search window, the glossary editor and the hot-phrase list; and hands the text source editor's
// glossary hot phrases to the glossary editor. The authoring program calls it once at start.
void registerSourceWindows();
