// XML parser on arbitrary bytes: every text of the tree views bytes inside
// the input, nesting stays within the limit, diagnostics point into the
// input, and a second parse gives the same tree. A document written by the
// XML writer from the same bytes parses back to the names, attribute values
// and texts it was written from.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_tree_checks.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_text_escaping.h"
#include "vek_core/documents/vek_xml_parser.h"
#include "vek_core/documents/vek_xml_writer.h"

namespace {

using namespace vek_fuzz;

// Walks the tree; returns the number of elements.
size_t walk(const vek::XmlElement* p_element, const vek::XmlElement* p_parent, const Range& p_input, uint32_t p_depth,
            std::string& p_shape)
{
    // Each recursive step adds one to p_depth, so this bounds the recursion as well as the
    // nesting, with one level allowed beyond the parser's own limit.
    check(p_depth <= vek::XmlParser::VEK_XML_MAX_DEPTH + 1);
    check(p_element->getParent() == p_parent);
    checkView(p_element->getName(), p_input);
    checkView(p_element->getText(), p_input);
    // The shape records lengths and flags, not the bytes themselves: a one-byte name with three
    // bytes of text and both flags zero adds "1:3:00".
    p_shape += std::to_string(p_element->getName().getLength()) + ":" +
               std::to_string(p_element->getText().getLength()) + ":" +
               std::to_string(p_element->isDeclaration()) + std::to_string(p_element->isEndTag());
    const vek::XmlElement::AttributeMap& attributes = p_element->getAttributes();
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        checkView(it->m_first, p_input);
        checkView(it->m_second, p_input);
        p_shape += "a" + std::to_string(it->m_second.getLength());
    }
    size_t count = 1;
    vek::XmlElement::Node::NodeMap* nodes = p_element->getNodes();
    // A null map ends the branch without parentheses, while a map that exists but has no entries
    // still adds "()", so the shape tells the two apart.
    if (nodes == nullptr) {
        return count;
    }
    p_shape += "(";
    for (auto entry = nodes->begin(); entry != nodes->end(); ++entry) {
        checkView(entry->m_key, p_input);
        // Siblings of the same name share one entry, so they are visited together, and each must
        // carry the name it is filed under.
        for (size_t i = 0; i < entry->m_values.getSize(); ++i) {
            const vek::XmlElement* child = static_cast<const vek::XmlElement*>(entry->m_values.getData()[i]);
            check(child != nullptr);
            check(child->getName() == entry->m_key);
            count += walk(child, p_element, p_input, p_depth + 1, p_shape);
        }
    }
    p_shape += ")";
    return count;
}

// Printable ASCII and valid UTF-8 taken from the bytes (others dropped), so
// that the written document is one the parser reads to its end.
std::string textFrom(const uint8_t*& p_data, const uint8_t* p_end, size_t p_maxLength)
{
    std::string out;
    // The length is tested before a byte is handled, and a high byte adds two, so a text can end
    // one over the maximum: 39 bytes plus a pair gives 41 for a limit of 40.
    while (p_data < p_end && out.size() < p_maxLength) {
        uint8_t byte = *p_data++;
        // The 0xFF is consumed as a separator. Because p_data is a reference, the caller's next
        // text starts just after it.
        if (byte == 0xFF) {
            break;
        }
        if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
        } else if (byte == '\t' || byte == '\n') {
            out += static_cast<char>(byte);
        } else if (byte >= 0x80) {
            // Only the low six bits survive, so the result is always a valid two-byte sequence
            // from U+00C0 to U+00FF: 0xE9 becomes C3 A9.
            out += "\xc3";
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

// What one element was written from. Attribute names are not kept, as they follow from the
// position in m_values: k0, k1, k2.
struct Written {
    std::string m_name;
    std::vector<std::string> m_values;
    std::string m_text;
};

// Builds the expected elements from the bytes, writes them under one root, then parses the result
// and compares. The bytes 01 41 FF 42 give element e0 with k0 set to "A" and the text "B".
void roundTrip(const uint8_t* p_data, size_t p_size)
{
    const uint8_t* at = p_data;
    const uint8_t* end = p_data + p_size;
    std::vector<Written> elements;
    while (at < end && elements.size() < 64) {
        Written element;
        // The running number makes each name unique, so the later lookup with index 0 finds
        // exactly this element.
        element.m_name = "e" + std::to_string(elements.size());
        uint32_t attributeCount = *at++ % 4;
        // Input that runs out here leaves the remaining values and the text empty, and they are
        // still written and compared.
        for (uint32_t i = 0; i < attributeCount; ++i) {
            element.m_values.push_back(textFrom(at, end, 40));
        }
        element.m_text = textFrom(at, end, 40);
        elements.push_back(element);
    }

    // Writer and parser both work on this array, so it is released last, after the parser.
    vek::Array<unsigned char>* output = new vek::Array<unsigned char>();
    vek::XmlWriter* writer = new vek::XmlWriter();
    writer->setData(output);
    check(writer->beginElement(vek::String("root"), 0) == 1);
    for (const Written& element : elements) {
        check(writer->beginElement(vek::String(element.m_name.c_str()), 0) == 1);
        for (size_t i = 0; i < element.m_values.size(); ++i) {
            vek::String name = vek::String::format("k%zu", i);
            vek::String value(element.m_values[i].data(), element.m_values[i].size());
            check(writer->writeAttribute(name, value) == 1);
        }
        vek::String escaped;
        // Text is escaped here before writing, whereas attribute values are handed over raw, which
        // leaves their escaping to writeAttribute.
        vek_escapeXmlText(vek::String(element.m_text.data(), element.m_text.size()), escaped);
        check(writer->writeText(escaped, 0) == 1);
        check(writer->endElement(0) == 1);
    }
    check(writer->endElement(1) == 1);
    writer->release();

    vek::XmlParser* parser = new vek::XmlParser();
    parser->setData(output);
    check(parser->parse() == 1);
    check(parser->getLogMessages().isEmpty());
    vek::XmlElement* root = static_cast<vek::XmlElement*>(parser->getRootElement()->findNode(vek::WrappedString("root", 4), 0));
    check(root != nullptr);
    for (const Written& element : elements) {
        vek::String name(element.m_name.c_str());
        const vek::XmlElement* child =
            static_cast<const vek::XmlElement*>(root->findNode(vek::WrappedString(name.getData(), name.getLength()), 0));
        check(child != nullptr);
        const vek::XmlElement::AttributeMap& attributes = child->getAttributes();
        // Equal sizes keep index within m_values in the loop below, which pairs values by
        // iteration order and does not compare the attribute names.
        check(attributes.getSize() == element.m_values.size());
        size_t index = 0;
        for (auto it = attributes.begin(); it != attributes.end(); ++it, ++index) {
            vek::String value;
            vek_unescapeXmlText(stringOf(it->m_second.getData(), it->m_second.getLength()), value);
            check(std::string(value.getData(), value.getLength()) == element.m_values[index]);
        }
        vek::String text;
        // The parsed text is still in escaped form, so it has to be unescaped before it can equal
        // the original.
        vek_unescapeXmlText(stringOf(child->getText().getData(), child->getText().getLength()), text);
        check(std::string(text.getData(), text.getLength()) == element.m_text);
    }
    parser->release();
    output->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    // Being static, this is constructed on the first call and then stays in place for all later
    // inputs.
    static QuietLog s_quiet;
    parseBytes<vek::XmlParser>(p_data, p_size, walk);
    roundTrip(p_data, p_size);
    return 0;
}
