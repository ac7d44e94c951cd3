#include "vek_core/io/vek_output_stream_file.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

namespace vek {

OutputStreamFileReserved::OutputStreamFileReserved(OutputStreamFile* p_object) : m_object(p_object)
{
    VEK_ASSERT(m_object != NULL);
}

OutputStreamFileReserved::~OutputStreamFileReserved() {}

void OutputStreamFileReserved::init_This()
{
    m_object->m_file = nullptr;
}

void OutputStreamFileReserved::release_This()
{
    if (m_object->m_file != nullptr) {
        m_object->m_file->release();
        m_object->m_file = nullptr;
    }
}

void OutputStreamFileReserved::destroy()
{
    delete this;
}

OutputStreamFile::OutputStreamFile() : OutputStream(), m_file(nullptr), m_outputStreamFileReserved(nullptr)
{
    m_outputStreamFileReserved = new OutputStreamFileReserved(this);
    m_outputStreamFileReserved->init_This();
}

OutputStreamFile::~OutputStreamFile()
{
    m_outputStreamFileReserved->release_This();
    m_outputStreamFileReserved->destroy();
    m_outputStreamFileReserved = nullptr;
}

const String& OutputStreamFile::getClassName() const
{
    static const String s_className("OutputStreamFile");
    return s_className;
}

const GUID_t& OutputStreamFile::getClassGUID() const
{
    return VEK_OUTPUT_STREAM_FILE_CLASS_GUID;
}

bool_t OutputStreamFile::findClassGUID(const GUID_t& p_classGUID) const
{
    return p_classGUID == VEK_OUTPUT_STREAM_FILE_CLASS_GUID ? 1 : Object::findClassGUID(p_classGUID);
}

IObject* OutputStreamFile::queryInterface(const GUID_t& p_classGUID)
{
    if (p_classGUID == VEK_OUTPUT_STREAM_FILE_CLASS_GUID) {
        return static_cast<IOutputStreamFile*>(this);
    }
    return Object::queryInterface(p_classGUID);
}

size_t OutputStreamFile::write(const void* p_source, size_t p_size)
{
    return m_file != nullptr ? m_file->write(p_source, p_size) : 0;
}

bool_t OutputStreamFile::writeString(const String& p_text)
{
    return m_file != nullptr ? m_file->writeString(p_text) : 0;
}

size_t OutputStreamFile::getPosition()
{
    return m_file != nullptr ? m_file->getPosition() : 0;
}

bool_t OutputStreamFile::seek(int64_t p_offset, uint32_t p_origin)
{
    return m_file != nullptr ? m_file->seek(p_offset, p_origin) : 0;
}

bool_t OutputStreamFile::isOpen()
{
    return m_file != nullptr ? 1 : 0;
}

bool_t OutputStreamFile::flush()
{
    return m_file != nullptr ? m_file->flush() : 0;
}

bool_t OutputStreamFile::open(const String& p_path)
{
    if (m_file != nullptr) {
        return 0;
    }
    m_file = vek_createObject<IFileStream>();
    VEK_ASSERT(m_file != NULL);
    return m_file->open(p_path, 1, 1);
}

void OutputStreamFile::setFileStream(IFileStream* p_fileStream)
{
    VEK_ASSERT(p_fileStream != NULL);
    p_fileStream->addRef();
    if (m_file != nullptr) {
        m_file->release();
    }
    m_file = p_fileStream;
}

OutputStreamFileReserved* OutputStreamFile::getOutputStreamFileReserved()
{
    return m_outputStreamFileReserved;
}

}  // namespace vek
