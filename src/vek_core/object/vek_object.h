// The Object base of every implementation class of the core module.
#ifndef VEK_CORE_OBJECT_VEK_OBJECT_H
#define VEK_CORE_OBJECT_VEK_OBJECT_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_reserved.h"

namespace vek {

// Implements every IObject operation once. An implementation class derives
// from Object (or from another implementation class), overrides what it
// changes and declares its interface's further operations after these.
//
// Each class level has its steps: initialise, release, copy, read fields and
// write fields (here init_Backwards, release_Backwards, copy_This,
// readSerialized_Backwards, writeSerialized_Backwards). Construction,
// copying, reading and writing run the base level's step first; release and
// clearing run it last.
//
// Member names follow the interface: m_attachedObject is the compression
// descriptor, m_filePath / m_readOnly the deferred file and its read-only
// flag, m_flagged the deleted flag.
class Object : public virtual IObject {
public:
    Object();
    ~Object() override;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool_t copy(const IObject* p_src) override;
    void copyFromSameClass(const IObject* p_src) override;
    // A plain Object, whatever the class of this one.
    IObject* clone() override;
    void clear() override;

    const String& getClassName() const override;
    const String& getTypeName() const override;
    VariableTypeEnum getTypeVariableType() const override;
    size_t getTypeSize() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;

    void collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const override;
    void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const override;
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

    VariableReference* getVariableReference(const String& p_name) override;
    VariableReference* getVariableReferenceByPath(const String& p_path) override;
    bool_t setVariableValue(const String& p_name, VariableValue* p_value) override;
    bool_t setVariableValueByPath(const String& p_path, VariableValue* p_value) override;

    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;

    void clearGUID(bool_t p_recursive) override;
    const GUID_t& getGUID() override;
    void regenerateGUIDs(bool_t p_recursive) override;
    void renumberGUIDs(bool_t p_recursive) override;

    uint32_t getReferenceCount() const override;
    IObject* addRef() override;
    void release() override;

    bool_t isChanged() const override;
    void setChanged(bool_t p_changed) override;
    bool_t isFlagged() const override;
    void setFlagged() override;

    const String* getFilePath() const override;
    void setFilePath(const String& p_path) override;
    bool_t isReadOnly() const override;
    void setReadOnly(bool_t p_readOnly) override;

    IObject* getAttachedObject(bool_t p_addReference) override;
    void setAttachedObject(IObject* p_object) override;

    IObject* getTopLevelInterface() const override;
    void setTopLevelInterface(IObject* p_object) override;
    IObject* queryInterfaceObject(const GUID_t& p_classGUID, IObject** p_topLevel) const override;

    ObjectReserved* getReserved() const override;

    // The Object part of an implementation object, or of the implementation
    // a wrapper holds; null for null or for an object without an Object part.
    static const Object* getObjectOf(const IObject* p_object);

    // Object's steps, used by derived classes and by ObjectReserved.
    void init_Backwards();
    void release_Backwards();
    // Copies the Object members from p_src; the object is cleared already.
    void copy_This(const Object* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    // p_firstPass: the first of the two passes of a text format; a binary
    // format runs one pass with it clear.
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    IObject* m_attachedObject;
    ObjectReserved* m_reserved;
    GUID_t m_guid;
    String* m_filePath;
    bool_t m_readOnly;
    Atomic<uint32_t> m_referenceCounter;
    bool_t m_changed;
    bool_t m_flagged;
    IObject* m_tli;

private:
    // Shared by regenerateGUIDs and renumberGUIDs.
    void replaceAllGUIDs(bool_t p_recursive, bool_t p_sequential);
};

}  // namespace vek

#endif
