// The public wrapper of IListOfObjects.
#ifndef VEK_COMMON_COLLECTIONS_VEK_W_LIST_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_W_LIST_OF_OBJECTS_H

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Combines WObject with the list interface, which is a virtual base, and takes its operations and
// its state, container copy and serialization steps from macros.
class WListOfObjects : public WObject, public virtual IListOfObjects {
    VEK_WRAPPER_CLASS(WListOfObjects, IListOfObjects, ListOfObjects)

    using WObject::copy;
    using WObject::getReserved;

    // An operation added to the interface's list is declared here and forwarded in the .cpp
    // without further edits.
    VEK_I_LIST_OF_OBJECTS_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_CONTAINER_COPY_STEP(WListOfObjects)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
