// Text helpers shared by the memory and file streams.
#ifndef VEK_CORE_IO_VEK_STREAM_H
#define VEK_CORE_IO_VEK_STREAM_H

#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

namespace vek {

// What a read of size 0 asks for: the rest of any practical input.
constexpr size_t kStreamReadAllSize = 0xFFFFFFFFu;

}  // namespace vek

// Bytes of the UTF-8 character that starts with p_byte, by its lead byte: 1
// below 0x80, 2 for 0xC0 to 0xDF, 3 for 0xE0 to 0xEF, 4 for 0xF0 to 0xF7.
// Any other byte (a stray continuation byte, 0xF8 to 0xFF) counts as a
// character of its own, so a walk over any bytes keeps moving.
inline uint32_t vek_getStreamCharacterLength(uint8_t p_byte)
{
    if (p_byte < 0x80 || p_byte > 0xF7) {
        return 1;
    }
    if (p_byte >= 0xF0) {
        return 4;
    }
    if (p_byte >= 0xE0) {
        return 3;
    }
    return p_byte >= 0xC0 ? 2 : 1;
}

// The byte length of the first p_count characters of the p_length bytes,
// never more than p_length: a last character cut short by the end of the
// bytes ends with them.
size_t vek_measureStreamCharacters(const uint8_t* p_bytes, size_t p_length, size_t p_count);

// The position a seek moves to from p_position in data of p_size bytes:
// origin 0 from the start, 1 from p_position, 2 from the end, any other
// keeps p_position. A target past the end becomes the end. A target before
// the start is refused: false, p_target unchanged.
bool_t vek_getStreamSeekTarget(uint64_t p_position, uint64_t p_size, int64_t p_offset, uint32_t p_origin,
                               uint64_t& p_target);

// readString of a stream with p_bytesLeft bytes after its position:
// p_read(buffer, size) reads from the position and returns the count,
// p_moveBack(count) moves the position back by count bytes. Appends
// p_count whole characters (0: all that is left) and leaves the position
// just after them; false when nothing could be read. A character takes up
// to 4 bytes, so at most 4 * p_count bytes are read. The bytes are appended
// as they are, NUL bytes included.
template <typename Read, typename MoveBack>
bool_t vek_readStreamCharacters(vek::String& p_text, size_t p_count, uint64_t p_bytesLeft, Read p_read,
                                MoveBack p_moveBack)
{
    if (p_count == 0 || p_count > p_bytesLeft) {
        p_count = static_cast<size_t>(p_bytesLeft);
    }
    if (p_count == 0) {
        return 0;
    }
    size_t wanted = p_count > p_bytesLeft / 4 ? static_cast<size_t>(p_bytesLeft) : p_count * 4;
    uint8_t* buffer = static_cast<uint8_t*>(vek_allocateMemoryOrAbort(wanted + 1));
    size_t length = p_read(buffer, wanted);
    if (length == 0) {
        vek_freeMemory(buffer);
        return 0;
    }
    size_t walked = vek_measureStreamCharacters(buffer, length, p_count);
    p_text.pushBackUTF8SubString(reinterpret_cast<const char*>(buffer), walked);
    vek_freeMemory(buffer);
    return length > walked ? p_moveBack(length - walked) : 1;
}

#endif
