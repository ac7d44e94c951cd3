// The look of each bolt kind: colour, head sprite height, trail spacing,
// muzzle flash and impact sizes. One row per bolt kind, alpha 1 in every
// row: kind 0 is the rocket, kind 3 the flame bolt.
#ifndef GAME_COMBAT_QUORVANTIS_BOLT_STYLES_H
#define GAME_COMBAT_QUORVANTIS_BOLT_STYLES_H

#include "vek_common/graphics/vek_color.h"

#include <cstdint>

namespace quorvantis {

inline constexpr uint32_t kBoltKindCount = 11;
inline constexpr uint32_t kRocketBoltKind = 0;
inline constexpr uint32_t kFlameBoltKind = 3;

struct BoltStyle {
    vek::ColorRGBA<float> colour;
    float headHeight;
    float trailSpacing;
    float flashSize;
    float impactSize;
};

extern const BoltStyle kBoltStyles[kBoltKindCount];

// The row of a bolt kind; kinds past the table take the last row.
inline const BoltStyle& boltStyle(uint32_t p_kind)
{
    return kBoltStyles[p_kind < kBoltKindCount ? p_kind : kBoltKindCount - 1];
}

}  // namespace quorvantis

#endif
