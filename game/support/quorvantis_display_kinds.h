// The kinds the system displays and windows report.
#ifndef GAME_SUPPORT_QUORVANTIS_DISPLAY_KINDS_H
#define GAME_SUPPORT_QUORVANTIS_DISPLAY_KINDS_H

#include <cstdint>

namespace quorvantis {

inline constexpr uint32_t kX11DisplayKind = 2;
inline constexpr uint32_t kWaylandDisplayKind = 3;

}  // namespace quorvantis

#endif
