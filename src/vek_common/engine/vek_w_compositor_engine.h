// The public wrapper of ICompositorEngine.
#ifndef VEK_COMMON_ENGINE_VEK_W_COMPOSITOR_ENGINE_H
#define VEK_COMMON_ENGINE_VEK_W_COMPOSITOR_ENGINE_H

#include "vek_common/engine/vek_i_compositor_engine.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation the interface declares, the
// redeclared identity ones included.
class WCompositorEngine : public WObject, public virtual ICompositorEngine {
    VEK_WRAPPER_CLASS(WCompositorEngine, ICompositorEngine, CompositorEngine)

    VEK_I_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_COMPOSITOR_ENGINE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
