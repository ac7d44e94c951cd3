// Outlines and regions of GUI boxes: a rectangle with four corner radii and
// four border widths, turned into closed Path2D<float> outlines (move, line,
// cubic, close) and BoxRegion2D shapes. x runs right, y down; a box of W x H
// spans (0, 0) to (W, H) and every point is absolute (anchors 0).
//
// Radii: topLeft r0, topRight r1, bottomRight r2, bottomLeft r3. Widths:
// left b0, top b1, right b2, bottom b3.
#ifndef VEK_COMMON_GUI_VISUALS_VEK_GUI_BOX_OUTLINE_H
#define VEK_COMMON_GUI_VISUALS_VEK_GUI_BOX_OUTLINE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_box_region2d.h"
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/math/vek_vector2.h"

#include <cstdint>

namespace vek {

// A quarter circle of radius r is one cubic whose control points lie K·r
// from the corner point on the two tangents (1 - 0.55228478).
constexpr float kGuiBoxCornerK = 0.44771522f;

// One rounded rectangle (x, y, w, h) with a radius vector per corner.
// Edge j: 0 top, 1 right, 2 bottom, 3 left; corner (j + 1) % 4 follows edge
// j (corner 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left).
class GuiBoxCornerTable {
public:
    // Where edge j begins, after corner j.
    Vector2<float> start[4];
    // Where edge j ends, before corner j + 1.
    Vector2<float> end[4];
    // Control point of corner j + 1 on edge j.
    Vector2<float> control1[4];
    // Control point of corner j + 1 on edge j + 1.
    Vector2<float> control2[4];
    // Corner j + 1 is drawn as a curve (both radius components > 0).
    uint8_t round[4];

    // Rewrites all sixteen points and four flags; p_radii points at four
    // radius vectors, corner 0 first.
    void compute(const Rect<float>& p_rect, const Vector2<float>* p_radii);

    // Appends one closed subpath: forward runs clockwise on screen from
    // start[0]; reversed runs the other way from the same point. A square
    // corner is two line commands, the second possibly to the same point.
    void appendOutline(Path2D<float>* p_path, bool_t p_reversed) const;
};

// The shapes of one box and the normalized parameters they were built from.
// The record owns one reference to each shape; each region also holds its
// path. Shapes handed out by the getters belong to the record and die at the
// next build that is not skipped, or with the record.
class GuiBoxShapes {
public:
    // Empty, build counter 0.
    GuiBoxShapes();
    // Releases the four shapes.
    ~GuiBoxShapes();
    GuiBoxShapes(const GuiBoxShapes&) = delete;
    GuiBoxShapes& operator=(const GuiBoxShapes&) = delete;

    // vek_normalizeGuiBoxParameters, then buildNormalized; false (nothing
    // changed) when normalization fails.
    bool_t build(const RectSize<float>& p_size, const GuiCorners& p_radii, const GuiEdges& p_widths);
    // Rebuilds all four shapes unless this was built before from exactly the
    // same ten values. A box without positive width and height gets four
    // nulls; no positive width gives no border shapes. Always true.
    bool_t buildNormalized(const RectSize<float>& p_size, const GuiCorners& p_radii, const GuiEdges& p_widths);

    const RectSize<float>* getSize() const { return &m_size; }
    const GuiCorners* getCornerRadii() const { return &m_radii; }
    const GuiEdges* getBorderWidths() const { return &m_widths; }
    // No reference is added.
    Path2D<float>* getOutlinePath() const { return m_outlinePath; }
    Path2D<float>* getBorderPath() const { return m_borderPath; }
    BoxRegion2D* getFillRegion() const { return m_fillRegion; }
    BoxRegion2D* getBorderRegion() const { return m_borderRegion; }
    // 0 before the first build; advanced by every build, skipping 0.
    uint32_t getGeneration() const { return m_generation; }

private:
    RectSize<float> m_size;
    GuiCorners m_radii;
    GuiEdges m_widths;
    Path2D<float>* m_outlinePath;
    Path2D<float>* m_borderPath;
    BoxRegion2D* m_fillRegion;
    BoxRegion2D* m_borderRegion;
    uint32_t m_generation;
};

}  // namespace vek

// Checks and normalizes box parameters: all ten numbers finite, else false
// with nothing written. Negative values become 0; all radii are scaled by one
// factor so that adjacent radii never overlap along an edge; borders wider
// than the box together are shared out in proportion. Outputs may alias the
// inputs.
bool_t vek_normalizeGuiBoxParameters(const vek::RectSize<float>& p_size, const vek::GuiCorners& p_radii,
                                     const vek::GuiEdges& p_widths, vek::RectSize<float>& p_outSize,
                                     vek::GuiCorners& p_outRadii, vek::GuiEdges& p_outWidths);

// The area inside the borders of a normalized box: the inner rectangle and
// four inner radius vectors (p_innerRadii points at four, corner 0 first; a
// vector with a zero component becomes (0, 0)). False when the inner box has
// no area or its radii do not fit; the outputs may then be partly written.
bool_t vek_computeGuiBoxInnerBox(const vek::RectSize<float>& p_size, const vek::GuiCorners& p_radii,
                                 const vek::GuiEdges& p_widths, vek::Rect<float>& p_innerRect,
                                 vek::Vector2<float>* p_innerRadii);

#endif
