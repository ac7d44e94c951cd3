/*
 * Generates the members of both writer classes from one macro; each use must name the same class,
 * base and accessor as its declaration.
 */
#include "vek_language/writers/vek_program_writers.h"

namespace vek {

VEK_DEFINE_STREAM_CLASS(ProgramBinaryWriter, WBinaryWriter, ProgramBinaryWriterReserved,
                        getProgramBinaryWriterReserved, VEK_PROGRAM_BINARY_WRITER_CLASS_GUID)
VEK_DEFINE_STREAM_CLASS(ProgramTextWriter, WTextWriter, ProgramTextWriterReserved, getProgramTextWriterReserved,
                        VEK_PROGRAM_TEXT_WRITER_CLASS_GUID)

}  // namespace vek
