// The per-frame step of the level's pickups: floors, visibility, the coins'
// spin and collection.
#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/level/quorvantis_level_visibility.h"
#include "game/play/quorvantis_level_link.h"
#include "game/play/quorvantis_level_pickups.h"
#include "game/sound/quorvantis_sound_effects.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"

#include <algorithm>
#include <cmath>

namespace quorvantis {

namespace {

// Places each remaining pickup on its cell's floor, hides those out of view, turns the coins and
// hands over what the player reaches. Reach is tested at the player's position, then at the
// nearest point of the path walked since the last call, and last across ledges reported as switch
// contacts. A taken pickup keeps its slot in m_items with a null element, which later calls skip.
// The path start lives in Pickups between calls, and the shared contact list is emptied at the end
// of each call.
constexpr int64_t kMessageNs = 2000000000LL;
constexpr int64_t kCoinTurnNs = 2000000000LL;
constexpr uint32_t kPickupSound = 5;
constexpr float kReachSquared = 0.3136f;  // 0.56 squared
constexpr float kReachHeight = 0.35f;
constexpr float kEyeToFeet = 0.5f;
constexpr float kStepUp = 0.375f;

// Errs on the side of showing: with no visibility frame yet or an empty box the pickup stays
// visible. Otherwise the frustum can reject it, and the visible cells are consulted only when
// their data is valid.
[[gnu::always_inline]] inline bool isShown(const LevelVisibility& p_visibility, const ViewFrustumCorners& p_frustum,
                                           const BoundingBox& p_box)
{
    if (p_visibility.frameNumber == 0 || isBoundingBoxEmpty(p_box)) {
        return true;
    }
    if (p_frustum.isBoxOutside(p_box)) {
        return false;
    }
    return p_visibility.isValid == 0 || isBoxOnVisibleCell(p_visibility, p_box);
}

bool reachesDirectly(const LevelPickup& p_pickup, const vek::Vector3<float>& p_position, uint32_t p_playerCell,
                     const vek::Vector3<float>& p_player)
{
    // Distance alone is not enough: a pickup just over a cell border is refused here, even within
    // 0.56.
    if (p_pickup.cell != p_playerCell) {
        return false;
    }
    const float dx = p_player.x - p_position.x;
    const float dz = p_player.z - p_position.z;
    // The player's y is lowered by 0.5 before the heights are compared, so a player at 1.5 is
    // level with a pickup at 1.0 and reaches it up to 0.35 higher or lower.
    return dx * dx + dz * dz <= kReachSquared && std::fabs(p_player.y - kEyeToFeet - p_position.y) <= kReachHeight;
}

// The point of the player's path this frame, from p_from to p_to, nearest
// to p_position across the floor.
vek::Vector3<float> nearestOnPath(const vek::Vector3<float>& p_from, const vek::Vector3<float>& p_to,
                                  const vek::Vector3<float>& p_position)
{
    const float dx = p_to.x - p_from.x;
    const float dz = p_to.z - p_from.z;
    const float length = dx * dx + dz * dz;
    // Without horizontal movement there is no direction to project on, and the division below
    // would be by zero.
    if (!(length > 0.0f)) {
        return p_to;
    }
    // Projects the pickup onto the path as a fraction of its length. From x 0 to x 2, a pickup at
    // x 0.5 gives 0.25; the clamp keeps points beyond the ends on the path.
    const float along = ((p_position.x - p_from.x) * dx + (p_position.z - p_from.z) * dz) / length;
    const float t = std::clamp(along, 0.0f, 1.0f);
    return p_from + (p_to - p_from) * t;
}

// A pickup on a ledge the switch tester touched from the player's cell.
[[gnu::noinline]] bool reachesAcrossLedge(const GLDLevel& p_level, const std::vector<SwitchContact>& p_contacts,
                                          const LevelPickup& p_pickup, uint32_t p_playerCell)
{
    for (const SwitchContact& contact : p_contacts) {
        if (contact.cell != p_pickup.cell || contact.direction > 3 ||
            gldNeighbourCell(contact.cell, contact.direction) != p_playerCell) {
            continue;
        }
        if (!gldHasPassage(p_level, contact.cell, contact.direction)) {
            continue;
        }
        const GLDMapBlock& pickupBlock = *gldOpenBlock(p_level, contact.cell);
        const GLDMapBlock& playerBlock = *gldOpenBlock(p_level, p_playerCell);
        const float step = (pickupBlock.floorHeight - playerBlock.floorHeight) / 64.0f;
        const float headroom =
            (std::min(pickupBlock.ceilingHeight, playerBlock.ceilingHeight) - pickupBlock.floorHeight) / 64.0f;
        // Accepts only a higher floor that is hard to walk onto: a step above 0.375, or under 1.0
        // of headroom. A rise of 24 units is exactly 0.375, so with full headroom it is left to
        // the direct test.
        if (step > 0.0f && headroom > 0.0f && (step > kStepUp || headroom + 0.002f < 1.0f)) {
            return true;
        }
    }
    return false;
}

// Gives the pickup to the player unless the value is full; true when taken.
[[gnu::noinline]] bool collect(Pickups& p_pickups, const LevelPickup& p_pickup, int64_t p_gameTime)
{
    const PickupKindEnum kind = p_pickup.definition->kind;
    const uint32_t value = pickupValue(p_pickups, kind);
    const uint32_t maximum = pickupKindMaximum(kind);
    // Comparing first keeps maximum - value from wrapping when the value is already at or over its
    // limit. With 99950 credits a 100 coin adds 49, and a key already held adds 0, so the pickup
    // stays in the level.
    const uint32_t added = value < maximum ? std::min(p_pickup.definition->amount, maximum - value) : 0;
    if (added == 0) {
        return false;
    }
    setPickupValue(p_pickups, kind, value + added);
    // Relies on the enum order, in which the counted kinds come before the keys.
    if (kind <= PICKUP_KIND_CREDITS) {
        p_pickups.m_message.assignFormat("%s +%u", pickupKindLabel(kind), added);
    } else {
        p_pickups.m_message.assignFormat("Collected %s", pickupKindLabel(kind));
    }
    p_pickups.m_messageUntil = p_gameTime + kMessageNs;
    VEK_LOG_INFO("%s", p_pickups.m_message.getData());
    return true;
}

}  // namespace

void updatePickups(Pickups& p_pickups, const GLDLevel& p_level, vek::IElement3D<float>* p_space,
                   const vek::Vector3<float>& p_playerPosition, bool_t p_paused, int64_t p_gameTime,
                   const LevelVisibility& p_visibility)
{
    const uint32_t playerCell = gldCellOfPosition(p_playerPosition.x, p_playerPosition.z);
    // The first call has no earlier position, so the path is a single point and moved is false.
    const vek::Vector3<float> pathStart = p_pickups.m_hasPathStart ? p_pickups.m_pathStart : p_playerPosition;
    p_pickups.m_pathStart = p_playerPosition;
    p_pickups.m_hasPathStart = 1;
    const bool moved = pathStart.x != p_playerPosition.x || pathStart.z != p_playerPosition.z;
    std::vector<SwitchContact>& contacts = switchContacts();
    const bool ledges = playerCell != GLD_NO_CELL && !contacts.empty();
    // One turn takes 2 seconds: 2000000000 * 0.00000018 is 360 degrees, and half a second gives
    // 90. Taking the remainder first keeps the value small enough for a float.
    const float coinBase = float(double(p_gameTime % kCoinTurnNs) * 0.00000018);
    const ViewFrustumCorners frustum(p_visibility);
    LevelPickup* items = p_pickups.m_items.m_data;
    const size_t count = p_pickups.m_items.getSize();
    // The next pickup's transform is looked up before this one's tests, so
    // that the lookup does not wait on their branches; the element after it
    // is reached through its interfaces one pickup earlier still.
    vek::Transform3D<float>* nextTransform =
        count > 0 && items[0].element != nullptr ? &items[0].element->getMutableTransform() : nullptr;
    vek::IElement3D<float>* following = count > 1 ? items[1].element : nullptr;
    vek::IElement* hiddenNext = count > 0 ? items[0].element : nullptr;
    for (size_t i = 0; i < count; ++i) {
        LevelPickup& pickup = items[i];
        vek::Transform3D<float>* current = nextTransform;
        vek::IElement3D<float>* const next = following;
        vek::IElement* const hidden = hiddenNext;
        // Each pass starts with nextTransform and hiddenNext for item i and following for item i +
        // 1. They must be advanced before the first continue, or a skipped slot would leave later
        // items paired with the wrong element.
        hiddenNext = next;
        following = i + 2 < count ? items[i + 2].element : nullptr;
        nextTransform = next != nullptr ? &next->getMutableTransform() : nullptr;
        if (current == nullptr) {
            continue;
        }
        vek::Transform3D<float>& transform = *current;
        // Read whole before the floor is written: a wide load right after the
        // narrow store of y would stall on store forwarding.
        vek::Vector3<float> position = transform.position;
        const GLDMapBlock* block = p_level.m_grid != nullptr ? gldBlockOfCell(p_level, pickup.cell) : nullptr;
        // Moves the pickup along with a floor whose height has changed; heights are in 64ths, so
        // 96 becomes 1.5.
        if (block != nullptr) {
            position.y = block->floorHeight / 64.0f;
            transform.position.y = position.y;
        }
        const BoundingBox box{position + pickup.boundsMin, position + pickup.boundsMax};
        const bool shown = isShown(p_visibility, frustum, box);
        hidden->setHidden(shown ? 0 : 1);
        if (shown && pickup.definition->kind == PICKUP_KIND_CREDITS) {
            // Offsets coins by their index in steps of 45 degrees, so item 3 runs 135 ahead of
            // item 0.
            transform.rotation.y = float(i & 7) * 45.0f + coinBase;
        }
        // Pausing stops collection only; the floor height and visibility above are still brought
        // up to date.
        if (p_paused) {
            continue;
        }
        bool reached = reachesDirectly(pickup, position, playerCell, p_playerPosition);
        if (!reached && moved) {
            const vek::Vector3<float> nearest = nearestOnPath(pathStart, p_playerPosition, position);
            // The cell is taken from the nearest path point, so a pickup in a cell crossed within
            // one frame still counts.
            reached = reachesDirectly(pickup, position, gldCellOfPosition(nearest.x, nearest.z), nearest);
        }
        if (!reached && !(ledges && reachesAcrossLedge(p_level, contacts, pickup, playerCell))) {
            continue;
        }
        if (collect(p_pickups, pickup, p_gameTime)) {
            if (p_space != nullptr) {
                p_space->remove(pickup.element);
            }
            // The slot is kept and only its element cleared, so the indices of the other items,
            // and with them the coin angles, do not shift.
            pickup.element = nullptr;
            playSoundEffect(kPickupSound);
        }
    }
    // Also runs while paused, so old contacts cannot trigger a ledge pickup in a later call.
    contacts.clear();
}

}  // namespace quorvantis
