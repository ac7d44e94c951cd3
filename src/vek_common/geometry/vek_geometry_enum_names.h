// The display names of the anchor, placement and axis codes, one by one and
// as lists in code order.
#ifndef VEK_COMMON_GEOMETRY_VEK_GEOMETRY_ENUM_NAMES_H
#define VEK_COMMON_GEOMETRY_VEK_GEOMETRY_ENUM_NAMES_H

#include "vek_common/containers/vek_list.h"
#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/text/vek_string.h"

// The code's name, constant text that is never null: "Unknown" for a code
// outside the enumeration. The x anchor 13 is named "RIGHT_MINUS_WIDTH"
// here, although text files store it as "RIGHT_MINUS_SIZE".
const char* vek_getPositionXAnchorName(vek::PositionXAnchorEnum p_code);
const char* vek_getPositionYAnchorName(vek::PositionYAnchorEnum p_code);
const char* vek_getPositionZAnchorName(vek::PositionZAnchorEnum p_code);
const char* vek_getSizeWidthAnchorName(vek::SizeWidthAnchorEnum p_code);
const char* vek_getSizeHeightAnchorName(vek::SizeHeightAnchorEnum p_code);
const char* vek_getSizeDepthAnchorName(vek::SizeDepthAnchorEnum p_code);
const char* vek_getHorizontalPlacementName(vek::HorizontalPlacementEnum p_code);
const char* vek_getVerticalPlacementName(vek::VerticalPlacementEnum p_code);
const char* vek_getAxisName(vek::AxisEnum p_code);

// Append the name of every code, in ascending code order, to the list; the
// list is not cleared first. Positions: 32 names (0 to 15, 128 to 143);
// width and height: 39 (0 to 22, 128 to 143); depth: 38 (0 to 21, 128 to
// 143); placements and axes: 3.
void vek_appendPositionXAnchorNames(vek::List<vek::String>& p_names);
void vek_appendPositionYAnchorNames(vek::List<vek::String>& p_names);
void vek_appendPositionZAnchorNames(vek::List<vek::String>& p_names);
void vek_appendSizeWidthAnchorNames(vek::List<vek::String>& p_names);
void vek_appendSizeHeightAnchorNames(vek::List<vek::String>& p_names);
void vek_appendSizeDepthAnchorNames(vek::List<vek::String>& p_names);
void vek_appendHorizontalPlacementNames(vek::List<vek::String>& p_names);
void vek_appendVerticalPlacementNames(vek::List<vek::String>& p_names);
void vek_appendAxisNames(vek::List<vek::String>& p_names);

#endif
