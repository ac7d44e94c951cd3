// Appends JSON text to the writer's byte array.
#ifndef VEK_COMMON_DOCUMENTS_VEK_I_JSON_WRITER_H
#define VEK_COMMON_DOCUMENTS_VEK_I_JSON_WRITER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/io/vek_i_text_writer.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

// The operations of IJsonWriter, in order (vek_operation_lists.h).
#define VEK_I_JSON_WRITER_OPERATIONS(X)                                                                  \
    /* Opens an object ("{") or an array ("["), named unless inside an array. */                         \
    X(bool_t, beginElement, (const String& p_name, bool_t p_isArray), (p_name, p_isArray), )             \
    /* Closes the innermost element with "}" or "]". */                                                  \
    X(bool_t, endElement, (bool_t p_isArray), (p_isArray), )                                             \
    /* One named value, unchanged with p_raw, else as a string (a text with                              \
       line feeds as an array of its lines). Without p_newLine it is refused                             \
       once the innermost element has had anything but values. */                                        \
    X(bool_t, writeValue, (const String& p_name, const String& p_value, bool_t p_raw, bool_t p_newLine), \
      (p_name, p_value, p_raw, p_newLine), )                                                             \
    /* Escaped free text; needs an open element. */                                                      \
    X(bool_t, writeText, (const String& p_text, bool_t p_indent), (p_text, p_indent), )                  \
    X(bool_t, writeRaw, (const String& p_text), (p_text), )                                              \
    X(JsonWriterReserved*, getJsonWriterReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(JsonWriterReserved, JsonWriter, CopyablePartSteps)

// The output is the writer's array (getData / setData, also met as
// getOutput / setOutput).
//
// Every operation returns false and writes nothing without an output array.
// Members are separated by ", "; nested elements start on a new line
// indented four blanks per level, at most 32 levels deep. Names and string values are escaped
// (backspace, form feed, line feed, carriage return, tab, '"', '\\').
class IJsonWriter : public virtual ITextWriter {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_JSON_WRITER_CLASS_GUID; }

    VEK_I_JSON_WRITER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IJsonWriter* vek_createObject<vek::IJsonWriter>()
{
    return vek_createCoreObjectFromSlot<vek::IJsonWriter>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_JSON_WRITER, "JsonWriter");
}

#endif
