// The laid-out expression node graph that the expression node view hands to
// the GUI drawing: nodes with their ports, the links between ports, the
// drawing's selection and the hit test's result.
#ifndef VEK_COMMON_GUI_VEK_GUI_EXPRESSION_GRAPH_H
#define VEK_COMMON_GUI_VEK_GUI_EXPRESSION_GRAPH_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/gui/vek_gui_expression_port.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// Preview kinds of a node (the same values as GuiMaterialNodePreview's kind).
constexpr int32_t kGuiExpressionPreviewNone = 0;
constexpr int32_t kGuiExpressionPreviewColor = 1;
constexpr int32_t kGuiExpressionPreviewImage = 2;

// One node, in view coordinates with y downwards. The id comes first.
class GuiExpressionNode {
public:
    GUID_t m_id{};
    String m_title;
    String m_message;  // shown at the node's foot when not empty
    // The bounds: position, then size.
    double m_x = 0;
    double m_y = 0;
    double m_width = 0;
    double m_height = 0;
    Array<GuiExpressionPort> m_ports;  // inputs and outputs mixed, in display order
    // The preview part: kind (kGuiExpressionPreview*; other values draw an
    // empty box), colour for kind 1, texture and its sub-image for kind 2.
    int32_t m_previewKind = kGuiExpressionPreviewNone;
    ColorRGBA<float> m_previewColor;
    GUID_t m_previewImage{};
    uint32_t m_previewSubImageID = 0;
};

// A link from an output port to an input port, identified by its input end
// (an input has at most one source). The curve's start sits at the output
// connector, its end at the input connector.
class GuiExpressionLink {
public:
    GUID_t m_sourceNode{};  // the node at the output end
    GUID_t m_targetNode{};  // the node at the input end
    String m_targetPort;  // the input port's key
    String m_error;  // not empty: the link is faulty
    double m_x0 = 0;
    double m_y0 = 0;
    double m_x1 = 0;
    double m_y1 = 0;
};

// Nodes and links, each in drawing order (later ones on top).
class GuiExpressionGraph {
public:
    Array<GuiExpressionNode> m_nodes;
    Array<GuiExpressionLink> m_links;
};

// What the drawing highlights. Its kinds differ from GuiExpressionHit's.
class GuiExpressionSelection {
public:
    static constexpr int32_t kNothing = 0;
    static constexpr int32_t kPort = 4;  // any other value but 0: a node

    int32_t m_kind = kNothing;
    GUID_t m_node{};
    String m_port;  // kPort: the port's key
};

// What lies at a point of the view.
class GuiExpressionHit {
public:
    static constexpr int32_t kNothing = 0;
    static constexpr int32_t kNodeBody = 1;
    static constexpr int32_t kInputPort = 2;
    static constexpr int32_t kOutputPort = 3;
    static constexpr int32_t kLink = 4;

    int32_t m_kind = kNothing;
    GUID_t m_id{};  // the node's id; for kLink the link's input node; zero for kNothing
    String m_key;  // the port's key; for kLink the link's input port key; empty otherwise
};

}  // namespace vek

#endif
