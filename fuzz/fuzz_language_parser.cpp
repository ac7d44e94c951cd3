// The program text parser on arbitrary text, in the parser tests' small
// language (groups, blocks, a left-grouping "+", a right-grouping "=", a
// prefix "-"): the parse ends with a tree however deep the text nests, and
// the tree's JSON dump stays in proportion to the text.
#include <cstdint>
#include <string>

#include "../tests/vek_language/parsers/vek_test_program_parser.h"
#include "fuzz_basics.h"
#include "fuzz_language_setup.h"
#include "vek_language/syntax/vek_syntax_tree.h"
#include "vek_language/syntax/vek_test_ast_nodes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietLanguage s_language;
    if (p_size > (1u << 16)) {
        return 0;
    }
    vek::ProgramTextParser* parser = new vek::ProgramTextParser();
    vek_test::configureTestLanguage(parser, std::string(reinterpret_cast<const char*>(p_data), p_size));
    vek_fuzz::check(parser->initialize() == 1);
    vek_fuzz::check(parser->parse() == 1);
    const vek::TranslationUnitASTNode* unit = parser->getTranslationUnit();
    vek_fuzz::check(unit != nullptr);
    // A few nodes per token, a few lines per node, each indented 32 levels
    // at most.
    vek_fuzz::check(vek_test::writeJson(*unit).size() < 4096 + p_size * 4096);
    parser->release();
    return 0;
}
