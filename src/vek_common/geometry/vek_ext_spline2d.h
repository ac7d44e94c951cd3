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
class ExtSpline2D : public Shape2D<T> {
    typedef SplineFields2D<T, ExtVector2<T>> Fields;

public:
    T width;
    T height;
    SplineTypeEnum type;
    Array<ExtVector2<T>> points;
    bool_t closed;

    ExtSpline2D() { init_This(); }
    ExtSpline2D(const ExtVector2<T>& p_origin, const T& p_width, const T& p_height, SplineTypeEnum p_type,
                const Array<ExtVector2<T>>& p_points, bool_t p_closed)
        : Shape2D<T>(p_origin), width(p_width), height(p_height), type(p_type), closed(p_closed)
    {
        points.copy(p_points);
    }
    ExtSpline2D(const ExtSpline2D& p_src) : Shape2D<T>() { copy_Backwards(p_src); }
    ExtSpline2D& operator=(const ExtSpline2D& p_src)
    {
        if (this != &p_src) {
            ExtSpline2D::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~ExtSpline2D() override { release_This(); }

    RefCountedData* clone() const override { return new ExtSpline2D(*this); }

    void clear() override
    {
        release_This();
        Shape2D<T>::clear();
        init_This();
    }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getShapeType() const override { return VEK_SHAPE2D_KIND_EXT_SPLINE; }

    // As Spline2D's, the points answering code 49 or 50.
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        bool_t found = 0;
        VariableReference* reference = Fields::getReference(p_path, width, height, type, points, closed, found);
        return found ? reference : Shape2D<T>::getVariableReferenceByPath(p_path);
    }

    bool_t readSerialized(IDeserializer* p_deserializer) override { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    // The coordinates of each point p become p_matrix * (p.x, p.y, 1); the
    // anchors and the other members stay. Other names: transformPoints.
    virtual void transform(const Matrix3x3<T>& p_matrix) { vek_transformShapePoints(points, p_matrix); }

    // Gives p_out this shape's origin (unsolved), size, type and closed flag,
    // and appends to its points each point solved on its own against
    // (0, 0, width, height) with (0, 0) as the previous point. A component
    // whose anchor cannot be solved so is 0. Other names: solveSpline.
    virtual void toSpline2D(Spline2D<T>& p_out) const
    {
        p_out.origin = this->origin;
        p_out.width = width;
        p_out.height = height;
        p_out.type = type;
        p_out.closed = closed;
        const Rect<T> parent(0, 0, width, height);
        for (size_t i = 0; i < points.getSize(); ++i) {
            Vector2<T> solved(0, 0);
            points.m_data[i].solveVector(solved, Vector2<T>(0, 0), parent);
            p_out.points.pushBack(solved);
        }
    }

    bool_t operator==(const ExtSpline2D& p_o) const
    {
        return width == p_o.width && height == p_o.height && type == p_o.type && closed == p_o.closed &&
               vek_isSameArrayBytes(points, p_o.points);
    }
    bool_t operator!=(const ExtSpline2D& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const ExtSpline2D*>(nullptr));
    }

    void init_This()
    {
        width = 0;
        height = 0;
        type = VEK_SPLINE_TYPE_BEZIER_CUBIC;
        closed = 0;
    }
    void release_This() { points.clear(); }
    // Other names: copy_This.
    void copy_Backwards(const ExtSpline2D& p_src)
    {
        Shape2D<T>::copy_Backwards(p_src);
        width = p_src.width;
        height = p_src.height;
        type = p_src.type;
        points.copy(p_src.points);
        closed = p_src.closed;
    }

    // "origin", then the spline's fields (see SplineFields2D::read).
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        return Shape2D<T>::readSerialized_This(p_deserializer) &&
               Fields::read(p_deserializer, width, height, type, points, closed);
    }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        return Shape2D<T>::writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag) &&
               Fields::write(p_serializer, p_firstPass, p_header, p_flag, width, height, type, points, closed);
    }
};

}  // namespace vek

#endif
