// The scale between a monitor's pixels and the logical units its rectangle
// is laid out in.
#ifndef VEK_SYSTEM_DISPLAY_VEK_MONITOR_SCALE_H
#define VEK_SYSTEM_DISPLAY_VEK_MONITOR_SCALE_H

#include "vek_common/geometry/vek_rect.h"
#include "vek_common/system/vek_monitor_display.h"

#include <cstdint>

namespace vek {

// The scale factor with internal scaling; the scale factor over its ceiling
// when oversized; otherwise 1.0. A result that is not a positive finite
// number (a scale factor of 0 or NaN) gives 1.0.
double vek_getEffectiveMonitorScale(const MonitorDisplay& p_monitor);

// p_value truncated toward zero, held within the int32 range (NaN gives 0).
int32_t vek_truncateToInt32(double p_value);

// The monitor's rectangle with its width and height divided by p_scale and
// truncated; x and y stay.
Rect<int32_t> vek_getLogicalMonitorRect(const MonitorDisplay& p_monitor, double p_scale);

}  // namespace vek

#endif
