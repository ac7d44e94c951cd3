// The 2D element described by a crop rectangle and the four rectangles of a
// frame.
#ifndef VEK_PROJECT_ELEMENTS2D_VEK_FRAMED_RECT_ELEMENT_2D_H
#define VEK_PROJECT_ELEMENTS2D_VEK_FRAMED_RECT_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_framed_rect_element_2d.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements2d/vek_element_2d_kind_members.h"

namespace vek {

// T is float or double. A new element has five zero rectangles.
template <typename T>
class FramedRectElement2D : public Element2D<T>, public virtual IFramedRectElement2D<T> {
public:
    VEK_ELEMENT_2D_KIND_MEMBERS(FramedRectElement2D)
    VEK_I_ELEMENT_2D_KIND_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_FRAMED_RECT_ELEMENT_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    Rect<T> m_cropRect;
    Rect<T> m_overRect;
    Rect<T> m_outerRect;
    Rect<T> m_innerRect;
    Rect<T> m_filledRect;

private:
    // The five rectangles in stored order.
    Rect<T>* m_storedRects[5] = {&m_cropRect, &m_overRect, &m_outerRect, &m_innerRect, &m_filledRect};

    FramedRectElement2DReserved<T>* m_reservedFramedRectElement2D;
};

// Compiled once (vek_framed_rect_element_2d.cpp).
extern template class FramedRectElement2D<float>;
extern template class FramedRectElement2D<double>;

}  // namespace vek

#endif
