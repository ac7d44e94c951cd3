// The box and the rounded box: the top and bottom face grids, horizontal
// rings of points around the box joined by strips of quads, and, on the
// rounded box, triangle fans closing the corners against the faces.
#include "vek_geometry/shapes/vek_hull_sizing.h"
#include "vek_geometry/shapes/vek_hull_sweep_steps.h"
#include "vek_geometry/shapes/vek_shape_angles.h"
#include "vek_geometry/shapes/vek_shape_generator.h"

namespace vek {

namespace {

// One box: its inner sizes, its counts (0 along x or z already 1), the
// radius of its rounded edges and the offset of its faces.
template <typename T>
struct BoxLayout {
    T w, h, d;
    uint32_t sx, sy, sz, fs;
    T radius;
    T faceOffset;
    uint32_t gridSize;  // l
    uint32_t ringSize;  // c
    PolygonHull3D<T>* hull;

    // A point of the top face grid (p_top) or the bottom one.
    uint32_t grid(bool p_top, uint32_t p_j, uint32_t p_k) const
    {
        return (p_top ? 0 : gridSize) + p_j * (sz + 1) + p_k;
    }
    uint32_t ring(uint32_t p_ring, uint32_t p_position) const
    {
        return 2 * gridSize + p_ring * ringSize + p_position % ringSize;
    }
    uint32_t sideCount(uint32_t p_side) const { return p_side % 2 == 0 ? sz : sx; }
    // Where corner q starts within a ring; its side follows its fs points.
    uint32_t cornerStart(uint32_t p_corner) const
    {
        uint32_t position = p_corner * fs;
        for (uint32_t q = 0; q < p_corner; ++q) {
            position += sideCount(q);
        }
        return position;
    }
    // Point u of the face edge along side q in ring order; point 0 is the
    // face's corner q, the side's last point the next corner.
    uint32_t facePoint(bool p_top, uint32_t p_side, uint32_t p_u) const
    {
        switch (p_side) {
        case 0:
            return grid(p_top, 0, p_u);
        case 1:
            return grid(p_top, p_u, sz);
        case 2:
            return grid(p_top, sx, sz - p_u);
        default:
            return grid(p_top, sx - p_u, 0);
        }
    }

    void writeGrids() const
    {
        const T dx = w / static_cast<T>(sx);
        const T dz = d / static_cast<T>(sz);
        const T y = h / T(2) + faceOffset;
        for (uint32_t j = 0; j <= sx; ++j) {
            for (uint32_t k = 0; k <= sz; ++k) {
                const Vector3<T> point(static_cast<T>(j) * dx - w / T(2), y, static_cast<T>(k) * dz - d / T(2));
                hull->points.m_data[grid(true, j, k)] = point;
                hull->points.m_data[grid(false, j, k)] = Vector3<T>(point.x, -y, point.z);
            }
        }
    }

    // The quads of both faces from quad 0 on; the index after them.
    uint32_t writeFaceQuads() const
    {
        uint32_t q = 0;
        for (bool top : {true, false}) {
            for (uint32_t j = 0; j < sx; ++j) {
                for (uint32_t k = 0; k < sz; ++k) {
                    const uint32_t a = grid(top, j, k);
                    const uint32_t b = grid(top, j, k + 1);
                    const uint32_t c = grid(top, j + 1, k + 1);
                    const uint32_t e = grid(top, j + 1, k);
                    setQuad(q++, top ? a : b, top ? b : a, top ? c : e, top ? e : c);
                }
            }
        }
        return q;
    }

    // Ring p_ring at height p_base + r cos(phi), pushed out by r sin(phi).
    void writeRing(uint32_t p_ring, T p_base, T p_phi) const
    {
        static const T kCornerAngles[4] = {T(0), ShapeAngles<T>::kHalfPi, ShapeAngles<T>::kPi,
                                           ShapeAngles<T>::kThreeHalvesPi};
        const T y = p_base + radius * vek_shapeCosine(p_phi);
        const T rho = radius * vek_shapeSine(p_phi);
        const T cx[4] = {-w / T(2), -w / T(2), w / T(2), w / T(2)};
        const T cz[4] = {-d / T(2), d / T(2), d / T(2), -d / T(2)};
        // Along x or z, increasing on sides 0 and 1, decreasing on 2 and 3.
        const T steps[4] = {d / static_cast<T>(sz), w / static_cast<T>(sx), -(d / static_cast<T>(sz)),
                            -(w / static_cast<T>(sx))};
        Vector3<T>* out = hull->points.m_data + ring(p_ring, 0);
        for (uint32_t q = 0; q < 4; ++q) {
            for (uint32_t k = 0; k < fs; ++k) {
                const T theta = kCornerAngles[q] + static_cast<T>(k) * ShapeAngles<T>::kHalfPi / static_cast<T>(fs);
                *out++ = Vector3<T>(cx[q] + rho * vek_shapeSine(theta), y, cz[q] + rho * vek_shapeCosine(theta));
            }
            const T end = kCornerAngles[(q + 1) % 4];
            const T x0 = cx[q] + rho * vek_shapeSine(end);
            const T z0 = cz[q] + rho * vek_shapeCosine(end);
            for (uint32_t i = 0; i < sideCount(q); ++i) {
                const T along = static_cast<T>(i) * steps[q];
                *out++ = q % 2 == 0 ? Vector3<T>(x0, y, z0 + along) : Vector3<T>(x0 + along, y, z0);
            }
        }
    }

    void setQuad(uint32_t p_index, uint32_t p_a, uint32_t p_b, uint32_t p_c, uint32_t p_d) const
    {
        uint32_t* indices = hull->quads.m_data[p_index].indices;
        indices[0] = p_a;
        indices[1] = p_b;
        indices[2] = p_c;
        indices[3] = p_d;
    }
    void setTriangle(uint32_t p_index, uint32_t p_a, uint32_t p_b, uint32_t p_c) const
    {
        uint32_t* indices = hull->triangles.m_data[p_index].indices;
        indices[0] = p_a;
        indices[1] = p_b;
        indices[2] = p_c;
    }

    // Point g of a ring in ring order, a face's perimeter (kTopFace,
    // kBottomFace) standing for a ring when the box has no rounded edges.
    static constexpr uint32_t kTopFace = 0xFFFFFFFF;
    static constexpr uint32_t kBottomFace = 0xFFFFFFFE;
    uint32_t ringPoint(uint32_t p_ring, uint32_t p_g) const
    {
        if (p_ring != kTopFace && p_ring != kBottomFace) {
            return ring(p_ring, p_g);
        }
        uint32_t g = p_g % ringSize;
        for (uint32_t q = 0;; ++q) {
            if (g < sideCount(q)) {
                return facePoint(p_ring == kTopFace, q, g);
            }
            g -= sideCount(q);
        }
    }

    // The strip of quads from ring p_upper down to ring p_lower.
    uint32_t joinRings(uint32_t p_quad, uint32_t p_upper, uint32_t p_lower) const
    {
        for (uint32_t g = 0; g < ringSize; ++g) {
            setQuad(p_quad++, ringPoint(p_upper, g + 1), ringPoint(p_upper, g), ringPoint(p_lower, g),
                    ringPoint(p_lower, g + 1));
        }
        return p_quad;
    }

    // The fans and quads between a face and the ring next to it.
    void joinFace(bool p_top, uint32_t p_ring, uint32_t& p_quad, uint32_t& p_triangle) const
    {
        for (uint32_t q = 0; q < 4; ++q) {
            const uint32_t corner = cornerStart(q);
            const uint32_t vertex = facePoint(p_top, q, 0);
            for (uint32_t k = 0; k < fs; ++k) {
                const uint32_t a = ring(p_ring, corner + k);
                const uint32_t b = ring(p_ring, corner + k + 1);
                if (p_top) {
                    setTriangle(p_triangle++, vertex, a, b);
                } else {
                    setTriangle(p_triangle++, b, a, vertex);
                }
            }
            const uint32_t side = corner + fs;
            for (uint32_t u = 0; u < sideCount(q); ++u) {
                const uint32_t a = facePoint(p_top, q, u);
                const uint32_t b = facePoint(p_top, q, u + 1);
                const uint32_t ra = ring(p_ring, side + u);
                const uint32_t rb = ring(p_ring, side + u + 1);
                if (p_top) {
                    setQuad(p_quad++, b, a, ra, rb);
                } else {
                    setQuad(p_quad++, rb, ra, a, b);
                }
            }
        }
    }

    // Without rounded edges: rings 0 ... sy - 2 at the heights of the
    // segments, joined from the top face's perimeter to the bottom one's.
    void writeSharpSides(uint32_t p_quad) const
    {
        const T step = h / static_cast<T>(sy);
        for (uint32_t i = 1; i < sy; ++i) {
            writeRing(i - 1, h / T(2) - static_cast<T>(i) * step, 0);
        }
        uint32_t upper = kTopFace;
        for (uint32_t i = 1; i < sy; ++i) {
            p_quad = joinRings(p_quad, upper, i - 1);
            upper = i - 1;
        }
        joinRings(p_quad, upper, kBottomFace);
    }

    // Rounded edges of fs >= 1 strips: ring 0 stays unwritten, the top
    // fillet's rings 1 ... fs - 1, the straight side's fs ... fs + sy - 1,
    // the bottom fillet's fs + sy ... 2 fs + sy - 1.
    void writeRoundedSides(uint32_t p_quad) const
    {
        const T angleStep = -ShapeAngles<T>::kHalfPi / static_cast<T>(fs);
        for (uint32_t k = 1; k < fs; ++k) {
            writeRing(k, h / T(2), static_cast<T>(k) * angleStep);
        }
        const T heightStep = h / static_cast<T>(sy);
        for (uint32_t k = 0; k < sy; ++k) {
            writeRing(fs + k, h / T(2) - static_cast<T>(k) * heightStep, static_cast<T>(fs) * angleStep);
        }
        for (uint32_t k = 0; k < fs; ++k) {
            writeRing(fs + sy + k, -h / T(2), static_cast<T>(k) * angleStep - ShapeAngles<T>::kHalfPi);
        }
        uint32_t triangle = 0;
        joinFace(true, 1, p_quad, triangle);
        const uint32_t lastRing = 2 * fs + sy - 1;
        for (uint32_t a = 1; a < lastRing; ++a) {
            p_quad = joinRings(p_quad, a, a + 1);
        }
        joinFace(false, lastRing, p_quad, triangle);
    }
};

// Sizes the hull and writes the box; null only when the counts do not fit.
template <typename T>
PolygonHull3D<T>* generateBox(PolygonHull3D<T>* p_hull, bool_t p_normals, const Cuboid<T>& p_cuboid, bool p_fillet,
                              T p_radius, uint32_t p_sx, uint32_t p_sy, uint32_t p_sz, uint32_t p_fs)
{
    const uint64_t sx = p_sx == 0 ? 1 : p_sx;
    const uint64_t sz = p_sz == 0 ? 1 : p_sz;
    const bool rounded = p_fillet && p_fs > 0;
    // Without rounded edges a box of no height segment is built with one.
    const uint64_t sy = !rounded && p_sy == 0 ? 1 : p_sy;
    const uint64_t fs = p_fillet ? p_fs : 0;
    const uint64_t grid = vek_countProduct(sx + 1, sz + 1);
    const uint64_t ring = vek_countSum(2 * sx + 2 * sz, 4 * fs);
    const uint64_t faceQuads = vek_countProduct(2 * sx, sz);
    HullCounts counts;
    if (rounded) {
        const uint64_t rings = 2 * fs + sy;
        counts.m_points = vek_countSum(vek_countProduct(2, grid), vek_countProduct(rings, ring));
        counts.m_quads = vek_countSum(faceQuads, vek_countProduct(rings, ring) - 8 * fs);
        counts.m_triangles = 8 * fs;
    } else {
        counts.m_points = vek_countSum(vek_countProduct(2, grid), vek_countProduct(p_fillet ? sy : sy - 1, ring));
        counts.m_quads = vek_countSum(faceQuads, vek_countProduct(sy, ring));
        counts.m_triangles = 0;
    }
    // Only the rounded box (with or without strips) sets its triangles.
    counts.m_sizeTriangles = p_fillet;
    PolygonHull3D<T>* hull = vek_prepareHull(p_hull, counts);
    if (hull == nullptr) {
        return nullptr;
    }
    BoxLayout<T> box;
    box.w = p_cuboid.width;
    box.h = p_cuboid.height;
    box.d = p_cuboid.depth;
    box.sx = static_cast<uint32_t>(sx);
    box.sy = static_cast<uint32_t>(sy);
    box.sz = static_cast<uint32_t>(sz);
    box.fs = static_cast<uint32_t>(fs);
    box.radius = rounded ? p_radius : T(0);
    box.faceOffset = p_fillet ? p_radius : T(0);
    box.gridSize = static_cast<uint32_t>(grid);
    box.ringSize = static_cast<uint32_t>(ring);
    box.hull = hull;
    box.writeGrids();
    const uint32_t quad = box.writeFaceQuads();
    if (rounded) {
        box.writeRoundedSides(quad);
    } else {
        box.writeSharpSides(quad);
    }
    vek_turnHullHalfAboutX(*hull);
    if (p_normals) {
        hull->calculateNormals();
    }
    return hull;
}

}  // namespace

template <typename T>
PolygonHull3D<T>* ShapeGenerator<T>::generateCuboidAsPolygonHull3D(PolygonHull3D<T>* p_hull, bool_t p_normals,
                                                                   const Cuboid<T>& p_cuboid,
                                                                   uint32_t p_widthSegments,
                                                                   uint32_t p_heightSegments,
                                                                   uint32_t p_depthSegments)
{
    return generateBox(p_hull, p_normals, p_cuboid, false, T(0), p_widthSegments, p_heightSegments, p_depthSegments,
                       0);
}

template <typename T>
PolygonHull3D<T>* ShapeGenerator<T>::generateRoundedCuboidAsPolygonHull3D(
    PolygonHull3D<T>* p_hull, bool_t p_normals, const RoundedCuboid<T>& p_cuboid, uint32_t p_widthSegments,
    uint32_t p_heightSegments, uint32_t p_depthSegments, uint32_t p_filletSegments)
{
    return generateBox(p_hull, p_normals, p_cuboid, p_cuboid.fillet != 0, p_cuboid.filletRadius, p_widthSegments,
                       p_heightSegments, p_depthSegments, p_filletSegments);
}

#define VEK_SHAPE_GENERATOR_CUBOID_INSTANCES(p_type)                                                              \
    template PolygonHull3D<p_type>* ShapeGenerator<p_type>::generateCuboidAsPolygonHull3D(                        \
        PolygonHull3D<p_type>*, bool_t, const Cuboid<p_type>&, uint32_t, uint32_t, uint32_t);                      \
    template PolygonHull3D<p_type>* ShapeGenerator<p_type>::generateRoundedCuboidAsPolygonHull3D(                 \
        PolygonHull3D<p_type>*, bool_t, const RoundedCuboid<p_type>&, uint32_t, uint32_t, uint32_t, uint32_t);
VEK_SHAPE_GENERATOR_CUBOID_INSTANCES(float)
VEK_SHAPE_GENERATOR_CUBOID_INSTANCES(double)
#undef VEK_SHAPE_GENERATOR_CUBOID_INSTANCES

}  // namespace vek
