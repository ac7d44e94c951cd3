// After the graphics module's start, the two path dispatchers reach the
// module's builders through slots 69 and 70.
#include <gtest/gtest.h>

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_common/rendering/vek_graphics_functions.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/paths/vek_gpu_path_shader_data.h"
#include "vek_graphics/paths/vek_gpu_path_shapes.h"
#include "vek_graphics/paths/vek_test_gpu_path_checks.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace test_gpu_path_dispatchers {

using namespace vek;
using namespace vek_test;

// Starts the graphics module in a bare core, checks that the two slots hold the module's own
// builders, then turns a circle into path data and that data into shader records by way of the
// dispatchers.
TEST(GPUPathDispatchers, ReachTheModuleBuildersAfterTheStart)
{
    CoreSetup setup(false);
    setup->m_graphicsInitialize = &graphicsInitialize;
    ASSERT_EQ(1, setup->graphicsInitialize()) << setup.logText();
    // Both sides are cast to one plain function type, since builders with different signatures
    // can't be compared otherwise. Nothing is called through that type.
    EXPECT_EQ(reinterpret_cast<void (*)()>(&extern_buildGPUPathShaderData),
              setup->m_graphics->getEntry<void (*)()>(VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_SHADER_DATA));
    EXPECT_EQ(reinterpret_cast<void (*)()>(&extern_buildGPUPathDataFromShape2D),
              setup->m_graphics->getEntry<void (*)()>(VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_DATA_FROM_SHAPE_2D));

    Circle<float> circle(ExtVector2<float>(Vector2<float>(0, 0), 0, 0), 10);
    GPUPathData data;
    ASSERT_TRUE(vek_graphics_buildGPUPathDataFromShape2D(&circle, Rect<float>(0, 0, 20, 20), data));
    expectGPUPathInvariants(data);
    EXPECT_EQ(3u, data.shapeType);
    EXPECT_EQ(4u, data.segments.getSize());
    // A null shape makes the builder return false. The circle is then built again, so the record
    // checks below don't depend on what the failed call left in data.
    EXPECT_FALSE(vek_graphics_buildGPUPathDataFromShape2D(nullptr, Rect<float>(), data));
    ASSERT_TRUE(vek_graphics_buildGPUPathDataFromShape2D(&circle, Rect<float>(0, 0, 20, 20), data));

    Array<GPUPathContourShaderData> contours;
    Array<GPUPathSegmentShaderData> segments;
    ASSERT_TRUE(vek_graphics_buildGPUPathShaderData(data, contours, segments));
    EXPECT_EQ(1u, contours.getSize());
    EXPECT_EQ(4u, segments.getSize());
    EXPECT_EQ(1u, segments.m_data[3].type);
    // Empty path data gives no records: the call returns false and the four segment records left
    // from the circle are gone from the array.
    EXPECT_FALSE(vek_graphics_buildGPUPathShaderData(GPUPathData(), contours, segments));
    EXPECT_EQ(0u, segments.getSize());
}

}  // namespace test_gpu_path_dispatchers
