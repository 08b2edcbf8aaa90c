#pragma once

// The start of the authoring program: loading and showing the start window is all it does. When the
// application is asked to quit while a database is open (the session ends), the main window closes
// first, so that the database is compacted as on every close.
void startAdmin();
