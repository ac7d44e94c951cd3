// The campaign checkpoint "campaign.sav": the player's progress as a small
// binary file ("QRV", format byte 4, little-endian 32-bit fields, level
// records, an HMAC-SHA1 trailer), its reader and encoder.
#ifndef GAME_PERSISTENCE_QUORVANTIS_CHECKPOINT_H
#define GAME_PERSISTENCE_QUORVANTIS_CHECKPOINT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvantis {

inline constexpr uint32_t kCampaignLevelCount = 20;
inline constexpr uint32_t kCheckpointDigestSize = 20;
// A file is at most this long; the reader reads one byte more to tell.
inline constexpr size_t kCheckpointMaximumSize = 4095;

// The player's state when a level was entered; m_level 0 is an empty slot.
struct LevelStartState {
    uint32_t m_level = 0;
    uint32_t m_health = 0;
    uint32_t m_shields = 0;
    uint32_t m_energy = 0;
    uint32_t m_credits = 0;
    uint32_t m_score = 0;
    uint32_t m_ownedWeapons = 1;  // bit i: weapon slot i
    uint32_t m_selectedWeapon = 0;
    uint32_t m_boostedWeapons = 0;

    bool operator==(const LevelStartState& p_other) const = default;
};

// Slot k holds the starting state of level k + 1. A plain value.
struct CampaignCheckpoint {
    LevelStartState m_levels[kCampaignLevelCount];
    uint32_t m_highestUnlockedLevel = 1;
    uint32_t m_currentLevel = 0;  // 0: none
    bool_t m_campaignComplete = 0;

    bool operator==(const CampaignCheckpoint& p_other) const = default;
};

enum class CheckpointStatus : int32_t {
    Absent = 0,       // no checkpoint file
    Loaded = 1,       // read and accepted; the record was replaced
    Damaged = 2,      // the file exists but was rejected
    Unavailable = 3,  // no path, or the file cannot be opened or read
};

// The new-game starting state of level 1.
inline constexpr uint32_t kNewGameHealth = 75;
inline constexpr uint32_t kNewGameShields = 75;
inline constexpr uint32_t kNewGameEnergy = 1000;

// Highest unlocked level 1, current level 0, not complete, level 1's slot
// holding the new-game starting state, every other slot empty.
CampaignCheckpoint makeFreshCampaign();

// HMAC-SHA1 under the checkpoint key of p_length bytes.
void computeCheckpointDigest(const uint8_t* p_data, size_t p_length, uint8_t p_digest[kCheckpointDigestSize]);

// Reads the file; the record is replaced only for Loaded. Never logs.
CheckpointStatus readCampaignCheckpoint(const vek::String& p_path, CampaignCheckpoint& p_checkpoint);

// The checks of the file's content (magic, digest, body) on bytes in
// memory: true with the record filled, or false with it untouched.
bool decodeCampaignCheckpoint(const uint8_t* p_data, size_t p_length, CampaignCheckpoint& p_checkpoint);

// The whole file content, records in level order. Checks nothing.
std::vector<uint8_t> encodeCampaignCheckpoint(const CampaignCheckpoint& p_checkpoint);

// The rule every filled slot of a loaded checkpoint must meet before the
// game uses it (the score is free): health 1 to 100, shields at most 100,
// energy at most 9999, credits at most 99999, owned weapons at most 63 with
// bit 0, boosts only on owned weapons and never on weapon 3, the selected
// weapon at most 5 and owned.
bool isLevelStartStateUsable(const LevelStartState& p_state);
// Whether every filled slot is usable.
bool isCampaignCheckpointUsable(const CampaignCheckpoint& p_checkpoint);

}  // namespace quorvantis

#endif
