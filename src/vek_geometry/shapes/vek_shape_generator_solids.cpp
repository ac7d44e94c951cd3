// The capsule, the cylinder, the cone and the tube: profiles drawn point by
// point (the lower end at y = H/2, the upper one at -H/2, the axis at x = 0),
// turned by the lathe.
#include "vek_geometry/shapes/vek_shape_angles.h"
#include "vek_geometry/shapes/vek_shape_profiles.h"

#include <cmath>

namespace vek {

namespace {

// A count that gives points: neither 0 nor 4294967295.
bool isUsable(uint32_t p_count)
{
    // A loop that runs while a 32-bit index is <= 4294967295 would never end, so that count is
    // kept out. 0 is kept out as well, because the fillet step is 1 / count.
    return p_count != 0 && p_count != 0xFFFFFFFF;
}

// At most the points a profile of these counts draws: the parts of the
// counts that give points and a few corners.
template <typename T>
bool_t canHoldProfile(uint32_t p_sideSegments, uint32_t p_upperSegments, uint32_t p_lowerSegments)
{
    // The 8 covers the axis points, corners and fillet starts that are drawn whatever the counts
    // are. The sum is kept in 64 bits: three counts of 4294967294 give 12884901890, which would
    // wrap in 32 bits.
    uint64_t points = 8;
    for (uint32_t count : {p_sideSegments, p_upperSegments, p_lowerSegments}) {
        points += isUsable(count) ? count : 0;
    }
    // Each generator in this file asks this before it adds a point, so a refused profile returns
    // nullptr with the caller's hull not yet used.
    return ProfilePath<T>::canHold(points);
}

template <typename T>
T smaller(T p_a, T p_b)
{
    // Nested, this clamps a fillet radius to two limits: a radius of 5 with the limits 3 and 2
    // becomes 2.
    return p_b < p_a ? p_b : p_a;
}

// The angle of point i of a quarter circle of p_count steps from p_start.
template <typename T>
T quarterAngle(uint32_t p_i, uint32_t p_count, T p_start)
{
    // Step 1 of 2 from pi/2 gives 3 pi/4, and the last step lands a quarter turn past the start.
    // Both 0 and p_count are valid for p_i, but p_count must not be 0.
    return static_cast<T>(p_i) * ShapeAngles<T>::kHalfPi / static_cast<T>(p_count) + p_start;
}

// The cylinder's and the tube's outer wall at x = -p_radius from the lower
// end's corner to the upper end's, the fillet radii already clamped.
template <typename T, typename S>
void addOuterWall(ProfilePath<T>& p_profile, const S& p_shape, T p_radius, T p_lowerRadius, T p_upperRadius,
                  uint32_t p_sideSegments, uint32_t p_upperSegments, uint32_t p_lowerSegments)
{
    // The points run from y = H/2 down to -H/2. Each section leaves out its own first point when
    // the section before it has already ended there, so that no point is doubled.
    const T halfHeight = p_shape.height / T(2);
    const T fl = p_lowerRadius;
    const T fu = p_upperRadius;
    // A count of 0 passes this test and leaves only the fillet's start point. A count of
    // 4294967295 fails it and the else branch too, so neither a curve nor a corner is added.
    if (p_shape.lowerFillet && p_lowerSegments != 0xFFFFFFFF) {
        // The quarter circle starts exactly at (fl - R, H/2): cos(pi'/2) is
        // not 0 and would put the start of a fillet of the full radius beyond
        // the axis. A fillet of no step is its start alone.
        p_profile.add(fl - p_radius, halfHeight);
        for (uint32_t i = 1; i <= p_lowerSegments; ++i) {
            const T theta = quarterAngle(i, p_lowerSegments, ShapeAngles<T>::kHalfPi);
            // With R = 4, fl = 1, H = 6 and two steps, the start is (-3, 3), step 1 gives about
            // (-3.71, 2.71) and step 2 ends on the wall at about (-4, 2).
            p_profile.add((fl - p_radius) + fl * vek_shapeCosine(theta), (halfHeight - fl) + fl * vek_shapeSine(theta));
        }
    } else if (!p_shape.lowerFillet) {
        p_profile.add(-p_radius, halfHeight);
    }
    if (isUsable(p_sideSegments)) {
        // The straight part begins where the lower fillet ends and is shortened by both fillets.
        // With H = 6, fl = 1, fu = 2 and three segments, top is 2, length is 3 and the points lie
        // at y = 1, 0 and -1.
        const T top = p_shape.lowerFillet ? halfHeight - fl : halfHeight;
        T length = p_shape.height;
        length = p_shape.lowerFillet ? length - fl : length;
        length = p_shape.upperFillet ? length - fu : length;
        // i starts at 1 because the lower corner or the lower fillet's end is already in the
        // profile. The last point is the upper corner, or the start of the upper fillet when there
        // is one.
        for (uint32_t i = 1; i <= p_sideSegments; ++i) {
            p_profile.add(-p_radius, top - static_cast<T>(i) * length / static_cast<T>(p_sideSegments));
        }
    }
    // Without an upper fillet nothing is needed here, as the last side point is already the corner
    // (-R, -H/2).
    if (p_shape.upperFillet && isUsable(p_upperSegments)) {
        // The loop stops one step early, as the end is added separately from its exact
        // coordinates. With R = 4, fu = 2, H = 6 and two steps, step 1 gives about (-3.41, -2.41)
        // and the end is (-2, -3).
        for (uint32_t i = 1; i < p_upperSegments; ++i) {
            const T theta = quarterAngle(i, p_upperSegments, ShapeAngles<T>::kPi);
            p_profile.add((fu - p_radius) + fu * vek_shapeCosine(theta),
                          (fu - halfHeight) + fu * vek_shapeSine(theta));
        }
        // Exactly the end, as the lower fillet's start.
        p_profile.add(fu - p_radius, -halfHeight);
    }
}

// The quadratic Bezier curve p0 p1 p2 at t.
template <typename T>
Vector2<T> quadraticPoint(const Vector2<T>& p_p0, const Vector2<T>& p_p1, const Vector2<T>& p_p2, T p_t)
{
    // The three weights sum to 1: at t = 0.5 they are 0.25, 0.5 and 0.25. The curve leaves p0
    // towards p1 and arrives at p2 from the direction of p1, which is what rounds a corner placed
    // at p1.
    const T u = T(1) - p_t;
    return p_p0 * (u * u) + p_p1 * (T(2) * p_t * u) + p_p2 * (p_t * p_t);
}

// Points 1 ... count of the curve (its start left out).
template <typename T>
void addQuadraticFillet(ProfilePath<T>& p_profile, const Vector2<T>& p_p0, const Vector2<T>& p_p1,
                        const Vector2<T>& p_p2, uint32_t p_count)
{
    // Not even the curve's end is added then, so the profile goes straight on to the caller's next
    // point.
    if (!isUsable(p_count)) {
        return;
    }
    // The last t is count * (1 / count), which rounding may leave slightly off 1, so the last
    // point can differ from p2 in its final digits.
    const T step = T(1) / static_cast<T>(p_count);
    for (uint32_t i = 1; i <= p_count; ++i) {
        p_profile.add(quadraticPoint(p_p0, p_p1, p_p2, static_cast<T>(i) * step));
    }
}

// The unit vector along p_v; a zero (or not finite) length gives zero.
template <typename T>
Vector2<T> unitOrZero(const Vector2<T>& p_v)
{
    // The squares are summed in T before the root is taken in double, so a sum too large for T can
    // arrive here as infinity, which the test below turns into the zero vector.
    const T length = static_cast<T>(std::sqrt(static_cast<double>(p_v.x * p_v.x + p_v.y * p_v.y)));
    // A NaN length fails the first comparison. For (3, 4) the length is 5 and the result (0.6,
    // 0.8).
    return length > T(0) && std::isfinite(length) ? p_v / length : Vector2<T>(0, 0);
}

}  // namespace

// Draws half of the outline from the lower pole to the upper one and has the lathe turn it about
// the axis. The height is that of the straight part alone: with both domes the solid measures
// height + 2 * radius. p_flag has no effect.
template <typename T>
PolygonHull3D<T>* ShapeGenerator<T>::generateCapsuleAsPolygonHull3D(PolygonHull3D<T>* p_hull, bool_t p_flag,
                                                                    const Capsule<T>& p_capsule, uint32_t p_segments,
                                                                    uint32_t p_sideSegments, uint32_t p_upperSegments,
                                                                    uint32_t p_lowerSegments)
{
    (void)p_flag;
    if (!canHoldProfile<T>(p_sideSegments, p_upperSegments, p_lowerSegments)) {
        return nullptr;
    }
    const T r = p_capsule.radius;
    const T halfHeight = p_capsule.height / T(2);
    ProfilePath<T> profile;
    if (p_capsule.lowerFillet) {
        // The pole is written with x = 0 rather than computed, as the cosine of the rounded pi/2
        // is not exactly 0. The loop therefore begins at step 1.
        profile.add(0, halfHeight + r);
        if (isUsable(p_lowerSegments)) {
            for (uint32_t i = 1; i <= p_lowerSegments; ++i) {
                const T theta = quarterAngle(i, p_lowerSegments, ShapeAngles<T>::kHalfPi);
                // With r = 2, H = 6 and two steps, the pole (0, 5) is followed by about (-1.41,
                // 4.41) and (-2, 3), the last being the lower end of the side wall.
                profile.add(r * vek_shapeCosine(theta), halfHeight + r * vek_shapeSine(theta));
            }
        }
    } else {
        // Without a dome the end is a flat disc: its centre on the axis, then its rim.
        profile.add(0, halfHeight);
        profile.add(-r, halfHeight);
    }
    if (isUsable(p_sideSegments)) {
        for (uint32_t i = 1; i <= p_sideSegments; ++i) {
            // Starts one step above the rim already added. With H = 6 and three segments the
            // points lie at y = 1, -1 and -3, and the last one serves as the upper rim.
            profile.add(-r, halfHeight - static_cast<T>(i) * p_capsule.height / static_cast<T>(p_sideSegments));
        }
    }
    if (p_capsule.upperFillet) {
        if (isUsable(p_upperSegments)) {
            for (uint32_t i = 1; i <= p_upperSegments; ++i) {
                const T theta = quarterAngle(i, p_upperSegments, ShapeAngles<T>::kPi);
                // The pole lies exactly on the axis.
                profile.add(i == p_upperSegments ? T(0) : r * vek_shapeCosine(theta),
                            r * vek_shapeSine(theta) - halfHeight);
            }
        }
    } else {
        // Only the centre of the flat end is needed, as its rim is the last point of the side.
        profile.add(0, -halfHeight);
    }
    profile.close();
    Lathe<T> lathe;
    vek_copySliceFields(lathe, p_capsule);
    // This outline was built point by point, so a fixed constant goes in where the sphere and the
    // torus pass their own profile segment count.
    return vek_latheProfile(*this, p_hull, profile.path(), lathe, kPointProfileSegments, p_segments, 1);
}

// The profile starts and ends on the axis, so the edges to and from the outer wall become the two
// flat ends once they are turned. p_flag has no effect.
template <typename T>
PolygonHull3D<T>* ShapeGenerator<T>::generateCylinderAsPolygonHull3D(PolygonHull3D<T>* p_hull, bool_t p_flag,
                                                                     const Cylinder<T>& p_cylinder,
                                                                     uint32_t p_segments, uint32_t p_sideSegments,
                                                                     uint32_t p_upperSegments, uint32_t p_lowerSegments)
{
    (void)p_flag;
    if (!canHoldProfile<T>(p_sideSegments, p_upperSegments, p_lowerSegments)) {
        return nullptr;
    }
    const T r = p_cylinder.radius;
    const T halfHeight = p_cylinder.height / T(2);
    ProfilePath<T> profile;
    profile.add(0, halfHeight);
    // The limit r keeps a fillet from reaching past the axis, and the limit H/2 keeps the two
    // fillets from overlapping. With r = 4 and H = 6 a radius of 5 becomes 3, and two such fillets
    // leave a side of length 0, not a negative one.
    addOuterWall(profile, p_cylinder, r, smaller(smaller(p_cylinder.lowerFilletRadius, r), halfHeight),
                 smaller(smaller(p_cylinder.upperFilletRadius, r), halfHeight), p_sideSegments, p_upperSegments,
                 p_lowerSegments);
    profile.add(0, -halfHeight);
    profile.close();
    Lathe<T> lathe;
    vek_copySliceFields(lathe, p_cylinder);
    return vek_latheProfile(*this, p_hull, profile.path(), lathe, kPointProfileSegments, p_segments, 1);
}

// The side is slanted, so the fillets are quadratic Bezier curves with the sharp corner as control
// point instead of quarter circles. Both end radii may differ. p_flag has no effect.
template <typename T>
PolygonHull3D<T>* ShapeGenerator<T>::generateConeAsPolygonHull3D(PolygonHull3D<T>* p_hull, bool_t p_flag,
                                                                 const Cone<T>& p_cone, uint32_t p_segments,
                                                                 uint32_t p_sideSegments, uint32_t p_upperSegments,
                                                                 uint32_t p_lowerSegments)
{
    (void)p_flag;
    if (!canHoldProfile<T>(p_sideSegments, p_upperSegments, p_lowerSegments)) {
        return nullptr;
    }
    const T halfHeight = p_cone.height / T(2);
    const T fl = p_cone.lowerFilletRadius;
    const T fu = p_cone.upperFilletRadius;
    const Vector2<T> lowerCorner(-p_cone.lowerRadius, halfHeight);
    const Vector2<T> upperCorner(-p_cone.upperRadius, -halfHeight);
    // Both directions run along the side, each away from its own corner. When the corners coincide
    // both are zero, and a fillet's side end then stays on the corner.
    const Vector2<T> lowerDirection = unitOrZero(upperCorner - lowerCorner);
    const Vector2<T> upperDirection = unitOrZero(lowerCorner - upperCorner);
    ProfilePath<T> profile;
    profile.add(0, halfHeight);
    Vector2<T> sideStart = lowerCorner;
    if (p_cone.lowerFillet) {
        // The fillet meets the side at distance fl from the corner. For corners (-3, 2) and (0,
        // -2) the direction is (0.6, -0.8), so fl = 1 puts this point at (-2.4, 1.2).
        sideStart = lowerCorner + lowerDirection * fl;
        addQuadraticFillet(profile, Vector2<T>(fl - p_cone.lowerRadius, halfHeight), lowerCorner, sideStart,
                           p_lowerSegments);
    } else {
        profile.add(lowerCorner);
    }
    const Vector2<T> sideEnd = p_cone.upperFillet ? upperCorner + upperDirection * fu : upperCorner;
    if (isUsable(p_sideSegments)) {
        const Vector2<T> side = sideEnd - sideStart;
        // Only the inner points are interpolated; the end is added as it stands, so rounding
        // cannot move it off the fillet's start or the corner. One segment adds the end alone.
        for (uint32_t i = 1; i < p_sideSegments; ++i) {
            profile.add(sideStart + side * static_cast<T>(i) / static_cast<T>(p_sideSegments));
        }
        profile.add(sideEnd);
    }
    if (p_cone.upperFillet) {
        // The curve's start is the side's end, which the side loop has added, so it suits that the
        // helper leaves the start out.
        addQuadraticFillet(profile, sideEnd, upperCorner, Vector2<T>(fu - p_cone.upperRadius, -halfHeight),
                           p_upperSegments);
    }
    profile.add(0, -halfHeight);
    profile.close();
    Lathe<T> lathe;
    vek_copySliceFields(lathe, p_cone);
    return vek_latheProfile(*this, p_hull, profile.path(), lathe, kPointProfileSegments, p_segments, 1);
}

// The profile is the closed cross-section of the wall and does not start on the axis: lower inner
// corner, outer wall, upper inner corner. p_flag has no effect.
template <typename T>
PolygonHull3D<T>* ShapeGenerator<T>::generateTubeAsPolygonHull3D(PolygonHull3D<T>* p_hull, bool_t p_flag,
                                                                 const Tube<T>& p_tube, uint32_t p_segments,
                                                                 uint32_t p_sideSegments, uint32_t p_upperSegments,
                                                                 uint32_t p_lowerSegments)
{
    (void)p_flag;
    if (!canHoldProfile<T>(p_sideSegments, p_upperSegments, p_lowerSegments)) {
        return nullptr;
    }
    const T outer = p_tube.outerRadius;
    const T halfHeight = p_tube.height / T(2);
    // Half the wall's thickness limits the fillets, so they stay in its outer half: radii 5 and 3
    // give a limit of 1, and the curve starts no further in than x = -4.
    const T wall = (outer - p_tube.innerRadius) * T(0.5);
    ProfilePath<T> profile;
    profile.add(-p_tube.innerRadius, halfHeight);
    addOuterWall(profile, p_tube, outer, smaller(smaller(p_tube.lowerFilletRadius, wall), halfHeight),
                 smaller(smaller(p_tube.upperFilletRadius, wall), halfHeight), p_sideSegments, p_upperSegments,
                 p_lowerSegments);
    // The inner wall is the closing edge back to the first point.
    profile.add(-p_tube.innerRadius, -halfHeight);
    profile.close();
    Lathe<T> lathe;
    vek_copySliceFilletFields(lathe, p_tube);
    return vek_latheProfile(*this, p_hull, profile.path(), lathe, kPointProfileSegments, p_segments, 1);
}

// The member templates are defined in this source file, so other translation units can link only
// the instances made here.
#define VEK_SHAPE_GENERATOR_SOLID_INSTANCES(p_type, p_shape, p_name)                                              \
    template PolygonHull3D<p_type>* ShapeGenerator<p_type>::p_name(PolygonHull3D<p_type>*, bool_t,                \
                                                                   const p_shape<p_type>&, uint32_t, uint32_t,    \
                                                                   uint32_t, uint32_t);
#define VEK_SHAPE_GENERATOR_SOLIDS_OF(p_type)                                                                     \
    VEK_SHAPE_GENERATOR_SOLID_INSTANCES(p_type, Capsule, generateCapsuleAsPolygonHull3D)                          \
    VEK_SHAPE_GENERATOR_SOLID_INSTANCES(p_type, Cylinder, generateCylinderAsPolygonHull3D)                        \
    VEK_SHAPE_GENERATOR_SOLID_INSTANCES(p_type, Cone, generateConeAsPolygonHull3D)                                \
    VEK_SHAPE_GENERATOR_SOLID_INSTANCES(p_type, Tube, generateTubeAsPolygonHull3D)
// A generator for a further solid needs a line in the macro above, and another number type needs a
// line here.
VEK_SHAPE_GENERATOR_SOLIDS_OF(float)
VEK_SHAPE_GENERATOR_SOLIDS_OF(double)
#undef VEK_SHAPE_GENERATOR_SOLIDS_OF
#undef VEK_SHAPE_GENERATOR_SOLID_INSTANCES

}  // namespace vek
