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

    const String& getFormatName() override;
    bool_t readStringValue(String& p_value) override;

    // The presence flag, then the value; an absent value (null, exists
    // unchanged) still has the zero value stored in its place, which is read
    // past so that the members after it stay in step.
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_OPTIONAL_READER, OVERRIDE)

    // exists becomes 1 before the value is read.
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_READER, OVERRIDE)

    // A stored count other than p_count fails before any value is read,
    // exists unchanged.
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_MULTIPLE_READER, OVERRIDE)

    // The array takes the stored count (a count of 0 leaves it as it was); an
    // array that refuses the size fails the read.
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_ARRAY_READER, OVERRIDE)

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
