/*
 * Path commands arrive as points and leave as records in the target's two arrays: a move pushes a
 * contour, a drawing command a segment starting at the current point. Lines, cubics and ready-made
 * segments all meet in appendToTarget, which also updates the last contour's count, end point and
 * bounds. The open-contour flag decides whether a drawing command adds a segment or falls back to
 * a move. Call begin first, because drawing writes through the target pointer, and finish last,
 * since it settles a contour left open.
 */
#include "vek_graphics/paths/vek_gpu_path_data_builder.h"

namespace vek {

namespace {

// 2/3 as a float, the factor that raises a quadratic control point.
constexpr float kTwoThirds = 0.6666667f;

// Goes two thirds of the way to p_to: from (0, 0) towards (3, 3) gives about (2, 2).
Vector2<float> towards(const Vector2<float>& p_from, const Vector2<float>& p_to)
{
    return Vector2<float>(p_from.x + (p_to.x - p_from.x) * kTwoThirds, p_from.y + (p_to.y - p_from.y) * kTwoThirds);
}

}  // namespace

GPUPathDataBuilder::GPUPathDataBuilder()
    : m_target(nullptr), m_hasCurrentPoint(0), m_contourOpen(0), m_boundsSet(0), m_contourAdded(0)
{
}

void GPUPathDataBuilder::begin(GPUPathData* p_target)
{
    m_target = p_target;
    m_currentPoint = Vector2<float>();
    m_contourStart = Vector2<float>();
    m_hasCurrentPoint = 0;
    m_contourOpen = 0;
    // While this is 0, the first point replaces whatever bounds the target held instead of growing
    // them.
    m_boundsSet = 0;
    m_contourAdded = 0;
}

void GPUPathDataBuilder::extendPathBounds(const Vector2<float>& p_point)
{
    if (m_boundsSet) {
        vek_extendGPUPathBounds(m_target->bounds, p_point);
    } else {
        m_target->bounds = Rect<float>(p_point.x, p_point.y, 0, 0);
        m_boundsSet = 1;
    }
}

void GPUPathDataBuilder::moveTo(const Vector2<float>& p_point)
{
    // Must precede the push: endContour works on the last array element, which would otherwise be
    // the new contour.
    endContour(0);
    GPUPathContour contour;
    contour.firstSegment = static_cast<uint32_t>(m_target->segments.getSize());
    contour.startPoint = p_point;
    contour.endPoint = p_point;
    contour.bounds = Rect<float>(p_point.x, p_point.y, 0, 0);
    m_target->contours.pushBack(contour);
    m_contourAdded = 1;
    m_currentPoint = p_point;
    m_contourStart = p_point;
    m_hasCurrentPoint = 1;
    m_contourOpen = 1;
    extendPathBounds(p_point);
}

// Inlined into the drawing commands, so that their new segment goes to the
// array and the bounds from registers rather than through a copy in memory.
[[gnu::always_inline]] inline void GPUPathDataBuilder::appendToTarget(const GPUPathSegment& p_segment)
{
    m_target->segments.pushBack(p_segment);
    // The bounds grow in locals and are stored once.
    Array<GPUPathContour>& contours = m_target->contours;
    if (!contours.isEmpty()) {
        GPUPathContour& last = contours.m_data[contours.getSize() - 1];
        ++last.segmentsCount;
        last.endPoint = p_segment.p3;
        Rect<float> bounds = last.bounds;
        // The first segment replaces the box left by the move, so a segment given to appendSegment
        // can start away from that point without the box covering both.
        if (last.segmentsCount == 1) {
            bounds = Rect<float>(p_segment.p0.x, p_segment.p0.y, 0, 0);
        } else {
            vek_extendGPUPathBounds(bounds, p_segment.p0);
        }
        vek_extendGPUPathBounds(bounds, p_segment.p1);
        vek_extendGPUPathBounds(bounds, p_segment.p2);
        vek_extendGPUPathBounds(bounds, p_segment.p3);
        last.bounds = bounds;
    }
    Rect<float> bounds = m_target->bounds;
    if (m_boundsSet) {
        vek_extendGPUPathBounds(bounds, p_segment.p0);
    } else {
        bounds = Rect<float>(p_segment.p0.x, p_segment.p0.y, 0, 0);
        m_boundsSet = 1;
    }
    vek_extendGPUPathBounds(bounds, p_segment.p1);
    vek_extendGPUPathBounds(bounds, p_segment.p2);
    vek_extendGPUPathBounds(bounds, p_segment.p3);
    m_target->bounds = bounds;
}

// Segments go only into an open contour, so every segment has a contour
// even after a direct endContour call.
void GPUPathDataBuilder::lineTo(const Vector2<float>& p_point)
{
    if (!m_hasCurrentPoint || !m_contourOpen) {
        moveTo(p_point);
        return;
    }
    GPUPathSegment segment;
    // A line repeats its end in p1, p2 and p3, so p3 is the end point for both types and the
    // bounds code needs no case for lines.
    segment.set(VEK_GPU_PATH_SEGMENT_LINE, m_currentPoint, p_point, p_point, p_point, getLastContourIndex());
    appendToTarget(segment);
    m_currentPoint = p_point;
}

void GPUPathDataBuilder::quadTo(const Vector2<float>& p_control, const Vector2<float>& p_end)
{
    // From (0, 0) with control (3, 3) and end (6, 0), the cubic's controls are about (2, 2) and
    // (4, 2).
    cubicTo(towards(m_currentPoint, p_control), towards(p_end, p_control), p_end);
}

void GPUPathDataBuilder::cubicTo(const Vector2<float>& p_control1, const Vector2<float>& p_control2,
                                 const Vector2<float>& p_end)
{
    if (!m_hasCurrentPoint || !m_contourOpen) {
        moveTo(p_end);
        return;
    }
    GPUPathSegment segment;
    segment.set(VEK_GPU_PATH_SEGMENT_CUBIC, m_currentPoint, p_control1, p_control2, p_end, getLastContourIndex());
    appendToTarget(segment);
    m_currentPoint = p_end;
}

void GPUPathDataBuilder::closePath()
{
    if (!m_contourOpen) {
        return;
    }
    // The closing line has to come before endContour: once the contour is ended, lineTo would
    // start a new one.
    if (m_hasCurrentPoint && !(m_currentPoint == m_contourStart)) {
        lineTo(m_contourStart);
    }
    endContour(1);
    m_hasCurrentPoint = 0;
}

void GPUPathDataBuilder::endContour(bool_t p_closed)
{
    if (!m_contourOpen) {
        return;
    }
    Array<GPUPathContour>& contours = m_target->contours;
    GPUPathContour& last = contours.m_data[contours.getSize() - 1];
    last.closed = p_closed ? 1 : 0;
    if (last.segmentsCount == 0) {
        contours.popBack();
    }
    m_contourOpen = 0;
}

void GPUPathDataBuilder::finish()
{
    endContour(0);
    // begin leaves the target's old bounds in place, so a path without points has them zeroed
    // here.
    if (!m_boundsSet) {
        m_target->bounds = Rect<float>();
    }
}

// For x 10, y 20, width 30, height 40 the corners are (10, 20), (40, 20), (40, 60), (10, 60);
// closePath adds the fourth line.
void GPUPathDataBuilder::addRectangle(const Rect<float>& p_rect)
{
    const float right = p_rect.x + p_rect.width;
    const float bottom = p_rect.y + p_rect.height;
    moveTo(Vector2<float>(p_rect.x, p_rect.y));
    lineTo(Vector2<float>(right, p_rect.y));
    lineTo(Vector2<float>(right, bottom));
    lineTo(Vector2<float>(p_rect.x, bottom));
    closePath();
}

// Stores the segment's contour index as given and leaves the current point alone, so a following
// lineTo still starts from the old point.
void GPUPathDataBuilder::appendSegment(const GPUPathSegment& p_segment)
{
    appendToTarget(p_segment);
}

// Needs at least one contour; lineTo and cubicTo check for an open one first.
uint32_t GPUPathDataBuilder::getLastContourIndex() const
{
    return static_cast<uint32_t>(m_target->contours.getSize() - 1);
}

}  // namespace vek
