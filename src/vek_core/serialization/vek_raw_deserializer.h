// The raw encoding, reading side (see vek_raw_serializer.h for the bytes).
// Members are read by position: a reader must ask for what the writer wrote,
// in the same order and with the same types.
#ifndef VEK_CORE_SERIALIZATION_VEK_RAW_DESERIALIZER_H
#define VEK_CORE_SERIALIZATION_VEK_RAW_DESERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/bytes/vek_bytes_stream_reader.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/serialization/vek_deserializer.h"

#include <cstdint>

namespace vek {

// Every read is checked against the bytes left: data that ends early, a
// length or count larger than what is left, or a class or type name over
// the length limit fails the read with a log line, before anything is
// allocated for it. The stream is then abandoned.
class RawDeserializer final : public Deserializer {
public:
    RawDeserializer();
    ~RawDeserializer() override;

    // IObject: clear also drops a stream in progress.
    void clear() override;
    VEK_OBJECT_IDENTITY(RawDeserializer)

    // Reads the caller's bytes in place: they must stay valid and unchanged
    // until end. False while a stream is in progress, or for null data with
    // a non-zero size.
    bool_t begin(const void* p_data, size_t p_size) override;
    // Resets the base fields; false when not begun.
    bool_t end() override;

    // Structures carry nothing in raw: always there.
    bool_t beginReadSingleVariable(const String& p_name, bool_t& p_exists) override;
    bool_t beginReadUnknownSingleVariable(const String& p_name, String& p_typeName) override;
    void endReadSingleVariable() override;
    // Class name and class GUID text go to the base fields; an empty class
    // name is an absent object (exists 0).
    bool_t beginReadSingleObject(const String& p_name, bool_t& p_exists) override;
    void endReadSingleObject() override;
    // The count goes to the base field; the element code is not stored.
    bool_t beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t* p_elementTypeCode) override;
    void endReadMultipleVariables(uint8_t p_elementTypeCode) override;
    bool_t beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists) override;
    bool_t beginReadUnknownSingleVariableItem(uint32_t p_index, String& p_typeName) override;
    void endReadSingleVariableItem() override;
    bool_t beginReadSingleObjectItem(uint32_t p_index, bool_t& p_exists) override;
    void endReadSingleObjectItem() override;
    bool_t readNumberOfItems() override;

    bool_t readStringValue(String& p_value) override;

    // The presence flag, then the value; an absent value (null, exists
    // unchanged) still has the zero value stored in its place, which is read
    // past so that the members after it stay in step.
    bool_t readSingleOptionalBooleanVariable(const String& p_name, bool_t& p_exists, bool_t*& p_value,
                                             ValueTextConverter<bool_t> p_converter = nullptr) override;
    bool_t readSingleOptionalInt8Variable(const String& p_name, bool_t& p_exists, int8_t*& p_value,
                                          ValueTextConverter<int8_t> p_converter = nullptr) override;
    bool_t readSingleOptionalUInt8Variable(const String& p_name, bool_t& p_exists, uint8_t*& p_value,
                                           ValueTextConverter<uint8_t> p_converter = nullptr) override;
    bool_t readSingleOptionalInt16Variable(const String& p_name, bool_t& p_exists, int16_t*& p_value,
                                           ValueTextConverter<int16_t> p_converter = nullptr) override;
    bool_t readSingleOptionalUInt16Variable(const String& p_name, bool_t& p_exists, uint16_t*& p_value,
                                            ValueTextConverter<uint16_t> p_converter = nullptr) override;
    bool_t readSingleOptionalInt32Variable(const String& p_name, bool_t& p_exists, int32_t*& p_value,
                                           ValueTextConverter<int32_t> p_converter = nullptr) override;
    bool_t readSingleOptionalUInt32Variable(const String& p_name, bool_t& p_exists, uint32_t*& p_value,
                                            ValueTextConverter<uint32_t> p_converter = nullptr) override;
    bool_t readSingleOptionalInt64Variable(const String& p_name, bool_t& p_exists, int64_t*& p_value,
                                           ValueTextConverter<int64_t> p_converter = nullptr) override;
    bool_t readSingleOptionalUInt64Variable(const String& p_name, bool_t& p_exists, uint64_t*& p_value,
                                            ValueTextConverter<uint64_t> p_converter = nullptr) override;
    bool_t readSingleOptionalFloatVariable(const String& p_name, bool_t& p_exists, float*& p_value,
                                           ValueTextConverter<float> p_converter = nullptr) override;
    bool_t readSingleOptionalDoubleVariable(const String& p_name, bool_t& p_exists, double*& p_value,
                                            ValueTextConverter<double> p_converter = nullptr) override;
    bool_t readSingleOptionalStringVariable(const String& p_name, bool_t& p_exists, String*& p_value,
                                            ValueTextConverter<String> p_converter = nullptr) override;

    // exists becomes 1 before the value is read.
    bool_t readSingleBooleanVariable(const String& p_name, bool_t& p_exists, bool_t& p_value,
                                     ValueTextConverter<bool_t> p_converter = nullptr) override;
    bool_t readSingleInt8Variable(const String& p_name, bool_t& p_exists, int8_t& p_value,
                                  ValueTextConverter<int8_t> p_converter = nullptr) override;
    bool_t readSingleUInt8Variable(const String& p_name, bool_t& p_exists, uint8_t& p_value,
                                   ValueTextConverter<uint8_t> p_converter = nullptr) override;
    bool_t readSingleInt16Variable(const String& p_name, bool_t& p_exists, int16_t& p_value,
                                   ValueTextConverter<int16_t> p_converter = nullptr) override;
    bool_t readSingleUInt16Variable(const String& p_name, bool_t& p_exists, uint16_t& p_value,
                                    ValueTextConverter<uint16_t> p_converter = nullptr) override;
    bool_t readSingleInt32Variable(const String& p_name, bool_t& p_exists, int32_t& p_value,
                                   ValueTextConverter<int32_t> p_converter = nullptr) override;
    bool_t readSingleUInt32Variable(const String& p_name, bool_t& p_exists, uint32_t& p_value,
                                    ValueTextConverter<uint32_t> p_converter = nullptr) override;
    bool_t readSingleInt64Variable(const String& p_name, bool_t& p_exists, int64_t& p_value,
                                   ValueTextConverter<int64_t> p_converter = nullptr) override;
    bool_t readSingleUInt64Variable(const String& p_name, bool_t& p_exists, uint64_t& p_value,
                                    ValueTextConverter<uint64_t> p_converter = nullptr) override;
    bool_t readSingleFloatVariable(const String& p_name, bool_t& p_exists, float& p_value,
                                   ValueTextConverter<float> p_converter = nullptr) override;
    bool_t readSingleDoubleVariable(const String& p_name, bool_t& p_exists, double& p_value,
                                    ValueTextConverter<double> p_converter = nullptr) override;
    bool_t readSingleStringVariable(const String& p_name, bool_t& p_exists, String& p_value,
                                    ValueTextConverter<String> p_converter = nullptr) override;

    // A stored count other than p_count fails before any value is read,
    // exists unchanged.
    bool_t readMultipleBooleanVariables(const String& p_name, bool_t& p_exists, uint32_t p_count, bool_t* p_values,
                                        ValueTextConverter<bool_t> p_converter = nullptr) override;
    bool_t readMultipleInt8Variables(const String& p_name, bool_t& p_exists, uint32_t p_count, int8_t* p_values,
                                     ValueTextConverter<int8_t> p_converter = nullptr) override;
    bool_t readMultipleUInt8Variables(const String& p_name, bool_t& p_exists, uint32_t p_count, uint8_t* p_values,
                                      ValueTextConverter<uint8_t> p_converter = nullptr) override;
    bool_t readMultipleInt16Variables(const String& p_name, bool_t& p_exists, uint32_t p_count, int16_t* p_values,
                                      ValueTextConverter<int16_t> p_converter = nullptr) override;
    bool_t readMultipleUInt16Variables(const String& p_name, bool_t& p_exists, uint32_t p_count, uint16_t* p_values,
                                       ValueTextConverter<uint16_t> p_converter = nullptr) override;
    bool_t readMultipleInt32Variables(const String& p_name, bool_t& p_exists, uint32_t p_count, int32_t* p_values,
                                      ValueTextConverter<int32_t> p_converter = nullptr) override;
    bool_t readMultipleUInt32Variables(const String& p_name, bool_t& p_exists, uint32_t p_count, uint32_t* p_values,
                                       ValueTextConverter<uint32_t> p_converter = nullptr) override;
    bool_t readMultipleInt64Variables(const String& p_name, bool_t& p_exists, uint32_t p_count, int64_t* p_values,
                                      ValueTextConverter<int64_t> p_converter = nullptr) override;
    bool_t readMultipleUInt64Variables(const String& p_name, bool_t& p_exists, uint32_t p_count, uint64_t* p_values,
                                       ValueTextConverter<uint64_t> p_converter = nullptr) override;
    bool_t readMultipleFloatVariables(const String& p_name, bool_t& p_exists, uint32_t p_count, float* p_values,
                                      ValueTextConverter<float> p_converter = nullptr) override;
    bool_t readMultipleDoubleVariables(const String& p_name, bool_t& p_exists, uint32_t p_count, double* p_values,
                                       ValueTextConverter<double> p_converter = nullptr) override;
    bool_t readMultipleStringVariables(const String& p_name, bool_t& p_exists, uint32_t p_count, String* p_values,
                                       ValueTextConverter<String> p_converter = nullptr) override;

    // The array takes the stored count (a count of 0 leaves it as it was); an
    // array that refuses the size fails the read.
    bool_t readMultipleBooleanVariables(const String& p_name, bool_t& p_exists, Array<bool_t>& p_values,
                                        ValueTextConverter<bool_t> p_converter = nullptr) override;
    bool_t readMultipleInt8Variables(const String& p_name, bool_t& p_exists, Array<int8_t>& p_values,
                                     ValueTextConverter<int8_t> p_converter = nullptr) override;
    bool_t readMultipleUInt8Variables(const String& p_name, bool_t& p_exists, Array<uint8_t>& p_values,
                                      ValueTextConverter<uint8_t> p_converter = nullptr) override;
    bool_t readMultipleInt16Variables(const String& p_name, bool_t& p_exists, Array<int16_t>& p_values,
                                      ValueTextConverter<int16_t> p_converter = nullptr) override;
    bool_t readMultipleUInt16Variables(const String& p_name, bool_t& p_exists, Array<uint16_t>& p_values,
                                       ValueTextConverter<uint16_t> p_converter = nullptr) override;
    bool_t readMultipleInt32Variables(const String& p_name, bool_t& p_exists, Array<int32_t>& p_values,
                                      ValueTextConverter<int32_t> p_converter = nullptr) override;
    bool_t readMultipleUInt32Variables(const String& p_name, bool_t& p_exists, Array<uint32_t>& p_values,
                                       ValueTextConverter<uint32_t> p_converter = nullptr) override;
    bool_t readMultipleInt64Variables(const String& p_name, bool_t& p_exists, Array<int64_t>& p_values,
                                      ValueTextConverter<int64_t> p_converter = nullptr) override;
    bool_t readMultipleUInt64Variables(const String& p_name, bool_t& p_exists, Array<uint64_t>& p_values,
                                       ValueTextConverter<uint64_t> p_converter = nullptr) override;
    bool_t readMultipleFloatVariables(const String& p_name, bool_t& p_exists, Array<float>& p_values,
                                      ValueTextConverter<float> p_converter = nullptr) override;
    bool_t readMultipleDoubleVariables(const String& p_name, bool_t& p_exists, Array<double>& p_values,
                                       ValueTextConverter<double> p_converter = nullptr) override;
    bool_t readMultipleStringVariables(const String& p_name, bool_t& p_exists, Array<String>& p_values,
                                       ValueTextConverter<String> p_converter = nullptr) override;

private:
    // The reader of a stream in progress; logs and gives null when not begun.
    BytesStreamReader* getReader(const char* p_operation);
    // Bytes between the read position and the end.
    uint64_t getRemainingSize() const;
    // Fails with a warning when p_count items of at least p_itemSize bytes
    // each cannot fit in what is left.
    bool_t checkRemaining(uint64_t p_count, uint64_t p_itemSize, const char* p_what);
    // A short text (a length over the limit is refused with a warning naming
    // p_what) or a long text into p_target.
    bool_t readShortText(String& p_target, const char* p_what);
    bool_t readLongText(String& p_target);
    // Reads p_length Base64 characters and decodes them (kept as read when
    // they are not Base64), up to the first zero byte.
    bool_t readTextBody(String& p_target, uint32_t p_length);
    bool_t readObjectHeader(bool_t& p_exists);
    template <typename T, typename Read>
    bool_t readFixedArray(bool_t& p_exists, uint32_t p_count, T* p_values, uint64_t p_itemSize, Read p_read);
    template <typename T, typename Read>
    bool_t readArray(bool_t& p_exists, Array<T>& p_values, uint64_t p_itemSize, Read p_read);
    // Releases the reader, which releases the array over the caller's bytes.
    void dropReader();

    BytesStreamReader* m_reader;
};

}  // namespace vek

#endif
