// The combat sprites carried inside the program (tools/gen_combat_sprites.py):
// one zlib stream of a 256-entry RGB palette, 512 x 384 palette indices and
// the 512 x 384 opacity mask (least significant bit first).
#ifndef GAME_COMBAT_QUORVANTIS_COMBAT_SPRITES_DATA_H
#define GAME_COMBAT_QUORVANTIS_COMBAT_SPRITES_DATA_H

#include <cstddef>
#include <cstdint>

namespace quorvantis {

inline constexpr uint32_t kCombatSpritesWidth = 512;
inline constexpr uint32_t kCombatSpritesHeight = 384;
extern const size_t kCombatSpritesInflatedSize;
extern const size_t kCombatSpritesStreamSize;
extern const uint8_t kCombatSpritesStream[];

}  // namespace quorvantis

#endif
