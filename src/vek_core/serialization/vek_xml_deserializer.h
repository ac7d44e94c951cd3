// The XML encoding, reading side (see vek_xml_serializer.h for the layout):
// begin parses the whole text once; the reads walk the element tree by name.
#ifndef VEK_CORE_SERIALIZATION_VEK_XML_DESERIALIZER_H
#define VEK_CORE_SERIALIZATION_VEK_XML_DESERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/documents/vek_i_xml_parser.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/documents/vek_xml_element.h"
#include "vek_core/serialization/vek_deserializer.h"

#include <cstdint>

namespace vek {

// Named members are the first child element of that name in the scope
// element (the document root after begin, then the element entered last);
// values are read from its attributes first, else from the child element of
// the name. Items are the children named "item", by index. An absent member
// is no failure (exists 0, the value untouched).
//
// Texts: Booleans are true for exactly "TRUE"; integers read decimal, "0x"
// hexadecimal and leading-0 octal numbers up to the first character that
// does not fit, and fail with a warning when the number is beyond the range
// of the kind (or negative for an unsigned kind); a number text longer than
// 63 bytes fails too. Element texts hold the values as tokens separated by
// blanks and line breaks, strings as double-quoted pieces with the five XML
// entities decoded; a string element of several pieces reads as the pieces
// joined by line feeds. A converter that accepts a text sets the value
// instead.
//
// Input is untrusted: nesting is bounded by the parser, an input it cannot
// read completely (bytes that are not UTF-8, too deep nesting) fails begin
// with a warning, and items asked for before any element was entered fail
// with a warning.
class XmlDeserializer final : public Deserializer {
public:
    XmlDeserializer();
    ~XmlDeserializer() override;

    // IObject: clear also drops a stream in progress.
    void clear() override;
    VEK_OBJECT_IDENTITY(XmlDeserializer)

    // Parses the caller's bytes in place: they must stay valid and unchanged
    // until end. False while a stream is in progress, for null data with a
    // non-zero size, and for text that does not parse completely; after a
    // failed parse the deserializer stays begun until end.
    bool_t begin(const void* p_data, size_t p_size) override;
    // Releases the parser and its tree; false when not begun.
    bool_t end() override;

    bool_t beginReadSingleVariable(const String& p_name, bool_t& p_exists) override;
    // The type name is the "struct" attribute; without one the element is
    // left again at once (nothing to end).
    bool_t beginReadUnknownSingleVariable(const String& p_name, String& p_typeName) override;
    void endReadSingleVariable() override;
    // Class name and class GUID from the "className" and "classGUID"
    // attributes; the item count is the number of its "item" children.
    bool_t beginReadSingleObject(const String& p_name, bool_t& p_exists) override;
    void endReadSingleObject() override;
    bool_t beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t* p_elementTypeCode) override;
    void endReadMultipleVariables(uint8_t p_elementTypeCode) override;
    bool_t beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists) override;
    bool_t beginReadUnknownSingleVariableItem(uint32_t p_index, String& p_typeName) override;
    void endReadSingleVariableItem() override;
    // An item without a class name (a null object) is left again at once:
    // exists 1 with an empty class name, nothing to end.
    bool_t beginReadSingleObjectItem(uint32_t p_index, bool_t& p_exists) override;
    void endReadSingleObjectItem() override;
    bool_t readNumberOfItems() override;

    bool_t isBinaryFormat() override;
    bool_t isHeaderPassRequired() override;
    const String& getFormatName() override;
    bool_t hasXmlDeclaration() override;

    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_READER, OVERRIDE)

    // Fixed count: the first p_count values of the element's text; surplus
    // values are ignored, missing ones leave their elements untouched.
    // Boolean tokens shorter than "TRUE" are skipped.
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_MULTIPLE_READER, OVERRIDE)

    // Resized to the number of values in the element's text (emptied when
    // it holds none).
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_ARRAY_READER, OVERRIDE)

private:
    // The element values are read from; logs and gives null before any
    // element was entered or when not begun.
    XmlElement* getCurrent(const char* p_operation);
    // The value of the current element's attribute, or null (also before any
    // element was entered: the document root has no attributes). Logs when
    // not streaming.
    const WrappedString* findAttribute(const String& p_name, const char* p_operation) const;
    // Whether there is a scope element to look names up in; logs when not.
    bool_t isStreaming(const char* p_operation) const;
    // The first child of the scope element with the name, or null.
    XmlElement* findChild(const String& p_name) const;
    // The item of the current element, or null.
    XmlElement* findItem(uint32_t p_index) const;
    uint32_t countItems(XmlElement* p_element) const;
    void enter(XmlElement* p_element);
    // Back to the parent of the scope element; never above the root.
    void leave();
    // The attribute's text with the entities decoded; empty when absent.
    void readAttribute(XmlElement* p_element, const char* p_name, String& p_value) const;
    // Class name and class GUID of an object element.
    void readObjectIdentity(XmlElement* p_element);

    template <typename Codec>
    bool_t readValue(const String& p_name, bool_t& p_exists, typename Codec::Value& p_value,
                     ValueTextConverter<typename Codec::Value> p_converter);
    // Converts the tokens of the current element's text into p_values (at
    // most p_count); p_name names the member in warnings.
    template <typename Codec>
    bool_t readTokens(const String& p_name, uint32_t p_count, typename Codec::Value* p_values,
                      ValueTextConverter<typename Codec::Value> p_converter);
    template <typename Codec>
    bool_t readFixedValues(const String& p_name, bool_t& p_exists, uint32_t p_count, typename Codec::Value* p_values,
                           ValueTextConverter<typename Codec::Value> p_converter);
    template <typename Codec>
    bool_t readArrayValues(const String& p_name, bool_t& p_exists, Array<typename Codec::Value>& p_values,
                           ValueTextConverter<typename Codec::Value> p_converter);
    // The quoted pieces of the current element's text into p_values (at
    // most p_count).
    void readPieces(uint32_t p_count, String* p_values, ValueTextConverter<String> p_converter);
    void dropParser();

    IXmlParser* m_parser;
    XmlElement* m_scope;
    XmlElement* m_current;
};

}  // namespace vek

#endif
