// The 2D element drawn as a line across its crop rectangle.
#ifndef VEK_PROJECT_ELEMENTS2D_VEK_LINE_ELEMENT_2D_H
#define VEK_PROJECT_ELEMENTS2D_VEK_LINE_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_line_element_2d.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements2d/vek_element_2d_kind_members.h"

namespace vek {

// T is float or double. A new element has skew 100, no bezier flag and a
// zero crop rectangle; the drawing side decides what skew and bezier do.
template <typename T>
class LineElement2D : public Element2D<T>, public virtual ILineElement2D<T> {
public:
    VEK_ELEMENT_2D_KIND_MEMBERS(LineElement2D)
    VEK_I_ELEMENT_2D_KIND_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // Element2D's, then the crop rectangle once handed out.
    size_t getHandedOutWalkState(HandedOutWalkState* p_states, size_t p_capacity) override;
    VEK_I_LINE_ELEMENT_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    double m_skew;
    bool_t m_bezier;
    Rect<T> m_cropRect;
    bool_t m_cropRectHandedOut = 0;

private:
    LineElement2DReserved<T>* m_reservedLineElement2D;
};

// Compiled once (vek_line_element_2d.cpp).
extern template class LineElement2D<float>;
extern template class LineElement2D<double>;

}  // namespace vek

#endif
