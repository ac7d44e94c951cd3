// The public wrapper of IMultiAspectElement2D<T>.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_MULTI_ASPECT_ELEMENT_2D_H
#define VEK_COMMON_ELEMENTS_VEK_W_MULTI_ASPECT_ELEMENT_2D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/elements/vek_w_element_2d.h"

namespace vek {

// Forwards the operations IMultiAspectElement2D<T> declares, the redeclared ones
// included; the others are WElement2D<T>'s.
template <typename T>
class WMultiAspectElement2D : public WElement2D<T>, public virtual IMultiAspectElement2D<T> {
    // The stem MultiAspectElement2D also appears in getMultiAspectElement2DReserved(), the getter
    // whose result the state, copy and serialization steps work on; a rename has to cover both.
    VEK_INLINE_WRAPPER_CLASS(WMultiAspectElement2D, WElement2D<T>, IMultiAspectElement2D<T>, MultiAspectElement2D,
                             interfaceMultiAspectElement2D)

public:
// Supplies the target of each forwarded call, m_interfaceMultiAspectElement2D. It is removed right
// after the two lists, since a macro defined in a class body would otherwise stay visible to every
// file including this header.
#define VEK_W_MULTI_ASPECT_ELEMENT_2D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IMultiAspectElement2D<T>, m_interfaceMultiAspectElement2D, p_ret, p_name, \
                                 p_params, p_args, p_qual)
    // This redeclared list is shared with the 3D wrapper, so an entry added to it appears in both;
    // the list after it is for 2D only.
    VEK_I_MULTI_ASPECT_ELEMENT_REDECLARED_OPERATIONS(VEK_W_MULTI_ASPECT_ELEMENT_2D_FORWARD)
    VEK_I_MULTI_ASPECT_ELEMENT_2D_OPERATIONS(VEK_W_MULTI_ASPECT_ELEMENT_2D_FORWARD)
#undef VEK_W_MULTI_ASPECT_ELEMENT_2D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceMultiAspectElement2D->getMultiAspectElement2DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WMultiAspectElement2D,
                                 m_interfaceMultiAspectElement2D->getMultiAspectElement2DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceMultiAspectElement2D->getMultiAspectElement2DReserved())
};

// Compiled once, in the library (vek_w_multi_aspect_element_2d.cpp).
extern template class WMultiAspectElement2D<float>;
// These declarations pair with the .cpp instantiations, and removing only the latter can break
// linking.
extern template class WMultiAspectElement2D<double>;

}  // namespace vek

#endif
