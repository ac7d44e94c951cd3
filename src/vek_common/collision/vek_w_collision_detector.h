// The public wrapper of ICollisionDetector<T>.
#ifndef VEK_COMMON_COLLISION_VEK_W_COLLISION_DETECTOR_H
#define VEK_COMMON_COLLISION_VEK_W_COLLISION_DETECTOR_H

#include "vek_common/collision/vek_i_collision_detector.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the type name
// "float" or "double", and forwards every operation the interface declares,
// the redeclared identity ones included; the other IObject ones are
// WObject's.
template <typename T>
class WCollisionDetector : public WObject, public virtual ICollisionDetector<T> {
    VEK_INLINE_WRAPPER_CLASS(WCollisionDetector, WObject, ICollisionDetector<T>, CollisionDetector,
                             interfaceCollisionDetector)

#define VEK_W_COLLISION_DETECTOR_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                          \
    VEK_INLINE_WRAPPER_FORWARDER(ICollisionDetector<T>, m_interfaceCollisionDetector, p_ret, p_name, p_params, \
                                 p_args, p_qual)
    VEK_I_COLLISION_DETECTOR_REDECLARED_OPERATIONS(VEK_W_COLLISION_DETECTOR_FORWARD)
    VEK_I_COLLISION_DETECTOR_OPERATIONS(VEK_W_COLLISION_DETECTOR_FORWARD)
#undef VEK_W_COLLISION_DETECTOR_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceCollisionDetector->getCollisionDetectorReserved())
};

// Compiled once, in the library (vek_w_collision_detector.cpp).
extern template class WCollisionDetector<float>;
extern template class WCollisionDetector<double>;

}  // namespace vek

#endif
