// The JSON encoding, writing side: every protocol call becomes text through a
// JsonWriter. The document is the body of a JSON object without its braces:
// members "name":value separated by ", " and line breaks.
#ifndef VEK_CORE_SERIALIZATION_VEK_JSON_SERIALIZER_H
#define VEK_CORE_SERIALIZATION_VEK_JSON_SERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/documents/vek_i_json_writer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/serialization/vek_serializer.h"

#include <cstdint>

namespace vek {

// Text of the values (asAttribute keeps a value on the current line):
//   Boolean         TRUE or FALSE
//   integers        decimal; hexadecimal "0x" + upper-case digits up to 32
//                   bits (8- and 16-bit negatives as 32-bit two's complement),
//                   lower-case digits for 64 bits
//   float, double   the short decimal form (9 fraction digits at most, "%e"
//                   beyond the 32-bit range, "nan", "inf")
//   String          quoted and escaped; a text with line feeds as an array of
//                   its quoted lines
//   converted       whatever the converter gives, always quoted
// Objects are elements whose first members are "className" and "classGUID"
// (each only when not empty); typed structures start with "struct"; arrays
// of values are lines of values. There is no header pass; every object
// writes its fields in two passes into the same element. Absent optional
// values and null objects write nothing.
class JsonSerializer final : public Serializer {
public:
    JsonSerializer();
    ~JsonSerializer() override;

    // IObject: clear also drops a stream in progress.
    void clear() override;
    VEK_OBJECT_IDENTITY(JsonSerializer)

    // A writer over a fresh growable byte array; false while a stream is in
    // progress.
    bool_t begin() override;
    // Drops the writer and its bytes, resets the base fields; false when not
    // begun.
    bool_t end() override;

    // No header section: true, nothing, false, nothing, true.
    bool_t beginWriteHeader() override;
    void endWriteHeader() override;
    bool_t beginWriteHeaderStructure(const String& p_structName) override;
    void endWriteHeaderStructure() override;
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_typeCode, uint8_t p_elementTypeCode,
                                     const String& p_structName) override;

    bool_t beginWriteSingleVariable(const String& p_name, bool_t p_isDeclaration) override;
    // A non-empty type name goes first as "struct".
    bool_t beginWriteUnknownSingleVariable(const String& p_name, const String& p_typeName,
                                           bool_t p_isDeclaration) override;
    void endWriteSingleVariable() override;
    bool_t beginWriteSingleObject(const String& p_name, const String& p_className,
                                  const String& p_classGUID) override;
    void endWriteSingleObject() override;
    bool_t beginWriteMultipleVariables(const String& p_name, uint32_t p_count, uint8_t p_elementTypeCode) override;
    void endWriteMultipleVariables() override;
    // Items are unnamed elements.
    bool_t beginWriteSingleVariableItem(uint32_t p_index) override;
    bool_t beginWriteUnknownSingleVariableItem(uint32_t p_index, const String& p_typeName) override;
    void endWriteSingleVariableItem() override;
    bool_t beginWriteSingleObjectItem(uint32_t p_index, const String& p_className,
                                      const String& p_classGUID) override;
    void endWriteSingleObjectItem() override;
    // True; counts are not stored.
    bool_t writeNumberOfItems(const uint32_t& p_count) override;

    // The text so far, without a NUL; null and 0 when not begun. Take it
    // before end.
    const uint8_t* getData() override;
    size_t getDataSize() override;

    bool_t isBinaryFormat() override;
    bool_t isHeaderPassRequired() override;
    const String& getFormatName() override;
    bool_t writeStringValue(const String& p_value) override;

    VEK_SERIALIZER_INTEGER_TYPES(VEK_SERIALIZER_DECLARE_INTEGER_WRITER, OVERRIDE)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_SERIALIZER_DECLARE_WRITER, OVERRIDE)

    // Lines of p_itemsPerLine values (0: all on one line) inside "[" and
    // "]". Boolean and string arrays without values write nothing; the
    // others write "[]".
    VEK_SERIALIZER_INTEGER_TYPES(VEK_SERIALIZER_DECLARE_MULTIPLE_INTEGER_WRITER, OVERRIDE)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_SERIALIZER_DECLARE_MULTIPLE_WRITER, OVERRIDE)

    // Nothing written.
    bool_t writeNullSingleObject() override;
    bool_t writeEmptyValue() override;

private:
    // The writer of a stream in progress; logs and gives null when not begun.
    IJsonWriter* getWriter(const char* p_operation);
    // Writes a value through the converter when it succeeds (quoted), else
    // p_format's text (bare).
    template <typename T, typename Format>
    bool_t writeSingle(const String& p_name, const T& p_value, bool_t p_asAttribute,
                       ValueTextConverter<T> p_converter, Format p_format);
    // p_format(value, text) appends one value's text; a value the converter
    // names is written as that name, quoted.
    template <typename T, typename Format>
    bool_t writeArray(const String& p_name, uint32_t p_count, const T* p_values, uint32_t p_itemsPerLine,
                      uint8_t p_typeCode, bool_t p_quoted, ValueTextConverter<T> p_converter, Format p_format);
    void dropWriter();

    IJsonWriter* m_writer;
};

}  // namespace vek

#endif
