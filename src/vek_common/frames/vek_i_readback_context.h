// A context for reading GPU memory back into system memory. The picture
// module's only implementation holds no state and answers both operations
// with 0; device modules may supply their own.
#ifndef VEK_COMMON_FRAMES_VEK_I_READBACK_CONTEXT_H
#define VEK_COMMON_FRAMES_VEK_I_READBACK_CONTEXT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IReadbackContext, in order (vek_operation_lists.h).
#define VEK_I_READBACK_CONTEXT_OPERATIONS(X)                        \
    X(void*, readbackOperation1, (), (), )                          \
    X(bool_t, readbackOperation2, (), (), )                         \
    X(ReadbackContextReserved*, getReadbackContextReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ReadbackContextReserved, ReadbackContext, StatePartSteps)

// Other names met for the same operations:
//   getReserved    getReadbackContextReserved
class IReadbackContext : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_READBACK_CONTEXT_CLASS_GUID; }
    // "ReadbackContext", one String for the whole process (vek_frame_data_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_READBACK_CONTEXT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IReadbackContext)

#endif
