// An input stream over a byte array.
#ifndef VEK_COMMON_IO_VEK_I_INPUT_STREAM_MEMORY_H
#define VEK_COMMON_IO_VEK_I_INPUT_STREAM_MEMORY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_input_stream.h"
#include "vek_common/io/vek_i_memory_stream.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IInputStreamMemory, in order (vek_operation_lists.h):
// the ones of IInputStream it implements itself, then its own.
#define VEK_I_INPUT_STREAM_MEMORY_OPERATIONS(X)                                                        \
    VEK_I_INPUT_STREAM_REDECLARED_OPERATIONS(X)                                                        \
    /* Creates a memory stream and opens it read only over the array. The                              \
       memory stream is kept even when its open fails (a null array): the                              \
       stream then counts as open, reads nothing and refuses another open. */                          \
    X(bool_t, open, (Array<unsigned char>* p_array), (p_array), )                                      \
    /* Reads through the given memory stream (required; a reference is held). */                       \
    X(void, setMemoryStream, (IMemoryStream* p_memoryStream), (p_memoryStream), )                      \
    X(InputStreamMemoryReserved*, getInputStreamMemoryReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(InputStreamMemoryReserved, InputStreamMemory, StatePartSteps)

class IInputStreamMemory : public virtual IInputStream {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_INPUT_STREAM_MEMORY_CLASS_GUID; }

    VEK_I_INPUT_STREAM_MEMORY_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IInputStreamMemory* vek_createObject<vek::IInputStreamMemory>()
{
    return vek_createCoreObjectFromSlot<vek::IInputStreamMemory>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_INPUT_STREAM_MEMORY,
                                                                 "InputStreamMemory");
}

#endif
