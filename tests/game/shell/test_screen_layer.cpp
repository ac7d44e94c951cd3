// The screen layer on the recording context: the loading and deploy screens
// with the level title's two lines ("Retry arena", "Unknown" worlds), the
// campaign-complete text, the heads-up display in play, and the open menu
// with the status line of its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/shell/quorvantis_current_weapon.h"
#include "game/shell/quorvantis_game_states.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "game/vek_test_game_interface.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"

namespace test_screen_layer {

using vek_test::InterfaceDraw;

namespace {

int64_t s_layerNow = 0;

int64_t layerClock()
{
    return s_layerNow;
}

// A game state drawing through a game interface on the recording context,
// with the colour materials (no lettering, so texts keep their strings).
class ScreenLayerScene {
public:
    ScreenLayerScene()
    {
        m_fixture.initialize(m_directory.directory());
        // The screen layer opens its own.
        m_fixture.context()->endDraw2DRenderingLayer();
        m_state.m_graphicsContext = m_fixture.context();
        m_state.m_gameInterface = &m_fixture.gi();
        m_state.m_clock = layerClock;
    }

    // The texts of one screen layer.
    std::vector<std::string> draw()
    {
        m_fixture.clear();
        vek::IDraw2DRenderingLayer* layer = quorvantis::drawScreenLayer(m_state);
        EXPECT_NE(layer, nullptr);
        if (layer != nullptr) {
            layer->release();
        }
        m_draws = m_fixture.draws();
        return m_fixture.texts();
    }
    bool hasText(const std::string& p_text) const { return m_fixture.findText(m_draws, p_text) != nullptr; }
    // The text's box, size and colour.
    void expectText(const std::string& p_text, const vek::Rect<float>& p_rect, float p_size, int p_color) const
    {
        const InterfaceDraw* text = m_fixture.findText(m_draws, p_text);
        ASSERT_NE(text, nullptr) << p_text;
        EXPECT_TRUE(vek_test::sameRect(text->m_rect, p_rect)) << p_text << ": " << vek_test::describe(text->m_rect);
        EXPECT_FLOAT_EQ(text->m_font.size, p_size) << p_text;
        EXPECT_EQ(m_fixture.textColorOf(*text), p_color) << p_text;
        EXPECT_EQ(text->m_page.hPlacement, quorvantis::kPlaceCenter) << p_text;
    }

    vek_test::TemporaryDirectory m_directory;
    vek_test::GameInterfaceFixture m_fixture;
    quorvantis::GameState m_state;
    std::vector<InterfaceDraw> m_draws;
};

bool contains(const std::vector<std::string>& p_texts, const std::string& p_text)
{
    return std::find(p_texts.begin(), p_texts.end(), p_text) != p_texts.end();
}

}  // namespace

TEST(ScreenLayerTest, LoadingAndDeployScreens)
{
    ScreenLayerScene scene;
    quorvantis::GameState& state = scene.m_state;
    state.m_activeMenu = 0;
    state.m_gameState = quorvantis::GAME_STATE_LOADING_SCREEN;
    state.m_levelTitle = quorvantis::formatLevelTitle(7, true);
    state.m_campaign.m_notice = "Autosave could not be written";
    scene.draw();
    scene.expectText("Second World - Second Arena", {120, 39, 1040, 54}, 28, quorvantis::TEXT_COLOR_WHITE);
    scene.expectText("Retry arena", {120, 95, 1040, 27}, 14, quorvantis::TEXT_COLOR_AMBER);
    scene.expectText("Autosave could not be written", {120, 124, 1040, 29}, 13, quorvantis::TEXT_COLOR_AMBER);
    scene.expectText("LOADING ARENA...", {320, 622, 640, 45}, 16, quorvantis::TEXT_COLOR_CYAN);
    // Black over the whole view first.
    ASSERT_FALSE(scene.m_draws.empty());
    EXPECT_EQ(scene.m_draws[0].m_kind, InterfaceDraw::FILL);
    EXPECT_TRUE(vek_test::sameRect(scene.m_draws[0].m_rect, {0, 0, 1280, 720}));

    // The deploy prompt, one line of title for a first try, a world past the fifth.
    state.m_gameState = quorvantis::GAME_STATE_DEPLOY;
    state.m_levelTitle = quorvantis::formatLevelTitle(26, false);
    state.m_campaign.m_notice.clear();
    const std::vector<std::string> texts = scene.draw();
    EXPECT_EQ(texts, (std::vector<std::string>{"Unknown World - First Arena", "ENTER OR SPACE TO DEPLOY"}));
    state.m_gameState = quorvantis::GAME_STATE_LEVEL_WARM_UP;
    EXPECT_TRUE(contains(scene.draw(), "LOADING ARENA..."));
}

TEST(ScreenLayerTest, CampaignCompleteAndPlay)
{
    ScreenLayerScene scene;
    quorvantis::GameState& state = scene.m_state;
    state.m_activeMenu = 0;
    state.m_gameState = quorvantis::GAME_STATE_CAMPAIGN_COMPLETE;
    EXPECT_EQ(scene.draw(), std::vector<std::string>{"CAMPAIGN COMPLETE"});
    scene.expectText("CAMPAIGN COMPLETE", {120, 324, 1040, 72}, 30, quorvantis::TEXT_COLOR_WHITE);

    // Play: the heads-up display with the current weapon and the message while it lasts.
    state.m_gameState = quorvantis::GAME_STATE_PLAY;
    state.m_pickups.m_message = "Picked up Health";
    state.m_pickups.m_messageUntil = 2000;
    state.m_playClock = 1999;
    quorvantis::selectCurrentWeapon(2, true);
    std::vector<std::string> texts = scene.draw();
    EXPECT_TRUE(contains(texts, "Plasma Gun"));
    EXPECT_TRUE(contains(texts, "WEAPON 01 / BOOSTED"));
    EXPECT_TRUE(contains(texts, "Picked up Health"));
    state.m_playClock = 2000;
    EXPECT_FALSE(contains(scene.draw(), "Picked up Health"));
    // Under a menu the message is hidden and the menu is drawn over the display.
    state.m_playClock = 0;
    state.m_activeMenu = 4;
    texts = scene.draw();
    EXPECT_FALSE(contains(texts, "Picked up Health"));
    EXPECT_TRUE(contains(texts, "Plasma Gun"));
    EXPECT_TRUE(contains(texts, "PAUSED"));
    EXPECT_TRUE(contains(texts, "RESUME"));
    quorvantis::selectCurrentWeapon(0, false);
}

TEST(ScreenLayerTest, EachMenuShowsItsStatusLine)
{
    ScreenLayerScene scene;
    quorvantis::GameState& state = scene.m_state;
    state.m_campaign.m_notice = "Checkpoint damaged";
    state.m_displayNotice = "Display mode could not be applied.";
    state.m_menuMessage = "Insufficient credits";
    const struct {
        int32_t m_menu;
        std::string m_shown;  // as the menu draws it
    } cases[] = {
        {1, "Checkpoint damaged"},
        {9, "Display mode could not be applied."},
        {10, "Display mode could not be applied."},
        {11, "Display mode could not be applied."},
        {7, "INSUFFICIENT CREDITS"},
        {8, "INSUFFICIENT CREDITS"},
    };
    for (const auto& c : cases) {
        state.m_activeMenu = c.m_menu;
        const std::vector<std::string> texts = scene.draw();
        EXPECT_TRUE(contains(texts, c.m_shown)) << c.m_menu;
        for (const char* other : {"Checkpoint damaged", "Display mode could not be applied.", "INSUFFICIENT CREDITS"}) {
            if (c.m_shown != other) {
                EXPECT_FALSE(contains(texts, other)) << c.m_menu << " " << other;
            }
        }
    }
    // The title menu on the title screen: the game's name as its background.
    state.m_activeMenu = 1;
    EXPECT_TRUE(contains(scene.draw(), "QUORVANTIS"));
    state.m_gameState = quorvantis::GAME_STATE_PLAY;
    EXPECT_FALSE(contains(scene.draw(), "QUORVANTIS"));

    // The confirmation counts down instead, a partial second as a whole one.
    state.m_activeMenu = 12;
    s_layerNow = 100;
    state.m_revertDeadline = 100 + 14000000001LL;
    EXPECT_TRUE(contains(scene.draw(), "Reverting in 15 seconds"));
}

}  // namespace test_screen_layer
