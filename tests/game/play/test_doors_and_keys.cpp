// Doors and keys through activateBlock, the level's effect callback (play
// only, the first teleport, enemy triggers, the exit) and the collision
// filter of the player hull and the switch tester.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/level/vek_test_gld_level.h"
#include "game/play/quorvantis_doors_and_keys.h"
#include "game/play/quorvantis_level_link.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/physics/vek_i_collision_3d_attribute.h"

namespace test_doors_and_keys {

using gld_writer::Effect;
using gld_writer::Level;
using quorvantis::Pickups;

constexpr uint32_t kRow = 20;
constexpr uint32_t kColumn = 30;
// Cells are numbered row by row with 128 to a row, so this one is 20 * 128 + 30 = 2590.
constexpr uint32_t kCell = kRow * 128 + kColumn;
// One bit per key, so a set of keys is a sum: 0xF holds all four, and red with green is 5.
constexpr uint8_t kGreen = 1, kYellow = 2, kRed = 4, kBlue = 8;
constexpr uint16_t kDoor = 5, kExit = 14, kTeleport = 15, kActiveEnemy = 17;

// p_key is a number and not one of the key bits: 0 needs no key, 1 to 4 stand for green, yellow,
// red and blue, and 5 stays locked. p_high and p_low depend on the type: x and y of a teleport's
// destination, or in p_high the delay of an enemy trigger in fiftieths of a second.
Effect effect(uint32_t p_id, uint16_t p_type, uint8_t p_key = 0, uint16_t p_high = 64, uint16_t p_low = 0)
{
    Effect e;
    e.id = p_id;
    e.type = p_type;
    e.requiredKey = p_key;
    e.high = p_high;
    e.low = p_low;
    return e;
}

// A room whose cell (kRow, kColumn) fires the group, its switch on side 1.
Level doorLevel(const std::vector<Effect>& p_group)
{
    Level level = vek_test::gldRoomLevel();
    level.fill(10, 10, 30, 40, 1);
    // A copy of the room's block 1, so the trigger cell differs from it only in its group and its
    // switch side.
    gld_writer::Block trigger = level.blocks[1];
    trigger.triggerGroup = 1;
    trigger.triggerSides = 0x20;
    level.blocks.push_back(trigger);
    level.cell(kRow, kColumn) = 2;
    level.groups.push_back(p_group);
    return level;
}

// The frame's values the callbacks reach, registered while it lives.
struct Frame {
    // Runs after the members are initialised, so the registered link already holds its final
    // pointers.
    Frame() { quorvantis::registerFrameLink(&link); }
    // Takes back what the tests put into global state, so the next test starts with no frame,
    // level or contacts. The last call is the encounter's own reset; the unique_ptr keeps its
    // object.
    ~Frame()
    {
        quorvantis::registerFrameLink(nullptr);
        quorvantis::setCurrentLevel(nullptr);
        quorvantis::switchContacts().clear();
        encounter->reset();
    }
    Pickups pickups;
    int32_t gameState = quorvantis::kGameStatePlay;
    // Five seconds in nanoseconds. The value does not fit in 32 bits, so a time cut to that width
    // would fail the checks.
    int64_t gameTime = 5000000000LL;
    bool teleportRequested = false;
    vek::Vector2<float> teleportDestination = vek::Vector2<float>(0.0f, 0.0f);
    bool exitReached = false;
    std::unique_ptr<EnemyEncounter> encounter = std::make_unique<EnemyEncounter>();
    // Must stay the last member: its initialiser calls encounter.get(), and members are
    // initialised in the order of their declaration.
    quorvantis::FrameLink link{&pickups, &gameState, &gameTime, encounter.get(), &teleportRequested,
                               &teleportDestination, &exitReached};
};

class DoorsAndKeysTest : public ::testing::Test, public vek_test::GldSetup {
protected:
    // A failed ASSERT in here leaves only this method; the calling test goes on. The effect
    // callback is attached here, while the key test imports its own levels and does not set it.
    void load(const std::vector<Effect>& p_group)
    {
        ASSERT_TRUE(import(m_level, doorLevel(p_group)));
        m_level.m_effectCallback = &quorvantis::onLevelEffect;
        quorvantis::setCurrentLevel(&m_level);
    }
    // The id must exist in the loaded level, because the result of find is used unchecked.
    uint8_t effectState(uint16_t p_id) { return m_level.m_effects.find(p_id)->m_second->state; }

    Frame m_frame;
    GLDLevel m_level;
};

// The result packs two answers: the low byte holds the bits of the keys used, the next byte the
// number of the key that is missing. A missing blue key gives 4 << 8 = 1024, a door locked for
// good 5 << 8 = 1280.
struct KeyCase {
    const char* name;
    std::vector<Effect> group;
    uint8_t keys;
    uint32_t face;
    uint8_t keysAfter;
    const char* message;
    uint32_t result;
};

TEST_F(DoorsAndKeysTest, ActivationTakesTheKeysUsedAndTellsWhatIsMissing)
{
    // With two doors in the group both keys are taken: 0xF loses green (1) and yellow (2), which
    // leaves 12, red and blue, and a result of 3. A refused door takes nothing. Face 3 is the
    // switch of side 1, so face 2 does not fire.
    const std::vector<KeyCase> cases = {
        {"red and green at a red door", {effect(1, kDoor, 3)}, kRed | kGreen, 0, kGreen, "Red key used", kRed},
        {"the blue key missing", {effect(1, kDoor, 4)}, kRed | kYellow, 0, kRed | kYellow, "Blue key required", 4u << 8},
        {"locked for good", {effect(1, kDoor, 5)}, 0xF, 0, 0xF, "Locked", 5u << 8},
        {"two keys, the later message stays", {effect(1, kDoor, 1), effect(2, kDoor, 2)}, 0xF, 0, kRed | kBlue,
         "Yellow key used", kGreen | kYellow},
        {"a door without a key", {effect(1, kDoor)}, kBlue, 0, kBlue, "", 0},
        {"the switch of side 1", {effect(1, kDoor, 2)}, kYellow, 3, 0, "Yellow key used", kYellow},
        {"a side without a switch", {effect(1, kDoor, 2)}, kYellow, 2, kYellow, "", 0},
    };
    for (const KeyCase& test : cases) {
        SCOPED_TRACE(test.name);
        GLDLevel level;
        ASSERT_TRUE(import(level, doorLevel(test.group)));
        quorvantis::setCurrentLevel(&level);
        Pickups& pickups = m_frame.pickups;
        // Clears the message and its end time, which the case before may have set.
        pickups = Pickups();
        pickups.m_keys = test.keys;
        // An arbitrary amount that must survive, as doors cost keys and never credits here.
        pickups.m_credits = 77;
        EXPECT_EQ(test.result, quorvantis::activateBlock(pickups, kCell, test.face, 0, 0));
        EXPECT_EQ(test.keysAfter, pickups.m_keys);
        // An empty message may have no data pointer, and EXPECT_STREQ treats null and "" as
        // different.
        EXPECT_STREQ(test.message, pickups.m_message.getData() != nullptr ? pickups.m_message.getData() : "");
        // A message stays for two seconds of game time, until 7000000000 here. Without one the end
        // time stays 0.
        EXPECT_EQ(*test.message != 0 ? m_frame.gameTime + 2000000000LL : 0, pickups.m_messageUntil);
        EXPECT_EQ(77u, pickups.m_credits);
        quorvantis::setCurrentLevel(nullptr);
    }
}

TEST_F(DoorsAndKeysTest, EffectsActOnlyInPlayAndTheFirstTeleportWins)
{
    // One activation fires the whole group. The first teleport sets 40 and 90, and the second must
    // not replace them with 7 and 8.
    load({effect(1, kTeleport, 0, 40, 90), effect(2, kTeleport, 0, 7, 8), effect(3, kExit)});
    m_frame.gameState = 3;  // warming up
    quorvantis::activateBlock(m_frame.pickups, kCell, 0, 0, 1);
    EXPECT_FALSE(m_frame.teleportRequested);
    EXPECT_FALSE(m_frame.exitReached);

    m_frame.gameState = quorvantis::kGameStatePlay;
    quorvantis::activateBlock(m_frame.pickups, kCell, 0, 0, 1);
    EXPECT_TRUE(m_frame.teleportRequested);
    EXPECT_EQ(40.0f, m_frame.teleportDestination.x);
    EXPECT_EQ(90.0f, m_frame.teleportDestination.y);
    EXPECT_TRUE(m_frame.exitReached);
    // Pending: a further teleport is ignored until the play step took it.
    GLDEffect* other = m_level.m_effects.find(2)->m_second;
    quorvantis::onLevelEffect(nullptr, other, 0);
    EXPECT_EQ(40.0f, m_frame.teleportDestination.x);
    // Stands in for the play step, which takes the request by clearing the flag; after that a new
    // destination is accepted.
    m_frame.teleportRequested = false;
    quorvantis::onLevelEffect(nullptr, other, 0);
    EXPECT_EQ(7.0f, m_frame.teleportDestination.x);
    // Without a frame nothing happens.
    m_frame.exitReached = false;
    quorvantis::registerFrameLink(nullptr);
    quorvantis::onLevelEffect(nullptr, m_level.m_effects.find(3)->m_second, 0);
    EXPECT_FALSE(m_frame.exitReached);
}

TEST_F(DoorsAndKeysTest, AnEnemyTriggerWakesItsTaggedEnemiesOnce)
{
    load({effect(9, kActiveEnemy, 0, 75)});  // 75 / 50 = 1.5 s
    // The trigger's id is 9, so the two enemies with tag 9 belong to it and the one with tag 4
    // must stay asleep.
    for (uint8_t tag : {9, 9, 4}) {
        EnemyEncounter::Enemy enemy;
        enemy.m_element = vek_createObject<vek::IInstanceElement3D<float>>();
        enemy.m_tag = tag;
        m_frame.encounter->m_enemies.push_back(enemy);
    }
    // Taken after the last push_back, which could have moved the elements.
    std::vector<EnemyEncounter::Enemy>& enemies = m_frame.encounter->m_enemies;
    // A wake time other than 0 counts as scheduled, so the trigger must leave it alone. The first
    // enemy gets 5000000000 + 1500000000 = 6500000000.
    enemies[1].m_wakeTime = 123;  // already scheduled
    quorvantis::activateBlock(m_frame.pickups, kCell, 0, 0, 0);
    EXPECT_EQ(m_frame.gameTime + 1500000000LL, enemies[0].m_wakeTime);
    EXPECT_EQ(123, enemies[1].m_wakeTime);
    EXPECT_EQ(0, enemies[2].m_wakeTime);
}

struct FilterCase {
    const char* hull;
    uint32_t face;
    uint32_t kind;
    bool kept;
};

TEST_F(DoorsAndKeysTest, TheFilterKeepsThePlayerOffFloorsAndRecordsTheSwitchTestersWalls)
{
    load({effect(1, kDoor)});
    vek::ICollision3DAttribute<float>* hull = vek_createObject<vek::ICollision3DAttribute<float>>();
    ASSERT_NE(nullptr, hull);
    const vek::Vector3<float> normal(0.0f, 1.0f, 0.0f);
    // Holds the hull by reference, so a name set later applies to the next call. A result other
    // than 0 means the contact is kept.
    const auto filter = [&](uint32_t p_cell, uint32_t p_face, uint32_t p_kind) {
        return quorvantis::collisionFilter(nullptr, nullptr, hull, nullptr, nullptr, nullptr, nullptr, p_cell, p_face,
                                           p_kind, normal, 0.01f) != 0;
    };
    // Only the exact name "PlayerHull" loses contacts, and only on faces 0 and 1. Its side faces
    // and the other names, even "playerhull", keep theirs.
    const FilterCase cases[] = {
        {"PlayerHull", 0, 0, false}, {"PlayerHull", 1, 0, false}, {"PlayerHull", 2, 1, true},
        {"PlayerHull", 5, 2, true},  {"EnemyHull", 0, 0, true},   {"playerhull", 0, 0, true},
    };
    for (const FilterCase& test : cases) {
        SCOPED_TRACE(std::string(test.hull) + " face " + std::to_string(test.face));
        hull->setEventString(vek::String(test.hull));
        // Uses the cell next to the trigger, so these contacts do not touch the switch.
        EXPECT_EQ(test.kept, filter(kCell + 1, test.face, test.kind));
    }
    EXPECT_TRUE(quorvantis::switchContacts().empty());

    // The switch tester in the warm-up: recorded (kind 1 side faces only), nothing fires.
    hull->setEventString(vek::String(quorvantis::kSwitchTesterHullName));
    m_frame.gameState = 3;
    // Of these four contacts two are recorded: the repeated one counts twice, kind 2 and face 0
    // are left out. Face 3 is stored as direction 1.
    EXPECT_TRUE(filter(kCell, 3, 1));
    EXPECT_TRUE(filter(kCell, 3, 1));
    EXPECT_TRUE(filter(kCell, 4, 2));
    EXPECT_TRUE(filter(kCell, 0, 1));
    EXPECT_EQ(0, effectState(1));
    ASSERT_EQ(2u, quorvantis::switchContacts().size());
    EXPECT_EQ(kCell, quorvantis::switchContacts()[1].cell);
    EXPECT_EQ(1u, quorvantis::switchContacts()[1].direction);
    // In play the touch of the switch side operates the door.
    m_frame.gameState = quorvantis::kGameStatePlay;
    // Kind 0 is enough to operate the door, whose state goes from 0 to 1.
    EXPECT_TRUE(filter(kCell, 3, 0));
    EXPECT_EQ(1, effectState(1));

    // No level: every contact stays, nothing recorded.
    quorvantis::switchContacts().clear();
    quorvantis::setCurrentLevel(nullptr);
    hull->setEventString(vek::String(quorvantis::kPlayerHullName));
    // The same kind of contact on face 0 was refused above while a level was set.
    EXPECT_TRUE(filter(kCell, 0, 1));
    hull->setEventString(vek::String(quorvantis::kSwitchTesterHullName));
    EXPECT_TRUE(filter(kCell, 3, 1));
    EXPECT_TRUE(quorvantis::switchContacts().empty());
    // Gives back the reference that came with vek_createObject.
    hull->release();
}

}  // namespace test_doors_and_keys
