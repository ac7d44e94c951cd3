#include "vek_common/collections/vek_w_tree_node_list_of_objects.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WTreeNodeListOfObjects, WObject, ITreeNodeListOfObjects, TreeNodeListOfObjects,
                         interfaceTreeNodeListOfObjects)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                \
    VEK_DEFINE_WRAPPER_FORWARDER(WTreeNodeListOfObjects, ITreeNodeListOfObjects,                           \
                                 m_interfaceTreeNodeListOfObjects, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_TREE_NODE_LIST_OF_OBJECTS_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WTreeNodeListOfObjects, m_interfaceTreeNodeListOfObjects->getReserved())
VEK_DEFINE_WRAPPER_CONTAINER_COPY_STEP(WTreeNodeListOfObjects, m_interfaceTreeNodeListOfObjects->getReserved())

bool_t WTreeNodeListOfObjects::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    return m_interfaceTreeNodeListOfObjects->getReserved()->readSerialized_This(p_deserializer);
}

bool_t WTreeNodeListOfObjects::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                          bool_t p_header, bool_t& p_hasObjectMembers,
                                                          bool_t p_withoutNodes)
{
    return m_interfaceTreeNodeListOfObjects->getReserved()->writeSerialized_This(
        p_serializer, p_firstPass, p_header, p_hasObjectMembers, p_withoutNodes);
}

}  // namespace vek
