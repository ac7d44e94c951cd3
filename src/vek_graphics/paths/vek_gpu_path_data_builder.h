// Turns path commands (move, line, quadratic and cubic curves, close) into
// the contour and segment records of a GPUPathData, keeping the bounds of
// each segment, each contour and the whole path. Quadratic curves become
// cubic ones. A stack value for one path: begin, commands, finish.
#ifndef VEK_GRAPHICS_PATHS_VEK_GPU_PATH_DATA_BUILDER_H
#define VEK_GRAPHICS_PATHS_VEK_GPU_PATH_DATA_BUILDER_H

#include "vek_common/graphics_values/vek_gpu_path_data.h"

namespace vek {

// Other names: GPUPathBuilder (close for closePath, finalizeContour for
// endContour, getCurrentContourIndex for getLastContourIndex).
class GPUPathDataBuilder {
public:
    GPUPathDataBuilder();

    // Attaches the builder to p_target (not owned, not cleared) with no
    // current point and no open contour.
    void begin(GPUPathData* p_target);

    // Ends the open contour and opens one at p_point.
    void moveTo(const Vector2<float>& p_point);
    // Without an open contour these move to their end point instead (the
    // curve's control points are dropped).
    void lineTo(const Vector2<float>& p_point);
    void quadTo(const Vector2<float>& p_control, const Vector2<float>& p_end);
    void cubicTo(const Vector2<float>& p_control1, const Vector2<float>& p_control2, const Vector2<float>& p_end);
    // Draws the line back to the contour's start when the current point is
    // elsewhere, then ends the contour as closed; the next drawing command
    // starts with an implicit move.
    void closePath();
    // Ends the open contour with the closed flag p_closed; a contour without
    // a segment is dropped (its point stays in the path bounds).
    void endContour(bool_t p_closed);
    // Ends the open contour; a path that never got a point has bounds 0.
    void finish();

    // One closed contour of four lines, clockwise on screen: moveTo the
    // corner (x, y), lineTo the three other corners, closePath.
    void addRectangle(const Rect<float>& p_rect);

    // Appends p_segment to the last contour, growing its bounds and the
    // path's.
    void appendSegment(const GPUPathSegment& p_segment);

    uint32_t getLastContourIndex() const;
    // Whether a contour record was added since begin (dropped ones count).
    bool_t hasAddedContour() const { return m_contourAdded; }

private:
    void extendPathBounds(const Vector2<float>& p_point);
    void appendToTarget(const GPUPathSegment& p_segment);

    GPUPathData* m_target;
    Vector2<float> m_currentPoint;
    Vector2<float> m_contourStart;
    bool_t m_hasCurrentPoint;
    bool_t m_contourOpen;
    bool_t m_boundsSet;
    bool_t m_contourAdded;
};

}  // namespace vek

#endif
