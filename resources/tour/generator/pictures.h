#pragma once

class PictureSink;

// The introduction's pages, the pictures they show in turn and their buttons.
void drawIntroduction(PictureSink &sink);
// The museum's screens, panning arrows, exhibits and the zoom window's icon.
void drawMuseum(PictureSink &sink);
