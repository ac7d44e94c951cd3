// Loading of the optional combat sounds at start-up.
#ifndef GAME_SOUND_QUORVANTIS_COMBAT_SOUNDS_H
#define GAME_SOUND_QUORVANTIS_COMBAT_SOUNDS_H

#include "vek_common/text/vek_string.h"

// Fills the game audio's combat sounds 2 to 31 from the files of
// combatSoundFiles below resourcesDirectory + "sfx/sounds/", else
// "sfx/amiga/"; entry 29 is the rumble loop (tried from both folders). One
// warning gives the count of sounds left out; the game goes on without them.
void loadNewCombatSounds(const vek::String& p_resourcesDirectory);

#endif
