/*
 * Parses a whole JSON text in begin and then answers reads by walking the resulting tree of
 * elements. A cursor marks the current element: the begin operations move it to a named child or
 * an item, and the end operations move it back to the parent, so they must nest. A single value is
 * looked up among the attributes of the current element first and, failing that, read as an array
 * of one from a child element. Numbers and Booleans share two templates that take the conversion
 * as a parameter, while strings have their own path because they are split at quotes. Reads are
 * refused before begin and after end.
 */
#include "vek_core/serialization/vek_json_deserializer.h"

#include "vek_core/serialization/vek_number_text_form.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/serialization/vek_serializer_value_types.h"
#include "vek_common/text/vek_text_escaping.h"
#include "vek_core/serialization/vek_json_number_text.h"

#include <cstring>

namespace vek {

namespace {

// The attribute that holds the type name of a structure whose type the caller does not know
// beforehand.
const String& jsonReadStructName()
{
    static const String s_name("struct");
    return s_name;
}

const String& jsonReadClassNameName()
{
    static const String s_name("className");
    return s_name;
}

const String& jsonReadClassGUIDName()
{
    static const String s_name("classGUID");
    return s_name;
}

inline bool isJsonTokenSeparator(char p_character)
{
    return p_character == ' ' || p_character == ',' || p_character == '\n' || p_character == '\r';
}

// Calls p_visit(first, length) for each run of characters other than blank,
// comma, line feed and carriage return, until it answers false.
template <typename Visit>
void forEachJsonToken(const WrappedString& p_text, Visit p_visit)
{
    // The text is bounded by its length, so both loops test against end and need no terminating
    // zero.
    const char* position = p_text.getData();
    const char* end = position + p_text.getLength();
    while (position < end) {
        while (position < end && isJsonTokenSeparator(*position)) {
            ++position;
        }
        const char* first = position;
        while (position < end && !isJsonTokenSeparator(*position)) {
            ++position;
        }
        // Separators at the end of the text leave an empty run, which is not visited: "1, 2 "
        // gives two tokens, not three.
        if (position > first && !p_visit(first, static_cast<size_t>(position - first))) {
            return;
        }
    }
}

// Calls p_visit(first, length) for the inside of each complete double-quoted
// string (a backslash escapes the next character), until it answers false.
// Characters outside quotes are skipped; an unclosed string is not visited.
template <typename Visit>
void forEachJsonQuoted(const WrappedString& p_text, Visit p_visit)
{
    const char* position = p_text.getData();
    const char* end = position + p_text.getLength();
    while (position < end) {
        if (*position != '"') {
            ++position;
            continue;
        }
        // Steps over the opening quote, so that first points at the content.
        const char* first = ++position;
        while (position < end && *position != '"') {
            if (*position == '\\') {
                // A backslash as the very last character has nothing to escape; returning here
                // keeps the two steps below from running past the end.
                if (end - position < 2) {
                    return;
                }
                ++position;
            }
            ++position;
        }
        if (position >= end) {
            return;
        }
        if (!p_visit(first, static_cast<size_t>(position - first))) {
            return;
        }
        // Steps over the closing quote, which would otherwise be taken as the opening of another
        // string.
        ++position;
    }
}

// The text with its escapes decoded.
inline void decodeJsonText(const char* p_text, size_t p_length, String& p_decoded)
{
    // The unescaping works on a String, so the span is copied into one first.
    String raw;
    raw.assign(p_text, p_length);
    vek_unescapeJsonText(raw, p_decoded);
}

// Gives the number conversion the same signature as the Boolean ones, so that either can be passed
// as p_convert.
template <typename T>
bool_t convertJsonNumber(const char* p_text, size_t p_length, T& p_value)
{
    return vek_convertJsonText(p_text, p_length, p_value);
}

// A single Boolean attribute: true when it contains "TRUE".
bool_t convertJsonBooleanAttribute(const char* p_text, size_t p_length, bool_t& p_value)
{
    // Text without "TRUE" yields 0 and still counts as a successful conversion, so a Boolean is
    // not rejected for its format.
    p_value = vek_containsJsonTrue(p_text, p_length);
    return 1;
}

// A Boolean array token: true when it is exactly "TRUE".
bool_t convertJsonBooleanToken(const char* p_text, size_t p_length, bool_t& p_value)
{
    // The length is tested first, which keeps the comparison from reading past a shorter token.
    p_value = p_length == 4 && std::memcmp(p_text, "TRUE", 4) == 0 ? 1 : 0;
    return 1;
}

// Counts are 32-bit; longer arrays are cut at UINT32_MAX.
inline uint32_t toJsonCount(uint64_t p_count)
{
    // For example, 4294967296 items are reported as 4294967295 and not as 0, which a plain cast
    // would give.
    return p_count > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(p_count);
}

}  // namespace

JsonDeserializer::JsonDeserializer() : Deserializer(), m_parser(nullptr), m_current(nullptr), m_valueElement(nullptr)
{
}

JsonDeserializer::~JsonDeserializer()
{
    dropParser();
}

// Can be called at any time, also twice in a row. The two element pointers lead into the tree of
// the parser, so they are reset together with it.
void JsonDeserializer::dropParser()
{
    if (m_parser != nullptr) {
        m_parser->release();
        m_parser = nullptr;
    }
    m_current = nullptr;
    m_valueElement = nullptr;
}

void JsonDeserializer::clear()
{
    dropParser();
    Deserializer::clear();
}

VEK_DEFINE_OBJECT_IDENTITY(JsonDeserializer, Deserializer, IDeserializer, VEK_JSON_DESERIALIZER_CLASS_GUID)

bool_t JsonDeserializer::begin(const void* p_data, size_t p_size)
{
    // A stream that is still open must be closed with end first; its parser and cursor are left as
    // they are.
    if (m_parser != nullptr) {
        VEK_LOG_WARN("Unable to begin, the deserializer is already streaming");
        return 0;
    }
    // Null data is let through here when the size is 0; the parser then decides what an empty text
    // means.
    if (p_data == nullptr && p_size != 0) {
        VEK_LOG_WARN("Unable to begin, %llu bytes of data are NULL", static_cast<unsigned long long>(p_size));
        return 0;
    }
    m_parser = vek_createObject<IJsonParser>();
    VEK_ASSERT(m_parser != NULL);
    // The array only refers to the caller's bytes; nothing writes through it.
    Array<unsigned char>* bytes = new Array<unsigned char>();
    // No copy of the bytes is made here, so the caller should keep them in place and unchanged
    // until end.
    bytes->attachExternal(static_cast<unsigned char*>(const_cast<void*>(p_data)), p_size);
    m_parser->setData(bytes);
    bytes->release();
    if (!m_parser->parse()) {
        VEK_LOG_WARN("Unable to parse the json data");
        // Puts the object back in the state before begin, so another text can be tried without
        // calling end.
        dropParser();
        return 0;
    }
    // The cursor starts on the root, so the first named lookup searches the children or attributes
    // of the root.
    m_current = m_parser->getRootElement();
    m_valueElement = m_current;
    return m_current != nullptr ? 1 : 0;
}

bool_t JsonDeserializer::end()
{
    if (m_parser == nullptr) {
        VEK_LOG_WARN("Unable to end, the deserializer is not streaming");
        return 0;
    }
    clear();
    return 1;
}

// Serves as the guard of the reading operations: it returns null, with a warning naming the
// operation, when there is no cursor. Callers turn that null into a return of 0.
JsonElement* JsonDeserializer::getCurrent(const char* p_operation)
{
    if (m_current == nullptr) {
        VEK_LOG_WARN("Unable to %s, the deserializer is not streaming", p_operation);
    }
    return m_current;
}

// Navigation uses m_current while findAttribute looks in m_valueElement, so both must move
// together or values would be read from the wrong element.
void JsonDeserializer::moveTo(JsonElement* p_element)
{
    m_current = p_element;
    m_valueElement = p_element;
}

// The root stays where it is: an end without its begin goes no further.
void JsonDeserializer::moveToParent()
{
    if (m_current == nullptr) {
        return;
    }
    JsonElement* parent = static_cast<JsonElement*>(m_current->getParent());
    if (parent != nullptr) {
        moveTo(parent);
    }
}

// Needs a cursor, so callers check getCurrent first. The result points at the text kept in the
// attribute map, with its escapes still undecoded; null means there is no such attribute.
const WrappedString* JsonDeserializer::findAttribute(const String& p_name)
{
    const JsonElement::AttributeMap& attributes = m_valueElement->getAttributes();
    JsonElement::AttributeMap::const_iterator it = attributes.find(WrappedString(p_name));
    return it != attributes.end() ? &it->m_second : nullptr;
}

void JsonDeserializer::takeObjectIdentity(JsonElement* p_element)
{
    const JsonElement::AttributeMap& attributes = p_element->getAttributes();
    JsonElement::AttributeMap::const_iterator it = attributes.find(WrappedString(jsonReadClassNameName()));
    // Cleared before the lookup result is used, so an object without the attribute does not keep
    // the class name of the object read before it. The class GUID is handled likewise.
    m_className.clear();
    if (it != attributes.end()) {
        decodeJsonText(it->m_second.getData(), it->m_second.getLength(), m_className);
    }
    it = attributes.find(WrappedString(jsonReadClassGUIDName()));
    m_classGUID.clear();
    if (it != attributes.end()) {
        decodeJsonText(it->m_second.getData(), it->m_second.getLength(), m_classGUID);
    }
    // The count is recorded with the identity, so getNumberOfItems also works for an object that
    // carries items.
    m_numberOfItems = toJsonCount(p_element->getItemCount());
}

// A missing child is not a failure: the call returns 1 with p_exists 0 and the cursor stays put.
// The caller must then not call the matching end, which would leave the enclosing element instead.
bool_t JsonDeserializer::beginReadSingleVariable(const String& p_name, bool_t& p_exists)
{
    JsonElement* current = getCurrent("begin a structure");
    if (current == nullptr) {
        return 0;
    }
    JsonElement* child = static_cast<JsonElement*>(current->findNode(WrappedString(p_name)));
    p_exists = child != nullptr ? 1 : 0;
    if (child != nullptr) {
        moveTo(child);
    }
    return 1;
}

// There is no exists flag here: an empty type name tells the caller that nothing was opened and
// that no end call is due.
bool_t JsonDeserializer::beginReadUnknownSingleVariable(const String& p_name, String& p_typeName)
{
    JsonElement* current = getCurrent("begin a structure");
    if (current == nullptr) {
        return 0;
    }
    JsonElement* child = static_cast<JsonElement*>(current->findNode(WrappedString(p_name)));
    p_typeName.clear();
    if (child == nullptr) {
        return 1;
    }
    // The move has to come before findAttribute, which searches the element under the cursor.
    moveTo(child);
    const WrappedString* typeName = findAttribute(jsonReadStructName());
    if (typeName != nullptr) {
        decodeJsonText(typeName->getData(), typeName->getLength(), p_typeName);
    }
    // A child without a usable type name is left again, so that an empty name goes with an unmoved
    // cursor here as well.
    if (p_typeName.isEmpty()) {
        moveToParent();
    }
    return 1;
}

void JsonDeserializer::endReadSingleVariable()
{
    moveToParent();
}

// Works like beginReadSingleVariable and also takes the class name, class GUID and item count of
// the child, which replace those of the object opened before. They are not restored at the end, so
// a caller that needs them must copy them before opening a nested object.
bool_t JsonDeserializer::beginReadSingleObject(const String& p_name, bool_t& p_exists)
{
    JsonElement* current = getCurrent("begin an object");
    if (current == nullptr) {
        return 0;
    }
    JsonElement* child = static_cast<JsonElement*>(current->findNode(WrappedString(p_name)));
    p_exists = child != nullptr ? 1 : 0;
    if (child != nullptr) {
        moveTo(child);
        takeObjectIdentity(child);
    }
    return 1;
}

void JsonDeserializer::endReadSingleObject()
{
    moveToParent();
}

// Opens the array and stores its item count for getNumberOfItems. Opening another array inside it
// overwrites the count, so it has to be fetched beforehand. The last parameter is not used by this
// encoding.
bool_t JsonDeserializer::beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t*)
{
    JsonElement* current = getCurrent("begin an array");
    if (current == nullptr) {
        return 0;
    }
    JsonElement* child = static_cast<JsonElement*>(current->findNode(WrappedString(p_name)));
    p_exists = child != nullptr ? 1 : 0;
    if (child != nullptr) {
        moveTo(child);
        m_numberOfItems = toJsonCount(child->getItemCount());
    }
    return 1;
}

void JsonDeserializer::endReadMultipleVariables(uint8_t)
{
    moveToParent();
}

// The cursor must stand on the array, since the index is looked up among the items of the current
// element. An index without an item gives p_exists 0 and leaves the cursor on the array.
bool_t JsonDeserializer::beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists)
{
    JsonElement* current = getCurrent("begin an item");
    if (current == nullptr) {
        return 0;
    }
    JsonElement* item = current->getItem(p_index);
    p_exists = item != nullptr ? 1 : 0;
    if (item != nullptr) {
        moveTo(item);
    }
    return 1;
}

// Same contract as beginReadUnknownSingleVariable, with an index in place of a name: an empty type
// name means the cursor is still on the array.
bool_t JsonDeserializer::beginReadUnknownSingleVariableItem(uint32_t p_index, String& p_typeName)
{
    JsonElement* current = getCurrent("begin an item");
    if (current == nullptr) {
        return 0;
    }
    JsonElement* item = current->getItem(p_index);
    p_typeName.clear();
    if (item == nullptr) {
        return 1;
    }
    moveTo(item);
    const WrappedString* typeName = findAttribute(jsonReadStructName());
    if (typeName != nullptr) {
        decodeJsonText(typeName->getData(), typeName->getLength(), p_typeName);
    }
    if (p_typeName.isEmpty()) {
        moveToParent();
    }
    return 1;
}

void JsonDeserializer::endReadSingleVariableItem()
{
    moveToParent();
}

// Has three successful outcomes: no item (p_exists 0), an item without a class name (p_exists 1,
// name empty), and an opened object. Only the last leaves the cursor on the item and calls for
// endReadSingleObjectItem.
bool_t JsonDeserializer::beginReadSingleObjectItem(uint32_t p_index, bool_t& p_exists)
{
    JsonElement* current = getCurrent("begin an item");
    if (current == nullptr) {
        return 0;
    }
    JsonElement* item = current->getItem(p_index);
    p_exists = item != nullptr ? 1 : 0;
    if (item == nullptr) {
        return 1;
    }
    moveTo(item);
    takeObjectIdentity(item);
    // An existing item that names no class cannot be opened as an object, so the cursor returns to
    // the array.
    if (m_className.isEmpty()) {
        moveToParent();
    }
    return 1;
}

void JsonDeserializer::endReadSingleObjectItem()
{
    moveToParent();
}

// Nothing is left to read: the count was taken from the element when the array or object was
// opened.
bool_t JsonDeserializer::readNumberOfItems()
{
    return 1;
}

// Answering 0 makes the optional readers of the base class read the value itself and judge its
// presence from p_exists, with no separate flag.
bool_t JsonDeserializer::isBinaryFormat()
{
    return 0;
}

bool_t JsonDeserializer::isHeaderPassRequired()
{
    return 0;
}

const String& JsonDeserializer::getFormatName()
{
    static const String s_name("json");
    return s_name;
}

bool_t JsonDeserializer::readStringValue(String&)
{
    return 0;
}

// The value comes from an attribute if there is one, else from an array of that name. For an
// attribute the converter is tried first and the plain conversion second. On failure p_value and
// p_exists keep what they held.
template <typename T, typename Convert>
bool_t JsonDeserializer::readSingle(const String& p_name, bool_t& p_exists, T& p_value,
                                    ValueTextConverter<T> p_converter, Convert p_convert, const char* p_type)
{
    if (getCurrent("read a value") == nullptr) {
        return 0;
    }
    const WrappedString* text = findAttribute(p_name);
    if (text == nullptr) {
        // Reads the first token of the named array into p_value, so a child holding 7 serves a
        // single value as well. The cast on the null pointer is needed because T cannot be deduced
        // from a bare nullptr.
        return readValues(p_name, p_exists, 1, &p_value, static_cast<Array<T>*>(nullptr), p_converter, 0, p_convert,
                          p_type);
    }
    if (p_converter != nullptr) {
        String decoded;
        decodeJsonText(text->getData(), text->getLength(), decoded);
        // The converter works on a copy, so whatever it writes before refusing does not reach
        // p_value.
        T converted = p_value;
        if (p_converter(decoded, converted, 1)) {
            p_value = converted;
            p_exists = 1;
            return 1;
        }
        // After the converter has refused the text, this check decides whether the plain
        // conversion may still be tried.
        if (!vek_checkNameOrNumberText(p_name, text->getData(), text->getLength())) {
            return 0;
        }
    }
    T value = p_value;
    if (!p_convert(text->getData(), text->getLength(), value)) {
        const String shown(*text);
        VEK_LOG_WARN("The value %s of %s does not fit the type %s. Invalid format", shown.getData(), p_name.getData(),
                     p_type);
        return 0;
    }
    p_value = value;
    p_exists = 1;
    return 1;
}

// Fills either a fixed block of p_count values or, when p_sized is given, an array resized to the
// number of tokens. p_boolean makes both passes ignore tokens shorter than four characters. The
// cursor is back on the starting element on return.
template <typename T, typename Convert>
bool_t JsonDeserializer::readValues(const String& p_name, bool_t& p_exists, uint32_t p_count, T* p_values,
                                    Array<T>* p_sized, ValueTextConverter<T> p_converter, bool_t p_boolean,
                                    Convert p_convert, const char* p_type)
{
    if (getCurrent("read an array") == nullptr) {
        return 0;
    }
    // A local flag keeps p_exists untouched when the read fails later; it is set to 0 for a
    // missing array and to 1 only after success.
    bool_t found = 0;
    beginReadMultipleVariables(p_name, found, nullptr);
    if (!found) {
        p_exists = 0;
        return 1;
    }
    const WrappedString text = m_current->getValue();
    if (p_values == nullptr) {
        p_count = 0;
    }
    if (p_sized != nullptr) {
        uint64_t tokens = 0;
        forEachJsonToken(text, [&](const char*, size_t p_length) {
            // Must count by the same rule as the filling pass below, or the array would get too
            // many or too few elements. For Booleans, "TRUE, 1, FALSE" counts 2, as the 1 is too
            // short.
            tokens += !p_boolean || p_length >= 4 ? 1 : 0;
            return true;
        });
        p_count = toJsonCount(tokens);
        if (!p_sized->resize(p_count)) {
            VEK_LOG_WARN("Unable to hold the %u values of %s", p_count, p_name.getData());
            // The array was opened above, so it has to be closed on this early return too.
            endReadMultipleVariables(0);
            return 0;
        }
        p_values = p_sized->getData();
        // Gives each element a defined start value, because the filling pass hands the existing
        // element to the converters as their initial value.
        for (uint32_t index = 0; index < p_count; ++index) {
            p_values[index] = T();
        }
    }
    uint32_t filled = 0;
    bool_t fits = 1;
    forEachJsonToken(text, [&](const char* p_token, size_t p_length) {
        // Stops once the destination is full, so surplus tokens are ignored: with p_count 1, "5,
        // 6" stores only 5. With too few tokens the remaining values of a fixed block stay as they
        // were, and the call still succeeds.
        if (filled >= p_count) {
            return false;
        }
        if (p_boolean && p_length < 4) {
            return true;
        }
        if (p_converter != nullptr) {
            // A name is written as a JSON string: the converter gets its text.
            String token;
            // Requiring two characters keeps a lone quote from counting as both the opening and
            // the closing one. For "RED" in quotes the length is 5 and the converter gets the 3
            // characters inside.
            if (p_length >= 2 && p_token[0] == '"' && p_token[p_length - 1] == '"') {
                decodeJsonText(p_token + 1, p_length - 2, token);
            } else {
                token.assign(p_token, p_length);
            }
            T converted = p_values[filled];
            if (p_converter(token, converted, 1)) {
                p_values[filled++] = converted;
                return true;
            }
            // Same rule as in readSingle: a refused token must pass this check before it is tried
            // as a plain value.
            if (!vek_checkNameOrNumberText(p_name, p_token, p_length)) {
                fits = 0;
                return false;
            }
        }
        T value = p_values[filled];
        if (!p_convert(p_token, p_length, value)) {
            const String shown(p_token, p_length);
            VEK_LOG_WARN("The value %s of %s does not fit the type %s. Invalid format", shown.getData(),
                         p_name.getData(), p_type);
            // Returning false also means that the destination is full, so the failure has to be
            // carried out of the lambda in fits.
            fits = 0;
            return false;
        }
        p_values[filled++] = value;
        return true;
    });
    // Closed before fits is examined, so the cursor returns to the parent on failure as well.
    endReadMultipleVariables(0);
    if (!fits) {
        // A sized array is emptied on failure, whereas a fixed block keeps the values stored
        // before the token that did not fit.
        if (p_sized != nullptr) {
            p_sized->clear();
        }
        return 0;
    }
    p_exists = 1;
    return 1;
}

// The counterpart of readValues for strings. Content is split at quotes, and a converter that
// refuses a string does not fail the read: the decoded text is stored in its place.
bool_t JsonDeserializer::readStrings(const String& p_name, bool_t& p_exists, uint32_t p_count, String* p_values,
                                     Array<String>* p_sized, ValueTextConverter<String> p_converter)
{
    if (getCurrent("read an array") == nullptr) {
        return 0;
    }
    bool_t found = 0;
    beginReadMultipleVariables(p_name, found, nullptr);
    if (!found) {
        p_exists = 0;
        return 1;
    }
    const WrappedString text = m_current->getValue();
    if (p_values == nullptr) {
        p_count = 0;
    }
    if (p_sized != nullptr) {
        uint64_t strings = 0;
        // Counting quoted strings, not tokens, keeps commas and blanks inside them: "a, b"
        // followed by "c" counts as 2.
        forEachJsonQuoted(text, [&](const char*, size_t) {
            ++strings;
            return true;
        });
        p_count = toJsonCount(strings);
        if (!p_sized->resize(p_count)) {
            VEK_LOG_WARN("Unable to hold the %u values of %s", p_count, p_name.getData());
            endReadMultipleVariables(0);
            return 0;
        }
        // The elements need no reset, since the second pass visits the same strings and assigns
        // each of the p_count elements.
        p_values = p_sized->getData();
    }
    uint32_t filled = 0;
    forEachJsonQuoted(text, [&](const char* p_text, size_t p_length) {
        if (filled >= p_count) {
            return false;
        }
        String decoded;
        decodeJsonText(p_text, p_length, decoded);
        if (p_converter != nullptr) {
            String converted;
            if (p_converter(decoded, converted, 1)) {
                p_values[filled++] = converted;
                return true;
            }
        }
        p_values[filled++] = decoded;
        return true;
    });
    endReadMultipleVariables(0);
    p_exists = 1;
    return 1;
}

bool_t JsonDeserializer::readSingleBooleanVariable(const String& p_name, bool_t& p_exists, bool_t& p_value,
                                                   ValueTextConverter<bool_t> p_converter)
{
    if (getCurrent("read a value") == nullptr) {
        return 0;
    }
    // The array case is sent to the Boolean array reader here, because the fallback in readSingle
    // passes p_boolean as 0 and the attribute conversion. A Boolean array needs the short-token
    // rule and the exact match.
    if (findAttribute(p_name) == nullptr) {
        return readMultipleBooleanVariables(p_name, p_exists, 1, &p_value, p_converter);
    }
    return readSingle(p_name, p_exists, p_value, p_converter, convertJsonBooleanAttribute, "Boolean");
}

// The number kinds differ only in their type.
#define VEK_JSON_READ_NUMBERS(p_kind, p_type, p_code, p_word)                                                      \
    bool_t JsonDeserializer::readSingle##p_kind##Variable(const String& p_name, bool_t& p_exists, p_type& p_value, \
                                                          ValueTextConverter<p_type> p_converter)                  \
    {                                                                                                              \
        return readSingle(p_name, p_exists, p_value, p_converter, convertJsonNumber<p_type>, p_word);              \
    }                                                                                                              \
    bool_t JsonDeserializer::readMultiple##p_kind##Variables(const String& p_name, bool_t& p_exists,               \
                                                             uint32_t p_count, p_type* p_values,                   \
                                                             ValueTextConverter<p_type> p_converter)               \
    {                                                                                                              \
        return readValues(p_name, p_exists, p_count, p_values, static_cast<Array<p_type>*>(nullptr), p_converter,  \
                          0, convertJsonNumber<p_type>, p_word);                                                   \
    }                                                                                                              \
    bool_t JsonDeserializer::readMultiple##p_kind##Variables(const String& p_name, bool_t& p_exists,               \
                                                             Array<p_type>& p_values,                              \
                                                             ValueTextConverter<p_type> p_converter)               \
    {                                                                                                              \
        return readValues(p_name, p_exists, 0, static_cast<p_type*>(nullptr), &p_values, p_converter, 0,           \
                          convertJsonNumber<p_type>, p_word);                                                      \
    }

// Creates three readers for each number type: a single value, a fixed block and a sized array. A
// missing value gives p_exists 0 and a return of 1 in all three.
VEK_SERIALIZER_NUMBER_TYPES(VEK_JSON_READ_NUMBERS)

#undef VEK_JSON_READ_NUMBERS

// Without an attribute the text comes from an array of lines, joined by
// line feeds (each line decoded once).
bool_t JsonDeserializer::readSingleStringVariable(const String& p_name, bool_t& p_exists, String& p_value,
                                                  ValueTextConverter<String> p_converter)
{
    if (getCurrent("read a value") == nullptr) {
        return 0;
    }
    const WrappedString* text = findAttribute(p_name);
    if (text == nullptr) {
        Array<String> lines;
        bool_t found = 0;
        // The converter is applied to each line by this call and not to the joined text.
        if (!readMultipleStringVariables(p_name, found, lines, p_converter)) {
            return 0;
        }
        if (found) {
            String joined;
            for (size_t index = 0; index < lines.getSize(); ++index) {
                // The line feed goes in front of each line but the first, so lines a and b are
                // joined with one between them and none at the end. An array without strings gives
                // an empty text that still counts as existing.
                if (index != 0) {
                    joined.pushBackAsciiCharacter('\n');
                }
                joined += lines.getData()[index];
            }
            p_value = joined;
            p_exists = 1;
        } else {
            p_exists = 0;
        }
        return 1;
    }
    String decoded;
    decodeJsonText(text->getData(), text->getLength(), decoded);
    // A converted text wins over the decoded one; when the converter refuses, the decoded text is
    // taken and the read still succeeds.
    if (p_converter != nullptr) {
        String converted;
        if (p_converter(decoded, converted, 1)) {
            p_value = converted;
            p_exists = 1;
            return 1;
        }
    }
    p_value = decoded;
    p_exists = 1;
    return 1;
}

bool_t JsonDeserializer::readMultipleBooleanVariables(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                                      bool_t* p_values, ValueTextConverter<bool_t> p_converter)
{
    // The 1 turns on the rule that skips tokens shorter than four characters, and the conversion
    // compares whole tokens, unlike the one used for attributes.
    return readValues(p_name, p_exists, p_count, p_values, static_cast<Array<bool_t>*>(nullptr), p_converter, 1,
                      convertJsonBooleanToken, "Boolean");
}

bool_t JsonDeserializer::readMultipleStringVariables(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                                     String* p_values, ValueTextConverter<String> p_converter)
{
    return readStrings(p_name, p_exists, p_count, p_values, nullptr, p_converter);
}

bool_t JsonDeserializer::readMultipleBooleanVariables(const String& p_name, bool_t& p_exists, Array<bool_t>& p_values,
                                                      ValueTextConverter<bool_t> p_converter)
{
    // The count of 0 and the null block are placeholders: readValues sets both from p_values once
    // it has counted the tokens.
    return readValues(p_name, p_exists, 0, static_cast<bool_t*>(nullptr), &p_values, p_converter, 1,
                      convertJsonBooleanToken, "Boolean");
}

bool_t JsonDeserializer::readMultipleStringVariables(const String& p_name, bool_t& p_exists, Array<String>& p_values,
                                                     ValueTextConverter<String> p_converter)
{
    // p_values is resized to the number of quoted strings found; if the array is missing from the
    // text, it keeps its former content and p_exists becomes 0.
    return readStrings(p_name, p_exists, 0, nullptr, &p_values, p_converter);
}

}  // namespace vek
