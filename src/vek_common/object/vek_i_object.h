// The root interface of every framework object.
#ifndef VEK_COMMON_OBJECT_VEK_I_OBJECT_H
#define VEK_COMMON_OBJECT_VEK_I_OBJECT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

namespace vek {

class String;
template <typename T>
class List;
template <typename K, typename V>
class HashMap;
template <typename K, typename V>
class HashMultiSet;
class ISerializer;
class IDeserializer;
class VariableReference;
class VariableValue;
class ObjectReserved;

// Every interface IX starts with these operations, in this order, appends its
// own and ends with one that returns the private part of its class.
//
// Identity: one class GUID per class (shared by IX, X and the wrapper WX) and
// one GUID per instance, zero until first asked for. Lifetime: a new object
// has reference count 0 and belongs to its creator; addRef adds an owner and
// the release that takes the count below 0 deletes the object. Only addRef
// and release may be called from several threads at once.
//
// An object may be aggregated by a wrapper or by a class of another module:
// its top-level interface (getTopLevelInterface) is then that outer object,
// and the operations that must see the whole object start from there.
//
// Some slots are also known by a second name that tells what the object
// keeps in them:
//   copyFromSameClass            copyFrom
//   getTypeVariableType          reserved1
//   getTypeSize                  reserved2
//   isFlagged / setFlagged       isDeleted / setDeleted (the deleted flag)
//   getFilePath / setFilePath    getDeferredFilePath / setDeferredFilePath
//   isReadOnly / setReadOnly     isDeferredReadOnly / setDeferredReadOnly
//   getAttachedObject /          getCompressionInfo / setCompressionInfo
//     setAttachedObject            (the compression descriptor)
//   getReserved                  getObjectReserved
class IObject {
public:
    virtual ~IObject() {}

    // Copies src's state through both top-level interfaces: whichever of the
    // two objects contains the other's most derived class receives that
    // class's part. 0, with nothing changed, when neither does.
    virtual bool_t copy(const IObject* p_src) = 0;
    // src is of this object's most derived class (or derives from it):
    // clears this object, then copies every class level, base level first.
    virtual void copyFromSameClass(const IObject* p_src) = 0;
    // A new object (count 0) filled by copyFromSameClass; keeps the GUID.
    virtual IObject* clone() = 0;
    // Gives the members their initial values again; the GUID, the count, the
    // flagged state and the top-level interface stay.
    virtual void clear() = 0;

    virtual const String& getClassName() const = 0;
    // The template argument's name ("int32", "guid"); empty for other classes.
    virtual const String& getTypeName() const = 0;
    // The template argument's variable type and size in bytes; 0 for other classes.
    virtual VariableTypeEnum getTypeVariableType() const = 0;
    virtual size_t getTypeSize() const = 0;
    virtual const GUID_t& getClassGUID() const = 0;
    // Whether the GUID is the class GUID of this object's class or of a
    // class it derives from or aggregates.
    virtual bool_t findClassGUID(const GUID_t& p_classGUID) const = 0;
    // The object viewed as the class of that GUID, or null.
    virtual IObject* queryInterface(const GUID_t& p_classGUID) = 0;

    // Adds a (category, GUID) pair for every resource referred to by a
    // non-zero GUID.
    virtual void collectResourceGUIDReferences(bool_t p_recursive,
                                               HashMultiSet<String, GUID_t>& p_references) const = 0;
    // Appends the non-zero GUIDs of this object and of what it contains.
    virtual void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const = 0;
    // Replaces each owned or referred GUID that is a key of the map.
    virtual void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) = 0;

    // Members by name: the caller deletes a returned reference.
    virtual VariableReference* getVariableReference(const String& p_name) = 0;
    virtual VariableReference* getVariableReferenceByPath(const String& p_path) = 0;
    virtual bool_t setVariableValue(const String& p_name, VariableValue* p_value) = 0;
    virtual bool_t setVariableValueByPath(const String& p_path, VariableValue* p_value) = 0;

    // Clears the object, then reads the fields of every class level.
    virtual bool_t readSerialized(IDeserializer* p_deserializer) = 0;
    // Declares (p_header 1) or writes the fields of every class level.
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) = 0;

    virtual void clearGUID(bool_t p_recursive) = 0;
    // A zero GUID is replaced by a new random one first.
    virtual const GUID_t& getGUID() = 0;
    // New GUIDs for everything under the top-level interface, references
    // inside the tree following: random ones, or 1, 2, 3 ... in list order.
    virtual void regenerateGUIDs(bool_t p_recursive) = 0;
    virtual void renumberGUIDs(bool_t p_recursive) = 0;

    virtual uint32_t getReferenceCount() const = 0;
    virtual IObject* addRef() = 0;
    virtual void release() = 0;

    virtual bool_t isChanged() const = 0;
    virtual void setChanged(bool_t p_changed) = 0;
    // A one-way mark: once set, nothing in the object model clears it.
    virtual bool_t isFlagged() const = 0;
    virtual void setFlagged() = 0;

    // The file the object is stored in on its own, or null.
    virtual const String* getFilePath() const = 0;
    // An empty path removes it.
    virtual void setFilePath(const String& p_path) = 0;
    virtual bool_t isReadOnly() const = 0;
    virtual void setReadOnly(bool_t p_readOnly) = 0;

    // The compression settings the object is stored with, or null; with
    // p_addReference 1 the caller receives a reference of its own.
    virtual IObject* getAttachedObject(bool_t p_addReference) = 0;
    // Holds a reference to the new object and gives up the previous one.
    virtual void setAttachedObject(IObject* p_object) = 0;

    virtual IObject* getTopLevelInterface() const = 0;
    // Null makes the object its own top-level interface. No reference is held.
    virtual void setTopLevelInterface(IObject* p_object) = 0;
    // Asks the top-level interface for the class, storing it into
    // *p_topLevel when that is not null.
    virtual IObject* queryInterfaceObject(const GUID_t& p_classGUID, IObject** p_topLevel) const = 0;

    virtual ObjectReserved* getReserved() const = 0;

    static const GUID_t& getClassGUIDStatic() { return VEK_OBJECT_CLASS_GUID; }
};

}  // namespace vek

#endif
