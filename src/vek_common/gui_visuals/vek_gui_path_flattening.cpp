/*
 * Rewrites a path of moves, lines, cubics and quadratics as moves, lines and closes.
 * vek_flattenPath2D checks its input, resolves the source's origin and feeds the commands in order
 * to a GuiFlattenWalk, which carries the current point, the subpath start and the point count from
 * one command to the next. Curves go on to the recursive vek_appendFlattenedCubic, which writes
 * straight into the target. A step that returns 0 ends the walk and the partly built target is
 * released. The transform only measures deviation; the points written are not transformed.
 */
#include "vek_common/gui_visuals/vek_gui_path_flattening.h"

#include <cmath>

namespace {

using vek::ExtVector2;
using vek::Path2D;
using vek::Path2DCommand;
using vek::Rect;
using vek::Vector2;

// The sum is taken in double because two large floats can overflow before the halving: 3e38 + 3e38
// is infinite as a float, while its half fits.
float vek_flattenMidpoint(float p_a, float p_b)
{
    return static_cast<float>((static_cast<double>(p_a) + static_cast<double>(p_b)) * 0.5);
}

Vector2<float> vek_flattenMidpoint(const Vector2<float>& p_a, const Vector2<float>& p_b)
{
    return Vector2<float>(vek_flattenMidpoint(p_a.x, p_b.x), vek_flattenMidpoint(p_a.y, p_b.y));
}

bool_t vek_isFlattenPointFinite(const Vector2<float>& p_point)
{
    return std::isfinite(p_point.x) && std::isfinite(p_point.y) ? 1 : 0;
}

// The state of one flattening: resolved points are made relative to the
// source's origin before they are written.
struct GuiFlattenWalk {
    // The walk only appends to it; vek_flattenPath2D releases it on failure or hands it to the
    // caller.
    Path2D<float>* target;
    Rect<float> parent;
    const vek::Matrix3x3<float>* transform;
    double toleranceSquared;
    Vector2<float> origin;
    // Kept as resolved, before the origin is subtracted, because the next command's points are
    // solved against it.
    Vector2<float> current;
    Vector2<float> subpathStart;
    uint32_t pointCount;
    // Set by a move and cleared by a close, so a line or curve straight after a close fails until
    // another move.
    bool_t open;

    // p_point resolved against the current point, and that minus the origin.
    bool_t resolve(const ExtVector2<float>& p_point, Vector2<float>& p_resolved, Vector2<float>& p_written) const
    {
        if (!p_point.solveVector(p_resolved, current, parent) || !vek_isFlattenPointFinite(p_resolved)) {
            return 0;
        }
        p_written = Vector2<float>(p_resolved.x - origin.x, p_resolved.y - origin.y);
        // Tested again because the difference of two finite floats can overflow. Both outputs
        // count only when this returns 1.
        return vek_isFlattenPointFinite(p_written);
    }

    bool_t moveOrLine(const ExtVector2<float>& p_point, bool_t p_move)
    {
        Vector2<float> resolved;
        Vector2<float> written;
        // Everything that can fail is tested before the target or the walk changes. A move is
        // allowed while a subpath is open and starts another without closing it.
        if ((!p_move && !open) || !resolve(p_point, resolved, written)) {
            return 0;
        }
        if (p_move) {
            target->pushBackMoveTo(vek_makeExtVector2(written.x, written.y));
            subpathStart = resolved;
            open = 1;
        } else {
            target->pushBackLineTo(vek_makeExtVector2(written.x, written.y));
        }
        current = resolved;
        ++pointCount;
        return 1;
    }

    // A cubic (p_count 3) or a quadratic (p_count 2) from the current point.
    bool_t curve(const ExtVector2<float>* const* p_points, uint32_t p_count)
    {
        if (!open) {
            return 0;
        }
        Vector2<float> resolved[3];
        Vector2<float> written[3];
        // All points are solved against the same current point, which moves only after the loop;
        // the second control point is not relative to the first.
        for (uint32_t k = 0; k < p_count; ++k) {
            if (!resolve(*p_points[k], resolved[k], written[k])) {
                return 0;
            }
        }
        // The same subtraction that resolve made for the previous end point, so the curve starts
        // exactly where the last written point lies.
        const Vector2<float> from(current.x - origin.x, current.y - origin.y);
        Vector2<float> c1 = written[0];
        Vector2<float> c2 = written[1];
        Vector2<float> to = written[p_count - 1];
        if (p_count == 2) {
            const Vector2<float> q = written[0];
            // Raises the quadratic to the cubic of the same shape: each control point lies two
            // thirds of the way from an end to q. With x values 0, 30 and 60, c1 becomes 20 and c2
            // becomes 40.
            const float f = 0.6666667f;
            c1 = Vector2<float>(from.x + (q.x - from.x) * f, from.y + (q.y - from.y) * f);
            c2 = Vector2<float>(to.x + (q.x - to.x) * f, to.y + (q.y - to.y) * f);
        }
        current = resolved[p_count - 1];
        return vek_appendFlattenedCubic(target, from, c1, c2, to, *transform, toleranceSquared, 0, pointCount);
    }

    bool_t close()
    {
        if (!open) {
            return 0;
        }
        target->pushBackClose();
        // A move that follows is resolved against the start of the closed subpath, not its last
        // point.
        current = subpathStart;
        open = 0;
        return 1;
    }

    bool_t step(const Path2DCommand<float>* p_command)
    {
        switch (p_command->getCommandType()) {
        case vek::VEK_PATH2D_COMMAND_MOVE_TO: {
            const auto* move = dynamic_cast<const vek::MoveToPath2DCommand<float>*>(p_command);
            // A command whose reported type and real class disagree gives a null cast and fails
            // the walk instead of being dereferenced.
            return move != nullptr && moveOrLine(move->position, 1);
        }
        case vek::VEK_PATH2D_COMMAND_LINE_TO: {
            const auto* line = dynamic_cast<const vek::LineToPath2DCommand<float>*>(p_command);
            return line != nullptr && moveOrLine(line->position, 0);
        }
        case vek::VEK_PATH2D_COMMAND_CURVE_TO: {
            const auto* cubic = dynamic_cast<const vek::CurveToPath2DCommand<float>*>(p_command);
            if (cubic == nullptr) {
                return 0;
            }
            const ExtVector2<float>* points[3] = {&cubic->p1, &cubic->p2, &cubic->p3};
            return curve(points, 3);
        }
        case vek::VEK_PATH2D_COMMAND_QUAD_CURVE_TO: {
            const auto* quad = dynamic_cast<const vek::QuadCurveToPath2DCommand<float>*>(p_command);
            if (quad == nullptr) {
                return 0;
            }
            const ExtVector2<float>* points[2] = {&quad->p1, &quad->p2};
            return curve(points, 2);
        }
        case vek::VEK_PATH2D_COMMAND_CLOSE:
            return close();
        default:
            return 0;
        }
    }
};

}  // namespace

bool_t vek_appendFlattenedCubic(vek::Path2D<float>* p_path, const vek::Vector2<float>& p_p0,
                                const vek::Vector2<float>& p_c1, const vek::Vector2<float>& p_c2,
                                const vek::Vector2<float>& p_p3, const vek::Matrix3x3<float>& p_transform,
                                double p_toleranceSquared, uint32_t p_depth, uint32_t& p_pointCount)
{
    if (p_pointCount > kGuiFlattenMaxPoints) {
        return 0;
    }
    // The points within a given distance of a segment form a convex region, and a cubic stays
    // inside the hull of its four points, so testing the two control points bounds the whole
    // curve. With a tolerance of 0.5 the limit is 0.25; a control point 0.4 away gives 0.16 and
    // passes.
    if (vek_segmentDistanceSquared(p_c1, p_p0, p_p3, p_transform) <= p_toleranceSquared &&
        vek_segmentDistanceSquared(p_c2, p_p0, p_p3, p_transform) <= p_toleranceSquared) {
        // Only the end is written, since p0 is already the last point of the path.
        p_path->pushBackLineTo(vek_makeExtVector2(p_p3.x, p_p3.y));
        ++p_pointCount;
        return 1;
    }
    // Tested after the flatness check, so a piece at the deepest level may still be accepted.
    if (p_depth >= kGuiFlattenMaxDepth) {
        return 0;
    }
    // De Casteljau split at the middle. For x values 0, 0, 8, 8 the midpoints are 0, 4, 8, then 2
    // and 6, then 4, giving the halves 0, 0, 2, 4 and 4, 6, 8, 8.
    const Vector2<float> m01 = vek_flattenMidpoint(p_p0, p_c1);
    const Vector2<float> m12 = vek_flattenMidpoint(p_c1, p_c2);
    const Vector2<float> m23 = vek_flattenMidpoint(p_c2, p_p3);
    const Vector2<float> m012 = vek_flattenMidpoint(m01, m12);
    const Vector2<float> m123 = vek_flattenMidpoint(m12, m23);
    const Vector2<float> mid = vek_flattenMidpoint(m012, m123);
    // The first half must be written first, because lines are appended in path order and the
    // second half starts at mid.
    if (!vek_appendFlattenedCubic(p_path, p_p0, m01, m012, mid, p_transform, p_toleranceSquared, p_depth + 1,
                                  p_pointCount)) {
        return 0;
    }
    return vek_appendFlattenedCubic(p_path, mid, m123, m23, p_p3, p_transform, p_toleranceSquared, p_depth + 1,
                                    p_pointCount);
}

vek::Path2D<float>* vek_flattenPath2D(const vek::Path2D<float>* p_source, const vek::Rect<float>& p_parent,
                                      const vek::Matrix3x3<float>& p_transform, float p_tolerance)
{
    if (p_source == nullptr || !std::isfinite(p_tolerance) || !(p_tolerance > 0)) {
        return nullptr;
    }
    const float parent[4] = {p_parent.x, p_parent.y, p_parent.width, p_parent.height};
    for (float value : parent) {
        if (!std::isfinite(value)) {
            return nullptr;
        }
    }
    if (!std::isfinite(p_source->width) || !std::isfinite(p_source->height)) {
        return nullptr;
    }
    for (float element : p_transform.v) {
        if (!std::isfinite(element)) {
            return nullptr;
        }
    }
    // With these values there is no perspective division, so the linear part measures a distance
    // alike everywhere. The comparison is exact: a matrix scaled as a whole, with v[8] at 2, is
    // refused.
    if (p_transform.v[2] != 0 || p_transform.v[5] != 0 || p_transform.v[8] != 1) {
        return nullptr;
    }
    Vector2<float> origin;
    // The origin is resolved against the source's own size, whereas the commands' points are
    // resolved against p_parent.
    if (!p_source->origin.solveVector(origin, Vector2<float>(0, 0),
                                      Rect<float>(0, 0, p_source->width, p_source->height)) ||
        !vek_isFlattenPointFinite(origin)) {
        return nullptr;
    }

    GuiFlattenWalk walk;
    // Created after all the input checks, so the early returns above have nothing to release.
    walk.target = new Path2D<float>(vek_makeExtVector2(0, 0), p_source->width, p_source->height);
    walk.parent = p_parent;
    walk.transform = &p_transform;
    // Widened before multiplying, because a tolerance such as 1e-30 would square to zero as a
    // float.
    walk.toleranceSquared = static_cast<double>(p_tolerance) * static_cast<double>(p_tolerance);
    walk.origin = origin;
    walk.current = Vector2<float>(0, 0);
    walk.subpathStart = Vector2<float>(0, 0);
    walk.pointCount = 0;
    walk.open = 0;

    const Path2D<float>::CommandList* commands = p_source->getCommands();
    for (Path2D<float>::CommandList::const_iterator it = commands->begin(); it != commands->end(); ++it) {
        if (walk.pointCount > kGuiFlattenMaxPoints || !walk.step(*it)) {
            walk.target->release();
            return nullptr;
        }
    }
    // A source without commands gives an empty path, not null, and a last subpath left open stays
    // open.
    return walk.target;
}
