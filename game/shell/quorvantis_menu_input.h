// The use key's activation of the block in front of the player, which the
// menu input turns into the supply terminal's menu.
#ifndef GAME_SHELL_QUORVANTIS_MENU_INPUT_H
#define GAME_SHELL_QUORVANTIS_MENU_INPUT_H

#include "game/support/quorvantis_pickups.h"
#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace quorvantis {

// Activates a level block: the 3-byte result in the low 24 bits (byte 0 the
// keys used, byte 1 the missing key, byte 2 the supply terminal's kind).
typedef uint32_t (*BlockActivationFunction)(Pickups& p_pickups, uint32_t p_cell, uint32_t p_face, bool_t p_used,
                                            bool_t p_stepped);

// The function the use key calls; null restores the one without a level
// runtime, which finds nothing (result 0). Returns the previous one.
BlockActivationFunction setBlockActivationFunction(BlockActivationFunction p_function);

}  // namespace quorvantis

#endif
