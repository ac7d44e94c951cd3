// Serializer and deserializer doubles for the object tests: the Null classes
// answer every operation with a failure or an empty value and note the
// protocol operations called; the recording and scripted classes serve the
// operations Object uses.
#ifndef VEK_TEST_SERIALIZATION_H
#define VEK_TEST_SERIALIZATION_H

#include <map>
#include <string>
#include <vector>

#include "vek_common/vek_array.h"
#include "vek_common/vek_hash_map.h"
#include "vek_common/vek_hash_multi_set.h"
#include "vek_common/vek_i_deserializer.h"
#include "vek_common/vek_i_serializer.h"
#include "vek_common/vek_list.h"
#include "vek_common/vek_string.h"

namespace vek_test {

using namespace vek;

class NullSerializer : public ISerializer {
public:
    // Names of the protocol operations called, in order.
    std::vector<std::string> m_calls;
    // What the operations that answer a reference give.
    mutable String m_text;
    mutable GUID_t m_guid{};

    template <typename T>
    T called(const char* p_name)
    {
        m_calls.push_back(p_name);
        return T{};
    }
    template <typename T>
    T& called(const char* p_name, T& p_value)
    {
        m_calls.push_back(p_name);
        return p_value;
    }

    bool_t copy(const IObject*) override { return bool_t{}; }
    void copyFromSameClass(const IObject*) override {}
    IObject* clone() override { return nullptr; }
    void clear() override {}
    const String& getClassName() const override { return m_text; }
    const String& getTypeName() const override { return m_text; }
    VariableTypeEnum getTypeVariableType() const override { return VariableTypeEnum{}; }
    size_t getTypeSize() const override { return size_t{}; }
    const GUID_t& getClassGUID() const override { return m_guid; }
    bool_t findClassGUID(const GUID_t&) const override { return bool_t{}; }
    IObject* queryInterface(const GUID_t&) override { return nullptr; }
    void collectResourceGUIDReferences(bool_t, HashMultiSet<String, GUID_t>&) const override {}
    void collectGUIDsWhereAvailable(bool_t, List<GUID_t>&) const override {}
    void replaceGUIDsWhereAvailable(bool_t, HashMap<GUID_t, GUID_t>&) override {}
    VariableReference* getVariableReference(const String&) override { return nullptr; }
    VariableReference* getVariableReferenceByPath(const String&) override { return nullptr; }
    bool_t setVariableValue(const String&, VariableValue*) override { return bool_t{}; }
    bool_t setVariableValueByPath(const String&, VariableValue*) override { return bool_t{}; }
    bool_t readSerialized(IDeserializer*) override { return bool_t{}; }
    bool_t writeSerialized(ISerializer*, bool_t, bool_t&) override { return bool_t{}; }
    void clearGUID(bool_t) override {}
    const GUID_t& getGUID() override { return m_guid; }
    void regenerateGUIDs(bool_t) override {}
    void renumberGUIDs(bool_t) override {}
    uint32_t getReferenceCount() const override { return uint32_t{}; }
    IObject* addRef() override { return nullptr; }
    void release() override {}
    bool_t isChanged() const override { return bool_t{}; }
    void setChanged(bool_t) override {}
    bool_t isFlagged() const override { return bool_t{}; }
    void setFlagged() override {}
    const String* getFilePath() const override { return nullptr; }
    void setFilePath(const String&) override {}
    bool_t isReadOnly() const override { return bool_t{}; }
    void setReadOnly(bool_t) override {}
    IObject* getAttachedObject(bool_t) override { return nullptr; }
    void setAttachedObject(IObject*) override {}
    IObject* getTopLevelInterface() const override { return nullptr; }
    void setTopLevelInterface(IObject*) override {}
    IObject* queryInterfaceObject(const GUID_t&, IObject**) const override { return nullptr; }
    ObjectReserved* getReserved() const override { return nullptr; }
    bool_t begin() override { return called<bool_t>(__func__); }
    bool_t end() override { return called<bool_t>(__func__); }
    bool_t beginWriteHeader() override { return called<bool_t>(__func__); }
    void endWriteHeader() override { m_calls.push_back(__func__); }
    bool_t beginWriteHeaderStructure(const String&) override { return called<bool_t>(__func__); }
    void endWriteHeaderStructure() override { m_calls.push_back(__func__); }
    bool_t writeHeaderSingleVariable(const String&, uint8_t, uint8_t, const String&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t beginWriteSingleVariable(const String&, bool_t) override { return called<bool_t>(__func__); }
    bool_t beginWriteUnknownSingleVariable(const String&, const String&, bool_t) override
    {
        return called<bool_t>(__func__);
    }
    void endWriteSingleVariable() override { m_calls.push_back(__func__); }
    bool_t beginWriteSingleObject(const String&, const String&, const String&) override
    {
        return called<bool_t>(__func__);
    }
    void endWriteSingleObject() override { m_calls.push_back(__func__); }
    bool_t beginWriteMultipleVariables(const String&, uint32_t, uint8_t) override { return called<bool_t>(__func__); }
    void endWriteMultipleVariables() override { m_calls.push_back(__func__); }
    bool_t beginWriteSingleVariableItem(uint32_t) override { return called<bool_t>(__func__); }
    bool_t beginWriteUnknownSingleVariableItem(uint32_t, const String&) override { return called<bool_t>(__func__); }
    void endWriteSingleVariableItem() override { m_calls.push_back(__func__); }
    bool_t beginWriteSingleObjectItem(uint32_t, const String&, const String&) override
    {
        return called<bool_t>(__func__);
    }
    void endWriteSingleObjectItem() override { m_calls.push_back(__func__); }
    bool_t writeNumberOfItems(const uint32_t&) override { return called<bool_t>(__func__); }
    String& getObjectClassName() override { return called(__func__, m_text); }
    String& getObjectClassGUID() override { return called(__func__, m_text); }
    uint32_t getNumberOfItems() override { return called<uint32_t>(__func__); }
    const uint8_t* getData() override { return called<const uint8_t*>(__func__); }
    size_t getDataSize() override { return called<size_t>(__func__); }
    bool_t isBinaryFormat() override { return called<bool_t>(__func__); }
    bool_t isHeaderPassRequired() override { return called<bool_t>(__func__); }
    bool_t writeStringValue(const String&) override { return called<bool_t>(__func__); }
    String& getBaseDirectory() override { return called(__func__, m_text); }
    void setBaseDirectory(const String&) override { m_calls.push_back(__func__); }
    bool_t isSavingDeferredFiles() override { return called<bool_t>(__func__); }
    void setSavingDeferredFiles(bool_t) override { m_calls.push_back(__func__); }
    bool_t writeHeaderSingleOptionalBooleanVariable(const String&, const bool_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleOptionalInt8Variable(const String&, const int8_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleOptionalUInt8Variable(const String&, const uint8_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleOptionalInt16Variable(const String&, const int16_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleOptionalUInt16Variable(const String&, const uint16_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleOptionalInt32Variable(const String&, const int32_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleOptionalUInt32Variable(const String&, const uint32_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleOptionalInt64Variable(const String&, const int64_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleOptionalUInt64Variable(const String&, const uint64_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleOptionalFloatVariable(const String&, const float*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleOptionalDoubleVariable(const String&, const double*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleOptionalStringVariable(const String&, const String*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleBooleanVariable(const String&, const bool_t&, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleInt8Variable(const String&, const int8_t&, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleUInt8Variable(const String&, const uint8_t&, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleInt16Variable(const String&, const int16_t&, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleUInt16Variable(const String&, const uint16_t&, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleInt32Variable(const String&, const int32_t&, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleUInt32Variable(const String&, const uint32_t&, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleInt64Variable(const String&, const int64_t&, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleUInt64Variable(const String&, const uint64_t&, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleFloatVariable(const String&, const float&, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleDoubleVariable(const String&, const double&, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderSingleStringVariable(const String&, const String&, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderMultipleBooleanVariables(const String&, uint32_t, const bool_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderMultipleInt8Variables(const String&, uint32_t, const int8_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderMultipleUInt8Variables(const String&, uint32_t, const uint8_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderMultipleInt16Variables(const String&, uint32_t, const int16_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderMultipleUInt16Variables(const String&, uint32_t, const uint16_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderMultipleInt32Variables(const String&, uint32_t, const int32_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderMultipleUInt32Variables(const String&, uint32_t, const uint32_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderMultipleInt64Variables(const String&, uint32_t, const int64_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderMultipleUInt64Variables(const String&, uint32_t, const uint64_t*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderMultipleFloatVariables(const String&, uint32_t, const float*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderMultipleDoubleVariables(const String&, uint32_t, const double*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeHeaderMultipleStringVariables(const String&, uint32_t, const String*, bool_t&) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleOptionalBooleanVariable(const String&, const bool_t*, bool_t, ValueTextConverter<bool_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleOptionalInt8Variable(const String&, const int8_t*, bool_t, bool_t,
                                           ValueTextConverter<int8_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleOptionalUInt8Variable(const String&, const uint8_t*, bool_t, bool_t,
                                            ValueTextConverter<uint8_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleOptionalInt16Variable(const String&, const int16_t*, bool_t, bool_t,
                                            ValueTextConverter<int16_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleOptionalUInt16Variable(const String&, const uint16_t*, bool_t, bool_t,
                                             ValueTextConverter<uint16_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleOptionalInt32Variable(const String&, const int32_t*, bool_t, bool_t,
                                            ValueTextConverter<int32_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleOptionalUInt32Variable(const String&, const uint32_t*, bool_t, bool_t,
                                             ValueTextConverter<uint32_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleOptionalInt64Variable(const String&, const int64_t*, bool_t, bool_t,
                                            ValueTextConverter<int64_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleOptionalUInt64Variable(const String&, const uint64_t*, bool_t, bool_t,
                                             ValueTextConverter<uint64_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleOptionalFloatVariable(const String&, const float*, bool_t, ValueTextConverter<float>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleOptionalDoubleVariable(const String&, const double*, bool_t, ValueTextConverter<double>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleOptionalStringVariable(const String&, const String*, bool_t, ValueTextConverter<String>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleBooleanVariable(const String&, const bool_t&, bool_t, ValueTextConverter<bool_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleInt8Variable(const String&, const int8_t&, bool_t, bool_t, ValueTextConverter<int8_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleUInt8Variable(const String&, const uint8_t&, bool_t, bool_t, ValueTextConverter<uint8_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleInt16Variable(const String&, const int16_t&, bool_t, bool_t, ValueTextConverter<int16_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleUInt16Variable(const String&, const uint16_t&, bool_t, bool_t,
                                     ValueTextConverter<uint16_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleInt32Variable(const String&, const int32_t&, bool_t, bool_t, ValueTextConverter<int32_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleUInt32Variable(const String&, const uint32_t&, bool_t, bool_t,
                                     ValueTextConverter<uint32_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleInt64Variable(const String&, const int64_t&, bool_t, bool_t, ValueTextConverter<int64_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleUInt64Variable(const String&, const uint64_t&, bool_t, bool_t,
                                     ValueTextConverter<uint64_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleFloatVariable(const String&, const float&, bool_t, ValueTextConverter<float>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleDoubleVariable(const String&, const double&, bool_t, ValueTextConverter<double>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeSingleStringVariable(const String&, const String&, bool_t, ValueTextConverter<String>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeMultipleBooleanVariables(const String&, uint32_t, const bool_t*, uint32_t) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeMultipleInt8Variables(const String&, uint32_t, const int8_t*, uint32_t, bool_t) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeMultipleUInt8Variables(const String&, uint32_t, const uint8_t*, uint32_t, bool_t) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeMultipleInt16Variables(const String&, uint32_t, const int16_t*, uint32_t, bool_t) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeMultipleUInt16Variables(const String&, uint32_t, const uint16_t*, uint32_t, bool_t) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeMultipleInt32Variables(const String&, uint32_t, const int32_t*, uint32_t, bool_t) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeMultipleUInt32Variables(const String&, uint32_t, const uint32_t*, uint32_t, bool_t) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeMultipleInt64Variables(const String&, uint32_t, const int64_t*, uint32_t, bool_t) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeMultipleUInt64Variables(const String&, uint32_t, const uint64_t*, uint32_t, bool_t) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeMultipleFloatVariables(const String&, uint32_t, const float*, uint32_t) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeMultipleDoubleVariables(const String&, uint32_t, const double*, uint32_t) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeMultipleStringVariables(const String&, uint32_t, const String*, uint32_t) override
    {
        return called<bool_t>(__func__);
    }
    bool_t writeNullSingleObject() override { return called<bool_t>(__func__); }
    bool_t writeEmptyValue() override { return called<bool_t>(__func__); }
    SerializerReserved* getSerializerReserved() override { return called<SerializerReserved*>(__func__); }
};

class NullDeserializer : public IDeserializer {
public:
    // Names of the protocol operations called, in order.
    std::vector<std::string> m_calls;
    // What the operations that answer a reference give.
    mutable String m_text;
    mutable GUID_t m_guid{};

    template <typename T>
    T called(const char* p_name)
    {
        m_calls.push_back(p_name);
        return T{};
    }
    template <typename T>
    T& called(const char* p_name, T& p_value)
    {
        m_calls.push_back(p_name);
        return p_value;
    }

    bool_t copy(const IObject*) override { return bool_t{}; }
    void copyFromSameClass(const IObject*) override {}
    IObject* clone() override { return nullptr; }
    void clear() override {}
    const String& getClassName() const override { return m_text; }
    const String& getTypeName() const override { return m_text; }
    VariableTypeEnum getTypeVariableType() const override { return VariableTypeEnum{}; }
    size_t getTypeSize() const override { return size_t{}; }
    const GUID_t& getClassGUID() const override { return m_guid; }
    bool_t findClassGUID(const GUID_t&) const override { return bool_t{}; }
    IObject* queryInterface(const GUID_t&) override { return nullptr; }
    void collectResourceGUIDReferences(bool_t, HashMultiSet<String, GUID_t>&) const override {}
    void collectGUIDsWhereAvailable(bool_t, List<GUID_t>&) const override {}
    void replaceGUIDsWhereAvailable(bool_t, HashMap<GUID_t, GUID_t>&) override {}
    VariableReference* getVariableReference(const String&) override { return nullptr; }
    VariableReference* getVariableReferenceByPath(const String&) override { return nullptr; }
    bool_t setVariableValue(const String&, VariableValue*) override { return bool_t{}; }
    bool_t setVariableValueByPath(const String&, VariableValue*) override { return bool_t{}; }
    bool_t readSerialized(IDeserializer*) override { return bool_t{}; }
    bool_t writeSerialized(ISerializer*, bool_t, bool_t&) override { return bool_t{}; }
    void clearGUID(bool_t) override {}
    const GUID_t& getGUID() override { return m_guid; }
    void regenerateGUIDs(bool_t) override {}
    void renumberGUIDs(bool_t) override {}
    uint32_t getReferenceCount() const override { return uint32_t{}; }
    IObject* addRef() override { return nullptr; }
    void release() override {}
    bool_t isChanged() const override { return bool_t{}; }
    void setChanged(bool_t) override {}
    bool_t isFlagged() const override { return bool_t{}; }
    void setFlagged() override {}
    const String* getFilePath() const override { return nullptr; }
    void setFilePath(const String&) override {}
    bool_t isReadOnly() const override { return bool_t{}; }
    void setReadOnly(bool_t) override {}
    IObject* getAttachedObject(bool_t) override { return nullptr; }
    void setAttachedObject(IObject*) override {}
    IObject* getTopLevelInterface() const override { return nullptr; }
    void setTopLevelInterface(IObject*) override {}
    IObject* queryInterfaceObject(const GUID_t&, IObject**) const override { return nullptr; }
    ObjectReserved* getReserved() const override { return nullptr; }
    bool_t begin(const void*, size_t) override { return called<bool_t>(__func__); }
    bool_t end() override { return called<bool_t>(__func__); }
    bool_t beginReadSingleVariable(const String&, bool_t&) override { return called<bool_t>(__func__); }
    bool_t beginReadUnknownSingleVariable(const String&, String&) override { return called<bool_t>(__func__); }
    void endReadSingleVariable() override { m_calls.push_back(__func__); }
    bool_t beginReadSingleObject(const String&, bool_t&) override { return called<bool_t>(__func__); }
    void endReadSingleObject() override { m_calls.push_back(__func__); }
    bool_t beginReadMultipleVariables(const String&, bool_t&, uint8_t*) override { return called<bool_t>(__func__); }
    void endReadMultipleVariables(uint8_t) override { m_calls.push_back(__func__); }
    bool_t beginReadSingleVariableItem(uint32_t, bool_t&) override { return called<bool_t>(__func__); }
    bool_t beginReadUnknownSingleVariableItem(uint32_t, String&) override { return called<bool_t>(__func__); }
    void endReadSingleVariableItem() override { m_calls.push_back(__func__); }
    bool_t beginReadSingleObjectItem(uint32_t, bool_t&) override { return called<bool_t>(__func__); }
    void endReadSingleObjectItem() override { m_calls.push_back(__func__); }
    bool_t readNumberOfItems() override { return called<bool_t>(__func__); }
    String& getObjectClassName() override { return called(__func__, m_text); }
    String& getObjectClassGUID() override { return called(__func__, m_text); }
    uint32_t getNumberOfItems() override { return called<uint32_t>(__func__); }
    bool_t isBinaryFormat() override { return called<bool_t>(__func__); }
    bool_t isHeaderPassRequired() override { return called<bool_t>(__func__); }
    bool_t readStringValue(String&) override { return called<bool_t>(__func__); }
    String& getBaseDirectory() override { return called(__func__, m_text); }
    void setBaseDirectory(const String&) override { m_calls.push_back(__func__); }
    bool_t readSingleOptionalBooleanVariable(const String&, bool_t&, bool_t*&, ValueTextConverter<bool_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleOptionalInt8Variable(const String&, bool_t&, int8_t*&, ValueTextConverter<int8_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleOptionalUInt8Variable(const String&, bool_t&, uint8_t*&, ValueTextConverter<uint8_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleOptionalInt16Variable(const String&, bool_t&, int16_t*&, ValueTextConverter<int16_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleOptionalUInt16Variable(const String&, bool_t&, uint16_t*&, ValueTextConverter<uint16_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleOptionalInt32Variable(const String&, bool_t&, int32_t*&, ValueTextConverter<int32_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleOptionalUInt32Variable(const String&, bool_t&, uint32_t*&, ValueTextConverter<uint32_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleOptionalInt64Variable(const String&, bool_t&, int64_t*&, ValueTextConverter<int64_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleOptionalUInt64Variable(const String&, bool_t&, uint64_t*&, ValueTextConverter<uint64_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleOptionalFloatVariable(const String&, bool_t&, float*&, ValueTextConverter<float>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleOptionalDoubleVariable(const String&, bool_t&, double*&, ValueTextConverter<double>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleOptionalStringVariable(const String&, bool_t&, String*&, ValueTextConverter<String>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleBooleanVariable(const String&, bool_t&, bool_t&, ValueTextConverter<bool_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleInt8Variable(const String&, bool_t&, int8_t&, ValueTextConverter<int8_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleUInt8Variable(const String&, bool_t&, uint8_t&, ValueTextConverter<uint8_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleInt16Variable(const String&, bool_t&, int16_t&, ValueTextConverter<int16_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleUInt16Variable(const String&, bool_t&, uint16_t&, ValueTextConverter<uint16_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleInt32Variable(const String&, bool_t&, int32_t&, ValueTextConverter<int32_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleUInt32Variable(const String&, bool_t&, uint32_t&, ValueTextConverter<uint32_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleInt64Variable(const String&, bool_t&, int64_t&, ValueTextConverter<int64_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleUInt64Variable(const String&, bool_t&, uint64_t&, ValueTextConverter<uint64_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleFloatVariable(const String&, bool_t&, float&, ValueTextConverter<float>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleDoubleVariable(const String&, bool_t&, double&, ValueTextConverter<double>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readSingleStringVariable(const String&, bool_t&, String&, ValueTextConverter<String>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleBooleanVariables(const String&, bool_t&, uint32_t, bool_t*, ValueTextConverter<bool_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleInt8Variables(const String&, bool_t&, uint32_t, int8_t*, ValueTextConverter<int8_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleUInt8Variables(const String&, bool_t&, uint32_t, uint8_t*, ValueTextConverter<uint8_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleInt16Variables(const String&, bool_t&, uint32_t, int16_t*, ValueTextConverter<int16_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleUInt16Variables(const String&, bool_t&, uint32_t, uint16_t*,
                                       ValueTextConverter<uint16_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleInt32Variables(const String&, bool_t&, uint32_t, int32_t*, ValueTextConverter<int32_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleUInt32Variables(const String&, bool_t&, uint32_t, uint32_t*,
                                       ValueTextConverter<uint32_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleInt64Variables(const String&, bool_t&, uint32_t, int64_t*, ValueTextConverter<int64_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleUInt64Variables(const String&, bool_t&, uint32_t, uint64_t*,
                                       ValueTextConverter<uint64_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleFloatVariables(const String&, bool_t&, uint32_t, float*, ValueTextConverter<float>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleDoubleVariables(const String&, bool_t&, uint32_t, double*, ValueTextConverter<double>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleStringVariables(const String&, bool_t&, uint32_t, String*, ValueTextConverter<String>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleBooleanVariables(const String&, bool_t&, Array<bool_t>&, ValueTextConverter<bool_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleInt8Variables(const String&, bool_t&, Array<int8_t>&, ValueTextConverter<int8_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleUInt8Variables(const String&, bool_t&, Array<uint8_t>&, ValueTextConverter<uint8_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleInt16Variables(const String&, bool_t&, Array<int16_t>&, ValueTextConverter<int16_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleUInt16Variables(const String&, bool_t&, Array<uint16_t>&, ValueTextConverter<uint16_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleInt32Variables(const String&, bool_t&, Array<int32_t>&, ValueTextConverter<int32_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleUInt32Variables(const String&, bool_t&, Array<uint32_t>&, ValueTextConverter<uint32_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleInt64Variables(const String&, bool_t&, Array<int64_t>&, ValueTextConverter<int64_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleUInt64Variables(const String&, bool_t&, Array<uint64_t>&, ValueTextConverter<uint64_t>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleFloatVariables(const String&, bool_t&, Array<float>&, ValueTextConverter<float>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleDoubleVariables(const String&, bool_t&, Array<double>&, ValueTextConverter<double>) override
    {
        return called<bool_t>(__func__);
    }
    bool_t readMultipleStringVariables(const String&, bool_t&, Array<String>&, ValueTextConverter<String>) override
    {
        return called<bool_t>(__func__);
    }
    DeserializerReserved* getDeserializerReserved() override { return called<DeserializerReserved*>(__func__); }
};

// One field as a serializer saw it.
struct WrittenField {
    std::string m_kind;  // "string", "int32", "header string", "header int32"
    std::string m_name;
    std::string m_value;
    bool m_asAttribute;

    bool operator==(const WrittenField& p_other) const
    {
        return m_kind == p_other.m_kind && m_name == p_other.m_name && m_value == p_other.m_value &&
               m_asAttribute == p_other.m_asAttribute;
    }
};

inline std::ostream& operator<<(std::ostream& p_stream, const WrittenField& p_field)
{
    return p_stream << "{" << p_field.m_kind << " " << p_field.m_name << "=\"" << p_field.m_value << "\""
                    << (p_field.m_asAttribute ? " attribute" : "") << "}";
}

// Notes the string and int32 fields written and declared. A binary one
// answers isBinaryFormat with 1, a text one with 0. m_failAt makes the
// write with that index (from 0, counting every noted field) fail.
class RecordingSerializer : public NullSerializer {
public:
    explicit RecordingSerializer(bool_t p_binary) : m_binary(p_binary), m_failAt(-1) {}

    bool_t isBinaryFormat() override { return m_binary; }

    bool_t writeSingleStringVariable(const String& p_name, const String& p_value, bool_t p_asAttribute,
                                     ValueTextConverter<String> p_converter) override
    {
        m_converterGiven = m_converterGiven || p_converter != nullptr;
        return note({"string", p_name.getData(), p_value.getData(), p_asAttribute != 0});
    }
    bool_t writeHeaderSingleStringVariable(const String& p_name, const String& p_value, bool_t&) override
    {
        return note({"header string", p_name.getData(), p_value.getData(), false});
    }
    bool_t writeSingleInt32Variable(const String& p_name, const int32_t& p_value, bool_t, bool_t p_asAttribute,
                                    ValueTextConverter<int32_t>) override
    {
        return note({"int32", p_name.getData(), std::to_string(p_value), p_asAttribute != 0});
    }
    bool_t writeHeaderSingleInt32Variable(const String& p_name, const int32_t& p_value, bool_t&) override
    {
        return note({"header int32", p_name.getData(), std::to_string(p_value), false});
    }

    bool_t m_binary;
    int m_failAt;
    bool m_converterGiven = false;
    std::vector<WrittenField> m_fields;

private:
    bool_t note(const WrittenField& p_field)
    {
        const bool fail = static_cast<int>(m_fields.size()) == m_failAt;
        m_fields.push_back(p_field);
        return fail ? 0 : 1;
    }
};

// Answers the string and int32 reads from its tables; a name missing from
// both is absent (true, exists 0). Notes the names read, in order; a read of
// m_failOn fails.
class ScriptedDeserializer : public NullDeserializer {
public:
    bool_t readSingleStringVariable(const String& p_name, bool_t& p_exists, String& p_value,
                                    ValueTextConverter<String>) override
    {
        m_reads.push_back(p_name.getData());
        if (m_failOn == p_name.getData()) {
            return 0;
        }
        auto it = m_strings.find(p_name.getData());
        p_exists = it != m_strings.end() ? 1 : 0;
        if (p_exists) {
            p_value = it->second.c_str();
        }
        return 1;
    }
    bool_t readSingleInt32Variable(const String& p_name, bool_t& p_exists, int32_t& p_value,
                                   ValueTextConverter<int32_t>) override
    {
        m_reads.push_back(p_name.getData());
        if (m_failOn == p_name.getData()) {
            return 0;
        }
        auto it = m_ints.find(p_name.getData());
        p_exists = it != m_ints.end() ? 1 : 0;
        if (p_exists) {
            p_value = it->second;
        }
        return 1;
    }

    std::map<std::string, std::string> m_strings;
    std::map<std::string, int32_t> m_ints;
    std::string m_failOn;
    std::vector<std::string> m_reads;
};

}  // namespace vek_test

#endif
