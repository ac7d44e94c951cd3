#include "vek_core/resources/vek_resources_category.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"

namespace vek {

namespace {

const String& categoryNameField()
{
    static const String s_name("name");
    return s_name;
}
const String& categoryResourcesField()
{
    static const String s_name("resources");
    return s_name;
}

IResource* categoryResourceOf(IObject* p_object)
{
    if (p_object == nullptr || !p_object->findClassGUID(VEK_RESOURCE_CLASS_GUID)) {
        return nullptr;
    }
    return dynamic_cast<IResource*>(p_object);
}

IDynamicResource* categoryDynamicResourceOf(IObject* p_object)
{
    if (p_object == nullptr || !p_object->findClassGUID(VEK_DYNAMIC_RESOURCE_CLASS_GUID)) {
        return nullptr;
    }
    return dynamic_cast<IDynamicResource*>(p_object);
}

// Whether the entry is the second one of a dynamic resource, under its
// content's GUID.
bool_t isCategoryAliasEntry(const GUID_t& p_key, IObject* p_object)
{
    IDynamicResource* dynamic = categoryDynamicResourceOf(p_object);
    return dynamic != nullptr && p_key == dynamic->getResourceGUID() && !(p_key == p_object->getGUID());
}

// Removes p_key's entry when it holds p_object (the map releases it).
void removeCategoryEntryOf(IHashMapOfObjects<GUID_t>* p_map, const GUID_t& p_key, IObject* p_object)
{
    IHashMapOfObjects<GUID_t>::iterator it = p_map->find(p_key);
    if (it != p_map->end() && it->m_second == p_object) {
        p_map->remove(it);
    }
}

}  // namespace

ResourcesCategory::ResourcesCategory()
    : Object(), m_name(), m_resources(nullptr), m_nameIndex(), m_resourcesCategoryReserved(nullptr)
{
    m_resourcesCategoryReserved = new ResourcesCategoryCoreReserved(this);
    init_Backwards();
}

ResourcesCategory::~ResourcesCategory()
{
    release_Backwards();
    m_resourcesCategoryReserved->destroy();
    m_resourcesCategoryReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(ResourcesCategory, Object, IResourcesCategory, VEK_RESOURCES_CATEGORY_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(ResourcesCategory, Object)
VEK_DEFINE_OBJECT_COPYING(ResourcesCategory)
VEK_DEFINE_OBJECT_SERIALIZING(ResourcesCategory)

const String& ResourcesCategory::getName() const
{
    return m_name;
}

void ResourcesCategory::setName(const String& p_name)
{
    m_name = p_name;
}

IResource* ResourcesCategory::findResource(bool_t p_addReference, const GUID_t& p_guid)
{
    if (m_resources == nullptr) {
        return nullptr;
    }
    IHashMapOfObjects<GUID_t>::iterator it = m_resources->find(p_guid);
    if (it == m_resources->end()) {
        return nullptr;
    }
    IResource* resource = categoryResourceOf(it->m_second);
    if (resource != nullptr && p_addReference) {
        resource->addRef();
    }
    return resource;
}

// The index answers when the resource it names still has that name;
// otherwise the first resource of that name stored under its own GUID.
IResource* ResourcesCategory::findResourceByName(bool_t p_addReference, const String& p_name)
{
    if (m_resources == nullptr) {
        return nullptr;
    }
    IResource* found = nullptr;
    HashMap<String, GUID_t>::iterator indexed = m_nameIndex.find(p_name);
    if (indexed != m_nameIndex.end()) {
        IResource* resource = findResource(0, indexed->m_second);
        if (resource != nullptr && resource->getName() == p_name) {
            found = resource;
        }
    }
    for (IHashMapOfObjects<GUID_t>::iterator it = m_resources->begin(); found == nullptr && it != m_resources->end();
         ++it) {
        IResource* resource = categoryResourceOf(it->m_second);
        if (resource != nullptr && resource->getName() == p_name && it->m_first == resource->getGUID()) {
            found = resource;
        }
    }
    if (found != nullptr && p_addReference) {
        found->addRef();
    }
    return found;
}

IHashMapOfObjects<GUID_t>* ResourcesCategory::getResources()
{
    return m_resources;
}

// A refusal leaves the category as it was: the alias entry made for a
// dynamic resource goes again.
bool_t ResourcesCategory::pushBackResource(IResource* p_resource)
{
    VEK_ASSERT(p_resource != NULL);
    ensureResources();
    IDynamicResource* dynamic = categoryDynamicResourceOf(p_resource);
    GUID_t alias{};
    if (dynamic != nullptr) {
        alias = dynamic->getResourceGUID();
        if (!m_resources->pushBack(alias, p_resource, nullptr)) {
            return 0;
        }
    }
    if (!storeUnderOwnGUID(p_resource)) {
        if (dynamic != nullptr) {
            removeCategoryEntryOf(m_resources, alias, p_resource);
        }
        if (m_resources->isEmpty()) {
            m_resources->release();
            m_resources = nullptr;
        }
        return 0;
    }
    return 1;
}

// A dynamic resource goes with its alias entry when it has one.
bool_t ResourcesCategory::removeResource(const GUID_t& p_guid)
{
    if (m_resources == nullptr) {
        return 0;
    }
    IHashMapOfObjects<GUID_t>::iterator it = m_resources->find(p_guid);
    if (it == m_resources->end()) {
        return 0;
    }
    IObject* object = it->m_second;
    VEK_ASSERT(it->m_second != NULL);
    const GUID_t own = object->getGUID();
    IDynamicResource* dynamic = categoryDynamicResourceOf(object);
    const GUID_t alias = dynamic != nullptr ? dynamic->getResourceGUID() : GUID_t{};
    for (HashMap<String, GUID_t>::iterator entry = m_nameIndex.begin(); entry != m_nameIndex.end(); ++entry) {
        if (entry->m_second == own) {
            m_nameIndex.remove(entry);
            break;
        }
    }
    // The object may go with its last entry: its own one comes last.
    if (!(p_guid == own) && !(dynamic != nullptr && p_guid == alias)) {
        removeCategoryEntryOf(m_resources, p_guid, object);
    }
    if (dynamic != nullptr && !(alias == own)) {
        removeCategoryEntryOf(m_resources, alias, object);
    }
    removeCategoryEntryOf(m_resources, own, object);
    if (m_resources->isEmpty()) {
        m_resources->release();
        m_resources = nullptr;
    }
    return 1;
}

void ResourcesCategory::clearResources()
{
    if (m_resources != nullptr) {
        m_resources->release();
        m_resources = nullptr;
    }
    m_nameIndex.clear();
}

ResourcesCategoryReserved* ResourcesCategory::getResourcesCategoryReserved()
{
    return m_resourcesCategoryReserved;
}

void ResourcesCategory::ensureResources()
{
    if (m_resources == nullptr) {
        m_resources = vek_createObject<IHashMapOfObjects<GUID_t>>();
        VEK_ASSERT(m_resources != NULL);
    }
}

bool_t ResourcesCategory::storeUnderOwnGUID(IResource* p_resource)
{
    const GUID_t guid = p_resource->getGUID();
    if (!m_resources->pushBack(guid, p_resource, nullptr)) {
        return 0;
    }
    m_nameIndex.insert(p_resource->getName(), guid);
    return 1;
}

void ResourcesCategory::collectResourceGUIDReferences(bool_t p_recursive,
                                                      HashMultiSet<String, GUID_t>& p_references) const
{
    Object::collectResourceGUIDReferences(p_recursive, p_references);
    if (m_resources != nullptr) {
        m_resources->collectResourceGUIDReferences(p_recursive, p_references);
    }
}

void ResourcesCategory::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Object::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_resources != nullptr) {
        m_resources->collectGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

// An object stored twice is visited once, so that a table whose new GUIDs
// are old ones too does not replace its GUID twice.
void ResourcesCategory::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Object::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_resources != nullptr) {
        IHashMapOfObjects<GUID_t>* rekeyed = vek_createObject<IHashMapOfObjects<GUID_t>>();
        VEK_ASSERT(m_resources != NULL && rekeyed != NULL);
        for (IHashMapOfObjects<GUID_t>::iterator it = m_resources->begin(); it != m_resources->end(); ++it) {
            IObject* object = it->m_second;
            if (object == nullptr || isCategoryAliasEntry(it->m_first, object)) {
                continue;
            }
            object->replaceGUIDsWhereAvailable(p_recursive, p_guids);
            rekeyed->pushBack(object->getGUID(), object, nullptr);
        }
        m_resources->release();
        m_resources = rekeyed;
        if (m_resources->isEmpty()) {
            m_resources->release();
            m_resources = nullptr;
        }
    }
    for (HashMap<String, GUID_t>::iterator it = m_nameIndex.begin(); it != m_nameIndex.end(); ++it) {
        if (it->m_second == GUID_t{}) {
            continue;
        }
        HashMap<GUID_t, GUID_t>::iterator found = p_guids.find(it->m_second);
        if (found != p_guids.end()) {
            it->m_second = found->m_second;
        }
    }
}

// The map was released by release_Backwards.
void ResourcesCategory::init_Backwards()
{
    m_resources = nullptr;
}

void ResourcesCategory::release_Backwards()
{
    clearResources();
}

// Each stored object is cloned once per entry; a clone whose GUID is there
// already (the second entry of a dynamic resource) is dropped.
void ResourcesCategory::copy_Backwards(const ResourcesCategory* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    if (p_src->m_resources != nullptr) {
        ensureResources();
        const IHashMapOfObjects<GUID_t>* source = p_src->m_resources;
        for (IHashMapOfObjects<GUID_t>::const_iterator it = source->begin(); it != source->end(); ++it) {
            VEK_ASSERT(it->m_second != NULL);
            IObject* clone = it->m_second->clone();
            IResource* resource = categoryResourceOf(clone);
            if (resource != nullptr) {
                storeUnderOwnGUID(resource);
            }
            if (clone != nullptr) {
                clone->release();
            }
        }
        if (m_resources->isEmpty()) {
            m_resources->release();
            m_resources = nullptr;
        }
    }
    m_name = p_src->m_name;
}

// Objects of the list that are no resources are dropped with a warning, and
// so are later ones of a GUID already read.
bool_t ResourcesCategory::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Object::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    if (!p_deserializer->readSingleStringVariable(categoryNameField(), exists, m_name, nullptr)) {
        return 0;
    }
    IListOfObjects* list = nullptr;
    exists = 0;
    const bool_t read =
        p_deserializer->readSingleObject<IListOfObjects>(categoryResourcesField(), exists, &list, IListOfObjects::getClassNameStatic());
    if (!read || list == nullptr) {
        if (list != nullptr) {
            list->release();
        }
        return read;
    }
    ensureResources();
    for (IListOfObjects::iterator it = list->begin(); it != list->end(); ++it) {
        IObject* object = *it;
        if (object == nullptr) {
            continue;
        }
        IResource* resource = categoryResourceOf(object);
        if (resource == nullptr) {
            VEK_LOG_WARN("Object of class %s in category %s is no resource, dropped", object->getClassName().getData(),
                         m_name.getData());
            continue;
        }
        storeUnderOwnGUID(resource);
    }
    list->release();
    if (m_resources->isEmpty()) {
        m_resources->release();
        m_resources = nullptr;
    }
    return 1;
}

bool_t ResourcesCategory::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                    bool_t& p_hasObjectMembers)
{
    if (!Object::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (p_header) {
        if (!p_serializer->writeHeaderSingleStringVariable(categoryNameField(), m_name, p_hasObjectMembers)) {
            return 0;
        }
    } else if (p_serializer->isBinaryFormat() || p_firstPass) {
        if (!p_serializer->writeSingleStringVariable(categoryNameField(), m_name, 1, nullptr)) {
            return 0;
        }
        if (p_firstPass) {
            return 1;
        }
    }
    IListOfObjects* tempList = nullptr;
    if (m_resources != nullptr) {
        tempList = vek_createObject<IListOfObjects>();
        VEK_ASSERT(tempList != NULL);
        for (IHashMapOfObjects<GUID_t>::iterator it = m_resources->begin(); it != m_resources->end(); ++it) {
            tempList->pushBack(it->m_second);
        }
    }
    bool_t written = 0;
    if (p_header) {
        p_hasObjectMembers = 1;
        written = p_serializer->writeHeaderSingleObject(categoryResourcesField(), tempList, p_hasObjectMembers);
    } else {
        written = p_serializer->writeSingleObject(categoryResourcesField(), tempList);
    }
    if (tempList != nullptr) {
        tempList->release();
    }
    return written;
}

}  // namespace vek
