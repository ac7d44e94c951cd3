// HashMultiMapOfObjects<K>: the implementation of IHashMultiMapOfObjects<K>
// for the eleven key types, with its private part.
#ifndef VEK_CORE_COLLECTIONS_VEK_HASH_MULTI_MAP_OF_OBJECTS_H
#define VEK_CORE_COLLECTIONS_VEK_HASH_MULTI_MAP_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/containers/vek_hash_multi_map.h"
#include "vek_common/object/vek_object_identity.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_keyed_object_identity.h"
#include "vek_core/object/vek_object.h"

namespace vek {

template <typename K>
class HashMultiMapOfObjects;

// The private part: its steps run the owner's.
template <typename K>
class HashMultiMapOfObjectsCoreReserved final : public HashMultiMapOfObjectsReserved<K> {
public:
    explicit HashMultiMapOfObjectsCoreReserved(HashMultiMapOfObjects<K>* p_object)
        : HashMultiMapOfObjectsReserved<K>(p_object)
    {
    }

    void init_This() override;
    void release_This() override;
    void copy_This(const IObject* p_src, bool_t p_deep) override;
    void destroy() override { delete this; }
};

// Serialized as its Object part alone ("guid"): the keys and objects are
// never stored, and reading leaves them as they are.
template <typename K>
class HashMultiMapOfObjects : public Object, public virtual IHashMultiMapOfObjects<K> {
public:
    typedef typename IHashMultiMapOfObjects<K>::Storage Storage;
    typedef typename IHashMultiMapOfObjects<K>::iterator iterator;
    typedef typename IHashMultiMapOfObjects<K>::const_iterator const_iterator;

    HashMultiMapOfObjects();
    ~HashMultiMapOfObjects() override;

    using Object::copy;
    using Object::getReserved;

    // IObject: identity and the key type ("HashMultiMapOfObjects{int32}", "int32").
    VEK_KEYED_OBJECT_IDENTITY(HashMultiMapOfObjects)

    // IObject: copying and clearing. copyFromSameClass is a deep copy.
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    void clear() override;

    // IObject: the GUID walks go on to every stored object, keys in order and
    // each key's objects in order, whatever the flag; a map met again inside
    // its own walk is skipped.
    void collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const override;
    void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const override;
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

    // IHashMultiMapOfObjects<K>.
    void copy(const IHashMultiMapOfObjects<K>* p_src, bool_t p_deep) override;
    iterator begin() override;
    const_iterator begin() const override;
    iterator end() override;
    const_iterator end() const override;
    bool_t isEmpty() const override;
    uint64_t getCount() const override;
    Array<IObject*>* front() override;
    const Array<IObject*>* front() const override;
    Array<IObject*>* back() override;
    const Array<IObject*>* back() const override;
    Array<IObject*>* pushFront(const K& p_key, IObject* p_object, bool_t* p_existed) override;
    uint64_t popFront() override;
    Array<IObject*>* pushBack(const K& p_key, IObject* p_object, bool_t* p_existed) override;
    uint64_t popBack() override;
    uint64_t remove(iterator& p_position) override;
    uint64_t remove(const K& p_key) override;
    uint64_t remove(iterator& p_first, iterator& p_last) override;
    void swap(IHashMultiMapOfObjects<K>* p_other) override;
    iterator find(const K& p_key) override;
    const_iterator find(const K& p_key) const override;
    uint64_t countOf(const K& p_key) const override;
    HashMultiMapOfObjectsReserved<K>* getReserved() override;

    // The class steps. Release releases every stored object and empties the
    // storage; the copy step appends p_src's objects (clones, or the objects
    // with a reference added) as pushBack would, and from this map itself
    // changes nothing.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const IHashMultiMapOfObjects<K>* p_src, bool_t p_deep);

protected:
    friend class HashMultiMapOfObjectsCoreReserved<K>;

    // The implementation behind an interface pointer or a wrapper of one;
    // null for null or for anything else, such as a map of another key type.
    static HashMultiMapOfObjects* getImplementationOf(const IObject* p_object);

    // Releases every non-null object of the entry, its count read anew after
    // every release.
    static void releaseValues(typename Storage::Entry* p_entry);

    Storage m_map;
    HashMultiMapOfObjectsReserved<K>* m_hashMultiMapOfObjectsReserved;
    // Set while a GUID walk visits the stored objects.
    mutable bool_t m_walking;
};

// Compiled once, in the library (vek_hash_multi_map_of_objects.cpp).
#define VEK_DECLARE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE(p_key, p_token, p_form, p_typeName, p_variableType) \
    extern template class HashMultiMapOfObjectsCoreReserved<p_key>;                                        \
    extern template class HashMultiMapOfObjects<p_key>;
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DECLARE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE)
#undef VEK_DECLARE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE

}  // namespace vek

#endif
