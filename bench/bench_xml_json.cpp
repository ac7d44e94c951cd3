// Parse and write throughput of the XML and JSON parsers and writers on
// documents of about 10 MB, next to pugixml and RapidJSON on the same bytes.
// Three documents: "mixed" (small elements with attributes, short texts),
// "text" (long texts of many lines, escaped, and long attribute values) and
// "deep" (chains of 128 nested elements).
//
// Like with like: the writers get their texts from a compact model (each
// distinct short text held once, as a caller's names and values usually
// are), as the peers read theirs from their compact trees; both sides write
// into an output buffer kept across iterations (no page faults of a fresh
// buffer on either side); RapidJSON's pretty writer indents by the width
// that makes its output nearest the JSON writer's in size (it puts every
// member on a line of its own, the JSON writer several on one line).
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_text_escaping.h"
#include "vek_core/documents/vek_json_parser.h"
#include "vek_core/documents/vek_json_writer.h"
#include "vek_core/documents/vek_xml_parser.h"
#include "vek_core/documents/vek_xml_writer.h"

using namespace vek;

namespace {

// The builders add up estimated bytes, not written ones, and model() compares that estimate with
// this threshold after each top-level node. A document therefore passes it by up to one node, and
// its real size depends on the writer's escaping and layout. The "MB" counter reports the real
// size.
const size_t kTargetSize = 10 * 1024 * 1024;

class Random {
public:
    explicit Random(uint64_t p_seed) : m_state(p_seed) {}
    // p_count must not be zero, as it is the divisor. The result lies in 0 to p_count - 1.
    uint32_t below(uint32_t p_count)
    {
        // A linear congruential step modulo 2^64, where unsigned overflow is the intended wrap.
        // The low bits of such a generator repeat after short periods, so the result is taken from
        // the top 31 bits.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(m_state >> 33) % p_count;
    }

private:
    uint64_t m_state;
};

// The builders draw from these tables with literal counts: below(8) here, below(12) for kWords and
// below(24) for kProse. A table that shrinks without its count is read past its end, and one that
// grows has entries that are never drawn.
const char* const kNames[] = {"node", "item", "value", "position", "material", "child", "transform", "mesh"};
const char* const kWords[] = {"alpha", "0.5", "1280", "-3.25", "texture.png", "true", "Lorem ipsum", "x&y",
                              "\xc3\xa9t\xc3\xa9", "a \"quoted\" word", "12345678", "path/to/file"};

// DOCUMENT_KINDS sizes the per-kind caches, so a new kind goes before it. It also needs a branch
// of its own in model(), whose last case builds a chain for whatever is neither MIXED nor TEXT.
enum DocumentKind { MIXED, TEXT, DEEP, DOCUMENT_KINDS };

// The model's texts, at addresses that stay: each distinct short text once,
// each long one on its own.
class Texts {
public:
    const String* shared(const String& p_text)
    {
        std::string key(p_text.getData(), p_text.getLength());
        auto found = m_shared.find(key);
        if (found != m_shared.end()) {
            return found->second;
        }
        // own() takes an rvalue, so the caller's text is copied first and the copy moved in.
        const String* text = own(String(p_text));
        m_shared.emplace(key, text);
        return text;
    }
    const String* own(String&& p_text)
    {
        m_texts.push_back(std::move(p_text));
        return &m_texts.back();
    }

private:
    // Appending to a deque leaves references to its elements valid. The nodes and m_shared hold
    // bare pointers into it, which a vector would invalidate when it grows.
    std::deque<String> m_texts;
    std::unordered_map<std::string, const String*> m_shared;
};

Texts& texts()
{
    static Texts s_texts;
    return s_texts;
}

const String* shared(const char* p_text)
{
    return texts().shared(String(p_text));
}

// A document as the writers get it: elements with attributes (XML) or
// scalar members (JSON), and either text or children. A quoted text goes
// through the writers' escaping, line by line.
struct Node {
    // A node without children must have a text: both writers dereference it as soon as children is
    // empty. Each builder sets one or the other.
    const String* name = nullptr;
    std::vector<std::pair<const String*, const String*>> attributes;
    const String* text = nullptr;
    bool quoted = false;
    std::vector<Node> children;
};

size_t addAttributes(Node& p_node, Random& p_random, uint32_t p_count)
{
    size_t size = 0;
    for (uint32_t i = 0; i < p_count; ++i) {
        // The index at the end keeps attribute names distinct within an element even when the same
        // word is drawn twice, such as "node0" and "node1". XML forbids repeated attribute names
        // in one element.
        const String* name = texts().shared(String::format("%s%u", kNames[p_random.below(8)], i));
        const String* value = shared(kWords[p_random.below(12)]);
        size += name->getLength() + value->getLength() + 4;
        p_node.attributes.emplace_back(name, value);
    }
    return size;
}

size_t buildNode(Node& p_node, Random& p_random, uint32_t p_depth)
{
    p_node.name = shared(kNames[p_random.below(8)]);
    size_t size = 16 + p_node.name->getLength() * 2;
    size += addAttributes(p_node, p_random, p_random.below(4));
    // Depth 5 always ends in a text, so a tree has at most six levels. Above that, one node in
    // three is a leaf, the top-level node included.
    if (p_depth >= 5 || p_random.below(3) == 0) {
        p_node.text = shared(kWords[p_random.below(12)]);
        return size + p_node.text->getLength();
    }
    uint32_t childCount = 1 + p_random.below(5);
    // The children are all created before the first is filled, so the references in the loop stay
    // valid. The recursion only resizes vectors further down.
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
    // The length is tested before a word is added, and the longest word has 8 bytes. A text that
    // stands at p_length - 1 can thus end at p_length + 8. It always ends in a blank or a line
    // feed.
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
    p_node.name = shared(kNames[p_random.below(8)]);
    size_t size = 16 + p_node.name->getLength() * 2;
    for (uint32_t i = 0; i < 2; ++i) {
        const String* name = texts().shared(String::format("%s%u", kNames[p_random.below(8)], i));
        // Long values go to own() because they are practically all different, and a lookup by
        // content would gain nothing. They come from prose(), so they too can contain line feeds.
        const String* value = texts().own(prose(p_random, 20 + p_random.below(280)));
        size += name->getLength() + value->getLength() + 4;
        p_node.attributes.emplace_back(name, value);
    }
    p_node.text = texts().own(prose(p_random, 1024 + p_random.below(15 * 1024)));
    // Selects the branch of writeXmlNode that uses writeQuotedText. The JSON writer ignores the
    // flag and writes every text in the same way.
    p_node.quoted = true;
    return size + p_node.text->getLength();
}

const uint32_t kChainDepth = 128;

// A chain of kChainDepth elements, each with up to two attributes and, now
// and then, a leaf with text beside the next link.
size_t buildChain(Node& p_node, Random& p_random, uint32_t p_depth)
{
    p_node.name = shared(kNames[p_random.below(8)]);
    // Unlike buildNode, this estimate grows with the depth, by 4 bytes a level: a link at depth
    // 100 counts 400 bytes more than the first.
    size_t size = 16 + p_node.name->getLength() * 2 + 4 * p_depth;
    size += addAttributes(p_node, p_random, p_random.below(3));
    // The first link has depth 0, so the one at depth 127 meets 127 + 1 >= 128 and closes the
    // chain with a text: 128 elements in all. Building and writing both recurse once per link, so
    // a larger kChainDepth also needs more stack.
    if (p_depth + 1 >= kChainDepth) {
        p_node.text = shared(kWords[p_random.below(12)]);
        return size + p_node.text->getLength();
    }
    // Child 0 is always the next link and child 1, in one case of four, the leaf. The writers go
    // in this order, so a leaf comes out after the whole rest of the chain.
    p_node.children.resize(p_random.below(4) == 0 ? 2 : 1);
    if (p_node.children.size() == 2) {
        Node& leaf = p_node.children[1];
        leaf.name = shared(kNames[p_random.below(8)]);
        leaf.text = shared(kWords[p_random.below(12)]);
        size += 16 + leaf.name->getLength() * 2 + leaf.text->getLength() + 4 * p_depth;
    }
    return size + buildChain(p_node.children[0], p_random, p_depth + 1);
}

const std::vector<Node>& model(DocumentKind p_kind)
{
    static std::vector<Node> nodes[DOCUMENT_KINDS];
    if (nodes[p_kind].empty()) {
        // Every kind starts from the same seed with a generator of its own, so a document is the
        // same whichever benchmarks are selected and in whatever order they run.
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

const String& newLine()
{
    static const String s_text("\n");
    return s_text;
}

void writeXmlNode(XmlWriter& p_writer, const Node& p_node)
{
    p_writer.beginElement(*p_node.name, 0);
    for (const auto& attribute : p_node.attributes) {
        p_writer.writeAttribute(*attribute.first, *attribute.second);
    }
    if (!p_node.children.empty()) {
        for (const Node& child : p_node.children) {
            writeXmlNode(p_writer, child);
        }
        p_writer.endElement(1);
    } else if (p_node.quoted) {
        // prose() breaks the line after at most 80 words of up to 9 bytes with their blank, that
        // is within 720 bytes. These texts have at least 1024, so a line feed is always found and
        // the pointer is not null here.
        const char* lineFeed =
            static_cast<const char*>(std::memchr(p_node.text->getData(), '\n', p_node.text->getLength()));
        p_writer.writeRaw(newLine());
        p_writer.writeQuotedText(*p_node.text, 1, lineFeed);
        p_writer.endElement(1);
    } else {
        p_writer.writeText(*p_node.text, 0);
        p_writer.endElement(0);
    }
}

void writeXmlDocument(XmlWriter& p_writer, DocumentKind p_kind)
{
    // The declaration is closed before "document" opens, so it stands first and "document" is the
    // single root around all nodes.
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
    // Static, so that the timed loop does not build these two strings again for every node.
    static const String s_children("children");
    static const String s_text("text");
    p_writer.beginElement(*p_node.name, 0);
    for (const auto& attribute : p_node.attributes) {
        p_writer.writeValue(*attribute.first, *attribute.second, 0, 0);
    }
    if (!p_node.children.empty()) {
        p_writer.beginElement(s_children, 1);
        for (const Node& child : p_node.children) {
            writeJsonNode(p_writer, child);
        }
        p_writer.endElement(1);
    } else {
        p_writer.writeValue(s_text, *p_node.text, 0, 1);
    }
    p_writer.endElement(0);
}

void writeJsonDocument(JsonWriter& p_writer, DocumentKind p_kind)
{
    p_writer.beginElement("document", 1);
    // There are many more top-level nodes than the eight names, so member names repeat within one
    // object. A reader that kept only one member per name would lose nearly the whole document.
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
    // The bytes are copied out before the array is released, so the result does not depend on it.
    std::string result = arrayText(output);
    output->release();
    return result;
}

const std::string& xmlDocument(DocumentKind p_kind)
{
    static std::string texts[DOCUMENT_KINDS];
    if (texts[p_kind].empty()) {
        // The text comes from the same writeXmlDocument that the write benchmark times. A change
        // to the writer's output therefore also changes the input of both XML parse benchmarks.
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
        // Two bytes longer than the text the JSON parser here gets. Each parse benchmark counts
        // the length of its own input.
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
        // pugixml hands over its output in several pieces, so they are appended. The caller has to
        // clear m_text before each save.
        m_text.append(static_cast<const char*>(p_data), p_size);
    }
};

// An output array that keeps its buffer when emptied, as the peers'
// std::string and StringBuffer do.
Array<unsigned char>* reusedOutput()
{
    Array<unsigned char>* output = new Array<unsigned char>();
    output->setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    return output;
}

// Serialises the whole document just to learn its size, so it belongs before a timed loop, not in
// it.
size_t prettyJsonSize(const rapidjson::Document& p_document, unsigned p_width)
{
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', p_width);
    p_document.Accept(writer);
    return buffer.GetSize();
}

// The indentation width (1 to 4 blanks) with which RapidJSON's output is
// nearest the JSON writer's in size.
unsigned peerIndentWidth(const rapidjson::Document& p_document, size_t p_size)
{
    unsigned best = 4;
    size_t bestDistance = SIZE_MAX;
    for (unsigned width = 1; width <= 4; ++width) {
        size_t size = prettyJsonSize(p_document, width);
        // The sizes are unsigned, so the smaller is taken from the larger. With outputs of 9, 10,
        // 11 and 12 MB for widths 1 to 4 and a p_size of 10.6 MB, the distances are 1.6, 0.6, 0.4
        // and 1.4, and width 3 wins. On a tie the narrower width stays.
        size_t distance = size > p_size ? size - p_size : p_size - size;
        if (distance < bestDistance) {
            best = width;
            bestDistance = distance;
        }
    }
    return best;
}

// Call it after the timed loop, when the iteration count is final. p_written is the size of one
// iteration's output, so every iteration must write the same amount. "MB" is in units of 10^6
// bytes, while kTargetSize counts in 1024 * 1024.
void countWritten(benchmark::State& p_state, size_t p_written)
{
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(p_written));
    p_state.counters["MB"] = static_cast<double>(p_written) / 1e6;
}

}  // namespace

static void BM_XmlParse_Vek(benchmark::State& p_state, DocumentKind p_kind)
{
    const std::string& document = xmlDocument(p_kind);
    Array<unsigned char>* input = inputArray(document);
    XmlParser* parser = new XmlParser();
    parser->setData(input);
    for (auto _ : p_state) {
        // One parser with its input set once serves all iterations, so neither its creation nor
        // the copying of the input is timed.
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
        // load_buffer discards the previous tree and parses a private copy of the bytes, so both
        // are part of the time and the shared document stays unchanged. parse_declaration keeps
        // the XML declaration as a node, which parse_default alone would drop.
        benchmark::DoNotOptimize(pugiDocument.load_buffer(document.data(), document.size(),
                                                          pugi::parse_default | pugi::parse_declaration));
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(document.size()));
}

static void BM_XmlWrite_Vek(benchmark::State& p_state, DocumentKind p_kind)
{
    // Fetching the document first also builds the model, so writeXmlDocument finds it ready and
    // the timed loop measures writing only.
    const std::string& document = xmlDocument(p_kind);
    Array<unsigned char>* output = reusedOutput();
    for (auto _ : p_state) {
        // Without this each iteration would append to the last one's output. The writer is new
        // each time, so its creation and release are timed as well.
        output->resize(0);
        XmlWriter* writer = new XmlWriter();
        writer->setData(output);
        writeXmlDocument(*writer, p_kind);
        benchmark::DoNotOptimize(output->getData());
        writer->release();
    }
    countWritten(p_state, document.size());
    output->release();
}

static void BM_XmlWrite_Pugixml(benchmark::State& p_state, DocumentKind p_kind)
{
    const std::string& document = xmlDocument(p_kind);
    pugi::xml_document pugiDocument;
    pugiDocument.load_buffer(document.data(), document.size(), pugi::parse_default | pugi::parse_declaration);
    StringWriter writer;
    for (auto _ : p_state) {
        writer.m_text.clear();
        // The declaration was parsed into the tree and is written from there. The flag only stops
        // pugixml from adding a default one.
        pugiDocument.save(writer, "    ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
        benchmark::DoNotOptimize(writer.m_text.data());
    }
    // Counts pugixml's own output, left in m_text by the last iteration, because its layout need
    // not match the XML writer's in size.
    countWritten(p_state, writer.m_text.size());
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
        // A new document each time puts the building and the freeing of the tree into the
        // measurement. Parse does not work in situ, so the cached text can be used again.
        rapidjson::Document rapid;
        rapid.Parse(document.data(), document.size());
        benchmark::DoNotOptimize(rapid.HasParseError());
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(document.size()));
}

static void BM_JsonWrite_Vek(benchmark::State& p_state, DocumentKind p_kind)
{
    const std::string& document = jsonDocument(p_kind);
    Array<unsigned char>* output = reusedOutput();
    for (auto _ : p_state) {
        output->resize(0);
        JsonWriter* writer = new JsonWriter();
        writer->setData(output);
        writeJsonDocument(*writer, p_kind);
        benchmark::DoNotOptimize(output->getData());
        writer->release();
    }
    countWritten(p_state, document.size());
    output->release();
}

static void BM_JsonWrite_RapidJson(benchmark::State& p_state, DocumentKind p_kind)
{
    const std::string& document = jsonStandardDocument(p_kind);
    rapidjson::Document rapid;
    rapid.Parse(document.data(), document.size());
    // Chosen before the timed loop, as it serialises the document four times. The target is the
    // size without braces, and the two bytes are negligible at this scale.
    const unsigned width = peerIndentWidth(rapid, jsonDocument(p_kind).size());
    rapidjson::StringBuffer buffer;
    for (auto _ : p_state) {
        // Empties the buffer but keeps its memory. The writer below is created anew, so each
        // document starts at nesting level zero.
        buffer.Clear();
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        writer.SetIndent(' ', width);
        rapid.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    countWritten(p_state, buffer.GetSize());
    p_state.counters["indent"] = width;
}

// Each library next to its peer on each document, one after the other.
#define VEK_BENCH_XML_JSON_PAIR(vek, peer)                                                               \
    BENCHMARK_CAPTURE(vek, mixed, MIXED)->Unit(benchmark::kMillisecond);                                 \
    BENCHMARK_CAPTURE(peer, mixed, MIXED)->Unit(benchmark::kMillisecond);                                \
    BENCHMARK_CAPTURE(vek, text, TEXT)->Unit(benchmark::kMillisecond);                                   \
    BENCHMARK_CAPTURE(peer, text, TEXT)->Unit(benchmark::kMillisecond);                                  \
    BENCHMARK_CAPTURE(vek, deep, DEEP)->Unit(benchmark::kMillisecond);                                   \
    BENCHMARK_CAPTURE(peer, deep, DEEP)->Unit(benchmark::kMillisecond);

// Benchmarks run in the order of registration by default, so the results of a pair appear next to
// each other. Each use registers six, and the macro brings its own semicolons.
VEK_BENCH_XML_JSON_PAIR(BM_XmlParse_Vek, BM_XmlParse_Pugixml)
VEK_BENCH_XML_JSON_PAIR(BM_XmlWrite_Vek, BM_XmlWrite_Pugixml)
VEK_BENCH_XML_JSON_PAIR(BM_JsonParse_Vek, BM_JsonParse_RapidJson)
VEK_BENCH_XML_JSON_PAIR(BM_JsonWrite_Vek, BM_JsonWrite_RapidJson)
