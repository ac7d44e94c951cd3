// An output stream into a byte array.
#ifndef VEK_COMMON_IO_VEK_I_OUTPUT_STREAM_MEMORY_H
#define VEK_COMMON_IO_VEK_I_OUTPUT_STREAM_MEMORY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_memory_stream.h"
#include "vek_common/io/vek_i_output_stream.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"

namespace vek {

class OutputStreamMemoryReserved;

class IOutputStreamMemory : public virtual IOutputStream {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_OUTPUT_STREAM_MEMORY_CLASS_GUID; }

    // Creates a memory stream and opens it write only over the array; kept
    // even when its open fails, as for IInputStreamMemory.
    virtual bool_t open(Array<unsigned char>* p_array) = 0;
    // Writes through the given memory stream (required; a reference is held).
    virtual void setMemoryStream(IMemoryStream* p_memoryStream) = 0;
    virtual OutputStreamMemoryReserved* getOutputStreamMemoryReserved() = 0;
};

}  // namespace vek

template <>
inline vek::IOutputStreamMemory* vek_createObject<vek::IOutputStreamMemory>()
{
    return vek_createCoreObjectFromSlot<vek::IOutputStreamMemory>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_OUTPUT_STREAM_MEMORY,
                                                                  "OutputStreamMemory");
}

#endif
