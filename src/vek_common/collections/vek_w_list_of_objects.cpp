/*
 * Calls on the wrapper go through m_interfaceListOfObjects, one forwarder for each entry of the
 * interface's operation list, and the state, container copy and serialization steps work on the
 * private part fetched from that same pointer with getReserved.
 */
#include "vek_common/collections/vek_w_list_of_objects.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WListOfObjects, WObject, IListOfObjects, ListOfObjects, interfaceListOfObjects)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                \
    VEK_DEFINE_WRAPPER_FORWARDER(WListOfObjects, IListOfObjects, m_interfaceListOfObjects, p_ret, p_name, p_params, \
                                 p_args, p_qual)
VEK_I_LIST_OF_OBJECTS_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WListOfObjects, m_interfaceListOfObjects->getReserved())
VEK_DEFINE_WRAPPER_CONTAINER_COPY_STEP(WListOfObjects, m_interfaceListOfObjects->getReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WListOfObjects, m_interfaceListOfObjects->getReserved())

}  // namespace vek
