// The compass strip at the top of the heads-up display: ticks every 15
// degrees within 67 degrees of the heading, a label on every third, the
// pointer and the heading in degrees.
#include "game/interface/quorvantis_game_interface.h"

#include <cmath>

namespace quorvantis {

namespace {

const vek::ColorRGBA<float> kStripColor(0.033f, 0.052f, 0.066f, 0.48f);
const vek::ColorRGBA<float> kStripLineColor(0.67f, 0.79f, 0.84f, 0.52f);
const char* const kCompassLabels[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
constexpr float kTickDegrees = 15.0f;
constexpr float kVisibleDegrees = 67.0f;
constexpr float kUnitsPerDegree = 2.64f;

}  // namespace

void GameInterface::drawCompass(float p_yaw)
{
    fillRect(rect(455, 17, 370, 38), kStripColor);
    drawLine(point(443, 37), point(455, 55), kStripLineColor, 1.0f);
    drawLine(point(455, 55), point(825, 55), kStripLineColor, 1.0f);
    drawLine(point(825, 55), point(837, 37), kStripLineColor, 1.0f);

    // The remainder keeps the sign of 360 - yaw; a yaw that is no number
    // counts as 0.
    const float heading = std::isfinite(p_yaw) ? std::fmod(360.0f - p_yaw, 360.0f) : 0.0f;
    const int first = int(std::ceil((heading - kVisibleDegrees) / kTickDegrees));
    const int last = int(std::floor((heading + kVisibleDegrees) / kTickDegrees));
    for (int i = first; i <= last; ++i) {
        const float d = kTickDegrees * float(i) - heading;
        const float x = 640.0f + kUnitsPerDegree * d;
        const bool labelled = i % 3 == 0;
        drawLine(point(x, 52), point(x, labelled ? 44.0f : 48.0f), kStripLineColor, 1.0f);
    }
    for (int i = first; i <= last; ++i) {
        if (i % 3 != 0) {
            continue;
        }
        const float d = kTickDegrees * float(i) - heading;
        const float x = 640.0f + kUnitsPerDegree * d;
        drawText(vek::String(kCompassLabels[(i / 3) & 7]), rect(x - 16, 20, 32, 20), 11,
                 std::fabs(d) < 7.5f ? TEXT_COLOR_AMBER : TEXT_COLOR_WHITE, kPlaceCenter);
    }
    drawLine(point(634, 63), point(640, 56), kAmber, 1.5f);
    drawLine(point(640, 56), point(646, 63), kAmber, 1.5f);
    const long rounded = std::lround(heading) % 360;
    drawText(vek::String::format("%03d", int((rounded + 360) % 360)), rect(621, 61, 38, 16), 9,
             TEXT_COLOR_AMBER, kPlaceCenter);
}

}  // namespace quorvantis
