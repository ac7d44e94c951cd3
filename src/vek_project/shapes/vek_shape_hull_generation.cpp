/*
 * Turns the description of a 3D shape element into a polygon hull. vek_generateShapeElementHull
 * picks the kind by class GUID: a plane goes straight to vek_buildPlaneGrid, while another kind is
 * looked up in a table of functions that check its value and counts and then call a shape
 * generator. The extrusion and lathe first have their 2D outline converted to polygons by
 * vek_buildPolygons2DFromShape2D. Failure travels up as a null hull and ends as false. The
 * generator, splines and outline polygons made on the way are released before the functions that
 * obtained them return.
 */
#include "vek_project/shapes/vek_shape_hull_generation.h"

#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/shapes/vek_i_capsule_element_3d.h"
#include "vek_common/shapes/vek_i_cone_element_3d.h"
#include "vek_common/shapes/vek_i_cuboid_element_3d.h"
#include "vek_common/shapes/vek_i_cylinder_element_3d.h"
#include "vek_common/shapes/vek_i_extrusion_element_3d.h"
#include "vek_common/shapes/vek_i_lathe_element_3d.h"
#include "vek_common/shapes/vek_i_path_element_2d.h"
#include "vek_common/shapes/vek_i_plane_element_3d.h"
#include "vek_common/shapes/vek_i_shape_generator.h"
#include "vek_common/shapes/vek_i_sphere_element_3d.h"
#include "vek_common/shapes/vek_i_torus_element_3d.h"
#include "vek_common/shapes/vek_i_tube_element_3d.h"
#include "vek_geometry/shapes/vek_hull_sizing.h"

namespace vek {

namespace {

// The fillet count as the generator takes it: 0 stands for 1.
inline uint32_t filletOrOne(uint32_t p_segments)
{
    return p_segments != 0 ? p_segments : 1;
}

template <typename T>
PolygonHull3D<T>* generateCuboid(IObject* p_top, IShapeGenerator<T>& p_generator, PolygonHull3D<T>* p_hull)
{
    // The cast of a null or foreign object gives null, which the value check below catches
    // together with a missing shape value.
    ICuboidElement3D<T>* cuboid = dynamic_cast<ICuboidElement3D<T>*>(p_top);
    const RoundedCuboid<T>* value = cuboid != nullptr ? cuboid->getRoundedCuboid() : nullptr;
    if (value == nullptr) {
        return nullptr;
    }
    const uint32_t width = cuboid->getWidthSegments();
    const uint32_t height = cuboid->getHeightSegments();
    const uint32_t depth = cuboid->getDepthSegments();
    // A box needs at least one segment along each axis; the fillet count is left out of this check
    // because 0 is a valid choice there.
    if (width == 0 || height == 0 || depth == 0) {
        return nullptr;
    }
    const uint32_t fillet = cuboid->getFilletSegments();
    // Rounding needs the flag, a positive radius and a fillet count together. A set flag with
    // radius 0.5 but 0 fillet segments still gives the plain cuboid, so filletOrOne must not be
    // applied here.
    if (value->fillet && value->filletRadius > 0 && fillet != 0) {
        return p_generator.generateRoundedCuboidAsPolygonHull3D(p_hull, 0, *value, width, height, depth, fillet);
    }
    return p_generator.generateCuboidAsPolygonHull3D(p_hull, 0, *value, width, height, depth);
}

template <typename T>
PolygonHull3D<T>* generateSphere(IObject* p_top, IShapeGenerator<T>& p_generator, PolygonHull3D<T>* p_hull)
{
    ISphereElement3D<T>* sphere = dynamic_cast<ISphereElement3D<T>*>(p_top);
    const Sphere<T>* value = sphere != nullptr ? sphere->getSphere() : nullptr;
    if (value == nullptr) {
        return nullptr;
    }
    const uint32_t rotation = sphere->getRotationSegments();
    const uint32_t vertical = sphere->getVerticalSegments();
    // At least 3 segments around and 2 from pole to pole: with fewer around, the rings enclose no
    // area, and with 1 vertical segment there is no ring between the poles.
    if (rotation <= 2 || vertical <= 1) {
        return nullptr;
    }
    return p_generator.generateSphereAsPolygonHull3D(p_hull, 0, *value, rotation, vertical);
}

template <typename T>
PolygonHull3D<T>* generateTorus(IObject* p_top, IShapeGenerator<T>& p_generator, PolygonHull3D<T>* p_hull)
{
    ITorusElement3D<T>* torus = dynamic_cast<ITorusElement3D<T>*>(p_top);
    const Torus<T>* value = torus != nullptr ? torus->getTorus() : nullptr;
    if (value == nullptr) {
        return nullptr;
    }
    const uint32_t rotation = torus->getRotationSegments();
    const uint32_t tube = torus->getTubeSegments();
    // Both the ring and its tube are closed loops, so each needs 3 segments or more; 3 by 3 is the
    // smallest torus accepted.
    if (rotation <= 2 || tube <= 2) {
        return nullptr;
    }
    return p_generator.generateTorusAsPolygonHull3D(p_hull, 0, *value, rotation, tube,
                                                    filletOrOne(torus->getFilletSegments()));
}

// The capsule, cylinder, cone and tube: p_stem's interface, shape value and
// generator operation; the one fillet count goes to both ends.
#define VEK_GENERATE_ROUND_SOLID(p_stem)                                                                          \
    template <typename T>                                                                                         \
    PolygonHull3D<T>* generate##p_stem(IObject* p_top, IShapeGenerator<T>& p_generator, PolygonHull3D<T>* p_hull) \
    {                                                                                                             \
        I##p_stem##Element3D<T>* element = dynamic_cast<I##p_stem##Element3D<T>*>(p_top);                         \
        const p_stem<T>* value = element != nullptr ? element->get##p_stem() : nullptr;                           \
        if (value == nullptr) {                                                                                   \
            return nullptr;                                                                                       \
        }                                                                                                         \
        const uint32_t rotation = element->getRotationSegments();                                                 \
        const uint32_t vertical = element->getVerticalSegments();                                                 \
        if (rotation <= 2 || vertical == 0) {                                                                     \
            return nullptr;                                                                                       \
        }                                                                                                         \
        const uint32_t fillet = filletOrOne(element->getFilletSegments());                                        \
        return p_generator.generate##p_stem##AsPolygonHull3D(p_hull, 0, *value, rotation, vertical, fillet,       \
                                                             fillet);                                             \
    }
// Each use defines one function template, generateCapsule to generateTube, which the kind table
// below refers to by name. They need 3 rotation segments but only 1 vertical one, as a straight
// side has no ring it must pass through.
VEK_GENERATE_ROUND_SOLID(Capsule)
VEK_GENERATE_ROUND_SOLID(Cylinder)
VEK_GENERATE_ROUND_SOLID(Cone)
VEK_GENERATE_ROUND_SOLID(Tube)
#undef VEK_GENERATE_ROUND_SOLID

// Gives up every polygon of the list and empties it.
template <typename T>
void releasePolygons(List<Polygon2D<T>*>& p_polygons)
{
    // The list holds plain pointers and releases nothing itself, so each reference is given up by
    // hand. Emptying the list afterwards keeps the released pointers from being used again, which
    // vek_buildPolygons2DFromShape2D relies on after a failure.
    for (typename List<Polygon2D<T>*>::iterator it = p_polygons.begin(); it != p_polygons.end(); ++it) {
        (*it)->release();
    }
    p_polygons.clear();
}

// The extrusion and the lathe: p_stem's interface, value and generator
// operation, p_count its first count, which must reach p_least. The outline
// is converted before anything is checked, and its polygons are given back
// on every path.
#define VEK_GENERATE_OUTLINE_KIND(p_stem, p_count, p_least)                                                       \
    template <typename T>                                                                                         \
    PolygonHull3D<T>* generate##p_stem(IObject* p_top, IShapeGenerator<T>& p_generator, PolygonHull3D<T>* p_hull) \
    {                                                                                                             \
        I##p_stem##Element3D<T>* element = dynamic_cast<I##p_stem##Element3D<T>*>(p_top);                         \
        if (element == nullptr) {                                                                                 \
            return nullptr;                                                                                       \
        }                                                                                                         \
        List<Polygon2D<T>*> polygons;                                                                             \
        vek_buildPolygons2DFromShape2D(p_generator, element->getShape2D(), polygons);                             \
        const p_stem<T>* value = element->get##p_stem();                                                          \
        const uint32_t segments = element->get##p_count##Segments();                                              \
        PolygonHull3D<T>* result = nullptr;                                                                       \
        if (value != nullptr && segments >= (p_least) && !polygons.isEmpty()) {                                   \
            result = p_generator.generate##p_stem##AsPolygonHull3D(p_hull, *value, polygons, 1, segments,         \
                                                                   filletOrOne(element->getFilletSegments()));    \
        }                                                                                                         \
        releasePolygons(polygons);                                                                                \
        return result;                                                                                            \
    }
// An extrusion works with a single depth segment, while a lathe turns the outline around an axis
// and needs 3. A lathe with 2 rotation segments thus gives null, even though its outline was
// converted.
VEK_GENERATE_OUTLINE_KIND(Extrusion, Depth, 1)
VEK_GENERATE_OUTLINE_KIND(Lathe, Rotation, 3)
#undef VEK_GENERATE_OUTLINE_KIND

// The kinds a generator serves, in the order they are tried: null when a
// requirement fails.
template <typename T>
struct GeneratedKind {
    // Held by address, but compared by value with the element's class GUID.
    const GUID_t* m_classGUID;
    // Returns the filled hull, normally p_hull itself, or null when the element lacks a value or
    // has too few segments.
    PolygonHull3D<T>* (*m_generate)(IObject* p_top, IShapeGenerator<T>& p_generator, PolygonHull3D<T>* p_hull);
};

// One table for each T. Class GUIDs are matched exactly, so a new kind drawn by the generator
// needs its own row here; the plane has none because it is handled before the table is searched.
template <typename T>
const GeneratedKind<T> kGeneratedKinds[] = {
    {&VEK_CUBOID_ELEMENT_3D_CLASS_GUID, &generateCuboid<T>},     {&VEK_SPHERE_ELEMENT_3D_CLASS_GUID, &generateSphere<T>},
    {&VEK_TORUS_ELEMENT_3D_CLASS_GUID, &generateTorus<T>},       {&VEK_CAPSULE_ELEMENT_3D_CLASS_GUID, &generateCapsule<T>},
    {&VEK_CYLINDER_ELEMENT_3D_CLASS_GUID, &generateCylinder<T>}, {&VEK_CONE_ELEMENT_3D_CLASS_GUID, &generateCone<T>},
    {&VEK_TUBE_ELEMENT_3D_CLASS_GUID, &generateTube<T>},         {&VEK_EXTRUSION_ELEMENT_3D_CLASS_GUID, &generateExtrusion<T>},
    {&VEK_LATHE_ELEMENT_3D_CLASS_GUID, &generateLathe<T>},
};

}  // namespace

template <typename T>
bool_t vek_buildPlaneGrid(const Rectangle<T>* p_rectangle, uint32_t p_widthSegments, uint32_t p_heightSegments,
                          PolygonHull3D<T>& p_hull)
{
    if (p_rectangle == nullptr || p_widthSegments == 0 || p_heightSegments == 0) {
        return 0;
    }
    // Widened before the addition: a segment count of 4294967295 plus 1 would wrap to 0 in 32 bits
    // and pass for a tiny grid.
    const uint64_t columns = static_cast<uint64_t>(p_widthSegments) + 1;
    const uint64_t rows = static_cast<uint64_t>(p_heightSegments) + 1;
    HullCounts counts;
    // These counts size the arrays that the loops below fill through raw pointers, so they must
    // match the loops exactly. A grid of 2 by 3 segments has 3 x 4 = 12 points and 6 quads.
    counts.m_points = vek_countProduct(columns, rows);
    counts.m_triangles = 0;
    counts.m_quads = vek_countProduct(p_widthSegments, p_heightSegments);
    counts.m_sizeTriangles = false;
    // Past this check the point count fits 32-bit indices. The narrowing casts of columns below
    // therefore lose nothing, and the inclusive loops end, since neither segment count can be the
    // largest 32-bit value.
    if (vek_prepareHull(&p_hull, counts) == nullptr) {
        return 0;
    }
    const T width = p_rectangle->width;
    const T height = p_rectangle->height;
    const T half = T(0.5);
    Vector3<T>* point = p_hull.points.getData();
    PolyQuad3D<T>* quad = p_hull.quads.getData();
    for (uint32_t row = 0; row <= p_heightSegments; ++row) {
        // Dividing before scaling puts the last row at exactly 1 - 0.5, so the edges lie at half
        // the height on either side. Height 4 with 2 segments gives z = -2, 0 and 2.
        const T z = (T(row) / T(p_heightSegments) - half) * height;
        for (uint32_t column = 0; column <= p_widthSegments; ++column) {
            const uint32_t p = row * static_cast<uint32_t>(columns) + column;
            point[p] = Vector3<T>((T(column) / T(p_widthSegments) - half) * width, T(0), z);
            // The last row and the last column only close the cells before them and start none of
            // their own.
            if (row < p_heightSegments && column < p_widthSegments) {
                PolyQuad3D<T> cell;
                // Corners run along +z, then +x, then back, which is counterclockwise seen from +y
                // in a right-handed frame with positive width and height. With 2 width segments,
                // row 0 and column 1 give p = 1 and the corners 1, 4, 5, 2.
                cell.indices[0] = p;
                cell.indices[1] = p + static_cast<uint32_t>(columns);
                cell.indices[2] = p + static_cast<uint32_t>(columns) + 1;
                cell.indices[3] = p + 1;
                // Quads are packed by segment count, not by point count, so a row of cells
                // advances by p_widthSegments while a row of points advances by one more.
                quad[row * p_widthSegments + column] = cell;
            }
        }
    }
    return 1;
}

template <typename T>
void vek_buildPolygons2DFromShape2D(IShapeGenerator<T>& p_generator, const IShapeElement2D<T>* p_shape,
                                    List<Polygon2D<T>*>& p_polygons)
{
    // Any other 2D shape element counts as having no outline; the list stays as it was and the
    // caller sees no polygon.
    if (p_shape == nullptr || !p_shape->findClassGUID(VEK_PATH_ELEMENT_2D_CLASS_GUID)) {
        return;
    }
    const IPathElement2D<T>* element = dynamic_cast<const IPathElement2D<T>*>(p_shape);
    const Path2D<T>* path = element != nullptr ? element->getPath2D() : nullptr;
    if (path == nullptr) {
        return;
    }
    const uint32_t segments = element->getSegments() != 0 ? element->getSegments() : 1;
    List<Spline2D<T>*> splines;
    // The result is kept rather than returned on at once, because splines may already be in the
    // list and still have to be released.
    bool converted = p_generator.convertPath2DToSplines2D(*path, splines, 1, segments);
    // Gathered apart from p_polygons, so that a failure halfway leaves the caller's list
    // untouched.
    List<Polygon2D<T>*> polygons;
    for (typename List<Spline2D<T>*>::iterator it = splines.begin(); it != splines.end(); ++it) {
        // After a failure the loop goes on only to release the remaining splines. If the second of
        // three fails, the third is not converted, all three are released, and the first polygon
        // is given back below.
        if (converted) {
            Polygon2D<T>* polygon = p_generator.convertSpline2DToPolygon2D(nullptr, **it, segments);
            if (polygon != nullptr) {
                polygons.pushBack(polygon);
            } else {
                converted = false;
            }
        }
        (*it)->release();
    }
    // A spline whose polygon cannot be held leaves no outline at all.
    if (!converted) {
        releasePolygons(polygons);
    }
    // Hands the references over to the caller's list without adding any. After a failure the local
    // list is already empty and nothing is appended.
    for (typename List<Polygon2D<T>*>::iterator it = polygons.begin(); it != polygons.end(); ++it) {
        p_polygons.pushBack(*it);
    }
}

template <typename T>
bool_t vek_generateShapeElementHull(IObject* p_top, PolygonHull3D<T>& p_hull)
{
    if (p_top == nullptr) {
        return 0;
    }
    const GUID_t& classGUID = p_top->getClassGUID();
    // Tried first because the plane needs no generator, so it gets its hull even when none can be
    // created.
    if (classGUID == VEK_PLANE_ELEMENT_3D_CLASS_GUID) {
        IPlaneElement3D<T>* plane = dynamic_cast<IPlaneElement3D<T>*>(p_top);
        return plane != nullptr &&
               vek_buildPlaneGrid(plane->getRectangle(), plane->getWidthSegments(), plane->getHeightSegments(), p_hull);
    }
    // The generator is registered under the name of the value type, so float and double each look
    // up their own. The string is built once for each T.
    static const String s_typeName(ValueElement<T>::kWord);
    IShapeGenerator<T>* generator = vek_createRegisteredObject<IShapeGenerator<T>>(s_typeName);
    if (generator == nullptr) {
        return 0;
    }
    PolygonHull3D<T>* result = nullptr;
    // A class without a row leaves the result null, which ends as false.
    for (const GeneratedKind<T>& kind : kGeneratedKinds<T>) {
        if (classGUID == *kind.m_classGUID) {
            result = kind.m_generate(p_top, *generator, &p_hull);
            break;
        }
    }
    // Given up before the result is judged, so every path below is free of it; the hull does not
    // depend on the generator any more.
    generator->release();
    // A generator may answer with a hull of its own. That reference is released here and the call
    // fails, since the caller reads only p_hull.
    if (result != nullptr && result != &p_hull) {
        // Not the hull asked for: not the element's.
        result->release();
        return 0;
    }
    // Points without a face do not count as a hull. On false p_hull may hold partial content,
    // which is why getPolygonHull3D drops it instead of keeping it.
    return result != nullptr && (!p_hull.triangles.isEmpty() || !p_hull.quads.isEmpty());
}

// The header declares these instantiations extern, so they are generated here alone; another value
// type would compile against the header but fail to link.
template bool_t vek_generateShapeElementHull<float>(IObject*, PolygonHull3D<float>&);
template bool_t vek_generateShapeElementHull<double>(IObject*, PolygonHull3D<double>&);
template bool_t vek_buildPlaneGrid<float>(const Rectangle<float>*, uint32_t, uint32_t, PolygonHull3D<float>&);
template bool_t vek_buildPlaneGrid<double>(const Rectangle<double>*, uint32_t, uint32_t, PolygonHull3D<double>&);
template void vek_buildPolygons2DFromShape2D<float>(IShapeGenerator<float>&, const IShapeElement2D<float>*,
                                                    List<Polygon2D<float>*>&);
template void vek_buildPolygons2DFromShape2D<double>(IShapeGenerator<double>&, const IShapeElement2D<double>*,
                                                     List<Polygon2D<double>*>&);

}  // namespace vek
