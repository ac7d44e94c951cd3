// The public wrapper of IInstanceElement2D<T>.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_INSTANCE_ELEMENT_2D_H
#define VEK_COMMON_ELEMENTS_VEK_W_INSTANCE_ELEMENT_2D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_w_element_2d.h"

namespace vek {

// Forwards the operations IInstanceElement2D<T> declares, the redeclared ones
// included; the others are WElement2D<T>'s.
template <typename T>
class WInstanceElement2D : public WElement2D<T>, public virtual IInstanceElement2D<T> {
    // InstanceElement2D is the stem that recurs in the getter getInstanceElement2DReserved(), and
    // the last argument recurs with an m_ prefix in the forwarders and steps below.
    VEK_INLINE_WRAPPER_CLASS(WInstanceElement2D, WElement2D<T>, IInstanceElement2D<T>, InstanceElement2D,
                             interfaceInstanceElement2D)

public:
// Takes the five parts of an operation (return type, name, parameters, arguments, qualifier) and
// adds the interface type and the member that receives the call.
#define VEK_W_INSTANCE_ELEMENT_2D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IInstanceElement2D<T>, m_interfaceInstanceElement2D, p_ret, p_name, \
                                 p_params, p_args, p_qual)
// Adapts a setter entry, given as a type and a suffix, to the five-part forwarder above. The
// suffix is dropped, so only the type tells one setter from another.
#define VEK_W_INSTANCE_ELEMENT_2D_FORWARD_ASPECT_SETTER(p_type, p_suffix) \
    VEK_ASPECT_SETTER_OPERATION(VEK_W_INSTANCE_ELEMENT_2D_FORWARD, p_type)
    // The redeclared list used here is specific to 2D; the 3D wrapper expands a different one, so
    // a change to this list does not reach it.
    VEK_I_INSTANCE_ELEMENT_2D_REDECLARED_OPERATIONS(VEK_W_INSTANCE_ELEMENT_2D_FORWARD)
    VEK_I_INSTANCE_ELEMENT_2D_OPERATIONS(VEK_W_INSTANCE_ELEMENT_2D_FORWARD)
#undef VEK_W_INSTANCE_ELEMENT_2D_FORWARD_ASPECT_SETTER
#undef VEK_W_INSTANCE_ELEMENT_2D_FORWARD
    VEK_ASPECT_SETTER_TEXT_GUARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceInstanceElement2D->getInstanceElement2DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WInstanceElement2D,
                                 m_interfaceInstanceElement2D->getInstanceElement2DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceInstanceElement2D->getInstanceElement2DReserved())
};

// Compiled once, in the library (vek_w_instance_element_2d.cpp).
extern template class WInstanceElement2D<float>;
// Keep this pair equal to the instantiations in the .cpp, since a declaration without its
// definition can fail at link time.
extern template class WInstanceElement2D<double>;

}  // namespace vek

#endif
