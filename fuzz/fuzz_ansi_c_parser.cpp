// The ANSI C parser on arbitrary bytes: up to the first NUL byte the main
// text, up to the second the source served as "a.h", the rest the source
// served as "b.h". Initialize, parse, dump the tree, clone the parser and
// parse with the clone: each ends without a crash, and the dump stays in
// proportion to the text. A unit that parsed without error also runs as a
// C script within a small budget, its output discarded and its console
// input at its end. An input that runs longer than the timeout set below
// fails.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_basics.h"
#include "fuzz_language_setup.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/language/vek_i_ansi_c_parser.h"
#include "vek_common/language/vek_i_runtime_ast_executor.h"
#include "vek_common/language/vek_runtime_c_value.h"
#include "vek_language/syntax/vek_syntax_tree.h"
#include "vek_language/syntax/vek_test_ast_nodes.h"

namespace {

// The two sources and how much of them the parser was given.
struct Sources {
    std::string m_a;
    std::string m_b;
    size_t m_calls = 0;
    size_t m_servedBytes = 0;
};

// A source may be included a few dozen times, and bring in 16 KB in all,
// which keeps the expanded text, and the time of one input, small (in the
// sanitizer build a kilobyte of operator chains takes some 50 ms).
constexpr size_t kMaxIncludes = 64;
constexpr size_t kMaxServedBytes = 1u << 14;

bool_t resolve(void* p_userData, const vek::String&, const vek::String& p_includeName, vek::String& p_resolvedName,
               vek::String& p_text)
{
    Sources* sources = static_cast<Sources*>(p_userData);
    const std::string* text = nullptr;
    if (p_includeName == "a.h") {
        text = &sources->m_a;
    } else if (p_includeName == "b.h") {
        text = &sources->m_b;
    }
    if (text == nullptr || ++sources->m_calls > kMaxIncludes ||
        sources->m_servedBytes + text->size() > kMaxServedBytes) {
        return false;
    }
    sources->m_servedBytes += text->size();
    p_resolvedName = p_includeName;
    p_text = vek::String(*text);
    return true;
}

// The next part of the input up to a NUL byte (or its end).
std::string part(const uint8_t*& p_data, const uint8_t* p_end)
{
    const uint8_t* end = static_cast<const uint8_t*>(std::memchr(p_data, 0, static_cast<size_t>(p_end - p_data)));
    if (end == nullptr) {
        end = p_end;
    }
    std::string result(reinterpret_cast<const char*>(p_data), static_cast<size_t>(end - p_data));
    p_data = end == p_end ? end : end + 1;
    return result;
}

// The longest input taken: long enough for chains of a thousand operators.
constexpr size_t kMaxInputBytes = 1u << 15;

// Steps a script run of one input may take.
constexpr uint64_t kScriptSteps = 10000;

bool_t discardOutput(void*, const vek::String&)
{
    return 1;
}

int endOfInput(void*)
{
    return -1;
}

// Runs the unit as a script: the run ends, and says how.
void runScript(vek::TranslationUnitASTNode* p_unit)
{
    vek::IRuntimeASTExecutor* executor = vek_createObject<vek::IRuntimeASTExecutor>();
    vek_fuzz::check(executor != nullptr);
    executor->setTranslationUnit(p_unit);
    executor->setOutputCallback(&discardOutput, nullptr);
    executor->setInputCallback(&endOfInput, nullptr);
    executor->setExecutionLimit(kScriptSteps, 0);
    const bool_t succeeded = executor->execute();
    int32_t value = 0;
    // A run that fails leaves its reason and no result; one that succeeds
    // leaves main's value and no message.
    vek_fuzz::check((executor->getReturnValue(&value) != 0) == (succeeded != 0));
    vek_fuzz::check((executor->getErrorMessage()->getLength() == 0) == (succeeded != 0));
    executor->release();
}

}  // namespace

// An input that takes longer than this many seconds is reported as a
// timeout; a flag given on the command line wins, as it comes later.
extern "C" int LLVMFuzzerInitialize(int* p_argc, char*** p_argv)
{
    static char s_timeout[] = "-timeout=10";
    static char* s_arguments[256];
    if (*p_argc < 1 || *p_argc > 254) {
        return 0;
    }
    s_arguments[0] = (*p_argv)[0];
    s_arguments[1] = s_timeout;
    for (int index = 1; index < *p_argc; ++index) {
        s_arguments[index + 1] = (*p_argv)[index];
    }
    s_arguments[*p_argc + 1] = nullptr;
    *p_argc += 1;
    *p_argv = s_arguments;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietLanguage s_language;
    // As fuzz_ansi_c_parser.options's -max_len.
    if (p_size > kMaxInputBytes) {
        return 0;
    }
    const uint8_t* cursor = p_data;
    const uint8_t* end = p_data + p_size;
    const std::string main = part(cursor, end);
    Sources sources;
    sources.m_a = part(cursor, end);
    sources.m_b = std::string(reinterpret_cast<const char*>(cursor), static_cast<size_t>(end - cursor));

    vek::IAnsiCParser* parser = vek_createObject<vek::IAnsiCParser>();
    vek_fuzz::check(parser != nullptr);
    parser->setIncludeResolver(&resolve, &sources);
    vek::Array<unsigned char>* input = new vek::Array<unsigned char>();
    input->pushBack(reinterpret_cast<const unsigned char*>(main.data()), main.size());
    parser->setData(input);
    input->release();

    if (parser->initialize()) {
        vek_fuzz::check(parser->parse() == 1);
        vek::TranslationUnitASTNode* unit = parser->getTranslationUnit();
        vek_fuzz::check(unit != nullptr);
        // A few nodes per byte of text (the built-in headers included), a
        // few lines per node, each indented 32 levels at most.
        vek_fuzz::check(vek_test::writeJson(*unit).size() < 4096 * (p_size + sources.m_servedBytes + 65536));
        if (unit->m_errorState == 0) {
            runScript(unit);
        }

        vek::IObject* copy = parser->clone();
        vek_fuzz::check(copy != nullptr);
        vek::IAnsiCParser* clone = dynamic_cast<vek::IAnsiCParser*>(copy);
        vek_fuzz::check(clone != nullptr);
        if (clone->isInitialized()) {
            clone->parse();
        }
        copy->release();
    }
    parser->release();
    return 0;
}
