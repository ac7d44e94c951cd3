#include "vek_core/io/vek_output_stream.h"

namespace vek {

OutputStream::OutputStream() : Object(), m_outputStreamReserved(nullptr)
{
    m_outputStreamReserved = new OutputStreamReserved(this);
}

OutputStream::~OutputStream()
{
    m_outputStreamReserved->destroy();
    m_outputStreamReserved = nullptr;
}

size_t OutputStream::write(const void*, size_t)
{
    return 0;
}

bool_t OutputStream::writeString(const String&)
{
    return 0;
}

bool_t OutputStream::writeLine(const String& p_line)
{
    if (!writeString(p_line)) {
        return 0;
    }
    static const String s_newLine("\n");
    return writeString(s_newLine);
}

size_t OutputStream::getPosition()
{
    return 0;
}

bool_t OutputStream::seek(int64_t, uint32_t)
{
    return 0;
}

bool_t OutputStream::isOpen()
{
    return 0;
}

bool_t OutputStream::flush()
{
    return 0;
}

OutputStreamReserved* OutputStream::getOutputStreamReserved()
{
    return m_outputStreamReserved;
}

}  // namespace vek
