/*
 * Clears, copies, loads, saves and re-maps the lighting stage through one static field table
 * instead of naming the members in each method. A row pairs a storage key with a member pointer,
 * either to a node reference or to a float, and the loops branch on which one is set. Copying,
 * reading, writing and GUID replacement run the base stage's step first, then walk the rows, so
 * row order is also the stored order. Reading and writing stop at the first failure. The accessors
 * at the end bypass the table and use the members directly.
 */
#include "vek_graphics/materials/vek_lighting_material_stage.h"

#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_graphics/materials/vek_material_stage_fields.h"

#include <cstring>

namespace vek {

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(LightingMaterialStage, MaterialStage, LightingMaterialStageReserved,
                                        getLightingMaterialStageReserved, VEK_LIGHTING_MATERIAL_STAGE_CLASS_GUID,
                                        (void)0)
VEK_DEFINE_CLASS_READ(LightingMaterialStage)
VEK_DEFINE_CLASS_WRITE(LightingMaterialStage)

const LightingMaterialStage::Field* LightingMaterialStage::getFields()
{
    using S = LightingMaterialStage;
    // Exactly one of the two member pointers is set in each row: the loops test m_reference and
    // otherwise use m_number unchecked. A new stored member needs a row here and a higher
    // FIELD_COUNT. Too many rows fail to compile, but too few leave trailing rows with two null
    // pointers, which the float branch would then dereference. Moving a row changes the stored
    // order; the two floats sit at indices 5 and 6, between roughness and normalMap.
    static const Field s_fields[FIELD_COUNT] = {
        {String("ambient"), &S::m_ambient, nullptr},
        {String("diffuse"), &S::m_diffuse, nullptr},
        {String("specular"), &S::m_specular, nullptr},
        {String("metallic"), &S::m_metallic, nullptr},
        {String("roughness"), &S::m_roughness, nullptr},
        {String("shininess"), nullptr, &S::m_shininess},
        {String("strength"), nullptr, &S::m_strength},
        {String("normalMap"), &S::m_normalMap, nullptr},
        {String("heightMap"), &S::m_heightMap, nullptr},
        {String("lightMap"), &S::m_lightMap, nullptr},
        {String("ambientOcclusion"), &S::m_ambientOcclusion, nullptr},
    };
    return s_fields;
}

void LightingMaterialStage::init_Backwards()
{
    // Only the floats need a value here; the references are objects with their own constructors,
    // and release_Backwards empties them.
    m_shininess = DEFAULT_SHININESS;
    m_strength = DEFAULT_STRENGTH;
}

void LightingMaterialStage::release_Backwards()
{
    const Field* fields = getFields();
    // Float rows hold nothing to release, so they are skipped and keep their old values until
    // init_Backwards restores the defaults.
    for (size_t index = 0; index < FIELD_COUNT; ++index) {
        if (fields[index].m_reference != nullptr) {
            (this->*fields[index].m_reference).clear();
        }
    }
}

// References by assignment (without their nodes), numbers bit for bit.
void LightingMaterialStage::copy_Backwards(const LightingMaterialStage* p_src)
{
    VEK_ASSERT(p_src != NULL);
    MaterialStage::copy_Backwards(p_src);
    const Field* fields = getFields();
    for (size_t index = 0; index < FIELD_COUNT; ++index) {
        if (fields[index].m_reference != nullptr) {
            this->*fields[index].m_reference = p_src->*fields[index].m_reference;
        } else {
            // A float assignment may pass through a register that quiets a signalling NaN; copying
            // the object's bytes cannot change the pattern.
            std::memcpy(&(this->*fields[index].m_number), &(p_src->*fields[index].m_number), sizeof(float));
        }
    }
}

bool_t LightingMaterialStage::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // The base stage's fields are stored ahead of these rows, so they have to be consumed first.
    if (!MaterialStage::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    const Field* fields = getFields();
    for (size_t index = 0; index < FIELD_COUNT; ++index) {
        const bool_t read = fields[index].m_reference != nullptr
                                ? vek_readNestedValueField(p_deserializer, fields[index].m_key,
                                                           this->*fields[index].m_reference)
                                : vek_readStageFloatField(p_deserializer, fields[index].m_key,
                                                          this->*fields[index].m_number);
        // Nothing is rolled back on failure. If "metallic" (index 3) cannot be read, the rows for
        // ambient, diffuse and specular have already been read into the members and the later ones
        // are untouched, so the caller has to treat the stage as partly loaded.
        if (!read) {
            return 0;
        }
    }
    return 1;
}

bool_t LightingMaterialStage::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                        bool_t p_header, bool_t& p_hasObjectMembers)
{
    // p_hasObjectMembers goes by reference to the base and then to every row, so they all report
    // into the same variable.
    if (!MaterialStage::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const Field* fields = getFields();
    for (size_t index = 0; index < FIELD_COUNT; ++index) {
        // The loop itself does not look at p_firstPass or p_header: it visits all rows in either
        // pass and leaves it to the field helpers to act on the flags.
        const bool_t written = fields[index].m_reference != nullptr
                                   ? vek_writeStageReferenceField(p_serializer, fields[index].m_key,
                                                                  this->*fields[index].m_reference, p_firstPass,
                                                                  p_header, p_hasObjectMembers)
                                   : vek_writeStageFloatField(p_serializer, fields[index].m_key,
                                                              this->*fields[index].m_number, p_firstPass, p_header,
                                                              p_hasObjectMembers);
        if (!written) {
            return 0;
        }
    }
    return 1;
}

void LightingMaterialStage::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    // p_recursive matters only to the base call; the references of this class are re-mapped
    // whatever its value.
    MaterialStage::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    const Field* fields = getFields();
    for (size_t index = 0; index < FIELD_COUNT; ++index) {
        if (fields[index].m_reference == nullptr) {
            continue;
        }
        ExpressionNodeReference<IMaterialNode>& reference = this->*fields[index].m_reference;
        // A null result means the map has no replacement for this reference, which then keeps its
        // GUID.
        const GUID_t* mapped = vek_findMappedStageGUID(reference, p_guids);
        if (mapped != nullptr) {
            // A node object already held is not exchanged here. Material::relocateMaterialNodes
            // later looks the node up by this GUID and sets the object to match.
            reference.setGUID(*mapped);
        }
    }
}

// The three operations of each reference member.
#define VEK_DEFINE_LIGHTING_REFERENCE_OPERATIONS(p_name, p_member)                                     \
    const ExpressionNodeReference<IMaterialNode>& LightingMaterialStage::get##p_name() const           \
    {                                                                                                  \
        return p_member;                                                                               \
    }                                                                                                  \
    ExpressionNodeReference<IMaterialNode>& LightingMaterialStage::getMutable##p_name()                \
    {                                                                                                  \
        return p_member;                                                                               \
    }                                                                                                  \
    void LightingMaterialStage::set##p_name(const ExpressionNodeReference<IMaterialNode>& p_reference) \
    {                                                                                                  \
        p_member = p_reference;                                                                        \
    }

// getMutable hands out the member itself, which is how MaterialNodeBinder writes the bound node
// straight into the stage.
VEK_DEFINE_LIGHTING_REFERENCE_OPERATIONS(Ambient, m_ambient)
VEK_DEFINE_LIGHTING_REFERENCE_OPERATIONS(Diffuse, m_diffuse)
VEK_DEFINE_LIGHTING_REFERENCE_OPERATIONS(Specular, m_specular)
VEK_DEFINE_LIGHTING_REFERENCE_OPERATIONS(Metallic, m_metallic)
VEK_DEFINE_LIGHTING_REFERENCE_OPERATIONS(Roughness, m_roughness)
VEK_DEFINE_LIGHTING_REFERENCE_OPERATIONS(NormalMap, m_normalMap)
VEK_DEFINE_LIGHTING_REFERENCE_OPERATIONS(HeightMap, m_heightMap)
VEK_DEFINE_LIGHTING_REFERENCE_OPERATIONS(LightMap, m_lightMap)
VEK_DEFINE_LIGHTING_REFERENCE_OPERATIONS(AmbientOcclusion, m_ambientOcclusion)

#undef VEK_DEFINE_LIGHTING_REFERENCE_OPERATIONS

float LightingMaterialStage::getShininess() const
{
    return m_shininess;
}

// Stored as given, without a range check or clamp.
void LightingMaterialStage::setShininess(float p_shininess)
{
    m_shininess = p_shininess;
}

float LightingMaterialStage::getStrength() const
{
    return m_strength;
}

void LightingMaterialStage::setStrength(float p_strength)
{
    m_strength = p_strength;
}

}  // namespace vek
