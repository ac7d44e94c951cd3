/*
 * Each operation in the interface's list becomes a forwarder through m_interfaceArrayOfObjects,
 * while the state, container copy and serialization steps are given the private part that the
 * implementation's getReserved returns, so they need an implementation to be attached.
 */
#include "vek_common/collections/vek_w_array_of_objects.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WArrayOfObjects, WObject, IArrayOfObjects, ArrayOfObjects, interfaceArrayOfObjects)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                   \
    VEK_DEFINE_WRAPPER_FORWARDER(WArrayOfObjects, IArrayOfObjects, m_interfaceArrayOfObjects, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_ARRAY_OF_OBJECTS_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WArrayOfObjects, m_interfaceArrayOfObjects->getReserved())
VEK_DEFINE_WRAPPER_CONTAINER_COPY_STEP(WArrayOfObjects, m_interfaceArrayOfObjects->getReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WArrayOfObjects, m_interfaceArrayOfObjects->getReserved())

}  // namespace vek
