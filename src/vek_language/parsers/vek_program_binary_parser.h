// The program binary parser: the core binary reader under its own class
// identity.
#ifndef VEK_LANGUAGE_PARSERS_VEK_PROGRAM_BINARY_PARSER_H
#define VEK_LANGUAGE_PARSERS_VEK_PROGRAM_BINARY_PARSER_H

#include "vek_common/io/vek_w_binary_reader.h"
#include "vek_common/language/vek_i_program_binary_parser.h"
#include "vek_language/object/vek_stream_class.h"

namespace vek {

VEK_STREAM_CLASS(ProgramBinaryParser, WBinaryReader, IProgramBinaryParser, ProgramBinaryParserReserved,
                 getProgramBinaryParserReserved)

}  // namespace vek

#endif
