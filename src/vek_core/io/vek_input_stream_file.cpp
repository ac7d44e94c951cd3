/*
 * Passes reads, seeks and size queries on to one reference-counted file stream, which keeps the
 * position and does the file work. That stream comes either from open, which creates it, or from
 * setFileStream, which shares one that exists already; until then the calls return 0. The
 * inherited readLine works here too, since it calls the readString and seek overridden below.
 */
#include "vek_core/io/vek_input_stream_file.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

namespace vek {

InputStreamFile::InputStreamFile() : InputStream(), m_file(nullptr), m_inputStreamFileReserved(nullptr)
{
    m_inputStreamFileReserved = new InputStreamFileCoreReserved(this);
    init_Backwards();
}

InputStreamFile::~InputStreamFile()
{
    release_Backwards();
    m_inputStreamFileReserved->destroy();
    m_inputStreamFileReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(InputStreamFile, InputStream, IInputStreamFile, VEK_INPUT_STREAM_FILE_CLASS_GUID)

size_t InputStreamFile::read(void* p_destination, size_t p_size)
{
    return m_file != nullptr ? m_file->read(p_destination, p_size) : 0;
}

bool_t InputStreamFile::readString(String& p_text, size_t p_characterCount)
{
    return m_file != nullptr ? m_file->readString(p_text, p_characterCount) : 0;
}

size_t InputStreamFile::getPosition()
{
    return m_file != nullptr ? m_file->getPosition() : 0;
}

bool_t InputStreamFile::seek(int64_t p_offset, uint32_t p_origin)
{
    return m_file != nullptr ? m_file->seek(p_offset, p_origin) : 0;
}

bool_t InputStreamFile::isOpen()
{
    // Tells only whether a file stream is attached; the stream itself is not asked.
    return m_file != nullptr ? 1 : 0;
}

bool_t InputStreamFile::open(const String& p_path)
{
    // A second open is refused while a stream is attached, whether it came from open or
    // setFileStream.
    if (m_file != nullptr) {
        return 0;
    }
    m_file = vek_createObject<IFileStream>();
    VEK_ASSERT(m_file != NULL);
    return m_file->open(p_path, 0, 1);
}

uint64_t InputStreamFile::getSize()
{
    return m_file != nullptr ? m_file->getSize() : 0;
}

void InputStreamFile::setFileStream(IFileStream* p_fileStream)
{
    VEK_ASSERT(p_fileStream != NULL);
    // The new reference is taken before the old one is given up: if the same stream is passed
    // again and this object holds its only reference, releasing first would destroy it.
    p_fileStream->addRef();
    if (m_file != nullptr) {
        m_file->release();
    }
    m_file = p_fileStream;
}

InputStreamFileReserved* InputStreamFile::getInputStreamFileReserved()
{
    return m_inputStreamFileReserved;
}

void InputStreamFile::init_Backwards()
{
    m_file = nullptr;
}

void InputStreamFile::release_Backwards()
{
    if (m_file != nullptr) {
        m_file->release();
        m_file = nullptr;
    }
}

}  // namespace vek
