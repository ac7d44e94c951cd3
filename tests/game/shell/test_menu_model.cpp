// The menu model over campaign and carried-state fixtures: every menu's
// labels, values, flags and actions, the level select's record rules, the
// terminal's prices against the credits, boosts, and the settings menus.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/quorvantis_menu_model.h"

namespace test_menu_model {

using quorvantis::CampaignCheckpoint;
using quorvantis::DisplayModeChoice;
using quorvantis::GameSettings;
using quorvantis::MenuEntry;
using quorvantis::Pickups;

namespace {

// label|value|d(isabled)a(djustable)|action for each entry.
std::vector<std::string> describe(const std::vector<MenuEntry>& p_entries)
{
    std::vector<std::string> lines;
    for (const MenuEntry& entry : p_entries) {
        // The disabled letter goes before the adjustable one, and an entry with neither leaves the
        // field empty. That is why plain entries read like "Quit|||10" in the expectations.
        std::string flags = std::string(entry.m_disabled ? "d" : "") + (entry.m_adjustable ? "a" : "");
        lines.push_back(std::string(entry.m_label.getData()) + "|" + entry.m_value.getData() + "|" + flags + "|" +
                        std::to_string(entry.m_action));
    }
    return lines;
}

// Holds the arguments of buildMenu other than the menu number. A test changes just the fields it
// cares about and builds again; build reads the fields as they stand at that moment and keeps no
// result between calls.
struct ModelInput {
    Pickups m_pickups;
    bool m_minimap = false;
    // A fresh campaign makes the title start at "New game"; "Continue" appears after a test
    // replaces this with a campaign in progress.
    CampaignCheckpoint m_campaign = quorvantis::makeFreshCampaign();
    int32_t m_selectedLevel = 1;
    GameSettings m_settings;
    DisplayModeChoice m_edited;
    bool m_hasDisplayModes = true;

    std::vector<std::string> build(uint32_t p_menu) const
    {
        return describe(quorvantis::buildMenu(p_menu, m_pickups, m_minimap, m_campaign, m_selectedLevel, m_settings,
                                              m_edited, m_hasDisplayModes));
    }
};

// Levels 1 to p_last recorded, highest unlocked p_highest, current p_current.
CampaignCheckpoint campaignUpTo(uint32_t p_last, uint32_t p_highest, uint32_t p_current)
{
    CampaignCheckpoint campaign = quorvantis::makeFreshCampaign();
    // Levels count from 1 and array slots from 0, so level 7 lands in slot 6. Levels past p_last
    // keep what makeFreshCampaign gave them.
    for (uint32_t level = 1; level <= p_last; ++level) {
        campaign.m_levels[level - 1] = quorvantis::LevelStartState{level, 90, 40, 2000, 500, 0, 1, 0, 0};
    }
    // Set apart from p_last, so a level can be unlocked and still have no record: (3, 5, 2) leaves
    // levels 4 and 5 in that state.
    campaign.m_highestUnlockedLevel = p_highest;
    campaign.m_currentLevel = p_current;
    return campaign;
}

}  // namespace

TEST(MenuModelTest, FixedMenus)
{
    ModelInput input;
    const std::vector<std::string> title = {"New game|||1", "Level select|||26", "Controls|||5", "Settings|||15",
                                            "Credits|||6",  "Quit|||10"};
    EXPECT_EQ(input.build(1), title);
    input.m_campaign = campaignUpTo(7, 7, 7);
    std::vector<std::string> continued = title;
    // "Continue" goes in front and shifts the other entries down by one. Level 7 is shown by world
    // and arena with five arenas a world: (7 - 1) / 5 + 1 = 2 and (7 - 1) % 5 + 1 = 2.
    continued.insert(continued.begin(), "Continue|World 2 / Arena 2||3");
    EXPECT_EQ(input.build(1), continued);

    EXPECT_EQ(input.build(3), (std::vector<std::string>{"Cancel|||11", "New game|||2"}));
    const std::vector<std::string> pause = {"Resume|||4",   "Show minimap|||7",  "Controls|||5",
                                            "Settings|||15", "Restart arena|||8", "Return to title|||9"};
    EXPECT_EQ(input.build(4), pause);
    input.m_minimap = true;
    // The flag changes the label alone; the action stays 7 because one toggle serves both
    // directions.
    EXPECT_EQ(input.build(4)[1], "Hide minimap|||7");
    EXPECT_EQ(input.build(5), (std::vector<std::string>{"Back|||11"}));
    EXPECT_EQ(input.build(6), (std::vector<std::string>{"Back|||11"}));
    EXPECT_EQ(input.build(9), (std::vector<std::string>{"Display|||16", "Audio|||17", "Back|||11"}));
    // "Revert" comes first, so it is the entry at selection 0, where openMenu puts the selection.
    EXPECT_EQ(input.build(12), (std::vector<std::string>{"Revert|||22", "Keep settings|||21"}));
    // No menu, the number just past the last menu, and the largest value must all give an empty
    // list.
    for (uint32_t menu : {0u, 13u, 0xFFFFFFFFu}) {
        EXPECT_TRUE(input.build(menu).empty()) << menu;
    }
}

TEST(MenuModelTest, LevelSelectFollowsTheRecords)
{
    ModelInput input;
    // Levels 1 to 3 recorded, level 5 unlocked without a record (a skipped one).
    input.m_campaign = campaignUpTo(3, 5, 2);
    input.m_selectedLevel = 3;
    const std::vector<std::string> rows = input.build(2);
    // Twenty level rows, then "Deploy" and "Back". An assertion that stops the test is needed
    // here, since the indexing below would read past a shorter list.
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(rows[0], "World 1 / Arena 1|Unlocked||27");
    EXPECT_EQ(rows[2], "World 1 / Arena 3|Unlocked||27");
    // Levels 4 and 5 are within the highest unlocked level 5 but have no record, so they read "No
    // state" rather than "Locked" and are disabled.
    EXPECT_EQ(rows[3], "World 1 / Arena 4|No state|d|27");
    EXPECT_EQ(rows[4], "World 1 / Arena 5|No state|d|27");
    // Level 6 is the first above the unlocked range; row index 5 starts the second world.
    EXPECT_EQ(rows[5], "World 2 / Arena 1|Locked|d|27");
    EXPECT_EQ(rows[19], "World 4 / Arena 5|Locked|d|27");
    EXPECT_EQ(rows[20], "Deploy|||28");
    EXPECT_EQ(rows[21], "Back|||11");
    // Deploy needs a selected level with a record.
    for (int32_t level : {4, 0, 21, -1}) {
        // Level 4 exists without a record; 0, 21 and -1 lie outside the twenty levels and must
        // disable the entry too.
        input.m_selectedLevel = level;
        EXPECT_EQ(input.build(2)[20], "Deploy||d|28") << level;
    }
}

TEST(MenuModelTest, TerminalPricesAgainstCredits)
{
    ModelInput input;
    // Exactly the price of the Plasma Gun: credits equal to the price are enough, while 13000 is
    // out of reach.
    input.m_pickups.m_credits = 9000;
    // One bit for each weapon, in the order the boost menu lists them. Bit 1 makes "Fireballs"
    // owned; bit 0 is "Simple Shot", which the terminal does not sell.
    input.m_pickups.m_ownedWeapons = 0b000011;
    input.m_pickups.m_health = 100;
    // One below full still leaves the shield cell on sale, although 25 is more than the room left.
    // Health at 100 and energy at 9999 count as full.
    input.m_pickups.m_shields = 99;
    input.m_pickups.m_energy = 9999;
    EXPECT_EQ(input.build(7), (std::vector<std::string>{
                                  "Fireballs|Owned|d|12",
                                  "Plasma Gun|9000 CR||12",
                                  "Flame-thrower|13000 CR|d|12",
                                  "Magnetic Gun|20000 CR|d|12",
                                  "Death Machine|35000 CR|d|12",
                                  "Med kit   +25 health|Full|d|12",
                                  "Shield cell   +25 shields|150 CR||12",
                                  "Energy pack   +250 energy|Full|d|12",
                                  "Weapon boosts|||13",
                                  "Return to arena|||11",
                              }));
    // One credit short of the shield cell's 150. The price stays visible and the entry is
    // disabled, so "d" alone does not mean owned or full.
    input.m_pickups.m_credits = 149;
    input.m_pickups.m_energy = 0;
    const std::vector<std::string> poor = input.build(7);
    EXPECT_EQ(poor[6], "Shield cell   +25 shields|150 CR|d|12");
    EXPECT_EQ(poor[7], "Energy pack   +250 energy|200 CR|d|12");
}

TEST(MenuModelTest, WeaponBoosts)
{
    ModelInput input;
    // Exactly the price of the "Fireballs" boost, which is therefore enabled; the boosts at 20000
    // are not.
    input.m_pickups.m_credits = 2000;
    // Bit 2 is clear, which gives "Not owned" for the Plasma Gun. Bit 3 is set, so the
    // Flame-thrower is "Unavailable" despite being owned.
    input.m_pickups.m_ownedWeapons = 0b111011;
    input.m_pickups.m_boostedWeapons = 0b000001;
    EXPECT_EQ(input.build(8), (std::vector<std::string>{
                                  "Simple Shot|Boosted|d|14",
                                  "Fireballs|2000 CR||14",
                                  "Plasma Gun|Not owned|d|14",
                                  "Flame-thrower|Unavailable|d|14",
                                  "Magnetic Gun|20000 CR|d|14",
                                  "Death Machine|20000 CR|d|14",
                                  "Back to terminal|||11",
                              }));
}

TEST(MenuModelTest, DisplayAndAudioSettings)
{
    ModelInput input;
    input.m_edited = DisplayModeChoice{1, 1920, 1080};
    EXPECT_EQ(input.build(10), (std::vector<std::string>{"Window mode|Fullscreen|a|18",
                                                         "Fullscreen resolution|1920 x 1080|a|19", "Apply|||20",
                                                         "Back|||11"}));
    // A size of 0 x 0 stands for the desktop's own resolution and can still be adjusted.
    input.m_edited = DisplayModeChoice{1, 0, 0};
    EXPECT_EQ(input.build(10)[1], "Fullscreen resolution|Desktop|a|19");
    // Windowed, or no modes to choose from: the resolution is inert.
    input.m_hasDisplayModes = false;
    // Still fullscreen here, so the lack of modes is enough by itself. The entry loses its
    // adjustable flag and its action becomes 0 instead of 19.
    EXPECT_EQ(input.build(10)[1], "Fullscreen resolution|Desktop|d|0");
    input.m_hasDisplayModes = true;
    // Windowed mode disables the resolution even with modes to choose from, but the edited size is
    // still shown.
    input.m_edited = DisplayModeChoice{0, 1280, 720};
    EXPECT_EQ(input.build(10)[0], "Window mode|Windowed|a|18");
    EXPECT_EQ(input.build(10)[1], "Fullscreen resolution|1280 x 720|d|0");

    // Both ends of the volume range are covered: at 100 and at 0 the entries stay adjustable.
    input.m_settings.m_masterVolume = 100;
    input.m_settings.m_soundsVolume = 0;
    input.m_settings.m_musicVolume = 35;
    EXPECT_EQ(input.build(11), (std::vector<std::string>{"Master volume|100%|a|23", "Sound effects|0%|a|24",
                                                         "Music|35%|a|25", "Back|||11"}));
}

}  // namespace test_menu_model
