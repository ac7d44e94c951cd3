#include "vek_core/collections/vek_list_of_objects.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

namespace {

const String& listObjectsField()
{
    static const String s_name("objects");
    return s_name;
}

// The range removal's warning names List<IObject*>::remove(iterator&), the
// same text whichever compiler built it (gcc's spelling).
const char* const s_listRemoveSignature =
    "void vek::List<T>::remove(vek::List<T>::iterator&) [with T = vek::IObject*]";

}  // namespace

void ListOfObjectsCoreReserved::addChangeSignal(ObjectChangeSignal* p_signal)
{
    m_object->m_changeSignals.add(p_signal);
}

void ListOfObjectsCoreReserved::removeChangeSignal(ObjectChangeSignal* p_signal)
{
    m_object->m_changeSignals.remove(p_signal);
}

ListOfObjects::ListOfObjects() : Object(), m_list(), m_changeSignals(), m_listOfObjectsReserved(nullptr)
{
    m_listOfObjectsReserved = new ListOfObjectsCoreReserved(this);
    init_Backwards();
}

ListOfObjects::~ListOfObjects()
{
    release_Backwards();
    m_listOfObjectsReserved->destroy();
    m_listOfObjectsReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(ListOfObjects, Object, IListOfObjects, VEK_LIST_OF_OBJECTS_CLASS_GUID)
VEK_DEFINE_OBJECT_SERIALIZING(ListOfObjects)

void ListOfObjects::clear()
{
    setChanged(1);
    release_Backwards();
    Object::clear();
    init_Backwards();
}

void ListOfObjects::init_Backwards() {}

// The nodes are taken out first: what the released values do on their way
// out meets an empty list.
void ListOfObjects::release_Backwards()
{
    List<IObject*> values;
    values.swap(m_list);
    for (List<IObject*>::iterator it = values.begin(); it != values.end(); ++it) {
        if (*it != nullptr) {
            (*it)->release();
        }
    }
}

// A source that is not a ListOfObjects (nor a wrapper of one) changes nothing.
void ListOfObjects::copyFromSameClass(const IObject* p_src)
{
    const ListOfObjects* source = dynamic_cast<const ListOfObjects*>(Object::getObjectOf(p_src));
    if (source == nullptr) {
        VEK_LOG_WARN("Unable to copy from an object of class %s: not a ListOfObjects",
                     p_src != nullptr ? p_src->getClassName().getData() : "NULL");
        return;
    }
    copy(source, 1);
}

IObject* ListOfObjects::clone()
{
    ListOfObjects* object = new ListOfObjects();
    object->copy(this, 1);
    return object;
}

void ListOfObjects::collectResourceGUIDReferences(bool_t p_recursive,
                                                  HashMultiSet<String, GUID_t>& p_references) const
{
    Object::collectResourceGUIDReferences(p_recursive, p_references);
    for (const_iterator it = m_list.begin(); it != m_list.end(); ++it) {
        if (*it != nullptr) {
            (*it)->collectResourceGUIDReferences(p_recursive, p_references);
        }
    }
}

void ListOfObjects::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Object::collectGUIDsWhereAvailable(p_recursive, p_guids);
    for (const_iterator it = m_list.begin(); it != m_list.end(); ++it) {
        if (*it != nullptr) {
            (*it)->collectGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
}

void ListOfObjects::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Object::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    for (iterator it = m_list.begin(); it != m_list.end(); ++it) {
        if (*it != nullptr) {
            (*it)->replaceGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
}

void ListOfObjects::setChanged(bool_t p_changed)
{
    Object::setChanged(p_changed);
    if (p_changed) {
        m_changeSignals.raise();
    }
}

// The source is held while this list is cleared: it may be one of the
// values, kept alive by this list alone.
void ListOfObjects::copy(const IListOfObjects* p_src, bool_t p_deep)
{
    if (p_src == nullptr) {
        copy_Backwards(p_src, p_deep);
        return;
    }
    if (Object::getObjectOf(p_src) == this) {
        return;
    }
    IObject* source = const_cast<IListOfObjects*>(p_src)->addRef();
    clear();
    copy_Backwards(p_src, p_deep);
    source->release();
}

IListOfObjects::iterator ListOfObjects::begin()
{
    return m_list.begin();
}

IListOfObjects::const_iterator ListOfObjects::begin() const
{
    return m_list.begin();
}

IListOfObjects::iterator ListOfObjects::end()
{
    return m_list.end();
}

IListOfObjects::const_iterator ListOfObjects::end() const
{
    return m_list.end();
}

bool_t ListOfObjects::isEmpty() const
{
    return m_list.isEmpty();
}

uint64_t ListOfObjects::getCount() const
{
    return m_list.getSize();
}

IObject* ListOfObjects::front()
{
    return m_list.isEmpty() ? nullptr : m_list.front();
}

IObject* ListOfObjects::front() const
{
    return m_list.isEmpty() ? nullptr : m_list.front();
}

IObject* ListOfObjects::back()
{
    return m_list.isEmpty() ? nullptr : m_list.back();
}

IObject* ListOfObjects::back() const
{
    return m_list.isEmpty() ? nullptr : m_list.back();
}

bool_t ListOfObjects::pushFront(IObject* p_value)
{
    setChanged(1);
    if (p_value != nullptr) {
        p_value->addRef();
    }
    m_list.pushFront(p_value);
    return 1;
}

void ListOfObjects::popFront()
{
    setChanged(1);
    m_list.popFront();
}

bool_t ListOfObjects::pushBack(IObject* p_value)
{
    setChanged(1);
    if (p_value != nullptr) {
        p_value->addRef();
    }
    m_list.pushBack(p_value);
    return 1;
}

void ListOfObjects::popBack()
{
    setChanged(1);
    m_list.popBack();
}

// The node to insert before is found from the position's node alone: an end
// position taken before the list last changed still appends.
void ListOfObjects::insert(const iterator& p_position, bool_t p_after, IObject* p_value)
{
    if (!isOwnPosition(p_position)) {
        return;
    }
    setChanged(1);
    if (p_value != nullptr) {
        p_value->addRef();
    }
    List<IObject*>::Node* successor = p_position.m_node;
    if (p_after && successor != nullptr) {
        successor = successor->m_next;
    }
    if (successor == nullptr) {
        m_list.pushBack(p_value);
        return;
    }
    m_list.insertAtPosition(iterator(&m_list, successor, successor->m_prev), 0, p_value);
}

// The node is unlinked before its value is released.
void ListOfObjects::remove(iterator& p_position)
{
    if (!isOwnPosition(p_position)) {
        return;
    }
    setChanged(1);
    IObject* value = p_position.m_node != nullptr ? p_position.m_node->m_value : nullptr;
    m_list.remove(p_position);
    if (value != nullptr) {
        value->release();
    }
}

// The walk ends at p_last's node or at the end of the list, whichever comes
// first, so a p_last that does not follow p_first removes the rest. Reaching
// the end warns once, also when the range emptied the list (where the
// template's remove is silent); the line carries that remove's signature.
void ListOfObjects::remove(iterator& p_first, iterator& p_last)
{
    if (!isOwnPosition(p_first) || !isOwnPosition(p_last)) {
        return;
    }
    setChanged(1);
    iterator position = p_first;
    while (position.m_node != nullptr) {
        iterator next = position;
        ++next;
        const bool_t last = position.m_node == p_last.m_node;
        IObject* value = position.m_node->m_value;
        m_list.remove(position);
        if (value != nullptr) {
            value->release();
        }
        if (last) {
            return;
        }
        position = next;
    }
    vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, s_listRemoveSignature, "Unable to remove NULL entry from the list");
}

void ListOfObjects::swap(IListOfObjects* p_other)
{
    ListOfObjects* other =
        p_other != nullptr ? dynamic_cast<ListOfObjects*>(const_cast<Object*>(Object::getObjectOf(p_other))) : nullptr;
    if (other == nullptr) {
        VEK_LOG_WARN("Unable to swap with an object of class %s: not a ListOfObjects",
                     p_other != nullptr ? p_other->getClassName().getData() : "NULL");
        return;
    }
    setChanged(1);
    other->setChanged(1);
    m_list.swap(other->m_list);
}

IListOfObjects::iterator ListOfObjects::find(IObject* p_value)
{
    iterator it = m_list.begin();
    while (it != m_list.end() && *it != p_value) {
        ++it;
    }
    return it;
}

IListOfObjects::const_iterator ListOfObjects::find(IObject* p_value) const
{
    const_iterator it = m_list.begin();
    while (it != m_list.end() && *it != p_value) {
        ++it;
    }
    return it;
}

uint64_t ListOfObjects::countOf(IObject* p_value) const
{
    uint64_t count = 0;
    for (const_iterator it = m_list.begin(); it != m_list.end(); ++it) {
        count += *it == p_value ? 1 : 0;
    }
    return count;
}

ListOfObjectsCoreReserved* ListOfObjects::getReserved()
{
    return m_listOfObjectsReserved;
}

// The source's values are counted first: a source that is this list
// appends its values once.
void ListOfObjects::copy_Backwards(const IListOfObjects* p_src, bool_t p_deep)
{
    VEK_ASSERT(p_src != NULL);
    const ListOfObjects* source = dynamic_cast<const ListOfObjects*>(Object::getObjectOf(p_src));
    if (source == nullptr) {
        VEK_LOG_WARN("Unable to copy from a list of class %s: not a ListOfObjects", p_src->getClassName().getData());
        return;
    }
    Object::copy_This(source);
    uint64_t count = source->m_list.getSize();
    for (const_iterator it = source->m_list.begin(); count > 0; ++it, --count) {
        IObject* value = *it;
        if (value != nullptr) {
            value = p_deep ? value->clone() : value->addRef();
        }
        m_list.pushBack(value);
    }
}

// An "objects" field that is absent or empty leaves the list empty. On a
// failure the values read so far are released and the list stays empty.
bool_t ListOfObjects::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Object::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    static const String s_noDefaultClass;
    bool_t exists = 0;
    uint32_t count = 0;
    IObject** objects = nullptr;
    const bool_t read =
        p_deserializer->readMultipleObjects<IObject>(listObjectsField(), exists, &count, &objects, s_noDefaultClass);
    for (uint32_t index = 0; objects != nullptr && index < count; ++index) {
        if (read && exists) {
            m_list.pushBack(objects[index]);
        } else if (objects[index] != nullptr) {
            objects[index]->release();
        }
    }
    vek_freeMemory(objects);
    return read;
}

// The values are written from an array of their pointers, head to tail; its
// count is stored in 32 bits, so a longer list is refused rather than
// stored cut short.
bool_t ListOfObjects::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                bool_t& p_hasObjectMembers)
{
    if (!Object::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (!p_header && p_firstPass) {
        return 1;
    }
    Array<IObject*> values;
    for (iterator it = m_list.begin(); it != m_list.end(); ++it) {
        values.pushBack(*it);
    }
    if (values.getSize() > UINT32_MAX) {
        VEK_LOG_WARN("The list (count: %llu) has too many values to be stored",
                     static_cast<unsigned long long>(values.getSize()));
        return 0;
    }
    const uint32_t count = static_cast<uint32_t>(values.getSize());
    if (p_header) {
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderMultipleObjects(listObjectsField(), count, values.getData(),
                                                        p_hasObjectMembers);
    }
    return p_serializer->writeMultipleObjects(listObjectsField(), count, values.getData());
}

bool_t ListOfObjects::isOwnPosition(const iterator& p_position) const
{
    if (p_position.m_list == &m_list) {
        return 1;
    }
    VEK_LOG_WARN("The position does not belong to this list, nothing changes");
    return 0;
}

}  // namespace vek
