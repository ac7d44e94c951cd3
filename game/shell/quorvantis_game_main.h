// The game from start to end: the framework's modules, the window and its
// display mode, audio, the campaign, the sounds and music, the graphics
// context and device, the interface, the resources and engines, the intro
// screens; then the frame loop; then the shutdown in reverse.
#ifndef GAME_SHELL_QUORVANTIS_GAME_MAIN_H
#define GAME_SHELL_QUORVANTIS_GAME_MAIN_H

#include "game/shell/quorvantis_game_state.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace quorvantis {

class DisplayController;

// Called after every frame with the state; false ends the loop as Quit does.
using FrameHook = std::function<bool(GameState&)>;

// The command line asks for the OpenGL device: an argument is exactly
// "--opengl".
bool wantsOpenGL(const std::vector<vek::String>& p_arguments);

// Whether a campaign read from the checkpoint can be used; when not, the
// status becomes damaged and the campaign the default one. The notice of
// the final status.
void validateLoadedCampaign(CampaignState& p_campaign, const CampaignCheckpoint& p_default);
void setCheckpointNotice(CampaignState& p_campaign);

// From now on a fatal end of the process (its exit handlers) first stops
// the display controller, which puts the desktop's resolution back; null
// stops that.
void restoreDisplayOnFatalExit(DisplayController* p_displayController);

// The saved display mode on the state's window when the monitor offers its
// size and it applies; else the desktop's resolution in the same mode, the
// size 0 by 0 in the settings and the notice. Whether more than the
// desktop's resolution is offered.
void applySavedDisplayMode(GameState& p_state, DisplayController& p_displayController);

// Loads each intro picture that exists below the data folder; the intro
// starts at the first one loaded (the pointer hidden) or is over.
void loadIntroScreens(GameState& p_state);

// The whole game: 0 after a normal end, 1 when the graphics context or the
// window's drawable cannot be made. Every other failure of the start-up
// ends the process with status 1 after its error line (the desktop's
// resolution put back first).
int runGame(int p_argc, char** p_argv, const FrameHook& p_frameHook = FrameHook());

}  // namespace quorvantis

#endif
