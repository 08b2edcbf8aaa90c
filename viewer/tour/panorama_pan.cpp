/*
 * Works out one pan step and the centred position from plain numbers, touching no widget; the
 * caller applies the result.
 */
#include "viewer/tour/panorama_pan.h"

#include "platform/ui/geometry.h"

#include <cstdint>
#include <limits>

namespace {

constexpr int kOverflow = 6;

bool fitsInt16(long long value)
{
    return value >= std::numeric_limits<std::int16_t>::min()
        && value <= std::numeric_limits<std::int16_t>::max();
}

} // namespace

PanStep panStep(const QString &PanDirection, int pictureLeft, int pictureWidth, int innerWidth)
{
    PanStep step;
    if (PanDirection == QLatin1String("Left")) {
        // Computed in the wider type, so the subtraction itself cannot overflow before the range
        // check.
        const long long newLeft = static_cast<long long>(pictureLeft) - kPanStepTwips;
        if (!fitsInt16(newLeft)) {
            step.error = kOverflow;
            return step;
        }
        // With a 24000-twip picture in 12000, -11940 moves on to -11985; the next step, -12030,
        // gives 24030 and is refused, leaving the picture 15 twips short.
        if (innerWidth - newLeft < pictureWidth) {
            // The picture still reaches past the window's right edge.
            step.pictureLeft = int(newLeft);
            step.cmdLeftEnabled = true;
            step.cmdRightEnabled = true;
        } else {
            step.pictureLeft = pictureLeft;
            step.cmdLeftEnabled = false;
            step.cmdRightEnabled = true;
            step.timerStops = true;
        }
        return step;
    }
    const long long newLeft = static_cast<long long>(pictureLeft) + kPanStepTwips;
    if (!fitsInt16(newLeft)) {
        step.error = kOverflow;
        return step;
    }
    // From -15 the step gives 30, past the edge, so the picture is set to 0.
    if (newLeft <= 0) {
        step.pictureLeft = int(newLeft);
        step.cmdLeftEnabled = true;
        step.cmdRightEnabled = true;
    } else {
        step.pictureLeft = 0;
        step.cmdLeftEnabled = true;
        step.cmdRightEnabled = false;
        step.timerStops = true;
    }
    return step;
}

int centredLeft(int innerWidth, int pictureWidth)
{
    // 12000 - 24000 halves to -6000.
    return platform::Geometry::wholeDivide(innerWidth - pictureWidth, 2);
}
