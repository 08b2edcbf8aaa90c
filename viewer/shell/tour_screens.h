#pragma once

#include <functional>

namespace platform {
class Form;
}

// The screens of the introduction and the museum tour that the viewer's own screens lead to: the
// theme chooser opens the introduction's first page and the museum's exterior, the video screen
// goes back to the museum's entrance hall. Those screens live in another part of the program,
// which registers them here at start-up. Until a screen is registered, a way to it leads nowhere
// and the screen that offers it stays where it is.
enum class TourScreen {
    Introduction, // frmEisag0, the introduction's first page
    MuseumExterior, // frmMuseum1, the museum's exterior
    EntranceHall, // frmProthalamos, the museum's entrance hall
};

class TourScreens
{
public:
    // Gives the screen's window (a single shared instance); an empty provider removes the entry.
    using Provider = std::function<platform::Form *()>;

    static void setProvider(TourScreen screen, Provider provider);
    static bool isRegistered(TourScreen screen);
    // The screen's window; null when it is not registered.
    static platform::Form *screen(TourScreen screen);
};

// Registers a screen for the life of a scope (tests), restoring what it replaced.
class ScopedTourScreen
{
public:
    ScopedTourScreen(TourScreen screen, TourScreens::Provider provider);
    ~ScopedTourScreen();
    ScopedTourScreen(const ScopedTourScreen &) = delete;
    ScopedTourScreen &operator=(const ScopedTourScreen &) = delete;

private:
    TourScreen m_screen;
    TourScreens::Provider m_previous;
};
