// The campaign as the frame state holds it, and the two saves of the
// campaign: after progress, and when a new campaign starts.
#ifndef GAME_PERSISTENCE_QUORVANTIS_CAMPAIGN_STATE_H
#define GAME_PERSISTENCE_QUORVANTIS_CAMPAIGN_STATE_H

#include "game/persistence/quorvantis_checkpoint.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace quorvantis {

inline constexpr const char* kAutosaveFailedNotice = "Autosave could not be written";

struct CampaignState {
    CampaignCheckpoint m_checkpoint = makeFreshCampaign();  // the live campaign
    CheckpointStatus m_status = CheckpointStatus::Absent;
    vek::String m_path;    // user data directory + "campaign.sav"; empty without one
    vek::String m_notice;  // the checkpoint status line of the title and level-select menus
};

// Writes the checkpoint to the path: the status becomes Loaded (the file
// is in use) whatever the outcome; the notice is cleared on success, and on
// failure (an empty path included) it is kAutosaveFailedNotice with a
// warning in the log. The record in memory never changes.
void saveCampaign(CampaignState& p_state);

// Puts back the fresh campaign with level 1 current, saves it and sets the
// frame function's pending level to 1.
void startNewGame(CampaignState& p_state, uint32_t& p_pendingLevel);

}  // namespace quorvantis

#endif
