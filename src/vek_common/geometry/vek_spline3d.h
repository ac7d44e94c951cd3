// A 3D curve: control points in space, the kind of curve drawn through them
// and whether it closes on itself. Nothing here evaluates the curve. The
// type and the closed flag go to the text encodings as attributes, the
// points as nested items.
#ifndef VEK_COMMON_GEOMETRY_VEK_SPLINE3D_H
#define VEK_COMMON_GEOMETRY_VEK_SPLINE3D_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_geometry_enum_converters.h"
#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/geometry/vek_shape3d.h"
#include "vek_common/serialization/vek_record_array_serialization.h"

#include <cstring>

namespace vek {
template <typename T>
class Spline3D;
}  // namespace vek

// "Spline3D{float}" or "Spline3D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Spline3D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Spline3D", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Spline3D : public Shape3D<T> {
public:
    SplineTypeEnum type;
    Array<Vector3<T>> points;
    bool_t closed;

    Spline3D() { init_This(); }
    Spline3D(const ExtVector3<T>& p_origin, SplineTypeEnum p_type, const Array<Vector3<T>>& p_points, bool_t p_closed)
        : Shape3D<T>(p_origin),
          type(p_type),
          closed(p_closed)
    {
        points.copy(p_points);
    }
    Spline3D(const Spline3D& p_src)
        : Shape3D<T>()
    {
        copy_Backwards(p_src);
    }
    Spline3D& operator=(const Spline3D& p_src)
    {
        if (this != &p_src) {
            Spline3D::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~Spline3D() override { release_This(); }

    // A deep copy, count 0. Other names: newInstance.
    RefCountedData* clone() const override { return new Spline3D(*this); }

    void clear() override
    {
        release_This();
        Shape3D<T>::clear();
        init_This();
    }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getShapeType() const override { return VEK_SHAPE3D_KIND_SPLINE; }

    // "type" (code 6, whatever follows), "points" (the first point, whatever
    // follows), "points[i]" (point i, or one of its components), "closed"
    // (code 3, nothing after it); other heads go to the base.
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        switch (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex)) {
            case 0:
                return vek_createMemberReference(VEK_VARIABLE_INT32, &type);
            case 1:
                return points.getSize() == 0 ? nullptr : vek_getTransformFieldReference(points.getData()[0], String());
            case 2:
                return arrayIndex < points.getSize()
                           ? vek_getTransformFieldReference(points.getData()[arrayIndex], rest)
                           : nullptr;
            case 3:
                return rest.isEmpty() ? vek_createMemberReference(VEK_VARIABLE_UINT8, &closed) : nullptr;
            default:
                return Shape3D<T>::getVariableReferenceByPath(p_path);
        }
    }

    bool_t readSerialized(IDeserializer* p_deserializer) override { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    // Each point becomes the x, y, z of p_matrix * (x, y, z, 1), without a
    // division by w. Other names: transformPoints.
    virtual void transform(const Matrix4x4<T>& p_matrix)
    {
        Vector3<T>* data = points.getData();
        for (size_t i = 0; i < points.getSize(); ++i) {
            data[i] = p_matrix * data[i];
        }
    }

    // Type (all 32 bits), closed, and the points as bytes (so -0 and +0
    // differ and a NaN equals the same NaN); never the origin.
    bool_t operator==(const Spline3D& p_o) const
    {
        if (type != p_o.type || closed != p_o.closed || points.getSize() != p_o.points.getSize()) {
            return 0;
        }
        if (points.getSize() == 0) {
            return 1;
        }
        const Vector3<T>* mine = const_cast<Array<Vector3<T>>&>(points).getData();
        const Vector3<T>* theirs = const_cast<Array<Vector3<T>>&>(p_o.points).getData();
        return std::memcmp(mine, theirs, points.getSize() * sizeof(Vector3<T>)) == 0;
    }
    bool_t operator!=(const Spline3D& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Spline3D*>(nullptr)); }

    void init_This()
    {
        type = VEK_SPLINE_TYPE_BEZIER_CUBIC;
        closed = 0;
    }
    void release_This() { points.clear(); }
    void copy_Backwards(const Spline3D& p_src)
    {
        Shape3D<T>::copy_Backwards(p_src);
        type = p_src.type;
        points.copy(p_src.points);
        closed = p_src.closed;
    }

    // "type" (LINEAR when absent), the list "points" (kept when absent),
    // "closed" (kept when absent). False at the first failure, with what was
    // read before it kept.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        if (!Shape3D<T>::readSerialized_This(p_deserializer)) {
            return 0;
        }
        bool_t exists = 0;
        uint8_t code = 0;
        if (!p_deserializer->readSingleUInt8Variable(getTypeFieldName(), exists, code, vek_convertSplineTypeEnum)) {
            return 0;
        }
        type = static_cast<SplineTypeEnum>(code);
        if (!readPoints(p_deserializer)) {
            return 0;
        }
        return vek_readValueMember(p_deserializer, getClosedFieldName(), closed);
    }
    // "type" (its low 8 bits, by name in the text encodings) and "closed" as
    // attributes in the first pass; "points" in the second. The binary
    // encodings hold type, points, closed in that order.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        if (!Shape3D<T>::writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag)) {
            return 0;
        }
        const uint8_t code = static_cast<uint8_t>(static_cast<uint32_t>(type) & 0xFF);
        const uint32_t count = static_cast<uint32_t>(points.getSize());
        const Vector3<T>* data = const_cast<Array<Vector3<T>>&>(points).getData();
        if (p_header) {
            return p_serializer->writeHeaderSingleUInt8Variable(getTypeFieldName(), code, p_flag) &&
                   p_serializer->writeHeaderMultipleRecords(getPointsFieldName(), count, data, p_flag) &&
                   vek_writeValueMemberHeader(p_serializer, getClosedFieldName(), closed, p_flag);
        }
        const bool_t binary = p_serializer->isBinaryFormat();
        if (binary || p_firstPass) {
            if (!p_serializer->writeSingleUInt8Variable(getTypeFieldName(), code, 0, 1, vek_convertSplineTypeEnum)) {
                return 0;
            }
        }
        if (binary || !p_firstPass) {
            if (!p_serializer->writeMultipleRecords(getPointsFieldName(), count, data)) {
                return 0;
            }
        }
        if (binary || p_firstPass) {
            return vek_writeValueMember(p_serializer, getClosedFieldName(), closed, 1);
        }
        return 1;
    }

private:
    // An absent list keeps the points; present, the points are the items
    // read (the record-array reader: packed, growing with what is read).
    bool_t readPoints(IDeserializer* p_deserializer)
    {
        bool_t exists = 0;
        return p_deserializer->readMultipleRecords(getPointsFieldName(), exists, points);
    }

    static const String& getTypeFieldName()
    {
        static const String s_name("type");
        return s_name;
    }
    static const String& getPointsFieldName()
    {
        static const String s_name("points");
        return s_name;
    }
    static const String& getClosedFieldName()
    {
        static const String s_name("closed");
        return s_name;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[4] = {"type", "points", "points[i]", "closed"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(4, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
