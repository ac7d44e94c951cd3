// The public wrapper of IViewColumn<T>.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_VIEW_COLUMN_H
#define VEK_COMMON_ELEMENTS_VEK_W_VIEW_COLUMN_H

#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Forwards every operation IViewColumn<T> declares, the 64 typed setters and
// the redeclared ones included; the other object operations are WObject's.
template <typename T>
class WViewColumn : public WObject, public virtual IViewColumn<T> {
    VEK_INLINE_WRAPPER_CLASS(WViewColumn, WObject, IViewColumn<T>, ViewColumn, interfaceViewColumn)

public:
#define VEK_W_VIEW_COLUMN_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IViewColumn<T>, m_interfaceViewColumn, p_ret, p_name, p_params, p_args, p_qual)
#define VEK_W_VIEW_COLUMN_FORWARD_ASPECT_SETTER(p_type, p_suffix) \
    VEK_ASPECT_SETTER_OPERATION(VEK_W_VIEW_COLUMN_FORWARD, p_type)
    VEK_I_VIEW_COLUMN_REDECLARED_OPERATIONS(VEK_W_VIEW_COLUMN_FORWARD)
    VEK_I_VIEW_COLUMN_OPERATIONS(VEK_W_VIEW_COLUMN_FORWARD)
#undef VEK_W_VIEW_COLUMN_FORWARD_ASPECT_SETTER
#undef VEK_W_VIEW_COLUMN_FORWARD
    VEK_ASPECT_SETTER_TEXT_GUARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceViewColumn->getViewColumnReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WViewColumn, m_interfaceViewColumn->getViewColumnReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceViewColumn->getViewColumnReserved())
};

// Compiled once, in the library (vek_w_view_column.cpp).
extern template class WViewColumn<float>;
extern template class WViewColumn<double>;

}  // namespace vek

#endif
