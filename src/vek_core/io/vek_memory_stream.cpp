#include "vek_core/io/vek_memory_stream.h"

#include "vek_core/io/vek_stream.h"

#include <cstring>

namespace vek {

MemoryStream::MemoryStream()
    : Object(), m_array(nullptr), m_mode(2), m_position(0), m_memoryStreamReserved(nullptr)
{
    m_memoryStreamReserved = new MemoryStreamCoreReserved(this);
    init_Backwards();
}

MemoryStream::~MemoryStream()
{
    release_Backwards();
    m_memoryStreamReserved->destroy();
    m_memoryStreamReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(MemoryStream, Object, IMemoryStream, VEK_MEMORY_STREAM_CLASS_GUID)

bool_t MemoryStream::open(Array<unsigned char>* p_array, uint32_t p_mode)
{
    if (p_array == nullptr || m_array != nullptr) {
        return 0;
    }
    p_array->addRef();
    m_array = p_array;
    m_mode = p_mode;
    m_position = 0;
    return 1;
}

size_t MemoryStream::read(void* p_destination, size_t p_size)
{
    if (!isReadable()) {
        return 0;
    }
    uint64_t size = m_array->getSize();
    if (m_position >= size) {
        return 0;
    }
    size_t count = p_size == 0 ? kStreamReadAllSize : p_size;
    if (count > size - m_position) {
        count = static_cast<size_t>(size - m_position);
    }
    if (p_destination != nullptr) {
        std::memcpy(p_destination, m_array->getData() + m_position, count);
    }
    m_position += count;
    return count;
}

bool_t MemoryStream::readString(String& p_text, size_t p_characterCount)
{
    if (!isReadable()) {
        return 0;
    }
    uint64_t size = m_array->getSize();
    uint64_t left = m_position < size ? size - m_position : 0;
    return vek_readStreamCharacters(
        p_text, p_characterCount, left, [this](void* p_buffer, size_t p_size) { return read(p_buffer, p_size); },
        [this](size_t p_back) -> bool_t {
            m_position -= p_back;
            return 1;
        });
}

size_t MemoryStream::write(const void* p_source, size_t p_size)
{
    if (!isWritable() || p_size == 0 || p_source == nullptr) {
        return 0;
    }
    // The array's positional write (writeAt): grows the array as needed,
    // stops at the end of external storage, writes nothing when growing
    // fails or when the owner shrank the array below the position.
    size_t count = m_array->setValues(static_cast<const unsigned char*>(p_source), m_position, p_size, 0);
    m_position += count;
    return count;
}

bool_t MemoryStream::writeString(const String& p_text)
{
    if (!isWritable() || p_text.getLength() == 0) {
        return 0;
    }
    return write(p_text.getData(), p_text.getLength()) == p_text.getLength() ? 1 : 0;
}

uint64_t MemoryStream::getPosition()
{
    return m_position;
}

bool_t MemoryStream::seek(int64_t p_offset, uint32_t p_origin)
{
    if (m_array == nullptr) {
        return 0;
    }
    return vek_getStreamSeekTarget(m_position, m_array->getSize(), p_offset, p_origin, m_position);
}

void MemoryStream::close()
{
    release_Backwards();
    init_Backwards();
}

uint32_t MemoryStream::getMode()
{
    return m_mode;
}

MemoryStreamReserved* MemoryStream::getMemoryStreamReserved()
{
    return m_memoryStreamReserved;
}

void MemoryStream::init_Backwards()
{
    m_array = nullptr;
    m_mode = 2;
    m_position = 0;
}

void MemoryStream::release_Backwards()
{
    if (m_array != nullptr) {
        m_array->release();
        m_array = nullptr;
    }
}

}  // namespace vek
