// The public wrapper of ITemplate2D<T>.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_TEMPLATE_2D_H
#define VEK_COMMON_ELEMENTS_VEK_W_TEMPLATE_2D_H

#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/elements/vek_w_template.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Forwards the operations ITemplate2D<T> declares, the redeclared ones
// included; the ITemplate ones are WTemplate's.
template <typename T>
class WTemplate2D : public WTemplate, public virtual ITemplate2D<T> {
    VEK_INLINE_WRAPPER_CLASS(WTemplate2D, WTemplate, ITemplate2D<T>, Template2D, interfaceTemplate2D)

public:
#define VEK_W_TEMPLATE_2D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(ITemplate2D<T>, m_interfaceTemplate2D, p_ret, p_name, p_params, p_args, p_qual)
    VEK_I_TEMPLATE_LEVEL_REDECLARED_OPERATIONS(VEK_W_TEMPLATE_2D_FORWARD)
    VEK_I_TEMPLATE_2D_OPERATIONS(VEK_W_TEMPLATE_2D_FORWARD)
#undef VEK_W_TEMPLATE_2D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceTemplate2D->getTemplate2DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WTemplate2D, m_interfaceTemplate2D->getTemplate2DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceTemplate2D->getTemplate2DReserved())
};

// Compiled once, in the library (vek_w_template_2d.cpp).
extern template class WTemplate2D<float>;
extern template class WTemplate2D<double>;

}  // namespace vek

#endif
