// The generated pickup models placed by the game: every pickup of the
// definition table becomes an instance, each model and tint one template,
// with no warning.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "game/enemies/vek_test_enemy_fixtures.h"
#include "game/play/quorvantis_level_pickups.h"
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_lettering.h"

namespace test_demo_pickups {

using namespace vek_test;

// Writes the generated model files into a temporary game folder, fills a test level with one
// object per pickup definition, and lets placePickups build the instances from both. The results
// are then checked by count, by shared template and by bounding box.
TEST(DemoPickupsTest, EveryPickupOfTheTablePlacesFromTheGeneratedModels)
{
    GraphicsSetup setup;
    TemporaryDirectory folder("vek_demo_pickups");
    const std::string directory = folder.directory();
    // mkdir creates one level at a time, so the parent comes first. A folder that could not be
    // made shows up as a failed write below.
    mkdir((directory + "gfx").c_str(), 0700);
    mkdir((directory + "gfx/pickups").c_str(), 0700);
    mkdir((directory + "gfx/enemies").c_str(), 0700);
    std::vector<quorvantis::demo::DemoFile> files;
    quorvantis::demo::addModelFiles(files);
    quorvantis::demo::Lettering lettering;
    for (const quorvantis::demo::DemoFile& file : files) {
        ASSERT_TRUE(file.m_write(directory + file.m_path, lettering)) << file.m_path;
    }

    EnemyTestLevel level;
    for (uint32_t i = 0; i < quorvantis::kPickupDefinitionCount; ++i) {
        // Objects stand one unit apart: index 2 lands at 4.5 with the last argument 300. That
        // argument fits 16 bits up to index 436.
        level.addObject(quorvantis::pickupDefinitions[i].name, 2.5f + float(i), -3.5f, uint16_t(i * 150));
    }
    EnemyCategories categories;
    Owned<vek::IElement3D<float>> space(vek_createObject<vek::IElement3D<float>>());
    quorvantis::Pickups pickups;
    ASSERT_TRUE(quorvantis::placePickups(vek::String(directory.c_str()), *level, space.get(), *categories.textures.get(),
                                         categories.materials.get(), categories.templates.get(), pickups));
    ASSERT_EQ(quorvantis::kPickupDefinitionCount, pickups.m_items.getSize());
    // Nine models and three tints.
    EXPECT_EQ(12u, categories.templates->getResources()->getCount());
    for (size_t i = 0; i < pickups.m_items.getSize(); ++i) {
        const quorvantis::LevelPickup& item = pickups.m_items.m_data[i];
        EXPECT_NE(nullptr, item.element);
        // A strict comparison, so an empty or flat box fails too.
        EXPECT_LT(item.boundsMin.y, item.boundsMax.y) << item.definition->name;
    }
    EXPECT_EQ(0u, setup.countInLog("WARN ")) << setup.logText();
}

}  // namespace test_demo_pickups
