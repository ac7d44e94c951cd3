// The generator's checks of the demo levels and their campaign: a teleport
// pad on a way between the start, a key, the door it opens and the exit is
// refused (level 1's old pad by the closet among them), as is a pickup that
// no walk reaches; the campaign's credits must buy each terminal weapon in
// turn, the last before the last world, with every boost left for a careful
// player; the demo campaign passes them all. And the places of the levels'
// table in words.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tools/demo_data/quorvantis_demo_level_checks.h"
#include "tools/demo_data/quorvantis_demo_level_places.h"
#include "tools/demo_data/quorvantis_demo_level_plan.h"
#include "tools/demo_data/quorvantis_demo_layout.h"

namespace test_demo_campaign_checks {

using namespace quorvantis::demo;

PlanCell floorCell()
{
    PlanCell cell;
    cell.floor = "FLOOR";
    cell.ceiling = "CEIL";
    return cell;
}

// A room of rows 10 to 15 and columns 10 to 19 with the start in its
// north-west corner, the exit switch in its west wall at row 15, the green
// key (unless left out) at the end of a corridor east along row 10 and the
// closet it opens behind a door in the south wall at column 15.
LevelPlan closetPlan(bool p_key = true)
{
    LevelPlan plan("WALL");
    plan.room(10, 10, 6, 10, floorCell());
    plan.setStart(10, 10, 0);
    plan.exitSwitch(15, 9, 0, "SWITCH");
    plan.corridor(10, 20, 0, 2, 1, floorCell());
    if (p_key) {
        plan.addObject("KEYG", 10, 21);
    }
    plan.cell(16, 15) = floorCell();
    plan.door(16, 15, 1, PLAN_DOOR, "DOOR", 128, 1);
    plan.room(17, 14, 2, 3, floorCell());
    return plan;
}

void addPad(LevelPlan& p_plan, uint32_t p_row, uint32_t p_column)
{
    PlanCell pad = floorCell();
    pad.triggerGroup = p_plan.addGroup();
    pad.effectId = uint8_t(p_plan.addEffect(pad.triggerGroup, PLAN_TELEPORT, 11, 11));
    p_plan.cell(p_row, p_column) = pad;
}

TEST(DemoCampaignChecksTest, PadsStayOffTheWaysBetweenStartKeysDoorsAndExit)
{
    struct Case {
        const char* name;
        uint32_t row;
        uint32_t column;
        const char* refusal;  // a part of the reason; null: accepted
    };
    const Case cases[] = {
        {"between the key and its door", 12, 17, "from the green key (row 10, column 21) to the door it opens"},
        {"between the start and the key", 10, 14, "from the start to the green key"},
        {"between the door and the exit", 15, 12, "from the door the green key opens (row 16, column 15) to the exit"},
        {"between the start and the exit", 12, 10, "from the start to the exit"},
        {"in the room off every way", 13, 12, nullptr},
        {"in the closet", 18, 16, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelPlan plan = closetPlan();
        addPad(plan, c.row, c.column);
        ASSERT_TRUE(planIsPad(plan, c.row, c.column));
        std::string error;
        EXPECT_EQ(checkPadsOffTheWays(plan, &error), c.refusal == nullptr) << error;
        if (c.refusal != nullptr) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
            EXPECT_NE(error.find("row " + std::to_string(c.row) + ", column " + std::to_string(c.column)),
                      std::string::npos)
                << error;
        }
    }
    // Level 1's pad where it lay, on the walk from the yard to the closet.
    LevelPlan first = demoLevelPlan(1);
    addPad(first, 108, 61);
    std::string error;
    EXPECT_FALSE(checkPadsOffTheWays(first, &error));
    EXPECT_NE(error.find("row 108, column 61 lies on the way from the green key"), std::string::npos) << error;
}

TEST(DemoCampaignChecksTest, EveryPickupCanBeReached)
{
    struct Case {
        const char* name;
        bool key;
        uint32_t row;
        uint32_t column;
        const char* refusal;  // null: accepted
    };
    const Case cases[] = {
        {"a coin in the closet", true, 18, 15, nullptr},
        {"a coin in the closet without its key", false, 17, 14, "the CRD4 at row 17, column 14 cannot be reached"},
        {"a coin walled in", true, 30, 30, "the CRD4 at row 30, column 30 cannot be reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelPlan plan = closetPlan(c.key);
        plan.cell(30, 30) = floorCell();
        plan.addObject("CRD4", c.row, c.column);
        std::string error;
        EXPECT_EQ(checkPickupsReachable(plan, &error), c.refusal == nullptr) << error;
        EXPECT_EQ(error, c.refusal == nullptr ? "" : c.refusal);
    }
}

// The demo's terminals: levels 1, 3, 6, ... 18.
std::vector<bool> demoTerminals()
{
    std::vector<bool> terminals;
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        terminals.push_back(n == 1 || n % 3 == 0);
    }
    return terminals;
}

TEST(DemoCampaignChecksTest, TheCreditsBuyEachWeaponInTurnBeforeTheLastWorld)
{
    std::vector<uint32_t> demo;
    for (const LevelCredits& level : demoCampaignCredits()) {
        demo.push_back(level.held);
    }
    ASSERT_EQ(demo.size(), size_t(kDemoLevelCount));
    struct Case {
        const char* name;
        std::function<void(std::vector<uint32_t>&, std::vector<bool>&)> change;
        const char* refusal;
    };
    const Case cases[] = {
        {"the demo's", [](std::vector<uint32_t>&, std::vector<bool>&) {}, nullptr},
        {"8100 credits in all",
         [](std::vector<uint32_t>& p_held, std::vector<bool>&) {
             p_held = {1100, 700, 500, 0, 100, 100, 800, 800, 700, 500, 0, 0, 300, 300, 800, 700, 500, 0, 100, 100};
         },
         "no terminal sells weapon 1"},
        {"9000 a level",
         [](std::vector<uint32_t>& p_held, std::vector<bool>&) { p_held.assign(kDemoLevelCount, 9000); },
         "the terminal of level 3 sells weapon 2"},
        {"level 14's credits in level 16",
         [](std::vector<uint32_t>& p_held, std::vector<bool>&) {
             p_held[15] += p_held[13];
             p_held[13] = 0;
         },
         "weapon 5 (Death Machine, 81000 credits with the ones before it) is first sold at the terminal of level 18"},
        {"nothing after level 14",
         [](std::vector<uint32_t>& p_held, std::vector<bool>&) {
             std::fill(p_held.begin() + 14, p_held.end(), 0u);
         },
         "sells every boost"},
        {"no terminal",
         [](std::vector<uint32_t>&, std::vector<bool>& p_terminals) { p_terminals.assign(kDemoLevelCount, false); },
         "no terminal sells weapon 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> held = demo;
        std::vector<bool> terminals = demoTerminals();
        c.change(held, terminals);
        const std::vector<LevelCredits> campaign = campaignCredits(held, terminals);
        std::string error;
        EXPECT_EQ(checkCampaignCredits(campaign, &error), c.refusal == nullptr) << error;
        if (c.refusal != nullptr) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        }
    }
    // The running total and what a player who gathers most has to spend.
    const std::vector<LevelCredits> campaign = campaignCredits({1000, 5000, 10000}, {true, false, true});
    EXPECT_EQ(campaign[1].total, 6000u);
    EXPECT_EQ(campaign[1].spendable, 6000u * kGatheredPercent / 100 - 2 * kSuppliesPerLevel);
    EXPECT_EQ(campaign[1].affords, 1u);
    EXPECT_EQ(weaponTerminalLevel(campaign, 1), 3u);
    EXPECT_EQ(weaponTerminalLevel(campaign, 2), 0u);
}

// The demo levels and their campaign pass every check; the last weapon is
// sold before the last world.
TEST(DemoCampaignChecksTest, TheDemoCampaignPassesItsChecks)
{
    std::string error;
    EXPECT_TRUE(checkDemoCampaign(&error)) << error;
    const std::vector<LevelCredits> campaign = demoCampaignCredits();
    const uint32_t last = weaponTerminalLevel(campaign, 5);
    ASSERT_NE(last, 0u);
    EXPECT_LT(demoLevelWorld(last), kWorldCount);
    EXPECT_NE(boostsTerminalLevel(campaign), 0u);
}

TEST(DemoLevelPlacesTest, APlaceIsToldByItsAreaAndItsPartOfIt)
{
    LevelPlan plan("WALL");
    plan.room(10, 10, 9, 9, floorCell());
    plan.addArea("hall", 10, 10, 9, 9);
    plan.corridor(14, 19, 0, 5, 1, floorCell());
    plan.addArea("passage", 14, 19, 1, 5);
    plan.corridor(8, 14, 1, 2, 1, floorCell());  // a niche north of the hall
    plan.corridor(19, 12, 1, 1, 1, floorCell());  // the way to the cupboard
    plan.room(20, 12, 2, 2, floorCell());
    plan.addArea("cupboard", 20, 12, 2, 2);
    plan.cell(50, 50) = floorCell();
    struct Case {
        uint32_t row;
        uint32_t column;
        const char* words;
    };
    const Case cases[] = {
        {10, 10, "hall, north-west corner"},
        {18, 18, "hall, south-east corner"},
        {10, 14, "hall, north wall, middle"},
        {12, 18, "hall, east wall, north end"},
        {16, 12, "hall, south-west part"},
        {12, 14, "hall, north part"},
        {14, 14, "hall, middle"},
        {14, 21, "passage, middle"},
        {14, 23, "passage, east end"},
        {20, 12, "cupboard"},
        {8, 14, "niche off the north wall of the hall, middle"},
        {19, 12, "off the south wall of the hall, west end"},
        {50, 50, "row 50, column 50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describePlace(plan, c.row, c.column), c.words) << c.row << "/" << c.column;
    }
}

// Every level's table row tells each key, terminal, lift, pad and exit by
// a named area of the level, none by its row and column.
TEST(DemoLevelPlacesTest, EveryLevelsKeysTerminalsLiftsPadsAndExitAreTold)
{
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelPlan plan = demoLevelPlan(n);
        const std::string row = placesTableRow(n, plan);
        auto count = [&](const std::string& p_words) {
            size_t found = 0;
            for (size_t at = row.find(p_words); at != std::string::npos; at = row.find(p_words, at + 1)) {
                ++found;
            }
            return found;
        };
        size_t keys = 0;
        for (const PlanObject& object : plan.objects()) {
            keys += planKeyOfPickup(object.kind) != 0 ? 1 : 0;
        }
        EXPECT_EQ(count(" key: "), keys) << row;
        EXPECT_EQ(count("; its door: "), keys) << row;
        EXPECT_EQ(count("screen in the "), planHasTerminal(plan) ? 1u : 0u) << row;
        EXPECT_EQ(count(", to the "), 1u) << row;
        EXPECT_EQ(count("switch in the "), 1u) << row;
        EXPECT_EQ(count("row "), 0u) << row;
    }
}

}  // namespace test_demo_campaign_checks
