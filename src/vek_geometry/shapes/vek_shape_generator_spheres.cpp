// The sphere and the torus: a half circle and a circle drawn by the
// generator's own curve builders, turned by the lathe.
#include "vek_geometry/shapes/vek_shape_profiles.h"

namespace vek {

// Turns a half circle, drawn from pole to pole, about the axis. Nothing is done to p_hull when the
// arc cannot be drawn. p_flag has no effect.
template <typename T>
PolygonHull3D<T>* ShapeGenerator<T>::generateSphereAsPolygonHull3D(PolygonHull3D<T>* p_hull, bool_t p_flag,
                                                                   const Sphere<T>& p_sphere, uint32_t p_segments,
                                                                   uint32_t p_profileSegments)
{
    (void)p_flag;
    ProfilePath<T> profile;
    const T r = p_sphere.radius;
    // From the pole (0, r) through (-r, 0) to (0, -r); both poles exactly on the axis.
    const Arc<T> arc(ExtVector2<T>(Vector2<T>(0, 0), VEK_POSITION_X_ANCHOR_CENTER, VEK_POSITION_Y_ANCHOR_CENTER),
                     Vector2<T>(r, r), T(90), T(270), 0);
    // The 90 and 270 degree ends put both poles on the axis: a radius of 2 gives (0, 2), (-2, 0)
    // and (0, -2) along the way.
    if (ShapeGenerator::generateArcAsPath2D(&profile.path(), vek_profilePoint<T>(0, 0), arc, 1, p_profileSegments) ==
        nullptr) {
        return nullptr;
    }
    Lathe<T> lathe;
    vek_copySliceFields(lathe, p_sphere);
    // The count that drew the arc goes to the lathe too, so both must stay the same value.
    return vek_latheProfile(*this, p_hull, profile.path(), lathe, p_profileSegments, p_segments, 1);
}

// Turns a full circle that lies beside the axis. p_flag has no effect.
template <typename T>
PolygonHull3D<T>* ShapeGenerator<T>::generateTorusAsPolygonHull3D(PolygonHull3D<T>* p_hull, bool_t p_flag,
                                                                  const Torus<T>& p_torus, uint32_t p_segments,
                                                                  uint32_t p_profileSegments, uint32_t p_thirdCount)
{
    (void)p_flag;
    ProfilePath<T> profile;
    const Circle<T> circle(ExtVector2<T>(Vector2<T>(0, 0), VEK_POSITION_X_ANCHOR_CENTER, VEK_POSITION_Y_ANCHOR_CENTER),
                           p_torus.tubeRadius);
    // The circle is centred at x = -ringRadius: a ring radius of 5 and a tube radius of 1 make a
    // profile from x = -6 to x = -4.
    if (ShapeGenerator::generateCircleAsPath2D(&profile.path(), vek_profilePoint<T>(-p_torus.ringRadius, 0), circle,
                                               1, p_profileSegments) == nullptr) {
        return nullptr;
    }
    Lathe<T> lathe;
    vek_copySliceFilletFields(lathe, p_torus);
    // p_thirdCount is passed through where the sphere passes 1.
    return vek_latheProfile(*this, p_hull, profile.path(), lathe, p_profileSegments, p_segments, p_thirdCount);
}

#define VEK_SHAPE_GENERATOR_SPHERE_INSTANCES(p_type)                                                              \
    template PolygonHull3D<p_type>* ShapeGenerator<p_type>::generateSphereAsPolygonHull3D(                        \
        PolygonHull3D<p_type>*, bool_t, const Sphere<p_type>&, uint32_t, uint32_t);                                \
    template PolygonHull3D<p_type>* ShapeGenerator<p_type>::generateTorusAsPolygonHull3D(                         \
        PolygonHull3D<p_type>*, bool_t, const Torus<p_type>&, uint32_t, uint32_t, uint32_t);
// The definitions above are visible in this file only, so both number types are instantiated here
// for the linker.
VEK_SHAPE_GENERATOR_SPHERE_INSTANCES(float)
VEK_SHAPE_GENERATOR_SPHERE_INSTANCES(double)
#undef VEK_SHAPE_GENERATOR_SPHERE_INSTANCES

}  // namespace vek
