// The public wrapper of ICompressedObject.
#ifndef VEK_COMMON_STORAGE_VEK_W_COMPRESSED_OBJECT_H
#define VEK_COMMON_STORAGE_VEK_W_COMPRESSED_OBJECT_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/storage/vek_i_compressed_object.h"

namespace vek {

// Not a template, so the macros in the body only declare and the .cpp file defines. Both sides
// expand the same operation list, which keeps declarations and definitions in step.
class WCompressedObject : public WObject, public virtual ICompressedObject {
    // The inline wrappers' class macro also takes the base; here it is given only in the .cpp
    // file.
    VEK_WRAPPER_CLASS(WCompressedObject, ICompressedObject, CompressedObject)

    VEK_I_COMPRESSED_OBJECT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WCompressedObject)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
