// Reading and writing one byte array with one shared position.
#ifndef VEK_COMMON_IO_VEK_I_IO_STREAM_MEMORY_H
#define VEK_COMMON_IO_VEK_I_IO_STREAM_MEMORY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_io_stream.h"
#include "vek_common/io/vek_i_memory_stream.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IIOStreamMemory after IIOStream's, in order
// (vek_operation_lists.h).
#define VEK_I_IO_STREAM_MEMORY_OPERATIONS(X)                                                           \
    /* Opens a memory stream over the array for reading and writing and                                \
       builds the two halves on it; false, keeping nothing, when that open                             \
       fails or the object has a memory stream already. */                                             \
    X(bool_t, open, (Array<unsigned char>* p_array), (p_array), )                                      \
    /* Works through the given memory stream (required; a reference is held). */                       \
    X(void, setMemoryStream, (IMemoryStream* p_memoryStream), (p_memoryStream), )                      \
    X(IOStreamMemoryReserved*, getIOStreamMemoryReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(IOStreamMemoryReserved, IOStreamMemory, StatePartSteps)

// Both halves go through one memory stream, so they share its position.
class IIOStreamMemory : public virtual IIOStream {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_IO_STREAM_MEMORY_CLASS_GUID; }

    VEK_I_IO_STREAM_MEMORY_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IIOStreamMemory* vek_createObject<vek::IIOStreamMemory>()
{
    return vek_createCoreObjectFromSlot<vek::IIOStreamMemory>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_IO_STREAM_MEMORY, "IOStreamMemory");
}

#endif
