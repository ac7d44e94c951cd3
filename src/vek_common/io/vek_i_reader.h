// An object that reads from a byte array it shares with its owner.
#ifndef VEK_COMMON_IO_VEK_I_READER_H
#define VEK_COMMON_IO_VEK_I_READER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"

namespace vek {

class ReaderReserved;

class IReader : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_READER_CLASS_GUID; }

    // The array read from, without a reference added; null before setData.
    virtual Array<unsigned char>* getData() = 0;
    // Holds a reference on the array (required) and lets go of the previous one.
    virtual void setData(Array<unsigned char>* p_data) = 0;
    virtual ReaderReserved* getReaderReserved() = 0;
};

}  // namespace vek

template <>
inline vek::IReader* vek_createObject<vek::IReader>()
{
    return vek_createCoreObjectFromSlot<vek::IReader>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_READER, "Reader");
}

#endif
