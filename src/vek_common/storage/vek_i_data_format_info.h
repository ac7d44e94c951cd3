// A description of a data format, named by its format name: the base of the
// native-format and compression descriptors.
#ifndef VEK_COMMON_STORAGE_VEK_I_DATA_FORMAT_INFO_H
#define VEK_COMMON_STORAGE_VEK_I_DATA_FORMAT_INFO_H

#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

// The operations of IDataFormatInfo, in order (vek_operation_lists.h).
#define VEK_I_DATA_FORMAT_INFO_OPERATIONS(X)                                         \
    X(const String&, getFormatName, (), (), const)                                   \
    /* Copies the text. */                                                           \
    X(void, setFormatName, (const String& p_formatName), (p_formatName), )           \
    X(DataFormatInfoReserved*, getDataFormatInfoReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(DataFormatInfoReserved, DataFormatInfo, SerializablePartSteps)

class IDataFormatInfo : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DATA_FORMAT_INFO_CLASS_GUID; }

    VEK_I_DATA_FORMAT_INFO_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDataFormatInfo* vek_createObject<vek::IDataFormatInfo>()
{
    return vek_createCoreObjectFromSlot<vek::IDataFormatInfo>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_DATA_FORMAT_INFO, "DataFormatInfo");
}

#endif
