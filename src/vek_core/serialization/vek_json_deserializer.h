// The JSON encoding, reading side: the whole text is parsed once into a tree
// of JsonElement nodes, and the reads walk it by member name and item index.
#ifndef VEK_CORE_SERIALIZATION_VEK_JSON_DESERIALIZER_H
#define VEK_CORE_SERIALIZATION_VEK_JSON_DESERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/documents/vek_i_json_parser.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/documents/vek_json_element.h"
#include "vek_core/serialization/vek_deserializer.h"

#include <cstdint>

namespace vek {

// Reads what JsonSerializer writes and is as tolerant as the parser: a
// member, item or attribute the text lacks reads as absent (true, exists 0,
// value unchanged). The caller's bytes must stay unchanged from begin to
// end, since the tree refers into them.
//
// Values: a scalar member is found as an attribute of the current element;
// when there is none, the first value of a child array of that name is read
// instead (a text stored as an array of lines comes back joined by line
// feeds). Booleans are true when the text contains "TRUE" (in arrays: a
// token exactly "TRUE"; tokens shorter than four characters hold no value).
// Integers take decimal, "0x" hexadecimal and leading-0 octal; floating
// values the decimal form (and "nan", "inf", "-inf"), or "0x" integers.
// Strings have their escapes decoded. Converters are tried first.
//
// Input is untrusted: a number that does not fit its type (or an array token
// longer than 63 characters) fails the read with a warning instead of being
// wrapped; "0x" texts up to 32 bits read as two's complement for the signed
// types up to 32 bits, and any 64-bit "0x" text for int64, as the writer
// spells negative numbers so. Nesting is bounded by the parser.
class JsonDeserializer final : public Deserializer {
public:
    JsonDeserializer();
    ~JsonDeserializer() override;

    // IObject: clear releases the parser and the tree.
    void clear() override;
    VEK_OBJECT_IDENTITY(JsonDeserializer)

    // Parses the bytes (not copied) and stands at the root. False while a
    // stream is in progress, for null bytes with a size, or when the parse
    // fails (nesting too deep).
    bool_t begin(const void* p_data, size_t p_size) override;
    // False when not begun.
    bool_t end() override;

    // The begin operations move into the child (or item) when it is there;
    // the end operations move back to the parent.
    bool_t beginReadSingleVariable(const String& p_name, bool_t& p_exists) override;
    // p_typeName gets the "struct" member; without one the element is left
    // again at once (nothing to end), as is a missing element (empty name).
    bool_t beginReadUnknownSingleVariable(const String& p_name, String& p_typeName) override;
    void endReadSingleVariable() override;
    // Stores "className", "classGUID" and the item count.
    bool_t beginReadSingleObject(const String& p_name, bool_t& p_exists) override;
    void endReadSingleObject() override;
    // Stores the item count; the element code is not used.
    bool_t beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t* p_elementTypeCode) override;
    void endReadMultipleVariables(uint8_t p_elementTypeCode) override;
    bool_t beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists) override;
    bool_t beginReadUnknownSingleVariableItem(uint32_t p_index, String& p_typeName) override;
    void endReadSingleVariableItem() override;
    // An item without a class name (a null object) is left again at once.
    bool_t beginReadSingleObjectItem(uint32_t p_index, bool_t& p_exists) override;
    void endReadSingleObjectItem() override;
    // True; counts come from the items.
    bool_t readNumberOfItems() override;

    bool_t isBinaryFormat() override;
    bool_t isHeaderPassRequired() override;
    const String& getFormatName() override;
    bool_t readStringValue(String& p_value) override;

    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_READER, OVERRIDE)

    // At most p_count values, from the first token on; values without a
    // token stay as they are.
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_MULTIPLE_READER, OVERRIDE)

    // Sized to the values stored (0 for an array without values); a read
    // that fails on a value leaves the array empty.
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_ARRAY_READER, OVERRIDE)

private:
    // The element a read starts from; logs and gives null when not begun.
    JsonElement* getCurrent(const char* p_operation);
    // Moves to p_element (child or item) or back to the parent.
    void moveTo(JsonElement* p_element);
    void moveToParent();
    // Fills the base's class name, class GUID and count from p_element.
    void takeObjectIdentity(JsonElement* p_element);
    // The attribute of the value element, or null.
    const WrappedString* findAttribute(const String& p_name);

    // A value from the attribute p_name, else the first value of the child
    // array p_name; p_convert(text, length, value) fails when the number
    // does not fit. p_type names the type in warnings.
    template <typename T, typename Convert>
    bool_t readSingle(const String& p_name, bool_t& p_exists, T& p_value, ValueTextConverter<T> p_converter,
                      Convert p_convert, const char* p_type);
    // Values of the child array p_name from its tokens, into p_values (at
    // most p_count) or, when p_sized is given, into it sized to the tokens.
    // p_boolean: tokens shorter than four characters hold no value.
    template <typename T, typename Convert>
    bool_t readValues(const String& p_name, bool_t& p_exists, uint32_t p_count, T* p_values, Array<T>* p_sized,
                      ValueTextConverter<T> p_converter, bool_t p_boolean, Convert p_convert, const char* p_type);
    // The quoted strings of the child array p_name, decoded.
    bool_t readStrings(const String& p_name, bool_t& p_exists, uint32_t p_count, String* p_values,
                       Array<String>* p_sized, ValueTextConverter<String> p_converter);
    // Releases the parser, which releases the tree.
    void dropParser();

    IJsonParser* m_parser;
    JsonElement* m_current;
    JsonElement* m_valueElement;
};

}  // namespace vek

#endif
