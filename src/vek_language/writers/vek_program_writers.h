// The program writers: the core binary and text writers under their own
// class identities.
#ifndef VEK_LANGUAGE_WRITERS_VEK_PROGRAM_WRITERS_H
#define VEK_LANGUAGE_WRITERS_VEK_PROGRAM_WRITERS_H

#include "vek_common/io/vek_w_binary_writer.h"
#include "vek_common/io/vek_w_text_writer.h"
#include "vek_common/language/vek_i_program_binary_writer.h"
#include "vek_common/language/vek_i_program_text_writer.h"
#include "vek_language/object/vek_stream_class.h"

namespace vek {

VEK_STREAM_CLASS(ProgramBinaryWriter, WBinaryWriter, IProgramBinaryWriter, ProgramBinaryWriterReserved,
                 getProgramBinaryWriterReserved)
VEK_STREAM_CLASS(ProgramTextWriter, WTextWriter, IProgramTextWriter, ProgramTextWriterReserved,
                 getProgramTextWriterReserved)

}  // namespace vek

#endif
