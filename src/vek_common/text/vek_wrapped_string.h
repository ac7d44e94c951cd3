// Non-owning view of text held elsewhere: a pointer and a length.
#ifndef VEK_COMMON_TEXT_VEK_WRAPPED_STRING_H
#define VEK_COMMON_TEXT_VEK_WRAPPED_STRING_H

#include "vek_common/containers/vek_hash.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// The text must outlive the view and need not be NUL-terminated. Views order
// like String (shorter first, then bytes), so a String and a WrappedString of
// one text are interchangeable as keys.
class WrappedString {
public:
    WrappedString() : m_data(nullptr), m_length(0) {}
    // The length is taken as given, 0 included.
    WrappedString(const char* p_data, size_t p_length) : m_data(p_data), m_length(p_length) {}
    // A NUL-terminated text; null views nothing.
    WrappedString(const char* p_text) : m_data(p_text), m_length(p_text != nullptr ? std::strlen(p_text) : 0) {}
    WrappedString(const String& p_text) : m_data(p_text.getData()), m_length(p_text.getLength()) {}
    WrappedString(const WrappedString& p_other) = default;
    WrappedString& operator=(const WrappedString& p_other) = default;

    const char* getData() const { return m_data; }
    size_t getLength() const { return m_length; }

    // UTF-16 units and a 0 terminator; null when the array refuses the size.
    int16_t* toUTF16(Array<int16_t>& p_output) const;
    // One code point per unit and a 0 terminator; null when the array refuses the size.
    wchar_t* toWide(Array<wchar_t>& p_output) const;

private:
    const char* m_data;
    size_t m_length;
};

inline bool operator==(const WrappedString& p_a, const WrappedString& p_b)
{
    return p_a.getLength() == p_b.getLength() &&
           (p_a.getLength() == 0 || std::memcmp(p_a.getData(), p_b.getData(), p_a.getLength()) == 0);
}
inline bool operator!=(const WrappedString& p_a, const WrappedString& p_b) { return !(p_a == p_b); }
inline bool operator<(const WrappedString& p_a, const WrappedString& p_b)
{
    return vek_compareBytes(p_a.getData(), p_a.getLength(), p_b.getData(), p_b.getLength()) < 0;
}
inline bool operator<=(const WrappedString& p_a, const WrappedString& p_b) { return !(p_b < p_a); }
inline bool operator>(const WrappedString& p_a, const WrappedString& p_b) { return p_b < p_a; }
inline bool operator>=(const WrappedString& p_a, const WrappedString& p_b) { return !(p_a < p_b); }

// NUL-terminated text on either side; null counts as empty.
inline bool operator==(const WrappedString& p_a, const char* p_b) { return p_a == WrappedString(p_b); }
inline bool operator!=(const WrappedString& p_a, const char* p_b) { return !(p_a == WrappedString(p_b)); }
inline bool operator<(const WrappedString& p_a, const char* p_b) { return p_a < WrappedString(p_b); }
inline bool operator<=(const WrappedString& p_a, const char* p_b) { return p_a <= WrappedString(p_b); }
inline bool operator>(const WrappedString& p_a, const char* p_b) { return p_a > WrappedString(p_b); }
inline bool operator>=(const WrappedString& p_a, const char* p_b) { return p_a >= WrappedString(p_b); }
inline bool operator==(const char* p_a, const WrappedString& p_b) { return WrappedString(p_a) == p_b; }
inline bool operator!=(const char* p_a, const WrappedString& p_b) { return WrappedString(p_a) != p_b; }
inline bool operator<(const char* p_a, const WrappedString& p_b) { return WrappedString(p_a) < p_b; }
inline bool operator<=(const char* p_a, const WrappedString& p_b) { return WrappedString(p_a) <= p_b; }
inline bool operator>(const char* p_a, const WrappedString& p_b) { return WrappedString(p_a) > p_b; }
inline bool operator>=(const char* p_a, const WrappedString& p_b) { return WrappedString(p_a) >= p_b; }

// UTF-16 and wide text compare after conversion to UTF-8.
bool operator==(const WrappedString& p_a, const uint16_t* p_b);
bool operator!=(const WrappedString& p_a, const uint16_t* p_b);
bool operator<(const WrappedString& p_a, const uint16_t* p_b);
bool operator<=(const WrappedString& p_a, const uint16_t* p_b);
bool operator>(const WrappedString& p_a, const uint16_t* p_b);
bool operator>=(const WrappedString& p_a, const uint16_t* p_b);
bool operator==(const uint16_t* p_a, const WrappedString& p_b);
bool operator!=(const uint16_t* p_a, const WrappedString& p_b);
bool operator<(const uint16_t* p_a, const WrappedString& p_b);
bool operator<=(const uint16_t* p_a, const WrappedString& p_b);
bool operator>(const uint16_t* p_a, const WrappedString& p_b);
bool operator>=(const uint16_t* p_a, const WrappedString& p_b);
bool operator==(const WrappedString& p_a, const wchar_t* p_b);
bool operator!=(const WrappedString& p_a, const wchar_t* p_b);
bool operator<(const WrappedString& p_a, const wchar_t* p_b);
bool operator<=(const WrappedString& p_a, const wchar_t* p_b);
bool operator>(const WrappedString& p_a, const wchar_t* p_b);
bool operator>=(const WrappedString& p_a, const wchar_t* p_b);
bool operator==(const wchar_t* p_a, const WrappedString& p_b);
bool operator!=(const wchar_t* p_a, const WrappedString& p_b);
bool operator<(const wchar_t* p_a, const WrappedString& p_b);
bool operator<=(const wchar_t* p_a, const WrappedString& p_b);
bool operator>(const wchar_t* p_a, const WrappedString& p_b);
bool operator>=(const wchar_t* p_a, const WrappedString& p_b);

// As a hash container key: like String, so both hash one text alike.
template <>
struct Hash<WrappedString> {
    uint32_t operator()(const WrappedString& p_key) const { return vek_hashBytes(p_key.getData(), p_key.getLength()); }
};

template <>
struct EqualTo<WrappedString> {
    bool operator()(const WrappedString& p_left, const WrappedString& p_right) const
    {
        return p_left.getLength() == p_right.getLength() &&
               (p_left.getLength() == 0 || std::memcmp(p_left.getData(), p_right.getData(), p_left.getLength()) == 0);
    }
};

template <>
struct HashSkipsUnequal<WrappedString> {
    static constexpr bool value = true;
};

// The containers from views to object pointers are compiled once, in the
// library (vek_text_object_instances.cpp).
VEK_DECLARE_HASH_MAP_INSTANCE(WrappedString, IObject*)
VEK_DECLARE_HASH_MULTI_MAP_INSTANCE(WrappedString, IObject*)
VEK_DECLARE_SORTED_MAP_INSTANCE(WrappedString, IObject*)

}  // namespace vek

#endif
