#pragma once

// Makes the resource-presentation windows known to the rest of the program: the viewers that
// resource buttons and the resource search open (ViewerFactories) and the hooks through which the
// workspace and the hot words reach the glossary and the search. The program calls it once at
// start-up, before any activity is shown.
void registerPresentationViewers();
