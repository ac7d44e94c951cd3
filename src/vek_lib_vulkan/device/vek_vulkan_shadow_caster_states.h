// The shadow-casting draws of a 3D layer (ShadowCasterState, shared with the
// other devices), described exactly enough to tell that a shadow atlas
// rendered for them can be reused by a later layer. A set is valid only when
// it was built completely from casters that can be compared frame to frame;
// an invalid set never allows reuse.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_SHADOW_CASTER_STATES_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_SHADOW_CASTER_STATES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_graphics/buffers/vek_shadow_caster_state.h"

#include <cstdint>

namespace vek {

class DeviceDraw3DCommand;

struct ShadowCasterStates {
    Array<ShadowCasterState> m_states;
    bool_t m_valid = 0;

    // Empties the set, then (when enabled) describes every vertex-buffer draw
    // with a non-zero shadow mask in list order; BLEND draws are skipped, any
    // draw that cannot be described leaves the set invalid.
    void rebuild(const List<DeviceDraw3DCommand*>& p_drawCommands, bool_t p_enabled);
    // Same number of states, each equal; the valid flags are not compared.
    bool_t operator==(const ShadowCasterStates& p_other) const;
    bool_t operator!=(const ShadowCasterStates& p_other) const { return !(*this == p_other); }
};

}  // namespace vek

#endif
