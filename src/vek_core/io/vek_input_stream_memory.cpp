/*
 * Passes reads and seeks on to one reference-counted memory stream, which keeps the position. The
 * stream is created by open over the caller's array, or shared through setMemoryStream, as
 * IOStreamMemory does for its input half. Two objects given the same stream therefore move one
 * common position.
 */
#include "vek_core/io/vek_input_stream_memory.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

namespace vek {

InputStreamMemory::InputStreamMemory() : InputStream(), m_memory(nullptr), m_inputStreamMemoryReserved(nullptr)
{
    m_inputStreamMemoryReserved = new InputStreamMemoryCoreReserved(this);
    init_Backwards();
}

InputStreamMemory::~InputStreamMemory()
{
    // Gives up the memory stream while the object is still whole; the base destructor knows
    // nothing of m_memory.
    release_Backwards();
    m_inputStreamMemoryReserved->destroy();
    m_inputStreamMemoryReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(InputStreamMemory, InputStream, IInputStreamMemory, VEK_INPUT_STREAM_MEMORY_CLASS_GUID)

size_t InputStreamMemory::read(void* p_destination, size_t p_size)
{
    return m_memory != nullptr ? m_memory->read(p_destination, p_size) : 0;
}

bool_t InputStreamMemory::readString(String& p_text, size_t p_characterCount)
{
    return m_memory != nullptr ? m_memory->readString(p_text, p_characterCount) : 0;
}

size_t InputStreamMemory::getPosition()
{
    return m_memory != nullptr ? m_memory->getPosition() : 0;
}

bool_t InputStreamMemory::seek(int64_t p_offset, uint32_t p_origin)
{
    return m_memory != nullptr ? m_memory->seek(p_offset, p_origin) : 0;
}

// Reports an attached memory stream, without asking that stream about its own state.
bool_t InputStreamMemory::isOpen()
{
    return m_memory != nullptr ? 1 : 0;
}

bool_t InputStreamMemory::open(Array<unsigned char>* p_array)
{
    // An attached stream is never replaced here; only setMemoryStream can exchange it.
    if (m_memory != nullptr) {
        return 0;
    }
    m_memory = vek_createObject<IMemoryStream>();
    VEK_ASSERT(m_memory != NULL);
    return m_memory->open(p_array, 0);
}

void InputStreamMemory::setMemoryStream(IMemoryStream* p_memoryStream)
{
    VEK_ASSERT(p_memoryStream != NULL);
    // Adding the reference first keeps the stream alive when p_memoryStream is the one already
    // held: a count of 1 goes to 2 and back to 1, not to 0.
    p_memoryStream->addRef();
    if (m_memory != nullptr) {
        m_memory->release();
    }
    m_memory = p_memoryStream;
}

InputStreamMemoryReserved* InputStreamMemory::getInputStreamMemoryReserved()
{
    return m_inputStreamMemoryReserved;
}

void InputStreamMemory::init_Backwards()
{
    m_memory = nullptr;
}

void InputStreamMemory::release_Backwards()
{
    if (m_memory != nullptr) {
        m_memory->release();
        m_memory = nullptr;
    }
}

}  // namespace vek
