// What the start-up decides by itself: the OpenGL option, the use of a
// checkpoint read from disk and its notice, the engines made by class and,
// over the demo data, the combat effects' sound callback.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/display/quorvantis_display_controller.h"
#include "game/display/vek_test_display_doubles.h"
#include "game/shell/vek_test_game_demo_data.h"
#include "game/shell/vek_test_game_run.h"
#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/persistence/quorvantis_settings.h"
#include "game/play/quorvantis_level_world.h"
#include "game/shell/quorvantis_game_main.h"
#include "game/sound/quorvantis_sound_effects.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/guids/vek_class_guids_engine.h"
#include "vek_common/guids/vek_class_guids_physics.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/physics/vek_i_physics_engine_3d.h"
#include "vek_engine/vek_engine_initialize.h"
#include "vek_physics/vek_physics_initialize.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_common/os/vek_test_outside_tools.h"

namespace test_game_start {

using quorvantis::CampaignState;
using quorvantis::CheckpointStatus;

// The whole argument must equal "--opengl": a different case, a value after it or a leading space
// does not count. The list holding nothing but "--opengl" shows that the first argument, normally
// the program's name, is looked at as well, and a repeated option changes nothing.
TEST(GameStartTest, OpenGLOnlyForTheExactOption)
{
    struct Case {
        std::vector<const char*> m_arguments;
        bool m_openGL;
    };
    const Case cases[] = {
        {{"./quorvantis"}, false},
        {{"./quorvantis", "--opengl"}, true},
        {{"./quorvantis", "-x", "--opengl", "--opengl"}, true},
        {{"--opengl"}, true},
        {{"./quorvantis", "--OpenGL"}, false},
        {{"./quorvantis", "--opengl=1"}, false},
        {{"./quorvantis", " --opengl"}, false},
    };
    for (const Case& c : cases) {
        std::vector<vek::String> arguments;
        for (const char* argument : c.m_arguments) {
            arguments.emplace_back(argument);
        }
        // The last argument names the failing case, so no list in the table may be empty: back()
        // on an empty vector is undefined.
        EXPECT_EQ(c.m_openGL, quorvantis::wantsOpenGL(arguments)) << c.m_arguments.back();
    }
}

// The two calls are made in order, validation first and the notice after it, because the notice is
// chosen from the status that validation leaves behind.
TEST(GameStartTest, OneUnusableRecordRejectsTheWholeCheckpoint)
{
    struct Case {
        const char* m_name;
        // A plain function pointer, so the lambdas in the table can capture nothing and can only
        // change the record they are given.
        void (*m_change)(quorvantis::LevelStartState&);
        CheckpointStatus m_status;
    };
    // The weapon sets are bit masks. In the boost case 15 sets bits 0 to 3 and 8 sets bit 3 alone,
    // so weapon 3 is owned and the record is refused for the boost itself, not for a missing
    // weapon. The score case takes the largest 32-bit value to show that the score has no upper
    // limit.
    const Case cases[] = {
        {"valid", [](quorvantis::LevelStartState&) {}, CheckpointStatus::Loaded},
        {"health 0", [](quorvantis::LevelStartState& p_s) { p_s.m_health = 0; }, CheckpointStatus::Damaged},
        {"shields 101", [](quorvantis::LevelStartState& p_s) { p_s.m_shields = 101; }, CheckpointStatus::Damaged},
        {"weapon not owned", [](quorvantis::LevelStartState& p_s) { p_s.m_selectedWeapon = 4; },
         CheckpointStatus::Damaged},
        {"boost on weapon 3", [](quorvantis::LevelStartState& p_s) { p_s.m_ownedWeapons = 15; p_s.m_boostedWeapons = 8; },
         CheckpointStatus::Damaged},
        {"score free", [](quorvantis::LevelStartState& p_s) { p_s.m_score = 0xFFFFFFFF; }, CheckpointStatus::Loaded},
    };
    const quorvantis::CampaignCheckpoint fresh = quorvantis::makeFreshCampaign();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        CampaignState campaign;
        campaign.m_status = CheckpointStatus::Loaded;
        // Every case starts from this same acceptable record, which the "valid" case leaves as it
        // is. A rejection therefore comes from the one change that follows.
        campaign.m_checkpoint.m_levels[4] = quorvantis::LevelStartState{5, 80, 20, 500, 10, 40, 3, 1, 1};
        c.m_change(campaign.m_checkpoint.m_levels[4]);
        // An absent record is not checked.
        campaign.m_checkpoint.m_levels[9].m_health = 0;
        // Copied after both records were changed: an accepted checkpoint must come back equal to
        // this, the zero health in record 9 included, so validation may not tidy up what it
        // accepts.
        const quorvantis::CampaignCheckpoint read = campaign.m_checkpoint;
        quorvantis::validateLoadedCampaign(campaign, fresh);
        quorvantis::setCheckpointNotice(campaign);
        EXPECT_EQ(c.m_status, campaign.m_status);
        if (c.m_status == CheckpointStatus::Loaded) {
            EXPECT_EQ(read, campaign.m_checkpoint);
            EXPECT_TRUE(campaign.m_notice.isEmpty());
        } else {
            // The bad value sits in record 4 only, yet the entire checkpoint has to equal the
            // fresh one; no other record is kept.
            EXPECT_EQ(fresh, campaign.m_checkpoint);
            EXPECT_STREQ("Checkpoint is damaged or unsupported", campaign.m_notice.getData());
        }
    }
}

TEST(GameStartTest, NoticesFollowTheStatus)
{
    const quorvantis::CampaignCheckpoint fresh = quorvantis::makeFreshCampaign();
    CampaignState campaign;
    campaign.m_status = CheckpointStatus::Unavailable;
    // Validation must leave a status other than Loaded alone here, or the notice below would tell
    // of damage instead of storage.
    quorvantis::validateLoadedCampaign(campaign, fresh);
    quorvantis::setCheckpointNotice(campaign);
    EXPECT_STREQ("Checkpoint storage is unavailable", campaign.m_notice.getData());
    // The same campaign still carries the notice from above, so this also shows that a status
    // without a notice clears the old text.
    campaign.m_status = CheckpointStatus::Absent;
    quorvantis::setCheckpointNotice(campaign);
    EXPECT_TRUE(campaign.m_notice.isEmpty());
}

// A saved size is kept only if the display can take it. Otherwise width and height both fall back
// to 0, the desktop's size, and the notice is set; a saved 0 x 0 asks for the desktop itself and
// gives no notice.
TEST(GameStartTest, TheSavedDisplayModeOrTheDesktopWithANotice)
{
    vek_test::CoreSetup core(true);
    struct Case {
        const char* m_name;
        quorvantis::GameSettings m_saved;
        bool m_offersModes;
        bool m_changeRefused;
        uint32_t m_width;
        uint32_t m_height;
        bool m_notice;
    };
    // The monitor lists 1920 x 1080 and 1024 x 768. So 800 x 600 fails the lookup, while 1024 x
    // 768 passes it and falls back only when the change is refused or no layout manager is
    // offered. All three end at 0 x 0 with the notice.
    const Case cases[] = {
        {"the desktop", {1, 0, 0, 100, 100, 100}, true, false, 0, 0, false},
        {"a listed size", {1, 1024, 768, 100, 100, 100}, true, false, 1024, 768, false},
        {"a size not listed", {1, 800, 600, 100, 100, 100}, true, false, 0, 0, true},
        {"a change refused", {1, 1024, 768, 100, 100, 100}, true, true, 0, 0, true},
        {"windowed at a listed size", {0, 1024, 768, 100, 100, 100}, true, false, 1024, 768, false},
        {"no layout manager", {1, 1024, 768, 100, 100, 100}, false, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        vek_test::ControllerDisplay* display = new vek_test::ControllerDisplay();
        vek::DisplayLayout& layout = display->m_manager->m_layout;
        layout.m_monitorDisplays.insert(vek::String("DP-1"), vek_test::layoutDisplay("DP-1", 1920, 1080, true,
                                                                                     {{1920, 1080}, {1024, 768}}));
        layout.m_primaryDisplay = vek::String("DP-1");
        // The name ties the parts together: the monitor list, the layout's display and both
        // primary entries must all say "DP-1".
        display->m_monitors = {{"DP-1", vek::Rect<int32_t>(0, 0, 1920, 1080), 1.0, false, false}};
        display->m_primary = "DP-1";
        display->m_offersManager = c.m_offersModes;
        // The double answers a change with 0 for refused and 1 for done.
        display->m_manager->m_changeResult = c.m_changeRefused ? 0 : 1;
        vek_test::ControllerWindow* window = new vek_test::ControllerWindow();
        {
            // The controller and the state work on the raw display and window pointers, so this
            // block ends both before the two objects are released below.
            quorvantis::DisplayController controller(display);
            quorvantis::GameState state;
            state.m_window = window;
            state.m_settings = c.m_saved;
            quorvantis::applySavedDisplayMode(state, controller);
            // This flag tells whether modes are offered at all, not whether the saved one worked:
            // it stays true when the change is refused.
            EXPECT_EQ(c.m_offersModes, state.m_hasDisplayModes);
            EXPECT_EQ(c.m_width, state.m_settings.m_width);
            EXPECT_EQ(c.m_height, state.m_settings.m_height);
            // The fallback touches the size only; the choice between full screen and windowed
            // stays as saved.
            EXPECT_EQ(c.m_saved.m_fullscreen, state.m_settings.m_fullscreen);
            EXPECT_STREQ(c.m_notice ? "Saved resolution unavailable. Using desktop." : "",
                         state.m_displayNotice.getData());
        }
        window->release();
        display->release();
    }
}

TEST(GameStartTest, EnginesMadeByClassAreTheFrameworksClasses)
{
    vek_test::CoreSetup core(true);
    // The core gets the two modules' functions before its own initialize calls run. The assertions
    // stop the test before any object is asked for if either call does not return 1.
    core.get()->m_engineInitialize = &vek::engineInitialize;
    core.get()->m_physicsInitialize = &vek::physicsInitialize;
    ASSERT_EQ(1, core.get()->engineInitialize());
    ASSERT_EQ(1, core.get()->physicsInitialize());
    vek::IObject* handler = vek_createObjectFromGUIDAndTypeName(VEK_RESOURCES_HANDLER_CLASS_GUID, vek::String());
    vek::IObject* geometry = vek_createObjectFromGUIDAndTypeName(VEK_GEOMETRY_ENGINE_3D_CLASS_GUID, vek::String());
    vek::IObject* physics = vek_createObjectFromGUIDAndTypeName(VEK_PHYSICS_ENGINE_3D_CLASS_GUID, vek::String());
    // A dynamic_cast of a null pointer gives null, so an object that could not be made fails its
    // check here instead of crashing the test.
    EXPECT_NE(nullptr, dynamic_cast<vek::IResourcesHandler*>(handler));
    EXPECT_NE(nullptr, dynamic_cast<vek::IGeometryEngine3D*>(geometry));
    EXPECT_NE(nullptr, dynamic_cast<vek::IPhysicsEngine3D*>(physics));
    for (vek::IObject* object : {handler, geometry, physics}) {
        if (object != nullptr) {
            object->release();
        }
    }
}

// The game started on the display with its user files below p_home (never
// the system's folders) over p_data (empty: the test program's folder), its
// output on the standard error; its status.
int startGame(const char* p_display, const std::string& p_home, const std::string& p_data = std::string(),
              const quorvantis::FrameHook& p_frameHook = quorvantis::FrameHook())
{
    // EXPECT_EXIT matches its pattern against the standard error only, so the standard output is
    // sent there too. This happens in the death test's child process and leaves the test program's
    // own output as it was.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    return vek_test::runGameInProcess(p_display, p_home, p_data, {"quorvantis"}, p_frameHook);
}

// The test program's folder is the data folder, which holds no sounds: the
// start-up gets as far as the first required sound effect, and says why on
// the standard error too.
TEST(GameStartTest, AMissingRequiredSoundEndsTheStartUpWithStatusOne)
{
    // The skip returns from the test, so the display name used below is neither null nor empty.
    const char* display = std::getenv("VEK_TEST_X_DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        GTEST_SKIP() << "no X server: VEK_TEST_X_DISPLAY is unset";
    }
    // The process has to end inside startGame: EXPECT_EXIT fails if the statement merely returns,
    // whatever status it returns. The pattern also needs the two lines directly after each other.
    vek_test::TemporaryDirectory home;
    // The assertion line, and after it the same on the standard error.
    EXPECT_EXIT(startGame(display, home.path()), ::testing::ExitedWithCode(1),
                "ERROR: assert\\(soundEffects\\[0\\] != NULL\\)\n"
                "Quorvantis: assert\\(soundEffects\\[0\\] != NULL\\)\n");
}

// A windowed 640 x 480 game started over the demo data (p_data) with its
// user files in a new folder, ended after its first frame, which prints
// whether the combat effects' sound callback is playCombatSoundAt. Ends the
// process with the game's status.
[[noreturn]] void startOverDemoData(const char* p_display, const std::string& p_data)
{
    int status = 1;
    {
        // The block exists for this folder's destructor, which must run before the process is
        // ended below.
        vek_test::TemporaryDirectory home("vek_game_start_home");
        quorvantis::GameSettings settings;
        settings.m_fullscreen = 0;
        settings.m_width = 640;
        settings.m_height = 480;
        // The settings have to be on disk before the game starts, as the start is given only the
        // folder's path.
        vek_test::writeGameSettings(home.path(), settings);
        status = startGame(p_display, home.path(), p_data, [](quorvantis::GameState&) {
            const bool set =
                quorvantis::enemyEncounter().m_combatEffects.m_soundCallback == &quorvantis::playCombatSoundAt;
            // This runs in the child process, where a failed check would not reach the parent
            // test. The answer is printed instead, and the parent matches the text.
            std::fprintf(stderr, "combat sound callback: %s\n", set ? "playCombatSoundAt" : "another");
            return false;
        });
    }
    // Not exit(): the test program counts an exit during a test as a failure.
    std::fflush(nullptr);
    // _Exit runs no destructors or exit handlers and need not write out buffered output, hence the
    // flush before it.
    std::_Exit(status);
}

// Both the status and the text count: 0 shows that the game ended normally after the hook returned
// false, and any other callback prints "another", which the pattern does not match.
TEST(GameStartTest, TheCombatEffectsSoundThroughPlayCombatSoundAt)
{
    const char* display = std::getenv("VEK_TEST_X_DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        GTEST_SKIP() << "no X server: VEK_TEST_X_DISPLAY is unset";
    }
    const std::string data = vek_test::gameDemoData();
    EXPECT_EXIT(startOverDemoData(display, data), ::testing::ExitedWithCode(0),
                "combat sound callback: playCombatSoundAt");
}

}  // namespace test_game_start
