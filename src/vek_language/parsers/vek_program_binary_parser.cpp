#include "vek_language/parsers/vek_program_binary_parser.h"

namespace vek {

VEK_DEFINE_STREAM_CLASS(ProgramBinaryParser, WBinaryReader, ProgramBinaryParserReserved,
                        getProgramBinaryParserReserved, VEK_PROGRAM_BINARY_PARSER_CLASS_GUID)

}  // namespace vek
