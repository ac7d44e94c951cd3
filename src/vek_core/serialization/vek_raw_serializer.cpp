/*
 * Encodes values into a growing byte array, one after another, with nothing between them to tell
 * members apart. begin() creates the writer, the write calls append to its array, and getData()
 * with getDataSize() expose the bytes until end() deletes it. m_writer doubles as the state of the
 * stream: null means not begun, and getWriter() turns that into a warning and a failed call. Calls
 * that merely mark structure write nothing; texts go through writeText(), arrays through
 * writeArray() and object prefixes through writeObjectHeader(). A failed write takes nothing back,
 * so bytes appended before the failure stay in the array.
 */
#include "vek_core/serialization/vek_raw_serializer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_serializer_value_types.h"
#include "vek_common/text/vek_base64.h"

#include <cstdint>

namespace vek {

namespace {

// Source bytes encoded per step: a multiple of 3, so the pieces join
// without padding in between.
constexpr size_t kEncodingChunk = 768;

}  // namespace

RawSerializer::RawSerializer() : Serializer(), m_writer(nullptr) {}

RawSerializer::~RawSerializer()
{
    dropWriter();
}

// Does nothing without a writer, so the destructor and clear() can call it in either state. The
// null stored at the end is what lets begin() start again.
void RawSerializer::dropWriter()
{
    if (m_writer != nullptr) {
        delete m_writer;
        m_writer = nullptr;
    }
}

void RawSerializer::clear()
{
    dropWriter();
    Serializer::clear();
}

VEK_DEFINE_OBJECT_IDENTITY(RawSerializer, Serializer, ISerializer, VEK_RAW_SERIALIZER_CLASS_GUID)

bool_t RawSerializer::begin()
{
    // A second begin() would lose the writer in progress and its bytes, so it is refused and the
    // open stream goes on untouched.
    if (m_writer != nullptr) {
        VEK_LOG_WARN("Unable to begin, the serializer is already streaming");
        return 0;
    }
    Array<uint8_t>* bytes = new Array<uint8_t>();
    bytes->setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    m_writer = new BytesStreamWriter();
    m_writer->setData(bytes);
    // The writer holds the array from here on.
    bytes->release();
    return 1;
}

bool_t RawSerializer::end()
{
    if (m_writer == nullptr) {
        VEK_LOG_WARN("Unable to end, the serializer is not streaming");
        return 0;
    }
    // clear() deletes the writer, so a pointer taken earlier from getData() must not be used after
    // this.
    clear();
    return 1;
}

// p_operation completes the warning, as in "Unable to write a count". Callers just return 0 on
// null, since the reason is already logged.
BytesStreamWriter* RawSerializer::getWriter(const char* p_operation)
{
    if (m_writer == nullptr) {
        VEK_LOG_WARN("Unable to %s, the serializer is not streaming", p_operation);
    }
    return m_writer;
}

// Writes the Base64 length as a base-128 number, then the characters chunk by chunk. The limit is
// checked before the first byte goes out, so a text refused for its size leaves the stream
// unchanged.
bool_t RawSerializer::writeText(const String& p_text, uint64_t p_maximum, const char* p_what)
{
    BytesStreamWriter* writer = getWriter("write a text");
    if (writer == nullptr) {
        return 0;
    }
    const size_t length = p_text.getLength();
    // Base64 makes 4 characters of each started group of 3 bytes: 5 bytes give 4 * ((5 + 2) / 3) =
    // 8. Against the name limit of 1024, 768 bytes give exactly 1024 and pass, while 769 give 1028
    // and are refused. The 64-bit arithmetic keeps texts above 3 GiB from wrapping before the
    // comparison.
    const uint64_t encodedLength = 4 * ((static_cast<uint64_t>(length) + 2) / 3);
    if (encodedLength > p_maximum) {
        VEK_LOG_WARN("Variable %s is too large (length: %llu bytes > %llu bytes). Unable to write it", p_what,
                     static_cast<unsigned long long>(encodedLength), static_cast<unsigned long long>(p_maximum));
        return 0;
    }
    // The cast loses nothing: the limits passed in, 1024 and UINT32_MAX, both fit in 32 bits.
    if (!writer->writeUInt32Base128(static_cast<uint32_t>(encodedLength), 0)) {
        return 0;
    }
    // A full chunk of 768 bytes gives 1024 characters; the buffer has one byte more.
    char encoded[kEncodingChunk / 3 * 4 + 1];
    const char* data = p_text.getData();
    // Chunks keep the buffer small whatever the length. A text of 1000 bytes goes out as 768 and
    // 232 bytes, giving 1024 and 312 characters, together the 1336 announced in front. An empty
    // text skips the loop and consists of its length 0 alone.
    for (size_t position = 0; position < length; position += kEncodingChunk) {
        const size_t chunk = length - position < kEncodingChunk ? length - position : kEncodingChunk;
        const int count = vek_encodeBase64(encoded, sizeof(encoded), data + position, chunk);
        if (count < 0 || !writer->writeBytes(encoded, static_cast<size_t>(count))) {
            return 0;
        }
    }
    return 1;
}

// The name goes first because writeText() checks both the stream and the length limit. Once it has
// succeeded, m_writer cannot be null and is used directly below.
bool_t RawSerializer::writeObjectHeader(const String& p_className, const String& p_classGUID)
{
    if (!writeText(p_className, VEK_RAW_MAXIMUM_NAME_LENGTH, "className")) {
        return 0;
    }
    GUID_t guid{};
    if (!p_classGUID.isEmpty() && !vek_parseGUID(guid, p_classGUID.getData())) {
        // Discards whatever a failed parse may have stored, so a malformed text never leaves a
        // half-filled GUID in the stream.
        guid = GUID_t{};
    }
    const uint8_t end = 0;
    return m_writer->writeBytes(guid.m_bytes, sizeof(guid.m_bytes)) && m_writer->writeUInt8(end) ? 1 : 0;
}

bool_t RawSerializer::beginWriteHeader()
{
    return 1;
}

void RawSerializer::endWriteHeader() {}

bool_t RawSerializer::beginWriteHeaderStructure(const String&)
{
    return 0;
}

void RawSerializer::endWriteHeaderStructure() {}

bool_t RawSerializer::writeHeaderSingleVariable(const String&, uint8_t, uint8_t, const String&)
{
    return 1;
}

// Answers 1 even when no stream is open; the first value written inside is what fails then.
bool_t RawSerializer::beginWriteSingleVariable(const String&, bool_t)
{
    return 1;
}

bool_t RawSerializer::beginWriteUnknownSingleVariable(const String&, const String& p_typeName, bool_t)
{
    return writeText(p_typeName, VEK_RAW_MAXIMUM_NAME_LENGTH, "typeName");
}

void RawSerializer::endWriteSingleVariable() {}

bool_t RawSerializer::beginWriteSingleObject(const String&, const String& p_className, const String& p_classGUID)
{
    return writeObjectHeader(p_className, p_classGUID);
}

void RawSerializer::endWriteSingleObject() {}

// The count alone marks an array. Item indexes are not stored, so the items have to be written in
// ascending order, and exactly p_count of them.
bool_t RawSerializer::beginWriteMultipleVariables(const String&, uint32_t p_count, uint8_t)
{
    return writeNumberOfItems(p_count);
}

void RawSerializer::endWriteMultipleVariables() {}

bool_t RawSerializer::beginWriteSingleVariableItem(uint32_t)
{
    return 1;
}

bool_t RawSerializer::beginWriteUnknownSingleVariableItem(uint32_t, const String& p_typeName)
{
    return writeText(p_typeName, VEK_RAW_MAXIMUM_NAME_LENGTH, "typeName");
}

void RawSerializer::endWriteSingleVariableItem() {}

bool_t RawSerializer::beginWriteSingleObjectItem(uint32_t, const String& p_className, const String& p_classGUID)
{
    return writeObjectHeader(p_className, p_classGUID);
}

void RawSerializer::endWriteSingleObjectItem() {}

bool_t RawSerializer::writeNumberOfItems(const uint32_t& p_count)
{
    BytesStreamWriter* writer = getWriter("write a count");
    return writer != nullptr ? writer->writeUInt32Base128(p_count, 0) : 0;
}

// The array belongs to the writer and grows with later writes, so fetch the pointer again after
// writing more.
const uint8_t* RawSerializer::getData()
{
    return m_writer != nullptr ? m_writer->m_data->getData() : nullptr;
}

size_t RawSerializer::getDataSize()
{
    return m_writer != nullptr ? m_writer->m_data->getSize() : 0;
}

const String& RawSerializer::getFormatName()
{
    static const String s_name("raw");
    return s_name;
}

// The limit is the largest length the base-128 uint32 prefix can carry, about 3 GiB of source
// bytes.
bool_t RawSerializer::writeStringValue(const String& p_value)
{
    return writeText(p_value, UINT32_MAX, "value");
}

// A fixed-width value is its primitive, written by the byte stream
// operation of the type's name.
#define VEK_RAW_WRITE_INTEGER(p_kind, p_type, p_code, p_word)                                                 \
    bool_t RawSerializer::writeSingle##p_kind##Variable(const String&, const p_type& p_value, bool_t, bool_t, \
                                                        ValueTextConverter<p_type>)                           \
    {                                                                                                         \
        BytesStreamWriter* writer = getWriter("write a value");                                               \
        return writer != nullptr ? writer->write##p_kind(p_value) : 0;                                        \
    }
// Same body as the integer form; the signature has one flag less, because these types take no
// hexadecimal flag.
#define VEK_RAW_WRITE_VALUE(p_kind, p_type, p_code, p_word)                                           \
    bool_t RawSerializer::writeSingle##p_kind##Variable(const String&, const p_type& p_value, bool_t, \
                                                        ValueTextConverter<p_type>)                   \
    {                                                                                                 \
        BytesStreamWriter* writer = getWriter("write a value");                                       \
        return writer != nullptr ? writer->write##p_kind(p_value) : 0;                                \
    }

// The type lists generate one method per kind. The String writer is spelled out below, since it
// needs a length and Base64 rather than a single primitive.
VEK_SERIALIZER_BOOLEAN_TYPE(VEK_RAW_WRITE_VALUE)
VEK_SERIALIZER_INTEGER_TYPES(VEK_RAW_WRITE_INTEGER)
VEK_SERIALIZER_REAL_TYPES(VEK_RAW_WRITE_VALUE)

#undef VEK_RAW_WRITE_VALUE
#undef VEK_RAW_WRITE_INTEGER

bool_t RawSerializer::writeSingleStringVariable(const String&, const String& p_value, bool_t,
                                                ValueTextConverter<String>)
{
    return writeText(p_value, UINT32_MAX, "value");
}

// Common course of the array writers: check the stream, check the pointer, write the count, then
// let p_write append the values. Both checks come before the count, so an array refused by them
// adds no bytes. A null pointer with a count of 0 is accepted and gives the count alone, without
// calling p_write.
template <typename T, typename Write>
bool_t RawSerializer::writeArray(uint32_t p_count, const T* p_values, Write p_write)
{
    BytesStreamWriter* writer = getWriter("write an array");
    if (writer == nullptr) {
        return 0;
    }
    if (p_values == nullptr && p_count != 0) {
        VEK_LOG_WARN("Unable to write %u values from a null array", p_count);
        return 0;
    }
    if (!writer->writeUInt32Base128(p_count, 0)) {
        return 0;
    }
    return p_count == 0 ? 1 : p_write(writer);
}

// The lambda captures the parameters by reference, which holds because writeArray() runs it before
// returning.
#define VEK_RAW_WRITE_INTEGERS(p_kind, p_type, p_code, p_word)                                                      \
    bool_t RawSerializer::writeMultiple##p_kind##Variables(const String&, uint32_t p_count, const p_type* p_values, \
                                                           uint32_t, bool_t, ValueTextConverter<p_type>)            \
    {                                                                                                               \
        return writeArray(p_count, p_values, [&](BytesStreamWriter* p_writer) {                                     \
            return p_writer->writeMultiple##p_kind(p_count, p_values);                                              \
        });                                                                                                         \
    }
#define VEK_RAW_WRITE_VALUES(p_kind, p_type, p_code, p_word)                                                        \
    bool_t RawSerializer::writeMultiple##p_kind##Variables(const String&, uint32_t p_count, const p_type* p_values, \
                                                           uint32_t, ValueTextConverter<p_type>)                    \
    {                                                                                                               \
        return writeArray(p_count, p_values, [&](BytesStreamWriter* p_writer) {                                     \
            return p_writer->writeMultiple##p_kind(p_count, p_values);                                              \
        });                                                                                                         \
    }

VEK_SERIALIZER_BOOLEAN_TYPE(VEK_RAW_WRITE_VALUES)
VEK_SERIALIZER_INTEGER_TYPES(VEK_RAW_WRITE_INTEGERS)
VEK_SERIALIZER_REAL_TYPES(VEK_RAW_WRITE_VALUES)

#undef VEK_RAW_WRITE_VALUES
#undef VEK_RAW_WRITE_INTEGERS

bool_t RawSerializer::writeMultipleStringVariables(const String&, uint32_t p_count, const String* p_values, uint32_t,
                                                   ValueTextConverter<String>)
{
    // Each string carries its own length, so the items go through writeText() one by one, and the
    // writer handed to the lambda is not needed. The first failure ends the loop.
    return writeArray(p_count, p_values, [&](BytesStreamWriter*) {
        for (uint32_t index = 0; index < p_count; ++index) {
            if (!writeText(p_values[index], UINT32_MAX, "value")) {
                return bool_t(0);
            }
        }
        return bool_t(1);
    });
}

// An object begins with the length of its class name, so a 0 in that place marks the null object,
// and neither a GUID nor the byte after it follows.
bool_t RawSerializer::writeNullSingleObject()
{
    BytesStreamWriter* writer = getWriter("write a null object");
    const uint8_t emptyClassName = 0;
    return writer != nullptr ? writer->writeUInt8(emptyClassName) : 0;
}

bool_t RawSerializer::writeEmptyValue()
{
    return 1;
}

}  // namespace vek
