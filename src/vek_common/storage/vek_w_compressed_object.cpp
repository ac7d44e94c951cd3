/*
 * Defines the members that the WCompressedObject class declares. The operation list is expanded
 * with VEK_FORWARD, turning its entries into methods that pass the call to
 * m_interfaceCompressedObject. The state, copy and serialization steps work on the private part
 * obtained from that same interface.
 */
#include "vek_common/storage/vek_w_compressed_object.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WCompressedObject, WObject, ICompressedObject, CompressedObject, interfaceCompressedObject)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                       \
    VEK_DEFINE_WRAPPER_FORWARDER(WCompressedObject, ICompressedObject, m_interfaceCompressedObject, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_COMPRESSED_OBJECT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WCompressedObject, m_interfaceCompressedObject->getCompressedObjectReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WCompressedObject, m_interfaceCompressedObject->getCompressedObjectReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WCompressedObject, m_interfaceCompressedObject->getCompressedObjectReserved())

}  // namespace vek
