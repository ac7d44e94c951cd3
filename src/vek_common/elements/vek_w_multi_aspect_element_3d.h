// The public wrapper of IMultiAspectElement3D<T>.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_MULTI_ASPECT_ELEMENT_3D_H
#define VEK_COMMON_ELEMENTS_VEK_W_MULTI_ASPECT_ELEMENT_3D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/elements/vek_i_multi_aspect_element_3d.h"
#include "vek_common/elements/vek_w_element_3d.h"

namespace vek {

// Forwards the operations IMultiAspectElement3D<T> declares, the redeclared ones
// included; the others are WElement3D<T>'s.
template <typename T>
class WMultiAspectElement3D : public WElement3D<T>, public virtual IMultiAspectElement3D<T> {
    // IMultiAspectElement3D<T> is a single macro argument only while it has one template
    // parameter; a comma between angle brackets would split it in two.
    VEK_INLINE_WRAPPER_CLASS(WMultiAspectElement3D, WElement3D<T>, IMultiAspectElement3D<T>, MultiAspectElement3D,
                             interfaceMultiAspectElement3D)

public:
// Gives every listed operation the same target, m_interfaceMultiAspectElement3D, so the lists
// themselves need not know which wrapper they are expanded in.
#define VEK_W_MULTI_ASPECT_ELEMENT_3D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IMultiAspectElement3D<T>, m_interfaceMultiAspectElement3D, p_ret, p_name, \
                                 p_params, p_args, p_qual)
    // The first list is the one the 2D wrapper also expands, so its entries must suit both
    // interfaces; operations specific to 3D belong in the second.
    VEK_I_MULTI_ASPECT_ELEMENT_REDECLARED_OPERATIONS(VEK_W_MULTI_ASPECT_ELEMENT_3D_FORWARD)
    VEK_I_MULTI_ASPECT_ELEMENT_3D_OPERATIONS(VEK_W_MULTI_ASPECT_ELEMENT_3D_FORWARD)
#undef VEK_W_MULTI_ASPECT_ELEMENT_3D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceMultiAspectElement3D->getMultiAspectElement3DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WMultiAspectElement3D,
                                 m_interfaceMultiAspectElement3D->getMultiAspectElement3DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceMultiAspectElement3D->getMultiAspectElement3DReserved())
};

// Compiled once, in the library (vek_w_multi_aspect_element_3d.cpp).
extern template class WMultiAspectElement3D<float>;
// Float and double are the types compiled in the .cpp; keep the two sets identical so that
// including files find their symbols when linking.
extern template class WMultiAspectElement3D<double>;

}  // namespace vek

#endif
