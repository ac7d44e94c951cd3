// The raw encoding, writing side: the values of a stream one after another in
// the order they are passed, without names, type tags or lengths around
// structures. Only a reader asking for the same members in the same order and
// with the same types can read it back.
#ifndef VEK_CORE_SERIALIZATION_VEK_RAW_SERIALIZER_H
#define VEK_CORE_SERIALIZATION_VEK_RAW_SERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/bytes/vek_bytes_stream_writer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/serialization/vek_serializer.h"

#include <cstdint>

namespace vek {

// Longest class name or type name (in Base64 characters) a raw stream may
// hold; the writer refuses longer names, since no reader would take them.
inline constexpr uint32_t VEK_RAW_MAXIMUM_NAME_LENGTH = 1024;

// Bytes (fixed-width numbers little-endian):
//   Boolean         1 byte, 01 only for the value 1
//   Int8 ... Double 1, 2, 4 or 8 bytes
//   count           base-128 uint32
//   short text      base-128 length n (at most 1024), then n Base64 characters
//                   of the UTF-8 bytes; the empty text is the byte 00
//   long text       the same with any uint32 length
// A value is its primitive; a String a long text; an array its count and the
// values; an object its class name (short text), the 16 bytes of its class
// GUID and the byte 00, then its members; a null object the byte 00. Names,
// converters, presentation flags and element type codes are ignored.
class RawSerializer final : public Serializer {
public:
    RawSerializer();
    ~RawSerializer() override;

    // IObject: clear also drops a stream in progress.
    void clear() override;
    VEK_OBJECT_IDENTITY(RawSerializer)

    // A fresh growable byte array; false while a stream is in progress.
    bool_t begin() override;
    // Drops the bytes and resets the base fields; false when not begun.
    bool_t end() override;

    // Raw has no header section: accepted, nothing written; no structure is
    // ever declared.
    bool_t beginWriteHeader() override;
    void endWriteHeader() override;
    bool_t beginWriteHeaderStructure(const String& p_structName) override;
    void endWriteHeaderStructure() override;
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_typeCode, uint8_t p_elementTypeCode,
                                     const String& p_structName) override;

    bool_t beginWriteSingleVariable(const String& p_name, bool_t p_isDeclaration) override;
    // The type name as a short text.
    bool_t beginWriteUnknownSingleVariable(const String& p_name, const String& p_typeName,
                                           bool_t p_isDeclaration) override;
    void endWriteSingleVariable() override;
    // Class name, class GUID (from its text form; zero bytes for an empty or
    // malformed text) and the byte 00. A class name over the length limit is
    // refused with a warning.
    bool_t beginWriteSingleObject(const String& p_name, const String& p_className,
                                  const String& p_classGUID) override;
    void endWriteSingleObject() override;
    // The count.
    bool_t beginWriteMultipleVariables(const String& p_name, uint32_t p_count, uint8_t p_elementTypeCode) override;
    void endWriteMultipleVariables() override;
    bool_t beginWriteSingleVariableItem(uint32_t p_index) override;
    bool_t beginWriteUnknownSingleVariableItem(uint32_t p_index, const String& p_typeName) override;
    void endWriteSingleVariableItem() override;
    bool_t beginWriteSingleObjectItem(uint32_t p_index, const String& p_className,
                                      const String& p_classGUID) override;
    void endWriteSingleObjectItem() override;
    bool_t writeNumberOfItems(const uint32_t& p_count) override;

    // The bytes so far; null and 0 when not begun. Take them before end.
    const uint8_t* getData() override;
    size_t getDataSize() override;

    const String& getFormatName() override;
    // A long text.
    bool_t writeStringValue(const String& p_value) override;

    VEK_SERIALIZER_INTEGER_TYPES(VEK_SERIALIZER_DECLARE_INTEGER_WRITER, OVERRIDE)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_SERIALIZER_DECLARE_WRITER, OVERRIDE)

    // Null values with a non-zero count are refused.
    VEK_SERIALIZER_INTEGER_TYPES(VEK_SERIALIZER_DECLARE_MULTIPLE_INTEGER_WRITER, OVERRIDE)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_SERIALIZER_DECLARE_MULTIPLE_WRITER, OVERRIDE)

    // The byte 00: an empty class name.
    bool_t writeNullSingleObject() override;
    bool_t writeEmptyValue() override;

private:
    // The writer of a stream in progress; logs and gives null when not begun.
    BytesStreamWriter* getWriter(const char* p_operation);
    // p_maximum: the longest Base64 length allowed; p_what names the text in
    // the warning of a refused one.
    bool_t writeText(const String& p_text, uint64_t p_maximum, const char* p_what);
    bool_t writeObjectHeader(const String& p_className, const String& p_classGUID);
    template <typename T, typename Write>
    bool_t writeArray(uint32_t p_count, const T* p_values, Write p_write);
    // Releases the writer, which releases its byte array.
    void dropWriter();

    BytesStreamWriter* m_writer;
};

}  // namespace vek

#endif
