/*
 * Defines the members of WDeferredFileObject by macro. Calls to the interface's operations go on
 * to m_interfaceDeferredFileObject, while the state, copy and serialization steps use what its
 * getDeferredFileObjectReserved() returns. VEK_FORWARD exists just for the expansion of the
 * operation list.
 */
#include "vek_common/storage/vek_w_deferred_file_object.h"

namespace vek {

// The second argument repeats the direct base class from the header, so the two have to change
// together.
VEK_DEFINE_WRAPPER_CLASS(WDeferredFileObject, WObject, IDeferredFileObject, DeferredFileObject,
                         interfaceDeferredFileObject)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeferredFileObject, IDeferredFileObject, m_interfaceDeferredFileObject, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_DEFERRED_FILE_OBJECT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeferredFileObject, m_interfaceDeferredFileObject->getDeferredFileObjectReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WDeferredFileObject, m_interfaceDeferredFileObject->getDeferredFileObjectReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WDeferredFileObject,
                                       m_interfaceDeferredFileObject->getDeferredFileObjectReserved())

}  // namespace vek
