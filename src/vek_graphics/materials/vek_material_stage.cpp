/*
 * Holds the state and the stored form shared by the material stages: one node reference and one
 * flag, on top of WObject. The derived stages call the copy, read and write steps here before they
 * handle members of their own. Reading and writing name the fields through the same two functions,
 * so a key is spelled in one place. The lookup of replacement GUIDs is a free function because the
 * emissive stage needs it for its second reference.
 */
#include "vek_graphics/materials/vek_material_stage.h"

#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_graphics/materials/vek_material_stage_fields.h"

namespace vek {

namespace {

const String& materialStageInputField()
{
    static const String s_name("input");
    return s_name;
}

const String& materialStageEnabledField()
{
    static const String s_name("enabled");
    return s_name;
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(MaterialStage, WObject, MaterialStageReserved, getMaterialStageReserved,
                                        VEK_MATERIAL_STAGE_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_READ(MaterialStage)
VEK_DEFINE_CLASS_WRITE(MaterialStage)

void MaterialStage::init_Backwards()
{
    // Only the flag is set here; the input is emptied by release_Backwards.
    m_enabled = 0;
}

void MaterialStage::release_Backwards()
{
    m_input.clear();
}

// The target is empty: copying from another object clears it first.
void MaterialStage::copy_Backwards(const MaterialStage* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_input = p_src->m_input;
    m_enabled = p_src->m_enabled;
}

bool_t MaterialStage::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    if (!vek_readNestedValueField(p_deserializer, materialStageInputField(), m_input)) {
        return 0;
    }
    return vek_readStageBooleanField(p_deserializer, materialStageEnabledField(), m_enabled);
}

bool_t MaterialStage::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // This field and the flag below take turns in a text encoding: the run that writes one skips
    // the other and reports success for it.
    if (!vek_writeStageReferenceField(p_serializer, materialStageInputField(), m_input, p_firstPass, p_header,
                                      p_hasObjectMembers)) {
        return 0;
    }
    return vek_writeStageBooleanField(p_serializer, materialStageEnabledField(), m_enabled, p_firstPass, p_header,
                                      p_hasObjectMembers);
}

void MaterialStage::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    WObject::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    const GUID_t* mapped = vek_findMappedStageGUID(m_input, p_guids);
    // The GUID is looked up once and the result is not followed further: with A to B and B to C in
    // the map, an input at A ends at B. An input whose GUID is not in the map keeps its node.
    if (mapped != nullptr) {
        m_input.setObject(nullptr, *mapped);
    }
}

const ExpressionNodeReference<IMaterialNode>& MaterialStage::getInput() const
{
    return m_input;
}

ExpressionNodeReference<IMaterialNode>& MaterialStage::getMutableInput()
{
    return m_input;
}

void MaterialStage::setInput(const ExpressionNodeReference<IMaterialNode>& p_input)
{
    m_input = p_input;
}

bool_t MaterialStage::isEnabled() const
{
    return m_enabled;
}

void MaterialStage::setEnabled(bool_t p_enabled)
{
    m_enabled = p_enabled;
}

const GUID_t* vek_findMappedStageGUID(const ObjectInputGUIDReference& p_reference, HashMap<GUID_t, GUID_t>& p_guids)
{
    // The test comes before the lookup, so a reference with a default GUID is left alone even if
    // the map has an entry for it.
    if (p_reference.getGUID() == GUID_t{}) {
        return nullptr;
    }
    HashMap<GUID_t, GUID_t>::iterator it = p_guids.find(p_reference.getGUID());
    // The pointer leads into p_guids and must be used before that map changes; both callers copy
    // the GUID at once.
    return it != p_guids.end() ? &it->m_second : nullptr;
}

}  // namespace vek
