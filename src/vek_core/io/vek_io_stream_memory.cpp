#include "vek_core/io/vek_io_stream_memory.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/io/vek_i_input_stream_memory.h"
#include "vek_common/io/vek_i_output_stream_memory.h"

namespace vek {

IOStreamMemoryReserved::IOStreamMemoryReserved(IOStreamMemory* p_object) : m_object(p_object)
{
    VEK_ASSERT(m_object != NULL);
}

IOStreamMemoryReserved::~IOStreamMemoryReserved() {}

void IOStreamMemoryReserved::init_This()
{
    m_object->m_memory = nullptr;
}

void IOStreamMemoryReserved::release_This()
{
    if (m_object->m_memory != nullptr) {
        m_object->m_memory->release();
        m_object->m_memory = nullptr;
    }
}

void IOStreamMemoryReserved::destroy()
{
    delete this;
}

IOStreamMemory::IOStreamMemory() : IOStream(), m_memory(nullptr), m_ioStreamMemoryReserved(nullptr)
{
    m_ioStreamMemoryReserved = new IOStreamMemoryReserved(this);
    m_ioStreamMemoryReserved->init_This();
}

IOStreamMemory::~IOStreamMemory()
{
    m_ioStreamMemoryReserved->release_This();
    m_ioStreamMemoryReserved->destroy();
    m_ioStreamMemoryReserved = nullptr;
}

const String& IOStreamMemory::getClassName() const
{
    static const String s_className("IOStreamMemory");
    return s_className;
}

const GUID_t& IOStreamMemory::getClassGUID() const
{
    return VEK_IO_STREAM_MEMORY_CLASS_GUID;
}

bool_t IOStreamMemory::findClassGUID(const GUID_t& p_classGUID) const
{
    return p_classGUID == VEK_IO_STREAM_MEMORY_CLASS_GUID ? 1 : Object::findClassGUID(p_classGUID);
}

IObject* IOStreamMemory::queryInterface(const GUID_t& p_classGUID)
{
    if (p_classGUID == VEK_IO_STREAM_MEMORY_CLASS_GUID) {
        return static_cast<IIOStreamMemory*>(this);
    }
    return Object::queryInterface(p_classGUID);
}

bool_t IOStreamMemory::seek(int64_t p_offset, uint32_t p_origin)
{
    return m_memory != nullptr ? m_memory->seek(p_offset, p_origin) : IOStream::seek(p_offset, p_origin);
}

bool_t IOStreamMemory::open(Array<unsigned char>* p_array)
{
    if (m_memory != nullptr) {
        return 0;
    }
    m_memory = vek_createObject<IMemoryStream>();
    VEK_ASSERT(m_memory != NULL);
    if (!m_memory->open(p_array, 2)) {
        m_memory->release();
        m_memory = nullptr;
        return 0;
    }
    attachHalves();
    return 1;
}

void IOStreamMemory::setMemoryStream(IMemoryStream* p_memoryStream)
{
    VEK_ASSERT(p_memoryStream != NULL);
    p_memoryStream->addRef();
    if (m_memory != nullptr) {
        m_memory->release();
    }
    m_memory = p_memoryStream;
    attachHalves();
}

IOStreamMemoryReserved* IOStreamMemory::getIOStreamMemoryReserved()
{
    return m_ioStreamMemoryReserved;
}

void IOStreamMemory::attachHalves()
{
    IInputStreamMemory* input = dynamic_cast<IInputStreamMemory*>(m_inputStream);
    if (m_inputStream == nullptr) {
        input = vek_createObject<IInputStreamMemory>();
        m_inputStream = input;
        VEK_ASSERT(m_inputStream != NULL);
    }
    VEK_ASSERT(input != NULL);
    input->setMemoryStream(m_memory);

    IOutputStreamMemory* output = dynamic_cast<IOutputStreamMemory*>(m_outputStream);
    if (m_outputStream == nullptr) {
        output = vek_createObject<IOutputStreamMemory>();
        m_outputStream = output;
        VEK_ASSERT(m_outputStream != NULL);
    }
    VEK_ASSERT(output != NULL);
    output->setMemoryStream(m_memory);
}

}  // namespace vek
