// The parts of a window that the framework's own decoration puts under a
// point.
#ifndef VEK_COMMON_SYSTEM_VEK_DECORATION_ZONE_H
#define VEK_COMMON_SYSTEM_VEK_DECORATION_ZONE_H

#include <cstdint>

namespace vek {

enum DecorationZoneEnum : uint32_t {
    VEK_DECORATION_ZONE_NONE = 0,  // client area, or no drawn decoration
    VEK_DECORATION_ZONE_TITLE_BAR = 1,
    VEK_DECORATION_ZONE_LEFT = 2,
    VEK_DECORATION_ZONE_TOP = 3,
    VEK_DECORATION_ZONE_RIGHT = 4,
    VEK_DECORATION_ZONE_BOTTOM = 5,
    VEK_DECORATION_ZONE_TOP_LEFT = 6,
    VEK_DECORATION_ZONE_BOTTOM_LEFT = 7,
    VEK_DECORATION_ZONE_TOP_RIGHT = 8,
    VEK_DECORATION_ZONE_BOTTOM_RIGHT = 9,
};

}  // namespace vek

#endif
