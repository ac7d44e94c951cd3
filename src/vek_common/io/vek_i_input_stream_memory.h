// An input stream over a byte array.
#ifndef VEK_COMMON_IO_VEK_I_INPUT_STREAM_MEMORY_H
#define VEK_COMMON_IO_VEK_I_INPUT_STREAM_MEMORY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_input_stream.h"
#include "vek_common/io/vek_i_memory_stream.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"

namespace vek {

class InputStreamMemoryReserved;

class IInputStreamMemory : public virtual IInputStream {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_INPUT_STREAM_MEMORY_CLASS_GUID; }

    // Creates a memory stream and opens it read only over the array. The
    // memory stream is kept even when its open fails (a null array): the
    // stream then counts as open, reads nothing and refuses another open.
    virtual bool_t open(Array<unsigned char>* p_array) = 0;
    // Reads through the given memory stream (required; a reference is held).
    virtual void setMemoryStream(IMemoryStream* p_memoryStream) = 0;
    virtual InputStreamMemoryReserved* getInputStreamMemoryReserved() = 0;
};

}  // namespace vek

template <>
inline vek::IInputStreamMemory* vek_createObject<vek::IInputStreamMemory>()
{
    return vek_createCoreObjectFromSlot<vek::IInputStreamMemory>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_INPUT_STREAM_MEMORY,
                                                                 "InputStreamMemory");
}

#endif
