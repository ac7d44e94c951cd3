// An output stream into a byte array.
#ifndef VEK_COMMON_IO_VEK_I_OUTPUT_STREAM_MEMORY_H
#define VEK_COMMON_IO_VEK_I_OUTPUT_STREAM_MEMORY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_memory_stream.h"
#include "vek_common/io/vek_i_output_stream.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IOutputStreamMemory, in order (vek_operation_lists.h):
// the ones of IOutputStream it implements itself, then its own.
#define VEK_I_OUTPUT_STREAM_MEMORY_OPERATIONS(X)                                                       \
    VEK_I_OUTPUT_STREAM_REDECLARED_OPERATIONS(X)                                                       \
    /* Creates a memory stream and opens it write only over the array; kept                            \
       even when its open fails, as for IInputStreamMemory. */                                         \
    X(bool_t, open, (Array<unsigned char>* p_array), (p_array), )                                      \
    /* Writes through the given memory stream (required; a reference is held). */                      \
    X(void, setMemoryStream, (IMemoryStream* p_memoryStream), (p_memoryStream), )                      \
    X(OutputStreamMemoryReserved*, getOutputStreamMemoryReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(OutputStreamMemoryReserved, OutputStreamMemory, StatePartSteps)

class IOutputStreamMemory : public virtual IOutputStream {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_OUTPUT_STREAM_MEMORY_CLASS_GUID; }

    VEK_I_OUTPUT_STREAM_MEMORY_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IOutputStreamMemory* vek_createObject<vek::IOutputStreamMemory>()
{
    return vek_createCoreObjectFromSlot<vek::IOutputStreamMemory>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_OUTPUT_STREAM_MEMORY,
                                                                  "OutputStreamMemory");
}

#endif
