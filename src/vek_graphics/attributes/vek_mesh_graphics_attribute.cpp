/*
 * Adds an owned list of texture wraps and two plain normal-generation values to the material
 * attribute, and carries them through copying, reading and writing. Each of these runs the
 * material attribute's step first, and a failed base read or write ends the call before the fields
 * here are touched. The list pointer may be null: the mutable getter creates a list on demand,
 * while a read or a copy brings in one that this object then owns.
 */
#include "vek_graphics/attributes/vek_mesh_graphics_attribute.h"

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"

namespace vek {

namespace {

struct MeshAttributeKeys {
    String m_textureWraps{"textureWraps"};
    String m_generateNormals{"generateNormals"};
    String m_normalsAngle{"normalsAngle"};
    String m_listClass{"ListOfObjects"};
};

const MeshAttributeKeys& meshAttributeKeys()
{
    // Built on the first call, thread-safe by the language rules, then shared by reading and
    // writing so that both use the same field names.
    static const MeshAttributeKeys s_keys;
    return s_keys;
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(MeshGraphicsAttribute, MaterialGraphicsAttribute,
                                        MeshGraphicsAttributeReserved, getMeshGraphicsAttributeReserved,
                                        VEK_MESH_GRAPHICS_ATTRIBUTE_CLASS_GUID, (void)0)
VEK_DEFINE_CLASS_READ(MeshGraphicsAttribute)
VEK_DEFINE_CLASS_WRITE(MeshGraphicsAttribute)

void MeshGraphicsAttribute::init_Backwards()
{
    // Overwrites the pointer without releasing it, so this may run only while the object owns no
    // list.
    m_textureWraps = nullptr;
    m_generateNormals = 0;
    m_normalsAngle = 90.0f;
}

void MeshGraphicsAttribute::release_Backwards()
{
    // The member keeps its old address after this release, so nothing may use it until it is set
    // again.
    if (m_textureWraps != nullptr) {
        m_textureWraps->release();
    }
}

// The target was just cleared: it holds no list.
void MeshGraphicsAttribute::copy_Backwards(const MeshGraphicsAttribute* p_src)
{
    VEK_ASSERT(p_src != NULL);
    MaterialGraphicsAttribute::copy_Backwards(p_src);
    if (p_src->m_textureWraps != nullptr) {
        m_textureWraps = dynamic_cast<IListOfObjects*>(p_src->m_textureWraps->clone());
    }
    m_generateNormals = p_src->m_generateNormals;
    m_normalsAngle = p_src->m_normalsAngle;
}

bool_t MeshGraphicsAttribute::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!MaterialGraphicsAttribute::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    const MeshAttributeKeys& keys = meshAttributeKeys();
    bool_t exists = 0;
    IListOfObjects* wraps = nullptr;
    const bool_t wrapsRead =
        p_deserializer->readSingleObject<IListOfObjects>(keys.m_textureWraps, exists, &wraps, keys.m_listClass);
    // The list is taken over even when wrapsRead is 0, since its reference would otherwise be
    // lost. A null result leaves the current list in place.
    if (wraps != nullptr) {
        releaseTextureWraps();
        m_textureWraps = wraps;
    }
    return wrapsRead &&
           p_deserializer->readSingleBooleanVariable(keys.m_generateNormals, exists, m_generateNormals, nullptr) &&
           p_deserializer->readSingleFloatVariable(keys.m_normalsAngle, exists, m_normalsAngle, nullptr);
}

// Text encodings: the two plain values as attributes in the first pass, the
// list in the second.
bool_t MeshGraphicsAttribute::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                        bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!MaterialGraphicsAttribute::writeSerialized_Backwards(p_serializer, p_firstPass, p_header,
                                                              p_hasObjectMembers)) {
        return 0;
    }
    const MeshAttributeKeys& keys = meshAttributeKeys();
    // A header call only declares the three fields and returns before any value is written,
    // whatever p_firstPass holds.
    if (p_header) {
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderSingleObject<IListOfObjects>(keys.m_textureWraps, m_textureWraps,
                                                                     p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleBooleanVariable(keys.m_generateNormals, m_generateNormals,
                                                              p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleFloatVariable(keys.m_normalsAngle, m_normalsAngle, p_hasObjectMembers);
    }
    // A binary call with p_firstPass 0 passes both tests and writes list, flag and angle, the
    // order in which the read takes them. A text call with p_firstPass 0 writes the list alone.
    if (!p_firstPass && !p_serializer->writeSingleObject<IListOfObjects>(keys.m_textureWraps, m_textureWraps)) {
        return 0;
    }
    if (p_firstPass || p_serializer->isBinaryFormat()) {
        return p_serializer->writeSingleBooleanVariable(keys.m_generateNormals, m_generateNormals, 1, nullptr) &&
               p_serializer->writeSingleFloatVariable(keys.m_normalsAngle, m_normalsAngle, 1, nullptr);
    }
    return 1;
}

const IListOfObjects* MeshGraphicsAttribute::getTextureWraps() const
{
    return m_textureWraps;
}

IListOfObjects* MeshGraphicsAttribute::getMutableTextureWraps(bool_t p_addReference)
{
    if (m_textureWraps == nullptr) {
        m_textureWraps = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_textureWraps != NULL);
    }
    // The attribute keeps its own reference either way. Without p_addReference the caller only
    // borrows the pointer, which may dangle once the attribute drops the list.
    if (p_addReference) {
        m_textureWraps->addRef();
    }
    return m_textureWraps;
}

void MeshGraphicsAttribute::releaseTextureWraps()
{
    if (m_textureWraps != nullptr) {
        m_textureWraps->release();
        // With the pointer null, a second call does nothing and getMutableTextureWraps can create
        // a new list.
        m_textureWraps = nullptr;
    }
}

bool_t MeshGraphicsAttribute::isGenerateNormals() const
{
    return m_generateNormals;
}

void MeshGraphicsAttribute::setGenerateNormals(bool_t p_generate)
{
    m_generateNormals = p_generate;
}

float MeshGraphicsAttribute::getNormalsAngle() const
{
    return m_normalsAngle;
}

void MeshGraphicsAttribute::setNormalsAngle(float p_angle)
{
    m_normalsAngle = p_angle;
}

}  // namespace vek
