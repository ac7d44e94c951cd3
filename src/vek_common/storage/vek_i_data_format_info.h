// A description of a data format, named by its format name: the base of the
// native-format and compression descriptors.
#ifndef VEK_COMMON_STORAGE_VEK_I_DATA_FORMAT_INFO_H
#define VEK_COMMON_STORAGE_VEK_I_DATA_FORMAT_INFO_H

#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/text/vek_string.h"

namespace vek {

class DataFormatInfoReserved;

class IDataFormatInfo : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DATA_FORMAT_INFO_CLASS_GUID; }

    virtual const String& getFormatName() const = 0;
    // Copies the text.
    virtual void setFormatName(const String& p_formatName) = 0;

    virtual DataFormatInfoReserved* getDataFormatInfoReserved() = 0;
};

}  // namespace vek

template <>
inline vek::IDataFormatInfo* vek_createObject<vek::IDataFormatInfo>()
{
    return vek_createCoreObjectFromSlot<vek::IDataFormatInfo>(vek::VEK_CORE_SLOT_DATA_FORMAT_INFO, "DataFormatInfo");
}

#endif
