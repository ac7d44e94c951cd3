/*
 * Saves the campaign by encoding the checkpoint and replacing its file, and starts a new one by
 * resetting the record in memory before that same save. A failed save shows up only in the notice
 * and the log, so a new game starts regardless.
 */
#include "game/persistence/quorvantis_campaign_state.h"

#include "game/persistence/quorvantis_atomic_file.h"
#include "vek_common/base/vek_log.h"

#include <algorithm>

namespace quorvantis {

void saveCampaign(CampaignState& p_state)
{
    p_state.m_status = CheckpointStatus::Loaded;
    const std::vector<uint8_t> bytes = encodeCampaignCheckpoint(p_state.m_checkpoint);
    if (writeFileAtomically(p_state.m_path, bytes.data(), bytes.size())) {
        p_state.m_notice.clear();
        return;
    }
    p_state.m_notice = kAutosaveFailedNotice;
    VEK_LOG_WARN("Unable to write the Quorvantis campaign checkpoint");
}

void startNewGame(CampaignState& p_state, uint32_t& p_pendingLevel)
{
    p_state.m_checkpoint = makeFreshCampaign();
    const LevelStartState first = p_state.m_checkpoint.m_levels[0];
    // Levels count from 1 and the array from 0, so level 1 goes to index 0.
    p_state.m_checkpoint.m_levels[first.m_level - 1] = first;
    p_state.m_checkpoint.m_highestUnlockedLevel = std::max(p_state.m_checkpoint.m_highestUnlockedLevel, first.m_level);
    p_state.m_checkpoint.m_currentLevel = first.m_level;
    saveCampaign(p_state);
    p_pendingLevel = 1;
}

}  // namespace quorvantis
