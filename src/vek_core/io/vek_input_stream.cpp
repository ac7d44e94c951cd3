/*
 * Acts as a stream with nothing in it, apart from readLine, which does real work through the
 * virtual readString and seek of the derived class.
 */
#include "vek_core/io/vek_input_stream.h"

#include "vek_core/io/vek_stream.h"

namespace vek {

InputStream::InputStream() : Object(), m_inputStreamReserved(nullptr)
{
    m_inputStreamReserved = new InputStreamReserved(this);
}

InputStream::~InputStream()
{
    m_inputStreamReserved->destroy();
    m_inputStreamReserved = nullptr;
}

size_t InputStream::read(void*, size_t)
{
    return 0;
}

bool_t InputStream::readString(String&, size_t)
{
    return 0;
}

// Appends to p_line without clearing it, so text from earlier rounds stays there when a later
// readString fails and 0 is returned.
bool_t InputStream::readLine(String& p_line)
{
    String scratch;
    // The doubling is capped at SIZE_MAX, because a wrap to 0 would ask for no characters.
    for (size_t count = 1;; count = count <= SIZE_MAX / 2 ? count * 2 : SIZE_MAX) {
        scratch.clear();
        if (!readString(scratch, count)) {
            return 0;
        }
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(scratch.getData());
        size_t length = scratch.getLength();
        for (size_t at = 0; at < length; at += vek_getStreamCharacterLength(bytes[at])) {
            if (bytes[at] == '\n') {
                // The "\n" stays in the line. With "a\nbc" the second round reads "\nb": one byte
                // is appended, after is 1, and seek(-1, 1) leaves "b" for the next call.
                p_line.pushBackUTF8SubString(scratch.getData(), at + 1);
                size_t after = length - at - 1;
                return after == 0 ? 1 : seek(-static_cast<int64_t>(after), 1);
            }
        }
        p_line += scratch;
    }
}

size_t InputStream::getPosition()
{
    return 0;
}

bool_t InputStream::seek(int64_t, uint32_t)
{
    return 0;
}

bool_t InputStream::isOpen()
{
    return 0;
}

InputStreamReserved* InputStream::getInputStreamReserved()
{
    return m_inputStreamReserved;
}

}  // namespace vek
