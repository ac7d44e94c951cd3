/*
 * Reads typed values and objects by name from an XML text that begin() parses completely into an
 * element tree. Two pointers track the place in that tree: m_scope is the element whose children
 * are searched, m_current the one whose attributes, items and text are read. Begin calls that find
 * something enter the element and the matching end call leaves it for its parent, so the two have
 * to be paired. A single value comes from an attribute of m_current or else from a child's text,
 * which the cursors split into blank-separated tokens for numbers and Booleans and quoted pieces
 * for strings.
 */
#include "vek_core/serialization/vek_xml_deserializer.h"

#include "vek_core/serialization/vek_number_text_form.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_common/serialization/vek_serializer_value_types.h"
#include "vek_common/text/vek_text_escaping.h"
#include "vek_common/text/vek_wrapped_string.h"
#include "vek_core/serialization/vek_xml_value_text.h"

#include <cstring>
#include <type_traits>

namespace vek {

namespace {

// A tab is not in the set, so it stays part of a token.
inline bool isXmlTokenSeparator(char p_character)
{
    return p_character == ' ' || p_character == '\n' || p_character == '\r';
}

// Walks the tokens of a text: runs of bytes between blanks and line breaks.
class XmlTokenCursor {
public:
    // Keeps pointers into the text without copying, so the bytes have to outlive the cursor. A
    // null text gets an end equal to its start, which makes the first next() return 0.
    explicit XmlTokenCursor(const WrappedString& p_text)
        : m_cursor(p_text.getData()), m_end(p_text.getData() + (p_text.getData() != nullptr ? p_text.getLength() : 0))
    {
    }

    // Returns 0 at the end of the text and then leaves both outputs unwritten. A token points into
    // the text and is not null-terminated, so p_length has to go with it. Leading, trailing and
    // repeated separators yield no empty tokens.
    bool_t next(const char*& p_token, size_t& p_length)
    {
        while (m_cursor < m_end && isXmlTokenSeparator(*m_cursor)) {
            ++m_cursor;
        }
        if (m_cursor == m_end) {
            return 0;
        }
        p_token = m_cursor;
        while (m_cursor < m_end && !isXmlTokenSeparator(*m_cursor)) {
            ++m_cursor;
        }
        p_length = static_cast<size_t>(m_cursor - p_token);
        return 1;
    }

private:
    const char* m_cursor;
    const char* m_end;
};

// Walks the double-quoted pieces of a text; a piece whose closing quote is
// missing is not one.
class XmlPieceCursor {
public:
    explicit XmlPieceCursor(const WrappedString& p_text)
        : m_cursor(p_text.getData()), m_end(p_text.getData() + (p_text.getData() != nullptr ? p_text.getLength() : 0))
    {
    }

    // Bytes outside the quotes are ignored: the text "a" x "b" yields a and b. An empty pair of
    // quotes is a piece of length 0. A raw quote always ends a piece, so one inside a string has
    // to be escaped in the text; readPieces unescapes after the split for that reason.
    bool_t next(const char*& p_piece, size_t& p_length)
    {
        const char* open = findQuote(m_cursor);
        if (open == m_end) {
            m_cursor = m_end;
            return 0;
        }
        const char* close = findQuote(open + 1);
        // Moving to the end makes later calls return 0 as well, and the unfinished piece is
        // dropped.
        if (close == m_end) {
            m_cursor = m_end;
            return 0;
        }
        p_piece = open + 1;
        p_length = static_cast<size_t>(close - p_piece);
        m_cursor = close + 1;
        return 1;
    }

private:
    // Returns m_end when no quote is left. The range test also covers a null text and an opening
    // quote in the last byte, where nothing remains to search.
    const char* findQuote(const char* p_from) const
    {
        const void* quote = p_from < m_end ? std::memchr(p_from, '"', static_cast<size_t>(m_end - p_from)) : nullptr;
        return quote != nullptr ? static_cast<const char*>(quote) : m_end;
    }

    const char* m_cursor;
    const char* m_end;
};

// Meant for a status other than READ; whatever is not TOO_LONG is reported as out of range. The
// text is printed with an explicit length because tokens and attribute values are passed as
// pointer and length.
void logXmlValueStatus(XmlValueStatus p_status, const String& p_name, const char* p_text, size_t p_length,
                    const char* p_kind)
{
    if (p_status == XmlValueStatus::TOO_LONG) {
        VEK_LOG_WARN("Value of %s is longer than %u characters, unable to read it as %s", p_name.getData(),
                     static_cast<unsigned>(VEK_XML_MAXIMUM_NUMBER_TEXT), p_kind);
    } else {
        VEK_LOG_WARN("Value %.*s of %s is out of the %s range", static_cast<int>(p_length), p_text, p_name.getData(),
                     p_kind);
    }
}

}  // namespace

// Null pointers mean not streaming. After begin() m_scope is the root while m_current is still
// null; from the first enter() on, both point to the same element.
XmlDeserializer::XmlDeserializer() : Deserializer(), m_parser(nullptr), m_scope(nullptr), m_current(nullptr) {}

XmlDeserializer::~XmlDeserializer()
{
    dropParser();
}

// The parser is the one reference held here. m_scope and m_current point into its tree and are
// never released, so they have to be reset together with it.
void XmlDeserializer::dropParser()
{
    if (m_parser != nullptr) {
        m_parser->release();
        m_parser = nullptr;
    }
    m_scope = nullptr;
    m_current = nullptr;
}

// Usable in any state and at any depth. With m_parser null again, begin() accepts a new text.
void XmlDeserializer::clear()
{
    dropParser();
    Deserializer::clear();
}

VEK_DEFINE_OBJECT_IDENTITY(XmlDeserializer, Deserializer, IDeserializer, VEK_XML_DESERIALIZER_CLASS_GUID)

bool_t XmlDeserializer::begin(const void* p_data, size_t p_size)
{
    // A begin() that fails after creating the parser keeps it, so end() or clear() has to run
    // before the next attempt.
    if (m_parser != nullptr) {
        VEK_LOG_WARN("Unable to begin, the deserializer is already streaming");
        return 0;
    }
    // Null data is accepted together with a size of 0; the outcome is then left to the parser.
    if (p_data == nullptr && p_size != 0) {
        VEK_LOG_WARN("Unable to begin, %llu bytes of data are NULL", static_cast<unsigned long long>(p_size));
        return 0;
    }
    m_parser = vek_createObject<IXmlParser>();
    VEK_ASSERT(m_parser != NULL);
    // The array only refers to the caller's bytes; nothing writes through it.
    Array<unsigned char>* bytes = new Array<unsigned char>();
    bytes->attachExternal(static_cast<unsigned char*>(const_cast<void*>(p_data)), p_size);
    m_parser->setData(bytes);
    // Gives up this method's own reference; the array is not used here afterwards.
    bytes->release();
    m_scope = nullptr;
    m_current = nullptr;
    // On failure m_scope stays null, so isStreaming() refuses later reads although the parser
    // exists.
    if (!m_parser->parse()) {
        VEK_LOG_WARN("Unable to begin, the xml text cannot be parsed");
        return 0;
    }
    // A stop the parser reported leaves part of the text unread.
    for (ParserLogMessage* message : m_parser->getLogMessages()) {
        // Messages of other types do not stop the reading.
        if (message != nullptr && message->m_type == ParserLogMessage::VEK_PARSER_LOG_ERROR) {
            VEK_LOG_WARN("Unable to begin, the xml text is malformed: %s", message->m_text.getData());
            return 0;
        }
    }
    m_scope = m_parser->getRootElement();
    return m_scope != nullptr ? 1 : 0;
}

bool_t XmlDeserializer::end()
{
    // Tests the parser and not m_scope, so it also tidies up after a begin() that failed to parse.
    if (m_parser == nullptr) {
        VEK_LOG_WARN("Unable to end, the deserializer is not streaming");
        return 0;
    }
    clear();
    return 1;
}

// Null can mean that no element is entered or that the attribute is missing; callers look at
// m_scope to tell whether to go on with the element form. The text returned is still escaped.
const WrappedString* XmlDeserializer::findAttribute(const String& p_name, const char* p_operation) const
{
    if (m_current == nullptr) {
        // Called for its warning alone. Directly after begin() m_scope is set and m_current is
        // not, which is a valid state and logs nothing.
        isStreaming(p_operation);
        return nullptr;
    }
    const XmlElement::AttributeMap& attributes = m_current->getAttributes();
    XmlElement::AttributeMap::const_iterator it = attributes.find(WrappedString(p_name));
    return it != attributes.end() ? &it->m_second : nullptr;
}

// Item readers call this first, because items belong to an entered element and the root is not
// entered by begin().
XmlElement* XmlDeserializer::getCurrent(const char* p_operation)
{
    if (m_current == nullptr) {
        VEK_LOG_WARN("Unable to %s, no element was entered", p_operation);
    }
    return m_current;
}

bool_t XmlDeserializer::isStreaming(const char* p_operation) const
{
    if (m_scope == nullptr) {
        VEK_LOG_WARN("Unable to %s, the deserializer is not streaming", p_operation);
        return 0;
    }
    return 1;
}

// The cast turns a found node that is not an element into null, so callers treat it as absent.
// Without a scope the result is null with no warning.
XmlElement* XmlDeserializer::findChild(const String& p_name) const
{
    if (m_scope == nullptr) {
        return nullptr;
    }
    return dynamic_cast<XmlElement*>(m_scope->findNode(WrappedString(p_name), 0));
}

// Null for an index past the end, for an element without items, and for an item that is not an
// element. The last case means that an index below countItems() can still find nothing.
XmlElement* XmlDeserializer::findItem(uint32_t p_index) const
{
    Array<XmlElement::Node*>* items = m_current != nullptr ? m_current->getItems() : nullptr;
    if (items == nullptr || p_index >= items->getSize()) {
        return nullptr;
    }
    return dynamic_cast<XmlElement*>(items->getData()[p_index]);
}

// Clamped because the item count is kept in 32 bits; a plain cast would turn 2^32 items into 0.
uint32_t XmlDeserializer::countItems(XmlElement* p_element) const
{
    Array<XmlElement::Node*>* items = p_element->getItems();
    const size_t count = items != nullptr ? items->getSize() : 0;
    return count > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(count);
}

void XmlDeserializer::enter(XmlElement* p_element)
{
    m_scope = p_element;
    m_current = p_element;
}

// The root is the upper limit: an end call without its begin logs a warning there and changes
// nothing. Deeper in the tree such a call goes unnoticed and moves one level too far up.
void XmlDeserializer::leave()
{
    if (m_scope == nullptr || m_parser == nullptr || m_scope == m_parser->getRootElement()) {
        VEK_LOG_WARN("Unable to leave an element, none is entered");
        return;
    }
    // m_current becomes the parent as well, which lets a caller look up the next item of an array
    // after ending the previous one.
    XmlElement* parent = dynamic_cast<XmlElement*>(m_scope->getParent());
    m_scope = parent;
    m_current = parent;
}

// A missing attribute gives an empty string, the same as an empty one; the callers that test for
// an empty name rely on this. The value is unescaped in place.
void XmlDeserializer::readAttribute(XmlElement* p_element, const char* p_name, String& p_value) const
{
    const XmlElement::AttributeMap& attributes = p_element->getAttributes();
    XmlElement::AttributeMap::const_iterator it = attributes.find(WrappedString(p_name));
    if (it == attributes.end()) {
        p_value.clear();
        return;
    }
    p_value.assign(it->m_second.getData(), it->m_second.getLength());
    vek_unescapeXmlText(p_value, p_value);
}

// Missing attributes empty the members, so the identity of an object read earlier does not remain.
void XmlDeserializer::readObjectIdentity(XmlElement* p_element)
{
    readAttribute(p_element, "className", m_className);
    readAttribute(p_element, "classGUID", m_classGUID);
}

// Returns 1 whether or not the child exists. The element is entered only when it does, so
// endReadSingleVariable() must be called only if p_exists is 1; otherwise it would leave the
// enclosing element.
bool_t XmlDeserializer::beginReadSingleVariable(const String& p_name, bool_t& p_exists)
{
    XmlElement* element = findChild(p_name);
    p_exists = element != nullptr ? 1 : 0;
    if (element != nullptr) {
        enter(element);
    }
    return 1;
}

// An empty p_typeName covers both a missing child and a child without a type. In neither case does
// an element stay entered, so the caller ends the variable only when a type name came back.
bool_t XmlDeserializer::beginReadUnknownSingleVariable(const String& p_name, String& p_typeName)
{
    XmlElement* element = findChild(p_name);
    if (element == nullptr) {
        p_typeName.clear();
        return 1;
    }
    enter(element);
    readAttribute(element, "struct", p_typeName);
    if (p_typeName.isEmpty()) {
        leave();
    }
    return 1;
}

void XmlDeserializer::endReadSingleVariable()
{
    leave();
}

// The element stays entered even when its class name is empty, unlike in
// beginReadSingleObjectItem(). m_numberOfItems is here the count of the object's own items.
bool_t XmlDeserializer::beginReadSingleObject(const String& p_name, bool_t& p_exists)
{
    XmlElement* element = findChild(p_name);
    p_exists = element != nullptr ? 1 : 0;
    if (element != nullptr) {
        enter(element);
        readObjectIdentity(element);
        m_numberOfItems = countItems(element);
    }
    return 1;
}

void XmlDeserializer::endReadSingleObject()
{
    leave();
}

// The type code output is not written, as the text carries no element type; the readers below pass
// null for it. After a successful find, m_current is the element whose text they split.
bool_t XmlDeserializer::beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t*)
{
    XmlElement* element = findChild(p_name);
    p_exists = element != nullptr ? 1 : 0;
    if (element != nullptr) {
        enter(element);
        m_numberOfItems = countItems(element);
    }
    return 1;
}

void XmlDeserializer::endReadMultipleVariables(uint8_t)
{
    leave();
}

// Needs an entered element and returns 0 without one. A missing item is a success with p_exists 0,
// and as with the named form there is then nothing to end.
bool_t XmlDeserializer::beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists)
{
    if (getCurrent("read an item") == nullptr) {
        return 0;
    }
    XmlElement* item = findItem(p_index);
    p_exists = item != nullptr ? 1 : 0;
    if (item != nullptr) {
        enter(item);
    }
    return 1;
}

// Follows the rule of the named form: the item stays entered only if p_typeName is not empty.
bool_t XmlDeserializer::beginReadUnknownSingleVariableItem(uint32_t p_index, String& p_typeName)
{
    if (getCurrent("read an item") == nullptr) {
        return 0;
    }
    XmlElement* item = findItem(p_index);
    if (item == nullptr) {
        p_typeName.clear();
        return 1;
    }
    enter(item);
    readAttribute(item, "struct", p_typeName);
    if (p_typeName.isEmpty()) {
        leave();
    }
    return 1;
}

void XmlDeserializer::endReadSingleVariableItem()
{
    leave();
}

// p_exists becomes 1 even for an item with an empty class name, which is left again at once. The
// caller therefore has to check the class name as well before it calls endReadSingleObjectItem().
bool_t XmlDeserializer::beginReadSingleObjectItem(uint32_t p_index, bool_t& p_exists)
{
    XmlElement* current = getCurrent("read an item");
    if (current == nullptr) {
        return 0;
    }
    // Cleared before the lookup so that a missing item does not show the identity of the previous
    // object.
    m_className.clear();
    m_classGUID.clear();
    const uint32_t count = countItems(current);
    // The count of the surrounding array, taken before the item is entered; it is not the number
    // of items inside the object.
    m_numberOfItems = count;
    XmlElement* item = findItem(p_index);
    p_exists = item != nullptr ? 1 : 0;
    if (item == nullptr) {
        return 1;
    }
    enter(item);
    readObjectIdentity(item);
    // A null object: nothing to read, nothing for the caller to end.
    if (m_className.isEmpty()) {
        leave();
    }
    return 1;
}

void XmlDeserializer::endReadSingleObjectItem()
{
    leave();
}

// Nothing is left to read: the begin calls for objects and arrays have already set
// m_numberOfItems.
bool_t XmlDeserializer::readNumberOfItems()
{
    return 1;
}

bool_t XmlDeserializer::isBinaryFormat()
{
    return 0;
}

bool_t XmlDeserializer::isHeaderPassRequired()
{
    return 0;
}

const String& XmlDeserializer::getFormatName()
{
    static const String s_name("xml");
    return s_name;
}

bool_t XmlDeserializer::hasXmlDeclaration()
{
    return 1;
}

template <typename Codec>
bool_t XmlDeserializer::readValue(const String& p_name, bool_t& p_exists, typename Codec::Value& p_value,
                                  ValueTextConverter<typename Codec::Value> p_converter)
{
    // Attributes of the entered element take precedence over a child element of the same name.
    const WrappedString* attribute = findAttribute(p_name, "read a value");
    // A child whose text holds no token still sets p_exists to 1, while p_value keeps what the
    // caller put there.
    if (attribute == nullptr) {
        // Element form: the first value of the child element's text.
        return m_scope != nullptr ? readFixedValues<Codec>(p_name, p_exists, 1, &p_value, p_converter) : 0;
    }
    const WrappedString& text = *attribute;
    // The converter is tried first, on an unescaped copy. If it declines, the raw text has to pass
    // the name-or-number check before the codec parses it as a plain value.
    if (p_converter != nullptr) {
        String converted;
        converted.assign(text.getData(), text.getLength());
        vek_unescapeXmlText(converted, converted);
        if (p_converter(converted, p_value, 1)) {
            p_exists = 1;
            return 1;
        }
        if (!vek_checkNameOrNumberText(p_name, text.getData(), text.getLength())) {
            return 0;
        }
    }
    const XmlValueStatus status = Codec::read(text.getData(), text.getLength(), p_value);
    if (status != XmlValueStatus::READ) {
        logXmlValueStatus(status, p_name, text.getData(), text.getLength(), Codec::getKindName());
        return 0;
    }
    p_exists = 1;
    return 1;
}

template <typename Codec>
bool_t XmlDeserializer::readTokens(const String& p_name, uint32_t p_count, typename Codec::Value* p_values,
                                   ValueTextConverter<typename Codec::Value> p_converter)
{
    // Relies on the caller having entered the element, since m_current is used without a test.
    XmlTokenCursor tokens(m_current->getText());
    const char* token = nullptr;
    size_t length = 0;
    uint32_t filled = 0;
    // The count is tested first, so tokens beyond p_count are ignored and not validated. With
    // fewer tokens than p_count, the remaining values are not written.
    while (filled < p_count && tokens.next(token, length)) {
        // Shorter than "TRUE": not a Boolean.
        if (std::is_same_v<Codec, XmlBooleanCodec> && length < 4) {
            // A skipped token does not advance filled, so later ones move up: the Boolean text "1
            // TRUE" stores TRUE in p_values[0].
            continue;
        }
        // Checked before the converter runs, so an overlong token is not copied into a String. On
        // this and later failures, the values already stored stay in place.
        if (length > VEK_XML_MAXIMUM_NUMBER_TEXT) {
            logXmlValueStatus(XmlValueStatus::TOO_LONG, p_name, token, length, Codec::getKindName());
            return 0;
        }
        if (p_converter != nullptr) {
            String text;
            text.assign(token, length);
            // Tokens go to the converter as they are, without the unescaping that readValue()
            // applies to attributes.
            if (p_converter(text, p_values[filled], 1)) {
                ++filled;
                continue;
            }
            if (!vek_checkNameOrNumberText(p_name, token, length)) {
                return 0;
            }
        }
        const XmlValueStatus status = Codec::read(token, length, p_values[filled]);
        if (status != XmlValueStatus::READ) {
            logXmlValueStatus(status, p_name, token, length, Codec::getKindName());
            return 0;
        }
        ++filled;
    }
    return 1;
}

template <typename Codec>
bool_t XmlDeserializer::readFixedValues(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                        typename Codec::Value* p_values,
                                        ValueTextConverter<typename Codec::Value> p_converter)
{
    if (!isStreaming("read values")) {
        return 0;
    }
    bool_t found = 0;
    // The return value says nothing here, as it is 1 in both cases; found decides whether an
    // element was entered.
    beginReadMultipleVariables(p_name, found, nullptr);
    if (!found) {
        p_exists = 0;
        return 1;
    }
    bool_t read = 1;
    if (p_count > 0 && p_values == nullptr) {
        VEK_LOG_WARN("Unable to read %u values of %s into a null array", p_count, p_name.getData());
        read = 0;
    } else {
        read = readTokens<Codec>(p_name, p_count, p_values, p_converter);
    }
    // Runs after a failed read too, so that the caller is back in its own scope. The type code has
    // no effect in this format.
    endReadMultipleVariables(Codec::kTypeCode);
    if (read) {
        p_exists = 1;
    }
    return read;
}

template <typename Codec>
bool_t XmlDeserializer::readArrayValues(const String& p_name, bool_t& p_exists,
                                        Array<typename Codec::Value>& p_values,
                                        ValueTextConverter<typename Codec::Value> p_converter)
{
    if (!isStreaming("read values")) {
        return 0;
    }
    bool_t found = 0;
    beginReadMultipleVariables(p_name, found, nullptr);
    if (!found) {
        p_exists = 0;
        return 1;
    }
    // The tokens are walked twice: once to size the array, then again in readTokens(), which
    // starts its own cursor on the same text.
    size_t count = 0;
    {
        XmlTokenCursor tokens(m_current->getText());
        const char* token = nullptr;
        size_t length = 0;
        while (tokens.next(token, length)) {
            ++count;
        }
    }
    bool_t read = 1;
    // readTokens() takes a 32-bit count, so a larger one would be cut off by the cast below.
    if (count > UINT32_MAX) {
        VEK_LOG_WARN("Unable to read %llu values of %s", static_cast<unsigned long long>(count), p_name.getData());
        read = 0;
    } else if (count == 0) {
        // An element without tokens empties the array and still counts as existing.
        p_values.clear();
    } else if (!p_values.resize(count) || p_values.getSize() != count) {
        VEK_LOG_WARN("Unable to read %llu values of %s, the array cannot take them",
                     static_cast<unsigned long long>(count), p_name.getData());
        read = 0;
    } else {
        // Skipped tokens leave zeros.
        typename Codec::Value* values = p_values.getData();
        // The count includes tokens that readTokens() skips. For the Boolean text "1 TRUE" the
        // array has two values, TRUE followed by a zero at the end.
        for (size_t index = 0; index < count; ++index) {
            values[index] = typename Codec::Value();
        }
        read = readTokens<Codec>(p_name, static_cast<uint32_t>(count), values, p_converter);
    }
    endReadMultipleVariables(Codec::kTypeCode);
    if (read) {
        p_exists = 1;
    }
    return read;
}

// Needs an entered element. Values past the last piece are left as they were.
void XmlDeserializer::readPieces(uint32_t p_count, String* p_values, ValueTextConverter<String> p_converter)
{
    XmlPieceCursor pieces(m_current->getText());
    const char* piece = nullptr;
    size_t length = 0;
    for (uint32_t index = 0; index < p_count && pieces.next(piece, length); ++index) {
        String& value = p_values[index];
        value.assign(piece, length);
        vek_unescapeXmlText(value, value);
        if (p_converter != nullptr) {
            // Converts in place, and the result is ignored: a converter that declines does not
            // make the read fail.
            p_converter(value, value, 1);
        }
    }
}

// The fixed-width kinds differ only in their codec.
#define VEK_XML_READ_VALUES(p_kind, p_type, p_code, p_word)                                                       \
    bool_t XmlDeserializer::readSingle##p_kind##Variable(const String& p_name, bool_t& p_exists, p_type& p_value, \
                                                         ValueTextConverter<p_type> p_converter)                  \
    {                                                                                                             \
        return readValue<Xml##p_kind##Codec>(p_name, p_exists, p_value, p_converter);                             \
    }                                                                                                             \
    bool_t XmlDeserializer::readMultiple##p_kind##Variables(const String& p_name, bool_t& p_exists,               \
                                                            uint32_t p_count, p_type* p_values,                   \
                                                            ValueTextConverter<p_type> p_converter)               \
    {                                                                                                             \
        return readFixedValues<Xml##p_kind##Codec>(p_name, p_exists, p_count, p_values, p_converter);             \
    }                                                                                                             \
    bool_t XmlDeserializer::readMultiple##p_kind##Variables(const String& p_name, bool_t& p_exists,               \
                                                            Array<p_type>& p_values,                              \
                                                            ValueTextConverter<p_type> p_converter)               \
    {                                                                                                             \
        return readArrayValues<Xml##p_kind##Codec>(p_name, p_exists, p_values, p_converter);                      \
    }

// Generates a single, a counted and an array reader per listed type, each bound to the codec named
// after its kind.
VEK_SERIALIZER_FIXED_WIDTH_TYPES(VEK_XML_READ_VALUES)

#undef VEK_XML_READ_VALUES

// An absent string leaves the value as it was, like every other kind.
bool_t XmlDeserializer::readSingleStringVariable(const String& p_name, bool_t& p_exists, String& p_value,
                                                 ValueTextConverter<String> p_converter)
{
    const WrappedString* attribute = findAttribute(p_name, "read a value");
    // Without an attribute the element form is tried, which needs a scope. findAttribute() has
    // already logged the warning for this case.
    if (attribute == nullptr && m_scope == nullptr) {
        return 0;
    }
    if (attribute != nullptr) {
        String text;
        text.assign(attribute->getData(), attribute->getLength());
        vek_unescapeXmlText(text, text);
        // The converter writes straight into p_value; the unescaped text is stored if there is
        // none or it declines.
        if (p_converter == nullptr || !p_converter(text, p_value, 1)) {
            p_value = text;
        }
        p_exists = 1;
        return 1;
    }
    // A string in element form may be split into several quoted pieces, one per line: "ab" and
    // "cd" become ab, a line break and cd. The converter has by then been applied to each piece
    // and not to the joined string. An element without pieces gives an empty string with p_exists
    // 1.
    Array<String> pieces;
    bool_t found = 0;
    if (!readMultipleStringVariables(p_name, found, pieces, p_converter)) {
        return 0;
    }
    if (!found) {
        p_exists = 0;
        return 1;
    }
    p_value.clear();
    for (size_t index = 0; index < pieces.getSize(); ++index) {
        if (index > 0) {
            p_value.pushBackAsciiCharacter('\n');
        }
        p_value += pieces.getData()[index];
    }
    p_exists = 1;
    return 1;
}

bool_t XmlDeserializer::readMultipleStringVariables(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                                    String* p_values, ValueTextConverter<String> p_converter)
{
    if (!isStreaming("read values")) {
        return 0;
    }
    bool_t found = 0;
    beginReadMultipleVariables(p_name, found, nullptr);
    if (!found) {
        p_exists = 0;
        return 1;
    }
    bool_t read = 1;
    // A null destination is accepted together with a count of 0, which merely tests whether the
    // element exists.
    if (p_count > 0 && p_values == nullptr) {
        VEK_LOG_WARN("Unable to read %u values of %s into a null array", p_count, p_name.getData());
        read = 0;
    } else {
        readPieces(p_count, p_values, p_converter);
    }
    endReadMultipleVariables(VEK_RAW_TYPE_STRING);
    if (read) {
        p_exists = 1;
    }
    return read;
}

bool_t XmlDeserializer::readMultipleStringVariables(const String& p_name, bool_t& p_exists, Array<String>& p_values,
                                                    ValueTextConverter<String> p_converter)
{
    if (!isStreaming("read values")) {
        return 0;
    }
    bool_t found = 0;
    beginReadMultipleVariables(p_name, found, nullptr);
    if (!found) {
        p_exists = 0;
        return 1;
    }
    // Counted with the same cursor that readPieces() uses, so an unterminated last piece is left
    // out of both passes.
    size_t count = 0;
    {
        XmlPieceCursor pieces(m_current->getText());
        const char* piece = nullptr;
        size_t length = 0;
        while (pieces.next(piece, length)) {
            ++count;
        }
    }
    bool_t read = 1;
    if (count > UINT32_MAX) {
        VEK_LOG_WARN("Unable to read %llu values of %s", static_cast<unsigned long long>(count), p_name.getData());
        read = 0;
    } else if (count == 0) {
        p_values.clear();
    } else if (!p_values.resize(count) || p_values.getSize() != count) {
        VEK_LOG_WARN("Unable to read %llu values of %s, the array cannot take them",
                     static_cast<unsigned long long>(count), p_name.getData());
        read = 0;
    } else {
        // No zero fill is needed as in readArrayValues(): no piece is skipped, so each string of
        // the resized array is assigned.
        readPieces(static_cast<uint32_t>(count), p_values.getData(), p_converter);
    }
    endReadMultipleVariables(VEK_RAW_TYPE_STRING);
    if (read) {
        p_exists = 1;
    }
    return read;
}

}  // namespace vek
