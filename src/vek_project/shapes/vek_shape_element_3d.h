// The base of the 3D shape elements: a 3D element whose polygon hull is
// generated on demand from the kind's shape value and segment counts and
// kept until the shape changes, with the hull's bounding box and corners
// for the engines, any graphics slot and the physics slots 1 and 2.
#ifndef VEK_PROJECT_SHAPES_VEK_SHAPE_ELEMENT_3D_H
#define VEK_PROJECT_SHAPES_VEK_SHAPE_ELEMENT_3D_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/elements2d/vek_element_2d_kind_members.h"

#include <cstdint>

namespace vek {

// T is float or double. A new element has change counter 1, generated
// counter 0, the shape flagged as changed and no hull. Stored: nothing
// beyond the 3D element's fields. The hull, box, corners and counters are
// derived data: never stored or copied. The kinds reach the private part
// through VEK_ELEMENT_2D_KIND_MEMBERS' steps like the 2D drawing elements.
template <typename T>
class ShapeElement3D : public Element3D<T>, public virtual IShapeElement3D<T> {
public:
    VEK_ELEMENT_2D_KIND_MEMBERS(ShapeElement3D)
    VEK_I_SHAPES_PHYSICS_AND_BOUNDS_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_SHAPE_ELEMENT_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // Any slot; the collection is made on demand (nothing happens when it
    // cannot be made).
    IGraphicsAttribute* getGraphicsAttribute(uint32_t p_index) override;
    void setGraphicsAttribute(uint32_t p_index, IGraphicsAttribute* p_attribute) override;

    // Adds 1 to the change counter and flags the bounds; every setter of a
    // kind runs it. Other names: noteChange.
    void setShapeChanged();
    // The hull, generated first when the change counter moved since the last
    // attempt, successful or not; null when it cannot be made. Shape values
    // and counts are read through the top-level interface. Owned by the
    // element, valid until the next change or clear. Other names:
    // getPolygonHull.
    PolygonHull3D<T>* getPolygonHull3D();
    // Other names: getChangeCount.
    uint64_t getChangeCounter() const;

protected:
    // Other names: bounds.
    Box<T> m_boundingBox;
    // Other names: boundsCorners.
    Array<Vector4<T>> m_boundingBoxCorners;
    // Other names: boundsDirty.
    bool_t m_shapeChanged = 0;
    // One reference held; null before the first generation and after a
    // failed one. Other names: hull.
    PolygonHull3D<T>* m_polygonHull = nullptr;
    // Other names: changeCount.
    uint64_t m_changeCounter = 0;
    // The change counter of the last generation. Other names: hullChangeCount.
    uint64_t m_generatedCounter = 0;

private:
    ShapeElement3DReserved<T>* m_reservedShapeElement3D;
};

// Compiled once (vek_shape_element_3d.cpp).
extern template class ShapeElement3D<float>;
extern template class ShapeElement3D<double>;

}  // namespace vek

#endif
