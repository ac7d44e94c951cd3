// A framework object that maps keys to objects, at most one per key, kept in
// ascending key order.
#ifndef VEK_COMMON_COLLECTIONS_VEK_I_SORTED_MAP_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_I_SORTED_MAP_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/collections/vek_object_map_members.h"
#include "vek_common/containers/vek_sorted_map.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"

// The operations of ISortedMapOfObjects<K>, in order (vek_operation_lists.h).
#define VEK_I_SORTED_MAP_OF_OBJECTS_OPERATIONS(X)                                                                 \
    /* Clears this map, then fills it from p_src (an implementation of the                                        \
       same key type or a wrapper of one): clones of the objects when p_deep                                      \
       is set, else the objects themselves with a reference added. A copy                                         \
       from the map itself changes nothing; any other source warns and                                            \
       changes nothing. */                                                                                        \
    X(void, copy, (const ISortedMapOfObjects<K>* p_src, bool_t p_deep), (p_src, p_deep), )                        \
    /* At the smallest key; past the largest key. */                                                              \
    X(iterator, begin, (), (), )                                                                                  \
    X(const_iterator, begin, (), (), const)                                                                       \
    X(iterator, end, (), (), )                                                                                    \
    X(const_iterator, end, (), (), const)                                                                         \
    X(bool_t, isEmpty, (), (), const)                                                                             \
    X(uint64_t, getCount, (), (), const)                                                                          \
    /* Stores p_object under the key (a reference added when it is not null).                                     \
       The object the key held goes to p_previous when that is not null (the                                      \
       map's reference passes to the caller) and is released otherwise;                                           \
       nothing is written there for a new key. 1, except for a NaN key, which                                     \
       is refused: 0, nothing stored or written. */                                                               \
    X(bool_t, insert, (const K& p_key, IObject* p_object, IObject** p_previous), (p_key, p_object, p_previous), ) \
    /* Releases the key's object and removes its entry; 0 when the key is absent. */                              \
    X(bool_t, remove, (const K& p_key), (p_key), )                                                                \
    /* The object stored under the key; null when the key is absent. */                                           \
    X(IObject*, get, (const K& p_key), (p_key), const)                                                            \
    X(SortedMapOfObjectsReserved<K>*, getReserved, (), (), )

namespace vek {

template <typename K>
class SortedMapOfObjects;

// The private part of SortedMapOfObjects<K> (core module): the container
// steps.
template <typename K>
class SortedMapOfObjectsReserved : public ContainerPartSteps {
    VEK_OBJECT_MAP_PRIVATE_PART(SortedMapOfObjectsReserved, SortedMapOfObjects)
};

// K is one of the twelve key types of vek_object_map_keys.h; all of them
// share one class GUID and tell themselves apart by their type name. Keys
// are ordered by the storage's ClassVariableTypeComparator: numbers by
// value, String and WrappedString by length and then bytes, GUID_t by bytes
// 0 to 7 and then 8 to 15 read as little-endian numbers, pointers by address.
//
// The map holds one reference on every non-null object it stores: taken when
// the object enters (a deep copy stores its clones with the count they were
// made with) and given up when it leaves by a replacement, removal, clear or
// the map's destruction. Null objects may be stored. Returned objects carry
// no new reference. A floating-point NaN orders neither before nor after any
// key: the map neither stores nor finds one. Any change to the map makes its
// positions stale. The map keeps no change signals.
//
// Other names met for the same operations:
//   getSize                          getCount
//   find                             get
//   getSortedMapOfObjectsReserved    getReserved
template <typename K>
class ISortedMapOfObjects : public virtual IObject {
public:
    typedef SortedMap<K, IObject*> Storage;
    typedef typename Storage::iterator iterator;
    typedef typename Storage::const_iterator const_iterator;

    static const GUID_t& getClassGUIDStatic() { return VEK_SORTED_MAP_OF_OBJECTS_CLASS_GUID; }
    VEK_OBJECT_MAP_CLASS_NAME(SortedMapOfObjects)

    using IObject::copy;
    using IObject::getReserved;

    VEK_I_SORTED_MAP_OF_OBJECTS_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// A new map from the core factory table (count 0, owned by the caller), or
// null; one instance per key type.
#define VEK_DEFINE_CREATE_SORTED_MAP_OF_OBJECTS(p_key, p_token, p_form, p_typeName, p_variableType)    \
    template <>                                                                                        \
    inline vek::ISortedMapOfObjects<p_key>* vek_createObject<vek::ISortedMapOfObjects<p_key>>()        \
    {                                                                                                  \
        return vek_createCoreObjectFromSlot<vek::ISortedMapOfObjects<p_key>>(__PRETTY_FUNCTION__,      \
            vek::VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_##p_token, "SortedMapOfObjects_" p_typeName "_"); \
    }
VEK_OBJECT_MAP_KEY_TABLE(VEK_DEFINE_CREATE_SORTED_MAP_OF_OBJECTS)
#undef VEK_DEFINE_CREATE_SORTED_MAP_OF_OBJECTS

#endif
