// The public wrapper of IIOStreamJoin.
#ifndef VEK_COMMON_IO_VEK_W_IO_STREAM_JOIN_H
#define VEK_COMMON_IO_VEK_W_IO_STREAM_JOIN_H

#include "vek_common/io/vek_i_io_stream_join.h"
#include "vek_common/io/vek_w_io_stream.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Unlike the file and memory variants, this class declares no state steps of its own, so the ones
// inherited from WIOStream apply.
class WIOStreamJoin : public WIOStream, public virtual IIOStreamJoin {
    VEK_WRAPPER_CLASS(WIOStreamJoin, IIOStreamJoin, IOStreamJoin)

    VEK_I_IO_STREAM_JOIN_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
};

}  // namespace vek

#endif
