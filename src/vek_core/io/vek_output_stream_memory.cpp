#include "vek_core/io/vek_output_stream_memory.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

namespace vek {

OutputStreamMemory::OutputStreamMemory() : OutputStream(), m_memory(nullptr), m_outputStreamMemoryReserved(nullptr)
{
    m_outputStreamMemoryReserved = new OutputStreamMemoryCoreReserved(this);
    init_Backwards();
}

OutputStreamMemory::~OutputStreamMemory()
{
    release_Backwards();
    m_outputStreamMemoryReserved->destroy();
    m_outputStreamMemoryReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(OutputStreamMemory, OutputStream, IOutputStreamMemory, VEK_OUTPUT_STREAM_MEMORY_CLASS_GUID)

size_t OutputStreamMemory::write(const void* p_source, size_t p_size)
{
    return m_memory != nullptr ? m_memory->write(p_source, p_size) : 0;
}

bool_t OutputStreamMemory::writeString(const String& p_text)
{
    return m_memory != nullptr ? m_memory->writeString(p_text) : 0;
}

size_t OutputStreamMemory::getPosition()
{
    return m_memory != nullptr ? m_memory->getPosition() : 0;
}

bool_t OutputStreamMemory::seek(int64_t p_offset, uint32_t p_origin)
{
    return m_memory != nullptr ? m_memory->seek(p_offset, p_origin) : 0;
}

bool_t OutputStreamMemory::isOpen()
{
    return m_memory != nullptr ? 1 : 0;
}

bool_t OutputStreamMemory::flush()
{
    return m_memory != nullptr ? 1 : 0;
}

bool_t OutputStreamMemory::open(Array<unsigned char>* p_array)
{
    if (m_memory != nullptr) {
        return 0;
    }
    m_memory = vek_createObject<IMemoryStream>();
    VEK_ASSERT(m_memory != NULL);
    return m_memory->open(p_array, 1);
}

void OutputStreamMemory::setMemoryStream(IMemoryStream* p_memoryStream)
{
    VEK_ASSERT(p_memoryStream != NULL);
    p_memoryStream->addRef();
    if (m_memory != nullptr) {
        m_memory->release();
    }
    m_memory = p_memoryStream;
}

OutputStreamMemoryReserved* OutputStreamMemory::getOutputStreamMemoryReserved()
{
    return m_outputStreamMemoryReserved;
}

void OutputStreamMemory::init_Backwards()
{
    m_memory = nullptr;
}

void OutputStreamMemory::release_Backwards()
{
    if (m_memory != nullptr) {
        m_memory->release();
        m_memory = nullptr;
    }
}

}  // namespace vek
