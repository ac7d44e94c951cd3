// The walk over one line of text that the devices' bitmap-text operations
// (layout, measurement, hit test) share: p_length bytes from p_text, up to
// a NUL byte; carriage returns are skipped; every other character is decoded
// from its position with the bytes left (a sequence cut by the end gives
// U+FFFD); with p_replacement each character counts as the first character
// of the replacement (masked text), while the walk still moves over the
// real one.
#ifndef VEK_GRAPHICS_DEVICE_VEK_DEVICE_TEXT_WALK_H
#define VEK_GRAPHICS_DEVICE_VEK_DEVICE_TEXT_WALK_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vek {

// Calls p_visit(character, codeValue, byteCount) for each character in
// order; a visit answering false stops the walk at that character. Gives
// where the walk stopped: that character, the NUL byte or p_text + p_length.
template <typename Visit>
const char* vek_walkTextCodeValues(const char* p_text, size_t p_length, const char* p_replacement, Visit&& p_visit)
{
    if (p_text == nullptr) {
        return p_text;
    }
    uint32_t replacement = 0;
    if (p_replacement != nullptr) {
        vek_decodeUTF8CharacterWithVariation(p_replacement, std::strlen(p_replacement), replacement);
    }
    size_t offset = 0;
    while (offset < p_length && p_text[offset] != 0) {
        const char* character = p_text + offset;
        if (*character == '\r') {
            ++offset;
            continue;
        }
        uint32_t code = 0;
        size_t consumed = vek_decodeUTF8CharacterWithVariation(character, p_length - offset, code);
        if (consumed == 0) {
            consumed = 1;
        }
        if (!p_visit(character, p_replacement != nullptr ? replacement : code, consumed)) {
            return character;
        }
        offset += consumed;
    }
    return p_text + offset;
}

}  // namespace vek

#endif
