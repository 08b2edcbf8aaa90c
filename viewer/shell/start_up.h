#pragma once

// The main viewer's start procedure, run once by the program before its message loop: opens the
// sealed content database read-only and exclusively with the password setting into
// modGlobal::ContentDatabase, then loads the hidden music window and shows the splash screen. When
// the database cannot be opened it shows one error box and ends the program (no window is made);
// in tests, where endProgram() returns, it returns right after.
void Main();
