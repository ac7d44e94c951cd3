// The collision detector's eleven tests on arbitrary numbers, read from the
// input as floats or as doubles: a true answer always comes with a finite
// normal of unit length (zero only for a zero-area face), a finite depth of
// at least 0 (segment parameters in [0, 1]) and finite hit points. The hull
// holds every point the input gives, with faces whose indices may reach
// past them, or is one the shape generator makes from sizes and counts of
// any value (mostly small): under the data limit of fuzz_memory_limit.h the
// generator refuses what the process cannot hold.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz_memory_limit.h"
#include "fuzz_shape_bytes.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_geometry/collision/vek_collision_detector.h"
#include "vek_geometry/shapes/vek_shape_generator.h"

namespace {

using vek_fuzz::check;
using vek::Vector3;

constexpr size_t kHeader = 10;
// The numbers the tests read; the hull's points follow from number 24 on.
constexpr size_t kNumbers = 48;
constexpr size_t kFirstHullNumber = 24;

template <typename T>
bool isFinite(const Vector3<T>& p_v)
{
    return std::isfinite(p_v.x) && std::isfinite(p_v.y) && std::isfinite(p_v.z);
}

template <typename T>
void checkNormal(const Vector3<T>& p_normal)
{
    check(isFinite(p_normal));
    const double length = std::sqrt(double(p_normal.x) * p_normal.x + double(p_normal.y) * p_normal.y +
                                    double(p_normal.z) * p_normal.z);
    check(length == 0 || std::fabs(length - 1) < 1e-3);
}

template <typename T>
void checkContact(bool p_hit, const Vector3<T>& p_normal, T p_depth)
{
    if (p_hit) {
        checkNormal(p_normal);
        check(std::isfinite(p_depth) && p_depth >= 0);
    }
}

template <typename T>
void checkSegmentHit(bool p_hit, const Vector3<T>& p_point, const Vector3<T>& p_normal, T p_parameter)
{
    if (p_hit) {
        checkNormal(p_normal);
        check(isFinite(p_point));
        check(p_parameter >= 0 && p_parameter <= 1);
    }
}

// The hull made by the generator from the bytes after the header: a box, a
// sphere, a capsule or a torus.
template <typename T>
vek::PolygonHull3D<T>* generateHull(const uint8_t* p_data, size_t p_size)
{
    vek_fuzz::Bytes bytes(p_data, p_size);
    vek::ShapeGenerator<T> generator;
    const uint8_t kind = bytes.byte();
    const T a = bytes.number<T>();
    const T b = bytes.number<T>();
    const uint32_t first = bytes.count();
    const uint32_t second = bytes.count();
    const uint32_t third = bytes.count();
    switch (kind % 4) {
    case 0: {
        vek::Cuboid<T> cuboid;
        cuboid.width = a;
        cuboid.height = b;
        cuboid.depth = a;
        return generator.generateCuboidAsPolygonHull3D(nullptr, 1, cuboid, first, second, third);
    }
    case 1: {
        vek::Sphere<T> sphere;
        sphere.radius = a;
        return generator.generateSphereAsPolygonHull3D(nullptr, 0, sphere, first, second);
    }
    case 2: {
        vek::Capsule<T> capsule;
        capsule.radius = a;
        capsule.height = b;
        return generator.generateCapsuleAsPolygonHull3D(nullptr, 0, capsule, first, second, third, third);
    }
    default: {
        vek::Torus<T> torus;
        torus.ringRadius = a;
        torus.tubeRadius = b;
        return generator.generateTorusAsPolygonHull3D(nullptr, 0, torus, first, second, third);
    }
    }
}

// Every point of the input from number 24 on, one triangle and one quad
// whose indices come from the header, modulo the point count plus 2.
template <typename T>
void readHull(vek::PolygonHull3D<T>& p_hull, const uint8_t* p_header, const uint8_t* p_data, size_t p_size)
{
    const size_t numbers = p_size / sizeof(T);
    for (size_t k = kFirstHullNumber; k + 3 <= numbers; k += 3) {
        T xyz[3];
        std::memcpy(xyz, p_data + k * sizeof(T), sizeof xyz);
        p_hull.points.pushBack(Vector3<T>(xyz[0], xyz[1], xyz[2]));
    }
    const uint64_t range = p_hull.points.getSize() + 2;
    vek::PolyTriangle3D<T> triangle;
    vek::PolyQuad3D<T> quad;
    for (uint32_t k = 0; k < 3; ++k) {
        triangle.indices[k] = static_cast<uint32_t>(p_header[3 + k] % range);
    }
    for (uint32_t k = 0; k < 4; ++k) {
        quad.indices[k] = static_cast<uint32_t>(p_header[6 + k] % range);
    }
    if (p_header[1] & 2) {
        p_hull.triangles.pushBack(triangle);
    }
    if (p_header[1] & 4) {
        p_hull.quads.pushBack(quad);
    }
}

template <typename T>
void run(vek::ICollisionDetector<T>& p_detector, const uint8_t* p_header, const uint8_t* p_data, size_t p_size)
{
    T n[kNumbers] = {};
    std::memcpy(n, p_data, p_size < sizeof n ? p_size : sizeof n);
    auto at = [&n](size_t p_index) { return Vector3<T>(n[3 * p_index], n[3 * p_index + 1], n[3 * p_index + 2]); };
    const uint32_t test = p_header[0] % 11;
    vek::PolygonHull3D<T> read;
    vek::PolygonHull3D<T>* made = nullptr;
    // Only the three hull tests (3, 6, 10) read a made hull.
    if ((p_header[1] & 16) && (test == 3 || test == 6 || test == 10)) {
        made = generateHull<T>(p_data, p_size);
        if (made == nullptr) {
            return;
        }
    } else {
        readHull(read, p_header, p_data, p_size);
    }
    vek::PolygonHull3D<T>& hull = made != nullptr ? *made : read;
    const vek::Array<Vector3<T>>* own = (p_header[1] & 8) ? &hull.points : nullptr;
    Vector3<T> normal;
    Vector3<T> point;
    T value = 0;
    const T r = n[18];
    const T r2 = n[19];
    switch (test) {
    case 0:
        checkContact<T>(p_detector.collideSphereWithSphere(at(0), at(1), r, r2, &normal, &value), normal, value);
        break;
    case 1:
        checkContact<T>(p_detector.collideSphereWithTriangle(at(0), at(1), at(2), at(3), r, &normal, &value), normal,
                        value);
        break;
    case 2:
        checkContact<T>(p_detector.collideSphereWithQuad(at(0), at(1), at(2), at(3), at(4), r, &normal, &value),
                        normal, value);
        break;
    case 3:
        checkContact<T>(p_detector.collideSphereWithPolygonHull3D(at(0), hull, own, r, &normal, &value), normal, value);
        break;
    case 4:
        checkSegmentHit<T>(
            p_detector.intersectSegmentWithTriangle(at(0), at(1), at(2), at(3), at(4), &point, &normal, &value), point,
            normal, value);
        break;
    case 5:
        checkSegmentHit<T>(p_detector.intersectSegmentWithQuad(at(0), at(1), at(2), at(3), at(4), at(5), &point,
                                                               &normal, &value),
                           point, normal, value);
        break;
    case 6:
        checkSegmentHit<T>(
            p_detector.intersectSegmentWithPolygonHull3D(at(0), at(1), hull, own, &point, &normal, &value), point,
            normal, value);
        break;
    case 7:
        checkContact<T>(p_detector.collideCapsuleWithCapsule(at(0), at(1), at(2), at(3), r, r2, &normal, &value),
                        normal, value);
        break;
    case 8:
        checkContact<T>(
            p_detector.collideCapsuleWithTriangle(at(0), at(1), at(2), at(3), at(4), r, &normal, &value), normal,
            value);
        break;
    case 9:
        checkContact<T>(p_detector.collideCapsuleWithQuad(at(0), at(1), at(2), at(3), at(4), at(5), r, &normal,
                                                          &value),
                        normal, value);
        break;
    default:
        checkContact<T>(p_detector.collideCapsuleWithPolygonHull3D(at(0), at(1), hull, own, r, &normal, &value),
                        normal, value);
        break;
    }
    if (made != nullptr) {
        made->release();
    }
}

}  // namespace

// Header: the test (byte 0 mod 11), the precision (bit 0 of byte 1: double),
// which hull faces exist and whose points are read (bits 1 to 3), whether
// the generator makes the hull (bit 4), the read hull's triangle and quad
// indices (bytes 3 to 9). Then the numbers: up to six points, two radii
// (numbers 18 and 19), the read hull's points from number 24 on; a made
// hull's kind, two sizes and three counts come from the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietGeometry s_geometry;
    const vek_fuzz::GeneratedDataLimit limit;
    static vek::CollisionDetector<float>* s_float = new vek::CollisionDetector<float>();
    static vek::CollisionDetector<double>* s_double = new vek::CollisionDetector<double>();
    if (p_size < kHeader) {
        return 0;
    }
    if (p_data[1] & 1) {
        run<double>(*s_double, p_data, p_data + kHeader, p_size - kHeader);
    } else {
        run<float>(*s_float, p_data, p_data + kHeader, p_size - kHeader);
    }
    return 0;
}
