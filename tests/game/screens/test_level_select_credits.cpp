// The level select's frame and details from the checkpoint, and the credits
// screen in the system font.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/vek_test_game_interface.h"

namespace test_level_select_credits {

using quorvantis::CampaignCheckpoint;
using vek_test::GameInterfaceFixture;
using vek_test::InterfaceDraw;
using vek_test::TemporaryDirectory;

// Draws the level select and the credits and checks the recorded texts, lines and colours. The
// level select tests edit a campaign checkpoint, pass it to the fixture with a level counted from
// one, and read back the details pane or single texts. Each draw starts from a cleared record, so
// the results belong to the latest call. One credits test sets up its own fixture and folder,
// because the lettering must be in place before the interface is initialised; the other removes a
// colour material first.
class ScreenFixture : public GameInterfaceFixture {
public:
    // The folder member is constructed before this body runs, so it can be used here. No image is
    // written into it, which is why the screens come out as system-font texts.
    ScreenFixture() { initialize(m_directory.directory()); }

    std::vector<InterfaceDraw> drawLevelSelect(const CampaignCheckpoint* p_checkpoint, uint32_t p_level,
                                               const std::string& p_status = "")
    {
        // details() reads the texts from the fixture and takes the first world line it finds, so
        // an earlier draw must not be left in the record.
        clear();
        gi().drawLevelSelect(p_checkpoint, p_level, vek::String(p_status.c_str()));
        return draws();
    }

    TemporaryDirectory m_directory;
};

// The texts drawn after "WORLD ...": the details pane.
std::vector<std::string> details(const ScreenFixture& p_fixture)
{
    std::vector<std::string> texts = p_fixture.texts();
    for (size_t i = 0; i < texts.size(); ++i) {
        // rfind with position 0 can match at the start only, so this is a test for the prefix.
        if (texts[i].rfind("WORLD ", 0) == 0) {
            // Depends on the drawing order: everything recorded after the world line counts as
            // details, and the line itself is left out.
            return std::vector<std::string>(texts.begin() + long(i) + 1, texts.end());
        }
    }
    return {};
}

// Each number is different, so two values shown in each other's place would fail the test. The
// weapons keep the defaults of LevelStartState, which the details list as an equipped "Simple
// Shot".
quorvantis::LevelStartState filledSlot(uint32_t p_level)
{
    quorvantis::LevelStartState state;
    state.m_level = p_level;
    state.m_health = 80;
    state.m_shields = 15;
    state.m_energy = 1200;
    state.m_credits = 340;
    state.m_score = 56789;
    return state;
}

// The pane has three forms: the recorded state, a level that is unlocked but has no record, and a
// locked level. A recorded state comes first, so level 12 shows its state although only levels up
// to 6 are unlocked.
TEST(LevelSelectTest, WorldsArenasAndWhyALevelHasNoStartingState)
{
    ScreenFixture fixture;
    CampaignCheckpoint checkpoint = quorvantis::makeFreshCampaign();
    // The limit is inclusive: level 6 reads as unlocked without a state, level 7 as locked.
    checkpoint.m_highestUnlockedLevel = 6;
    // The slots are indexed from zero, so level n is kept at index n - 1.
    checkpoint.m_levels[0] = filledSlot(1);
    checkpoint.m_levels[11] = filledSlot(12);  // beyond the highest unlocked level
    const std::vector<std::string> none = {"NO STARTING STATE", "REPLAY FROM AN EARLIER ARENA",
                                           "TO RECORD THIS STARTING STATE."};
    const std::vector<std::string> locked = {"LOCKED", "CLEAR THE PRECEDING ARENA", "TO UNLOCK THIS LEVEL."};
    const std::vector<std::string> state = {"STARTING STATE", "HEALTH", "80", "SHIELDS", "15", "ENERGY", "1200",
                                            "CREDITS", "340", "SCORE", "56789", "WEAPONS", "Simple Shot",
                                            "EQUIPPED"};
    const struct {
        // There are five arenas to a world: world (level - 1) / 5 + 1 and arena (level - 1) % 5 +
        // 1. Level 12 gives 11 / 5 + 1 = 3 and 11 % 5 + 1 = 2.
        uint32_t m_level;
        const char* m_world;
        std::vector<std::string> m_details;
    } cases[] = {
        {1, "WORLD 1 / ARENA 1", state}, {5, "WORLD 1 / ARENA 5", none},    {6, "WORLD 2 / ARENA 1", none},
        {7, "WORLD 2 / ARENA 2", locked}, {12, "WORLD 3 / ARENA 2", state}, {20, "WORLD 4 / ARENA 5", locked},
        {21, "WORLD 5 / ARENA 1", locked},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.m_level);
        const std::vector<InterfaceDraw> draws = fixture.drawLevelSelect(&checkpoint, test.m_level);
        const InterfaceDraw* world = fixture.findText(draws, test.m_world);
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(fixture.textColorOf(*world), 0);
        // Compares the whole list, so an extra, missing or reordered line fails too.
        EXPECT_EQ(details(fixture), test.m_details);
    }
    std::vector<InterfaceDraw> draws = fixture.drawLevelSelect(&checkpoint, 7);
    EXPECT_EQ(fixture.textColorOf(*fixture.findText(draws, "LOCKED")), 3);
    EXPECT_TRUE(vek_test::sameRect(fixture.findText(draws, "TO UNLOCK THIS LEVEL.")->m_rect, {662, 230, 404, 25}));
    EXPECT_EQ(fixture.findText(draws, "CAMPAIGN COMPLETE"), nullptr);

    // The frame, the divider and the three world separators.
    EXPECT_EQ(fixture.textColorOf(*fixture.findText(draws, "LEVEL SELECT")), 0);
    std::vector<float> separators;
    for (const InterfaceDraw& draw : draws) {
        // Picks the separators by their two ends, which keeps the other lines of the screen out of
        // the list.
        if (draw.m_kind == InterfaceDraw::LINE && vek_test::near(draw.m_from.x, 180) &&
            vek_test::near(draw.m_to.x, 609)) {
            separators.push_back(draw.m_from.y);
            EXPECT_FLOAT_EQ(draw.m_color.a, 0.28f);
        }
    }
    // The separators are 131 apart. Comparing the vectors also fixes their number and their order
    // from top to bottom.
    EXPECT_EQ(separators, (std::vector<float>{245, 376, 507}));

    checkpoint.m_campaignComplete = 1;
    draws = fixture.drawLevelSelect(&checkpoint, 1, "Autosave could not be written");
    ASSERT_NE(fixture.findText(draws, "CAMPAIGN COMPLETE"), nullptr);
    EXPECT_EQ(fixture.textColorOf(*fixture.findText(draws, "CAMPAIGN COMPLETE")), 2);
    const InterfaceDraw* status = fixture.findText(draws, "Autosave could not be written");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(vek_test::sameRect(status->m_rect, {662, 630, 404, 23}));
    EXPECT_EQ(fixture.textColorOf(*status), 3);
}

// Rows are placed by counting the owned weapons, not by slot number, so weapons that are not owned
// leave no gap.
TEST(LevelSelectTest, WeaponRowsCloseUpWithTheirTags)
{
    ScreenFixture fixture;
    CampaignCheckpoint checkpoint = quorvantis::makeFreshCampaign();
    // A reference into the checkpoint, so the later change of the selected weapon reaches the next
    // draw.
    quorvantis::LevelStartState& slot = checkpoint.m_levels[0];
    slot.m_ownedWeapons = 0x2D;    // 0, 2, 3, 5
    slot.m_boostedWeapons = 0x24;  // 2, 5
    slot.m_selectedWeapon = 5;
    const std::vector<InterfaceDraw> draws = fixture.drawLevelSelect(&checkpoint, 1);
    const struct {
        const char* m_name;
        // Rows are 24 apart. Slot 5 is the fourth owned weapon and stands at 372 + 3 * 24 = 444;
        // placed by its slot number it would be at 492.
        float m_y;
        const char* m_tag;
    } rows[] = {{"Simple Shot", 372, nullptr},
                {"Plasma Gun", 396, "BOOSTED"},
                {"Flame-thrower", 420, nullptr},
                {"Death Machine", 444, "BOOSTED / EQUIPPED"}};
    std::vector<std::string> tags;
    for (const InterfaceDraw& draw : draws) {
        // Collects everything in the tag column, so that a tag on a row that should have none is
        // noticed as well.
        if (draw.m_kind == InterfaceDraw::TEXT && draw.m_page.hPlacement == quorvantis::kPlaceRight &&
            vek_test::near(draw.m_rect.x, 922)) {
            tags.push_back(draw.m_text);
        }
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"BOOSTED", "BOOSTED / EQUIPPED"}));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_name);
        const InterfaceDraw* name = fixture.findText(draws, row.m_name);
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(vek_test::sameRect(name->m_rect, {662, row.m_y, 257, 21}));
        if (row.m_tag != nullptr) {
            const InterfaceDraw* tag = fixture.findText(draws, row.m_tag);
            ASSERT_NE(tag, nullptr);
            EXPECT_TRUE(vek_test::sameRect(tag->m_rect, {922, row.m_y, 144, 21}));
            EXPECT_EQ(fixture.textColorOf(*tag), 3);
        }
    }
    EXPECT_EQ(fixture.findText(draws, "Fireballs"), nullptr);
    EXPECT_EQ(fixture.findText(draws, "Magnetic Gun"), nullptr);

    // Selected without a boost.
    slot.m_selectedWeapon = 3;
    const std::vector<InterfaceDraw> equipped = fixture.drawLevelSelect(&checkpoint, 1);
    const InterfaceDraw* tag = fixture.findText(equipped, "EQUIPPED");
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(vek_test::sameRect(tag->m_rect, {922, 420, 144, 21}));
    EXPECT_NE(fixture.findText(equipped, "BOOSTED"), nullptr);
    EXPECT_EQ(fixture.findText(equipped, "BOOSTED / EQUIPPED"), nullptr);
}

TEST(CreditsTest, SystemFontLinesEvenWithTheLettering)
{
    // The plain fixture is used because ScreenFixture initialises in its constructor, before the
    // atlas could be written.
    GameInterfaceFixture fixture;
    TemporaryDirectory directory;
    vek_test::makeInterfaceFolders(directory);
    ASSERT_TRUE(vek_test::writeLetteringAtlas(vek_test::interfaceFile(directory, "hud-lettering")));
    fixture.initialize(directory.directory());
    // Without a loaded atlas the credits would be in the system font anyway, and the test would
    // prove nothing.
    ASSERT_TRUE(fixture.gi().m_glyphAtlas.isLoaded());
    quorvantis::MenuEntry back;
    back.m_label = "Back";
    fixture.gi().drawMenus(6, {back}, 0, false, 0, 0, vek::String(), nullptr, 1);
    const std::vector<InterfaceDraw> texts = fixture.drawsOf(InterfaceDraw::TEXT);
    const char* const bullet = "\xE2\x80\xA2 ";
    const struct {
        std::string m_start;
        bool m_bold;
        float m_size;
        int m_color;
        float m_y;
    } lines[] = {
        {"PC Quorvantis V1.0", true, 36, 0, 115},
        {"Created with Veldmorrick Framework", true, 23, 2, 168},
        {std::string(bullet) + "Programming, Graphics, Design. ", false, 19, 0, 213},
        {std::string(bullet) + "Cyborg 3D Model. ", false, 19, 0, 247},
        {std::string(bullet) + "Suggestions and Support. ", false, 19, 0, 281},
        {"From the original Amiga game:", true, 23, 2, 342},
        {std::string(bullet) + "Programming, Game Design. ", false, 19, 0, 385},
        {std::string(bullet) + "Game Design, Musics. ", false, 19, 0, 419},
        {std::string(bullet) + "Graphics. ", false, 19, 0, 453},
        {std::string(bullet) + "Musics, SFX. ", false, 19, 0, 487},
    };
    // Must hold before the loop, which uses the same index for both lists. It also shows that the
    // back entry adds no system-font text.
    ASSERT_EQ(texts.size(), sizeof(lines) / sizeof(lines[0]));
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].m_text);
        EXPECT_EQ(texts[i].m_text.rfind(lines[i].m_start, 0), 0u);
        if (lines[i].m_start.rfind(bullet, 0) == 0) {
            // A name after the role, ending with a full stop.
            EXPECT_GT(texts[i].m_text.size(), lines[i].m_start.size() + 1);
            EXPECT_EQ(texts[i].m_text.back(), '.');
        }
        EXPECT_STREQ(texts[i].m_font.family.getData(), "Liberation Sans");
        EXPECT_EQ(texts[i].m_font.bold, lines[i].m_bold ? 1 : 0);
        EXPECT_FLOAT_EQ(texts[i].m_font.size, lines[i].m_size);
        EXPECT_EQ(fixture.textColorOf(texts[i]), lines[i].m_color);
        EXPECT_EQ(texts[i].m_page.hPlacement, quorvantis::kPlaceLeft);
        EXPECT_EQ(texts[i].m_page.pageType, vek::VEK_TEXT_PAGE_TYPE_SINGLELINE);
        // The height is taken from the draw itself, so this fixes the position and the width only.
        EXPECT_TRUE(vek_test::sameRect(texts[i].m_rect, {312, lines[i].m_y, 656, texts[i].m_rect.height}));
    }
    // The back entry below is lettering.
    EXPECT_FALSE(fixture.imageDraws(fixture.gi().m_glyphAtlas).empty());
}

// Colour 2 belongs to the two headings. Without its material they are left out and the other 8 of
// the 10 lines are still drawn.
TEST(CreditsTest, ALineWhoseColourHasNoMaterialIsSkipped)
{
    ScreenFixture fixture;
    fixture.gi().m_colorMaterials[2]->release();
    // The pointer is cleared after the release, so that the material counts as missing and the
    // released object is not used again.
    fixture.gi().m_colorMaterials[2] = nullptr;
    // drawCredits is called directly here and not through drawMenus, so the test sets the layout
    // itself.
    fixture.gi().setCenteredLayout();
    fixture.gi().drawCredits();
    const std::vector<std::string> texts = fixture.texts();
    EXPECT_EQ(texts.size(), 8u);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "From the original Amiga game:"), texts.end());
}

}  // namespace test_level_select_credits
