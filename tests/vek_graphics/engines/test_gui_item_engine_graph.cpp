// The engine's drawing of an expression graph item over a view double: the
// search for the view, the grid spacing, culled and dashed links and their
// highlight, port rows, node children and previews.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vek_common/gui/vek_gui_color_type_enum.h"
#include "vek_common/gui/vek_gui_expression_geometry.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/gui_widgets/vek_test_gui_widget_doubles.h"
#include "vek_graphics/engines/vek_test_item_drawing_fixture.h"

namespace test_gui_item_engine_graph {

using namespace vek;
using namespace vek_test;

namespace {

// An expression node view answering the graph the test gives it.
class GraphViewDouble : public vek_test_gui_widgets::RecordingExpressionNodeViewWidget<float> {
public:
    const GuiExpressionGraph& getExpressionGraph() const override { return m_graph; }
    const GuiExpressionSelection& getExpressionSelection() const override { return m_selection; }
    GuiExpressionViewOffset getViewOffset() const override { return m_offset; }
    float getZoom() const override { return m_zoom; }
    bool_t findClassGUID(const GUID_t& p_guid) const override
    {
        return p_guid == IExpressionNodeViewWidget<float>::getClassGUIDStatic();
    }
    // The top of every chain.
    ITreeNodeListOfObjects* getParent(uint32_t p_level) override
    {
        (void)p_level;
        return nullptr;
    }

    GuiExpressionGraph m_graph;
    GuiExpressionSelection m_selection;
    GuiExpressionViewOffset m_offset;
    float m_zoom = 1.0f;
};

GUID_t nodeGUID(uint8_t p_byte)
{
    GUID_t guid{};
    reinterpret_cast<uint8_t*>(&guid)[0] = p_byte;
    reinterpret_cast<uint8_t*>(&guid)[7] = 0x33;
    return guid;
}

GuiExpressionLink link(uint8_t p_source, uint8_t p_target, const char* p_port, double p_x0, double p_y0,
                       double p_x1, double p_y1, const char* p_error = "")
{
    GuiExpressionLink link;
    link.m_sourceNode = nodeGUID(p_source);
    link.m_targetNode = nodeGUID(p_target);
    link.m_targetPort = p_port;
    link.m_error = p_error;
    link.m_x0 = p_x0;
    link.m_y0 = p_y0;
    link.m_x1 = p_x1;
    link.m_y1 = p_y1;
    return link;
}

GuiExpressionPort port(const char* p_key, bool p_output, const char* p_type = "")
{
    GuiExpressionPort port;
    port.m_key = p_key;
    port.m_output = p_output;
    port.m_type = p_type;
    return port;
}

bool near(float p_a, float p_b)
{
    return std::fabs(p_a - p_b) < 1e-3f;
}

struct GraphFixture : ItemDrawingFixture {
    GraphFixture() : m_view(new GraphViewDouble()), m_item(newItem(100, 60))
    {
        m_item->getMutableItemStyle()->kind = VEK_GUI_ITEM_EXPRESSION_GRAPH;
    }
    ~GraphFixture() { m_view->release(); }

    void draw() { drawFrame(m_item, m_view); }

    // The lines of width p_width, in order.
    std::vector<ColoredDraw> lines(float p_width) const
    {
        std::vector<ColoredDraw> found;
        for (const ColoredDraw& line : m_device->m_lines) {
            if (near(line.m_thickness, p_width)) {
                found.push_back(line);
            }
        }
        return found;
    }

    GraphViewDouble* m_view;
    IItemElement2D<float>* m_item;
};

}  // namespace

// Spacing 32 x zoom, doubled while below 16; lines from the offset's
// remainder, a negative one too.
TEST(GuiItemEngineGraph, SpacesTheGridByZoom)
{
    struct Case {
        float m_zoom;
        float m_offset;
        std::vector<float> m_xs;
        std::vector<float> m_ys;
    };
    const std::vector<Case> cases = {
        {0.25f, 0, {0, 16, 32, 48, 64, 80, 96}, {0, 16, 32, 48}},
        {1, 0, {0, 32, 64, 96}, {0, 32}},
        {0.1f, 0, {0, 25.6f, 51.2f, 76.8f}, {0, 25.6f, 51.2f}},
        {1, -40, {-8, 24, 56, 88}, {-8, 24, 56}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.m_zoom << ", offset " << c.m_offset);
        GraphFixture f;
        f.m_view->m_zoom = c.m_zoom;
        f.m_view->m_offset.m_x = c.m_offset;
        f.m_view->m_offset.m_y = c.m_offset;
        f.draw();
        std::vector<float> xs;
        std::vector<float> ys;
        ColorRGBA<float> border = f.role(VEK_GUI_COLOR_TYPE_BORDER);
        for (const ColoredDraw& line : f.lines(1.0f)) {
            EXPECT_FLOAT_EQ(border.a * 0.35f, line.m_color.a);
            if (line.m_from.x == line.m_to.x) {
                EXPECT_FLOAT_EQ(0, line.m_from.y);
                EXPECT_FLOAT_EQ(60, line.m_to.y);
                xs.push_back(line.m_from.x);
            } else {
                EXPECT_FLOAT_EQ(100, line.m_to.x);
                ys.push_back(line.m_from.y);
            }
        }
        ASSERT_EQ(c.m_xs.size(), xs.size());
        for (size_t i = 0; i < xs.size(); ++i) {
            EXPECT_NEAR(c.m_xs[i], xs[i], 1e-3f);
        }
        ASSERT_EQ(c.m_ys.size(), ys.size());
        for (size_t i = 0; i < ys.size(); ++i) {
            EXPECT_NEAR(c.m_ys[i], ys[i], 1e-3f);
        }
        // The graph is clipped to the area less 2 on every side.
        size_t clips = 0;
        for (const RecordedCall& call : f.m_device->m_calls) {
            clips += std::string(call.m_name) == "cmdDraw2DSetClipRect" && near(call.m_rect.x, 2) &&
                     near(call.m_rect.y, 2) && near(call.m_rect.width, 96) && near(call.m_rect.height, 56);
        }
        EXPECT_EQ(1u, clips);
    }
}

// A faulty link is dashed: segments 1 and 2 drawn, 3 to 5 left out, 6 to 8
// drawn and so on, in the error colour; links outside the view are culled.
TEST(GuiItemEngineGraph, DashesFaultyLinksAndCullsHiddenOnes)
{
    GraphFixture f;
    const GuiExpressionLink faulty = link(1, 2, "in", 10, 20, 80, 40, "type mismatch");
    f.m_view->m_graph.m_links.pushBack(faulty);
    f.m_view->m_graph.m_links.pushBack(link(1, 2, "other", 400, 20, 480, 40));
    f.draw();

    Array<Vector2<double>> points;
    vek_buildGuiExpressionLinkCurve(faulty, points, 1.0);
    std::vector<uint64_t> expected;
    for (uint64_t segment = 1; segment < points.getSize(); ++segment) {
        if ((segment / 3) % 2 == 0) {
            expected.push_back(segment);
        }
    }
    const std::vector<ColoredDraw> drawn = f.lines(1.5f);
    ASSERT_EQ(expected.size(), drawn.size());
    EXPECT_EQ(1u, expected[0]);
    EXPECT_EQ(2u, expected[1]);
    EXPECT_EQ(6u, expected[2]);
    const ColorRGBA<float> error = f.role(VEK_GUI_COLOR_TYPE_PROGRESS_ERROR_FILL);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Vector2<double>& from = points.m_data[expected[i] - 1];
        EXPECT_TRUE(near(drawn[i].m_from.x, static_cast<float>(from.x)) &&
                    near(drawn[i].m_from.y, static_cast<float>(from.y)))
            << "segment " << expected[i];
        EXPECT_TRUE(drawn[i].m_color == error);
        // Straight from point to point on every device (a skew of 0 is a
        // stepped connector on some).
        EXPECT_EQ(100.0, drawn[i].m_skew);
    }
}

// A selected port highlights only the links ending in it; a selected node
// every link that starts or ends at it; nothing selected none.
TEST(GuiItemEngineGraph, HighlightsTheSelectionsLinks)
{
    struct Case {
        const char* m_name;
        int32_t m_kind;
        uint8_t m_node;
        const char* m_port;
        std::vector<bool> m_highlighted;
    };
    const std::vector<Case> cases = {
        {"port", GuiExpressionSelection::kPort, 2, "in1", {true, false, true}},
        {"node", 1, 1, "", {true, true, false}},
        {"target node", 7, 2, "", {true, true, true}},
        {"nothing", GuiExpressionSelection::kNothing, 2, "in1", {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        GraphFixture f;
        f.m_view->m_graph.m_links.pushBack(link(1, 2, "in1", 10, 10, 60, 30));
        f.m_view->m_graph.m_links.pushBack(link(1, 2, "in2", 10, 20, 60, 40));
        f.m_view->m_graph.m_links.pushBack(link(3, 2, "in1", 10, 30, 60, 50));
        f.m_view->m_selection.m_kind = c.m_kind;
        f.m_view->m_selection.m_node = nodeGUID(c.m_node);
        f.m_view->m_selection.m_port = c.m_port;
        f.draw();
        const ColorRGBA<float> accent = f.role(VEK_GUI_COLOR_TYPE_ACCENT);
        const ColorRGBA<float> muted = f.role(VEK_GUI_COLOR_TYPE_MUTED_TEXT);
        for (size_t index = 0; index < 3; ++index) {
            const float startY = 10.0f * static_cast<float>(index + 1);
            bool found = false;
            for (const ColoredDraw& line : f.m_device->m_lines) {
                if (near(line.m_from.x, 10) && near(line.m_from.y, startY)) {
                    found = true;
                    EXPECT_FLOAT_EQ(c.m_highlighted[index] ? 2.5f : 1.5f, line.m_thickness) << index;
                    EXPECT_TRUE(line.m_color == (c.m_highlighted[index] ? accent : muted)) << index;
                }
            }
            EXPECT_TRUE(found) << index;
        }
    }
}

// Port connectors 48 + 24 k below the node's top, counted per side; the
// node's children: header, a label and a dot per port, message, preview;
// the colours of selection and faults; a colour preview of a 40 x 30 node
// fills (3, 3, 34, 24).
TEST(GuiItemEngineGraph, LaysOutPortsAndNodeChildren)
{
    GraphFixture f;
    f.m_view->m_offset.m_x = 5;
    f.m_view->m_offset.m_y = 7;
    GuiExpressionNode node;
    node.m_id = nodeGUID(1);
    node.m_title = "Mix";
    node.m_message = "unbound";
    node.m_x = 10;
    node.m_y = 5;
    node.m_width = 40;
    node.m_height = 30;
    node.m_ports.pushBack(port("a", false));
    node.m_ports.pushBack(port("b", true, "color"));
    node.m_ports.pushBack(port("c", false));
    node.m_previewKind = kGuiExpressionPreviewColor;
    node.m_previewColor = ColorRGBA<float>(0.2f, 0.4f, 0.6f, 1.0f);
    f.m_view->m_graph.m_nodes.pushBack(node);
    f.m_view->m_graph.m_links.pushBack(link(2, 1, "a", -400, 0, -300, 0, "no source"));
    f.m_view->m_selection.m_kind = 1;
    f.m_view->m_selection.m_node = nodeGUID(1);
    f.m_view->m_selection.m_port = "c";
    f.draw();

    GuiItemVisual2D* visual = f.m_item->getItemVisual();
    ASSERT_EQ(1u, visual->getChildCount());
    GuiItemVisual2D* nodeVisual = visual->getChild(0);
    ASSERT_EQ(9u, nodeVisual->getChildCount());
    EXPECT_EQ("Mix", std::string(nodeVisual->getChild(0)->getCaptionData().text.getData()));
    EXPECT_EQ("b : color", std::string(nodeVisual->getChild(3)->getCaptionData().text.getData()));
    EXPECT_TRUE(nodeVisual->getChild(3)->getCaptionData().captionAtEnd);
    EXPECT_EQ("unbound", std::string(nodeVisual->getChild(7)->getCaptionData().text.getData()));
    EXPECT_EQ(static_cast<uint32_t>(VEK_GUI_ITEM_CHECKERBOARD), nodeVisual->getChild(8)->getCaptionData().kind);

    // The selected node's accent border of 2; the faulty port in the error
    // colour, the colour port's dot in the paused fill, the selected port's
    // label in the accent and its dot framed in the selected text colour.
    auto style = [&](uint64_t p_child) -> const GuiItemStyle& {
        return nodeVisual->getChild(p_child)->getStyleState()->getStyle();
    };
    const GuiItemStyle& box = nodeVisual->getStyleState()->getStyle();
    EXPECT_FLOAT_EQ(2, box.borderWidth.left);
    EXPECT_TRUE(box.borderColor.getColor() == f.role(VEK_GUI_COLOR_TYPE_ACCENT));
    EXPECT_TRUE(style(1).foreground.getColor() == f.role(VEK_GUI_COLOR_TYPE_PROGRESS_ERROR_FILL));
    EXPECT_TRUE(style(2).background.getColor() == f.role(VEK_GUI_COLOR_TYPE_PROGRESS_ERROR_FILL));
    EXPECT_TRUE(style(3).foreground.getColor() == f.role(VEK_GUI_COLOR_TYPE_TEXT));
    EXPECT_TRUE(style(4).background.getColor() == f.role(VEK_GUI_COLOR_TYPE_PROGRESS_PAUSED_FILL));
    EXPECT_TRUE(style(5).foreground.getColor() == f.role(VEK_GUI_COLOR_TYPE_ACCENT));
    EXPECT_TRUE(style(6).borderColor.getColor() == f.role(VEK_GUI_COLOR_TYPE_SELECTED_TEXT));
    EXPECT_TRUE(style(4).borderColor.getColor() == f.role(VEK_GUI_COLOR_TYPE_BORDER));

    // Each port dot's box is drawn 5 units before its connector.
    const float dots[3][2] = {{-5, 43}, {35, 43}, {-5, 67}};
    for (const auto& dot : dots) {
        const float x = 5 + 10 + dot[0];
        const float y = 7 + 5 + dot[1];
        bool found = false;
        for (const RecordedCall& call : f.m_device->m_calls) {
            found = found || (std::string(call.m_name) == "cmdDraw2DPathBuffer" &&
                              near(call.m_transform2D.v[6], x) && near(call.m_transform2D.v[7], y));
        }
        EXPECT_TRUE(found) << "a dot at (" << x << ", " << y << ")";
    }

    ASSERT_EQ(1u, f.m_device->m_rects.size());
    const ColoredDraw& fill = f.m_device->m_rects[0];
    EXPECT_TRUE(near(fill.m_rect.x, 3) && near(fill.m_rect.y, 3) && near(fill.m_rect.width, 34) &&
                near(fill.m_rect.height, 24));
    EXPECT_TRUE(fill.m_color == node.m_previewColor);
    EXPECT_TRUE(near(fill.m_matrix.v[6], 15) && near(fill.m_matrix.v[7], 12));
}

// The view is looked for among the owner and its first 127 ancestors; past
// them nothing is drawn, no child count changes and every reference taken
// is given back.
TEST(GuiItemEngineGraph, LooksForTheViewAmong128Objects)
{
    for (size_t chainLength : {127u, 128u}) {
        SCOPED_TRACE(::testing::Message() << chainLength << " elements below the view");
        GraphFixture f;
        GuiExpressionNode node;
        node.m_width = 20;
        node.m_height = 20;
        f.m_view->m_graph.m_nodes.pushBack(node);
        std::vector<IElement2D<float>*> chain;
        for (size_t i = 0; i < chainLength; ++i) {
            chain.push_back(vek_createObject<IElement2D<float>>());
            if (i > 0) {
                chain[i - 1]->setParent(chain[i]);
            }
        }
        chain.back()->setParent(f.m_view);
        f.m_item->getItemVisual()->getChild(2);
        const uint32_t viewCount = f.m_view->getReferenceCount();
        const uint32_t startCount = chain[0]->getReferenceCount();

        f.drawFrame(f.m_item, chain[0]);
        EXPECT_EQ(chainLength == 127 ? 1u : 3u, f.m_item->getItemVisual()->getChildCount());
        EXPECT_EQ(chainLength == 127, !f.lines(1.0f).empty());
        EXPECT_EQ(viewCount, f.m_view->getReferenceCount());
        EXPECT_EQ(startCount, chain[0]->getReferenceCount());
        for (IElement2D<float>* element : chain) {
            element->setParent(nullptr);
            element->release();
        }
    }
}

// Texture previews of two nodes share the preview material and its device
// material, each with its texture in its own attribute; a new context drops
// both.
TEST(GuiItemEngineGraph, SharesThePreviewMaterial)
{
    GraphFixture f;
    IImageTexture2D* textures[2] = {f.addSizedTexture(8, 4), f.addSizedTexture(6, 3)};
    for (int i = 0; i < 2; ++i) {
        GuiExpressionNode node;
        node.m_id = nodeGUID(static_cast<uint8_t>(i + 1));
        node.m_x = 40.0 * i;
        node.m_width = 30;
        node.m_height = 30;
        node.m_previewKind = kGuiExpressionPreviewImage;
        node.m_previewImage = textures[i]->getGUID();
        f.m_view->m_graph.m_nodes.pushBack(node);
    }
    f.draw();
    ASSERT_NE(nullptr, f.m_engine->m_previewMaterial);
    ASSERT_NE(nullptr, f.m_engine->m_previewDeviceMaterial);
    const float sizes[2][2] = {{8, 4}, {6, 3}};
    IDrawingAttribute* attributes[2] = {nullptr, nullptr};
    for (uint64_t i = 0; i < 2; ++i) {
        const GuiItemCaptionData& preview = f.m_item->getItemVisual()->getChild(i)->getChild(1)->getCaptionData();
        attributes[i] = preview.iconImage;
        ASSERT_NE(nullptr, attributes[i]);
        EXPECT_TRUE(attributes[i]->getTextureSlots().m_data[0].getGUID() == textures[i]->getGUID());
        EXPECT_EQ(f.m_engine->m_previewDeviceMaterial, attributes[i]->getMutableDeviceMaterial(0));
        EXPECT_TRUE(near(preview.iconSourceRect.width, sizes[i][0]) && near(preview.iconSourceRect.height, sizes[i][1]));
    }
    EXPECT_NE(attributes[0], attributes[1]);

    f.m_engine->setGraphicsContext(f.m_itemContext);
    EXPECT_EQ(nullptr, f.m_engine->m_previewMaterial);
    EXPECT_EQ(nullptr, f.m_engine->m_previewDeviceMaterial);
}

}  // namespace test_gui_item_engine_graph
