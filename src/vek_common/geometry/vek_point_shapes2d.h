// The shapes over a list of plain points, with a width and a height:
// Polygon2D (its corners) and Spline2D (a curve of a spline type, open or
// closed). They hold their data only; the curve type is not interpreted.
// Equality leaves the origin out and compares the points as bytes.
#ifndef VEK_COMMON_GEOMETRY_VEK_POINT_SHAPES2D_H
#define VEK_COMMON_GEOMETRY_VEK_POINT_SHAPES2D_H

#include "vek_common/geometry/vek_geometry_enum_converters.h"
#include "vek_common/geometry/vek_shape2d.h"
#include "vek_common/geometry/vek_shape2d_fields.h"

namespace vek {
template <typename T>
class Polygon2D;
template <typename T>
class Spline2D;
}  // namespace vek

// "Polygon2D{float}" or "Polygon2D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Polygon2D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Polygon2D", vek::ValueElement<T>::kWord));
    return s_name;
}

// "Spline2D{float}" or "Spline2D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Spline2D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Spline2D", vek::ValueElement<T>::kWord));
    return s_name;
}

// Each point p of p_points becomes p_matrix * (p.x, p.y, 1), without the
// division by the third component; anchors, where the points have them,
// stay.
template <typename T, typename P>
inline void vek_transformShapePoints(vek::Array<P>& p_points, const vek::Matrix3x3<T>& p_matrix)
{
    P* points = p_points.getData();
    for (size_t i = 0; i < p_points.getSize(); ++i) {
        const vek::Vector2<T> moved = p_matrix * vek::Vector2<T>(points[i].x, points[i].y);
        points[i].x = moved.x;
        points[i].y = moved.y;
    }
}

namespace vek {

template <typename T>
class Polygon2D : public Shape2D<T> {
public:
    T width;
    T height;
    Array<Vector2<T>> points;

    Polygon2D() { init_This(); }
    Polygon2D(const ExtVector2<T>& p_origin, const T& p_width, const T& p_height, const Array<Vector2<T>>& p_points)
        : Shape2D<T>(p_origin), width(p_width), height(p_height)
    {
        points.copy(p_points);
    }
    Polygon2D(const Polygon2D& p_src) : Shape2D<T>() { copy_Backwards(p_src); }
    Polygon2D& operator=(const Polygon2D& p_src)
    {
        if (this != &p_src) {
            Polygon2D::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~Polygon2D() override { release_This(); }

    RefCountedData* clone() const override { return new Polygon2D(*this); }

    void clear() override
    {
        release_This();
        Shape2D<T>::clear();
        init_This();
    }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getShapeType() const override { return VEK_SHAPE2D_KIND_POLYGON; }

    // "width", "height" (code 10 or 11) with nothing after them; "points"
    // (17 or 18: the first point, whatever follows); "points[n]" or one of
    // its members. Any other head goes to the base.
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        const VariableTypeEnum sizeType = vek_getVariableType(static_cast<const T*>(nullptr));
        switch (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex)) {
        case 0:
            return vek_getShapeScalarReference(sizeType, &width, rest);
        case 1:
            return vek_getShapeScalarReference(sizeType, &height, rest);
        case 2:
            return vek_getShapePointReference(points, 0, 0, rest);
        case 3:
            return vek_getShapePointReference(points, 1, arrayIndex, rest);
        default:
            return Shape2D<T>::getVariableReferenceByPath(p_path);
        }
    }

    bool_t readSerialized(IDeserializer* p_deserializer) override { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    // Each point p becomes p_matrix * (p.x, p.y, 1); the size and the origin
    // stay. Other names: transformPoints.
    virtual void transform(const Matrix3x3<T>& p_matrix) { vek_transformShapePoints(points, p_matrix); }

    bool_t operator==(const Polygon2D& p_o) const
    {
        return width == p_o.width && height == p_o.height && vek_isSameArrayBytes(points, p_o.points);
    }
    bool_t operator!=(const Polygon2D& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const Polygon2D*>(nullptr));
    }

    void init_This()
    {
        width = 0;
        height = 0;
    }
    void release_This() { points.clear(); }
    void copy_Backwards(const Polygon2D& p_src)
    {
        Shape2D<T>::copy_Backwards(p_src);
        width = p_src.width;
        height = p_src.height;
        points.copy(p_src.points);
    }

    // "origin", "width", "height" (each kept when absent), then the list
    // "points" (kept when absent, else the points read).
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        T* const sizes[2] = {&width, &height};
        return Shape2D<T>::readSerialized_This(p_deserializer) &&
               vek_readPlainMembers(p_deserializer, getMemberNames(), sizes, 2) &&
               vek_readShapePoints(p_deserializer, getMemberNames()[2], points);
    }
    // "origin" nested; "width" and "height" as attributes; "points" as a
    // list of "Vector2{...}" structures.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        const T* const sizes[2] = {&width, &height};
        return Shape2D<T>::writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag) &&
               vek_writePlainAttributeMembers(p_serializer, getMemberNames(), sizes, 2, p_firstPass, p_header,
                                              p_flag) &&
               vek_writeShapePoints(p_serializer, getMemberNames()[2], points, p_firstPass, p_header, p_flag);
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[3] = {String("width"), String("height"), String("points")};
        return s_names;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[4] = {"width", "height", "points", "points[i]"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(4, s_names);
        return *s_map;
    }
};

// The members, path names and stored fields that Spline2D and ExtSpline2D
// share, over their point type P: "width", "height", "type", "points",
// "closed", in that order.
template <typename T, typename P>
struct SplineFields2D {
    static const String* getMemberNames()
    {
        static const String s_names[5] = {String("width"), String("height"), String("type"), String("points"),
                                          String("closed")};
        return s_names;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[6] = {"width", "height", "type", "points", "points[i]", "closed"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(6, s_names);
        return *s_map;
    }

    // The reference for a spline member; p_found false when the head names
    // none (the caller hands the path to the base).
    static VariableReference* getReference(const String& p_path, T& p_width, T& p_height, SplineTypeEnum& p_type,
                                           Array<P>& p_points, bool_t& p_closed, bool_t& p_found)
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        const VariableTypeEnum sizeType = vek_getVariableType(static_cast<const T*>(nullptr));
        p_found = 1;
        switch (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex)) {
        case 0:
            return vek_getShapeScalarReference(sizeType, &p_width, rest);
        case 1:
            return vek_getShapeScalarReference(sizeType, &p_height, rest);
        case 2:
            return vek_createMemberReference(VEK_VARIABLE_INT32, &p_type);
        case 3:
            return vek_getShapePointReference(p_points, 0, 0, rest);
        case 4:
            return vek_getShapePointReference(p_points, 1, arrayIndex, rest);
        case 5:
            return vek_getShapeScalarReference(VEK_VARIABLE_UINT8, &p_closed, rest);
        default:
            p_found = 0;
            return nullptr;
        }
    }

    // "width", "height" (kept when absent), "type" (0 when absent), "points"
    // (kept when absent), "closed" (kept when absent).
    static bool_t read(IDeserializer* p_deserializer, T& p_width, T& p_height, SplineTypeEnum& p_type,
                       Array<P>& p_points, bool_t& p_closed)
    {
        const String* names = getMemberNames();
        T* const sizes[2] = {&p_width, &p_height};
        return vek_readPlainMembers(p_deserializer, names, sizes, 2) &&
               vek_readShapeEnumField(p_deserializer, names[2], p_type, vek_convertSplineTypeEnum) &&
               vek_readShapePoints(p_deserializer, names[3], p_points) &&
               vek_readValueMember(p_deserializer, names[4], p_closed);
    }

    // "width", "height", "type" (by name in the text encodings) and "closed"
    // as attributes; "points" as a list of point structures.
    static bool_t write(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag,
                        const T& p_width, const T& p_height, SplineTypeEnum p_type, const Array<P>& p_points,
                        const bool_t& p_closed)
    {
        const String* names = getMemberNames();
        const T* const sizes[2] = {&p_width, &p_height};
        const bool_t* const closedMember[1] = {&p_closed};
        return vek_writePlainAttributeMembers(p_serializer, names, sizes, 2, p_firstPass, p_header, p_flag) &&
               vek_writeShapeEnumField(p_serializer, names[2], p_type, vek_convertSplineTypeEnum, p_firstPass,
                                       p_header, p_flag) &&
               vek_writeShapePoints(p_serializer, names[3], p_points, p_firstPass, p_header, p_flag) &&
               vek_writePlainAttributeMembers(p_serializer, names + 4, closedMember, 1, p_firstPass, p_header,
                                              p_flag);
    }
};

template <typename T>
class Spline2D : public Shape2D<T> {
    typedef SplineFields2D<T, Vector2<T>> Fields;

public:
    T width;
    T height;
    SplineTypeEnum type;
    Array<Vector2<T>> points;
    bool_t closed;

    Spline2D() { init_This(); }
    Spline2D(const ExtVector2<T>& p_origin, const T& p_width, const T& p_height, SplineTypeEnum p_type,
             const Array<Vector2<T>>& p_points, bool_t p_closed)
        : Shape2D<T>(p_origin), width(p_width), height(p_height), type(p_type), closed(p_closed)
    {
        points.copy(p_points);
    }
    Spline2D(const Spline2D& p_src) : Shape2D<T>() { copy_Backwards(p_src); }
    Spline2D& operator=(const Spline2D& p_src)
    {
        if (this != &p_src) {
            Spline2D::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~Spline2D() override { release_This(); }

    RefCountedData* clone() const override { return new Spline2D(*this); }

    void clear() override
    {
        release_This();
        Shape2D<T>::clear();
        init_This();
    }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getShapeType() const override { return VEK_SHAPE2D_KIND_SPLINE; }

    // "width", "height" (code 10 or 11) and "closed" (3) with nothing after
    // them; "type" (6) whatever follows; "points" (17 or 18: the first
    // point, whatever follows); "points[n]" or one of its members. Any other
    // head goes to the base.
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

    // Each point p becomes p_matrix * (p.x, p.y, 1); the other members stay.
    // Other names: transformPoints.
    virtual void transform(const Matrix3x3<T>& p_matrix) { vek_transformShapePoints(points, p_matrix); }

    bool_t operator==(const Spline2D& p_o) const
    {
        return width == p_o.width && height == p_o.height && type == p_o.type && closed == p_o.closed &&
               vek_isSameArrayBytes(points, p_o.points);
    }
    bool_t operator!=(const Spline2D& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const Spline2D*>(nullptr));
    }

    void init_This()
    {
        width = 0;
        height = 0;
        type = VEK_SPLINE_TYPE_BEZIER_CUBIC;
        closed = 0;
    }
    void release_This() { points.clear(); }
    void copy_Backwards(const Spline2D& p_src)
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
