#include "vek_common/collections/vek_w_tree_node_array_of_objects.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WTreeNodeArrayOfObjects, WObject, ITreeNodeArrayOfObjects, TreeNodeArrayOfObjects,
                         interfaceTreeNodeArrayOfObjects)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                \
    VEK_DEFINE_WRAPPER_FORWARDER(WTreeNodeArrayOfObjects, ITreeNodeArrayOfObjects,                         \
                                 m_interfaceTreeNodeArrayOfObjects, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_TREE_NODE_ARRAY_OF_OBJECTS_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WTreeNodeArrayOfObjects, m_interfaceTreeNodeArrayOfObjects->getReserved())
VEK_DEFINE_WRAPPER_CONTAINER_COPY_STEP(WTreeNodeArrayOfObjects, m_interfaceTreeNodeArrayOfObjects->getReserved())

bool_t WTreeNodeArrayOfObjects::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    return m_interfaceTreeNodeArrayOfObjects->getReserved()->readSerialized_This(p_deserializer);
}

bool_t WTreeNodeArrayOfObjects::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                          bool_t p_header, bool_t& p_hasObjectMembers,
                                                          bool_t p_withoutNodes)
{
    return m_interfaceTreeNodeArrayOfObjects->getReserved()->writeSerialized_This(
        p_serializer, p_firstPass, p_header, p_hasObjectMembers, p_withoutNodes);
}

}  // namespace vek
