#pragma once

// Plugs the drawing board into the workspace: the toolbar key "drawing" and the menu "Χώρος
// σχεδίασης" show the one standing board, and every map resource (type 5) gets a new board of its
// own. Called once at start-up, before the workspace opens.
void registerDrawingBoard();
