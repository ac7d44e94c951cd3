// The public wrapper of IGraphicsEngine.
#ifndef VEK_COMMON_GRAPHICS_ENGINES_VEK_W_GRAPHICS_ENGINE_H
#define VEK_COMMON_GRAPHICS_ENGINES_VEK_W_GRAPHICS_ENGINE_H

#include "vek_common/graphics_engines/vek_i_graphics_engine.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Creates its implementation by the interface's graphics slot and forwards
// every operation the interface declares, the redeclared identity ones
// included. The engines have no state steps.
class WGraphicsEngine : public WObject, public virtual IGraphicsEngine {
    VEK_WRAPPER_CLASS(WGraphicsEngine, IGraphicsEngine, GraphicsEngine)

    VEK_I_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_GRAPHICS_ENGINE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
};

}  // namespace vek

#endif
