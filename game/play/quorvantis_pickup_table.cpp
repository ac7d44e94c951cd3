// The pickup definitions and the player's values by kind.
#include "game/play/quorvantis_pickup_table.h"

namespace quorvantis {

// Holds the fixed pickup data and maps a pickup kind to the field of Pickups that stores its
// value. A level object's name selects a definition row, and the kind in that row then selects the
// limit, the label and the stored value. Health, shields, energy and credits are plain numbers,
// while the four keys share the bits of m_keys. The model names and the kind rows are indexed by
// enum value, so their order must follow the enums.
const char* const pickupModelNames[PICKUP_MODEL_COUNT] = {"health",    "shields",    "energy",
                                                          "credits",   "key_green",  "key_yellow",
                                                          "key_red",   "key_blue",   "energy_large"};

const PickupDefinition pickupDefinitions[kPickupDefinitionCount] = {
    {"HLTH", PICKUP_KIND_HEALTH, 10, 0, PICKUP_MODEL_HEALTH},
    {"SHLD", PICKUP_KIND_SHIELDS, 10, 0, PICKUP_MODEL_SHIELDS},
    {"NRG1", PICKUP_KIND_ENERGY, 150, 0, PICKUP_MODEL_ENERGY},
    {"NRG2", PICKUP_KIND_ENERGY, 600, 0, PICKUP_MODEL_ENERGY_LARGE},
    {"CRD1", PICKUP_KIND_CREDITS, 100, 1, PICKUP_MODEL_CREDITS},
    {"CRD2", PICKUP_KIND_CREDITS, 200, 0, PICKUP_MODEL_CREDITS},
    {"CRD3", PICKUP_KIND_CREDITS, 500, 2, PICKUP_MODEL_CREDITS},
    {"CRD4", PICKUP_KIND_CREDITS, 1000, 3, PICKUP_MODEL_CREDITS},
    {"KEYG", PICKUP_KIND_GREEN_KEY, 1, 0, PICKUP_MODEL_KEY_GREEN},
    {"KEYY", PICKUP_KIND_YELLOW_KEY, 1, 0, PICKUP_MODEL_KEY_YELLOW},
    {"KEYR", PICKUP_KIND_RED_KEY, 1, 0, PICKUP_MODEL_KEY_RED},
    {"KEYB", PICKUP_KIND_BLUE_KEY, 1, 0, PICKUP_MODEL_KEY_BLUE},
};

// Tint 0 has no row here, so it must be ruled out before 1 is subtracted, or the uint32_t index
// wraps.
const float coinTintColours[kCoinTintCount][4] = {
    {0.82f, 0.08f, 0.14f, 1.0f},
    {0.1f, 0.66f, 0.27f, 1.0f},
    {0.09f, 0.38f, 0.9f, 1.0f},
};

namespace {

struct KindRow {
    uint32_t maximum;
    const char* label;
};

const KindRow kindRows[kPickupKindCount] = {
    {kMaximumHealth, "Health"}, {kMaximumShields, "Shields"}, {kMaximumEnergy, "Energy"},
    {99999, "Credits"},         {1, "Green key"},             {1, "Yellow key"},
    {1, "Red key"},             {1, "Blue key"},
};

// Valid for key kinds only, since a lower kind would wrap to a huge shift. Green gives 1, yellow
// 2, red 4 and blue 8.
uint8_t keyBit(PickupKindEnum p_kind)
{
    return uint8_t(1u << (p_kind - PICKUP_KIND_GREEN_KEY));
}

}  // namespace

const PickupDefinition* findPickupDefinition(const vek::String& p_name)
{
    for (const PickupDefinition& row : pickupDefinitions) {
        if (p_name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

uint32_t pickupKindMaximum(PickupKindEnum p_kind)
{
    // An unknown kind has a maximum of 0, so collect finds no room and leaves the pickup where it
    // is.
    return p_kind < kPickupKindCount ? kindRows[p_kind].maximum : 0;
}

const char* pickupKindLabel(PickupKindEnum p_kind)
{
    return p_kind < kPickupKindCount ? kindRows[p_kind].label : "";
}

uint32_t pickupValue(const Pickups& p_pickups, PickupKindEnum p_kind)
{
    switch (p_kind) {
    case PICKUP_KIND_HEALTH:
        return p_pickups.m_health;
    case PICKUP_KIND_SHIELDS:
        return p_pickups.m_shields;
    case PICKUP_KIND_ENERGY:
        return p_pickups.m_energy;
    case PICKUP_KIND_CREDITS:
        return p_pickups.m_credits;
    default:
        // The range test comes first, so keyBit is not called for a value past the last kind,
        // which reads as 0.
        return p_kind < kPickupKindCount && (p_pickups.m_keys & keyBit(p_kind)) != 0 ? 1 : 0;
    }
}

void setPickupValue(Pickups& p_pickups, PickupKindEnum p_kind, uint32_t p_value)
{
    switch (p_kind) {
    case PICKUP_KIND_HEALTH:
        p_pickups.m_health = p_value;
        break;
    case PICKUP_KIND_SHIELDS:
        p_pickups.m_shields = p_value;
        break;
    case PICKUP_KIND_ENERGY:
        p_pickups.m_energy = p_value;
        break;
    case PICKUP_KIND_CREDITS:
        p_pickups.m_credits = p_value;
        break;
    default:
        // Nonzero sets the key's bit and 0 clears it, leaving the other keys alone: m_keys 5 with
        // yellow set becomes 7.
        if (p_kind < kPickupKindCount) {
            p_pickups.m_keys = uint8_t(p_value != 0 ? p_pickups.m_keys | keyBit(p_kind)
                                                    : p_pickups.m_keys & ~keyBit(p_kind));
        }
        break;
    }
}

}  // namespace quorvantis
