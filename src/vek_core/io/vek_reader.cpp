#include "vek_core/io/vek_reader.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

namespace vek {

ReaderReserved::ReaderReserved(Reader* p_object) : m_object(p_object)
{
    VEK_ASSERT(m_object != NULL);
}

ReaderReserved::~ReaderReserved() {}

void ReaderReserved::init_This()
{
    m_object->m_data = nullptr;
}

void ReaderReserved::release_This()
{
    if (m_object->m_data != nullptr) {
        m_object->m_data->release();
        m_object->m_data = nullptr;
    }
}

void ReaderReserved::copy_This(const IObject* p_src)
{
    m_object->copy_Backwards(dynamic_cast<const Reader*>(Object::getObjectOf(p_src)));
}

void ReaderReserved::destroy()
{
    delete this;
}

Reader::Reader() : Object(), m_data(nullptr), m_readerReserved(nullptr)
{
    m_readerReserved = new ReaderReserved(this);
    m_readerReserved->init_This();
}

Reader::~Reader()
{
    m_readerReserved->release_This();
    m_readerReserved->destroy();
    m_readerReserved = nullptr;
}

void Reader::copyFromSameClass(const IObject* p_src)
{
    copy_Backwards(dynamic_cast<const Reader*>(Object::getObjectOf(p_src)));
}

IObject* Reader::clone()
{
    Reader* reader = new Reader();
    reader->copy_Backwards(this);
    return reader;
}

void Reader::clear()
{
    m_readerReserved->release_This();
    Object::clear();
    m_readerReserved->init_This();
}

const String& Reader::getClassName() const
{
    static const String s_className("Reader");
    return s_className;
}

const GUID_t& Reader::getClassGUID() const
{
    return VEK_READER_CLASS_GUID;
}

bool_t Reader::findClassGUID(const GUID_t& p_classGUID) const
{
    return p_classGUID == VEK_READER_CLASS_GUID ? 1 : Object::findClassGUID(p_classGUID);
}

IObject* Reader::queryInterface(const GUID_t& p_classGUID)
{
    if (p_classGUID == VEK_READER_CLASS_GUID) {
        return static_cast<IReader*>(this);
    }
    return Object::queryInterface(p_classGUID);
}

Array<unsigned char>* Reader::getData()
{
    return m_data;
}

void Reader::setData(Array<unsigned char>* p_data)
{
    VEK_ASSERT(p_data != NULL);
    p_data->addRef();
    if (m_data != nullptr) {
        m_data->release();
    }
    m_data = p_data;
}

ReaderReserved* Reader::getReaderReserved()
{
    return m_readerReserved;
}

void Reader::copy_Backwards(const Reader* p_src)
{
    VEK_ASSERT(p_src != NULL);
    if (p_src == this) {
        return;
    }
    Reader::clear();
    Object::copy_This(p_src);
    if (p_src->m_data != nullptr) {
        p_src->m_data->addRef();
        m_data = p_src->m_data;
    }
}

}  // namespace vek
