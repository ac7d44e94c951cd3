// The effect stage of the level update: traces of doors, one-shot movers
// and lifts through their states, the blinking pattern and linked lights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/level/quorvantis_gld_effects.h"
#include "game/level/quorvantis_gld_format.h"
#include "game/level/vek_test_gld_level.h"

namespace test_gld_effects {

using gld_writer::Level;

// Times handed to the level are whole nanoseconds, so half a second is 500000000.
constexpr int64_t kSecond = 1000000000;
constexpr int64_t kStart = 10 * kSecond;
// The level builder, the trigger index and the touch point must all name this same cell, or a
// trace would fire or touch a block without the effect.
constexpr uint32_t kRow = 20;
constexpr uint32_t kColumn = 30;

// The callback is a bare function with no object to write into, so the kinds it receives go to one
// list shared by the whole process. The list grows until a test clears it.
std::vector<int32_t>& sounds()
{
    static std::vector<int32_t> s_sounds;
    return s_sounds;
}

void recordSound(int32_t p_kind)
{
    sounds().push_back(p_kind);
}

// A room with one cell of block 2 carrying effect 1 of the given kind, fired
// by group 1 from the same block.
Level effectLevel(uint16_t p_type, uint16_t p_high, uint16_t p_low)
{
    // The block pushed below must land at index 2, because the cell and the tests' own lookups
    // name it by that number. This holds only while the room brings exactly two blocks.
    Level level = vek_test::gldRoomLevel();
    level.fill(10, 10, 30, 40, 1);
    // A copy, so that block 1, which fills the rest of the area, stays without the effect.
    gld_writer::Block door = level.blocks[1];
    door.effectId = 1;
    door.triggerGroup = 1;
    level.blocks.push_back(door);
    level.cell(kRow, kColumn) = 2;
    gld_writer::Effect effect;
    effect.id = 1;
    effect.type = p_type;
    effect.high = p_high;
    effect.low = p_low;
    // triggerGroup counts from 1 while the vector counts from 0: group 1 is groups[0], which needs
    // a room that brings no groups of its own.
    level.groups.push_back({effect});
    return level;
}

// UPDATE only advances time, REQUEST touches the door and then updates, and FIRE pulls the trigger
// without any update, so its time is not used.
enum Action { UPDATE, REQUEST, FIRE };

struct Step {
    Action action;
    double at;  // seconds after kStart (UPDATE and REQUEST update there)
    // As the traces show: 0 at rest, 1 fired, 2 moving out, 3 at full travel, 4 returning after
    // the wait, 5 staying at full travel, 6 held by a block, 7 going back after a block, 8 moving
    // out again after a request during the return.
    uint32_t state;
    float position;
    // Exactly the kinds heard during this step, in order: 1 when a movement starts, 2 when it
    // stops. An empty list demands silence.
    std::vector<int32_t> sounds;
};

// Steps build on each other within a trace, since state and position carry over, so changing one
// time shifts the positions expected after it.
struct Trace {
    const char* name;
    uint16_t type;
    uint16_t high;  // travel in file units
    uint16_t low;   // wait in 1/50 s
    std::vector<Step> steps;
};

class GldEffectsTest : public ::testing::Test, public vek_test::GldSetup {};

TEST_F(GldEffectsTest, TracesThroughTheStates)
{
    // Movement runs at 50 units per second. The update that starts a move leaves the position
    // alone, and the distance counts from that update: started at 4.1 from 64, a door stands at 64
    // - 0.5 * 50 = 39 at 4.6. A low of 50 is a wait of one second. Blocking works the same way:
    // the request at 0.6 holds the position reached at 0.5, which is 25 and not 30.
    const std::vector<Trace> traces = {
        {"door: request while waiting, then one on the way back",
         5,
         64,
         50,
         {{FIRE, 0, 1, 0, {}},
          {UPDATE, 0.0, 2, 0, {1}},
          {UPDATE, 0.5, 2, 25, {}},
          {REQUEST, 1.0, 2, 50, {}},  // a plain door ignores requests while opening
          {UPDATE, 1.5, 3, 64, {2}},  // 75 clamped to the travel
          {REQUEST, 2.0, 3, 64, {}},
          {UPDATE, 2.5, 3, 64, {}},  // the wait began again at 2.0
          {UPDATE, 3.0, 4, 64, {1}},
          {REQUEST, 3.1, 3, 64, {}},  // still fully open: straight back to waiting
          {UPDATE, 4.1, 4, 64, {1}},
          {UPDATE, 4.6, 4, 39, {}},
          {REQUEST, 5.1, 8, 39, {1}},
          {UPDATE, 5.6, 3, 64, {2}},
          {UPDATE, 6.6, 4, 64, {1}},
          {UPDATE, 8.6, 0, 0, {2}},
          {FIRE, 0, 1, 0, {}}}},
        {"door2 blocked while opening",
         6,
         64,
         50,
         {{FIRE, 0, 1, 0, {}},
          {REQUEST, 0.0, 1, 0, {}},  // blocked before moving: stays requested
          {UPDATE, 0.0, 2, 0, {1}},
          {REQUEST, 0.0, 1, 0, {}},  // blocked at position 0
          {UPDATE, 0.0, 2, 0, {1}},
          {UPDATE, 0.5, 2, 25, {}},
          {REQUEST, 0.6, 6, 25, {2}},
          {REQUEST, 1.0, 6, 25, {}},
          {UPDATE, 1.2, 7, 25, {1}},
          {UPDATE, 1.4, 7, 15, {}},
          {UPDATE, 2.0, 1, 0, {2}},
          {UPDATE, 2.1, 2, 0, {1}}}},
        {"door down blocked while opening",
         12,
         64,
         0,
         {{FIRE, 0, 1, 0, {}},
          {UPDATE, 0.0, 2, 0, {1}},
          {UPDATE, 0.5, 2, 25, {}},
          {REQUEST, 0.6, 6, 25, {2}},
          {UPDATE, 0.7, 7, 25, {1}},
          {UPDATE, 1.5, 1, 0, {2}},
          {UPDATE, 1.5, 2, 0, {1}},
          {UPDATE, 3.0, 5, 64, {2}}}},  // no wait: open for good
        {"ceil down blocked ends in 5",
         3,
         64,
         50,
         {{FIRE, 0, 1, 0, {}},
          {UPDATE, 0.0, 2, 0, {1}},
          {UPDATE, 0.5, 2, 25, {}},
          {REQUEST, 0.6, 7, 25, {1}},
          {REQUEST, 0.8, 7, 15, {}},  // requests do not stop its way back
          {UPDATE, 1.2, 1, 0, {2}},
          {UPDATE, 1.3, 2, 0, {1}},
          {UPDATE, 3.0, 5, 64, {2}},
          {REQUEST, 4.0, 5, 64, {}},
          {FIRE, 0, 5, 64, {}}}},
        {"floor up once",
         2,
         32,
         0,
         {{FIRE, 0, 1, 0, {}},
          {UPDATE, 0.0, 2, 0, {1}},
          {UPDATE, 0.4, 2, 20, {}},
          {UPDATE, 1.0, 3, 32, {2}},
          {UPDATE, 2.0, 3, 32, {}},
          {FIRE, 0, 3, 32, {}}}},
        {"lift up with a wait",
         7,
         64,
         25,
         {{FIRE, 0, 1, 0, {}},
          {UPDATE, 0.0, 2, 0, {1}},
          {UPDATE, 0.5, 2, 25, {}},
          {UPDATE, 2.0, 3, 64, {2}},
          {UPDATE, 2.4, 3, 64, {}},
          {UPDATE, 2.5, 4, 64, {1}},
          {UPDATE, 3.0, 4, 39, {}},
          {UPDATE, 4.0, 0, 0, {2}}}},
        {"lift down without a wait",
         8,
         32,
         0,
         {{FIRE, 0, 1, 0, {}}, {UPDATE, 0.0, 2, 0, {1}}, {UPDATE, 1.0, 5, 32, {2}}, {UPDATE, 5.0, 5, 32, {}}}},
        {"door of travel 0",
         5,
         0,
         50,
         {{FIRE, 0, 1, 0, {}}, {UPDATE, 0.0, 2, 0, {1}}, {UPDATE, 0.02, 3, 0, {2}}}},
    };
    for (const Trace& trace : traces) {
        SCOPED_TRACE(trace.name);
        // A fresh level for each trace, so no state or clock leaks from one into the next.
        GLDLevel level;
        ASSERT_TRUE(import(level, effectLevel(trace.type, trace.high, trace.low)));
        level.m_soundCallback = &recordSound;
        GLDEffect* effect = level.m_effects.find(1)->m_second;
        const GLDMapBlock& block = level.m_blocks.m_data[2];
        // The centre of the cell, slightly above the floor. Rows run towards negative z, so row 20
        // has its middle at z = -20.5.
        const vek::Vector3<float> inside(kColumn + 0.5f, 0.1f, -float(kRow) - 0.5f);
        size_t number = 0;
        for (const Step& step : trace.steps) {
            SCOPED_TRACE("step " + std::to_string(number++));
            // Cleared before the action, because FIRE and REQUEST must also be checked for sounds
            // they cause themselves.
            sounds().clear();
            if (step.action == FIRE) {
                // Cells are numbered row by row in a grid 128 wide: 20 * 128 + 30 = 2590.
                level.fireTrigger(kRow * 128 + kColumn, TRIGGER_KIND_WALK_IN, 0, 0, 0);
            } else {
                if (step.action == REQUEST) {
                    // The touch has to come before the update of the same step, which is what
                    // turns the request into a state change.
                    level.touchDoors(&inside, 1, 0.3f, 1.0f);
                }
                // Rounded rather than truncated, since a product such as 4.1 * 1e9 may fall just
                // below the whole number and lose a nanosecond.
                ASSERT_TRUE(level.updateVertices(textures.get(), kStart + std::llround(step.at * double(kSecond))));
                // The update uses the request up. If it stayed set, the next plain UPDATE would
                // behave like another REQUEST.
                EXPECT_EQ(effect->triggerRequest, 0);
            }
            EXPECT_EQ(effect->state, step.state);
            EXPECT_NEAR(effect->position, step.position, 1e-3f);
            EXPECT_EQ(sounds(), step.sounds);
            // FIRE runs no update, so the block's heights are compared only after the other two
            // actions.
            if (step.action != FIRE) {
                // Only type and position are filled in, so the displacement has to follow from
                // these two alone and not from the path that led there.
                GLDEffect expected = GLDEffect();
                expected.type = effect->type;
                expected.position = effect->position;
                gldApplyDisplacement(expected);
                EXPECT_EQ(block.floorOffset, effect->floorDisplacement);
                EXPECT_EQ(block.ceilingOffset, effect->ceilingDisplacement);
                // Heights are rebuilt from the base each time. Adding to the previous height
                // instead would make the block drift over repeated updates.
                EXPECT_EQ(block.floorHeight, block.baseFloorHeight + effect->floorDisplacement);
                EXPECT_EQ(block.ceilingHeight, block.baseCeilingHeight + effect->ceilingDisplacement);
                // At rest in state 0 at position 0 the helper's result is not compared, but the
                // block must still agree with the effect.
                if (effect->state != 0 || effect->position != 0.0f) {
                    EXPECT_EQ(effect->floorDisplacement, expected.floorDisplacement);
                    EXPECT_EQ(effect->ceilingDisplacement, expected.ceilingDisplacement);
                }
            }
        }
    }
}

TEST_F(GldEffectsTest, DisplacementsByKind)
{
    struct Case {
        uint32_t type;
        float floor;
        float ceiling;
    };
    // The position itself is never negative here; the kind gives the sign and picks floor, ceiling
    // or, for kind 6, both in opposite directions.
    const Case cases[] = {{1, 0, 5}, {2, 5, 0}, {3, 0, -5}, {4, -5, 0}, {5, 0, 5},
                          {6, -5, 5}, {7, 5, 0}, {8, -5, 0}, {12, -5, 0}};
    for (const Case& c : cases) {
        GLDEffect effect;
        effect.type = c.type;
        effect.position = 5.0f;
        gldApplyDisplacement(effect);
        EXPECT_EQ(effect.floorDisplacement, c.floor) << c.type;
        EXPECT_EQ(effect.ceilingDisplacement, c.ceiling) << c.type;
    }
}

TEST_F(GldEffectsTest, BlinkingPattern)
{
    // Worked by hand from the hash, slot 3 (0.6 s) for ids 0 to 11.
    const uint8_t slot3[12] = {0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0};
    // The pattern changes every 200 ms and must hold steady within a slot, which is why the middle
    // of slot 3 is tried as well as its start.
    const int64_t slot = kSecond / 5;
    for (uint32_t id = 0; id < 12; ++id) {
        EXPECT_EQ(gldBlinkOn(id, 3 * slot), slot3[id]) << id;
        EXPECT_EQ(gldBlinkOn(id, 3 * slot + slot / 2), slot3[id]) << id;
    }
    for (uint32_t k = 0; k < 12; ++k) {
        // Id and slot count only through their sum, so id 7 shows what id 0 shows seven slots
        // later.
        EXPECT_EQ(gldBlinkOn(7, k * slot), gldBlinkOn(0, (k + 7) * slot)) << k;
        // 100 slots repeat; slot -1 is slot 99.
        EXPECT_EQ(gldBlinkOn(k, (k + 100) * slot), gldBlinkOn(k, k * slot)) << k;
        // Negative times round down, not towards zero: -0.5 slots is slot -1 and so 99, and -101.5
        // slots is slot -102, which wraps to 98.
        EXPECT_EQ(gldBlinkOn(k, -slot / 2), gldBlinkOn(k, 99 * slot)) << k;
        EXPECT_EQ(gldBlinkOn(k, -101 * slot - slot / 2), gldBlinkOn(k, 98 * slot)) << k;
    }

    // A block carrying a blinking light shows its level while it is on.
    Level data = effectLevel(16, 100, 0);
    data.blocks[2].light = 10;
    GLDLevel level;
    ASSERT_TRUE(import(level, data));
    // Nothing fires the trigger here: a blinking light runs from the time alone. Sampling mid-slot
    // keeps clear of the boundaries.
    for (int64_t k = 0; k < 20; ++k) {
        ASSERT_TRUE(level.updateVertices(textures.get(), k * slot + slot / 2));
        const float expected = gldBlinkOn(1, k * slot + slot / 2) ? 100.0f : 10.0f;
        EXPECT_EQ(level.m_blocks.m_data[2].light, expected) << k;
    }
}

TEST_F(GldEffectsTest, LinkedLightsFollowTheirDoor)
{
    // Group 1: linked light 2, door 1, linked light 3 (both lights follow 1),
    // light 4 following the travel-0 door 5.
    Level data = effectLevel(5, 64, 0);
    gld_writer::Effect before;
    before.id = 2;
    before.type = 13;
    // For a linked light, high is the level at full travel and low is the id of the effect it
    // follows.
    before.high = 100;
    before.low = 1;
    gld_writer::Effect after = before;
    after.id = 3;
    gld_writer::Effect flat = before;
    flat.id = 4;
    flat.low = 5;
    gld_writer::Effect still;
    still.id = 5;
    still.type = 5;
    // Order matters, as effects update in group order: light 2 runs before the door and light 3
    // after it. The list copies the old door before the assignment replaces the group.
    data.groups[0] = {before, data.groups[0][0], after, flat, still};
    // The block is moved by effect 1 but takes its linked light from effect 3.
    data.blocks[2].lightEffectId = 3;
    GLDLevel level;
    ASSERT_TRUE(import(level, data));
    level.fireTrigger(kRow * 128 + kColumn, TRIGGER_KIND_WALK_IN, 0, 0, 0);
    // This update only starts the door, at position 0; the next one moves it.
    ASSERT_TRUE(level.updateVertices(textures.get(), kStart));
    ASSERT_TRUE(level.updateVertices(textures.get(), kStart + kSecond / 2));  // position 25
    const GLDEffect* light2 = level.m_effects.find(2)->m_second;
    const GLDEffect* light3 = level.m_effects.find(3)->m_second;
    const GLDEffect* light4 = level.m_effects.find(4)->m_second;
    EXPECT_FLOAT_EQ(light2->lightAmount, 0.0f);  // last frame's position
    EXPECT_FLOAT_EQ(light3->lightAmount, 25.0f / 64.0f * 100.0f);
    EXPECT_EQ(light4->lightAmount, 0.0f);  // no travel: no fraction, no 0 / 0
    EXPECT_FLOAT_EQ(level.m_blocks.m_data[2].linkedLight, light3->lightAmount);
    ASSERT_TRUE(level.updateVertices(textures.get(), kStart + kSecond));
    // The door reaches 50 in this same update, but light 2 ran first and still sees 25, giving
    // 39.0625.
    EXPECT_FLOAT_EQ(light2->lightAmount, 25.0f / 64.0f * 100.0f);
}

}  // namespace test_gld_effects
