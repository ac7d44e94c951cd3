// One input or output port of a node in an expression node graph.
#ifndef VEK_COMMON_GUI_VEK_GUI_EXPRESSION_PORT_H
#define VEK_COMMON_GUI_VEK_GUI_EXPRESSION_PORT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// Fields "key", "label", "type" (strings), "output" (boolean), "sourceNode"
// (the GUID as its 36-character text, also for the zero GUID) and
// "sourcePort", all written as simple values. A default port has empty
// strings, output false and the zero GUID.
class GuiExpressionPort {
public:
    // Reads the six fields in order; false at the first failing read, the
    // fields read before it keep their new values. An empty "sourceNode"
    // text keeps the GUID; any other text that is not a whole GUID fails
    // the read with a warning and keeps it too.
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    // Binary encodings: one pass; text encodings: the six fields in the
    // attribute pass, nothing in the element pass. The header pass declares
    // them. False at the first failing call.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const;

    // "GuiExpressionPort".
    static const String& getClassNameStatic();

    String m_key;  // identifier of the port within its node
    String m_label;  // text shown for the port
    String m_type;  // the port's type name
    bool_t m_output = 0;  // 1 for an output port, 0 for an input
    GUID_t m_sourceNode{};  // input: the node that feeds it; zero for none
    String m_sourcePort;  // input: the key of the feeding node's output port
};

}  // namespace vek

#endif
