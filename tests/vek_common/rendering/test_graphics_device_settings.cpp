// The packed settings record a device is initialised with, and the records
// a device is handed for drawing.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_graphics_device_types.h"

namespace test_graphics_device_settings {

using namespace vek;

// The record is compared as raw bytes, so defaults, field order and the absence of padding are all
// fixed at once; a field added, widened or moved fails here.
TEST(GraphicsDeviceSettings, ElevenBytesWithTheDefaults)
{
    // At 11 bytes the size is no multiple of four, so the record has to stay packed for these
    // offsets and the whole-record memcmp to hold.
    static_assert(sizeof(GraphicsDeviceSettings) == 11);
    static_assert(offsetof(GraphicsDeviceSettings, m_depthBits) == 4);
    static_assert(offsetof(GraphicsDeviceSettings, m_stencilBits) == 5);
    static_assert(offsetof(GraphicsDeviceSettings, m_doubleBuffering) == 6);
    static_assert(offsetof(GraphicsDeviceSettings, m_verticalSync) == 9);
    const GraphicsDeviceSettings settings;
    // Bytes 0 to 3 read as the little-endian number 505 (249 + 256), byte 4 is the depth of 32 and
    // byte 5 the stencil of 8.
    const unsigned char expected[11] = {249, 1, 0, 0, 32, 8, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&settings, expected, sizeof(expected)), 0);
}

// The game's settings: depth 32, no stencil, double buffering, vertical sync.
TEST(GraphicsDeviceSettings, FieldsLandOnTheirBytes)
{
    GraphicsDeviceSettings settings;
    settings.m_stencilBits = 0;
    settings.m_doubleBuffering = 1;
    settings.m_verticalSync = 1;
    const unsigned char expected[11] = {249, 1, 0, 0, 32, 0, 1, 0, 0, 1, 0};
    EXPECT_EQ(std::memcmp(&settings, expected, sizeof(expected)), 0);
    // The copy starts from the defaults, which differ from the source at bytes 5, 6 and 9, so an
    // assignment that dropped one of these would show.
    GraphicsDeviceSettings copy;
    copy = settings;
    EXPECT_EQ(std::memcmp(&copy, expected, sizeof(expected)), 0);
}

TEST(GraphicsDeviceRecords, KindsAndExtents)
{
    EXPECT_EQ(static_cast<uint32_t>(VEK_GRAPHICS_DEVICE_NONE), 0u);
    EXPECT_EQ(static_cast<uint32_t>(VEK_GRAPHICS_DEVICE_OPENGL), 1u);
    // The kinds are compared as numbers, and Vulkan is 3, not the 2 that would follow OpenGL by
    // counting on.
    EXPECT_EQ(static_cast<uint32_t>(VEK_GRAPHICS_DEVICE_VULKAN), 3u);
    static_assert(sizeof(TextExtents) == 6 * sizeof(float));
    // With six floats and no padding the last one starts at byte 20 of 24.
    static_assert(offsetof(TextExtents, m_advanceY) == 5 * sizeof(float));
    const Draw2DEnvironment environment;
    EXPECT_EQ(environment.m_time, 0.0f);
    EXPECT_TRUE(environment.m_worldViewMatrix == Matrix3x3<float>());
}

}  // namespace test_graphics_device_settings
