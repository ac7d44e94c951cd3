#include "vek_system/display/vek_monitor_scale.h"

#include <cmath>

namespace vek {

double vek_getEffectiveMonitorScale(const MonitorDisplay& p_monitor)
{
    double scale = 1.0;
    const double factor = p_monitor.m_scaleFactor;
    if (p_monitor.m_internalScaling) {
        scale = factor;
    } else if (p_monitor.m_oversized) {
        const double whole = std::trunc(factor);
        const double ceiling = whole + (factor - whole > 0.0 ? 1.0 : 0.0);
        scale = factor / ceiling;
    }
    if (!std::isfinite(scale) || scale <= 0.0) {
        return 1.0;
    }
    return scale;
}

int32_t vek_truncateToInt32(double p_value)
{
    if (std::isnan(p_value)) {
        return 0;
    }
    if (p_value >= 2147483647.0) {
        return INT32_MAX;
    }
    if (p_value <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(p_value);
}

Rect<int32_t> vek_getLogicalMonitorRect(const MonitorDisplay& p_monitor, double p_scale)
{
    Rect<int32_t> rect = p_monitor.m_rect;
    rect.width = vek_truncateToInt32(rect.width / p_scale);
    rect.height = vek_truncateToInt32(rect.height / p_scale);
    return rect;
}

}  // namespace vek
