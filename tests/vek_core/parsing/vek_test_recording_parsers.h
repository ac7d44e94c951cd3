// Recording doubles of the lexer and the text parser.
#ifndef VEK_TEST_RECORDING_PARSERS_H
#define VEK_TEST_RECORDING_PARSERS_H

#include "vek_common/parsing/vek_i_lexer.h"
#include "vek_common/parsing/vek_i_text_parser.h"
#include "vek_core/io/vek_test_recording_readers.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/parsing/vek_literal_type_descriptor.h"
#include "vek_core/parsing/vek_token.h"

namespace vek_test {

VEK_TEST_RECORDING_DOUBLE(RecordingLexer, RecordingObject, ILexer, VEK_I_LEXER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTextParser, RecordingReader, ITextParser, VEK_I_TEXT_PARSER_OPERATIONS)

}  // namespace vek_test

#endif
