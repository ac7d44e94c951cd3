// The IObject operations as one list, in interface order: the interface's
// declarations, Object's, WObject's and WObject's forwarders are expanded
// from it (vek_operation_lists.h says how).
//
// VEK_I_OBJECT_OPERATIONS(X) applies X(ret, name, params, args, qual) to every
// operation; the list is written in three consecutive parts so that WObject,
// which keeps its own reference count, can forward all but the counting ones.
// The types are those declared before IObject in vek_i_object.h.
#ifndef VEK_COMMON_OBJECT_VEK_I_OBJECT_OPERATIONS_H
#define VEK_COMMON_OBJECT_VEK_I_OBJECT_OPERATIONS_H

#define VEK_I_OBJECT_OPERATIONS(X)             \
    VEK_I_OBJECT_OPERATIONS_BEFORE_COUNTING(X) \
    VEK_I_OBJECT_COUNTING_OPERATIONS(X)        \
    VEK_I_OBJECT_OPERATIONS_AFTER_COUNTING(X)

#define VEK_I_OBJECT_OPERATIONS_BEFORE_COUNTING(X)                                                                    \
    /* Copies src's state through both top-level interfaces: whichever of the                                         \
       two objects contains the other's most derived class receives that                                              \
       class's part. 0, with nothing changed, when neither does. */                                                   \
    X(bool_t, copy, (const IObject* p_src), (p_src), )                                                                \
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)                                                                        \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)                                                                             \
    VEK_I_OBJECT_TYPE_OPERATIONS(X)                                                                                   \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)                                                                         \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)                                                                              \
    /* Members by name: the caller deletes a returned reference. */                                                   \
    VEK_I_OBJECT_GET_VARIABLE_OPERATIONS(X)                                                                           \
    VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(X)                                                                   \
    VEK_I_OBJECT_SET_VARIABLE_OPERATIONS(X)                                                                           \
    VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(X)                                                                   \
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)                                                                          \
                                                                                                                      \
    X(void, clearGUID, (bool_t p_recursive), (p_recursive), )                                                         \
    /* A zero GUID is replaced by a new random one first. */                                                          \
    X(const GUID_t&, getGUID, (), (), )                                                                               \
    /* New GUIDs for everything under the top-level interface, references                                             \
       inside the tree following: random ones, or 1, 2, 3 ... in list order. */                                       \
    X(void, regenerateGUIDs, (bool_t p_recursive), (p_recursive), )                                                   \
    X(void, renumberGUIDs, (bool_t p_recursive), (p_recursive), )

// The groups below are the parts of the list that a derived interface
// declares again (with unchanged signatures) when its class gives them
// behaviour of its own; its operation list names the groups it redeclares.
#define VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)                                                                    \
    /* src is of this object's most derived class (or derives from it):                                               \
       clears this object, then copies every class level, base level first. */                                        \
    X(void, copyFromSameClass, (const IObject* p_src), (p_src), )                                                     \
    /* A new object (count 0) filled by copyFromSameClass; keeps the GUID. */                                         \
    X(IObject*, clone, (), (), )                                                                                      \
    /* Gives the members their initial values again; the GUID, the count, the                                         \
       flagged state and the top-level interface stay. */                                                             \
    X(void, clear, (), (), )

#define VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)                                                                         \
    X(const String&, getClassName, (), (), const)

#define VEK_I_OBJECT_TYPE_OPERATIONS(X)                                                                               \
    /* The template argument's name ("int32", "guid"); empty for other classes. */                                    \
    X(const String&, getTypeName, (), (), const)                                                                      \
    /* The template argument's variable type and size in bytes; 0 for other classes. */                               \
    X(VariableTypeEnum, getTypeVariableType, (), (), const)                                                           \
    X(size_t, getTypeSize, (), (), const)

#define VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)                                                                     \
    X(const GUID_t&, getClassGUID, (), (), const)                                                                     \
    /* Whether the GUID is the class GUID of this object's class or of a                                              \
       class it derives from or aggregates. */                                                                        \
    X(bool_t, findClassGUID, (const GUID_t& p_classGUID), (p_classGUID), const)                                       \
    /* The object viewed as the class of that GUID, or null. */                                                       \
    X(IObject*, queryInterface, (const GUID_t& p_classGUID), (p_classGUID), )

#define VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)                                                                          \
    /* Adds a (category, GUID) pair for every resource referred to by a                                               \
       non-zero GUID. */                                                                                              \
    X(void, collectResourceGUIDReferences, (bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references),          \
      (p_recursive, p_references), const)                                                                             \
    /* Appends the non-zero GUIDs of this object and of what it contains. */                                          \
    X(void, collectGUIDsWhereAvailable, (bool_t p_recursive, List<GUID_t>& p_guids), (p_recursive, p_guids), const)   \
    /* Replaces each owned or referred GUID that is a key of the map. */                                              \
    X(void, replaceGUIDsWhereAvailable, (bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids),                       \
      (p_recursive, p_guids), )

#define VEK_I_OBJECT_GET_VARIABLE_OPERATIONS(X)                                                                       \
    X(VariableReference*, getVariableReference, (const String& p_name), (p_name), )

#define VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(X)                                                               \
    X(VariableReference*, getVariableReferenceByPath, (const String& p_path), (p_path), )

#define VEK_I_OBJECT_SET_VARIABLE_OPERATIONS(X)                                                                       \
    X(bool_t, setVariableValue, (const String& p_name, VariableValue* p_value), (p_name, p_value), )

#define VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(X)                                                               \
    X(bool_t, setVariableValueByPath, (const String& p_path, VariableValue* p_value), (p_path, p_value), )

#define VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)                                                                      \
    /* Clears the object, then reads the fields of every class level. */                                              \
    X(bool_t, readSerialized, (IDeserializer* p_deserializer), (p_deserializer), )                                    \
    /* Declares (p_header 1) or writes the fields of every class level. */                                            \
    X(bool_t, writeSerialized, (ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers),              \
      (p_serializer, p_header, p_hasObjectMembers), )

// The class-dependent groups a derived element or shape interface declares
// again, in slot order: copy, class name, type, identity, GUID walk, the path
// variables and serialization.
#define VEK_I_OBJECT_DERIVED_CLASS_OPERATIONS(X)    \
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)      \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)           \
    VEK_I_OBJECT_TYPE_OPERATIONS(X)                 \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)       \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)            \
    VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(X) \
    VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(X) \
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)

#define VEK_I_OBJECT_COUNTING_OPERATIONS(X)                                                                           \
    X(uint32_t, getReferenceCount, (), (), const)                                                                     \
    X(IObject*, addRef, (), (), )                                                                                     \
    X(void, release, (), (), )

#define VEK_I_OBJECT_OPERATIONS_AFTER_COUNTING(X)                                                                     \
    X(bool_t, isChanged, (), (), const)                                                                               \
    X(void, setChanged, (bool_t p_changed), (p_changed), )                                                            \
    /* A one-way mark: once set, nothing in the object model clears it. */                                            \
    X(bool_t, isFlagged, (), (), const)                                                                               \
    X(void, setFlagged, (), (), )                                                                                     \
                                                                                                                      \
    /* The file the object is stored in on its own, or null. */                                                       \
    X(const String*, getFilePath, (), (), const)                                                                      \
    /* An empty path removes it. */                                                                                   \
    X(void, setFilePath, (const String& p_path), (p_path), )                                                          \
    X(bool_t, isReadOnly, (), (), const)                                                                              \
    X(void, setReadOnly, (bool_t p_readOnly), (p_readOnly), )                                                         \
                                                                                                                      \
    /* The compression settings the object is stored with, or null; with                                              \
       p_addReference 1 the caller receives a reference of its own. */                                                \
    X(IObject*, getAttachedObject, (bool_t p_addReference), (p_addReference), )                                       \
    /* Holds a reference to the new object and gives up the previous one. */                                          \
    X(void, setAttachedObject, (IObject* p_object), (p_object), )                                                     \
                                                                                                                      \
    X(IObject*, getTopLevelInterface, (), (), const)                                                                  \
    /* Null makes the object its own top-level interface. No reference is held. */                                    \
    X(void, setTopLevelInterface, (IObject* p_object), (p_object), )                                                  \
    /* Asks the top-level interface for the class, storing it into                                                    \
       *p_topLevel when that is not null. */                                                                          \
    X(IObject*, queryInterfaceObject, (const GUID_t& p_classGUID, IObject** p_topLevel),                              \
      (p_classGUID, p_topLevel), const)                                                                               \
                                                                                                                      \
    X(ObjectReserved*, getReserved, (), (), const)

#endif
