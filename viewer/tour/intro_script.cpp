/*
 * Holds the introduction's timetable as one table of page scripts, built on the first request and
 * shared from then on. Small helpers make the ticks: a picture shown in place, a picture shown
 * after moving its holder, or a bare action. A page that counts its ticks works through its list
 * in order, so the entry that leaves the page stands last.
 */
#include "viewer/tour/intro_script.h"

#include <array>

namespace intro {

namespace {

using Action = IntroTick::Action;

IntroTick picture(const char *name)
{
    return { Action::ShowPicture, false, QPoint(), QString::fromLatin1(name) };
}

IntroTick moveAndPicture(int left, int top, const char *name)
{
    return { Action::ShowPicture, true, QPoint(left, top), QString::fromLatin1(name) };
}

IntroTick step(Action action)
{
    return { action, false, QPoint(), QString() };
}

std::array<IntroPageScript, kPageCount> makeScripts()
{
    std::array<IntroPageScript, kPageCount> pages;
    pages[0] = { 0, 2000, QString(), false, QPoint(), false, false, { step(Action::ShowNextPage) } };
    pages[1] = { 1, 13500, QStringLiteral("E1.wav"), true, kImageLoadPlace, true, true,
        { moveAndPicture(0, 1130, "SEL1A"), step(Action::AdvanceOrStop) } };
    pages[2] = { 2, 12500, QStringLiteral("E2.wav"), true, kImageLoadPlace, true, true,
        { moveAndPicture(0, 1995, "SEL2A"), step(Action::AdvanceOrStop) } };
    // Ticks come every 15.5 seconds: pictures at 15.5, 31 and 46.5, then the advance at 62
    // seconds.
    pages[3] = { 3, 15500, QStringLiteral("E3.wav"), true, kImageLoadPlace, true, true,
        { picture("SEL3A"), picture("SEL3B"), picture("SEL3C"), step(Action::AdvanceOrStop) } };
    pages[4] = { 4, 15500, QStringLiteral("E4.wav"), true, QPoint(0, 1785), false, true,
        { moveAndPicture(0, 1785, "SEL4A"), step(Action::AdvanceOrStop) } };
    // The holder waits at 1680 and moves up to 960 together with its picture.
    pages[5] = { 5, 19500, QStringLiteral("E5.wav"), true, QPoint(0, 1680), false, true,
        { moveAndPicture(0, 960, "SEL5A"), step(Action::AdvanceOrStop) } };
    pages[6] = { 6, 20000, QStringLiteral("E6.wav"), false, QPoint(), false, false,
        { step(Action::AdvanceOrStop) } };
    pages[7] = { 7, 4000, QStringLiteral("E7.wav"), false, QPoint(), false, false,
        { step(Action::ShowThemeChooser) } };
    return pages;
}

} // namespace

const IntroPageScript &page(int number)
{
    // Kept until the program ends, so returned references stay valid; at() throws for a number
    // outside 0 to 7.
    static const std::array<IntroPageScript, kPageCount> scripts = makeScripts();
    return scripts.at(std::size_t(number));
}

} // namespace intro
