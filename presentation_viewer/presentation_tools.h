#pragma once

#include "viewer/presentation/resource_search_host.h"
#include "viewer/tools/frm_drawing.h"
#include "viewer/tools/frm_notes.h"

// The presentation viewer's tool windows that it shares with the main viewer: the resource search,
// the drawing board and the notebook, each the main viewer's window under the presentation viewer's
// policy (the search window through the viewers' search host).
namespace presentation {

// The resource search: every type offered and matched as it stands, no filter emptied by a type,
// the inscription icon for one book alone, the focus left where it was, no hourglass, the database
// opened again at each loading, viewers centred in the activity window, a map on a new board that
// shows it without making it the board's original, captioned with its caption, and a resource that
// cannot be opened reported.
ViewerSearchPolicy resourceSearchPolicy();
// The search window's host with that policy (one for the program).
ViewerResourceSearch &presentationResourceSearch();

// The pickers: the palette measures the pointer's leaving against its outer size; the stamp picker
// marks its first stamp at load and closes at the release.
PickerStyle pickerStyle();

// The drawing board: no stamp tool, its own commands ask for every picture on the surface with the
// question without its question mark, New keeps the caption, Open lists bitmaps only, Save As keeps
// the dialog's last filter; closing asks only when the picture changed since an opener, Open, Paste
// or a save left it; the colour pickers are preset by colour; the board ticks "Χώρος σχεδίασης"
// while it is loaded.
DrawingBoardPolicy drawingBoardPolicy();

// The notebook: Paste puts the clipboard's plain text in place of the selection, the window places
// itself by the activity window's client area, and it ticks "Σημειωματάριο" while it is loaded.
NotebookPolicy notebookPolicy();

// A drawing board: the activity window's own (toolbar key "drawing", menu "Χώρος σχεδίασης"), and
// one per map opened from a resource button or the search.
class frmDrawing : public ::frmDrawing
{
    Q_OBJECT
public:
    frmDrawing();
};

// The notebook of the activity window (toolbar key "Notes", menu "Σημειωματάριο"), owned by it;
// its font-colour palette is the presentation viewer's, shown without a preset.
class frmNotes : public ::frmNotes
{
    Q_OBJECT
public:
    frmNotes();
};

// Gives the activity window its glossary, its search, its board and its notebook, and maps their
// boards. The program calls
// it once, after registerPresentationWindows().
void registerToolWindows();

} // namespace presentation
