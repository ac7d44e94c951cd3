// JSON parser on arbitrary bytes: every text of the tree views bytes inside
// the input, nesting stays within the limit, items are parented by their
// array, diagnostics point into the input, and a second parse gives the
// same tree. A document written by the JSON writer from the same bytes
// parses back to the names and values it was written from.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_tree_checks.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_text_escaping.h"
#include "vek_core/documents/vek_json_parser.h"
#include "vek_core/documents/vek_json_writer.h"

namespace {

using namespace vek_fuzz;

// Walks the tree; returns the number of elements.
size_t walk(const vek::JsonElement* p_element, const vek::JsonElement* p_parent, const Range& p_input,
            uint32_t p_depth, std::string& p_shape)
{
    // The depth rises by one for each step down to a member or an item, so this check also bounds
    // the recursion of the walk itself.
    check(p_depth <= vek::JsonParser::VEK_JSON_MAX_DEPTH + 1);
    check(p_element->getParent() == p_parent);
    checkView(p_element->getName(), p_input);
    checkView(p_element->getValue(), p_input);
    // The shape records lengths and brackets, not the texts. An element with a 3-byte name, no
    // value, one 2-byte attribute and no member map gives "3:0a2[]".
    p_shape += std::to_string(p_element->getName().getLength()) + ":" +
               std::to_string(p_element->getValue().getLength());
    const vek::JsonElement::AttributeMap& attributes = p_element->getAttributes();
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        checkView(it->m_first, p_input);
        checkView(it->m_second, p_input);
        p_shape += "a" + std::to_string(it->m_second.getLength());
    }
    // The count starts at one for the element itself, and each recursive call adds its whole
    // subtree.
    size_t count = 1;
    vek::JsonElement::Node::NodeMap* nodes = p_element->getNodes();
    // An element without members may have no map at all, so the pointer is tested before the loop;
    // the round brackets then appear in the shape only where a map exists.
    if (nodes != nullptr) {
        p_shape += "(";
        for (auto entry = nodes->begin(); entry != nodes->end(); ++entry) {
            const vek::JsonElement* child = static_cast<const vek::JsonElement*>(entry->m_second);
            check(child != nullptr);
            // The map key and the child's own name have to agree, or a lookup by name would hand
            // out an element that calls itself something else.
            check(child->getName() == entry->m_first);
            count += walk(child, p_element, p_input, p_depth + 1, p_shape);
        }
        p_shape += ")";
    }
    p_shape += "[";
    for (uint32_t i = 0; i < p_element->getItemCount(); ++i) {
        const vek::JsonElement* item = p_element->getItem(i);
        check(item != nullptr);
        count += walk(item, p_element, p_input, p_depth + 1, p_shape);
    }
    // One index past the last item must give null, not a read beyond the items.
    check(p_element->getItem(static_cast<uint32_t>(p_element->getItemCount())) == nullptr);
    p_shape += "]";
    return count;
}

// Any bytes but line feeds and invalid UTF-8 (dropped), so that the value is
// written as one string and the parser reads the document to its end.
std::string textFrom(const uint8_t*& p_data, const uint8_t* p_end, size_t p_maxLength)
{
    // The read position is a reference, so successive calls consume successive stretches of the
    // input, and once it is used up they return empty text. A 0xFF byte ends the text and is
    // consumed with it.
    std::string out;
    while (p_data < p_end && out.size() < p_maxLength) {
        uint8_t byte = *p_data++;
        if (byte == 0xFF) {
            break;
        }
        if (byte < 0x80 && byte != '\n') {
            out += static_cast<char>(byte);
        } else if (byte >= 0x80) {
            // A high byte becomes a valid three-byte UTF-8 sequence that keeps its low six bits:
            // 0xC5 turns into E2 82 85. The length is tested only before appending, so the result
            // can pass the maximum by two bytes, for example 14 bytes for a maximum of 12.
            out += "\xe2\x82";
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

std::string unescape(const vek::WrappedString& p_view)
{
    // The tree's views show the text as it stands in the document, still escaped, so it is copied
    // and unescaped before comparison. The result is built with its length, because a NUL is among
    // the bytes textFrom lets through.
    vek::String text;
    vek_unescapeJsonText(stringOf(p_view.getData(), p_view.getLength()), text);
    return std::string(text.getData(), text.getLength());
}

// One element of the written document: a member name and its values.
struct Written {
    std::string m_name;
    std::vector<std::string> m_values;
    // Set when the element also holds a "list" array next to its values.
    bool m_nested;
};

void roundTrip(const uint8_t* p_data, size_t p_size)
{
    const uint8_t* at = p_data;
    const uint8_t* end = p_data + p_size;
    std::vector<Written> elements;
    while (at < end && elements.size() < 32) {
        Written element;
        // The low two bits give the number of values and bit 2 the nested array: 6 means two
        // values and an array.
        uint8_t shape = *at++;
        // The index after the last "#" keeps names distinct even when their texts are equal or
        // empty. The tree's members are counted against the elements below, which duplicate names
        // would upset.
        element.m_name = textFrom(at, end, 12) + "#" + std::to_string(elements.size());
        element.m_nested = (shape & 4) != 0;
        uint32_t valueCount = shape % 4;
        for (uint32_t i = 0; i < valueCount; ++i) {
            element.m_values.push_back(textFrom(at, end, 40));
        }
        elements.push_back(element);
    }

    // The writer fills this array and the parser then reads it. It is released last, since the
    // tree's names and values are views into its bytes.
    vek::Array<unsigned char>* output = new vek::Array<unsigned char>();
    vek::JsonWriter* writer = new vek::JsonWriter();
    writer->setData(output);
    for (size_t e = 0; e < elements.size(); ++e) {
        const Written& element = elements[e];
        vek::String name(element.m_name.data(), element.m_name.size());
        check(writer->beginElement(name, 0) == 1);
        for (size_t i = 0; i < element.m_values.size(); ++i) {
            vek::String value(element.m_values[i].data(), element.m_values[i].size());
            // The last argument alternates over elements and values so that both settings get
            // written; the value read back must be the same either way.
            check(writer->writeValue(vek::String::format("v%zu", i), value, 0, (e + i) % 2) == 1);
        }
        if (element.m_nested) {
            // An array of one object that holds the first value again.
            check(writer->beginElement(vek::String("list"), 1) == 1);
            check(writer->beginElement(vek::String("item"), 0) == 1);
            if (!element.m_values.empty()) {
                vek::String value(element.m_values[0].data(), element.m_values[0].size());
                check(writer->writeValue(vek::String("v"), value, 0, 1) == 1);
            }
            // Elements are closed innermost first, each with the flag it was opened with: 0 for
            // the object, 1 for the array.
            check(writer->endElement(0) == 1);
            check(writer->endElement(1) == 1);
        }
        check(writer->endElement(0) == 1);
    }
    writer->release();

    vek::JsonParser* parser = new vek::JsonParser();
    parser->setData(output);
    check(parser->parse() == 1);
    check(parser->getLogMessages().isEmpty());
    vek::JsonElement* root = parser->getRootElement();
    vek::JsonElement::Node::NodeMap* nodes = root->getNodes();
    // A document without elements must leave the root with no member map, not with an empty one.
    check(elements.empty() ? nodes == nullptr : nodes != nullptr && nodes->getSize() == elements.size());
    for (const Written& element : elements) {
        // Names come back escaped, as written between the quotes.
        vek::String escapedName;
        vek_escapeJsonText(vek::String(element.m_name.data(), element.m_name.size()), escapedName);
        const vek::JsonElement* child = static_cast<const vek::JsonElement*>(
            root->findNode(vek::WrappedString(escapedName.getData(), escapedName.getLength())));
        check(child != nullptr);
        check(unescape(child->getName()) == element.m_name);
        // Values come back as attributes while the nested array is a node, so "list" does not add
        // to this count.
        check(child->getAttributes().getSize() == element.m_values.size());
        for (size_t i = 0; i < element.m_values.size(); ++i) {
            vek::String valueName = vek::String::format("v%zu", i);
            auto it = child->getAttributes().find(vek::WrappedString(valueName.getData(), valueName.getLength()));
            check(it != child->getAttributes().end());
            check(unescape(it->m_second) == element.m_values[i]);
        }
        const vek::JsonElement* list = static_cast<const vek::JsonElement*>(child->findNode(vek::WrappedString("list")));
        check((list != nullptr) == element.m_nested);
        if (list != nullptr) {
            check(list->getItemCount() == 1);
            const vek::JsonElement* item = list->getItem(0);
            check(item->getParent() == list);
            // An element without values still writes its nested object, which must come back as
            // one item with no attributes.
            check(item->getAttributes().getSize() == (element.m_values.empty() ? 0u : 1u));
            if (!element.m_values.empty()) {
                check(unescape(item->getAttributes().begin()->m_second) == element.m_values[0]);
            }
        }
    }
    parser->release();
    output->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietLog s_quiet;
    // The same bytes serve twice: first as a JSON text in their own right, then as the recipe for
    // a document that roundTrip writes and reads back.
    parseBytes<vek::JsonParser>(p_data, p_size, walk);
    roundTrip(p_data, p_size);
    return 0;
}
