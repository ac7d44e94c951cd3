/*
 * Opens or adopts one file stream and puts it behind both halves of the base class, so reading and
 * writing go through the same buffer and position. Both open and setFileStream store the stream in
 * m_file first and then call attachHalves, which depends on it. Reads and writes take the base
 * class's route through the halves, while seek goes straight to the file stream.
 */
#include "vek_core/io/vek_io_stream_file.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/io/vek_i_input_stream_file.h"
#include "vek_common/io/vek_i_output_stream_file.h"

namespace vek {

IOStreamFile::IOStreamFile() : IOStream(), m_file(nullptr), m_ioStreamFileReserved(nullptr)
{
    m_ioStreamFileReserved = new IOStreamFileCoreReserved(this);
    init_Backwards();
}

IOStreamFile::~IOStreamFile()
{
    // Gives up only m_file. The halves keep their references to the file stream until the base
    // destructor releases them.
    release_Backwards();
    m_ioStreamFileReserved->destroy();
    m_ioStreamFileReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(IOStreamFile, IOStream, IIOStreamFile, VEK_IO_STREAM_FILE_CLASS_GUID)

bool_t IOStreamFile::seek(int64_t p_offset, uint32_t p_origin)
{
    return m_file != nullptr ? m_file->seek(p_offset, p_origin) : IOStream::seek(p_offset, p_origin);
}

bool_t IOStreamFile::open(const String& p_path, bool_t p_truncate)
{
    if (m_file != nullptr) {
        return 0;
    }
    m_file = vek_createObject<IFileStream>();
    VEK_ASSERT(m_file != NULL);
    // On failure the new stream is dropped and m_file is null again, so open can be retried. The
    // halves are attached only after success.
    if (!m_file->open(p_path, 2, p_truncate)) {
        m_file->release();
        m_file = nullptr;
        return 0;
    }
    attachHalves();
    return 1;
}

void IOStreamFile::setFileStream(IFileStream* p_fileStream)
{
    VEK_ASSERT(p_fileStream != NULL);
    // Taken before the release below, so that passing the stream already held cannot destroy it.
    p_fileStream->addRef();
    if (m_file != nullptr) {
        m_file->release();
    }
    m_file = p_fileStream;
    attachHalves();
}

IOStreamFileReserved* IOStreamFile::getIOStreamFileReserved()
{
    return m_ioStreamFileReserved;
}

void IOStreamFile::attachHalves()
{
    // The cast yields null both for a missing half and for one of another type. Only the missing
    // half is created; another type runs into the assertion below.
    IInputStreamFile* input = dynamic_cast<IInputStreamFile*>(m_inputStream);
    if (m_inputStream == nullptr) {
        input = vek_createObject<IInputStreamFile>();
        // The reference from creation passes to m_inputStream, and the base class releases it.
        m_inputStream = input;
        VEK_ASSERT(m_inputStream != NULL);
    }
    VEK_ASSERT(input != NULL);
    // The half adds its own reference. After open the count goes from 1 to 2 here and to 3 with
    // the output half.
    input->setFileStream(m_file);

    IOutputStreamFile* output = dynamic_cast<IOutputStreamFile*>(m_outputStream);
    if (m_outputStream == nullptr) {
        output = vek_createObject<IOutputStreamFile>();
        m_outputStream = output;
        VEK_ASSERT(m_outputStream != NULL);
    }
    VEK_ASSERT(output != NULL);
    output->setFileStream(m_file);
}

void IOStreamFile::init_Backwards()
{
    m_file = nullptr;
}

void IOStreamFile::release_Backwards()
{
    if (m_file != nullptr) {
        m_file->release();
        m_file = nullptr;
    }
}

}  // namespace vek
