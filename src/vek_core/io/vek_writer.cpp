#include "vek_core/io/vek_writer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

namespace vek {

WriterReserved::WriterReserved(Writer* p_object) : m_object(p_object)
{
    VEK_ASSERT(m_object != NULL);
}

WriterReserved::~WriterReserved() {}

void WriterReserved::init_This()
{
    m_object->m_data = nullptr;
}

void WriterReserved::release_This()
{
    if (m_object->m_data != nullptr) {
        m_object->m_data->release();
        m_object->m_data = nullptr;
    }
}

void WriterReserved::copy_This(const IObject* p_src)
{
    m_object->copy_Backwards(dynamic_cast<const Writer*>(Object::getObjectOf(p_src)));
}

void WriterReserved::destroy()
{
    delete this;
}

Writer::Writer() : Object(), m_data(nullptr), m_writerReserved(nullptr)
{
    m_writerReserved = new WriterReserved(this);
    m_writerReserved->init_This();
}

Writer::~Writer()
{
    m_writerReserved->release_This();
    m_writerReserved->destroy();
    m_writerReserved = nullptr;
}

void Writer::copyFromSameClass(const IObject* p_src)
{
    copy_Backwards(dynamic_cast<const Writer*>(Object::getObjectOf(p_src)));
}

IObject* Writer::clone()
{
    Writer* writer = new Writer();
    writer->copy_Backwards(this);
    return writer;
}

void Writer::clear()
{
    m_writerReserved->release_This();
    Object::clear();
    m_writerReserved->init_This();
}

const String& Writer::getClassName() const
{
    static const String s_className("Writer");
    return s_className;
}

const GUID_t& Writer::getClassGUID() const
{
    return VEK_WRITER_CLASS_GUID;
}

bool_t Writer::findClassGUID(const GUID_t& p_classGUID) const
{
    return p_classGUID == VEK_WRITER_CLASS_GUID ? 1 : Object::findClassGUID(p_classGUID);
}

IObject* Writer::queryInterface(const GUID_t& p_classGUID)
{
    if (p_classGUID == VEK_WRITER_CLASS_GUID) {
        return static_cast<IWriter*>(this);
    }
    return Object::queryInterface(p_classGUID);
}

Array<unsigned char>* Writer::getData(bool_t p_addReference)
{
    if (p_addReference && m_data != nullptr) {
        m_data->addRef();
    }
    return m_data;
}

void Writer::setData(Array<unsigned char>* p_data)
{
    VEK_ASSERT(p_data != NULL);
    p_data->addRef();
    if (m_data != nullptr) {
        m_data->release();
    }
    m_data = p_data;
}

WriterReserved* Writer::getWriterReserved()
{
    return m_writerReserved;
}

void Writer::copy_Backwards(const Writer* p_src)
{
    VEK_ASSERT(p_src != NULL);
    if (p_src == this) {
        return;
    }
    Writer::clear();
    Object::copy_This(p_src);
}

}  // namespace vek
