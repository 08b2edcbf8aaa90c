#pragma once

#include <QPoint>
#include <QString>

#include <vector>

// The introduction's timetable: for each of its eight pages, how often its timer ticks, which
// narration it plays and what each tick does. The pages (frm_eisag.h) follow it.

// What one tick of a page's timer does.
struct IntroTick
{
    enum class Action {
        ShowPicture, // (move Image1, then) put the named picture into it
        AdvanceOrStop, // go on to the next page while the show runs by itself, else stop the timer
        ShowNextPage, // go on to the next page whatever the show does (page 0)
        ShowThemeChooser, // leave the introduction (page 7)
    };
    Action action = Action::ShowPicture;
    bool moves = false;
    QPoint moveTo; // Image1's new place, in twips
    QString picture;
};

struct IntroPageScript
{
    int page = 0;
    int interval = 0; // Timer1, in milliseconds
    QString narration; // a file of the content folder's Sounds; empty on the silent title page
    bool hasImage = false; // whether the page has the picture holder Image1
    QPoint imageLaidOut; // where the layout puts Image1 (twips)
    bool imageMovedAtLoad = false; // pages 1 to 3 move it to kImageLoadPlace at load
    // Pages 1 to 5 count their ticks and take the tick of the count; the others do the one thing
    // of their only tick each time.
    bool countsTicks = false;
    std::vector<IntroTick> ticks;
};

namespace intro {

inline constexpr int kPageCount = 8;
inline constexpr QPoint kImageLoadPlace { 0, 1710 };

// Page 0 to 7.
const IntroPageScript &page(int number);

// The process-wide switch of the automatic advance: true while the show moves on by itself at
// each page's last tick. Every load of page 0 turns it on; a step back or forth by hand on pages 1
// to 7 (except Next on page 7) turns it off; nothing else touches it.
inline bool IntroAutoAdvance = false;

} // namespace intro
