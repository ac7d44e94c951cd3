// Outlines of GUI tabs (rounded top corners, concave flares into the base
// line) and of checker patterns. Both return a new path, origin (0, 0) and
// the box's size, with one reference for the caller.
#ifndef VEK_COMMON_GUI_VISUALS_VEK_GUI_BOX_TAB_CHECKER_H
#define VEK_COMMON_GUI_VISUALS_VEK_GUI_BOX_TAB_CHECKER_H

#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/gui/vek_gui_item_style.h"

#include <cstdint>

// Most cells a checker path is built with.
constexpr uint32_t kGuiCheckerMaxCells = 65536;

// The tab of a normalized W x H box: topLeft and topRight round the top
// corners, bottomLeft and bottomRight are the radii of the flares, so the
// outline spans x from -bottomLeft to W + bottomRight. With p_bandWidth b > 0,
// W > 2b and H > max(flare radii) + b the one closed path encloses only a band
// of width b along the left, top and right sides (the base open); otherwise
// the whole tab.
vek::Path2D<float>* vek_buildGuiTabPath(const vek::RectSize<float>& p_size, const vek::GuiCorners& p_radii,
                                        float p_bandWidth);

// Square cells of side p_cellSize over W x H, one closed subpath per cell
// whose row plus column is even; the last row and column are cut at the box.
// Null, with an error logged, when the cell size is not finite and positive,
// the size is not finite, or the pattern would have more than
// kGuiCheckerMaxCells cells.
vek::Path2D<float>* vek_buildGuiCheckerPath(const vek::RectSize<float>& p_size, float p_cellSize);

#endif
