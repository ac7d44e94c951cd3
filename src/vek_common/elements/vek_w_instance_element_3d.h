// The public wrapper of IInstanceElement3D<T>.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_INSTANCE_ELEMENT_3D_H
#define VEK_COMMON_ELEMENTS_VEK_W_INSTANCE_ELEMENT_3D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_w_element_3d.h"

namespace vek {

// Forwards the operations IInstanceElement3D<T> declares, the redeclared ones
// included; the others are WElement3D<T>'s.
template <typename T>
class WInstanceElement3D : public WElement3D<T>, public virtual IInstanceElement3D<T> {
    // The base is named as WElement3D<T>, so the float wrapper derives from the float element
    // wrapper and the double one from the double. The last argument reappears below with an m_
    // prefix.
    VEK_INLINE_WRAPPER_CLASS(WInstanceElement3D, WElement3D<T>, IInstanceElement3D<T>, InstanceElement3D,
                             interfaceInstanceElement3D)

public:
// Binds the interface type and the receiving member, leaving the five parts that an operation list
// supplies for each entry.
#define VEK_W_INSTANCE_ELEMENT_3D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IInstanceElement3D<T>, m_interfaceInstanceElement3D, p_ret, p_name, \
                                 p_params, p_args, p_qual)
// Builds a complete setter operation from the type alone and hands it to the forwarder above, so
// setters reach m_interfaceInstanceElement3D like the other operations. The suffix plays no part
// in the expansion.
#define VEK_W_INSTANCE_ELEMENT_3D_FORWARD_ASPECT_SETTER(p_type, p_suffix) \
    VEK_ASPECT_SETTER_OPERATION(VEK_W_INSTANCE_ELEMENT_3D_FORWARD, p_type)
    // Both macros above must still be defined here, because their bodies are expanded where the
    // lists are used, not where they are defined.
    VEK_I_INSTANCE_ELEMENT_REDECLARED_OPERATIONS(VEK_W_INSTANCE_ELEMENT_3D_FORWARD)
    VEK_I_INSTANCE_ELEMENT_3D_OPERATIONS(VEK_W_INSTANCE_ELEMENT_3D_FORWARD)
#undef VEK_W_INSTANCE_ELEMENT_3D_FORWARD_ASPECT_SETTER
#undef VEK_W_INSTANCE_ELEMENT_3D_FORWARD
    VEK_ASPECT_SETTER_TEXT_GUARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceInstanceElement3D->getInstanceElement3DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WInstanceElement3D,
                                 m_interfaceInstanceElement3D->getInstanceElement3DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceInstanceElement3D->getInstanceElement3DReserved())
};

// Compiled once, in the library (vek_w_instance_element_3d.cpp).
extern template class WInstanceElement3D<float>;
// Supporting another coordinate type in the library takes a declaration here and a matching
// instantiation in the .cpp.
extern template class WInstanceElement3D<double>;

}  // namespace vek

#endif
