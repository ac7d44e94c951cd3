// Loading a level file into the scene and engines: file and music names,
// the player's start and heading, the carried state, the fatal cases and
// the unload.
#include <gtest/gtest.h>

#include <unistd.h>

#include "game/level/quorvantis_gld_level.h"
#include "game/play/vek_test_play_level.h"
#include "vek_common/physics/vek_i_collision_3d_attribute.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"

#include <functional>

namespace test_level_loading {

using vek_test::PlayLevelSetup;

// A category may hand back a null map as well as an empty one; both count as 0, so the count after
// an unload can be compared directly.
uint32_t resourceCount(vek::IResourcesCategory* p_category)
{
    vek::IHashMapOfObjects<GUID_t>* resources = p_category->getResources();
    return resources == nullptr ? 0u : uint32_t(resources->getCount());
}

TEST(LevelLoadingNamesTest, FileNumberIsLevelPlusFiveAndTracksRepeatEveryFive)
{
    struct Case {
        uint32_t m_level;
        const char* m_file;
        const char* m_music;
    };
    // The file number is the level plus 5, padded to four digits: level 20 gives 0025. The track
    // is (level - 1) % 5 + 1, so level 5 plays track 5, level 6 starts over at 1, and level 20
    // ends on 5 again.
    const Case cases[] = {
        {1, "gfx/QRVS0006.GLD", "sfx/musics/ingame_1.ogg"},
        {5, "gfx/QRVS0010.GLD", "sfx/musics/ingame_5.ogg"},
        {6, "gfx/QRVS0011.GLD", "sfx/musics/ingame_1.ogg"},
        {20, "gfx/QRVS0025.GLD", "sfx/musics/ingame_5.ogg"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.m_file, quorvantis::levelFileName(c.m_level).getData());
        EXPECT_STREQ(c.m_music, quorvantis::levelMusicName(c.m_level).getData());
    }
}

class LevelLoadingTest : public ::testing::Test {
protected:
    PlayLevelSetup m_setup;
};

TEST_F(LevelLoadingTest, PlayerStandsAtTheFirstStartWithItsHeading)
{
    struct Case {
        std::vector<gld_writer::Object> m_objects;
        vek::Vector3<float> m_position;
        float m_yaw;
    };
    // An object of kind 1 placed ahead of the starts: the loader has to pass over it and go by the
    // kind, not by the position in the list.
    gld_writer::Object other;
    other.kind = 1;
    other.x = 100;
    other.z = 100;
    gld_writer::Object start;
    start.x = 800;
    start.z = 900;
    // 2560 & 2047 leaves 512, a quarter of the 2048 steps in a full turn, hence the 90 degrees
    // expected below.
    start.heading = 512 + 2048;  // only the low 11 bits count
    gld_writer::Object second = start;
    second.x = 1000;
    // The last unit still on the map: 8191 / 64 is just under 128, so it falls in column 127 of
    // 128.
    gld_writer::Object edge;
    edge.x = 8191;
    edge.z = 700;
    // Map units become world units by dividing by 64, with z negated: 800 / 64 = 12.5 and -900 /
    // 64 = -14.0625. The height 1.0 is the raised floor, 32 / 64 = 0.5, plus 0.5 for the capsule's
    // centre. The second start at x 1000 must not win over the first.
    const Case cases[] = {
        {{other, start, second}, vek::Vector3<float>(12.5f, 1.0f, -14.0625f), 90.0f},
        {{edge}, vek::Vector3<float>(8191.0f / 64.0f, 1.0f, -700.0f / 64.0f), 0.0f},
    };
    for (const Case& c : cases) {
        gld_writer::Level level = vek_test::gldRoomLevel();
        // The whole 128 by 128 grid uses the raised block appended below, so each start stands on
        // the same floor wherever it lies.
        level.fill(0, 0, 128, 128, 2);
        gld_writer::Block raised = level.blocks[1];
        raised.floorHeight = 32;
        level.blocks.push_back(raised);
        level.kinds = {"LAMP"};
        level.objects = c.m_objects;
        // State carried in from an earlier level: health and credits must survive the load, while
        // all four key bits have to be cleared by it.
        m_setup.m_pickups.m_health = 42;
        m_setup.m_pickups.m_credits = 7;
        m_setup.m_pickups.m_keys = 0x0F;
        ASSERT_TRUE(m_setup.load(level)) << m_setup.logText();
        EXPECT_EQ(c.m_position, m_setup.playerPosition());
        EXPECT_FLOAT_EQ(c.m_yaw, m_setup.m_yaw);
        EXPECT_EQ(0, m_setup.m_pickups.m_keys);
        EXPECT_EQ(42u, m_setup.m_pickups.m_health);
        EXPECT_EQ(7u, m_setup.m_pickups.m_credits);
        // The next case loads into the same engines, so this level has to be gone first.
        quorvantis::unloadLevel(m_setup.m_engines, m_setup.m_loaded);
    }
}

TEST_F(LevelLoadingTest, SceneHoldsThePlayerStageFogAndLightVolume)
{
    ASSERT_TRUE(m_setup.load(vek_test::playRoomLevel())) << m_setup.logText();
    vek::IScene3D<float>* scene = m_setup.m_loaded.m_scene;
    ASSERT_NE(nullptr, scene);
    // Both engines must share the one scene, or the picture and the collisions would come from
    // different worlds.
    EXPECT_EQ(scene, m_setup.m_engines.m_geometryEngine3D->getCurrentScene(0));
    EXPECT_EQ(scene, m_setup.m_engines.m_physicsEngine3D->getCurrentScene(0));
    EXPECT_FLOAT_EQ(0.0f, scene->getFogStartDistance());
    EXPECT_FLOAT_EQ(31.0f, scene->getFogEndDistance());
    // 139 / 255, the grey that the fog fades to.
    EXPECT_FLOAT_EQ(0.54509807f, scene->getFogMaxDecay().r);
    // The light volume's fog: the grid read of the light texture.
    EXPECT_FLOAT_EQ(0.54509807f, scene->getLightVolumeFogMaxDecay().g);
    EXPECT_FLOAT_EQ(1.0f, scene->getLightVolumeFogMaxDecay().a);
    EXPECT_DOUBLE_EQ(9.8, scene->getGravityForce());
    EXPECT_EQ(1u, scene->getStages()->getCount());
    EXPECT_EQ(1u, scene->getEnvironmentParts()->getCount());
    vek::ICapsuleElement3D<float>* player = m_setup.m_loaded.m_playerElement3D;
    EXPECT_FLOAT_EQ(0.3f, player->getCapsule()->radius);
    EXPECT_FLOAT_EQ(0.4f, player->getCapsule()->height);
    // Slot 2 holds the collision hull and slot 1 the body. The cast gives null for an empty slot
    // or another kind of attribute, so the assertion covers both.
    auto* hull = dynamic_cast<vek::ICollision3DAttribute<float>*>(player->getPhysicsAttribute(2));
    ASSERT_NE(nullptr, hull);
    EXPECT_STREQ("PlayerHull", hull->getEventString().getData());
    // Each hull belongs to its own element: the switch tester, without a
    // body, only senses and never pushes the player.
    EXPECT_EQ(0u, hull->getEventParent());
    // The switch tester is the player's single child, so its position further down is relative to
    // the player and it moves along with him.
    ASSERT_EQ(1u, player->getNodes()->getCount());
    auto* tester = dynamic_cast<vek::ICapsuleElement3D<float>*>(*player->getNodes()->begin());
    ASSERT_NE(nullptr, tester);
    auto* testerHull = dynamic_cast<vek::ICollision3DAttribute<float>*>(tester->getPhysicsAttribute(2));
    ASSERT_NE(nullptr, testerHull);
    EXPECT_STREQ("SwitchTesterHull", testerHull->getEventString().getData());
    EXPECT_EQ(0u, testerHull->getEventParent());
    EXPECT_EQ(nullptr, tester->getPhysicsAttribute(1));
    EXPECT_FLOAT_EQ(0.15f, tester->getTransform().position.z);
    EXPECT_FLOAT_EQ(80.0f, m_setup.body()->getMass());
    // The imported textures and the light texture are in the category.
    EXPECT_EQ(m_setup.m_loaded.m_importedTextures->getSize() + 1,
              resourceCount(m_setup.m_engines.m_texturesCategory));
}

TEST_F(LevelLoadingTest, UnloadGivesEverythingBackAndRunsWithoutALevel)
{
    ASSERT_TRUE(m_setup.load(vek_test::playRoomLevel())) << m_setup.logText();
    // A contact put in by hand, so that the check after the unload proves the list was emptied and
    // not merely never filled.
    quorvantis::switchContacts().push_back({1, 2});
    quorvantis::unloadLevel(m_setup.m_engines, m_setup.m_loaded);
    EXPECT_EQ(nullptr, quorvantis::currentLevel());
    EXPECT_EQ(nullptr, m_setup.m_loaded.m_scene);
    EXPECT_EQ(nullptr, m_setup.m_loaded.m_playerElement3D);
    EXPECT_EQ(nullptr, m_setup.m_loaded.m_importedTextures);
    EXPECT_EQ(nullptr, m_setup.m_engines.m_geometryEngine3D->getCurrentScene(0));
    EXPECT_TRUE(quorvantis::switchContacts().empty());
    EXPECT_EQ(0u, resourceCount(m_setup.m_engines.m_texturesCategory));
    // At shutdown it runs again with nothing loaded.
    quorvantis::unloadLevel(m_setup.m_engines, m_setup.m_loaded);
    EXPECT_EQ(nullptr, quorvantis::currentLevel());
}

using LevelLoadingDeathTest = LevelLoadingTest;

// googletest runs suites whose names end in DeathTest before the others, which is what the alias
// of the fixture is for.
TEST_F(LevelLoadingDeathTest, FailuresEndTheProcessWithTheirMessage)
{
    struct Case {
        uint32_t m_level;
        std::function<void(gld_writer::Level&)> m_change;
        const char* m_message;
    };
    // The first three cases keep the level as built and vary just the number asked for: 0 and 21
    // lie on either side of the valid 1 to 20. The rest load level 1 with one thing spoiled. 8192
    // / 64 = 128 is one past the last column or row, and cell (15, 15), where the start stands,
    // gets a block index the level doesn't have.
    const Case cases[] = {
        {0, nullptr, "Invalid Quorvantis level: 0"},
        {21, nullptr, "Invalid Quorvantis level: 21"},
        {2, nullptr, "Unable to import level 2 from GLD format"},
        {1, [](gld_writer::Level& p_level) { p_level.objects.clear(); }, "Level 1 does not contain a player start"},
        {1, [](gld_writer::Level& p_level) { p_level.objects[0].x = 8192; }, "Player start is outside level 1"},
        {1, [](gld_writer::Level& p_level) { p_level.objects[0].z = 8192; }, "Player start is outside level 1"},
        {1, [](gld_writer::Level& p_level) { p_level.cell(15, 15) = 9; },
         "Player start references an invalid map block in level 1"},
    };
    for (const Case& c : cases) {
        gld_writer::Level level = vek_test::playRoomLevel();
        // An empty std::function tests false; calling it would throw.
        if (c.m_change) {
            c.m_change(level);
        }
        m_setup.writeLevel(level);
        // The statement runs in a child process, so the exit leaves this fixture as it was and no
        // unload is needed. The matcher reads stderr alone, therefore stdout is pointed at it to
        // catch the message on either stream.
        EXPECT_EXIT(
            {
                dup2(STDERR_FILENO, STDOUT_FILENO);
                m_setup.loadWritten(c.m_level);
            },
            ::testing::ExitedWithCode(1), c.m_message);
    }
}

}  // namespace test_level_loading
