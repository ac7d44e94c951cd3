// The public wrapper of IReadbackContext.
#ifndef VEK_COMMON_FRAMES_VEK_W_READBACK_CONTEXT_H
#define VEK_COMMON_FRAMES_VEK_W_READBACK_CONTEXT_H

#include "vek_common/frames/vek_i_readback_context.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Lets callers use a wrapped readback context through the IReadbackContext interface. The
// operations are declared from the interface's list, with the state steps as the only extra.
class WReadbackContext : public WObject, public virtual IReadbackContext {
    VEK_WRAPPER_CLASS(WReadbackContext, IReadbackContext, ReadbackContext)

    VEK_I_READBACK_CONTEXT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
