// Checks of generated 3D hulls as solids: faces as point lists, every edge
// used once in each direction after welding, the signed volume, and the
// hull written as an STL file for an outside mesh checker.
#ifndef VEK_TEST_SOLID_MESHES_H
#define VEK_TEST_SOLID_MESHES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vek_common/geometry/vek_polygon_hull3d.h"

namespace vek_test {

// The faces of a hull as index lists: triangles, then quads.
template <typename T>
std::vector<std::vector<uint32_t>> hullFaces(const vek::PolygonHull3D<T>& p_hull)
{
    std::vector<std::vector<uint32_t>> faces;
    for (size_t t = 0; t < p_hull.triangles.getSize(); ++t) {
        const uint32_t* i = p_hull.triangles.m_data[t].indices;
        faces.push_back({i[0], i[1], i[2]});
    }
    for (size_t q = 0; q < p_hull.quads.getSize(); ++q) {
        const uint32_t* i = p_hull.quads.m_data[q].indices;
        faces.push_back({i[0], i[1], i[2], i[3]});
    }
    return faces;
}

// Each face as triangles: a quad (q0, q1, q2, q3) as (q0, q1, q2), (q0, q2, q3).
template <typename T>
std::vector<std::array<uint32_t, 3>> hullTriangles(const vek::PolygonHull3D<T>& p_hull)
{
    std::vector<std::array<uint32_t, 3>> triangles;
    for (const std::vector<uint32_t>& face : hullFaces(p_hull)) {
        for (size_t k = 1; k + 1 < face.size(); ++k) {
            triangles.push_back({face[0], face[k], face[k + 1]});
        }
    }
    return triangles;
}

// For each point one representative of the points closer to it than
// p_tolerance in every coordinate (chains of close points join).
template <typename T>
std::vector<uint32_t> weldPoints(const vek::PolygonHull3D<T>& p_hull, double p_tolerance)
{
    const size_t count = p_hull.points.getSize();
    std::vector<uint32_t> order(count);
    for (uint32_t i = 0; i < count; ++i) {
        order[i] = i;
    }
    const vek::Vector3<T>* points = p_hull.points.m_data;
    std::sort(order.begin(), order.end(), [&](uint32_t p_a, uint32_t p_b) { return points[p_a].x < points[p_b].x; });
    std::vector<uint32_t> weld(count);
    for (uint32_t i = 0; i < count; ++i) {
        weld[i] = i;
    }
    const auto find = [&](uint32_t p_i) {
        while (weld[p_i] != p_i) {
            p_i = weld[p_i] = weld[weld[p_i]];
        }
        return p_i;
    };
    for (size_t a = 0; a < count; ++a) {
        for (size_t b = a + 1; b < count && double(points[order[b]].x) - points[order[a]].x < p_tolerance; ++b) {
            const vek::Vector3<T>& p = points[order[a]];
            const vek::Vector3<T>& q = points[order[b]];
            if (std::fabs(double(p.y) - q.y) < p_tolerance && std::fabs(double(p.z) - q.z) < p_tolerance) {
                const uint32_t ra = find(order[a]);
                const uint32_t rb = find(order[b]);
                weld[std::max(ra, rb)] = std::min(ra, rb);
            }
        }
    }
    for (uint32_t i = 0; i < count; ++i) {
        weld[i] = find(i);
    }
    return weld;
}

// Every index in range, and after welding every edge of the faces used
// exactly once in each direction (edges welded to a point left out).
// Failures are reported; the number of bad edges is returned.
template <typename T>
size_t countOpenEdges(const vek::PolygonHull3D<T>& p_hull, double p_tolerance = 1e-6)
{
    const size_t count = p_hull.points.getSize();
    for (const std::vector<uint32_t>& face : hullFaces(p_hull)) {
        for (uint32_t index : face) {
            if (index >= count) {
                ADD_FAILURE() << "index " << index << " outside " << count << " points";
                return 1;
            }
        }
    }
    const std::vector<uint32_t> weld = weldPoints(p_hull, p_tolerance);
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (const std::vector<uint32_t>& face : hullFaces(p_hull)) {
        for (size_t k = 0; k < face.size(); ++k) {
            const uint32_t a = weld[face[k]];
            const uint32_t b = weld[face[(k + 1) % face.size()]];
            if (a != b) {
                ++edges[{a, b}];
            }
        }
    }
    size_t bad = 0;
    for (const auto& edge : edges) {
        const auto back = edges.find({edge.first.second, edge.first.first});
        if (edge.second != 1 || back == edges.end() || back->second != 1) {
            ++bad;
        }
    }
    return bad;
}

// The signed volume enclosed by the faces (positive when they face outward).
template <typename T>
double signedVolume(const vek::PolygonHull3D<T>& p_hull)
{
    double volume = 0;
    const vek::Vector3<T>* p = p_hull.points.m_data;
    for (const std::array<uint32_t, 3>& t : hullTriangles(p_hull)) {
        const vek::Vector3<double> a(p[t[0]].x, p[t[0]].y, p[t[0]].z);
        const vek::Vector3<double> b(p[t[1]].x, p[t[1]].y, p[t[1]].z);
        const vek::Vector3<double> c(p[t[2]].x, p[t[2]].y, p[t[2]].z);
        volume += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
    }
    return volume / 6;
}

// The hull as an ASCII STL file (normals left zero).
template <typename T>
bool writeStl(const vek::PolygonHull3D<T>& p_hull, const std::string& p_path)
{
    FILE* file = std::fopen(p_path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "solid hull\n");
    const vek::Vector3<T>* p = p_hull.points.m_data;
    for (const std::array<uint32_t, 3>& t : hullTriangles(p_hull)) {
        std::fprintf(file, "facet normal 0 0 0\nouter loop\n");
        for (uint32_t index : t) {
            std::fprintf(file, "vertex %.9g %.9g %.9g\n", double(p[index].x), double(p[index].y), double(p[index].z));
        }
        std::fprintf(file, "endloop\nendfacet\n");
    }
    std::fprintf(file, "endsolid hull\n");
    return std::fclose(file) == 0;
}

}  // namespace vek_test

#endif
