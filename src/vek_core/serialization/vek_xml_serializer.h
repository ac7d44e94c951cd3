// The XML encoding, writing side: every named value becomes an attribute of
// the element open at that moment or a child element named after it.
#ifndef VEK_CORE_SERIALIZATION_VEK_XML_SERIALIZER_H
#define VEK_CORE_SERIALIZATION_VEK_XML_SERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/documents/vek_i_xml_writer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/serialization/vek_serializer.h"

#include <cstdint>

namespace vek {

// Layout (four blanks of indentation per level, no final line feed):
//   structure, object    <name struct=".." | className=".." classGUID="..">
//                        ... </name>; array items are elements "item"
//   attribute form       name="escaped text" on the open start tag
//   element form         <name> text </name>; a string "escaped text" in
//                        double quotes, one quoted piece per line when it
//                        holds line breaks
//   arrays               <name>, a line feed, the items of each line with a
//                        blank after each, then </name> on its own line;
//                        strings one quoted piece each
// Texts: Booleans TRUE / FALSE; integers decimal or (hexadecimal) "0x" with
// upper-case digits of the 32-bit pattern, lower-case for 64-bit kinds;
// reals with at most 9 fraction digits ("%e" beyond the 32-bit range).
// A converter's text replaces the default one. Text encodings write a
// present optional value only, and no header pass.
class XmlSerializer final : public Serializer {
public:
    XmlSerializer();
    ~XmlSerializer() override;

    // IObject: clear also drops a stream in progress.
    void clear() override;
    VEK_OBJECT_IDENTITY(XmlSerializer)

    // A writer into a fresh byte array; false while a stream is in progress.
    bool_t begin() override;
    // Drops the writer and its bytes and resets the base fields; false when
    // not begun.
    bool_t end() override;

    // No header section: nothing written, no structure declared.
    bool_t beginWriteHeader() override;
    void endWriteHeader() override;
    bool_t beginWriteHeaderStructure(const String& p_structName) override;
    void endWriteHeaderStructure() override;
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_typeCode, uint8_t p_elementTypeCode,
                                     const String& p_structName) override;

    // A declaration is written "<?name ...?>".
    bool_t beginWriteSingleVariable(const String& p_name, bool_t p_isDeclaration) override;
    // Attribute "struct" when the type name is not empty.
    bool_t beginWriteUnknownSingleVariable(const String& p_name, const String& p_typeName,
                                           bool_t p_isDeclaration) override;
    void endWriteSingleVariable() override;
    // Attributes "className" and "classGUID", each when not empty.
    bool_t beginWriteSingleObject(const String& p_name, const String& p_className,
                                  const String& p_classGUID) override;
    void endWriteSingleObject() override;
    // Count and element code are not written.
    bool_t beginWriteMultipleVariables(const String& p_name, uint32_t p_count, uint8_t p_elementTypeCode) override;
    void endWriteMultipleVariables() override;
    bool_t beginWriteSingleVariableItem(uint32_t p_index) override;
    bool_t beginWriteUnknownSingleVariableItem(uint32_t p_index, const String& p_typeName) override;
    void endWriteSingleVariableItem() override;
    bool_t beginWriteSingleObjectItem(uint32_t p_index, const String& p_className,
                                      const String& p_classGUID) override;
    void endWriteSingleObjectItem() override;
    bool_t writeNumberOfItems(const uint32_t& p_count) override;

    // The text so far, without NUL; null and 0 when not begun. Take it
    // before end.
    const uint8_t* getData() override;
    size_t getDataSize() override;

    bool_t isBinaryFormat() override;
    bool_t isHeaderPassRequired() override;
    const String& getFormatName() override;
    bool_t hasXmlDeclaration() override;

    // A value in attribute form fails when no start tag is open (after a
    // child element of the same element). A converter giving an empty text
    // fails with a warning. A String may be any text, the empty one included.
    VEK_SERIALIZER_INTEGER_TYPES(VEK_SERIALIZER_DECLARE_INTEGER_WRITER, OVERRIDE)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_SERIALIZER_DECLARE_WRITER, OVERRIDE)

    // Items in lines of p_itemsPerLine (all on one line for 0). Empty or
    // null Boolean and String arrays write nothing; the other kinds write
    // an empty element. Each string is its own quoted piece (pieces of one
    // line separated by a blank), so every string reads back as itself.
    VEK_SERIALIZER_INTEGER_TYPES(VEK_SERIALIZER_DECLARE_MULTIPLE_INTEGER_WRITER, OVERRIDE)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_SERIALIZER_DECLARE_MULTIPLE_WRITER, OVERRIDE)

    // Nothing written: an absent object has no element.
    bool_t writeNullSingleObject() override;
    bool_t writeEmptyValue() override;

private:
    // The writer of a stream in progress; logs and gives null when not begun.
    IXmlWriter* getWriter(const char* p_operation);
    // <name attributes>, p_attribute / p_value pairs written when the value
    // is not empty.
    bool_t openElement(const String& p_name, bool_t p_isDeclaration, const String* p_attribute1,
                       const String* p_value1, const String* p_attribute2, const String* p_value2);
    void closeElement();
    template <typename Codec>
    bool_t writeValue(const String& p_name, const typename Codec::Value& p_value, bool_t p_hexadecimal,
                      bool_t p_asAttribute, ValueTextConverter<typename Codec::Value> p_converter);
    template <typename Codec>
    bool_t writeValues(const String& p_name, uint32_t p_count, const typename Codec::Value* p_values,
                       uint32_t p_itemsPerLine, bool_t p_hexadecimal, bool_t p_skipWhenEmpty,
                       ValueTextConverter<typename Codec::Value> p_converter);
    void dropWriter();

    IXmlWriter* m_writer;
};

}  // namespace vek

#endif
