#include "vek_core/resources/vek_resource.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/values/vek_object_references.h"

namespace vek {

namespace {

const String& resourceNameField()
{
    static const String s_name("name");
    return s_name;
}
const String& resourceLabelField()
{
    static const String s_name("label");
    return s_name;
}
const String& resourceGroupNameField()
{
    static const String s_name("groupName");
    return s_name;
}
const String& resourceGroupLabelField()
{
    static const String s_name("groupLabel");
    return s_name;
}
const String& resourceReadmeField()
{
    static const String s_name("readme");
    return s_name;
}
const String& resourceThumbnailsField()
{
    static const String s_name("thumbnailResourceIDs");
    return s_name;
}
const String& resourceTexturesCategory()
{
    static const String s_name("Textures");
    return s_name;
}

}  // namespace

Resource::Resource()
    : Object(),
      m_name(),
      m_label(),
      m_groupName(),
      m_groupLabel(),
      m_readme(),
      m_contentDigest{},
      m_thumbnailResourceIDs(),
      m_contentChanged(1),
      m_resourceReserved(nullptr)
{
    m_resourceReserved = new ResourceCoreReserved(this);
    init_Backwards();
}

Resource::~Resource()
{
    release_Backwards();
    m_resourceReserved->destroy();
    m_resourceReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(Resource, Object, IResource, VEK_RESOURCE_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(Resource, Object)
VEK_DEFINE_OBJECT_COPYING(Resource)
VEK_DEFINE_OBJECT_SERIALIZING(Resource)

const String& Resource::getName() const
{
    return m_name;
}
void Resource::setName(const String& p_name)
{
    m_name = p_name;
}
const String& Resource::getLabel() const
{
    return m_label;
}
void Resource::setLabel(const String& p_label)
{
    m_label = p_label;
}
const String& Resource::getGroupName() const
{
    return m_groupName;
}
void Resource::setGroupName(const String& p_groupName)
{
    m_groupName = p_groupName;
}
const String& Resource::getGroupLabel() const
{
    return m_groupLabel;
}
void Resource::setGroupLabel(const String& p_groupLabel)
{
    m_groupLabel = p_groupLabel;
}
const String& Resource::getReadme() const
{
    return m_readme;
}
void Resource::setReadme(const String& p_readme)
{
    m_readme = p_readme;
}
const GUID_t& Resource::getContentDigest() const
{
    return m_contentDigest;
}
GUID_t& Resource::getMutableContentDigest()
{
    return m_contentDigest;
}
void Resource::setContentDigest(const GUID_t& p_digest)
{
    m_contentDigest = p_digest;
}
const ThumbnailResourceIDMap& Resource::getThumbnailResourceIDs() const
{
    return m_thumbnailResourceIDs;
}
ThumbnailResourceIDMap& Resource::getMutableThumbnailResourceIDs()
{
    return m_thumbnailResourceIDs;
}
void Resource::setThumbnailResourceIDs(const ThumbnailResourceIDMap& p_thumbnails)
{
    assignThumbnails(p_thumbnails);
}
bool_t Resource::isContentChanged() const
{
    return m_contentChanged;
}
void Resource::setContentChanged(bool_t p_changed)
{
    m_contentChanged = p_changed;
}
ResourceReserved* Resource::getResourceReserved()
{
    return m_resourceReserved;
}

void Resource::assignThumbnails(const ThumbnailResourceIDMap& p_thumbnails)
{
    if (&p_thumbnails == &m_thumbnailResourceIDs) {
        return;
    }
    m_thumbnailResourceIDs.clear();
    for (ThumbnailResourceIDMap::const_iterator it = p_thumbnails.begin(); it != p_thumbnails.end(); ++it) {
        m_thumbnailResourceIDs.insert(it->m_first, it->m_second);
    }
}

void Resource::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    Object::collectResourceGUIDReferences(p_recursive, p_references);
    for (ThumbnailResourceIDMap::const_iterator it = m_thumbnailResourceIDs.begin();
         it != m_thumbnailResourceIDs.end(); ++it) {
        if (!(it->m_second.m_guid == GUID_t{})) {
            p_references.insert(resourceTexturesCategory(), it->m_second.m_guid, nullptr);
        }
    }
}

void Resource::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Object::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    for (ThumbnailResourceIDMap::iterator it = m_thumbnailResourceIDs.begin(); it != m_thumbnailResourceIDs.end();
         ++it) {
        GUID_t& guid = it->m_second.m_guid;
        if (guid == GUID_t{}) {
            continue;
        }
        HashMap<GUID_t, GUID_t>::iterator found = p_guids.find(guid);
        if (found != p_guids.end()) {
            guid = found->m_second;
        }
    }
}

// The digest keeps its value; the flag asks for a new one.
void Resource::init_Backwards()
{
    m_contentChanged = 1;
}

void Resource::release_Backwards()
{
    m_name.clear();
    m_label.clear();
    m_groupName.clear();
    m_groupLabel.clear();
    m_readme.clear();
    m_thumbnailResourceIDs.clear();
}

// The digest and the flag are not copied.
void Resource::copy_Backwards(const Resource* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    m_name = p_src->m_name;
    m_label = p_src->m_label;
    m_groupName = p_src->m_groupName;
    m_groupLabel = p_src->m_groupLabel;
    m_readme = p_src->m_readme;
    assignThumbnails(p_src->m_thumbnailResourceIDs);
}

// A thumbnail name read twice keeps its first value.
bool_t Resource::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Object::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    if (!p_deserializer->readSingleStringVariable(resourceNameField(), exists, m_name, nullptr) ||
        !p_deserializer->readSingleStringVariable(resourceLabelField(), exists, m_label, nullptr) ||
        !p_deserializer->readSingleStringVariable(resourceGroupNameField(), exists, m_groupName, nullptr) ||
        !p_deserializer->readSingleStringVariable(resourceGroupLabelField(), exists, m_groupLabel, nullptr) ||
        !p_deserializer->readSingleStringVariable(resourceReadmeField(), exists, m_readme, nullptr)) {
        return 0;
    }
    Array<NamedResourceID> thumbnails;
    bool_t found = 0;
    if (!p_deserializer->readMultipleRecords(resourceThumbnailsField(), found, thumbnails)) {
        return 0;
    }
    for (size_t index = 0; index < thumbnails.getSize(); ++index) {
        const NamedResourceID& entry = thumbnails.getData()[index];
        m_thumbnailResourceIDs.insert(entry.m_name, ResourceID(entry.m_guid, entry.m_subDataID));
    }
    return 1;
}

bool_t Resource::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                           bool_t& p_hasObjectMembers)
{
    if (!Object::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const String* const attributes[][2] = {
        {&resourceNameField(), &m_name},
        {&resourceLabelField(), &m_label},
        {&resourceGroupNameField(), &m_groupName},
        {&resourceGroupLabelField(), &m_groupLabel},
    };
    const bool_t binary = p_serializer->isBinaryFormat();
    if (p_header || binary || p_firstPass) {
        for (const auto& attribute : attributes) {
            const bool_t written =
                p_header ? p_serializer->writeHeaderSingleStringVariable(*attribute[0], *attribute[1], p_hasObjectMembers)
                         : p_serializer->writeSingleStringVariable(*attribute[0], *attribute[1], 1, nullptr);
            if (!written) {
                return 0;
            }
        }
    }
    if (p_firstPass && !p_header) {
        return 1;
    }
    Array<NamedResourceID> thumbnails;
    if (!thumbnails.resize(m_thumbnailResourceIDs.getSize())) {
        return 0;
    }
    size_t index = 0;
    const ThumbnailResourceIDMap& map = m_thumbnailResourceIDs;
    for (ThumbnailResourceIDMap::const_iterator it = map.begin(); it != map.end(); ++it, ++index) {
        NamedResourceID& entry = thumbnails.getData()[index];
        entry.m_name = it->m_first;
        entry.m_guid = it->m_second.m_guid;
        entry.m_subDataID = it->m_second.m_subDataID;
    }
    const uint32_t count = static_cast<uint32_t>(thumbnails.getSize());
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(resourceReadmeField(), m_readme, p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleRecords(resourceThumbnailsField(), count, thumbnails.getData(),
                                                        p_hasObjectMembers);
    }
    return p_serializer->writeSingleStringVariable(resourceReadmeField(), m_readme, 0, nullptr) &&
           p_serializer->writeMultipleRecords(resourceThumbnailsField(), count, thumbnails.getData());
}

}  // namespace vek
