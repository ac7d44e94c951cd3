// Byte output shared by the text writers.
#ifndef VEK_CORE_IO_VEK_TEXT_OUTPUT_H
#define VEK_CORE_IO_VEK_TEXT_OUTPUT_H

#include "vek_common/base/vek_memory.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vek {

// One level of indentation of the XML and JSON writers.
inline constexpr char TEXT_INDENT_STEP[] = "    ";
inline constexpr size_t TEXT_INDENT_STEP_LENGTH = sizeof(TEXT_INDENT_STEP) - 1;

inline void appendOutput(Array<unsigned char>& p_output, const char* p_bytes, size_t p_count)
{
    if (p_count != 0) {
        p_output.pushBack(reinterpret_cast<const unsigned char*>(p_bytes), p_count);
    }
}

inline void appendOutput(Array<unsigned char>& p_output, const String& p_text)
{
    appendOutput(p_output, p_text.getData(), p_text.getLength());
}

// For the writers' stacks of open names: each node goes back to a short list
// of the thread's spare blocks and comes from there for the next push, so
// that opening and closing elements costs no heap call.
Allocator* vek_getTextWriterNodeAllocator();

// Collects the bytes that one writer operation appends and hands them to the
// output array in few steps: when it is destroyed, and whenever its own
// buffer would overflow (a long run then goes to the array directly).
class TextOutput {
public:
    explicit TextOutput(Array<unsigned char>& p_output) : m_output(p_output), m_used(0) {}
    ~TextOutput() { flush(); }
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    void append(const char* p_bytes, size_t p_count)
    {
        if (p_count <= kCapacity - m_used) {
            copyInto(m_buffer + m_used, p_bytes, p_count);
            m_used += p_count;
            return;
        }
        appendLong(p_bytes, p_count);
    }

    void append(const String& p_text) { append(p_text.getData(), p_text.getLength()); }

    void append(char p_byte)
    {
        if (m_used == kCapacity) {
            flush();
        }
        m_buffer[m_used++] = p_byte;
    }

    void flush()
    {
        appendOutput(m_output, m_buffer, m_used);
        m_used = 0;
    }

private:
    static constexpr size_t kCapacity = 1024;

    // Most pieces are a few bytes long: two overlapping words copy them
    // without a call.
    static void copyInto(char* p_to, const char* p_from, size_t p_count)
    {
        if (p_count >= 8 && p_count <= 16) {
            uint64_t head;
            uint64_t tail;
            std::memcpy(&head, p_from, 8);
            std::memcpy(&tail, p_from + p_count - 8, 8);
            std::memcpy(p_to, &head, 8);
            std::memcpy(p_to + p_count - 8, &tail, 8);
        } else if (p_count >= 4 && p_count < 8) {
            uint32_t head;
            uint32_t tail;
            std::memcpy(&head, p_from, 4);
            std::memcpy(&tail, p_from + p_count - 4, 4);
            std::memcpy(p_to, &head, 4);
            std::memcpy(p_to + p_count - 4, &tail, 4);
        } else if (p_count < 4) {
            for (size_t i = 0; i < p_count; ++i) {
                p_to[i] = p_from[i];
            }
        } else {
            std::memcpy(p_to, p_from, p_count);
        }
    }

    void appendLong(const char* p_bytes, size_t p_count)
    {
        flush();
        if (p_count >= kCapacity / 2) {
            appendOutput(m_output, p_bytes, p_count);
            return;
        }
        std::memcpy(m_buffer, p_bytes, p_count);
        m_used = p_count;
    }

    Array<unsigned char>& m_output;
    size_t m_used;
    char m_buffer[kCapacity];
};

}  // namespace vek

#endif
