/*
 * Holds the key table that turns tracked indices into system codes, and reads an installed clock
 * or the monotonic system time.
 */
#include "game/shell/quorvantis_game_state.h"

#include "vek_common/threads/vek_threading.h"

namespace quorvantis {

// The order must match TrackedKeyEnum, whose values index it.
const uint32_t trackedKeys[kTrackedKeyCount] = {
    vek::VEK_SYSTEM_KEY_UP, vek::VEK_SYSTEM_KEY_DOWN, vek::VEK_SYSTEM_KEY_RETURN,
    vek::VEK_SYSTEM_KEY_SPACE, vek::VEK_SYSTEM_KEY_ESCAPE, vek::VEK_SYSTEM_KEY_M,
    vek::VEK_SYSTEM_KEY_E, vek::VEK_SYSTEM_KEY_LEFT, vek::VEK_SYSTEM_KEY_RIGHT};

int64_t GameState::now() const
{
    return m_clock != nullptr ? m_clock() : static_cast<int64_t>(vek_getMonotonicTimeNanoseconds());
}

}  // namespace quorvantis
