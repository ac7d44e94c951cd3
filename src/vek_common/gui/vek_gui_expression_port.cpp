/*
 * Reads and writes the six fields of a port under fixed names. Reading, declaring and writing take
 * those names from one table, so the three cannot disagree on spelling. The GUID travels as text,
 * converted before a write and parsed after a read. Fields go one after another, and the first
 * failing call ends the chain with false.
 */
#include "vek_common/gui/vek_gui_expression_port.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/math/vek_value_type.h"

#include <cstdint>

namespace {

// These values index the table in portField, so a new field needs its name at the same position
// there and a larger array size.
enum ExpressionPortField : uint32_t {
    kPortKey,
    kPortLabel,
    kPortType,
    kPortOutput,
    kPortSourceNode,
    kPortSourcePort,
};

// Builds the names on the first call and keeps them until the program ends, so the returned
// reference stays valid. p_field is not range-checked: it must be one of the enumerators above.
const vek::String& portField(uint32_t p_field)
{
    static const vek::String s_names[6] = {vek::String("key"),        vek::String("label"),
                                           vek::String("type"),       vek::String("output"),
                                           vek::String("sourceNode"), vek::String("sourcePort")};
    return s_names[p_field];
}

}  // namespace

namespace vek {

const String& GuiExpressionPort::getClassNameStatic()
{
    static const String s_name("GuiExpressionPort");
    return s_name;
}

bool_t GuiExpressionPort::readSerialized_This(IDeserializer* p_deserializer)
{
    // Nothing here looks at exists, so only the return values of the reads decide success.
    bool_t exists = 0;
    if (!p_deserializer->readSingleStringVariable(portField(kPortKey), exists, m_key, nullptr) ||
        !p_deserializer->readSingleStringVariable(portField(kPortLabel), exists, m_label, nullptr) ||
        !p_deserializer->readSingleStringVariable(portField(kPortType), exists, m_type, nullptr) ||
        !p_deserializer->readSingleBooleanVariable(portField(kPortOutput), exists, m_output, nullptr)) {
        return 0;
    }
    // Read into a local, so that an empty text can leave the stored GUID alone.
    String text;
    if (!p_deserializer->readSingleStringVariable(portField(kPortSourceNode), exists, text, nullptr)) {
        return 0;
    }
    // A part-parsed text would mix new and old bytes into a GUID naming no
    // node: only a whole GUID replaces the stored one.
    if (!text.isEmpty() && !vek_parseGUID(m_sourceNode, text.getData())) {
        VEK_LOG_WARN("Unable to read expression port: sourceNode \"%.64s\" is not a GUID", text.getData());
        return 0;
    }
    return p_deserializer->readSingleStringVariable(portField(kPortSourcePort), exists, m_sourcePort, nullptr);
}

bool_t GuiExpressionPort::writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
{
    return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
}

bool_t GuiExpressionPort::writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass,
                                               bool_t p_headerPass, bool_t& p_flag) const
{
    // Every field is a simple value: nothing goes in a text encoding's
    // element pass, and the fields are declared once.
    if (!p_attributesPass && !p_serializer->isBinaryFormat()) {
        // A skipped pass is not a failure, hence 1. Binary encodings go on whatever
        // p_attributesPass is, so running both passes on one would write the fields twice.
        return 1;
    }
    const String sourceNode = vek_convertGUIDToString(m_sourceNode);
    const bool_t output = m_output;
    // Same names, types and order as the value calls below and the reads above; change all three
    // lists together.
    if (p_headerPass) {
        return p_serializer->writeHeaderSingleStringVariable(portField(kPortKey), m_key, p_flag) &&
               p_serializer->writeHeaderSingleStringVariable(portField(kPortLabel), m_label, p_flag) &&
               p_serializer->writeHeaderSingleStringVariable(portField(kPortType), m_type, p_flag) &&
               p_serializer->writeHeaderSingleBooleanVariable(portField(kPortOutput), output, p_flag) &&
               p_serializer->writeHeaderSingleStringVariable(portField(kPortSourceNode), sourceNode, p_flag) &&
               p_serializer->writeHeaderSingleStringVariable(portField(kPortSourcePort), m_sourcePort, p_flag);
    }
    return p_serializer->writeSingleStringVariable(portField(kPortKey), m_key, 1, nullptr) &&
           p_serializer->writeSingleStringVariable(portField(kPortLabel), m_label, 1, nullptr) &&
           p_serializer->writeSingleStringVariable(portField(kPortType), m_type, 1, nullptr) &&
           p_serializer->writeSingleBooleanVariable(portField(kPortOutput), output, 1, nullptr) &&
           p_serializer->writeSingleStringVariable(portField(kPortSourceNode), sourceNode, 1, nullptr) &&
           p_serializer->writeSingleStringVariable(portField(kPortSourcePort), m_sourcePort, 1, nullptr);
}

}  // namespace vek
