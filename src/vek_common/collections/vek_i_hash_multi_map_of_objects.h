// A framework object that maps keys to lists of objects: every key keeps the
// objects added under it in the order they came.
#ifndef VEK_COMMON_COLLECTIONS_VEK_I_HASH_MULTI_MAP_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_I_HASH_MULTI_MAP_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_multi_map.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"

namespace vek {

template <typename K>
class HashMultiMapOfObjectsReserved;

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

    using IObject::copy;
    using IObject::getReserved;

    // Clears this map, then fills it from p_src (an implementation of the
    // same key type or a wrapper of one) with the same keys and objects in
    // the same orders: clones when p_deep is set, else the objects
    // themselves with a reference added. A copy from the map itself changes
    // nothing; any other source warns and changes nothing.
    virtual void copy(const IHashMultiMapOfObjects<K>* p_src, bool_t p_deep) = 0;

    virtual iterator begin() = 0;
    virtual const_iterator begin() const = 0;
    // Past the last key; it keeps the last key's entry as the one before it.
    virtual iterator end() = 0;
    virtual const_iterator end() const = 0;

    virtual bool_t isEmpty() const = 0;
    // Number of keys, not of objects.
    virtual uint64_t getCount() const = 0;

    // The objects of the first or last key; null when the map is empty.
    virtual Array<IObject*>* front() = 0;
    virtual const Array<IObject*>* front() const = 0;
    virtual Array<IObject*>* back() = 0;
    virtual const Array<IObject*>* back() const = 0;

    // Appends the object to the key's objects (a reference added); a new key
    // goes first in the key order, a present one keeps its place. p_existed,
    // when not null, tells whether the key was present. Returns the key's
    // objects, valid until the key leaves.
    virtual Array<IObject*>* pushFront(const K& p_key, IObject* p_object, bool_t* p_existed) = 0;
    // Takes out the first key with its objects without releasing them;
    // returns how many it held, 0 on an empty map.
    virtual uint64_t popFront() = 0;
    // As pushFront, a new key going last.
    virtual Array<IObject*>* pushBack(const K& p_key, IObject* p_object, bool_t* p_existed) = 0;
    // As popFront, for the last key.
    virtual uint64_t popBack() = 0;

    // Releases the objects of the position's key and removes the key;
    // returns how many objects it held. The end position or a position of
    // another map (warned) changes nothing: 0.
    virtual uint64_t remove(iterator& p_position) = 0;
    // The same for the key; an absent key changes nothing: 0.
    virtual uint64_t remove(const K& p_key) = 0;
    // Releases the objects of, and removes, the keys from p_first up to and
    // including p_last; a p_last at the end (or not after p_first) removes
    // every key from p_first on. Returns how many objects p_last's key held,
    // 0 when p_last is the end. Positions of another map change nothing
    // (warned). Neither position is changed.
    virtual uint64_t remove(iterator& p_first, iterator& p_last) = 0;

    // Exchanges the two maps' keys and objects; no reference changes hands,
    // private parts and object parts stay. p_other is an implementation of
    // the same key type or a wrapper of one; anything else warns and changes
    // nothing.
    virtual void swap(IHashMultiMapOfObjects<K>* p_other) = 0;

    // Position of the key, or the end.
    virtual iterator find(const K& p_key) = 0;
    virtual const_iterator find(const K& p_key) const = 0;
    // Number of objects stored under the key, nulls included; 0 when absent.
    virtual uint64_t countOf(const K& p_key) const = 0;

    virtual HashMultiMapOfObjectsReserved<K>* getReserved() = 0;
};

}  // namespace vek

// A new map from the core factory table (count 0, owned by the caller), or
// null; one instance per key type.
#define VEK_DEFINE_CREATE_HASH_MULTI_MAP_OF_OBJECTS(p_key, p_token, p_form, p_typeName, p_variableType)   \
    template <>                                                                                        \
    inline vek::IHashMultiMapOfObjects<p_key>* vek_createObject<vek::IHashMultiMapOfObjects<p_key>>()  \
    {                                                                                                  \
        return vek_createCoreObjectFromSlot<vek::IHashMultiMapOfObjects<p_key>>(__PRETTY_FUNCTION__,                        \
            vek::VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_##p_token, "HashMultiMapOfObjects_" p_typeName "_"); \
    }
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DEFINE_CREATE_HASH_MULTI_MAP_OF_OBJECTS)
#undef VEK_DEFINE_CREATE_HASH_MULTI_MAP_OF_OBJECTS

#endif
