#include "vek_core/io/vek_reader.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

const vek::String& vek_getVariableTypeName(const vek::Reader*)
{
    static const vek::String s_name("Reader");
    return s_name;
}

namespace vek {

Reader::Reader() : Object(), m_data(nullptr), m_readerReserved(nullptr)
{
    m_readerReserved = new ReaderCoreReserved(this);
    init_Backwards();
}

Reader::~Reader()
{
    release_Backwards();
    m_readerReserved->destroy();
    m_readerReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(Reader, Object, IReader, VEK_READER_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(Reader, Object)
VEK_DEFINE_OBJECT_COPYING(Reader)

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

void Reader::init_Backwards()
{
    m_data = nullptr;
}

void Reader::release_Backwards()
{
    if (m_data != nullptr) {
        m_data->release();
        m_data = nullptr;
    }
}

// An array the reader still holds is given up, after p_src's is taken (p_src
// may be the reader).
void Reader::copy_Backwards(const Reader* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    Array<unsigned char>* data = p_src->m_data;
    if (data != nullptr) {
        data->addRef();
    }
    release_Backwards();
    m_data = data;
}

}  // namespace vek
