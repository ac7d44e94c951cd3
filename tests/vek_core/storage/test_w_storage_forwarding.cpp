#include <gtest/gtest.h>

#include <vector>

#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/storage/vek_w_compressed_object.h"
#include "vek_common/storage/vek_w_deferred_file_object.h"
#include "vek_common/storage/vek_w_lz4_compression_info.h"
#include "vek_common/storage/vek_w_native_format_info.h"
#include "vek_common/storage/vek_w_zip_compression_info.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_families.h"

namespace test_w_storage_forwarding {

using namespace vek;
using namespace vek_test;

namespace {

VEK_TEST_RECORDING_DOUBLE(RecordingDataFormatInfo, RecordingObject, IDataFormatInfo, VEK_I_DATA_FORMAT_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingNativeFormatInfo, RecordingDataFormatInfo, INativeFormatInfo, VEK_I_NATIVE_FORMAT_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingCompressionInfo, RecordingDataFormatInfo, ICompressionInfo, VEK_I_COMPRESSION_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingLz4CompressionInfo, RecordingCompressionInfo, ILz4CompressionInfo, VEK_I_LZ4_COMPRESSION_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingZipCompressionInfo, RecordingCompressionInfo, IZipCompressionInfo, VEK_I_ZIP_COMPRESSION_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDeferredFileObject, RecordingObject, IDeferredFileObject, VEK_I_DEFERRED_FILE_OBJECT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingCompressedObject, RecordingObject, ICompressedObject, VEK_I_COMPRESSED_OBJECT_OPERATIONS)

}  // namespace

// Every operation of every wrapper of the area reaches the implementation
// with the caller's arguments and hands its result back as it came; each
// step member reaches the part through its own interface's accessor.
TEST(StorageWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    checkFamilies({
        family<WDataFormatInfo, IDataFormatInfo, RecordingDataFormatInfo>(
            "WDataFormatInfo", VEK_CORE_SLOT_DATA_FORMAT_INFO, "getDataFormatInfoReserved"),
        family<WNativeFormatInfo, INativeFormatInfo, RecordingNativeFormatInfo>(
            "WNativeFormatInfo", VEK_CORE_SLOT_NATIVE_FORMAT_INFO, "getNativeFormatInfoReserved"),
        family<WCompressionInfo, ICompressionInfo, RecordingCompressionInfo>(
            "WCompressionInfo", VEK_CORE_SLOT_COMPRESSION_INFO, "getCompressionInfoReserved"),
        family<WLz4CompressionInfo, ILz4CompressionInfo, RecordingLz4CompressionInfo>(
            "WLz4CompressionInfo", VEK_CORE_SLOT_LZ4_COMPRESSION_INFO, "getLz4CompressionInfoReserved"),
        family<WZipCompressionInfo, IZipCompressionInfo, RecordingZipCompressionInfo>(
            "WZipCompressionInfo", VEK_CORE_SLOT_ZIP_COMPRESSION_INFO, "getZipCompressionInfoReserved"),
        family<WDeferredFileObject, IDeferredFileObject, RecordingDeferredFileObject>(
            "WDeferredFileObject", VEK_CORE_SLOT_DEFERRED_FILE_OBJECT, "getDeferredFileObjectReserved"),
        family<WCompressedObject, ICompressedObject, RecordingCompressedObject>(
            "WCompressedObject", VEK_CORE_SLOT_COMPRESSED_OBJECT, "getCompressedObjectReserved"),
    });
}

}  // namespace test_w_storage_forwarding
