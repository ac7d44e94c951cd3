/*
 * Turns a list of triangles into closed contours. A table of distinct sides is filled first, then
 * used to link each triangle to its neighbours and to the sides that only it has. From each
 * triangle not yet visited, a walk over the shared sides collects one region's outline sides by
 * vertex, and these are traced into contours and appended to the hull. The steps share the Edge
 * records in the side table through pointers, so the table must stay alive and unchanged from the
 * linking until the last region is traced.
 */
#include "vek_geometry/shapes/vek_tessellation_outlines.h"

#include "vek_geometry/shapes/vek_tessellation_containers.h"

namespace vek {

namespace {

// Keyed by the side's two vertex indices, the smaller one first.
typedef HashMap<Vector2<int>, Edge> SideTable;
// Lists under a vertex index the outline sides that end there.
typedef HashMultiMap<unsigned int, Edge*> VertexMap;

// One Edge per distinct side, the first triangle that has it first.
template <typename T>
void fillSideTable(SideTable& p_sides, const PolyTriangle2D<T>* p_triangles, uint32_t p_count)
{
    for (uint32_t t = 0; t < p_count; ++t) {
        for (uint32_t j = 0; j < 3; ++j) {
            const int32_t a = static_cast<int32_t>(p_triangles[t].indices[j]);
            const int32_t b = static_cast<int32_t>(p_triangles[t].indices[(j + 1) % 3]);
            // Two triangles may run along a shared side in opposite directions, so the ends are
            // sorted to give one key: in the triangles 0, 1, 2 and 2, 1, 3 the sides 1-2 and 2-1
            // both become (1, 2).
            const int32_t low = a < b ? a : b;
            const int32_t high = a < b ? b : a;
            Edge* existing = nullptr;
            if (!p_sides.insert(Vector2<int>(low, high), Edge(low, high, t, j), &existing)) {
                // A third triangle on one side overwrites the second.
                ++existing->count;
                existing->triangle1 = t;
                existing->edge1 = j;
            }
        }
    }
}

void linkTriangles(SideTable& p_sides, Triangle* p_triangles)
{
    for (SideTable::iterator it = p_sides.begin(); it != p_sides.end(); ++it) {
        Edge& edge = it->m_second;
        if (edge.triangle1 != kTessellationNoTriangle) {
            p_triangles[edge.triangle0].neighbours[edge.edge0] = edge.triangle1;
            p_triangles[edge.triangle1].neighbours[edge.edge1] = edge.triangle0;
        }
        // A square cut into the triangles 0, 1, 2 and 0, 2, 3 has five distinct sides; the
        // diagonal 0-2 has count 2 and is left out, the other four are outline sides.
        if (edge.count == 1) {
            p_triangles[edge.triangle0].edges[edge.edge0] = &edge;
        }
    }
}

// The breadth-first walk from p_start: every triangle reached is visited and
// its outline sides go into p_vertices under both their vertices.
void walkRegion(Triangle* p_triangles, uint32_t p_start, VertexMap& p_vertices)
{
    List<unsigned int> queue;
    queue.pushBack(p_start);
    while (!queue.isEmpty()) {
        Triangle& triangle = p_triangles[queue.front()];
        queue.popFront();
        // Queued twice before it was taken: the second time adds nothing.
        if (triangle.visited) {
            continue;
        }
        for (uint32_t j = 0; j < 3; ++j) {
            const uint32_t neighbour = triangle.neighbours[j];
            if (neighbour != kTessellationNoTriangle && !p_triangles[neighbour].visited) {
                queue.pushBack(neighbour);
            }
        }
        for (uint32_t j = 0; j < 3; ++j) {
            Edge* edge = triangle.edges[j];
            if (edge != nullptr) {
                // The tracing can reach a side from either end, so it must be found under both.
                p_vertices.insert(static_cast<unsigned int>(edge->vertex0), edge);
                p_vertices.insert(static_cast<unsigned int>(edge->vertex1), edge);
            }
        }
        triangle.visited = 1;
    }
}

// The first unused side of a vertex's sides, or null.
Edge* firstUnused(const Array<Edge*>& p_sides, int32_t p_used)
{
    for (size_t k = 0; k < p_sides.getSize(); ++k) {
        if (p_sides.m_data[k]->count != p_used) {
            return p_sides.m_data[k];
        }
    }
    return nullptr;
}

// The region's outlines, in tracing order, each from the first entry (in
// entry order) that still has an unused side; then the holes.
template <typename T>
void traceRegion(PolygonHull2D<T>& p_hull, VertexMap& p_vertices)
{
    Array<Contour2D<T>*> outlines;
    T largest = 0;
    // Entries before the last start have no unused side left.
    VertexMap::iterator start = p_vertices.begin();
    for (;;) {
        Edge* side = nullptr;
        for (; start != p_vertices.end(); ++start) {
            // The start does not move on after a contour, so a vertex where several outlines meet
            // is tried again until its sides are used up.
            side = firstUnused(start->m_values, 0);
            if (side != nullptr) {
                break;
            }
        }
        if (side == nullptr) {
            break;
        }
        Contour2D<T>* contour = new Contour2D<T>();
        int32_t current = static_cast<int32_t>(start->m_key);
        const Array<Edge*>* sides = &start->m_values;
        for (;;) {
            // In the square above, a walk leaving 0 by the side 0-1 goes on over 1-2, 2-3 and 3-0.
            // Back at 0 both sides are used, which ends the contour with the points 0, 1, 2, 3.
            Edge* next = firstUnused(*sides, 0);
            if (next == nullptr) {
                break;
            }
            // vertex0 is the smaller index, not the start of the step: walking the side (0, 3)
            // from 3 has to lead to 0.
            const int32_t other = next->vertex0 == current ? next->vertex1 : next->vertex0;
            PolyEdge2D<T> edge;
            edge.indices[0] = static_cast<uint32_t>(current);
            edge.indices[1] = static_cast<uint32_t>(other);
            contour->edges.pushBack(edge);
            PolyPoint2D<T> point;
            point.index = static_cast<uint32_t>(current);
            contour->points.pushBack(point);
            // Both vertices list the same Edge, so this one mark uses it up at either end and
            // keeps the walk from turning back.
            next->count = 0;
            current = other;
            VertexMap::iterator found = p_vertices.find(static_cast<unsigned int>(current));
            if (found == p_vertices.end()) {
                break;
            }
            sides = &found->m_values;
        }
        outlines.pushBack(contour);
        contour->computeAreaAndOrientation(p_hull.points);
        if (contour->area > largest) {
            largest = contour->area;
        }
    }
    // The holes can only be told once the region's largest area is known. With areas 16 and 4 the
    // second is a hole; a contour as large as the largest is not.
    for (size_t k = 0; k < outlines.getSize(); ++k) {
        Contour2D<T>* contour = outlines.m_data[k];
        contour->hole = largest > contour->area;
        p_hull.contours.pushBack(contour);
    }
}

}  // namespace

template <typename T>
void vek_traceTessellationOutlines(PolygonHull2D<T>& p_hull, size_t p_firstTriangle)
{
    const uint32_t count = static_cast<uint32_t>(p_hull.triangles.getSize() - p_firstTriangle);
    if (count == 0) {
        return;
    }
    SideTable sides;
    // The pointer is moved to the first new triangle, so triangle numbers in the records count
    // from 0, while the vertex indices still refer to the hull's points.
    fillSideTable(sides, p_hull.triangles.m_data + p_firstTriangle, count);
    Array<Triangle> triangles;
    triangles.resize(count);
    linkTriangles(sides, triangles.m_data);
    for (uint32_t t = 0; t < count; ++t) {
        if (!triangles.m_data[t].visited) {
            // A fresh map per region keeps the comparison of areas within that region. Triangles
            // that touch only at a vertex are not neighbours, so they can fall into different
            // regions.
            VertexMap vertices;
            walkRegion(triangles.m_data, t, vertices);
            traceRegion(p_hull, vertices);
        }
    }
}

// These match the extern declarations in the header; another number type would need its line in
// both places.
template void vek_traceTessellationOutlines<float>(PolygonHull2D<float>&, size_t);
template void vek_traceTessellationOutlines<double>(PolygonHull2D<double>&, size_t);

}  // namespace vek
