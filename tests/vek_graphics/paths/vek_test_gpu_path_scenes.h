// The scenes the GPU path build tests run through: paths of each command
// kind, arcs of every flag pair, degenerate arcs, open and closed subpaths,
// empty and move-only paths, random paths, the other shape kinds, an arc
// over the pieces' cap, a box region and no shape.
#ifndef VEK_TEST_GPU_PATH_SCENES_H
#define VEK_TEST_GPU_PATH_SCENES_H

#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "vek_common/geometry/vek_box_region2d.h"
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_point_shapes2d.h"
#include "vek_common/geometry/vek_rectangle_shapes2d.h"
#include "vek_common/geometry/vek_round_shapes2d.h"

namespace vek_test {

namespace gpu_path_scenes {

using namespace vek;

// Builds a fixed set of labelled shapes that tests loop over through Scenes::list. The helpers
// make points and fill random paths, and the Scenes constructor adds commands to its member paths
// before it lists their addresses. The list borrows from the Scenes object, which must stay alive
// and in place while the list is used. The box region and its path are heap objects released by
// the destructor.
typedef Vector2<float> V;

inline ExtVector2<float> at(float p_x, float p_y)
{
    return ExtVector2<float>(V(p_x, p_y), 0, 0);
}

// Anchored to the previous point.
inline ExtVector2<float> by(float p_x, float p_y)
{
    return ExtVector2<float>(V(p_x, p_y), 5, 5);
}

// Lets a polygon's points be written as a braced list in a member initializer.
inline Array<V> pointsOf(std::initializer_list<V> p_points)
{
    Array<V> points;
    for (const V& point : p_points) {
        points.pushBack(point);
    }
    return points;
}

// Lines, cubics, quadratics, smooth curves and arcs drawn at random (p_count
// commands, a close now and then), some points relative. Each number is
// drawn in its own statement: the order of a call's arguments is the
// compiler's choice.
inline void fillRandom(Path2D<float>& p_path, int p_count, unsigned p_seed)
{
    // A fixed seed repeats the same path on each run. The engine's numbers are set by the C++
    // standard but the distributions' are not, so another standard library may draw a different
    // path.
    std::mt19937 random(p_seed);
    std::uniform_real_distribution<float> coordinate(-50, 150);
    std::uniform_real_distribution<float> radius(1, 120);
    std::uniform_int_distribution<int> kind(0, 7);
    const float startX = coordinate(random);
    const float startY = coordinate(random);
    p_path.pushBackMoveTo(at(startX, startY));
    for (int i = 0; i < p_count; ++i) {
        // Both coordinates are drawn for each command, even a close that ignores them. Moving
        // these draws changes all later commands for the same seed.
        const float x = coordinate(random);
        const float y = coordinate(random);
        // The draw runs from 0 to 7 and both 6 and 7 reach the default, so an arc is twice as
        // likely as each other command.
        switch (kind(random)) {
        case 0:
            p_path.pushBackLineTo(at(x, y));
            break;
        case 1:
            p_path.pushBackCurveTo(at(y, x), by(10, -20), at(x, y));
            break;
        case 2:
            p_path.pushBackSmooth(at(y, x), at(x, y));
            break;
        case 3:
            p_path.pushBackQuadCurveTo(at(y, x), at(x, y));
            break;
        case 4:
            p_path.pushBackQuadSmooth(at(x, y));
            break;
        case 5:
            p_path.pushBackClose();
            break;
        default: {
            const float rx = radius(random);
            const float ry = radius(random);
            // The flags follow the command index: i = 0 sets both, 1 neither, 2 the first only, 3
            // the second only. The second argument runs from -50 * 1.7 = -85 up to 255.
            p_path.pushBackArc(V(rx, ry), x * 1.7f, i % 2 == 0, i % 3 == 0, at(x, y));
            break;
        }
        }
    }
}

// The scenes: paths of each command kind, degenerate arcs, open and closed
// subpaths, empty and move-only paths, the other shape kinds, a failing arc,
// a box region and no shape.
struct Scenes {
    Path2D<float> openLines{at(0, 0), 100, 100};
    Path2D<float> subpaths{at(0, 0), 100, 100};
    Path2D<float> quadratics{at(0, 0), 100, 100};
    Path2D<float> cubics{ExtVector2<float>(V(0, 0), 2, 2), 100, 100};
    Path2D<float> arcFlags{at(0, 0), 100, 100};
    Path2D<float> degenerateArcs{at(0, 0), 100, 100};
    Path2D<float> afterClose{at(0, 0), 100, 100};
    Path2D<float> movesOnly{at(0, 0), 100, 100};
    Path2D<float> empty{at(0, 0), 100, 100};
    Path2D<float> many{at(0, 0), 100, 100};
    Path2D<float> few{at(0, 0), 100, 100};
    Circle<float> circle{at(0, 0), 10};
    Ellipse<float> ellipse{ExtVector2<float>(V(0, 0), 2, 2), V(20, 10)};
    Rectangle<float> rectangle{at(0, 0), 30, 20};
    RoundedRectangle<float> rounded{at(0, 0), 100, 50, 1, 8};
    Polygon2D<float> triangle{at(0, 0), 10, 20, pointsOf({V(0, 0), V(10, 0), V(5, 20)})};
    Polygon2D<float> point{at(0, 0), 10, 10, pointsOf({V(3, 4)})};
    Arc<float> arc{at(0, 0), V(10, 6), 30, 300, 1};
    Arc<float> arcOverCap{at(0, 0), V(10, 10), 0, 1e9, 0};
    // Held as raw pointers because they are freed by release, not by delete.
    Path2D<float>* regionPath = new Path2D<float>(at(0, 0), 100, 50);
    BoxRegion2D* region = nullptr;
    std::vector<std::pair<std::string, Shape2D<float>*>> list;

    Scenes()
    {
        openLines.pushBackMoveTo(at(1, 2));
        openLines.pushBackLineTo(at(50, 2));
        // Relative to (50, 2), so this lands on (50, 42). The last line returns to the start
        // without a close command.
        openLines.pushBackLineTo(by(0, 40));
        openLines.pushBackLineTo(at(1, 2));

        subpaths.pushBackMoveTo(at(0, 0));
        subpaths.pushBackLineTo(at(10, 0));
        subpaths.pushBackLineTo(at(10, 10));
        subpaths.pushBackClose();
        subpaths.pushBackMoveTo(at(20, 20));
        subpaths.pushBackLineTo(at(30, 20));
        subpaths.pushBackLineTo(at(30, 35));
        // This move follows a subpath that was never closed; the one it starts has a single line
        // before its close.
        subpaths.pushBackMoveTo(at(40, 40));
        subpaths.pushBackLineTo(at(45, 41));
        subpaths.pushBackClose();

        quadratics.pushBackMoveTo(at(0, 0));
        quadratics.pushBackQuadCurveTo(at(20, 40), at(40, 0));
        quadratics.pushBackQuadSmooth(at(80, 0));
        quadratics.pushBackQuadSmooth(by(20, 10));
        quadratics.pushBackClose();

        cubics.pushBackMoveTo(at(0, 0));
        cubics.pushBackCurveTo(at(10, 30), at(30, 30), at(40, 0));
        cubics.pushBackSmooth(at(70, -30), at(80, 0));
        cubics.pushBackSmooth(by(5, 5), by(10, 0));

        arcFlags.pushBackMoveTo(at(10, 50));
        // Bit 0 is the large flag and bit 1 the clockwise flag, so 0 to 3 give the four pairs. The
        // ends are (30, 65), (50, 35), (70, 65) and (90, 35).
        for (int flags = 0; flags < 4; ++flags) {
            const bool_t large = (flags & 1) != 0;
            const bool_t clockwise = (flags & 2) != 0;
            arcFlags.pushBackArc(V(30, 18), 25.0f * static_cast<float>(flags), large, clockwise,
                                 at(10 + 20 * static_cast<float>(flags + 1), 50 + (flags % 2 == 0 ? 15 : -15)));
        }
        // Radii 2 and 1 cannot span the distance of about 81 from (90, 35) to (10, 50), so this
        // arc has radii too small for its ends.
        arcFlags.pushBackArc(V(2, 1), 0, 1, 0, at(10, 50));
        arcFlags.pushBackClose();

        degenerateArcs.pushBackMoveTo(at(5, 5));
        // In turn: zero x radius, zero y radius, an end equal to the start, a negative radius, and
        // both radii zero.
        degenerateArcs.pushBackArc(V(0, 10), 0, 0, 1, at(20, 5));
        degenerateArcs.pushBackArc(V(10, 0), 0, 1, 0, at(20, 20));
        degenerateArcs.pushBackArc(V(10, 10), 45, 1, 1, at(20, 20));
        degenerateArcs.pushBackArc(V(-10, 5), 10, 0, 0, at(40, 25));
        degenerateArcs.pushBackArc(V(0, 0), 0, 0, 0, at(5, 5));

        afterClose.pushBackMoveTo(at(0, 0));
        afterClose.pushBackLineTo(at(30, 0));
        afterClose.pushBackClose();
        // The pen position after the close matters here: from (30, 0) the chord of 30 fits radius
        // 15 exactly, while from the subpath's start (0, 0) it is 60 and does not.
        afterClose.pushBackArc(V(15, 15), 0, 0, 1, at(60, 0));
        afterClose.pushBackLineTo(at(60, 30));
        afterClose.pushBackCurveTo(at(70, 40), at(80, 40), at(90, 30));

        movesOnly.pushBackMoveTo(at(3, 4));
        movesOnly.pushBackMoveTo(at(5, 6));
        movesOnly.pushBackClose();

        fillRandom(many, 600, 11);
        fillRandom(few, 12, 5);

        regionPath->pushBackMoveTo(at(10, 0));
        regionPath->pushBackLineTo(at(90, 0));
        regionPath->pushBackLineTo(at(100, 50));
        regionPath->pushBackLineTo(at(0, 50));
        regionPath->pushBackClose();
        const V outerRadii[4] = {V(1, 2), V(3, 4), V(5, 6), V(7, 8)};
        const V innerRadii[4] = {V(1, 1), V(2, 2), V(3, 3), V(4, 4)};
        const Rect<float> inner(10, 5, 80, 40);
        region = new BoxRegion2D(regionPath, Rect<float>(0, 0, 100, 50), outerRadii, &inner, innerRadii, 4);

        // The region's entry copies the pointer, so the list is filled only after region is set.
        // The last entry is null, and a loop over the list must allow for it.
        list = {{"open lines", &openLines},
                {"closed and open subpaths", &subpaths},
                {"quadratics", &quadratics},
                {"cubics", &cubics},
                {"arcs of every flag pair", &arcFlags},
                {"degenerate arcs", &degenerateArcs},
                {"arc after a close", &afterClose},
                {"moves only", &movesOnly},
                {"empty path", &empty},
                {"600 random commands", &many},
                {"12 random commands", &few},
                {"circle", &circle},
                {"ellipse", &ellipse},
                {"rectangle", &rectangle},
                {"rounded rectangle", &rounded},
                {"triangle", &triangle},
                {"one-point polygon", &point},
                {"closed arc", &arc},
                {"arc over the pieces' cap", &arcOverCap},
                {"box region", region},
                {"no shape", nullptr}};
    }

    ~Scenes()
    {
        // The region goes first, before the path it was built from.
        region->release();
        regionPath->release();
    }
};

}  // namespace gpu_path_scenes

// The scenes are built against this reference rectangle.
inline const vek::Rect<float>& gpuPathSceneReference()
{
    // One shared static object, so the returned reference stays valid between calls.
    static const vek::Rect<float> s_rect(0, 0, 100, 100);
    return s_rect;
}

using gpu_path_scenes::Scenes;

}  // namespace vek_test

#endif
