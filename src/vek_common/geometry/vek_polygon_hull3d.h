// The mesh value: 3D points and triangles and quads of point indices, each
// face with its normal. The hull holds, copies, compares, transforms and
// stores its content; indices are checked only where an operation reads the
// points (faces outside them are skipped). Equality compares the three
// arrays as bytes, never the origin.
#ifndef VEK_COMMON_GEOMETRY_VEK_POLYGON_HULL3D_H
#define VEK_COMMON_GEOMETRY_VEK_POLYGON_HULL3D_H

#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_poly_records3d.h"
#include "vek_common/geometry/vek_shape3d.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector4.h"

namespace vek {
template <typename T>
class PolygonHull3D;
}  // namespace vek

// "PolygonHull3D{float}" or "PolygonHull3D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::PolygonHull3D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("PolygonHull3D", vek::ValueElement<T>::kWord));
    return s_name;
}

// The eight corners of p_box into p_corners, resized to 8: the face at z
// from the minimum corner counter-clockwise seen from +z, then the same at
// z + depth.
template <typename T>
inline void vek_getBoxCorners(const vek::Box<T>& p_box, vek::Array<vek::Vector3<T>>& p_corners)
{
    if (!p_corners.resize(8)) {
        return;
    }
    const T x = p_box.x;
    const T y = p_box.y;
    const T z = p_box.z;
    const T right = x + p_box.width;
    const T top = y + p_box.height;
    const T back = z + p_box.depth;
    vek::Vector3<T>* corner = p_corners.getData();
    corner[0] = vek::Vector3<T>(x, y, z);
    corner[1] = vek::Vector3<T>(right, y, z);
    corner[2] = vek::Vector3<T>(right, top, z);
    corner[3] = vek::Vector3<T>(x, top, z);
    corner[4] = vek::Vector3<T>(x, y, back);
    corner[5] = vek::Vector3<T>(right, y, back);
    corner[6] = vek::Vector3<T>(right, top, back);
    corner[7] = vek::Vector3<T>(x, top, back);
}

// The same corners as homogeneous points (w = 1).
template <typename T>
inline void vek_getBoxCorners(const vek::Box<T>& p_box, vek::Array<vek::Vector4<T>>& p_corners)
{
    vek::Array<vek::Vector3<T>> corners;
    vek_getBoxCorners(p_box, corners);
    if (corners.getSize() != 8 || !p_corners.resize(8)) {
        return;
    }
    for (uint32_t k = 0; k < 8; ++k) {
        const vek::Vector3<T>& c = corners.getData()[k];
        p_corners.getData()[k] = vek::Vector4<T>(c.x, c.y, c.z, 1);
    }
}

namespace vek {

template <typename T>
class PolygonHull3D : public Shape3D<T> {
public:
    Array<Vector3<T>> points;
    Array<PolyTriangle3D<T>> triangles;
    Array<PolyQuad3D<T>> quads;

    PolygonHull3D() { init_This(); }
    // Copies of the three arrays.
    PolygonHull3D(const ExtVector3<T>& p_origin, const Array<Vector3<T>>& p_points,
                  const Array<PolyTriangle3D<T>>& p_triangles, const Array<PolyQuad3D<T>>& p_quads)
        : Shape3D<T>(p_origin)
    {
        points.copy(p_points);
        triangles.copy(p_triangles);
        quads.copy(p_quads);
    }
    PolygonHull3D(const PolygonHull3D& p_src)
        : Shape3D<T>()
    {
        copy_Backwards(p_src);
    }
    PolygonHull3D& operator=(const PolygonHull3D& p_src)
    {
        if (this != &p_src) {
            PolygonHull3D::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~PolygonHull3D() override { release_This(); }

    // A deep copy, count 0.
    RefCountedData* clone() const override { return new PolygonHull3D(*this); }

    void clear() override
    {
        release_This();
        Shape3D<T>::clear();
        init_This();
    }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getShapeType() const override { return VEK_SHAPE3D_KIND_POLYGON_HULL; }

    // "points" (the first point, whatever follows), "points[n]" (code 23 or
    // 24) or one of its members; "triangles[n].<path>" and
    // "quads[n].<path>" into the records. Any other head goes to the base.
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        const VariableTypeEnum pointType = vek_getVariableType(static_cast<const Vector3<T>*>(nullptr));
        switch (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex)) {
        case 0:
            return points.isEmpty() ? nullptr : vek_createMemberReference(pointType, points.getData());
        case 1:
            if (arrayIndex >= points.getSize()) {
                return nullptr;
            }
            return vek_getTransformFieldReference(points.getData()[arrayIndex], rest);
        case 2:
        case 4:
            return nullptr;
        case 3:
            return vek_getRecordElementReference(triangles, arrayIndex, rest);
        case 5:
            return vek_getRecordElementReference(quads, arrayIndex, rest);
        default:
            return Shape3D<T>::getVariableReferenceByPath(p_path);
        }
    }

    // Does not clear first: lists the data lacks stay as they are.
    bool_t readSerialized(IDeserializer* p_deserializer) override { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    // Each point p becomes the x, y and z of p_matrix * (p, 1), without
    // division by w; the normals stay. Other names: transformPoints.
    virtual void transform(const Matrix4x4<T>& p_matrix)
    {
        Vector3<T>* point = points.getData();
        for (size_t i = 0; i < points.getSize(); ++i) {
            const Vector4<T> product = p_matrix * Vector4<T>(point[i].x, point[i].y, point[i].z, 1);
            point[i] = Vector3<T>(product.x, product.y, product.z);
        }
    }

    // Each face whose first three indices lie in the points gets the unit
    // normal of (P1 - P0) x (P2 - P0) (zero for a degenerate face); others
    // keep theirs. False, nothing changed, without points.
    // Other names: calculateFaceNormals.
    virtual bool_t calculateNormals()
    {
        if (points.isEmpty()) {
            return 0;
        }
        for (size_t i = 0; i < triangles.getSize(); ++i) {
            computeFaceNormal(triangles.getData()[i]);
        }
        for (size_t i = 0; i < quads.getSize(); ++i) {
            computeFaceNormal(quads.getData()[i]);
        }
        return 1;
    }

    // The axis-aligned box of the points (the origin not added); a NaN
    // coordinate after the first point never moves a bound. False, the box
    // untouched, without points. Other names: calculateBoundingBox.
    virtual bool_t getBoundingBox(Box<T>& p_box) const
    {
        if (points.isEmpty()) {
            return 0;
        }
        const Vector3<T>* point = points.m_data;
        Vector3<T> low = point[0];
        Vector3<T> high = point[0];
        for (size_t i = 1; i < points.getSize(); ++i) {
            const Vector3<T>& p = point[i];
            low.x = p.x < low.x ? p.x : low.x;
            low.y = p.y < low.y ? p.y : low.y;
            low.z = p.z < low.z ? p.z : low.z;
            high.x = high.x < p.x ? p.x : high.x;
            high.y = high.y < p.y ? p.y : high.y;
            high.z = high.z < p.z ? p.z : high.z;
        }
        p_box = Box<T>(low.x, low.y, low.z, high.x - low.x, high.y - low.y, high.z - low.z);
        return 1;
    }

    bool_t operator==(const PolygonHull3D& p_o) const
    {
        return vek_isSameRecordBlock(points, p_o.points) && vek_isSameRecordBlock(triangles, p_o.triangles) &&
               vek_isSameRecordBlock(quads, p_o.quads);
    }
    bool_t operator!=(const PolygonHull3D& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const PolygonHull3D*>(nullptr));
    }

    void init_This() {}
    void release_This()
    {
        points.clear();
        triangles.clear();
        quads.clear();
    }
    void copy_Backwards(const PolygonHull3D& p_src)
    {
        Shape3D<T>::copy_Backwards(p_src);
        points.copy(p_src.points);
        triangles.copy(p_src.triangles);
        quads.copy(p_src.quads);
    }

    // "origin", then "points", "triangles", "quads": each kept when absent,
    // else the items read, packed in order; a failing item ends the reading
    // with its list cut to the items read before it.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        if (!Shape3D<T>::readSerialized_This(p_deserializer)) {
            return 0;
        }
        bool_t exists = 0;
        const String* names = getFieldNames();
        return p_deserializer->readMultipleRecords(names[0], exists, points) &&
               p_deserializer->readMultipleRecords(names[1], exists, triangles) &&
               p_deserializer->readMultipleRecords(names[2], exists, quads);
    }

    // "origin" nested, then the three lists, all in the element pass of a
    // text encoding.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        if (!Shape3D<T>::writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag)) {
            return 0;
        }
        const String* names = getFieldNames();
        if (p_header) {
            return vek_writeRecordListHeader(p_serializer, names[0], points, p_flag) &&
                   vek_writeRecordListHeader(p_serializer, names[1], triangles, p_flag) &&
                   vek_writeRecordListHeader(p_serializer, names[2], quads, p_flag);
        }
        if (p_firstPass && !p_serializer->isBinaryFormat()) {
            return 1;
        }
        return p_serializer->writeMultipleRecords(names[0], static_cast<uint32_t>(points.getSize()), points.m_data) &&
               p_serializer->writeMultipleRecords(names[1], static_cast<uint32_t>(triangles.getSize()),
                                                  triangles.m_data) &&
               p_serializer->writeMultipleRecords(names[2], static_cast<uint32_t>(quads.getSize()), quads.m_data);
    }

private:
    template <typename F>
    void computeFaceNormal(F& p_face) const
    {
        const size_t count = points.getSize();
        if (p_face.indices[0] >= count || p_face.indices[1] >= count || p_face.indices[2] >= count) {
            return;
        }
        const Vector3<T>* point = points.m_data;
        const Vector3<T> p0 = point[p_face.indices[0]];
        Vector3<T> normal = (point[p_face.indices[1]] - p0).crossProduct(point[p_face.indices[2]] - p0);
        normal.normalize();
        p_face.normal = normal;
    }

    static const String* getFieldNames()
    {
        static const String s_names[3] = {String("points"), String("triangles"), String("quads")};
        return s_names;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[6] = {"points", "points[i]", "triangles", "triangles[i]", "quads", "quads[i]"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(6, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
