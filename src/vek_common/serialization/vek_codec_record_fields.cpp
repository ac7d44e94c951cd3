/*
 * Writes and reads the single keys of a record through a serializer or deserializer. Each writer
 * follows one pattern: in the header run it only declares the key, otherwise isFieldRun tells
 * whether the key belongs to the current run, and a key that does not is skipped with a result of
 * 1. The two converter helpers, enumText and enumValue, are inverses that serve the array stored
 * as texts, while the other enumeration functions hand the converter to the stream object. No
 * state is kept between calls, so the caller must pass the right run flags each time.
 */
#include "vek_common/serialization/vek_codec_record_fields.h"

#include "vek_common/base/vek_log.h"

namespace {

// Attributes go out in a text encoding's first run, the rest in its second.
bool_t isFieldRun(vek::ISerializer* p_serializer, bool_t p_isAttribute, bool_t p_firstRun)
{
    // In a text encoding an attribute passes when p_firstRun is 1 (1 == 1) and any other key when
    // it is 0 (0 == 0). The flags are compared as values, so they must be exactly 0 or 1.
    return p_serializer->isBinaryFormat() || p_firstRun == p_isAttribute;
}

// The name of the value, or its decimal text when it has none.
vek::String enumText(uint8_t p_value, vek::CodecEnumConverter p_converter)
{
    vek::String text;
    // The converter takes its value by reference and enumValue relies on it to store there, so it
    // gets a copy here and the fallback below formats the untouched p_value.
    uint8_t value = p_value;
    // The last argument picks the direction: 0 turns the value into text, 1 in enumValue turns
    // text into a value.
    if (!p_converter(text, value, 0)) {
        text.assignFormat("%u", static_cast<unsigned>(p_value));
    }
    return text;
}

// A name, else a decimal value of 0 to 255.
bool_t enumValue(const vek::String& p_text, vek::CodecEnumConverter p_converter, uint8_t& p_value)
{
    // The converter gets a copy as its text argument; the digits below are parsed from p_text
    // itself.
    vek::String name(p_text);
    if (p_converter(name, p_value, 1)) {
        return 1;
    }
    const char* text = p_text.getData();
    const size_t length = p_text.getLength();
    // Three digits are enough for 255 and keep the sum at 999 or less, so it cannot overflow.
    // Leading zeros count: "007" reads as 7, but "0255" is refused.
    if (length == 0 || length > 3) {
        return 0;
    }
    uint32_t value = 0;
    for (size_t index = 0; index < length; ++index) {
        if (text[index] < '0' || text[index] > '9') {
            return 0;
        }
        value = value * 10 + static_cast<uint32_t>(text[index] - '0');
    }
    // "255" builds up as 2, 25, 255 and passes; "256" is refused here instead of wrapping to 0 in
    // the cast.
    if (value > 255) {
        return 0;
    }
    p_value = static_cast<uint8_t>(value);
    return 1;
}

}  // namespace

// The header test comes before the run test, so p_firstRun has no effect in the header run, and
// p_flag is handed on only there. The other writers keep the same order.
bool_t vek_writeCodecString(vek::ISerializer* p_serializer, const vek::String& p_name, const vek::String& p_value,
                                 bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
{
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(p_name, p_value, p_flag);
    }
    if (!isFieldRun(p_serializer, 1, p_firstRun)) {
        // A skipped key counts as success, so that a caller chaining its fields with && goes on to
        // the next one.
        return 1;
    }
    return p_serializer->writeSingleStringVariable(p_name, p_value, 1, nullptr);
}

bool_t vek_writeCodecId(vek::ISerializer* p_serializer, const vek::String& p_name, uint64_t p_value,
                        bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
{
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt64Variable(p_name, p_value, p_flag);
    }
    if (!isFieldRun(p_serializer, 1, p_firstRun)) {
        return 1;
    }
    return p_serializer->writeSingleUInt64Variable(p_name, p_value, 0, 1, nullptr);
}

bool_t vek_writeCodecEnum(vek::ISerializer* p_serializer, const vek::String& p_name, uint32_t p_value,
                               vek::CodecEnumConverter p_converter, bool_t p_firstRun, bool_t p_header,
                               bool_t& p_flag)
{
    // Only the low 8 bits are kept, so p_value must not exceed 255: 300 would go out as 44. The
    // header run and the value run use the same narrowed value.
    const uint8_t value = static_cast<uint8_t>(p_value);
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt8Variable(p_name, value, p_flag);
    }
    if (!isFieldRun(p_serializer, 0, p_firstRun)) {
        return 1;
    }
    return p_serializer->writeSingleUInt8Variable(p_name, value, 0, 0, p_converter);
}

bool_t vek_writeCodecFlag(vek::ISerializer* p_serializer, const vek::String& p_name, bool_t p_value,
                               bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
{
    if (p_header) {
        return p_serializer->writeHeaderSingleBooleanVariable(p_name, p_value, p_flag);
    }
    if (!isFieldRun(p_serializer, 0, p_firstRun)) {
        return 1;
    }
    return p_serializer->writeSingleBooleanVariable(p_name, p_value, 0, nullptr);
}

// Chooses the stored form by encoding, and vek_readCodecEnumTexts makes the same choice; the two
// must change together or streams no longer read back.
bool_t vek_writeCodecEnumTexts(vek::ISerializer* p_serializer, const vek::String& p_name,
                                vek::Array<uint8_t>& p_values, vek::CodecEnumConverter p_converter,
                                bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
{
    const uint32_t count = static_cast<uint32_t>(p_values.getSize());
    // The header declares an 8-bit array, the form the binary branch below writes.
    if (p_header) {
        return p_serializer->writeHeaderMultipleUInt8Variables(p_name, count, p_values.getData(), p_flag);
    }
    if (!isFieldRun(p_serializer, 0, p_firstRun)) {
        return 1;
    }
    if (p_serializer->isBinaryFormat()) {
        return p_serializer->writeMultipleUInt8Variables(p_name, count, p_values.getData(), 0, 0);
    }
    vek::Array<vek::String> texts;
    const uint8_t* values = p_values.getData();
    // One text for each value, in the same order, so count fits both arrays. A value of 200
    // without a name becomes "200", which enumValue turns back into 200.
    for (uint32_t index = 0; index < count; ++index) {
        texts.pushBack(enumText(values[index], p_converter));
    }
    return p_serializer->writeMultipleStringVariables(p_name, count, texts.getData(), 0);
}

bool_t vek_writeCodecEnumBytes(vek::ISerializer* p_serializer, const vek::String& p_name,
                               vek::Array<uint8_t>& p_values, vek::CodecEnumConverter p_converter,
                               bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
{
    const uint32_t count = static_cast<uint32_t>(p_values.getSize());
    if (p_header) {
        return p_serializer->writeHeaderMultipleUInt8Variables(p_name, count, p_values.getData(), p_flag);
    }
    if (!isFieldRun(p_serializer, 0, p_firstRun)) {
        return 1;
    }
    // No texts are built here: the bytes go out as they are together with p_converter, in both
    // kinds of encoding, so enumText's decimal fallback plays no part.
    return p_serializer->writeMultipleUInt8Variables(p_name, count, p_values.getData(), 1, 0, p_converter);
}

bool_t vek_readCodecString(vek::IDeserializer* p_deserializer, const vek::String& p_name, vek::String& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleStringVariable(p_name, exists, p_value, nullptr);
}

bool_t vek_readCodecId(vek::IDeserializer* p_deserializer, const vek::String& p_name, uint64_t& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleUInt64Variable(p_name, exists, p_value, nullptr);
}

bool_t vek_readCodecFlag(vek::IDeserializer* p_deserializer, const vek::String& p_name, bool_t& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleBooleanVariable(p_name, exists, p_value, nullptr);
}

bool_t vek_readCodecEnumTexts(vek::IDeserializer* p_deserializer, const vek::String& p_name,
                               vek::Array<uint8_t>& p_values, vek::CodecEnumConverter p_converter)
{
    // Emptied before anything is read, so old values cannot mix with the stored ones, whichever
    // branch runs.
    p_values.clear();
    bool_t exists = 0;
    if (p_deserializer->isBinaryFormat()) {
        return p_deserializer->readMultipleUInt8Variables(p_name, exists, p_values, p_converter);
    }
    vek::Array<vek::String> texts;
    if (!p_deserializer->readMultipleStringVariables(p_name, exists, texts, nullptr)) {
        return 0;
    }
    const vek::String* data = texts.getData();
    for (size_t index = 0; index < texts.getSize(); ++index) {
        uint8_t value = 0;
        // The name is tried first and digits second, so a text the converter knows wins over its
        // reading as a number.
        if (!enumValue(data[index], p_converter, value)) {
            VEK_LOG_WARN("Unable to read %s: \"%s\" is not one of its values", p_name.getData(),
                         data[index].getData());
            // Drops the values converted before the bad text, so a failure never leaves a partial
            // list: with a good first text and a bad second one the caller gets an empty array,
            // not one value.
            p_values.clear();
            return 0;
        }
        p_values.pushBack(value);
    }
    return 1;
}

bool_t vek_readCodecEnumBytes(vek::IDeserializer* p_deserializer, const vek::String& p_name,
                              vek::Array<uint8_t>& p_values, vek::CodecEnumConverter p_converter)
{
    p_values.clear();
    bool_t exists = 0;
    return p_deserializer->readMultipleUInt8Variables(p_name, exists, p_values, p_converter);
}
