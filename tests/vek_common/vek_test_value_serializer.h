// Serializer and deserializer doubles for the value-type tests. The Null
// bases answer every operation with a failure or an empty value and note its
// name in m_unexpected; the recording serializer notes the value-type calls
// and keeps the written values by member path, which the replaying
// deserializer serves back.
#ifndef VEK_TEST_VALUE_SERIALIZER_H
#define VEK_TEST_VALUE_SERIALIZER_H

#include "vek_common/vek_i_deserializer.h"
#include "vek_common/vek_i_serializer.h"
#include "vek_common/vek_string.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace vek_test {

using namespace vek;

// Recorded values by member path.
typedef std::map<std::string, std::string> ValueMap;

class NullSerializerBase : public vek::ISerializer {
public:
    std::vector<std::string> m_unexpected;
    vek::String m_text;
    GUID_t m_guid{};

    bool_t copy(const IObject*) override { note("copy"); return bool_t{}; }
    void copyFromSameClass(const IObject*) override { note("copyFromSameClass"); }
    IObject* clone() override { note("clone"); return nullptr; }
    void clear() override { note("clear"); }
    const String& getClassName() const override { note("getClassName"); return m_text; }
    const String& getTypeName() const override { note("getTypeName"); return m_text; }
    VariableTypeEnum getTypeVariableType() const override { note("getTypeVariableType"); return VariableTypeEnum{}; }
    size_t getTypeSize() const override { note("getTypeSize"); return size_t{}; }
    const GUID_t& getClassGUID() const override { note("getClassGUID"); return m_guid; }
    bool_t findClassGUID(const GUID_t&) const override { note("findClassGUID"); return bool_t{}; }
    IObject* queryInterface(const GUID_t&) override { note("queryInterface"); return nullptr; }
    void collectResourceGUIDReferences(bool_t, HashMultiSet<String, GUID_t>&) const override { note("collectResourceGUIDReferences"); }
    void collectGUIDsWhereAvailable(bool_t, List<GUID_t>&) const override { note("collectGUIDsWhereAvailable"); }
    void replaceGUIDsWhereAvailable(bool_t, HashMap<GUID_t, GUID_t>&) override { note("replaceGUIDsWhereAvailable"); }
    VariableReference* getVariableReference(const String&) override { note("getVariableReference"); return nullptr; }
    VariableReference* getVariableReferenceByPath(const String&) override { note("getVariableReferenceByPath"); return nullptr; }
    bool_t setVariableValue(const String&, VariableValue*) override { note("setVariableValue"); return bool_t{}; }
    bool_t setVariableValueByPath(const String&, VariableValue*) override { note("setVariableValueByPath"); return bool_t{}; }
    bool_t readSerialized(IDeserializer*) override { note("readSerialized"); return bool_t{}; }
    bool_t writeSerialized(ISerializer*, bool_t, bool_t&) override { note("writeSerialized"); return bool_t{}; }
    void clearGUID(bool_t) override { note("clearGUID"); }
    const GUID_t& getGUID() override { note("getGUID"); return m_guid; }
    void regenerateGUIDs(bool_t) override { note("regenerateGUIDs"); }
    void renumberGUIDs(bool_t) override { note("renumberGUIDs"); }
    uint32_t getReferenceCount() const override { note("getReferenceCount"); return uint32_t{}; }
    IObject* addRef() override { note("addRef"); return nullptr; }
    void release() override { note("release"); }
    bool_t isChanged() const override { note("isChanged"); return bool_t{}; }
    void setChanged(bool_t) override { note("setChanged"); }
    bool_t isFlagged() const override { note("isFlagged"); return bool_t{}; }
    void setFlagged() override { note("setFlagged"); }
    const String* getFilePath() const override { note("getFilePath"); return nullptr; }
    void setFilePath(const String&) override { note("setFilePath"); }
    bool_t isReadOnly() const override { note("isReadOnly"); return bool_t{}; }
    void setReadOnly(bool_t) override { note("setReadOnly"); }
    IObject* getAttachedObject(bool_t) override { note("getAttachedObject"); return nullptr; }
    void setAttachedObject(IObject*) override { note("setAttachedObject"); }
    IObject* getTopLevelInterface() const override { note("getTopLevelInterface"); return nullptr; }
    void setTopLevelInterface(IObject*) override { note("setTopLevelInterface"); }
    IObject* queryInterfaceObject(const GUID_t&, IObject**) const override { note("queryInterfaceObject"); return nullptr; }
    ObjectReserved* getReserved() const override { note("getReserved"); return nullptr; }
    bool_t begin() override { note("begin"); return bool_t{}; }
    bool_t end() override { note("end"); return bool_t{}; }
    bool_t beginWriteHeader() override { note("beginWriteHeader"); return bool_t{}; }
    void endWriteHeader() override { note("endWriteHeader"); }
    bool_t beginWriteHeaderStructure(const String&) override { note("beginWriteHeaderStructure"); return bool_t{}; }
    void endWriteHeaderStructure() override { note("endWriteHeaderStructure"); }
    bool_t writeHeaderSingleVariable(const String&, uint8_t, uint8_t, const String&) override { note("writeHeaderSingleVariable"); return bool_t{}; }
    bool_t beginWriteSingleVariable(const String&, bool_t) override { note("beginWriteSingleVariable"); return bool_t{}; }
    bool_t beginWriteUnknownSingleVariable(const String&, const String&, bool_t) override { note("beginWriteUnknownSingleVariable"); return bool_t{}; }
    void endWriteSingleVariable() override { note("endWriteSingleVariable"); }
    bool_t beginWriteSingleObject(const String&, const String&, const String&) override { note("beginWriteSingleObject"); return bool_t{}; }
    void endWriteSingleObject() override { note("endWriteSingleObject"); }
    bool_t beginWriteMultipleVariables(const String&, uint32_t, uint8_t) override { note("beginWriteMultipleVariables"); return bool_t{}; }
    void endWriteMultipleVariables() override { note("endWriteMultipleVariables"); }
    bool_t beginWriteSingleVariableItem(uint32_t) override { note("beginWriteSingleVariableItem"); return bool_t{}; }
    bool_t beginWriteUnknownSingleVariableItem(uint32_t, const String&) override { note("beginWriteUnknownSingleVariableItem"); return bool_t{}; }
    void endWriteSingleVariableItem() override { note("endWriteSingleVariableItem"); }
    bool_t beginWriteSingleObjectItem(uint32_t, const String&, const String&) override { note("beginWriteSingleObjectItem"); return bool_t{}; }
    void endWriteSingleObjectItem() override { note("endWriteSingleObjectItem"); }
    bool_t writeNumberOfItems(const uint32_t&) override { note("writeNumberOfItems"); return bool_t{}; }
    String& getObjectClassName() override { note("getObjectClassName"); return m_text; }
    String& getObjectClassGUID() override { note("getObjectClassGUID"); return m_text; }
    uint32_t getNumberOfItems() override { note("getNumberOfItems"); return uint32_t{}; }
    const uint8_t* getData() override { note("getData"); return nullptr; }
    size_t getDataSize() override { note("getDataSize"); return size_t{}; }
    bool_t isBinaryFormat() override { note("isBinaryFormat"); return bool_t{}; }
    bool_t isHeaderPassRequired() override { note("isHeaderPassRequired"); return bool_t{}; }
    bool_t writeStringValue(const String&) override { note("writeStringValue"); return bool_t{}; }
    String& getBaseDirectory() override { note("getBaseDirectory"); return m_text; }
    void setBaseDirectory(const String&) override { note("setBaseDirectory"); }
    bool_t isSavingDeferredFiles() override { note("isSavingDeferredFiles"); return bool_t{}; }
    void setSavingDeferredFiles(bool_t) override { note("setSavingDeferredFiles"); }
    bool_t writeHeaderSingleOptionalBooleanVariable(const String&, const bool_t*, bool_t&) override { note("writeHeaderSingleOptionalBooleanVariable"); return bool_t{}; }
    bool_t writeHeaderSingleOptionalInt8Variable(const String&, const int8_t*, bool_t&) override { note("writeHeaderSingleOptionalInt8Variable"); return bool_t{}; }
    bool_t writeHeaderSingleOptionalUInt8Variable(const String&, const uint8_t*, bool_t&) override { note("writeHeaderSingleOptionalUInt8Variable"); return bool_t{}; }
    bool_t writeHeaderSingleOptionalInt16Variable(const String&, const int16_t*, bool_t&) override { note("writeHeaderSingleOptionalInt16Variable"); return bool_t{}; }
    bool_t writeHeaderSingleOptionalUInt16Variable(const String&, const uint16_t*, bool_t&) override { note("writeHeaderSingleOptionalUInt16Variable"); return bool_t{}; }
    bool_t writeHeaderSingleOptionalInt32Variable(const String&, const int32_t*, bool_t&) override { note("writeHeaderSingleOptionalInt32Variable"); return bool_t{}; }
    bool_t writeHeaderSingleOptionalUInt32Variable(const String&, const uint32_t*, bool_t&) override { note("writeHeaderSingleOptionalUInt32Variable"); return bool_t{}; }
    bool_t writeHeaderSingleOptionalInt64Variable(const String&, const int64_t*, bool_t&) override { note("writeHeaderSingleOptionalInt64Variable"); return bool_t{}; }
    bool_t writeHeaderSingleOptionalUInt64Variable(const String&, const uint64_t*, bool_t&) override { note("writeHeaderSingleOptionalUInt64Variable"); return bool_t{}; }
    bool_t writeHeaderSingleOptionalFloatVariable(const String&, const float*, bool_t&) override { note("writeHeaderSingleOptionalFloatVariable"); return bool_t{}; }
    bool_t writeHeaderSingleOptionalDoubleVariable(const String&, const double*, bool_t&) override { note("writeHeaderSingleOptionalDoubleVariable"); return bool_t{}; }
    bool_t writeHeaderSingleOptionalStringVariable(const String&, const String*, bool_t&) override { note("writeHeaderSingleOptionalStringVariable"); return bool_t{}; }
    bool_t writeHeaderSingleBooleanVariable(const String&, const bool_t&, bool_t&) override { note("writeHeaderSingleBooleanVariable"); return bool_t{}; }
    bool_t writeHeaderSingleInt8Variable(const String&, const int8_t&, bool_t&) override { note("writeHeaderSingleInt8Variable"); return bool_t{}; }
    bool_t writeHeaderSingleUInt8Variable(const String&, const uint8_t&, bool_t&) override { note("writeHeaderSingleUInt8Variable"); return bool_t{}; }
    bool_t writeHeaderSingleInt16Variable(const String&, const int16_t&, bool_t&) override { note("writeHeaderSingleInt16Variable"); return bool_t{}; }
    bool_t writeHeaderSingleUInt16Variable(const String&, const uint16_t&, bool_t&) override { note("writeHeaderSingleUInt16Variable"); return bool_t{}; }
    bool_t writeHeaderSingleInt32Variable(const String&, const int32_t&, bool_t&) override { note("writeHeaderSingleInt32Variable"); return bool_t{}; }
    bool_t writeHeaderSingleUInt32Variable(const String&, const uint32_t&, bool_t&) override { note("writeHeaderSingleUInt32Variable"); return bool_t{}; }
    bool_t writeHeaderSingleInt64Variable(const String&, const int64_t&, bool_t&) override { note("writeHeaderSingleInt64Variable"); return bool_t{}; }
    bool_t writeHeaderSingleUInt64Variable(const String&, const uint64_t&, bool_t&) override { note("writeHeaderSingleUInt64Variable"); return bool_t{}; }
    bool_t writeHeaderSingleFloatVariable(const String&, const float&, bool_t&) override { note("writeHeaderSingleFloatVariable"); return bool_t{}; }
    bool_t writeHeaderSingleDoubleVariable(const String&, const double&, bool_t&) override { note("writeHeaderSingleDoubleVariable"); return bool_t{}; }
    bool_t writeHeaderSingleStringVariable(const String&, const String&, bool_t&) override { note("writeHeaderSingleStringVariable"); return bool_t{}; }
    bool_t writeHeaderMultipleBooleanVariables(const String&, uint32_t, const bool_t*, bool_t&) override { note("writeHeaderMultipleBooleanVariables"); return bool_t{}; }
    bool_t writeHeaderMultipleInt8Variables(const String&, uint32_t, const int8_t*, bool_t&) override { note("writeHeaderMultipleInt8Variables"); return bool_t{}; }
    bool_t writeHeaderMultipleUInt8Variables(const String&, uint32_t, const uint8_t*, bool_t&) override { note("writeHeaderMultipleUInt8Variables"); return bool_t{}; }
    bool_t writeHeaderMultipleInt16Variables(const String&, uint32_t, const int16_t*, bool_t&) override { note("writeHeaderMultipleInt16Variables"); return bool_t{}; }
    bool_t writeHeaderMultipleUInt16Variables(const String&, uint32_t, const uint16_t*, bool_t&) override { note("writeHeaderMultipleUInt16Variables"); return bool_t{}; }
    bool_t writeHeaderMultipleInt32Variables(const String&, uint32_t, const int32_t*, bool_t&) override { note("writeHeaderMultipleInt32Variables"); return bool_t{}; }
    bool_t writeHeaderMultipleUInt32Variables(const String&, uint32_t, const uint32_t*, bool_t&) override { note("writeHeaderMultipleUInt32Variables"); return bool_t{}; }
    bool_t writeHeaderMultipleInt64Variables(const String&, uint32_t, const int64_t*, bool_t&) override { note("writeHeaderMultipleInt64Variables"); return bool_t{}; }
    bool_t writeHeaderMultipleUInt64Variables(const String&, uint32_t, const uint64_t*, bool_t&) override { note("writeHeaderMultipleUInt64Variables"); return bool_t{}; }
    bool_t writeHeaderMultipleFloatVariables(const String&, uint32_t, const float*, bool_t&) override { note("writeHeaderMultipleFloatVariables"); return bool_t{}; }
    bool_t writeHeaderMultipleDoubleVariables(const String&, uint32_t, const double*, bool_t&) override { note("writeHeaderMultipleDoubleVariables"); return bool_t{}; }
    bool_t writeHeaderMultipleStringVariables(const String&, uint32_t, const String*, bool_t&) override { note("writeHeaderMultipleStringVariables"); return bool_t{}; }
    bool_t writeSingleOptionalBooleanVariable(const String&, const bool_t*, bool_t, ValueTextConverter<bool_t>) override { note("writeSingleOptionalBooleanVariable"); return bool_t{}; }
    bool_t writeSingleOptionalInt8Variable(const String&, const int8_t*, bool_t, bool_t, ValueTextConverter<int8_t>) override { note("writeSingleOptionalInt8Variable"); return bool_t{}; }
    bool_t writeSingleOptionalUInt8Variable(const String&, const uint8_t*, bool_t, bool_t, ValueTextConverter<uint8_t>) override { note("writeSingleOptionalUInt8Variable"); return bool_t{}; }
    bool_t writeSingleOptionalInt16Variable(const String&, const int16_t*, bool_t, bool_t, ValueTextConverter<int16_t>) override { note("writeSingleOptionalInt16Variable"); return bool_t{}; }
    bool_t writeSingleOptionalUInt16Variable(const String&, const uint16_t*, bool_t, bool_t, ValueTextConverter<uint16_t>) override { note("writeSingleOptionalUInt16Variable"); return bool_t{}; }
    bool_t writeSingleOptionalInt32Variable(const String&, const int32_t*, bool_t, bool_t, ValueTextConverter<int32_t>) override { note("writeSingleOptionalInt32Variable"); return bool_t{}; }
    bool_t writeSingleOptionalUInt32Variable(const String&, const uint32_t*, bool_t, bool_t, ValueTextConverter<uint32_t>) override { note("writeSingleOptionalUInt32Variable"); return bool_t{}; }
    bool_t writeSingleOptionalInt64Variable(const String&, const int64_t*, bool_t, bool_t, ValueTextConverter<int64_t>) override { note("writeSingleOptionalInt64Variable"); return bool_t{}; }
    bool_t writeSingleOptionalUInt64Variable(const String&, const uint64_t*, bool_t, bool_t, ValueTextConverter<uint64_t>) override { note("writeSingleOptionalUInt64Variable"); return bool_t{}; }
    bool_t writeSingleOptionalFloatVariable(const String&, const float*, bool_t, ValueTextConverter<float>) override { note("writeSingleOptionalFloatVariable"); return bool_t{}; }
    bool_t writeSingleOptionalDoubleVariable(const String&, const double*, bool_t, ValueTextConverter<double>) override { note("writeSingleOptionalDoubleVariable"); return bool_t{}; }
    bool_t writeSingleOptionalStringVariable(const String&, const String*, bool_t, ValueTextConverter<String>) override { note("writeSingleOptionalStringVariable"); return bool_t{}; }
    bool_t writeSingleBooleanVariable(const String&, const bool_t&, bool_t, ValueTextConverter<bool_t>) override { note("writeSingleBooleanVariable"); return bool_t{}; }
    bool_t writeSingleInt8Variable(const String&, const int8_t&, bool_t, bool_t, ValueTextConverter<int8_t>) override { note("writeSingleInt8Variable"); return bool_t{}; }
    bool_t writeSingleUInt8Variable(const String&, const uint8_t&, bool_t, bool_t, ValueTextConverter<uint8_t>) override { note("writeSingleUInt8Variable"); return bool_t{}; }
    bool_t writeSingleInt16Variable(const String&, const int16_t&, bool_t, bool_t, ValueTextConverter<int16_t>) override { note("writeSingleInt16Variable"); return bool_t{}; }
    bool_t writeSingleUInt16Variable(const String&, const uint16_t&, bool_t, bool_t, ValueTextConverter<uint16_t>) override { note("writeSingleUInt16Variable"); return bool_t{}; }
    bool_t writeSingleInt32Variable(const String&, const int32_t&, bool_t, bool_t, ValueTextConverter<int32_t>) override { note("writeSingleInt32Variable"); return bool_t{}; }
    bool_t writeSingleUInt32Variable(const String&, const uint32_t&, bool_t, bool_t, ValueTextConverter<uint32_t>) override { note("writeSingleUInt32Variable"); return bool_t{}; }
    bool_t writeSingleInt64Variable(const String&, const int64_t&, bool_t, bool_t, ValueTextConverter<int64_t>) override { note("writeSingleInt64Variable"); return bool_t{}; }
    bool_t writeSingleUInt64Variable(const String&, const uint64_t&, bool_t, bool_t, ValueTextConverter<uint64_t>) override { note("writeSingleUInt64Variable"); return bool_t{}; }
    bool_t writeSingleFloatVariable(const String&, const float&, bool_t, ValueTextConverter<float>) override { note("writeSingleFloatVariable"); return bool_t{}; }
    bool_t writeSingleDoubleVariable(const String&, const double&, bool_t, ValueTextConverter<double>) override { note("writeSingleDoubleVariable"); return bool_t{}; }
    bool_t writeSingleStringVariable(const String&, const String&, bool_t, ValueTextConverter<String>) override { note("writeSingleStringVariable"); return bool_t{}; }
    bool_t writeMultipleBooleanVariables(const String&, uint32_t, const bool_t*, uint32_t) override { note("writeMultipleBooleanVariables"); return bool_t{}; }
    bool_t writeMultipleInt8Variables(const String&, uint32_t, const int8_t*, uint32_t, bool_t) override { note("writeMultipleInt8Variables"); return bool_t{}; }
    bool_t writeMultipleUInt8Variables(const String&, uint32_t, const uint8_t*, uint32_t, bool_t) override { note("writeMultipleUInt8Variables"); return bool_t{}; }
    bool_t writeMultipleInt16Variables(const String&, uint32_t, const int16_t*, uint32_t, bool_t) override { note("writeMultipleInt16Variables"); return bool_t{}; }
    bool_t writeMultipleUInt16Variables(const String&, uint32_t, const uint16_t*, uint32_t, bool_t) override { note("writeMultipleUInt16Variables"); return bool_t{}; }
    bool_t writeMultipleInt32Variables(const String&, uint32_t, const int32_t*, uint32_t, bool_t) override { note("writeMultipleInt32Variables"); return bool_t{}; }
    bool_t writeMultipleUInt32Variables(const String&, uint32_t, const uint32_t*, uint32_t, bool_t) override { note("writeMultipleUInt32Variables"); return bool_t{}; }
    bool_t writeMultipleInt64Variables(const String&, uint32_t, const int64_t*, uint32_t, bool_t) override { note("writeMultipleInt64Variables"); return bool_t{}; }
    bool_t writeMultipleUInt64Variables(const String&, uint32_t, const uint64_t*, uint32_t, bool_t) override { note("writeMultipleUInt64Variables"); return bool_t{}; }
    bool_t writeMultipleFloatVariables(const String&, uint32_t, const float*, uint32_t) override { note("writeMultipleFloatVariables"); return bool_t{}; }
    bool_t writeMultipleDoubleVariables(const String&, uint32_t, const double*, uint32_t) override { note("writeMultipleDoubleVariables"); return bool_t{}; }
    bool_t writeMultipleStringVariables(const String&, uint32_t, const String*, uint32_t) override { note("writeMultipleStringVariables"); return bool_t{}; }
    bool_t writeNullSingleObject() override { note("writeNullSingleObject"); return bool_t{}; }
    bool_t writeEmptyValue() override { note("writeEmptyValue"); return bool_t{}; }
    SerializerReserved* getSerializerReserved() override { note("getSerializerReserved"); return nullptr; }

protected:
    void note(const char* p_name) const { const_cast<std::vector<std::string>&>(m_unexpected).push_back(p_name); }
};

class NullDeserializerBase : public vek::IDeserializer {
public:
    std::vector<std::string> m_unexpected;
    vek::String m_text;
    GUID_t m_guid{};

    bool_t copy(const IObject*) override { note("copy"); return bool_t{}; }
    void copyFromSameClass(const IObject*) override { note("copyFromSameClass"); }
    IObject* clone() override { note("clone"); return nullptr; }
    void clear() override { note("clear"); }
    const String& getClassName() const override { note("getClassName"); return m_text; }
    const String& getTypeName() const override { note("getTypeName"); return m_text; }
    VariableTypeEnum getTypeVariableType() const override { note("getTypeVariableType"); return VariableTypeEnum{}; }
    size_t getTypeSize() const override { note("getTypeSize"); return size_t{}; }
    const GUID_t& getClassGUID() const override { note("getClassGUID"); return m_guid; }
    bool_t findClassGUID(const GUID_t&) const override { note("findClassGUID"); return bool_t{}; }
    IObject* queryInterface(const GUID_t&) override { note("queryInterface"); return nullptr; }
    void collectResourceGUIDReferences(bool_t, HashMultiSet<String, GUID_t>&) const override { note("collectResourceGUIDReferences"); }
    void collectGUIDsWhereAvailable(bool_t, List<GUID_t>&) const override { note("collectGUIDsWhereAvailable"); }
    void replaceGUIDsWhereAvailable(bool_t, HashMap<GUID_t, GUID_t>&) override { note("replaceGUIDsWhereAvailable"); }
    VariableReference* getVariableReference(const String&) override { note("getVariableReference"); return nullptr; }
    VariableReference* getVariableReferenceByPath(const String&) override { note("getVariableReferenceByPath"); return nullptr; }
    bool_t setVariableValue(const String&, VariableValue*) override { note("setVariableValue"); return bool_t{}; }
    bool_t setVariableValueByPath(const String&, VariableValue*) override { note("setVariableValueByPath"); return bool_t{}; }
    bool_t readSerialized(IDeserializer*) override { note("readSerialized"); return bool_t{}; }
    bool_t writeSerialized(ISerializer*, bool_t, bool_t&) override { note("writeSerialized"); return bool_t{}; }
    void clearGUID(bool_t) override { note("clearGUID"); }
    const GUID_t& getGUID() override { note("getGUID"); return m_guid; }
    void regenerateGUIDs(bool_t) override { note("regenerateGUIDs"); }
    void renumberGUIDs(bool_t) override { note("renumberGUIDs"); }
    uint32_t getReferenceCount() const override { note("getReferenceCount"); return uint32_t{}; }
    IObject* addRef() override { note("addRef"); return nullptr; }
    void release() override { note("release"); }
    bool_t isChanged() const override { note("isChanged"); return bool_t{}; }
    void setChanged(bool_t) override { note("setChanged"); }
    bool_t isFlagged() const override { note("isFlagged"); return bool_t{}; }
    void setFlagged() override { note("setFlagged"); }
    const String* getFilePath() const override { note("getFilePath"); return nullptr; }
    void setFilePath(const String&) override { note("setFilePath"); }
    bool_t isReadOnly() const override { note("isReadOnly"); return bool_t{}; }
    void setReadOnly(bool_t) override { note("setReadOnly"); }
    IObject* getAttachedObject(bool_t) override { note("getAttachedObject"); return nullptr; }
    void setAttachedObject(IObject*) override { note("setAttachedObject"); }
    IObject* getTopLevelInterface() const override { note("getTopLevelInterface"); return nullptr; }
    void setTopLevelInterface(IObject*) override { note("setTopLevelInterface"); }
    IObject* queryInterfaceObject(const GUID_t&, IObject**) const override { note("queryInterfaceObject"); return nullptr; }
    ObjectReserved* getReserved() const override { note("getReserved"); return nullptr; }
    bool_t begin(const void*, size_t) override { note("begin"); return bool_t{}; }
    bool_t end() override { note("end"); return bool_t{}; }
    bool_t beginReadSingleVariable(const String&, bool_t&) override { note("beginReadSingleVariable"); return bool_t{}; }
    bool_t beginReadUnknownSingleVariable(const String&, String&) override { note("beginReadUnknownSingleVariable"); return bool_t{}; }
    void endReadSingleVariable() override { note("endReadSingleVariable"); }
    bool_t beginReadSingleObject(const String&, bool_t&) override { note("beginReadSingleObject"); return bool_t{}; }
    void endReadSingleObject() override { note("endReadSingleObject"); }
    bool_t beginReadMultipleVariables(const String&, bool_t&, uint8_t*) override { note("beginReadMultipleVariables"); return bool_t{}; }
    void endReadMultipleVariables(uint8_t) override { note("endReadMultipleVariables"); }
    bool_t beginReadSingleVariableItem(uint32_t, bool_t&) override { note("beginReadSingleVariableItem"); return bool_t{}; }
    bool_t beginReadUnknownSingleVariableItem(uint32_t, String&) override { note("beginReadUnknownSingleVariableItem"); return bool_t{}; }
    void endReadSingleVariableItem() override { note("endReadSingleVariableItem"); }
    bool_t beginReadSingleObjectItem(uint32_t, bool_t&) override { note("beginReadSingleObjectItem"); return bool_t{}; }
    void endReadSingleObjectItem() override { note("endReadSingleObjectItem"); }
    bool_t readNumberOfItems() override { note("readNumberOfItems"); return bool_t{}; }
    String& getObjectClassName() override { note("getObjectClassName"); return m_text; }
    String& getObjectClassGUID() override { note("getObjectClassGUID"); return m_text; }
    uint32_t getNumberOfItems() override { note("getNumberOfItems"); return uint32_t{}; }
    bool_t isBinaryFormat() override { note("isBinaryFormat"); return bool_t{}; }
    bool_t isHeaderPassRequired() override { note("isHeaderPassRequired"); return bool_t{}; }
    bool_t readStringValue(String&) override { note("readStringValue"); return bool_t{}; }
    String& getBaseDirectory() override { note("getBaseDirectory"); return m_text; }
    void setBaseDirectory(const String&) override { note("setBaseDirectory"); }
    bool_t readSingleOptionalBooleanVariable(const String&, bool_t&, bool_t*&, ValueTextConverter<bool_t>) override { note("readSingleOptionalBooleanVariable"); return bool_t{}; }
    bool_t readSingleOptionalInt8Variable(const String&, bool_t&, int8_t*&, ValueTextConverter<int8_t>) override { note("readSingleOptionalInt8Variable"); return bool_t{}; }
    bool_t readSingleOptionalUInt8Variable(const String&, bool_t&, uint8_t*&, ValueTextConverter<uint8_t>) override { note("readSingleOptionalUInt8Variable"); return bool_t{}; }
    bool_t readSingleOptionalInt16Variable(const String&, bool_t&, int16_t*&, ValueTextConverter<int16_t>) override { note("readSingleOptionalInt16Variable"); return bool_t{}; }
    bool_t readSingleOptionalUInt16Variable(const String&, bool_t&, uint16_t*&, ValueTextConverter<uint16_t>) override { note("readSingleOptionalUInt16Variable"); return bool_t{}; }
    bool_t readSingleOptionalInt32Variable(const String&, bool_t&, int32_t*&, ValueTextConverter<int32_t>) override { note("readSingleOptionalInt32Variable"); return bool_t{}; }
    bool_t readSingleOptionalUInt32Variable(const String&, bool_t&, uint32_t*&, ValueTextConverter<uint32_t>) override { note("readSingleOptionalUInt32Variable"); return bool_t{}; }
    bool_t readSingleOptionalInt64Variable(const String&, bool_t&, int64_t*&, ValueTextConverter<int64_t>) override { note("readSingleOptionalInt64Variable"); return bool_t{}; }
    bool_t readSingleOptionalUInt64Variable(const String&, bool_t&, uint64_t*&, ValueTextConverter<uint64_t>) override { note("readSingleOptionalUInt64Variable"); return bool_t{}; }
    bool_t readSingleOptionalFloatVariable(const String&, bool_t&, float*&, ValueTextConverter<float>) override { note("readSingleOptionalFloatVariable"); return bool_t{}; }
    bool_t readSingleOptionalDoubleVariable(const String&, bool_t&, double*&, ValueTextConverter<double>) override { note("readSingleOptionalDoubleVariable"); return bool_t{}; }
    bool_t readSingleOptionalStringVariable(const String&, bool_t&, String*&, ValueTextConverter<String>) override { note("readSingleOptionalStringVariable"); return bool_t{}; }
    bool_t readSingleBooleanVariable(const String&, bool_t&, bool_t&, ValueTextConverter<bool_t>) override { note("readSingleBooleanVariable"); return bool_t{}; }
    bool_t readSingleInt8Variable(const String&, bool_t&, int8_t&, ValueTextConverter<int8_t>) override { note("readSingleInt8Variable"); return bool_t{}; }
    bool_t readSingleUInt8Variable(const String&, bool_t&, uint8_t&, ValueTextConverter<uint8_t>) override { note("readSingleUInt8Variable"); return bool_t{}; }
    bool_t readSingleInt16Variable(const String&, bool_t&, int16_t&, ValueTextConverter<int16_t>) override { note("readSingleInt16Variable"); return bool_t{}; }
    bool_t readSingleUInt16Variable(const String&, bool_t&, uint16_t&, ValueTextConverter<uint16_t>) override { note("readSingleUInt16Variable"); return bool_t{}; }
    bool_t readSingleInt32Variable(const String&, bool_t&, int32_t&, ValueTextConverter<int32_t>) override { note("readSingleInt32Variable"); return bool_t{}; }
    bool_t readSingleUInt32Variable(const String&, bool_t&, uint32_t&, ValueTextConverter<uint32_t>) override { note("readSingleUInt32Variable"); return bool_t{}; }
    bool_t readSingleInt64Variable(const String&, bool_t&, int64_t&, ValueTextConverter<int64_t>) override { note("readSingleInt64Variable"); return bool_t{}; }
    bool_t readSingleUInt64Variable(const String&, bool_t&, uint64_t&, ValueTextConverter<uint64_t>) override { note("readSingleUInt64Variable"); return bool_t{}; }
    bool_t readSingleFloatVariable(const String&, bool_t&, float&, ValueTextConverter<float>) override { note("readSingleFloatVariable"); return bool_t{}; }
    bool_t readSingleDoubleVariable(const String&, bool_t&, double&, ValueTextConverter<double>) override { note("readSingleDoubleVariable"); return bool_t{}; }
    bool_t readSingleStringVariable(const String&, bool_t&, String&, ValueTextConverter<String>) override { note("readSingleStringVariable"); return bool_t{}; }
    bool_t readMultipleBooleanVariables(const String&, bool_t&, uint32_t, bool_t*, ValueTextConverter<bool_t>) override { note("readMultipleBooleanVariables"); return bool_t{}; }
    bool_t readMultipleInt8Variables(const String&, bool_t&, uint32_t, int8_t*, ValueTextConverter<int8_t>) override { note("readMultipleInt8Variables"); return bool_t{}; }
    bool_t readMultipleUInt8Variables(const String&, bool_t&, uint32_t, uint8_t*, ValueTextConverter<uint8_t>) override { note("readMultipleUInt8Variables"); return bool_t{}; }
    bool_t readMultipleInt16Variables(const String&, bool_t&, uint32_t, int16_t*, ValueTextConverter<int16_t>) override { note("readMultipleInt16Variables"); return bool_t{}; }
    bool_t readMultipleUInt16Variables(const String&, bool_t&, uint32_t, uint16_t*, ValueTextConverter<uint16_t>) override { note("readMultipleUInt16Variables"); return bool_t{}; }
    bool_t readMultipleInt32Variables(const String&, bool_t&, uint32_t, int32_t*, ValueTextConverter<int32_t>) override { note("readMultipleInt32Variables"); return bool_t{}; }
    bool_t readMultipleUInt32Variables(const String&, bool_t&, uint32_t, uint32_t*, ValueTextConverter<uint32_t>) override { note("readMultipleUInt32Variables"); return bool_t{}; }
    bool_t readMultipleInt64Variables(const String&, bool_t&, uint32_t, int64_t*, ValueTextConverter<int64_t>) override { note("readMultipleInt64Variables"); return bool_t{}; }
    bool_t readMultipleUInt64Variables(const String&, bool_t&, uint32_t, uint64_t*, ValueTextConverter<uint64_t>) override { note("readMultipleUInt64Variables"); return bool_t{}; }
    bool_t readMultipleFloatVariables(const String&, bool_t&, uint32_t, float*, ValueTextConverter<float>) override { note("readMultipleFloatVariables"); return bool_t{}; }
    bool_t readMultipleDoubleVariables(const String&, bool_t&, uint32_t, double*, ValueTextConverter<double>) override { note("readMultipleDoubleVariables"); return bool_t{}; }
    bool_t readMultipleStringVariables(const String&, bool_t&, uint32_t, String*, ValueTextConverter<String>) override { note("readMultipleStringVariables"); return bool_t{}; }
    bool_t readMultipleBooleanVariables(const String&, bool_t&, Array<bool_t>&, ValueTextConverter<bool_t>) override { note("readMultipleBooleanVariables"); return bool_t{}; }
    bool_t readMultipleInt8Variables(const String&, bool_t&, Array<int8_t>&, ValueTextConverter<int8_t>) override { note("readMultipleInt8Variables"); return bool_t{}; }
    bool_t readMultipleUInt8Variables(const String&, bool_t&, Array<uint8_t>&, ValueTextConverter<uint8_t>) override { note("readMultipleUInt8Variables"); return bool_t{}; }
    bool_t readMultipleInt16Variables(const String&, bool_t&, Array<int16_t>&, ValueTextConverter<int16_t>) override { note("readMultipleInt16Variables"); return bool_t{}; }
    bool_t readMultipleUInt16Variables(const String&, bool_t&, Array<uint16_t>&, ValueTextConverter<uint16_t>) override { note("readMultipleUInt16Variables"); return bool_t{}; }
    bool_t readMultipleInt32Variables(const String&, bool_t&, Array<int32_t>&, ValueTextConverter<int32_t>) override { note("readMultipleInt32Variables"); return bool_t{}; }
    bool_t readMultipleUInt32Variables(const String&, bool_t&, Array<uint32_t>&, ValueTextConverter<uint32_t>) override { note("readMultipleUInt32Variables"); return bool_t{}; }
    bool_t readMultipleInt64Variables(const String&, bool_t&, Array<int64_t>&, ValueTextConverter<int64_t>) override { note("readMultipleInt64Variables"); return bool_t{}; }
    bool_t readMultipleUInt64Variables(const String&, bool_t&, Array<uint64_t>&, ValueTextConverter<uint64_t>) override { note("readMultipleUInt64Variables"); return bool_t{}; }
    bool_t readMultipleFloatVariables(const String&, bool_t&, Array<float>&, ValueTextConverter<float>) override { note("readMultipleFloatVariables"); return bool_t{}; }
    bool_t readMultipleDoubleVariables(const String&, bool_t&, Array<double>&, ValueTextConverter<double>) override { note("readMultipleDoubleVariables"); return bool_t{}; }
    bool_t readMultipleStringVariables(const String&, bool_t&, Array<String>&, ValueTextConverter<String>) override { note("readMultipleStringVariables"); return bool_t{}; }
    DeserializerReserved* getDeserializerReserved() override { note("getDeserializerReserved"); return nullptr; }

protected:
    void note(const char* p_name) const { const_cast<std::vector<std::string>&>(m_unexpected).push_back(p_name); }
};


inline std::string toText(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }
inline std::string numberText(uint64_t p_value) { return std::to_string(p_value); }
inline std::string numberText(int64_t p_value) { return std::to_string(p_value); }
inline std::string numberText(float p_value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.9g", static_cast<double>(p_value));
    return buffer;
}
inline std::string numberText(double p_value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.17g", p_value);
    return buffer;
}

// Notes each call as "<operation> <path>[=<value>][ attr]" in m_calls, and
// keeps each written value under its path ("color.r") in m_values. The call
// with index m_failAt (counting value, header and structure calls) fails.
class RecordingSerializer : public NullSerializerBase {
public:
    explicit RecordingSerializer(bool p_binary) : m_binary(p_binary) {}

    bool m_binary;
    bool_t m_declareStructures = 1;
    int m_failAt = -1;
    std::vector<std::string> m_calls;
    std::map<std::string, std::string> m_values;

    bool_t isBinaryFormat() override { return m_binary; }

    bool_t beginWriteHeaderStructure(const String& p_structName) override
    {
        return note("beginWriteHeaderStructure " + toText(p_structName)) && m_declareStructures;
    }
    void endWriteHeaderStructure() override { note("endWriteHeaderStructure"); }
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_typeCode, uint8_t p_elementTypeCode,
                                     const String& p_structName) override
    {
        return note("writeHeaderSingleVariable " + path(p_name) + " " + std::to_string(p_typeCode) + " " +
                    std::to_string(p_elementTypeCode) + " " + toText(p_structName));
    }
    bool_t beginWriteSingleVariable(const String& p_name, bool_t p_isDeclaration) override
    {
        bool_t result = note("beginWriteSingleVariable " + path(p_name) + (p_isDeclaration ? " declaration" : ""));
        m_prefix.push_back(toText(p_name));
        return result;
    }
    void endWriteSingleVariable() override
    {
        note("endWriteSingleVariable");
        if (!m_prefix.empty()) {
            m_prefix.pop_back();
        }
    }

#define VEK_TEST_HEADER(p_kind, p_type)                                                              \
    bool_t writeHeaderSingle##p_kind##Variable(const String& p_name, const p_type&, bool_t&) override \
    {                                                                                                \
        return note("writeHeaderSingle" #p_kind "Variable " + path(p_name));                         \
    }
    VEK_TEST_HEADER(Boolean, bool_t)
    VEK_TEST_HEADER(UInt8, uint8_t)
    VEK_TEST_HEADER(Int32, int32_t)
    VEK_TEST_HEADER(UInt32, uint32_t)
    VEK_TEST_HEADER(Int64, int64_t)
    VEK_TEST_HEADER(UInt64, uint64_t)
    VEK_TEST_HEADER(Float, float)
    VEK_TEST_HEADER(Double, double)
    VEK_TEST_HEADER(String, String)
#undef VEK_TEST_HEADER

#define VEK_TEST_INTEGER(p_kind, p_type, p_wide)                                                              \
    bool_t writeSingle##p_kind##Variable(const String& p_name, const p_type& p_value, bool_t p_hexadecimal,     \
                                         bool_t p_asAttribute, ValueTextConverter<p_type> p_converter) override \
    {                                                                                                          \
        std::string text = numberText(static_cast<p_wide>(p_value));                                           \
        if (!m_binary && p_converter != nullptr) {                                                             \
            String name;                                                                                       \
            p_type value = p_value;                                                                            \
            if (p_converter(name, value, 0)) {                                                                 \
                text = toText(name);                                                                           \
            }                                                                                                  \
        }                                                                                                      \
        return value("writeSingle" #p_kind "Variable", p_name, text, p_asAttribute, p_hexadecimal);            \
    }
    VEK_TEST_INTEGER(UInt8, uint8_t, uint64_t)
    VEK_TEST_INTEGER(Int32, int32_t, int64_t)
    VEK_TEST_INTEGER(UInt32, uint32_t, uint64_t)
    VEK_TEST_INTEGER(Int64, int64_t, int64_t)
    VEK_TEST_INTEGER(UInt64, uint64_t, uint64_t)
#undef VEK_TEST_INTEGER

    bool_t writeSingleBooleanVariable(const String& p_name, const bool_t& p_value, bool_t p_asAttribute,
                                      ValueTextConverter<bool_t>) override
    {
        return value("writeSingleBooleanVariable", p_name, p_value ? "1" : "0", p_asAttribute, 0);
    }
    bool_t writeSingleFloatVariable(const String& p_name, const float& p_value, bool_t p_asAttribute,
                                    ValueTextConverter<float>) override
    {
        return value("writeSingleFloatVariable", p_name, numberText(p_value), p_asAttribute, 0);
    }
    bool_t writeSingleDoubleVariable(const String& p_name, const double& p_value, bool_t p_asAttribute,
                                     ValueTextConverter<double>) override
    {
        return value("writeSingleDoubleVariable", p_name, numberText(p_value), p_asAttribute, 0);
    }
    bool_t writeSingleStringVariable(const String& p_name, const String& p_value, bool_t p_asAttribute,
                                     ValueTextConverter<String>) override
    {
        return value("writeSingleStringVariable", p_name, toText(p_value), p_asAttribute, 0);
    }

    bool_t writeHeaderMultipleFloatVariables(const String& p_name, uint32_t p_count, const float*, bool_t&) override
    {
        return note("writeHeaderMultipleFloatVariables " + path(p_name) + " " + std::to_string(p_count));
    }
    bool_t writeHeaderMultipleDoubleVariables(const String& p_name, uint32_t p_count, const double*, bool_t&) override
    {
        return note("writeHeaderMultipleDoubleVariables " + path(p_name) + " " + std::to_string(p_count));
    }
    bool_t writeMultipleFloatVariables(const String& p_name, uint32_t p_count, const float* p_values,
                                       uint32_t p_itemsPerLine) override
    {
        return values("writeMultipleFloatVariables", p_name, p_count, p_values, p_itemsPerLine);
    }
    bool_t writeMultipleDoubleVariables(const String& p_name, uint32_t p_count, const double* p_values,
                                        uint32_t p_itemsPerLine) override
    {
        return values("writeMultipleDoubleVariables", p_name, p_count, p_values, p_itemsPerLine);
    }

private:
    std::vector<std::string> m_prefix;

    std::string path(const String& p_name) const
    {
        std::string result;
        for (const std::string& part : m_prefix) {
            result += part + ".";
        }
        return result + toText(p_name);
    }
    bool_t note(const std::string& p_call)
    {
        bool_t ok = static_cast<int>(m_calls.size()) != m_failAt;
        m_calls.push_back(p_call);
        return ok;
    }
    bool_t value(const char* p_operation, const String& p_name, const std::string& p_text, bool_t p_asAttribute,
                 bool_t p_hexadecimal)
    {
        std::string call = std::string(p_operation) + " " + path(p_name) + "=" + p_text;
        if (p_asAttribute) {
            call += " attr";
        }
        if (p_hexadecimal) {
            call += " hex";
        }
        m_values[path(p_name)] = p_text;
        return note(call);
    }
    template <typename T>
    bool_t values(const char* p_operation, const String& p_name, uint32_t p_count, const T* p_values,
                  uint32_t p_itemsPerLine)
    {
        std::string text;
        for (uint32_t i = 0; i < p_count; ++i) {
            if (i != 0) {
                text += ' ';
            }
            text += numberText(p_values[i]);
        }
        m_values[path(p_name)] = text;
        return note(std::string(p_operation) + " " + path(p_name) + " " + std::to_string(p_count) + "/" +
                    std::to_string(p_itemsPerLine));
    }
};

// Serves values by member path; a path it lacks is absent (exists false,
// success, value untouched). Reading the path m_failOn fails.
class ReplayDeserializer : public NullDeserializerBase {
public:
    explicit ReplayDeserializer(ValueMap p_values) : m_values(std::move(p_values)) {}

    std::map<std::string, std::string> m_values;
    std::string m_failOn;
    std::vector<std::string> m_reads;

    bool_t beginReadSingleVariable(const String& p_name, bool_t& p_exists) override
    {
        std::string prefix = path(p_name);
        m_reads.push_back("begin " + prefix);
        if (prefix == m_failOn) {
            return 0;
        }
        std::map<std::string, std::string>::const_iterator it = m_values.lower_bound(prefix + ".");
        p_exists = it != m_values.end() && it->first.compare(0, prefix.size() + 1, prefix + ".") == 0;
        if (p_exists) {
            m_prefix.push_back(toText(p_name));
        }
        return 1;
    }
    void endReadSingleVariable() override
    {
        m_reads.push_back("end");
        if (!m_prefix.empty()) {
            m_prefix.pop_back();
        }
    }

#define VEK_TEST_READ(p_kind, p_type)                                                                        \
    bool_t readSingle##p_kind##Variable(const String& p_name, bool_t& p_exists, p_type& p_value,              \
                                        ValueTextConverter<p_type> p_converter) override                     \
    {                                                                                                        \
        bool_t ok = 0;                                                                                       \
        const std::string* text = find(p_name, p_exists, ok);                                                \
        if (text == nullptr) {                                                                               \
            return ok;                                                                                       \
        }                                                                                                    \
        return parse(*text, p_value, p_converter);                                                           \
    }
    VEK_TEST_READ(Boolean, bool_t)
    VEK_TEST_READ(UInt8, uint8_t)
    VEK_TEST_READ(Int32, int32_t)
    VEK_TEST_READ(UInt32, uint32_t)
    VEK_TEST_READ(Int64, int64_t)
    VEK_TEST_READ(UInt64, uint64_t)
    VEK_TEST_READ(Float, float)
    VEK_TEST_READ(Double, double)
    VEK_TEST_READ(String, String)
#undef VEK_TEST_READ

    bool_t readMultipleFloatVariables(const String& p_name, bool_t& p_exists, uint32_t p_count, float* p_values,
                                      ValueTextConverter<float>) override
    {
        return readArray(p_name, p_exists, p_count, p_values);
    }
    bool_t readMultipleDoubleVariables(const String& p_name, bool_t& p_exists, uint32_t p_count, double* p_values,
                                       ValueTextConverter<double>) override
    {
        return readArray(p_name, p_exists, p_count, p_values);
    }

private:
    std::vector<std::string> m_prefix;

    std::string path(const String& p_name) const
    {
        std::string result;
        for (const std::string& part : m_prefix) {
            result += part + ".";
        }
        return result + toText(p_name);
    }
    // The stored text; null for an absent path (p_ok 1, p_exists 0) or a
    // failing read (p_ok 0).
    const std::string* find(const String& p_name, bool_t& p_exists, bool_t& p_ok)
    {
        std::string key = path(p_name);
        m_reads.push_back(key);
        p_exists = 0;
        p_ok = key != m_failOn;
        if (!p_ok) {
            return nullptr;
        }
        std::map<std::string, std::string>::const_iterator it = m_values.find(key);
        if (it == m_values.end()) {
            return nullptr;
        }
        p_exists = 1;
        return &it->second;
    }
    template <typename T>
    bool_t parse(const std::string& p_text, T& p_value, ValueTextConverter<T> p_converter)
    {
        if constexpr (std::is_same_v<T, String>) {
            (void)p_converter;
            p_value = p_text.c_str();
        } else if constexpr (std::is_floating_point_v<T>) {
            (void)p_converter;
            p_value = static_cast<T>(std::strtod(p_text.c_str(), nullptr));
        } else {
            char* end = nullptr;
            unsigned long long number = std::strtoull(p_text.c_str(), &end, 10);
            if (end == p_text.c_str() || *end != 0) {
                String name(p_text.c_str());
                T value{};
                if (p_converter == nullptr || !p_converter(name, value, 1)) {
                    return 0;
                }
                p_value = value;
                return 1;
            }
            if (p_text[0] == '-') {
                p_value = static_cast<T>(std::strtoll(p_text.c_str(), nullptr, 10));
            } else {
                p_value = static_cast<T>(number);
            }
        }
        return 1;
    }
    template <typename T>
    bool_t readArray(const String& p_name, bool_t& p_exists, uint32_t p_count, T* p_values)
    {
        bool_t ok = 0;
        const std::string* text = find(p_name, p_exists, ok);
        if (text == nullptr) {
            return ok;
        }
        const char* cursor = text->c_str();
        for (uint32_t i = 0; i < p_count; ++i) {
            char* end = nullptr;
            double number = std::strtod(cursor, &end);
            if (end == cursor) {
                return 0;
            }
            p_values[i] = static_cast<T>(number);
            cursor = end;
        }
        return 1;
    }

};

}  // namespace vek_test

#endif
