// HashMapOfObjects<K>: the implementation of IHashMapOfObjects<K> for the
// twelve key types, with its private part.
#ifndef VEK_CORE_COLLECTIONS_VEK_HASH_MAP_OF_OBJECTS_H
#define VEK_CORE_COLLECTIONS_VEK_HASH_MAP_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/collections/vek_object_change_signal_registry.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/object/vek_object_identity.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_keyed_object_identity.h"
#include "vek_core/object/vek_object.h"

namespace vek {

template <typename K>
class HashMapOfObjects;

// The private part: its steps run the owner's.
template <typename K>
class HashMapOfObjectsCoreReserved final : public HashMapOfObjectsReserved<K> {
public:
    explicit HashMapOfObjectsCoreReserved(HashMapOfObjects<K>* p_object) : HashMapOfObjectsReserved<K>(p_object) {}

    void init_This() override;
    void release_This() override;
    void copy_This(const IObject* p_src, bool_t p_deep) override;
    void addChangeSignal(ObjectChangeSignal* p_signal) override;
    void removeChangeSignal(ObjectChangeSignal* p_signal) override;
    void destroy() override { delete this; }
};

// Serialized as its Object part alone ("guid"): the entries are never
// stored, and reading leaves them as they are. The class, type name and
// copying operations are written out, not taken from the one-declaration
// macros: the names depend on K and the copy step takes the deep flag.
template <typename K>
class HashMapOfObjects : public Object, public virtual IHashMapOfObjects<K> {
public:
    typedef typename IHashMapOfObjects<K>::Storage Storage;
    typedef typename IHashMapOfObjects<K>::iterator iterator;
    typedef typename IHashMapOfObjects<K>::const_iterator const_iterator;

    HashMapOfObjects();
    ~HashMapOfObjects() override;

    using Object::copy;
    using Object::getReserved;

    // IObject: identity and the key type ("HashMapOfObjects{int32}", "int32").
    VEK_KEYED_OBJECT_IDENTITY(HashMapOfObjects)

    // IObject: copying and clearing. copyFromSameClass is a deep copy.
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    void clear() override;

    // IObject: the GUID walks go on to every stored object, in order,
    // whatever the flag; a map met again inside its own walk is skipped.
    void collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const override;
    void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const override;
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

    // IHashMapOfObjects<K>.
    void copy(const IHashMapOfObjects<K>* p_src, bool_t p_deep) override;
    iterator begin() override;
    const_iterator begin() const override;
    iterator end() override;
    const_iterator end() const override;
    bool_t isEmpty() const override;
    uint64_t getCount() const override;
    IObject* front() override;
    IObject* front() const override;
    IObject* back() override;
    IObject* back() const override;
    bool_t pushFront(const K& p_key, IObject* p_object, IObject** p_existing) override;
    bool_t popFront() override;
    bool_t pushBack(const K& p_key, IObject* p_object, IObject** p_existing) override;
    bool_t popBack() override;
    bool_t insert(const K& p_key, const iterator& p_position, bool_t p_after, IObject* p_object,
                  IObject** p_existing) override;
    bool_t remove(iterator& p_position) override;
    bool_t remove(const K& p_key) override;
    bool_t remove(iterator& p_first, iterator& p_last) override;
    void swap(IHashMapOfObjects<K>* p_other) override;
    iterator find(const K& p_key) override;
    const_iterator find(const K& p_key) const override;
    bool_t contains(const K& p_key) const override;
    HashMapOfObjectsReserved<K>* getReserved() override;

    // The class steps. Release raises the signals, releases every stored
    // object and empties the storage; the copy step appends p_src's entries
    // (clones, or the objects with a reference added) without raising the
    // signals, a key this map holds already keeping its entry.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const IHashMapOfObjects<K>* p_src, bool_t p_deep);

    const ObjectChangeSignalRegistry& getChangeSignals() const { return m_changeSignals; }

protected:
    friend class HashMapOfObjectsCoreReserved<K>;

    // The implementation behind an interface pointer or a wrapper of one;
    // null for null or for anything else, such as a map of another key type.
    static HashMapOfObjects* getImplementationOf(const IObject* p_object);

    Storage m_map;
    ObjectChangeSignalRegistry m_changeSignals;
    HashMapOfObjectsReserved<K>* m_hashMapOfObjectsReserved;
    // Set while a GUID walk visits the stored objects.
    mutable bool_t m_walking;
};

// Compiled once, in the library (vek_hash_map_of_objects.cpp).
#define VEK_DECLARE_HASH_MAP_OF_OBJECTS_INSTANCE(p_key, p_token, p_form, p_typeName, p_variableType) \
    extern template class HashMapOfObjectsCoreReserved<p_key>;                                       \
    extern template class HashMapOfObjects<p_key>;
VEK_OBJECT_MAP_KEY_TABLE(VEK_DECLARE_HASH_MAP_OF_OBJECTS_INSTANCE)
#undef VEK_DECLARE_HASH_MAP_OF_OBJECTS_INSTANCE

}  // namespace vek

#endif
