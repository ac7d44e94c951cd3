// Appends JSON text to a byte array: named objects, arrays and values.
#ifndef VEK_CORE_DOCUMENTS_VEK_JSON_WRITER_H
#define VEK_CORE_DOCUMENTS_VEK_JSON_WRITER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/documents/vek_i_json_writer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_text_writer.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {
class JsonWriter;
}  // namespace vek

// "JsonWriter", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::JsonWriter*);

namespace vek {

class JsonWriter;

class JsonWriterCoreReserved final : public CopyableObjectPartReserved<JsonWriter, JsonWriterReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// Keeps one entry per open element on two stacks: whether it is an array,
// and whether a member or item has been written into it (one byte each; the
// innermost element last).
//
// Lines are indented four blanks per open element up to
// VEK_MAX_INDENT_LEVELS; deeper ones keep that indentation, so the text of a
// deep tree stays in proportion to the tree.
class JsonWriter : public TextWriter, public IJsonWriter {
public:
    static constexpr int32_t VEK_MAX_INDENT_LEVELS = 32;

    JsonWriter();
    ~JsonWriter() override;

    VEK_OBJECT_IDENTITY(JsonWriter)
    // init_Backwards: depth 0, flags clear. release_Backwards empties the
    // two stacks.
    VEK_OBJECT_CLEARING(JsonWriter)
    // copy_Backwards copies the TextWriter part; the nesting state is not
    // copied.
    VEK_OBJECT_COPYING(JsonWriter)

    // IJsonWriter.
    bool_t beginElement(const String& p_name, bool_t p_isArray) override;
    bool_t endElement(bool_t p_isArray) override;
    bool_t writeValue(const String& p_name, const String& p_value, bool_t p_raw, bool_t p_newLine) override;
    bool_t writeText(const String& p_text, bool_t p_indent) override;
    bool_t writeRaw(const String& p_text) override;
    JsonWriterReserved* getJsonWriterReserved() override;

private:
    void pushFlags(unsigned char p_member, unsigned char p_array);
    void popFlags();
    // Four blanks per open element, up to VEK_MAX_INDENT_LEVELS.
    size_t indentation() const;

    int32_t m_depth;
    bool_t m_singleLine;
    bool_t m_pendingSeparator;
    Array<unsigned char> m_arrayFlags;
    Array<unsigned char> m_memberFlags;
    JsonWriterReserved* m_jsonWriterReserved;
};

}  // namespace vek

#endif
