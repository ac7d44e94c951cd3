// The public wrapper of IContainerViewElement2D<T>.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_CONTAINER_VIEW_ELEMENT_2D_H
#define VEK_COMMON_ELEMENTS_VEK_W_CONTAINER_VIEW_ELEMENT_2D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_common/elements/vek_w_element_2d.h"

namespace vek {

// Forwards the operations IContainerViewElement2D<T> declares, the
// redeclared ones included; the others are WElement2D<T>'s.
template <typename T>
class WContainerViewElement2D : public WElement2D<T>, public virtual IContainerViewElement2D<T> {
    // The last argument is the wrapped interface's name without the m_ prefix under which the
    // forwarders and steps below reach it, so the two spellings must change together.
    // IContainerViewElement2D<T> can be passed as one macro argument because it contains no comma.
    VEK_INLINE_WRAPPER_CLASS(WContainerViewElement2D, WElement2D<T>, IContainerViewElement2D<T>,
                             ContainerViewElement2D, interfaceContainerViewElement2D)

public:
// Defined inside the class because the lists expand into member definitions here, where T is
// known. Macros ignore class scope, so the #undef after the lists keeps the name from reaching
// including files.
#define VEK_W_CONTAINER_VIEW_ELEMENT_2D_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                      \
    VEK_INLINE_WRAPPER_FORWARDER(IContainerViewElement2D<T>, m_interfaceContainerViewElement2D, p_ret, p_name, \
                                 p_params, p_args, p_qual)
    // Redeclared operations also go through m_interfaceContainerViewElement2D, not through the
    // forwarders inherited from WElement2D<T>.
    VEK_I_CONTAINER_VIEW_ELEMENT_2D_REDECLARED_OPERATIONS(VEK_W_CONTAINER_VIEW_ELEMENT_2D_FORWARD)
    VEK_I_CONTAINER_VIEW_ELEMENT_2D_OPERATIONS(VEK_W_CONTAINER_VIEW_ELEMENT_2D_FORWARD)
#undef VEK_W_CONTAINER_VIEW_ELEMENT_2D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceContainerViewElement2D->getContainerViewElement2DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WContainerViewElement2D,
                                 m_interfaceContainerViewElement2D->getContainerViewElement2DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceContainerViewElement2D->getContainerViewElement2DReserved())
};

// Compiled once, in the library (vek_w_container_view_element_2d.cpp).
extern template class WContainerViewElement2D<float>;
// Each extern declaration needs its matching instantiation in the .cpp; dropping one there can
// leave including files with unresolved symbols.
extern template class WContainerViewElement2D<double>;

}  // namespace vek

#endif
