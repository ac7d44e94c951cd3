// The shape generator of the geometry module: 2D outlines drawn into paths,
// paths converted to splines and polygons, polygons tessellated into hulls,
// and the 3D hulls of extrusions, lathes and the solids.
// One instance per number type, created by class GUID and the type name
// "float" or "double".
#ifndef VEK_COMMON_SHAPES_VEK_I_SHAPE_GENERATOR_H
#define VEK_COMMON_SHAPES_VEK_I_SHAPE_GENERATOR_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/geometry/vek_capsule.h"
#include "vek_common/geometry/vek_cone.h"
#include "vek_common/geometry/vek_cuboid.h"
#include "vek_common/geometry/vek_cylinder.h"
#include "vek_common/geometry/vek_extrusion.h"
#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/geometry/vek_lathe.h"
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_point_shapes2d.h"
#include "vek_common/geometry/vek_polygon_hull2d.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/geometry/vek_rectangle_shapes2d.h"
#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_common/geometry/vek_sphere.h"
#include "vek_common/geometry/vek_torus.h"
#include "vek_common/geometry/vek_tube.h"
#include "vek_common/guids/vek_class_guids_geometry.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The IObject operations the interface declares again: its class name, type
// and identity.
#define VEK_I_SHAPE_GENERATOR_REDECLARED_OPERATIONS(X) \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)              \
    VEK_I_OBJECT_TYPE_OPERATIONS(X)                    \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)

// The operations of IShapeGenerator<T> after those of IObject, in order. An
// operation with an output object fills the one given, or creates one (the
// caller's) when it is null, and returns it. Counts whose points, faces or
// working memory the process cannot hold make an operation answer null (0)
// with a warning, before any of it is allocated, its outputs as they were.
#define VEK_I_SHAPE_GENERATOR_OPERATIONS(X)                                                                      \
    /* The four outlines append their commands after those the path holds; the path's size and origin          \
       stay. The shape's origin, solved against its box, places the box at p_position. */                      \
    X(Path2D<T>*, generateRoundedRectangleAsPath2D,                                                              \
      (Path2D<T>* p_path, const ExtVector2<T>& p_position, const RoundedRectangle<T>& p_rectangle,               \
       SizeWidthAnchorEnum p_widthAnchor, SizeHeightAnchorEnum p_heightAnchor),                                  \
      (p_path, p_position, p_rectangle, p_widthAnchor, p_heightAnchor), )                                        \
    X(Path2D<T>*, generateCircleAsPath2D,                                                                        \
      (Path2D<T>* p_path, const ExtVector2<T>& p_position, const Circle<T>& p_circle, bool_t p_polygonal,        \
       uint32_t p_segments),                                                                                     \
      (p_path, p_position, p_circle, p_polygonal, p_segments), )                                                 \
    X(Path2D<T>*, generateEllipseAsPath2D,                                                                       \
      (Path2D<T>* p_path, const ExtVector2<T>& p_position, const Ellipse<T>& p_ellipse, bool_t p_polygonal,      \
       uint32_t p_segments),                                                                                     \
      (p_path, p_position, p_ellipse, p_polygonal, p_segments), )                                                \
    X(Path2D<T>*, generateArcAsPath2D,                                                                           \
      (Path2D<T>* p_path, const ExtVector2<T>& p_position, const Arc<T>& p_arc, bool_t p_polygonal,              \
       uint32_t p_segments),                                                                                     \
      (p_path, p_position, p_arc, p_polygonal, p_segments), )                                                    \
    /* Appends one spline per subpath (cubic Bezier pieces, or with p_subdivide polylines of p_segments        \
       samples per curve); the caller releases them. 0, nothing appended, for a path without commands. */      \
    X(bool_t, convertPath2DToSplines2D,                                                                          \
      (const Path2D<T>& p_path, List<Spline2D<T>*>& p_splines, bool_t p_subdivide, uint32_t p_segments),         \
      (p_path, p_splines, p_subdivide, p_segments), )                                                            \
    /* A polyline of the spline: its points (linear) or p_segments samples per Bezier segment. */              \
    X(Polygon2D<T>*, convertSpline2DToPolygon2D,                                                                 \
      (Polygon2D<T>* p_polygon, const Spline2D<T>& p_spline, uint32_t p_segments),                               \
      (p_polygon, p_spline, p_segments), )                                                                       \
    /* The filled area of the polygons (odd winding) as triangles, with p_buildContours its outlines too;      \
       null (logged) when the tessellator fails. */                                                            \
    X(PolygonHull2D<T>*, tessellatePolygons2DToPolygonHull2D,                                                    \
      (PolygonHull2D<T>* p_hull, const List<Polygon2D<T>*>& p_polygons, bool_t p_buildContours,                  \
       bool_t p_disableJitter),                                                                                  \
      (p_hull, p_polygons, p_buildContours, p_disableJitter), )                                                  \
    /* The same triangles in the plane z = 0, y turned to -y. */                                               \
    X(PolygonHull3D<T>*, tessellatePolygons2DToPolygonHull3D,                                                    \
      (PolygonHull3D<T>* p_hull, const List<Polygon2D<T>*>& p_polygons, bool_t p_disableJitter),                 \
      (p_hull, p_polygons, p_disableJitter), )                                                                   \
    /* The filled polygons swept from the start transform to the end one in p_segments steps, both ends      \
       capped. p_secondCount is not read. Null when the tessellation fails; a hull given is left as it was     \
       whenever null is returned. Every generated 3D hull ends with a half turn about the x axis, (x, y, z)     \
       becoming (x, -y, -z); face normals stay zero unless the operation says otherwise. */                     \
    X(PolygonHull3D<T>*, generateExtrusionAsPolygonHull3D,                                                       \
      (PolygonHull3D<T>* p_hull, const Extrusion<T>& p_extrusion, const List<Polygon2D<T>*>& p_polygons,         \
       bool_t p_disableJitter, uint32_t p_segments, uint32_t p_secondCount),                                     \
      (p_hull, p_extrusion, p_polygons, p_disableJitter, p_segments, p_secondCount), )                           \
    /* The polygons' outlines turned about the line x = 0 in p_segments steps (a full turn, or with slice      \
       from sliceFrom to sliceTo degrees with both cut faces capped); points on the axis fan around one        \
       vertex per side. Null for 2 steps or fewer, a failed tessellation or no triangle. */                    \
    X(PolygonHull3D<T>*, generateLatheAsPolygonHull3D,                                                           \
      (PolygonHull3D<T>* p_hull, const Lathe<T>& p_lathe, const List<Polygon2D<T>*>& p_polygons,                 \
       bool_t p_disableJitter, uint32_t p_segments, uint32_t p_secondCount),                                     \
      (p_hull, p_lathe, p_polygons, p_disableJitter, p_segments, p_secondCount), )                               \
    /* The round solids: a profile turned by the lathe in p_segments steps, about the model origin (the        \
       shape's own origin is not read), sliced as the shape says; p_flag is not read. Null as the lathe. */    \
    X(PolygonHull3D<T>*, generateSphereAsPolygonHull3D,                                                          \
      (PolygonHull3D<T>* p_hull, bool_t p_flag, const Sphere<T>& p_sphere, uint32_t p_segments,                 \
       uint32_t p_profileSegments),                                                                              \
      (p_hull, p_flag, p_sphere, p_segments, p_profileSegments), )                                               \
    /* p_thirdCount changes nothing. */                                                                         \
    X(PolygonHull3D<T>*, generateTorusAsPolygonHull3D,                                                           \
      (PolygonHull3D<T>* p_hull, bool_t p_flag, const Torus<T>& p_torus, uint32_t p_segments,                   \
       uint32_t p_profileSegments, uint32_t p_thirdCount),                                                       \
      (p_hull, p_flag, p_torus, p_segments, p_profileSegments, p_thirdCount), )                                  \
    /* The side wall in p_sideSegments, the upper and lower end curves in p_upperSegments and                 \
       p_lowerSegments; a count of 0 or 4294967295 leaves its part out. */                                     \
    X(PolygonHull3D<T>*, generateCapsuleAsPolygonHull3D,                                                         \
      (PolygonHull3D<T>* p_hull, bool_t p_flag, const Capsule<T>& p_capsule, uint32_t p_segments,               \
       uint32_t p_sideSegments, uint32_t p_upperSegments, uint32_t p_lowerSegments),                             \
      (p_hull, p_flag, p_capsule, p_segments, p_sideSegments, p_upperSegments, p_lowerSegments), )               \
    X(PolygonHull3D<T>*, generateCylinderAsPolygonHull3D,                                                        \
      (PolygonHull3D<T>* p_hull, bool_t p_flag, const Cylinder<T>& p_cylinder, uint32_t p_segments,             \
       uint32_t p_sideSegments, uint32_t p_upperSegments, uint32_t p_lowerSegments),                             \
      (p_hull, p_flag, p_cylinder, p_segments, p_sideSegments, p_upperSegments, p_lowerSegments), )              \
    X(PolygonHull3D<T>*, generateConeAsPolygonHull3D,                                                            \
      (PolygonHull3D<T>* p_hull, bool_t p_flag, const Cone<T>& p_cone, uint32_t p_segments,                     \
       uint32_t p_sideSegments, uint32_t p_upperSegments, uint32_t p_lowerSegments),                             \
      (p_hull, p_flag, p_cone, p_segments, p_sideSegments, p_upperSegments, p_lowerSegments), )                  \
    X(PolygonHull3D<T>*, generateTubeAsPolygonHull3D,                                                            \
      (PolygonHull3D<T>* p_hull, bool_t p_flag, const Tube<T>& p_tube, uint32_t p_segments,                     \
       uint32_t p_sideSegments, uint32_t p_upperSegments, uint32_t p_lowerSegments),                             \
      (p_hull, p_flag, p_tube, p_segments, p_sideSegments, p_upperSegments, p_lowerSegments), )                  \
    /* Boxes centred on the model origin, each face a grid of quads (a count of 0 along x or z counts as 1,   \
       0 along y as 1 without rounded edges); the rounded box's edges are quarter circles of                   \
       p_filletSegments strips with triangle fans at its corners. With p_normals every face gets its normal,   \
       otherwise the normals stay as they were. Null only when the counts exceed the 32-bit indices or         \
       cannot be held. */                                                                                      \
    X(PolygonHull3D<T>*, generateCuboidAsPolygonHull3D,                                                          \
      (PolygonHull3D<T>* p_hull, bool_t p_normals, const Cuboid<T>& p_cuboid, uint32_t p_widthSegments,         \
       uint32_t p_heightSegments, uint32_t p_depthSegments),                                                     \
      (p_hull, p_normals, p_cuboid, p_widthSegments, p_heightSegments, p_depthSegments), )                       \
    X(PolygonHull3D<T>*, generateRoundedCuboidAsPolygonHull3D,                                                   \
      (PolygonHull3D<T>* p_hull, bool_t p_normals, const RoundedCuboid<T>& p_cuboid, uint32_t p_widthSegments,  \
       uint32_t p_heightSegments, uint32_t p_depthSegments, uint32_t p_filletSegments),                          \
      (p_hull, p_normals, p_cuboid, p_widthSegments, p_heightSegments, p_depthSegments, p_filletSegments), )     \
    /* Other names: getReserved. */                                                                             \
    X(ShapeGeneratorReserved<T>*, getShapeGeneratorReserved, (), (), )

namespace vek {

template <typename T>
class ShapeGenerator;

// The generator's private part: the state steps only (the generator holds
// nothing to copy or store).
template <typename T>
class ShapeGeneratorReserved : public StatePartSteps {
public:
    explicit ShapeGeneratorReserved(ShapeGenerator<T>* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    ShapeGenerator<T>* m_object;
};

// T is float or double.
template <typename T>
class IShapeGenerator : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SHAPE_GENERATOR_CLASS_GUID; }

    virtual ~IShapeGenerator() = 0;

    VEK_I_SHAPE_GENERATOR_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_SHAPE_GENERATOR_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
IShapeGenerator<T>::~IShapeGenerator()
{
}

}  // namespace vek

// "ShapeGenerator{float}" and "ShapeGenerator{double}": the class names of
// the two implementations (the pointer only selects the overload).
const vek::String& vek_getVariableTypeName(const vek::IShapeGenerator<float>*);
const vek::String& vek_getVariableTypeName(const vek::IShapeGenerator<double>*);

VEK_DEFINE_CREATE_REGISTERED_TEMPLATE_OBJECTS(IShapeGenerator)

#endif
