// Reference-counted, mutable byte string holding UTF-8 text, always NUL-terminated.
#ifndef VEK_COMMON_TEXT_VEK_STRING_H
#define VEK_COMMON_TEXT_VEK_STRING_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash.h"

#include <cstdarg>
#include <cstring>
#include <string>

namespace vek {
template <typename T>
class List;
template <typename T>
class Array;
class WrappedString;
template <typename K, typename V>
class HashMap;
}  // namespace vek

// Text order: a shorter range orders first whatever its bytes; ranges of equal
// length order as memcmp orders them (unsigned bytes).
inline int32_t vek_compareBytes(const void* p_a, size_t p_aLength, const void* p_b, size_t p_bLength)
{
    if (p_aLength != p_bLength) {
        return p_aLength < p_bLength ? -1 : 1;
    }
    if (p_aLength == 0) {
        return 0;
    }
    int result = std::memcmp(p_a, p_b, p_aLength);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// UTF-8 code points. Invalid or incomplete input decodes as U+FFFD and
// consumes only the longest valid start of its sequence.
size_t vek_decodeUTF8Character(const char* p_data, size_t p_available, uint32_t& p_codePoint);
uint32_t vek_decodeUTF8CharacterFromCString(const char* p_text, uint32_t& p_codePoint);
// As vek_decodeUTF8Character; a following U+FE0E sets bit 0x200000 and a
// following U+FE0F bit 0x400000 of the code point (the selector is not consumed).
size_t vek_decodeUTF8CharacterWithVariation(const char* p_data, size_t p_available, uint32_t& p_codePoint);
// Writes 1 to 4 bytes; surrogates and values above U+10FFFF become U+FFFD.
size_t vek_encodeUTF8Character(uint32_t p_codePoint, char p_output[4]);
// The encoded bytes in memory order, the rest of p_output zero.
size_t vek_encodeUTF8CharacterToInt(uint32_t p_codePoint, uint32_t& p_output);

namespace vek {

// Result of String::parseIndexRange: -2 stands for an empty side.
struct IndexRange {
    int32_t m_first;
    int32_t m_last;
};

// Size counts the terminating NUL (an empty string has size 1). Texts of up
// to 63 bytes live in the inline buffer (capacity 64); longer ones in a heap
// buffer made twice the size it must hold whenever it grows. Texts may
// contain NUL bytes: length-based operations carry them along, operations on
// NUL-terminated text stop at the first one.
class String final : public RefCountedData {
public:
    static constexpr uint64_t kInlineCapacity = 64;

    String() : m_data(m_buffer), m_size(1), m_capacity(kInlineCapacity) { m_buffer[0] = 0; }

    // A length of 0 measures the text; a null or empty text gives the empty string.
    String(const char* p_text, size_t p_length = 0) : String()
    {
        if (p_text != nullptr) {
            if (p_length == 0) {
                p_length = std::strlen(p_text);
            }
            if (p_length != 0) {
                initialize(p_text, p_length);
            }
        }
    }

    String(const String& p_source) : RefCountedData(), m_data(m_buffer), m_size(p_source.m_size), m_capacity(kInlineCapacity)
    {
        if (p_source.m_size <= kInlineCapacity) {
            // Every buffer holds at least 64 bytes: a fixed-size copy is cheapest.
            std::memcpy(m_buffer, p_source.m_data, kInlineCapacity);
        } else {
            m_capacity = p_source.m_size * 2;
            m_data = String::allocateBuffer(m_capacity);
            std::memcpy(m_data, p_source.m_data, p_source.m_size);
        }
    }

    // Takes over a heap buffer; the source is left empty.
    String(String&& p_source) noexcept : RefCountedData(), m_data(m_buffer), m_size(p_source.m_size), m_capacity(kInlineCapacity)
    {
        if (p_source.m_capacity == kInlineCapacity) {
            std::memcpy(m_buffer, p_source.m_buffer, kInlineCapacity);
        } else {
            m_data = p_source.m_data;
            m_capacity = p_source.m_capacity;
            p_source.m_data = p_source.m_buffer;
            p_source.m_capacity = kInlineCapacity;
            p_source.m_size = 1;
            p_source.m_buffer[0] = 0;
        }
    }

    String(const std::string& p_text) : String()
    {
        if (!p_text.empty()) {
            initialize(p_text.data(), p_text.size());
        }
    }

    explicit String(const WrappedString& p_text);

    // UTF-16 and wide text: a count of 0 means the text ends at a 0 unit.
    explicit String(const uint16_t* p_units, size_t p_count = 0);
    explicit String(const wchar_t* p_units, size_t p_count = 0);

    ~String() override
    {
        if (m_capacity != kInlineCapacity) {
            String::freeBuffer(m_data);
        }
    }

    String& operator=(const String& p_source)
    {
        if (this != &p_source) {
            if (p_source.m_size <= kInlineCapacity && m_capacity == kInlineCapacity) {
                std::memcpy(m_buffer, p_source.m_data, kInlineCapacity);
                m_size = p_source.m_size;
            } else {
                assign(p_source.m_data, p_source.m_size - 1);
            }
        }
        return *this;
    }

    String& operator=(String&& p_source) noexcept;

    // A null text clears the string.
    String& operator=(const char* p_text)
    {
        if (p_text == nullptr) {
            clear();
        } else {
            assign(p_text, std::strlen(p_text));
        }
        return *this;
    }

    String& operator=(const uint16_t* p_units);
    String& operator=(const wchar_t* p_units);

    // A null text or a length of 0 clears the string. The text may lie in
    // this string's own buffer.
    void assign(const char* p_text, size_t p_length);

    const char* getData() const { return m_data; }
    char* getData() { return m_data; }
    uint64_t getSize() const { return m_size; }
    size_t getLength() const { return m_size - 1; }
    bool_t isEmpty() const { return m_size <= 1; }
    // 64 exactly while the text is in the inline buffer.
    uint64_t getCapacity() const { return m_capacity; }

    // Back to the empty text in the inline buffer.
    virtual void clear()
    {
        if (m_capacity != kInlineCapacity) {
            freeBuffer(m_data);
            m_data = m_buffer;
            m_capacity = kInlineCapacity;
        }
        m_size = 1;
        m_buffer[0] = 0;
    }

    // Sets the size (NUL included); grows the capacity to twice the new size
    // when it is too small, never shrinks it. Writes no terminator.
    virtual void resize(uint64_t p_size)
    {
        if (m_capacity < p_size) {
            growBuffer(p_size);
        }
        m_size = p_size;
    }

protected:
    virtual char* allocateBuffer(uint64_t p_size) { return static_cast<char*>(vek_allocateMemoryOrAbort(p_size)); }
    virtual char* reallocateBuffer(char* p_block, uint64_t p_size)
    {
        return static_cast<char*>(vek_reallocateMemoryOrAbort(p_block, p_size));
    }
    virtual void freeBuffer(char* p_block) { vek_freeMemory(p_block); }

public:
    // Appending. The text appended may lie in this string's own buffer.
    void pushBackAsciiCharacter(char p_character)
    {
        VEK_ASSERT(m_size != 0);
        uint64_t size = m_size + 1;
        if (size > m_capacity) {
            growBuffer(size);
        }
        m_data[size - 2] = p_character;
        m_data[size - 1] = 0;
        m_size = size;
    }

    void pushBackUTF8String(const char* p_text)
    {
        if (p_text != nullptr) {
            pushBackUTF8SubString(p_text, std::strlen(p_text));
        }
    }

    void pushBackUTF8SubString(const char* p_text, size_t p_length)
    {
        if (p_text == nullptr || p_length == 0) {
            return;
        }
        VEK_ASSERT(m_size != 0);
        uint64_t size = m_size + p_length;
        if (size > m_capacity) {
            appendGrowing(p_text, p_length);
            return;
        }
        char* end = m_data + m_size - 1;
        std::memcpy(end, p_text, p_length);
        end[p_length] = 0;
        m_size = size;
    }

    // Appending a string to itself repeats its text.
    String& operator+=(const String& p_text)
    {
        pushBackUTF8SubString(p_text.m_data, p_text.m_size - 1);
        return *this;
    }

    String& operator+=(const char* p_text)
    {
        pushBackUTF8String(p_text);
        return *this;
    }

    String& operator+=(const uint16_t* p_units)
    {
        appendUTF16(p_units);
        return *this;
    }

    String& operator+=(const wchar_t* p_units)
    {
        appendWide(p_units);
        return *this;
    }

    // Inserting and deleting; positions and counts are byte offsets. An
    // out-of-range position or range changes nothing and gives false.
    bool_t insertAsciiCharacter(char p_character, size_t p_position);
    bool_t insertString(const String& p_text, size_t p_position);
    bool_t deleteRange(size_t p_position, size_t p_count);

    // Searching, splitting and replacing. With p_matchBrackets, text inside
    // (), [] and {} is skipped. Out-parameters may be null or this string.
    bool_t findCharacter(char p_character, bool_t p_fromEnd, bool_t p_matchBrackets, size_t& p_position) const
    {
        size_t length = m_size - 1;
        if (length == 0) {
            return 0;
        }
        if (p_matchBrackets) {
            return findCharacterOutsideBrackets(p_character, p_fromEnd, p_position);
        }
        const void* found = p_fromEnd ? memrchr(m_data, p_character, length) : std::memchr(m_data, p_character, length);
        if (found == nullptr) {
            return 0;
        }
        p_position = static_cast<size_t>(static_cast<const char*>(found) - m_data);
        return 1;
    }
    bool_t replaceCharacter(char p_search, char p_replacement, bool_t p_fromEnd, bool_t p_matchBrackets);
    bool_t findString(const String& p_text, bool_t p_fromEnd, size_t& p_position) const;
    bool_t splitAtString(const String& p_separator, String* p_before, String* p_after, bool_t p_fromEnd) const;
    bool_t replaceString(const String& p_search, const String& p_replacement, bool_t p_fromEnd);
    bool_t splitAtCharacter(char p_character, String* p_before, String* p_after, bool_t p_fromEnd,
                            bool_t p_matchBrackets) const;
    static String getSubStringBeforeCharacter(const String& p_text, char p_character, String* p_after, bool_t p_fromEnd,
                                              bool_t p_matchBrackets);
    static String getSubStringAfterCharacter(const String& p_text, char p_character, String* p_before, bool_t p_fromEnd,
                                             bool_t p_matchBrackets);
    // Appends the non-empty pieces between delimiters (one blank after a
    // delimiter is skipped); a text without delimiter is appended whole.
    void splitByCharacter(char p_character, List<String>& p_parts) const;
    // "*" matches any run of bytes.
    bool_t matchWildcard(const String& p_pattern) const;

    // Member paths (vek_name_index_map.h): the name before the first "." and
    // the rest after it; the member index of a name such as "x" or "items[3]".
    void splitAtFirstDot(String& p_name, String& p_rest) const;
    uint32_t findNameIndex(uint32_t& p_arrayIndex, const HashMap<String, uint32_t>& p_map) const;
    void makeUpperCase();
    void makeLowerCase();

    // The number after the first opening character when a matching closing
    // one follows, else 0.
    long getEnclosedInteger(char p_opening, char p_closing) const;
    // "a..b" gives (a, b), an empty side -2; a text without ".." gives (n, n).
    IndexRange parseIndexRange() const;

    // Path text.
    void convertBackslashesToSlashes();
    void ensureTrailingSlash();

    // Code points; offsets are byte offsets.
    size_t countCharacters(bool_t p_skipLineBreaks) const;
    const char* getCharacterAt(size_t p_offset, size_t& p_byteCount) const;
    String getCharacterAsString(size_t p_offset) const;
    bool_t deleteCharacterAt(size_t p_offset);
    bool_t deleteAsciiCharacterAt(char p_character, size_t p_offset);
    size_t getNextCharacterOffset(size_t p_offset) const;
    size_t getPreviousCharacterOffset(size_t p_offset) const;
    size_t getOffsetOfCharacterCount(size_t p_count, bool_t p_fromEnd) const;
    void splitAtCharacterCount(size_t p_count, String* p_head, String* p_tail, bool_t p_fromEnd) const;
    size_t getLineStartOffset(size_t p_offset) const;
    size_t getColumnOfOffset(size_t p_offset) const;
    size_t getLineEndOffset(size_t p_offset) const;
    void pushBackCodePoint(uint32_t p_codePoint);
    void pushBackCodePoint(uint16_t p_codePoint);
    bool_t insertCodePoint(uint32_t p_codePoint, size_t p_offset);
    // True when every character from start to end has the White_Space property.
    bool_t isWhiteSpace(size_t p_start, size_t p_end) const;

    // UTF-16: the units and a 0 terminator, in an array sized to hold them;
    // null when the array refuses the size.
    int16_t* toUTF16(Array<int16_t>& p_output) const;
    void appendUTF16(const uint16_t* p_units, size_t p_count);
    void appendUTF16(const uint16_t* p_units);

    // Wide text: one code point per unit.
    wchar_t* toWide(Array<wchar_t>& p_output) const;
    void appendWide(const wchar_t* p_units, size_t p_count);
    void appendWide(const wchar_t* p_units);
    // Writes the text (never taken as a format) to standard output as wide
    // text; false when the output fails.
    bool_t printWide() const;

    // printf-style formatting. A %c of 0 ends the text there. When the
    // formatter fails, format gives the empty string and the assign forms
    // keep the old text and return false.
    static String format(const char* p_format, ...) __attribute__((format(printf, 1, 2)));
    bool_t assignFormat(const char* p_format, ...) __attribute__((format(printf, 2, 3)));
    bool_t assignFormatList(const char* p_format, va_list p_arguments) __attribute__((format(printf, 2, 0)));
    // Wide formats: buffers of 1024 wide characters doubled up to 10 times.
    static String formatWide(const wchar_t* p_format, ...);
    bool_t assignFormatWide(const wchar_t* p_format, ...);
    bool_t assignFormatWideList(const wchar_t* p_format, va_list p_arguments);

    // Decimal text of a number with up to 9 fraction digits (10 asked for by default).
    void assignDouble(double p_value);
    void assignDouble(double p_value, uint32_t p_fractionDigits);

    // Shared constants: "" and "null".
    static const String& getEmptyString();
    static const String& getNullString();

private:
    // Fills a fresh empty string with p_length (> 0) bytes.
    void initialize(const char* p_text, size_t p_length)
    {
        uint64_t size = p_length + 1;
        if (size > kInlineCapacity) {
            m_capacity = size * 2;
            m_data = String::allocateBuffer(m_capacity);
        }
        std::memcpy(m_data, p_text, p_length);
        m_data[p_length] = 0;
        m_size = size;
    }

    bool_t findCharacterOutsideBrackets(char p_character, bool_t p_fromEnd, size_t& p_position) const;
    void growBuffer(uint64_t p_size);
    void appendGrowing(const char* p_text, size_t p_length);
    bool_t isInBuffer(const char* p_pointer) const
    {
        return reinterpret_cast<uintptr_t>(p_pointer) - reinterpret_cast<uintptr_t>(m_data) < m_capacity;
    }
    bool_t insertBytes(const char* p_bytes, size_t p_count, size_t p_position);

    char* m_data;
    uint64_t m_size;
    uint64_t m_capacity;
    char m_buffer[kInlineCapacity];
};

inline bool operator==(const String& p_a, const String& p_b)
{
    return p_a.getSize() == p_b.getSize() && std::memcmp(p_a.getData(), p_b.getData(), p_a.getLength()) == 0;
}
inline bool operator!=(const String& p_a, const String& p_b) { return !(p_a == p_b); }
inline bool operator<(const String& p_a, const String& p_b)
{
    return vek_compareBytes(p_a.getData(), p_a.getLength(), p_b.getData(), p_b.getLength()) < 0;
}
inline bool operator<=(const String& p_a, const String& p_b) { return !(p_b < p_a); }
inline bool operator>(const String& p_a, const String& p_b) { return p_b < p_a; }
inline bool operator>=(const String& p_a, const String& p_b) { return !(p_a < p_b); }

// The order of operator< in one comparison, for the keys of a SortedMap.
inline int32_t sortedMapKeyOrder(const String& p_a, const String& p_b)
{
    return vek_compareBytes(p_a.getData(), p_a.getLength(), p_b.getData(), p_b.getLength());
}

}  // namespace vek

// Compares a string with a NUL-terminated text; a null text counts as empty.
inline int32_t vek_compareStringWithText(const vek::String& p_a, const char* p_b)
{
    if (p_b == nullptr) {
        p_b = "";
    }
    return vek_compareBytes(p_a.getData(), p_a.getLength(), p_b, std::strlen(p_b));
}

namespace vek {

// A null text compares as the empty text.
inline bool operator==(const String& p_a, const char* p_b)
{
    size_t length = p_b != nullptr ? std::strlen(p_b) : 0;
    return p_a.getLength() == length && std::memcmp(p_a.getData(), p_b != nullptr ? p_b : "", length) == 0;
}
inline bool operator!=(const String& p_a, const char* p_b) { return !(p_a == p_b); }
inline bool operator<(const String& p_a, const char* p_b) { return vek_compareStringWithText(p_a, p_b) < 0; }
inline bool operator<=(const String& p_a, const char* p_b) { return vek_compareStringWithText(p_a, p_b) <= 0; }
inline bool operator>(const String& p_a, const char* p_b) { return vek_compareStringWithText(p_a, p_b) > 0; }
inline bool operator>=(const String& p_a, const char* p_b) { return vek_compareStringWithText(p_a, p_b) >= 0; }
inline bool operator==(const char* p_a, const String& p_b) { return p_b == p_a; }
inline bool operator!=(const char* p_a, const String& p_b) { return !(p_b == p_a); }
inline bool operator<(const char* p_a, const String& p_b) { return vek_compareStringWithText(p_b, p_a) > 0; }
inline bool operator<=(const char* p_a, const String& p_b) { return vek_compareStringWithText(p_b, p_a) >= 0; }
inline bool operator>(const char* p_a, const String& p_b) { return vek_compareStringWithText(p_b, p_a) < 0; }
inline bool operator>=(const char* p_a, const String& p_b) { return vek_compareStringWithText(p_b, p_a) <= 0; }

// UTF-16 and wide text compare after conversion to UTF-8.
bool operator==(const String& p_a, const uint16_t* p_b);
bool operator!=(const String& p_a, const uint16_t* p_b);
bool operator<(const String& p_a, const uint16_t* p_b);
bool operator<=(const String& p_a, const uint16_t* p_b);
bool operator>(const String& p_a, const uint16_t* p_b);
bool operator>=(const String& p_a, const uint16_t* p_b);
bool operator==(const uint16_t* p_a, const String& p_b);
bool operator!=(const uint16_t* p_a, const String& p_b);
bool operator<(const uint16_t* p_a, const String& p_b);
bool operator<=(const uint16_t* p_a, const String& p_b);
bool operator>(const uint16_t* p_a, const String& p_b);
bool operator>=(const uint16_t* p_a, const String& p_b);
bool operator==(const String& p_a, const wchar_t* p_b);
bool operator!=(const String& p_a, const wchar_t* p_b);
bool operator<(const String& p_a, const wchar_t* p_b);
bool operator<=(const String& p_a, const wchar_t* p_b);
bool operator>(const String& p_a, const wchar_t* p_b);
bool operator>=(const String& p_a, const wchar_t* p_b);
bool operator==(const wchar_t* p_a, const String& p_b);
bool operator!=(const wchar_t* p_a, const String& p_b);
bool operator<(const wchar_t* p_a, const String& p_b);
bool operator<=(const wchar_t* p_a, const String& p_b);
bool operator>(const wchar_t* p_a, const String& p_b);
bool operator>=(const wchar_t* p_a, const String& p_b);

// A new string: the left text followed by the right one.
String operator+(const String& p_a, const String& p_b);
String operator+(const String& p_a, const char* p_b);
String operator+(const char* p_a, const String& p_b);
String operator+(const String& p_a, const uint16_t* p_b);
String operator+(const uint16_t* p_a, const String& p_b);
String operator+(const String& p_a, const wchar_t* p_b);
String operator+(const wchar_t* p_a, const String& p_b);

// As a hash container key: the fold of the characters without the
// terminating NUL; equal with the same length and the same bytes.
template <>
struct Hash<String> {
    uint32_t operator()(const String& p_key) const { return vek_hashBytes(p_key.getData(), p_key.getLength()); }
};

template <>
struct EqualTo<String> {
    bool operator()(const String& p_left, const String& p_right) const
    {
        return p_left.getLength() == p_right.getLength() &&
               std::memcmp(p_left.getData(), p_right.getData(), p_left.getLength()) == 0;
    }
};

template <>
struct HashSkipsUnequal<String> {
    static constexpr bool value = true;
};

}  // namespace vek

// Enclosed text: the part between the first opening character and its
// matching closing one (nesting counted); p_before gets the text in front of
// the opening character. Empty, p_before untouched, when there is none.
vek::String vek_getEnclosedSubString(const vek::String& p_text, char p_opening, char p_closing, vek::String* p_before);
// Reads name(content) and name(content,range); the range gets (-2, -2)
// when the content has no comma.
vek::String vek_getEnclosedSubStringWithRange(const vek::String& p_text, const vek::String& p_name, char p_opening,
                                              char p_closing, vek::IndexRange* p_range);

// Path helpers: backslash and "/" both separate (a backslash is looked for first).
vek::String vek_getDirectoryFromPath(const vek::String& p_path);
vek::String vek_getFileNameFromPath(const vek::String& p_path, vek::String* p_directory);
vek::String vek_getLastDirectoryNameFromPath(const vek::String& p_path, vek::String* p_parent);
// Pushes every directory of the path to the front, so the list runs from the
// outermost directory to the innermost.
void vek_getDirectoryHierarchy(const vek::String& p_path, vek::List<vek::String>& p_directories);
bool_t vek_isAbsolutePath(const vek::String& p_path);

// The String containers used across the framework are compiled once, in the
// library (vek_string_instances.cpp); other translation units use them
// instead of compiling their own.
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/containers/vek_sorted_map.h"

#define VEK_STRING_HASH_MAP_INSTANCES(X) \
    X(uint8_t, String) X(uint32_t, String) X(String, uint8_t) X(String, uint32_t) X(String, String)

namespace vek {
extern template class Array<String>;
extern template class List<String>;
VEK_STRING_HASH_MAP_INSTANCES(VEK_DECLARE_HASH_MAP_INSTANCE)
// From String keys to object pointers: vek_text_object_instances.cpp.
VEK_DECLARE_HASH_MAP_INSTANCE(String, IObject*)
VEK_DECLARE_HASH_MULTI_MAP_INSTANCE(String, IObject*)
VEK_DECLARE_SORTED_MAP_INSTANCE(String, IObject*)
}  // namespace vek

#endif
