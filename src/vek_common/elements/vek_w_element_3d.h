// The public wrapper of IElement3D<T>, the base of the 3D element kinds'
// wrappers.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_ELEMENT_3D_H
#define VEK_COMMON_ELEMENTS_VEK_W_ELEMENT_3D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/elements/vek_w_element.h"

namespace vek {

// Forwards the operations IElement3D<T> declares, the redeclared ones
// included; the IElement ones are WElement's.
template <typename T>
class WElement3D : public WElement, public virtual IElement3D<T> {
    VEK_INLINE_WRAPPER_CLASS(WElement3D, WElement, IElement3D<T>, Element3D, interfaceElement3D)

public:
#define VEK_W_ELEMENT_3D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IElement3D<T>, m_interfaceElement3D, p_ret, p_name, p_params, p_args, p_qual)
    VEK_I_ELEMENT_LEVEL_REDECLARED_OPERATIONS(VEK_W_ELEMENT_3D_FORWARD)
    VEK_I_ELEMENT_3D_OPERATIONS(VEK_W_ELEMENT_3D_FORWARD)
#undef VEK_W_ELEMENT_3D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceElement3D->getElement3DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WElement3D, m_interfaceElement3D->getElement3DReserved())
    VEK_INLINE_WRAPPER_TREE_NODE_SERIALIZATION_STEPS(m_interfaceElement3D->getElement3DReserved())
};

// Compiled once, in the library (vek_w_element_3d.cpp).
extern template class WElement3D<float>;
extern template class WElement3D<double>;

}  // namespace vek

#endif
