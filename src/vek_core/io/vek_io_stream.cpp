/*
 * Routes reading calls to an input half and writing calls to an output half, and returns 0 where
 * the needed half is absent. The halves start null and are filled in by derived classes, which
 * store them in the protected fields with one reference each. Those references are given up here,
 * in the base destructor, after the derived destructor has run.
 */
#include "vek_core/io/vek_io_stream.h"

namespace vek {

IOStream::IOStream() : Object(), m_inputStream(nullptr), m_outputStream(nullptr), m_ioStreamReserved(nullptr)
{
    m_ioStreamReserved = new IOStreamCoreReserved(this);
    init_Backwards();
}

IOStream::~IOStream()
{
    release_Backwards();
    m_ioStreamReserved->destroy();
    m_ioStreamReserved = nullptr;
}

size_t IOStream::read(void* p_destination, size_t p_size)
{
    return m_inputStream != nullptr ? m_inputStream->read(p_destination, p_size) : 0;
}

bool_t IOStream::readString(String& p_text, size_t p_characterCount)
{
    return m_inputStream != nullptr ? m_inputStream->readString(p_text, p_characterCount) : 0;
}

bool_t IOStream::readLine(String& p_line)
{
    return m_inputStream != nullptr ? m_inputStream->readLine(p_line) : 0;
}

size_t IOStream::write(const void* p_source, size_t p_size)
{
    return m_outputStream != nullptr ? m_outputStream->write(p_source, p_size) : 0;
}

bool_t IOStream::writeString(const String& p_text)
{
    return m_outputStream != nullptr ? m_outputStream->writeString(p_text) : 0;
}

bool_t IOStream::writeLine(const String& p_line)
{
    return m_outputStream != nullptr ? m_outputStream->writeLine(p_line) : 0;
}

size_t IOStream::getPosition()
{
    // The input half's position wins when both exist. The output half may stand elsewhere, as the
    // two can be separate streams.
    if (m_inputStream != nullptr) {
        return m_inputStream->getPosition();
    }
    return m_outputStream != nullptr ? m_outputStream->getPosition() : 0;
}

bool_t IOStream::seek(int64_t p_offset, uint32_t p_origin)
{
    // Without this check a stream with no halves would reach the last line and report success.
    if (m_inputStream == nullptr && m_outputStream == nullptr) {
        return 0;
    }
    // A failed input seek leaves the output half untouched. If the output seek fails instead, the
    // input half has already moved and is not moved back.
    if (m_inputStream != nullptr && !m_inputStream->seek(p_offset, p_origin)) {
        return 0;
    }
    // Halves over one shared stream would move it twice: from position 10, an offset of 5 with
    // origin 1 would end at 20. Derived classes with a shared stream override seek for that
    // reason.
    return m_outputStream != nullptr ? m_outputStream->seek(p_offset, p_origin) : 1;
}

bool_t IOStream::isOpen()
{
    // Only the input half is asked when there is one, so the output half's state doesn't show.
    if (m_inputStream != nullptr) {
        return m_inputStream->isOpen();
    }
    return m_outputStream != nullptr ? m_outputStream->isOpen() : 0;
}

bool_t IOStream::flush()
{
    return m_outputStream != nullptr ? m_outputStream->flush() : 0;
}

// The pointer is handed out without an added reference; a caller that keeps it beyond this
// object's life needs its own.
IInputStream* IOStream::getInputStream()
{
    return m_inputStream;
}

IOutputStream* IOStream::getOutputStream()
{
    return m_outputStream;
}

IOStreamReserved* IOStream::getIOStreamReserved()
{
    return m_ioStreamReserved;
}

void IOStream::init_Backwards()
{
    m_inputStream = nullptr;
    m_outputStream = nullptr;
}

void IOStream::release_Backwards()
{
    if (m_inputStream != nullptr) {
        m_inputStream->release();
        m_inputStream = nullptr;
    }
    if (m_outputStream != nullptr) {
        m_outputStream->release();
        m_outputStream = nullptr;
    }
}

}  // namespace vek
