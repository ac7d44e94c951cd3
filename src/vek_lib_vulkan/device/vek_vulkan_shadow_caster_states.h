// The shadow-casting draws of a 3D layer, described exactly enough to tell
// that a shadow atlas rendered for them can be reused by a later layer. A
// set is valid only when it was built completely from casters that can be
// compared frame to frame; an invalid set never allows reuse.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_SHADOW_CASTER_STATES_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_SHADOW_CASTER_STATES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/math/vek_matrix4x4.h"

#include <cstdint>

namespace vek {

class DeviceDraw3DCommand;

// One shadow-casting vertex-buffer draw; compared field by field, the
// transform bit for bit.
struct ShadowCasterState {
    Matrix4x4<float> m_transform;
    uint64_t m_vertexBufferStamp = 0;
    uint64_t m_indexBufferStamp = 0;
    uint32_t m_firstIndex = 0;
    uint32_t m_indexCount = 0;
    int32_t m_shadowMask = 0;

    bool_t operator==(const ShadowCasterState& p_other) const;
    bool_t operator!=(const ShadowCasterState& p_other) const { return !(*this == p_other); }
};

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
