// An input/output stream assembled from two streams that exist already.
#ifndef VEK_CORE_IO_VEK_IO_STREAM_JOIN_H
#define VEK_CORE_IO_VEK_IO_STREAM_JOIN_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_io_stream_join.h"
#include "vek_core/io/vek_io_stream.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class IOStreamJoin;

class IOStreamJoinReserved : public ObjectPartReserved<IOStreamJoin> {
public:
    using ObjectPartReserved::ObjectPartReserved;
};

// Empty until join gives it its two halves, joined for the rest of its life.
// The halves keep their own positions. Its identity is Object's.
class IOStreamJoin : public IOStream, public virtual IIOStreamJoin {
public:
    IOStreamJoin();
    ~IOStreamJoin() override;

    bool_t join(IInputStream* p_inputStream, IOutputStream* p_outputStream) override;
    IOStreamJoinReserved* getIOStreamJoinReserved() override;

private:
    IOStreamJoinReserved* m_ioStreamJoinReserved;
};

}  // namespace vek

#endif
