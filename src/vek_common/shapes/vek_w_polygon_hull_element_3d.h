// The public wrapper of IPolygonHullElement3D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_POLYGON_HULL_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_W_POLYGON_HULL_ELEMENT_3D_H

#include "vek_common/elements/vek_w_element_3d.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/shapes/vek_i_polygon_hull_element_3d.h"
#include "vek_common/shapes/vek_shape_operation_groups.h"

namespace vek {

// Forwards the operations IPolygonHullElement3D<T> declares, the redeclared
// ones included; the others are WElement3D's.
template <typename T>
class WPolygonHullElement3D : public WElement3D<T>, public virtual IPolygonHullElement3D<T> {
    // The stem has to agree with m_interfacePolygonHullElement3D and
    // getPolygonHullElement3DReserved(), which are spelled out by hand below.
    VEK_INLINE_WRAPPER_CLASS(WPolygonHullElement3D, WElement3D<T>, IPolygonHullElement3D<T>, PolygonHullElement3D,
                             interfacePolygonHullElement3D)

protected:
    // WMeshElement3D<T> derives from this class and declares the same two names again, so its
    // forwarders go to IMeshElement3D<T> and these stay on the hull interface.
    typedef IPolygonHullElement3D<T> ForwardedInterface;
    // Constness stops at the pointer member, so const and non-const operations can both reach the
    // interface through this one accessor.
    ForwardedInterface* forwardedInterface() const { return m_interfacePolygonHullElement3D; }

public:
    // An operation added to either list gets its forwarder here without an edit to this class.
    VEK_I_POLYGON_HULL_ELEMENT_3D_REDECLARED_OPERATIONS(VEK_W_SHAPES_FORWARD)
    VEK_I_POLYGON_HULL_ELEMENT_3D_OPERATIONS(VEK_W_SHAPES_FORWARD)

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfacePolygonHullElement3D->getPolygonHullElement3DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WPolygonHullElement3D,
                                 m_interfacePolygonHullElement3D->getPolygonHullElement3DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(
        m_interfacePolygonHullElement3D->getPolygonHullElement3DReserved())
};

// Compiled once, in the library (vek_w_polygon_hull_element_3d.cpp).
extern template class WPolygonHullElement3D<float>;
// A T other than float or double is not covered and would be instantiated wherever it is used.
extern template class WPolygonHullElement3D<double>;

}  // namespace vek

#endif
