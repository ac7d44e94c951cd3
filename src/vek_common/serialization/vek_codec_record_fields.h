// Reading and writing the keys of the codec negotiation records (audio and
// frame codecs). In a text encoding the attributes (strings, identifiers)
// go out in the first run and every other key in the second; a binary
// encoding gets them all in its one run; the header run declares them.
// Enumerations are stored as 8-bit values, as their names in text encodings.
#ifndef VEK_COMMON_SERIALIZATION_VEK_CODEC_RECORD_FIELDS_H
#define VEK_COMMON_SERIALIZATION_VEK_CODEC_RECORD_FIELDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {
// The text form of an enumeration, as the vek_convert...Enum functions.
typedef ValueTextConverter<uint8_t> CodecEnumConverter;
}  // namespace vek

// A string, as an attribute in text encodings.
bool_t vek_writeCodecString(vek::ISerializer* p_serializer, const vek::String& p_name, const vek::String& p_value,
                            bool_t p_firstRun, bool_t p_header, bool_t& p_flag);
// An unsigned 64-bit identifier, decimal, as an attribute in text encodings.
bool_t vek_writeCodecId(vek::ISerializer* p_serializer, const vek::String& p_name, uint64_t p_value,
                        bool_t p_firstRun, bool_t p_header, bool_t& p_flag);
// An enumeration narrowed to 8 bits; a value without a name is written as a
// number.
bool_t vek_writeCodecEnum(vek::ISerializer* p_serializer, const vek::String& p_name, uint32_t p_value,
                          vek::CodecEnumConverter p_converter, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);
bool_t vek_writeCodecFlag(vek::ISerializer* p_serializer, const vek::String& p_name, bool_t p_value,
                          bool_t p_firstRun, bool_t p_header, bool_t& p_flag);
// An array of enumerations narrowed to 8 bits: bytes in binary encodings,
// texts in text encodings (names, the decimal value for one without a name).
bool_t vek_writeCodecEnumTexts(vek::ISerializer* p_serializer, const vek::String& p_name,
                               vek::Array<uint8_t>& p_values, vek::CodecEnumConverter p_converter,
                               bool_t p_firstRun, bool_t p_header, bool_t& p_flag);
// An array of enumerations narrowed to 8 bits as the serializer's byte
// array, one value a line, the names through p_converter in text encodings.
bool_t vek_writeCodecEnumBytes(vek::ISerializer* p_serializer, const vek::String& p_name,
                               vek::Array<uint8_t>& p_values, vek::CodecEnumConverter p_converter,
                               bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

// The readers leave a key the stream lacks as it was, except the
// enumeration, which reads as 0 (NONE) then. The presence flag is not used.
bool_t vek_readCodecString(vek::IDeserializer* p_deserializer, const vek::String& p_name, vek::String& p_value);
bool_t vek_readCodecId(vek::IDeserializer* p_deserializer, const vek::String& p_name, uint64_t& p_value);
bool_t vek_readCodecFlag(vek::IDeserializer* p_deserializer, const vek::String& p_name, bool_t& p_value);
// The stored array of texts into p_values (empty when the stream lacks it);
// false, with a warning, for a text that is neither a name nor a value of 0
// to 255.
bool_t vek_readCodecEnumTexts(vek::IDeserializer* p_deserializer, const vek::String& p_name,
                              vek::Array<uint8_t>& p_values, vek::CodecEnumConverter p_converter);
// The stored byte array into p_values, emptied first (left empty when the
// stream lacks it); names or numbers in text encodings.
bool_t vek_readCodecEnumBytes(vek::IDeserializer* p_deserializer, const vek::String& p_name,
                              vek::Array<uint8_t>& p_values, vek::CodecEnumConverter p_converter);

// An enumeration: an 8-bit value read into a temporary that starts at 0,
// then widened into p_value.
template <typename E>
bool_t vek_readCodecEnum(vek::IDeserializer* p_deserializer, const vek::String& p_name, E& p_value,
                         vek::CodecEnumConverter p_converter)
{
    uint8_t value = 0;
    bool_t exists = 0;
    if (!p_deserializer->readSingleUInt8Variable(p_name, exists, value, p_converter)) {
        return 0;
    }
    p_value = static_cast<E>(value);
    return 1;
}

// A set's elements narrowed to 8 bits, in its order.
template <typename E>
void vek_narrowCodecSet(const vek::HashSet<E>& p_set, vek::Array<uint8_t>& p_values)
{
    for (typename vek::HashSet<E>::const_iterator it = p_set.begin(); it != p_set.end(); ++it) {
        p_values.pushBack(static_cast<uint8_t>(*it));
    }
}

// Widens the values onto the end of the set, in their order; a value the set
// holds already keeps its place.
template <typename E>
void vek_widenCodecSet(vek::Array<uint8_t>& p_values, vek::HashSet<E>& p_set)
{
    const uint8_t* values = p_values.getData();
    for (size_t index = 0; index < p_values.getSize(); ++index) {
        p_set.pushBack(static_cast<E>(values[index]));
    }
}

#endif
