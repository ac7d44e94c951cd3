// The root of the wrapper classes: an object of another module that reuses
// the core module's Object by aggregation.
#ifndef VEK_COMMON_OBJECT_VEK_W_OBJECT_H
#define VEK_COMMON_OBJECT_VEK_W_OBJECT_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"

namespace vek {

// Holds one implementation object, created by the core module's factory for
// IObject, and forwards every IObject operation to it except the reference
// counting: the wrapper has its own count, and is the implementation's only
// owner (it never adds a reference, and its destructor releases it). The
// implementation's top-level interface is the wrapper, so operations that
// start from the top-level interface see the outermost object.
//
// A class X of another module derives from the wrapper of its base
// interface; its constructor calls initObjectInterface, then creates its own
// private part, then gives its members their initial values. Its steps use
// the wrapper's steps below as their base level (copy asserts its source
// first), so the implementation's fields come first.
//
// The forwarders do not check for an implementation: a wrapper must not be
// used before initObjectInterface.
class WObject : public virtual IObject {
public:
    WObject();
    // Releases the implementation; asserts that there is one.
    ~WObject() override;

    WObject(const WObject&) = delete;
    WObject& operator=(const WObject&) = delete;

    bool_t copy(const IObject* p_src) override;
    void copyFromSameClass(const IObject* p_src) override;
    // A new implementation object, not a wrapper.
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

    // The wrapper's own count.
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

    // The implementation's private part.
    ObjectReserved* getReserved() const override;

    // The implementation's steps, through its private part.
    void init_This();
    void release_This();
    // Copies the implementation members of p_src's implementation.
    void copy_This(const WObject* p_src);
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers);

    // Creates the implementation and makes this wrapper its top-level
    // interface; does nothing when there is one already. Without one (no
    // application data, or the core module not initialised) the process ends.
    void initObjectInterface();

    IObject* m_interfaceObject;
    Atomic<uint32_t> m_referenceCounter;
};

}  // namespace vek

#endif
