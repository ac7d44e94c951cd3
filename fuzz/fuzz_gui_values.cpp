// GUI value types from arbitrary bytes: an expression port read in each
// encoding as the member "value", written again in the same encoding and
// read back equal (but for strings the encoding cannot keep, see isKeptString);
// and the expression graph geometry on arbitrary doubles.
//
// Byte 0: bit 2 clear: bits 0-1 the encoding (raw, vbf, xml, json), the
// rest the stream. Bit 2 set: the rest is a graph, read front to back:
// a node count (byte % 9) and per node an id byte, x, y, width, height
// (doubles as their 8 bytes), a port count (byte % 9) and a byte of output
// flags (bit j: port j); a link count (byte % 5) and per link a target id
// byte and x0, y0, x1, y1; then the point, the tolerance and a curve scale.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_value_records.h"
#include "fuzz_reader.h"
#include "vek_common/gui/vek_gui_expression_geometry.h"
#include "vek_common/gui/vek_gui_expression_port.h"

namespace {

using vek::GuiExpressionGraph;
using vek::GuiExpressionHit;
using vek::GuiExpressionPort;
using vek_fuzz::check;

bool samePorts(const GuiExpressionPort& p_a, const GuiExpressionPort& p_b, uint8_t p_encoding)
{
    const vek::String GuiExpressionPort::*strings[] = {&GuiExpressionPort::m_key, &GuiExpressionPort::m_label,
                                                       &GuiExpressionPort::m_type, &GuiExpressionPort::m_sourcePort};
    for (const vek::String GuiExpressionPort::*text : strings) {
        if (vek_fuzz::isKeptString(p_a.*text, p_encoding) && p_a.*text != p_b.*text) {
            return false;
        }
    }
    return p_a.m_output == p_b.m_output && p_a.m_sourceNode == p_b.m_sourceNode;
}

void readWriteAndReread(uint8_t p_encoding, const uint8_t* p_data, size_t p_size)
{
    GuiExpressionPort port;
    if (!vek_fuzz::readValueRecord(p_encoding, p_data, p_size, port)) {
        return;
    }
    const std::vector<uint8_t> written = vek_fuzz::writeValueRecord(p_encoding, port);
    GuiExpressionPort reread;
    check(vek_fuzz::readValueRecord(p_encoding, written.data(), written.size(), reread));
    check(samePorts(port, reread, p_encoding));
}

double readDouble(vek_fuzz::Reader& p_reader)
{
    const uint64_t bits = uint64_t(p_reader.u32()) | (uint64_t(p_reader.u32()) << 32);
    double value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

GUID_t guidOf(uint8_t p_byte)
{
    GUID_t guid{};
    guid.m_bytes[0] = p_byte;
    return guid;
}

GuiExpressionGraph readGraph(vek_fuzz::Reader& p_reader)
{
    GuiExpressionGraph graph;
    const uint8_t nodeCount = p_reader.byte() % 9;
    for (uint8_t i = 0; i < nodeCount; ++i) {
        vek::GuiExpressionNode node;
        node.m_id = guidOf(p_reader.byte());
        node.m_x = readDouble(p_reader);
        node.m_y = readDouble(p_reader);
        node.m_width = readDouble(p_reader);
        node.m_height = readDouble(p_reader);
        const uint8_t portCount = p_reader.byte() % 9;
        const uint8_t outputs = p_reader.byte();
        for (uint8_t j = 0; j < portCount; ++j) {
            GuiExpressionPort port;
            port.m_key = vek::String(j % 2 == 0 ? "a" : "b");
            port.m_output = (outputs >> j) & 1;
            node.m_ports.pushBack(port);
        }
        graph.m_nodes.pushBack(node);
    }
    const uint8_t linkCount = p_reader.byte() % 5;
    for (uint8_t i = 0; i < linkCount; ++i) {
        vek::GuiExpressionLink link;
        link.m_targetNode = guidOf(p_reader.byte());
        link.m_targetPort = vek::String("in");
        link.m_x0 = readDouble(p_reader);
        link.m_y0 = readDouble(p_reader);
        link.m_x1 = readDouble(p_reader);
        link.m_y1 = readDouble(p_reader);
        graph.m_links.pushBack(link);
    }
    return graph;
}

bool hasNode(const GuiExpressionGraph& p_graph, const GUID_t& p_id)
{
    for (size_t i = 0; i < p_graph.m_nodes.m_size; ++i) {
        if (p_graph.m_nodes.m_data[i].m_id == p_id) {
            return true;
        }
    }
    return false;
}

bool hasLinkTarget(const GuiExpressionGraph& p_graph, const GUID_t& p_id)
{
    for (size_t i = 0; i < p_graph.m_links.m_size; ++i) {
        if (p_graph.m_links.m_data[i].m_targetNode == p_id) {
            return true;
        }
    }
    return false;
}

void runGeometry(const uint8_t* p_data, size_t p_size)
{
    vek_fuzz::Reader reader(p_data, p_size);
    const GuiExpressionGraph graph = readGraph(reader);
    const double px = readDouble(reader);
    const double py = readDouble(reader);
    const double tolerance = readDouble(reader);
    const double scale = readDouble(reader);

    for (uint64_t i = 0; i <= graph.m_nodes.m_size; ++i) {
        const size_t ports = i < graph.m_nodes.m_size ? graph.m_nodes.m_data[i].m_ports.m_size : 0;
        for (uint64_t j = 0; j <= ports; ++j) {
            const vek::Vector2<double> position = vek_getGuiExpressionPortPosition(graph, i, j);
            if (j == ports) {
                check(position.x == 0 && position.y == 0);
            }
        }
    }

    vek::Array<vek::Vector2<double>> points;
    for (size_t i = 0; i < graph.m_links.m_size; ++i) {
        vek_buildGuiExpressionLinkCurve(graph.m_links.m_data[i], points, scale);
        check(points.getSize() >= 17 && points.getSize() <= 2049);
    }

    const GuiExpressionHit hit = vek_hitTestGuiExpressionGraph(graph, vek::Vector2<double>(px, py), tolerance);
    switch (hit.m_kind) {
        case GuiExpressionHit::kNothing:
            check(hit.m_id == GUID_t{} && hit.m_key.isEmpty());
            break;
        case GuiExpressionHit::kNodeBody:
            check(hasNode(graph, hit.m_id) && hit.m_key.isEmpty());
            break;
        case GuiExpressionHit::kInputPort:
        case GuiExpressionHit::kOutputPort:
            check(hasNode(graph, hit.m_id) && !hit.m_key.isEmpty());
            break;
        case GuiExpressionHit::kLink:
            check(hasLinkTarget(graph, hit.m_id) && hit.m_key == vek::String("in"));
            break;
        default:
            check(false);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietCore s_core;
    if (p_size == 0) {
        return 0;
    }
    const uint8_t choice = p_data[0];
    if ((choice & 4) == 0) {
        readWriteAndReread(choice & 3, p_data + 1, p_size - 1);
    } else {
        runGeometry(p_data + 1, p_size - 1);
    }
    return 0;
}
