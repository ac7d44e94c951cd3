/*
 * Holds a texture as a GUID reference, next to a counted pointer to a device texture that exists
 * only at run time. The GUID is the lasting half: it is copied, stored, reported as a resource,
 * remapped and reachable by path, while the device texture takes part in none of these. The
 * overrides for these run the base's step first, except that the path operations go to the base
 * only when the path's head is another name.
 */
#include "vek_graphics/attributes/vek_texture_graphics_attribute.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_graphics/attributes/vek_attribute_slot_fields.h"
#include "vek_common/rendering/vek_i_device_texture.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/typeinfo/vek_name_index_map.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"

#include <mutex>

namespace vek {

namespace {

struct TextureAttributeKeys {
    String m_texture{"texture"};
    String m_guidReferenceType{"ObjectGUIDReference"};
    String m_textures{"Textures"};
};

const TextureAttributeKeys& textureAttributeKeys()
{
    static const TextureAttributeKeys s_keys;
    return s_keys;
}

// Whether the path's head is "texture".
bool_t isTextureAttributePath(const String& p_path)
{
    static const char* const s_names[] = {"texture"};
    static HashMap<String, uint32_t>* s_table = nullptr;
    static std::once_flag s_once;
    // The table is built once, even with several threads calling, and is never freed, so it stays
    // usable until the process ends.
    std::call_once(s_once, [] { s_table = vek_createNameIndexMap(1, s_names); });
    String head;
    String rest;
    p_path.splitAtFirstDot(head, rest);
    uint32_t index = 0;
    // A result of 0 from findNameIndex means the name was found. The index itself is not needed,
    // as the table holds a single name.
    return head.findNameIndex(index, *s_table) == 0 ? 1 : 0;
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(TextureGraphicsAttribute, WGraphicsAttribute,
                                        TextureGraphicsAttributeReserved, getTextureGraphicsAttributeReserved,
                                        VEK_TEXTURE_GRAPHICS_ATTRIBUTE_CLASS_GUID,
                                        WGraphicsAttribute::initObjectInterface())
VEK_DEFINE_CLASS_READ(TextureGraphicsAttribute)
VEK_DEFINE_CLASS_WRITE(TextureGraphicsAttribute)

void TextureGraphicsAttribute::init_Backwards()
{
    m_deviceTexture = nullptr;
}

void TextureGraphicsAttribute::release_Backwards()
{
    m_texture.clear();
    if (m_deviceTexture != nullptr) {
        m_deviceTexture->release();
        m_deviceTexture = nullptr;
    }
}

// The device texture is not copied.
void TextureGraphicsAttribute::copy_Backwards(const TextureGraphicsAttribute* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WGraphicsAttribute::copy_Backwards(p_src);
    m_texture = p_src->m_texture;
}

void TextureGraphicsAttribute::collectResourceGUIDReferences(bool_t p_recursive,
                                                             HashMultiSet<String, GUID_t>& p_references) const
{
    WGraphicsAttribute::collectResourceGUIDReferences(p_recursive, p_references);
    // An all-zero GUID means that no texture is set, so there is nothing to report.
    if (m_texture.getGUID() != GUID_t{}) {
        p_references.insert(textureAttributeKeys().m_textures, m_texture.getGUID(), nullptr);
    }
}

void TextureGraphicsAttribute::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    WGraphicsAttribute::collectGUIDsWhereAvailable(p_recursive, p_guids);
}

void TextureGraphicsAttribute::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    WGraphicsAttribute::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    // Returning early keeps a map entry for the all-zero GUID from giving a texture to an
    // attribute that has none.
    if (m_texture.getGUID() == GUID_t{}) {
        return;
    }
    HashMap<GUID_t, GUID_t>::iterator found = p_guids.find(m_texture.getGUID());
    // The GUID is looked up once and not followed further: with A to B and B to C in the map, a
    // texture A becomes B. A GUID without an entry stays.
    if (found != p_guids.end()) {
        m_texture.setGUID(found->m_second);
    }
}

VariableReference* TextureGraphicsAttribute::getVariableReferenceByPath(const String& p_path)
{
    if (!isTextureAttributePath(p_path)) {
        return WGraphicsAttribute::getVariableReferenceByPath(p_path);
    }
    // The reference points into this object, so it must not be used after the attribute is gone.
    return new VariableReference(VEK_VARIABLE_GUID, &m_texture.m_guid);
}

bool_t TextureGraphicsAttribute::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    if (!isTextureAttributePath(p_path)) {
        return WGraphicsAttribute::setVariableValueByPath(p_path, p_value);
    }
    // A full object reference is assigned to the base part of m_texture, while a bare GUID goes
    // through setGUID. A null value or another type changes nothing, logs the warning and returns
    // 0.
    if (p_value != nullptr && p_value->getType() == VEK_VARIABLE_GUID_OBJECT_REFERENCE) {
        static_cast<ObjectGUIDReference&>(m_texture) = p_value->getValueObjectGUIDReference();
        return 1;
    }
    if (p_value != nullptr && p_value->getType() == VEK_VARIABLE_GUID) {
        m_texture.setGUID(p_value->getValueGUID());
        return 1;
    }
    VEK_LOG_WARN("Variable value is not an object guid reference or compatible for texture");
    return 0;
}

bool_t TextureGraphicsAttribute::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WGraphicsAttribute::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    return vek_readNestedValueField(p_deserializer, textureAttributeKeys().m_texture, m_texture);
}

bool_t TextureGraphicsAttribute::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                           bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!WGraphicsAttribute::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const TextureAttributeKeys& keys = textureAttributeKeys();
    return vek_writeGUIDReferenceField(p_serializer, keys.m_texture, keys.m_guidReferenceType, m_texture, p_firstPass,
                                     p_header, p_hasObjectMembers);
}

const GUIDReference<ITexture>& TextureGraphicsAttribute::getTexture() const
{
    return m_texture;
}

GUIDReference<ITexture>& TextureGraphicsAttribute::getMutableTexture()
{
    return m_texture;
}

void TextureGraphicsAttribute::setTexture(const GUIDReference<ITexture>& p_texture)
{
    // Only the reference changes; m_deviceTexture still holds the previous device texture until
    // setDeviceTexture is called.
    m_texture = p_texture;
}

IDeviceTexture* TextureGraphicsAttribute::getMutableDeviceTexture(bool_t p_addReference)
{
    // Without p_addReference the pointer is borrowed and relies on the attribute's own reference.
    // The result is null when no device texture is set.
    if (p_addReference && m_deviceTexture != nullptr) {
        m_deviceTexture->addRef();
    }
    return m_deviceTexture;
}

void TextureGraphicsAttribute::setDeviceTexture(IDeviceTexture* p_texture)
{
    // The new reference is taken before the old one is dropped, which matters when both are the
    // same object: a count of 1 goes to 2 and back to 1, where the reverse order would reach 0 and
    // destroy it. Passing null just lets go of the current one.
    if (p_texture != nullptr) {
        p_texture->addRef();
    }
    if (m_deviceTexture != nullptr) {
        m_deviceTexture->release();
    }
    m_deviceTexture = p_texture;
}

}  // namespace vek
