#pragma once

// Plugs the introduction and the virtual museum into the viewer's screens: the theme chooser's
// introduction picture opens frmEisag0, its museum picture frmMuseum1, and the video screen's Back
// returns to frmProthalamos. Called once at start-up, before the theme chooser can show.
void registerTourScreens();
