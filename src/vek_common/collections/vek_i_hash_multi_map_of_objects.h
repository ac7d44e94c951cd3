// A framework object that maps keys to lists of objects: every key keeps the
// objects added under it in the order they came.
#ifndef VEK_COMMON_COLLECTIONS_VEK_I_HASH_MULTI_MAP_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_I_HASH_MULTI_MAP_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/collections/vek_object_map_members.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_multi_map.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"

// The operations of IHashMultiMapOfObjects<K>, in order (vek_operation_lists.h).
#define VEK_I_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS(X)                                         \
    /* Clears this map, then fills it from p_src (an implementation of the                    \
       same key type or a wrapper of one) with the same keys and objects in                   \
       the same orders: clones when p_deep is set, else the objects                           \
       themselves with a reference added. A copy from the map itself changes                  \
       nothing; any other source warns and changes nothing. */                                \
    X(void, copy, (const IHashMultiMapOfObjects<K>* p_src, bool_t p_deep), (p_src, p_deep), ) \
    X(iterator, begin, (), (), )                                                              \
    X(const_iterator, begin, (), (), const)                                                   \
    /* Past the last key; it keeps the last key's entry as the one before it. */              \
    X(iterator, end, (), (), )                                                                \
    X(const_iterator, end, (), (), const)                                                     \
    X(bool_t, isEmpty, (), (), const)                                                         \
    /* Number of keys, not of objects. */                                                     \
    X(uint64_t, getCount, (), (), const)                                                      \
    /* The objects of the first or last key; null when the map is empty. */                   \
    X(Array<IObject*>*, front, (), (), )                                                      \
    X(const Array<IObject*>*, front, (), (), const)                                           \
    X(Array<IObject*>*, back, (), (), )                                                       \
    X(const Array<IObject*>*, back, (), (), const)                                            \
    /* Appends the object to the key's objects (a reference added); a new key                 \
       goes first in the key order, a present one keeps its place. p_existed,                 \
       when not null, tells whether the key was present. Returns the key's                    \
       objects, valid until the key leaves. */                                                \
    X(Array<IObject*>*, pushFront, (const K& p_key, IObject* p_object, bool_t* p_existed),    \
      (p_key, p_object, p_existed), )                                                         \
    /* Takes out the first key with its objects without releasing them;                       \
       returns how many it held, 0 on an empty map. */                                        \
    X(uint64_t, popFront, (), (), )                                                           \
    /* As pushFront, a new key going last. */                                                 \
    X(Array<IObject*>*, pushBack, (const K& p_key, IObject* p_object, bool_t* p_existed),     \
      (p_key, p_object, p_existed), )                                                         \
    /* As popFront, for the last key. */                                                      \
    X(uint64_t, popBack, (), (), )                                                            \
    /* Releases the objects of the position's key and removes the key;                        \
       returns how many objects it held. The end position or a position of                    \
       another map (warned) changes nothing: 0. */                                            \
    X(uint64_t, remove, (iterator& p_position), (p_position), )                               \
    /* The same for the key; an absent key changes nothing: 0. */                             \
    X(uint64_t, remove, (const K& p_key), (p_key), )                                          \
    /* Releases the objects of, and removes, the keys from p_first up to and                  \
       including p_last; a p_last at the end (or not after p_first) removes                   \
       every key from p_first on. Returns how many objects p_last's key held,                 \
       0 when p_last is the end. Positions of another map change nothing                      \
       (warned). Neither position is changed. */                                              \
    X(uint64_t, remove, (iterator& p_first, iterator& p_last), (p_first, p_last), )           \
    /* Exchanges the two maps' keys and objects; no reference changes hands,                  \
       private parts and object parts stay. p_other is an implementation of                   \
       the same key type or a wrapper of one; anything else warns and changes                 \
       nothing. */                                                                            \
    X(void, swap, (IHashMultiMapOfObjects<K>* p_other), (p_other), )                          \
    /* Position of the key, or the end. */                                                    \
    X(iterator, find, (const K& p_key), (p_key), )                                            \
    X(const_iterator, find, (const K& p_key), (p_key), const)                                 \
    /* Number of objects stored under the key, nulls included; 0 when absent. */              \
    X(uint64_t, countOf, (const K& p_key), (p_key), const)                                    \
    X(HashMultiMapOfObjectsReserved<K>*, getReserved, (), (), )

namespace vek {

template <typename K>
class HashMultiMapOfObjects;

// The private part of HashMultiMapOfObjects<K> (core module): the container
// steps.
template <typename K>
class HashMultiMapOfObjectsReserved : public ContainerPartSteps {
    VEK_OBJECT_MAP_PRIVATE_PART(HashMultiMapOfObjectsReserved, HashMultiMapOfObjects)
};

// K is one of the eleven key types of vek_object_map_keys.h other than
// GUID_t; all of them share one class GUID and tell themselves apart by
// their type name.
//
// The map holds one reference for every place a non-null object is stored
// (an object pushed three times holds three): taken by the pushes and the
// shallow copy (a deep copy stores its clones with the count they were made
// with), given up by the removals, clear and the map's destruction. popFront
// and popBack hand the map's references to the caller, who reads the objects
// first with front or back. Null objects may be stored and hold nothing.
// Returned arrays and objects carry no new reference. Positions are the
// storage's {map, entry, previous entry}; the entry gives the key (m_key)
// and its objects (m_values).
//
// Other names met for the same operations:
//   getSize                              getCount
//   count                                countOf
//   getHashMultiMapOfObjectsReserved     getReserved
template <typename K>
class IHashMultiMapOfObjects : public virtual IObject {
public:
    typedef HashMultiMap<K, IObject*> Storage;
    typedef typename Storage::iterator iterator;
    typedef typename Storage::const_iterator const_iterator;

    static const GUID_t& getClassGUIDStatic() { return VEK_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID; }
    VEK_OBJECT_MAP_CLASS_NAME(HashMultiMapOfObjects)

    using IObject::copy;
    using IObject::getReserved;

    VEK_I_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// A new map from the core factory table (count 0, owned by the caller), or
// null; one instance per key type.
#define VEK_DEFINE_CREATE_HASH_MULTI_MAP_OF_OBJECTS(p_key, p_token, p_form, p_typeName, p_variableType)       \
    template <>                                                                                               \
    inline vek::IHashMultiMapOfObjects<p_key>* vek_createObject<vek::IHashMultiMapOfObjects<p_key>>()         \
    {                                                                                                         \
        return vek_createCoreObjectFromSlot<vek::IHashMultiMapOfObjects<p_key>>(__PRETTY_FUNCTION__,          \
            vek::VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_##p_token, "HashMultiMapOfObjects_" p_typeName "_"); \
    }
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DEFINE_CREATE_HASH_MULTI_MAP_OF_OBJECTS)
#undef VEK_DEFINE_CREATE_HASH_MULTI_MAP_OF_OBJECTS

#endif
