/*
 * Places port connectors, flattens link curves into polylines and finds what lies under a point.
 * The port lookup and the hit test take connector positions from the same helper, so both agree on
 * where a port sits. The hit test walks nodes and links backwards, the reverse of drawing order,
 * and rebuilds link curves into one reused array.
 */
#include "vek_common/gui/vek_gui_expression_geometry.h"

#include <cmath>

namespace {

using vek::GuiExpressionGraph;
using vek::GuiExpressionHit;
using vek::GuiExpressionLink;
using vek::GuiExpressionNode;
using vek::Vector2;

constexpr uint32_t kMinSegments = 16;
constexpr uint32_t kMaxSegments = 2048;
constexpr double kDefaultTolerance = 6;

// The connector of the k-th port of one side of a node.
Vector2<double> vek_guiExpressionConnector(const GuiExpressionNode& p_node, bool_t p_output, uint64_t p_k)
{
    // A node at (100, 50) with width 160 has its third output (p_k 2) at (260, 146): 50 + 48 + 24
    // * 2.
    return Vector2<double>(p_node.m_x + (p_output ? p_node.m_width : 0), (p_node.m_y + 48) + 24 * double(p_k));
}

// 16 below an extent of 1 and for a NaN one, else ceil(4 sqrt(L)) within
// 16 to 2048. Only a value already within that range is converted.
uint32_t vek_guiExpressionSegmentCount(double p_extent)
{
    // Negated so that NaN, for which >= is false, also leaves here; negative values never reach
    // the root.
    if (!(p_extent >= 1)) {
        return kMinSegments;
    }
    // An extent of 400 gives 4 * 20 = 80 segments; the upper limit is reached at 262144, whose
    // root is 512.
    const double count = std::ceil(4 * std::sqrt(p_extent));
    if (count < kMinSegments) {
        return kMinSegments;
    }
    if (count >= kMaxSegments) {
        return kMaxSegments;
    }
    return static_cast<uint32_t>(count);
}

bool_t vek_guiExpressionNear(const Vector2<double>& p_a, double p_px, double p_py, double p_r2)
{
    const double dx = p_a.x - p_px;
    const double dy = p_a.y - p_py;
    return dx * dx + dy * dy <= p_r2;
}

// Whether the polyline passes within sqrt(p_r2) of (p_px, p_py).
bool_t vek_guiExpressionCurveNear(const vek::Array<Vector2<double>>& p_points, double p_px, double p_py,
                                  double p_r2)
{
    const Vector2<double>* points = p_points.m_data;
    // Starting at 1 pairs a point with its predecessor, so an empty or one-point curve hits
    // nothing.
    for (size_t k = 1; k < p_points.m_size; ++k) {
        const Vector2<double>& a = points[k - 1];
        const Vector2<double>& b = points[k];
        const double vx = b.x - a.x;
        const double vy = b.y - a.y;
        const double l = vx * vx + vy * vy;
        Vector2<double> closest = a;
        if (l != 0) {
            // From (0, 0) to (10, 0) the point (4, 3) gives s = 40 / 100 = 0.4, so the closest
            // point is (4, 0) at squared distance 9.
            const double s = ((p_px - a.x) * vx + (p_py - a.y) * vy) / l;
            if (s >= 1) {
                closest = b;
            } else if (!(s < 0)) {
                closest = Vector2<double>(a.x + s * vx, a.y + s * vy);
            }
        }
        if (vek_guiExpressionNear(closest, p_px, p_py, p_r2)) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

Vector2<double> vek_getGuiExpressionPortPosition(const GuiExpressionGraph& p_graph, uint64_t p_node, uint64_t p_port)
{
    if (p_node >= p_graph.m_nodes.m_size) {
        return Vector2<double>(0, 0);
    }
    const GuiExpressionNode& node = p_graph.m_nodes.m_data[p_node];
    if (p_port >= node.m_ports.m_size) {
        return Vector2<double>(0, 0);
    }
    const vek::GuiExpressionPort* ports = node.m_ports.m_data;
    const bool_t output = ports[p_port].m_output != 0;
    uint64_t k = 0;
    for (uint64_t j = 0; j < p_port; ++j) {
        // Only earlier ports of the same side count: with input, output, input, output, port 3
        // gets k = 1.
        k += (ports[j].m_output != 0) == output ? 1 : 0;
    }
    return vek_guiExpressionConnector(node, output, k);
}

void vek_buildGuiExpressionLinkCurve(const GuiExpressionLink& p_link, vek::Array<Vector2<double>>& p_points,
                                     double p_scale)
{
    p_points.clear();
    const double x0 = p_link.m_x0;
    const double y0 = p_link.m_y0;
    const double x1 = p_link.m_x1;
    const double y1 = p_link.m_y1;
    const double scale = p_scale > 0.01 ? p_scale : 0.01;
    // A link from (0, 0) to (200, 80) at scale 1 has extent 400, hence 80 segments and 81 points.
    const double extent = scale * (std::fabs(x1 - x0) + std::fabs(y1 - y0) + 120);
    const uint32_t n = vek_guiExpressionSegmentCount(extent);
    const double spread = 0.45 * std::fabs(x1 - x0);
    // The inner control points lie d to the right of the start and d to the left of the end; the
    // floor of 60 keeps the bend when the ends are nearly above each other.
    const double d = spread > 60 ? spread : 60;
    if (!p_points.resize(size_t(n) + 1)) {
        return;
    }
    Vector2<double>* points = p_points.getData();
    for (uint32_t i = 0; i <= n; ++i) {
        const double t = double(i) / double(n);
        const double u = 1 - t;
        const double x = u * u * u * x0 + 3 * u * u * t * (x0 + d) + 3 * u * t * t * (x1 - d) + t * t * t * x1;
        const double y = u * u * u * y0 + 3 * u * u * t * y0 + 3 * u * t * t * y1 + t * t * t * y1;
        points[i] = Vector2<double>(x, y);
    }
}

GuiExpressionHit vek_hitTestGuiExpressionGraph(const GuiExpressionGraph& p_graph, const Vector2<double>& p_point,
                                               double p_tolerance)
{
    const double r = p_tolerance > 0 && p_tolerance < 10000 ? p_tolerance : kDefaultTolerance;
    const double r2 = r * r;
    const double px = p_point.x;
    const double py = p_point.y;
    GuiExpressionHit hit;
    for (size_t i = p_graph.m_nodes.m_size; i-- > 0;) {
        const GuiExpressionNode& node = p_graph.m_nodes.m_data[i];
        // Running counts per side, indexed by output as 0 or 1. They must advance for ports that
        // miss too, or later connectors would be tested too high.
        uint64_t sideCounts[2] = {0, 0};
        for (size_t j = 0; j < node.m_ports.m_size; ++j) {
            const vek::GuiExpressionPort& port = node.m_ports.m_data[j];
            const bool_t output = port.m_output != 0;
            if (vek_guiExpressionNear(vek_guiExpressionConnector(node, output, sideCounts[output]++), px, py, r2)) {
                hit.m_kind = output ? GuiExpressionHit::kOutputPort : GuiExpressionHit::kInputPort;
                hit.m_id = node.m_id;
                hit.m_key = port.m_key;
                return hit;
            }
        }
        // The tolerance does not widen the body; its edges count as inside.
        if (node.m_x <= px && px <= node.m_x + node.m_width && node.m_y <= py && py <= node.m_y + node.m_height) {
            hit.m_kind = GuiExpressionHit::kNodeBody;
            hit.m_id = node.m_id;
            return hit;
        }
    }
    vek::Array<Vector2<double>> curve;
    for (size_t i = p_graph.m_links.m_size; i-- > 0;) {
        const GuiExpressionLink& link = p_graph.m_links.m_data[i];
        // A tolerance of 3 builds at scale 2, so a tighter test gets a finer curve.
        vek_buildGuiExpressionLinkCurve(link, curve, kDefaultTolerance / r);
        if (vek_guiExpressionCurveNear(curve, px, py, r2)) {
            hit.m_kind = GuiExpressionHit::kLink;
            hit.m_id = link.m_targetNode;
            hit.m_key = link.m_targetPort;
            return hit;
        }
    }
    return hit;
}
