// One press, one shot: a press of F or of the left button that reaches the
// server at any point between the frame's event pump and its looks at the
// keys (its event then comes with the next pump) spends one shot of the
// encounter's weapon, whatever the frame looked at before or after it; a
// click let go and pressed again between two looks shoots again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/enemies/vek_test_enemy_fixtures.h"
#include "game/shell/quorvantis_frame_input.h"
#include "game/shell/quorvantis_input_callbacks.h"
#include "game/shell/quorvantis_level_frame.h"
#include "vek_system/display/vek_test_system_doubles.h"

namespace test_fire_presses {

using quorvantis::GameState;
using namespace vek_test;

enum class Fire { Key, Button };

// A display on which a press lands at the server just before the frame's
// look number m_landsAt at the keys (counted from the event pump; one
// beyond the frame's looks lands it at the next pump): the looks before it
// see the input up, those after it down, and its event comes with the next
// pump.
class LatePressDisplay : public TestDisplay {
public:
    explicit LatePressDisplay(GameState& p_state) : m_state(p_state) {}

    // Lands in the next frame.
    void press(Fire p_fire)
    {
        m_pending = true;
        m_pendingFire = p_fire;
    }
    // The button let go and pressed again at once: both events come with
    // the next pump, and every look sees it held.
    void clickAgain()
    {
        m_events.push_back([this] { quorvantis::onMouseButtonUp(m_state, true, false); });
        m_events.push_back([this] { quorvantis::onMouseButtonDown(m_state, true, false, 10, 10); });
    }
    void letGo(Fire p_fire)
    {
        down(p_fire) = false;
        if (p_fire == Fire::Button) {
            m_events.push_back([this] { quorvantis::onMouseButtonUp(m_state, true, false); });
        }
    }

    bool_t isKeyDown(vek::SystemKeyEnum p_key) override
    {
        if (m_landing && m_looks == m_landsAt) {
            land();
        }
        ++m_looks;
        return (p_key == vek::VEK_SYSTEM_KEY_F && m_keyDown) || (p_key == vek::VEK_SYSTEM_KEY_L_BUTTON && m_buttonDown);
    }
    bool_t handleEvents() override
    {
        // After the last frame's looks.
        if (m_landing) {
            land();
        }
        for (const auto& event : m_events) {
            event();
        }
        m_events.clear();
        m_looks = 0;
        m_landing = m_pending;
        return 1;
    }

    int m_landsAt = 0;
    int m_looks = 0;

private:
    bool& down(Fire p_fire) { return p_fire == Fire::Key ? m_keyDown : m_buttonDown; }
    void land()
    {
        m_pending = false;
        m_landing = false;
        down(m_pendingFire) = true;
        if (m_pendingFire == Fire::Key) {
            m_events.push_back([this] { quorvantis::onKeyDown(m_state, quorvantis::kFireKey); });
        } else {
            m_events.push_back([this] { quorvantis::onMouseButtonDown(m_state, true, false, 10, 10); });
        }
    }

    GameState& m_state;
    bool m_keyDown = false;
    bool m_buttonDown = false;
    bool m_pending = false;
    bool m_landing = false;  // during the frame it lands in
    Fire m_pendingFire = Fire::Key;
    std::vector<std::function<void()>> m_events;
};

// The game's frames over the display, as far as the fire goes: the pump,
// the edges from the held keys, the play input, the fire command and the
// encounter's update with the Simple Shot (one energy a shot).
class FirePressesTest : public testing::Test {
protected:
    FirePressesTest() : m_display(new LatePressDisplay(m_state)), m_stage(vek_createObject<vek::IElement3D<float>>())
    {
        m_state.m_display = m_display;
        m_state.m_introScreenIndex = quorvantis::kIntroOver;
        m_encounter.m_stage = m_stage.get();
        m_player.position = enemyCellCentre(15, 15, 0.6f);
    }
    ~FirePressesTest() override
    {
        m_encounter.reset();
        m_display->release();
    }

    // One frame of 20 ms; whether it fired.
    bool frame()
    {
        m_display->handleEvents();
        quorvantis::updateInputEdges(m_state, true, quorvantis::readHeldKeys(m_state));
        const quorvantis::PlayInput input = quorvantis::readPlayInput(m_state, true);
        const quorvantis::FireCommand fire = quorvantis::takeFireCommand(m_state, input);
        m_now += 20000000;
        const uint32_t flags = m_encounter.update(*m_level, m_player.position, m_player.position, m_player.aim,
                                                  fire.m_hold, 0.0f, 0.02, fire.m_trigger, m_now, &m_player.health,
                                                  &m_player.shields, &m_player.energy, &m_player.score);
        return (flags & ENCOUNTER_PLAYER_FIRED) != 0;
    }

    GraphicsSetup m_setup;
    GameState m_state;
    LatePressDisplay* m_display;
    Owned<vek::IElement3D<float>> m_stage;
    EnemyTestLevel m_level;
    EnemyEncounter m_encounter;
    EnemyTestPlayer m_player;
    int64_t m_now = 10000000000;
};

TEST_F(FirePressesTest, EachPressFiresOnceWhereverItLandsInTheFrame)
{
    for (const Fire fire : {Fire::Key, Fire::Button}) {
        for (int landsAt = 0; landsAt <= 40; ++landsAt) {
            SCOPED_TRACE(testing::Message() << (fire == Fire::Key ? "F" : "left button") << ", landing before look "
                                            << landsAt);
            m_display->m_landsAt = landsAt;
            m_player.energy = 1000;
            frame();
            int shots = 0;
            for (int press = 0; press < 20; ++press) {
                m_display->press(fire);
                for (int held = 0; held < 3; ++held) {
                    shots += frame() ? 1 : 0;
                }
                m_display->letGo(fire);
                for (int up = 0; up < 3; ++up) {
                    shots += frame() ? 1 : 0;
                }
            }
            EXPECT_EQ(20, shots);
            EXPECT_EQ(980u, m_player.energy);
        }
    }
    // Every landing point was met: a frame looks at fewer keys than that.
    EXPECT_LT(m_display->m_looks, 40);
}

// A second click whose release and press both fall between two looks is a
// press of its own, however the first one landed.
TEST_F(FirePressesTest, AClickLetGoAndPressedAgainBetweenTwoLooksFiresAgain)
{
    for (int landsAt = 0; landsAt <= 40; ++landsAt) {
        SCOPED_TRACE(testing::Message() << "landing before look " << landsAt);
        m_display->m_landsAt = landsAt;
        frame();
        int shots = 0;
        m_display->press(Fire::Button);
        shots += frame() ? 1 : 0;
        shots += frame() ? 1 : 0;
        m_display->clickAgain();
        for (int held = 0; held < 3; ++held) {
            shots += frame() ? 1 : 0;
        }
        m_display->letGo(Fire::Button);
        shots += frame() ? 1 : 0;
        EXPECT_EQ(2, shots);
    }
}

}  // namespace test_fire_presses
