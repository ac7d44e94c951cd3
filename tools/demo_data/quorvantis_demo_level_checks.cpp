/*
 * Judges whether demo level plans can be played and whether the campaign's credits pay for its
 * weapons and boosts. For the layout, distances() measures walks, planWayCells joins two such
 * measurements into the cells of a way, and checkPadsOffTheWays looks for pads on them. For the
 * money, the credits and terminals read from the plans go into campaignCredits, and the terminal
 * searches and checkCampaignCredits work on the records it returns. The checks return false on the
 * first problem they meet and hand its reason to planFail together with p_error.
 */
#include "tools/demo_data/quorvantis_demo_level_checks.h"

#include "game/level/quorvantis_gld_grid.h"
#include "game/play/quorvantis_pickup_table.h"
#include "game/shell/quorvantis_menu_model.h"
#include "game/support/quorvantis_weapons.h"
#include "tools/demo_data/quorvantis_demo_layout.h"
#include "tools/demo_data/quorvantis_demo_level_table.h"

#include <algorithm>
#include <deque>
#include <sstream>
#include <string>

namespace quorvantis::demo {

namespace {

// One bit for each of the four keys, so that steps are measured as if the player held them all.
constexpr uint32_t kAllKeys = 15;
// Marks a cell no walk has reached. Test for it before adding to a distance: kFar + 1 wraps round
// to 0.
constexpr uint32_t kFar = 0xFFFFFFFFu;
const char* const kKeyWords[4] = {"green key", "yellow key", "red key", "blue key"};

std::string cellWords(uint32_t p_cell)
{
    return "row " + std::to_string(p_cell / kPlanSide) + ", column " + std::to_string(p_cell % kPlanSide);
}

// Walking distances from p_cell (p_forward) or to it, every door open.
std::vector<uint32_t> distances(const LevelPlan& p_plan, uint32_t p_cell, bool p_forward)
{
    // A breadth-first search: each step costs one, so the first distance a cell gets is its
    // shortest, and it is never changed afterwards.
    std::vector<uint32_t> distance(GLD_GRID_CELLS, kFar);
    distance[p_cell] = 0;
    std::deque<uint32_t> queue{p_cell};
    while (!queue.empty()) {
        const uint32_t cell = queue.front();
        queue.pop_front();
        for (uint32_t side = 0; side < 4; ++side) {
            uint32_t other = GLD_NO_CELL;
            // The search toward a cell does not assume that a step can be walked back. It takes
            // the neighbour on each side and asks whether that neighbour's own step toward this
            // cell ends here.
            if (p_forward) {
                other = p_plan.stepFrom(cell, side, kAllKeys);
            } else if (const uint32_t before = gldNeighbourCell(cell, side);
                       before != GLD_NO_CELL && p_plan.stepFrom(before, gldOppositeDirection(side), kAllKeys) == cell) {
                other = before;
            }
            if (other != GLD_NO_CELL && distance[other] == kFar) {
                distance[other] = distance[cell] + 1;
                queue.push_back(other);
            }
        }
    }
    return distance;
}

std::string weaponWords(uint32_t p_weapon)
{
    // The price is the running sum, so for weapon 3 it is the prices of weapons 1, 2 and 3
    // together.
    return "weapon " + std::to_string(p_weapon) + " (" + weaponName(p_weapon) + ", " +
           std::to_string(weaponsPrice(p_weapon)) + " credits with the ones before it)";
}

}  // namespace

std::vector<PlanTouch> planExitFronts(const LevelPlan& p_plan)
{
    std::vector<PlanTouch> fronts;
    for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
        for (uint32_t side = 0; side < 4; ++side) {
            // A cell with exit switches on two of its sides is listed twice, once for each side.
            if (p_plan.exitSwitchAcross(cell, side)) {
                fronts.push_back({cell / kPlanSide, cell % kPlanSide, side});
            }
        }
    }
    return fronts;
}

std::vector<bool> planWayCells(const LevelPlan& p_plan, uint32_t p_from, uint32_t p_to)
{
    std::vector<bool> way(GLD_GRID_CELLS, false);
    // Both ends serve as indexes in distances(), so this test has to come first.
    // checkPadsOffTheWays passes GLD_NO_CELL as the start when the plan has no start object.
    if (p_from >= GLD_GRID_CELLS || p_to >= GLD_GRID_CELLS) {
        return way;
    }
    const std::vector<uint32_t> there = distances(p_plan, p_from, true);
    const std::vector<uint32_t> back = distances(p_plan, p_to, false);
    if (there[p_to] == kFar) {
        return way;
    }
    for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
        // A cell lies on a shortest walk when its distance from the start and its distance to the
        // end add up to the whole. On a walk of 10 steps, a cell with 4 behind and 6 ahead
        // belongs, one with 5 and 6 does not. The kFar tests keep the sum from wrapping: 11 + kFar
        // would come out as 10 and match.
        way[cell] = there[cell] != kFar && back[cell] != kFar && there[cell] + back[cell] == there[p_to];
    }
    return way;
}

bool planIsPad(const LevelPlan& p_plan, uint32_t p_row, uint32_t p_column)
{
    return p_plan.isOpen(p_row, p_column) &&
           p_plan.groupEffect(p_plan.cell(p_row, p_column).triggerGroup, PLAN_TELEPORT) != nullptr;
}

bool checkPadsOffTheWays(const LevelPlan& p_plan, std::string* p_error)
{
    std::vector<uint32_t> pads;
    for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
        if (planIsPad(p_plan, cell / kPlanSide, cell % kPlanSide)) {
            pads.push_back(cell);
        }
    }
    // Each way costs two searches of the grid, so a level without pads is passed before the ways
    // are gathered.
    if (pads.empty()) {
        return true;
    }
    // The ways: each one's ends and its words.
    struct Way {
        uint32_t from;
        uint32_t to;
        std::string words;
    };
    std::vector<Way> ways;
    std::vector<uint32_t> exits;
    for (const PlanTouch& front : planExitFronts(p_plan)) {
        exits.push_back(front.row * kPlanSide + front.column);
    }
    // The start is the first object with an empty kind.
    const auto start = std::find_if(p_plan.objects().begin(), p_plan.objects().end(),
                                    [](const PlanObject& p_object) { return p_object.kind.empty(); });
    const uint32_t startCell =
        start == p_plan.objects().end() ? GLD_NO_CELL : start->row * kPlanSide + start->column;
    for (uint32_t exit : exits) {
        ways.push_back({startCell, exit, "from the start to the exit"});
    }
    for (const PlanObject& object : p_plan.objects()) {
        const uint8_t key = planKeyOfPickup(object.kind);
        // Keys are numbered from 1, with 0 for a pickup that is no key, hence the key - 1 in the
        // lookups below. The range test comes before the cell number is made, since a column past
        // the edge would run on into another row: row 2, column 130 gives 386, which is row 3,
        // column 2.
        if (key == 0 || object.row >= kPlanSide || object.column >= kPlanSide) {
            continue;
        }
        const uint32_t keyCell = object.row * kPlanSide + object.column;
        const std::string keyWords = std::string("the ") + kKeyWords[key - 1] + " (" + cellWords(keyCell) + ")";
        ways.push_back({startCell, keyCell, "from the start to " + keyWords});
        for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
            const PlanCell& here = p_plan.cell(cell / kPlanSide, cell % kPlanSide);
            const PlanEffect* e = here.effectId != 0 ? p_plan.effect(here.effectId) : nullptr;
            if (here.floor.empty() || e == nullptr || !planIsDoorType(e->type) || e->requiredKey != key) {
                continue;
            }
            const std::string doorCell = " (" + cellWords(cell) + ")";
            // One key adds the way to itself, one way to each door it opens, and one from each
            // such door to each exit. With two doors and one exit that makes 1 + 2 + 2 = 5 ways.
            ways.push_back({keyCell, cell, "from " + keyWords + " to the door it opens" + doorCell});
            for (uint32_t exit : exits) {
                ways.push_back({cell, exit,
                                std::string("from the door the ") + kKeyWords[key - 1] + " opens" + doorCell +
                                    " to the exit"});
            }
        }
    }
    for (const Way& way : ways) {
        // The ends belong to a way, so a pad on the cell of a key, a door or an exit front fails
        // too. A way that cannot be walked has no cells and stops nothing here.
        const std::vector<bool> cells = planWayCells(p_plan, way.from, way.to);
        for (uint32_t pad : pads) {
            if (cells[pad]) {
                return planFail(p_error, "the teleport pad at " + cellWords(pad) + " lies on the way " + way.words);
            }
        }
    }
    return true;
}

bool checkPickupsReachable(const LevelPlan& p_plan, std::string* p_error)
{
    const std::vector<bool> reached = p_plan.reachableCells();
    for (const PlanObject& object : p_plan.objects()) {
        // The start and the enemies are no pickups and may stand anywhere as far as this check
        // goes.
        if (object.kind.empty() || isEnemyKind(object.kind)) {
            continue;
        }
        const uint32_t cell = object.row * kPlanSide + object.column;
        // The range tests stand before reached[cell], so an object outside the grid is reported
        // without its cell number being used as an index.
        if (object.row >= kPlanSide || object.column >= kPlanSide || !reached[cell]) {
            return planFail(p_error, "the " + object.kind + " at " + cellWords(cell) + " cannot be reached");
        }
    }
    return true;
}

bool checkDemoLevel(const LevelPlan& p_plan, std::string* p_error)
{
    PlanRoute route;
    // The first check that fails ends the chain, so the reason in p_error is that of the earliest
    // failure.
    return p_plan.route(route, p_error) && checkPickupsReachable(p_plan, p_error) &&
           checkPadsOffTheWays(p_plan, p_error);
}

uint32_t pickupCredits(const std::string& p_kind)
{
    const PickupDefinition* definition = findPickupDefinition(vek::String(p_kind.c_str()));
    // Only credit pickups count by their amount; an unknown kind or another sort of pickup gives
    // 0.
    return definition != nullptr && definition->kind == PICKUP_KIND_CREDITS ? definition->amount : 0;
}

uint32_t planCredits(const LevelPlan& p_plan)
{
    uint32_t credits = 0;
    for (const PlanObject& object : p_plan.objects()) {
        credits += pickupCredits(object.kind);
    }
    return credits;
}

bool planHasTerminal(const LevelPlan& p_plan)
{
    for (const std::vector<PlanEffect>& group : p_plan.groups()) {
        for (const PlanEffect& e : group) {
            if (e.type == PLAN_TERMINAL) {
                return true;
            }
        }
    }
    return false;
}

uint32_t weaponsPrice(uint32_t p_weapon)
{
    uint32_t price = 0;
    // Weapon 0 is left out of the sum, so weaponsPrice(0) is 0. A number past the last weapon
    // gives the price of them all.
    for (uint32_t weapon = 1; weapon <= p_weapon && weapon < kWeaponCount; ++weapon) {
        price += weaponPrice(weapon);
    }
    return price;
}

uint32_t boostsPrice()
{
    uint32_t price = 0;
    // Unlike weaponsPrice, this sum begins at weapon 0, so its boost counts as well.
    for (uint32_t weapon = 0; weapon < kWeaponCount; ++weapon) {
        price += boostPrice(weapon);
    }
    return price;
}

std::vector<LevelCredits> campaignCredits(const std::vector<uint32_t>& p_held, const std::vector<bool>& p_terminals)
{
    std::vector<LevelCredits> campaign;
    uint32_t total = 0;
    for (size_t k = 0; k < p_held.size(); ++k) {
        LevelCredits level;
        level.held = p_held[k];
        total += p_held[k];
        level.total = total;
        // Done in 64 bits, because the product with the percentage would overflow 32 bits long
        // before the total does. A total of 2000 after two levels gives 1600 gathered, less 500
        // for supplies, so 1100 to spend.
        const uint64_t gathered = uint64_t(total) * kGatheredPercent / 100;
        const uint64_t supplies = uint64_t(kSuppliesPerLevel) * (k + 1);
        // The values are unsigned, so supplies that cost more than was gathered have to be caught
        // before the subtraction.
        level.spendable = gathered > supplies ? uint32_t(gathered - supplies) : 0;
        // The bound on the weapon count also ends the loop: past the last weapon weaponsPrice
        // stays the same, so a player who can pay for them all would otherwise be counted up
        // without end.
        while (level.affords + 1 < kWeaponCount && weaponsPrice(level.affords + 1) <= level.spendable) {
            ++level.affords;
        }
        // Levels past the end of a shorter p_terminals count as having no terminal.
        level.terminal = k < p_terminals.size() && p_terminals[k];
        campaign.push_back(level);
    }
    return campaign;
}

uint32_t weaponTerminalLevel(const std::vector<LevelCredits>& p_campaign, uint32_t p_weapon)
{
    // A terminal is measured against the credits at the end of the level before it, so the first
    // level's is passed over. If weapon 1 is affordable after level 2 and level 3 has a terminal,
    // k is 2 and the answer is 3.
    for (size_t k = 1; k < p_campaign.size(); ++k) {
        if (p_campaign[k].terminal && p_campaign[k - 1].affords >= p_weapon) {
            return uint32_t(k + 1);
        }
    }
    return 0;
}

uint32_t boostsTerminalLevel(const std::vector<LevelCredits>& p_campaign)
{
    const uint32_t last = weaponTerminalLevel(p_campaign, kWeaponCount - 1);
    const uint64_t wanted = uint64_t(weaponsPrice(kWeaponCount - 1)) + boostsPrice();
    // Turns the level number back into an index, so the search begins at the last weapon's own
    // terminal. When that weapon is never sold, it begins at the end and finds nothing. A level
    // found is at least 2, which keeps k - 1 valid.
    for (size_t k = last == 0 ? p_campaign.size() : last - 1; k < p_campaign.size(); ++k) {
        // The supplies of the k levels before this one, 2250 for level 10. They come off the full
        // total here, not off the gathered share.
        const uint64_t supplies = uint64_t(kSuppliesPerLevel) * k;
        if (p_campaign[k].terminal && p_campaign[k - 1].total >= supplies + wanted) {
            return uint32_t(k + 1);
        }
    }
    return 0;
}

bool checkCampaignCredits(const std::vector<LevelCredits>& p_campaign, std::string* p_error)
{
    uint32_t previous = 0;
    for (uint32_t weapon = 1; weapon < kWeaponCount; ++weapon) {
        const uint32_t level = weaponTerminalLevel(p_campaign, weapon);
        if (level == 0) {
            return planFail(p_error, "no terminal sells " + weaponWords(weapon) + " to a player who gathers most credits");
        }
        // Credits that pay for one weapon also pay for those before it, so these levels never go
        // backwards, and two weapons can clash only by sharing a level.
        if (level == previous) {
            return planFail(p_error, "the terminal of level " + std::to_string(level) + " sells " + weaponWords(weapon) +
                                     " together with the weapon before it");
        }
        if (demoLevelWorld(level) >= kWorldCount) {
            return planFail(p_error, weaponWords(weapon) + " is first sold at the terminal of level " +
                                     std::to_string(level) + ", in the last world");
        }
        previous = level;
    }
    if (boostsTerminalLevel(p_campaign) != 0) {
        return true;
    }
    std::ostringstream text;
    text << "no terminal from level " << previous << " on sells every boost to a player who gathers every credit ("
         << weaponsPrice(kWeaponCount - 1) + boostsPrice() << " credits with the weapons)";
    return planFail(p_error, text.str());
}

std::vector<LevelCredits> demoCampaignCredits()
{
    std::vector<uint32_t> held;
    std::vector<bool> terminals;
    // Levels count from 1 but the lists from 0, so level n lands at index n - 1, as
    // campaignCredits expects.
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        const LevelPlan plan = demoLevelPlan(n);
        held.push_back(planCredits(plan));
        terminals.push_back(planHasTerminal(plan));
    }
    return campaignCredits(held, terminals);
}

bool checkDemoCampaign(std::string* p_error)
{
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        std::string error;
        if (!checkDemoLevel(demoLevelPlan(n), &error)) {
            return planFail(p_error, "level " + std::to_string(n) + ": " + error);
        }
    }
    // The reason is collected in a string of its own, so that the words saying where it arose can
    // be put in front.
    std::string error;
    return checkCampaignCredits(demoCampaignCredits(), &error) || planFail(p_error, "the campaign: " + error);
}

}  // namespace quorvantis::demo
