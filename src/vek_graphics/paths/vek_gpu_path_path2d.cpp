#include "vek_graphics/paths/vek_gpu_path_path2d.h"

#include "vek_common/base/vek_log.h"

#include <cfloat>
#include <cmath>
#include <typeinfo>

namespace vek {

// Named so that helpers of the other path builders in the same unity
// translation unit cannot clash with these.
namespace path2d_replay {

namespace {

// A sweep is at most 360 degrees, cut into pieces of at most 90.
constexpr uint32_t kMaxArcPieces = 4;

// The point solved against the reference rectangle with the current point as
// the previous one, in the path's frame. An anchor the solving does not know
// leaves its axis (and those after it) at 0.
Vector2<float> resolvePoint(const ExtVector2<float>& p_point, const Vector2<float>& p_current,
                            const Rect<float>& p_rect, const Vector2<float>& p_origin)
{
    Vector2<float> solved(0.0f, 0.0f);
    p_point.solveVector(solved, p_current + p_origin, p_rect);
    return solved - p_origin;
}

bool_t isFinitePoint(const Vector2<double>& p_point)
{
    return std::isfinite(p_point.x) && std::isfinite(p_point.y);
}

Vector2<double> toDouble(const Vector2<float>& p_point)
{
    return Vector2<double>(p_point.x, p_point.y);
}

// The cosine and sine of an angle in degrees (pi = 3.14159265).
struct Turn {
    double cosine;
    double sine;

    explicit Turn(double p_degrees)
    {
        const double radians = p_degrees * kValuePi / 180.0;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    // The opposite turn (cosine and sine are even and odd).
    Turn back() const
    {
        Turn turn = *this;
        turn.sine = -sine;
        return turn;
    }

    // p_point rotated as Vector2<double>::rotate turns it.
    Vector2<double> apply(const Vector2<double>& p_point) const
    {
        return Vector2<double>(p_point.x * cosine - p_point.y * sine, p_point.x * sine + p_point.y * cosine);
    }
};

// The cubic pieces of the elliptical arc from p_from to p_to, three points
// each (the start of a piece is the end of the one before). False when the
// arc degenerates to a line: a zero radius, equal end points, a zero chord,
// a sweep too small to turn the angle, or any value that is not finite on
// the way (points out of float range included). The sweep is at most 360
// degrees, so at most four pieces.
bool_t computeArcPieces(const ArcPath2DCommand<float>& p_arc, const Vector2<float>& p_from,
                        const Vector2<float>& p_to, Vector2<float> (&p_pieces)[kMaxArcPieces][3], uint32_t& p_count)
{
    p_count = 0;
    // Only the size of a radius counts: a negative one draws as its magnitude.
    const double rx = std::fabs(static_cast<double>(p_arc.radius.x));
    const double ry = std::fabs(static_cast<double>(p_arc.radius.y));
    const double rotation = p_arc.rotation;
    const Vector2<double> from = toDouble(p_from);
    const Vector2<double> to = toDouble(p_to);
    if (!std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(rotation) || !isFinitePoint(from) ||
        !isFinitePoint(to)) {
        return 0;
    }
    if (rx == 0 || ry == 0 || p_from == p_to) {
        return 0;
    }

    // Unrotated, with y scaled so that the ellipse is a circle of radius rx.
    const Vector2<double> middle((from.x + to.x) / 2, (from.y + to.y) / 2);
    const Turn turn(rotation);
    const Turn unturn = turn.back();
    const Vector2<double> from1 = unturn.apply(from - middle) + middle;
    const Vector2<double> to1 = unturn.apply(to - middle) + middle;
    const double ratio = rx / ry;
    const Vector2<double> from2(from1.x, ratio * from1.y);
    const Vector2<double> to2(to1.x, ratio * to1.y);

    const double dx = to2.x - from2.x;
    const double dy = to2.y - from2.y;
    const double chord = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(ratio) || !std::isfinite(chord) || chord == 0) {
        return 0;
    }
    const Vector2<double> chordMiddle((from2.x + to2.x) / 2, (from2.y + to2.y) / 2);

    // Radii too small for the chord grow to reach it.
    const double halfChord = chord / 2;
    const double radius = halfChord > rx ? halfChord : rx;
    const double height2 = radius * radius - halfChord * halfChord;
    const double height = height2 > 0 ? std::sqrt(height2) : 0.0;

    double sweep = height == 0 ? 180.0 : 2 * std::atan(chord / (2 * height)) * 180.0 / kValuePi;
    const bool_t largeArc = p_arc.largeArc != 0;
    const bool_t clockwise = p_arc.clockwise != 0;
    if (largeArc) {
        sweep = 360.0 - sweep;
    }

    const double offset = height / chord;
    const Vector2<double> centre = largeArc != clockwise
                                       ? Vector2<double>(chordMiddle.x - offset * dy, chordMiddle.y + offset * dx)
                                       : Vector2<double>(chordMiddle.x + offset * dy, chordMiddle.y - offset * dx);
    if (!std::isfinite(radius) || !std::isfinite(sweep) || !isFinitePoint(centre)) {
        return 0;
    }

    const double start = Vector2<double>(from2.x - centre.x, from2.y - centre.y).getAngle();
    const double end = clockwise ? start + sweep : start - sweep;
    // Counted from the sweep itself: end - start can round above a multiple
    // of 90 and ask for one more piece. A sweep too small to move the end
    // angle draws the line.
    const double pieces = std::ceil(sweep / 90.0);
    if (!(pieces >= 1 && pieces <= kMaxArcPieces) || end == start) {
        return 0;
    }
    const uint32_t count = static_cast<uint32_t>(pieces);

    // One piece centred on the x axis, rotated to each piece's middle angle.
    const double step = (end - start) / count;
    double mid = start + step / 2;
    const double s = std::sin(step * kValuePi / 360.0);
    const double k = std::cos(step * kValuePi / 360.0);
    const double bulge = (1 - k) * (3 - k) / (3 * s);
    const Vector2<double> unit[3] = {Vector2<double>((4 - k) / 3, -bulge), Vector2<double>((4 - k) / 3, bulge),
                                     Vector2<double>(k, s)};
    const double centreY = centre.y / ratio;
    for (uint32_t piece = 0; piece < count; ++piece, mid += step) {
        const Turn pieceTurn(mid);
        for (uint32_t i = 0; i < 3; ++i) {
            const Vector2<double> turned = pieceTurn.apply(unit[i]);
            const Vector2<double> scaled(radius * turned.x + centre.x, radius * turned.y / ratio + centreY);
            const Vector2<double> point = turn.apply(scaled - middle) + middle;
            if (!isFinitePoint(point) || std::fabs(point.x) > FLT_MAX || std::fabs(point.y) > FLT_MAX) {
                return 0;
            }
            p_pieces[piece][i] = Vector2<float>(static_cast<float>(point.x), static_cast<float>(point.y));
        }
    }
    p_count = count;
    return 1;
}

void addArc(GPUPathDataBuilder& p_builder, const ArcPath2DCommand<float>& p_arc, const Vector2<float>& p_from,
            const Vector2<float>& p_to)
{
    Vector2<float> pieces[kMaxArcPieces][3];
    uint32_t count = 0;
    if (!computeArcPieces(p_arc, p_from, p_to, pieces, count)) {
        p_builder.lineTo(p_to);
        return;
    }
    for (uint32_t piece = 0; piece < count; ++piece) {
        p_builder.cubicTo(pieces[piece][0], pieces[piece][1], pieces[piece][2]);
    }
}

// The command when it is of class C; null for another class reporting C's
// type code, which is then skipped. The exact class is checked first: the
// full cast is slow next to the rest of a command's work.
template <typename C>
const C* asCommand(const Path2DCommand<float>* p_command)
{
    if (typeid(*p_command) == typeid(C)) {
        return static_cast<const C*>(p_command);
    }
    return dynamic_cast<const C*>(p_command);
}

bool_t previousIs(const Path2DCommand<float>* p_previous, uint32_t p_type1, uint32_t p_type2)
{
    if (p_previous == nullptr) {
        return 0;
    }
    const uint32_t type = p_previous->getCommandType();
    return type == p_type1 || type == p_type2;
}

void replay(GPUPathDataBuilder& p_builder, const Path2D<float>& p_path, const Rect<float>& p_rect,
            const Vector2<float>& p_origin)
{
    const Path2D<float>::CommandList& commands = *p_path.getCommands();
    Vector2<float> current(0.0f, 0.0f);
    Vector2<float> control(0.0f, 0.0f);
    const Path2DCommand<float>* previous = nullptr;
    for (Path2D<float>::CommandList::const_iterator it = commands.begin(); it != commands.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        const Path2DCommand<float>* command = *it;
        switch (command->getCommandType()) {
        case VEK_PATH2D_COMMAND_MOVE_TO:
            if (const MoveToPath2DCommand<float>* move = asCommand<MoveToPath2DCommand<float> >(command)) {
                current = resolvePoint(move->position, current, p_rect, p_origin);
                p_builder.moveTo(current);
            }
            break;
        case VEK_PATH2D_COMMAND_LINE_TO:
            if (const LineToPath2DCommand<float>* line = asCommand<LineToPath2DCommand<float> >(command)) {
                current = resolvePoint(line->position, current, p_rect, p_origin);
                p_builder.lineTo(current);
            }
            break;
        case VEK_PATH2D_COMMAND_CURVE_TO:
            if (const CurveToPath2DCommand<float>* curve = asCommand<CurveToPath2DCommand<float> >(command)) {
                const Vector2<float> a = resolvePoint(curve->p1, current, p_rect, p_origin);
                const Vector2<float> b = resolvePoint(curve->p2, current, p_rect, p_origin);
                const Vector2<float> c = resolvePoint(curve->p3, current, p_rect, p_origin);
                p_builder.cubicTo(a, b, c);
                current = c;
                control = b;
            }
            break;
        case VEK_PATH2D_COMMAND_SMOOTH:
            if (const SmoothPath2DCommand<float>* smooth = asCommand<SmoothPath2DCommand<float> >(command)) {
                const Vector2<float> b = resolvePoint(smooth->p2, current, p_rect, p_origin);
                const Vector2<float> c = resolvePoint(smooth->p3, current, p_rect, p_origin);
                if (!previousIs(previous, VEK_PATH2D_COMMAND_CURVE_TO, VEK_PATH2D_COMMAND_SMOOTH)) {
                    control = current;
                }
                p_builder.cubicTo(current + (current - control), b, c);
                current = c;
                control = b;
            }
            break;
        case VEK_PATH2D_COMMAND_QUAD_CURVE_TO:
            if (const QuadCurveToPath2DCommand<float>* quad = asCommand<QuadCurveToPath2DCommand<float> >(command)) {
                const Vector2<float> a = resolvePoint(quad->p1, current, p_rect, p_origin);
                const Vector2<float> c = resolvePoint(quad->p2, current, p_rect, p_origin);
                p_builder.quadTo(a, c);
                current = c;
                control = a;
            }
            break;
        case VEK_PATH2D_COMMAND_QUAD_SMOOTH:
            if (const QuadSmoothPath2DCommand<float>* quad = asCommand<QuadSmoothPath2DCommand<float> >(command)) {
                const Vector2<float> c = resolvePoint(quad->p2, current, p_rect, p_origin);
                if (!previousIs(previous, VEK_PATH2D_COMMAND_QUAD_CURVE_TO, VEK_PATH2D_COMMAND_QUAD_SMOOTH)) {
                    control = current;
                }
                const Vector2<float> a = current + (current - control);
                p_builder.quadTo(a, c);
                current = c;
                control = a;
            }
            break;
        case VEK_PATH2D_COMMAND_ARC:
            if (const ArcPath2DCommand<float>* arc = asCommand<ArcPath2DCommand<float> >(command)) {
                const Vector2<float> end = resolvePoint(arc->endArc, current, p_rect, p_origin);
                addArc(p_builder, *arc, current, end);
                current = end;
            }
            break;
        case VEK_PATH2D_COMMAND_CLOSE:
            p_builder.closePath();
            break;
        default:
            break;
        }
        previous = command;
    }
}

}  // namespace
}  // namespace path2d_replay

void vekGPUPathAddPath2D(GPUPathDataBuilder& p_builder, const Path2D<float>& p_path, const Rect<float>& p_rect,
                         const Vector2<float>& p_origin)
{
    path2d_replay::replay(p_builder, p_path, p_rect, p_origin);
}

}  // namespace vek
