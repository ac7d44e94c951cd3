// Checks the XML and JSON parser targets share: every view lies inside the
// input, and parsing arbitrary bytes gives a tree whose diagnostics point
// into the input and which a clone of the parser parses again the same.
#ifndef VEK_FUZZ_TREE_CHECKS_H
#define VEK_FUZZ_TREE_CHECKS_H

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_basics.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"
#include "vek_core/documents/vek_xml_json_diagnostic.h"

namespace vek_fuzz {

// The bytes as a String (a length of 0 would mean "up to the NUL").
inline vek::String stringOf(const char* p_data, size_t p_length)
{
    return p_length != 0 ? vek::String(p_data, p_length) : vek::String();
}

struct Range {
    const char* m_begin;
    const char* m_end;
};

inline void checkView(const vek::WrappedString& p_view, const Range& p_input)
{
    if (p_view.getLength() == 0) {
        return;
    }
    check(p_view.getData() >= p_input.m_begin);
    check(p_view.getLength() <= static_cast<size_t>(p_input.m_end - p_view.getData()));
}

// Parses the bytes in place with a Parser; p_walk checks a tree (element,
// parent, input, depth, shape text) and returns its element count.
template <typename Parser, typename Element>
void parseBytes(const uint8_t* p_data, size_t p_size,
                size_t (*p_walk)(const Element*, const Element*, const Range&, uint32_t, std::string&))
{
    // The fuzzer's own buffer, so that a read past its end is caught.
    vek::Array<unsigned char>* input = new vek::Array<unsigned char>();
    input->attachExternal(const_cast<uint8_t*>(p_data), p_size);
    const char* begin = reinterpret_cast<const char*>(p_data);
    Range range{begin, begin + p_size};

    Parser* parser = new Parser();
    parser->setData(input);
    bool_t parsed = parser->parse();
    const vek::List<vek::ParserLogMessage*>& messages = parser->getLogMessages();
    bool tooDeep = false;
    for (auto it = messages.begin(); it != messages.end(); ++it) {
        check((*it)->m_type == vek::ParserLogMessage::VEK_PARSER_LOG_ERROR);
        check((*it)->m_start.m_current >= range.m_begin && (*it)->m_start.m_current <= range.m_end);
        tooDeep = tooDeep || (*it)->m_code == VEK_TEXT_ERROR_TOO_DEEP;
    }
    check((parsed == 0) == tooDeep);
    check(messages.getSize() <= 1);
    Element* root = parser->getRootElement();
    check(root != nullptr);
    std::string shape;
    size_t count = p_walk(root, nullptr, range, 0, shape);
    check(count <= p_size + 1);

    // A second parse of the same bytes, by a clone, gives the same tree.
    Parser* clone = dynamic_cast<Parser*>(parser->clone());
    parser->release();
    check(clone != nullptr && clone->getRootElement() == nullptr);
    check(clone->parse() == parsed);
    std::string again;
    check(p_walk(clone->getRootElement(), nullptr, range, 0, again) == count);
    check(again == shape);
    clone->release();
    input->release();
}

}  // namespace vek_fuzz

#endif
