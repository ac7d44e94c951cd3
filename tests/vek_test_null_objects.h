// Null doubles of the object, serializer and deserializer interfaces: every
// operation answers zero, null, false or an empty value, and first tells
// onCall its name. A test double derives from one of them, overrides only the
// operations it serves, and records the others through onCall if it wants to.
#ifndef VEK_TEST_NULL_OBJECTS_H
#define VEK_TEST_NULL_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_serializer_value_types.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

namespace vek_test {

// Base of the doubles below, holding the two members that reference answers point to and the
// answer helpers that the operations share. Virtual inheritance means a class that reaches
// vek::IObject by several virtual paths holds one IObject part, and these overrides serve it. The
// override keyword makes a changed signature in the interface fail to compile here instead of
// leaving a stale function behind.
class NullObject : public virtual vek::IObject {
public:
    // What the operations that answer a reference give.
    vek::String m_text;
    // Value-initialised and public, so a test can set the GUID that getClassGUID and getGUID both
    // answer without deriving a class.
    GUID_t m_guid{};

    // Called with the operation's name at the start of every null operation.
    virtual void onCall(const char* /*p_operation*/) const {}

    // The source object is not looked at, so null may be passed. __func__ is the bare operation
    // name without its class, here "copy"; it has static storage, so an onCall override may keep
    // the pointer after the call, but should compare names by their text.
    bool_t copy(const vek::IObject*) override { return answer<bool_t>(__func__); }
    void copyFromSameClass(const vek::IObject*) override { onCall(__func__); }
    // Nothing is allocated: the answer is null, and a caller that uses the clone needs a double
    // that overrides this.
    vek::IObject* clone() override { return answer<vek::IObject*>(__func__); }
    void clear() override { onCall(__func__); }
    // In a const operation m_text is const, so answer deduces a const String and returns a const
    // reference. The class name and the type name are the same member: setting m_text changes
    // both.
    const vek::String& getClassName() const override { return answer(__func__, m_text); }
    const vek::String& getTypeName() const override { return answer(__func__, m_text); }
    // Gives the value-initialised enumeration value; a test that depends on a particular type has
    // to override this.
    vek::VariableTypeEnum getTypeVariableType() const override { return answer<vek::VariableTypeEnum>(__func__); }
    size_t getTypeSize() const override { return answer<size_t>(__func__); }
    const GUID_t& getClassGUID() const override { return answer(__func__, m_guid); }
    bool_t findClassGUID(const GUID_t&) const override { return answer<bool_t>(__func__); }
    vek::IObject* queryInterface(const GUID_t&) override { return answer<vek::IObject*>(__func__); }
    // The caller's set is not touched, so whatever it held before the call is still there
    // afterwards.
    void collectResourceGUIDReferences(bool_t, vek::HashMultiSet<vek::String, GUID_t>&) const override
    {
        onCall(__func__);
    }
    void collectGUIDsWhereAvailable(bool_t, vek::List<GUID_t>&) const override { onCall(__func__); }
    // Neither the map nor m_guid is changed, so a replacement that the map asks for does not show
    // in getGUID.
    void replaceGUIDsWhereAvailable(bool_t, vek::HashMap<GUID_t, GUID_t>&) override { onCall(__func__); }
    // Null stands for no variable of that name, here and in the lookup by path.
    vek::VariableReference* getVariableReference(const vek::String&) override
    {
        return answer<vek::VariableReference*>(__func__);
    }
    vek::VariableReference* getVariableReferenceByPath(const vek::String&) override
    {
        return answer<vek::VariableReference*>(__func__);
    }
    // The value is neither read nor freed, so it stays with the caller, who also gets false as the
    // answer.
    bool_t setVariableValue(const vek::String&, vek::VariableValue*) override { return answer<bool_t>(__func__); }
    bool_t setVariableValueByPath(const vek::String&, vek::VariableValue*) override
    {
        return answer<bool_t>(__func__);
    }
    bool_t readSerialized(vek::IDeserializer*) override { return answer<bool_t>(__func__); }
    // The bool_t passed by reference is not written; the caller sees the value it had before, so
    // it should be initialised.
    bool_t writeSerialized(vek::ISerializer*, bool_t, bool_t&) override { return answer<bool_t>(__func__); }
    // The three GUID changing operations only report themselves: m_guid keeps its value through
    // clearing, regenerating and renumbering.
    void clearGUID(bool_t) override { onCall(__func__); }
    const GUID_t& getGUID() override { return answer(__func__, m_guid); }
    void regenerateGUIDs(bool_t) override { onCall(__func__); }
    void renumberGUIDs(bool_t) override { onCall(__func__); }
    // No references are counted. The count is zero, addRef answers null rather than this object,
    // and release destroys nothing, so the double's lifetime belongs to whoever created it. Code
    // that goes on with the pointer returned by addRef needs an override.
    uint32_t getReferenceCount() const override { return answer<uint32_t>(__func__); }
    vek::IObject* addRef() override { return answer<vek::IObject*>(__func__); }
    void release() override { onCall(__func__); }
    // The setters here store nothing: after setChanged or setFlagged the matching question still
    // answers false, and the same goes for setReadOnly.
    bool_t isChanged() const override { return answer<bool_t>(__func__); }
    void setChanged(bool_t) override { onCall(__func__); }
    bool_t isFlagged() const override { return answer<bool_t>(__func__); }
    void setFlagged() override { onCall(__func__); }
    // A pointer answer is null, unlike the String references elsewhere, which refer to m_text; a
    // path given to setFilePath is not kept.
    const vek::String* getFilePath() const override { return answer<const vek::String*>(__func__); }
    void setFilePath(const vek::String&) override { onCall(__func__); }
    bool_t isReadOnly() const override { return answer<bool_t>(__func__); }
    void setReadOnly(bool_t) override { onCall(__func__); }
    vek::IObject* getAttachedObject(bool_t) override { return answer<vek::IObject*>(__func__); }
    // The object passed in is neither stored nor referenced, so getAttachedObject goes on
    // answering null; the top level interface below behaves alike.
    void setAttachedObject(vek::IObject*) override { onCall(__func__); }
    vek::IObject* getTopLevelInterface() const override { return answer<vek::IObject*>(__func__); }
    void setTopLevelInterface(vek::IObject*) override { onCall(__func__); }
    // The IObject** argument is not written, not even with null, so a caller must not read it
    // unless it set it beforehand.
    vek::IObject* queryInterfaceObject(const GUID_t&, vek::IObject**) const override
    {
        return answer<vek::IObject*>(__func__);
    }
    vek::ObjectReserved* getReserved() const override { return answer<vek::ObjectReserved*>(__func__); }

protected:
    // onCall, then the zero value of T.
    template <typename T>
    T answer(const char* p_operation) const
    {
        // Reports first, so that the name is recorded before the caller sees the result. Although
        // answer is declared after its uses, the bodies above can call it because member functions
        // defined in a class are compiled as if the class were complete. As it is protected, a
        // derived double can use it in its own overrides too.
        onCall(p_operation);
        // Value initialisation gives false, 0 or a null pointer for the plain types used here. The
        // result is returned by value, so this form cannot serve an operation that answers a
        // reference: it would refer to a temporary.
        return T{};
    }
    // onCall, then the given member.
    template <typename T>
    T& answer(const char* p_operation, T& p_member) const
    {
        // T is deduced from the member, const or not, so this one template serves both kinds of
        // reference. The extra argument sets it apart from the form above. The reference is valid
        // as long as the double lives.
        onCall(p_operation);
        return p_member;
    }
};

// Serializer operations per value type (vek_serializer_value_types.h):
// header declarations, then the writes (integers also take a hexadecimal
// flag).
#define VEK_TEST_NULL_WRITE_HEADERS(p_kind, p_type, p_code, p_word)                                                 \
    bool_t writeHeaderSingleOptional##p_kind##Variable(const vek::String&, const p_type*, bool_t&) override         \
    {                                                                                                               \
        return answer<bool_t>(__func__);                                                                            \
    }                                                                                                               \
    bool_t writeHeaderSingle##p_kind##Variable(const vek::String&, const p_type&, bool_t&) override                 \
    {                                                                                                               \
        return answer<bool_t>(__func__);                                                                            \
    }                                                                                                               \
    bool_t writeHeaderMultiple##p_kind##Variables(const vek::String&, uint32_t, const p_type*, bool_t&) override    \
    {                                                                                                               \
        return answer<bool_t>(__func__);                                                                            \
    }
// The list macro passes four arguments for each type, so p_code and p_word have to be accepted
// although the bodies do not use them. For a kind K the pasted names are
// writeSingleOptionalKVariable, writeSingleKVariable and writeMultipleKVariables, and __func__
// reports exactly these to onCall.
#define VEK_TEST_NULL_WRITE_INTEGERS(p_kind, p_type, p_code, p_word)                                                \
    bool_t writeSingleOptional##p_kind##Variable(const vek::String&, const p_type*, bool_t, bool_t,                 \
                                                 vek::ValueTextConverter<p_type>) override                          \
    {                                                                                                               \
        return answer<bool_t>(__func__);                                                                            \
    }                                                                                                               \
    bool_t writeSingle##p_kind##Variable(const vek::String&, const p_type&, bool_t, bool_t,                         \
                                         vek::ValueTextConverter<p_type>) override                                  \
    {                                                                                                               \
        return answer<bool_t>(__func__);                                                                            \
    }                                                                                                               \
    bool_t writeMultiple##p_kind##Variables(const vek::String&, uint32_t, const p_type*, uint32_t, bool_t,           \
                                            vek::ValueTextConverter<p_type>) override                               \
    {                                                                                                               \
        return answer<bool_t>(__func__);                                                                            \
    }
// The same three names with one bool_t fewer: one flag instead of two in the single forms, and
// none in the multiple form. The signatures must agree with the interface, or override refuses
// them, which is why the integers have a macro of their own.
#define VEK_TEST_NULL_WRITE_OTHERS(p_kind, p_type, p_code, p_word)                                                  \
    bool_t writeSingleOptional##p_kind##Variable(const vek::String&, const p_type*, bool_t,                         \
                                                 vek::ValueTextConverter<p_type>) override                          \
    {                                                                                                               \
        return answer<bool_t>(__func__);                                                                            \
    }                                                                                                               \
    bool_t writeSingle##p_kind##Variable(const vek::String&, const p_type&, bool_t, vek::ValueTextConverter<p_type>) \
        override                                                                                                    \
    {                                                                                                               \
        return answer<bool_t>(__func__);                                                                            \
    }                                                                                                               \
    bool_t writeMultiple##p_kind##Variables(const vek::String&, uint32_t, const p_type*, uint32_t,                   \
                                            vek::ValueTextConverter<p_type>) override                               \
    {                                                                                                               \
        return answer<bool_t>(__func__);                                                                            \
    }
// Deserializer operations per kind.
#define VEK_TEST_NULL_READS(p_kind, p_type, p_code, p_word)                                                         \
    bool_t readSingleOptional##p_kind##Variable(const vek::String&, bool_t&, p_type*&,                              \
                                                vek::ValueTextConverter<p_type>) override                           \
    {                                                                                                               \
        return answer<bool_t>(__func__);                                                                            \
    }                                                                                                               \
    bool_t readSingle##p_kind##Variable(const vek::String&, bool_t&, p_type&, vek::ValueTextConverter<p_type>)      \
        override                                                                                                    \
    {                                                                                                               \
        return answer<bool_t>(__func__);                                                                            \
    }                                                                                                               \
    bool_t readMultiple##p_kind##Variables(const vek::String&, bool_t&, uint32_t, p_type*,                          \
                                           vek::ValueTextConverter<p_type>) override                                \
    {                                                                                                               \
        return answer<bool_t>(__func__);                                                                            \
    }                                                                                                               \
    bool_t readMultiple##p_kind##Variables(const vek::String&, bool_t&, vek::Array<p_type>&,                        \
                                           vek::ValueTextConverter<p_type>) override                                \
    {                                                                                                               \
        return answer<bool_t>(__func__);                                                                            \
    }

// Adds the writing operations to the object operations of NullObject. Both report through the same
// onCall, so one override records them in a single sequence, in the order they were called.
class NullSerializer : public virtual vek::ISerializer, public NullObject {
public:
    // Answers false, so code that checks the result stops here; a double meant to follow a longer
    // write has to override the begin operations on its path.
    bool_t begin() override { return answer<bool_t>(__func__); }
    bool_t end() override { return answer<bool_t>(__func__); }
    bool_t beginWriteHeader() override { return answer<bool_t>(__func__); }
    // The end operations have no result and do not check that a begin came before; a test that
    // cares about the pairing can compare the names recorded by onCall.
    void endWriteHeader() override { onCall(__func__); }
    bool_t beginWriteHeaderStructure(const vek::String&) override { return answer<bool_t>(__func__); }
    void endWriteHeaderStructure() override { onCall(__func__); }
    // onCall receives the operation's name but not its arguments. A double that needs the
    // variable's name or type has to override the operation itself.
    bool_t writeHeaderSingleVariable(const vek::String&, uint8_t, uint8_t, const vek::String&) override
    {
        return answer<bool_t>(__func__);
    }
    bool_t beginWriteSingleVariable(const vek::String&, bool_t) override { return answer<bool_t>(__func__); }
    // Reported under its own name, apart from beginWriteSingleVariable, so a record shows which of
    // the two the code under test chose.
    bool_t beginWriteUnknownSingleVariable(const vek::String&, const vek::String&, bool_t) override
    {
        return answer<bool_t>(__func__);
    }
    void endWriteSingleVariable() override { onCall(__func__); }
    bool_t beginWriteSingleObject(const vek::String&, const vek::String&, const vek::String&) override
    {
        return answer<bool_t>(__func__);
    }
    void endWriteSingleObject() override { onCall(__func__); }
    bool_t beginWriteMultipleVariables(const vek::String&, uint32_t, uint8_t) override
    {
        return answer<bool_t>(__func__);
    }
    void endWriteMultipleVariables() override { onCall(__func__); }
    // The item operations keep no position: the index is ignored, and items may come in any order
    // or twice without a different answer.
    bool_t beginWriteSingleVariableItem(uint32_t) override { return answer<bool_t>(__func__); }
    bool_t beginWriteUnknownSingleVariableItem(uint32_t, const vek::String&) override
    {
        return answer<bool_t>(__func__);
    }
    void endWriteSingleVariableItem() override { onCall(__func__); }
    bool_t beginWriteSingleObjectItem(uint32_t, const vek::String&, const vek::String&) override
    {
        return answer<bool_t>(__func__);
    }
    void endWriteSingleObjectItem() override { onCall(__func__); }
    // The number is not remembered, so getNumberOfItems still answers 0 after this call.
    bool_t writeNumberOfItems(const uint32_t&) override { return answer<bool_t>(__func__); }
    // Not const, so the caller gets a String it can write to. It is the m_text that getClassName,
    // getFormatName and getBaseDirectory also answer: text written through one of them shows in
    // the others. A test that needs them to differ has to override some of them.
    vek::String& getObjectClassName() override { return answer(__func__, m_text); }
    vek::String& getObjectClassGUID() override { return answer(__func__, m_text); }
    uint32_t getNumberOfItems() override { return answer<uint32_t>(__func__); }
    // A null pointer that goes with the size of 0 below; a double overriding one of the two should
    // override the other as well.
    const uint8_t* getData() override { return answer<const uint8_t*>(__func__); }
    size_t getDataSize() override { return answer<size_t>(__func__); }
    bool_t isBinaryFormat() override { return answer<bool_t>(__func__); }
    // With false, code that asks whether a header pass is needed is told no; a double meant to see
    // the header operations may have to answer true here.
    bool_t isHeaderPassRequired() override { return answer<bool_t>(__func__); }
    const vek::String& getFormatName() override { return answer(__func__, m_text); }
    bool_t hasXmlDeclaration() override { return answer<bool_t>(__func__); }
    bool_t writeStringValue(const vek::String&) override { return answer<bool_t>(__func__); }
    vek::String& getBaseDirectory() override { return answer(__func__, m_text); }
    // The directory is not stored: getBaseDirectory goes on answering m_text, whatever is set
    // here.
    void setBaseDirectory(const vek::String&) override { onCall(__func__); }
    bool_t isSavingDeferredFiles() override { return answer<bool_t>(__func__); }
    void setSavingDeferredFiles(bool_t) override { onCall(__func__); }
    // Expands to three header operations and three writes for the types in the lists, so a type
    // added to a list gets its overrides here without an edit. The integer and flagless lists
    // choose between the two write signatures. The macros are undefined at the end of the header,
    // so they do not leak into the tests that include it.
    VEK_SERIALIZER_VALUE_TYPES(VEK_TEST_NULL_WRITE_HEADERS)
    VEK_SERIALIZER_INTEGER_TYPES(VEK_TEST_NULL_WRITE_INTEGERS)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_TEST_NULL_WRITE_OTHERS)
    bool_t writeNullSingleObject() override { return answer<bool_t>(__func__); }
    bool_t writeEmptyValue() override { return answer<bool_t>(__func__); }
    // Null, so code that reaches for the reserved part without testing the pointer cannot run on
    // this double as it is.
    vek::SerializerReserved* getSerializerReserved() override { return answer<vek::SerializerReserved*>(__func__); }
};

// The reading counterpart of NullSerializer, built on NullObject in the same way, with one onCall
// for the object and the reading operations. Its reads leave their output arguments alone, so a
// caller that ignores the false result goes on with the values it passed in.
class NullDeserializer : public virtual vek::IDeserializer, public NullObject {
public:
    // The bytes are neither read nor kept, so null with a size of 0 is accepted and the buffer may
    // be freed right after the call.
    bool_t begin(const void*, size_t) override { return answer<bool_t>(__func__); }
    bool_t end() override { return answer<bool_t>(__func__); }
    // The bool_t reference keeps the caller's value; it should be set before the call if it is
    // read afterwards.
    bool_t beginReadSingleVariable(const vek::String&, bool_t&) override { return answer<bool_t>(__func__); }
    // The second String is left as it was, not emptied, so text from an earlier read would remain
    // in it.
    bool_t beginReadUnknownSingleVariable(const vek::String&, vek::String&) override
    {
        return answer<bool_t>(__func__);
    }
    void endReadSingleVariable() override { onCall(__func__); }
    bool_t beginReadSingleObject(const vek::String&, bool_t&) override { return answer<bool_t>(__func__); }
    void endReadSingleObject() override { onCall(__func__); }
    // The uint8_t pointer is not dereferenced, so null is accepted, and a variable it points to
    // stays unset.
    bool_t beginReadMultipleVariables(const vek::String&, bool_t&, uint8_t*) override
    {
        return answer<bool_t>(__func__);
    }
    void endReadMultipleVariables(uint8_t) override { onCall(__func__); }
    // Answers false for any index, including 0, and keeps no current item, so the matching end
    // operation has nothing to undo.
    bool_t beginReadSingleVariableItem(uint32_t, bool_t&) override { return answer<bool_t>(__func__); }
    bool_t beginReadUnknownSingleVariableItem(uint32_t, vek::String&) override { return answer<bool_t>(__func__); }
    void endReadSingleVariableItem() override { onCall(__func__); }
    bool_t beginReadSingleObjectItem(uint32_t, bool_t&) override { return answer<bool_t>(__func__); }
    void endReadSingleObjectItem() override { onCall(__func__); }
    // The failed read and the count of 0 from getNumberOfItems agree: a loop up to that count does
    // not run. A double that offers items should override both.
    bool_t readNumberOfItems() override { return answer<bool_t>(__func__); }
    // As in the serializer, this is the shared m_text by writable reference; a test can set m_text
    // to choose the class name that is answered, but the class GUID text, the format name and the
    // base directory change with it.
    vek::String& getObjectClassName() override { return answer(__func__, m_text); }
    vek::String& getObjectClassGUID() override { return answer(__func__, m_text); }
    uint32_t getNumberOfItems() override { return answer<uint32_t>(__func__); }
    bool_t isBinaryFormat() override { return answer<bool_t>(__func__); }
    bool_t isHeaderPassRequired() override { return answer<bool_t>(__func__); }
    const vek::String& getFormatName() override { return answer(__func__, m_text); }
    bool_t hasXmlDeclaration() override { return answer<bool_t>(__func__); }
    // The String is not cleared on this false answer, so it must not be taken for an empty value
    // that was read.
    bool_t readStringValue(vek::String&) override { return answer<bool_t>(__func__); }
    vek::String& getBaseDirectory() override { return answer(__func__, m_text); }
    void setBaseDirectory(const vek::String&) override { onCall(__func__); }
    // Four reads for each type in the list. The two readMultiple overloads, one into a plain
    // buffer and one into a vek::Array, have the same name, so onCall cannot tell them apart. The
    // optional form leaves the caller's pointer unchanged rather than setting it to null, and the
    // array is not resized.
    VEK_SERIALIZER_VALUE_TYPES(VEK_TEST_NULL_READS)
    vek::DeserializerReserved* getDeserializerReserved() override
    {
        // Answers null like the serializer's reserved part, after reporting the call.
        return answer<vek::DeserializerReserved*>(__func__);
    }
};

#undef VEK_TEST_NULL_READS
#undef VEK_TEST_NULL_WRITE_OTHERS
#undef VEK_TEST_NULL_WRITE_INTEGERS
#undef VEK_TEST_NULL_WRITE_HEADERS

}  // namespace vek_test

#endif
