// One object an editor needs: by name, index and class GUID, and whether it
// is required. An editor keeps an array of them under "requirements".
#ifndef VEK_COMMON_VALUES_VEK_EDITOR_REQUIREMENT_H
#define VEK_COMMON_VALUES_VEK_EDITOR_REQUIREMENT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// Fields "name", "index", "classGUID" (always the 36-character text, also
// for the zero GUID) and "required", all written as simple values. A new
// requirement accepts any class and is required.
class EditorRequirement {
public:
    EditorRequirement() : m_name(), m_index(0), m_classGUID{}, m_required(1) {}

    // Reads the four fields in order (the deserializer is positioned on the
    // element); stops at the first failing read, leaving the later fields.
    // A "classGUID" text that is not a GUID fails the read.
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    // Declares (p_headerPass 1) or writes the four fields; stops at the
    // first failing call.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag);

    // The same, under the names the record-array operations use.
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag)
    {
        return writeSerialized_This(p_serializer, p_headerPass, p_flag);
    }

    static const String& getClassNameStatic();

    String m_name;
    uint32_t m_index;
    GUID_t m_classGUID;
    bool_t m_required;
};

}  // namespace vek

#endif
