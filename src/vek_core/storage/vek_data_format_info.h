// DataFormatInfo: the base of the format descriptions, naming a format by
// its "formatName".
#ifndef VEK_CORE_STORAGE_VEK_DATA_FORMAT_INFO_H
#define VEK_CORE_STORAGE_VEK_DATA_FORMAT_INFO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/storage/vek_i_data_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"

namespace vek {

class DataFormatInfo;

// The private part: runs DataFormatInfo's own steps on its object.
class DataFormatInfoReserved {
public:
    // Asserts that there is an object.
    explicit DataFormatInfoReserved(DataFormatInfo* p_object);
    virtual ~DataFormatInfoReserved();
    DataFormatInfoReserved(const DataFormatInfoReserved&) = delete;
    DataFormatInfoReserved& operator=(const DataFormatInfoReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    // p_src is a DataFormatInfo (or a wrapper of one).
    virtual void copy_This(const IObject* p_src);
    virtual bool_t readSerialized_This(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers);
    virtual void destroy();

    DataFormatInfo* m_object;
};

// Reading does not clear first: a field the stream lacks keeps its value.
class DataFormatInfo : public Object, public virtual IDataFormatInfo {
public:
    DataFormatInfo();
    ~DataFormatInfo() override;

    // IObject.
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    void clear() override;
    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;

    // IDataFormatInfo.
    const String& getFormatName() const override;
    void setFormatName(const String& p_formatName) override;
    DataFormatInfoReserved* getDataFormatInfoReserved() override;

    // DataFormatInfo's steps.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const DataFormatInfo* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    String m_formatName;
    DataFormatInfoReserved* m_dataFormatInfoReserved;
};

}  // namespace vek

#endif
