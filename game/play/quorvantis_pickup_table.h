// The kinds of pickups a level holds, what each gives, and the player's
// value of each kind.
#ifndef GAME_PLAY_QUORVANTIS_PICKUP_TABLE_H
#define GAME_PLAY_QUORVANTIS_PICKUP_TABLE_H

#include "game/support/quorvantis_pickups.h"

#include <cstdint>

namespace quorvantis {

enum PickupKindEnum : uint32_t {
    PICKUP_KIND_HEALTH = 0,
    PICKUP_KIND_SHIELDS = 1,
    PICKUP_KIND_ENERGY = 2,
    PICKUP_KIND_CREDITS = 3,
    PICKUP_KIND_GREEN_KEY = 4,
    PICKUP_KIND_YELLOW_KEY = 5,
    PICKUP_KIND_RED_KEY = 6,
    PICKUP_KIND_BLUE_KEY = 7,
};
inline constexpr uint32_t kPickupKindCount = 8;

// The pickup models below "gfx/pickups/" (".v3d" files).
enum PickupModelEnum : uint32_t {
    PICKUP_MODEL_HEALTH = 0,
    PICKUP_MODEL_SHIELDS,
    PICKUP_MODEL_ENERGY,
    PICKUP_MODEL_CREDITS,
    PICKUP_MODEL_KEY_GREEN,
    PICKUP_MODEL_KEY_YELLOW,
    PICKUP_MODEL_KEY_RED,
    PICKUP_MODEL_KEY_BLUE,
    PICKUP_MODEL_ENERGY_LARGE,
    PICKUP_MODEL_COUNT
};
extern const char* const pickupModelNames[PICKUP_MODEL_COUNT];

// One row of the definition table; a level object is a pickup when its
// name equals a row's name exactly.
struct PickupDefinition {
    const char* name;
    PickupKindEnum kind;
    uint32_t amount;
    uint32_t tint;  // coins: 1 red, 2 green, 3 blue; 0 the model's colours
    PickupModelEnum model;
};
inline constexpr uint32_t kPickupDefinitionCount = 12;
extern const PickupDefinition pickupDefinitions[kPickupDefinitionCount];

// The coin tints 1 to 3 (RGBA), at index tint - 1.
inline constexpr uint32_t kCoinTintCount = 3;
extern const float coinTintColours[kCoinTintCount][4];

// The row named exactly p_name, or null.
const PickupDefinition* findPickupDefinition(const vek::String& p_name);

// The largest value collection may reach, and the label of messages.
uint32_t pickupKindMaximum(PickupKindEnum p_kind);
const char* pickupKindLabel(PickupKindEnum p_kind);

// The player's value of a kind (keys 0 or 1), and setting it.
uint32_t pickupValue(const Pickups& p_pickups, PickupKindEnum p_kind);
void setPickupValue(Pickups& p_pickups, PickupKindEnum p_kind, uint32_t p_value);

}  // namespace quorvantis

#endif
