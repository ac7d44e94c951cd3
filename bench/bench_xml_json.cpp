// Parse and write throughput of the XML and JSON parsers and writers on
// documents of about 10 MB, next to pugixml and RapidJSON on the same bytes.
// Three documents: "mixed" (small elements with attributes, short texts),
// "text" (long texts of many lines, escaped, and long attribute values) and
// "deep" (chains of 128 nested elements).
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_text_escaping.h"
#include "vek_core/documents/vek_json_parser.h"
#include "vek_core/documents/vek_json_writer.h"
#include "vek_core/documents/vek_xml_parser.h"
#include "vek_core/documents/vek_xml_writer.h"

using namespace vek;

namespace {

const size_t kTargetSize = 10 * 1024 * 1024;

class Random {
public:
    explicit Random(uint64_t p_seed) : m_state(p_seed) {}
    uint32_t below(uint32_t p_count)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(m_state >> 33) % p_count;
    }

private:
    uint64_t m_state;
};

const char* const kNames[] = {"node", "item", "value", "position", "material", "child", "transform", "mesh"};
const char* const kWords[] = {"alpha", "0.5", "1280", "-3.25", "texture.png", "true", "Lorem ipsum", "x&y",
                              "\xc3\xa9t\xc3\xa9", "a \"quoted\" word", "12345678", "path/to/file"};

enum DocumentKind { MIXED, TEXT, DEEP, DOCUMENT_KINDS };

// A document as the writers get it: elements with attributes (XML) or
// scalar members (JSON), and either text or children. A quoted text goes
// through the writers' escaping, line by line.
struct Node {
    String name;
    std::vector<std::pair<String, String>> attributes;
    String text;
    bool quoted = false;
    std::vector<Node> children;
};

size_t addAttributes(Node& p_node, Random& p_random, uint32_t p_count)
{
    size_t size = 0;
    for (uint32_t i = 0; i < p_count; ++i) {
        String name = String::format("%s%u", kNames[p_random.below(8)], i);
        String value(kWords[p_random.below(12)]);
        size += name.getLength() + value.getLength() + 4;
        p_node.attributes.emplace_back(name, value);
    }
    return size;
}

size_t buildNode(Node& p_node, Random& p_random, uint32_t p_depth)
{
    p_node.name = kNames[p_random.below(8)];
    size_t size = 16 + p_node.name.getLength() * 2;
    size += addAttributes(p_node, p_random, p_random.below(4));
    if (p_depth >= 5 || p_random.below(3) == 0) {
        p_node.text = kWords[p_random.below(12)];
        return size + p_node.text.getLength();
    }
    uint32_t childCount = 1 + p_random.below(5);
    p_node.children.resize(childCount);
    for (Node& child : p_node.children) {
        size += buildNode(child, p_random, p_depth + 1);
    }
    return size;
}

const char* const kProse[] = {"the",        "level",     "loads",   "its",      "meshes",  "and",
                              "textures",   "before",    "play",    "starts;",  "a",       "\"door\"",
                              "opens",      "<slowly>",  "&",       "it's",     "gr\xc3\xbcn", "\xe2\x80\x94",
                              "C:\\maps", "42",        "-0.125",  "quickly,", "while",   "the"};

// A text of p_length bytes or a little more: words, a line feed every 6 to
// 80 words.
String prose(Random& p_random, size_t p_length)
{
    String text;
    uint32_t untilBreak = 6 + p_random.below(75);
    while (text.getLength() < p_length) {
        text += kProse[p_random.below(24)];
        if (--untilBreak == 0) {
            text += "\n";
            untilBreak = 6 + p_random.below(75);
        } else {
            text += " ";
        }
    }
    return text;
}

// Long texts of 1 to 16 KB, two attribute values of up to 300 bytes each.
size_t buildTextNode(Node& p_node, Random& p_random)
{
    p_node.name = kNames[p_random.below(8)];
    size_t size = 16 + p_node.name.getLength() * 2;
    for (uint32_t i = 0; i < 2; ++i) {
        String name = String::format("%s%u", kNames[p_random.below(8)], i);
        String value = prose(p_random, 20 + p_random.below(280));
        size += name.getLength() + value.getLength() + 4;
        p_node.attributes.emplace_back(name, value);
    }
    p_node.text = prose(p_random, 1024 + p_random.below(15 * 1024));
    p_node.quoted = true;
    return size + p_node.text.getLength();
}

const uint32_t kChainDepth = 128;

// A chain of kChainDepth elements, each with up to two attributes and, now
// and then, a leaf with text beside the next link.
size_t buildChain(Node& p_node, Random& p_random, uint32_t p_depth)
{
    p_node.name = kNames[p_random.below(8)];
    size_t size = 16 + p_node.name.getLength() * 2 + 4 * p_depth;
    size += addAttributes(p_node, p_random, p_random.below(3));
    if (p_depth + 1 >= kChainDepth) {
        p_node.text = kWords[p_random.below(12)];
        return size + p_node.text.getLength();
    }
    p_node.children.resize(p_random.below(4) == 0 ? 2 : 1);
    if (p_node.children.size() == 2) {
        Node& leaf = p_node.children[1];
        leaf.name = kNames[p_random.below(8)];
        leaf.text = kWords[p_random.below(12)];
        size += 16 + leaf.name.getLength() * 2 + leaf.text.getLength() + 4 * p_depth;
    }
    return size + buildChain(p_node.children[0], p_random, p_depth + 1);
}

const std::vector<Node>& model(DocumentKind p_kind)
{
    static std::vector<Node> nodes[DOCUMENT_KINDS];
    if (nodes[p_kind].empty()) {
        Random random(42);
        size_t size = 0;
        while (size < kTargetSize) {
            nodes[p_kind].emplace_back();
            Node& node = nodes[p_kind].back();
            size += p_kind == MIXED ? buildNode(node, random, 0)
                    : p_kind == TEXT ? buildTextNode(node, random)
                                     : buildChain(node, random, 0);
        }
    }
    return nodes[p_kind];
}

void writeXmlNode(XmlWriter& p_writer, const Node& p_node)
{
    p_writer.beginElement(p_node.name, 0);
    for (const auto& attribute : p_node.attributes) {
        p_writer.writeAttribute(attribute.first, attribute.second);
    }
    if (!p_node.children.empty()) {
        for (const Node& child : p_node.children) {
            writeXmlNode(p_writer, child);
        }
        p_writer.endElement(1);
    } else if (p_node.quoted) {
        const char* lineFeed =
            static_cast<const char*>(std::memchr(p_node.text.getData(), '\n', p_node.text.getLength()));
        p_writer.writeRaw("\n");
        p_writer.writeQuotedText(p_node.text, 1, lineFeed);
        p_writer.endElement(1);
    } else {
        p_writer.writeText(p_node.text, 0);
        p_writer.endElement(0);
    }
}

void writeXmlDocument(XmlWriter& p_writer, DocumentKind p_kind)
{
    p_writer.beginElement("xml", 1);
    p_writer.writeAttribute("version", "1.0");
    p_writer.writeAttribute("encoding", "utf-8");
    p_writer.endElement(1);
    p_writer.beginElement("document", 0);
    for (const Node& node : model(p_kind)) {
        writeXmlNode(p_writer, node);
    }
    p_writer.endElement(1);
}

void writeJsonNode(JsonWriter& p_writer, const Node& p_node)
{
    p_writer.beginElement(p_node.name, 0);
    for (const auto& attribute : p_node.attributes) {
        p_writer.writeValue(attribute.first, attribute.second, 0, 0);
    }
    if (!p_node.children.empty()) {
        p_writer.beginElement("children", 1);
        for (const Node& child : p_node.children) {
            writeJsonNode(p_writer, child);
        }
        p_writer.endElement(1);
    } else {
        p_writer.writeValue("text", p_node.text, 0, 1);
    }
    p_writer.endElement(0);
}

void writeJsonDocument(JsonWriter& p_writer, DocumentKind p_kind)
{
    p_writer.beginElement("document", 1);
    for (const Node& node : model(p_kind)) {
        writeJsonNode(p_writer, node);
    }
    p_writer.endElement(1);
}

std::string arrayText(Array<unsigned char>* p_array)
{
    return std::string(reinterpret_cast<const char*>(p_array->getData()), p_array->getSize());
}

template <typename Writer, typename Write>
std::string writtenText(Write p_write)
{
    Array<unsigned char>* output = new Array<unsigned char>();
    Writer* writer = new Writer();
    writer->setData(output);
    p_write(*writer);
    writer->release();
    std::string result = arrayText(output);
    output->release();
    return result;
}

const std::string& xmlDocument(DocumentKind p_kind)
{
    static std::string texts[DOCUMENT_KINDS];
    if (texts[p_kind].empty()) {
        texts[p_kind] = writtenText<XmlWriter>([p_kind](XmlWriter& p_writer) { writeXmlDocument(p_writer, p_kind); });
    }
    return texts[p_kind];
}

const std::string& jsonDocument(DocumentKind p_kind)
{
    static std::string texts[DOCUMENT_KINDS];
    if (texts[p_kind].empty()) {
        texts[p_kind] =
            writtenText<JsonWriter>([p_kind](JsonWriter& p_writer) { writeJsonDocument(p_writer, p_kind); });
    }
    return texts[p_kind];
}

// The same JSON as a standard document, in braces.
const std::string& jsonStandardDocument(DocumentKind p_kind)
{
    static std::string texts[DOCUMENT_KINDS];
    if (texts[p_kind].empty()) {
        texts[p_kind] = "{" + jsonDocument(p_kind) + "}";
    }
    return texts[p_kind];
}

Array<unsigned char>* inputArray(const std::string& p_text)
{
    Array<unsigned char>* input = new Array<unsigned char>();
    input->pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
    return input;
}

struct StringWriter : pugi::xml_writer {
    std::string m_text;
    void write(const void* p_data, size_t p_size) override
    {
        m_text.append(static_cast<const char*>(p_data), p_size);
    }
};

}  // namespace

static void BM_XmlParse_Vek(benchmark::State& p_state, DocumentKind p_kind)
{
    const std::string& document = xmlDocument(p_kind);
    Array<unsigned char>* input = inputArray(document);
    XmlParser* parser = new XmlParser();
    parser->setData(input);
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(parser->parse());
        benchmark::DoNotOptimize(parser->getRootElement());
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(document.size()));
    p_state.counters["MB"] = static_cast<double>(document.size()) / 1e6;
    parser->release();
    input->release();
}

static void BM_XmlParse_Pugixml(benchmark::State& p_state, DocumentKind p_kind)
{
    const std::string& document = xmlDocument(p_kind);
    pugi::xml_document pugiDocument;
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(pugiDocument.load_buffer(document.data(), document.size(),
                                                          pugi::parse_default | pugi::parse_declaration));
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(document.size()));
}

static void BM_XmlWrite_Vek(benchmark::State& p_state, DocumentKind p_kind)
{
    const std::string& document = xmlDocument(p_kind);
    for (auto _ : p_state) {
        Array<unsigned char>* output = new Array<unsigned char>();
        XmlWriter* writer = new XmlWriter();
        writer->setData(output);
        writeXmlDocument(*writer, p_kind);
        benchmark::DoNotOptimize(output->getData());
        writer->release();
        output->release();
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(document.size()));
}

static void BM_XmlWrite_Pugixml(benchmark::State& p_state, DocumentKind p_kind)
{
    const std::string& document = xmlDocument(p_kind);
    pugi::xml_document pugiDocument;
    pugiDocument.load_buffer(document.data(), document.size(), pugi::parse_default | pugi::parse_declaration);
    size_t written = 0;
    for (auto _ : p_state) {
        StringWriter writer;
        pugiDocument.save(writer, "    ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
        written = writer.m_text.size();
        benchmark::DoNotOptimize(writer.m_text.data());
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(written));
}

static void BM_JsonParse_Vek(benchmark::State& p_state, DocumentKind p_kind)
{
    const std::string& document = jsonDocument(p_kind);
    Array<unsigned char>* input = inputArray(document);
    JsonParser* parser = new JsonParser();
    parser->setData(input);
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(parser->parse());
        benchmark::DoNotOptimize(parser->getRootElement());
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(document.size()));
    p_state.counters["MB"] = static_cast<double>(document.size()) / 1e6;
    parser->release();
    input->release();
}

static void BM_JsonParse_RapidJson(benchmark::State& p_state, DocumentKind p_kind)
{
    const std::string& document = jsonStandardDocument(p_kind);
    for (auto _ : p_state) {
        rapidjson::Document rapid;
        rapid.Parse(document.data(), document.size());
        benchmark::DoNotOptimize(rapid.HasParseError());
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(document.size()));
}

static void BM_JsonWrite_Vek(benchmark::State& p_state, DocumentKind p_kind)
{
    const std::string& document = jsonDocument(p_kind);
    for (auto _ : p_state) {
        Array<unsigned char>* output = new Array<unsigned char>();
        JsonWriter* writer = new JsonWriter();
        writer->setData(output);
        writeJsonDocument(*writer, p_kind);
        benchmark::DoNotOptimize(output->getData());
        writer->release();
        output->release();
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(document.size()));
}

static void BM_JsonWrite_RapidJson(benchmark::State& p_state, DocumentKind p_kind)
{
    const std::string& document = jsonStandardDocument(p_kind);
    rapidjson::Document rapid;
    rapid.Parse(document.data(), document.size());
    size_t written = 0;
    for (auto _ : p_state) {
        rapidjson::StringBuffer buffer;
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        rapid.Accept(writer);
        written = buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(written));
}

// Each library next to its peer on each document, one after the other.
#define VEK_BENCH_XML_JSON_PAIR(vek, peer)                                                               \
    BENCHMARK_CAPTURE(vek, mixed, MIXED)->Unit(benchmark::kMillisecond);                                 \
    BENCHMARK_CAPTURE(peer, mixed, MIXED)->Unit(benchmark::kMillisecond);                                \
    BENCHMARK_CAPTURE(vek, text, TEXT)->Unit(benchmark::kMillisecond);                                   \
    BENCHMARK_CAPTURE(peer, text, TEXT)->Unit(benchmark::kMillisecond);                                  \
    BENCHMARK_CAPTURE(vek, deep, DEEP)->Unit(benchmark::kMillisecond);                                   \
    BENCHMARK_CAPTURE(peer, deep, DEEP)->Unit(benchmark::kMillisecond);

VEK_BENCH_XML_JSON_PAIR(BM_XmlParse_Vek, BM_XmlParse_Pugixml)
VEK_BENCH_XML_JSON_PAIR(BM_XmlWrite_Vek, BM_XmlWrite_Pugixml)
VEK_BENCH_XML_JSON_PAIR(BM_JsonParse_Vek, BM_JsonParse_RapidJson)
VEK_BENCH_XML_JSON_PAIR(BM_JsonWrite_Vek, BM_JsonWrite_RapidJson)
