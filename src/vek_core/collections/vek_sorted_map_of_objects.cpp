#include "vek_core/collections/vek_sorted_map_of_objects.h"

#include <type_traits>

#include "vek_common/base/vek_log.h"

namespace vek {

template <typename K>
void SortedMapOfObjectsCoreReserved<K>::init_This()
{
    this->m_object->init_Backwards();
}

template <typename K>
void SortedMapOfObjectsCoreReserved<K>::release_This()
{
    this->m_object->release_Backwards();
}

VEK_DEFINE_KEYED_PART_COPY_STEP(SortedMapOfObjectsCoreReserved, ISortedMapOfObjects)

template <typename K>
SortedMapOfObjects<K>::SortedMapOfObjects() : Object(), m_map(), m_sortedMapOfObjectsReserved(nullptr), m_walking(0)
{
    m_sortedMapOfObjectsReserved = new SortedMapOfObjectsCoreReserved<K>(this);
    init_Backwards();
}

template <typename K>
SortedMapOfObjects<K>::~SortedMapOfObjects()
{
    release_Backwards();
    m_sortedMapOfObjectsReserved->destroy();
    m_sortedMapOfObjectsReserved = nullptr;
}

VEK_DEFINE_KEYED_OBJECT_COPYING(SortedMapOfObjects, ISortedMapOfObjects)
VEK_DEFINE_KEYED_OBJECT_IDENTITY(SortedMapOfObjects, ISortedMapOfObjects, VEK_SORTED_MAP_OF_OBJECTS_CLASS_GUID)

template <typename K>
IObject* SortedMapOfObjects<K>::clone()
{
    SortedMapOfObjects* object = new SortedMapOfObjects();
    object->copyFromSameClass(this);
    return object;
}

template <typename K>
void SortedMapOfObjects<K>::collectResourceGUIDReferences(bool_t p_recursive,
                                                          HashMultiSet<String, GUID_t>& p_references) const
{
    if (m_walking) {
        return;
    }
    Object::collectResourceGUIDReferences(p_recursive, p_references);
    m_walking = 1;
    for (const_iterator it = m_map.begin(); it != m_map.end(); ++it) {
        if (it->m_value != nullptr) {
            it->m_value->collectResourceGUIDReferences(p_recursive, p_references);
        }
    }
    m_walking = 0;
}

template <typename K>
void SortedMapOfObjects<K>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    if (m_walking) {
        return;
    }
    Object::collectGUIDsWhereAvailable(p_recursive, p_guids);
    m_walking = 1;
    for (const_iterator it = m_map.begin(); it != m_map.end(); ++it) {
        if (it->m_value != nullptr) {
            it->m_value->collectGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
    m_walking = 0;
}

template <typename K>
void SortedMapOfObjects<K>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    if (m_walking) {
        return;
    }
    Object::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    m_walking = 1;
    for (iterator it = m_map.begin(); it != m_map.end(); ++it) {
        if (it->m_value != nullptr) {
            it->m_value->replaceGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
    m_walking = 0;
}

// The source keeps a reference of this map while the map clears: it may be
// one of the objects this map releases.
template <typename K>
void SortedMapOfObjects<K>::copy(const ISortedMapOfObjects<K>* p_src, bool_t p_deep)
{
    if (p_src == nullptr) {
        SortedMapOfObjects::clear();
        copy_Backwards(nullptr, p_deep);
        return;
    }
    SortedMapOfObjects* source = getImplementationOf(p_src);
    if (source == nullptr) {
        VEK_LOG_WARN("Source of the copy is not a %s, nothing copied", getClassName().getData());
        return;
    }
    if (source == this) {
        return;
    }
    source->addRef();
    SortedMapOfObjects::clear();
    copy_Backwards(source, p_deep);
    source->release();
}

template <typename K>
typename SortedMapOfObjects<K>::iterator SortedMapOfObjects<K>::begin()
{
    return m_map.begin();
}

template <typename K>
typename SortedMapOfObjects<K>::const_iterator SortedMapOfObjects<K>::begin() const
{
    return m_map.begin();
}

template <typename K>
typename SortedMapOfObjects<K>::iterator SortedMapOfObjects<K>::end()
{
    return m_map.end();
}

template <typename K>
typename SortedMapOfObjects<K>::const_iterator SortedMapOfObjects<K>::end() const
{
    return m_map.end();
}

template <typename K>
bool_t SortedMapOfObjects<K>::isEmpty() const
{
    return m_map.isEmpty();
}

template <typename K>
uint64_t SortedMapOfObjects<K>::getCount() const
{
    return m_map.getSize();
}

// The new reference is taken before the replaced object is given up, so
// storing again the object a key holds keeps it alive.
template <typename K>
bool_t SortedMapOfObjects<K>::insert(const K& p_key, IObject* p_object, IObject** p_previous)
{
    if (isUnordered(p_key)) {
        return 0;
    }
    const uint32_t size = m_map.getSize();
    IObject* replaced = m_map.get(p_key);
    if (p_object != nullptr) {
        p_object->addRef();
    }
    m_map.set(p_key, p_object);
    if (m_map.getSize() == size) {
        if (p_previous != nullptr) {
            *p_previous = replaced;
        } else if (replaced != nullptr) {
            replaced->release();
        }
    }
    return 1;
}

// The entry leaves before its object is released.
template <typename K>
bool_t SortedMapOfObjects<K>::remove(const K& p_key)
{
    if (isUnordered(p_key)) {
        return 0;
    }
    IObject* object = m_map.get(p_key);
    if (object == nullptr && !m_map.contains(p_key)) {
        return 0;
    }
    m_map.remove(p_key);
    if (object != nullptr) {
        object->release();
    }
    return 1;
}

template <typename K>
IObject* SortedMapOfObjects<K>::get(const K& p_key) const
{
    return isUnordered(p_key) ? nullptr : m_map.get(p_key);
}

template <typename K>
SortedMapOfObjectsReserved<K>* SortedMapOfObjects<K>::getReserved()
{
    return m_sortedMapOfObjectsReserved;
}

template <typename K>
void SortedMapOfObjects<K>::init_Backwards()
{
}

// The objects are released in ascending key order, one release per entry,
// before the nodes go.
template <typename K>
void SortedMapOfObjects<K>::release_Backwards()
{
    m_map.forEach(&releaseObject);
    m_map.clear();
}

// A key this map holds already keeps its entry; the object it held is
// released once the new one is stored. A copy from the map itself therefore
// replaces every object by its clone, or by itself.
template <typename K>
void SortedMapOfObjects<K>::copy_Backwards(const ISortedMapOfObjects<K>* p_src, bool_t p_deep)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(Object::getObjectOf(p_src));
    for (const_iterator it = p_src->begin(); it != p_src->end(); ++it) {
        IObject* object = it->m_value;
        if (object != nullptr) {
            object = p_deep ? object->clone() : object->addRef();
        }
        const uint32_t size = m_map.getSize();
        IObject* replaced = m_map.get(it->m_key);
        m_map.set(it->m_key, object);
        if (m_map.getSize() == size && replaced != nullptr) {
            replaced->release();
        }
    }
}

template <typename K>
SortedMapOfObjects<K>* SortedMapOfObjects<K>::getImplementationOf(const IObject* p_object)
{
    const Object* object = Object::getObjectOf(p_object);
    return const_cast<SortedMapOfObjects*>(dynamic_cast<const SortedMapOfObjects*>(object));
}

template <typename K>
void SortedMapOfObjects<K>::releaseObject(K, IObject* p_object)
{
    if (p_object != nullptr) {
        p_object->release();
    }
}

template <typename K>
bool_t SortedMapOfObjects<K>::isUnordered(const K& p_key)
{
    if constexpr (std::is_floating_point_v<K>) {
        return p_key != p_key ? 1 : 0;
    } else {
        (void)p_key;
        return 0;
    }
}

#define VEK_DEFINE_SORTED_MAP_OF_OBJECTS_INSTANCE(p_key, p_token, p_form, p_typeName, p_variableType) \
    template class SortedMapOfObjectsCoreReserved<p_key>;                                             \
    template class SortedMapOfObjects<p_key>;
VEK_OBJECT_MAP_KEY_TABLE(VEK_DEFINE_SORTED_MAP_OF_OBJECTS_INSTANCE)
#undef VEK_DEFINE_SORTED_MAP_OF_OBJECTS_INSTANCE

}  // namespace vek
