// The form of the public wrappers of the 2D drawing element interfaces.
#ifndef VEK_COMMON_SHAPES_VEK_W_ELEMENT_2D_KIND_H
#define VEK_COMMON_SHAPES_VEK_W_ELEMENT_2D_KIND_H

#include "vek_common/elements/vek_w_element_2d.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/shapes/vek_shape_operation_groups.h"

// Declares, at namespace scope, the wrapper W##p_stem<T> of I##p_stem<T>
// over the wrapper p_baseWrapper<T>: forwarders of the operations of
// p_redeclared and p_list (the others are the base wrapper's), and the step
// members, which reach the private part of the wrapper's own level. Its
// float and double instances are compiled once, in
// vek_w_element_2d_kinds.cpp.
#define VEK_DECLARE_ELEMENT_2D_KIND_WRAPPER(p_stem, p_baseWrapper, p_redeclared, p_list)               \
    namespace vek {                                                                                    \
    template <typename T>                                                                              \
    class W##p_stem : public p_baseWrapper<T>, public virtual I##p_stem<T> {                           \
        VEK_INLINE_WRAPPER_CLASS(W##p_stem, p_baseWrapper<T>, I##p_stem<T>, p_stem, interface##p_stem) \
                                                                                                       \
    protected:                                                                                         \
        typedef I##p_stem<T> ForwardedInterface;                                                       \
        ForwardedInterface* forwardedInterface() const { return m_interface##p_stem; }                 \
                                                                                                       \
    public:                                                                                            \
        p_redeclared(VEK_W_SHAPES_FORWARD)                                                             \
        p_list(VEK_W_SHAPES_FORWARD)                                                                   \
                                                                                                       \
        VEK_INLINE_WRAPPER_STATE_STEPS(m_interface##p_stem->get##p_stem##Reserved())                   \
        VEK_INLINE_WRAPPER_COPY_STEP(W##p_stem, m_interface##p_stem->get##p_stem##Reserved())          \
        VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interface##p_stem->get##p_stem##Reserved())           \
    };                                                                                                 \
    extern template class W##p_stem<float>;                                                            \
    extern template class W##p_stem<double>;                                                           \
    }

#endif
