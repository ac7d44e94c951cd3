#include "vek_picture/formats/vek_stb_memory_reader.h"

#include <cstring>

namespace vek {

StbMemoryReader::StbMemoryReader(const unsigned char* p_data, size_t p_size) : m_data(p_data), m_size(p_size)
{
}

const stbi_io_callbacks& StbMemoryReader::getCallbacks()
{
    static const stbi_io_callbacks s_callbacks = {&StbMemoryReader::read, &StbMemoryReader::skip,
                                                  &StbMemoryReader::atEnd};
    return s_callbacks;
}

int StbMemoryReader::read(void* p_user, char* p_destination, int p_size)
{
    StbMemoryReader* reader = static_cast<StbMemoryReader*>(p_user);
    if (reader->m_buffer == nullptr) {
        reader->m_buffer = p_destination;
    }
    const size_t wanted = p_size > 0 ? size_t(p_size) : 0;
    const size_t left = reader->m_size - reader->m_position;
    const size_t count = wanted < left ? wanted : left;
    if (count > 0) {
        std::memcpy(p_destination, reader->m_data + reader->m_position, count);
    }
    reader->m_position += count;
    // A refill of its buffer that finds nothing, or a read of a stretch
    // (rows, a palette) that comes short.
    if (count < wanted && (count == 0 || p_destination != reader->m_buffer)) {
        reader->m_ranOut = 1;
    }
    return int(count);
}

void StbMemoryReader::skip(void* p_user, int p_count)
{
    // Skipping past the end is not reading: the padding of a last row may
    // be missing.
    StbMemoryReader* reader = static_cast<StbMemoryReader*>(p_user);
    const size_t left = reader->m_size - reader->m_position;
    const size_t count = p_count > 0 ? size_t(p_count) : 0;
    reader->m_position += count < left ? count : left;
}

int StbMemoryReader::atEnd(void* p_user)
{
    const StbMemoryReader* reader = static_cast<const StbMemoryReader*>(p_user);
    return reader->m_position >= reader->m_size ? 1 : 0;
}

}  // namespace vek
