/*
 * Defines four kinds of material stage on top of MaterialStage. Three of them add no state, so one
 * macro generates their steps and passes copying, reading and writing straight to the base. The
 * emissive stage adds a second node reference and two flags, and in each of these steps it lets
 * the base go first and then handles its own members. Its read and write must list the fields in
 * the same order.
 */
#include "vek_graphics/materials/vek_material_stage_kinds.h"

#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_graphics/materials/vek_material_stage_fields.h"

namespace vek {

// The kinds without members of their own: every step is the base stage's.
#define VEK_DEFINE_PLAIN_MATERIAL_STAGE(p_class, p_part, p_accessor, p_guid)                                  \
    VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(p_class, MaterialStage, p_part, p_accessor, p_guid, (void)0)      \
    VEK_DEFINE_STATELESS_CLASS_STEPS(p_class, MaterialStage::copy_Backwards(p_src))                           \
    VEK_DEFINE_CLASS_READ(p_class)                                                                            \
    VEK_DEFINE_CLASS_WRITE(p_class)                                                                           \
    bool_t p_class::readSerialized_Backwards(IDeserializer* p_deserializer)                                   \
    {                                                                                                         \
        return MaterialStage::readSerialized_Backwards(p_deserializer);                                       \
    }                                                                                                         \
    bool_t p_class::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, \
                                              bool_t& p_hasObjectMembers)                                     \
    {                                                                                                         \
        return MaterialStage::writeSerialized_Backwards(p_serializer, p_firstPass, p_header,                  \
                                                        p_hasObjectMembers);                                  \
    }

// The macro fits a kind only as long as it has no members. One that gains a member needs its own
// init, release, copy, read and write steps, written out as for EmissiveMaterialStage below, or
// the member would be neither copied nor stored.
VEK_DEFINE_PLAIN_MATERIAL_STAGE(DisplacementMaterialStage, DisplacementMaterialStageReserved,
                                getDisplacementMaterialStageReserved, VEK_DISPLACEMENT_MATERIAL_STAGE_CLASS_GUID)
VEK_DEFINE_PLAIN_MATERIAL_STAGE(BaseColorMaterialStage, BaseColorMaterialStageReserved,
                                getBaseColorMaterialStageReserved, VEK_BASE_COLOR_MATERIAL_STAGE_CLASS_GUID)
VEK_DEFINE_PLAIN_MATERIAL_STAGE(OpacityMaterialStage, OpacityMaterialStageReserved, getOpacityMaterialStageReserved,
                                VEK_OPACITY_MATERIAL_STAGE_CLASS_GUID)

#undef VEK_DEFINE_PLAIN_MATERIAL_STAGE

// EmissiveMaterialStage

namespace {

// The three key functions are used by both the read and the write below, so changing a string here
// changes the stored format in both directions and content stored under the old key is no longer
// found.
const String& emissiveStageMaskField()
{
    static const String s_name("mask");
    return s_name;
}

const String& emissiveStageFromEmissionField()
{
    static const String s_name("fromEmission");
    return s_name;
}

const String& emissiveStageRadiateLightField()
{
    static const String s_name("radiateLight");
    return s_name;
}

}  // namespace

// The last argument does nothing here, while MaterialStage passes WObject::initObjectInterface()
// in that place.
VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(EmissiveMaterialStage, MaterialStage, EmissiveMaterialStageReserved,
                                        getEmissiveMaterialStageReserved, VEK_EMISSIVE_MATERIAL_STAGE_CLASS_GUID,
                                        (void)0)
VEK_DEFINE_CLASS_READ(EmissiveMaterialStage)
VEK_DEFINE_CLASS_WRITE(EmissiveMaterialStage)

void EmissiveMaterialStage::init_Backwards()
{
    // Only the members added by this class are set; the step does not call the one of
    // MaterialStage.
    m_fromEmission = 0;
    m_radiateLight = 0;
}

void EmissiveMaterialStage::release_Backwards()
{
    // The mask is the one member here that refers to something else. The two flags keep their
    // values until init_Backwards sets them again.
    m_mask.clear();
}

void EmissiveMaterialStage::copy_Backwards(const EmissiveMaterialStage* p_src)
{
    VEK_ASSERT(p_src != NULL);
    // The base step copies the input and the enabled flag, and WObject's part through its own
    // call.
    MaterialStage::copy_Backwards(p_src);
    m_mask = p_src->m_mask;
    m_fromEmission = p_src->m_fromEmission;
    m_radiateLight = p_src->m_radiateLight;
}

bool_t EmissiveMaterialStage::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // The chain stops at the first failure, with the fields before it already stored: if the mask
    // cannot be read, the input and the enabled flag are new while both flags of this class are
    // unchanged.
    return MaterialStage::readSerialized_Backwards(p_deserializer) &&
           vek_readNestedValueField(p_deserializer, emissiveStageMaskField(), m_mask) &&
           vek_readStageBooleanField(p_deserializer, emissiveStageFromEmissionField(), m_fromEmission) &&
           vek_readStageBooleanField(p_deserializer, emissiveStageRadiateLightField(), m_radiateLight);
}

bool_t EmissiveMaterialStage::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                        bool_t p_header, bool_t& p_hasObjectMembers)
{
    // The calls are the same in each run and the helpers pick what is due. In a text encoding the
    // first run yields the enabled flag, fromEmission and radiateLight, the second the input and
    // the mask. A skipped field returns 1, so it does not break the chain.
    return MaterialStage::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers) &&
           vek_writeStageReferenceField(p_serializer, emissiveStageMaskField(), m_mask, p_firstPass, p_header,
                                        p_hasObjectMembers) &&
           vek_writeStageBooleanField(p_serializer, emissiveStageFromEmissionField(), m_fromEmission, p_firstPass,
                                      p_header, p_hasObjectMembers) &&
           vek_writeStageBooleanField(p_serializer, emissiveStageRadiateLightField(), m_radiateLight, p_firstPass,
                                      p_header, p_hasObjectMembers);
}

void EmissiveMaterialStage::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    // The base handles the input, so the input and the mask are mapped independently: either, both
    // or neither may change.
    MaterialStage::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    const GUID_t* mapped = vek_findMappedStageGUID(m_mask, p_guids);
    if (mapped != nullptr) {
        // Only the GUID is exchanged here, in contrast to the input, whose object is set to null
        // in the same situation. With A mapped to B, the mask carries GUID B and still the node it
        // had.
        m_mask.setGUID(*mapped);
    }
}

const ExpressionNodeReference<IMaterialNode>& EmissiveMaterialStage::getMask() const
{
    return m_mask;
}

ExpressionNodeReference<IMaterialNode>& EmissiveMaterialStage::getMutableMask()
{
    // Changes made through this reference act on the stage directly, without passing through
    // setMask.
    return m_mask;
}

void EmissiveMaterialStage::setMask(const ExpressionNodeReference<IMaterialNode>& p_mask)
{
    m_mask = p_mask;
}

bool_t EmissiveMaterialStage::isFromEmission() const
{
    return m_fromEmission;
}

void EmissiveMaterialStage::setFromEmission(bool_t p_fromEmission)
{
    // The flag is stored on its own; neither the mask nor radiateLight is adjusted to it.
    m_fromEmission = p_fromEmission;
}

bool_t EmissiveMaterialStage::isRadiateLight() const
{
    return m_radiateLight;
}

void EmissiveMaterialStage::setRadiateLight(bool_t p_radiateLight)
{
    m_radiateLight = p_radiateLight;
}

}  // namespace vek
