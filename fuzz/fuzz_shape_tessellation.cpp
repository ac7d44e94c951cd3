// The shape generator on arbitrary bytes: polygons of any numbers (NaN,
// infinities and huge values among them), path commands with any anchors
// and arc parameters, and arc and circle outlines, converted to splines and
// polygons and tessellated with and without outlines, for float or double
// (the first byte chooses). Outline, sample and polygon counts take any
// value (mostly small): under the data limit of fuzz_memory_limit.h the
// generator refuses what the process cannot hold. Every call must end, and
// every index a hull holds must name one of its points. At most 600 points
// are tessellated: arbitrary edges cross each other about n^2 times, which
// the tessellator resolves one by one.
#include <cstdint>
#include <cstring>

#include "fuzz_memory_limit.h"
#include "fuzz_shape_bytes.h"
#include "vek_geometry/shapes/vek_shape_generator.h"

namespace {

using vek_fuzz::Bytes;
using vek_fuzz::check;

// The input's first byte picks the number type, the source of the shapes and the jitter flag; all
// other bytes are read in order as shape data. One run gathers a single list of polygons, either
// directly from numbers or by way of a path and its splines, then tessellates that list as a whole
// and releases it. The limit below therefore counts the points of all polygons together, and a
// list above it is still built and converted, just not tessellated.
constexpr size_t kMaxTessellatedPoints = 600;

// Strict comparisons also cover an empty hull: with zero points, a single triangle or contour
// entry already fails.
template <typename T>
void checkHull(const vek::PolygonHull2D<T>& p_hull)
{
    const size_t points = p_hull.points.getSize();
    for (size_t t = 0; t < p_hull.triangles.getSize(); ++t) {
        for (uint32_t c = 0; c < 3; ++c) {
            check(p_hull.triangles.m_data[t].indices[c] < points);
        }
    }
    for (size_t k = 0; k < p_hull.contours.getSize(); ++k) {
        const vek::Contour2D<T>* contour = p_hull.contours.m_data[k];
        check(contour != nullptr);
        // The loop below walks both lists with one index, so equal sizes must be settled first.
        check(contour->points.getSize() == contour->edges.getSize());
        for (size_t e = 0; e < contour->edges.getSize(); ++e) {
            check(contour->points.m_data[e].index < points);
            check(contour->edges.m_data[e].indices[0] < points);
            check(contour->edges.m_data[e].indices[1] < points);
        }
    }
}

// Runs the same polygons through the 2D hull without contours, the 2D hull with contours, and the
// 3D hull. A null result is accepted as a refusal; any other hull belongs to this function and is
// released before the next call.
template <typename T>
void tessellate(vek::ShapeGenerator<T>& p_generator, const vek::List<vek::Polygon2D<T>*>& p_polygons,
                bool_t p_disableJitter)
{
    for (bool_t contours : {bool_t(0), bool_t(1)}) {
        vek::PolygonHull2D<T>* hull =
            p_generator.tessellatePolygons2DToPolygonHull2D(nullptr, p_polygons, contours, p_disableJitter);
        if (hull != nullptr) {
            checkHull(*hull);
            // Contours may be absent when asked for, but must not appear when they were not.
            check(contours || hull->contours.isEmpty());
            hull->release();
        }
    }
    vek::PolygonHull3D<T>* flat = p_generator.tessellatePolygons2DToPolygonHull3D(nullptr, p_polygons, p_disableJitter);
    if (flat != nullptr) {
        for (size_t t = 0; t < flat->triangles.getSize(); ++t) {
            for (uint32_t c = 0; c < 3; ++c) {
                check(flat->triangles.m_data[t].indices[c] < flat->points.getSize());
            }
        }
        flat->release();
    }
}

// Appends up to 64 commands of the bytes to the path.
template <typename T>
void readCommands(Bytes& p_bytes, vek::Path2D<T>& p_path)
{
    // The end of the bytes is tested only between commands, so a command that has begun is always
    // completed.
    for (uint32_t k = 0; k < 64 && !p_bytes.isDone(); ++k) {
        // Remainders 0 to 7 give the eight regular commands and 8 falls to the default: byte 17
        // gives 17 % 9 = 8.
        switch (p_bytes.byte() % 9) {
        case 0:
            p_path.pushBackMoveTo(p_bytes.point<T>());
            break;
        case 1:
            p_path.pushBackLineTo(p_bytes.point<T>());
            break;
        case 2: {
            // C++ leaves the order in which arguments are evaluated open. Reading the earlier
            // points into locals leaves one read inside the call, so the same bytes give the same
            // curve with every compiler.
            const vek::ExtVector2<T> p1 = p_bytes.point<T>();
            const vek::ExtVector2<T> p2 = p_bytes.point<T>();
            p_path.pushBackCurveTo(p1, p2, p_bytes.point<T>());
            break;
        }
        case 3: {
            const vek::ExtVector2<T> p2 = p_bytes.point<T>();
            p_path.pushBackSmooth(p2, p_bytes.point<T>());
            break;
        }
        case 4: {
            const vek::ExtVector2<T> p1 = p_bytes.point<T>();
            p_path.pushBackQuadCurveTo(p1, p_bytes.point<T>());
            break;
        }
        case 5:
            p_path.pushBackQuadSmooth(p_bytes.point<T>());
            break;
        case 6: {
            const T rx = p_bytes.number<T>();
            const T ry = p_bytes.number<T>();
            const T rotation = p_bytes.number<T>();
            // Bit 0 is the first arc flag and bit 1 the second; the other bits are ignored.
            const uint8_t flags = p_bytes.byte();
            p_path.pushBackArc(vek::Vector2<T>(rx, ry), rotation, flags & 1, (flags >> 1) & 1, p_bytes.point<T>());
            break;
        }
        case 7:
            p_path.pushBackClose();
            break;
        default:
            // A bare base-class command, so the conversion also meets an entry that is none of the
            // eight kinds above.
            p_path.getCommands()->pushBack(new vek::Path2DCommand<T>());
            break;
        }
    }
}

// A few outlines with the bytes' sizes, angles and segments, polygonal or
// curved.
template <typename T>
void readOutlines(Bytes& p_bytes, vek::ShapeGenerator<T>& p_generator, vek::Path2D<T>& p_path)
{
    for (uint32_t k = 0; k < 4 && !p_bytes.isDone(); ++k) {
        // One byte holds several choices: the remainder by 3 is the shape, bit 2 polygonal, bit 3
        // the flag of an arc or rounded rectangle. For example 13 = 8 + 4 + 1 is a polygonal
        // circle, which ignores bit 3. Adding 16 changes the remainder but neither bit, so all
        // combinations can occur.
        const uint8_t kind = p_bytes.byte();
        const vek::ExtVector2<T> position = p_bytes.point<T>();
        const vek::ExtVector2<T> origin = p_bytes.point<T>();
        const bool_t polygonal = kind & 4;
        // Read for every shape, though the rounded rectangle uses neither this nor the polygonal
        // flag.
        const uint32_t segments = p_bytes.count();
        switch (kind % 3) {
        case 0: {
            const vek::Vector2<T> axis(p_bytes.number<T>(), p_bytes.number<T>());
            const T start = p_bytes.number<T>();
            const vek::Arc<T> arc(origin, axis, start, p_bytes.number<T>(), kind & 8);
            p_generator.generateArcAsPath2D(&p_path, position, arc, polygonal, segments);
            break;
        }
        case 1:
            p_generator.generateCircleAsPath2D(&p_path, position, vek::Circle<T>(origin, p_bytes.number<T>()),
                                               polygonal, segments);
            break;
        default: {
            const T width = p_bytes.number<T>();
            const T height = p_bytes.number<T>();
            const vek::RoundedRectangle<T> rectangle(origin, width, height, kind & 8, p_bytes.number<T>());
            // The remainder keeps both anchor values within 0 to 10; byte 255 becomes 2.
            p_generator.generateRoundedRectangleAsPath2D(
                &p_path, position, rectangle, static_cast<vek::SizeWidthAnchorEnum>(p_bytes.byte() % 11),
                static_cast<vek::SizeHeightAnchorEnum>(p_bytes.byte() % 11));
            break;
        }
        }
    }
}

// The polygon list owns what is put in it until the last loop, and never holds null, so the loops
// over it need no test.
template <typename T>
void run(Bytes& p_bytes, uint8_t p_mode)
{
    vek::ShapeGenerator<T> generator;
    vek::List<vek::Polygon2D<T>*> polygons;
    if (p_mode % 3 == 0) {
        // At most 8 polygons of at most 64 points make 512, so this branch always stays under the
        // tessellation limit; only converted paths can exceed it. A count of 0 tessellates an
        // empty list.
        const uint32_t count = p_bytes.byte() % 9;
        for (uint32_t k = 0; k < count; ++k) {
            vek::Polygon2D<T>* polygon = new vek::Polygon2D<T>();
            polygon->origin = p_bytes.point<T>();
            polygon->width = p_bytes.number<T>();
            polygon->height = p_bytes.number<T>();
            const uint32_t points = p_bytes.byte() % 65;
            for (uint32_t p = 0; p < points; ++p) {
                const T x = p_bytes.number<T>();
                polygon->points.pushBack(vek::Vector2<T>(x, p_bytes.number<T>()));
            }
            polygons.pushBack(polygon);
        }
    } else {
        vek::Path2D<T> path;
        path.width = p_bytes.number<T>();
        path.height = p_bytes.number<T>();
        if (p_mode % 3 == 1) {
            readCommands(p_bytes, path);
        } else {
            readOutlines(p_bytes, generator, path);
        }
        const bool_t subdivide = p_bytes.byte() & 1;
        const uint32_t samples = p_bytes.count();
        const uint32_t polygonSamples = p_bytes.count();
        vek::List<vek::Spline2D<T>*> splines;
        const bool_t converted = generator.convertPath2DToSplines2D(path, splines, subdivide, samples);
        // False for no command, or for samples refused with nothing appended.
        check(converted ? !path.getCommands()->isEmpty() : splines.isEmpty());
        // After a failed conversion the list is empty and this loop does nothing. Each spline is
        // released here whether or not it gave a polygon.
        for (auto it = splines.begin(); it != splines.end(); ++it) {
            check(*it != nullptr);
            vek::Polygon2D<T>* polygon = generator.convertSpline2DToPolygon2D(nullptr, **it, polygonSamples);
            if (polygon != nullptr) {
                polygons.pushBack(polygon);
            }
            (*it)->release();
        }
    }
    size_t points = 0;
    for (auto it = polygons.begin(); it != polygons.end(); ++it) {
        points += (*it)->points.getSize();
    }
    // Exactly 600 points still pass.
    if (points <= kMaxTessellatedPoints) {
        tessellate(generator, polygons, p_mode & 8);
    }
    for (auto it = polygons.begin(); it != polygons.end(); ++it) {
        (*it)->release();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    // Static, so it is set up once, on the first input, before that input's limit exists. The
    // limit is made anew for each input and outlives everything run allocates and releases.
    static vek_fuzz::QuietGeometry s_geometry;
    const vek_fuzz::GeneratedDataLimit limit;
    Bytes bytes(p_data, p_size);
    const uint8_t mode = bytes.byte();
    if (mode & 16) {
        run<double>(bytes, mode);
    } else {
        run<float>(bytes, mode);
    }
    return 0;
}
