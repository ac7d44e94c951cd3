// The families of the level's effect types and the rules the effect stage,
// the triggers and the tests share.
#ifndef GAME_LEVEL_QUORVANTIS_GLD_EFFECTS_H
#define GAME_LEVEL_QUORVANTIS_GLD_EFFECTS_H

#include <cstdint>

class GLDEffect;

// Types 3, 5, 6 and 12: doors that react to a body's request.
bool gldIsDoorGroup(uint32_t p_type);
// Types 1 to 8 and 12: the kinds a fired group starts.
bool gldIsMovingKind(uint32_t p_type);
// Writes the effect's floor and ceiling displacements from its position.
void gldApplyDisplacement(GLDEffect& p_effect);
// Whether a blinking light of id p_id shows its level p_elapsed nanoseconds
// into the clock (the pattern of 100 slots of a fifth of a second).
uint8_t gldBlinkOn(uint32_t p_id, int64_t p_elapsed);

#endif
