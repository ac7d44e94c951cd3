// The vbf stream: the records of its structure table, shared by the writer
// and the reader, its limits, and its texts (a base-128 length, then Base64).
//
// A stream is the structure table followed by the values of the fields of
// "main_header". Values carry no names: a reader finds them through the
// table, walking backwards from the end of the enclosing block.
#ifndef VEK_CORE_SERIALIZATION_VEK_VBF_FORMAT_H
#define VEK_CORE_SERIALIZATION_VEK_VBF_FORMAT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/bytes/vek_bytes_stream_reader.h"
#include "vek_common/bytes/vek_bytes_stream_writer.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// Longest name of the structure table, in Base64 characters (16-bit length).
inline constexpr uint64_t VEK_VBF_MAX_TABLE_NAME_LENGTH = 65535;
// Longest class or type name of the data section, in Base64 characters.
inline constexpr uint64_t VEK_VBF_MAX_DATA_NAME_LENGTH = 1024;
// Longest string value, in Base64 characters (32-bit length).
inline constexpr uint64_t VEK_VBF_MAX_LONG_TEXT_LENGTH = 0xFFFFFFFFu;
// Structures, objects, arrays and items open inside one another: the writer
// opens no more, the reader enters no more.
inline constexpr uint32_t VEK_VBF_MAX_NESTING_DEPTH = 1024;

namespace vek {

// One field of a structure of the table.
struct VbfStructureField {
    String m_name;
    // Type code; the writer stores 4 to 9 as 16.
    uint8_t m_type = 0;
    // Code of the elements of an array (type 253), else 0.
    uint8_t m_elementType = 0;
    // Name of the structure that describes the value; empty when none.
    String m_structName;
    // Position among the structure's values.
    uint32_t m_index = 0;
    // 0, or the id of the structure named m_structName.
    uint32_t m_structureId = 0;
};

// One structure of the table. The writer fills m_fieldsByName only, which
// then owns the fields; the reader fills both and m_fields owns them (a name
// met twice keeps its first field in m_fieldsByName).
class VbfStructureReadingKey final {
public:
    VbfStructureReadingKey();
    // Deletes the fields.
    ~VbfStructureReadingKey();

    VbfStructureReadingKey(const VbfStructureReadingKey&) = delete;
    VbfStructureReadingKey& operator=(const VbfStructureReadingKey&) = delete;

    Array<VbfStructureField*> m_fields;
    HashMap<String, VbfStructureField*> m_fieldsByName;
    // "main_header" for the top level, else the struct or class name.
    String m_name;
    // 0 until the writer numbers the table, then the position from 1.
    uint32_t m_id;
};

}  // namespace vek

// The name of the top-level structure, "main_header".
const vek::String& vek_getVbfMainHeaderName();

// Characters of the Base64 form of p_byteCount bytes.
inline uint64_t vek_getBase64Length(uint64_t p_byteCount)
{
    return (p_byteCount + 2) / 3 * 4;
}

// Writes the text's bytes as Base64 behind their character count: a 16-bit
// base-128 count for a short text, a 32-bit one for a long text. False when
// the Base64 form does not fit the count or a write fails.
bool_t vek_writeVbfText(vek::BytesStreamWriter& p_writer, const vek::String& p_text, bool_t p_longText);

// Reads p_length Base64 characters at the reader's position and decodes them
// into p_text; text that is not Base64 is kept as read, a decoded text ends
// at its first zero byte. False when the characters would pass p_end (a
// position of the data) or a read fails; p_text is then left alone.
bool_t vek_readVbfTextCharacters(vek::BytesStreamReader& p_reader, uint64_t p_length, uint64_t p_end,
                                 vek::String& p_text);

// The GUID bytes of a text of the GUID form, read as far as the text follows
// the form; the bytes it does not supply (all of them for an empty text) are 0.
void vek_parseVbfGUIDText(const vek::String& p_text, GUID_t& p_guid);

#endif
