#include "viewer/shell/form1.h"

#include "viewer/shell/form0.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/tour_screens.h"

namespace {

ThemeScreen::Layout chooserLayout()
{
    ThemeScreen::Layout layout;
    layout.name = QStringLiteral("Form1");
    layout.regionArray = QStringLiteral("img");
    layout.hoverPrefix = QStringLiteral("THEMA");
    layout.regions = {
        { 4650, 855, 2850, 840 }, // introduction
        { 4650, 2005, 4605, 1005 }, // Corinth
        { 4650, 3480, 4380, 1050 }, // Athens
        { 4650, 5025, 4245, 1065 }, // art
        { 315, 7800, 1350, 1005 }, // museum
    };
    layout.backAt = { 10170, 8160 };
    layout.exitAt = { 10920, 8160 };
    return layout;
}

// Shows a screen of the tour when that part of the program has registered it.
bool showTourScreen(TourScreen screen)
{
    platform::Form *form = TourScreens::screen(screen);
    if (!form)
        return false;
    form->show();
    return true;
}

} // namespace

Form1::Form1()
    : ThemeScreen(chooserLayout())
{
}

bool Form1::regionClick(int index)
{
    switch (index) {
    case Introduction:
        return showTourScreen(TourScreen::Introduction);
    case Corinth:
    case Athens:
    case Art:
        // Kept after the workspace closes: its previous-screen command comes back to this theme.
        modGlobal::CurrentTheme = index;
        ThemeMenu::menuOfTheme(index)->show();
        return true;
    case Museum:
        return showTourScreen(TourScreen::MuseumExterior);
    default:
        return false;
    }
}

platform::Form &Form1::backTarget()
{
    return platform::Form::shared<Form0>();
}
