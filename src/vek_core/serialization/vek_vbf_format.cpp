/*
 * Carries texts between memory and vbf streams, and frees the fields a structure key owns. The
 * writer stores a text as a Base128 length followed by its Base64 characters. The reader expects
 * its caller to have consumed that length already, and keeps characters that do not decode as they
 * stand. GUIDs are parsed from hex text without a result code, so malformed input shows only in
 * the bytes left zero.
 */
#include "vek_core/serialization/vek_vbf_format.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/text/vek_base64.h"

#include <cstring>

namespace vek {

VbfStructureReadingKey::VbfStructureReadingKey() : m_fields(), m_fieldsByName(), m_name(), m_id(0) {}

VbfStructureReadingKey::~VbfStructureReadingKey()
{
    // Only one container is walked, so a field held by both is freed once. Once the list has an
    // entry it must hold each field, because the map is then skipped.
    if (m_fields.isEmpty()) {
        for (HashMap<String, VbfStructureField*>::iterator it = m_fieldsByName.begin(); it != m_fieldsByName.end();
             ++it) {
            delete it->m_second;
        }
    } else {
        for (size_t index = 0; index < m_fields.getSize(); ++index) {
            delete m_fields.getData()[index];
        }
    }
}

}  // namespace vek

const vek::String& vek_getVbfMainHeaderName()
{
    static const vek::String s_name("main_header");
    return s_name;
}

bool_t vek_writeVbfText(vek::BytesStreamWriter& p_writer, const vek::String& p_text, bool_t p_longText)
{
    const size_t byteCount = p_text.getLength();
    // Limit and prefix count encoded characters, not bytes: 768 bytes become 1024 characters. A
    // text refused here leaves the stream untouched, while a later failure can leave the prefix
    // behind.
    const uint64_t length = vek_getBase64Length(byteCount);
    if (length > (p_longText ? VEK_VBF_MAX_LONG_TEXT_LENGTH : VEK_VBF_MAX_TABLE_NAME_LENGTH)) {
        VEK_LOG_WARN("Text of %llu bytes is too long for its %s length field", static_cast<unsigned long long>(byteCount),
                     p_longText ? "32-bit" : "16-bit");
        return 0;
    }
    if (p_longText) {
        if (!p_writer.writeUInt32Base128(static_cast<uint32_t>(length), 0)) {
            return 0;
        }
    } else if (!p_writer.writeUInt16Base128(static_cast<uint16_t>(length), 0)) {
        return 0;
    }
    if (length == 0) {
        return 1;
    }
    // Small texts are encoded on the stack; the terminator needs one more byte.
    char local[1024 + 1];
    // A length of 1024 still fits local with its terminator; from 1025 on the heap is used.
    char* text = length < sizeof(local) ? local : static_cast<char*>(vek_allocateMemoryOrAbort(length + 1));
    const int written = vek_encodeBase64(text, length + 1, p_text.getData(), byteCount);
    const bool_t success = written >= 0 && p_writer.writeBytes(text, static_cast<size_t>(written)) ? 1 : 0;
    if (text != local) {
        vek_freeMemory(text);
    }
    return success;
}

bool_t vek_readVbfTextCharacters(vek::BytesStreamReader& p_reader, uint64_t p_length, uint64_t p_end,
                                 vek::String& p_text)
{
    const uint64_t position = p_reader.m_position;
    // The position is compared first because the unsigned subtraction would wrap. Checking before
    // the resize keeps a corrupt length from causing a huge allocation.
    if (position > p_end || p_length > p_end - position) {
        VEK_LOG_WARN("Text of %llu characters passes the end of its value (%llu bytes left)",
                     static_cast<unsigned long long>(p_length),
                     static_cast<unsigned long long>(position > p_end ? 0 : p_end - position));
        return 0;
    }
    if (p_length == 0) {
        p_text.clear();
        return 1;
    }
    vek::String characters;
    characters.resize(p_length + 1);
    if (!p_reader.readBytes(characters.getData(), static_cast<size_t>(p_length))) {
        return 0;
    }
    characters.getData()[p_length] = 0;

    // A zero byte is no Base64 character: such a text stays as read.
    if (p_length % 4 != 0 || std::memchr(characters.getData(), 0, static_cast<size_t>(p_length)) != nullptr) {
        // For example, main_header has 11 characters, and 11 % 4 is 3, so it is kept undecoded.
        p_text = characters;
        return 1;
    }
    vek::String decoded;
    // Four characters give at most three bytes: 8 characters need 8 / 4 * 3 + 1 = 7, terminator
    // included.
    const uint64_t decodedSize = p_length / 4 * 3 + 1;
    decoded.resize(decodedSize);
    const int length = vek_decodeBase64(decoded.getData(), static_cast<size_t>(decodedSize), characters.getData());
    if (length < 0) {
        p_text = characters;
        return 1;
    }
    // The text ends at the first zero byte decoded, or at length if there is none.
    const size_t kept = strnlen(decoded.getData(), static_cast<size_t>(length));
    decoded.resize(kept + 1);
    decoded.getData()[kept] = 0;
    p_text = decoded;
    return 1;
}

// Hyphens are required before bytes 4, 6, 8 and 10. Parsing stops at the first mismatch and keeps
// the bytes read so far: "12zz" gives 0x12, then zeros. Characters after the sixteenth byte are
// ignored.
void vek_parseVbfGUIDText(const vek::String& p_text, GUID_t& p_guid)
{
    p_guid = GUID_t{};
    const char* text = p_text.getData();
    size_t position = 0;
    for (size_t index = 0; index < 16; ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            if (text[position] != '-') {
                return;
            }
            ++position;
        }
        const int high = vek_getHexDigitValue(text[position]);
        if (high < 0) {
            return;
        }
        const int low = vek_getHexDigitValue(text[position + 1]);
        if (low < 0) {
            return;
        }
        p_guid.m_bytes[index] = static_cast<uint8_t>((high << 4) | low);
        position += 2;
    }
}
