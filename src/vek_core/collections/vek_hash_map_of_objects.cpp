#include "vek_core/collections/vek_hash_map_of_objects.h"

#include "vek_common/base/vek_log.h"

namespace vek {

template <typename K>
void HashMapOfObjectsCoreReserved<K>::init_This()
{
    this->m_object->init_Backwards();
}

template <typename K>
void HashMapOfObjectsCoreReserved<K>::release_This()
{
    this->m_object->release_Backwards();
}

VEK_DEFINE_KEYED_PART_COPY_STEP(HashMapOfObjectsCoreReserved, IHashMapOfObjects)

template <typename K>
void HashMapOfObjectsCoreReserved<K>::addChangeSignal(ObjectChangeSignal* p_signal)
{
    this->m_object->m_changeSignals.add(p_signal);
}

template <typename K>
void HashMapOfObjectsCoreReserved<K>::removeChangeSignal(ObjectChangeSignal* p_signal)
{
    this->m_object->m_changeSignals.remove(p_signal);
}

template <typename K>
HashMapOfObjects<K>::HashMapOfObjects()
    : Object(), m_map(), m_changeSignals(), m_hashMapOfObjectsReserved(nullptr), m_walking(0)
{
    m_hashMapOfObjectsReserved = new HashMapOfObjectsCoreReserved<K>(this);
    init_Backwards();
}

template <typename K>
HashMapOfObjects<K>::~HashMapOfObjects()
{
    release_Backwards();
    m_hashMapOfObjectsReserved->destroy();
    m_hashMapOfObjectsReserved = nullptr;
}

VEK_DEFINE_KEYED_OBJECT_COPYING(HashMapOfObjects, IHashMapOfObjects)
VEK_DEFINE_KEYED_OBJECT_IDENTITY(HashMapOfObjects, IHashMapOfObjects, VEK_HASH_MAP_OF_OBJECTS_CLASS_GUID)

template <typename K>
IObject* HashMapOfObjects<K>::clone()
{
    HashMapOfObjects* object = new HashMapOfObjects();
    object->copyFromSameClass(this);
    return object;
}

template <typename K>
void HashMapOfObjects<K>::collectResourceGUIDReferences(bool_t p_recursive,
                                                        HashMultiSet<String, GUID_t>& p_references) const
{
    if (m_walking) {
        return;
    }
    Object::collectResourceGUIDReferences(p_recursive, p_references);
    m_walking = 1;
    for (const typename Storage::Entry* entry = m_map.m_first; entry != nullptr; entry = entry->m_next) {
        if (entry->m_second != nullptr) {
            entry->m_second->collectResourceGUIDReferences(p_recursive, p_references);
        }
    }
    m_walking = 0;
}

template <typename K>
void HashMapOfObjects<K>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    if (m_walking) {
        return;
    }
    Object::collectGUIDsWhereAvailable(p_recursive, p_guids);
    m_walking = 1;
    for (const typename Storage::Entry* entry = m_map.m_first; entry != nullptr; entry = entry->m_next) {
        if (entry->m_second != nullptr) {
            entry->m_second->collectGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
    m_walking = 0;
}

template <typename K>
void HashMapOfObjects<K>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    if (m_walking) {
        return;
    }
    Object::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    m_walking = 1;
    for (typename Storage::Entry* entry = m_map.m_first; entry != nullptr; entry = entry->m_next) {
        if (entry->m_second != nullptr) {
            entry->m_second->replaceGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
    m_walking = 0;
}

// The source keeps a reference of this map while the map clears: it may be
// one of the objects this map releases.
template <typename K>
void HashMapOfObjects<K>::copy(const IHashMapOfObjects<K>* p_src, bool_t p_deep)
{
    if (p_src == nullptr) {
        HashMapOfObjects::clear();
        copy_Backwards(nullptr, p_deep);
        return;
    }
    HashMapOfObjects* source = getImplementationOf(p_src);
    if (source == nullptr) {
        VEK_LOG_WARN("Source of the copy is not a %s, nothing copied", getClassName().getData());
        return;
    }
    if (source == this) {
        return;
    }
    source->addRef();
    HashMapOfObjects::clear();
    copy_Backwards(source, p_deep);
    source->release();
}

template <typename K>
typename HashMapOfObjects<K>::iterator HashMapOfObjects<K>::begin()
{
    return m_map.begin();
}

template <typename K>
typename HashMapOfObjects<K>::const_iterator HashMapOfObjects<K>::begin() const
{
    return m_map.begin();
}

template <typename K>
typename HashMapOfObjects<K>::iterator HashMapOfObjects<K>::end()
{
    return m_map.end();
}

template <typename K>
typename HashMapOfObjects<K>::const_iterator HashMapOfObjects<K>::end() const
{
    return m_map.end();
}

template <typename K>
bool_t HashMapOfObjects<K>::isEmpty() const
{
    return m_map.isEmpty();
}

template <typename K>
uint64_t HashMapOfObjects<K>::getCount() const
{
    return m_map.getSize();
}

template <typename K>
IObject* HashMapOfObjects<K>::front()
{
    return m_map.isEmpty() ? nullptr : m_map.front();
}

template <typename K>
IObject* HashMapOfObjects<K>::front() const
{
    return m_map.isEmpty() ? nullptr : m_map.front();
}

template <typename K>
IObject* HashMapOfObjects<K>::back()
{
    return m_map.isEmpty() ? nullptr : m_map.back();
}

template <typename K>
IObject* HashMapOfObjects<K>::back() const
{
    return m_map.isEmpty() ? nullptr : m_map.back();
}

template <typename K>
bool_t HashMapOfObjects<K>::pushFront(const K& p_key, IObject* p_object, IObject** p_existing)
{
    IObject** stored = nullptr;
    if (!m_map.insertFront(p_key, p_object, &stored)) {
        if (p_existing != nullptr && stored != nullptr) {
            *p_existing = *stored;
        }
        return 0;
    }
    if (p_object != nullptr) {
        p_object->addRef();
    }
    m_changeSignals.raise();
    return 1;
}

template <typename K>
bool_t HashMapOfObjects<K>::pushBack(const K& p_key, IObject* p_object, IObject** p_existing)
{
    IObject** stored = nullptr;
    if (!m_map.insert(p_key, p_object, &stored)) {
        if (p_existing != nullptr && stored != nullptr) {
            *p_existing = *stored;
        }
        return 0;
    }
    if (p_object != nullptr) {
        p_object->addRef();
    }
    m_changeSignals.raise();
    return 1;
}

// A position of another map adds nothing (the storage warns) and writes no
// p_existing.
template <typename K>
bool_t HashMapOfObjects<K>::insert(const K& p_key, const iterator& p_position, bool_t p_after, IObject* p_object,
                                   IObject** p_existing)
{
    IObject** stored = nullptr;
    if (!m_map.insertAtPosition(p_key, p_position, p_after, p_object, &stored)) {
        if (p_existing != nullptr && stored != nullptr) {
            *p_existing = *stored;
        }
        return 0;
    }
    if (p_object != nullptr) {
        p_object->addRef();
    }
    m_changeSignals.raise();
    return 1;
}

// The pops remove by position, not by key: an entry whose key equals no key
// (a NaN) leaves like any other.
template <typename K>
bool_t HashMapOfObjects<K>::popFront()
{
    m_changeSignals.raise();
    if (m_map.isEmpty()) {
        return 0;
    }
    m_map.popFront();
    return 1;
}

template <typename K>
bool_t HashMapOfObjects<K>::popBack()
{
    m_changeSignals.raise();
    if (m_map.isEmpty()) {
        return 0;
    }
    m_map.popBack();
    return 1;
}

template <typename K>
bool_t HashMapOfObjects<K>::remove(iterator& p_position)
{
    if (p_position.m_map != &m_map) {
        VEK_LOG_WARN("Position belongs to another hash map of objects, nothing removed");
        return 0;
    }
    if (p_position.m_entry == nullptr) {
        return 0;
    }
    if (p_position.m_entry->m_second != nullptr) {
        p_position.m_entry->m_second->release();
    }
    m_changeSignals.raise();
    m_map.remove(p_position);
    return 1;
}

template <typename K>
bool_t HashMapOfObjects<K>::remove(const K& p_key)
{
    iterator position = m_map.find(p_key);
    if (position.m_entry == nullptr) {
        return 0;
    }
    if (position.m_entry->m_second != nullptr) {
        position.m_entry->m_second->release();
    }
    m_changeSignals.raise();
    m_map.remove(position);
    return 1;
}

// Releases exactly the entries the storage's range removal takes out: from
// p_first through p_last, or through the last entry when p_last is not met.
template <typename K>
bool_t HashMapOfObjects<K>::remove(iterator& p_first, iterator& p_last)
{
    if (p_first.m_map != &m_map || p_last.m_map != &m_map) {
        VEK_LOG_WARN("Position belongs to another hash map of objects, nothing removed");
        return 0;
    }
    bool_t lastRemoved = 0;
    for (typename Storage::Entry* entry = p_first.m_entry; entry != nullptr; entry = entry->m_next) {
        if (entry->m_second != nullptr) {
            entry->m_second->release();
        }
        if (entry == p_last.m_entry) {
            lastRemoved = 1;
            break;
        }
    }
    m_changeSignals.raise();
    m_map.remove(p_first, p_last);
    return lastRemoved;
}

template <typename K>
void HashMapOfObjects<K>::swap(IHashMapOfObjects<K>* p_other)
{
    HashMapOfObjects* other = getImplementationOf(p_other);
    if (other == nullptr) {
        VEK_LOG_WARN("Map to exchange with is not a %s, nothing exchanged", getClassName().getData());
        return;
    }
    m_changeSignals.raise();
    other->m_changeSignals.raise();
    m_map.swap(other->m_map);
}

template <typename K>
typename HashMapOfObjects<K>::iterator HashMapOfObjects<K>::find(const K& p_key)
{
    return m_map.find(p_key);
}

template <typename K>
typename HashMapOfObjects<K>::const_iterator HashMapOfObjects<K>::find(const K& p_key) const
{
    return m_map.find(p_key);
}

template <typename K>
bool_t HashMapOfObjects<K>::contains(const K& p_key) const
{
    return m_map.contains(p_key);
}

template <typename K>
HashMapOfObjectsReserved<K>* HashMapOfObjects<K>::getReserved()
{
    return m_hashMapOfObjectsReserved;
}

template <typename K>
void HashMapOfObjects<K>::init_Backwards()
{
}

template <typename K>
void HashMapOfObjects<K>::release_Backwards()
{
    m_changeSignals.raise();
    for (typename Storage::Entry* entry = m_map.m_first; entry != nullptr; entry = entry->m_next) {
        if (entry->m_second != nullptr) {
            entry->m_second->release();
        }
    }
    m_map.clear();
}

template <typename K>
void HashMapOfObjects<K>::copy_Backwards(const IHashMapOfObjects<K>* p_src, bool_t p_deep)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(Object::getObjectOf(p_src));
    for (const_iterator it = p_src->begin(); it != p_src->end(); ++it) {
        IObject* object = it->m_second;
        if (object != nullptr) {
            object = p_deep ? object->clone() : object->addRef();
        }
        if (!m_map.insert(it->m_first, object) && object != nullptr) {
            object->release();
        }
    }
}

template <typename K>
HashMapOfObjects<K>* HashMapOfObjects<K>::getImplementationOf(const IObject* p_object)
{
    const Object* object = Object::getObjectOf(p_object);
    return const_cast<HashMapOfObjects*>(dynamic_cast<const HashMapOfObjects*>(object));
}

#define VEK_DEFINE_HASH_MAP_OF_OBJECTS_INSTANCE(p_key, p_token, p_form, p_typeName, p_variableType) \
    template class HashMapOfObjectsCoreReserved<p_key>;                                             \
    template class HashMapOfObjects<p_key>;
VEK_OBJECT_MAP_KEY_TABLE(VEK_DEFINE_HASH_MAP_OF_OBJECTS_INSTANCE)
#undef VEK_DEFINE_HASH_MAP_OF_OBJECTS_INSTANCE

}  // namespace vek
