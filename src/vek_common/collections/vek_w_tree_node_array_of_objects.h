// The public wrapper of ITreeNodeArrayOfObjects.
#ifndef VEK_COMMON_COLLECTIONS_VEK_W_TREE_NODE_ARRAY_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_W_TREE_NODE_ARRAY_OF_OBJECTS_H

#include "vek_common/collections/vek_i_tree_node_array_of_objects.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// The wrapper is its node's top-level interface: the children name it as
// their parent.
class WTreeNodeArrayOfObjects : public WObject, public virtual ITreeNodeArrayOfObjects {
    VEK_WRAPPER_CLASS(WTreeNodeArrayOfObjects, ITreeNodeArrayOfObjects, TreeNodeArrayOfObjects)

    using WObject::copy;
    using WObject::getReserved;

    VEK_I_TREE_NODE_ARRAY_OF_OBJECTS_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_CONTAINER_COPY_STEP(WTreeNodeArrayOfObjects)
    VEK_WRAPPER_TREE_NODE_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
