// What the devices share about shadow casters: the views a draw's bounds
// reach, and one shadow-casting draw described exactly enough to tell that
// a shadow atlas rendered for it can be reused by a later pass.
#ifndef VEK_GRAPHICS_BUFFERS_VEK_SHADOW_CASTER_STATE_H
#define VEK_GRAPHICS_BUFFERS_VEK_SHADOW_CASTER_STATE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_box.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/rendering/vek_draw_environments.h"

#include <cstdint>

namespace vek {

// The mask of a draw that has none of its own (no bounds, a uniform or
// storage buffer of its own, a box with a negative size): it is drawn into
// every shadow view.
constexpr uint32_t VEK_SHADOW_MASK_EVERY_VIEW = 0xFFFFFFFEu;

// Bit k set when the box (in model space, moved by p_transform when given)
// lies at least partly inside shadow view k, for k below min(view count,
// 10); 0 while p_shadowMapSize is 0; VEK_SHADOW_MASK_EVERY_VIEW for a box
// with a negative size.
uint32_t computeShadowViewMask(const Array<Draw3DShadow>& p_shadows, uint32_t p_shadowMapSize,
                               const Box<float>& p_bounds, const Matrix4x4<float>* p_transform);

// One shadow-casting vertex-buffer draw; compared field by field, the
// transform byte for byte.
struct ShadowCasterState {
    Matrix4x4<float> m_transform;
    uint64_t m_vertexBufferStamp = 0;
    uint64_t m_indexBufferStamp = 0;
    uint32_t m_firstIndex = 0;
    uint32_t m_indexCount = 0;
    uint32_t m_shadowMask = 0;

    bool_t operator==(const ShadowCasterState& p_other) const;
    bool_t operator!=(const ShadowCasterState& p_other) const { return !(*this == p_other); }
};

extern template class Array<ShadowCasterState>;

}  // namespace vek

#endif
