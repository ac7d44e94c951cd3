// The public wrapper of IGraphicsContext.
#ifndef VEK_COMMON_RENDERING_VEK_W_GRAPHICS_CONTEXT_H
#define VEK_COMMON_RENDERING_VEK_W_GRAPHICS_CONTEXT_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

namespace vek {

// The overrides come from the list that the source file expands into forwarders, so an operation
// added there is declared and defined together, with no edit to this class.
class WGraphicsContext : public WObject, public virtual IGraphicsContext {
    VEK_WRAPPER_CLASS(WGraphicsContext, IGraphicsContext, GraphicsContext)

    VEK_I_GRAPHICS_CONTEXT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
