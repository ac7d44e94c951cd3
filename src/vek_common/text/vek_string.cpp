// String: buffer management, assignment, appending, inserting and deleting.
#include "vek_common/text/vek_string.h"

#include <cstdlib>

namespace vek {

String& String::operator=(String&& p_source) noexcept
{
    if (this == &p_source) {
        return *this;
    }
    if (p_source.m_capacity == kInlineCapacity) {
        return *this = static_cast<const String&>(p_source);
    }
    if (m_capacity != kInlineCapacity) {
        freeBuffer(m_data);
    }
    m_data = p_source.m_data;
    m_size = p_source.m_size;
    m_capacity = p_source.m_capacity;
    p_source.m_data = p_source.m_buffer;
    p_source.m_size = 1;
    p_source.m_capacity = kInlineCapacity;
    p_source.m_buffer[0] = 0;
    return *this;
}

void String::assign(const char* p_text, size_t p_length)
{
    if (p_text == nullptr || p_length == 0) {
        clear();
        return;
    }
    uint64_t size = p_length + 1;
    if (isInBuffer(p_text)) {
        // A part of this string's own text: the buffer is large enough. A
        // length past the text's end is cut there.
        const uint64_t offset = static_cast<uint64_t>(p_text - m_data);
        const uint64_t end = m_size == 0 ? 0 : m_size - 1;
        const uint64_t available = offset < end && end < m_capacity ? end - offset : 0;
        if (p_length > available) {
            p_length = available;
            size = p_length + 1;
        }
        if (size <= kInlineCapacity && m_capacity != kInlineCapacity) {
            std::memcpy(m_buffer, p_text, p_length);
            freeBuffer(m_data);
            m_data = m_buffer;
            m_capacity = kInlineCapacity;
        } else {
            std::memmove(m_data, p_text, p_length);
        }
        m_data[p_length] = 0;
        m_size = size;
        return;
    }
    if (size <= kInlineCapacity) {
        if (m_capacity != kInlineCapacity) {
            freeBuffer(m_data);
            m_data = m_buffer;
            m_capacity = kInlineCapacity;
        }
    } else if (m_capacity < size) {
        if (size > UINT64_MAX / 4) {
            std::abort();
        }
        uint64_t capacity = size * 2;
        // The old text is replaced: a fresh block saves copying it over.
        if (m_capacity != kInlineCapacity) {
            freeBuffer(m_data);
        }
        m_data = allocateBuffer(capacity);
        m_capacity = capacity;
    }
    std::memcpy(m_data, p_text, p_length);
    m_data[p_length] = 0;
    m_size = size;
}

void String::growBuffer(uint64_t p_size)
{
    if (p_size > UINT64_MAX / 4) {
        std::abort();
    }
    uint64_t capacity = p_size * 2;
    if (m_capacity == kInlineCapacity) {
        char* block = allocateBuffer(capacity);
        std::memcpy(block, m_data, m_size);
        m_data = block;
    } else {
        m_data = reallocateBuffer(m_data, capacity);
    }
    m_capacity = capacity;
}

void String::appendGrowing(const char* p_text, size_t p_length)
{
    bool_t own = isInBuffer(p_text);
    size_t offset = own ? static_cast<size_t>(p_text - m_data) : 0;
    uint64_t oldSize = m_size;
    resize(oldSize + p_length);
    if (own) {
        p_text = m_data + offset;
    }
    std::memcpy(m_data + oldSize - 1, p_text, p_length);
    m_data[oldSize - 1 + p_length] = 0;
}

bool_t String::insertBytes(const char* p_bytes, size_t p_count, size_t p_position)
{
    if (p_count == 0 || p_position > m_size - 1) {
        return 0;
    }
    if (isInBuffer(p_bytes)) {
        String copy(p_bytes, p_count);
        return insertBytes(copy.m_data, p_count, p_position);
    }
    uint64_t oldSize = m_size;
    resize(oldSize + p_count);
    std::memmove(m_data + p_position + p_count, m_data + p_position, oldSize - p_position);
    std::memcpy(m_data + p_position, p_bytes, p_count);
    return 1;
}

bool_t String::insertAsciiCharacter(char p_character, size_t p_position)
{
    VEK_ASSERT(m_size != 0);
    return insertBytes(&p_character, 1, p_position);
}

bool_t String::insertString(const String& p_text, size_t p_position)
{
    VEK_ASSERT(m_size != 0);
    // Inserting a string into itself goes through a copy of it.
    return insertBytes(p_text.m_data, p_text.m_size - 1, p_position);
}

bool_t String::deleteRange(size_t p_position, size_t p_count)
{
    size_t length = m_size - 1;
    if (p_count == 0 || p_position > length || p_count > length - p_position) {
        return 0;
    }
    std::memmove(m_data + p_position, m_data + p_position + p_count, m_size - p_position - p_count);
    m_size -= p_count;
    return 1;
}

const String& String::getEmptyString()
{
    static const String s_empty;
    return s_empty;
}

const String& String::getNullString()
{
    static const String s_null("null");
    return s_null;
}

namespace {

String concatenate(const char* p_a, size_t p_aLength, const char* p_b, size_t p_bLength)
{
    String result;
    result.resize(p_aLength + p_bLength + 1);
    char* data = result.getData();
    if (p_aLength != 0) {
        std::memcpy(data, p_a, p_aLength);
    }
    if (p_bLength != 0) {
        std::memcpy(data + p_aLength, p_b, p_bLength);
    }
    data[p_aLength + p_bLength] = 0;
    return result;
}

inline size_t textLength(const char* p_text)
{
    return p_text != nullptr ? std::strlen(p_text) : 0;
}

}  // namespace

String operator+(const String& p_a, const String& p_b)
{
    return concatenate(p_a.getData(), p_a.getLength(), p_b.getData(), p_b.getLength());
}

String operator+(const String& p_a, const char* p_b)
{
    return concatenate(p_a.getData(), p_a.getLength(), p_b, textLength(p_b));
}

String operator+(const char* p_a, const String& p_b)
{
    return concatenate(p_a, textLength(p_a), p_b.getData(), p_b.getLength());
}

}  // namespace vek
