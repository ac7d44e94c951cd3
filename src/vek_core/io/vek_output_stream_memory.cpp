#include "vek_core/io/vek_output_stream_memory.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

namespace vek {

OutputStreamMemoryReserved::OutputStreamMemoryReserved(OutputStreamMemory* p_object) : m_object(p_object)
{
    VEK_ASSERT(m_object != NULL);
}

OutputStreamMemoryReserved::~OutputStreamMemoryReserved() {}

void OutputStreamMemoryReserved::init_This()
{
    m_object->m_memory = nullptr;
}

void OutputStreamMemoryReserved::release_This()
{
    if (m_object->m_memory != nullptr) {
        m_object->m_memory->release();
        m_object->m_memory = nullptr;
    }
}

void OutputStreamMemoryReserved::destroy()
{
    delete this;
}

OutputStreamMemory::OutputStreamMemory() : OutputStream(), m_memory(nullptr), m_outputStreamMemoryReserved(nullptr)
{
    m_outputStreamMemoryReserved = new OutputStreamMemoryReserved(this);
    m_outputStreamMemoryReserved->init_This();
}

OutputStreamMemory::~OutputStreamMemory()
{
    m_outputStreamMemoryReserved->release_This();
    m_outputStreamMemoryReserved->destroy();
    m_outputStreamMemoryReserved = nullptr;
}

const String& OutputStreamMemory::getClassName() const
{
    static const String s_className("OutputStreamMemory");
    return s_className;
}

const GUID_t& OutputStreamMemory::getClassGUID() const
{
    return VEK_OUTPUT_STREAM_MEMORY_CLASS_GUID;
}

bool_t OutputStreamMemory::findClassGUID(const GUID_t& p_classGUID) const
{
    return p_classGUID == VEK_OUTPUT_STREAM_MEMORY_CLASS_GUID ? 1 : Object::findClassGUID(p_classGUID);
}

IObject* OutputStreamMemory::queryInterface(const GUID_t& p_classGUID)
{
    if (p_classGUID == VEK_OUTPUT_STREAM_MEMORY_CLASS_GUID) {
        return static_cast<IOutputStreamMemory*>(this);
    }
    return Object::queryInterface(p_classGUID);
}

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

}  // namespace vek
