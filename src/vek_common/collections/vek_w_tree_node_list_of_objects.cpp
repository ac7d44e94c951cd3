/*
 * Tree node operations pass through m_interfaceTreeNodeListOfObjects to the held node, whose
 * private part, from getReserved, serves the state, container copy and tree node serialization
 * steps; a derived class must therefore have attached the node before any of them runs.
 */
#include "vek_common/collections/vek_w_tree_node_list_of_objects.h"

namespace vek {

// The last argument matches the member m_interfaceTreeNodeListOfObjects, which the header declares
// by hand, so rename both together.
VEK_DEFINE_WRAPPER_CLASS(WTreeNodeListOfObjects, WObject, ITreeNodeListOfObjects, TreeNodeListOfObjects,
                         interfaceTreeNodeListOfObjects)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                \
    VEK_DEFINE_WRAPPER_FORWARDER(WTreeNodeListOfObjects, ITreeNodeListOfObjects,                           \
                                 m_interfaceTreeNodeListOfObjects, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_TREE_NODE_LIST_OF_OBJECTS_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WTreeNodeListOfObjects, m_interfaceTreeNodeListOfObjects->getReserved())
VEK_DEFINE_WRAPPER_CONTAINER_COPY_STEP(WTreeNodeListOfObjects, m_interfaceTreeNodeListOfObjects->getReserved())

VEK_DEFINE_WRAPPER_TREE_NODE_SERIALIZATION_STEPS(WTreeNodeListOfObjects, m_interfaceTreeNodeListOfObjects->getReserved())

}  // namespace vek
