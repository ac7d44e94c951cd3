// The shape generator's 3D hulls on arbitrary bytes: extrusions and lathes
// of polygons with any transforms, and spheres, tori, capsules, cylinders,
// cones, tubes, boxes and rounded boxes with any sizes, flags and counts
// (mostly small, sometimes any 32-bit value), for float or double (the
// first byte chooses). Under the data limit of fuzz_memory_limit.h the
// generator refuses what the process cannot hold. Every call must end and
// every face index must name a point of its hull; with finite numbers below
// 10^6 no point may be a non-number.
#include <cmath>
#include <cstdint>

#include "fuzz_memory_limit.h"
#include "fuzz_shape_bytes.h"
#include "vek_geometry/shapes/vek_shape_generator.h"

namespace {

using vek::Vector3;
using vek_fuzz::Bytes;
using vek_fuzz::check;

// Walks the faces first, then the coordinates, so that an index is compared with the hull's own
// point count before anything else is judged. A hull without points passes only if it has no faces
// either, since no unsigned index is below 0.
template <typename T>
void checkHull(const vek::PolygonHull3D<T>* p_hull, bool p_finite)
{
    // No hull is an accepted outcome, because the generator may refuse the counts it was given.
    if (p_hull == nullptr) {
        return;
    }
    const size_t points = p_hull->points.getSize();
    for (size_t t = 0; t < p_hull->triangles.getSize(); ++t) {
        for (uint32_t c = 0; c < 3; ++c) {
            check(p_hull->triangles.m_data[t].indices[c] < points);
        }
    }
    for (size_t q = 0; q < p_hull->quads.getSize(); ++q) {
        for (uint32_t c = 0; c < 4; ++c) {
            check(p_hull->quads.m_data[q].indices[c] < points);
        }
    }
    // Skipped once the input held a wild number, since infinities or non-numbers going in can give
    // non-numbers coming out. Infinite coordinates pass either way: only isnan is asked.
    if (p_finite) {
        for (size_t i = 0; i < points; ++i) {
            const Vector3<T>& p = p_hull->points.m_data[i];
            check(!std::isnan(p.x) && !std::isnan(p.y) && !std::isnan(p.z));
        }
    }
}

// x and y are read into locals because C++ leaves the order in which arguments are evaluated open;
// three reads inside the constructor call could assign the same input differently from one
// compiler to another.
template <typename T>
Vector3<T> vector(Bytes& p_bytes)
{
    const T x = p_bytes.number<T>();
    const T y = p_bytes.number<T>();
    return Vector3<T>(x, y, p_bytes.number<T>());
}

// Each field set from the bytes or left at its default, as a flag says.
template <typename T>
vek::ShapeTransform3D<T> transform(Bytes& p_bytes)
{
    vek::ShapeTransform3D<T> result;
    // The low six bits select entries of the table below, bit 0 being the first; bits 6 and 7 are
    // ignored. For example 17 (binary 010001) reads a position and then a scale, and the other
    // four fields stay at their defaults. A field that is not selected takes no bytes, so the
    // table's order decides what existing inputs mean.
    const uint8_t fields = p_bytes.byte();
    Vector3<T>* targets[6] = {&result.position, &result.offset,   &result.eulerRotation, &result.slerpRotation,
                              &result.scale,    &result.postScale};
    for (uint32_t k = 0; k < 6; ++k) {
        if (fields & (1u << k)) {
            *targets[k] = vector<T>(p_bytes);
        }
    }
    return result;
}

// The slice fields every round solid has.
template <typename T, typename S>
void readSlice(Bytes& p_bytes, S& p_shape)
{
    const uint8_t flags = p_bytes.byte();
    p_shape.slice = flags & 1;
    p_shape.sliceStartCap = (flags >> 1) & 1;
    p_shape.sliceEndCap = (flags >> 2) & 1;
    // The factor 8 widens the small quarters from number() to the range -256 to 254 in steps of 2:
    // a value byte of 45 gives 11.25 and so 90. From and to are read independently, so they may be
    // equal, reversed or negative.
    p_shape.sliceFrom = p_bytes.number<T>() * T(8);
    p_shape.sliceTo = p_bytes.number<T>() * T(8);
}

// Flags of an upper and a lower end from one byte: fillet and cap each.
template <typename S>
void readEnds(uint8_t p_flags, S& p_shape)
{
    // Only the low four bits count: 9 (binary 1001) sets the upper fillet and the lower cap and
    // clears the other two.
    p_shape.upperFillet = p_flags & 1;
    p_shape.upperCap = (p_flags >> 1) & 1;
    p_shape.lowerFillet = (p_flags >> 2) & 1;
    p_shape.lowerCap = (p_flags >> 3) & 1;
}

// Appends one to three new polygons of 0 to 16 points each, so empty and degenerate outlines occur
// too. The list holds plain pointers, and the caller has to release each polygon.
template <typename T>
void readPolygons(Bytes& p_bytes, vek::List<vek::Polygon2D<T>*>& p_polygons)
{
    const uint32_t count = 1 + p_bytes.byte() % 3;
    for (uint32_t k = 0; k < count; ++k) {
        vek::Polygon2D<T>* polygon = new vek::Polygon2D<T>();
        const uint32_t points = p_bytes.byte() % 17;
        for (uint32_t p = 0; p < points; ++p) {
            // x often exactly on the axis, for the lathe's fans.
            const uint8_t form = p_bytes.byte();
            // A form byte divisible by 4 puts the point at x = 0 without reading a number for x.
            // Past the end of the input the form reads as 0, so the remaining points all land on
            // the origin.
            const T x = form % 4 == 0 ? T(0) : p_bytes.number<T>();
            polygon->points.pushBack(vek::Vector2<T>(x, p_bytes.number<T>()));
        }
        p_polygons.pushBack(polygon);
    }
}

// Reads the flag and all four counts before it looks at the kind, so every shape starts from the
// same layout of bytes, even those that pass on only two or three of the counts. The hull returned
// is p_hull, a new one or null; run checks which and releases a new one.
template <typename T>
vek::PolygonHull3D<T>* generate(vek::ShapeGenerator<T>& p_generator, Bytes& p_bytes, vek::PolygonHull3D<T>* p_hull,
                                uint8_t p_kind)
{
    const bool_t flag = p_bytes.byte() & 1;
    // A count takes one byte, or five when the first is 224 or more, so the position of the
    // shape's own fields depends on the values read here.
    const uint32_t s = p_bytes.count();
    const uint32_t m = p_bytes.count();
    const uint32_t u = p_bytes.count();
    const uint32_t l = p_bytes.count();
    switch (p_kind % 10) {
    case 0:
    case 1: {
        vek::List<vek::Polygon2D<T>*> polygons;
        readPolygons(p_bytes, polygons);
        vek::PolygonHull3D<T>* hull = nullptr;
        if (p_kind % 10 == 0) {
            vek::Extrusion<T> extrusion;
            extrusion.startTransform = transform<T>(p_bytes);
            extrusion.endTransform = transform<T>(p_bytes);
            hull = p_generator.generateExtrusionAsPolygonHull3D(p_hull, extrusion, polygons, flag, s, m);
        } else {
            vek::Lathe<T> lathe;
            readSlice<T>(p_bytes, lathe);
            lathe.startTransform = transform<T>(p_bytes);
            lathe.endTransform = transform<T>(p_bytes);
            hull = p_generator.generateLatheAsPolygonHull3D(p_hull, lathe, polygons, flag, s, m);
        }
        // The polygons have to outlive the generator call above, which reads them through the
        // list; only then is the reference from their creation given up.
        for (auto it = polygons.begin(); it != polygons.end(); ++it) {
            (*it)->release();
        }
        return hull;
    }
    case 2: {
        vek::Sphere<T> sphere;
        sphere.radius = p_bytes.number<T>();
        readSlice<T>(p_bytes, sphere);
        return p_generator.generateSphereAsPolygonHull3D(p_hull, flag, sphere, s, m);
    }
    case 3: {
        vek::Torus<T> torus;
        torus.ringRadius = p_bytes.number<T>();
        torus.tubeRadius = p_bytes.number<T>();
        readSlice<T>(p_bytes, torus);
        return p_generator.generateTorusAsPolygonHull3D(p_hull, flag, torus, s, m, u);
    }
    case 4: {
        vek::Capsule<T> capsule;
        capsule.radius = p_bytes.number<T>();
        capsule.height = p_bytes.number<T>();
        readEnds(p_bytes.byte(), capsule);
        readSlice<T>(p_bytes, capsule);
        return p_generator.generateCapsuleAsPolygonHull3D(p_hull, flag, capsule, s, m, u, l);
    }
    case 5: {
        vek::Cylinder<T> cylinder;
        cylinder.radius = p_bytes.number<T>();
        cylinder.height = p_bytes.number<T>();
        cylinder.upperFilletRadius = p_bytes.number<T>();
        cylinder.lowerFilletRadius = p_bytes.number<T>();
        readEnds(p_bytes.byte(), cylinder);
        readSlice<T>(p_bytes, cylinder);
        return p_generator.generateCylinderAsPolygonHull3D(p_hull, flag, cylinder, s, m, u, l);
    }
    case 6: {
        vek::Cone<T> cone;
        cone.upperRadius = p_bytes.number<T>();
        cone.lowerRadius = p_bytes.number<T>();
        cone.height = p_bytes.number<T>();
        cone.upperFilletRadius = p_bytes.number<T>();
        cone.lowerFilletRadius = p_bytes.number<T>();
        readEnds(p_bytes.byte(), cone);
        readSlice<T>(p_bytes, cone);
        return p_generator.generateConeAsPolygonHull3D(p_hull, flag, cone, s, m, u, l);
    }
    case 7: {
        vek::Tube<T> tube;
        tube.innerRadius = p_bytes.number<T>();
        tube.outerRadius = p_bytes.number<T>();
        tube.height = p_bytes.number<T>();
        tube.upperFilletRadius = p_bytes.number<T>();
        tube.lowerFilletRadius = p_bytes.number<T>();
        readEnds(p_bytes.byte(), tube);
        readSlice<T>(p_bytes, tube);
        return p_generator.generateTubeAsPolygonHull3D(p_hull, flag, tube, s, m, u, l);
    }
    case 8: {
        vek::Cuboid<T> cuboid;
        cuboid.width = p_bytes.number<T>();
        cuboid.height = p_bytes.number<T>();
        cuboid.depth = p_bytes.number<T>();
        return p_generator.generateCuboidAsPolygonHull3D(p_hull, flag, cuboid, s, m, u);
    }
    // Only remainder 9 gets here, as 0 to 8 have their own cases.
    default: {
        vek::RoundedCuboid<T> cuboid;
        cuboid.width = p_bytes.number<T>();
        cuboid.height = p_bytes.number<T>();
        cuboid.depth = p_bytes.number<T>();
        cuboid.fillet = p_bytes.byte() & 1;
        cuboid.filletRadius = p_bytes.number<T>();
        return p_generator.generateRoundedCuboidAsPolygonHull3D(p_hull, flag, cuboid, s, m, u, l);
    }
    }
}

// Generates one hull and checks it. The kind is the byte right after the mode byte, taken before
// generate reads anything itself.
template <typename T>
void run(Bytes& p_bytes, uint8_t p_mode)
{
    vek::ShapeGenerator<T> generator;
    // Into a new hull, or into one that already holds points and faces.
    vek::PolygonHull3D<T> given;
    vek::PolygonHull3D<T>* target = nullptr;
    if (p_mode & 32) {
        // The sizes differ from one another and are not empty, so that a generator which kept old
        // faces or points would have them checked along with its own.
        given.points.resize(3);
        given.triangles.resize(2);
        given.quads.resize(5);
        target = &given;
    }
    vek::PolygonHull3D<T>* hull = generate(generator, p_bytes, target, p_bytes.byte());
    // With a target, the result must be that same object or null; a separate hull would mean the
    // target was passed over.
    check(hull == nullptr || target == nullptr || hull == target);
    // The wild flag gathers up while numbers are read, so it is asked only after generate has
    // consumed its input.
    checkHull(hull, !p_bytes.tookWildNumber());
    // The given hull lives on the stack and must not be released; only a hull the generator
    // created is.
    if (hull != nullptr && hull != target) {
        hull->release();
    }
}

}  // namespace

// The geometry module starts once and serves all runs, while the data limit is set up anew in each
// run, after that start. Empty input needs no check of its own: every read gives 0, which means a
// float extrusion of one polygon without points into a new hull.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietGeometry s_geometry;
    const vek_fuzz::GeneratedDataLimit limit;
    Bytes bytes(p_data, p_size);
    // Bit 4 selects double and bit 5 the prefilled hull, so 48 asks for both; the other bits have
    // no effect.
    const uint8_t mode = bytes.byte();
    if (mode & 16) {
        run<double>(bytes, mode);
    } else {
        run<float>(bytes, mode);
    }
    return 0;
}
