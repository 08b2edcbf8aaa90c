#pragma once

// The start of the authoring program: what compactions killed part-way left beside the catalogue's
// databases goes (tidyCatalogueDatabases), then the start window is loaded and shown. When the
// application is asked to quit while a database is open (the session ends), the main window closes
// first, so that the database is compacted as on every close.
void startAdmin();

// Removes, beside each database of the catalogue, the copy that a compaction killed part-way left
// (as large as the database), unless someone holds that database or the copy
// (platform::removeStaleCompactionCopies). A catalogue that cannot be read is said by the start
// window, not here.
void tidyCatalogueDatabases();
