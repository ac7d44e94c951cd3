// The node graph of an expression node view in its item's area: the
// background grid, the links (culled, faulty ones dashed, the selection's
// highlighted) and the nodes with header, ports, message and preview as
// children of the item's visual.
#include "vek_graphics/engines/vek_graphics_engine.h"

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/gui/vek_gui_expression_geometry.h"
#include "vek_common/gui/vek_gui_expression_graph.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/gui_widgets/vek_i_expression_node_view_widget.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_graphics/engines/vek_gui_item_engine_steps.h"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

// Ancestors looked at above the start of the widget search.
constexpr uint32_t kWidgetSearchSteps = 127;
// At zoom 1 the grid lines lie 32 units apart. The drawn step is 32 times the zoom, doubled until
// it reaches kGridMinimum, so a small zoom gives a coarser grid instead of lines packed together.
constexpr float kGridCell = 32.0f;
constexpr float kGridMinimum = 16.0f;
// A link's box for culling is widened by a reach in graph units: 45 % of the horizontal distance
// between its ends, but at least 60. Ends 100 apart give 60, ends 400 apart give 180.
constexpr double kLinkReach = 60.0;
constexpr double kLinkReachFactor = 0.45;
constexpr float kHeaderHeight = 30.0f;
constexpr float kMessageHeight = 24.0f;
constexpr float kPortLabelHeight = 20.0f;
constexpr float kPortDot = 10.0f;
// A link's segments go straight from point to point on every device (at a
// skew of 0 some draw a line as a stepped connector).
constexpr double kStraightSkew = 100.0;

// What the drawing reads of the view.
struct GraphView {
    // Both pointers lead into the widget itself and own nothing, so they hold only as long as the
    // drawing keeps its reference to the widget.
    const GuiExpressionGraph* m_graph = nullptr;
    const GuiExpressionSelection* m_selection = nullptr;
    GuiExpressionViewOffset m_offset;
    float m_zoom = 1.0f;
};

// Fills p_view when the widget is a node view of precision T. On failure p_view is left as it was,
// so the caller can try float and then double on the same object.
template <typename T>
bool readView(IObject* p_widget, GraphView& p_view)
{
    IExpressionNodeViewWidget<T>* widget = dynamic_cast<IExpressionNodeViewWidget<T>*>(p_widget);
    if (widget == nullptr) {
        return false;
    }
    p_view.m_graph = &widget->getExpressionGraph();
    p_view.m_selection = &widget->getExpressionSelection();
    p_view.m_offset = widget->getViewOffset();
    p_view.m_zoom = widget->getZoom();
    return true;
}

// The nearest expression node view from p_start up (p_start's reference
// is the search's), with a reference for the caller; null, with every
// reference taken released, when none is among p_start and its first 127
// ancestors.
ITreeNodeListOfObjects* findGraphWidget(ITreeNodeListOfObjects* p_start)
{
    ITreeNodeListOfObjects* current = p_start;
    uint32_t steps = 0;
    while (current != nullptr &&
           !current->findClassGUID(IExpressionNodeViewWidget<float>::getClassGUIDStatic())) {
        // The parent is fetched before the child is released, because the child may not outlive
        // its release. The reference that comes with the parent then becomes the one the next
        // round releases or the function returns.
        ITreeNodeListOfObjects* parent = current->getParent(1);
        current->release();
        current = parent;
        ++steps;
        // At 128 steps the start and 127 ancestors have been tested, so the node now held is
        // dropped untested. A null node needs no release and ends the loop by itself.
        if (current != nullptr && steps > kWidgetSearchSteps) {
            current->release();
            current = nullptr;
        }
    }
    return current;
}

// One node visual part: p_visual given p_styles and p_caption (state 0),
// drawn with p_width x p_height at p_matrix moved by (p_x, p_y).
void drawGraphPart(GraphicsEngine& p_engine, GuiItemVisual2D& p_visual, const GuiItemStateStyleSet& p_styles,
                   const GuiItemCaptionData& p_caption, const GuiTheme& p_theme, const Matrix3x3<float>& p_matrix,
                   float p_x, float p_y, float p_width, float p_height, float p_scale)
{
    // The update comes first because drawing uses the style and caption stored in the visual.
    // Position and size are in the units of p_matrix; p_scale is passed on separately and does not
    // change them.
    p_visual.update(p_styles, 0, p_caption, &p_theme);
    vek_drawGuiItemVisual2D(p_engine.m_guiItemRendering, p_visual, RectSize<float>(p_width, p_height),
                            vek_translateGuiItemMatrix(p_matrix, p_x, p_y), 1, p_scale);
}

GuiItemCaptionData plainCaption()
{
    GuiItemCaptionData caption;
    caption.reserveIcon = 0;
    return caption;
}

// Target node id to the keys of its ports that a faulty link ends at. The inner map serves as a
// set; its value is 1 throughout.
typedef HashMap<GUID_t, HashMap<String, uint8_t>> FaultyPorts;

}  // namespace

// Draws in three layers: grid, links, nodes. The link pass also gathers the faulty ports, which
// the node pass needs for its colours, so the two cannot change places. From the clip call on
// there is no early return, which keeps the clip and the widget reference balanced.
void GraphicsEngine::drawExpressionGraph(IElement* p_element, IElement* p_owner, GuiItemVisual2D* p_visual,
                                         const Matrix3x3<float>* p_matrix, const RectSize<float>* p_size,
                                         float p_scale)
{
    if (p_visual == nullptr || p_matrix == nullptr || p_size == nullptr || m_graphicsContext == nullptr) {
        return;
    }
    // The search uses up one reference to its start. The owner is therefore given an extra one,
    // while getParent(1) already comes with its own. With neither owner nor element the start
    // stays null and the search returns null.
    ITreeNodeListOfObjects* start = nullptr;
    if (p_owner != nullptr) {
        p_owner->addRef();
        start = p_owner;
    } else if (p_element != nullptr) {
        start = p_element->getParent(1);
    }
    ITreeNodeListOfObjects* widget = findGraphWidget(start);
    if (widget == nullptr) {
        return;
    }
    GraphView view;
    if (!readView<float>(widget, view) && !readView<double>(widget, view)) {
        widget->release();
        return;
    }
    const float zoom = view.m_zoom;
    const float width = p_size->width;
    const float height = p_size->height;
    // A zoom that is not positive and finite has no grid or graph units.
    if (!(zoom > 0.0f) || !std::isfinite(zoom) || !std::isfinite(width) || !std::isfinite(height) || !std::isfinite(p_scale)) {
        widget->release();
        return;
    }
    const GuiExpressionGraph& graph = *view.m_graph;
    const GuiExpressionSelection& selection = *view.m_selection;
    const float offsetX = view.m_offset.m_x;
    const float offsetY = view.m_offset.m_y;
    const Matrix3x3<float>& matrix = *p_matrix;
    const GuiTheme theme = currentGuiTheme();

    // The clip is inset by 2 units on each side and never negative: an area 300 wide gives 296,
    // one 3 wide gives 0. The same rectangle and matrix must be handed to the restore call at the
    // end.
    const Rect<float> clip(2.0f, 2.0f, std::max(width - 4.0f, 0.0f), std::max(height - 4.0f, 0.0f));
    m_graphicsContext->cmdDraw2DSetClipRect(clip, matrix);

    ColorRGBA<float> gridColor = theme.getColor(VEK_GUI_COLOR_TYPE_BORDER);
    gridColor.a *= 0.35f;
    float spacing = zoom * kGridCell;
    // At zoom 0.1 the step goes 3.2, 6.4, 12.8, 25.6 and stops. The loop ends because the zoom is
    // known to be above 0 here.
    while (spacing < kGridMinimum) {
        spacing *= 2.0f;
    }
    // A very large finite zoom can still overflow the step to infinity, and such a step has no
    // grid to draw.
    if (std::isfinite(spacing)) {
        // The remainder starts the loop within one step of the left edge however far the view has
        // moved. With a step of 32, an offset of 70 starts at 6 and an offset of -70 at -6, just
        // outside the area, so the next line falls at 26.
        for (float x = static_cast<float>(std::fmod(static_cast<double>(offsetX), static_cast<double>(spacing)));
             x < width; x += spacing) {
            m_graphicsContext->cmdDraw2DLineColor(Vector2<float>(x, 0.0f), Vector2<float>(x, height), 0.0, 0, &matrix,
                                                  nullptr, gridColor, 1.0f, 0);
        }
        for (float y = static_cast<float>(std::fmod(static_cast<double>(offsetY), static_cast<double>(spacing)));
             y < height; y += spacing) {
            m_graphicsContext->cmdDraw2DLineColor(Vector2<float>(0.0f, y), Vector2<float>(width, y), 0.0, 0, &matrix,
                                                  nullptr, gridColor, 1.0f, 0);
        }
    }

    // Moving first and scaling second puts graph point g at offset + g * zoom. Link points and
    // node positions can then be passed on in graph units.
    Matrix3x3<float> graphMatrix = vek_translateGuiItemMatrix(matrix, offsetX, offsetY);
    graphMatrix.scale(Vector2<float>(zoom, zoom));
    // The visible area in graph units, the inverse of that mapping. With an offset of 100, a zoom
    // of 2 and a width of 800, left is -50 and right is 350.
    const double left = -static_cast<double>(offsetX) / zoom;
    const double top = -static_cast<double>(offsetY) / zoom;
    const double right = left + static_cast<double>(width) / zoom;
    const double bottom = top + static_cast<double>(height) / zoom;

    FaultyPorts faulty;
    Array<Vector2<double>> points;
    for (uint64_t index = 0; index < graph.m_links.getSize(); ++index) {
        const GuiExpressionLink& link = graph.m_links.m_data[index];
        const bool broken = !link.m_error.isEmpty();
        // The port is noted before the link is culled, since a node in view can have a faulty link
        // whose own box is out of view. The contains test keeps the ports already gathered when
        // several faulty links end at one node.
        if (broken) {
            if (!faulty.contains(link.m_targetNode)) {
                faulty.insert(link.m_targetNode, HashMap<String, uint8_t>());
            }
            faulty.find(link.m_targetNode)->m_second.insert(link.m_targetPort, 1);
        }
        const double reach = std::max(kLinkReach, std::fabs(link.m_x1 - link.m_x0) * kLinkReachFactor);
        // The box reaches right from the source and left from the target, which matters for links
        // that run backwards. With x0 300 and x1 100 the reach is 90 and the box spans 10 to 390.
        // Up and down there is no margin, and a box that just touches the edge is kept.
        if (left > std::max(link.m_x0 + reach, link.m_x1) || std::min(link.m_x0, link.m_x1 - reach) > right ||
            top > std::max(link.m_y0, link.m_y1) || std::min(link.m_y0, link.m_y1) > bottom) {
            continue;
        }
        bool highlighted = false;
        // A selected port highlights the links that end at it; any other selection highlights the
        // links at both sides of the selected node.
        if (selection.m_kind == GuiExpressionSelection::kPort) {
            highlighted = selection.m_node == link.m_targetNode && selection.m_port == link.m_targetPort;
        } else if (selection.m_kind != GuiExpressionSelection::kNothing) {
            highlighted = selection.m_node == link.m_targetNode || selection.m_node == link.m_sourceNode;
        }
        // The error colour wins over the highlight, but the width below still follows the
        // highlight, so a selected faulty link is red-flagged and thick at once.
        const ColorRGBA<float>& color =
            theme.getColor(broken        ? VEK_GUI_COLOR_TYPE_PROGRESS_ERROR_FILL
                           : highlighted ? VEK_GUI_COLOR_TYPE_ACCENT
                                         : VEK_GUI_COLOR_TYPE_MUTED_TEXT);
        vek_buildGuiExpressionLinkCurve(link, points, static_cast<double>(p_scale) * zoom);
        // Each segment needs a point before it, so a curve of fewer than two points is skipped.
        if (points.getSize() < 2) {
            continue;
        }
        // The graph matrix scales by the zoom, and dividing here offsets that: at zoom 2 a width
        // of 1.5 becomes 0.75 graph units and shows as 1.5 again.
        const float lineWidth = (highlighted ? 2.5f : 1.5f) / zoom;
        for (uint64_t segment = 1; segment < points.getSize(); ++segment) {
            // Dashes come from leaving out segments in groups of three: 1 and 2 are drawn, 3 to 5
            // left out, 6 to 8 drawn. Their length therefore follows the spacing of the curve's
            // points.
            if (broken && (segment / 3) % 2 == 1) {
                continue;
            }
            const Vector2<double>& from = points.m_data[segment - 1];
            const Vector2<double>& to = points.m_data[segment];
            m_graphicsContext->cmdDraw2DLineColor(
                Vector2<float>(static_cast<float>(from.x), static_cast<float>(from.y)),
                Vector2<float>(static_cast<float>(to.x), static_cast<float>(to.y)), kStraightSkew, 0, &graphMatrix,
                nullptr, color, lineWidth, 0);
        }
    }

    const float nodeScale = p_scale * zoom;
    const GuiItemStyle& itemStyle = p_visual->getStyleState()->getStyle();
    // Counts the nodes in view and picks their child visuals. A child belongs to a place in this
    // count, not to a node, and may have shown another node last time, so its style and caption
    // are set anew on each draw.
    uint64_t drawn = 0;
    for (uint64_t nodeIndex = 0; nodeIndex < graph.m_nodes.getSize(); ++nodeIndex) {
        const GuiExpressionNode& node = graph.m_nodes.m_data[nodeIndex];
        if (left > node.m_x + node.m_width || node.m_x > right || top > node.m_y + node.m_height ||
            node.m_y > bottom) {
            continue;
        }
        GuiItemVisual2D* nodeVisual = p_visual->getChild(drawn);
        ++drawn;
        // A selected port also marks its node as selected, since the test asks only for a
        // selection with this node's id.
        const bool selected = selection.m_kind != GuiExpressionSelection::kNothing && selection.m_node == node.m_id;
        const float nodeWidth = static_cast<float>(node.m_width);
        const float nodeHeight = static_cast<float>(node.m_height);

        GuiItemStateStyleSet box;
        // The item's own style supplies the font and text colour. Its padding, minimum size and
        // focus frame are cleared so that they cannot shift or enlarge the node's parts.
        box.base = itemStyle;
        box.base.padding = vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f);
        box.base.minSize = RectSize<float>(0.0f, 0.0f);
        box.base.focusWidth = 0.0f;
        box.base.background = GuiColor(VEK_GUI_COLOR_TYPE_SURFACE_BACKGROUND);
        box.base.borderColor = GuiColor(selected ? VEK_GUI_COLOR_TYPE_ACCENT : VEK_GUI_COLOR_TYPE_BORDER);
        const float border = selected ? 2.0f : 1.0f;
        box.base.borderWidth = vek_setFloat4(border, border, border, border);
        box.base.corners = vek_setFloat4B(8.0f, 8.0f, 8.0f, 8.0f);
        GuiItemCaptionData boxCaption = plainCaption();
        boxCaption.kind = VEK_GUI_ITEM_SURFACE;
        const Matrix3x3<float> nodeMatrix =
            vek_translateGuiItemMatrix(graphMatrix, static_cast<float>(node.m_x), static_cast<float>(node.m_y));
        drawGraphPart(*this, *nodeVisual, box, boxCaption, theme, nodeMatrix, 0.0f, 0.0f, nodeWidth, nodeHeight,
                      nodeScale);

        // Starting from the box keeps the font; the border is removed so that a selected node does
        // not frame its header too. The corner radius is 7, the box's 8 less the inset of 1 at
        // which the header is placed.
        GuiItemStateStyleSet header = box;
        header.base.background = GuiColor(VEK_GUI_COLOR_TYPE_WINDOW_HEADER);
        header.base.borderWidth = vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f);
        header.base.corners = vek_setFloat4B(7.0f, 7.0f, 0.0f, 0.0f);
        header.base.padding = vek_setFloat4(10.0f, 2.0f, 10.0f, 2.0f);
        GuiItemCaptionData title = plainCaption();
        title.text = node.m_title;
        drawGraphPart(*this, *nodeVisual->getChild(0), header, title, theme, nodeMatrix, 1.0f, 1.0f,
                      nodeWidth - 2.0f, kHeaderHeight, nodeScale);

        bool inputs = false;
        bool outputs = false;
        for (uint64_t port = 0; port < node.m_ports.getSize(); ++port) {
            (node.m_ports.m_data[port].m_output ? outputs : inputs) = true;
        }
        // A node with both kinds of port splits its width between them; with one kind the labels
        // get the full width.
        const bool mixed = inputs && outputs;
        auto nodeFaults = faulty.find(node.m_id);
        const HashMap<String, uint8_t>* faultySet = nodeFaults != faulty.end() ? &nodeFaults->m_second : nullptr;
        // Children run in a fixed order: 0 is the header, port p has its label at 1 + 2p and its
        // dot at 2 + 2p, then come the message and the preview if present. Port 2 thus uses 5 and
        // 6.
        uint64_t child = 1;
        for (uint64_t portIndex = 0; portIndex < node.m_ports.getSize(); ++portIndex) {
            const GuiExpressionPort& port = node.m_ports.m_data[portIndex];
            const Vector2<double> position = vek_getGuiExpressionPortPosition(graph, nodeIndex, portIndex);
            // The port position is in graph units, so the node's y is taken off to suit
            // nodeMatrix. Only y is used; the side follows from m_output.
            const float portY = static_cast<float>(position.y - node.m_y);
            const bool portFaulty = faultySet != nullptr && faultySet->contains(port.m_key);
            const bool portSelected = selected && selection.m_port == port.m_key;

            GuiItemStateStyleSet label = box;
            label.base.background = GuiColor(0.0f, 0.0f, 0.0f, 0.0f);
            label.base.borderWidth = vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f);
            label.base.corners = vek_setFloat4B(0.0f, 0.0f, 0.0f, 0.0f);
            label.base.font.size = std::max(box.base.font.size - 1.0f, 10.0f);
            label.base.foreground = GuiColor(portFaulty     ? VEK_GUI_COLOR_TYPE_PROGRESS_ERROR_FILL
                                             : portSelected ? VEK_GUI_COLOR_TYPE_ACCENT
                                                            : VEK_GUI_COLOR_TYPE_TEXT);
            label.base.padding = vek_setFloat4(4.0f, 0.0f, 4.0f, 0.0f);
            GuiItemCaptionData labelCaption = plainCaption();
            labelCaption.captionAtEnd = port.m_output;
            labelCaption.text = port.m_label.isEmpty() ? port.m_key : port.m_label;
            if (!port.m_type.isEmpty()) {
                labelCaption.text += " : ";
                labelCaption.text += port.m_type;
            }
            // In a mixed node 200 wide, inputs span 9 to 97 and outputs 100 to 188. With one kind
            // of port the label spans 9 to 191.
            const float labelX = mixed && port.m_output ? nodeWidth * 0.5f : 9.0f;
            const float labelWidth = mixed ? nodeWidth * 0.5f - 12.0f : nodeWidth - 18.0f;
            drawGraphPart(*this, *nodeVisual->getChild(child), label, labelCaption, theme, nodeMatrix, labelX,
                          portY - kPortLabelHeight * 0.5f, labelWidth, kPortLabelHeight, nodeScale);

            GuiItemStateStyleSet dot = box;
            dot.base.background = GuiColor(portFaulty                 ? VEK_GUI_COLOR_TYPE_PROGRESS_ERROR_FILL
                                           : port.m_type == "color" ? VEK_GUI_COLOR_TYPE_PROGRESS_PAUSED_FILL
                                                                      : VEK_GUI_COLOR_TYPE_ACCENT);
            dot.base.borderWidth = vek_setFloat4(1.0f, 1.0f, 1.0f, 1.0f);
            dot.base.corners = vek_setFloat4B(5.0f, 5.0f, 5.0f, 5.0f);
            dot.base.borderColor = GuiColor(portSelected ? VEK_GUI_COLOR_TYPE_SELECTED_TEXT : VEK_GUI_COLOR_TYPE_BORDER);
            // The dot is centred on the node's edge, so half of it sticks out: an input's starts
            // at x -5, an output's at the width less 5. Corners of 5 on a side of 10 make it
            // round.
            drawGraphPart(*this, *nodeVisual->getChild(child + 1), dot, boxCaption, theme, nodeMatrix,
                          port.m_output ? nodeWidth - kPortDot * 0.5f : -kPortDot * 0.5f, portY - kPortDot * 0.5f,
                          kPortDot, kPortDot, nodeScale);
            child += 2;
        }
        if (!node.m_message.isEmpty()) {
            // The header's style brings the text padding and the missing border. The strip takes
            // the bottom 24 units: in a node 120 high it starts at 96.
            GuiItemStateStyleSet message = header;
            message.base.background = GuiColor(0.0f, 0.0f, 0.0f, 0.0f);
            message.base.foreground = GuiColor(VEK_GUI_COLOR_TYPE_PROGRESS_ERROR_FILL);
            message.base.font.size = 12.0f;
            GuiItemCaptionData messageCaption = title;
            messageCaption.text = node.m_message;
            drawGraphPart(*this, *nodeVisual->getChild(child), message, messageCaption, theme, nodeMatrix, 0.0f,
                          nodeHeight - kMessageHeight, nodeWidth, kMessageHeight, nodeScale);
            ++child;
        }
        if (node.m_previewKind != kGuiExpressionPreviewNone) {
            // The preview places itself at the node: it is given the graph's matrix.
            drawExpressionNodePreview(node, nodeVisual->getChild(child), box, &graphMatrix, nodeScale);
            ++child;
        }
        // Drops parts left over from an earlier use of this child, such as a node with more ports.
        // A node with two ports, no message and no preview keeps 5 children.
        nodeVisual->truncateChildren(child);
    }
    p_visual->truncateChildren(drawn);
    m_graphicsContext->cmdDraw2DRestoreClipRect(clip, matrix);
    // The release comes last because graph and selection refer into the widget up to here.
    widget->release();
}

}  // namespace vek
