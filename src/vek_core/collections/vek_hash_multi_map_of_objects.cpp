#include "vek_core/collections/vek_hash_multi_map_of_objects.h"

#include "vek_common/base/vek_log.h"

namespace vek {

template <typename K>
void HashMultiMapOfObjectsCoreReserved<K>::init_This()
{
    this->m_object->init_Backwards();
}

template <typename K>
void HashMultiMapOfObjectsCoreReserved<K>::release_This()
{
    this->m_object->release_Backwards();
}

VEK_DEFINE_KEYED_PART_COPY_STEP(HashMultiMapOfObjectsCoreReserved, IHashMultiMapOfObjects)

template <typename K>
HashMultiMapOfObjects<K>::HashMultiMapOfObjects()
    : Object(), m_map(), m_hashMultiMapOfObjectsReserved(nullptr), m_walking(0)
{
    m_hashMultiMapOfObjectsReserved = new HashMultiMapOfObjectsCoreReserved<K>(this);
    init_Backwards();
}

template <typename K>
HashMultiMapOfObjects<K>::~HashMultiMapOfObjects()
{
    release_Backwards();
    m_hashMultiMapOfObjectsReserved->destroy();
    m_hashMultiMapOfObjectsReserved = nullptr;
}

VEK_DEFINE_KEYED_OBJECT_COPYING(HashMultiMapOfObjects, IHashMultiMapOfObjects)
VEK_DEFINE_KEYED_OBJECT_IDENTITY(HashMultiMapOfObjects, IHashMultiMapOfObjects, VEK_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID)

template <typename K>
IObject* HashMultiMapOfObjects<K>::clone()
{
    HashMultiMapOfObjects* object = new HashMultiMapOfObjects();
    object->copyFromSameClass(this);
    return object;
}

template <typename K>
void HashMultiMapOfObjects<K>::collectResourceGUIDReferences(bool_t p_recursive,
                                                             HashMultiSet<String, GUID_t>& p_references) const
{
    if (m_walking) {
        return;
    }
    Object::collectResourceGUIDReferences(p_recursive, p_references);
    m_walking = 1;
    for (const typename Storage::Entry* entry = m_map.m_first; entry != nullptr; entry = entry->m_next) {
        for (size_t i = 0; i < entry->m_values.m_size; ++i) {
            if (entry->m_values.m_data[i] != nullptr) {
                entry->m_values.m_data[i]->collectResourceGUIDReferences(p_recursive, p_references);
            }
        }
    }
    m_walking = 0;
}

template <typename K>
void HashMultiMapOfObjects<K>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    if (m_walking) {
        return;
    }
    Object::collectGUIDsWhereAvailable(p_recursive, p_guids);
    m_walking = 1;
    for (const typename Storage::Entry* entry = m_map.m_first; entry != nullptr; entry = entry->m_next) {
        for (size_t i = 0; i < entry->m_values.m_size; ++i) {
            if (entry->m_values.m_data[i] != nullptr) {
                entry->m_values.m_data[i]->collectGUIDsWhereAvailable(p_recursive, p_guids);
            }
        }
    }
    m_walking = 0;
}

template <typename K>
void HashMultiMapOfObjects<K>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    if (m_walking) {
        return;
    }
    Object::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    m_walking = 1;
    for (typename Storage::Entry* entry = m_map.m_first; entry != nullptr; entry = entry->m_next) {
        for (size_t i = 0; i < entry->m_values.m_size; ++i) {
            if (entry->m_values.m_data[i] != nullptr) {
                entry->m_values.m_data[i]->replaceGUIDsWhereAvailable(p_recursive, p_guids);
            }
        }
    }
    m_walking = 0;
}

// The source keeps a reference of this map while the map clears: it may be
// one of the objects this map releases.
template <typename K>
void HashMultiMapOfObjects<K>::copy(const IHashMultiMapOfObjects<K>* p_src, bool_t p_deep)
{
    if (p_src == nullptr) {
        HashMultiMapOfObjects::clear();
        copy_Backwards(nullptr, p_deep);
        return;
    }
    HashMultiMapOfObjects* source = getImplementationOf(p_src);
    if (source == nullptr) {
        VEK_LOG_WARN("Source of the copy is not a %s, nothing copied", getClassName().getData());
        return;
    }
    if (source == this) {
        return;
    }
    source->addRef();
    HashMultiMapOfObjects::clear();
    copy_Backwards(source, p_deep);
    source->release();
}

template <typename K>
typename HashMultiMapOfObjects<K>::iterator HashMultiMapOfObjects<K>::begin()
{
    return m_map.begin();
}

template <typename K>
typename HashMultiMapOfObjects<K>::const_iterator HashMultiMapOfObjects<K>::begin() const
{
    return m_map.begin();
}

template <typename K>
typename HashMultiMapOfObjects<K>::iterator HashMultiMapOfObjects<K>::end()
{
    return m_map.end();
}

template <typename K>
typename HashMultiMapOfObjects<K>::const_iterator HashMultiMapOfObjects<K>::end() const
{
    return m_map.end();
}

template <typename K>
bool_t HashMultiMapOfObjects<K>::isEmpty() const
{
    return m_map.isEmpty();
}

template <typename K>
uint64_t HashMultiMapOfObjects<K>::getCount() const
{
    return m_map.count();
}

template <typename K>
Array<IObject*>* HashMultiMapOfObjects<K>::front()
{
    return m_map.front();
}

template <typename K>
const Array<IObject*>* HashMultiMapOfObjects<K>::front() const
{
    return m_map.front();
}

template <typename K>
Array<IObject*>* HashMultiMapOfObjects<K>::back()
{
    return m_map.back();
}

template <typename K>
const Array<IObject*>* HashMultiMapOfObjects<K>::back() const
{
    return m_map.back();
}

template <typename K>
Array<IObject*>* HashMultiMapOfObjects<K>::pushFront(const K& p_key, IObject* p_object, bool_t* p_existed)
{
    Array<IObject*>* values = m_map.insertFront(p_key, p_object, p_existed);
    if (values != nullptr && p_object != nullptr) {
        p_object->addRef();
    }
    return values;
}

template <typename K>
Array<IObject*>* HashMultiMapOfObjects<K>::pushBack(const K& p_key, IObject* p_object, bool_t* p_existed)
{
    Array<IObject*>* values = m_map.insert(p_key, p_object, p_existed);
    if (values != nullptr && p_object != nullptr) {
        p_object->addRef();
    }
    return values;
}

// The pops and the removals take entries out by entry, not by key: a key
// equal to no key (a NaN) leaves like any other.
template <typename K>
uint64_t HashMultiMapOfObjects<K>::popFront()
{
    return m_map.popFront();
}

template <typename K>
uint64_t HashMultiMapOfObjects<K>::popBack()
{
    return m_map.popBack();
}

template <typename K>
uint64_t HashMultiMapOfObjects<K>::remove(iterator& p_position)
{
    if (p_position.m_map != &m_map) {
        VEK_LOG_WARN("Position belongs to another hash multimap of objects, nothing removed");
        return 0;
    }
    if (p_position.m_entry == nullptr) {
        return 0;
    }
    releaseValues(p_position.m_entry);
    return m_map.remove(p_position);
}

template <typename K>
uint64_t HashMultiMapOfObjects<K>::remove(const K& p_key)
{
    iterator position = m_map.find(p_key);
    if (position.m_entry == nullptr) {
        return 0;
    }
    releaseValues(position.m_entry);
    return m_map.remove(position);
}

// Releases exactly the keys the storage's range removal takes out: from
// p_first through p_last, or through the last key when p_last is not met.
template <typename K>
uint64_t HashMultiMapOfObjects<K>::remove(iterator& p_first, iterator& p_last)
{
    if (p_first.m_map != &m_map || p_last.m_map != &m_map) {
        VEK_LOG_WARN("Position belongs to another hash multimap of objects, nothing removed");
        return 0;
    }
    for (typename Storage::Entry* entry = p_first.m_entry; entry != nullptr; entry = entry->m_next) {
        releaseValues(entry);
        if (entry == p_last.m_entry) {
            break;
        }
    }
    iterator first = p_first;
    iterator last = p_last;
    return m_map.removeRange(first, last);
}

template <typename K>
void HashMultiMapOfObjects<K>::swap(IHashMultiMapOfObjects<K>* p_other)
{
    HashMultiMapOfObjects* other = getImplementationOf(p_other);
    if (other == nullptr) {
        VEK_LOG_WARN("Map to exchange with is not a %s, nothing exchanged", getClassName().getData());
        return;
    }
    if (other != this) {
        m_map.swap(other->m_map);
    }
}

template <typename K>
typename HashMultiMapOfObjects<K>::iterator HashMultiMapOfObjects<K>::find(const K& p_key)
{
    return m_map.find(p_key);
}

template <typename K>
typename HashMultiMapOfObjects<K>::const_iterator HashMultiMapOfObjects<K>::find(const K& p_key) const
{
    return m_map.find(p_key);
}

template <typename K>
uint64_t HashMultiMapOfObjects<K>::countOf(const K& p_key) const
{
    return m_map.count(p_key);
}

template <typename K>
HashMultiMapOfObjectsReserved<K>* HashMultiMapOfObjects<K>::getReserved()
{
    return m_hashMultiMapOfObjectsReserved;
}

template <typename K>
void HashMultiMapOfObjects<K>::init_Backwards()
{
}

template <typename K>
void HashMultiMapOfObjects<K>::release_Backwards()
{
    for (typename Storage::Entry* entry = m_map.m_first; entry != nullptr; entry = entry->m_next) {
        releaseValues(entry);
    }
    m_map.clear();
}

template <typename K>
void HashMultiMapOfObjects<K>::copy_Backwards(const IHashMultiMapOfObjects<K>* p_src, bool_t p_deep)
{
    VEK_ASSERT(p_src != NULL);
    // From itself the walk would append to the arrays it reads.
    if (getImplementationOf(p_src) == this) {
        return;
    }
    Object::copy_This(Object::getObjectOf(p_src));
    for (const_iterator it = p_src->begin(); it != p_src->end(); ++it) {
        const Array<IObject*>& values = it->m_values;
        for (size_t i = 0; i < values.m_size; ++i) {
            IObject* object = values.m_data[i];
            if (object != nullptr) {
                object = p_deep ? object->clone() : object->addRef();
            }
            m_map.insert(it->m_key, object);
        }
    }
}

template <typename K>
HashMultiMapOfObjects<K>* HashMultiMapOfObjects<K>::getImplementationOf(const IObject* p_object)
{
    const Object* object = Object::getObjectOf(p_object);
    return const_cast<HashMultiMapOfObjects*>(dynamic_cast<const HashMultiMapOfObjects*>(object));
}

template <typename K>
void HashMultiMapOfObjects<K>::releaseValues(typename Storage::Entry* p_entry)
{
    for (size_t i = 0; i < p_entry->m_values.m_size; ++i) {
        if (p_entry->m_values.m_data[i] != nullptr) {
            p_entry->m_values.m_data[i]->release();
        }
    }
}

#define VEK_DEFINE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE(p_key, p_token, p_form, p_typeName, p_variableType) \
    template class HashMultiMapOfObjectsCoreReserved<p_key>;                                              \
    template class HashMultiMapOfObjects<p_key>;
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DEFINE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE)
#undef VEK_DEFINE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE

}  // namespace vek
