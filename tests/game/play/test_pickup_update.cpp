// The per-frame step of the level's pickups: collection by kind up to the
// maxima, the messages, reach directly and across a ledge, floors that
// move, pausing, visibility and the coins' spin.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "game/play/vek_test_pickup_fixtures.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The checks are nested because a preprocessor without __has_feature could not parse the call
// inside a single condition. Builds without AddressSanitizer leave the macro undefined, and the
// allocation test at the end then skips itself.
#define VEK_TEST_PICKUP_MALLOC_HOOKS 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace test_pickup_update {

using namespace vek_test;
using quorvantis::Pickups;

constexpr uint32_t kRow = 5;
constexpr uint32_t kColumn = 5;
// In nanoseconds, so 7 s; a message that appears at this time is expected to last until 9 s.
constexpr int64_t kTime = 7000000000LL;

// Members are destroyed in reverse order, so the scene lets go of its elements before the level
// and the graphics setup go. The scene's destructor also empties the global contact list, which
// keeps contacts from reaching the next test.
class PickupUpdateTest : public ::testing::Test {
protected:
    GraphicsSetup m_setup;
    EnemyTestLevel m_level;
    PickupScene m_scene;
};

struct CollectCase {
    const char* name;
    const char* pickup;
    // Runs after the pickup is placed but before the values are copied for comparison, so what it
    // sets does not count as a change.
    void (*prepare)(Pickups&);
    // Read through pickupValue, which gives 1 for a held key although m_keys is a bit mask.
    uint32_t expectedValue;  // of the pickup's kind afterwards
    const char* message;     // null: not collected
};

TEST_F(PickupUpdateTest, CollectionByKindUpToTheMaximum)
{
    // The message names the amount really added, not what the pickup is worth: credits of 99950
    // have room for 49 up to 99999, hence "Credits +49". At the maximum, or with the key already
    // held, the pickup stays in the level.
    const CollectCase cases[] = {
        {"health 95 takes 5", "HLTH", [](Pickups& p) { p.m_health = 95; }, 100, "Health +5"},
        {"full health leaves it", "HLTH", [](Pickups& p) { p.m_health = 100; }, 100, nullptr},
        {"shields", "SHLD", [](Pickups& p) { p.m_shields = 0; }, 10, "Shields +10"},
        {"large energy", "NRG2", [](Pickups& p) { p.m_energy = 1000; }, 1600, "Energy +600"},
        {"energy near its top", "NRG1", [](Pickups& p) { p.m_energy = 9990; }, 9999, "Energy +9"},
        {"credits 99950 take 49", "CRD4", [](Pickups& p) { p.m_credits = 99950; }, 99999, "Credits +49"},
        {"a green key", "KEYG", [](Pickups& p) { p.m_keys = 0x4; }, 1, "Collected Green key"},
        {"a second green key stays", "KEYG", [](Pickups& p) { p.m_keys = 0x1; }, 1, nullptr},
        {"a blue key", "KEYB", [](Pickups&) {}, 1, "Collected Blue key"},
    };
    for (const CollectCase& test : cases) {
        SCOPED_TRACE(test.name);
        PickupScene scene;
        const size_t index = scene.add(test.pickup, kRow, kColumn);
        test.prepare(scene.pickups);
        const Pickups before = scene.pickups;
        scene.update(m_level, pickupTestPlayer(kRow, kColumn), false, kTime);
        const quorvantis::PickupKindEnum kind = pickupRow(test.pickup).kind;
        EXPECT_EQ(test.expectedValue, quorvantis::pickupValue(scene.pickups, kind));
        if (test.message == nullptr) {
            EXPECT_NE(nullptr, scene.item(index).element);
            EXPECT_EQ(1u, scene.spaceChildren());
            EXPECT_TRUE(scene.pickups.m_message.isEmpty());
            EXPECT_EQ(0, scene.pickups.m_messageUntil);
            continue;
        }
        EXPECT_STREQ(test.message, scene.pickups.m_message.getData());
        EXPECT_EQ(kTime + 2000000000LL, scene.pickups.m_messageUntil);
        // A collected pickup keeps its entry in m_items and loses its element, so the index from
        // add() stays valid and a null element marks it as taken.
        EXPECT_EQ(nullptr, scene.item(index).element);
        EXPECT_EQ(0u, scene.spaceChildren());
        EXPECT_NE(std::string::npos, m_setup.logText().find(std::string("INFO  Quorvantis") )) << m_setup.logText();
        // The log grows over the cases because m_setup outlives them. The search still proves
        // something, since no expected message equals or contains another.
        EXPECT_NE(std::string::npos, m_setup.logText().find(test.message));
        // Only the kind's value moved.
        for (uint32_t other = 0; other < quorvantis::kPickupKindCount; ++other) {
            if (other != kind) {
                EXPECT_EQ(quorvantis::pickupValue(before, quorvantis::PickupKindEnum(other)),
                          quorvantis::pickupValue(scene.pickups, quorvantis::PickupKindEnum(other)));
            }
        }
    }
}

struct ReachCase {
    const char* name;
    vek::Vector3<float> offset;  // of the player from the cell centre, at the floor + 0.5
    bool collected;
};

TEST_F(PickupUpdateTest, DirectReachInTheSameCell)
{
    // The offsets bracket the limits. (0.3, -0.46) is sqrt(0.09 + 0.2116) = 0.549 away and taken,
    // (0.4, 0.4) is 0.566 away and not. The last case is nearer than both, but 5.5 + 0.52 = 6.02
    // lies in column 6, and direct reach needs the same cell.
    const ReachCase cases[] = {
        {"on it", {0.0f, 0.0f, 0.0f}, true},
        {"0.55 away", {0.3f, 0.0f, -0.46f}, true},
        {"0.57 away", {0.4f, 0.0f, 0.4f}, false},  // still in the cell
        {"0.34 above", {0.0f, 0.34f, 0.0f}, true},
        {"0.36 above", {0.0f, 0.36f, 0.0f}, false},
        {"0.3 below", {0.0f, -0.3f, 0.0f}, true},
        {"in the next cell", {0.52f, 0.0f, 0.0f}, false},
    };
    for (const ReachCase& test : cases) {
        SCOPED_TRACE(test.name);
        PickupScene scene;
        scene.pickups.m_health = 50;
        scene.add("HLTH", kRow, kColumn);
        // The scene is new, so this is its first update: there is no path start yet, and the
        // result depends on this one position.
        scene.update(m_level, pickupTestPlayer(kRow, kColumn) + test.offset);
        EXPECT_EQ(test.collected ? 60u : 50u, scene.pickups.m_health);
    }
}

// A slow frame's long step: the player at 0.9 before the pickup, then 0.9
// past it (never within 0.56 at an update) takes it on the way; a path that
// passes 0.6 aside, the first update of a level or after a teleport (no
// path start) and a path through the next cell do not.
TEST_F(PickupUpdateTest, ReachAlongTheWayOfALongStep)
{
    struct PathCase {
        const char* name;
        vek::Vector3<float> from;  // offsets from the pickup's cell centre
        vek::Vector3<float> to;
        bool fromKept;  // the first position was an update of this level
        bool collected;
    };
    // Both ends lie out of direct reach, so a collection can come from the path alone. At 0.45
    // aside the path crosses the pickup's cell, whose edge is 0.5 from the centre. At 0.55 it
    // would be near enough by distance but runs through the neighbouring cell.
    const PathCase cases[] = {
        {"straight over it", {0.0f, 0.0f, 0.9f}, {0.0f, 0.0f, -0.9f}, true, true},
        {"0.55 aside", {0.55f, 0.0f, 0.9f}, {0.55f, 0.0f, -0.9f}, true, false},  // the next cell at 0.5
        {"0.45 aside, across cells", {-0.45f, 0.0f, 1.2f}, {-0.45f, 0.0f, -1.2f}, true, true},
        {"0.6 aside, in the next cell", {-0.6f, 0.0f, 0.9f}, {-0.6f, 0.0f, -0.9f}, true, false},
        {"a jump over it", {0.0f, 0.0f, 0.9f}, {0.0f, 0.0f, -0.9f}, false, false},
    };
    for (const PathCase& test : cases) {
        SCOPED_TRACE(test.name);
        PickupScene scene;
        scene.pickups.m_health = 50;
        scene.add("HLTH", kRow, kColumn);
        scene.update(m_level, pickupTestPlayer(kRow, kColumn) + test.from);
        // Guards the case itself: had the start position already collected the pickup, the check
        // after the second update would say nothing about the path.
        EXPECT_EQ(50u, scene.pickups.m_health);
        // Set by hand between the two updates: 0 makes the second position look like the first one
        // after a teleport, so no segment is tested.
        scene.pickups.m_hasPathStart = test.fromKept ? 1 : 0;
        scene.update(m_level, pickupTestPlayer(kRow, kColumn) + test.to);
        EXPECT_EQ(test.collected ? 60u : 50u, scene.pickups.m_health);
    }
}

struct LedgeCase {
    const char* name;
    float pickupFloor;
    float pickupCeiling;
    uint32_t contactDirection;  // of the contact on the pickup's cell
    bool walled;                // the player's cell has a wall towards the pickup
    bool collected;
};

TEST_F(PickupUpdateTest, ReachAcrossALedgeTheSwitchTesterTouched)
{
    // The pickup's cell lies one column right of the player's: the contact
    // on its side 2 (previous column) leads to the player.
    const LedgeCase cases[] = {
        {"a step of 0.5", 0.5f, 3.0f, 2, false, true},
        {"a step of 0.375 with headroom", 0.375f, 3.0f, 2, false, false},
        {"a small step under a low ceiling", 0.25f, 1.2f, 2, false, true},
        {"the contact faces away", 0.5f, 3.0f, 0, false, false},
        {"a wall between", 0.5f, 3.0f, 2, true, false},
        {"a step down", -0.5f, 3.0f, 2, false, false},
    };
    for (const LedgeCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A level per case, because the added block and the walled cell would otherwise carry over
        // into the next one.
        EnemyTestLevel level;
        level.set(kRow, kColumn + 1, level.addBlock(enemyTestBlock(test.pickupFloor, test.pickupCeiling, false)));
        if (test.walled) {
            level.set(kRow, kColumn, ENEMY_WALLED);
        }
        PickupScene scene;
        scene.pickups.m_credits = 0;
        scene.add("CRD2", kRow, kColumn + 1);
        // Cell 5 * 128 + 6 = 646, queued twice on purpose: a repeated contact must not break the
        // update or add the credits again.
        quorvantis::switchContacts().push_back({kRow * 128 + kColumn + 1, test.contactDirection});
        quorvantis::switchContacts().push_back({kRow * 128 + kColumn + 1, test.contactDirection});
        scene.update(level, pickupTestPlayer(kRow, kColumn) + vek::Vector3<float>(0.3f, 0.0f, 0.0f));
        EXPECT_EQ(test.collected ? 200u : 0u, scene.pickups.m_credits);
        // Checked in the refused cases too: contacts are used up by the update even when they
        // collect nothing, so an old touch cannot count in a later frame.
        EXPECT_TRUE(quorvantis::switchContacts().empty()) << "emptied every frame";
    }
}

TEST_F(PickupUpdateTest, PickupsRideLiftsAndAMenuStopsCollectionButNotTheSpin)
{
    const size_t coin = m_scene.add("CRD1", kRow, kColumn);
    const size_t next = m_scene.add("CRD1", kRow, kColumn + 2);
    const size_t health = m_scene.add("HLTH", kRow, kColumn + 4);
    const uint16_t lift = m_level.addBlock(enemyTestBlock(0.0f, 3.0f, false));
    m_level.set(kRow, kColumn + 4, lift);
    m_scene.pickups.m_health = 10;
    // Far from the three pickups, so the updates below move them without collecting.
    vek::Vector3<float> far = pickupTestPlayer(20, 20);

    // Block heights are in 64ths: 2.5 is stored as 160 and the element must come out at y 2.5. The
    // last height, 0.25, stays in force for the player positions further down.
    for (float floor : {1.0f, 2.5f, 0.25f}) {
        (*m_level).m_blocks.m_data[lift].floorHeight = floor * 64.0f;
        m_scene.update(m_level, far);
        EXPECT_FLOAT_EQ(floor, m_scene.item(health).element->getTransform().position.y);
    }
    // Paused: nothing collected on top of them, coins still turn, 45 degrees apart.
    const int64_t time = 3500000000LL;  // 1.5 s into a 2 s turn
    m_scene.update(m_level, pickupTestPlayer(kRow, kColumn), true, time);
    m_scene.update(m_level, pickupTestPlayer(kRow, kColumn + 4, 0.25f), true, time);
    EXPECT_EQ(10u, m_scene.pickups.m_health);
    EXPECT_NE(nullptr, m_scene.item(coin).element);
    // 0.00000018 degrees per nanosecond is 360 degrees in 2 s. The time of 3.5 s is 1.5 s into a
    // turn, which gives 270 degrees; the second coin, at index 1, stands at 315.
    const float base = 1500000000.0f * 0.00000018f;
    EXPECT_NEAR(base, m_scene.item(coin).element->getTransform().rotation.y, 1e-3f);
    EXPECT_NEAR(base + 45.0f, m_scene.item(next).element->getTransform().rotation.y, 1e-3f);
    EXPECT_FLOAT_EQ(0.0f, m_scene.item(health).element->getTransform().rotation.y) << "only coins spin";
    // Unpaused, the player on the lift takes the health.
    m_scene.update(m_level, pickupTestPlayer(kRow, kColumn + 4, 0.25f), false, time);
    EXPECT_EQ(20u, m_scene.pickups.m_health);
}

// Collected pickups first and between the others: the ones left still
// follow their floors, spin and are not collected twice.
TEST_F(PickupUpdateTest, CollectedPickupsAmongTheOthersAreSkipped)
{
    const size_t health = m_scene.add("HLTH", kRow, kColumn);
    const size_t coin = m_scene.add("CRD1", kRow, kColumn + 2);
    // Shares the player's cell with the health, so a single update has to take two pickups, with
    // the coin's entry between them.
    const size_t shield = m_scene.add("SHLD", kRow, kColumn);
    const size_t key = m_scene.add("KEYR", kRow, kColumn + 3);
    // Both cells refer to one block, so a single write to its floor moves the coin and the key
    // together.
    const uint16_t lift = m_level.addBlock(enemyTestBlock(0.0f, 3.0f, false));
    m_level.set(kRow, kColumn + 2, lift);
    m_level.set(kRow, kColumn + 3, lift);
    m_scene.pickups.m_health = 10;
    m_scene.pickups.m_shields = 10;
    m_scene.update(m_level, pickupTestPlayer(kRow, kColumn));
    EXPECT_LT(10u, m_scene.pickups.m_shields);
    EXPECT_EQ(nullptr, m_scene.item(health).element);
    EXPECT_EQ(nullptr, m_scene.item(shield).element);
    EXPECT_EQ(20u, m_scene.pickups.m_health);
    EXPECT_EQ(2u, m_scene.spaceChildren());
    const uint32_t shields = m_scene.pickups.m_shields;
    (*m_level).m_blocks.m_data[lift].floorHeight = 1.5f * 64.0f;
    // The player still stands on the two emptied entries; the update has to step over their null
    // elements and leave the values alone.
    m_scene.update(m_level, pickupTestPlayer(kRow, kColumn), false, 3500000000LL);
    EXPECT_EQ(20u, m_scene.pickups.m_health);
    EXPECT_EQ(shields, m_scene.pickups.m_shields);
    EXPECT_FLOAT_EQ(1.5f, m_scene.item(coin).element->getTransform().position.y);
    EXPECT_FLOAT_EQ(1.5f, m_scene.item(key).element->getTransform().position.y);
    // The phase comes from the index in m_items, which collection does not shift: the coin keeps
    // index 1, so 45 + 270 = 315 degrees.
    EXPECT_NEAR(float(coin & 7) * 45.0f + 1500000000.0f * 0.00000018f,
                m_scene.item(coin).element->getTransform().rotation.y, 1e-3f);
}

TEST_F(PickupUpdateTest, HiddenOutsideTheViewOrOnCellsNotSeen)
{
    const size_t near = m_scene.add("HLTH", kRow, kColumn);
    const size_t far = m_scene.add("SHLD", kRow, kColumn + 10);
    quorvantis::LevelVisibility& visibility = *m_scene.visibility;
    const vek::Vector3<float> player = pickupTestPlayer(20, 20);
    // No stamp: everything shown.
    m_scene.update(m_level, player);
    EXPECT_FALSE(m_scene.item(near).element->isHidden(1));
    EXPECT_FALSE(m_scene.item(far).element->isHidden(1));
    // One plane x <= kColumn + 3 (the others keep everything): the far one is out.
    visibility.frameNumber = 4;
    // Four doubles a, b, c, d per plane, with a point kept while ax + by + cz + d is not negative.
    // (0, 0, 0, 1) gives 1 everywhere and so cuts nothing.
    for (int plane = 0; plane < 6; ++plane) {
        double* p = visibility.viewFrustum + 4 * plane;
        p[0] = p[1] = p[2] = 0.0;
        p[3] = 1.0;
    }
    // Makes -x + 8 >= 0. The near box ends at x 6.0 and passes, the far one starts at about 15.4
    // and is cut.
    visibility.viewFrustum[0] = -1.0;
    visibility.viewFrustum[3] = double(kColumn + 3);
    m_scene.update(m_level, player);
    EXPECT_FALSE(m_scene.item(near).element->isHidden(1));
    EXPECT_TRUE(m_scene.item(far).element->isHidden(1));
    // With cells: only a stamped cell under the box shows it.
    visibility.isValid = 1;
    m_scene.update(m_level, player);
    EXPECT_TRUE(m_scene.item(near).element->isHidden(1));
    // Equal to frameNumber, which is what makes a cell count as seen. Once the frame moves on to 5
    // the same stamp no longer shows the pickup.
    visibility.visibleFrame[kRow * 128 + kColumn + 1] = 4;  // the box reaches 0.5 + 0.5 into it
    m_scene.update(m_level, player);
    EXPECT_FALSE(m_scene.item(near).element->isHidden(1));
    visibility.frameNumber = 5;
    m_scene.update(m_level, player);
    EXPECT_TRUE(m_scene.item(near).element->isHidden(1)) << "an old stamp";
}

#if defined(VEK_TEST_PICKUP_MALLOC_HOOKS)
// Atomic because the hooks run on whichever thread allocates. Relaxed order is enough, as no other
// data is published through these two.
std::atomic<bool> s_counting{false};
std::atomic<uint64_t> s_allocations{0};

// Runs inside the allocator, so it must not allocate; it touches nothing but the two atomics.
void countAllocation(const volatile void*, size_t)
{
    if (s_counting.load(std::memory_order_relaxed)) {
        s_allocations.fetch_add(1, std::memory_order_relaxed);
    }
}

// The hooks are installed as a pair, so frees need a function even though they are not counted.
void ignoreFree(const volatile void*)
{
}
#endif

TEST_F(PickupUpdateTest, AFrameWithoutCollectionAllocatesNothing)
{
#if defined(VEK_TEST_PICKUP_MALLOC_HOOKS)
    // Static, so that repeating the test in one process does not install the hook again and count
    // each allocation twice.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(countAllocation, ignoreFree) != 0;
    ASSERT_TRUE(installed);
    // Five rows of eight, in columns 2, 5 and so on to 23. The first is a coin at (2, 2) under the
    // player, the second a key at (2, 5).
    for (uint32_t i = 0; i < 40; ++i) {
        m_scene.add(i % 2 == 0 ? "CRD3" : "KEYR", 2 + i / 8, 2 + (i % 8) * 3);
    }
    m_scene.pickups.m_keys = 0x4;
    m_scene.pickups.m_credits = 99999;
    m_scene.visibility->frameNumber = 2;
    m_scene.visibility->isValid = 1;
    // Room reserved up front, so the push_back in the counted loop does not grow the list.
    quorvantis::switchContacts().reserve(4);
    const vek::Vector3<float> player = pickupTestPlayer(2, 2);  // on a full coin
    // A first update outside the count, so that one-time allocations are not charged to the steady
    // frames.
    m_scene.update(m_level, player);
    s_allocations = 0;
    s_counting = true;
    for (int frame = 0; frame < 10; ++frame) {
        // Touches the key's cell in each frame, so the ledge check has work to do as well and is
        // covered by the count.
        quorvantis::switchContacts().push_back({2 * 128 + 5, 2});
        m_scene.update(m_level, player, false, kTime + frame * 16000000LL);
    }
    // Stopped before the checks, since the test framework may allocate.
    s_counting = false;
    EXPECT_EQ(0u, s_allocations.load());
    EXPECT_EQ(40u, m_scene.spaceChildren());
#else
    GTEST_SKIP() << "allocations are counted in the sanitizer build";
#endif
}

}  // namespace test_pickup_update
