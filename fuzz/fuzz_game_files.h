// The input layout of the game-files fuzz target, which its seed writer
// shares: the first byte (modulo the count) picks the file, the rest is
// its content. A model is given as the payload of its vbf container, which
// the target puts in front (with the payload's checksum), so that changed
// bytes reach the reader; an enemy model's second byte (modulo the slot
// count) picks its slot, and its payload is the bytes after it.
#ifndef VEK_FUZZ_GAME_FILES_H
#define VEK_FUZZ_GAME_FILES_H

#include <cstdint>

namespace vek_fuzz {

enum GameFileKind : uint8_t {
    GAME_FILE_SETTINGS = 0,           // "settings.xml"
    GAME_FILE_CHECKPOINT = 1,         // "campaign.sav" as it is
    GAME_FILE_SIGNED_CHECKPOINT = 2,  // "campaign.sav" with its digest appended
    GAME_FILE_PICKUP_MODEL = 3,       // a "gfx/pickups/" model
    GAME_FILE_ENEMY_MODEL = 4,        // an enemy model of a slot
    GAME_FILE_KINDS = 5,
};

}  // namespace vek_fuzz

#endif
