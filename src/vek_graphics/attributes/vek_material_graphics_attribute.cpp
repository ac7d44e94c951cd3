/*
 * Holds what a drawing takes from its material: a material reference, a uniform buffer, arrays of
 * per-slot settings, and the device objects made for them. The first three are copied, read and
 * written; the device objects are neither copied nor stored. Interface pointers are reference
 * counted, and replaceMaterialAttributeObject swaps them in the order that counting needs. The
 * slot setters share one limit check and one growing store, and each array has its own length.
 * Methods that raise the change signals do so before they touch the members, so a listener is told
 * before the change is made.
 */
#include "vek_graphics/attributes/vek_material_graphics_attribute.h"

#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_material_enum_names.h"
#include "vek_common/rendering/vek_i_device_texture.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_graphics/attributes/vek_attribute_slot_fields.h"

namespace vek {

namespace {

// Names shared by reading and writing. The last three are not fields: one is the type name
// declared for GUID reference structures, the other two are the categories under which resource
// GUIDs are collected.
struct MaterialAttributeKeys {
    String m_material{"material"};
    String m_materialUniforms{"materialUniforms"};
    String m_textureSlots{"textureSlots"};
    String m_subImageIDSlots{"subImageIDSlots"};
    String m_srcRectSlots{"srcRectSlots"};
    String m_extendSlots{"extendSlots"};
    String m_filteringSlots{"filteringSlots"};
    String m_subsamplingSlots{"subsamplingSlots"};
    String m_guidReferenceType{"ObjectGUIDReference"};
    String m_materials{"Materials"};
    String m_textures{"Textures"};
};

const MaterialAttributeKeys& materialAttributeKeys()
{
    static const MaterialAttributeKeys s_keys;
    return s_keys;
}

// Takes the slot and then the limit, both unsigned. With a limit of n the highest accepted slot is
// n - 1.
const char* const kMaterialAttributeSlotRefused = "Slot %u refused: slots end before %u";

// Gives up the held object of an interface pointer and stores the new one
// (a reference taken on it first).
template <typename I>
void replaceMaterialAttributeObject(I*& p_member, I* p_object)
{
    // The new reference has to be taken before the old one is given up. When both pointers are the
    // same object its count rises and falls back; in the other order the release could destroy the
    // object that is about to be stored. A null p_object just empties the member.
    if (p_object != nullptr) {
        p_object->addRef();
    }
    if (p_member != nullptr) {
        p_member->release();
    }
    p_member = p_object;
}

void releaseMaterialAttributeDeviceTextures(Array<IDeviceTexture*>& p_textures)
{
    // Entries may be null and are skipped. The array is cleared afterwards because its pointers no
    // longer stand for a reference.
    for (size_t i = 0; i < p_textures.getSize(); ++i) {
        if (p_textures.getData()[i] != nullptr) {
            p_textures.getData()[i]->release();
        }
    }
    p_textures.clear();
}

bool_t readMaterialAttributeEnumSlots(IDeserializer* p_deserializer, const String& p_name, Array<int16_t>& p_slots,
                                      ValueTextConverter<int16_t> p_converter)
{
    // Read into a local array first: a failing read returns before the copy, so p_slots keeps its
    // old entries. On success the old entries are replaced as a whole, not merged by slot.
    Array<int16_t> values;
    bool_t exists = 0;
    if (!p_deserializer->readMultipleInt16Variables(p_name, exists, values, p_converter)) {
        return 0;
    }
    p_slots.copy(values);
    return 1;
}

// Text encodings write the names (numbers for values without one).
bool_t writeMaterialAttributeEnumSlots(ISerializer* p_serializer, const String& p_name, const Array<int16_t>& p_slots,
                                       ValueTextConverter<int16_t> p_converter)
{
    // An empty array is written as count 0 with a null pointer, so its storage pointer is not
    // relied on.
    const uint32_t count = static_cast<uint32_t>(p_slots.getSize());
    return p_serializer->writeMultipleInt16Variables(p_name, count, count == 0 ? nullptr : p_slots.m_data, 0, 0,
                                                     p_converter);
}

}  // namespace

// The last argument hands the macro the base's initObjectInterface() call, which the drawing
// attribute leaves to this class by passing an empty statement.
VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(MaterialGraphicsAttribute, WGraphicsAttribute,
                                        MaterialGraphicsAttributeReserved, getMaterialGraphicsAttributeReserved,
                                        VEK_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID,
                                        WGraphicsAttribute::initObjectInterface())
VEK_DEFINE_CLASS_READ(MaterialGraphicsAttribute)
VEK_DEFINE_CLASS_WRITE(MaterialGraphicsAttribute)

void MaterialGraphicsAttribute::addChangeSignal(ObjectChangeSignal* p_signal)
{
    // The signals gathered here are the ones that the raise() calls in the methods below reach.
    m_changeSignals.add(p_signal);
}

void MaterialGraphicsAttribute::removeChangeSignal(ObjectChangeSignal* p_signal)
{
    m_changeSignals.remove(p_signal);
}

void MaterialGraphicsAttribute::init_Backwards()
{
    // Only the raw pointers need a value; the reference and the arrays start out empty by
    // themselves. The old pointers are overwritten without a release, so on an object that has
    // been in use release_Backwards has to run before this.
    m_materialUniforms = nullptr;
    m_deviceMaterial = nullptr;
    m_deviceUniformBuffer = nullptr;
}

void MaterialGraphicsAttribute::release_Backwards()
{
    // Raised first, while the members still hold their objects.
    m_changeSignals.raise();
    m_material.clear();
    // None of the three interface pointers is set to null after its release. init_Backwards does
    // that, and has to run before the attribute is used again.
    if (m_materialUniforms != nullptr) {
        m_materialUniforms->release();
    }
    m_textureSlots.clear();
    m_subImageIDSlots.clear();
    m_srcRectSlots.clear();
    m_extendSlots.clear();
    m_filteringSlots.clear();
    m_subsamplingSlots.clear();
    if (m_deviceMaterial != nullptr) {
        m_deviceMaterial->release();
    }
    if (m_deviceUniformBuffer != nullptr) {
        m_deviceUniformBuffer->release();
    }
    // Each non-null entry holds a reference of its own, so clearing the array alone would leave
    // the textures alive.
    releaseMaterialAttributeDeviceTextures(m_deviceTextures);
}

// The target has just been cleared; the device objects are not copied.
void MaterialGraphicsAttribute::copy_Backwards(const MaterialGraphicsAttribute* p_src)
{
    m_changeSignals.raise();
    VEK_ASSERT(p_src != NULL);
    WGraphicsAttribute::copy_Backwards(p_src);
    m_material = p_src->m_material;
    // The uniforms are cloned and not shared, because otherwise changing a uniform in one
    // attribute would change it in the other. A source without uniforms leaves the member alone,
    // which is null in a cleared target.
    if (p_src->m_materialUniforms != nullptr) {
        // The clone belongs to this attribute as it comes (count 0).
        replaceMaterialAttributeObject<IUniformBuffer>(m_materialUniforms, nullptr);
        // The cast also gives null for a null clone, and the attribute then simply has no
        // uniforms.
        m_materialUniforms = dynamic_cast<IUniformBuffer*>(p_src->m_materialUniforms->clone());
    }
    m_textureSlots.copy(p_src->m_textureSlots);
    m_subImageIDSlots.copy(p_src->m_subImageIDSlots);
    m_srcRectSlots.copy(p_src->m_srcRectSlots);
    m_extendSlots.copy(p_src->m_extendSlots);
    m_filteringSlots.copy(p_src->m_filteringSlots);
    m_subsamplingSlots.copy(p_src->m_subsamplingSlots);
}

void MaterialGraphicsAttribute::collectResourceGUIDReferences(bool_t p_recursive,
                                                              HashMultiSet<String, GUID_t>& p_references) const
{
    WGraphicsAttribute::collectResourceGUIDReferences(p_recursive, p_references);
    const MaterialAttributeKeys& keys = materialAttributeKeys();
    // A value-initialised GUID means that no object is referred to, so it is left out here and in
    // the texture loop below.
    if (m_material.getGUID() != GUID_t{}) {
        p_references.insert(keys.m_materials, m_material.getGUID(), nullptr);
    }
    if (m_materialUniforms != nullptr) {
        m_materialUniforms->collectResourceGUIDReferences(p_recursive, p_references);
    }
    for (size_t i = 0; i < m_textureSlots.getSize(); ++i) {
        const GUID_t& guid = m_textureSlots.m_data[i].getGUID();
        if (guid != GUID_t{}) {
            // A texture used in two slots is inserted twice; no check for duplicates is made here.
            p_references.insert(keys.m_textures, guid, nullptr);
        }
    }
}

void MaterialGraphicsAttribute::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    // The base and the uniforms contribute here. The material's and the textures' GUIDs are
    // reported by collectResourceGUIDReferences.
    WGraphicsAttribute::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_materialUniforms != nullptr) {
        m_materialUniforms->collectGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

void MaterialGraphicsAttribute::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    m_changeSignals.raise();
    WGraphicsAttribute::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    // The map leads from an old GUID to its replacement, and a GUID without an entry stays as it
    // is. The material and each texture slot are looked up once: with the pairs A to B and B to C,
    // a slot holding A ends as B, not as C.
    if (m_material.getGUID() != GUID_t{}) {
        HashMap<GUID_t, GUID_t>::iterator found = p_guids.find(m_material.getGUID());
        if (found != p_guids.end()) {
            m_material.setGUID(found->m_second);
        }
    }
    if (m_materialUniforms != nullptr) {
        m_materialUniforms->replaceGUIDsWhereAvailable(p_recursive, p_guids);
    }
    for (size_t i = 0; i < m_textureSlots.getSize(); ++i) {
        ObjectGUIDReference& slot = m_textureSlots.getData()[i];
        // An empty slot stays empty, even if the map should have an entry for the empty GUID.
        if (slot.getGUID() == GUID_t{}) {
            continue;
        }
        HashMap<GUID_t, GUID_t>::iterator found = p_guids.find(slot.getGUID());
        if (found != p_guids.end()) {
            slot.setGUID(found->m_second);
        }
    }
}

bool_t MaterialGraphicsAttribute::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // Raised before the first read, so listeners are told even when reading fails part of the way
    // through.
    m_changeSignals.raise();
    if (!WGraphicsAttribute::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    const MaterialAttributeKeys& keys = materialAttributeKeys();
    if (!vek_readNestedValueField(p_deserializer, keys.m_material, m_material)) {
        return 0;
    }
    bool_t exists = 0;
    IUniformBuffer* uniforms = nullptr;
    const bool_t uniformsRead =
        p_deserializer->readSingleObject<IUniformBuffer>(keys.m_materialUniforms, exists, &uniforms, String());
    // This comes before the test of uniformsRead on purpose: a buffer handed out by a failing read
    // is still taken over and so gets released with the attribute. It is stored without addRef,
    // since the reader's reference passes to the member. When no buffer comes back, the present
    // one stays.
    if (uniforms != nullptr) {
        replaceMaterialAttributeObject<IUniformBuffer>(m_materialUniforms, nullptr);
        m_materialUniforms = uniforms;
    }
    if (!uniformsRead) {
        return 0;
    }
    // The fields are read in the order in which they are written. A failure returns at once and
    // restores nothing: if "srcRectSlots" fails, the material, the uniforms, the texture slots and
    // the sub-image IDs have already been read.
    if (!vek_readSlotRecords(p_deserializer, keys.m_textureSlots, m_textureSlots)) {
        return 0;
    }
    if (!p_deserializer->readMultipleUInt32Variables(keys.m_subImageIDSlots, exists, m_subImageIDSlots, nullptr)) {
        return 0;
    }
    if (!vek_readSlotRecords(p_deserializer, keys.m_srcRectSlots, m_srcRectSlots)) {
        return 0;
    }
    // In memory these slots are plain int16_t numbers. Each converter belongs to one enumeration,
    // so pairing it with the wrong array would turn stored names into the wrong numbers.
    return readMaterialAttributeEnumSlots(p_deserializer, keys.m_extendSlots, m_extendSlots,
                                          &vek_convertExtendEnum) &&
           readMaterialAttributeEnumSlots(p_deserializer, keys.m_filteringSlots, m_filteringSlots,
                                          &vek_convertInterpolationEnum) &&
           readMaterialAttributeEnumSlots(p_deserializer, keys.m_subsamplingSlots, m_subsamplingSlots,
                                          &vek_convertSubsamplingEnum);
}

bool_t MaterialGraphicsAttribute::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                            bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!WGraphicsAttribute::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const MaterialAttributeKeys& keys = materialAttributeKeys();
    if (p_header) {
        // The first-pass argument has no effect here, because the helper returns from its header
        // branch before it tests it.
        if (!vek_writeGUIDReferenceField(p_serializer, keys.m_material, keys.m_guidReferenceType, m_material, 1, 1,
                                       p_hasObjectMembers)) {
            return 0;
        }
        // Set whatever the nested write reported, so the flag does not depend on whether a
        // material, uniforms or textures are present.
        p_hasObjectMembers = 1;
        const uint32_t ids = static_cast<uint32_t>(m_subImageIDSlots.getSize());
        const uint32_t extends = static_cast<uint32_t>(m_extendSlots.getSize());
        const uint32_t filterings = static_cast<uint32_t>(m_filteringSlots.getSize());
        const uint32_t subsamplings = static_cast<uint32_t>(m_subsamplingSlots.getSize());
        // The fields are declared even when their arrays are empty, and in the order of the value
        // run below. The two have to be changed together.
        return p_serializer->writeHeaderSingleObject<IUniformBuffer>(keys.m_materialUniforms, m_materialUniforms,
                                                                     p_hasObjectMembers) &&
               vek_writeHeaderSlotRecords(p_serializer, keys.m_textureSlots, keys.m_guidReferenceType,
                                          m_textureSlots, p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleUInt32Variables(keys.m_subImageIDSlots, ids, m_subImageIDSlots.m_data,
                                                                p_hasObjectMembers) &&
               vek_writeHeaderSlotRecords(p_serializer, keys.m_srcRectSlots,
                                          vek_getVariableTypeName(static_cast<const Rect<float>*>(nullptr)),
                                          m_srcRectSlots, p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleInt16Variables(keys.m_extendSlots, extends, m_extendSlots.m_data,
                                                               p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleInt16Variables(keys.m_filteringSlots, filterings,
                                                               m_filteringSlots.m_data, p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleInt16Variables(keys.m_subsamplingSlots, subsamplings,
                                                               m_subsamplingSlots.m_data, p_hasObjectMembers);
    }
    // A text encoding writes its values in a later run and is done here; a binary one goes on in
    // this run.
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    const uint32_t ids = static_cast<uint32_t>(m_subImageIDSlots.getSize());
    // The chain ends at the first write that fails, and the fields before it have then already
    // gone to the serializer.
    return vek_writeGUIDReferenceField(p_serializer, keys.m_material, keys.m_guidReferenceType, m_material, 0, 0,
                                     p_hasObjectMembers) &&
           p_serializer->writeSingleObject<IUniformBuffer>(keys.m_materialUniforms, m_materialUniforms) &&
           vek_writeSlotRecords(p_serializer, keys.m_textureSlots, m_textureSlots) &&
           p_serializer->writeMultipleUInt32Variables(keys.m_subImageIDSlots, ids,
                                                      ids == 0 ? nullptr : m_subImageIDSlots.m_data, 0, 0) &&
           vek_writeSlotRecords(p_serializer, keys.m_srcRectSlots, m_srcRectSlots) &&
           writeMaterialAttributeEnumSlots(p_serializer, keys.m_extendSlots, m_extendSlots, &vek_convertExtendEnum) &&
           writeMaterialAttributeEnumSlots(p_serializer, keys.m_filteringSlots, m_filteringSlots,
                                           &vek_convertInterpolationEnum) &&
           writeMaterialAttributeEnumSlots(p_serializer, keys.m_subsamplingSlots, m_subsamplingSlots,
                                           &vek_convertSubsamplingEnum);
}

VariableValue* MaterialGraphicsAttribute::getMaterialUniform(uint32_t p_index)
{
    // The caller gets a value it can change without calling back, so the signals go out when it is
    // fetched, even if there is no buffer and the result is null.
    m_changeSignals.raise();
    return m_materialUniforms != nullptr ? m_materialUniforms->getUniform(p_index) : nullptr;
}

bool_t MaterialGraphicsAttribute::insertMaterialUniform(uint32_t p_index, VariableValue* p_value)
{
    m_changeSignals.raise();
    // The buffer is made by the first insertion, so an attribute that never had a uniform carries
    // none. It stays in place even when the insertion itself then fails.
    if (m_materialUniforms == nullptr) {
        m_materialUniforms = vek_createObject<IUniformBuffer>();
        VEK_ASSERT(m_materialUniforms != NULL);
    }
    return m_materialUniforms->insertUniform(p_index, p_value);
}

void MaterialGraphicsAttribute::clearMaterialUniforms()
{
    m_changeSignals.raise();
    // Gives up the whole buffer and does not empty it. Someone who took a reference through
    // getMutableMaterialUniforms keeps the old buffer with its values, and the next insertion
    // makes a new one.
    replaceMaterialAttributeObject<IUniformBuffer>(m_materialUniforms, nullptr);
}

const Array<ObjectGUIDReference>& MaterialGraphicsAttribute::getTextureSlots()
{
    return m_textureSlots;
}

bool_t MaterialGraphicsAttribute::setTextureSlot(uint32_t p_slot, const ObjectGUIDReference& p_texture)
{
    m_changeSignals.raise();
    // The limit bounds the growth of the array. Storing at slot s makes a shorter array s + 1
    // entries long, so without this check slot 4294967295 would try to append billions of default
    // entries.
    if (!vek_isAcceptedAttributeSlot(p_slot)) {
        VEK_LOG_WARN(kMaterialAttributeSlotRefused, p_slot, VEK_MATERIAL_ATTRIBUTE_SLOT_LIMIT);
        return 0;
    }
    // With one entry present, storing at slot 3 appends defaults at 1 and 2 and then the value,
    // which gives a size of 4. Storing at slot 0 afterwards replaces that entry and keeps the
    // size.
    vek_storeAttributeSlot(m_textureSlots, p_slot, p_texture);
    return 1;
}

void MaterialGraphicsAttribute::clearTextureSlots()
{
    m_changeSignals.raise();
    m_textureSlots.clear();
}

const Array<uint32_t>& MaterialGraphicsAttribute::getSubImageIDSlots()
{
    // Refers to the member itself, so it shows later changes and must not outlive the attribute.
    return m_subImageIDSlots;
}

bool_t MaterialGraphicsAttribute::setSubImageIDSlot(uint32_t p_slot, uint32_t p_id)
{
    if (!vek_isAcceptedAttributeSlot(p_slot)) {
        VEK_LOG_WARN(kMaterialAttributeSlotRefused, p_slot, VEK_MATERIAL_ATTRIBUTE_SLOT_LIMIT);
        return 0;
    }
    // A gap is filled with 0, the default of uint32_t, so a filled entry cannot be told from an ID
    // of 0 that was set.
    vek_storeAttributeSlot(m_subImageIDSlots, p_slot, p_id);
    return 1;
}

void MaterialGraphicsAttribute::clearSubImageIDSlots()
{
    m_subImageIDSlots.clear();
}

const Array<Rect<float>>& MaterialGraphicsAttribute::getSrcRectSlots()
{
    return m_srcRectSlots;
}

bool_t MaterialGraphicsAttribute::setSrcRectSlot(uint32_t p_slot, const Rect<float>& p_rect)
{
    if (!vek_isAcceptedAttributeSlot(p_slot)) {
        VEK_LOG_WARN(kMaterialAttributeSlotRefused, p_slot, VEK_MATERIAL_ATTRIBUTE_SLOT_LIMIT);
        return 0;
    }
    // Gaps are filled with default-constructed rectangles, which readers of the array meet like
    // entries that were set.
    vek_storeAttributeSlot(m_srcRectSlots, p_slot, p_rect);
    return 1;
}

void MaterialGraphicsAttribute::clearSrcRectSlots()
{
    m_srcRectSlots.clear();
}

// The base's part: its steps run the aggregated graphics attribute's.
GraphicsAttributeReserved* MaterialGraphicsAttribute::getGraphicsAttributeReserved()
{
    return WGraphicsAttribute::getGraphicsAttributeReserved();
}

const GUIDReference<IMaterial>& MaterialGraphicsAttribute::getMaterial() const
{
    return m_material;
}

GUIDReference<IMaterial>& MaterialGraphicsAttribute::getMutableMaterial()
{
    // Changes made through the reference are not seen here, so the signals go out in advance. A
    // caller that keeps the reference and changes it again later raises nothing.
    m_changeSignals.raise();
    return m_material;
}

void MaterialGraphicsAttribute::setMaterial(const GUIDReference<IMaterial>& p_material)
{
    m_changeSignals.raise();
    m_material = p_material;
}

IUniformBuffer* MaterialGraphicsAttribute::getMutableMaterialUniforms(bool_t p_addReference)
{
    // With p_addReference the caller gets a reference of its own and has to release it. Without it
    // the pointer is borrowed and lasts only as long as the attribute keeps the buffer. Null is
    // returned when there is none, in both cases.
    if (p_addReference && m_materialUniforms != nullptr) {
        m_materialUniforms->addRef();
    }
    return m_materialUniforms;
}

const Array<int16_t>& MaterialGraphicsAttribute::getExtendSlots() const
{
    return m_extendSlots;
}

bool_t MaterialGraphicsAttribute::setExtendSlot(uint32_t p_slot, int16_t p_extend)
{
    if (!vek_isAcceptedAttributeSlot(p_slot)) {
        VEK_LOG_WARN(kMaterialAttributeSlotRefused, p_slot, VEK_MATERIAL_ATTRIBUTE_SLOT_LIMIT);
        return 0;
    }
    // Stored as a plain number, with no check that it is a known extend mode; names come in only
    // when the slots are read or written.
    vek_storeAttributeSlot(m_extendSlots, p_slot, p_extend);
    return 1;
}

void MaterialGraphicsAttribute::clearExtendSlots()
{
    // The other slot arrays keep their entries: nothing holds their lengths in step, so a slot may
    // exist in one array and not in another.
    m_extendSlots.clear();
}

const Array<int16_t>& MaterialGraphicsAttribute::getFilteringSlots() const
{
    return m_filteringSlots;
}

bool_t MaterialGraphicsAttribute::setFilteringSlot(uint32_t p_slot, int16_t p_filtering)
{
    if (!vek_isAcceptedAttributeSlot(p_slot)) {
        VEK_LOG_WARN(kMaterialAttributeSlotRefused, p_slot, VEK_MATERIAL_ATTRIBUTE_SLOT_LIMIT);
        return 0;
    }
    // Gaps are filled with 0: setting slot 2 of an empty array gives 0, 0 and then the value.
    vek_storeAttributeSlot(m_filteringSlots, p_slot, p_filtering);
    return 1;
}

void MaterialGraphicsAttribute::clearFilteringSlots()
{
    m_filteringSlots.clear();
}

const Array<int16_t>& MaterialGraphicsAttribute::getSubsamplingSlots() const
{
    return m_subsamplingSlots;
}

bool_t MaterialGraphicsAttribute::setSubsamplingSlot(uint32_t p_slot, int16_t p_subsampling)
{
    if (!vek_isAcceptedAttributeSlot(p_slot)) {
        VEK_LOG_WARN(kMaterialAttributeSlotRefused, p_slot, VEK_MATERIAL_ATTRIBUTE_SLOT_LIMIT);
        return 0;
    }
    // Setting a slot that exists replaces its value and keeps the size.
    vek_storeAttributeSlot(m_subsamplingSlots, p_slot, p_subsampling);
    return 1;
}

void MaterialGraphicsAttribute::clearSubsamplingSlots()
{
    m_subsamplingSlots.clear();
}

IDeviceMaterial* MaterialGraphicsAttribute::getMutableDeviceMaterial(bool_t p_addReference)
{
    // As with the uniforms, a reference added here is the caller's to release, and without one the
    // pointer is only borrowed.
    if (p_addReference && m_deviceMaterial != nullptr) {
        m_deviceMaterial->addRef();
    }
    return m_deviceMaterial;
}

void MaterialGraphicsAttribute::setDeviceMaterial(IDeviceMaterial* p_material)
{
    m_changeSignals.raise();
    // The attribute takes its own reference, so the caller still has to release the one it holds.
    // Null gives up the present device material.
    replaceMaterialAttributeObject<IDeviceMaterial>(m_deviceMaterial, p_material);
}

IDeviceUniformBuffer* MaterialGraphicsAttribute::getMutableDeviceUniformBuffer(bool_t p_addReference)
{
    if (p_addReference && m_deviceUniformBuffer != nullptr) {
        m_deviceUniformBuffer->addRef();
    }
    return m_deviceUniformBuffer;
}

void MaterialGraphicsAttribute::setDeviceUniformBuffer(IDeviceUniformBuffer* p_buffer)
{
    m_changeSignals.raise();
    // Passing the buffer already held leaves its count as it was, because the new reference is
    // taken before the old one is released.
    replaceMaterialAttributeObject<IDeviceUniformBuffer>(m_deviceUniformBuffer, p_buffer);
}

const Array<IDeviceTexture*>& MaterialGraphicsAttribute::getDeviceTextures() const
{
    // No references are added for the caller, and entries may be null.
    return m_deviceTextures;
}

Array<IDeviceTexture*>& MaterialGraphicsAttribute::getMutableDeviceTextures()
{
    m_changeSignals.raise();
    // Each non-null entry stands for one reference, which release_Backwards or setDeviceTextures
    // later gives up. Code that stores a pointer here has to bring a reference with it, and code
    // that overwrites an entry has to release the old one.
    return m_deviceTextures;
}

// The new entries come first, so that the source may be the member itself;
// then every old non-null entry is released once.
void MaterialGraphicsAttribute::setDeviceTextures(const Array<IDeviceTexture*>& p_textures)
{
    m_changeSignals.raise();
    Array<IDeviceTexture*> entries;
    // Only the pointers are copied and no reference is added, so one reference for each non-null
    // entry has to come with the array and passes to the attribute.
    entries.copy(p_textures);
    // After the swap the local array holds the former textures, so the member is already complete
    // when their releases run.
    m_deviceTextures.swap(entries);
    releaseMaterialAttributeDeviceTextures(entries);
}

}  // namespace vek
