// Outside checks: documents written by XmlWriter and JsonWriter (and by
// RapidJSON), and XML files that Debian packages install, are parsed by
// pugixml and RapidJSON and by the framework's parsers, and the trees are
// compared where the formats agree.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_common/text/vek_text_escaping.h"
#include "vek_core/documents/vek_json_parser.h"
#include "vek_core/documents/vek_json_writer.h"
#include "vek_core/documents/vek_xml_parser.h"
#include "vek_core/documents/vek_xml_writer.h"

namespace test_xml_json_outside {

using namespace vek;

namespace {

// Callers pass views that may hold a null pointer, which std::string must not be given, so an
// empty literal stands in. This presumes that a null pointer comes with length 0.
std::string text(const WrappedString& p_view)
{
    return std::string(p_view.getData() != nullptr ? p_view.getData() : "", p_view.getLength());
}

// Goes through the framework's own unescaping, so a comparison against pugixml's decoded value
// covers both the parser and vek_unescapeXmlText. The size is passed along, so the input doesn't
// end early at a zero byte.
std::string unescapeXml(const std::string& p_text)
{
    String out;
    vek_unescapeXmlText(String(p_text.c_str(), p_text.size()), out);
    return std::string(out.getData(), out.getLength());
}

std::string unescapeJson(const std::string& p_text)
{
    String out;
    vek_unescapeJsonText(String(p_text.c_str(), p_text.size()), out);
    return std::string(out.getData(), out.getLength());
}

std::string trim(const std::string& p_text)
{
    // The npos check has to come first: for text of white space alone both searches give npos and
    // the length below would be meaningless. For " ab " first is 1 and the last hit is 2, so 2
    // characters are kept.
    size_t first = p_text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::string();
    }
    return p_text.substr(first, p_text.find_last_not_of(" \t\r\n") - first + 1);
}

// Empty text counts as blank too, which makeXmlText relies on when it has drawn no pieces at all.
bool isBlankText(const std::string& p_text)
{
    return trim(p_text).empty();
}

// Deterministic pseudo-random numbers.
class Random {
public:
    // The multiplication spreads small neighbouring seeds over all 64 bits and wraps by the rules
    // of unsigned arithmetic. A seed fixes the whole sequence, so the seed in a failure's trace is
    // enough to rebuild the same document.
    explicit Random(uint64_t p_seed) : m_state(p_seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next()
    {
        // A linear congruential step modulo 2 to the 64th. The low bits of such a generator repeat
        // after short periods, so only the upper 31 bits are handed out.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(m_state >> 33);
    }
    // p_count must not be 0. The results run from 0 to p_count - 1.
    uint32_t below(uint32_t p_count) { return next() % p_count; }
    // The table's size is deduced from the argument, so entries can be added without touching the
    // callers. Doing so changes what each seed generates, because the divisor in below() changes.
    template <size_t N>
    const char* pick(const char* const (&p_items)[N])
    {
        return p_items[below(N)];
    }

private:
    uint64_t m_state;
};

// The caller holds the reference to the new array and gives it up with release(); the tests do
// that after they have released the parser that reads it.
Array<unsigned char>* makeArray(const std::string& p_text)
{
    Array<unsigned char>* array = new Array<unsigned char>();
    array->pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
    return array;
}

// Copies the bytes, so the array may be released as soon as this returns.
std::string toString(Array<unsigned char>* p_array)
{
    return std::string(reinterpret_cast<const char*>(p_array->getData()), p_array->getSize());
}

// --- XML ---------------------------------------------------------------

struct XmlModel {
    std::string name;
    // In the order of writing, which compareXml checks again after parsing. makeXmlModel keeps the
    // names within one element distinct.
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    // Text and children exclude each other: makeXmlModel fills at most one of them, and writeXml
    // ignores the text of a node that has children.
    std::vector<XmlModel> children;
};

// Element names go to the writer without escaping, so each entry has to be a valid XML name as it
// stands, including the one with a two-byte UTF-8 letter.
const char* const kXmlNames[] = {"a", "item", "node", "value", "x1", "long-name", "n.s", "n\xc3\xa9", "b_2"};
// Markup characters show whether escaping and unescaping agree; the last piece already spells out
// an entity, so decoding twice would give a different text than decoding once. No piece holds a
// carriage return, which pugixml's default parsing would turn into a line feed.
const char* const kXmlPieces[] = {"plain", " ", "&", "<", ">", "\"", "'", "/", "?", "=", "\xc3\xa9",
                                  "\xe2\x82\xac", "12.5", "tab\tin", "\xf0\x9f\x98\x80", "a&amp;b"};

// Joins 0 to 4 random pieces. With p_nonBlank, a result of blanks or nothing gets a "t" at the
// end, so two blank pieces become "  t"; pugixml would otherwise drop the run and leave no text to
// compare.
std::string makeXmlText(Random& p_random, bool p_nonBlank)
{
    std::string out;
    uint32_t count = p_random.below(5);
    for (uint32_t i = 0; i < count; ++i) {
        out += p_random.pick(kXmlPieces);
    }
    if (p_nonBlank && isBlankText(out)) {
        out += "t";
    }
    return out;
}

// Builds a random subtree from the top down. The order of the draws is part of the result: an
// added or moved draw changes all that follows for the same seed.
XmlModel makeXmlModel(Random& p_random, uint32_t p_depth)
{
    XmlModel node;
    node.name = p_random.pick(kXmlNames);
    uint32_t attributeCount = p_random.below(4);
    for (uint32_t i = 0; i < attributeCount; ++i) {
        // The letter taken from the index keeps names distinct even if the same base is picked
        // twice: "kaitem" and then "kbitem". A repeated attribute name would not be well-formed
        // XML.
        std::string name = std::string("k") + static_cast<char>('a' + i) + p_random.pick(kXmlNames);
        // pugixml turns white space in attribute values into blanks.
        std::string value = makeXmlText(p_random, false);
        for (char& c : value) {
            c = c == '\t' ? ' ' : c;
        }
        node.attributes.emplace_back(name, value);
    }
    // Kind 0 is text, 1 an empty element, 2 and 3 are elements with children. From depth 6 on only
    // 0 and 1 can be drawn, which ends the recursion.
    uint32_t kind = p_depth >= 6 ? p_random.below(2) : p_random.below(4);
    if (kind == 0) {
        node.text = makeXmlText(p_random, true);
    } else if (kind >= 2) {
        uint32_t childCount = 1 + p_random.below(6);
        for (uint32_t i = 0; i < childCount; ++i) {
            node.children.push_back(makeXmlModel(p_random, p_depth + 1));
        }
    }
    return node;
}

// Writes the node and its subtree depth first, so each child is closed before its parent. Element
// text is escaped here before writeText, while attribute values are handed to writeAttribute
// unescaped.
void writeXml(XmlWriter& p_writer, const XmlModel& p_node)
{
    p_writer.beginElement(String(p_node.name.c_str()), 0);
    for (const auto& attribute : p_node.attributes) {
        EXPECT_TRUE(p_writer.writeAttribute(String(attribute.first.c_str()), String(attribute.second.c_str())));
    }
    if (!p_node.children.empty()) {
        for (const XmlModel& child : p_node.children) {
            writeXml(p_writer, child);
        }
        p_writer.endElement(1);
    } else if (!p_node.text.empty()) {
        String escaped;
        vek_escapeXmlText(String(p_node.text.c_str()), escaped);
        p_writer.writeText(escaped, 0);
        p_writer.endElement(0);
    } else {
        p_writer.endElement(0);
    }
}

// The framework's name for a pugixml node: comments and document types are
// elements named by their opening.
std::string frameworkName(const pugi::xml_node& p_node)
{
    // The document node takes the default branch with pugixml's empty name, so compareXml expects
    // the framework's root element to have an empty name as well.
    switch (p_node.type()) {
        case pugi::node_comment:
            return "!--";
        case pugi::node_doctype:
            return "!DOCTYPE";
        default:
            return p_node.name();
    }
}

// Text and CDATA nodes are left out because the framework keeps them as the text of the enclosing
// element, not as nodes; compareXml reads them separately.
bool isCompared(const pugi::xml_node& p_node)
{
    switch (p_node.type()) {
        case pugi::node_element:
        case pugi::node_declaration:
        case pugi::node_comment:
        case pugi::node_doctype:
            return true;
        default:
            return false;
    }
}

// The nodes compareXml visits under p_node, p_node included.
int countCompared(const pugi::xml_node& p_node)
{
    // Starts at 1 for p_node itself, as compareXml counts on entry. A document with a declaration
    // and one root element that has two empty children gives 1 + 1 + 1 + 2 = 5.
    int count = 1;
    for (pugi::xml_node child : p_node.children()) {
        count += isCompared(child) ? countCompared(child) : 0;
    }
    return count;
}

// Compares one pugixml node with one framework element: name, attributes in
// order (the framework's unescaped), children grouped by name in order of
// first appearance, comments and document types (when pugixml keeps them)
// with their text, and the text of elements without element children. The
// framework keeps the last run of text that is not empty; pugixml drops
// runs of white space alone.
void compareXml(const pugi::xml_node& p_node, const XmlElement* p_element, int& p_compared)
{
    // The count goes through a reference because ASSERT macros need a function that returns void.
    // A failed ASSERT leaves only this call; the caller goes on with the next sibling.
    ++p_compared;
    ASSERT_EQ(frameworkName(p_node), text(p_element->getName()));
    // Traces pile up through the recursion, so a failure message lists the names from the root
    // down to the node at fault.
    SCOPED_TRACE(frameworkName(p_node));
    EXPECT_EQ(p_node.type() == pugi::node_declaration, p_element->isDeclaration() != 0);
    EXPECT_FALSE(p_element->isEndTag());
    if (p_node.type() == pugi::node_comment || p_node.type() == pugi::node_doctype) {
        // pugixml keeps a document type from its name on.
        std::string body = text(p_element->getText());
        EXPECT_EQ(std::string(p_node.value()), p_node.type() == pugi::node_comment ? body : trim(body));
        EXPECT_TRUE(p_element->getAttributes().isEmpty());
        EXPECT_TRUE(p_element->getNodes() == nullptr || p_element->getNodes()->isEmpty());
        return;
    }

    // Both attribute lists are walked in step. The ASSERT in the loop stops before the end
    // iterator is read when the framework has too few attributes; the count after the loop catches
    // the case where it has too many.
    const XmlElement::AttributeMap& attributes = p_element->getAttributes();
    XmlElement::AttributeMap::const_iterator it = attributes.begin();
    size_t attributeCount = 0;
    for (pugi::xml_attribute attribute : p_node.attributes()) {
        ASSERT_NE(it, attributes.end());
        EXPECT_EQ(std::string(attribute.name()), text(it->m_first));
        // pugixml has already decoded its value, while the framework hands out the raw text, so
        // only the framework's side is unescaped.
        EXPECT_EQ(std::string(attribute.value()), unescapeXml(text(it->m_second)));
        ++it;
        ++attributeCount;
    }
    EXPECT_EQ(attributeCount, attributes.getSize());

    // names and groups run in parallel: groups[i] holds the children called names[i]. Children b,
    // c, b give the names b, c and groups of 2 and 1, the same shape as the framework's node map.
    std::vector<std::string> names;
    std::vector<std::vector<pugi::xml_node>> groups;
    bool elementChildren = false;
    std::string lastText;
    for (pugi::xml_node child : p_node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Overwrites instead of appending, to match the framework: in an element with "x", a
            // comment and then "y", the text is "y".
            lastText = child.value();
        }
        if (!isCompared(child)) {
            continue;
        }
        // Comments and document types don't count here, so an element whose only child nodes are
        // comments still has its text compared.
        elementChildren = elementChildren || child.type() == pugi::node_element || child.type() == pugi::node_declaration;
        std::string name = frameworkName(child);
        size_t index = 0;
        while (index < names.size() && names[index] != name) {
            ++index;
        }
        if (index == names.size()) {
            names.push_back(name);
            groups.emplace_back();
        }
        groups[index].push_back(child);
    }
    // Only an element without element children has text that both sides keep alike. Blank
    // framework text is taken as empty because pugixml drops such runs. For the document node,
    // declarations and elements with element children, the framework's text must be blank.
    if (p_node.type() == pugi::node_element && !elementChildren) {
        std::string ownText = text(p_element->getText());
        EXPECT_EQ(lastText, isBlankText(ownText) ? std::string() : unescapeXml(ownText));
    } else {
        EXPECT_TRUE(isBlankText(text(p_element->getText())));
    }
    XmlElement::Node::NodeMap* nodes = p_element->getNodes();
    // Without compared children the framework may have no map or an empty one; both pass. The
    // return keeps the null map away from the checks below.
    if (names.empty()) {
        EXPECT_TRUE(nodes == nullptr || nodes->isEmpty());
        return;
    }
    ASSERT_NE(nodes, nullptr);
    // count() has to equal the number of distinct names, and the size of an entry's m_values the
    // number of children sharing its name. Both are asserted before the loops use them as bounds
    // for names and groups.
    ASSERT_EQ(nodes->count(), names.size());
    size_t group = 0;
    for (XmlElement::Node::NodeMap::iterator entry = nodes->begin(); entry != nodes->end(); ++entry, ++group) {
        EXPECT_EQ(text(entry->m_key), names[group]);
        ASSERT_EQ(entry->m_values.getSize(), groups[group].size());
        for (size_t i = 0; i < groups[group].size(); ++i) {
            // Children are paired by their position within the group. The cast relies on the XML
            // parser creating XmlElement objects for all nodes in the map.
            compareXml(groups[group][i], static_cast<XmlElement*>(entry->m_values.getData()[i]), p_compared);
        }
    }
}

// --- JSON --------------------------------------------------------------

const char* const kJsonNames[] = {"a", "name", "value", "x", "long_member", "n\xc3\xa9", "k-2", "with blank"};
// Quotes, backslashes and control characters need escaping; brackets, commas and colons inside a
// string must not be taken for structure by the parsers or by splitScalars.
const char* const kJsonPieces[] = {"plain", " ", "\"", "\\", "/", "\t", "\b", "\f", "\r", "\n", "{", "}",
                                   "[", "]", ",", ":", "\xc3\xa9", "\xf0\x9f\x98\x80", "true"};
// The mix reaches both the integer and the floating-point branches of compareJsonScalar.
// 9007199254740993 is an integer that a double can't hold exactly, so a detour through double
// would show as a wrong last digit.
const char* const kJsonNumbers[] = {"0", "-1", "42", "9007199254740993", "-9223372036854775807", "12.5",
                                    "-0.001", "1e10", "3.25e-7", "6.02214076E23", "1.7976931348623157e308"};

std::string makeJsonString(Random& p_random)
{
    std::string out;
    uint32_t count = p_random.below(5);
    for (uint32_t i = 0; i < count; ++i) {
        out += p_random.pick(kJsonPieces);
    }
    return out;
}

// Gives a complete JSON string token. The outer quotes are added after escaping, or they would be
// escaped as well.
std::string quoteJson(const std::string& p_text)
{
    String escaped;
    vek_escapeJsonText(String(p_text.c_str(), p_text.size()), escaped);
    return "\"" + std::string(escaped.getData(), escaped.getLength()) + "\"";
}

// A scalar as JSON text: a quoted string (without line feeds), a number, a
// Boolean or null.
std::string makeJsonScalar(Random& p_random, bool p_allowLineFeeds, std::string* p_rawString)
{
    switch (p_random.below(4)) {
        case 0: {
            std::string value = makeJsonString(p_random);
            if (!p_allowLineFeeds) {
                for (char& c : value) {
                    c = c == '\n' ? 'n' : c;
                }
            }
            // Set for strings only and left alone for other scalars. The caller therefore has to
            // look at the returned text, which starts with a quote only for a string, before it
            // uses the raw value.
            if (p_rawString != nullptr) {
                *p_rawString = value;
            }
            return quoteJson(value);
        }
        case 1:
            return p_random.pick(kJsonNumbers);
        case 2:
            return p_random.below(2) ? "true" : "false";
        default:
            return "null";
    }
}

// Declared ahead because members can hold arrays and arrays can hold objects with members.
void writeJsonMembers(JsonWriter& p_writer, Random& p_random, uint32_t p_depth);

void writeJsonArray(JsonWriter& p_writer, Random& p_random, const String& p_name, uint32_t p_depth)
{
    p_writer.beginElement(p_name, 1);
    uint32_t count = p_random.below(4);
    // Drawn once for the whole array, so its items are all objects, all arrays or all lines of
    // scalars. compareJsonArray depends on this, as it has no case for scalars next to objects.
    // From depth 5 on only scalars are written, which ends the recursion.
    uint32_t kind = p_depth >= 5 ? 2 : p_random.below(3);
    for (uint32_t i = 0; i < count; ++i) {
        if (kind == 0) {
            p_writer.beginElement("item", 0);
            writeJsonMembers(p_writer, p_random, p_depth + 1);
            p_writer.endElement(0);
        } else if (kind == 1) {
            writeJsonArray(p_writer, p_random, "item", p_depth + 1);
        } else {
            // A line of values, as the serializer writes arrays of values.
            std::string line;
            // The limit is drawn anew before each pass. The first pass always runs, a second
            // follows in about two of three cases, a third in one of three after that, and a
            // fourth can't happen, so a line holds 1 to 3 scalars.
            for (uint32_t j = 0; j < 1 + p_random.below(3); ++j) {
                line += (line.empty() ? "" : ", ") + makeJsonScalar(p_random, false, nullptr);
            }
            p_writer.writeRaw("\n");
            p_writer.writeText("", 1);
            // The comma goes after each line but the last. The lines "1, 2" and "3" are written as
            // "1, 2, " and "3" and read as one array of three; a comma at the end would make
            // RapidJSON reject the document.
            p_writer.writeRaw(String(((i + 1 < count) ? line + ", " : line).c_str()));
        }
    }
    p_writer.endElement(1);
}

void writeJsonMembers(JsonWriter& p_writer, Random& p_random, uint32_t p_depth)
{
    uint32_t count = p_random.below(6);
    for (uint32_t i = 0; i < count; ++i) {
        // The leading letter, a to f, keeps names distinct within one object; the comparison finds
        // members by name and counts them, so duplicates would break it.
        String name(String::format("%c%s", 'a' + i, p_random.pick(kJsonNames)));
        // 0 to 2 are scalars, 3 an object and 4 an array. From depth 5 on only scalars are left.
        uint32_t kind = p_depth >= 5 ? 0 : p_random.below(5);
        if (kind <= 2) {
            std::string raw;
            std::string scalar = makeJsonScalar(p_random, true, &raw);
            bool isString = scalar[0] == '"';
            // A string is passed raw, without quotes or escapes, and with the flag after it set to
            // 0; numbers, Booleans and null are passed as their literal text with the flag set to
            // 1.
            String value(isString ? raw.c_str() : scalar.c_str(), isString ? raw.size() : scalar.size());
            bool_t newLine = p_random.below(2);
            // writeValue may turn down the member when newLine is 0; the second call with 1 has to
            // succeed. This relies on a refused call writing nothing, or the member would appear
            // twice.
            if (!p_writer.writeValue(name, value, !isString, newLine)) {
                EXPECT_TRUE(p_writer.writeValue(name, value, !isString, 1));
            }
        } else if (kind == 3) {
            p_writer.beginElement(name, 0);
            writeJsonMembers(p_writer, p_random, p_depth + 1);
            p_writer.endElement(0);
        } else {
            writeJsonArray(p_writer, p_random, name, p_depth + 1);
        }
    }
}

// The scalars of an array's value text: split at commas outside strings.
std::vector<std::string> splitScalars(const std::string& p_text)
{
    std::vector<std::string> pieces;
    std::string current;
    bool inString = false;
    bool escaped = false;
    for (char c : p_text) {
        // Tested before the character is added, so separating commas don't end up in a piece. The
        // text 1, "a,\"b", null gives three pieces: the first comma inside the quotes is kept, and
        // the backslash stops the next quote from closing the string.
        if (c == ',' && !inString) {
            pieces.push_back(trim(current));
            current.clear();
            continue;
        }
        current += c;
        if (escaped) {
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == '"') {
            inString = !inString;
        }
    }
    // Empty text gives no pieces, which fits an empty array. After a comma the last piece is kept
    // even if empty, so "1," gives two pieces and a stray comma shows up in the caller's size
    // check.
    if (!trim(current).empty() || !pieces.empty()) {
        pieces.push_back(trim(current));
    }
    return pieces;
}

// p_text is the scalar as the framework keeps it; quoted array pieces keep
// their quotes.
void compareJsonScalar(const rapidjson::Value& p_value, const std::string& p_text, bool p_quoted)
{
    if (p_value.IsString()) {
        std::string body = p_text;
        if (p_quoted) {
            // At least two characters are needed, since a lone quote would pass as both front and
            // back.
            ASSERT_GE(body.size(), 2u);
            ASSERT_EQ(body.front(), '"');
            ASSERT_EQ(body.back(), '"');
            body = body.substr(1, body.size() - 2);
        }
        EXPECT_EQ(unescapeJson(body), std::string(p_value.GetString(), p_value.GetStringLength()));
        return;
    }
    std::string value = trim(p_text);
    if (p_value.IsBool()) {
        EXPECT_EQ(value, p_value.GetBool() ? "true" : "false");
    } else if (p_value.IsNull()) {
        // Integers are compared as integers, since a double would round large ones. The signed
        // test comes first, which leaves the unsigned branch for values above the signed range. A
        // number with an exponent, such as 1e10, is a double to RapidJSON and reaches the last
        // branch.
        EXPECT_EQ(value, "null");
    } else if (p_value.IsInt64()) {
        EXPECT_EQ(std::strtoll(value.c_str(), nullptr, 10), p_value.GetInt64()) << value;
    } else if (p_value.IsUint64()) {
        EXPECT_EQ(std::strtoull(value.c_str(), nullptr, 10), p_value.GetUint64()) << value;
    } else {
        ASSERT_TRUE(p_value.IsDouble());
        // Exact equality works because the RapidJSON side was parsed with full precision, which
        // rounds as strtod does.
        EXPECT_EQ(std::strtod(value.c_str(), nullptr), p_value.GetDouble()) << value;
    }
}

void compareJsonObject(const rapidjson::Value& p_object, const JsonElement* p_element, int& p_compared);

void compareJsonArray(const rapidjson::Value& p_array, const JsonElement* p_element, int& p_compared)
{
    ++p_compared;
    // The framework stores the two sorts of array differently: with objects or arrays inside, the
    // entries are items reached by index; with scalars alone there are no items and the whole list
    // is one value text. An empty array takes the second path and yields no pieces.
    bool nested = false;
    for (const rapidjson::Value& item : p_array.GetArray()) {
        nested = nested || item.IsObject() || item.IsArray();
    }
    if (nested) {
        ASSERT_EQ(p_element->getItemCount(), p_array.Size());
        for (uint32_t i = 0; i < p_array.Size(); ++i) {
            const rapidjson::Value& item = p_array[i];
            if (item.IsObject()) {
                compareJsonObject(item, p_element->getItem(i), p_compared);
            } else {
                ASSERT_TRUE(item.IsArray());
                compareJsonArray(item, p_element->getItem(i), p_compared);
            }
        }
        return;
    }
    EXPECT_EQ(p_element->getItemCount(), 0u);
    std::vector<std::string> pieces = splitScalars(text(p_element->getValue()));
    // Asserted, not just expected, because the loop below indexes pieces by RapidJSON's size.
    ASSERT_EQ(pieces.size(), p_array.Size()) << text(p_element->getValue());
    for (uint32_t i = 0; i < p_array.Size(); ++i) {
        compareJsonScalar(p_array[i], pieces[i], true);
    }
}

void compareJsonObject(const rapidjson::Value& p_object, const JsonElement* p_element, int& p_compared)
{
    ++p_compared;
    // compareJsonArray hands on the result of getItem without a check, so a missing item is caught
    // here.
    ASSERT_NE(p_element, nullptr);
    size_t scalarCount = 0;
    size_t nestedCount = 0;
    for (const auto& member : p_object.GetObject()) {
        WrappedString name(member.name.GetString(), member.name.GetStringLength());
        SCOPED_TRACE(member.name.GetString());
        // Objects and arrays are child nodes in the framework, other values are attributes. Both
        // are looked up with RapidJSON's decoded name, which works as the generated names contain
        // nothing that needs escaping.
        if (member.value.IsObject() || member.value.IsArray()) {
            ++nestedCount;
            const JsonElement* child = static_cast<const JsonElement*>(p_element->findNode(name));
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->getName(), name);
            EXPECT_EQ(child->getParent(), p_element);
            if (member.value.IsObject()) {
                compareJsonObject(member.value, child, p_compared);
            } else {
                compareJsonArray(member.value, child, p_compared);
            }
        } else {
            ++scalarCount;
            JsonElement::AttributeMap::const_iterator it = p_element->getAttributes().find(name);
            ASSERT_NE(it, p_element->getAttributes().end());
            compareJsonScalar(member.value, text(it->m_second), false);
        }
    }
    // The loop only proves that RapidJSON's members exist in the framework's tree. The two counts
    // show that the framework has nothing beyond them; a missing node map counts as 0.
    EXPECT_EQ(p_element->getAttributes().getSize(), scalarCount);
    size_t childCount = p_element->getNodes() != nullptr ? p_element->getNodes()->getSize() : 0;
    EXPECT_EQ(childCount, nestedCount);
}

// A random standard JSON value for RapidJSON's own writer.
void makeRapidValue(rapidjson::Value& p_value, Random& p_random, rapidjson::Document::AllocatorType& p_allocator,
                    uint32_t p_depth, bool p_object)
{
    if (p_object) {
        p_value.SetObject();
        uint32_t count = p_random.below(5);
        for (uint32_t i = 0; i < count; ++i) {
            std::string name = std::string(1, static_cast<char>('a' + i)) + p_random.pick(kJsonNames);
            // With an allocator the key copies the characters, which is needed because name ends
            // with this pass. AddMember then moves key and member into the object.
            rapidjson::Value key(name.c_str(), p_allocator);
            rapidjson::Value member;
            makeRapidValue(member, p_random, p_allocator, p_depth + 1, false);
            p_value.AddMember(key, member, p_allocator);
        }
        return;
    }
    // 0 and 1 are scalars, 2 an object at the same depth, 3 an array. An object's members are made
    // one level deeper, so the recursion ends once depth 5 leaves only scalars.
    uint32_t kind = p_depth >= 5 ? 0 : p_random.below(4);
    if (kind == 2) {
        makeRapidValue(p_value, p_random, p_allocator, p_depth, true);
    } else if (kind == 3) {
        p_value.SetArray();
        uint32_t count = p_random.below(4);
        // Decided once per array, because compareJsonArray can't handle scalars mixed with
        // objects.
        bool objects = p_random.below(2);
        for (uint32_t i = 0; i < count; ++i) {
            rapidjson::Value item;
            if (objects) {
                makeRapidValue(item, p_random, p_allocator, p_depth + 1, true);
            } else {
                // Any depth from 5 up forces a scalar, and 99 does so wherever the array stands.
                makeRapidValue(item, p_random, p_allocator, 99, false);
            }
            p_value.PushBack(item, p_allocator);
        }
    } else {
        std::string scalar = makeJsonScalar(p_random, true, nullptr);
        // Parsing the text gives the value its proper type. The temporary document owns its
        // memory, so the value is copied into p_allocator before the document goes away.
        rapidjson::Document parsed;
        parsed.Parse<rapidjson::kParseFullPrecisionFlag>(scalar.c_str());
        p_value.CopyFrom(parsed, p_allocator);
    }
}

}  // namespace

TEST(XmlOutsideTest, WrittenDocumentsParseToTheSameTreeAsWithPugixml)
{
    int compared = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Random random(seed);
        Array<unsigned char>* output = new Array<unsigned char>();
        XmlWriter* writer = new XmlWriter();
        writer->setData(output);
        // The declaration is written as an element named xml, with 1 passed to both beginElement
        // and endElement; compareXml later checks that both parsers see it as a declaration.
        writer->beginElement("xml", 1);
        writer->writeAttribute("version", "1.0");
        writer->writeAttribute("encoding", "utf-8");
        writer->endElement(1);
        // Gives 1 to 3 top-level elements, such as 3 for seed 2. pugixml accepts several, so the
        // top level is compared as a list as well.
        uint32_t topCount = 1 + static_cast<uint32_t>(seed % 3);
        for (uint32_t i = 0; i < topCount; ++i) {
            writeXml(*writer, makeXmlModel(random, 0));
        }
        writer->release();
        // Read after the writer has been released; the test's own reference keeps the array alive
        // until the release below.
        std::string document = toString(output);
        output->release();

        pugi::xml_document pugiDocument;
        // The default options drop the declaration, which the framework keeps, so it has to be
        // asked for or the children of the two roots would differ.
        pugi::xml_parse_result result = pugiDocument.load_buffer(document.data(), document.size(),
                                                                 pugi::parse_default | pugi::parse_declaration);
        ASSERT_TRUE(result) << result.description() << "\n" << document;

        XmlParser* parser = new XmlParser();
        Array<unsigned char>* input = makeArray(document);
        parser->setData(input);
        ASSERT_TRUE(parser->parse());
        EXPECT_EQ(parser->getLogMessages().getSize(), 0u);
        compareXml(pugiDocument, parser->getRootElement(), compared);
        parser->release();
        input->release();
    }
    // Guards against a pass on nearly empty trees, for example after a change to the generator.
    EXPECT_GT(compared, 500);
}

TEST(XmlOutsideTest, HandWrittenDocumentsWhereTheFormatsAgree)
{
    // The second document returns to v after w, which checks grouping: v gets three nodes and w
    // one, with v first.
    const char* const documents[] = {
        ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n\t<display mode=\"window\" width=\"1280\" "
         "height=\"720\"/>\n\t<volume music=\"0.5\" effects=\"1\" voice=\"0.75\" />\n</settings>\n"),
        "<r a=\"&lt;&amp;&gt;&quot;&apos;\"><v>x &amp; y</v><v>2</v><w>\xc3\xa9\xe2\x82\xac</w><v/></r>",
        "<a><b><c><d>deep</d></c></b><b k=\"v/w?x=y\"/></a>",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        pugi::xml_document pugiDocument;
        ASSERT_TRUE(pugiDocument.load_string(document, pugi::parse_default | pugi::parse_declaration));
        XmlParser* parser = new XmlParser();
        Array<unsigned char>* input = makeArray(document);
        parser->setData(input);
        ASSERT_TRUE(parser->parse());
        int compared = 0;
        compareXml(pugiDocument, parser->getRootElement(), compared);
        // The smallest tree is the first one, with 5 nodes: document, declaration, settings,
        // display and volume.
        EXPECT_GT(compared, 3);
        parser->release();
        input->release();
    }
}

// XML files that Debian packages install (scripts/install_dependencies.sh
// installs the packages): configuration with document types, internal
// subsets, hundreds of comments and entities.
struct InstalledDocument {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores, as GoogleTest demands.
    const char* m_testName;
    const char* m_path;
    // Used only in the message for a missing file.
    const char* m_package;
};

// GoogleTest finds this by argument-dependent lookup and shows the path as the parameter; without
// it the struct would be printed as raw bytes.
void PrintTo(const InstalledDocument& p_document, std::ostream* p_out)
{
    *p_out << p_document.m_path;
}

class XmlInstalledDocumentTest : public testing::TestWithParam<InstalledDocument> {};

TEST_P(XmlInstalledDocumentTest, ParsesToTheSameTreeAsWithPugixml)
{
    const InstalledDocument& installed = GetParam();
    std::ifstream file(installed.m_path, std::ios::binary);
    // A missing file fails the test instead of skipping it, so the packages have to be installed
    // wherever the test runs.
    ASSERT_TRUE(file.good()) << installed.m_path << " is missing; the Debian package " << installed.m_package
                             << " installs it (scripts/install_dependencies.sh)";
    std::ostringstream content;
    content << file.rdbuf();
    std::string document = content.str();
    ASSERT_FALSE(document.empty()) << installed.m_path;

    pugi::xml_document pugiDocument;
    // Comments and document types are requested as well, since these files contain them and the
    // framework keeps them as elements.
    pugi::xml_parse_result result =
        pugiDocument.load_buffer(document.data(), document.size(),
                                 pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_doctype);
    ASSERT_TRUE(result) << result.description();

    XmlParser* parser = new XmlParser();
    Array<unsigned char>* input = makeArray(document);
    parser->setData(input);
    // Kept instead of asserted, so the parser's messages can be collected first and shown with the
    // failure.
    bool_t parsed = parser->parse();
    std::string messages;
    for (const ParserLogMessage* message : parser->getLogMessages()) {
        // Line and column are counted from 0 in the message and shown from 1.
        messages += std::to_string(message->m_start.m_line + 1) + ":" + std::to_string(message->m_start.m_column + 1) +
                    ": " + message->m_text.getData() + "\n";
    }
    EXPECT_TRUE(parsed) << messages;
    // A message fails the test even when the parser accepts the document.
    EXPECT_EQ(messages, "");
    if (parsed) {
        int compared = 0;
        compareXml(pugiDocument, parser->getRootElement(), compared);
        // countCompared walks pugixml's tree alone, so equal numbers show that the comparison
        // reached each node and left no subtree early.
        EXPECT_EQ(compared, countCompared(pugiDocument));
    }
    parser->release();
    input->release();
}

INSTANTIATE_TEST_SUITE_P(
    Debian, XmlInstalledDocumentTest,
    testing::Values(InstalledDocument{"XkbEvdev", "/usr/share/X11/xkb/rules/evdev.xml", "xkb-data"},
                    InstalledDocument{"XkbBase", "/usr/share/X11/xkb/rules/base.xml", "xkb-data"},
                    InstalledDocument{"MimeFreedesktop", "/usr/share/mime/packages/freedesktop.org.xml",
                                      "shared-mime-info"},
                    InstalledDocument{"FontsConf", "/etc/fonts/fonts.conf", "fontconfig-config"},
                    InstalledDocument{"FontconfigLangNormalize",
                                      "/usr/share/fontconfig/conf.avail/35-lang-normalize.conf", "fontconfig-config"},
                    InstalledDocument{"FontconfigGeneric", "/usr/share/fontconfig/conf.avail/45-generic.conf",
                                      "fontconfig-config"},
                    InstalledDocument{"FontconfigNonLatin", "/usr/share/fontconfig/conf.avail/65-nonlatin.conf",
                                      "fontconfig-config"}),
    [](const testing::TestParamInfo<InstalledDocument>& p_info) { return std::string(p_info.param.m_testName); });

TEST(JsonOutsideTest, WrittenDocumentsParseToTheSameTreeAsWithRapidJson)
{
    int compared = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        Random random(seed);
        Array<unsigned char>* output = new Array<unsigned char>();
        JsonWriter* writer = new JsonWriter();
        writer->setData(output);
        uint32_t topCount = 1 + static_cast<uint32_t>(seed % 3);
        for (uint32_t i = 0; i < topCount; ++i) {
            writer->beginElement(String::format("top%u", i), 0);
            writeJsonMembers(*writer, random, 0);
            writer->endElement(0);
        }
        writer->release();
        std::string document = toString(output);
        output->release();

        // The framework's document is an object's body without its braces.
        rapidjson::Document rapid;
        // The added brace shifts the error offset below: offset 10 is byte 9 of the printed
        // document.
        rapid.Parse<rapidjson::kParseFullPrecisionFlag>(("{" + document + "}").c_str());
        ASSERT_FALSE(rapid.HasParseError()) << rapid.GetErrorOffset() << "\n" << document;

        JsonParser* parser = new JsonParser();
        Array<unsigned char>* input = makeArray(document);
        parser->setData(input);
        ASSERT_TRUE(parser->parse());
        EXPECT_EQ(parser->getLogMessages().getSize(), 0u);
        compareJsonObject(rapid, parser->getRootElement(), compared);
        parser->release();
        input->release();
    }
    EXPECT_GT(compared, 300);
}

TEST(JsonOutsideTest, RapidJsonsCompactTextParsesToTheSameTree)
{
    int compared = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        // The offset gives this test other sequences than the test above, which uses seeds 1 to
        // 30.
        Random random(seed + 1000);
        rapidjson::Document source;
        // The root has to be an object, as compareJsonObject starts there.
        makeRapidValue(source, random, source.GetAllocator(), 0, true);
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> rapidWriter(buffer);
        // This text includes the outer braces, unlike JsonWriter's documents, so the parser has to
        // accept both forms.
        source.Accept(rapidWriter);
        std::string document(buffer.GetString(), buffer.GetSize());

        JsonParser* parser = new JsonParser();
        Array<unsigned char>* input = makeArray(document);
        parser->setData(input);
        ASSERT_TRUE(parser->parse());
        // Compared with the source values themselves, not with a second parse of the text;
        // RapidJSON's writer prints doubles with enough digits for strtod to return the same
        // number.
        compareJsonObject(source, parser->getRootElement(), compared);
        parser->release();
        input->release();
    }
    EXPECT_GT(compared, 50);
}

}  // namespace test_xml_json_outside
