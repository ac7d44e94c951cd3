// The scenery on the Vulkan device (lavapipe, validation layer on): one
// frame of the area map in the view's top-right corner, checked by regions
// (the panel, the map's background, a floor, a wall, the arrow at the
// centre), and the sky backdrop's device material and dome buffers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/level/quorvantis_gld_level.h"
#include "game/scenery/quorvantis_area_map.h"
#include "game/scenery/quorvantis_sky_backdrop.h"
#include "game/scenery/vek_test_sky_wall.h"
#include "game/vek_test_interface_pixels.h"

namespace test_scenery_pixels {

using Capture = vek_test::InterfaceCapture;
using vek_test::interfaceShowsColor;
using Color = vek::ColorRGBA<float>;

using SceneryPixelsTest = vek_test::InterfacePixelsTest;

// One open room of cells (rows 10 to 13, columns 20 to 27) in memory, all
// explored.
void buildRoom(GLDLevel& p_level, uint64_t* p_explored)
{
    p_level.m_blocks.resize(2);
    for (uint32_t k = 0; k < 2; ++k) {
        GLDMapBlock& block = p_level.m_blocks.m_data[k];
        block = GLDMapBlock();
        block.floorMaterial = k == 0 ? int16_t(-1) : int16_t(0);
        block.ceilingHeight = 128.0f;
        for (int32_t& edge : block.sideEdges) {
            edge = -1;
        }
    }
    p_level.m_grid = new uint16_t[128 * 128]();
    for (uint32_t row = 10; row < 14; ++row) {
        for (uint32_t column = 20; column < 28; ++column) {
            p_level.m_grid[row * 128 + column] = 1;
            quorvantis::markCellExplored(p_explored, row * 128 + column);
        }
    }
}

TEST_F(SceneryPixelsTest, AreaMapTopRightWithTheArrowAtItsCentre)
{
    GLDLevel level;
    uint64_t explored[quorvantis::kExploredCellWords] = {};
    buildRoom(level, explored);
    const Color clear(0.5f, 0.5f, 0.5f, 1.0f);
    // The player in cell (row 11, column 21), at its centre.
    Capture capture(render(clear, [&](quorvantis::GameInterface& p_gi) {
        p_gi.drawAreaMap(explored, level, vek::Vector3<float>(21.5f, 0.0f, -11.5f), 0.0f);
    }));
    ASSERT_TRUE(capture.valid()) << logText();
    // The map: R = (944, 63, 287, 156), centre (1087.5, 141); cells of 18.
    EXPECT_TRUE(interfaceShowsColor(capture, 950, 70, quorvantis::kMapBackgroundColor));
    EXPECT_TRUE(interfaceShowsColor(capture, 1225, 215, quorvantis::kMapBackgroundColor));
    // Column 22's floor, one cell right of the player; the room's north wall
    // (row 10's top edge, 1.5 cells up from the centre: y 114 to 116).
    EXPECT_TRUE(interfaceShowsColor(capture, 1087.5f + 18.0f, 141.0f, quorvantis::kMapFloorColor));
    EXPECT_TRUE(interfaceShowsColor(capture, 1087.5f + 18.0f, 141.0f - 27.0f + 1.0f, quorvantis::kMapWallColor));
    // The arrow meets at the centre: its lines are two pixels thick and
    // smoothed, so nearly its colour within two pixels of it.
    uint32_t arrow = 0;
    for (uint32_t y = 139; y <= 143; ++y) {
        for (uint32_t x = 1085; x <= 1089; ++x) {
            arrow += vek_test::interfacePixelIs(capture, x, y, quorvantis::kMapArrowColor, 40) ? 1 : 0;
        }
    }
    EXPECT_GT(arrow, 0u) << interfaceShowsColor(capture, 1087.5f, 141.0f, quorvantis::kMapArrowColor).message();
    // Nothing of it below the centre, between the corners of its base.
    EXPECT_FALSE(vek_test::interfacePixelIs(capture, 1087, 141 + 5, quorvantis::kMapArrowColor, 60));
    // Outside the frame the clear colour stays; inside it, left of the map,
    // the dark panel.
    EXPECT_TRUE(interfaceShowsColor(capture, 900, 100, clear));
    EXPECT_TRUE(interfaceShowsColor(capture, 600, 400, clear));
    EXPECT_FALSE(interfaceShowsColor(capture, 930, 150, clear));
    if (HasFailure()) {
        ADD_FAILURE() << "frame: " << capture.save(frameName());
    }
}

TEST_F(SceneryPixelsTest, SkyBackdropMakesItsDeviceObjects)
{
    vek_test::SkyTextureHolder wall(vek_test::makeSkyWall(64, 128, vek_test::skyPatternTexel));
    quorvantis::SkyBackdrop sky;
    sky.prepare(*m_context, *wall, 4);
    EXPECT_TRUE(sky.isReady()) << logText();
    EXPECT_EQ(1, m_device->flushPendingUploads()) << logText();
    sky.release();
}

}  // namespace test_scenery_pixels
