// The checks the generator makes of the demo levels before it writes them:
// each level's pickups can be reached, its teleport pads lie off the ways a
// player walks between the start, the keys, the doors they open and the
// exit; and the campaign's credits let a player who gathers most of them and
// buys a few supplies afford each terminal weapon in turn, the last before
// the last world, with the weapon boosts left for a careful player.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LEVEL_CHECKS_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LEVEL_CHECKS_H

#include "tools/demo_data/quorvantis_demo_level_plan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvantis::demo {

// The share of a level's credits a player who gathers most of them takes,
// and what he spends on supplies (a med kit or a shield cell) a level.
inline constexpr uint32_t kGatheredPercent = 80;
inline constexpr uint32_t kSuppliesPerLevel = 250;

// The cells on some shortest walk from cell p_from to cell p_to (row * 128 +
// column) through every door, keys aside, no teleport taken; none when the
// walk cannot get there.
std::vector<bool> planWayCells(const LevelPlan& p_plan, uint32_t p_from, uint32_t p_to);

// The open cells in front of an exit switch, each with the side toward it.
std::vector<PlanTouch> planExitFronts(const LevelPlan& p_plan);
// Whether the cell is a teleport pad (its trigger group teleports).
bool planIsPad(const LevelPlan& p_plan, uint32_t p_row, uint32_t p_column);

// False with the reason when a pad lies on a way from the start to a key or
// to the exit, from a key to a door it opens or from that door to the exit.
bool checkPadsOffTheWays(const LevelPlan& p_plan, std::string* p_error);
// False with the reason when a pickup lies where no walk from the start
// gets to.
bool checkPickupsReachable(const LevelPlan& p_plan, std::string* p_error);
// The route, the pickups and the pads of one level.
bool checkDemoLevel(const LevelPlan& p_plan, std::string* p_error);

// The credits a pickup kind gives (0 for other kinds), those the plan's
// pickups hold together, and whether it has a supply terminal.
uint32_t pickupCredits(const std::string& p_kind);
uint32_t planCredits(const LevelPlan& p_plan);
bool planHasTerminal(const LevelPlan& p_plan);

// One level of the campaign's credits.
struct LevelCredits {
    uint32_t held = 0;       // what the level's pickups hold
    uint32_t total = 0;      // the running total to the end of the level
    uint32_t spendable = 0;  // kGatheredPercent of the total less the supplies so far
    uint32_t affords = 0;    // how many terminal weapons (1 to 5, in turn) that pays for
    bool terminal = false;
};

// The campaign's credits level by level from what each level holds and
// whether it has a terminal.
std::vector<LevelCredits> campaignCredits(const std::vector<uint32_t>& p_held, const std::vector<bool>& p_terminals);
// The level whose terminal first sells weapon p_weapon (1 to 5) to the
// player who gathers most: the first terminal after a level whose
// spendable credits pay for it and the weapons before it; 0 for none.
uint32_t weaponTerminalLevel(const std::vector<LevelCredits>& p_campaign, uint32_t p_weapon);
// The first terminal at or after weapon 5's at which a player who gathers
// every credit and buys the same supplies has paid for the weapons and can
// pay for every boost; 0 for none.
uint32_t boostsTerminalLevel(const std::vector<LevelCredits>& p_campaign);
// The price of weapons 1 to p_weapon together, and of every boost.
uint32_t weaponsPrice(uint32_t p_weapon);
uint32_t boostsPrice();
// False with the reason unless each weapon is first sold at a terminal of
// its own, in turn, the last before the last world, and a player who gathers
// every credit can also buy every boost at a terminal after that.
bool checkCampaignCredits(const std::vector<LevelCredits>& p_campaign, std::string* p_error);

// The demo campaign's credits, and every check of its levels and credits.
std::vector<LevelCredits> demoCampaignCredits();
bool checkDemoCampaign(std::string* p_error);

}  // namespace quorvantis::demo

#endif
