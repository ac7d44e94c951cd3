// The liquid shaders of the demo levels compile: on the Vulkan device
// (lavapipe, validation layer on, shaders compiled by shaderc) each liquid
// material of a level imported over the generated files yields a device
// material.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "game/level/quorvantis_gld_level.h"
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_level_textures.h"
#include "tools/demo_data/quorvantis_demo_lettering.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_physics/vek_physics_initialize.h"
#include "vek_test_owned.h"

namespace test_demo_liquids {

using namespace quorvantis::demo;

// The device behind a graphics context that renders to the test window:
// the window's render pass builds a material's pipelines, and so its
// shaders, when the material is made.
class DemoLiquidsTest : public vek_test::VulkanDeviceTest {
protected:
    void SetUp() override
    {
        // Set ahead of the base SetUp, which runs next; the device is then handed to the context,
        // whose initialize takes the window.
        m_initializeInSetUp = false;
        VulkanDeviceTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that call, so it is
        // asked for here before m_device is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_context = vek_createObject<vek::IGraphicsContext>();
        ASSERT_NE(nullptr, m_context);
        m_context->setDevice(m_device);
        ASSERT_EQ(1, m_context->initialize(m_x11->m_window, programSettings())) << logText();
        m_drawable = m_context->createWindowDrawable(m_x11->m_window);
        ASSERT_NE(nullptr, m_drawable) << logText();
        // The drawable has to be current before a test body makes a material, since the pipelines
        // are built against its render pass.
        ASSERT_EQ(1, m_context->setDrawableForRendering(m_drawable)) << logText();
        ASSERT_TRUE(m_context->prepareForRendering()) << logText();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp skipped or stopped at an ASSERT, so either
        // pointer may still be null. The drawable goes before the context that made it, and both
        // before the base class takes down its part.
        if (m_drawable != nullptr) {
            m_drawable->release();
        }
        if (m_context != nullptr) {
            m_context->release();
        }
        VulkanDeviceTest::TearDown();
    }

    vek::IGraphicsContext* m_context = nullptr;
    vek::IDeviceDrawable* m_drawable = nullptr;
};

TEST_F(DemoLiquidsTest, EachLiquidMaterialYieldsADeviceMaterial)
{
    vek::ApplicationData* data = m_x11->get();
    data->m_physicsInitialize = &vek::physicsInitialize;
    ASSERT_EQ(data->physicsInitialize(), 1);
    // Levels 2, 3 and 4 hold the three liquids.
    const auto levelFile = [](uint32_t p_level) {
        // Level 2 gives "gfx/QRVS0007.GLD". The result is compared with DemoFile::m_path below, so
        // it must match the generator's paths exactly, folder and zero padding included.
        char name[32];
        std::snprintf(name, sizeof(name), "gfx/QRVS%04u.GLD", p_level + 5);
        return std::string(name);
    };
    // Those levels with the textures and shaders of every level.
    vek_test::TemporaryDirectory tree("vek_demo_liquids");
    std::vector<DemoFile> files;
    addLevelFiles(files);
    Lettering lettering;
    for (const DemoFile& file : files) {
        // The length is tested first: for a path shorter than four characters size() - 4 would
        // wrap round and compare would throw.
        const bool level = file.m_path.size() > 4 && file.m_path.compare(file.m_path.size() - 4, 4, ".GLD") == 0;
        if (level && file.m_path != levelFile(2) && file.m_path != levelFile(3) && file.m_path != levelFile(4)) {
            continue;
        }
        const std::string path = tree.directory() + file.m_path;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(file.m_write(path, lettering)) << file.m_path;
    }
    // A set counts a repeated name once, so the size of 3 at the end shows that the three levels
    // use different liquids.
    std::set<std::string> liquids;
    for (uint32_t n = 2; n <= 4; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::string name = levelFile(n);
        vek_test::Owned<vek::IArrayOfObjects> textures(vek_createObject<vek::IArrayOfObjects>());
        vek_test::Owned<vek::IArrayOfObjects> materials(vek_createObject<vek::IArrayOfObjects>());
        // Declared after the two arrays, the level is destroyed before them at the end of each
        // pass.
        GLDLevel level;
        ASSERT_TRUE(level.importFromFile(vek::String((tree.directory() + name).c_str()), textures.get(),
                                         materials.get()))
            << logText();
        // The set holds indices into the materials array; with one entry per level, the loop below
        // makes at most one device material for each level.
        ASSERT_EQ(level.m_shaderMaterials.getSize(), 1u);
        for (uint64_t k = 0; k < materials->getSize(); ++k) {
            if (!level.m_shaderMaterials.contains(uint32_t(k))) {
                continue;
            }
            vek::IMaterial* material = dynamic_cast<vek::IMaterial*>(materials->get(uint32_t(k)));
            ASSERT_NE(material, nullptr);
            vek::IDeviceMaterial* device = m_device->createDeviceMaterial(material, nullptr);
            // A failure here does not end the test, so the other levels are still tried; hence the
            // null check before the release.
            EXPECT_NE(device, nullptr) << logText();
            if (device != nullptr) {
                device->release();
            }
        }
        liquids.insert(liquidTexture(n));
    }
    EXPECT_EQ(liquids.size(), 3u);
    // A shader error that is only logged, with a device material still returned, fails the test
    // here.
    EXPECT_EQ(logText().find("Unable to compile"), std::string::npos) << logText();
    EXPECT_EQ(logText().find("ERROR"), std::string::npos) << logText();
}

}  // namespace test_demo_liquids
