// The public wrapper of IItemElement2D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_ITEM_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_W_ITEM_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_common/shapes/vek_w_element_2d_kind.h"

namespace vek {

// Forwarders of the four own operations; every inherited one, and the steps
// (the implementation has no private part), are WElement2D<T>'s. Compiled
// once, in vek_w_element_2d_kinds.cpp.
template <typename T>
class WItemElement2D : public WElement2D<T>, public virtual IItemElement2D<T> {
    VEK_INLINE_WRAPPER_CLASS(WItemElement2D, WElement2D<T>, IItemElement2D<T>, ItemElement2D,
                             interfaceItemElement2D)

protected:
    typedef IItemElement2D<T> ForwardedInterface;
    ForwardedInterface* forwardedInterface() const { return m_interfaceItemElement2D; }

public:
    VEK_I_ITEM_ELEMENT_2D_OPERATIONS(VEK_W_SHAPES_FORWARD)
};

extern template class WItemElement2D<float>;
extern template class WItemElement2D<double>;

}  // namespace vek

#endif
