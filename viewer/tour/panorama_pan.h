#pragma once

#include <QString>

// One step of a museum panorama's pan: the picture (twice as wide as the window) moves 45 twips per
// tick of the pan timer while an arrow is held, towards one end, and stops there. "Left" moves the
// picture left (the view travels towards its right end) and refuses the last partial step; any
// other direction moves it right and stops it flush with the window's left edge.
struct PanStep
{
    int pictureLeft = 0; // the picture's new left, in twips
    bool cmdLeftEnabled = true;
    bool cmdRightEnabled = true;
    bool timerStops = false; // an end was reached
    // The failure of the step, 0 when there was none: 6 when the new left does not fit the
    // 16-bit whole number that positions are kept in. Nothing else of the step applies then.
    int error = 0;
};

inline constexpr int kPanStepTwips = 45;

PanStep panStep(const QString &PanDirection, int pictureLeft, int pictureWidth, int innerWidth);

// The left that centres a picture in the window: (inner width - picture width), rounded to a
// whole number and halved by whole-number division.
int centredLeft(int innerWidth, int pictureWidth);
