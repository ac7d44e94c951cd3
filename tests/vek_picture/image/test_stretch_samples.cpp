// Half floats and byte orders of the samples handed to the resizer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "vek_picture/image/vek_stretch_samples.h"

namespace test_stretch_samples {

using namespace vek;

TEST(StretchSamples, HalfFloats)
{
    struct Case {
        float m_value;
        uint16_t m_half;
        bool m_exact;  // the half widens back to m_value
    };
    const float smallest = std::ldexp(1.0f, -24);
    const Case cases[] = {
        {0.0f, 0x0000, true},
        {-0.0f, 0x8000, true},
        {1.0f, 0x3C00, true},
        {-2.5f, 0xC100, true},
        {65504.0f, 0x7BFF, true},
        {std::ldexp(1.0f, -14), 0x0400, true},  // smallest normal
        {std::ldexp(1.0f, -15), 0x0200, true},  // subnormal
        {smallest, 0x0001, true},
        {std::numeric_limits<float>::infinity(), 0x7C00, true},
        {1.0f + std::ldexp(1.0f, -11), 0x3C00, false},      // tie to even, down
        {1.0f + 3 * std::ldexp(1.0f, -11), 0x3C02, false},  // tie to even, up
        {smallest / 2, 0x0000, false},                      // tie to even, down
        {smallest * 0.75f, 0x0001, false},
        {65520.0f, 0x7C00, false},  // rounds beyond the largest half
        {1.0e9f, 0x7C00, false},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.m_half, vek_floatToHalf(item.m_value)) << item.m_value;
        if (item.m_exact) {
            const float back = vek_halfToFloat(item.m_half);
            EXPECT_EQ(0, std::memcmp(&back, &item.m_value, sizeof(back))) << item.m_value;
        }
    }
    EXPECT_TRUE(std::isnan(vek_halfToFloat(0x7E00)));
    EXPECT_EQ(0x7C00, vek_floatToHalf(std::numeric_limits<float>::quiet_NaN()) & 0x7C00);
    EXPECT_NE(0, vek_floatToHalf(std::numeric_limits<float>::quiet_NaN()) & 0x03FF);
}

// Big-endian half floats go to native floats and back; the padding after
// each row stays.
TEST(StretchSamples, StagingRoundTrip)
{
    const StagedSamples layout = {2, 1, 1};
    const std::vector<uint8_t> rows = {0x3C, 0x00, 0xC1, 0x00, 0xEE, 0x34, 0x00, 0x7B, 0xFF, 0xEE};
    std::vector<float> staged(4);
    vek_stageSampleRows(layout, rows.data(), 5, 2, 2, reinterpret_cast<uint8_t*>(staged.data()));
    EXPECT_EQ(std::vector<float>({1.0f, -2.5f, 0.25f, 65504.0f}), staged);
    std::vector<uint8_t> back(10, 0xEE);
    vek_unstageSampleRows(layout, reinterpret_cast<const uint8_t*>(staged.data()), 2, 2, back.data(), 5);
    EXPECT_EQ(rows, back);
}

}  // namespace test_stretch_samples
