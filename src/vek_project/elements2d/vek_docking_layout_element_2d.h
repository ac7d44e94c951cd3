// The 2D element that divides its area by horizontal and vertical
// separators, and keeps the separator positions and child edges the
// compositor derives from them.
#ifndef VEK_PROJECT_ELEMENTS2D_VEK_DOCKING_LAYOUT_ELEMENT_2D_H
#define VEK_PROJECT_ELEMENTS2D_VEK_DOCKING_LAYOUT_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_docking_layout_element_2d.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements2d/vek_element_2d_kind_members.h"

namespace vek {

template <typename T>
class DockingLayoutElement2DPrivatePart;

// T is float or double. A new element has no separators, thickness 0 and
// empty derived lists; the derived lists are neither stored nor copied.
template <typename T>
class DockingLayoutElement2D : public Element2D<T>, public virtual IDockingLayoutElement2D<T> {
public:
    VEK_ELEMENT_2D_KIND_MEMBERS(DockingLayoutElement2D)
    IPhysicsAttribute* getPhysicsAttribute(uint32_t p_index) override;
    void setPhysicsAttribute(uint32_t p_index, IPhysicsAttribute* p_attribute) override;
    VEK_I_DOCKING_LAYOUT_ELEMENT_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    friend class DockingLayoutElement2DPrivatePart<T>;

    Array<ExtPositionY<T>> m_hSeparators;
    Array<ExtPositionX<T>> m_vSeparators;
    T m_thickness;
    Array<T> m_hSeparatorPositions;
    Array<T> m_vSeparatorPositions;
    Array<DockingSeparatorSegment<T>> m_hSeparatorSegments;
    Array<DockingSeparatorSegment<T>> m_vSeparatorSegments;

private:
    DockingLayoutElement2DReserved<T>* m_reservedDockingLayoutElement2D;
};

// Compiled once (vek_docking_layout_element_2d.cpp).
extern template class DockingLayoutElement2D<float>;
extern template class DockingLayoutElement2D<double>;

}  // namespace vek

#endif
