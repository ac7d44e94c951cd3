// Recording doubles of the reader and writer interfaces.
#ifndef VEK_TEST_RECORDING_READERS_H
#define VEK_TEST_RECORDING_READERS_H

#include "vek_common/io/vek_i_binary_reader.h"
#include "vek_common/io/vek_i_binary_writer.h"
#include "vek_common/io/vek_i_text_writer.h"
#include "vek_core/object/vek_test_forwarding.h"

namespace vek_test {

// Lines further down name an earlier double as their second argument: RecordingReader has to come
// before RecordingBinaryReader, and RecordingWriter before the binary and text writers. Keep that
// order when an interface is added, or the name is still undeclared where it is used.
VEK_TEST_RECORDING_DOUBLE(RecordingReader, RecordingObject, IReader, VEK_I_READER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingBinaryReader, RecordingReader, IBinaryReader, VEK_I_BINARY_READER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingWriter, RecordingObject, IWriter, VEK_I_WRITER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingBinaryWriter, RecordingWriter, IBinaryWriter, VEK_I_BINARY_WRITER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTextWriter, RecordingWriter, ITextWriter, VEK_I_TEXT_WRITER_OPERATIONS)

}  // namespace vek_test

#endif
