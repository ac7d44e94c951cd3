#include "vek_core/io/vek_writer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

const vek::String& vek_getVariableTypeName(const vek::Writer*)
{
    static const vek::String s_name("Writer");
    return s_name;
}

namespace vek {

Writer::Writer() : Object(), m_data(nullptr), m_writerReserved(nullptr)
{
    m_writerReserved = new WriterCoreReserved(this);
    init_Backwards();
}

Writer::~Writer()
{
    release_Backwards();
    m_writerReserved->destroy();
    m_writerReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(Writer, Object, IWriter, VEK_WRITER_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(Writer, Object)
VEK_DEFINE_OBJECT_COPYING(Writer)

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

void Writer::init_Backwards()
{
    m_data = nullptr;
}

void Writer::release_Backwards()
{
    if (m_data != nullptr) {
        m_data->release();
        m_data = nullptr;
    }
}

// A copy takes no array: one the writer still holds is given up, also by
// derived writers whose clear keeps it.
void Writer::copy_Backwards(const Writer* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    release_Backwards();
}

}  // namespace vek
