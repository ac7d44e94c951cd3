// DataFormatInfo: the base of the format descriptions, naming a format by
// its "formatName".
#ifndef VEK_CORE_STORAGE_VEK_DATA_FORMAT_INFO_H
#define VEK_CORE_STORAGE_VEK_DATA_FORMAT_INFO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/storage/vek_i_data_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/object/vek_object.h"

namespace vek {

class DataFormatInfo;

class DataFormatInfoCoreReserved final : public SerializableObjectPartReserved<DataFormatInfo, DataFormatInfoReserved> {
public:
    using SerializableObjectPartReserved::SerializableObjectPartReserved;
};

// Reading does not clear first: a field the stream lacks keeps its value.
class DataFormatInfo : public Object, public virtual IDataFormatInfo {
public:
    DataFormatInfo();
    ~DataFormatInfo() override;

    VEK_OBJECT_IDENTITY(DataFormatInfo)
    VEK_OBJECT_CLEARING(DataFormatInfo)
    VEK_OBJECT_COPYING(DataFormatInfo)
    VEK_OBJECT_SERIALIZING(DataFormatInfo)

    // IDataFormatInfo.
    const String& getFormatName() const override;
    void setFormatName(const String& p_formatName) override;
    DataFormatInfoReserved* getDataFormatInfoReserved() override;

protected:
    String m_formatName;
    DataFormatInfoReserved* m_dataFormatInfoReserved;
};

}  // namespace vek

#endif
