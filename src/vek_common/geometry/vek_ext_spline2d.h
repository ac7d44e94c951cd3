// A spline over anchored points, solved against the shape's own box
// (0, 0, width, height) when it is turned into a plain Spline2D. Members,
// stored fields and paths are Spline2D's, with ExtVector2 points.
#ifndef VEK_COMMON_GEOMETRY_VEK_EXT_SPLINE2D_H
#define VEK_COMMON_GEOMETRY_VEK_EXT_SPLINE2D_H

#include "vek_common/geometry/vek_point_shapes2d.h"

namespace vek {
template <typename T>
class ExtSpline2D;
}  // namespace vek

// "ExtSpline2D{float}" or "ExtSpline2D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::ExtSpline2D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("ExtSpline2D", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class ExtSpline2D : public SplineShape2D<T, ExtVector2<T>> {
    typedef SplineShape2D<T, ExtVector2<T>> Base;

public:
    ExtSpline2D() {}
    ExtSpline2D(const ExtVector2<T>& p_origin, const T& p_width, const T& p_height, SplineTypeEnum p_type,
                const Array<ExtVector2<T>>& p_points, bool_t p_closed)
        : Base(p_origin, p_width, p_height, p_type, p_points, p_closed)
    {
    }
    ExtSpline2D(const ExtSpline2D& p_src) : Base() { this->copy_Backwards(p_src); }
    ExtSpline2D& operator=(const ExtSpline2D& p_src)
    {
        if (this != &p_src) {
            ExtSpline2D::clear();
            this->copy_Backwards(p_src);
        }
        return *this;
    }

    RefCountedData* clone() const override { return new ExtSpline2D(*this); }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getShapeType() const override { return VEK_SHAPE2D_KIND_EXT_SPLINE; }

    // Gives p_out this shape's origin (unsolved), size, type and closed flag,
    // and appends to its points each point solved on its own against
    // (0, 0, width, height) with (0, 0) as the previous point. A component
    // whose anchor cannot be solved so is 0. Other names: solveSpline.
    virtual void toSpline2D(Spline2D<T>& p_out) const
    {
        p_out.origin = this->origin;
        p_out.width = this->width;
        p_out.height = this->height;
        p_out.type = this->type;
        p_out.closed = this->closed;
        const Rect<T> parent(0, 0, this->width, this->height);
        for (size_t i = 0; i < this->points.getSize(); ++i) {
            Vector2<T> solved(0, 0);
            this->points.m_data[i].solveVector(solved, Vector2<T>(0, 0), parent);
            p_out.points.pushBack(solved);
        }
    }

    bool_t operator==(const ExtSpline2D& p_o) const { return this->isSameSpline(p_o); }
    bool_t operator!=(const ExtSpline2D& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const ExtSpline2D*>(nullptr));
    }
};

}  // namespace vek

#endif
