// Line metrics of a system font face at its current size.
#ifndef VEK_COMMON_SYSTEM_VEK_FONT_SIZE_METRICS_H
#define VEK_COMMON_SYSTEM_VEK_FONT_SIZE_METRICS_H

namespace vek {

// Pixels; 32 bytes, the last four values always zero.
struct FontSizeMetrics {
    float m_ascender = 0.0f;
    // Negative below the baseline.
    float m_descender = 0.0f;
    // Line spacing.
    float m_lineHeight = 0.0f;
    float m_maxAdvance = 0.0f;
    float m_reserved[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

static_assert(sizeof(FontSizeMetrics) == 32);

}  // namespace vek

#endif
