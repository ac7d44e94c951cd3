// Expression graph geometry: port connectors, link curves and the hit test.
#include "vek_common/gui/vek_gui_expression_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace test_gui_expression_geometry {

namespace {

using namespace vek;

typedef Vector2<double> V2;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The byte goes to both ends of the GUID, so a copy that loses either end is noticed. guidOf(0)
// equals the zero GUID, which the hit test cases expect when nothing is hit.
GUID_t guidOf(uint8_t p_byte)
{
    GUID_t guid{};
    guid.m_bytes[0] = p_byte;
    guid.m_bytes[15] = p_byte;
    return guid;
}

GuiExpressionPort portOf(const char* p_key, bool_t p_output)
{
    GuiExpressionPort port;
    port.m_key = p_key;
    port.m_output = p_output;
    return port;
}

struct PortShape {
    const char* key;
    bool_t output;
};

// The ports are filled in before the node enters the graph. The returned reference is to the
// list's last element; the tests here ignore it and address nodes by index.
GuiExpressionNode& addNode(GuiExpressionGraph& p_graph, uint8_t p_id, double p_x, double p_y, double p_width,
                           double p_height, std::initializer_list<PortShape> p_ports = {})
{
    GuiExpressionNode node;
    node.m_id = guidOf(p_id);
    node.m_x = p_x;
    node.m_y = p_y;
    node.m_width = p_width;
    node.m_height = p_height;
    for (const PortShape& shape : p_ports) {
        node.m_ports.pushBack(portOf(shape.key, shape.output));
    }
    p_graph.m_nodes.pushBack(node);
    return p_graph.m_nodes.getData()[p_graph.m_nodes.getSize() - 1];
}

// The target matters only to the hit test, which reports it as the hit's id and key. The curve
// tests leave it at the zero GUID and an empty port.
GuiExpressionLink linkOf(double p_x0, double p_y0, double p_x1, double p_y1, uint8_t p_target = 0,
                         const char* p_port = "")
{
    GuiExpressionLink link;
    link.m_targetNode = guidOf(p_target);
    link.m_targetPort = p_port;
    link.m_x0 = p_x0;
    link.m_y0 = p_y0;
    link.m_x1 = p_x1;
    link.m_y1 = p_y1;
    return link;
}

V2 lerp(const V2& p_a, const V2& p_b, double p_t)
{
    return V2(p_a.x + (p_b.x - p_a.x) * p_t, p_a.y + (p_b.y - p_a.y) * p_t);
}

// The cubic Bezier curve of four control points at t, by repeated
// interpolation.
V2 deCasteljau(const V2& p_0, const V2& p_1, const V2& p_2, const V2& p_3, double p_t)
{
    // For the x values 0, 60, -50, 10 at t = 0.5 the first round gives 30, 5, -20, the second 17.5
    // and -7.5, and the last 5.
    const V2 a = lerp(p_0, p_1, p_t);
    const V2 b = lerp(p_1, p_2, p_t);
    const V2 c = lerp(p_2, p_3, p_t);
    return lerp(lerp(a, b, p_t), lerp(b, c, p_t), p_t);
}

std::string describe(const GuiExpressionHit& p_hit)
{
    // Printing the first byte is enough to tell the nodes apart, since guidOf puts the whole id
    // there.
    return std::to_string(p_hit.m_kind) + " node " + std::to_string(p_hit.m_id.m_bytes[0]) + " key \"" +
           p_hit.m_key.getData() + "\"";
}

}  // namespace

TEST(GuiExpressionGeometry, PortsSitOnTheirSideCountedPerSide)
{
    GuiExpressionGraph graph;
    // Inputs sit on the left edge, x = 100, outputs on the right, x = 300. The first of each side
    // is 48 below the top and each further one 24 lower: "c" has index 3 but is the third input,
    // so y = 50 + 48 + 2 * 24 = 146.
    addNode(graph, 1, 100, 50, 200, 120, {{"a", 0}, {"b", 0}, {"o", 1}, {"c", 0}, {"p", 1}});
    addNode(graph, 2, -10, 0, 40, 40);
    struct Case {
        uint64_t node;
        uint64_t port;
        V2 position;
    };
    // A node or port index out of range gives (0, 0), the largest uint64_t included. That is also
    // a possible real position, so the result alone does not reveal a bad index.
    const Case cases[] = {
        {0, 0, V2(100, 98)},  {0, 1, V2(100, 122)}, {0, 2, V2(300, 98)}, {0, 3, V2(100, 146)},
        {0, 4, V2(300, 122)}, {0, 5, V2(0, 0)},     {1, 0, V2(0, 0)},    {2, 0, V2(0, 0)},
        {~uint64_t(0), 0, V2(0, 0)},
    };
    for (const Case& c : cases) {
        const V2 position = vek_getGuiExpressionPortPosition(graph, c.node, c.port);
        EXPECT_EQ(position.x, c.position.x) << c.node << "/" << c.port;
        EXPECT_EQ(position.y, c.position.y) << c.node << "/" << c.port;
    }
}

TEST(GuiExpressionGeometry, CurveSegmentsFollowExtentAndScale)
{
    struct Case {
        const char* what;
        GuiExpressionLink link;
        double scale;
        size_t segments;
        double d;  // the control points' horizontal offset
    };
    // The counts follow 4 * sqrt((|dx| + |dy| + 120) * scale), rounded up and kept within 16 to
    // 2048: the wide link has 4 * sqrt(460) = 85.8, so 86. The offset d is 0.45 * |dx| but at
    // least 60.
    const Case cases[] = {
        {"short link, scale 1", linkOf(0, 0, 10, 0), 1, 46, 60},
        {"wide link", linkOf(0, 0, 300, 40), 1, 86, 135},
        {"backwards link", linkOf(200, 0, 0, 100), 1, 82, 90},
        {"raised to 16", linkOf(0, 0, 0, 0), 0.1, 16, 60},
        {"scale 0.001 counts as 0.01", linkOf(0, 0, 10, 0), 0.001, 16, 60},
        {"scale 0 counts as 0.01", linkOf(0, 0, 2000, 0), 0, 19, 900},
        {"NaN scale counts as 0.01", linkOf(0, 0, 2000, 0), kNaN, 19, 900},
        {"4 sqrt(L) just at 2048", linkOf(0, 0, 262024, 0), 1, 2048, 0.45 * 262024},
        {"long link at a large scale", linkOf(0, 0, 1e6, 5e5), 1000, 2048, 4.5e5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Array<V2> points;
        // A leftover point in the array: the builder must replace the contents, or the size would
        // be one too large.
        points.pushBack(V2(-1, -1));
        vek_buildGuiExpressionLinkCurve(c.link, points, c.scale);
        ASSERT_EQ(points.getSize(), c.segments + 1);
        const GuiExpressionLink& l = c.link;
        const V2 p0(l.m_x0, l.m_y0);
        // The control points leave the start to the right and reach the end from the left, even
        // for a backwards link: from x = 200 to 0 with d = 90 they lie at 290 and -90.
        const V2 p1(l.m_x0 + c.d, l.m_y0);
        const V2 p2(l.m_x1 - c.d, l.m_y1);
        const V2 p3(l.m_x1, l.m_y1);
        // Rounding errors grow with the coordinates, so the tolerance grows with the link's
        // extent: 1.1e-8 for the link of length 10.
        const double tolerance = 1e-9 * (1 + std::fabs(l.m_x1 - l.m_x0) + std::fabs(l.m_y1 - l.m_y0));
        for (size_t i = 0; i <= c.segments; ++i) {
            const V2 expected = deCasteljau(p0, p1, p2, p3, double(i) / double(c.segments));
            ASSERT_NEAR(points.getData()[i].x, expected.x, tolerance) << i;
            ASSERT_NEAR(points.getData()[i].y, expected.y, tolerance) << i;
        }
        // These are compared exactly, not within the tolerance, so that a curve ends precisely on
        // its connector.
        EXPECT_EQ(points.getData()[0].x, l.m_x0);
        EXPECT_EQ(points.getData()[c.segments].x, l.m_x1);
        EXPECT_EQ(points.getData()[c.segments].y, l.m_y1);
    }
}

// A NaN extent would make the segment count a NaN converted to an integer;
// an infinite one is clamped like any long link.
TEST(GuiExpressionGeometry, CurveOfNaNOrInfiniteExtent)
{
    struct Case {
        const char* what;
        GuiExpressionLink link;
        double scale;
        size_t points;
    };
    // 17 and 2049 points are the smallest and largest segment counts plus one. The largest scale
    // belongs with the infinite ones because multiplying it by the extent overflows to infinity.
    const Case cases[] = {
        {"NaN end", linkOf(0, 0, kNaN, 0), 1, 17},
        {"NaN start y", linkOf(0, kNaN, 10, 0), 1, 17},
        {"infinite end", linkOf(0, 0, kInf, 0), 1, 2049},
        {"infinite start y", linkOf(0, -kInf, 10, 0), 1, 2049},
        {"infinite scale", linkOf(0, 0, 10, 0), kInf, 2049},
        {"largest scale", linkOf(0, 0, 10, 0), std::numeric_limits<double>::max(), 2049},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Array<V2> points;
        vek_buildGuiExpressionLinkCurve(c.link, points, c.scale);
        // Only the size is checked, as points computed from NaN or infinite ends have no useful
        // expected value.
        EXPECT_EQ(points.getSize(), c.points);
    }
}

TEST(GuiExpressionGeometry, HitTestOrder)
{
    GuiExpressionGraph graph;
    // 1: a wide body under node 2's output connector (250, 48).
    addNode(graph, 1, 200, 0, 200, 200, {{"in1", 0}});
    addNode(graph, 2, 100, 0, 150, 40, {{"out2", 1}});
    // 3: over the straight link from (500, 500) to (800, 500).
    addNode(graph, 3, 620, 480, 60, 40);
    graph.m_links.pushBack(linkOf(500, 500, 800, 500, 7, "under"));
    // Two links on the same curve, so that only their order in the list can decide which one is
    // hit.
    graph.m_links.pushBack(linkOf(500, 300, 700, 340, 8, "lower"));
    graph.m_links.pushBack(linkOf(500, 300, 700, 340, 9, "upper"));
    struct Case {
        const char* what;
        V2 point;
        int32_t kind;
        uint8_t id;
        const char* key;
    };
    // Kinds: 0 nothing, 1 body, 2 input, 3 output, 4 link. Edges belong to the body, so x = 400
    // hits and 400.01 does not. The point 3 below the link's middle at (600, 320) is within the
    // tolerance of 6; the one 10 below is about 9.4 from the curve and misses.
    const Case cases[] = {
        {"a port over an earlier node's body", V2(252, 48), 3, 2, "out2"},
        {"a port before its own body", V2(203, 46), 2, 1, "in1"},
        {"the body elsewhere", V2(300, 150), 1, 1, ""},
        {"right edge", V2(400, 150), 1, 1, ""},
        {"bottom right corner", V2(400, 200), 1, 1, ""},
        {"past the right edge", V2(400.01, 150), 0, 0, ""},
        {"a node over a link", V2(650, 500), 1, 3, ""},
        {"the link beside the node", V2(560, 502), 4, 7, "under"},
        {"near a link's middle, the later one", V2(600, 323), 4, 9, "upper"},
        {"beside a link's middle", V2(600, 330), 0, 0, ""},
        {"NaN point", V2(kNaN, 150), 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GuiExpressionHit hit = vek_hitTestGuiExpressionGraph(graph, c.point, 6);
        EXPECT_EQ(hit.m_kind, c.kind) << describe(hit);
        EXPECT_TRUE(hit.m_id == guidOf(c.id)) << describe(hit);
        EXPECT_STREQ(hit.m_key.getData(), c.key);
    }

    const GuiExpressionHit none = vek_hitTestGuiExpressionGraph(GuiExpressionGraph(), V2(0, 0), 6);
    EXPECT_EQ(none.m_kind, 0);
    EXPECT_TRUE(none.m_id == GUID_t{});
}

TEST(GuiExpressionGeometry, HitTestTolerance)
{
    // One input connector at (0, 48); the points lie left of it, off the body.
    GuiExpressionGraph graph;
    addNode(graph, 5, 0, 0, 100, 100, {{"in", 0}});
    struct Case {
        double tolerance;
        double distance;
        bool hit;
    };
    // Tolerances of 0, below 0, from 10000 up or NaN act like 6: distance 5 hits and 7 misses.
    // Values in between are used as given, up to 9999.5, and a distance equal to the tolerance
    // still hits.
    const Case cases[] = {
        {0, 5, true},      {0, 7, false},      {-1, 5, true},    {-1, 7, false},
        {10000, 5, true},  {10000, 7, false},  {kNaN, 5, true},  {kNaN, 7, false},
        {-kInf, 5, true},  {kInf, 7, false},   {9999.5, 7, true}, {9999.5, 9999, true},
        {4, 5, false},     {4, 4, true},       {6, 6, true},     {6, 6.01, false},
    };
    for (const Case& c : cases) {
        // The point is level with the connector, so its distance is just the x offset, and being
        // left of the body it cannot hit kind 1 instead.
        const GuiExpressionHit hit = vek_hitTestGuiExpressionGraph(graph, V2(-c.distance, 48), c.tolerance);
        EXPECT_EQ(hit.m_kind, c.hit ? 2 : 0) << c.tolerance << " at " << c.distance;
    }
}

}  // namespace test_gui_expression_geometry
