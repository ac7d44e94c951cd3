// The key of the campaign checkpoint's digest.
//
// The digest catches damaged files and casual edits; it protects nothing:
// the default key ships inside every copy of the game, so anyone can
// compute a valid digest. The key is a setting, not a secret of the
// program: QUORVANTIS_CHECKPOINT_KEY (64 hexadecimal digits) replaces the
// default, and saves written under the default read on every install.
#ifndef GAME_PERSISTENCE_QUORVANTIS_CHECKPOINT_KEY_H
#define GAME_PERSISTENCE_QUORVANTIS_CHECKPOINT_KEY_H

#include <cstdint>

namespace quorvantis {

inline constexpr uint32_t kCheckpointKeySize = 32;

inline constexpr uint8_t kDefaultCheckpointKey[kCheckpointKeySize] = {
    0x51, 0x52, 0x56, 0x2d, 0x63, 0x61, 0x6d, 0x70, 0x61, 0x69, 0x67, 0x6e, 0x2d, 0x63, 0x68, 0x65,
    0x63, 0x6b, 0x70, 0x6f, 0x69, 0x6e, 0x74, 0x2d, 0x6b, 0x65, 0x79, 0x2d, 0x30, 0x30, 0x30, 0x31,
};

inline constexpr const char* kCheckpointKeyVariable = "QUORVANTIS_CHECKPOINT_KEY";

// The key in force: the variable's when it holds exactly 64 hexadecimal
// digits (either case), else the default; any other value of the variable
// is logged as a warning (never the value itself).
void getCheckpointKey(uint8_t p_key[kCheckpointKeySize]);

}  // namespace quorvantis

#endif
