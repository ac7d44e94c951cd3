// SortedMapOfObjects<K>: the implementation of ISortedMapOfObjects<K> for the
// twelve key types, with its private part.
#ifndef VEK_CORE_COLLECTIONS_VEK_SORTED_MAP_OF_OBJECTS_H
#define VEK_CORE_COLLECTIONS_VEK_SORTED_MAP_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_sorted_map_of_objects.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/containers/vek_sorted_map.h"
#include "vek_common/object/vek_object_identity.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_keyed_object_identity.h"
#include "vek_core/object/vek_object.h"

namespace vek {

template <typename K>
class SortedMapOfObjects;

// The private part: its steps run the owner's.
template <typename K>
class SortedMapOfObjectsCoreReserved final : public SortedMapOfObjectsReserved<K> {
public:
    explicit SortedMapOfObjectsCoreReserved(SortedMapOfObjects<K>* p_object)
        : SortedMapOfObjectsReserved<K>(p_object)
    {
    }

    void init_This() override;
    void release_This() override;
    void copy_This(const IObject* p_src, bool_t p_deep) override;
    void destroy() override { delete this; }
};

// Serialized as its Object part alone ("guid"): the entries are never
// stored, and reading leaves them as they are. The class, type name and
// copying operations are written out, not taken from the one-declaration
// macros: the names depend on K and the copy step takes the deep flag.
template <typename K>
class SortedMapOfObjects : public Object, public virtual ISortedMapOfObjects<K> {
public:
    typedef typename ISortedMapOfObjects<K>::Storage Storage;
    typedef typename ISortedMapOfObjects<K>::iterator iterator;
    typedef typename ISortedMapOfObjects<K>::const_iterator const_iterator;

    SortedMapOfObjects();
    ~SortedMapOfObjects() override;

    using Object::copy;
    using Object::getReserved;

    // IObject: identity and the key type ("SortedMapOfObjects{int32}", "int32").
    VEK_KEYED_OBJECT_IDENTITY(SortedMapOfObjects)

    // IObject: copying and clearing. copyFromSameClass is a deep copy.
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    void clear() override;

    // IObject: the GUID walks go on to every stored object in ascending key
    // order, whatever the flag; a map met again inside its own walk is
    // skipped. Keys are never visited.
    void collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const override;
    void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const override;
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

    // ISortedMapOfObjects<K>.
    void copy(const ISortedMapOfObjects<K>* p_src, bool_t p_deep) override;
    iterator begin() override;
    const_iterator begin() const override;
    iterator end() override;
    const_iterator end() const override;
    bool_t isEmpty() const override;
    uint64_t getCount() const override;
    bool_t insert(const K& p_key, IObject* p_object, IObject** p_previous) override;
    bool_t remove(const K& p_key) override;
    IObject* get(const K& p_key) const override;
    SortedMapOfObjectsReserved<K>* getReserved() override;

    // The class steps. Release releases every stored object in ascending key
    // order and empties the storage; the copy step stores p_src's entries
    // (clones, or the objects with a reference added), releasing an object
    // this map held under one of those keys.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const ISortedMapOfObjects<K>* p_src, bool_t p_deep);

protected:
    friend class SortedMapOfObjectsCoreReserved<K>;

    // The implementation behind an interface pointer or a wrapper of one;
    // null for null or for anything else, such as a map of another key type.
    static SortedMapOfObjects* getImplementationOf(const IObject* p_object);
    // Releases an entry's object when there is one.
    static void releaseObject(K p_key, IObject* p_object);
    // A key that compares equal to nothing, not even itself (a NaN).
    static bool_t isUnordered(const K& p_key);

    Storage m_map;
    SortedMapOfObjectsReserved<K>* m_sortedMapOfObjectsReserved;
    // Set while a GUID walk visits the stored objects.
    mutable bool_t m_walking;
};

// Compiled once, in the library (vek_sorted_map_of_objects.cpp).
#define VEK_DECLARE_SORTED_MAP_OF_OBJECTS_INSTANCE(p_key, p_token, p_form, p_typeName, p_variableType) \
    extern template class SortedMapOfObjectsCoreReserved<p_key>;                                       \
    extern template class SortedMapOfObjects<p_key>;
VEK_OBJECT_MAP_KEY_TABLE(VEK_DECLARE_SORTED_MAP_OF_OBJECTS_INSTANCE)
#undef VEK_DECLARE_SORTED_MAP_OF_OBJECTS_INSTANCE

}  // namespace vek

#endif
