// A framework object that maps keys to objects, at most one per key, in an
// order the caller steers, and raises its registered change signals on every
// change of its entries.
#ifndef VEK_COMMON_COLLECTIONS_VEK_I_HASH_MAP_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_I_HASH_MAP_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/collections/vek_object_map_members.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"

// The operations of IHashMapOfObjects<K>, in order (vek_operation_lists.h).
#define VEK_I_HASH_MAP_OF_OBJECTS_OPERATIONS(X)                                                                      \
    /* Clears this map, then fills it from p_src (an implementation of the                                           \
       same key type or a wrapper of one) with the same keys in the same                                             \
       order: clones of the objects when p_deep is set, else the objects                                             \
       themselves with a reference added. A copy from the map itself changes                                         \
       nothing; any other source warns and changes nothing. */                                                       \
    X(void, copy, (const IHashMapOfObjects<K>* p_src, bool_t p_deep), (p_src, p_deep), )                             \
    X(iterator, begin, (), (), )                                                                                     \
    X(const_iterator, begin, (), (), const)                                                                          \
    /* Past the last entry; it keeps the last entry as the entry before it. */                                       \
    X(iterator, end, (), (), )                                                                                       \
    X(const_iterator, end, (), (), const)                                                                            \
    X(bool_t, isEmpty, (), (), const)                                                                                \
    X(uint64_t, getCount, (), (), const)                                                                             \
    /* The object of the first or last entry; null when the map is empty. */                                         \
    X(IObject*, front, (), (), )                                                                                     \
    X(IObject*, front, (), (), const)                                                                                \
    X(IObject*, back, (), (), )                                                                                      \
    X(IObject*, back, (), (), const)                                                                                 \
    /* Adds the key with its object first (a reference added, the signals                                            \
       raised): 1. A present key changes nothing and gives 0; the object                                             \
       stored under it then goes to p_existing when that is not null. */                                             \
    X(bool_t, pushFront, (const K& p_key, IObject* p_object, IObject** p_existing), (p_key, p_object, p_existing), ) \
    /* Raises the signals, then takes out the first entry without releasing                                          \
       its object; 0 on an empty map. */                                                                             \
    X(bool_t, popFront, (), (), )                                                                                    \
    /* As pushFront, the entry last. */                                                                              \
    X(bool_t, pushBack, (const K& p_key, IObject* p_object, IObject** p_existing), (p_key, p_object, p_existing), )  \
    /* As popFront, for the last entry. */                                                                           \
    X(bool_t, popBack, (), (), )                                                                                     \
    /* As pushFront, the entry just before p_position's, or just after it with                                       \
       p_after set; appended at the end position. A position of another map                                          \
       adds nothing (warned). */                                                                                     \
    X(bool_t, insert,                                                                                                \
      (const K& p_key, const iterator& p_position, bool_t p_after, IObject* p_object, IObject** p_existing),         \
      (p_key, p_position, p_after, p_object, p_existing), )                                                          \
    /* Releases the position's object and removes its entry: 1. The end                                              \
       position or a position of another map (warned) changes nothing: 0. */                                         \
    X(bool_t, remove, (iterator& p_position), (p_position), )                                                        \
    /* The same for the key's entry; 0 when the key is absent. */                                                    \
    X(bool_t, remove, (const K& p_key), (p_key), )                                                                   \
    /* Releases the objects of, and removes, the entries from p_first up to                                          \
       and including p_last, raising the signals once; a p_last at the end (or                                       \
       not after p_first) removes everything from p_first on. 1 when p_last's                                        \
       entry was removed. Positions of another map change nothing (warned). */                                       \
    X(bool_t, remove, (iterator& p_first, iterator& p_last), (p_first, p_last), )                                    \
    /* Raises this map's signals, then p_other's, and exchanges the two maps'                                        \
       entries; signals, private parts and object parts stay. p_other is an                                          \
       implementation of the same key type or a wrapper of one; anything else                                        \
       warns and changes nothing. */                                                                                 \
    X(void, swap, (IHashMapOfObjects<K>* p_other), (p_other), )                                                      \
    /* Position of the key's entry, or the end. */                                                                   \
    X(iterator, find, (const K& p_key), (p_key), )                                                                   \
    X(const_iterator, find, (const K& p_key), (p_key), const)                                                        \
    X(bool_t, contains, (const K& p_key), (p_key), const)                                                            \
    X(HashMapOfObjectsReserved<K>*, getReserved, (), (), )

namespace vek {

template <typename K>
class HashMapOfObjects;
class ObjectChangeSignal;

// The private part of HashMapOfObjects<K> (core module): the container steps
// and the registration of change signals.
template <typename K>
class HashMapOfObjectsReserved : public ContainerPartSteps {
    VEK_OBJECT_MAP_PRIVATE_PART(HashMapOfObjectsReserved, HashMapOfObjects)

    // Registers or withdraws a signal of the owner (see ObjectChangeSignalRegistry).
    virtual void addChangeSignal(ObjectChangeSignal* p_signal) = 0;
    virtual void removeChangeSignal(ObjectChangeSignal* p_signal) = 0;
};

// K is one of the twelve key types of vek_object_map_keys.h; all of them
// share one class GUID and tell themselves apart by their type name.
//
// The map holds one reference on every non-null object it stores: taken when
// the object enters (a deep copy stores its clones with the count they were
// made with) and given up when it leaves by a removal, clear or the map's
// destruction. popFront and popBack hand the map's reference to the caller,
// who reads the object first with front or back. Null objects may be stored.
// Returned objects carry no new reference. Positions are the storage's
// {map, entry, previous entry}; one stays usable while its entry and the
// entry before it stay in the map.
//
// Other names met for the same operations:
//   getSize                        getCount
//   getFirst / getLast             front / back
//   getHashMapOfObjectsReserved    getReserved
template <typename K>
class IHashMapOfObjects : public virtual IObject {
public:
    typedef HashMap<K, IObject*> Storage;
    typedef typename Storage::iterator iterator;
    typedef typename Storage::const_iterator const_iterator;

    static const GUID_t& getClassGUIDStatic() { return VEK_HASH_MAP_OF_OBJECTS_CLASS_GUID; }
    VEK_OBJECT_MAP_CLASS_NAME(HashMapOfObjects)

    using IObject::copy;
    using IObject::getReserved;

    VEK_I_HASH_MAP_OF_OBJECTS_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// A new map from the core factory table (count 0, owned by the caller), or
// null; one instance per key type.
#define VEK_DEFINE_CREATE_HASH_MAP_OF_OBJECTS(p_key, p_token, p_form, p_typeName, p_variableType)  \
    template <>                                                                                    \
    inline vek::IHashMapOfObjects<p_key>* vek_createObject<vek::IHashMapOfObjects<p_key>>()        \
    {                                                                                              \
        return vek_createCoreObjectFromSlot<vek::IHashMapOfObjects<p_key>>(__PRETTY_FUNCTION__,    \
            vek::VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_##p_token, "HashMapOfObjects_" p_typeName "_"); \
    }
VEK_OBJECT_MAP_KEY_TABLE(VEK_DEFINE_CREATE_HASH_MAP_OF_OBJECTS)
#undef VEK_DEFINE_CREATE_HASH_MAP_OF_OBJECTS

#endif
