// The base of the readers: holds the byte array read from.
#ifndef VEK_CORE_IO_VEK_READER_H
#define VEK_CORE_IO_VEK_READER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_reader.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {
class Reader;
}  // namespace vek

// "Reader", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::Reader*);

namespace vek {

class Reader;

class ReaderCoreReserved final : public CopyableObjectPartReserved<Reader, ReaderReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// The array is shared with its owner; a copy or clone shares it too.
class Reader : public Object, public virtual IReader {
public:
    Reader();
    ~Reader() override;

    VEK_OBJECT_IDENTITY(Reader)
    // Clearing lets go of the array.
    VEK_OBJECT_CLEARING(Reader)
    // A copy from the reader itself keeps it as it is. The copy step copies
    // the Object part and shares p_src's array; p_src is required.
    VEK_OBJECT_COPYING(Reader)

    Array<unsigned char>* getData() override;
    void setData(Array<unsigned char>* p_data) override;
    ReaderReserved* getReaderReserved() override;

protected:
    // One reference held; null until setData.
    Array<unsigned char>* m_data;

private:
    ReaderReserved* m_readerReserved;
};

}  // namespace vek

#endif
