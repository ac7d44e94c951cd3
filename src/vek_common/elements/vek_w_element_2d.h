// The public wrapper of IElement2D<T>, the base of the 2D element kinds'
// wrappers.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_ELEMENT_2D_H
#define VEK_COMMON_ELEMENTS_VEK_W_ELEMENT_2D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/elements/vek_w_element.h"

namespace vek {

// Forwards the operations IElement2D<T> declares, the redeclared ones
// included; the IElement ones are WElement's.
template <typename T>
class WElement2D : public WElement, public virtual IElement2D<T> {
    VEK_INLINE_WRAPPER_CLASS(WElement2D, WElement, IElement2D<T>, Element2D, interfaceElement2D)

public:
#define VEK_W_ELEMENT_2D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IElement2D<T>, m_interfaceElement2D, p_ret, p_name, p_params, p_args, p_qual)
    VEK_I_ELEMENT_LEVEL_REDECLARED_OPERATIONS(VEK_W_ELEMENT_2D_FORWARD)
    VEK_I_ELEMENT_2D_OPERATIONS(VEK_W_ELEMENT_2D_FORWARD)
#undef VEK_W_ELEMENT_2D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceElement2D->getElement2DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WElement2D, m_interfaceElement2D->getElement2DReserved())
    VEK_INLINE_WRAPPER_TREE_NODE_SERIALIZATION_STEPS(m_interfaceElement2D->getElement2DReserved())
};

// Compiled once, in the library (vek_w_element_2d.cpp).
extern template class WElement2D<float>;
extern template class WElement2D<double>;

}  // namespace vek

#endif
