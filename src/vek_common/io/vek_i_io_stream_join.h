// An input/output stream assembled from two streams that exist already.
#ifndef VEK_COMMON_IO_VEK_I_IO_STREAM_JOIN_H
#define VEK_COMMON_IO_VEK_I_IO_STREAM_JOIN_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_input_stream.h"
#include "vek_common/io/vek_i_io_stream.h"
#include "vek_common/io/vek_i_output_stream.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"

// The operations of IIOStreamJoin after IIOStream's, in order
// (vek_operation_lists.h).
#define VEK_I_IO_STREAM_JOIN_OPERATIONS(X)                                                             \
    /* Holds a reference on each stream (both required). False, keeping                                \
       nothing, when the object is joined already or when one stream is open                           \
       and the other is not. */                                                                        \
    X(bool_t, join, (IInputStream* p_inputStream, IOutputStream* p_outputStream),                      \
      (p_inputStream, p_outputStream), )                                                               \
    X(IOStreamJoinReserved*, getIOStreamJoinReserved, (), (), )

namespace vek {

class IOStreamJoinReserved;

class IIOStreamJoin : public virtual IIOStream {
public:
    VEK_I_IO_STREAM_JOIN_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IIOStreamJoin* vek_createObject<vek::IIOStreamJoin>()
{
    return vek_createCoreObjectFromSlot<vek::IIOStreamJoin>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_IO_STREAM_JOIN, "IOStreamJoin");
}

#endif
