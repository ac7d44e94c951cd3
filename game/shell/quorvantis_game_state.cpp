#include "game/shell/quorvantis_game_state.h"

#include "vek_common/threads/vek_threading.h"

namespace quorvantis {

// Up, Down, Enter, Space, Escape, M, E, Left, Right.
const uint32_t trackedKeys[kTrackedKeyCount] = {38, 40, 13, 32, 27, 77, 69, 37, 39};

int64_t GameState::now() const
{
    return m_clock != nullptr ? m_clock() : static_cast<int64_t>(vek_getMonotonicTimeNanoseconds());
}

}  // namespace quorvantis
