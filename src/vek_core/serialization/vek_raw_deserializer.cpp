/*
 * Reads values back from a caller's byte block strictly by position; the names passed in are not
 * looked up in the stream. Calls run from begin through the reads to end, and m_reader being
 * non-null is what marks a stream in progress. Texts, object headers, counts and arrays start with
 * a base-128 length or count, which the text and array readers compare with the bytes left before
 * they make room. Object headers and counts leave their results in the base class fields, where
 * the next header or count overwrites them.
 */
#include "vek_core/serialization/vek_raw_deserializer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_serializer_value_types.h"
#include "vek_common/text/vek_base64.h"
#include "vek_core/serialization/vek_raw_serializer.h"

#include <cstring>

namespace vek {

RawDeserializer::RawDeserializer() : Deserializer(), m_reader(nullptr) {}

RawDeserializer::~RawDeserializer()
{
    dropReader();
}

// Nulling the pointer puts the object back into its not-begun state, so begin can follow and a
// second drop does nothing.
void RawDeserializer::dropReader()
{
    if (m_reader != nullptr) {
        delete m_reader;
        m_reader = nullptr;
    }
}

void RawDeserializer::clear()
{
    dropReader();
    Deserializer::clear();
}

VEK_DEFINE_OBJECT_IDENTITY(RawDeserializer, Deserializer, IDeserializer, VEK_RAW_DESERIALIZER_CLASS_GUID)

bool_t RawDeserializer::begin(const void* p_data, size_t p_size)
{
    if (m_reader != nullptr) {
        VEK_LOG_WARN("Unable to begin, the deserializer is already streaming");
        return 0;
    }
    // Null data with size 0 passes and gives an empty stream, on which the first read that needs
    // bytes fails.
    if (p_data == nullptr && p_size != 0) {
        VEK_LOG_WARN("Unable to begin, %llu bytes of data are NULL", static_cast<unsigned long long>(p_size));
        return 0;
    }
    // The array only refers to the caller's bytes; nothing writes through it.
    Array<uint8_t>* bytes = new Array<uint8_t>();
    bytes->attachExternal(static_cast<uint8_t*>(const_cast<void*>(p_data)), p_size);
    m_reader = new BytesStreamReader();
    m_reader->setData(bytes);
    // Gives up the reference held since new; the reader keeps the array from here on and releases
    // it when it is deleted.
    bytes->release();
    return 1;
}

bool_t RawDeserializer::end()
{
    if (m_reader == nullptr) {
        VEK_LOG_WARN("Unable to end, the deserializer is not streaming");
        return 0;
    }
    clear();
    return 1;
}

// Only reports the missing stream; callers must test the result before using it.
BytesStreamReader* RawDeserializer::getReader(const char* p_operation)
{
    if (m_reader == nullptr) {
        VEK_LOG_WARN("Unable to %s, the deserializer is not streaming", p_operation);
    }
    return m_reader;
}

// Uses m_reader without a test, so callers go through getReader first. A position past the end
// counts as 0 left, because the unsigned subtraction would otherwise wrap to a huge number.
uint64_t RawDeserializer::getRemainingSize() const
{
    const uint64_t size = m_reader->m_data->getSize();
    return m_reader->m_position < size ? size - m_reader->m_position : 0;
}

bool_t RawDeserializer::checkRemaining(uint64_t p_count, uint64_t p_itemSize, const char* p_what)
{
    const uint64_t remaining = getRemainingSize();
    // Divides instead of multiplying, so a large count cannot overflow the product. With 10 bytes
    // left and 4-byte items, 10 / 4 gives 2, and a count of 3 is refused. p_itemSize must not be
    // 0.
    if (p_count > remaining / p_itemSize) {
        VEK_LOG_WARN("Unable to read %llu %s of at least %llu bytes each, only %llu bytes left. Invalid format",
                     static_cast<unsigned long long>(p_count), p_what, static_cast<unsigned long long>(p_itemSize),
                     static_cast<unsigned long long>(remaining));
        return 0;
    }
    return 1;
}

// Expects the length to be read already and the stream to stand on the first character. The target
// is emptied first, so a length of 0 or one beyond the remaining bytes leaves it empty.
bool_t RawDeserializer::readTextBody(String& p_target, uint32_t p_length)
{
    p_target.clear();
    if (p_length == 0) {
        return 1;
    }
    if (!checkRemaining(p_length, 1, "text bytes")) {
        return 0;
    }
    // Widened before adding the terminator's byte: in 32 bits a length of 4294967295 plus 1 would
    // wrap to 0.
    p_target.resize(static_cast<uint64_t>(p_length) + 1);
    if (!m_reader->readBytes(p_target.getData(), p_length)) {
        p_target.clear();
        return 0;
    }
    // The stream stores no terminator, and the strlen below depends on one when the text stays
    // undecoded.
    p_target.getData()[p_length] = 0;
    // Text that is not Base64 stays as it was read.
    vek_decodeBase64String(p_target, p_target);
    // Decoded bytes may hold a zero, and the resize asked for one byte more than the text. Cutting
    // at the first zero brings the string's length in line with its visible text.
    const size_t length = std::strlen(p_target.getData());
    if (length < p_target.getLength()) {
        p_target.assign(p_target.getData(), length);
    }
    return 1;
}

// If the length itself cannot be read, p_target keeps its old content; once the length is known,
// the target is cleared even when the limit then refuses it.
bool_t RawDeserializer::readShortText(String& p_target, const char* p_what)
{
    uint32_t length = 0;
    if (!m_reader->readUInt32Base128Checked(length, 0)) {
        return 0;
    }
    p_target.clear();
    if (length > VEK_RAW_MAXIMUM_NAME_LENGTH) {
        VEK_LOG_WARN("Variable %s is too large (length: %u bytes > 1024 bytes). Invalid format", p_what, length);
        return 0;
    }
    return readTextBody(p_target, length);
}

// Has no limit of its own: the length only has to fit in the bytes left.
bool_t RawDeserializer::readLongText(String& p_target)
{
    BytesStreamReader* reader = getReader("read a text");
    uint32_t length = 0;
    if (reader == nullptr || !reader->readUInt32Base128Checked(length, 0)) {
        return 0;
    }
    return readTextBody(p_target, length);
}

// The layout is name length, name, GUID bytes, then one closing byte. A length of 0 stands alone
// for an absent object, with no GUID or closing byte after it.
bool_t RawDeserializer::readObjectHeader(bool_t& p_exists)
{
    BytesStreamReader* reader = getReader("read an object");
    uint32_t length = 0;
    if (reader == nullptr || !reader->readUInt32Base128Checked(length, 0)) {
        return 0;
    }
    // Cleared before the length is judged, so an absent or refused object does not show the names
    // of the one read before it.
    m_className.clear();
    m_classGUID.clear();
    if (length > VEK_RAW_MAXIMUM_NAME_LENGTH) {
        VEK_LOG_WARN("Variable className is too large (length: %u bytes > 1024 bytes). Invalid format", length);
        p_exists = 0;
        return 0;
    }
    if (length == 0) {
        p_exists = 0;
        return 1;
    }
    GUID_t guid{};
    uint8_t end = 0;
    // The short-circuit order is the stream order. A failure here returns with p_exists unchanged,
    // unlike the length refusal above, which sets it to 0.
    if (!readTextBody(m_className, length) || !reader->readBytes(guid.m_bytes, sizeof(guid.m_bytes)) ||
        !reader->readUInt8(end)) {
        return 0;
    }
    // An all-zero GUID leaves m_classGUID empty instead of giving a text of zeros.
    if (guid != GUID_t{}) {
        m_classGUID = vek_convertGUIDToString(guid);
    }
    p_exists = 1;
    return 1;
}

bool_t RawDeserializer::beginReadSingleVariable(const String&, bool_t& p_exists)
{
    p_exists = 1;
    return 1;
}

bool_t RawDeserializer::beginReadUnknownSingleVariable(const String&, String& p_typeName)
{
    if (getReader("read a type name") == nullptr) {
        return 0;
    }
    return readShortText(p_typeName, "className");
}

// The raw form stores nothing behind a structure, so there is nothing to step past.
void RawDeserializer::endReadSingleVariable() {}

bool_t RawDeserializer::beginReadSingleObject(const String&, bool_t& p_exists)
{
    return readObjectHeader(p_exists);
}

// The object's closing byte was already taken by readObjectHeader, ahead of the fields.
void RawDeserializer::endReadSingleObject() {}

bool_t RawDeserializer::beginReadMultipleVariables(const String&, bool_t& p_exists, uint8_t*)
{
    // p_exists is set only after the count was read; an empty list still counts as present, with
    // m_numberOfItems 0.
    if (!readNumberOfItems()) {
        return 0;
    }
    p_exists = 1;
    return 1;
}

void RawDeserializer::endReadMultipleVariables(uint8_t) {}

bool_t RawDeserializer::beginReadSingleVariableItem(uint32_t, bool_t& p_exists)
{
    p_exists = 1;
    return 1;
}

// Differs from the named form only in the word the size warning uses.
bool_t RawDeserializer::beginReadUnknownSingleVariableItem(uint32_t, String& p_typeName)
{
    if (getReader("read a type name") == nullptr) {
        return 0;
    }
    return readShortText(p_typeName, "typeName");
}

void RawDeserializer::endReadSingleVariableItem() {}

bool_t RawDeserializer::beginReadSingleObjectItem(uint32_t, bool_t& p_exists)
{
    return readObjectHeader(p_exists);
}

void RawDeserializer::endReadSingleObjectItem() {}

bool_t RawDeserializer::readNumberOfItems()
{
    BytesStreamReader* reader = getReader("read a count");
    uint32_t count = 0;
    if (reader == nullptr || !reader->readUInt32Base128Checked(count, 0)) {
        return 0;
    }
    // Goes through a local, so a failed read keeps the previous count.
    m_numberOfItems = count;
    return 1;
}

const String& RawDeserializer::getFormatName()
{
    // Static because the caller gets a reference that must outlive the call.
    static const String s_name("raw");
    return s_name;
}

bool_t RawDeserializer::readStringValue(String& p_value)
{
    return readLongText(p_value);
}

// The base reads the flag and a present value; the zero value in an absent
// one's place is read here.
#define VEK_RAW_READ_OPTIONAL(p_kind, p_type, p_code, p_word)                                              \
    bool_t RawDeserializer::readSingleOptional##p_kind##Variable(const String& p_name, bool_t& p_exists,   \
                                                                 p_type*& p_value,                         \
                                                                 ValueTextConverter<p_type> p_converter)   \
    {                                                                                                      \
        if (!Deserializer::readSingleOptional##p_kind##Variable(p_name, p_exists, p_value, p_converter)) { \
            return 0;                                                                                      \
        }                                                                                                  \
        if (p_value != nullptr) {                                                                          \
            return 1;                                                                                      \
        }                                                                                                  \
        p_type skipped{};                                                                                  \
        bool_t skippedExists = 0;                                                                          \
        return readSingle##p_kind##Variable(p_name, skippedExists, skipped, p_converter);                  \
    }

// For each value type, a null p_value after the base call means absent. The placeholder is then
// read into locals, so p_exists and p_value keep what the base gave. An absent 4-byte integer, for
// example, still has 4 bytes behind its flag; left unread, they would be taken for the next
// member.
VEK_SERIALIZER_VALUE_TYPES(VEK_RAW_READ_OPTIONAL)

#undef VEK_RAW_READ_OPTIONAL

// A fixed-width value is its primitive, read by the byte stream operation
// of the type's name.
#define VEK_RAW_READ_VALUE(p_kind, p_type, p_code, p_word)                                                 \
    bool_t RawDeserializer::readSingle##p_kind##Variable(const String&, bool_t& p_exists, p_type& p_value, \
                                                         ValueTextConverter<p_type>)                       \
    {                                                                                                      \
        BytesStreamReader* reader = getReader("read a value");                                             \
        p_exists = 1;                                                                                      \
        return reader != nullptr ? reader->read##p_kind(p_value) : 0;                                      \
    }

VEK_SERIALIZER_FIXED_WIDTH_TYPES(VEK_RAW_READ_VALUE)

#undef VEK_RAW_READ_VALUE

bool_t RawDeserializer::readSingleStringVariable(const String&, bool_t& p_exists, String& p_value,
                                                 ValueTextConverter<String>)
{
    p_exists = 1;
    return readLongText(p_value);
}

// p_itemSize: the fewest bytes one stored value takes.
template <typename T, typename Read>
bool_t RawDeserializer::readFixedArray(bool_t& p_exists, uint32_t p_count, T* p_values, uint64_t p_itemSize,
                                       Read p_read)
{
    BytesStreamReader* reader = getReader("read an array");
    uint32_t stored = 0;
    if (reader == nullptr || !reader->readUInt32Base128Checked(stored, 0)) {
        return 0;
    }
    // By now the stored count has been consumed, so the stream cannot be retried with another
    // p_count after this failure.
    if (stored != p_count) {
        VEK_LOG_WARN("Unable to read %u values, the stream holds %u. Invalid format", p_count, stored);
        return 0;
    }
    // Set ahead of the remaining checks: a null array or too few bytes fails with p_exists already
    // 1.
    p_exists = 1;
    // Comes before the null test, so a null p_values is fine for an empty array.
    if (p_count == 0) {
        return 1;
    }
    if (p_values == nullptr) {
        VEK_LOG_WARN("Unable to read %u values into a null array", p_count);
        return 0;
    }
    if (!checkRemaining(p_count, p_itemSize, "values")) {
        return 0;
    }
    return p_read(reader, p_count, p_values);
}

// Unlike readFixedArray, takes its size from the stream and sets p_exists only once all values are
// in.
template <typename T, typename Read>
bool_t RawDeserializer::readArray(bool_t& p_exists, Array<T>& p_values, uint64_t p_itemSize, Read p_read)
{
    BytesStreamReader* reader = getReader("read an array");
    uint32_t stored = 0;
    if (reader == nullptr || !reader->readUInt32Base128Checked(stored, 0)) {
        return 0;
    }
    if (stored > 0) {
        // Must precede the resize, or a false count would decide the allocation. A count of
        // 1000000 4-byte values with 100 bytes left is refused, since 100 / 4 is 25.
        if (!checkRemaining(stored, p_itemSize, "values")) {
            return 0;
        }
        // The size is compared as well as the result, because p_read writes exactly this many
        // values into the array's memory.
        if (!p_values.resize(stored) || p_values.getSize() != stored) {
            VEK_LOG_WARN("Unable to read %u values, the array cannot take them", stored);
            return 0;
        }
        if (!p_read(reader, stored, p_values.getData())) {
            return 0;
        }
    }
    p_exists = 1;
    return 1;
}

// Fixed-width values of every type go through the same two templates; only
// the byte stream operation changes.
#define VEK_RAW_READ_VALUES(p_kind, p_type, p_code, p_word)                                                      \
    bool_t RawDeserializer::readMultiple##p_kind##Variables(const String&, bool_t& p_exists, uint32_t p_count,   \
                                                            p_type* p_values, ValueTextConverter<p_type>)        \
    {                                                                                                            \
        return readFixedArray(p_exists, p_count, p_values, sizeof(p_type),                                       \
                              [](BytesStreamReader* p_reader, uint32_t p_n, p_type* p_out) {                     \
                                  return p_reader->readMultiple##p_kind(p_n, p_out);                             \
                              });                                                                                \
    }                                                                                                            \
    bool_t RawDeserializer::readMultiple##p_kind##Variables(const String&, bool_t& p_exists,                     \
                                                            Array<p_type>& p_values, ValueTextConverter<p_type>) \
    {                                                                                                            \
        return readArray(p_exists, p_values, sizeof(p_type),                                                     \
                         [](BytesStreamReader* p_reader, uint32_t p_n, p_type* p_out) {                          \
                             return p_reader->readMultiple##p_kind(p_n, p_out);                                  \
                         });                                                                                     \
    }

// sizeof(p_type) is the stored size here, so checkRemaining covers the whole block: three 8-byte
// values need 24 bytes, and with 20 left, 20 / 8 is 2 and the read fails.
VEK_SERIALIZER_FIXED_WIDTH_TYPES(VEK_RAW_READ_VALUES)

#undef VEK_RAW_READ_VALUES

// Each stored text takes at least its length byte.
bool_t RawDeserializer::readMultipleStringVariables(const String&, bool_t& p_exists, uint32_t p_count,
                                                    String* p_values, ValueTextConverter<String>)
{
    // The reader argument goes unused because readLongText fetches m_reader itself, hence the
    // captured this. The minimum of 1 byte per text is only a first bound; readLongText checks
    // each body again.
    return readFixedArray(p_exists, p_count, p_values, 1, [this](BytesStreamReader*, uint32_t p_n, String* p_out) {
        for (uint32_t index = 0; index < p_n; ++index) {
            if (!readLongText(p_out[index])) {
                // Both returns spell out bool_t so that the lambda's deduced return type is the
                // same. Texts read before the failing one stay in the caller's array.
                return bool_t(0);
            }
        }
        return bool_t(1);
    });
}

bool_t RawDeserializer::readMultipleStringVariables(const String&, bool_t& p_exists, Array<String>& p_values,
                                                    ValueTextConverter<String>)
{
    // readArray has already sized the array to p_n, so each index is in range. A failure midway
    // leaves it at the new size, with the later elements unread and p_exists unchanged.
    return readArray(p_exists, p_values, 1, [this](BytesStreamReader*, uint32_t p_n, String* p_out) {
        for (uint32_t index = 0; index < p_n; ++index) {
            if (!readLongText(p_out[index])) {
                return bool_t(0);
            }
        }
        return bool_t(1);
    });
}

}  // namespace vek
