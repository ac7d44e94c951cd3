#include "vek_core/io/vek_text_output.h"

namespace vek {

void TextNameStack::grow(size_t p_size)
{
    size_t capacity = m_capacity < 256 ? 256 : m_capacity;
    while (capacity < p_size) {
        capacity *= 2;
    }
    m_bytes = static_cast<char*>(vek_reallocateMemoryOrAbort(m_bytes, capacity));
    m_capacity = capacity;
}

}  // namespace vek
