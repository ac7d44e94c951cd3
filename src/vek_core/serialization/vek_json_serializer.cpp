/*
 * Writes named values, nested structures, objects and arrays as JSON by formatting each value as
 * text and passing it to an IJsonWriter, which collects the bytes. begin creates that writer, and
 * its presence is the mark of a stream in progress; end drops it, so the bytes have to be fetched
 * before end. Each successful begin call for an element needs its matching end call, since the
 * writer nests them. Scalars go through writeSingle or the string method and arrays through
 * writeArray, with a converter, when given, tried before the plain format. The header pass and the
 * item counts succeed without output.
 */
#include "vek_core/serialization/vek_json_serializer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/serialization/vek_serializer_value_types.h"
#include "vek_common/text/vek_double_text.h"
#include "vek_common/text/vek_text_escaping.h"
#include "vek_common/typeinfo/vek_raw_type.h"

#include <cinttypes>
#include <cstdio>
#include <type_traits>

namespace vek {

namespace {

// The names below are built on their first use, so they do not depend on the order in which static
// objects of different source files are constructed.
const String& jsonItemName()
{
    static const String s_name("item");
    return s_name;
}

const String& jsonStructName()
{
    static const String s_name("struct");
    return s_name;
}

const String& jsonClassNameName()
{
    static const String s_name("className");
    return s_name;
}

const String& jsonClassGUIDName()
{
    static const String s_name("classGUID");
    return s_name;
}

// The bare text of each value type, appended to p_text.
inline void appendJsonBoolean(bool_t p_value, String& p_text)
{
    p_text += p_value ? "TRUE" : "FALSE";
}

// 8- to 32-bit integers: signed ones widened with their sign; in
// hexadecimal a negative one shows as its 32-bit two's complement.
inline void appendJsonSigned32(int32_t p_value, bool_t p_hexadecimal, String& p_text)
{
    char text[24];
    // The cast to unsigned gives the two's complement digits: an int8_t of -1 arrives here widened
    // to -1 and is written as "0xFFFFFFFF". The longest decimal form, "-2147483648", has 11
    // characters and fits easily.
    const int length = p_hexadecimal ? std::snprintf(text, sizeof(text), "0x%X", static_cast<uint32_t>(p_value))
                                     : std::snprintf(text, sizeof(text), "%d", p_value);
    p_text.pushBackUTF8SubString(text, static_cast<size_t>(length));
}

inline void appendJsonUnsigned32(uint32_t p_value, bool_t p_hexadecimal, String& p_text)
{
    char text[24];
    // Small types are widened with zeros, so a uint8_t of 255 gives "0xFF", unlike a negative
    // int8_t, which fills all eight digits.
    const int length = std::snprintf(text, sizeof(text), p_hexadecimal ? "0x%X" : "%u", p_value);
    p_text.pushBackUTF8SubString(text, static_cast<size_t>(length));
}

inline void appendJsonSigned64(int64_t p_value, bool_t p_hexadecimal, String& p_text)
{
    char text[32];
    // -1 becomes "0xffffffffffffffff", 18 characters; the smallest decimal value takes 20, so 32
    // bytes hold either with the terminator. The PRI macros supply the right length modifier for
    // 64 bits on each platform.
    const int length = p_hexadecimal
                           ? std::snprintf(text, sizeof(text), "0x%" PRIx64, static_cast<uint64_t>(p_value))
                           : std::snprintf(text, sizeof(text), "%" PRId64, p_value);
    p_text.pushBackUTF8SubString(text, static_cast<size_t>(length));
}

inline void appendJsonUnsigned64(uint64_t p_value, bool_t p_hexadecimal, String& p_text)
{
    char text[32];
    const int length = p_hexadecimal ? std::snprintf(text, sizeof(text), "0x%" PRIx64, p_value)
                                     : std::snprintf(text, sizeof(text), "%" PRIu64, p_value);
    p_text.pushBackUTF8SubString(text, static_cast<size_t>(length));
}

// Any integer kind: up to 32 bits through the 32-bit forms.
template <typename T>
inline void appendJsonInteger(T p_value, bool_t p_hexadecimal, String& p_text)
{
    // Chosen at compile time from size and signedness, so a 64-bit value never passes through the
    // 32-bit forms, which would cut it.
    if constexpr (sizeof(T) == 8 && std::is_signed_v<T>) {
        appendJsonSigned64(p_value, p_hexadecimal, p_text);
    } else if constexpr (sizeof(T) == 8) {
        appendJsonUnsigned64(p_value, p_hexadecimal, p_text);
    } else if constexpr (std::is_signed_v<T>) {
        appendJsonSigned32(p_value, p_hexadecimal, p_text);
    } else {
        appendJsonUnsigned32(p_value, p_hexadecimal, p_text);
    }
}

// Floats are written as the double they convert to.
inline void appendJsonDouble(double p_value, String& p_text)
{
    char text[64];
    const size_t length = vek_convertDoubleToText(text, 10, p_value);
    p_text.pushBackUTF8SubString(text, length);
}

// A string array item: the escaped value in double quotes.
inline void appendJsonQuoted(const String& p_value, String& p_text)
{
    String escaped;
    // The value is escaped before the outer quotes are added, so a quote inside it cannot be taken
    // for the end of the item.
    vek_escapeJsonText(p_value, escaped);
    p_text.pushBackAsciiCharacter('"');
    p_text += escaped;
    p_text.pushBackAsciiCharacter('"');
}

}  // namespace

JsonSerializer::JsonSerializer() : Serializer(), m_writer(nullptr) {}

JsonSerializer::~JsonSerializer()
{
    // Only the writer needs releasing here, so the virtual clear is not called.
    dropWriter();
}

void JsonSerializer::dropWriter()
{
    // The pointer is nulled after the release, which lets clear, end and the destructor each call
    // this without releasing twice.
    if (m_writer != nullptr) {
        m_writer->release();
        m_writer = nullptr;
    }
}

void JsonSerializer::clear()
{
    dropWriter();
    Serializer::clear();
}

VEK_DEFINE_OBJECT_IDENTITY(JsonSerializer, Serializer, ISerializer, VEK_JSON_SERIALIZER_CLASS_GUID)

bool_t JsonSerializer::begin()
{
    // A second begin would overwrite m_writer, losing the reference to the running writer and the
    // text collected so far.
    if (m_writer != nullptr) {
        VEK_LOG_WARN("Unable to begin, the serializer is already streaming");
        return 0;
    }
    m_writer = vek_createObject<IJsonWriter>();
    VEK_ASSERT(m_writer != NULL);
    Array<unsigned char>* bytes = new Array<unsigned char>();
    // Set before the writer receives the array, so the growth policy holds from the first byte.
    bytes->setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    m_writer->setData(bytes);
    // The writer holds the array from here on.
    bytes->release();
    return 1;
}

bool_t JsonSerializer::end()
{
    if (m_writer == nullptr) {
        VEK_LOG_WARN("Unable to end, the serializer is not streaming");
        return 0;
    }
    // Drops the writer as well as the base state; from here on getData gives null and getDataSize
    // 0, until the next begin.
    clear();
    return 1;
}

// Gives the writer or, after a warning, null. p_operation completes the phrase "Unable to ...".
// The begin and write methods turn null into a false result, while the end methods test m_writer
// themselves and stay silent.
IJsonWriter* JsonSerializer::getWriter(const char* p_operation)
{
    if (m_writer == nullptr) {
        VEK_LOG_WARN("Unable to %s, the serializer is not streaming", p_operation);
    }
    return m_writer;
}

// The header calls write nothing, in line with isHeaderPassRequired; they succeed so that a caller
// making the pass anyway can go on.
bool_t JsonSerializer::beginWriteHeader()
{
    return 1;
}

void JsonSerializer::endWriteHeader() {}

bool_t JsonSerializer::beginWriteHeaderStructure(const String&)
{
    // False tells the caller that no structure was opened, so there is nothing to descend into or
    // to close.
    return 0;
}

void JsonSerializer::endWriteHeaderStructure() {}

bool_t JsonSerializer::writeHeaderSingleVariable(const String&, uint8_t, uint8_t, const String&)
{
    return 1;
}

// The second argument of beginElement is 0 for structures, objects and items and 1 for arrays; the
// matching endElement has to be given the same value.
bool_t JsonSerializer::beginWriteSingleVariable(const String& p_name, bool_t)
{
    IJsonWriter* writer = getWriter("begin a structure");
    return writer != nullptr ? writer->beginElement(p_name, 0) : 0;
}

bool_t JsonSerializer::beginWriteUnknownSingleVariable(const String& p_name, const String& p_typeName, bool_t)
{
    IJsonWriter* writer = getWriter("begin a structure");
    if (writer == nullptr || !writer->beginElement(p_name, 0)) {
        return 0;
    }
    // The type name is written right after the element opens, ahead of the members the caller
    // adds. An empty name leaves "struct" out and still succeeds, with the element open.
    return p_typeName.isEmpty() ? 1 : writer->writeValue(jsonStructName(), p_typeName, 0, 0);
}

void JsonSerializer::endWriteSingleVariable()
{
    // Without a stream this does nothing, so an end call that follows a failed begin, or comes
    // after the stream was cleared, is harmless.
    if (m_writer != nullptr) {
        m_writer->endElement(0);
    }
}

bool_t JsonSerializer::beginWriteSingleObject(const String& p_name, const String& p_className,
                                              const String& p_classGUID)
{
    IJsonWriter* writer = getWriter("begin an object");
    if (writer == nullptr || !writer->beginElement(p_name, 0)) {
        return 0;
    }
    // Class name and GUID are optional independently of each other, and come before the object's
    // own members. When both are empty the object is opened without identity, and the call still
    // succeeds.
    if (!p_className.isEmpty() && !writer->writeValue(jsonClassNameName(), p_className, 0, 0)) {
        return 0;
    }
    return p_classGUID.isEmpty() ? 1 : writer->writeValue(jsonClassGUIDName(), p_classGUID, 0, 0);
}

void JsonSerializer::endWriteSingleObject()
{
    if (m_writer != nullptr) {
        m_writer->endElement(0);
    }
}

// The count and type code are not stored: the array is delimited by its own begin and end, and the
// reading side counts the items.
bool_t JsonSerializer::beginWriteMultipleVariables(const String& p_name, uint32_t, uint8_t)
{
    IJsonWriter* writer = getWriter("begin an array");
    return writer != nullptr ? writer->beginElement(p_name, 1) : 0;
}

void JsonSerializer::endWriteMultipleVariables()
{
    if (m_writer != nullptr) {
        // Has to be 1, as in beginWriteMultipleVariables, because an array is being closed.
        m_writer->endElement(1);
    }
}

// The index is ignored, so items appear in the order of the calls; a caller cannot write them out
// of order or leave gaps.
bool_t JsonSerializer::beginWriteSingleVariableItem(uint32_t)
{
    IJsonWriter* writer = getWriter("begin an item");
    return writer != nullptr ? writer->beginElement(jsonItemName(), 0) : 0;
}

bool_t JsonSerializer::beginWriteUnknownSingleVariableItem(uint32_t, const String& p_typeName)
{
    // An item differs from a named structure only in its fixed name, so the missing-stream and
    // empty-type cases behave as they do there. endWriteSingleVariableItem closes it.
    return beginWriteUnknownSingleVariable(jsonItemName(), p_typeName, 0);
}

void JsonSerializer::endWriteSingleVariableItem()
{
    if (m_writer != nullptr) {
        m_writer->endElement(0);
    }
}

bool_t JsonSerializer::beginWriteSingleObjectItem(uint32_t, const String& p_className, const String& p_classGUID)
{
    // Opens the same element as a named object and is closed by endWriteSingleObjectItem.
    return beginWriteSingleObject(jsonItemName(), p_className, p_classGUID);
}

void JsonSerializer::endWriteSingleObjectItem()
{
    if (m_writer != nullptr) {
        m_writer->endElement(0);
    }
}

// Succeeds without output, since a stored count would duplicate what the items themselves show.
bool_t JsonSerializer::writeNumberOfItems(const uint32_t&)
{
    return 1;
}

// Null when not streaming. The pointer leads into the array the writer is still filling, so fetch
// it after the last write, together with getDataSize, and use or copy the bytes before end.
const uint8_t* JsonSerializer::getData()
{
    if (m_writer == nullptr) {
        return nullptr;
    }
    Array<unsigned char>* bytes = m_writer->getData(0);
    return bytes != nullptr ? bytes->getData() : nullptr;
}

size_t JsonSerializer::getDataSize()
{
    if (m_writer == nullptr) {
        return 0;
    }
    Array<unsigned char>* bytes = m_writer->getData(0);
    return bytes != nullptr ? bytes->getSize() : 0;
}

bool_t JsonSerializer::isBinaryFormat()
{
    return 0;
}

bool_t JsonSerializer::isHeaderPassRequired()
{
    return 0;
}

const String& JsonSerializer::getFormatName()
{
    // Static because the method returns a reference, which has to outlive the call.
    static const String s_name("json");
    return s_name;
}

bool_t JsonSerializer::writeStringValue(const String&)
{
    // Refuses: in this format a string is written under a name, through writeSingleStringVariable.
    return 0;
}

// Common path of the boolean, integer and real scalars. A converter that accepts the value
// supplies the text, for instance a name in place of a number; otherwise p_format appends the bare
// form. The third argument of writeValue tells the two apart, 0 for a converter's text and 1 for a
// bare number or boolean, and the fourth is 0 for attributes and 1 for other members.
template <typename T, typename Format>
bool_t JsonSerializer::writeSingle(const String& p_name, const T& p_value, bool_t p_asAttribute,
                                   ValueTextConverter<T> p_converter, Format p_format)
{
    IJsonWriter* writer = getWriter("write a value");
    if (writer == nullptr) {
        return 0;
    }
    String text;
    if (p_converter != nullptr) {
        // The converter works on a copy, so it cannot alter the caller's value even when it
        // refuses.
        T value = p_value;
        if (p_converter(text, value, 0)) {
            return writer->writeValue(p_name, text, 0, p_asAttribute ? 0 : 1);
        }
        // A converter that refuses may have left something in the text, and p_format appends: a
        // leftover "ab" would turn the number 5 into "ab5".
        text.clear();
    }
    p_format(p_value, text);
    return writer->writeValue(p_name, text, 1, p_asAttribute ? 0 : 1);
}

bool_t JsonSerializer::writeSingleBooleanVariable(const String& p_name, const bool_t& p_value, bool_t p_asAttribute,
                                                  ValueTextConverter<bool_t> p_converter)
{
    return writeSingle(p_name, p_value, p_asAttribute, p_converter,
                       [](bool_t p_written, String& p_text) { appendJsonBoolean(p_written, p_text); });
}

// Defines one scalar writer per integer type. The lambda captures p_hexadecimal by reference,
// which is valid because writeSingle calls it before returning. The code and word columns of the
// type list are not used here.
#define VEK_JSON_WRITE_INTEGER(p_kind, p_type, p_code, p_word)                                                  \
    bool_t JsonSerializer::writeSingle##p_kind##Variable(const String& p_name, const p_type& p_value,           \
                                                         bool_t p_hexadecimal, bool_t p_asAttribute,            \
                                                         ValueTextConverter<p_type> p_converter)                \
    {                                                                                                           \
        return writeSingle(p_name, p_value, p_asAttribute, p_converter, [&](p_type p_written, String& p_text) { \
            appendJsonInteger(p_written, p_hexadecimal, p_text);                                                \
        });                                                                                                     \
    }
// Real types have no hexadecimal option; a float is widened to double on the way into
// appendJsonDouble.
#define VEK_JSON_WRITE_REAL(p_kind, p_type, p_code, p_word)                                                            \
    bool_t JsonSerializer::writeSingle##p_kind##Variable(const String& p_name, const p_type& p_value,                  \
                                                         bool_t p_asAttribute, ValueTextConverter<p_type> p_converter) \
    {                                                                                                                  \
        return writeSingle(p_name, p_value, p_asAttribute, p_converter,                                                \
                           [](p_type p_written, String& p_text) { appendJsonDouble(p_written, p_text); });             \
    }

// The lists of value types drive the definitions, so a type added to a list gets its writer here
// without further code, provided the header declares it from the same list.
VEK_SERIALIZER_INTEGER_TYPES(VEK_JSON_WRITE_INTEGER)
VEK_SERIALIZER_REAL_TYPES(VEK_JSON_WRITE_REAL)

#undef VEK_JSON_WRITE_REAL
#undef VEK_JSON_WRITE_INTEGER

bool_t JsonSerializer::writeSingleStringVariable(const String& p_name, const String& p_value, bool_t p_asAttribute,
                                                 ValueTextConverter<String> p_converter)
{
    IJsonWriter* writer = getWriter("write a value");
    if (writer == nullptr) {
        return 0;
    }
    // Strings need no formatting, so they bypass writeSingle. The converter's text is local to
    // this block and is discarded when it refuses; the original value is then passed on, also with
    // 0 as the third argument, as it is a string and not a bare number.
    if (p_converter != nullptr) {
        String text;
        String value(p_value);
        if (p_converter(text, value, 0)) {
            return writer->writeValue(p_name, text, 0, p_asAttribute ? 0 : 1);
        }
    }
    return writer->writeValue(p_name, p_value, 0, p_asAttribute ? 0 : 1);
}

// The array on its own lines: a line feed after "[", lines of up to
// p_itemsPerLine values joined by ", " (a line followed by another ends with
// ", "), a line feed between lines; "]" closes on a line of its own.
template <typename T, typename Format>
bool_t JsonSerializer::writeArray(const String& p_name, uint32_t p_count, const T* p_values, uint32_t p_itemsPerLine,
                                  uint8_t p_typeCode, bool_t p_quoted, ValueTextConverter<T> p_converter,
                                  Format p_format)
{
    IJsonWriter* writer = getWriter("write an array");
    if (writer == nullptr || !beginWriteMultipleVariables(p_name, p_count, p_typeCode)) {
        return 0;
    }
    // With no values the array is still opened and closed, so the member exists and is empty.
    if (p_values != nullptr && p_count != 0) {
        static const String s_lineFeed("\n");
        static const String s_empty;
        // 0, or more than there are values, means a single line. The result is at least 1 here
        // because p_count is not 0, so the loop below advances.
        const uint32_t perLine = p_itemsPerLine == 0 || p_itemsPerLine > p_count ? p_count : p_itemsPerLine;
        // Names come quoted and escaped, so such lines are written as they are.
        const bool_t quoted = p_quoted || p_converter != nullptr ? 1 : 0;
        // Each write updates this flag, and the loop stops at the first failure instead of adding
        // to a broken text.
        bool_t written = writer->writeRaw(s_lineFeed);
        String line;
        String named;
        for (uint32_t first = 0; written && first < p_count; first += perLine) {
            // The subtraction keeps first + perLine from being computed past p_count. With 5
            // values and 2 per line the ranges are 0-1, 2-3 and, as 5 - 4 is not above 2, a last
            // one holding only index 4.
            const uint32_t last = p_count - first > perLine ? first + perLine : p_count;
            line.clear();
            for (uint32_t index = first; index < last; ++index) {
                T value = p_values[index];
                named.clear();
                // An empty name counts as no name and falls back to the plain format, so one line
                // can mix the two: "A", 7, "B". The scalar path differs, as it writes an empty
                // text its converter accepted.
                if (p_converter != nullptr && p_converter(named, value, 0) && !named.isEmpty()) {
                    appendJsonQuoted(named, line);
                } else {
                    p_format(p_values[index], line);
                }
                // Tested against the whole count and not the line's end, so a line followed by
                // another keeps its separator: values 1 to 5, two per line, give "1, 2, ", "3, 4,
                // " and "5".
                if (index + 1 < p_count) {
                    line += ", ";
                }
            }
            // The line feed before the first line was written ahead of the loop, so a second one
            // here would leave a blank line.
            if (first != 0) {
                written = writer->writeRaw(s_lineFeed);
            }
            // Quoted items are escaped already.
            if (written) {
                written = quoted ? writer->writeText(s_empty, 1) && writer->writeRaw(line)
                                 : writer->writeText(line, 1);
            }
        }
        // The array is closed on failure too, so the writer's nesting matches what the caller
        // expects after a false result.
        if (!written) {
            endWriteMultipleVariables();
            return 0;
        }
    }
    endWriteMultipleVariables();
    return 1;
}

bool_t JsonSerializer::writeMultipleBooleanVariables(const String& p_name, uint32_t p_count, const bool_t* p_values,
                                                     uint32_t p_itemsPerLine, ValueTextConverter<bool_t> p_converter)
{
    // Without values the member is left out entirely and the call succeeds, even with no stream.
    // The integer and real versions have no such test and write an empty array.
    if (p_values == nullptr || p_count == 0) {
        return 1;
    }
    return writeArray(p_name, p_count, p_values, p_itemsPerLine, VEK_RAW_TYPE_BOOL, 0, p_converter,
                      [](bool_t p_value, String& p_text) { appendJsonBoolean(p_value, p_text); });
}

// Defines one array writer per integer type. The list's code column is passed along as the type
// code, which beginWriteMultipleVariables ignores, and the 0 after it marks the items as unquoted
// unless a converter is given.
#define VEK_JSON_WRITE_INTEGERS(p_kind, p_type, p_code, p_word)                                              \
    bool_t JsonSerializer::writeMultiple##p_kind##Variables(const String& p_name, uint32_t p_count,          \
                                                            const p_type* p_values, uint32_t p_itemsPerLine, \
                                                            bool_t p_hexadecimal,                            \
                                                            ValueTextConverter<p_type> p_converter)          \
    {                                                                                                        \
        return writeArray(p_name, p_count, p_values, p_itemsPerLine, p_code, 0, p_converter,                 \
                          [&](p_type p_value, String& p_text) {                                              \
                              appendJsonInteger(p_value, p_hexadecimal, p_text);                             \
                          });                                                                                \
    }
// As for the integers, without the hexadecimal choice; each value is widened to double before
// formatting.
#define VEK_JSON_WRITE_REALS(p_kind, p_type, p_code, p_word)                                                 \
    bool_t JsonSerializer::writeMultiple##p_kind##Variables(const String& p_name, uint32_t p_count,          \
                                                            const p_type* p_values, uint32_t p_itemsPerLine, \
                                                            ValueTextConverter<p_type> p_converter)          \
    {                                                                                                        \
        return writeArray(p_name, p_count, p_values, p_itemsPerLine, p_code, 0, p_converter,                 \
                          [](p_type p_value, String& p_text) { appendJsonDouble(p_value, p_text); });        \
    }

VEK_SERIALIZER_INTEGER_TYPES(VEK_JSON_WRITE_INTEGERS)
VEK_SERIALIZER_REAL_TYPES(VEK_JSON_WRITE_REALS)

#undef VEK_JSON_WRITE_REALS
#undef VEK_JSON_WRITE_INTEGERS

bool_t JsonSerializer::writeMultipleStringVariables(const String& p_name, uint32_t p_count, const String* p_values,
                                                    uint32_t p_itemsPerLine, ValueTextConverter<String> p_converter)
{
    // As for booleans, no member is written when there are no values.
    if (p_values == nullptr || p_count == 0) {
        return 1;
    }
    // The 1 marks the items as quoted: appendJsonQuoted has escaped them by then, so writeArray
    // sends the lines through writeRaw even without a converter.
    return writeArray(p_name, p_count, p_values, p_itemsPerLine, VEK_RAW_TYPE_STRING, 1, p_converter,
                      [](const String& p_value, String& p_text) { appendJsonQuoted(p_value, p_text); });
}

// Adds nothing to the text and does not look for a writer, so it succeeds without a stream as
// well; the same goes for writeEmptyValue.
bool_t JsonSerializer::writeNullSingleObject()
{
    return 1;
}

bool_t JsonSerializer::writeEmptyValue()
{
    return 1;
}

}  // namespace vek
