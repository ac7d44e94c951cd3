#include "vek_core/io/vek_output_stream_file.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

namespace vek {

OutputStreamFile::OutputStreamFile() : OutputStream(), m_file(nullptr), m_outputStreamFileReserved(nullptr)
{
    m_outputStreamFileReserved = new OutputStreamFileCoreReserved(this);
    init_Backwards();
}

OutputStreamFile::~OutputStreamFile()
{
    release_Backwards();
    m_outputStreamFileReserved->destroy();
    m_outputStreamFileReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(OutputStreamFile, OutputStream, IOutputStreamFile, VEK_OUTPUT_STREAM_FILE_CLASS_GUID)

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

void OutputStreamFile::init_Backwards()
{
    m_file = nullptr;
}

void OutputStreamFile::release_Backwards()
{
    if (m_file != nullptr) {
        m_file->release();
        m_file = nullptr;
    }
}

}  // namespace vek
