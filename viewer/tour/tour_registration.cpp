/*
 * Hands TourScreens one function for each of three screens; the shared form is looked up when that
 * function is called, not at registration.
 */
#include "viewer/tour/tour_registration.h"

#include "viewer/shell/tour_screens.h"
#include "viewer/tour/frm_eisag.h"
#include "viewer/tour/museum_walk.h"

void registerTourScreens()
{
    using platform::Form;
    TourScreens::setProvider(TourScreen::Introduction, [] { return &Form::shared<frmEisag0>(); });
    TourScreens::setProvider(TourScreen::MuseumExterior, [] { return &Form::shared<frmMuseum1>(); });
    TourScreens::setProvider(TourScreen::EntranceHall, [] { return &Form::shared<frmProthalamos>(); });
}
