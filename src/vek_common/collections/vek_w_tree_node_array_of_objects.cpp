/*
 * Operations on the wrapper are forwarded to the node held in m_interfaceTreeNodeArrayOfObjects,
 * and the state and container copy steps receive that node's private part through getReserved.
 * Serialization uses the tree node form of the steps, matching the macro in the class body.
 */
#include "vek_common/collections/vek_w_tree_node_array_of_objects.h"

namespace vek {

// The last argument is the member name m_interfaceTreeNodeArrayOfObjects without its prefix.
VEK_DEFINE_WRAPPER_CLASS(WTreeNodeArrayOfObjects, WObject, ITreeNodeArrayOfObjects, TreeNodeArrayOfObjects,
                         interfaceTreeNodeArrayOfObjects)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                \
    VEK_DEFINE_WRAPPER_FORWARDER(WTreeNodeArrayOfObjects, ITreeNodeArrayOfObjects,                         \
                                 m_interfaceTreeNodeArrayOfObjects, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_TREE_NODE_ARRAY_OF_OBJECTS_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WTreeNodeArrayOfObjects, m_interfaceTreeNodeArrayOfObjects->getReserved())
VEK_DEFINE_WRAPPER_CONTAINER_COPY_STEP(WTreeNodeArrayOfObjects, m_interfaceTreeNodeArrayOfObjects->getReserved())

VEK_DEFINE_WRAPPER_TREE_NODE_SERIALIZATION_STEPS(WTreeNodeArrayOfObjects, m_interfaceTreeNodeArrayOfObjects->getReserved())

}  // namespace vek
