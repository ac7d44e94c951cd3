/*
 * Keeps a resources pack's two stores, a map of categories by name and a table of digests by GUID,
 * and carries both through copying, reading and writing. The map is created on demand and dropped
 * again when removal or reading leaves it empty, so its pointer has to be tested for null before
 * use. Reading and copying assign the map pointer without releasing an old one, so they rely on
 * the pack having been cleared before. Writing turns the map into a plain list, and reading
 * rebuilds the keys from the names of the categories and the GUIDs of the records.
 */
#include "vek_core/resources/vek_resources_pack.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/serialization/vek_record_array_serialization.h"

namespace vek {

namespace {

const String& fieldCategories()
{
    static const String s_name("categories");
    return s_name;
}
const String& fieldGUIDToDigestMap()
{
    static const String s_name("guidToDigestMap");
    return s_name;
}
const String& listClassName()
{
    static const String s_name("ListOfObjects");
    return s_name;
}

// The table as an array of records, in its order.
void digestRecords(const GUIDToDigestMap& p_map, Array<GUIDDigestPair>& p_records)
{
    p_records.resize(p_map.getSize());
    size_t index = 0;
    for (const GUIDToDigestMap::HashMapEntry* entry = p_map.m_first; entry != nullptr; entry = entry->m_next) {
        // Only the pair goes out, not the key it is stored under: reading takes the key from the
        // pair's m_guid, so an entry must be keyed by the GUID in its own pair to come back
        // unchanged.
        p_records.getData()[index++] = entry->m_second;
    }
}

}  // namespace

ResourcesPack::ResourcesPack() : Object(), m_categories(nullptr), m_guidToDigestMap(), m_resourcesPackReserved(nullptr)
{
    m_resourcesPackReserved = new ResourcesPackCoreReserved(this);
    init_Backwards();
}

ResourcesPack::~ResourcesPack()
{
    release_Backwards();
    m_resourcesPackReserved->destroy();
    m_resourcesPackReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(ResourcesPack, Object, IResourcesPack, VEK_RESOURCES_PACK_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(ResourcesPack, Object)
VEK_DEFINE_OBJECT_COPYING(ResourcesPack)
VEK_DEFINE_OBJECT_SERIALIZING(ResourcesPack)

IResourcesCategory* ResourcesPack::categoryOf(IObject* p_object)
{
    VEK_ASSERT(p_object != NULL);
    VEK_ASSERT(p_object->findClassGUID(IResourcesCategory::getClassGUIDStatic()));
    // The direct cast serves an object that derives from the interface itself; queryInterface is
    // for one that reports the class GUID but whose C++ type does not lead to the interface. The
    // asserts make a foreign object an error here, so a caller with unchecked input tests
    // findClassGUID first.
    IResourcesCategory* category = dynamic_cast<IResourcesCategory*>(p_object);
    if (category == nullptr) {
        category = dynamic_cast<IResourcesCategory*>(p_object->queryInterface(IResourcesCategory::getClassGUIDStatic()));
    }
    VEK_ASSERT(category != NULL);
    return category;
}

IResource* ResourcesPack::resourceOf(IObject* p_object)
{
    VEK_ASSERT(p_object != NULL);
    VEK_ASSERT(p_object->findClassGUID(IResource::getClassGUIDStatic()));
    IResource* resource = dynamic_cast<IResource*>(p_object);
    if (resource == nullptr) {
        resource = dynamic_cast<IResource*>(p_object->queryInterface(IResource::getClassGUIDStatic()));
    }
    VEK_ASSERT(resource != NULL);
    return resource;
}

void ResourcesPack::init_Backwards()
{
    m_categories = nullptr;
}

void ResourcesPack::release_Backwards()
{
    // Gives up this pack's own reference; a caller that took one through getCategories keeps the
    // map alive. The null makes a second call skip the release.
    if (m_categories != nullptr) {
        m_categories->release();
        m_categories = nullptr;
    }
    m_guidToDigestMap.clear();
}

void ResourcesPack::copy_Backwards(const ResourcesPack* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    if (p_src->m_categories != nullptr) {
        IObject* copied = p_src->m_categories->clone();
        m_categories = dynamic_cast<IHashMapOfObjects<String>*>(copied);
        VEK_ASSERT(m_categories != NULL);
    }
    setGUIDToDigestMap(p_src->m_guidToDigestMap);
}

bool_t ResourcesPack::insertCategory(IResourcesCategory* p_category)
{
    if (p_category == nullptr || p_category->getName().isEmpty()) {
        return 0;
    }
    if (m_categories == nullptr) {
        m_categories = vek_createObject<IHashMapOfObjects<String>>();
        VEK_ASSERT(m_categories != NULL);
    }
    // The key is the name at this moment: a category inserted as "a" and renamed to "b" is still
    // found and removed under "a". The result is 0 when the name is taken.
    return m_categories->pushBack(p_category->getName(), p_category, nullptr);
}

bool_t ResourcesPack::removeCategory(const String& p_name)
{
    if (m_categories == nullptr || !m_categories->remove(p_name)) {
        return 0;
    }
    // With the last category gone the map goes too, which brings back the null state; a map
    // pointer borrowed without a reference must not be used after this.
    if (m_categories->isEmpty()) {
        m_categories->release();
        m_categories = nullptr;
    }
    return 1;
}

IResourcesCategory* ResourcesPack::findCategory(bool_t p_addReference, const String& p_name)
{
    if (m_categories == nullptr) {
        return nullptr;
    }
    IHashMapOfObjects<String>::iterator it = m_categories->find(p_name);
    if (it == m_categories->end() || it->m_second == nullptr) {
        return nullptr;
    }
    IResourcesCategory* category = dynamic_cast<IResourcesCategory*>(it->m_second);
    // With p_addReference the caller owns a reference and has to release it, as mergeResourcesPack
    // does; without it the pointer lasts only as long as something else holds the category.
    if (category != nullptr && p_addReference) {
        category->addRef();
    }
    return category;
}

const IHashMapOfObjects<String>* ResourcesPack::getCategories(bool_t p_addReference) const
{
    if (m_categories != nullptr && p_addReference) {
        m_categories->addRef();
    }
    return m_categories;
}

IHashMapOfObjects<String>* ResourcesPack::getMutableCategories(bool_t p_addReference)
{
    // Creating the map here means that getCategories returns an empty map instead of null even if
    // the caller adds nothing. mergeResourcesPack tells the two apart: a source with an empty map
    // does not get its digest table matched.
    if (m_categories == nullptr) {
        m_categories = vek_createObject<IHashMapOfObjects<String>>();
        VEK_ASSERT(m_categories != NULL);
    }
    if (p_addReference) {
        m_categories->addRef();
    }
    return m_categories;
}

void ResourcesPack::clearCategories()
{
    if (m_categories != nullptr) {
        m_categories->release();
        m_categories = nullptr;
    }
}

const GUIDToDigestMap& ResourcesPack::getGUIDToDigestMap() const
{
    return m_guidToDigestMap;
}

GUIDToDigestMap& ResourcesPack::getMutableGUIDToDigestMap()
{
    return m_guidToDigestMap;
}

// The table given as its own source stays as it is.
void ResourcesPack::setGUIDToDigestMap(const GUIDToDigestMap& p_map)
{
    // The clear below would empty the source before the loop reads it.
    if (&p_map == &m_guidToDigestMap) {
        return;
    }
    m_guidToDigestMap.clear();
    for (const GUIDToDigestMap::HashMapEntry* entry = p_map.m_first; entry != nullptr; entry = entry->m_next) {
        m_guidToDigestMap.insert(entry->m_first, entry->m_second);
    }
}

ResourcesPackReserved* ResourcesPack::getResourcesPackReserved()
{
    return m_resourcesPackReserved;
}

// Only categories enter the pack; of two with one name the first stays.
bool_t ResourcesPack::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Object::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    IListOfObjects* list = nullptr;
    if (!p_deserializer->readSingleObject<IListOfObjects>(fieldCategories(), exists, &list, listClassName())) {
        // A failed read may still have handed over a list, whose reference has to be given up.
        if (list != nullptr) {
            list->release();
        }
        return 0;
    }
    if (list != nullptr) {
        m_categories = vek_createObject<IHashMapOfObjects<String>>();
        VEK_ASSERT(m_categories != NULL);
        for (IListOfObjects::iterator it = list->begin(); it != list->end(); ++it) {
            IObject* object = *it;
            if (object == nullptr) {
                continue;
            }
            // This test comes before categoryOf, which asserts on an object that is not a
            // category.
            if (!object->findClassGUID(IResourcesCategory::getClassGUIDStatic())) {
                VEK_LOG_WARN("Object of class %s in the categories of a resources pack dropped: not a category",
                             object->getClassName().getData());
                continue;
            }
            IResourcesCategory* category = categoryOf(object);
            if (!m_categories->pushBack(category->getName(), object, nullptr)) {
                VEK_LOG_WARN("Second resources category named \"%s\" dropped", category->getName().getData());
            }
        }
        list->release();
        // If the list was empty or nothing in it was kept, the pointer returns to null, as in a
        // pack that never had categories.
        if (m_categories->isEmpty()) {
            m_categories->release();
            m_categories = nullptr;
        }
    }
    Array<GUIDDigestPair> records;
    if (!p_deserializer->readMultipleRecords(fieldGUIDToDigestMap(), exists, records)) {
        return 0;
    }
    for (size_t index = 0; index < records.getSize(); ++index) {
        const GUIDDigestPair& pair = records.getData()[index];
        m_guidToDigestMap.insert(pair.m_guid, pair);
    }
    return 1;
}

// "categories" (a temporary list of the categories, or a null object) and
// "guidToDigestMap" are elements: written in the second run of a text
// encoding.
bool_t ResourcesPack::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                bool_t& p_hasObjectMembers)
{
    if (!Object::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // With p_header set the value of p_firstPass makes no difference: both fields are then
    // described in the header.
    if (p_firstPass && !p_header) {
        return 1;
    }
    // Stays null without a map, which writes a null object; an empty map writes an empty list, and
    // reading turns both into a null m_categories.
    IListOfObjects* tempList = nullptr;
    if (m_categories != nullptr) {
        tempList = vek_createObject<IListOfObjects>();
        VEK_ASSERT(tempList != NULL);
        for (IHashMapOfObjects<String>::iterator it = m_categories->begin(); it != m_categories->end(); ++it) {
            tempList->pushBack(it->m_second);
        }
    }
    bool_t written = 0;
    if (p_header) {
        p_hasObjectMembers = 1;
        written = p_serializer->writeHeaderSingleObject<IListOfObjects>(fieldCategories(), tempList, p_hasObjectMembers);
    } else {
        written = p_serializer->writeSingleObject<IListOfObjects>(fieldCategories(), tempList);
    }
    if (tempList != nullptr) {
        tempList->release();
    }
    if (!written) {
        return 0;
    }
    // The serializer takes a pointer and a count, so the linked entries are copied into one array,
    // which lives until the call returns.
    Array<GUIDDigestPair> records;
    digestRecords(m_guidToDigestMap, records);
    const uint32_t count = static_cast<uint32_t>(records.getSize());
    if (p_header) {
        return p_serializer->writeHeaderMultipleRecords(fieldGUIDToDigestMap(), count, records.getData(),
                                                        p_hasObjectMembers);
    }
    return p_serializer->writeMultipleRecords(fieldGUIDToDigestMap(), count, records.getData());
}

}  // namespace vek
