// Block activation with the player's keys, the level's callbacks and the
// collision filter.
#include "game/play/quorvantis_doors_and_keys.h"

#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/level/quorvantis_gld_format.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/play/quorvantis_level_link.h"
#include "game/play/quorvantis_pickup_table.h"
#include "game/sound/quorvantis_sound_effects.h"
#include "vek_common/physics/vek_i_collision_3d_attribute.h"

namespace quorvantis {

namespace {

constexpr int64_t kMessageNs = 2000000000LL;
constexpr uint32_t kKeyCount = 4;
constexpr uint32_t kFirstSideFace = 2;
constexpr uint32_t kLastSideFace = 5;
constexpr uint32_t kLowWallContact = 1;

int64_t gameTime()
{
    // Without a registered frame the clock counts as 0, so a message set then expires at two
    // seconds of play time.
    const FrameLink* link = frameLink();
    return link != nullptr ? *link->m_gameTime : 0;
}

bool inPlay(const FrameLink* p_link)
{
    return p_link != nullptr && *p_link->m_gameState == kGameStatePlay;
}

void showMessage(Pickups& p_pickups, const char* p_format, const char* p_label)
{
    p_pickups.m_message.assignFormat(p_format, p_label);
    p_pickups.m_messageUntil = gameTime() + kMessageNs;
}

}  // namespace

// Passes the held keys to the level's trigger, then translates its packed answer into a message
// and into keys taken from the player. Without a level it returns 0 and changes nothing.
uint32_t activateBlock(Pickups& p_pickups, uint32_t p_cell, uint32_t p_face, bool_t p_used, bool_t p_stepped)
{
    GLDLevel* level = currentLevel();
    if (level == nullptr) {
        return 0;
    }
    // Only the four key bits go in, and only the three result bytes are kept.
    const uint32_t result = level->fireTrigger(p_cell, p_face, uint8_t(p_pickups.m_keys & 0x0Fu), p_used, p_stepped) &
                            0xFFFFFFu;
    const uint32_t missing = (result >> 8) & 0xFFu;
    // The missing key counts from 1, so a result of 0x0200 means key 2 and selects the kind after
    // green. This relies on the key kinds being consecutive in the enumeration.
    if (missing >= 1 && missing <= kKeyCount) {
        showMessage(p_pickups, "%s required", pickupKindLabel(PickupKindEnum(PICKUP_KIND_GREEN_KEY + missing - 1)));
    } else if (missing > kKeyCount) {
        showMessage(p_pickups, "%s", "Locked");
    }
    const uint32_t used = result & 0xFFu;
    // A used byte of 0x05 takes keys 0 and 2. Each message replaces the one before, so the highest
    // key used is the one the player reads.
    for (uint32_t key = 0; key < kKeyCount; ++key) {
        if ((used & (1u << key)) != 0) {
            const PickupKindEnum kind = PickupKindEnum(PICKUP_KIND_GREEN_KEY + key);
            setPickupValue(p_pickups, kind, 0);
            showMessage(p_pickups, "%s used", pickupKindLabel(kind));
        }
    }
    return result;
}

void onLevelSoundKind(int32_t p_kind)
{
    // A negative kind would turn into a huge unsigned number in the conversion, so it is dropped
    // first.
    if (p_kind >= 0) {
        onLevelSound(uint32_t(p_kind));
    }
}

void onLevelEffect(GLDMapBlock*, GLDEffect* p_effect, int32_t)
{
    const FrameLink* link = frameLink();
    // inPlay also rejects a null link, which is why the cases below can dereference it freely.
    if (p_effect == nullptr || !inPlay(link)) {
        return;
    }
    switch (p_effect->type) {
    case EFFECT_TYPE_TELEPORT:
        // The first request wins: its destination stays in place until the flag is cleared, even
        // if another teleport fires in the same frame.
        if (!*link->m_teleportRequested) {
            *link->m_teleportRequested = true;
            *link->m_teleportDestination = vek::Vector2<float>(p_effect->teleportX, p_effect->teleportZ);
        }
        break;
    case EFFECT_TYPE_ACTIVE_ENEMY:
        if (link->m_enemyEncounter != nullptr) {
            link->m_enemyEncounter->wakeTagged(p_effect->id, *link->m_gameTime, p_effect->waitTime);
        }
        break;
    case EFFECT_TYPE_END_LEVEL:
        *link->m_exitReached = true;
        break;
    default:
        break;
    }
}

// Answers 1 to keep a contact and 0 to drop it. For the switch tester the call also has side
// effects, since touching a block can open it and use up keys.
bool_t collisionFilter(vek::IElement3D<float>*, vek::IElement3D<float>*, vek::ICollision3DAttribute<float>* p_collision,
                       vek::IRigidBody3DAttribute<float>*, vek::IGridSceneStage3D<float>*,
                       vek::ICollision3DAttribute<float>*, vek::IRigidBody3DAttribute<float>*, uint32_t p_cell,
                       uint32_t p_face, uint32_t p_contactKind, const vek::Vector3<float>&, float)
{
    // With no level or no named hull there is nothing to decide, so the contact is kept.
    if (currentLevel() == nullptr || p_collision == nullptr) {
        return 1;
    }
    const vek::String& name = p_collision->getEventString();
    if (name == kPlayerHullName) {
        return p_face >= kFirstSideFace ? 1 : 0;
    }
    if (name == kSwitchTesterHullName) {
        const FrameLink* link = frameLink();
        if (inPlay(link)) {
            // Both flags are 0, so mere touch does not allow supply terminals or teleports. The
            // face is not filtered here, unlike in the recording below.
            activateBlock(*link->m_pickups, p_cell, p_face, 0, 0);
        }
        // Recording does not depend on the play state. Faces 2 to 5 become directions 0 to 3, so
        // face 4 is stored as 2, the previous column. Repeated contacts with one wall are stored
        // repeatedly.
        if (p_contactKind == kLowWallContact && p_face >= kFirstSideFace && p_face <= kLastSideFace) {
            switchContacts().push_back(SwitchContact{p_cell, p_face - kFirstSideFace});
        }
    }
    return 1;
}

}  // namespace quorvantis
