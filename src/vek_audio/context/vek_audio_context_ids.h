// The identifiers of the audio context's slots and playbacks.
#ifndef VEK_AUDIO_CONTEXT_VEK_AUDIO_CONTEXT_IDS_H
#define VEK_AUDIO_CONTEXT_VEK_AUDIO_CONTEXT_IDS_H

#include "vek_common/containers/vek_hash_map.h"

#include <cstdint>

namespace vek {

// Advances p_last to the next identifier (1 after the largest value, never
// 0) that p_used does not hold and returns it; 0 when every one is in use.
// An identifier still in use after a wrap is skipped: inserting under it
// would lose the new object.
template <typename V>
uint32_t vek_nextAudioContextID(uint32_t& p_last, const HashMap<unsigned int, V>& p_used)
{
    for (uint64_t tries = 0; tries < 0xFFFFFFFFull; ++tries) {
        p_last = p_last == 0xFFFFFFFFu ? 1u : p_last + 1u;
        if (!p_used.contains(p_last)) {
            return p_last;
        }
    }
    return 0;
}

}  // namespace vek

#endif
