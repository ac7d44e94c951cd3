// The public wrapper of IArrayOfObjects.
#ifndef VEK_COMMON_COLLECTIONS_VEK_W_ARRAY_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_W_ARRAY_OF_OBJECTS_H

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Joins the object base WObject to the array interface, with the operations, state steps,
// container copy step and serialization steps all declared through macros.
class WArrayOfObjects : public WObject, public virtual IArrayOfObjects {
    VEK_WRAPPER_CLASS(WArrayOfObjects, IArrayOfObjects, ArrayOfObjects)

    using WObject::copy;
    using WObject::getReserved;

    // The .cpp expands this same list into forwarders, so declarations and definitions stay in
    // step.
    VEK_I_ARRAY_OF_OBJECTS_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_CONTAINER_COPY_STEP(WArrayOfObjects)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
