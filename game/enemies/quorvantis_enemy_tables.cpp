/*
 * Holds the constant data from which enemies, their bolts and their models are set up, plus the
 * lookup from a kind's code to its model slot. Rows are positional, so their values must follow
 * the field order of the structs.
 */
#include "game/enemies/quorvantis_enemy_tables.h"

#include <cstring>

namespace quorvantis {

// In the first row, range 640 is 10 units and long range 832 is 13. The flags 0x15 of WALK combine
// all three named bits.
const EnemyKind kEnemyKinds[kEnemyKindCount] = {
    {"CYB1", 6, 2000, 640, 65, 21, 4, 3, 6, 0x00, 0, 16, 19, 17, 0, 832, 6},
    {"CYB2", 20, 3000, 512, 68, 25, 4, 6, 6, 0x00, 0, 16, 20, 17, 0, 0, 6},
    {"WALK", 30, 5000, 640, 88, 33, 6, 5, 3, 0x15, 1, 18, 24, 0, 0, 0, 7},
    {"TERM", 15, 3500, 1500, 75, 25, 4, 5, 5, 0x05, 2, 18, 24, 0, 0, 0, 7},
    {"ALN1", 235, 6000, 640, 76, 25, 4, 6, 15, 0x05, 3, 4, 3, 0, 0, 0, 9},
    {"EYE1", 12, 1000, 500, 85, 26, 2, 8, 8, 0x02, 0, 0, 25, 0, 1, 0, 7},
    {"KONG", 54, 4500, 512, 82, 29, 3, 7, 7, 0x01, 6, 6, 8, 7, 0, 0, 10},
    {"SPID", 126, 6000, 512, 74, 38, 5, 7, 7, 0x01, 9, 18, 24, 0, 0, 0, 10},
    {"SKUL", 65, 2500, 800, 60, 28, 2, 5, 8, 0x02, 0, 0, 25, 0, 1, 0, 8},
    {"ALN2", 640, 25000, 1280, 80, 40, 3, 10, 8, 0x04, 5, 4, 5, 0, 0, 0, 8},
    {"DEV2", 500, 10000, 1280, 90, 40, 5, 10, 6, 0x04, 11, 14, 13, 15, 0, 0, 8},
    {"DEV1", 108, 3500, 512, 68, 25, 4, 8, 7, 0x04, 10, 14, 12, 15, 0, 0, 10},
};

// The first bolt reaches 20 units; its speed rises 3, 6, 9, 12 and tops out at 9.375 units per
// second.
const BoltKind kBoltKinds[kBoltKindCount] = {
    {1280, 3, 3, 12, 5, 1, 27},  {1280, 4, 4, 20, 8, 3, 21},   {768, 4, 3, 20, 12, 9, 22},
    {192, 4, 3, 10, 13, 5, 28},  {1280, 1, 5, 25, 15, 23, 23}, {8192, 6, 2, 20, 16, 72, 29},
    {8192, 2, 1, 7, 6, 3, 0},    {960, 2, 2, 5, 8, 7, 23},     {1280, 2, 1, 6, 10, 12, 21},
    {320, 2, 2, 8, 7, 4, 0},     {8192, 2, 2, 6, 7, 4, 22},
};

// populateFromLevel casts a row's index to ModelSlot, so this order and that enum must agree.
const EnemyModelSlotInfo kEnemyModelSlots[kEnemyModelSlotCount] = {
    {"Enemy01", "pickups", false}, {"SKUL", "enemies", true},  {"CYB2", "enemies", false},
    {"TERM", "enemies", false},    {"WALK", "enemies", true},  {"EYE1", "enemies", true},
    {"KONG", "enemies", false},    {"SPID", "enemies", true},  {"ALN1", "enemies", false},
    {"ALN2", "enemies", false},    {"DEV1", "enemies", false}, {"DEV2", "enemies", false},
};

// Starts at 1 because slot 0 is the fallback. CYB1 has no row here and therefore gets it.
uint32_t enemyModelSlotOfCode(const char* p_code)
{
    for (uint32_t slot = 1; slot < kEnemyModelSlotCount; ++slot) {
        if (std::strcmp(kEnemyModelSlots[slot].m_name, p_code) == 0) {
            return slot;
        }
    }
    return 0;
}

// The names the rigging tool gives the takes and bones of its exports.
const EnemyRigNames kEnemyRigNames = {"Take 001", "Rig:Hips", "Rig:LeftHand"};

}  // namespace quorvantis
