#include "vek_core/resources/vek_dynamic_resource.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_files.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace vek {

namespace {

const String& dynamicResourceGUIDField()
{
    static const String s_name("resourceGUID");
    return s_name;
}
const String& dynamicResourceReadOnlyField()
{
    static const String s_name("readOnly");
    return s_name;
}
const String& dynamicResourcePackedDataField()
{
    static const String s_name("packedData");
    return s_name;
}
const String& dynamicResourceVbfFormat()
{
    static const String s_name("vbf");
    return s_name;
}

}  // namespace

DynamicResource::DynamicResource()
    : Resource(),
      m_resourceGUID{},
      m_resourceReadOnly(0),
      m_packedData(),
      m_content(nullptr),
      m_dynamicResourceReserved(nullptr)
{
    m_dynamicResourceReserved = new DynamicResourceCoreReserved(this);
    init_Backwards();
}

DynamicResource::~DynamicResource()
{
    release_Backwards();
    m_dynamicResourceReserved->destroy();
    m_dynamicResourceReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(DynamicResource, Resource, IDynamicResource, VEK_DYNAMIC_RESOURCE_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(DynamicResource, Resource)
VEK_DEFINE_OBJECT_COPYING(DynamicResource)
VEK_DEFINE_OBJECT_SERIALIZING(DynamicResource)

const GUID_t& DynamicResource::getResourceGUID() const
{
    return m_resourceGUID;
}
void DynamicResource::setResourceGUID(const GUID_t& p_guid)
{
    m_resourceGUID = p_guid;
}
bool_t DynamicResource::isResourceReadOnly() const
{
    return m_resourceReadOnly;
}
void DynamicResource::setResourceReadOnly(bool_t p_readOnly)
{
    m_resourceReadOnly = p_readOnly;
}
const Array<unsigned char>& DynamicResource::getPackedData() const
{
    return m_packedData;
}
Array<unsigned char>& DynamicResource::getMutablePackedData()
{
    return m_packedData;
}

// The own bytes given as source are kept as they are.
void DynamicResource::setPackedData(const Array<unsigned char>& p_data)
{
    if (&p_data == &m_packedData) {
        return;
    }
    m_packedData.clear();
    const size_t size = p_data.getSize();
    if (size == 0) {
        return;
    }
    if (!m_packedData.resize(size) || m_packedData.getSize() != size) {
        VEK_LOG_WARN("Unable to allocate %zu bytes of packed data", size);
        m_packedData.clear();
        return;
    }
    std::memcpy(m_packedData.getData(), p_data.m_data, size);
}

IResource* DynamicResource::getResource()
{
    if (m_content == nullptr) {
        return nullptr;
    }
    m_content->addRef();
    return m_content;
}

// The content given again keeps its one reference.
void DynamicResource::setResource(IResource* p_resource)
{
    if (m_content != p_resource) {
        dropContent();
        if (p_resource == nullptr) {
            return;
        }
        p_resource->addRef();
        m_content = p_resource;
    }
    if (m_content != nullptr) {
        takeMembersFromContent();
    }
}

bool_t DynamicResource::unpackResourceFromPackedData()
{
    if (m_packedData.getSize() == 0) {
        VEK_LOG_DEBUG("Unable to deserialize resource from empty packed data");
        return 0;
    }
    IObject* object = vek_loadFromData(m_packedData, dynamicResourceVbfFormat(), String());
    if (object == nullptr) {
        VEK_LOG_WARN("Unable to deserialize resource from packed data with vbf format");
        return 0;
    }
    IResource* resource = object->findClassGUID(VEK_RESOURCE_CLASS_GUID) ? dynamic_cast<IResource*>(object) : nullptr;
    if (resource == nullptr) {
        VEK_LOG_WARN("Unable to deserialize resource from packed data with vbf format");
        object->release();
        return 0;
    }
    dropContent();
    m_content = resource;
    takeMembersFromContent();
    return 1;
}

bool_t DynamicResource::packResourceToPackedData()
{
    if (m_content == nullptr) {
        VEK_LOG_DEBUG("Unable to serialize null resource to packed data");
        return 0;
    }
    m_content->setName(m_name);
    m_content->setLabel(m_label);
    m_content->setGroupName(m_groupName);
    m_content->setGroupLabel(m_groupLabel);
    m_content->setReadme(m_readme);
    m_content->setContentDigest(m_contentDigest);
    m_content->setThumbnailResourceIDs(m_thumbnailResourceIDs);
    Array<unsigned char> packed;
    if (!packContent(packed, 1)) {
        return 0;
    }
    m_packedData.swap(packed);
    return 1;
}

DynamicResourceReserved* DynamicResource::getDynamicResourceReserved()
{
    return m_dynamicResourceReserved;
}

void DynamicResource::takeMembersFromContent()
{
    m_name = m_content->getName();
    m_label = m_content->getLabel();
    m_groupName = m_content->getGroupName();
    m_groupLabel = m_content->getGroupLabel();
    m_readme = m_content->getReadme();
    m_contentDigest = m_content->getContentDigest();
    assignThumbnails(m_content->getThumbnailResourceIDs());
    m_resourceGUID = m_content->getGUID();
}

void DynamicResource::dropContent()
{
    IResource* content = m_content;
    m_content = nullptr;
    if (content != nullptr) {
        content->setFlagged();
        content->release();
    }
}

bool_t DynamicResource::packContent(Array<unsigned char>& p_data, bool_t p_saveDeferredFiles)
{
    if (!vek_saveToData(m_content, p_data, dynamicResourceVbfFormat(), p_saveDeferredFiles, String())) {
        VEK_LOG_WARN("Unable to serialize resource to packed data with vbf format");
        return 0;
    }
    return 1;
}

void DynamicResource::init_Backwards()
{
    m_resourceReadOnly = 0;
    m_content = nullptr;
}

// The content was released here, so init_Backwards only forgets it.
void DynamicResource::release_Backwards()
{
    m_resourceGUID = GUID_t{};
    m_packedData.clear();
    dropContent();
}

// The content is not copied: the copy holds the bytes only.
void DynamicResource::copy_Backwards(const DynamicResource* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Resource::copy_Backwards(p_src);
    m_resourceGUID = p_src->m_resourceGUID;
    m_resourceReadOnly = p_src->m_resourceReadOnly;
    setPackedData(p_src->m_packedData);
}

// A "resourceGUID" that is no GUID fails the read; an empty one stays zero.
bool_t DynamicResource::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Resource::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    String text;
    if (!p_deserializer->readSingleStringVariable(dynamicResourceGUIDField(), exists, text, nullptr)) {
        return 0;
    }
    if (!text.isEmpty()) {
        GUID_t guid{};
        if (!vek_parseGUID(guid, text.getData())) {
            VEK_LOG_WARN("Unable to read dynamic resource: resourceGUID \"%s\" is not a GUID", text.getData());
            return 0;
        }
        m_resourceGUID = guid;
    }
    return p_deserializer->readSingleBooleanVariable(dynamicResourceReadOnlyField(), exists, m_resourceReadOnly, nullptr) &&
           p_deserializer->readMultipleUInt8Variables(dynamicResourcePackedDataField(), exists, m_packedData, nullptr);
}

bool_t DynamicResource::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                  bool_t& p_hasObjectMembers)
{
    if (!Resource::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const String guidText = m_resourceGUID == GUID_t{} ? String() : vek_convertGUIDToString(m_resourceGUID);
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(dynamicResourceGUIDField(), guidText, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleBooleanVariable(dynamicResourceReadOnlyField(), m_resourceReadOnly,
                                                              p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleUInt8Variables(dynamicResourcePackedDataField(),
                                                               static_cast<uint32_t>(m_packedData.getSize()),
                                                               m_packedData.m_data, p_hasObjectMembers);
    }
    if (p_serializer->isBinaryFormat() || p_firstPass) {
        if (!p_serializer->writeSingleStringVariable(dynamicResourceGUIDField(), guidText, 1, nullptr) ||
            !p_serializer->writeSingleBooleanVariable(dynamicResourceReadOnlyField(), m_resourceReadOnly, 1, nullptr)) {
            return 0;
        }
    }
    if (p_firstPass) {
        return 1;
    }
    if (m_content != nullptr && !m_resourceReadOnly) {
        Array<unsigned char> packed;
        if (!packContent(packed, p_serializer->isSavingDeferredFiles())) {
            return 0;
        }
        m_packedData.swap(packed);
    }
    if (m_packedData.getSize() > UINT32_MAX) {
        VEK_LOG_WARN("Unable to write %zu bytes of packed data: more than a stored array holds",
                     static_cast<size_t>(m_packedData.getSize()));
        return 0;
    }
    const uint32_t size = static_cast<uint32_t>(m_packedData.getSize());
    const uint32_t perLine = static_cast<uint32_t>(std::sqrt(static_cast<double>(size)));
    return p_serializer->writeMultipleUInt8Variables(dynamicResourcePackedDataField(), size, m_packedData.m_data, perLine, 0);
}

}  // namespace vek
