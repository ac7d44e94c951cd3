#include "vek_core/io/vek_input_stream_memory.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

namespace vek {

InputStreamMemoryReserved::InputStreamMemoryReserved(InputStreamMemory* p_object) : m_object(p_object)
{
    VEK_ASSERT(m_object != NULL);
}

InputStreamMemoryReserved::~InputStreamMemoryReserved() {}

void InputStreamMemoryReserved::init_This()
{
    m_object->m_memory = nullptr;
}

void InputStreamMemoryReserved::release_This()
{
    if (m_object->m_memory != nullptr) {
        m_object->m_memory->release();
        m_object->m_memory = nullptr;
    }
}

void InputStreamMemoryReserved::destroy()
{
    delete this;
}

InputStreamMemory::InputStreamMemory() : InputStream(), m_memory(nullptr), m_inputStreamMemoryReserved(nullptr)
{
    m_inputStreamMemoryReserved = new InputStreamMemoryReserved(this);
    m_inputStreamMemoryReserved->init_This();
}

InputStreamMemory::~InputStreamMemory()
{
    m_inputStreamMemoryReserved->release_This();
    m_inputStreamMemoryReserved->destroy();
    m_inputStreamMemoryReserved = nullptr;
}

const String& InputStreamMemory::getClassName() const
{
    static const String s_className("InputStreamMemory");
    return s_className;
}

const GUID_t& InputStreamMemory::getClassGUID() const
{
    return VEK_INPUT_STREAM_MEMORY_CLASS_GUID;
}

bool_t InputStreamMemory::findClassGUID(const GUID_t& p_classGUID) const
{
    return p_classGUID == VEK_INPUT_STREAM_MEMORY_CLASS_GUID ? 1 : Object::findClassGUID(p_classGUID);
}

IObject* InputStreamMemory::queryInterface(const GUID_t& p_classGUID)
{
    if (p_classGUID == VEK_INPUT_STREAM_MEMORY_CLASS_GUID) {
        return static_cast<IInputStreamMemory*>(this);
    }
    return Object::queryInterface(p_classGUID);
}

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

bool_t InputStreamMemory::isOpen()
{
    return m_memory != nullptr ? 1 : 0;
}

bool_t InputStreamMemory::open(Array<unsigned char>* p_array)
{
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

}  // namespace vek
