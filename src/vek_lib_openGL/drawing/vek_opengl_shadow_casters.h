// The shadow casters of a 3D command buffer, described so that a shadow
// atlas drawn for them can be reused by a later execution, and the test of
// that reuse against the device's cache of its last shadow pass.
#ifndef VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_SHADOW_CASTERS_H
#define VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_SHADOW_CASTERS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_graphics/buffers/vek_shadow_caster_state.h"

namespace vek {

class OpenGLCommandBuffer3D;
class OpenGLDevice;

// One state per vertex-buffer draw with a non-zero mask, in recording order
// (BLEND draws cast no shadow and are passed over); true when every caster
// could be described (cacheable, OPAQUE, both buffers stamped), false when
// the walk stopped at one that cannot.
bool_t vek_openGLCollectShadowCasters(const OpenGLCommandBuffer3D& p_commandBuffer,
                                      Array<ShadowCasterState>& p_casters);

// The device's last shadow pass drew what the buffer's views and p_casters
// would draw: same tile size, view count and matrices, a valid cache and
// the same casters (p_complete: p_casters describes them all).
bool_t vek_openGLShadowCacheHolds(const OpenGLDevice& p_device, const OpenGLCommandBuffer3D& p_commandBuffer,
                                  const Array<ShadowCasterState>& p_casters, bool_t p_complete);

}  // namespace vek

#endif
