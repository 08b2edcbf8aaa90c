#pragma once

class frmErgasia;

namespace worksheets {

// Plugs the worksheets into the workspace: MDIForm1::ShowErgasia shows, for activity N, the one
// window frmErgasiaN of the record N. Called once at start-up, before the workspace opens.
void registerWorksheets();

// The one window of worksheet N (created on first use), or null when no record has that number.
frmErgasia *worksheetWindow(int number);

} // namespace worksheets
