// The picture module's plain read-back context: no state, both operations
// answer 0.
#ifndef VEK_PICTURE_FRAMES_VEK_READBACK_CONTEXT_H
#define VEK_PICTURE_FRAMES_VEK_READBACK_CONTEXT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/frames/vek_i_readback_context.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

namespace vek {

class ReadbackContext : public WObject, public virtual IReadbackContext {
public:
    ReadbackContext();
    ~ReadbackContext() override;
    ReadbackContext(const ReadbackContext&) = delete;
    ReadbackContext& operator=(const ReadbackContext&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    VEK_I_READBACK_CONTEXT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    ReadbackContextReserved* m_reservedReadbackContext;
};

}  // namespace vek

#endif
