// The 2D element drawn as its crop rectangle; the base of the client area.
#ifndef VEK_PROJECT_ELEMENTS2D_VEK_RECT_ELEMENT_2D_H
#define VEK_PROJECT_ELEMENTS2D_VEK_RECT_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_rect_element_2d.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements2d/vek_element_2d_kind_members.h"

namespace vek {

// T is float or double. A new element has a zero crop rectangle.
template <typename T>
class RectElement2D : public Element2D<T>, public virtual IRectElement2D<T> {
public:
    VEK_ELEMENT_2D_KIND_MEMBERS(RectElement2D)
    VEK_I_ELEMENT_2D_KIND_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // Element2D's, then the crop rectangle once handed out.
    size_t getHandedOutWalkState(HandedOutWalkState* p_states, size_t p_capacity) override;
    VEK_I_RECT_ELEMENT_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    Rect<T> m_cropRect;
    bool_t m_cropRectHandedOut = 0;

private:
    RectElement2DReserved<T>* m_reservedRectElement2D;
};

// Compiled once (vek_rect_element_2d.cpp).
extern template class RectElement2D<float>;
extern template class RectElement2D<double>;

}  // namespace vek

#endif
