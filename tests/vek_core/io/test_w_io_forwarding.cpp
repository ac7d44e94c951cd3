/*
 * Checks with recording doubles that the stream, reader and writer wrappers are plain forwarders.
 * Each double takes the place of the core implementation behind one interface and is built from
 * that interface's operation list, so the arguments and results on both sides of a wrapper can be
 * compared. The single test hands checkFamilies one entry per wrapper, which ties together the
 * wrapper, its interface, the double, the factory slot and the name of the accessor for the step
 * members. The doubles have to be declared first, because the table names them as template
 * arguments.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/io/vek_w_binary_reader.h"
#include "vek_common/io/vek_w_binary_writer.h"
#include "vek_common/io/vek_w_file_stream.h"
#include "vek_common/io/vek_w_input_stream_file.h"
#include "vek_common/io/vek_w_input_stream_memory.h"
#include "vek_common/io/vek_w_io_stream_file.h"
#include "vek_common/io/vek_w_io_stream_join.h"
#include "vek_common/io/vek_w_io_stream_memory.h"
#include "vek_common/io/vek_w_memory_stream.h"
#include "vek_common/io/vek_w_output_stream_file.h"
#include "vek_common/io/vek_w_output_stream_memory.h"
#include "vek_common/io/vek_w_text_writer.h"
#include "vek_core/io/vek_test_recording_readers.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_families.h"

namespace test_w_io_forwarding {

using namespace vek;
using namespace vek_test;

namespace {

// The macro arguments are the double's name, the double it builds on, the interface and the list
// of that interface's operations. The second argument follows the interface hierarchy:
// RecordingInputStreamFile builds on RecordingInputStream, so the file list comes on top of the
// operations the input stream double already has, and RecordingIOStreamJoin builds on
// RecordingIOStream in the same way. A base double must therefore stand above the doubles that
// name it. The five reader and writer families of the table use doubles that are declared outside
// this list.
VEK_TEST_RECORDING_DOUBLE(RecordingFileStream, RecordingObject, IFileStream, VEK_I_FILE_STREAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingMemoryStream, RecordingObject, IMemoryStream, VEK_I_MEMORY_STREAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingInputStream, RecordingObject, IInputStream, VEK_I_INPUT_STREAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingInputStreamFile, RecordingInputStream, IInputStreamFile, VEK_I_INPUT_STREAM_FILE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingInputStreamMemory, RecordingInputStream, IInputStreamMemory, VEK_I_INPUT_STREAM_MEMORY_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingOutputStream, RecordingObject, IOutputStream, VEK_I_OUTPUT_STREAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingOutputStreamFile, RecordingOutputStream, IOutputStreamFile, VEK_I_OUTPUT_STREAM_FILE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingOutputStreamMemory, RecordingOutputStream, IOutputStreamMemory, VEK_I_OUTPUT_STREAM_MEMORY_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingIOStream, RecordingObject, IIOStream, VEK_I_IO_STREAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingIOStreamFile, RecordingIOStream, IIOStreamFile, VEK_I_IO_STREAM_FILE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingIOStreamMemory, RecordingIOStream, IIOStreamMemory, VEK_I_IO_STREAM_MEMORY_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingIOStreamJoin, RecordingIOStream, IIOStreamJoin, VEK_I_IO_STREAM_JOIN_OPERATIONS)

}  // namespace

// Every operation of every wrapper of the area reaches the implementation
// with the caller's arguments and hands its result back as it came; each
// step member reaches the part through its own interface's accessor.
TEST(IoWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    // The three template arguments and the slot of an entry must describe the same interface,
    // since the double is what the wrapper should reach through that slot. The last argument is
    // the accessor's name as text, which the compiler does not check, so renaming an accessor
    // means changing its string here too. A derived wrapper gets an entry of its own even when its
    // base has one: WInputStreamFile is listed beside WInputStream because it has its own
    // interface, slot and double. A wrapper without an entry is not covered by this test.
    checkFamilies({
        family<WFileStream, IFileStream, RecordingFileStream>("WFileStream", VEK_CORE_SLOT_FILE_STREAM,
                                                              "getFileStreamReserved"),
        family<WMemoryStream, IMemoryStream, RecordingMemoryStream>("WMemoryStream", VEK_CORE_SLOT_MEMORY_STREAM,
                                                                    "getMemoryStreamReserved"),
        family<WInputStream, IInputStream, RecordingInputStream>("WInputStream", VEK_CORE_SLOT_INPUT_STREAM, ""),
        family<WInputStreamFile, IInputStreamFile, RecordingInputStreamFile>(
            "WInputStreamFile", VEK_CORE_SLOT_INPUT_STREAM_FILE, "getInputStreamFileReserved"),
        family<WInputStreamMemory, IInputStreamMemory, RecordingInputStreamMemory>(
            "WInputStreamMemory", VEK_CORE_SLOT_INPUT_STREAM_MEMORY, "getInputStreamMemoryReserved"),
        family<WOutputStream, IOutputStream, RecordingOutputStream>("WOutputStream", VEK_CORE_SLOT_OUTPUT_STREAM, ""),
        family<WOutputStreamFile, IOutputStreamFile, RecordingOutputStreamFile>(
            "WOutputStreamFile", VEK_CORE_SLOT_OUTPUT_STREAM_FILE, "getOutputStreamFileReserved"),
        family<WOutputStreamMemory, IOutputStreamMemory, RecordingOutputStreamMemory>(
            "WOutputStreamMemory", VEK_CORE_SLOT_OUTPUT_STREAM_MEMORY, "getOutputStreamMemoryReserved"),
        family<WIOStream, IIOStream, RecordingIOStream>("WIOStream", VEK_CORE_SLOT_IO_STREAM, "getIOStreamReserved"),
        family<WIOStreamFile, IIOStreamFile, RecordingIOStreamFile>("WIOStreamFile", VEK_CORE_SLOT_IO_STREAM_FILE,
                                                                    "getIOStreamFileReserved"),
        family<WIOStreamMemory, IIOStreamMemory, RecordingIOStreamMemory>(
            "WIOStreamMemory", VEK_CORE_SLOT_IO_STREAM_MEMORY, "getIOStreamMemoryReserved"),
        // The join has no part steps of its own: WIOStream's members reach IIOStream's.
        family<WIOStreamJoin, IIOStreamJoin, RecordingIOStreamJoin>("WIOStreamJoin", VEK_CORE_SLOT_IO_STREAM_JOIN,
                                                                    "getIOStreamReserved"),
        family<WReader, IReader, RecordingReader>("WReader", VEK_CORE_SLOT_READER, "getReaderReserved"),
        family<WBinaryReader, IBinaryReader, RecordingBinaryReader>("WBinaryReader", VEK_CORE_SLOT_BINARY_READER,
                                                                    "getBinaryReaderReserved"),
        family<WWriter, IWriter, RecordingWriter>("WWriter", VEK_CORE_SLOT_WRITER, "getWriterReserved"),
        family<WBinaryWriter, IBinaryWriter, RecordingBinaryWriter>("WBinaryWriter", VEK_CORE_SLOT_BINARY_WRITER,
                                                                    "getBinaryWriterReserved"),
        family<WTextWriter, ITextWriter, RecordingTextWriter>("WTextWriter", VEK_CORE_SLOT_TEXT_WRITER,
                                                              "getTextWriterReserved"),
    });
}

}  // namespace test_w_io_forwarding
