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

// Most pieces are a few bytes long: two overlapping words copy them
// without a call.
inline void vek_copyTextPiece(char* p_to, const char* p_from, size_t p_count)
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

// The names of a writer's open elements, innermost last, in one buffer that
// only grows until clear: each name's bytes followed by its length, so that
// opening and closing elements costs no heap call.
class TextNameStack {
public:
    TextNameStack() = default;
    ~TextNameStack() { clear(); }
    TextNameStack(const TextNameStack&) = delete;
    TextNameStack& operator=(const TextNameStack&) = delete;

    void push(const char* p_name, size_t p_length)
    {
        const size_t size = m_size + p_length + sizeof(size_t);
        if (size > m_capacity) {
            grow(size);
        }
        vek_copyTextPiece(m_bytes + m_size, p_name, p_length);
        std::memcpy(m_bytes + m_size + p_length, &p_length, sizeof(size_t));
        m_size = size;
    }

    bool isEmpty() const { return m_size == 0; }

    // The innermost name; the stack must not be empty.
    size_t backLength() const
    {
        size_t length;
        std::memcpy(&length, m_bytes + m_size - sizeof(size_t), sizeof(size_t));
        return length;
    }
    const char* backData() const { return m_bytes + m_size - sizeof(size_t) - backLength(); }

    void pop() { m_size -= backLength() + sizeof(size_t); }

    // Forgets every name and lets the buffer go.
    void clear()
    {
        vek_freeMemory(m_bytes);
        m_bytes = nullptr;
        m_size = 0;
        m_capacity = 0;
    }

private:
    void grow(size_t p_size);

    char* m_bytes = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// Collects the bytes that one writer operation appends and hands them to the
// output array in few steps. An owned array that can take the bytes without
// a new buffer gets them written straight into its spare capacity (its size
// grows when the TextOutput flushes or ends); any other array through a
// buffer of the TextOutput's own. A piece that does not fit goes to the
// array directly, which then grows as its policy says.
class TextOutput {
public:
    explicit TextOutput(Array<unsigned char>& p_output) : m_output(p_output) { open(); }
    ~TextOutput() { commit(); }
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    void append(const char* p_bytes, size_t p_count)
    {
        if (p_count <= static_cast<size_t>(m_limit - m_cursor)) {
            vek_copyTextPiece(m_cursor, p_bytes, p_count);
            m_cursor += p_count;
            return;
        }
        appendLong(p_bytes, p_count);
    }

    void append(const String& p_text) { append(p_text.getData(), p_text.getLength()); }

    // Written sixteen at a time, past the end into the room asked for.
    void appendBlanks(size_t p_count)
    {
        char* to = room(p_count + 16);
        if (to == nullptr) {
            appendBlanksLong(p_count);
            return;
        }
        const uint64_t blanks = 0x2020202020202020ull;
        for (size_t index = 0; index < p_count; index += 16) {
            std::memcpy(to + index, &blanks, 8);
            std::memcpy(to + index + 8, &blanks, 8);
        }
        advance(p_count);
    }

    void append(char p_byte)
    {
        if (m_cursor == m_limit) {
            appendLong(&p_byte, 1);
            return;
        }
        *m_cursor++ = p_byte;
    }

    // Room for p_count bytes at the end of what was appended, to be written
    // and then taken with advance; null when there is not that much room.
    char* room(size_t p_count)
    {
        if (p_count <= static_cast<size_t>(m_limit - m_cursor)) {
            return m_cursor;
        }
        flush();
        return p_count <= static_cast<size_t>(m_limit - m_cursor) ? m_cursor : nullptr;
    }

    // Takes p_count bytes written at what room returned.
    void advance(size_t p_count) { m_cursor += p_count; }

    void flush()
    {
        commit();
        open();
    }

private:
    static constexpr size_t kCapacity = 1024;

    // Where the bytes go until the next flush: the array's spare capacity
    // when the array's size can grow into it, else the own buffer.
    void open()
    {
        Array<unsigned char>& output = m_output;
        size_t limit = 0;
        if (output.m_storageMode == ARRAY_STORAGE_GROW_ONLY) {
            limit = output.m_capacity;
        } else if (output.m_storageMode == ARRAY_STORAGE_FITTED &&
                   (output.m_growthPolicy & 0xF0000000u) == ARRAY_GROWTH_POWER_OF_TWO && output.m_capacity != 0 &&
                   vek_getNextPowerOfTwo(output.m_size) == output.m_capacity) {
            // Sizes below the capacity keep the buffer.
            limit = output.m_capacity - 1;
        }
        if (limit > output.m_size) {
            m_direct = true;
            m_base = reinterpret_cast<char*>(output.m_data) + output.m_size;
            m_limit = reinterpret_cast<char*>(output.m_data) + limit;
        } else {
            m_direct = false;
            m_base = m_buffer;
            m_limit = m_buffer + kCapacity;
        }
        m_cursor = m_base;
    }

    void commit()
    {
        const size_t used = static_cast<size_t>(m_cursor - m_base);
        if (used == 0) {
            return;
        }
        if (m_direct) {
            m_output.resize(m_output.m_size + used);
        } else {
            appendOutput(m_output, m_buffer, used);
        }
        m_cursor = m_base;
    }

    [[gnu::noinline]] void appendBlanksLong(size_t p_count)
    {
        static const char kBlanks[] = "                                                                ";
        const size_t chunk = sizeof(kBlanks) - 1;
        while (p_count > 0) {
            const size_t count = p_count < chunk ? p_count : chunk;
            append(kBlanks, count);
            p_count -= count;
        }
    }

    // The piece does not fit where the bytes go now.
    [[gnu::noinline]] void appendLong(const char* p_bytes, size_t p_count)
    {
        commit();
        if (m_direct || p_count >= kCapacity / 2) {
            appendOutput(m_output, p_bytes, p_count);
            open();
            return;
        }
        open();
        if (p_count <= static_cast<size_t>(m_limit - m_cursor)) {
            std::memcpy(m_cursor, p_bytes, p_count);
            m_cursor += p_count;
        } else {
            // The array may move: the cursor must not stay in its old block.
            appendOutput(m_output, p_bytes, p_count);
            open();
        }
    }

    Array<unsigned char>& m_output;
    char* m_base;
    char* m_cursor;
    char* m_limit;
    bool m_direct;
    char m_buffer[kCapacity];
};

}  // namespace vek

#endif
