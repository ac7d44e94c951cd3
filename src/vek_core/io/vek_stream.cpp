#include "vek_core/io/vek_stream.h"

size_t vek_measureStreamCharacters(const uint8_t* p_bytes, size_t p_length, size_t p_count)
{
    size_t walked = 0;
    for (size_t characters = 0; characters < p_count && walked < p_length; ++characters) {
        walked += vek_getStreamCharacterLength(p_bytes[walked]);
    }
    return walked < p_length ? walked : p_length;
}

bool_t vek_getStreamSeekTarget(uint64_t p_position, uint64_t p_size, int64_t p_offset, uint32_t p_origin,
                               uint64_t& p_target)
{
    uint64_t base = p_origin == 0 ? 0 : p_origin == 2 ? p_size : p_position;
    if (p_origin > 2) {
        p_offset = 0;
    }
    uint64_t target;
    if (p_offset < 0) {
        // -(offset + 1) + 1 stays within range for the most negative offset.
        uint64_t back = static_cast<uint64_t>(-(p_offset + 1)) + 1;
        if (back > base) {
            return 0;
        }
        target = base - back;
    } else {
        uint64_t forward = static_cast<uint64_t>(p_offset);
        target = forward > UINT64_MAX - base ? UINT64_MAX : base + forward;
    }
    p_target = target < p_size ? target : p_size;
    return 1;
}
