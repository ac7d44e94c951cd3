/*
 * Writes a material to a serializer and reads it back, field by field, after the fields of
 * WResource. Writing goes in runs: p_header and p_firstPass tell writeSerialized_Backwards which
 * run it is in, and so whether a field is declared, written or skipped. Reading has no runs and
 * walks the fields in the order in which the write lists them. Both directions take their keys
 * from one table indexed by MaterialFieldIndex, so a new field needs an enumerator, a key and a
 * step at the same place in both methods. The node map takes a detour through a temporary list,
 * since the list is what gets stored.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_material_enum_names.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_graphics/materials/vek_material.h"

namespace vek {

namespace {

// The material's own fields, in stored order.
enum MaterialFieldIndex : uint32_t {
    // The value is also the position of the key in vek_materialFieldKey:
    // VEK_MATERIAL_FIELD_DISPLACEMENT_STAGE is 0 and picks the first string,
    // VEK_MATERIAL_FIELD_NODES is 8 and picks the ninth. An enumerator added or moved here must be
    // added or moved there too.
    VEK_MATERIAL_FIELD_DISPLACEMENT_STAGE,
    VEK_MATERIAL_FIELD_BASE_COLOR_STAGE,
    VEK_MATERIAL_FIELD_LIGHTING_STAGE,
    VEK_MATERIAL_FIELD_OPACITY_STAGE,
    VEK_MATERIAL_FIELD_EMISSIVE_STAGE,
    VEK_MATERIAL_FIELD_DISCARD_ALPHA_THRESHOLD,
    VEK_MATERIAL_FIELD_ALPHA_MODE,
    VEK_MATERIAL_FIELD_SHADING_MODEL,
    VEK_MATERIAL_FIELD_NODES,
    VEK_MATERIAL_FIELD_VERTEX_ATTRIBUTES_LAYOUT,
    VEK_MATERIAL_FIELD_UNIFORM_BUFFER_DESCRIPTOR,
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. p_field must be one of the enumerators, as it indexes the table directly.
const String& vek_materialFieldKey(MaterialFieldIndex p_field)
{
    static const String s_keys[] = {
        String("displacementStage"),      String("baseColorStage"), String("lightingStage"),
        String("opacityStage"),           String("emissiveStage"),  String("discardAlphaThreshold"),
        String("alphaMode"),              String("shadingModel"),   String("nodes"),
        String("vertexAttributesLayout"), String("uniformBufferDescriptor"),
    };
    return s_keys[p_field];
}

// An object field: declared in the header pass (a null member too), written
// in the value pass, skipped in the first pass of the text encodings.
template <typename T>
bool_t vek_writeMaterialObjectField(ISerializer* p_serializer, MaterialFieldIndex p_field, T* p_member,
                                    bool_t p_firstPass, bool_t p_header, bool_t& p_hasObjectMembers)
{
    // The flag is raised before the call and whatever p_member is, so a material whose stages are
    // all null still reports object members.
    if (p_header) {
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderSingleObject<T>(vek_materialFieldKey(p_field), p_member, p_hasObjectMembers);
    }
    // Skipping counts as success, so the chains of calls in writeSerialized_Backwards carry on to
    // the next field.
    if (p_firstPass) {
        return 1;
    }
    return p_serializer->writeSingleObject<T>(vek_materialFieldKey(p_field), p_member);
}

// An enumeration stored as a 32-bit unsigned value, its name in the text
// encodings.
bool_t vek_writeMaterialEnumField(ISerializer* p_serializer, MaterialFieldIndex p_field, uint32_t p_value,
                                  ValueTextConverter<uint32_t> p_converter, bool_t p_header,
                                  bool_t& p_hasObjectMembers)
{
    // There is no test of p_firstPass here: writeSerialized_Backwards calls this only in a run
    // that takes the plain values.
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt32Variable(vek_materialFieldKey(p_field), p_value,
                                                             p_hasObjectMembers);
    }
    // The converter goes along with the value only; the header call above declares the field
    // without it.
    return p_serializer->writeSingleUInt32Variable(vek_materialFieldKey(p_field), p_value, 0, 0, p_converter);
}

// An enumeration read into a temporary: a value above p_maximum leaves
// p_member as it is; an absent field gives 0.
bool_t vek_readMaterialEnumField(IDeserializer* p_deserializer, MaterialFieldIndex p_field, uint32_t p_maximum,
                                 ValueTextConverter<uint32_t> p_converter, uint32_t& p_member)
{
    bool_t exists = 0;
    uint32_t value = 0;
    // A failed read returns before p_member is touched.
    if (!p_deserializer->readSingleUInt32Variable(vek_materialFieldKey(p_field), exists, value, p_converter)) {
        return 0;
    }
    // p_maximum is the last accepted enumerator, itself included. With VEK_ALPHA_MODE_BLEND as the
    // maximum, a stored VEK_ALPHA_MODE_BLEND is taken, while that value plus one is passed over
    // and still counts as a successful read.
    if (value <= p_maximum) {
        p_member = value;
    }
    return 1;
}

template <typename T>
bool_t vek_readMaterialObjectField(IDeserializer* p_deserializer, MaterialFieldIndex p_field, T** p_member)
{
    // The flag is dropped, so callers learn whether reading failed but not whether the field was
    // there.
    bool_t exists = 0;
    return p_deserializer->readSingleObject<T>(vek_materialFieldKey(p_field), exists, p_member, String());
}

}  // namespace

bool_t Material::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                           bool_t& p_hasObjectMembers)
{
    // The resource's fields go first in each run, matching the read, which also starts with
    // WResource.
    if (!WResource::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // The stages are written in the order of MaterialFieldIndex. The first failure ends the chain,
    // and what was written before it stays in the serializer.
    if (!vek_writeMaterialObjectField(p_serializer, VEK_MATERIAL_FIELD_DISPLACEMENT_STAGE, m_displacementStage,
                                      p_firstPass, p_header, p_hasObjectMembers) ||
        !vek_writeMaterialObjectField(p_serializer, VEK_MATERIAL_FIELD_BASE_COLOR_STAGE, m_baseColorStage,
                                      p_firstPass, p_header, p_hasObjectMembers) ||
        !vek_writeMaterialObjectField(p_serializer, VEK_MATERIAL_FIELD_LIGHTING_STAGE, m_lightingStage, p_firstPass,
                                      p_header, p_hasObjectMembers) ||
        !vek_writeMaterialObjectField(p_serializer, VEK_MATERIAL_FIELD_OPACITY_STAGE, m_opacityStage, p_firstPass,
                                      p_header, p_hasObjectMembers) ||
        !vek_writeMaterialObjectField(p_serializer, VEK_MATERIAL_FIELD_EMISSIVE_STAGE, m_emissiveStage, p_firstPass,
                                      p_header, p_hasObjectMembers)) {
        return 0;
    }
    // The plain values: nowhere in the first pass of the text encodings.
    if (p_header || !p_firstPass || p_serializer->isBinaryFormat()) {
        const String& thresholdKey = vek_materialFieldKey(VEK_MATERIAL_FIELD_DISCARD_ALPHA_THRESHOLD);
        // One of two calls is made, never both: the header run declares the threshold, a value run
        // writes it. The result is kept so that the check below covers both cases together with
        // the two enumerations.
        const bool_t written =
            p_header ? p_serializer->writeHeaderSingleFloatVariable(thresholdKey, m_discardAlphaThreshold,
                                                                    p_hasObjectMembers)
                     : p_serializer->writeSingleFloatVariable(thresholdKey, m_discardAlphaThreshold, 0, nullptr);
        if (!written ||
            !vek_writeMaterialEnumField(p_serializer, VEK_MATERIAL_FIELD_ALPHA_MODE, m_alphaMode,
                                        &vek_convertAlphaModeEnum, p_header, p_hasObjectMembers) ||
            !vek_writeMaterialEnumField(p_serializer, VEK_MATERIAL_FIELD_SHADING_MODEL, m_shadingModel,
                                        &vek_convertShadingModelEnum, p_header, p_hasObjectMembers)) {
            return 0;
        }
    }
    // The nodes and the last two objects come after the plain values, as in the read. Each step
    // runs only when the one before it succeeded.
    return writeNodes(p_serializer, p_firstPass, p_header, p_hasObjectMembers) &&
           vek_writeMaterialObjectField(p_serializer, VEK_MATERIAL_FIELD_VERTEX_ATTRIBUTES_LAYOUT,
                                        m_vertexAttributesLayout, p_firstPass, p_header, p_hasObjectMembers) &&
           vek_writeMaterialObjectField(p_serializer, VEK_MATERIAL_FIELD_UNIFORM_BUFFER_DESCRIPTOR,
                                        m_uniformBufferDescriptor, p_firstPass, p_header, p_hasObjectMembers);
}

// The node map is stored as a list of its nodes in map order; no map, a
// null object.
bool_t Material::writeNodes(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                            bool_t& p_hasObjectMembers)
{
    // Leaving here avoids building a list that vek_writeMaterialObjectField would skip in this run
    // anyway.
    if (p_firstPass && !p_header) {
        return 1;
    }
    IListOfObjects* tempList = nullptr;
    if (m_nodes != nullptr) {
        tempList = vek_createObject<IListOfObjects>();
        VEK_ASSERT(tempList != NULL);
        // Only the nodes go into the list. Their keys are not stored separately, because readNodes
        // takes each key from the node's own GUID again.
        for (IHashMapOfObjects<GUID_t>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
            tempList->pushBack(it->m_second);
        }
    }
    const bool_t written = vek_writeMaterialObjectField(p_serializer, VEK_MATERIAL_FIELD_NODES, tempList, p_firstPass,
                                                        p_header, p_hasObjectMembers);
    // The list was created for this run alone and is released whether or not the write succeeded.
    // The header run and the value run each build their own.
    if (tempList != nullptr) {
        tempList->release();
    }
    return written;
}

bool_t Material::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // A failure at any step returns at once and leaves the fields read so far in the material, so
    // after a result of 0 it may be partly filled.
    if (!WResource::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    if (!vek_readMaterialObjectField(p_deserializer, VEK_MATERIAL_FIELD_DISPLACEMENT_STAGE, &m_displacementStage) ||
        !vek_readMaterialObjectField(p_deserializer, VEK_MATERIAL_FIELD_BASE_COLOR_STAGE, &m_baseColorStage) ||
        !vek_readMaterialObjectField(p_deserializer, VEK_MATERIAL_FIELD_LIGHTING_STAGE, &m_lightingStage) ||
        !vek_readMaterialObjectField(p_deserializer, VEK_MATERIAL_FIELD_OPACITY_STAGE, &m_opacityStage) ||
        !vek_readMaterialObjectField(p_deserializer, VEK_MATERIAL_FIELD_EMISSIVE_STAGE, &m_emissiveStage)) {
        return 0;
    }
    bool_t exists = 0;
    if (!p_deserializer->readSingleFloatVariable(vek_materialFieldKey(VEK_MATERIAL_FIELD_DISCARD_ALPHA_THRESHOLD),
                                                 exists, m_discardAlphaThreshold, nullptr)) {
        return 0;
    }
    // The enumeration members cannot bind to the uint32_t reference of the helper, so they go
    // through locals. These start with the present values, which therefore survive a stored value
    // that is out of range.
    uint32_t alphaMode = m_alphaMode;
    uint32_t shadingModel = m_shadingModel;
    // If the alpha mode cannot be read, the shading model is not tried and its local keeps the
    // present value.
    const bool_t enumsRead = vek_readMaterialEnumField(p_deserializer, VEK_MATERIAL_FIELD_ALPHA_MODE,
                                                       VEK_ALPHA_MODE_BLEND, &vek_convertAlphaModeEnum, alphaMode) &&
                             vek_readMaterialEnumField(p_deserializer, VEK_MATERIAL_FIELD_SHADING_MODEL,
                                                       VEK_SHADING_MODEL_METALLIC_ROUGHNESS,
                                                       &vek_convertShadingModelEnum, shadingModel);
    // Storing back without looking at enumsRead does no harm: a local whose read failed or was
    // never reached still holds the member's old value.
    m_alphaMode = static_cast<AlphaModeEnum>(alphaMode);
    m_shadingModel = static_cast<ShadingModelEnum>(shadingModel);
    return enumsRead && readNodes(p_deserializer) &&
           vek_readMaterialObjectField(p_deserializer, VEK_MATERIAL_FIELD_VERTEX_ATTRIBUTES_LAYOUT,
                                       &m_vertexAttributesLayout) &&
           vek_readMaterialObjectField(p_deserializer, VEK_MATERIAL_FIELD_UNIFORM_BUFFER_DESCRIPTOR,
                                       &m_uniformBufferDescriptor);
}

// The stored list becomes the node map, keyed by each node's GUID (a fresh
// one for a node without). Objects that are no node, and nodes whose GUID an
// earlier one took, are dropped with a warning. No list: no map.
bool_t Material::readNodes(IDeserializer* p_deserializer)
{
    IListOfObjects* list = nullptr;
    bool_t exists = 0;
    const bool_t read = p_deserializer->readSingleObject<IListOfObjects>(vek_materialFieldKey(VEK_MATERIAL_FIELD_NODES),
                                                                         exists, &list,
                                                                         IListOfObjects::getClassNameStatic());
    // Without a list the method ends here with the result of the read, and m_nodes is not touched.
    if (list == nullptr) {
        return read;
    }
    if (read) {
        // The stored nodes replace the present map and are not merged into it, so the old map is
        // released before its pointer is overwritten.
        if (m_nodes != nullptr) {
            m_nodes->release();
        }
        m_nodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
        VEK_ASSERT(m_nodes != NULL);
        for (IListOfObjects::iterator it = list->begin(); it != list->end(); ++it) {
            IObject* object = *it;
            // Null entries are passed over without a warning.
            if (object == nullptr) {
                continue;
            }
            // The check comes before the insertion, so an object of another class never takes up a
            // GUID in the map.
            if (!object->findClassGUID(VEK_MATERIAL_NODE_CLASS_GUID)) {
                VEK_LOG_WARN("Material %s: stored object of class %s is no material node, dropped",
                             getName().getData(), object->getClassName().getData());
                continue;
            }
            // The first node with a GUID wins. From a list A, B, C in which B and C share a GUID,
            // the map gets A and B, and C is logged. A dropped node does not make the read fail.
            if (!m_nodes->pushBack(object->getGUID(), object, nullptr)) {
                VEK_LOG_WARN("Material %s: stored node of class %s dropped, its GUID is taken by an earlier node",
                             getName().getData(), object->getClassName().getData());
            }
        }
    }
    // Reached also when the read failed but had already delivered a list, which would otherwise
    // leak.
    list->release();
    return read;
}

}  // namespace vek
