/*
 * Reads named numbers, Booleans and strings from a vbf structure, converting a number whose stored
 * type differs from the requested one. The macro-generated methods forward to templates keyed by
 * VbfValueKind. A single value is found by name and selected by index; an array is opened, read
 * and closed. Base-128 numbers are decoded directly for the requested kind, while fixed-width
 * bytes of another type pass through VbfStoredValue. The reader position, m_numberOfItems and the
 * open array's end are shared state, so an array that was opened has to be closed before the
 * method returns.
 */
#include "vek_core/serialization/vek_vbf_value_conversion.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"

#include <cstring>

namespace {

// Copies with memcpy because the bytes may not be aligned for T, which a pointer cast would
// require. The value takes the host's byte order.
template <typename T>
T loadValue(const uint8_t* p_bytes)
{
    T value;
    std::memcpy(&value, p_bytes, sizeof(T));
    return value;
}

}  // namespace

// Needs as many readable bytes as vek_getVbfStoredWidth gives for the code. Signed values are
// widened through int64_t so that the sign fills the 64 bits: an INT8 byte 0xFF becomes
// 0xFFFFFFFFFFFFFFFF, from which a wider signed target still gets -1. A UINT8 0xFF stays 255.
vek::VbfStoredValue vek_decodeVbfStoredValue(uint8_t p_code, const uint8_t* p_bytes)
{
    vek::VbfStoredValue stored;
    switch (p_code) {
    case vek::VEK_RAW_TYPE_BOOL:
        stored.m_kind = vek::VbfStoredValue::BOOLEAN;
        stored.m_bits = p_bytes[0] != 0 ? 1 : 0;
        break;
    case vek::VEK_RAW_TYPE_INT8:
        stored.m_kind = vek::VbfStoredValue::SIGNED;
        stored.m_bits = static_cast<uint64_t>(static_cast<int64_t>(loadValue<int8_t>(p_bytes)));
        break;
    case vek::VEK_RAW_TYPE_UINT8:
        stored.m_kind = vek::VbfStoredValue::UNSIGNED;
        stored.m_bits = p_bytes[0];
        break;
    case vek::VEK_RAW_TYPE_INT16:
        stored.m_kind = vek::VbfStoredValue::SIGNED;
        stored.m_bits = static_cast<uint64_t>(static_cast<int64_t>(loadValue<int16_t>(p_bytes)));
        break;
    case vek::VEK_RAW_TYPE_UINT16:
        stored.m_kind = vek::VbfStoredValue::UNSIGNED;
        stored.m_bits = loadValue<uint16_t>(p_bytes);
        break;
    case vek::VEK_RAW_TYPE_INT32:
        stored.m_kind = vek::VbfStoredValue::SIGNED;
        stored.m_bits = static_cast<uint64_t>(static_cast<int64_t>(loadValue<int32_t>(p_bytes)));
        break;
    case vek::VEK_RAW_TYPE_UINT32:
        stored.m_kind = vek::VbfStoredValue::UNSIGNED;
        stored.m_bits = loadValue<uint32_t>(p_bytes);
        break;
    case vek::VEK_RAW_TYPE_INT64:
        stored.m_kind = vek::VbfStoredValue::SIGNED;
        stored.m_bits = loadValue<uint64_t>(p_bytes);
        break;
    case vek::VEK_RAW_TYPE_UINT64:
        stored.m_kind = vek::VbfStoredValue::UNSIGNED;
        stored.m_bits = loadValue<uint64_t>(p_bytes);
        break;
    case vek::VEK_RAW_TYPE_FLOAT:
        stored.m_kind = vek::VbfStoredValue::FLOATING;
        stored.m_floating = loadValue<float>(p_bytes);
        break;
    case vek::VEK_RAW_TYPE_DOUBLE:
        stored.m_kind = vek::VbfStoredValue::FLOATING;
        stored.m_floating = loadValue<double>(p_bytes);
        break;
    // Keeps the member defaults, a BOOLEAN 0. The readers below turn such codes away before
    // decoding.
    default:
        break;
    }
    return stored;
}

// The comparisons fail for NaN, which thus takes the minimum as well.
int32_t vek_truncateVbfToInt32(double p_value)
{
    // The range is tested first because casting an out-of-range double to an integer is undefined.
    // Both bounds are exclusive, since truncation brings anything between them into range:
    // -2147483648.9 gives -2147483648. 3000000000.0 gives INT32_MIN, of which a UInt16 target
    // keeps the low 16 bits, 0.
    return p_value > -2147483649.0 && p_value < 2147483648.0 ? static_cast<int32_t>(p_value) : INT32_MIN;
}

// The lower bound is inclusive because doubles of this size are more than 1 apart, so none lies
// between -2^63 - 1 and -2^63. UInt32 also goes through here, as int32 could not hold its upper
// half: 4294967295.0 is kept, and -1.0 ends as 4294967295 once the low 32 bits are taken.
int64_t vek_truncateVbfToInt64(double p_value)
{
    return p_value >= -9223372036854775808.0 && p_value < 9223372036854775808.0 ? static_cast<int64_t>(p_value)
                                                                                : INT64_MIN;
}

// Negative values wrap through int64: -1.0 gives 2^64 - 1, and -0.5 is truncated to 0. NaN fails
// both range tests and reaches the last return, as do values outside the two ranges.
uint64_t vek_truncateVbfToUInt64(double p_value)
{
    if (p_value >= 0.0 && p_value < 18446744073709551616.0) {
        return static_cast<uint64_t>(p_value);
    }
    if (p_value > -9223372036854775808.0 && p_value < 0.0) {
        return static_cast<uint64_t>(static_cast<int64_t>(p_value));
    }
    return uint64_t(1) << 63;
}

namespace vek {

// Takes the signature as an argument so that a warning names the generated method and not the
// shared template.
#define VBF_WARN(p_signature, ...) vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, (p_signature), __VA_ARGS__)

// The selected value read by its stored code: code 16 backwards from its
// last byte, the fixed widths forwards.
template <VbfValueKind K>
bool_t VbfDeserializer::readSingleValue(const String& p_name, bool_t& p_exists,
                                        typename VbfValueTraits<K>::Type& p_value, const char* p_signature)
{
    using Traits = VbfValueTraits<K>;
    using T = typename Traits::Type;
    // Failure and absence are kept apart: without a reading key the result is 0 and p_exists is
    // not written, while an unknown name returns 1 with p_exists 0 and leaves p_value alone.
    if (m_curStructureReadingKey == nullptr) {
        VBF_WARN(p_signature, "Reading key is NULL. Unable to read content for single %s: %s", Traits::kWord,
                 p_name.getData());
        return 0;
    }
    const VbfStructureField* field = findField(p_name);
    if (field == nullptr) {
        p_exists = 0;
        return 1;
    }
    if (!selectValue(field->m_index)) {
        return 0;
    }
    // Set before the value is read, so a return of 0 further down can come with p_exists 1. Test
    // the return value first.
    p_exists = 1;
    const uint8_t code = field->m_type;
    // Handled ahead of the width lookup, as these numbers have no fixed width. The requested kind
    // decides the decoding: 300 read as UInt8 keeps the low byte, 44, and 256 read as Boolean
    // gives 0 because its low byte is 0.
    if (code == VEK_RAW_TYPE_BASE128) {
        uint64_t number = 0;
        if (!m_reader->readUInt64Base128(number, 1)) {
            return 0;
        }
        p_value = vek_decodeVbfBase128Value<K>(number);
        return 1;
    }
    // Past this test the width is at most 8, which the buffer below relies on. A type without a
    // conversion is an error here, whereas readValues accepts it.
    if (code != Traits::kOwnCode && !vek_isVbfConvertibleCode<K>(code)) {
        return 0;
    }
    uint8_t bytes[8];
    if (!m_reader->readBytes(bytes, vek_getVbfStoredWidth(code))) {
        return 0;
    }
    if (code != Traits::kOwnCode) {
        p_value = vek_convertVbfStoredValue<K>(vek_decodeVbfStoredValue(code, bytes));
    } else if constexpr (K == VbfValueKind::Boolean) {
        p_value = bytes[0] != 0 ? 1 : 0;
    } else {
        std::memcpy(&p_value, bytes, sizeof(T));
    }
    return 1;
}

// p_count elements of the open array from the read position. Elements of a
// code without a conversion are not read; p_fillUnconverted then zeroes the
// destination.
template <VbfValueKind K>
bool_t VbfDeserializer::readValues(uint8_t p_elementTypeCode, uint32_t p_count,
                                   typename VbfValueTraits<K>::Type* p_values, bool_t p_fillUnconverted)
{
    using Traits = VbfValueTraits<K>;
    using T = typename Traits::Type;
    if (p_count == 0) {
        return 1;
    }
    // The byte length of these elements is not known in advance, so the end of the array is
    // checked after the loop. When that check fails, p_values has already been written.
    if (p_elementTypeCode == VEK_RAW_TYPE_BASE128) {
        for (uint32_t index = 0; index < p_count; ++index) {
            uint64_t number = 0;
            if (!m_reader->readUInt64Base128(number, 0)) {
                return 0;
            }
            p_values[index] = vek_decodeVbfBase128Value<K>(number);
        }
        if (m_reader->m_position > m_valueEnd) {
            VEK_LOG_WARN("Elements pass the end of their array. Invalid format");
            return 0;
        }
        return 1;
    }
    if (p_elementTypeCode != Traits::kOwnCode && !vek_isVbfConvertibleCode<K>(p_elementTypeCode)) {
        // Counts as success without moving the read position. UInt8 requested from a Boolean array
        // ends here.
        if (p_fillUnconverted) {
            for (uint32_t index = 0; index < p_count; ++index) {
                p_values[index] = T();
            }
        }
        return 1;
    }
    const uint32_t width = vek_getVbfStoredWidth(p_elementTypeCode);
    // Multiplied in 64 bits: 0x20000000 elements of 8 bytes make 2^32, which would wrap to 0 in 32
    // bits and pass the test below. That test precedes the allocation, so a damaged count cannot
    // ask for more memory than the array has bytes left.
    const uint64_t byteCount = uint64_t(p_count) * width;
    if (byteCount > getRemaining()) {
        VEK_LOG_WARN("%u elements of %u bytes pass the end of their array. Invalid format", p_count, width);
        return 0;
    }
    if (p_elementTypeCode == Traits::kOwnCode) {
        if constexpr (K == VbfValueKind::Boolean) {
            return m_reader->readMultipleBoolean(p_count, p_values);
        } else {
            return m_reader->readBytes(p_values, static_cast<size_t>(byteCount));
        }
    }
    // Other codes: the stored elements in one read, converted in one pass.
    uint8_t* stored = static_cast<uint8_t*>(vek_allocateMemoryOrAbort(static_cast<size_t>(byteCount)));
    // A failed read skips the conversion and leaves p_values as it was, but still has to reach the
    // free below.
    const bool_t read = m_reader->readBytes(stored, static_cast<size_t>(byteCount));
    if (read) {
        for (uint32_t index = 0; index < p_count; ++index) {
            p_values[index] =
                vek_convertVbfStoredValue<K>(vek_decodeVbfStoredValue(p_elementTypeCode, stored + size_t(index) * width));
        }
    }
    vek_freeMemory(stored);
    return read;
}

// At most p_count elements; the item count becomes the number read.
template <VbfValueKind K>
bool_t VbfDeserializer::readMultipleValues(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                           typename VbfValueTraits<K>::Type* p_values)
{
    bool_t found = 0;
    uint8_t elementTypeCode = 0;
    if (!beginReadMultipleVariables(p_name, found, &elementTypeCode)) {
        return 0;
    }
    if (!found) {
        p_exists = 0;
        return 1;
    }
    // With 10 stored and p_count 4 this becomes 4; with 2 stored it stays 2, and p_values[2] and
    // p_values[3] are not touched.
    if (m_numberOfItems > p_count) {
        m_numberOfItems = p_count;
    }
    if (m_numberOfItems != 0 && p_values == nullptr) {
        VEK_LOG_WARN("Unable to read %u values of %s into NULL", m_numberOfItems, p_name.getData());
        // Once the array was found, error paths have to end it too.
        endReadMultipleVariables(elementTypeCode);
        return 0;
    }
    // The 0 keeps the caller's values when the element type has no conversion; p_exists still
    // becomes 1.
    const bool_t read = readValues<K>(elementTypeCode, m_numberOfItems, p_values, 0);
    endReadMultipleVariables(elementTypeCode);
    if (!read) {
        return 0;
    }
    p_exists = 1;
    return 1;
}

// The array takes the stored count; the stored bytes are checked before it
// grows.
template <VbfValueKind K>
bool_t VbfDeserializer::readMultipleValues(const String& p_name, bool_t& p_exists,
                                           Array<typename VbfValueTraits<K>::Type>& p_values)
{
    bool_t found = 0;
    uint8_t elementTypeCode = 0;
    if (!beginReadMultipleVariables(p_name, found, &elementTypeCode)) {
        return 0;
    }
    if (!found) {
        p_exists = 0;
        return 1;
    }
    const uint32_t count = m_numberOfItems;
    // A base-128 number takes at least one byte, so 1 gives a lower bound: 1000 of them cannot fit
    // in 400 remaining bytes. readValues checks the real end afterwards.
    const uint32_t width = elementTypeCode == VEK_RAW_TYPE_BASE128 ? 1 : vek_getVbfStoredWidth(elementTypeCode);
    if (uint64_t(count) * width > getRemaining()) {
        VEK_LOG_WARN("%u elements of %u bytes pass the end of array %s. Invalid format", count, width,
                     p_name.getData());
        endReadMultipleVariables(elementTypeCode);
        return 0;
    }
    if (!p_values.resize(count)) {
        VEK_LOG_WARN("Unable to resize the array to %u values of %s", count, p_name.getData());
        endReadMultipleVariables(elementTypeCode);
        return 0;
    }
    // The 1 asks for zeros when the elements cannot be converted, unlike the pointer form above.
    const bool_t read = readValues<K>(elementTypeCode, count, p_values.getData(), 1);
    endReadMultipleVariables(elementTypeCode);
    if (!read) {
        return 0;
    }
    p_exists = 1;
    return 1;
}

// Serves both string forms. A non-null p_array takes the stored count and makes p_count and
// p_values irrelevant; otherwise p_values receives at most p_count strings.
bool_t VbfDeserializer::readStrings(const String& p_name, bool_t& p_exists, uint32_t p_count, String* p_values,
                                    Array<String>* p_array)
{
    bool_t found = 0;
    uint8_t elementTypeCode = 0;
    if (!beginReadMultipleVariables(p_name, found, &elementTypeCode)) {
        return 0;
    }
    if (!found) {
        p_exists = 0;
        return 1;
    }
    // An array of another element type is reported as absent, not as an error.
    if (elementTypeCode != VEK_RAW_TYPE_STRING) {
        endReadMultipleVariables(elementTypeCode);
        p_exists = 0;
        return 1;
    }
    if (p_array != nullptr) {
        if (!p_array->resize(m_numberOfItems)) {
            VEK_LOG_WARN("Unable to resize the array to %u strings of %s", m_numberOfItems, p_name.getData());
            endReadMultipleVariables(elementTypeCode);
            return 0;
        }
        p_values = p_array->getData();
    } else {
        if (m_numberOfItems > p_count) {
            m_numberOfItems = p_count;
        }
        if (m_numberOfItems != 0 && p_values == nullptr) {
            VEK_LOG_WARN("Unable to read %u strings of %s into NULL", m_numberOfItems, p_name.getData());
            endReadMultipleVariables(elementTypeCode);
            return 0;
        }
    }
    // A failure part-way returns 0 with the earlier strings already stored and p_exists unchanged.
    for (uint32_t index = 0; index < m_numberOfItems; ++index) {
        if (!readText(1, p_values[index])) {
            endReadMultipleVariables(elementTypeCode);
            return 0;
        }
    }
    endReadMultipleVariables(elementTypeCode);
    p_exists = 1;
    return 1;
}

// The fixed-width types share the typed readers above.
#define VEK_VBF_READERS(p_kind, p_type, p_code, p_word)                                                           \
    bool_t VbfDeserializer::readSingle##p_kind##Variable(const String& p_name, bool_t& p_exists, p_type& p_value, \
                                                         ValueTextConverter<p_type>)                              \
    {                                                                                                             \
        return readSingleValue<VbfValueKind::p_kind>(p_name, p_exists, p_value, __PRETTY_FUNCTION__);             \
    }                                                                                                             \
    bool_t VbfDeserializer::readMultiple##p_kind##Variables(const String& p_name, bool_t& p_exists,               \
                                                            uint32_t p_count, p_type* p_values,                   \
                                                            ValueTextConverter<p_type>)                           \
    {                                                                                                             \
        return readMultipleValues<VbfValueKind::p_kind>(p_name, p_exists, p_count, p_values);                     \
    }                                                                                                             \
    bool_t VbfDeserializer::readMultiple##p_kind##Variables(const String& p_name, bool_t& p_exists,               \
                                                            Array<p_type>& p_values, ValueTextConverter<p_type>)  \
    {                                                                                                             \
        return readMultipleValues<VbfValueKind::p_kind>(p_name, p_exists, p_values);                              \
    }

// Generates a single, a counted and an array reader per listed type. The converter parameter stays
// unnamed because the values are stored in binary, not as text.
VEK_SERIALIZER_FIXED_WIDTH_TYPES(VEK_VBF_READERS)

#undef VEK_VBF_READERS

bool_t VbfDeserializer::readMultipleStringVariables(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                                    String* p_values, ValueTextConverter<String>)
{
    return readStrings(p_name, p_exists, p_count, p_values, nullptr);
}

bool_t VbfDeserializer::readMultipleStringVariables(const String& p_name, bool_t& p_exists, Array<String>& p_values,
                                                    ValueTextConverter<String>)
{
    return readStrings(p_name, p_exists, 0, nullptr, &p_values);
}

#undef VBF_WARN

}  // namespace vek
