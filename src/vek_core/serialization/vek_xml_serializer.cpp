/*
 * Writes variables, lists and objects as XML elements or attributes through a writer that begin
 * creates and that end, clear or the destructor releases. The writer pointer is the state kept
 * here: null means not streaming, and write calls that need it then warn and return 0. Scopes go
 * through openElement and closeElement, single numbers and Booleans through writeValue, and lists
 * of them through writeValues, with a codec turning each value into text. Strings have their own
 * methods because they are written as quoted text. The output has to be fetched with getData and
 * getDataSize before end, since both give nothing once the writer is dropped.
 */
#include "vek_core/serialization/vek_xml_serializer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/serialization/vek_serializer_value_types.h"
#include "vek_core/serialization/vek_xml_value_text.h"

#include <cstring>

namespace vek {

namespace {

// The writer takes names and separators as String objects, so these are built once and shared by
// the calls instead of being made for each element.
struct XmlSerializerNames {
    String m_blank{" "};
    String m_lineFeed{"\n"};
    String m_item{"item"};
    String m_struct{"struct"};
    String m_className{"className"};
    String m_classGUID{"classGUID"};
};

const XmlSerializerNames& getXmlSerializerNames()
{
    // Built on the first call, so it does not depend on the order in which other static objects
    // are constructed.
    static const XmlSerializerNames s_names;
    return s_names;
}

// The first line feed of the text, or without one its first carriage return;
// null for a one-line text.
const char* findFirstLineBreak(const String& p_text)
{
    const size_t length = p_text.getLength();
    // The line feed wins even when a carriage return comes earlier: for "a\rb\nc" the result
    // points at index 3, not 1. It points into the text's own buffer, so it holds just as long as
    // that text is unchanged.
    const void* lineFeed = std::memchr(p_text.getData(), '\n', length);
    if (lineFeed != nullptr) {
        return static_cast<const char*>(lineFeed);
    }
    return static_cast<const char*>(std::memchr(p_text.getData(), '\r', length));
}

}  // namespace

XmlSerializer::XmlSerializer() : Serializer(), m_writer(nullptr) {}

XmlSerializer::~XmlSerializer()
{
    // Covers a serializer destroyed in the middle of a stream, where end was not called.
    dropWriter();
}

void XmlSerializer::dropWriter()
{
    // The null test and the reset below make repeated calls harmless: after end, the destructor
    // comes here again and finds nothing to release.
    if (m_writer != nullptr) {
        m_writer->release();
        m_writer = nullptr;
    }
}

void XmlSerializer::clear()
{
    // Abandons a stream in progress without a warning; begin is possible again afterwards.
    dropWriter();
    Serializer::clear();
}

VEK_DEFINE_OBJECT_IDENTITY(XmlSerializer, Serializer, ISerializer, VEK_XML_SERIALIZER_CLASS_GUID)

bool_t XmlSerializer::begin()
{
    // A second begin is refused and the running stream is left as it is, so what has been written
    // so far is kept.
    if (m_writer != nullptr) {
        VEK_LOG_WARN("Unable to begin, the serializer is already streaming");
        return 0;
    }
    m_writer = vek_createObject<IXmlWriter>();
    VEK_ASSERT(m_writer != NULL);
    Array<unsigned char>* bytes = new Array<unsigned char>();
    bytes->setStorageMode(6, 0x20000000);
    m_writer->setData(bytes);
    // The writer holds the array from here on.
    bytes->release();
    return 1;
}

bool_t XmlSerializer::end()
{
    if (m_writer == nullptr) {
        VEK_LOG_WARN("Unable to end, the serializer is not streaming");
        return 0;
    }
    // Going through clear resets the base class along with the writer. Pointers obtained from
    // getData are not to be used after this.
    clear();
    return 1;
}

// Gives the writer, or null after a warning, so callers must test the result. The operation text
// completes the message, as in "Unable to write a value, the serializer is not streaming".
IXmlWriter* XmlSerializer::getWriter(const char* p_operation)
{
    if (m_writer == nullptr) {
        VEK_LOG_WARN("Unable to %s, the serializer is not streaming", p_operation);
    }
    return m_writer;
}

// Begins an element and adds up to two attributes, each given as a name and value pair. A null
// name skips its pair; with a name, the value pointer must not be null.
bool_t XmlSerializer::openElement(const String& p_name, bool_t p_isDeclaration, const String* p_attribute1,
                                  const String* p_value1, const String* p_attribute2, const String* p_value2)
{
    IXmlWriter* writer = getWriter("write an element");
    if (writer == nullptr || !writer->beginElement(p_name, p_isDeclaration)) {
        return 0;
    }
    // Empty values leave the attribute out. A null object is thus an element without "className",
    // which is how the reader recognises a null item.
    if (p_attribute1 != nullptr && !p_value1->isEmpty() && !writer->writeAttribute(*p_attribute1, *p_value1)) {
        return 0;
    }
    if (p_attribute2 != nullptr && !p_value2->isEmpty() && !writer->writeAttribute(*p_attribute2, *p_value2)) {
        return 0;
    }
    return 1;
}

// Passes 1 to endElement, as the strings with line breaks do; values kept on one line pass 0.
// Without a writer it does nothing and, unlike getWriter, logs nothing.
void XmlSerializer::closeElement()
{
    if (m_writer != nullptr) {
        m_writer->endElement(1);
    }
}

bool_t XmlSerializer::beginWriteHeader()
{
    return 1;
}

void XmlSerializer::endWriteHeader() {}

// Answers 0, unlike the other header calls that return a result: no header structure is opened in
// this format, and isHeaderPassRequired tells callers that no header pass is needed.
bool_t XmlSerializer::beginWriteHeaderStructure(const String&)
{
    return 0;
}

void XmlSerializer::endWriteHeaderStructure() {}

bool_t XmlSerializer::writeHeaderSingleVariable(const String&, uint8_t, uint8_t, const String&)
{
    return 1;
}

bool_t XmlSerializer::beginWriteSingleVariable(const String& p_name, bool_t p_isDeclaration)
{
    return openElement(p_name, p_isDeclaration, nullptr, nullptr, nullptr, nullptr);
}

// The type name goes into the "struct" attribute, where the reader looks for it. With an empty
// name the attribute is left out, and the reader then leaves the element again at once.
bool_t XmlSerializer::beginWriteUnknownSingleVariable(const String& p_name, const String& p_typeName,
                                                      bool_t p_isDeclaration)
{
    return openElement(p_name, p_isDeclaration, &getXmlSerializerNames().m_struct, &p_typeName, nullptr, nullptr);
}

void XmlSerializer::endWriteSingleVariable()
{
    closeElement();
}

bool_t XmlSerializer::beginWriteSingleObject(const String& p_name, const String& p_className,
                                             const String& p_classGUID)
{
    const XmlSerializerNames& names = getXmlSerializerNames();
    return openElement(p_name, 0, &names.m_className, &p_className, &names.m_classGUID, &p_classGUID);
}

void XmlSerializer::endWriteSingleObject()
{
    closeElement();
}

// Count and type code are not written: the reader finds the number of values by counting those in
// the element's text.
bool_t XmlSerializer::beginWriteMultipleVariables(const String& p_name, uint32_t, uint8_t)
{
    return openElement(p_name, 0, nullptr, nullptr, nullptr, nullptr);
}

void XmlSerializer::endWriteMultipleVariables()
{
    closeElement();
}

// The index is not written either. The reader finds an item by its position among the "item"
// children, so items must be written in ascending order without gaps.
bool_t XmlSerializer::beginWriteSingleVariableItem(uint32_t)
{
    return openElement(getXmlSerializerNames().m_item, 0, nullptr, nullptr, nullptr, nullptr);
}

bool_t XmlSerializer::beginWriteUnknownSingleVariableItem(uint32_t, const String& p_typeName)
{
    const XmlSerializerNames& names = getXmlSerializerNames();
    return openElement(names.m_item, 0, &names.m_struct, &p_typeName, nullptr, nullptr);
}

void XmlSerializer::endWriteSingleVariableItem()
{
    closeElement();
}

bool_t XmlSerializer::beginWriteSingleObjectItem(uint32_t, const String& p_className, const String& p_classGUID)
{
    const XmlSerializerNames& names = getXmlSerializerNames();
    return openElement(names.m_item, 0, &names.m_className, &p_className, &names.m_classGUID, &p_classGUID);
}

void XmlSerializer::endWriteSingleObjectItem()
{
    closeElement();
}

// Succeeds without output, because the reader counts the "item" children itself.
bool_t XmlSerializer::writeNumberOfItems(const uint32_t&)
{
    return 1;
}

const uint8_t* XmlSerializer::getData()
{
    // The bytes stay in the writer's array and are not copied here. Null before begin and after
    // end, where getDataSize gives 0.
    Array<unsigned char>* bytes = m_writer != nullptr ? m_writer->getData(0) : nullptr;
    return bytes != nullptr ? bytes->getData() : nullptr;
}

size_t XmlSerializer::getDataSize()
{
    Array<unsigned char>* bytes = m_writer != nullptr ? m_writer->getData(0) : nullptr;
    return bytes != nullptr ? bytes->getSize() : 0;
}

bool_t XmlSerializer::isBinaryFormat()
{
    return 0;
}

bool_t XmlSerializer::isHeaderPassRequired()
{
    return 0;
}

const String& XmlSerializer::getFormatName()
{
    static const String s_name("xml");
    return s_name;
}

bool_t XmlSerializer::hasXmlDeclaration()
{
    return 1;
}

// Writes one number or Boolean: the text is made first, from the converter or else the codec, and
// is then written as an attribute or as an element of its own.
template <typename Codec>
bool_t XmlSerializer::writeValue(const String& p_name, const typename Codec::Value& p_value, bool_t p_hexadecimal,
                                 bool_t p_asAttribute, ValueTextConverter<typename Codec::Value> p_converter)
{
    IXmlWriter* writer = getWriter("write a value");
    if (writer == nullptr) {
        return 0;
    }
    String text;
    // The converter takes the value by a reference it could change, so it gets a copy, and the
    // codec below still sees the caller's value.
    typename Codec::Value value = p_value;
    if (p_converter == nullptr || !p_converter(text, value, 0)) {
        // A converter that refuses may have left part of a text behind, which would otherwise
        // stand in front of the number.
        text.clear();
        Codec::append(text, p_value, p_hexadecimal);
    }
    // Tested before the writer is touched, so a converter that accepts but gives an empty text
    // fails the call without leaving an empty element.
    if (text.isEmpty()) {
        VEK_LOG_WARN("Value string length is 0, it shouldn't happen.");
        return 0;
    }
    // The attribute goes to the element the caller has begun, so it must be written before that
    // element gets any content.
    if (p_asAttribute) {
        return writer->writeAttribute(p_name, text);
    }
    const XmlSerializerNames& names = getXmlSerializerNames();
    if (!writer->beginElement(p_name, 0)) {
        return 0;
    }
    // Blanks set the value off from the tags: 42 becomes the element text " 42 ". If a step fails,
    // the element is still ended, so later writes do not land inside it.
    if (!writer->writeRaw(names.m_blank) || !writer->writeText(text, 0) || !writer->writeRaw(names.m_blank)) {
        writer->endElement(0);
        return 0;
    }
    return writer->endElement(0);
}

template <typename Codec>
bool_t XmlSerializer::writeValues(const String& p_name, uint32_t p_count, const typename Codec::Value* p_values,
                                  uint32_t p_itemsPerLine, bool_t p_hexadecimal, bool_t p_skipWhenEmpty,
                                  ValueTextConverter<typename Codec::Value> p_converter)
{
    // A null pointer counts as empty whatever the count says, so the loop below can index the
    // values freely.
    const bool_t empty = p_values == nullptr || p_count == 0 ? 1 : 0;
    // Booleans ask for this skip; integers and reals do not. Their empty lists become an element
    // without values, which the reader takes as an existing, empty array. The skip succeeds even
    // when not streaming.
    if (empty && p_skipWhenEmpty) {
        return 1;
    }
    // This call also checks for the writer, which is why m_writer is used below without another
    // test.
    if (!beginWriteMultipleVariables(p_name, p_count, Codec::kTypeCode)) {
        return 0;
    }
    bool_t written = 1;
    if (!empty) {
        const XmlSerializerNames& names = getXmlSerializerNames();
        // 0 or a number beyond the count puts all values on one line. As the count is not 0 here,
        // perLine is at least 1 and the loop advances.
        const uint32_t perLine = p_itemsPerLine == 0 || p_itemsPerLine >= p_count ? p_count : p_itemsPerLine;
        written = m_writer->writeRaw(names.m_lineFeed);
        String line;
        String named;
        for (uint32_t first = 0; written && first < p_count; first += perLine) {
            if (first > 0) {
                written = m_writer->writeRaw(names.m_lineFeed);
            }
            line.clear();
            // With 5 values and 2 per line, first is 0, 2 and 4. In the last round 5 - 4 = 1 is
            // less than 2, so last becomes 5 and the line holds one value.
            const uint32_t last = p_count - first < perLine ? p_count : first + perLine;
            for (uint32_t index = first; index < last; ++index) {
                // The converter's name when it has one, else the number.
                typename Codec::Value value = p_values[index];
                named.clear();
                // An accepted but empty name falls back to the number, where writeValue would
                // fail. An empty token would vanish among the blanks, and the reader would move
                // all later values one place forward.
                if (p_converter != nullptr && p_converter(named, value, 0) && !named.isEmpty()) {
                    line += named;
                } else {
                    Codec::append(line, p_values[index], p_hexadecimal);
                }
                line.pushBackAsciiCharacter(' ');
            }
            written = written && m_writer->writeText(line, 1);
        }
    }
    // Runs after a failed write too, so the element does not stay open; the failure is reported
    // through the result.
    endWriteMultipleVariables();
    return written;
}

// The fixed-width kinds differ only in their codec.
#define VEK_XML_WRITE_INTEGER(p_kind, p_type, p_code, p_word)                                              \
    bool_t XmlSerializer::writeSingle##p_kind##Variable(const String& p_name, const p_type& p_value,       \
                                                        bool_t p_hexadecimal, bool_t p_asAttribute,        \
                                                        ValueTextConverter<p_type> p_converter)            \
    {                                                                                                      \
        return writeValue<Xml##p_kind##Codec>(p_name, p_value, p_hexadecimal, p_asAttribute, p_converter); \
    }
// Booleans and reals have no hexadecimal form, so their methods lack that parameter and pass 0.
// The code and word parameters are unused but must be there, because the type lists supply four
// arguments.
#define VEK_XML_WRITE_VALUE(p_kind, p_type, p_code, p_word)                                                           \
    bool_t XmlSerializer::writeSingle##p_kind##Variable(const String& p_name, const p_type& p_value,                  \
                                                        bool_t p_asAttribute, ValueTextConverter<p_type> p_converter) \
    {                                                                                                                 \
        return writeValue<Xml##p_kind##Codec>(p_name, p_value, 0, p_asAttribute, p_converter);                        \
    }

// Each list expands to one method per kind. A kind added to a list therefore also needs a codec
// named after it.
VEK_SERIALIZER_BOOLEAN_TYPE(VEK_XML_WRITE_VALUE)
VEK_SERIALIZER_INTEGER_TYPES(VEK_XML_WRITE_INTEGER)
VEK_SERIALIZER_REAL_TYPES(VEK_XML_WRITE_VALUE)

#undef VEK_XML_WRITE_VALUE
#undef VEK_XML_WRITE_INTEGER

bool_t XmlSerializer::writeSingleStringVariable(const String& p_name, const String& p_value, bool_t p_asAttribute,
                                                ValueTextConverter<String> p_converter)
{
    IXmlWriter* writer = getWriter("write a value");
    if (writer == nullptr) {
        return 0;
    }
    String converted;
    // Points at the caller's string until a converter accepts, so a refused conversion writes the
    // original text. Unlike writeValue, an empty text is no failure here.
    const String* text = &p_value;
    if (p_converter != nullptr) {
        String value(p_value);
        if (p_converter(converted, value, 0)) {
            text = &converted;
        }
    }
    if (p_asAttribute) {
        return writer->writeAttribute(p_name, *text);
    }
    const XmlSerializerNames& names = getXmlSerializerNames();
    if (!writer->beginElement(p_name, 0)) {
        return 0;
    }
    const char* lineBreak = findFirstLineBreak(*text);
    bool_t written = 0;
    if (lineBreak == nullptr) {
        written = writer->writeRaw(names.m_blank) && writer->writeQuotedText(*text, 0, nullptr) &&
                  writer->writeRaw(names.m_blank);
        // endElement stands first so that it runs even when writing failed; the other way round,
        // the short circuit would leave the element open.
        return writer->endElement(0) && written;
    }
    // A text with line breaks starts on a line of its own, and the break already found is handed
    // to the writer. The reader joins several quoted pieces with line feeds.
    written = writer->writeRaw(names.m_lineFeed) && writer->writeQuotedText(*text, 1, lineBreak);
    return writer->endElement(1) && written;
}

// Passes 1 for skipping, so an empty list leaves no element. The reader then reports the member as
// absent and leaves its target untouched, rather than emptying it as for numbers.
bool_t XmlSerializer::writeMultipleBooleanVariables(const String& p_name, uint32_t p_count, const bool_t* p_values,
                                                    uint32_t p_itemsPerLine, ValueTextConverter<bool_t> p_converter)
{
    return writeValues<XmlBooleanCodec>(p_name, p_count, p_values, p_itemsPerLine, 0, 1, p_converter);
}

#define VEK_XML_WRITE_INTEGERS(p_kind, p_type, p_code, p_word)                                                  \
    bool_t XmlSerializer::writeMultiple##p_kind##Variables(const String& p_name, uint32_t p_count,              \
                                                           const p_type* p_values, uint32_t p_itemsPerLine,     \
                                                           bool_t p_hexadecimal,                                \
                                                           ValueTextConverter<p_type> p_converter)              \
    {                                                                                                           \
        return writeValues<Xml##p_kind##Codec>(p_name, p_count, p_values, p_itemsPerLine, p_hexadecimal, 0,     \
                                               p_converter);                                                    \
    }
#define VEK_XML_WRITE_REALS(p_kind, p_type, p_code, p_word)                                                     \
    bool_t XmlSerializer::writeMultiple##p_kind##Variables(const String& p_name, uint32_t p_count,              \
                                                           const p_type* p_values, uint32_t p_itemsPerLine,     \
                                                           ValueTextConverter<p_type> p_converter)              \
    {                                                                                                           \
        return writeValues<Xml##p_kind##Codec>(p_name, p_count, p_values, p_itemsPerLine, 0, 0, p_converter);   \
    }

VEK_SERIALIZER_INTEGER_TYPES(VEK_XML_WRITE_INTEGERS)
VEK_SERIALIZER_REAL_TYPES(VEK_XML_WRITE_REALS)

#undef VEK_XML_WRITE_REALS
#undef VEK_XML_WRITE_INTEGERS

bool_t XmlSerializer::writeMultipleStringVariables(const String& p_name, uint32_t p_count, const String* p_values,
                                                   uint32_t p_itemsPerLine, ValueTextConverter<String> p_converter)
{
    // An empty list writes no element, as with Booleans, and succeeds even when not streaming.
    if (p_values == nullptr || p_count == 0) {
        return 1;
    }
    if (!beginWriteMultipleVariables(p_name, p_count, VEK_RAW_TYPE_STRING)) {
        return 0;
    }
    const XmlSerializerNames& names = getXmlSerializerNames();
    const uint32_t perLine = p_itemsPerLine == 0 || p_itemsPerLine >= p_count ? p_count : p_itemsPerLine;
    bool_t written = 1;
    String converted;
    for (uint32_t index = 0; written && index < p_count; ++index) {
        const String* text = &p_values[index];
        if (p_converter != nullptr) {
            String value(p_values[index]);
            // The buffer is shared by all rounds, so the previous string's conversion must be
            // removed before the converter is asked again.
            converted.clear();
            if (p_converter(converted, value, 0)) {
                text = &converted;
            }
        }
        // With 5 strings and 2 per line, indexes 0, 2 and 4 start a new line, while 1 and 3 follow
        // after a blank. No line break position is passed, unlike for a single string: the reader
        // takes each quoted piece as one value, so a string has to stay in one piece.
        if (index % perLine == 0) {
            written = m_writer->writeRaw(names.m_lineFeed) && m_writer->writeQuotedText(*text, 1, nullptr);
        } else {
            written = m_writer->writeRaw(names.m_blank) && m_writer->writeQuotedText(*text, 0, nullptr);
        }
    }
    endWriteMultipleVariables();
    return written;
}

// Nothing is written for a null object, so this call alone leaves no trace in the output.
bool_t XmlSerializer::writeNullSingleObject()
{
    return 1;
}

bool_t XmlSerializer::writeEmptyValue()
{
    return 1;
}

}  // namespace vek
