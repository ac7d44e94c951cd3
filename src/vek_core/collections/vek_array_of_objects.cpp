#include "vek_core/collections/vek_array_of_objects.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

namespace {

// How far past the end replace may store an object.
constexpr uint64_t kMaximumGrowthPastEnd = 0x1000000;

const String& arrayObjectsField()
{
    static const String s_name("objects");
    return s_name;
}

}  // namespace

ArrayOfObjects::ArrayOfObjects() : Object(), m_array(), m_arrayOfObjectsReserved(nullptr)
{
    m_arrayOfObjectsReserved = new ArrayOfObjectsCoreReserved(this);
    init_Backwards();
}

ArrayOfObjects::~ArrayOfObjects()
{
    release_Backwards();
    m_arrayOfObjectsReserved->destroy();
    m_arrayOfObjectsReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(ArrayOfObjects, Object, IArrayOfObjects, VEK_ARRAY_OF_OBJECTS_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(ArrayOfObjects, Object)
VEK_DEFINE_OBJECT_SERIALIZING(ArrayOfObjects)

// A source that is not an ArrayOfObjects (nor a wrapper of one) changes nothing.
void ArrayOfObjects::copyFromSameClass(const IObject* p_src)
{
    const ArrayOfObjects* source = dynamic_cast<const ArrayOfObjects*>(Object::getObjectOf(p_src));
    if (source == nullptr) {
        VEK_LOG_WARN("Unable to copy from an object of class %s: not an ArrayOfObjects",
                     p_src != nullptr ? p_src->getClassName().getData() : "NULL");
        return;
    }
    copy(source, 1);
}

IObject* ArrayOfObjects::clone()
{
    ArrayOfObjects* object = new ArrayOfObjects();
    object->copy(this, 1);
    return object;
}

void ArrayOfObjects::collectResourceGUIDReferences(bool_t p_recursive,
                                                   HashMultiSet<String, GUID_t>& p_references) const
{
    Object::collectResourceGUIDReferences(p_recursive, p_references);
    for (uint64_t index = 0; index < m_array.m_size; ++index) {
        if (m_array.m_data[index] != nullptr) {
            m_array.m_data[index]->collectResourceGUIDReferences(p_recursive, p_references);
        }
    }
}

void ArrayOfObjects::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Object::collectGUIDsWhereAvailable(p_recursive, p_guids);
    for (uint64_t index = 0; index < m_array.m_size; ++index) {
        if (m_array.m_data[index] != nullptr) {
            m_array.m_data[index]->collectGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
}

void ArrayOfObjects::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Object::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    for (uint64_t index = 0; index < m_array.m_size; ++index) {
        if (m_array.m_data[index] != nullptr) {
            m_array.m_data[index]->replaceGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
}

// The source is held while this array is cleared: it may be one of the
// entries, kept alive by this array alone.
void ArrayOfObjects::copy(const IArrayOfObjects* p_src, bool_t p_deep)
{
    if (p_src == nullptr) {
        copy_Backwards(p_src, p_deep);
        return;
    }
    if (Object::getObjectOf(p_src) == this) {
        return;
    }
    IObject* source = const_cast<IArrayOfObjects*>(p_src)->addRef();
    clear();
    copy_Backwards(p_src, p_deep);
    source->release();
}

// The new object's reference is taken before the old entry goes, so storing
// the entry already there keeps it alive. A trimmed entry is released once
// the array is consistent again.
void ArrayOfObjects::replace(uint32_t p_position, IObject* p_object)
{
    const uint64_t size = m_array.getSize();
    if (p_position < size) {
        IObject* previous = m_array.m_data[p_position];
        if (static_cast<uint64_t>(p_position) + 1 == size && p_object == nullptr) {
            uint64_t end = p_position;
            while (end > 0 && m_array.m_data[end - 1] == nullptr) {
                --end;
            }
            if (end == 0) {
                m_array.clear();
            } else {
                m_array.resize(end);
            }
        } else {
            if (p_object != nullptr) {
                p_object->addRef();
            }
            m_array.m_data[p_position] = p_object;
        }
        if (previous != nullptr) {
            previous->release();
        }
        return;
    }
    if (p_object == nullptr) {
        return;
    }
    if (p_position - size > kMaximumGrowthPastEnd) {
        VEK_LOG_WARN("The array (size: %llu) is going to be too large after insertion in position %u",
                     static_cast<unsigned long long>(size), p_position);
        return;
    }
    if (!m_array.resize(static_cast<uint64_t>(p_position) + 1)) {
        return;
    }
    for (uint64_t index = size; index < p_position; ++index) {
        m_array.m_data[index] = nullptr;
    }
    m_array.m_data[p_position] = p_object->addRef();
}

IObject* ArrayOfObjects::get(uint32_t p_index) const
{
    return p_index < m_array.m_size && m_array.m_data != nullptr ? m_array.m_data[p_index] : nullptr;
}

// Flattened, so that the append is inlined and the value is not passed on
// by address.
[[gnu::flatten]] void ArrayOfObjects::pushBack(IObject* p_object)
{
    if (p_object != nullptr) {
        p_object->addRef();
    }
    m_array.pushBack(p_object);
}

void ArrayOfObjects::popBack(IObject** p_out, uint64_t p_count)
{
    if (p_count == 0 || m_array.getSize() == 0) {
        return;
    }
    m_array.popBack(p_out, p_count);
}

IObject** ArrayOfObjects::getData()
{
    return m_array.getData();
}

uint64_t ArrayOfObjects::getSize() const
{
    return m_array.getSize();
}

uint64_t ArrayOfObjects::getCapacity() const
{
    return m_array.getCapacity();
}

ArrayOfObjectsReserved* ArrayOfObjects::getReserved()
{
    return m_arrayOfObjectsReserved;
}

void ArrayOfObjects::init_Backwards() {}

// The storage is taken out first and the defaults restored: what the
// released entries do on their way out meets an empty array.
void ArrayOfObjects::release_Backwards()
{
    Allocator* allocator = m_array.m_allocator;
    IObject** data = nullptr;
    size_t size = 0;
    m_array.detach(data, size);
    for (size_t index = 0; index < size; ++index) {
        if (data[index] != nullptr) {
            data[index]->release();
        }
    }
    if (data != nullptr) {
        vek_freeWithAllocator(allocator, data);
    }
}

// The entries are read by index from the source's storage, whose size is
// taken first: a source that is this array appends its entries once.
void ArrayOfObjects::copy_Backwards(const IArrayOfObjects* p_src, bool_t p_deep)
{
    VEK_ASSERT(p_src != NULL);
    const ArrayOfObjects* source = dynamic_cast<const ArrayOfObjects*>(Object::getObjectOf(p_src));
    if (source == nullptr) {
        VEK_LOG_WARN("Unable to copy from an array of class %s: not an ArrayOfObjects",
                     p_src->getClassName().getData());
        return;
    }
    Object::copy_This(source);
    const uint64_t count = source->m_array.getSize();
    for (uint64_t index = 0; index < count; ++index) {
        IObject* entry = source->m_array.m_data[index];
        if (entry != nullptr) {
            entry = p_deep ? entry->clone() : entry->addRef();
        }
        m_array.pushBack(entry);
    }
}

// An "objects" field that is absent or empty leaves the array empty. On a
// failure the entries read so far are released and the array stays empty.
bool_t ArrayOfObjects::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Object::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    static const String s_noDefaultClass;
    bool_t exists = 0;
    uint32_t count = 0;
    IObject** objects = nullptr;
    const bool_t read =
        p_deserializer->readMultipleObjects<IObject>(arrayObjectsField(), exists, &count, &objects, s_noDefaultClass);
    if (read && exists && objects != nullptr) {
        m_array.pushBack(objects, count);
    } else if (objects != nullptr) {
        for (uint32_t index = 0; index < count; ++index) {
            if (objects[index] != nullptr) {
                objects[index]->release();
            }
        }
    }
    vek_freeMemory(objects);
    return read;
}

// The entry count is stored in 32 bits: a larger array is refused rather
// than stored cut short.
bool_t ArrayOfObjects::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                 bool_t& p_hasObjectMembers)
{
    if (!Object::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (m_array.getSize() > UINT32_MAX) {
        VEK_LOG_WARN("The array (size: %llu) has too many entries to be stored",
                     static_cast<unsigned long long>(m_array.getSize()));
        return 0;
    }
    const uint32_t count = static_cast<uint32_t>(m_array.getSize());
    if (p_header) {
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderMultipleObjects(arrayObjectsField(), count, m_array.m_data, p_hasObjectMembers);
    }
    if (p_firstPass) {
        return 1;
    }
    return p_serializer->writeMultipleObjects(arrayObjectsField(), count, m_array.m_data);
}

}  // namespace vek
