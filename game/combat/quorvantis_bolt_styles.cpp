/*
 * Holds the constant table that boltStyle reads, indexed by bolt kind.
 */
#include "game/combat/quorvantis_bolt_styles.h"

namespace quorvantis {

// Values follow BoltStyle's field order and a row's position is its kind, so rows must not be
// reordered. Row 3 has zero head, trail and flash sizes and only an impact of 0.35; the last row
// also serves kinds of 11 and above.
const BoltStyle kBoltStyles[kBoltKindCount] = {
    {vek::ColorRGBA<float>(1.0f, 0.74f, 0.37f, 1.0f), 0.19f, 0.34f, 0.16f, 0.20f},
    {vek::ColorRGBA<float>(1.0f, 0.43f, 0.10f, 1.0f), 0.22f, 0.46f, 0.24f, 0.33f},
    {vek::ColorRGBA<float>(0.55f, 1.0f, 0.18f, 1.0f), 0.23f, 0.55f, 0.22f, 0.30f},
    {vek::ColorRGBA<float>(1.0f, 0.41f, 0.08f, 1.0f), 0.0f, 0.0f, 0.0f, 0.35f},
    {vek::ColorRGBA<float>(0.28f, 0.66f, 1.0f, 1.0f), 0.25f, 0.63f, 0.26f, 0.36f},
    {vek::ColorRGBA<float>(1.0f, 0.53f, 0.40f, 1.0f), 0.33f, 0.76f, 0.37f, 0.57f},
    {vek::ColorRGBA<float>(1.0f, 0.43f, 0.10f, 1.0f), 0.19f, 0.27f, 0.21f, 0.24f},
    {vek::ColorRGBA<float>(1.0f, 0.46f, 0.37f, 1.0f), 0.25f, 0.39f, 0.24f, 0.30f},
    {vek::ColorRGBA<float>(1.0f, 0.33f, 0.30f, 1.0f), 0.25f, 0.53f, 0.27f, 0.32f},
    {vek::ColorRGBA<float>(0.57f, 1.0f, 0.19f, 1.0f), 0.22f, 0.38f, 0.24f, 0.26f},
    {vek::ColorRGBA<float>(0.30f, 0.62f, 1.0f, 1.0f), 0.22f, 0.44f, 0.24f, 0.28f},
};

}  // namespace quorvantis
