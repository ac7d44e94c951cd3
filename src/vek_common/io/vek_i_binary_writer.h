// Appends typed values to a byte array: plain, base-128 and packed values,
// single and in runs, and blocks closed by their length.
#ifndef VEK_COMMON_IO_VEK_I_BINARY_WRITER_H
#define VEK_COMMON_IO_VEK_I_BINARY_WRITER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_writer.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstddef>
#include <cstdint>

// The operations of IBinaryWriter, in order (vek_operation_lists.h).
#define VEK_I_BINARY_WRITER_OPERATIONS(X)                                                                      \
    /* A size of 0 appends nothing and succeeds. */                                                            \
    X(bool_t, writeBytes, (const void* p_source, size_t p_size), (p_source, p_size), )                         \
    /* The byte 1 when the value is exactly 1, else 0. */                                                      \
    X(bool_t, writeBoolean, (const bool_t& p_value), (p_value), )                                              \
    X(bool_t, writeInt8, (const int8_t& p_value), (p_value), )                                                 \
    X(bool_t, writeUInt8, (const uint8_t& p_value), (p_value), )                                               \
    X(bool_t, writeInt16, (const int16_t& p_value), (p_value), )                                               \
    X(bool_t, writeUInt16, (const uint16_t& p_value), (p_value), )                                             \
    X(bool_t, writeInt32, (const int32_t& p_value), (p_value), )                                               \
    X(bool_t, writeUInt32, (const uint32_t& p_value), (p_value), )                                             \
    X(bool_t, writeInt64, (const int64_t& p_value), (p_value), )                                               \
    X(bool_t, writeUInt64, (const uint64_t& p_value), (p_value), )                                             \
    X(bool_t, writeFloat, (const float& p_value), (p_value), )                                                 \
    X(bool_t, writeDouble, (const double& p_value), (p_value), )                                               \
    X(bool_t, writeInt16Base128, (const int16_t& p_value, bool_t p_backwards), (p_value, p_backwards), )       \
    X(bool_t, writeUInt16Base128, (const uint16_t& p_value, bool_t p_backwards), (p_value, p_backwards), )     \
    X(bool_t, writeInt32Base128, (const int32_t& p_value, bool_t p_backwards), (p_value, p_backwards), )       \
    X(bool_t, writeUInt32Base128, (const uint32_t& p_value, bool_t p_backwards), (p_value, p_backwards), )     \
    X(bool_t, writeInt64Base128, (const int64_t& p_value, bool_t p_backwards), (p_value, p_backwards), )       \
    X(bool_t, writeUInt64Base128, (const uint64_t& p_value, bool_t p_backwards), (p_value, p_backwards), )     \
    /* Bytes of the value in the packed form: 1 below 256, 2 below 65,536,                                     \
       3 below 16,777,216, else 4; appends nothing. p_count, when given,                                       \
       receives 1. */                                                                                          \
    X(uint32_t, getPackedSize, (const uint32_t& p_value, size_t* p_count), (p_value, p_count), )               \
    X(bool_t, writeInt32Packed, (const int32_t& p_value), (p_value), )                                         \
    X(bool_t, writeUInt32Packed, (const uint32_t& p_value), (p_value), )                                       \
    /* p_count plain values in one append. */                                                                  \
    X(bool_t, writeMultipleBoolean, (uint32_t p_count, const bool_t* p_values), (p_count, p_values), )         \
    X(bool_t, writeMultipleInt8, (uint32_t p_count, const int8_t* p_values), (p_count, p_values), )            \
    X(bool_t, writeMultipleUInt8, (uint32_t p_count, const uint8_t* p_values), (p_count, p_values), )          \
    X(bool_t, writeMultipleInt16, (uint32_t p_count, const int16_t* p_values), (p_count, p_values), )          \
    X(bool_t, writeMultipleUInt16, (uint32_t p_count, const uint16_t* p_values), (p_count, p_values), )        \
    X(bool_t, writeMultipleInt32, (uint32_t p_count, const int32_t* p_values), (p_count, p_values), )          \
    X(bool_t, writeMultipleUInt32, (uint32_t p_count, const uint32_t* p_values), (p_count, p_values), )        \
    X(bool_t, writeMultipleInt64, (uint32_t p_count, const int64_t* p_values), (p_count, p_values), )          \
    X(bool_t, writeMultipleUInt64, (uint32_t p_count, const uint64_t* p_values), (p_count, p_values), )        \
    X(bool_t, writeMultipleFloat, (uint32_t p_count, const float* p_values), (p_count, p_values), )            \
    X(bool_t, writeMultipleDouble, (uint32_t p_count, const double* p_values), (p_count, p_values), )          \
    /* p_count base-128 values, forwards; stops at the first that fails. */                                    \
    X(bool_t, writeMultipleInt16Base128, (uint32_t p_count, const int16_t* p_values), (p_count, p_values), )   \
    X(bool_t, writeMultipleUInt16Base128, (uint32_t p_count, const uint16_t* p_values), (p_count, p_values), ) \
    X(bool_t, writeMultipleInt32Base128, (uint32_t p_count, const int32_t* p_values), (p_count, p_values), )   \
    X(bool_t, writeMultipleUInt32Base128, (uint32_t p_count, const uint32_t* p_values), (p_count, p_values), ) \
    X(bool_t, writeMultipleInt64Base128, (uint32_t p_count, const int64_t* p_values), (p_count, p_values), )   \
    X(bool_t, writeMultipleUInt64Base128, (uint32_t p_count, const uint64_t* p_values), (p_count, p_values), ) \
    /* A block: beginBlock remembers where it starts; endBlock appends the                                     \
       length of what was written since as a backwards unsigned 64-bit                                         \
       base-128 value. endBlock without an open block fails. */                                                \
    X(bool_t, beginBlock, (), (), )                                                                            \
    X(bool_t, endBlock, (), (), )                                                                              \
    X(BinaryWriterReserved*, getBinaryWriterReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(BinaryWriterReserved, BinaryWriter, CopyablePartSteps)

// Every write answers true when the value was appended and false when no
// array is attached or the array could not take the bytes. Formats as read
// by IBinaryReader; with p_backwards a base-128 value's bytes are appended in
// reverse order, for reading from the end.
class IBinaryWriter : public virtual IWriter {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_BINARY_WRITER_CLASS_GUID; }

    VEK_I_BINARY_WRITER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IBinaryWriter* vek_createObject<vek::IBinaryWriter>()
{
    return vek_createCoreObjectFromSlot<vek::IBinaryWriter>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_BINARY_WRITER, "BinaryWriter");
}

#endif
