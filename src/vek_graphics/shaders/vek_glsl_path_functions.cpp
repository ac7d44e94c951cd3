// Box and path coverage of the GPU path renderer.
#include "vek_graphics/shaders/vek_glsl_library_functions.h"

namespace vek {

namespace {

// The box field is negative inside, zero on the edge and positive outside: the largest of the four
// side distances, raised within a corner's quadrant by the distance to that corner's ellipse. With
// both radii 4 and q = (3, 4), length(v) is 1.25 and the corner gives (1.25 - 1) * 4 = 1, the same
// as 5 - 4; unequal radii give an approximation. A corner with a zero radius is skipped and stays
// square. p0p1 holds the four x radii and p2p3 the four y radii, in the order min corner, max x,
// max of both, max y.
const char* const kGLSLPathBoxCoverage = R"GLSL(float vekGPUBoxCorner(vec2 q, vec2 radius, float edge)
{
    if (radius.x > 0.0 && radius.y > 0.0 && q.x > 0.0 && q.y > 0.0) {
        vec2 v = min(q / radius, vec2(2.0));
        edge = max(edge, (length(v) - 1.0) * min(radius.x, radius.y));
    }
    return edge;
}

float vekGPUBoxField(vec2 p, VEKGPUPathSegment box)
{
    vec2 local = p - box.bounds.xy;
    vec2 size = box.bounds.zw;
    vec4 rx = box.p0p1;
    vec4 ry = box.p2p3;
    float edge = max(max(-local.x, local.x - size.x), max(-local.y, local.y - size.y));
    edge = vekGPUBoxCorner(vec2(rx.x, ry.x) - local, vec2(rx.x, ry.x), edge);
    edge = vekGPUBoxCorner(vec2(local.x - size.x + rx.y, ry.y - local.y), vec2(rx.y, ry.y), edge);
    edge = vekGPUBoxCorner(local - size + vec2(rx.z, ry.z), vec2(rx.z, ry.z), edge);
    edge = vekGPUBoxCorner(vec2(rx.w - local.x, local.y - size.y + ry.w), vec2(rx.w, ry.w), edge);
    return edge;
}

float vekGPUBoxEdgeCoverage(float edge, float aa)
{
    return clamp(0.5 - edge / aa, 0.0, 1.0);
}

vec2 vekGPUCheckerIntegral(vec2 x)
{
    return floor(x * 0.5) + min(mod(x, 2.0), vec2(1.0));
}

float vekGPUCheckerCoverage(vec2 p, vec2 pixel, float cellSize)
{
    vec2 uv = p / cellSize;
    vec2 footprint = max(pixel / cellSize, vec2(0.000001));
    vec2 stripe = clamp((vekGPUCheckerIntegral(uv + footprint * 0.5) - vekGPUCheckerIntegral(uv - footprint * 0.5)) / footprint, 0.0, 1.0);
    return stripe.x * stripe.y + (1.0 - stripe.x) * (1.0 - stripe.y);
}

float vekGPUBoxCoverage(vec2 p)
{
    VEKGPUPathSegment outerBox = vekGetGPUPathSegment(pushConsts.pathSegmentsCount);
    VEKGPUPathSegment innerBox = vekGetGPUPathSegment(pushConsts.pathSegmentsCount + 1u);
    // The field is a distance in path units wherever it is a max of edges,
    // so one pixel's size in those units is its smoothing width; the
    // field's own derivatives break where neighbouring pixels take other
    // branches of the max.
    // Taken here, where every pixel of a group runs: derivatives inside the
    // branches below are undefined.
    vec2 dpx = dFdx(p);
    vec2 dpy = dFdy(p);
    float aa = max(max(length(dpx), length(dpy)), 0.000001);
    float coverage = vekGPUBoxEdgeCoverage(vekGPUBoxField(p, outerBox), aa);
    float innerCoverage = vekGPUBoxEdgeCoverage(vekGPUBoxField(p, innerBox), aa);
    if (innerBox.type == 3u) {
        coverage *= vekGPUCheckerCoverage(p - outerBox.bounds.xy, abs(dpx) + abs(dpy), max(innerBox.p0p1.x, 0.000001));
    } else if (innerBox.contourIndex != 0u) {
        coverage = max(0.0, coverage - innerCoverage);
    }
    return coverage;
}

)GLSL";

// Stroke distances are shaped so that a value equal to pathStrokeRadius lies on the outline. With
// radius 4 and lineCap 0, a point at x = 1 past the start gives max(y, 3) and one at x = 0 gives
// 4, so the stroke stops at the end point. lineCap 1 rounds the end and 2 carries it on by one
// radius. Past an end without a cap the value is at least the radius, which leaves that area to
// the join. Cubics are split into 24 chords, and their inner chords use the plain distance, which
// rounds the places where they meet.
const char* const kGLSLPathCoverage = R"GLSL(int vekGPUPathLineWinding(vec2 p, vec2 a, vec2 b)
{
    float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y) {
        if (b.y > p.y && side > 0.0) {
            return 1;
        }
    } else if (b.y <= p.y && side < 0.0) {
        return -1;
    }
    return 0;
}

vec2 vekGPUPathCubicPoint(vec2 p0, vec2 p1, vec2 p2, vec2 p3, float t)
{
    float u = 1.0 - t;
    return p0 * (u * u * u) + p1 * (3.0 * u * u * t) + p2 * (3.0 * u * t * t) + p3 * (t * t * t);
}

float vekGPUPathLineDistance(vec2 p, vec2 a, vec2 b)
{
    vec2 ab = b - a;
    float t = clamp(dot(p - a, ab) / max(dot(ab, ab), 0.000001), 0.0, 1.0);
    return length(p - (a + ab * t));
}

float vekGPUPathLineStrokeDistance(vec2 p, vec2 a, vec2 b, bool startCap, bool endCap)
{
    float radius = pushConsts.pathStrokeRadius;
    uint lineCap = pushConsts.pathLineCap;
    vec2 ab = b - a;
    float len = length(ab);
    if (len < 0.000001) {
        return length(p - a);
    }
    vec2 direction = ab / len;
    vec2 ap = p - a;
    float x = dot(ap, direction);
    float y = abs(direction.x * ap.y - direction.y * ap.x);
    if (x < 0.0) {
        if (startCap && lineCap == 1u) {
            return length(p - a);
        }
        if (startCap && lineCap == 2u) {
            return max(-x, y);
        }
        if (y <= radius) {
            return radius - x;
        }
        return 3.402823e38;
    }
    if (x > len) {
        if (endCap && lineCap == 1u) {
            return length(p - b);
        }
        if (endCap && lineCap == 2u) {
            return max(x - len, y);
        }
        if (y <= radius) {
            return radius + x - len;
        }
        return 3.402823e38;
    }
    if (startCap && lineCap == 0u && x < radius) {
        return max(y, radius - x);
    }
    if (endCap && lineCap == 0u && len - x < radius) {
        return max(y, radius + x - len);
    }
    return y;
}

bool vekGPUPathPointInTriangle(vec2 p, vec2 a, vec2 b, vec2 c)
{
    float d0 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    float d1 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    float d2 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    return (d0 >= 0.0 && d1 >= 0.0 && d2 >= 0.0) || (d0 <= 0.0 && d1 <= 0.0 && d2 <= 0.0);
}

float vekGPUPathVisibleEdgeDistance(vec2 p, vec2 a, vec2 b, bool inside)
{
    float d = vekGPUPathLineDistance(p, a, b);
    return inside ? pushConsts.pathStrokeRadius - d : pushConsts.pathStrokeRadius + d;
}

float vekGPUPathJoinDistance(vec2 p, vec2 v, vec2 incomingDir, vec2 outgoingDir)
{
    float radius = pushConsts.pathStrokeRadius;
    if (length(incomingDir) < 0.000001 || length(outgoingDir) < 0.000001) {
        return 3.402823e38;
    }
    if (pushConsts.pathLineJoin == 1u) {
        return length(p - v);
    }
    vec2 d0 = normalize(incomingDir);
    vec2 d1 = normalize(outgoingDir);
    vec2 n0 = vec2(-d0.y, d0.x);
    vec2 n1 = vec2(-d1.y, d1.x);
    float result = 3.402823e38;
    for (int side = 0; side < 2; side++) {
        float s = side == 0 ? -1.0 : 1.0;
        vec2 a = v + n0 * s * radius;
        vec2 b = v + n1 * s * radius;
        if (pushConsts.pathLineJoin == 0u) {
            vec2 m = (a + b) * 0.5;
            float denominator = d0.x * d1.y - d0.y * d1.x;
            if (abs(denominator) > 0.000001) {
                vec2 ab = b - a;
                float t = (ab.x * d1.y - ab.y * d1.x) / denominator;
                vec2 miter = a + d0 * t;
                if (length(miter - v) <= 10.0 * radius) {
                    m = miter;
                }
            }
            result = min(result, vekGPUPathVisibleEdgeDistance(p, a, m, vekGPUPathPointInTriangle(p, v, a, m)));
            result = min(result, vekGPUPathVisibleEdgeDistance(p, m, b, vekGPUPathPointInTriangle(p, v, m, b)));
        } else {
            result = min(result, vekGPUPathVisibleEdgeDistance(p, a, b, vekGPUPathPointInTriangle(p, v, a, b)));
        }
    }
    return result;
}

vec2 vekGPUPathSegmentEndPoint(VEKGPUPathSegment segment)
{
    return segment.type == 0u ? segment.p0p1.zw : segment.p2p3.zw;
}

vec2 vekGPUPathSegmentEndDir(VEKGPUPathSegment segment)
{
    if (segment.type == 0u) {
        return segment.p0p1.zw - segment.p0p1.xy;
    }
    vec2 direction = segment.p2p3.zw - segment.p2p3.xy;
    if (length(direction) < 0.000001) {
        direction = segment.p2p3.zw - segment.p0p1.zw;
    }
    return direction;
}

vec2 vekGPUPathSegmentStartDir(VEKGPUPathSegment segment)
{
    vec2 direction = segment.p0p1.zw - segment.p0p1.xy;
    if (segment.type != 0u && length(direction) < 0.000001) {
        direction = segment.p2p3.xy - segment.p0p1.xy;
    }
    return direction;
}

float vekGPUPathDistance(vec2 p)
{
    bool stroke = (pushConsts.attributeBits & ATTRIBUTE_BIT_PATH_STROKE) != 0u;
    float result = 3.402823e38;
    for (uint i = 0u; i < pushConsts.pathSegmentsCount; i++) {
        VEKGPUPathSegment segment = vekGetGPUPathSegment(i);
        VEKGPUPathContour contour = vekGetGPUPathContour(segment.contourIndex);
        uint contourEnd = contour.firstSegment + contour.segmentsCount;
        bool openContour = contour.closed == 0u;
        bool startCap = openContour && i == contour.firstSegment;
        bool endCap = openContour && i + 1u == contourEnd;
        if (segment.type == 0u) {
            if (stroke) {
                result = min(result, vekGPUPathLineStrokeDistance(p, segment.p0p1.xy, segment.p0p1.zw, startCap, endCap));
            } else {
                result = min(result, vekGPUPathLineDistance(p, segment.p0p1.xy, segment.p0p1.zw));
            }
        } else {
            vec2 previous = segment.p0p1.xy;
            for (int chord = 1; chord <= 24; chord++) {
                vec2 point = vekGPUPathCubicPoint(segment.p0p1.xy, segment.p0p1.zw, segment.p2p3.xy, segment.p2p3.zw, float(chord) / 24.0);
                bool chordStartCap = startCap && chord == 1;
                bool chordEndCap = endCap && chord == 24;
                if (stroke && (chordStartCap || chordEndCap)) {
                    result = min(result, vekGPUPathLineStrokeDistance(p, previous, point, chordStartCap, chordEndCap));
                } else {
                    result = min(result, vekGPUPathLineDistance(p, previous, point));
                }
                previous = point;
            }
        }
        if (stroke && (!openContour || i + 1u < contourEnd)) {
            uint nextIndex = i + 1u < contourEnd ? i + 1u : contour.firstSegment;
            VEKGPUPathSegment nextSegment = vekGetGPUPathSegment(nextIndex);
            if (segment.type == 0u && nextSegment.type == 0u) {
                result = min(result, vekGPUPathJoinDistance(p, vekGPUPathSegmentEndPoint(segment), vekGPUPathSegmentEndDir(segment), vekGPUPathSegmentStartDir(nextSegment)));
            }
        }
    }
    return result;
}

bool vekGPUPathContains(vec2 p)
{
    int crossings = 0;
    for (uint i = 0u; i < pushConsts.pathSegmentsCount; i++) {
        VEKGPUPathSegment segment = vekGetGPUPathSegment(i);
        vec4 bounds = segment.bounds;
        if (p.y < bounds.y || p.y > bounds.y + bounds.w || p.x > bounds.x + bounds.z) {
            continue;
        }
        if (segment.type == 0u) {
            if (vekGPUPathLineWinding(p, segment.p0p1.xy, segment.p0p1.zw) != 0) {
                crossings++;
            }
        } else {
            vec2 previous = segment.p0p1.xy;
            for (int chord = 1; chord <= 12; chord++) {
                vec2 point = vekGPUPathCubicPoint(segment.p0p1.xy, segment.p0p1.zw, segment.p2p3.xy, segment.p2p3.zw, float(chord) / 12.0);
                if (vekGPUPathLineWinding(p, previous, point) != 0) {
                    crossings++;
                }
                previous = point;
            }
        }
    }
    return (crossings & 1) == 1;
}

)GLSL";

}  // namespace

// Appends the box functions. Their text uses VEKGPUPathSegment, vekGetGPUPathSegment and
// pushConsts, and GLSL needs names declared before use, so the push constants and the path data
// access must already be in p_out. The two box records sit right behind the path segments, at
// pathSegmentsCount and pathSegmentsCount + 1, so the buffer must hold both of them even when the
// path has no segments. The inner record also picks the mode: type 3 draws a checkerboard with
// p0p1.x as cell size, else a nonzero contourIndex cuts the inner box out, else the outer box is
// plain.
void vekGLSLWriteBoxCoverageFunctions(String& p_out)
{
    // Edge coverage is a ramp one pixel wide: with aa = 2, a field of -1 gives 1, 0 gives 0.5 and
    // 1 gives 0. The checkerboard is averaged over the pixel instead of sampled.
    // vekGPUCheckerIntegral is the running area of a stripe that is on for one cell and off for
    // the next, so at 2.5 it is 1 + 0.5 = 1.5, and the difference across the footprint divided by
    // its width is the share covered. Cells where both axes agree are on; a footprint of many
    // cells tends to 0.5 on each axis and so to an even 0.5.
    p_out.pushBackUTF8String(kGLSLPathBoxCoverage);
}

// Appends the distance and containment functions, which need the same earlier declarations as the
// box functions and also ATTRIBUTE_BIT_PATH_STROKE. vekGPUPathContains counts crossings of a ray
// towards +x and tests for an odd count, so the sign from vekGPUPathLineWinding is dropped and the
// fill is even-odd. The winding test takes in the lower y of an edge and leaves out the upper one,
// so a vertex shared by two rising edges counts once. Segments whose bounds lie wholly left of the
// point, or miss its y, cannot be crossed and are skipped.
void vekGLSLWritePathCoverageFunctions(String& p_out)
{
    // Joins are written between neighbouring straight segments only, and a closed contour wraps
    // from its last segment to its first. pathLineJoin 1 is round and 0 is a miter; any other
    // value is a bevel. A miter whose tip lies more than 10 radii from the vertex, or whose lines
    // are parallel, falls back to the midpoint of the two offsets, which draws the bevel edge in
    // two halves. A segment without direction gets no join. With no segments the distance stays at
    // 3.402823e38 and containment is false.
    p_out.pushBackUTF8String(kGLSLPathCoverage);
}

}  // namespace vek
