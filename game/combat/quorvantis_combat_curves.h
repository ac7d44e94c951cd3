// The easing curves of the combat visuals: S(x) = (3 - 2x)x^2, F = 1 - S,
// and their clamped forms Fc (1 below 0, 0 from 1) and Sc (0 below 0, 1
// from 1).
#ifndef GAME_COMBAT_QUORVANTIS_COMBAT_CURVES_H
#define GAME_COMBAT_QUORVANTIS_COMBAT_CURVES_H

namespace quorvantis {

inline float smoothRise(float p_x)
{
    return (3.0f - 2.0f * p_x) * p_x * p_x;
}
inline float smoothFall(float p_x)
{
    return 1.0f - smoothRise(p_x);
}

inline float clampedFall(float p_x)
{
    if (p_x < 0.0f) {
        return 1.0f;
    }
    return p_x < 1.0f ? smoothFall(p_x) : 0.0f;
}

inline float clampedRise(float p_x)
{
    if (p_x < 0.0f) {
        return 0.0f;
    }
    return p_x < 1.0f ? smoothRise(p_x) : 1.0f;
}

}  // namespace quorvantis

#endif
