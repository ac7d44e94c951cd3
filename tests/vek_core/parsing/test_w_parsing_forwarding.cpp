#include <gtest/gtest.h>

#include <vector>

#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/parsing/vek_w_lexer.h"
#include "vek_common/parsing/vek_w_text_parser.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_families.h"
#include "vek_core/parsing/vek_test_recording_parsers.h"

namespace test_w_parsing_forwarding {

using namespace vek;
using namespace vek_test;

namespace {


}  // namespace

// Every operation of every wrapper of the area reaches the implementation
// with the caller's arguments and hands its result back as it came; each
// step member reaches the part through its own interface's accessor.
TEST(ParsingWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    checkFamilies({
        family<WLexer, ILexer, RecordingLexer>("WLexer", VEK_CORE_SLOT_LEXER, "getLexerReserved"),
        family<WTextParser, ITextParser, RecordingTextParser>("WTextParser", VEK_CORE_SLOT_TEXT_PARSER,
                                                              "getTextParserReserved"),
    });
}

}  // namespace test_w_parsing_forwarding
