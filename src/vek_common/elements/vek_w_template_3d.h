// The public wrapper of ITemplate3D<T>.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_TEMPLATE_3D_H
#define VEK_COMMON_ELEMENTS_VEK_W_TEMPLATE_3D_H

#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/elements/vek_w_template.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Forwards the operations ITemplate3D<T> declares, the redeclared ones
// included; the ITemplate ones are WTemplate's.
template <typename T>
class WTemplate3D : public WTemplate, public virtual ITemplate3D<T> {
    VEK_INLINE_WRAPPER_CLASS(WTemplate3D, WTemplate, ITemplate3D<T>, Template3D, interfaceTemplate3D)

public:
#define VEK_W_TEMPLATE_3D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(ITemplate3D<T>, m_interfaceTemplate3D, p_ret, p_name, p_params, p_args, p_qual)
    VEK_I_TEMPLATE_LEVEL_REDECLARED_OPERATIONS(VEK_W_TEMPLATE_3D_FORWARD)
    VEK_I_TEMPLATE_3D_OPERATIONS(VEK_W_TEMPLATE_3D_FORWARD)
#undef VEK_W_TEMPLATE_3D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceTemplate3D->getTemplate3DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WTemplate3D, m_interfaceTemplate3D->getTemplate3DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceTemplate3D->getTemplate3DReserved())
};

// Compiled once, in the library (vek_w_template_3d.cpp).
extern template class WTemplate3D<float>;
extern template class WTemplate3D<double>;

}  // namespace vek

#endif
