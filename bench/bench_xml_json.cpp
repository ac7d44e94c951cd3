// Parse and write throughput of the XML and JSON parsers and writers on
// documents of about 10 MB, next to pugixml and RapidJSON on the same bytes.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdint>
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

// A document as the writers get it: elements with attributes (XML) or
// scalar members (JSON), and either text or children.
struct Node {
    String name;
    std::vector<std::pair<String, String>> attributes;
    String text;
    std::vector<Node> children;
};

size_t buildNode(Node& p_node, Random& p_random, uint32_t p_depth)
{
    p_node.name = kNames[p_random.below(8)];
    size_t size = 16 + p_node.name.getLength() * 2;
    uint32_t attributeCount = p_random.below(4);
    for (uint32_t i = 0; i < attributeCount; ++i) {
        String name = String::format("%s%u", kNames[p_random.below(8)], i);
        String value(kWords[p_random.below(12)]);
        size += name.getLength() + value.getLength() + 4;
        p_node.attributes.emplace_back(name, value);
    }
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

const std::vector<Node>& model()
{
    static std::vector<Node> nodes = [] {
        std::vector<Node> result;
        Random random(42);
        size_t size = 0;
        while (size < kTargetSize) {
            result.emplace_back();
            size += buildNode(result.back(), random, 0);
        }
        return result;
    }();
    return nodes;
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
    } else {
        p_writer.writeText(p_node.text, 0);
        p_writer.endElement(0);
    }
}

void writeXmlDocument(XmlWriter& p_writer)
{
    p_writer.beginElement("xml", 1);
    p_writer.writeAttribute("version", "1.0");
    p_writer.writeAttribute("encoding", "utf-8");
    p_writer.endElement(1);
    p_writer.beginElement("document", 0);
    for (const Node& node : model()) {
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

void writeJsonDocument(JsonWriter& p_writer)
{
    p_writer.beginElement("document", 1);
    for (const Node& node : model()) {
        writeJsonNode(p_writer, node);
    }
    p_writer.endElement(1);
}

std::string arrayText(Array<unsigned char>* p_array)
{
    return std::string(reinterpret_cast<const char*>(p_array->getData()), p_array->getSize());
}

const std::string& xmlDocument()
{
    static std::string text = [] {
        Array<unsigned char>* output = new Array<unsigned char>();
        XmlWriter* writer = new XmlWriter();
        writer->setData(output);
        writeXmlDocument(*writer);
        writer->release();
        std::string result = arrayText(output);
        output->release();
        return result;
    }();
    return text;
}

const std::string& jsonDocument()
{
    static std::string text = [] {
        Array<unsigned char>* output = new Array<unsigned char>();
        JsonWriter* writer = new JsonWriter();
        writer->setData(output);
        writeJsonDocument(*writer);
        writer->release();
        std::string result = arrayText(output);
        output->release();
        return result;
    }();
    return text;
}

// The same JSON as a standard document, in braces.
const std::string& jsonStandardDocument()
{
    static std::string text = "{" + jsonDocument() + "}";
    return text;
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

static void BM_XmlParse_Vek(benchmark::State& p_state)
{
    const std::string& document = xmlDocument();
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
BENCHMARK(BM_XmlParse_Vek)->Unit(benchmark::kMillisecond);

static void BM_XmlParse_Pugixml(benchmark::State& p_state)
{
    const std::string& document = xmlDocument();
    pugi::xml_document pugiDocument;
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(pugiDocument.load_buffer(document.data(), document.size(),
                                                          pugi::parse_default | pugi::parse_declaration));
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(document.size()));
}
BENCHMARK(BM_XmlParse_Pugixml)->Unit(benchmark::kMillisecond);

static void BM_XmlWrite_Vek(benchmark::State& p_state)
{
    const std::string& document = xmlDocument();
    for (auto _ : p_state) {
        Array<unsigned char>* output = new Array<unsigned char>();
        XmlWriter* writer = new XmlWriter();
        writer->setData(output);
        writeXmlDocument(*writer);
        benchmark::DoNotOptimize(output->getData());
        writer->release();
        output->release();
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(document.size()));
}
BENCHMARK(BM_XmlWrite_Vek)->Unit(benchmark::kMillisecond);

static void BM_XmlWrite_Pugixml(benchmark::State& p_state)
{
    const std::string& document = xmlDocument();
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
BENCHMARK(BM_XmlWrite_Pugixml)->Unit(benchmark::kMillisecond);

static void BM_JsonParse_Vek(benchmark::State& p_state)
{
    const std::string& document = jsonDocument();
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
BENCHMARK(BM_JsonParse_Vek)->Unit(benchmark::kMillisecond);

static void BM_JsonParse_RapidJson(benchmark::State& p_state)
{
    const std::string& document = jsonStandardDocument();
    for (auto _ : p_state) {
        rapidjson::Document rapid;
        rapid.Parse(document.data(), document.size());
        benchmark::DoNotOptimize(rapid.HasParseError());
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(document.size()));
}
BENCHMARK(BM_JsonParse_RapidJson)->Unit(benchmark::kMillisecond);

static void BM_JsonWrite_Vek(benchmark::State& p_state)
{
    const std::string& document = jsonDocument();
    for (auto _ : p_state) {
        Array<unsigned char>* output = new Array<unsigned char>();
        JsonWriter* writer = new JsonWriter();
        writer->setData(output);
        writeJsonDocument(*writer);
        benchmark::DoNotOptimize(output->getData());
        writer->release();
        output->release();
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(document.size()));
}
BENCHMARK(BM_JsonWrite_Vek)->Unit(benchmark::kMillisecond);

static void BM_JsonWrite_RapidJson(benchmark::State& p_state)
{
    const std::string& document = jsonStandardDocument();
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
BENCHMARK(BM_JsonWrite_RapidJson)->Unit(benchmark::kMillisecond);
