/*
 * Checks how arrays of records are declared, written and read through the serializer interfaces,
 * by comparing the exact sequence of calls the record helpers make. The helpers are member
 * templates that the doubles inherit, so the real ones run while the virtual operations beneath
 * them are replaced. Stub layers answer default values for everything, and a recording serializer
 * and a scripted deserializer on top override what the helpers need, append each noted call to a
 * shared log and fail on request. TestRecord forwards its one field to whichever double it is
 * handed, which ties the record's own result to the helper's.
 */
#include "vek_common/vek_record_array_serialization.h"

#include "vek_common/vek_array.h"
#include "vek_common/vek_string.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace vek;

// Yields a value for whatever return type an operation has, so that each stub body can be the same
// one-line form. The branches are chosen at compile time, so R{} is not instantiated for void or
// for a reference type. Numbers come out as 0 and pointers as null, which means a bool_t operation
// left at its stub reports failure.
template <typename R>
R stub()
{
    if constexpr (std::is_void_v<R>) {
        // A void function may return a void expression, which is why the stubs can write return
        // stub<void>() like the others.
        return;
    } else if constexpr (std::is_reference_v<R>) {
        // A reference needs an object that outlives the call, hence the static. There is one for
        // each R, so const String& and String& refer to different objects, while all operations
        // returning String& share one. A change made through such a reference stays visible to
        // later tests in the same process.
        static std::remove_cvref_t<R> s_value{};
        return s_value;
    } else {
        return R{};
    }
}

// Every operation answers a default value; the doubles below replace the ones
// the record helpers use.
// clang-format off
template <typename Interface>
class StubObject : public Interface {
public:
    // The operations common to both interfaces are implemented once here and mixed into the
    // serializer and deserializer stubs through the Interface parameter. Each override makes the
    // compiler compare the signature with the interface, so a changed declaration breaks the build
    // here rather than silently adding an unrelated function.
    bool_t copy(const IObject*) override { return stub<bool_t>(); }
    void copyFromSameClass(const IObject*) override { return stub<void>(); }
    IObject* clone() override { return stub<IObject*>(); }
    void clear() override { return stub<void>(); }
    const String& getClassName() const override { return stub<const String&>(); }
    const String& getTypeName() const override { return stub<const String&>(); }
    VariableTypeEnum getTypeVariableType() const override { return stub<VariableTypeEnum>(); }
    size_t getTypeSize() const override { return stub<size_t>(); }
    const GUID_t& getClassGUID() const override { return stub<const GUID_t&>(); }
    bool_t findClassGUID(const GUID_t&) const override { return stub<bool_t>(); }
    IObject* queryInterface(const GUID_t&) override { return stub<IObject*>(); }
    void collectResourceGUIDReferences(bool_t, HashMultiSet<String, GUID_t>&) const override { return stub<void>(); }
    void collectGUIDsWhereAvailable(bool_t, List<GUID_t>&) const override { return stub<void>(); }
    void replaceGUIDsWhereAvailable(bool_t, HashMap<GUID_t, GUID_t>&) override { return stub<void>(); }
    VariableReference* getVariableReference(const String&) override { return stub<VariableReference*>(); }
    VariableReference* getVariableReferenceByPath(const String&) override { return stub<VariableReference*>(); }
    bool_t setVariableValue(const String&, VariableValue*) override { return stub<bool_t>(); }
    bool_t setVariableValueByPath(const String&, VariableValue*) override { return stub<bool_t>(); }
    // These two are the object's own serialization, and they answer 0 like the other bool_t stubs.
    // The tests serialize TestRecord objects instead, whose functions have the same names.
    bool_t readSerialized(IDeserializer*) override { return stub<bool_t>(); }
    bool_t writeSerialized(ISerializer*, bool_t, bool_t&) override { return stub<bool_t>(); }
    void clearGUID(bool_t) override { return stub<void>(); }
    const GUID_t& getGUID() override { return stub<const GUID_t&>(); }
    void regenerateGUIDs(bool_t) override { return stub<void>(); }
    void renumberGUIDs(bool_t) override { return stub<void>(); }
    uint32_t getReferenceCount() const override { return stub<uint32_t>(); }
    IObject* addRef() override { return stub<IObject*>(); }
    void release() override { return stub<void>(); }
    bool_t isChanged() const override { return stub<bool_t>(); }
    void setChanged(bool_t) override { return stub<void>(); }
    bool_t isFlagged() const override { return stub<bool_t>(); }
    void setFlagged() override { return stub<void>(); }
    const String* getFilePath() const override { return stub<const String*>(); }
    void setFilePath(const String&) override { return stub<void>(); }
    bool_t isReadOnly() const override { return stub<bool_t>(); }
    void setReadOnly(bool_t) override { return stub<void>(); }
    IObject* getAttachedObject(bool_t) override { return stub<IObject*>(); }
    void setAttachedObject(IObject*) override { return stub<void>(); }
    IObject* getTopLevelInterface() const override { return stub<IObject*>(); }
    void setTopLevelInterface(IObject*) override { return stub<void>(); }
    IObject* queryInterfaceObject(const GUID_t&, IObject**) const override { return stub<IObject*>(); }
    ObjectReserved* getReserved() const override { return stub<ObjectReserved*>(); }

};

// Adds the serializer's own operations to the common ones, so that a derived double only has to
// override what it observes. writeHeaderMultipleRecords and writeMultipleRecords do not appear
// here: they are called with a template argument, and member templates cannot be virtual, so they
// are reached as inherited code.
class StubSerializer : public StubObject<ISerializer> {
public:
    bool_t begin() override { return stub<bool_t>(); }
    bool_t end() override { return stub<bool_t>(); }
    bool_t beginWriteHeader() override { return stub<bool_t>(); }
    void endWriteHeader() override { return stub<void>(); }
    bool_t beginWriteHeaderStructure(const String&) override { return stub<bool_t>(); }
    void endWriteHeaderStructure() override { return stub<void>(); }
    bool_t writeHeaderSingleVariable(const String&, uint8_t, uint8_t, const String&) override { return stub<bool_t>(); }
    bool_t beginWriteSingleVariable(const String&, bool_t) override { return stub<bool_t>(); }
    bool_t beginWriteUnknownSingleVariable(const String&, const String&, bool_t) override { return stub<bool_t>(); }
    void endWriteSingleVariable() override { return stub<void>(); }
    bool_t beginWriteSingleObject(const String&, const String&, const String&) override { return stub<bool_t>(); }
    void endWriteSingleObject() override { return stub<void>(); }
    bool_t beginWriteMultipleVariables(const String&, uint32_t, uint8_t) override { return stub<bool_t>(); }
    void endWriteMultipleVariables() override { return stub<void>(); }
    bool_t beginWriteSingleVariableItem(uint32_t) override { return stub<bool_t>(); }
    bool_t beginWriteUnknownSingleVariableItem(uint32_t, const String&) override { return stub<bool_t>(); }
    void endWriteSingleVariableItem() override { return stub<void>(); }
    bool_t beginWriteSingleObjectItem(uint32_t, const String&, const String&) override { return stub<bool_t>(); }
    void endWriteSingleObjectItem() override { return stub<void>(); }
    bool_t writeNumberOfItems(const uint32_t&) override { return stub<bool_t>(); }
    String& getObjectClassName() override { return stub<String&>(); }
    String& getObjectClassGUID() override { return stub<String&>(); }
    uint32_t getNumberOfItems() override { return stub<uint32_t>(); }
    const uint8_t* getData() override { return stub<const uint8_t*>(); }
    size_t getDataSize() override { return stub<size_t>(); }
    bool_t isBinaryFormat() override { return stub<bool_t>(); }
    bool_t isHeaderPassRequired() override { return stub<bool_t>(); }
    bool_t writeStringValue(const String&) override { return stub<bool_t>(); }
    String& getBaseDirectory() override { return stub<String&>(); }
    void setBaseDirectory(const String&) override { return stub<void>(); }
    bool_t isSavingDeferredFiles() override { return stub<bool_t>(); }
    void setSavingDeferredFiles(bool_t) override { return stub<void>(); }
    // From here on the header operations take the variable's name, a pointer or reference to the
    // value and a bool_t reference. The stubs leave that reference untouched, so a caller sees
    // whatever it put there before the call.
    bool_t writeHeaderSingleOptionalBooleanVariable(const String&, const bool_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleOptionalInt8Variable(const String&, const int8_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleOptionalUInt8Variable(const String&, const uint8_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleOptionalInt16Variable(const String&, const int16_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleOptionalUInt16Variable(const String&, const uint16_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleOptionalInt32Variable(const String&, const int32_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleOptionalUInt32Variable(const String&, const uint32_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleOptionalInt64Variable(const String&, const int64_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleOptionalUInt64Variable(const String&, const uint64_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleOptionalFloatVariable(const String&, const float*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleOptionalDoubleVariable(const String&, const double*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleOptionalStringVariable(const String&, const String*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleBooleanVariable(const String&, const bool_t&, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleInt8Variable(const String&, const int8_t&, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleUInt8Variable(const String&, const uint8_t&, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleInt16Variable(const String&, const int16_t&, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleUInt16Variable(const String&, const uint16_t&, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleInt32Variable(const String&, const int32_t&, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleUInt32Variable(const String&, const uint32_t&, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleInt64Variable(const String&, const int64_t&, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleUInt64Variable(const String&, const uint64_t&, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleFloatVariable(const String&, const float&, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleDoubleVariable(const String&, const double&, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderSingleStringVariable(const String&, const String&, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderMultipleBooleanVariables(const String&, uint32_t, const bool_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderMultipleInt8Variables(const String&, uint32_t, const int8_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderMultipleUInt8Variables(const String&, uint32_t, const uint8_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderMultipleInt16Variables(const String&, uint32_t, const int16_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderMultipleUInt16Variables(const String&, uint32_t, const uint16_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderMultipleInt32Variables(const String&, uint32_t, const int32_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderMultipleUInt32Variables(const String&, uint32_t, const uint32_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderMultipleInt64Variables(const String&, uint32_t, const int64_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderMultipleUInt64Variables(const String&, uint32_t, const uint64_t*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderMultipleFloatVariables(const String&, uint32_t, const float*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderMultipleDoubleVariables(const String&, uint32_t, const double*, bool_t&) override { return stub<bool_t>(); }
    bool_t writeHeaderMultipleStringVariables(const String&, uint32_t, const String*, bool_t&) override { return stub<bool_t>(); }
    // The value writers take a ValueTextConverter of the same type as the value. TestRecord passes
    // nullptr for it, and these stubs ignore it.
    bool_t writeSingleOptionalBooleanVariable(const String&, const bool_t*, bool_t, ValueTextConverter<bool_t>) override { return stub<bool_t>(); }
    bool_t writeSingleOptionalInt8Variable(const String&, const int8_t*, bool_t, bool_t, ValueTextConverter<int8_t>) override { return stub<bool_t>(); }
    bool_t writeSingleOptionalUInt8Variable(const String&, const uint8_t*, bool_t, bool_t, ValueTextConverter<uint8_t>) override { return stub<bool_t>(); }
    bool_t writeSingleOptionalInt16Variable(const String&, const int16_t*, bool_t, bool_t, ValueTextConverter<int16_t>) override { return stub<bool_t>(); }
    bool_t writeSingleOptionalUInt16Variable(const String&, const uint16_t*, bool_t, bool_t, ValueTextConverter<uint16_t>) override { return stub<bool_t>(); }
    bool_t writeSingleOptionalInt32Variable(const String&, const int32_t*, bool_t, bool_t, ValueTextConverter<int32_t>) override { return stub<bool_t>(); }
    bool_t writeSingleOptionalUInt32Variable(const String&, const uint32_t*, bool_t, bool_t, ValueTextConverter<uint32_t>) override { return stub<bool_t>(); }
    bool_t writeSingleOptionalInt64Variable(const String&, const int64_t*, bool_t, bool_t, ValueTextConverter<int64_t>) override { return stub<bool_t>(); }
    bool_t writeSingleOptionalUInt64Variable(const String&, const uint64_t*, bool_t, bool_t, ValueTextConverter<uint64_t>) override { return stub<bool_t>(); }
    bool_t writeSingleOptionalFloatVariable(const String&, const float*, bool_t, ValueTextConverter<float>) override { return stub<bool_t>(); }
    bool_t writeSingleOptionalDoubleVariable(const String&, const double*, bool_t, ValueTextConverter<double>) override { return stub<bool_t>(); }
    bool_t writeSingleOptionalStringVariable(const String&, const String*, bool_t, ValueTextConverter<String>) override { return stub<bool_t>(); }
    bool_t writeSingleBooleanVariable(const String&, const bool_t&, bool_t, ValueTextConverter<bool_t>) override { return stub<bool_t>(); }
    bool_t writeSingleInt8Variable(const String&, const int8_t&, bool_t, bool_t, ValueTextConverter<int8_t>) override { return stub<bool_t>(); }
    bool_t writeSingleUInt8Variable(const String&, const uint8_t&, bool_t, bool_t, ValueTextConverter<uint8_t>) override { return stub<bool_t>(); }
    bool_t writeSingleInt16Variable(const String&, const int16_t&, bool_t, bool_t, ValueTextConverter<int16_t>) override { return stub<bool_t>(); }
    bool_t writeSingleUInt16Variable(const String&, const uint16_t&, bool_t, bool_t, ValueTextConverter<uint16_t>) override { return stub<bool_t>(); }
    bool_t writeSingleInt32Variable(const String&, const int32_t&, bool_t, bool_t, ValueTextConverter<int32_t>) override { return stub<bool_t>(); }
    bool_t writeSingleUInt32Variable(const String&, const uint32_t&, bool_t, bool_t, ValueTextConverter<uint32_t>) override { return stub<bool_t>(); }
    bool_t writeSingleInt64Variable(const String&, const int64_t&, bool_t, bool_t, ValueTextConverter<int64_t>) override { return stub<bool_t>(); }
    bool_t writeSingleUInt64Variable(const String&, const uint64_t&, bool_t, bool_t, ValueTextConverter<uint64_t>) override { return stub<bool_t>(); }
    bool_t writeSingleFloatVariable(const String&, const float&, bool_t, ValueTextConverter<float>) override { return stub<bool_t>(); }
    bool_t writeSingleDoubleVariable(const String&, const double&, bool_t, ValueTextConverter<double>) override { return stub<bool_t>(); }
    bool_t writeSingleStringVariable(const String&, const String&, bool_t, ValueTextConverter<String>) override { return stub<bool_t>(); }
    bool_t writeMultipleBooleanVariables(const String&, uint32_t, const bool_t*, uint32_t) override { return stub<bool_t>(); }
    bool_t writeMultipleInt8Variables(const String&, uint32_t, const int8_t*, uint32_t, bool_t) override { return stub<bool_t>(); }
    bool_t writeMultipleUInt8Variables(const String&, uint32_t, const uint8_t*, uint32_t, bool_t) override { return stub<bool_t>(); }
    bool_t writeMultipleInt16Variables(const String&, uint32_t, const int16_t*, uint32_t, bool_t) override { return stub<bool_t>(); }
    bool_t writeMultipleUInt16Variables(const String&, uint32_t, const uint16_t*, uint32_t, bool_t) override { return stub<bool_t>(); }
    bool_t writeMultipleInt32Variables(const String&, uint32_t, const int32_t*, uint32_t, bool_t) override { return stub<bool_t>(); }
    bool_t writeMultipleUInt32Variables(const String&, uint32_t, const uint32_t*, uint32_t, bool_t) override { return stub<bool_t>(); }
    bool_t writeMultipleInt64Variables(const String&, uint32_t, const int64_t*, uint32_t, bool_t) override { return stub<bool_t>(); }
    bool_t writeMultipleUInt64Variables(const String&, uint32_t, const uint64_t*, uint32_t, bool_t) override { return stub<bool_t>(); }
    bool_t writeMultipleFloatVariables(const String&, uint32_t, const float*, uint32_t) override { return stub<bool_t>(); }
    bool_t writeMultipleDoubleVariables(const String&, uint32_t, const double*, uint32_t) override { return stub<bool_t>(); }
    bool_t writeMultipleStringVariables(const String&, uint32_t, const String*, uint32_t) override { return stub<bool_t>(); }
    bool_t writeNullSingleObject() override { return stub<bool_t>(); }
    bool_t writeEmptyValue() override { return stub<bool_t>(); }
    SerializerReserved* getSerializerReserved() override { return stub<SerializerReserved*>(); }

};

// The reading counterpart of StubSerializer. Output parameters are left as the caller set them and
// the bool_t results are 0, so a helper that called an operation ScriptedDeserializer does not
// replace would see a failed read. readMultipleRecords is inherited as a template and runs
// unchanged.
class StubDeserializer : public StubObject<IDeserializer> {
public:
    bool_t begin(const void*, size_t) override { return stub<bool_t>(); }
    bool_t end() override { return stub<bool_t>(); }
    bool_t beginReadSingleVariable(const String&, bool_t&) override { return stub<bool_t>(); }
    bool_t beginReadUnknownSingleVariable(const String&, String&) override { return stub<bool_t>(); }
    void endReadSingleVariable() override { return stub<void>(); }
    bool_t beginReadSingleObject(const String&, bool_t&) override { return stub<bool_t>(); }
    void endReadSingleObject() override { return stub<void>(); }
    bool_t beginReadMultipleVariables(const String&, bool_t&, uint8_t*) override { return stub<bool_t>(); }
    void endReadMultipleVariables(uint8_t) override { return stub<void>(); }
    bool_t beginReadSingleVariableItem(uint32_t, bool_t&) override { return stub<bool_t>(); }
    bool_t beginReadUnknownSingleVariableItem(uint32_t, String&) override { return stub<bool_t>(); }
    void endReadSingleVariableItem() override { return stub<void>(); }
    bool_t beginReadSingleObjectItem(uint32_t, bool_t&) override { return stub<bool_t>(); }
    void endReadSingleObjectItem() override { return stub<void>(); }
    bool_t readNumberOfItems() override { return stub<bool_t>(); }
    String& getObjectClassName() override { return stub<String&>(); }
    String& getObjectClassGUID() override { return stub<String&>(); }
    uint32_t getNumberOfItems() override { return stub<uint32_t>(); }
    bool_t isBinaryFormat() override { return stub<bool_t>(); }
    bool_t isHeaderPassRequired() override { return stub<bool_t>(); }
    bool_t readStringValue(String&) override { return stub<bool_t>(); }
    String& getBaseDirectory() override { return stub<String&>(); }
    void setBaseDirectory(const String&) override { return stub<void>(); }
    bool_t readSingleOptionalBooleanVariable(const String&, bool_t&, bool_t*&, ValueTextConverter<bool_t>) override { return stub<bool_t>(); }
    bool_t readSingleOptionalInt8Variable(const String&, bool_t&, int8_t*&, ValueTextConverter<int8_t>) override { return stub<bool_t>(); }
    bool_t readSingleOptionalUInt8Variable(const String&, bool_t&, uint8_t*&, ValueTextConverter<uint8_t>) override { return stub<bool_t>(); }
    bool_t readSingleOptionalInt16Variable(const String&, bool_t&, int16_t*&, ValueTextConverter<int16_t>) override { return stub<bool_t>(); }
    bool_t readSingleOptionalUInt16Variable(const String&, bool_t&, uint16_t*&, ValueTextConverter<uint16_t>) override { return stub<bool_t>(); }
    bool_t readSingleOptionalInt32Variable(const String&, bool_t&, int32_t*&, ValueTextConverter<int32_t>) override { return stub<bool_t>(); }
    bool_t readSingleOptionalUInt32Variable(const String&, bool_t&, uint32_t*&, ValueTextConverter<uint32_t>) override { return stub<bool_t>(); }
    bool_t readSingleOptionalInt64Variable(const String&, bool_t&, int64_t*&, ValueTextConverter<int64_t>) override { return stub<bool_t>(); }
    bool_t readSingleOptionalUInt64Variable(const String&, bool_t&, uint64_t*&, ValueTextConverter<uint64_t>) override { return stub<bool_t>(); }
    bool_t readSingleOptionalFloatVariable(const String&, bool_t&, float*&, ValueTextConverter<float>) override { return stub<bool_t>(); }
    bool_t readSingleOptionalDoubleVariable(const String&, bool_t&, double*&, ValueTextConverter<double>) override { return stub<bool_t>(); }
    bool_t readSingleOptionalStringVariable(const String&, bool_t&, String*&, ValueTextConverter<String>) override { return stub<bool_t>(); }
    bool_t readSingleBooleanVariable(const String&, bool_t&, bool_t&, ValueTextConverter<bool_t>) override { return stub<bool_t>(); }
    bool_t readSingleInt8Variable(const String&, bool_t&, int8_t&, ValueTextConverter<int8_t>) override { return stub<bool_t>(); }
    bool_t readSingleUInt8Variable(const String&, bool_t&, uint8_t&, ValueTextConverter<uint8_t>) override { return stub<bool_t>(); }
    bool_t readSingleInt16Variable(const String&, bool_t&, int16_t&, ValueTextConverter<int16_t>) override { return stub<bool_t>(); }
    bool_t readSingleUInt16Variable(const String&, bool_t&, uint16_t&, ValueTextConverter<uint16_t>) override { return stub<bool_t>(); }
    bool_t readSingleInt32Variable(const String&, bool_t&, int32_t&, ValueTextConverter<int32_t>) override { return stub<bool_t>(); }
    bool_t readSingleUInt32Variable(const String&, bool_t&, uint32_t&, ValueTextConverter<uint32_t>) override { return stub<bool_t>(); }
    bool_t readSingleInt64Variable(const String&, bool_t&, int64_t&, ValueTextConverter<int64_t>) override { return stub<bool_t>(); }
    bool_t readSingleUInt64Variable(const String&, bool_t&, uint64_t&, ValueTextConverter<uint64_t>) override { return stub<bool_t>(); }
    bool_t readSingleFloatVariable(const String&, bool_t&, float&, ValueTextConverter<float>) override { return stub<bool_t>(); }
    bool_t readSingleDoubleVariable(const String&, bool_t&, double&, ValueTextConverter<double>) override { return stub<bool_t>(); }
    bool_t readSingleStringVariable(const String&, bool_t&, String&, ValueTextConverter<String>) override { return stub<bool_t>(); }
    bool_t readMultipleBooleanVariables(const String&, bool_t&, uint32_t, bool_t*, ValueTextConverter<bool_t>) override { return stub<bool_t>(); }
    bool_t readMultipleInt8Variables(const String&, bool_t&, uint32_t, int8_t*, ValueTextConverter<int8_t>) override { return stub<bool_t>(); }
    bool_t readMultipleUInt8Variables(const String&, bool_t&, uint32_t, uint8_t*, ValueTextConverter<uint8_t>) override { return stub<bool_t>(); }
    bool_t readMultipleInt16Variables(const String&, bool_t&, uint32_t, int16_t*, ValueTextConverter<int16_t>) override { return stub<bool_t>(); }
    bool_t readMultipleUInt16Variables(const String&, bool_t&, uint32_t, uint16_t*, ValueTextConverter<uint16_t>) override { return stub<bool_t>(); }
    bool_t readMultipleInt32Variables(const String&, bool_t&, uint32_t, int32_t*, ValueTextConverter<int32_t>) override { return stub<bool_t>(); }
    bool_t readMultipleUInt32Variables(const String&, bool_t&, uint32_t, uint32_t*, ValueTextConverter<uint32_t>) override { return stub<bool_t>(); }
    bool_t readMultipleInt64Variables(const String&, bool_t&, uint32_t, int64_t*, ValueTextConverter<int64_t>) override { return stub<bool_t>(); }
    bool_t readMultipleUInt64Variables(const String&, bool_t&, uint32_t, uint64_t*, ValueTextConverter<uint64_t>) override { return stub<bool_t>(); }
    bool_t readMultipleFloatVariables(const String&, bool_t&, uint32_t, float*, ValueTextConverter<float>) override { return stub<bool_t>(); }
    bool_t readMultipleDoubleVariables(const String&, bool_t&, uint32_t, double*, ValueTextConverter<double>) override { return stub<bool_t>(); }
    bool_t readMultipleStringVariables(const String&, bool_t&, uint32_t, String*, ValueTextConverter<String>) override { return stub<bool_t>(); }
    // The Array forms share their names with the pointer forms above and differ only in
    // parameters. Both sets are declared here because declaring one overload in a derived class
    // hides the others of that name from calls made through that class.
    bool_t readMultipleBooleanVariables(const String&, bool_t&, Array<bool_t>&, ValueTextConverter<bool_t>) override { return stub<bool_t>(); }
    bool_t readMultipleInt8Variables(const String&, bool_t&, Array<int8_t>&, ValueTextConverter<int8_t>) override { return stub<bool_t>(); }
    bool_t readMultipleUInt8Variables(const String&, bool_t&, Array<uint8_t>&, ValueTextConverter<uint8_t>) override { return stub<bool_t>(); }
    bool_t readMultipleInt16Variables(const String&, bool_t&, Array<int16_t>&, ValueTextConverter<int16_t>) override { return stub<bool_t>(); }
    bool_t readMultipleUInt16Variables(const String&, bool_t&, Array<uint16_t>&, ValueTextConverter<uint16_t>) override { return stub<bool_t>(); }
    bool_t readMultipleInt32Variables(const String&, bool_t&, Array<int32_t>&, ValueTextConverter<int32_t>) override { return stub<bool_t>(); }
    bool_t readMultipleUInt32Variables(const String&, bool_t&, Array<uint32_t>&, ValueTextConverter<uint32_t>) override { return stub<bool_t>(); }
    bool_t readMultipleInt64Variables(const String&, bool_t&, Array<int64_t>&, ValueTextConverter<int64_t>) override { return stub<bool_t>(); }
    bool_t readMultipleUInt64Variables(const String&, bool_t&, Array<uint64_t>&, ValueTextConverter<uint64_t>) override { return stub<bool_t>(); }
    bool_t readMultipleFloatVariables(const String&, bool_t&, Array<float>&, ValueTextConverter<float>) override { return stub<bool_t>(); }
    bool_t readMultipleDoubleVariables(const String&, bool_t&, Array<double>&, ValueTextConverter<double>) override { return stub<bool_t>(); }
    bool_t readMultipleStringVariables(const String&, bool_t&, Array<String>&, ValueTextConverter<String>) override { return stub<bool_t>(); }
    DeserializerReserved* getDeserializerReserved() override { return stub<DeserializerReserved*>(); }

};
// clang-format on

using CallLog = std::vector<std::string>;

// Notes every call the helpers make as text, prefixed with its tag, and
// answers false to the call named in m_failOn.
class RecordingSerializer : public StubSerializer {
public:
    // The log is held by reference and must outlive the serializer. Two serializers given the same
    // log and different tags, such as S and T, produce one interleaved list that shows both the
    // order of the calls and which object received each.
    RecordingSerializer(CallLog& p_log, const char* p_tag) : m_log(p_log), m_tag(p_tag) {}

    // Null makes the serializer its own top level. Otherwise this is the object that receives the
    // header structures and the field declaration; it is not owned, and must live as long as the
    // serializer uses it.
    IObject* m_topLevel = nullptr;
    // Compared with the call text without its tag, so it must read "value=8" and not "S.value=8".
    // Arguments are part of the text, which lets a test pick one item, as in
    // beginWriteSingleVariableItem(1).
    std::string m_failOn;

    IObject* getTopLevelInterface() const override
    {
        // The interface returns a non-const pointer from a const function, so handing out this
        // object itself needs the cast. It is valid because the tests create the serializers as
        // non-const objects.
        return m_topLevel != nullptr ? m_topLevel : const_cast<RecordingSerializer*>(this);
    }
    bool_t beginWriteHeaderStructure(const String& p_structName) override
    {
        // A 0 here tells the header helper to leave out the record's fields and the matching end
        // call.
        return note("beginWriteHeaderStructure(" + text(p_structName) + ")");
    }
    // The end calls return nothing, so the result of note is dropped. Naming one of them in
    // m_failOn would have no effect.
    void endWriteHeaderStructure() override { note("endWriteHeaderStructure"); }
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_typeCode, uint8_t p_elementTypeCode,
                                     const String& p_structName) override
    {
        // std::to_string turns the uint8_t codes into decimal digits, so the log shows 253 and
        // 254. Appending them to the string directly would add single characters with those
        // values.
        return note("writeHeaderSingleVariable(" + text(p_name) + "," + std::to_string(p_typeCode) + "," +
                    std::to_string(p_elementTypeCode) + "," + text(p_structName) + ")");
    }
    bool_t beginWriteMultipleVariables(const String& p_name, uint32_t p_count, uint8_t p_elementTypeCode) override
    {
        // The count is the one the helper passes on, not necessarily the one the test gave it.
        // Null records with a count of 5 are logged with 0.
        return note("beginWriteMultipleVariables(" + text(p_name) + "," + std::to_string(p_count) + "," +
                    std::to_string(p_elementTypeCode) + ")");
    }
    void endWriteMultipleVariables() override { note("endWriteMultipleVariables"); }
    bool_t beginWriteSingleVariableItem(uint32_t p_index) override
    {
        // The index identifies the item, so the log exposes a skipped, repeated or reordered item.
        return note("beginWriteSingleVariableItem(" + std::to_string(p_index) + ")");
    }
    void endWriteSingleVariableItem() override { note("endWriteSingleVariableItem"); }
    // The records' own fields.
    bool_t writeHeaderSingleInt32Variable(const String& p_name, const int32_t&, bool_t&) override
    {
        // The word declare sets the header pass apart from the value pass, where the same field is
        // logged as value=7. The field's value is not logged, and the flag passed by reference is
        // left as it was.
        return note("declare " + text(p_name));
    }
    bool_t writeSingleInt32Variable(const String& p_name, const int32_t& p_value, bool_t, bool_t,
                                    ValueTextConverter<int32_t>) override
    {
        // Logs name and value together, so the record with value 8 can be made to fail on its own
        // through "value=8". The two flags and the converter are not recorded.
        return note(text(p_name) + "=" + std::to_string(p_value));
    }

private:
    static std::string text(const String& p_text) { return p_text.getData(); }
    // Common end point of the recorded calls. The text is stored before it is compared, so a
    // refused call is in the log too and the expected lists of the failure tests include it. The
    // comparison has no memory: a text that occurs for several records is refused each time.
    bool_t note(const std::string& p_call)
    {
        // The tag is added only to the stored text; the comparison below uses the bare call.
        m_log.push_back(m_tag + "." + p_call);
        return p_call == m_failOn ? 0 : 1;
    }

    // A reference rather than a copy, so a test can clear its log between two runs and go on using
    // the same serializer.
    CallLog& m_log;
    std::string m_tag;
};

// Serves one array field: m_found, then m_values.size() items, of which
// those listed in m_absentItems are absent. m_failItemAt fails opening that
// item, m_failValueAt fails reading that item's value.
class ScriptedDeserializer : public StubDeserializer {
public:
    // Takes no tag, as each reading test uses a single deserializer for its log.
    explicit ScriptedDeserializer(CallLog& p_log) : m_log(p_log) {}

    // Result of opening the field, separate from whether the field exists. With 1 here and m_found
    // 0 the field is absent but the call succeeded; with 0 here the call failed and m_found is not
    // consulted.
    bool_t m_beginResult = 1;
    bool_t m_found = 1;
    // Indexed by item number. An absent item still takes up an entry: with {10, 11, 12} and item 1
    // absent, the count stays 3 and the 11 is skipped over.
    std::vector<int32_t> m_values;
    std::vector<uint32_t> m_absentItems;
    // The failure positions are signed and 64 bits wide so that -1 can mean no failure. An item
    // index is a uint32_t and, once widened, cannot equal -1.
    int64_t m_failItemAt = -1;
    int64_t m_failValueAt = -1;

    bool_t beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t* p_elementTypeCode) override
    {
        // Records whether the caller asked for the element type code, without writing one. The
        // helper passes null, so its log entries end in "items,null".
        m_log.push_back(std::string("beginReadMultipleVariables(") + p_name.getData() + "," +
                        (p_elementTypeCode == nullptr ? "null" : "code") + ")");
        // On failure p_exists keeps the caller's value, which lets a test detect a helper that
        // reports existence after a failed open.
        if (m_beginResult) {
            p_exists = m_found;
        }
        return m_beginResult;
    }
    // Not logged, so the expected call lists say nothing about how often or when the helper asks
    // for the count. Absent items are included in it.
    uint32_t getNumberOfItems() override { return static_cast<uint32_t>(m_values.size()); }
    bool_t beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists) override
    {
        m_log.push_back("beginReadSingleVariableItem(" + std::to_string(p_index) + ")");
        // Checked before anything is stored: a failing open changes neither p_exists nor the
        // current item. The attempt itself is already in the log.
        if (static_cast<int64_t>(p_index) == m_failItemAt) {
            return 0;
        }
        // The value read that follows is given no index, so the open item has to be remembered
        // here.
        m_item = p_index;
        p_exists = 1;
        // Absence is a successful call with p_exists at 0, unlike the failure above. The two lead
        // to different results: an absent item is passed over and reading goes on, while a failing
        // one ends the read.
        for (uint32_t absent : m_absentItems) {
            if (absent == p_index) {
                p_exists = 0;
            }
        }
        return 1;
    }
    // Logged without an index, so it is matched to its item by its position after the
    // corresponding begin entry.
    void endReadSingleVariableItem() override { m_log.push_back("endReadSingleVariableItem"); }
    void endReadMultipleVariables(uint8_t p_elementTypeCode) override
    {
        // The reading helper closes the field with 254, the same element type code that the
        // writing helper uses when it opens one.
        m_log.push_back("endReadMultipleVariables(" + std::to_string(p_elementTypeCode) + ")");
    }
    bool_t readSingleInt32Variable(const String&, bool_t& p_exists, int32_t& p_value,
                                   ValueTextConverter<int32_t>) override
    {
        // The failing read leaves p_value alone and adds nothing to the log. Only the end calls
        // that follow, and the missing later items, show in the log that it happened.
        if (static_cast<int64_t>(m_item) == m_failValueAt) {
            return 0;
        }
        p_exists = 1;
        // Relies on an item having been opened first with an index below getNumberOfItems, as
        // there is no range check. The field name is ignored because a record has a single field.
        p_value = m_values[m_item];
        return 1;
    }

private:
    CallLog& m_log;
    // Index of the last item opened successfully. It is not reset when the item is closed.
    uint32_t m_item = 0;
};

// A value record with one field, "value".
class TestRecord {
public:
    // The tests create arrays of records without arguments, which needs this constructor. Such
    // records hold -1, a value none of the scripts supply, so a slot that was created but not
    // filled would stand out in valuesOf.
    TestRecord() = default;
    explicit TestRecord(int32_t p_value) : m_value(p_value) {}
    // Declaring the destructor and the copy operations means the compiler declares no move
    // operations. Putting a temporary into an array therefore copies it.
    virtual ~TestRecord() = default;
    TestRecord(const TestRecord&) = default;
    TestRecord& operator=(const TestRecord&) = default;

    static const String& getClassNameStatic()
    {
        // Built on the first call and kept for the rest of the run, so the returned reference
        // stays valid. This is the name the header log shows, as in
        // beginWriteHeaderStructure(TestRecord).
        static const String s_name("TestRecord");
        return s_name;
    }
    // Serves both passes. With p_headerPass set it declares the field, otherwise it writes the
    // value. The serializer's answer is returned unchanged, which is how a refusal of "value=8"
    // reaches the array helper.
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag)
    {
        // The flag is passed on in the header pass only; the value pass does not touch it.
        if (p_headerPass) {
            return p_serializer->writeHeaderSingleInt32Variable("value", m_value, p_flag);
        }
        return p_serializer->writeSingleInt32Variable("value", m_value, 0, 0, nullptr);
    }
    virtual bool_t readSerialized(IDeserializer* p_deserializer)
    {
        // Whether the field was present is dropped: a successful read of a missing field would
        // count as success and leave m_value as it was. Only the call's result decides whether the
        // record fails.
        bool_t exists = 0;
        return p_deserializer->readSingleInt32Variable("value", exists, m_value, nullptr);
    }

    int32_t m_value = -1;
};

// Flattens the records into plain integers, so one comparison covers their number, order and
// content, and a mismatch is printed in readable form. An empty array gives an empty vector, and
// its data pointer is not dereferenced.
std::vector<int32_t> valuesOf(Array<TestRecord>& p_records)
{
    std::vector<int32_t> values;
    for (size_t index = 0; index < p_records.getSize(); ++index) {
        values.push_back(p_records.getData()[index].m_value);
    }
    return values;
}

// Fixes the division of work in the header pass. The structure calls and the field declaration go
// to the top-level serializer T, while each record is handed S and declares its field there. The
// structure is opened again for each record, even though both have the same name, so two records
// give 2 x 3 + 1 = 7 entries.
TEST(RecordArrayHeaderTest, StructuresAndFieldGoToTopLevelRecordsToSerializer)
{
    CallLog log;
    RecordingSerializer serializer(log, "S");
    // Shares the log with S, as the order between the two objects is part of what is checked.
    RecordingSerializer topLevel(log, "T");
    serializer.m_topLevel = &topLevel;
    TestRecord records[2] = {TestRecord(4), TestRecord(5)};
    bool_t flag = 0;

    EXPECT_TRUE(serializer.writeHeaderMultipleRecords("items", 2, records, flag));
    EXPECT_EQ(log, (CallLog{"T.beginWriteHeaderStructure(TestRecord)", "S.declare value", "T.endWriteHeaderStructure",
                            "T.beginWriteHeaderStructure(TestRecord)", "S.declare value", "T.endWriteHeaderStructure",
                            "T.writeHeaderSingleVariable(items,253,254,TestRecord)"}));

    // The field declaration's result is the result.
    log.clear();
    // Set on T, since that is where the field is declared; the same text set on S would not match
    // any call it receives. The structures still succeed, so the false result can come only from
    // this last call.
    topLevel.m_failOn = "writeHeaderSingleVariable(items,253,254,TestRecord)";
    EXPECT_FALSE(serializer.writeHeaderMultipleRecords("items", 2, records, flag));
}

// A refused structure is not an error for the helper. The record's fields and the end call are
// left out, the field is still declared, and that declaration's success becomes the result.
TEST(RecordArrayHeaderTest, RefusedStructureSkipsOnlyThatRecord)
{
    CallLog log;
    // With no top level set, S takes that part itself, so the entries carry its own tag.
    RecordingSerializer serializer(log, "S");
    serializer.m_failOn = "beginWriteHeaderStructure(TestRecord)";
    TestRecord records[1] = {TestRecord(4)};
    bool_t flag = 0;

    EXPECT_TRUE(serializer.writeHeaderMultipleRecords("items", 1, records, flag));
    EXPECT_EQ(log, (CallLog{"S.beginWriteHeaderStructure(TestRecord)",
                            "S.writeHeaderSingleVariable(items,253,254,TestRecord)"}));
}

// Null records and a count of 0 are treated alike: no structure is opened and the declaration
// decides the result. The first call passes a count of 3 with null, so a loop trusting the count
// alone would dereference null.
TEST(RecordArrayHeaderTest, NoRecordsDeclaresOnlyTheField)
{
    CallLog log;
    RecordingSerializer serializer(log, "S");
    bool_t flag = 0;
    // Supplies a pointer that is not null, so that the second call is empty because of its count
    // alone.
    TestRecord records[1];

    // The record type must be spelled out because it cannot be deduced from nullptr.
    EXPECT_TRUE(serializer.writeHeaderMultipleRecords<TestRecord>("items", 3, nullptr, flag));
    EXPECT_TRUE(serializer.writeHeaderMultipleRecords("items", 0, records, flag));
    EXPECT_EQ(log, (CallLog{"S.writeHeaderSingleVariable(items,253,254,TestRecord)",
                            "S.writeHeaderSingleVariable(items,253,254,TestRecord)"}));
}

// The value pass stays with S even though a top level is set: no entry has the tag T. Each item is
// opened, written and closed before the next, all between one begin and one end of the field.
TEST(RecordArrayWriteTest, WritesEveryItemInOrder)
{
    CallLog log;
    RecordingSerializer serializer(log, "S");
    RecordingSerializer topLevel(log, "T");
    serializer.m_topLevel = &topLevel;
    TestRecord records[2] = {TestRecord(7), TestRecord(8)};

    // The count of 2 appears unchanged in the begin entry, and the items are numbered from 0.
    EXPECT_TRUE(serializer.writeMultipleRecords("items", 2, records));
    EXPECT_EQ(log, (CallLog{"S.beginWriteMultipleVariables(items,2,254)", "S.beginWriteSingleVariableItem(0)",
                            "S.value=7", "S.endWriteSingleVariableItem", "S.beginWriteSingleVariableItem(1)",
                            "S.value=8", "S.endWriteSingleVariableItem", "S.endWriteMultipleVariables"}));
}

// Null overrides the count. Given 5 and null, the helper opens the field with 0 items and closes
// it again, so the output holds an empty array rather than no field.
TEST(RecordArrayWriteTest, NullRecordsWriteAnEmptyField)
{
    CallLog log;
    RecordingSerializer serializer(log, "S");
    EXPECT_TRUE(serializer.writeMultipleRecords<TestRecord>("items", 5, nullptr));
    EXPECT_EQ(log, (CallLog{"S.beginWriteMultipleVariables(items,0,254)", "S.endWriteMultipleVariables"}));

    log.clear();
    // The text has to contain 0, the count the helper passes on; with 5 it would not match. As the
    // field was refused, there is nothing to close and the log stops at the begin entry.
    serializer.m_failOn = "beginWriteMultipleVariables(items,0,254)";
    EXPECT_FALSE(serializer.writeMultipleRecords<TestRecord>("items", 5, nullptr));
    EXPECT_EQ(log, (CallLog{"S.beginWriteMultipleVariables(items,0,254)"}));
}

// Fails each level in turn: the field, an item and a value. An end call is due only for a begin
// that succeeded, innermost first, and the helper returns false after closing.
TEST(RecordArrayWriteTest, FailuresCloseWhatWasOpened)
{
    struct Case {
        // The text to refuse has no tag, while the expected entries carry the S. prefix that note
        // adds.
        const char* m_failOn;
        CallLog m_expected;
    };
    // Refusing the field leaves one entry. Refusing item 1 leaves that item unclosed but closes
    // the field. Refusing value=8 happens inside the open item 1, so both the item and the field
    // are closed. Item 0 is complete in the last two cases, which shows that output already
    // written is not taken back.
    const Case cases[] = {
        {"beginWriteMultipleVariables(items,2,254)", {"S.beginWriteMultipleVariables(items,2,254)"}},
        {"beginWriteSingleVariableItem(1)",
         {"S.beginWriteMultipleVariables(items,2,254)", "S.beginWriteSingleVariableItem(0)", "S.value=7",
          "S.endWriteSingleVariableItem", "S.beginWriteSingleVariableItem(1)", "S.endWriteMultipleVariables"}},
        {"value=8",
         {"S.beginWriteMultipleVariables(items,2,254)", "S.beginWriteSingleVariableItem(0)", "S.value=7",
          "S.endWriteSingleVariableItem", "S.beginWriteSingleVariableItem(1)", "S.value=8",
          "S.endWriteSingleVariableItem", "S.endWriteMultipleVariables"}},
    };
    for (const Case& testCase : cases) {
        // A new log and serializer for each case keep the entries and the chosen failure of one
        // case out of the next.
        CallLog log;
        RecordingSerializer serializer(log, "S");
        serializer.m_failOn = testCase.m_failOn;
        TestRecord records[2] = {TestRecord(7), TestRecord(8)};
        // Streaming the refused call into the message tells which row of the table failed.
        EXPECT_FALSE(serializer.writeMultipleRecords("items", 2, records)) << testCase.m_failOn;
        EXPECT_EQ(log, testCase.m_expected) << testCase.m_failOn;
    }
}

// The plain case against which the failures below can be read. For three items the log has 1 + 3 x
// 2 + 1 = 8 entries, since value reads and the request for the count are not logged.
TEST(RecordArrayReadTest, ReadsPresentItemsInOrder)
{
    CallLog log;
    ScriptedDeserializer deserializer(log);
    deserializer.m_values = {10, 11, 12};
    Array<TestRecord> records;
    // Starts at 0, so the 1 checked afterwards must have been set by the helper.
    bool_t exists = 0;

    EXPECT_TRUE(deserializer.readMultipleRecords("items", exists, records));
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(valuesOf(records), (std::vector<int32_t>{10, 11, 12}));
    EXPECT_EQ(
        log, (CallLog{"beginReadMultipleVariables(items,null)", "beginReadSingleVariableItem(0)",
                      "endReadSingleVariableItem", "beginReadSingleVariableItem(1)", "endReadSingleVariableItem",
                      "beginReadSingleVariableItem(2)", "endReadSingleVariableItem", "endReadMultipleVariables(254)"}));
}

// Runs two situations that both give no items but differ in result: a field that is absent, which
// is a success with exists at 0, and a field that could not be opened, which is a failure with
// exists untouched. In both the array keeps its record, and no end call follows.
TEST(RecordArrayReadTest, AbsentOrUnreadableFieldLeavesArrayAndExists)
{
    for (bool_t beginResult : {bool_t(1), bool_t(0)}) {
        CallLog log;
        ScriptedDeserializer deserializer(log);
        deserializer.m_beginResult = beginResult;
        deserializer.m_found = 0;
        Array<TestRecord> records;
        // An existing record makes it visible if the helper clears or resizes the array before it
        // knows that there is something to read.
        records.pushBack(TestRecord(3));
        // 7 is neither of the values a helper would report, so any write to exists can be told
        // from none.
        bool_t exists = 7;

        // The result of opening the field is passed through, so the expected value is the loop
        // variable itself.
        EXPECT_EQ(deserializer.readMultipleRecords("items", exists, records), beginResult);
        EXPECT_EQ(exists, beginResult ? 0 : 7);
        EXPECT_EQ(valuesOf(records), (std::vector<int32_t>{3}));
        EXPECT_EQ(log, (CallLog{"beginReadMultipleVariables(items,null)"}));
    }
}

// A value that fails in the middle ends the read. Items 0 and 1 stay in the array, the failing
// record gets no slot, item 3 is not opened, and exists is not set although the field was found. A
// caller must therefore go by the result, not by the array being empty.
TEST(RecordArrayReadTest, FailingRecordKeepsTheRecordsReadBefore)
{
    CallLog log;
    ScriptedDeserializer deserializer(log);
    deserializer.m_values = {10, 11, 12, 13};
    // Item 2 opens normally and fails only when its value is read, so it has to be closed like an
    // item that was read.
    deserializer.m_failValueAt = 2;
    Array<TestRecord> records;
    bool_t exists = 7;

    EXPECT_FALSE(deserializer.readMultipleRecords("items", exists, records));
    EXPECT_EQ(exists, 7);
    EXPECT_EQ(valuesOf(records), (std::vector<int32_t>{10, 11}));
    // The field's begin, two entries for each of items 0 to 2 and the field's end make 1 + 3 x 2 +
    // 1 = 8. The size also proves that item 3 was not tried; the three entries checked next are
    // the last ones.
    EXPECT_EQ(log.size(), 8u);
    EXPECT_EQ(log[5], "beginReadSingleVariableItem(2)");
    EXPECT_EQ(log[6], "endReadSingleVariableItem");
    EXPECT_EQ(log[7], "endReadMultipleVariables(254)");
}

// Here opening the item fails, not reading its value, so no end call for the item follows. The
// field was opened and is still closed. The record read before is kept and exists stays at 7.
TEST(RecordArrayReadTest, FailingItemIsNotClosed)
{
    CallLog log;
    ScriptedDeserializer deserializer(log);
    deserializer.m_values = {10, 11, 12};
    // Item 1 lies between two good ones, so the test shows both that item 0 survives and that item
    // 2 is not attempted after the failure.
    deserializer.m_failItemAt = 1;
    Array<TestRecord> records;
    bool_t exists = 7;

    EXPECT_FALSE(deserializer.readMultipleRecords("items", exists, records));
    EXPECT_EQ(exists, 7);
    EXPECT_EQ(valuesOf(records), (std::vector<int32_t>{10}));
    EXPECT_EQ(
        log, (CallLog{"beginReadMultipleVariables(items,null)", "beginReadSingleVariableItem(0)",
                      "endReadSingleVariableItem", "beginReadSingleVariableItem(1)", "endReadMultipleVariables(254)"}));
}

// An absent item leaves no slot: the records after it move up, none is lost.
TEST(RecordArrayReadTest, AbsentItemsArePackedOut)
{
    CallLog log;
    ScriptedDeserializer deserializer(log);
    deserializer.m_values = {10, 11, 12};
    // The item is reported as absent through a successful open, which is why the helper carries on
    // and the result is true.
    deserializer.m_absentItems = {1};
    Array<TestRecord> records;
    bool_t exists = 0;

    EXPECT_TRUE(deserializer.readMultipleRecords("items", exists, records));
    EXPECT_EQ(exists, 1);
    // The record from item 2 ends up in slot 1, so an index in the array need not equal the item's
    // index in the stored data. The size is 2, although the deserializer reports 3 items.
    EXPECT_EQ(valuesOf(records), (std::vector<int32_t>{10, 12}));
    // Item 1 has a begin entry but no end entry: an absent item is not closed, just like one whose
    // open failed.
    EXPECT_EQ(log,
              (CallLog{"beginReadMultipleVariables(items,null)", "beginReadSingleVariableItem(0)",
                       "endReadSingleVariableItem", "beginReadSingleVariableItem(1)", "beginReadSingleVariableItem(2)",
                       "endReadSingleVariableItem", "endReadMultipleVariables(254)"}));
}

// An array that cannot take the stored count (external storage) is never
// written past its end.
TEST(RecordArrayReadTest, ArrayRefusingTheCountFails)
{
    CallLog log;
    ScriptedDeserializer deserializer(log);
    deserializer.m_values = {10, 11, 12};
    TestRecord storage[1] = {TestRecord(5)};
    Array<TestRecord> records;
    // Gives the array one slot of stack memory to work on, while the deserializer announces three
    // items.
    records.attachExternal(storage, 1);
    bool_t exists = 7;

    // The refusal comes before any item is opened. Even the first record, which would have fitted
    // into the single slot, is not read.
    EXPECT_FALSE(deserializer.readMultipleRecords("items", exists, records));
    EXPECT_EQ(exists, 7);
    // Looks at the stack memory directly, so a write into the slot would be noticed whatever the
    // array says about its contents.
    EXPECT_EQ(storage[0].m_value, 5);
    // The field had been opened successfully, so it is closed on this path as well.
    EXPECT_EQ(log, (CallLog{"beginReadMultipleVariables(items,null)", "endReadMultipleVariables(254)"}));
    TestRecord* data = nullptr;
    size_t size = 0;
    // The array is detached after the checks and while the stack memory still exists. The pointer
    // and size it hands back are not examined. Since records is declared after storage, it is also
    // destroyed before it.
    records.detach(data, size);
}

}  // namespace
