// The public wrapper of IDeferredFileObject.
#ifndef VEK_COMMON_STORAGE_VEK_W_DEFERRED_FILE_OBJECT_H
#define VEK_COMMON_STORAGE_VEK_W_DEFERRED_FILE_OBJECT_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/storage/vek_i_deferred_file_object.h"

namespace vek {

// Declares the wrapper of IDeferredFileObject directly over WObject, with no data-format layer
// between. Its overrides come from the interface's operation list, and the source file expands the
// same list to define them, which keeps both in step.
class WDeferredFileObject : public WObject, public virtual IDeferredFileObject {
    VEK_WRAPPER_CLASS(WDeferredFileObject, IDeferredFileObject, DeferredFileObject)

    VEK_I_DEFERRED_FILE_OBJECT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WDeferredFileObject)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
