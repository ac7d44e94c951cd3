// The collision detector's arithmetic as plain functions over float or
// double: closest points, the sphere, segment and capsule tests against
// triangles, quads and hulls. Nothing here allocates or keeps state.
//
// Every test answers true only when its comparison holds (written so that
// a non-number fails it) and every value it gives is finite; otherwise it
// answers false and leaves its result unchanged.
#ifndef VEK_GEOMETRY_COLLISION_VEK_COLLISION_QUERIES_H
#define VEK_GEOMETRY_COLLISION_VEK_COLLISION_QUERIES_H

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/math/vek_vector3.h"

namespace vek {
namespace collision {

// The single-precision 1e-6 (widened in the double instance).
template <typename T>
inline constexpr T kEpsilon = static_cast<T>(1e-6f);
// The start of the capsule-triangle search: the largest finite float.
template <typename T>
inline constexpr T kFarSquaredDistance = static_cast<T>(3.4028235e38f);

template <typename T>
struct Contact {
    Vector3<T> normal;
    T depth;
};

template <typename T>
struct SegmentHit {
    Vector3<T> point;
    Vector3<T> normal;
    T parameter;
};

template <typename T>
inline bool isFinite(T p_value)
{
    return std::isfinite(p_value);
}

template <typename T>
inline bool isFinite(const Vector3<T>& p_vector)
{
    return std::isfinite(p_vector.x) && std::isfinite(p_vector.y) && std::isfinite(p_vector.z);
}

// A contact worth reporting: finite, and an overlap (a negative radius
// compared as a square would give a negative depth).
template <typename T>
inline bool isSoundContact(const Vector3<T>& p_normal, T p_depth)
{
    return isFinite(p_normal) && p_depth >= 0 && p_depth <= std::numeric_limits<T>::max();
}

// p_value limited to [0, 1]: 1 when it is not below 1 (a non-number too).
template <typename T>
inline T clampToUnit(T p_value)
{
    if (!(p_value < 1)) {
        return 1;
    }
    return p_value < 0 ? 0 : p_value;
}

// p_vector over its length; the zero vector stays zero. A vector whose
// squared length leaves the normal range (tiny or huge components) is
// scaled by its largest component first, so that it still comes out of
// unit length.
template <typename T>
inline Vector3<T> unitVector(const Vector3<T>& p_vector)
{
    const T squared = p_vector.getSquaredLength();
    if (squared >= std::numeric_limits<T>::min() && squared <= std::numeric_limits<T>::max()) {
        return p_vector / std::sqrt(squared);
    }
    const T largest = std::fmax(std::fabs(p_vector.x), std::fmax(std::fabs(p_vector.y), std::fabs(p_vector.z)));
    if (!(largest > 0) || !(largest <= std::numeric_limits<T>::max())) {
        return p_vector;
    }
    const Vector3<T> scaled = p_vector / largest;
    return scaled / std::sqrt(scaled.getSquaredLength());
}

// normalize((b - a) x (c - a)); zero for a zero-area triangle.
template <typename T>
inline Vector3<T> faceNormal(const Vector3<T>& p_a, const Vector3<T>& p_b, const Vector3<T>& p_c)
{
    return unitVector((p_b - p_a).crossProduct(p_c - p_a));
}

// The point of triangle a, b, c closest to p, by its Voronoi region: the
// corners, the edges ab, ac and bc, then the face.
template <typename T>
inline Vector3<T> closestPointOnTriangle(const Vector3<T>& p_p, const Vector3<T>& p_a, const Vector3<T>& p_b,
                                         const Vector3<T>& p_c)
{
    const Vector3<T> ab = p_b - p_a;
    const Vector3<T> ac = p_c - p_a;
    const Vector3<T> ap = p_p - p_a;
    const T d1 = ab.dotProduct(ap);
    const T d2 = ac.dotProduct(ap);
    if (d1 <= 0 && d2 <= 0) {
        return p_a;
    }
    const Vector3<T> bp = p_p - p_b;
    const T d3 = ab.dotProduct(bp);
    const T d4 = ac.dotProduct(bp);
    if (d3 >= 0 && d4 <= d3) {
        return p_b;
    }
    const T vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return p_a + ab * (d1 / (d1 - d3));
    }
    const Vector3<T> cp = p_p - p_c;
    const T d5 = ab.dotProduct(cp);
    const T d6 = ac.dotProduct(cp);
    if (d6 >= 0 && d5 <= d6) {
        return p_c;
    }
    const T vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return p_a + ac * (d2 / (d2 - d6));
    }
    const T va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        return p_b + (p_c - p_b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const T denom = 1 / (va + vb + vc);
    const T v = vb * denom;
    const T w = vc * denom;
    return p_a + ab * v + ac * w;
}

// The closest points of segment p1-q1 (into p_c1) and segment p2-q2 (into
// p_c2). A segment shorter than the square root of epsilon counts as its
// start point; parallel segments take s = 0 first. Always inlined: called,
// its results came back through memory and were read at another width.
template <typename T>
[[gnu::always_inline]] inline void closestPointsOfSegments(const Vector3<T>& p_p1, const Vector3<T>& p_q1, const Vector3<T>& p_p2,
                                    const Vector3<T>& p_q2, Vector3<T>& p_c1, Vector3<T>& p_c2)
{
    const Vector3<T> d1 = p_q1 - p_p1;
    const Vector3<T> d2 = p_q2 - p_p2;
    const Vector3<T> r = p_p1 - p_p2;
    const T a = d1.dotProduct(d1);
    const T e = d2.dotProduct(d2);
    const T f = d2.dotProduct(r);
    if (a <= kEpsilon<T> && e <= kEpsilon<T>) {
        p_c1 = p_p1;
        p_c2 = p_p2;
        return;
    }
    T s;
    T t;
    if (a <= kEpsilon<T>) {
        s = 0;
        t = clampToUnit(f / e);
    } else {
        const T c = d1.dotProduct(r);
        if (e <= kEpsilon<T>) {
            t = 0;
            s = clampToUnit(-c / a);
        } else {
            const T b = d1.dotProduct(d2);
            const T denom = a * e - b * b;
            s = denom != 0 ? clampToUnit((b * f - c * e) / denom) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = clampToUnit(-c / a);
            } else if (t > 1) {
                t = 1;
                s = clampToUnit((b - c) / a);
            }
        }
    }
    p_c1 = p_p1 + d1 * s;
    p_c2 = p_p2 + d2 * t;
}

// The normal v / d of a sphere contact, or p_fallback where the distance is
// 0 or too small for its square to be a normal number (there v / d would
// not be of unit length).
template <typename T>
inline Vector3<T> sphereContactNormal(const Vector3<T>& p_v, T p_d, T p_squaredDistance, const Vector3<T>& p_fallback)
{
    if (p_d > 0 && p_squaredDistance >= std::numeric_limits<T>::min()) {
        return p_v * (1 / p_d);
    }
    return p_fallback;
}

template <typename T>
inline bool collideSphereWithSphere(const Vector3<T>& p_centerA, const Vector3<T>& p_centerB, T p_radiusA,
                                    T p_radiusB, Contact<T>& p_contact)
{
    const Vector3<T> v = p_centerB - p_centerA;
    const T squared = v.getSquaredLength();
    const T d = std::sqrt(squared);
    const T sum = p_radiusA + p_radiusB;
    if (!(d < sum)) {
        return false;
    }
    const Vector3<T> normal = sphereContactNormal(v, d, squared, Vector3<T>(1, 0, 0));
    const T depth = sum - d;
    if (!isSoundContact(normal, depth)) {
        return false;
    }
    p_contact.normal = normal;
    p_contact.depth = depth;
    return true;
}

template <typename T>
inline bool collideSphereWithTriangle(const Vector3<T>& p_center, const Vector3<T>& p_a, const Vector3<T>& p_b,
                                      const Vector3<T>& p_c, T p_radius, Contact<T>& p_contact)
{
    const Vector3<T> v = p_center - closestPointOnTriangle(p_center, p_a, p_b, p_c);
    const T squared = v.getSquaredLength();
    const T d = std::sqrt(squared);
    if (!(d < p_radius)) {
        return false;
    }
    const Vector3<T> normal = d > 0 && squared >= std::numeric_limits<T>::min()
                                  ? v * (1 / d)
                                  : faceNormal(p_a, p_b, p_c);
    const T depth = p_radius - d;
    if (!isSoundContact(normal, depth)) {
        return false;
    }
    p_contact.normal = normal;
    p_contact.depth = depth;
    return true;
}

// Of two triangle contacts, the first when it hit and is strictly deeper
// than a hit of the second; the second otherwise.
template <typename T>
inline bool deeperOfTwo(bool p_hitFirst, const Contact<T>& p_first, bool p_hitSecond, const Contact<T>& p_second,
                        Contact<T>& p_contact)
{
    if (p_hitFirst && (!p_hitSecond || p_first.depth > p_second.depth)) {
        p_contact = p_first;
        return true;
    }
    if (p_hitSecond) {
        p_contact = p_second;
        return true;
    }
    return false;
}

template <typename T>
inline bool collideSphereWithQuad(const Vector3<T>& p_center, const Vector3<T>& p_q0, const Vector3<T>& p_q1,
                                  const Vector3<T>& p_q2, const Vector3<T>& p_q3, T p_radius, Contact<T>& p_contact)
{
    Contact<T> first{};
    Contact<T> second{};
    const bool hitFirst = collideSphereWithTriangle(p_center, p_q0, p_q1, p_q2, p_radius, first);
    const bool hitSecond = collideSphereWithTriangle(p_center, p_q0, p_q2, p_q3, p_radius, second);
    return deeperOfTwo(hitFirst, first, hitSecond, second, p_contact);
}

// The vertex array a hull test reads.
template <typename T>
inline const Array<Vector3<T>>& hullVertices(const PolygonHull3D<T>& p_hull, const Array<Vector3<T>>* p_points)
{
    return p_points != nullptr ? *p_points : p_hull.points;
}

// Whether every index of the face names a vertex.
template <typename F>
inline bool indexesVertices(const F& p_face, size_t p_count)
{
    for (uint32_t index : p_face.indices) {
        if (index >= p_count) {
            return false;
        }
    }
    return true;
}

// The deepest contact of p_triangleTest(a, b, c, contact) over the
// triangles, then p_quadTest(q0, q1, q2, q3, contact) over the quads (the
// earlier of equal depths), with its normal negated. Faces with an index
// past the vertices are skipped.
template <typename T, typename TriangleTest, typename QuadTest>
inline bool deepestHullContact(const PolygonHull3D<T>& p_hull, const Array<Vector3<T>>* p_points,
                               TriangleTest p_triangleTest, QuadTest p_quadTest, Contact<T>& p_contact)
{
    const Array<Vector3<T>>& vertices = hullVertices(p_hull, p_points);
    const size_t count = vertices.m_size;
    if (count == 0) {
        return false;
    }
    const Vector3<T>* point = vertices.m_data;
    bool found = false;
    Contact<T> best;
    best.depth = 0;
    Contact<T> contact{};
    const PolyTriangle3D<T>* triangles = p_hull.triangles.m_data;
    for (size_t k = 0; k < p_hull.triangles.m_size; ++k) {
        const uint32_t* index = triangles[k].indices;
        if (indexesVertices(triangles[k], count) &&
            p_triangleTest(point[index[0]], point[index[1]], point[index[2]], contact) &&
            (!found || contact.depth > best.depth)) {
            best = contact;
            found = true;
        }
    }
    const PolyQuad3D<T>* quads = p_hull.quads.m_data;
    for (size_t k = 0; k < p_hull.quads.m_size; ++k) {
        const uint32_t* index = quads[k].indices;
        if (indexesVertices(quads[k], count) &&
            p_quadTest(point[index[0]], point[index[1]], point[index[2]], point[index[3]], contact) &&
            (!found || contact.depth > best.depth)) {
            best = contact;
            found = true;
        }
    }
    if (!found) {
        return false;
    }
    p_contact.normal = -best.normal;
    p_contact.depth = best.depth;
    return true;
}

template <typename T>
inline bool collideSphereWithPolygonHull3D(const Vector3<T>& p_center, const PolygonHull3D<T>& p_hull,
                                           const Array<Vector3<T>>* p_points, T p_radius, Contact<T>& p_contact)
{
    return deepestHullContact(
        p_hull, p_points,
        [&](const Vector3<T>& p_a, const Vector3<T>& p_b, const Vector3<T>& p_c, Contact<T>& p_found) {
            return collideSphereWithTriangle(p_center, p_a, p_b, p_c, p_radius, p_found);
        },
        [&](const Vector3<T>& p_q0, const Vector3<T>& p_q1, const Vector3<T>& p_q2, const Vector3<T>& p_q3,
            Contact<T>& p_found) { return collideSphereWithQuad(p_center, p_q0, p_q1, p_q2, p_q3, p_radius, p_found); },
        p_contact);
}

// Möller-Trumbore: the crossing of segment s-e with the triangle, its
// parameter in [0, 1] (both ends and the edges included).
template <typename T>
inline bool intersectSegmentWithTriangle(const Vector3<T>& p_start, const Vector3<T>& p_end, const Vector3<T>& p_a,
                                         const Vector3<T>& p_b, const Vector3<T>& p_c, SegmentHit<T>& p_hit)
{
    const Vector3<T> dir = p_end - p_start;
    const Vector3<T> e1 = p_b - p_a;
    const Vector3<T> e2 = p_c - p_a;
    const Vector3<T> pvec = dir.crossProduct(e2);
    const T det = e1.dotProduct(pvec);
    if (!(std::fabs(det) >= kEpsilon<T>)) {
        return false;
    }
    const T inv = 1 / det;
    const Vector3<T> tvec = p_start - p_a;
    const T u = tvec.dotProduct(pvec) * inv;
    if (!(u >= 0 && u <= 1)) {
        return false;
    }
    const Vector3<T> qvec = tvec.crossProduct(e1);
    const T v = dir.dotProduct(qvec) * inv;
    if (!(v >= 0 && u + v <= 1)) {
        return false;
    }
    const T t = e2.dotProduct(qvec) * inv;
    if (!(t >= 0 && t <= 1)) {
        return false;
    }
    const Vector3<T> point = p_start + dir * t;
    const Vector3<T> normal = unitVector(e1.crossProduct(e2));
    if (!isFinite(point) || !isFinite(normal)) {
        return false;
    }
    p_hit.point = point;
    p_hit.normal = normal;
    p_hit.parameter = t;
    return true;
}

template <typename T>
inline bool intersectSegmentWithQuad(const Vector3<T>& p_start, const Vector3<T>& p_end, const Vector3<T>& p_q0,
                                     const Vector3<T>& p_q1, const Vector3<T>& p_q2, const Vector3<T>& p_q3,
                                     SegmentHit<T>& p_hit)
{
    SegmentHit<T> first{};
    SegmentHit<T> second{};
    const bool hitFirst = intersectSegmentWithTriangle(p_start, p_end, p_q0, p_q1, p_q2, first);
    const bool hitSecond = intersectSegmentWithTriangle(p_start, p_end, p_q0, p_q2, p_q3, second);
    if (hitFirst && (!hitSecond || !(second.parameter < first.parameter))) {
        p_hit = first;
        return true;
    }
    if (hitSecond) {
        p_hit = second;
        return true;
    }
    return false;
}

template <typename T>
inline bool intersectSegmentWithPolygonHull3D(const Vector3<T>& p_start, const Vector3<T>& p_end,
                                              const PolygonHull3D<T>& p_hull, const Array<Vector3<T>>* p_points,
                                              SegmentHit<T>& p_hit)
{
    const Array<Vector3<T>>& vertices = hullVertices(p_hull, p_points);
    const size_t count = vertices.m_size;
    if (count == 0) {
        return false;
    }
    const Vector3<T>* point = vertices.m_data;
    bool found = false;
    SegmentHit<T> best;
    best.parameter = 0;
    SegmentHit<T> hit{};
    const PolyTriangle3D<T>* triangles = p_hull.triangles.m_data;
    for (size_t k = 0; k < p_hull.triangles.m_size; ++k) {
        const uint32_t* index = triangles[k].indices;
        if (indexesVertices(triangles[k], count) &&
            intersectSegmentWithTriangle(p_start, p_end, point[index[0]], point[index[1]], point[index[2]], hit) &&
            (!found || hit.parameter < best.parameter)) {
            best = hit;
            found = true;
        }
    }
    const PolyQuad3D<T>* quads = p_hull.quads.m_data;
    for (size_t k = 0; k < p_hull.quads.m_size; ++k) {
        const uint32_t* index = quads[k].indices;
        if (indexesVertices(quads[k], count) &&
            intersectSegmentWithQuad(p_start, p_end, point[index[0]], point[index[1]], point[index[2]],
                                     point[index[3]], hit) &&
            (!found || hit.parameter < best.parameter)) {
            best = hit;
            found = true;
        }
    }
    if (!found) {
        return false;
    }
    p_hit.point = best.point;
    p_hit.normal = -best.normal;
    p_hit.parameter = best.parameter;
    return true;
}

template <typename T>
inline bool collideCapsuleWithCapsule(const Vector3<T>& p_startA, const Vector3<T>& p_endA, const Vector3<T>& p_startB,
                                      const Vector3<T>& p_endB, T p_radiusA, T p_radiusB, Contact<T>& p_contact)
{
    Vector3<T> onA;
    Vector3<T> onB;
    closestPointsOfSegments(p_startA, p_endA, p_startB, p_endB, onA, onB);
    const Vector3<T> v = onB - onA;
    const T squared = v.dotProduct(v);
    const T sum = p_radiusA + p_radiusB;
    if (!(squared < sum * sum)) {
        return false;
    }
    const T d = std::sqrt(squared);
    const Vector3<T> normal = d > kEpsilon<T> ? v / d : Vector3<T>(1, 0, 0);
    const T depth = sum - d;
    if (!isSoundContact(normal, depth)) {
        return false;
    }
    p_contact.normal = normal;
    p_contact.depth = depth;
    return true;
}

// Whether two points have the same bits (a signed zero or a non-number
// differs from its look-alikes). Compared as integers in registers: bytes
// stored one float at a time and read back wider would stall.
template <typename T>
inline bool sameBits(const Vector3<T>& p_a, const Vector3<T>& p_b)
{
    static_assert(sizeof(T) == sizeof(uint32_t) || sizeof(T) == sizeof(uint64_t));
    using Bits = std::conditional_t<sizeof(T) == sizeof(uint32_t), uint32_t, uint64_t>;
    return std::bit_cast<Bits>(p_a.x) == std::bit_cast<Bits>(p_b.x) &&
           std::bit_cast<Bits>(p_a.y) == std::bit_cast<Bits>(p_b.y) &&
           std::bit_cast<Bits>(p_a.z) == std::bit_cast<Bits>(p_b.z);
}

// The pair (axis point, triangle point) nearest so far.
template <typename T>
struct NearestPair {
    Vector3<T> onAxis;
    Vector3<T> onTriangle;
    T squaredDistance;

    // Takes the pair when strictly nearer.
    void consider(const Vector3<T>& p_onAxis, const Vector3<T>& p_onTriangle)
    {
        const T squared = (p_onAxis - p_onTriangle).getSquaredLength();
        if (squared < squaredDistance) {
            onAxis = p_onAxis;
            onTriangle = p_onTriangle;
            squaredDistance = squared;
        }
    }
};

template <typename T>
inline bool collideCapsuleWithTriangle(const Vector3<T>& p_start, const Vector3<T>& p_end, const Vector3<T>& p_a,
                                       const Vector3<T>& p_b, const Vector3<T>& p_c, T p_radius, Contact<T>& p_contact)
{
    const Vector3<T> n = faceNormal(p_a, p_b, p_c);
    const T h0 = (p_start - p_a).dotProduct(n);
    const T h1 = (p_end - p_a).dotProduct(n);
    if ((h0 > p_radius && h1 > p_radius) || (h0 < -p_radius && h1 < -p_radius)) {
        return false;
    }
    const T t = std::fabs(h1 - h0) > kEpsilon<T> ? clampToUnit(h0 / (h0 - h1)) : 0;
    const Vector3<T> crossing = p_start + (p_end - p_start) * t;
    // The candidates in order; on equal distances the earlier stays.
    NearestPair<T> nearest;
    nearest.squaredDistance = kFarSquaredDistance<T>;
    // An end that is bit for bit a point already taken (t of 0 or 1, or a
    // sphere's two ends) gives the same pair again, never strictly nearer.
    nearest.consider(crossing, closestPointOnTriangle(crossing, p_a, p_b, p_c));
    if (t != 0 || !sameBits(p_start, crossing)) {
        nearest.consider(p_start, closestPointOnTriangle(p_start, p_a, p_b, p_c));
    }
    if ((t != 1 || !sameBits(p_end, crossing)) && !(p_end.x == p_start.x && sameBits(p_end, p_start))) {
        nearest.consider(p_end, closestPointOnTriangle(p_end, p_a, p_b, p_c));
    }
    Vector3<T> onAxis;
    Vector3<T> onEdge;
    closestPointsOfSegments(p_start, p_end, p_a, p_b, onAxis, onEdge);
    nearest.consider(onAxis, onEdge);
    closestPointsOfSegments(p_start, p_end, p_b, p_c, onAxis, onEdge);
    nearest.consider(onAxis, onEdge);
    closestPointsOfSegments(p_start, p_end, p_c, p_a, onAxis, onEdge);
    nearest.consider(onAxis, onEdge);
    // No candidate nearer than the start value: no pair to measure from.
    const T best = nearest.squaredDistance;
    if (!(best <= p_radius * p_radius) || !(best < kFarSquaredDistance<T>)) {
        return false;
    }
    const T d = std::sqrt(best);
    const Vector3<T> normal = d > kEpsilon<T> ? unitVector(nearest.onAxis - nearest.onTriangle) : n;
    const T depth = p_radius - d;
    if (!isSoundContact(normal, depth)) {
        return false;
    }
    p_contact.normal = normal;
    p_contact.depth = depth;
    return true;
}

// The largest magnitude of the coordinates; not a number when one is not.
template <typename T>
inline T largestMagnitude(std::initializer_list<const Vector3<T>*> p_points)
{
    T largest = 0;
    for (const Vector3<T>* point : p_points) {
        for (const T value : {point->x, point->y, point->z}) {
            const T magnitude = std::fabs(value);
            largest = !(magnitude <= largest) ? magnitude : largest;
        }
    }
    return largest;
}

// Which triangle of the quad q0 q1 q2 q3 the segment surely keeps farther
// than p_limit from: 1 for q0 q1 q2, 2 for q0 q2 q3, 0 for none. Each lies
// in a half-space bounded by the plane through the diagonal q0 q2 across
// the first triangle: the first on q1's side, the second on the other side
// when q3 is there. Never for non-numbers or overflows.
template <typename T>
inline int triangleSurelyApart(const Vector3<T>& p_start, const Vector3<T>& p_end, const Vector3<T>& p_q0,
                               const Vector3<T>& p_q1, const Vector3<T>& p_q2, const Vector3<T>& p_q3, T p_limit)
{
    const Vector3<T> diagonal = p_q2 - p_q0;
    // Within the first triangle's plane, across the diagonal towards q1.
    const Vector3<T> inward = diagonal.crossProduct((p_q1 - p_q0).crossProduct(diagonal));
    const T bound = p_limit * p_limit * inward.getSquaredLength();
    const T start = (p_start - p_q0).dotProduct(inward);
    const T end = (p_end - p_q0).dotProduct(inward);
    const T far = std::numeric_limits<T>::max();
    if (!(start * start > bound && end * end > bound && bound <= far && start * start <= far && end * end <= far)) {
        return 0;
    }
    if (start < 0 && end < 0) {
        return 1;
    }
    return start > 0 && end > 0 && (p_q3 - p_q0).dotProduct(inward) <= 0 ? 2 : 0;
}

template <typename T>
inline bool collideCapsuleWithQuad(const Vector3<T>& p_start, const Vector3<T>& p_end, const Vector3<T>& p_q0,
                                   const Vector3<T>& p_q1, const Vector3<T>& p_q2, const Vector3<T>& p_q3, T p_radius,
                                   Contact<T>& p_contact)
{
    // An axis beyond the diagonal q0 q2 by more than the radius and a margin
    // far above the tests' rounding surely touches the triangle on the other
    // side not, and that test is skipped.
    // The margin is only worked out for an axis beyond the radius alone.
    int apart = 0;
    if (p_radius >= 0 && triangleSurelyApart(p_start, p_end, p_q0, p_q1, p_q2, p_q3, p_radius) != 0) {
        const T limit = p_radius + static_cast<T>(1e-4) *
                                       (1 + p_radius + largestMagnitude({&p_start, &p_end, &p_q0, &p_q1, &p_q2, &p_q3}));
        apart = triangleSurelyApart(p_start, p_end, p_q0, p_q1, p_q2, p_q3, limit);
    }
    const bool firstApart = apart == 1;
    const bool secondApart = apart == 2;
    Contact<T> first{};
    Contact<T> second{};
    const bool hitFirst =
        !firstApart && collideCapsuleWithTriangle(p_start, p_end, p_q0, p_q1, p_q2, p_radius, first);
    const bool hitSecond =
        !secondApart && collideCapsuleWithTriangle(p_start, p_end, p_q0, p_q2, p_q3, p_radius, second);
    return deeperOfTwo(hitFirst, first, hitSecond, second, p_contact);
}

template <typename T>
inline bool collideCapsuleWithPolygonHull3D(const Vector3<T>& p_start, const Vector3<T>& p_end,
                                            const PolygonHull3D<T>& p_hull, const Array<Vector3<T>>* p_points,
                                            T p_radius, Contact<T>& p_contact)
{
    return deepestHullContact(
        p_hull, p_points,
        [&](const Vector3<T>& p_a, const Vector3<T>& p_b, const Vector3<T>& p_c, Contact<T>& p_found) {
            return collideCapsuleWithTriangle(p_start, p_end, p_a, p_b, p_c, p_radius, p_found);
        },
        [&](const Vector3<T>& p_q0, const Vector3<T>& p_q1, const Vector3<T>& p_q2, const Vector3<T>& p_q3,
            Contact<T>& p_found) {
            return collideCapsuleWithQuad(p_start, p_end, p_q0, p_q1, p_q2, p_q3, p_radius, p_found);
        },
        p_contact);
}

}  // namespace collision
}  // namespace vek

#endif
