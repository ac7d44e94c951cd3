/*
 * Resizes a sample buffer and keeps the bytes that still fit. A size close to the present capacity
 * only changes the count; otherwise the bytes move to a new buffer of the exact size, if memory
 * allows.
 */
#include "vek_sample/track/vek_audio_track_layout.h"

#include "vek_common/base/vek_memory_headroom.h"

#include <cstring>

namespace vek {

bool_t vek_resizeAudioData(Array<unsigned char>& p_data, uint64_t p_size)
{
    const size_t size = p_data.getSize();
    const size_t capacity = p_data.getCapacity();
    if (p_size == size) {
        return 1;
    }
    // Within the buffer, and not so much smaller that it is worth giving
    // memory back: no allocation.
    if (p_size <= capacity && p_size >= capacity / 2) {
        // With a capacity of 1000, sizes from 500 to 1000 end here; 499 goes on to a smaller
        // buffer.
        p_data.setSizeWithinCapacity(static_cast<size_t>(p_size));
        return 1;
    }
    if (p_size == 0) {
        p_data.clear();
        return 1;
    }
    unsigned char* buffer = nullptr;
    if (p_size <= SIZE_MAX && (p_size <= capacity || p_size <= vek_getMemoryHeadroom())) {
        buffer = static_cast<unsigned char*>(vek_allocateMemory(static_cast<size_t>(p_size)));
    }
    if (buffer == nullptr) {
        // Without a new buffer, a shrink keeps the old, larger one.
        if (p_size < capacity) {
            p_data.setSizeWithinCapacity(static_cast<size_t>(p_size));
            return 1;
        }
        return 0;
    }
    const size_t kept = p_size < size ? static_cast<size_t>(p_size) : size;
    if (kept != 0) {
        std::memcpy(buffer, p_data.getData(), kept);
    }
    p_data.attach(buffer, static_cast<size_t>(p_size));
    return 1;
}

}  // namespace vek
