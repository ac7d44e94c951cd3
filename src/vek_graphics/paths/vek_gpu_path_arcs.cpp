#include "vek_graphics/paths/vek_gpu_path_arcs.h"

#include <cfloat>
#include <cmath>

namespace vek {

namespace {

// p_unit turned by the angle whose cosine and sine are given (the rotation
// of Vector2<double>::rotate, its trigonometry done once per piece), then
// scaled by the radii and moved to the centre.
Vector2<float> arcPoint(const Vector2<double>& p_unit, double p_cos, double p_sin, const Vector2<float>& p_centre,
                        const Vector2<float>& p_radii)
{
    const double x = p_unit.x * p_cos - p_unit.y * p_sin;
    const double y = p_unit.x * p_sin + p_unit.y * p_cos;
    return Vector2<float>(static_cast<float>(static_cast<double>(p_radii.x) * x + p_centre.x),
                          static_cast<float>(static_cast<double>(p_radii.y) * y + p_centre.y));
}

bool_t isFiniteFloat(float p_value)
{
    return p_value >= -FLT_MAX && p_value <= FLT_MAX;
}

}  // namespace

bool_t vekGPUPathAddArc(GPUPathDataBuilder& p_builder, const Vector2<float>& p_centre, const Vector2<float>& p_radii,
                        bool_t p_moveToStart, double p_angleA, double p_angleB)
{
    if (p_radii.x == 0 || p_radii.y == 0) {
        return 1;
    }
    if (!std::isfinite(p_radii.x) || !std::isfinite(p_radii.y) || !std::isfinite(p_angleA) ||
        !std::isfinite(p_angleB)) {
        return 1;
    }
    const double low = p_angleA < p_angleB ? p_angleA : p_angleB;
    const double sweep = (p_angleA < p_angleB ? p_angleB : p_angleA) - low;
    // The quotient is compared before the conversion, so a huge (or
    // overflowed) sweep never reaches the unsigned count.
    const double pieces = std::ceil(sweep / 90.0);
    if (!(pieces <= static_cast<double>(VEK_GPU_PATH_MAX_ARC_PIECES))) {
        return 0;
    }
    const uint32_t count = static_cast<uint32_t>(pieces);
    if (count == 0) {
        return 1;
    }
    const double step = sweep / count;
    double middle = low + step / 2;
    // kValuePi is 3.14159265, the value every angle here is converted with.
    const double half = step * kValuePi / 360.0;
    const double s = std::sin(half);
    const double k = std::cos(half);
    const double controlX = (4 - k) / 3;
    const double controlY = (1 - k) * (3 - k) / (3 * s);
    const Vector2<double> unit[4] = {Vector2<double>(k, -s), Vector2<double>(controlX, -controlY),
                                     Vector2<double>(controlX, controlY), Vector2<double>(k, s)};
    // Whole turns end exactly on their start: the rounding of the last
    // angle would otherwise leave a gap that a close fills with a line of
    // almost no length.
    const bool_t wholeTurns = std::fmod(sweep, 360.0) == 0;
    Vector2<float> start;
    for (uint32_t i = 0; i < count; ++i) {
        const double theta = middle * kValuePi / 180.0;
        const double c = middle == 0 ? 1.0 : std::cos(theta);
        const double t = middle == 0 ? 0.0 : std::sin(theta);
        if (i == 0) {
            start = arcPoint(unit[0], c, t, p_centre, p_radii);
            if (p_moveToStart) {
                p_builder.moveTo(start);
            } else {
                p_builder.lineTo(start);
            }
        }
        const Vector2<float> end = wholeTurns && i + 1 == count ? start : arcPoint(unit[3], c, t, p_centre, p_radii);
        p_builder.cubicTo(arcPoint(unit[1], c, t, p_centre, p_radii), arcPoint(unit[2], c, t, p_centre, p_radii), end);
        middle += step;
    }
    return 1;
}

bool_t vekGPUPathIsValidRoundedRect(const Rect<float>& p_rect, const Vector2<float> p_radii[4])
{
    if (!isFiniteFloat(p_rect.x) || !isFiniteFloat(p_rect.y) || !isFiniteFloat(p_rect.width) ||
        !isFiniteFloat(p_rect.height) || !isFiniteFloat(p_rect.x + p_rect.width) ||
        !isFiniteFloat(p_rect.y + p_rect.height)) {
        return 0;
    }
    if (!(p_rect.width > 0) || !(p_rect.height > 0)) {
        return 0;
    }
    for (int corner = 0; corner < 4; ++corner) {
        const Vector2<float>& radius = p_radii[corner];
        if (!(radius.x >= 0 && radius.x <= p_rect.width) || !(radius.y >= 0 && radius.y <= p_rect.height)) {
            return 0;
        }
        if ((radius.x == 0) != (radius.y == 0)) {
            return 0;
        }
    }
    const double width = static_cast<double>(p_rect.width) * 1.000001;
    const double height = static_cast<double>(p_rect.height) * 1.000001;
    return static_cast<double>(p_radii[0].x) + p_radii[1].x <= width &&
           static_cast<double>(p_radii[1].y) + p_radii[2].y <= height &&
           static_cast<double>(p_radii[2].x) + p_radii[3].x <= width &&
           static_cast<double>(p_radii[3].y) + p_radii[0].y <= height;
}

}  // namespace vek
