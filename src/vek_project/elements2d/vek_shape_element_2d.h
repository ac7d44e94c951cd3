// The base of the 2D shape elements: the fill and stroke attribute slots,
// one physics slot, their member paths, and the device path buffer a drawing
// engine keeps in the element.
#ifndef VEK_PROJECT_ELEMENTS2D_VEK_SHAPE_ELEMENT_2D_H
#define VEK_PROJECT_ELEMENTS2D_VEK_SHAPE_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_shape_element_2d.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements2d/vek_element_2d_kind_members.h"

namespace vek {

// T is float or double. A new element has no buffer; the buffer is neither
// stored nor copied (clear and destruction give it up).
template <typename T>
class ShapeElement2D : public Element2D<T>, public virtual IShapeElement2D<T> {
public:
    VEK_ELEMENT_2D_KIND_MEMBERS(ShapeElement2D)
    VEK_I_ELEMENT_2D_KIND_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_SHAPE_ELEMENT_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    // One reference held.
    IDevicePathBuffer* m_devicePathBuffer;

private:
    ShapeElement2DReserved<T>* m_reservedShapeElement2D;
};

// Compiled once (vek_shape_element_2d.cpp).
extern template class ShapeElement2D<float>;
extern template class ShapeElement2D<double>;

}  // namespace vek

#endif
