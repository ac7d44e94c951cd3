// Reading and writing the bytes of a byte array.
#ifndef VEK_COMMON_IO_VEK_I_MEMORY_STREAM_H
#define VEK_COMMON_IO_VEK_I_MEMORY_STREAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

// The operations of IMemoryStream, in order (vek_operation_lists.h).
#define VEK_I_MEMORY_STREAM_OPERATIONS(X)                                                              \
    /* False for a null array or when the stream is open already. */                                   \
    X(bool_t, open, (Array<unsigned char>* p_array, uint32_t p_mode), (p_array, p_mode), )             \
    X(size_t, read, (void* p_destination, size_t p_size), (p_destination, p_size), )                   \
    X(bool_t, readString, (String& p_text, size_t p_characterCount), (p_text, p_characterCount), )     \
    /* Grows the array as needed; an array with external storage takes only                           \
       the bytes up to its end. */                                                                     \
    X(size_t, write, (const void* p_source, size_t p_size), (p_source, p_size), )                      \
    X(bool_t, writeString, (const String& p_text), (p_text), )                                         \
    X(uint64_t, getPosition, (), (), )                                                                 \
    X(bool_t, seek, (int64_t p_offset, uint32_t p_origin), (p_offset, p_origin), )                     \
    /* Releases the array: no array, mode 2, position 0. */                                            \
    X(void, close, (), (), )                                                                           \
    X(uint32_t, getMode, (), (), )                                                                     \
    X(MemoryStreamReserved*, getMemoryStreamReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(MemoryStreamReserved, MemoryStream, StatePartSteps)

// Stream modes: 0 read only, 1 write only, 2 read and write. The array is
// shared: the stream holds a reference while it is open, and its owner may
// keep using it. Read, write, seek and text as for IInputStream and
// IOutputStream; a closed stream, or one of the wrong mode, does nothing and
// reports failure.
class IMemoryStream : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_MEMORY_STREAM_CLASS_GUID; }

    VEK_I_MEMORY_STREAM_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IMemoryStream* vek_createObject<vek::IMemoryStream>()
{
    return vek_createCoreObjectFromSlot<vek::IMemoryStream>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_MEMORY_STREAM, "MemoryStream");
}

#endif
