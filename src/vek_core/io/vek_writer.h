// The base of the writers: holds the byte array written to.
#ifndef VEK_CORE_IO_VEK_WRITER_H
#define VEK_CORE_IO_VEK_WRITER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_writer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {
class Writer;
}  // namespace vek

// "Writer", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::Writer*);

namespace vek {

class Writer;

class WriterCoreReserved final : public CopyableObjectPartReserved<Writer, WriterReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// The array is shared with its owner, which keeps the written bytes when the
// writer goes. A copy or clone takes no array: it has none until setData.
class Writer : public Object, public virtual IWriter {
public:
    Writer();
    ~Writer() override;

    VEK_OBJECT_IDENTITY(Writer)
    // Clearing lets go of the array.
    VEK_OBJECT_CLEARING(Writer)
    // A copy from the writer itself keeps it as it is. The copy step copies
    // the Object part and lets go of the array; p_src is required.
    VEK_OBJECT_COPYING(Writer)

    Array<unsigned char>* getData(bool_t p_addReference) override;
    void setData(Array<unsigned char>* p_data) override;
    WriterReserved* getWriterReserved() override;

protected:
    // One reference held; null until setData.
    Array<unsigned char>* m_data;

private:
    WriterReserved* m_writerReserved;
};

}  // namespace vek

#endif
