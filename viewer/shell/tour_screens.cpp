/*
 * Keeps one callable per tour screen in a shared table and calls it at each request, so nothing
 * here holds a window pointer between requests.
 */
#include "viewer/shell/tour_screens.h"

#include <array>

namespace {

std::array<TourScreens::Provider, 3> &providers()
{
    static std::array<TourScreens::Provider, 3> registered;
    return registered;
}

} // namespace

void TourScreens::setProvider(TourScreen screen, Provider provider)
{
    providers().at(std::size_t(screen)) = std::move(provider);
}

bool TourScreens::isRegistered(TourScreen screen)
{
    return bool(providers().at(std::size_t(screen)));
}

platform::Form *TourScreens::screen(TourScreen screen)
{
    const Provider &provider = providers().at(std::size_t(screen));
    return provider ? provider() : nullptr;
}

// The current entry is copied in the initialiser list, before the body replaces it. Nested scopes
// must end in reverse order.
ScopedTourScreen::ScopedTourScreen(TourScreen screen, TourScreens::Provider provider)
    : m_screen(screen)
    , m_previous(providers().at(std::size_t(screen)))
{
    TourScreens::setProvider(screen, std::move(provider));
}

ScopedTourScreen::~ScopedTourScreen()
{
    TourScreens::setProvider(m_screen, std::move(m_previous));
}
