// Firing trigger groups (keys, locks, terminals, teleports, switches, groups
// already moving), door requests of bodies, and liquid floors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/vek_test_gld_level.h"
#include "game/level/vek_test_gld_scene.h"

namespace test_gld_triggers {

using gld_writer::Effect;
using gld_writer::Level;

// All tests put the trigger or door in this one cell. A cell's number is row * 128 + column, here
// 20 * 128 + 30 = 2590, and the cell covers x 30 to 31 and z -21 to -20, because rows grow toward
// negative z.
constexpr uint32_t kRow = 20;
constexpr uint32_t kColumn = 30;
constexpr uint32_t kCell = kRow * 128 + kColumn;

// What the two callbacks recorded, in call order. A test assigns a fresh Calls before the step it
// checks, so the lists hold nothing from earlier firings.
struct Calls {
    std::vector<int32_t> sounds;
    std::vector<uint32_t> effects;  // ids called back
};

Calls& calls()
{
    // The callbacks are plain function pointers with no context argument, so the record has to
    // live somewhere they can reach without one.
    static Calls s_calls;
    return s_calls;
}

void recordSound(int32_t p_kind)
{
    calls().sounds.push_back(p_kind);
}

void recordEffect(GLDMapBlock*, GLDEffect* p_effect, int32_t p_flag)
{
    // Every firing in these tests must pass 0 here. The check sits in the callback, so it covers
    // each call without a column in the case table.
    EXPECT_EQ(p_flag, 0);
    calls().effects.push_back(p_effect->id);
}

// For the terminal cases p_high carries the kind that comes back in the result: effect(1, 11, 0,
// 7) is reported as 7 << 16.
Effect effect(uint32_t p_id, uint16_t p_type, uint8_t p_key = 0, uint16_t p_high = 64)
{
    Effect e;
    e.id = p_id;
    e.type = p_type;
    e.requiredKey = p_key;
    e.high = p_high;
    return e;
}

// A room with block 2 at the trigger cell firing group 1.
Level triggerLevel(const std::vector<Effect>& p_group, uint8_t p_triggerSides)
{
    Level level = vek_test::gldRoomLevel();
    level.fill(10, 10, 30, 40, 1);
    // Starting from a copy of the open room block keeps the trigger cell as passable as its
    // surroundings. Pushed after blocks 0 and 1, it gets index 2, the number written into the cell
    // below.
    gld_writer::Block trigger = level.blocks[1];
    trigger.triggerGroup = 1;
    trigger.triggerSides = p_triggerSides;
    level.blocks.push_back(trigger);
    level.cell(kRow, kColumn) = 2;
    // Group numbers count from 1, so the first group pushed is the one that triggerGroup 1 names,
    // while in the list it is groups[0].
    level.groups.push_back(p_group);
    return level;
}

// One call of fireTrigger and what must follow from it. The first four fields are its arguments
// after the cell, in the same order.
struct Fire {
    uint32_t kind;
    uint8_t keys;
    bool terminal;
    bool teleport;
    uint32_t result;
    std::vector<uint32_t> states;  // of effects 1, 2, ... after the call
    std::vector<int32_t> sounds;
    std::vector<uint32_t> calledBack;
};

// The fires of a case run in order on one imported level, so each starts from the effect states
// the one before left.
struct TriggerCase {
    const char* name;
    std::vector<Effect> group;
    uint8_t triggerSides;
    std::vector<Fire> fires;
};

class GldTriggersTest : public ::testing::Test, public vek_test::GldSetup {};

TEST_F(GldTriggersTest, FireTrigger)
{
    // The result packs three things: the bits of the keys used in the low byte, the number of a
    // missing key from bit 8 and the terminal's kind from bit 16. Key n is bit n - 1 of the keys
    // held, so key 3 with keys 9 gives 3 << 8 = 768, and with keys 4 gives 4.
    const uint32_t missing = 1u << 8;
    const uint32_t terminal = 1u << 16;
    // In the red key case the third fire holds no key and still returns 0, because the second left
    // the effect in state 1. For switches, kind 3 answers to side bit 0x20 and kind 5 to 0x80, so
    // kind 2 finds nothing on a block that sets 0x20 alone. Effects already in state 1 are called
    // back again but make no further click.
    const std::vector<TriggerCase> cases = {
        {"the red key",
         {effect(1, 5, 3)},
         0,
         {{0, 1 | 8, false, false, 3 * missing, {0}, {}, {}},
          {0, 4, false, false, 4, {1}, {}, {1}},
          {0, 0, false, false, 0, {1}, {}, {1}}}},
        {"a lock", {effect(1, 5, 5)}, 0, {{0, 0xF, false, false, 5 * missing, {0}, {}, {}}}},
        {"a skipped terminal reports its kind",
         {effect(1, 11, 0, 7), effect(2, 5)},
         0,
         {{0, 0, false, false, 7 * terminal, {0, 1}, {}, {2}}}},
        {"a refused group reports the terminal before the key",
         {effect(1, 11, 0, 7), effect(2, 5, 2)},
         0,
         {{0, 0, true, false, 7 * terminal | 2 * missing, {0, 0}, {}, {}},
          {0, 2, true, false, 7 * terminal | 2, {0, 1}, {}, {1, 2}}}},
        {"a key of a skipped effect is not asked for",
         {effect(1, 15, 1), effect(2, 5)},
         0,
         {{0, 0, false, false, 0, {0, 1}, {}, {2}}, {0, 1, false, true, 1, {0, 1}, {}, {1, 2}}}},
        {"a switch on an unset side", {effect(1, 5)}, 0x20, {{2, 0, false, false, 0, {0}, {}, {}}}},
        {"a switch on side 1 with teleports",
         {effect(1, 15), effect(2, 5), effect(3, 7)},
         0x20,
         {{3, 0, false, false, 0, {0, 1, 1}, {0, 0}, {1, 2, 3}},
          {3, 0, false, false, 0, {0, 1, 1}, {}, {1, 2, 3}}}},
        {"end of level clicks", {effect(1, 14)}, 0, {{0, 0, false, false, 0, {0}, {0}, {1}}}},
        {"walking in does not click for a door", {effect(1, 5)}, 0x10, {{7, 0, false, false, 0, {1}, {}, {1}}}},
    };
    for (const TriggerCase& test : cases) {
        SCOPED_TRACE(test.name);
        GLDLevel level;
        ASSERT_TRUE(import(level, triggerLevel(test.group, test.triggerSides)));
        level.m_soundCallback = &recordSound;
        level.m_effectCallback = &recordEffect;
        size_t number = 0;
        for (const Fire& fire : test.fires) {
            SCOPED_TRACE("fire " + std::to_string(number++));
            calls() = Calls();
            EXPECT_EQ(level.fireTrigger(kCell, fire.kind, fire.keys, fire.terminal, fire.teleport), fire.result);
            for (size_t k = 0; k < fire.states.size(); ++k) {
                // Effects are looked up by id, and entry k stands for id k + 1, so a group in the
                // table has to number its effects 1, 2, and so on.
                EXPECT_EQ(level.m_effects.find(uint16_t(k + 1))->m_second->state, fire.states[k]) << k + 1;
            }
            EXPECT_EQ(calls().sounds, fire.sounds);
            EXPECT_EQ(calls().effects, fire.calledBack);
        }
    }
}

TEST_F(GldTriggersTest, SwitchesAndCellsThatFireNothing)
{
    GLDLevel level;
    Level data = triggerLevel({effect(1, 5), effect(2, 5)}, 0x80);
    // The level has blocks 0 to 2, so index 40 names no block. The cell is fired further down and
    // must be refused.
    data.cell(kRow, kColumn + 1) = 40;  // beyond the block table
    ASSERT_TRUE(import(level, data));
    vek_test::GldScene scene(level);
    // Without a sound callback the switch is not shown on.
    EXPECT_EQ(level.fireTrigger(kCell, 5, 0, 0, 0), 0u);
    // The effect starts even without a sound callback; only the switch in the scene stays as it
    // was.
    EXPECT_EQ(level.m_effects.find(1)->m_second->state, 1);
    EXPECT_FALSE(scene.stageBlock(kRow, kColumn)->edges[3].switchOn);
    // Back to state 0, or the next firing would find both effects started and make no click.
    level.m_effects.find(1)->m_second->state = 0;
    level.m_effects.find(2)->m_second->state = 0;
    level.m_soundCallback = &recordSound;
    calls() = Calls();
    level.fireTrigger(kCell, 5, 0, 0, 0);
    EXPECT_TRUE(scene.stageBlock(kRow, kColumn)->edges[3].switchOn);
    EXPECT_EQ(calls().sounds, (std::vector<int32_t>{0, 0})) << "one click per effect started";
    // A group already under way is left alone and does not click.
    calls() = Calls();
    // Effect 1 alone is put in state 2; effect 2 keeps the state 1 of the last firing.
    level.m_effects.find(1)->m_second->state = 2;
    EXPECT_EQ(level.fireTrigger(kCell, 5, 0, 0, 0), 0u);
    EXPECT_EQ(level.m_effects.find(1)->m_second->state, 2);
    EXPECT_TRUE(calls().sounds.size() == 0);

    // 16384 is 128 * 128, the first number past the grid. All four keys, the terminal and the
    // teleport are granted here and below, so a result of 0 comes from the cell and not from a
    // refusal.
    EXPECT_EQ(level.fireTrigger(16384, 0, 0xF, 1, 1), 0u);
    EXPECT_EQ(level.fireTrigger(kCell + 1, 0, 0xF, 1, 1), 0u);
    EXPECT_EQ(level.fireTrigger(kCell - 1, 0, 0xF, 1, 1), 0u) << "no group";

    GLDLevel empty;
    EXPECT_EQ(empty.fireTrigger(kCell, 0, 0, 0, 0), 0u);
}

struct TouchCase {
    const char* name;
    vek::Vector3<float> position;
    bool circular;
    float radius;
    float height;
    bool closedDoor;
    bool request;
};

TEST_F(GldTriggersTest, TouchDoors)
{
    const float c = float(kColumn);
    const float z = -float(kRow);
    // The door cell begins at x = c and z = -20. From c - 0.1 a radius of 0.3 reaches 0.2 into it.
    // At the corner both offsets are 0.22, inside a square of 0.3, but the distance is 0.22 *
    // 1.414 = 0.311, too far for a circle. Height 2.0 is the open door's ceiling, 128 / 64.
    const std::vector<TouchCase> cases = {
        {"in the closed door's own cell", {c + 0.5f, 0, z - 0.5f}, true, 0.3f, 1.0f, true, true},
        {"next to a closed door", {c - 0.1f, 0, z - 0.5f}, true, 0.3f, 1.0f, true, false},
        {"next to an open door", {c - 0.1f, 0, z - 0.5f}, true, 0.3f, 1.0f, false, true},
        {"out of reach", {c - 0.3f, 0, z - 0.5f}, true, 0.3f, 1.0f, false, false},
        {"a square reaches a corner", {c - 0.22f, 0, z + 0.22f}, false, 0.3f, 1.0f, false, true},
        {"a circle does not", {c - 0.22f, 0, z + 0.22f}, true, 0.3f, 1.0f, false, false},
        {"radius 0.002 in the own cell", {c + 0.5f, 0, z - 0.5f}, true, 0.002f, 1.0f, false, false},
        {"above the opening", {c - 0.1f, 2.0f, z - 0.5f}, true, 0.3f, 1.0f, false, false},
        {"below the floor", {c - 0.1f, -1.0f, z - 0.5f}, true, 0.3f, 1.0f, false, false},
    };
    for (const TouchCase& test : cases) {
        SCOPED_TRACE(test.name);
        Level data = triggerLevel({}, 0);
        data.blocks[2].effectId = 1;
        if (test.closedDoor) {
            // The room's floor is at 0, so a ceiling of 0 leaves an opening of no height.
            data.blocks[2].ceilingHeight = 0;
        }
        // Replaces the empty group made by triggerLevel, so that effect 1, which the door block
        // names, exists in the level.
        data.groups[0] = {effect(1, 6)};
        GLDLevel level;
        ASSERT_TRUE(import(level, data));
        level.touchDoors(&test.position, test.circular, test.radius, test.height);
        EXPECT_EQ(level.m_effects.find(1)->m_second->triggerRequest, test.request ? 1 : 0);
    }

    // A body off the map still reaches the door at the map's corner.
    Level data = vek_test::gldRoomLevel();
    data.fill(0, 0, 3, 3, 1);
    gld_writer::Block door = data.blocks[1];
    door.effectId = 1;
    data.blocks.push_back(door);
    data.cell(0, 0) = 2;
    data.groups.push_back({effect(1, 5)});
    GLDLevel level;
    ASSERT_TRUE(import(level, data));
    // Cell (0, 0) begins at x = 0, so this body stands 0.1 outside the grid and its radius of 0.3
    // reaches 0.2 into the door's cell.
    const vek::Vector3<float> outside(-0.1f, 0.0f, -0.5f);
    level.touchDoors(&outside, 1, 0.3f, 1.0f);
    EXPECT_EQ(level.m_effects.find(1)->m_second->triggerRequest, 1);
}

TEST_F(GldTriggersTest, LiquidFloors)
{
    Level data = vek_test::gldRoomLevel();
    data.fill(5, 5, 2, 2, 1);
    GLDLevel level;
    ASSERT_TRUE(import(level, data));
    // A copy, so that changing its floor material below leaves the level's own block table
    // untouched.
    GLDMapBlock block = level.m_blocks.m_data[1];
    EXPECT_FALSE(level.isLiquidFloor(&block));
    level.m_liquidMaterials.pushBack(uint32_t(block.floorMaterial));
    EXPECT_TRUE(level.isLiquidFloor(&block));
    // A block without a floor material has -1 here, which must not match an entry of the unsigned
    // list.
    block.floorMaterial = -1;
    EXPECT_FALSE(level.isLiquidFloor(&block));
    EXPECT_FALSE(level.isLiquidFloor(nullptr));
}

}  // namespace test_gld_triggers
