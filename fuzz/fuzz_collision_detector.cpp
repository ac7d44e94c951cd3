// The collision detector's eleven tests on arbitrary numbers, read from the
// input as floats or as doubles: a true answer always comes with a finite
// normal of unit length (zero only for a zero-area face), a finite depth of
// at least 0 (segment parameters in [0, 1]) and finite hit points; hulls of
// up to eight points with indices that may reach past them.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz_basics.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_geometry/collision/vek_collision_detector.h"

namespace {

using vek_fuzz::check;
using vek::Vector3;

constexpr size_t kHeader = 10;
constexpr size_t kNumbers = 48;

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

template <typename T>
void run(vek::ICollisionDetector<T>& p_detector, const uint8_t* p_header, const uint8_t* p_data, size_t p_size)
{
    T n[kNumbers] = {};
    std::memcpy(n, p_data, p_size < sizeof n ? p_size : sizeof n);
    auto at = [&n](size_t p_index) { return Vector3<T>(n[3 * p_index], n[3 * p_index + 1], n[3 * p_index + 2]); };
    // Hull points from number 24 on; one triangle and one quad whose
    // indices come from the header.
    vek::PolygonHull3D<T> hull;
    const uint32_t points = p_header[2] % 9;
    for (uint32_t k = 0; k < points; ++k) {
        hull.points.pushBack(at(8 + k));
    }
    vek::PolyTriangle3D<T> triangle;
    vek::PolyQuad3D<T> quad;
    for (uint32_t k = 0; k < 3; ++k) {
        triangle.indices[k] = p_header[3 + k] % 10;
    }
    for (uint32_t k = 0; k < 4; ++k) {
        quad.indices[k] = p_header[6 + k] % 10;
    }
    if (p_header[1] & 2) {
        hull.triangles.pushBack(triangle);
    }
    if (p_header[1] & 4) {
        hull.quads.pushBack(quad);
    }
    const vek::Array<Vector3<T>>* own = (p_header[1] & 8) ? &hull.points : nullptr;
    Vector3<T> normal;
    Vector3<T> point;
    T value = 0;
    const T r = n[18];
    const T r2 = n[19];
    switch (p_header[0] % 11) {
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
}

}  // namespace

// Header: the test (byte 0 mod 11), the precision (bit 0 of byte 1: double)
// and which hull faces exist and whose points are read (bits 1 to 3), the
// hull's point count (byte 2 mod 9), its triangle's and quad's indices
// (bytes 3 to 9 mod 10). Then the numbers: up to six points, two radii
// (numbers 18 and 19), the hull's points from number 24 on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietCore s_core;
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
