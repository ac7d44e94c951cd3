// The layouts of the heads-up display: the boxes at 74.8 % size along the
// bottom, the compass at 84 % at the top, the terminal prompt at 88 %.
#ifndef GAME_SCREENS_QUORVANTIS_HUD_LAYOUTS_H
#define GAME_SCREENS_QUORVANTIS_HUD_LAYOUTS_H

#include "game/interface/quorvantis_game_interface.h"

namespace quorvantis {

void setHudLayout(GameInterface& p_interface);
void setCompassLayout(GameInterface& p_interface);
void setPromptLayout(GameInterface& p_interface);

}  // namespace quorvantis

#endif
