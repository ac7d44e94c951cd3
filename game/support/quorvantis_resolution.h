// A display resolution: width then height in pixels; 0 by 0 stands for the
// desktop's own resolution.
#ifndef GAME_SUPPORT_QUORVANTIS_RESOLUTION_H
#define GAME_SUPPORT_QUORVANTIS_RESOLUTION_H

#include <cstdint>

namespace quorvantis {

struct Resolution {
    uint32_t m_width = 0;
    uint32_t m_height = 0;

    bool operator==(const Resolution& p_other) const = default;
    // By width, ties by height.
    bool operator<(const Resolution& p_other) const
    {
        return m_width != p_other.m_width ? m_width < p_other.m_width : m_height < p_other.m_height;
    }
    bool isDesktop() const { return m_width == 0 && m_height == 0; }
};

}  // namespace quorvantis

#endif
