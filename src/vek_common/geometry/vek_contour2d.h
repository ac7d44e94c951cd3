// One closed outline of a 2D polygon hull. It holds no coordinates: its
// points and edges refer by index to a vertex array the caller passes in
// (the hull's points), and every index outside that array is skipped. Besides
// the two lists it carries the enclosed area, the winding, whether it bounds
// a hole and a container index that this class only carries.
//
// A reference-counted value with the shape value protocol, but no origin, no
// type-name and no kind operation.
#ifndef VEK_COMMON_GEOMETRY_VEK_CONTOUR2D_H
#define VEK_COMMON_GEOMETRY_VEK_CONTOUR2D_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/geometry/vek_poly_records2d.h"

namespace vek {
template <typename T>
class Contour2D;
}  // namespace vek

// "Contour2D{float}" or "Contour2D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Contour2D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Contour2D", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Contour2D : public RefCountedData {
    static_assert(kIsFloatingElementType<T>, "Contour2D exists for float and double");

public:
    Array<PolyPoint2D<T>> points;
    Array<PolyEdge2D<T>> edges;
    T area;
    bool_t clockwise;
    bool_t hole;
    uint32_t containerIndex;

    Contour2D() { init_This(); }
    // Every field is copied; init_This is not needed.
    Contour2D(const Contour2D& p_src) : RefCountedData() { copy_Backwards(p_src); }
    Contour2D& operator=(const Contour2D& p_src)
    {
        if (this != &p_src) {
            Contour2D::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~Contour2D() override { release_This(); }

    // A deep copy, count 0.
    RefCountedData* clone() const override { return new Contour2D(*this); }

    virtual void clear()
    {
        release_This();
        init_This();
    }

    // "points[n].<point path>" and "edges[n].<edge path>" for n below the
    // count; everything else (the lists alone, a subscript with nothing after
    // it, the scalar fields) gives null.
    virtual VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        switch (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex)) {
        case 1:
            return vek_getRecordElementReference(points, arrayIndex, rest);
        case 3:
            return vek_getRecordElementReference(edges, arrayIndex, rest);
        default:
            return nullptr;
        }
    }

    // Does not clear first: only the fields the data holds change.
    virtual bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    // The signed area over p_vertices (positive: the edges run counter-
    // clockwise with y up); sets area to its absolute value and clockwise
    // when it is not positive (0 and NaN included). Fewer than 3 edges: 0,
    // nothing changed. Other names: calculateArea.
    virtual T computeAreaAndOrientation(const Array<Vector2<T>>& p_vertices)
    {
        if (edges.getSize() < 3) {
            return 0;
        }
        const size_t vertexCount = p_vertices.getSize();
        const Vector2<T>* v = p_vertices.m_data;
        const PolyEdge2D<T>* edge = edges.m_data;
        T sum = 0;
        for (size_t e = 0; e < edges.getSize(); ++e) {
            const uint32_t i0 = edge[e].indices[0];
            const uint32_t i1 = edge[e].indices[1];
            if (i0 < vertexCount && i1 < vertexCount) {
                sum += v[i0].x * v[i1].y - v[i1].x * v[i0].y;
            }
        }
        const T signedArea = sum * T(0.5);
        clockwise = !(signedArea > 0);
        area = std::fabs(signedArea);
        return signedArea;
    }

    // Each usable edge (both indices in p_vertices) gets the unit right-hand
    // perpendicular of its direction (zero for a zero-length edge), turned
    // around so that it points out of the filled region; each point then the
    // mean of the first and the last usable edge meeting at its vertex (not
    // renormalised), or that one edge's normal. Points no usable edge touches
    // keep their normal. False, nothing changed, for an empty p_vertices,
    // edges or points.
    virtual bool_t computeNormals(const Array<Vector2<T>>& p_vertices)
    {
        const size_t vertexCount = p_vertices.getSize();
        if (vertexCount == 0 || edges.isEmpty() || points.isEmpty()) {
            return 0;
        }
        const bool flip = hole ? !clockwise : clockwise;
        const Vector2<T>* v = p_vertices.m_data;
        PolyEdge2D<T>* edge = edges.m_data;
        HashMap<uint32_t, Junction> junctions;
        for (size_t e = 0; e < edges.getSize(); ++e) {
            const uint32_t i0 = edge[e].indices[0];
            const uint32_t i1 = edge[e].indices[1];
            if (i0 >= vertexCount || i1 >= vertexCount) {
                continue;
            }
            const Vector2<T> d = v[i1] - v[i0];
            Vector2<T> normal(d.y, -d.x);
            normal.normalize();
            if (flip) {
                normal = normal * T(-1);
            }
            edge[e].normal = normal;
            registerEdge(junctions, i0, static_cast<uint32_t>(e));
            registerEdge(junctions, i1, static_cast<uint32_t>(e));
        }
        PolyPoint2D<T>* point = points.m_data;
        for (size_t p = 0; p < points.getSize(); ++p) {
            if (point[p].index >= vertexCount) {
                continue;
            }
            typename HashMap<uint32_t, Junction>::const_iterator found = junctions.find(point[p].index);
            if (found.m_entry == nullptr) {
                continue;
            }
            const Junction& junction = found->m_second;
            Vector2<T> normal = edge[junction.m_first].normal;
            if (junction.m_second != kNoEdge) {
                normal = (normal + edge[junction.m_second].normal) / T(2);
            }
            point[p].normal = normal;
        }
        return 1;
    }

    // Moves each vertex a point refers to by the point's normal times
    // p_distance (a vertex two points name moves twice); the contour stays.
    // False, nothing moved, for an empty p_vertices, edges or points.
    // Other names: offsetPoints.
    virtual bool_t offsetVertices(Array<Vector2<T>>& p_vertices, T p_distance)
    {
        const size_t vertexCount = p_vertices.getSize();
        if (vertexCount == 0 || edges.isEmpty() || points.isEmpty()) {
            return 0;
        }
        Vector2<T>* v = p_vertices.getData();
        const PolyPoint2D<T>* point = points.m_data;
        for (size_t p = 0; p < points.getSize(); ++p) {
            if (point[p].index < vertexCount) {
                const Vector2<T> normal = point[p].normal;
                v[point[p].index] += normal * p_distance;
            }
        }
        return 1;
    }

    // Writes each point's normal at its index of p_normals (indices outside
    // it skipped; the array does not grow). False, nothing written, for an
    // empty p_normals, edges or points.
    virtual bool_t copyPointNormals(Array<Vector2<T>>& p_normals) const
    {
        const size_t count = p_normals.getSize();
        if (count == 0 || edges.isEmpty() || points.isEmpty()) {
            return 0;
        }
        Vector2<T>* normals = p_normals.getData();
        const PolyPoint2D<T>* point = points.m_data;
        for (size_t p = 0; p < points.getSize(); ++p) {
            if (point[p].index < count) {
                normals[point[p].index] = point[p].normal;
            }
        }
        return 1;
    }

    // The lists as bytes, the area as a number (+0 equals -0, NaN equals
    // nothing), the flags and the container index.
    bool_t operator==(const Contour2D& p_o) const
    {
        return vek_isSameRecordBlock(points, p_o.points) && vek_isSameRecordBlock(edges, p_o.edges) &&
               area == p_o.area && clockwise == p_o.clockwise && hole == p_o.hole &&
               containerIndex == p_o.containerIndex;
    }
    bool_t operator!=(const Contour2D& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const Contour2D*>(nullptr));
    }

    // The scalar fields; the lists are left to release_This.
    void init_This()
    {
        area = 0;
        clockwise = 1;
        hole = 0;
        containerIndex = 0;
    }
    // Both lists back to empty owned storage with the default policy.
    void release_This()
    {
        points.clear();
        edges.clear();
    }
    void copy_Backwards(const Contour2D& p_src)
    {
        points.copy(p_src.points);
        edges.copy(p_src.edges);
        area = p_src.area;
        clockwise = p_src.clockwise;
        hole = p_src.hole;
        containerIndex = p_src.containerIndex;
    }

    // "points", "edges" (each kept when absent, else the items read packed
    // in order), then "area", "clockwise", "hole", "containerIndex" (each
    // kept when absent).
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        bool_t exists = 0;
        if (!p_deserializer->readMultipleRecords(getFieldNames()[0], exists, points) ||
            !p_deserializer->readMultipleRecords(getFieldNames()[1], exists, edges)) {
            return 0;
        }
        return vek_readValueMember(p_deserializer, getFieldNames()[2], area) &&
               vek_readValueMember(p_deserializer, getFieldNames()[3], clockwise) &&
               vek_readValueMember(p_deserializer, getFieldNames()[4], hole) &&
               vek_readValueMember(p_deserializer, getFieldNames()[5], containerIndex);
    }

    // Binary: "points", "edges", "area", "clockwise", "hole",
    // "containerIndex" in one pass. Text: the four scalars as attributes in
    // the first pass, the two lists in the second.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        const String* names = getFieldNames();
        if (p_header) {
            return vek_writeRecordListHeader(p_serializer, names[0], points, p_flag) &&
                   vek_writeRecordListHeader(p_serializer, names[1], edges, p_flag) &&
                   writeScalars(p_serializer, p_header, p_flag);
        }
        if (p_firstPass && !p_serializer->isBinaryFormat()) {
            return writeScalars(p_serializer, p_header, p_flag);
        }
        if (!p_serializer->writeMultipleRecords(names[0], static_cast<uint32_t>(points.getSize()), points.m_data) ||
            !p_serializer->writeMultipleRecords(names[1], static_cast<uint32_t>(edges.getSize()), edges.m_data)) {
            return 0;
        }
        return !p_serializer->isBinaryFormat() || writeScalars(p_serializer, p_header, p_flag);
    }

private:
    static constexpr uint32_t kNoEdge = 0xFFFFFFFFu;

    // The first edge met at a vertex and the last one after it.
    struct Junction {
        uint32_t m_first;
        uint32_t m_second;
    };

    static void registerEdge(HashMap<uint32_t, Junction>& p_junctions, uint32_t p_vertex, uint32_t p_edge)
    {
        Junction* existing = nullptr;
        if (!p_junctions.insert(p_vertex, Junction{p_edge, kNoEdge}, &existing)) {
            existing->m_second = p_edge;
        }
    }

    bool_t writeScalars(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        const String* names = getFieldNames();
        if (p_header) {
            return vek_writeValueMemberHeader(p_serializer, names[2], area, p_flag) &&
                   vek_writeValueMemberHeader(p_serializer, names[3], clockwise, p_flag) &&
                   vek_writeValueMemberHeader(p_serializer, names[4], hole, p_flag) &&
                   vek_writeValueMemberHeader(p_serializer, names[5], containerIndex, p_flag);
        }
        return vek_writeValueMember(p_serializer, names[2], area, 1) &&
               vek_writeValueMember(p_serializer, names[3], clockwise, 1) &&
               vek_writeValueMember(p_serializer, names[4], hole, 1) &&
               vek_writeValueMember(p_serializer, names[5], containerIndex, 1);
    }

    static const String* getFieldNames()
    {
        static const String s_names[6] = {String("points"), String("edges"),     String("area"),
                                          String("clockwise"), String("hole"), String("containerIndex")};
        return s_names;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[4] = {"points", "points[i]", "edges", "edges[i]"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(4, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
