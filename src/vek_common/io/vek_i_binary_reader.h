// Typed reads from a byte array: plain, base-128 and packed values, single
// and in runs, and the blocks of the raw format found from the end.
#ifndef VEK_COMMON_IO_VEK_I_BINARY_READER_H
#define VEK_COMMON_IO_VEK_I_BINARY_READER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_reader.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/typeinfo/vek_raw_type.h"

#include <cstddef>
#include <cstdint>

// The operations of IBinaryReader, in order (vek_operation_lists.h).
#define VEK_I_BINARY_READER_OPERATIONS(X)                                                               \
    X(bool_t, readBytes, (void* p_destination, size_t p_size), (p_destination, p_size), )               \
    /* Any byte other than 0 reads as 1. */                                                             \
    X(bool_t, readBoolean, (bool_t& p_value), (p_value), )                                              \
    X(bool_t, readInt8, (int8_t& p_value), (p_value), )                                                 \
    X(bool_t, readUInt8, (uint8_t& p_value), (p_value), )                                               \
    X(bool_t, readInt16, (int16_t& p_value), (p_value), )                                               \
    X(bool_t, readUInt16, (uint16_t& p_value), (p_value), )                                             \
    X(bool_t, readInt32, (int32_t& p_value), (p_value), )                                               \
    X(bool_t, readUInt32, (uint32_t& p_value), (p_value), )                                             \
    X(bool_t, readInt64, (int64_t& p_value), (p_value), )                                               \
    X(bool_t, readUInt64, (uint64_t& p_value), (p_value), )                                             \
    X(bool_t, readFloat, (float& p_value), (p_value), )                                                 \
    X(bool_t, readDouble, (double& p_value), (p_value), )                                               \
    X(bool_t, readBooleanBase128, (bool_t& p_value, bool_t p_backwards), (p_value, p_backwards), )      \
    X(bool_t, readInt8Base128, (int8_t& p_value, bool_t p_backwards), (p_value, p_backwards), )         \
    X(bool_t, readUInt8Base128, (uint8_t& p_value, bool_t p_backwards), (p_value, p_backwards), )       \
    X(bool_t, readInt16Base128, (int16_t& p_value, bool_t p_backwards), (p_value, p_backwards), )       \
    X(bool_t, readUInt16Base128, (uint16_t& p_value, bool_t p_backwards), (p_value, p_backwards), )     \
    X(bool_t, readInt32Base128, (int32_t& p_value, bool_t p_backwards), (p_value, p_backwards), )       \
    X(bool_t, readUInt32Base128, (uint32_t& p_value, bool_t p_backwards), (p_value, p_backwards), )     \
    X(bool_t, readInt64Base128, (int64_t& p_value, bool_t p_backwards), (p_value, p_backwards), )       \
    X(bool_t, readUInt64Base128, (uint64_t& p_value, bool_t p_backwards), (p_value, p_backwards), )     \
    X(bool_t, readFloatBase128, (float& p_value, bool_t p_backwards), (p_value, p_backwards), )         \
    X(bool_t, readDoubleBase128, (double& p_value, bool_t p_backwards), (p_value, p_backwards), )       \
    X(bool_t, readInt32Packed, (int32_t& p_value), (p_value), )                                         \
    X(bool_t, readUInt32Packed, (uint32_t& p_value), (p_value), )                                       \
    /* p_count plain values in one run; every non-zero boolean byte reads as 1. */                      \
    X(bool_t, readMultipleBoolean, (uint32_t p_count, bool_t* p_values), (p_count, p_values), )         \
    X(bool_t, readMultipleInt8, (uint32_t p_count, int8_t* p_values), (p_count, p_values), )            \
    X(bool_t, readMultipleUInt8, (uint32_t p_count, uint8_t* p_values), (p_count, p_values), )          \
    X(bool_t, readMultipleInt16, (uint32_t p_count, int16_t* p_values), (p_count, p_values), )          \
    X(bool_t, readMultipleUInt16, (uint32_t p_count, uint16_t* p_values), (p_count, p_values), )        \
    X(bool_t, readMultipleInt32, (uint32_t p_count, int32_t* p_values), (p_count, p_values), )          \
    X(bool_t, readMultipleUInt32, (uint32_t p_count, uint32_t* p_values), (p_count, p_values), )        \
    X(bool_t, readMultipleInt64, (uint32_t p_count, int64_t* p_values), (p_count, p_values), )          \
    X(bool_t, readMultipleUInt64, (uint32_t p_count, uint64_t* p_values), (p_count, p_values), )        \
    X(bool_t, readMultipleFloat, (uint32_t p_count, float* p_values), (p_count, p_values), )            \
    X(bool_t, readMultipleDouble, (uint32_t p_count, double* p_values), (p_count, p_values), )          \
    /* p_count base-128 values, forwards; stops at the first that fails. */                             \
    X(bool_t, readMultipleBooleanBase128, (uint32_t p_count, bool_t* p_values), (p_count, p_values), )  \
    X(bool_t, readMultipleInt8Base128, (uint32_t p_count, int8_t* p_values), (p_count, p_values), )     \
    X(bool_t, readMultipleUInt8Base128, (uint32_t p_count, uint8_t* p_values), (p_count, p_values), )   \
    X(bool_t, readMultipleInt16Base128, (uint32_t p_count, int16_t* p_values), (p_count, p_values), )   \
    X(bool_t, readMultipleUInt16Base128, (uint32_t p_count, uint16_t* p_values), (p_count, p_values), ) \
    X(bool_t, readMultipleInt32Base128, (uint32_t p_count, int32_t* p_values), (p_count, p_values), )   \
    X(bool_t, readMultipleUInt32Base128, (uint32_t p_count, uint32_t* p_values), (p_count, p_values), ) \
    X(bool_t, readMultipleInt64Base128, (uint32_t p_count, int64_t* p_values), (p_count, p_values), )   \
    X(bool_t, readMultipleUInt64Base128, (uint32_t p_count, uint64_t* p_values), (p_count, p_values), ) \
    X(bool_t, readMultipleFloatBase128, (uint32_t p_count, float* p_values), (p_count, p_values), )     \
    X(bool_t, readMultipleDoubleBase128, (uint32_t p_count, double* p_values), (p_count, p_values), )   \
    /* Blocks of the raw format, walked from the end of the data:                                       \
       seekBlockEnd goes to the last byte of the selected block (of the data                            \
       the first time) and starts a new set of blocks there; pushBlock steps                            \
       backwards over one value of the raw type and records it; pushEmptyBlock                          \
       closes the set and returns to where seekBlockEnd started it;                                     \
       selectBlock goes to block p_index of the current set (0 is the one                               \
       pushed last); popBlock removes the current set. The four after                                   \
       seekBlockEnd fail before it has been called. */                                                  \
    X(bool_t, seekBlockEnd, (), (), )                                                                   \
    X(bool_t, pushBlock, (RawTypeEnum p_type), (p_type), )                                              \
    X(bool_t, pushEmptyBlock, (), (), )                                                                 \
    X(bool_t, selectBlock, (uint32_t p_index), (p_index), )                                             \
    X(bool_t, popBlock, (), (), )                                                                       \
    X(BinaryReaderReserved*, getBinaryReaderReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(BinaryReaderReserved, BinaryReader, CopyablePartSteps)

// Every read answers true when the whole value was read and false when the
// data ran out or no array is attached; nothing is read from a plain value
// or plain run that does not fit, and a value is not to be used after false.
// Plain values are in the machine's byte order (little-endian). Base-128
// values: 7 bits per byte, least significant first, bit 7 set while more
// follow; a signed value v is stored as 2v, or 1 - 2v when negative; float
// and double are whole numbers stored as signed 32-bit and 64-bit values;
// with p_backwards the bytes are taken from the position towards the start.
// A narrower base-128 value keeps the low bits of its width; one with bits at
// or above 64 fails.
// Packed 32-bit values: a byte holding the count of value bytes minus 1,
// then the value bytes, most significant first.
class IBinaryReader : public virtual IReader {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_BINARY_READER_CLASS_GUID; }

    VEK_I_BINARY_READER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IBinaryReader* vek_createObject<vek::IBinaryReader>()
{
    return vek_createCoreObjectFromSlot<vek::IBinaryReader>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_BINARY_READER, "BinaryReader");
}

#endif
