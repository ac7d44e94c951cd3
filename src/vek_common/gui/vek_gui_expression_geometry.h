// The geometry that the expression node view and the GUI drawing share:
// where a port's connector sits, the curve a link is drawn along, and what
// lies at a point of the view.
#ifndef VEK_COMMON_GUI_VEK_GUI_EXPRESSION_GEOMETRY_H
#define VEK_COMMON_GUI_VEK_GUI_EXPRESSION_GEOMETRY_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/gui/vek_gui_expression_graph.h"
#include "vek_common/math/vek_vector2.h"

#include <cstdint>

// The connector of port p_port of node p_node: inputs on the node's left
// edge, outputs on its right edge, each side's connectors 24 apart starting
// 48 below the node's top, counted among the ports of the same side before
// it. (0, 0) when either index is out of range.
// Other names: GuiExpressionGraph::getPortPosition.
vek::Vector2<double> vek_getGuiExpressionPortPosition(const vek::GuiExpressionGraph& p_graph, uint64_t p_node,
                                                      uint64_t p_port);

// Replaces p_points (its storage released first) with the n + 1 points of
// the link's cubic curve, which leaves the start horizontally to the right
// and enters the end horizontally from the left. n follows the link's
// extent at p_scale: 16 to 2048 segments (16 for a NaN extent, 2048 for an
// infinite one). p_points stays empty when its storage cannot be had.
// Other names: GuiExpressionLink::buildCurve.
void vek_buildGuiExpressionLinkCurve(const vek::GuiExpressionLink& p_link, vek::Array<vek::Vector2<double>>& p_points,
                                     double p_scale);

// The port, node body or link at p_point within p_tolerance (6 unless it
// lies strictly between 0 and 10000): ports before their node's body, nodes
// from the top one down, links (from the top one down, their curves built at
// scale 6 / tolerance) only when no node is hit. Kind 0 with a zero id and
// an empty key when nothing is.
vek::GuiExpressionHit vek_hitTestGuiExpressionGraph(const vek::GuiExpressionGraph& p_graph,
                                                    const vek::Vector2<double>& p_point, double p_tolerance);

#endif
