// The slice's work on the polygon hull of its element: its faces and
// vertices made from stretches of the hull's faces, and its normals made
// from the hull's face normals.
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_project/meshes/vek_mesh_slice_3d.h"

#include <algorithm>
#include <cstdint>

namespace vek {

namespace {

// The stretch [p_first, p_first + p_count) of p_available faces, with a
// count of -1 for the rest. False for counts below -1 and for stretches
// reaching past the end (compared without wrapping).
bool_t vek_meshHullStretch(size_t p_available, uint32_t p_first, int32_t p_count, size_t& p_taken)
{
    // A start equal to p_available passes and gives an empty stretch, while one past it fails
    // whatever the count. With 10 faces, a start of 10 and a count of -1 take 0 faces, and a start
    // of 11 fails even with a count of 0.
    if (p_count < -1 || p_first > p_available) {
        return 0;
    }
    if (p_count == -1) {
        p_taken = p_available - p_first;
        return 1;
    }
    // The check above keeps p_first at or below p_available, so the subtraction cannot wrap. With
    // 10 faces and a start of 7, a count of 3 fits and 4 does not.
    if (static_cast<size_t>(p_count) > p_available - p_first) {
        return 0;
    }
    p_taken = static_cast<size_t>(p_count);
    return 1;
}

}  // namespace

// One face corner of the normal calculation: the hull point of its vertex,
// the vertex, and the hull triangle (or quad) of its face.
struct VertexPolygonIndex {
    // Sort key of the calculation: corners with the same value are blended as one group, even when
    // their vertices differ.
    uint32_t pointIndex;
    uint32_t vertexIndex;
    uint32_t polygonIndex;
    // Selects the hull list polygonIndex counts into, since triangle 3 and quad 3 are different
    // faces.
    bool_t isTriangle;
};

// Vertices are numbered by first use, triangles before quads. An empty
// stretch empties that face list.
template <typename T>
bool_t MeshSlice3D<T>::copyFromPolygonHull3D(const PolygonHull3D<T>& p_hull, uint32_t p_firstTriangle,
                                             int32_t p_triangleCount, uint32_t p_firstQuad, int32_t p_quadCount,
                                             bool_t p_shareVertices)
{
    size_t triangleCount = 0;
    size_t quadCount = 0;
    // Both stretches are checked before anything is written, so a refused call leaves the slice as
    // it was.
    if (!vek_meshHullStretch(p_hull.triangles.getSize(), p_firstTriangle, p_triangleCount, triangleCount) ||
        !vek_meshHullStretch(p_hull.quads.getSize(), p_firstQuad, p_quadCount, quadCount)) {
        return 0;
    }
    // One vertex per corner must stay countable.
    if (!p_shareVertices && 3 * static_cast<uint64_t>(triangleCount) + 4 * static_cast<uint64_t>(quadCount) >
                                UINT32_MAX) {
        return 0;
    }
    // From here on the slice is changed only through the top-level object's slice interface, with
    // this object standing in when the top-level object has none.
    IMeshSlice3D<T>* top = dynamic_cast<IMeshSlice3D<T>*>(getTopLevelInterface());
    if (top == nullptr) {
        top = this;
    }
    Array<MeshTriangle3D<T>>& triangles = top->getMutableTriangles();
    Array<MeshQuad3D<T>>& quads = top->getMutableQuads();
    triangles.resize(triangleCount);
    quads.resize(quadCount);
    const PolyTriangle3D<T>* hullTriangles = p_hull.triangles.m_data + p_firstTriangle;
    const PolyQuad3D<T>* hullQuads = p_hull.quads.m_data + p_firstQuad;

    // Without sharing, vertices are numbered straight through the corners. Two triangles and one
    // quad give vertices 0 to 5 and 6 to 9, ten in all, and a hull point used by several faces is
    // entered once for each corner.
    if (!p_shareVertices) {
        // The count is set before the vertex array is fetched, because the loops write through
        // that pointer up to the last corner. The cast loses nothing thanks to the limit checked
        // above.
        top->setNumberOfVertices(static_cast<uint32_t>(3 * triangleCount + 4 * quadCount));
        uint32_t* vertex = top->getMutableVertices();
        uint32_t next = 0;
        for (size_t k = 0; k < triangleCount; ++k) {
            MeshTriangle3D<T>& face = triangles.getData()[k];
            for (uint32_t corner = 0; corner < 3; ++corner) {
                face.indices[corner] = next;
                vertex[next++] = hullTriangles[k].indices[corner];
            }
            // Counted from the start of the hull's list, not of the stretch: a first triangle of 5
            // and k of 2 store 7. calculateNormals looks the hull face up by this number.
            face.polygonIndex = static_cast<uint32_t>(p_firstTriangle + k);
        }
        for (size_t k = 0; k < quadCount; ++k) {
            MeshQuad3D<T>& face = quads.getData()[k];
            for (uint32_t corner = 0; corner < 4; ++corner) {
                face.indices[corner] = next;
                vertex[next++] = hullQuads[k].indices[corner];
            }
            face.polygonIndex = static_cast<uint32_t>(p_firstQuad + k);
        }
        return 1;
    }

    // The number of shared vertices is known only after all faces are walked, so the hull points
    // are gathered here and copied into the slice at the end. The map leads from hull point to
    // vertex number, the array from vertex number to hull point.
    HashMap<uint32_t, uint32_t> numbers;
    Array<uint32_t> points;
    // Triangles on points (7, 9, 4) and (9, 4, 2) become faces (0, 1, 2) and (1, 2, 3), with
    // points holding 7, 9, 4, 2.
    auto numberOf = [&numbers, &points](uint32_t p_point) {
        HashMap<uint32_t, uint32_t>::iterator found = numbers.find(p_point);
        if (found.m_entry != nullptr) {
            return found->m_second;
        }
        // The size before the append is the next free number, which keeps the numbers free of gaps
        // and equal to positions in points.
        const uint32_t number = static_cast<uint32_t>(points.getSize());
        numbers.insert(p_point, number);
        points.resize(number + 1);
        points.getData()[number] = p_point;
        return number;
    };
    for (size_t k = 0; k < triangleCount; ++k) {
        MeshTriangle3D<T>& face = triangles.getData()[k];
        for (uint32_t corner = 0; corner < 3; ++corner) {
            face.indices[corner] = numberOf(hullTriangles[k].indices[corner]);
        }
        face.polygonIndex = static_cast<uint32_t>(p_firstTriangle + k);
    }
    // The same map goes on from the triangles, so a quad corner on a point already met reuses that
    // vertex.
    for (size_t k = 0; k < quadCount; ++k) {
        MeshQuad3D<T>& face = quads.getData()[k];
        for (uint32_t corner = 0; corner < 4; ++corner) {
            face.indices[corner] = numberOf(hullQuads[k].indices[corner]);
        }
        face.polygonIndex = static_cast<uint32_t>(p_firstQuad + k);
    }
    top->setNumberOfVertices(static_cast<uint32_t>(points.getSize()));
    if (!points.isEmpty()) {
        std::copy(points.getData(), points.getData() + points.getSize(), top->getMutableVertices());
    }
    return 1;
}

// Blending goes per hull point over every face corner of the slice on it.
// Corners naming no vertex and faces naming no hull face are skipped.
template <typename T>
bool_t MeshSlice3D<T>::calculateNormals(PolygonHull3D<T>& p_hull, bool_t p_recalculateHullNormals,
                                        float p_smoothingAngle)
{
    // The results go into the existing normals array, which is not created here. A slice without
    // vertices has an empty channel too and also ends here.
    if (m_normals.isEmpty()) {
        VEK_LOG_WARN("Cannot calculate normals when they are disabled");
        return 0;
    }
    // A failure here only warns; blending then goes on with whatever face normals the hull holds.
    if (p_recalculateHullNormals && !p_hull.calculateNormals()) {
        VEK_LOG_WARN("Unable to calculate normals for polygon hull");
    }
    const size_t vertexCount = m_vertices.getSize();
    const uint32_t* vertices = m_vertices.getData();
    Array<VertexPolygonIndex> records;
    // Room for the largest possible number of corners. Only the first used records are filled, and
    // later steps must not go past them.
    records.resize(3 * m_triangles.getSize() + 4 * m_quads.getSize());
    size_t used = 0;
    auto collect = [&](const uint32_t* p_indices, uint32_t p_corners, uint32_t p_polygon, bool_t p_isTriangle) {
        for (uint32_t corner = 0; corner < p_corners; ++corner) {
            const uint32_t vertex = p_indices[corner];
            // The same test covers the write to the normals later on, as that channel holds one
            // entry per vertex.
            if (vertex < vertexCount) {
                records.getData()[used++] = VertexPolygonIndex{vertices[vertex], vertex, p_polygon, p_isTriangle};
            }
        }
    };
    for (size_t k = 0; k < m_triangles.getSize(); ++k) {
        const MeshTriangle3D<T>& face = m_triangles.getData()[k];
        collect(face.indices, 3, face.polygonIndex, 1);
    }
    for (size_t k = 0; k < m_quads.getSize(); ++k) {
        const MeshQuad3D<T>& face = m_quads.getData()[k];
        collect(face.indices, 4, face.polygonIndex, 0);
    }
    if (used == 0) {
        return 1;
    }
    VertexPolygonIndex* first = records.getData();
    // Sorting brings the corners of a hull point together, so smoothing also reaches across
    // separate vertices made without sharing. The order within a point's group is not defined.
    std::sort(first, first + used, [](const VertexPolygonIndex& p_a, const VertexPolygonIndex& p_b) {
        return p_a.pointIndex < p_b.pointIndex;
    });

    const size_t hullTriangles = p_hull.triangles.getSize();
    const size_t hullQuads = p_hull.quads.getSize();
    auto normalOf = [&](const VertexPolygonIndex& p_record) -> const Vector3<T>* {
        if (p_record.isTriangle) {
            return p_record.polygonIndex < hullTriangles ? &p_hull.triangles.getData()[p_record.polygonIndex].normal
                                                         : nullptr;
        }
        return p_record.polygonIndex < hullQuads ? &p_hull.quads.getData()[p_record.polygonIndex].normal : nullptr;
    };
    Vector3<T>* normals = m_normals.getData();
    const T limit = static_cast<T>(p_smoothingAngle);
    // Each round handles the records [begin, end) of one hull point: sorted points 2, 2, 5 give
    // the groups [0, 2) and [2, 3).
    for (size_t begin = 0; begin < used;) {
        size_t end = begin + 1;
        while (end < used && first[end].pointIndex == first[begin].pointIndex) {
            ++end;
        }
        if (p_smoothingAngle == 0) {
            // No blending: the face normal is copied as it stands, without normalizing. Where
            // several faces share a vertex, the last record of the group decides.
            for (size_t r = begin; r < end; ++r) {
                if (const Vector3<T>* normal = normalOf(first[r])) {
                    normals[first[r].vertexIndex] = *normal;
                }
            }
        } else if (p_smoothingAngle == 180) {
            // One mean serves the whole group, so a single pass is enough and no angles are
            // compared.
            Vector3<T> sum;
            uint32_t count = 0;
            for (size_t r = begin; r < end; ++r) {
                if (const Vector3<T>* normal = normalOf(first[r])) {
                    sum += *normal;
                    ++count;
                }
            }
            // With no hull face in the group there is nothing to average; the old normals stay and
            // a division by zero is avoided.
            if (count != 0) {
                sum /= static_cast<T>(count);
                sum.normalize();
                // Corners whose own face names no hull face get the mean as well, unlike in the
                // other two branches.
                for (size_t r = begin; r < end; ++r) {
                    normals[first[r].vertexIndex] = sum;
                }
            }
        } else {
            // Each corner blends only with faces close to its own, so results within a group can
            // differ. With a limit of 40 and normals fanned out at 0, 30 and 60, the middle one
            // blends all three and the outer ones two each. The work grows with the square of the
            // group size.
            for (size_t r = begin; r < end; ++r) {
                const Vector3<T>* own = normalOf(first[r]);
                if (own == nullptr) {
                    continue;
                }
                // Starting from the corner's own normal keeps count at 1 or more; the inner loop
                // leaves record r out so that it is not added twice.
                Vector3<T> sum = *own;
                uint32_t count = 1;
                for (size_t s = begin; s < end; ++s) {
                    const Vector3<T>* other = s != r ? normalOf(first[s]) : nullptr;
                    // The limit itself is excluded, and p_smoothingAngle has to be in the unit
                    // getAngle returns.
                    if (other != nullptr && own->getAngle(*other) < limit) {
                        sum += *other;
                        ++count;
                    }
                }
                sum /= static_cast<T>(count);
                sum.normalize();
                normals[first[r].vertexIndex] = sum;
            }
        }
        begin = end;
    }
    return 1;
}

// The header declares both class instances extern, so the members defined here need these explicit
// instances. A further member template body in this file needs its own line, or its users fail to
// link.
#define VEK_MESH_SLICE_HULL_INSTANCES(T)                                                                        \
    template bool_t MeshSlice3D<T>::copyFromPolygonHull3D(const PolygonHull3D<T>&, uint32_t, int32_t, uint32_t, \
                                                          int32_t, bool_t);                                    \
    template bool_t MeshSlice3D<T>::calculateNormals(PolygonHull3D<T>&, bool_t, float);

VEK_MESH_SLICE_HULL_INSTANCES(float)
VEK_MESH_SLICE_HULL_INSTANCES(double)

#undef VEK_MESH_SLICE_HULL_INSTANCES

}  // namespace vek
