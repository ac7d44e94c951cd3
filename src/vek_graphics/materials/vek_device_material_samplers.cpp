/*
 * Flattens the tables of a device material into a list of samplers and gathers the slot arrays of
 * a drawn element. The list depends on the device material alone, while the slot arrays belong to
 * one element; the inline resolve function in the header brings the two together. The index table
 * drives the collection, and the other tables are looked up by the index it gives.
 */
#include "vek_graphics/materials/vek_device_material_samplers.h"

#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/rendering/vek_i_device_texture.h"

namespace vek {

namespace {

// The map's control for the index, or a static p_fallback.
template <typename T>
SamplerControl<T> vek_deviceMaterialControlAt(const HashMap<uint32_t, SamplerControl<T>>* p_controls,
                                              uint32_t p_index, T p_fallback)
{
    typename HashMap<uint32_t, SamplerControl<T>>::const_iterator found = p_controls->find(p_index);
    if (found == p_controls->end()) {
        // With no slot set, the resolve step takes the fallback as it stands and reads no element
        // array.
        return SamplerControl<T>(p_fallback, DeviceMaterialSampler::kNoSlot);
    }
    return found->m_second;
}

}  // namespace

DeviceMaterialElementSlots vek_getDeviceMaterialElementSlots(IMaterialGraphicsAttribute* p_attribute)
{
    DeviceMaterialElementSlots slots;
    if (p_attribute != nullptr) {
        // Pointers to the attribute's own arrays are kept, not copies, so the attribute must
        // outlive the slots. hExtend and vExtend share one array and differ only in their slot
        // numbers.
        slots.m_deviceTextures = &p_attribute->getDeviceTextures();
        slots.m_subImageIDSlots = &p_attribute->getSubImageIDSlots();
        slots.m_extendSlots = &p_attribute->getExtendSlots();
        slots.m_filteringSlots = &p_attribute->getFilteringSlots();
        slots.m_subsamplingSlots = &p_attribute->getSubsamplingSlots();
    }
    return slots;
}

void vek_collectDeviceMaterialSamplers(const IDeviceMaterial* p_deviceMaterial,
                                       Array<DeviceMaterialSampler>& p_samplers)
{
    // Emptied before the null check, so that a null device material yields no samplers instead of
    // the previous ones.
    p_samplers.clear();
    if (p_deviceMaterial == nullptr) {
        return;
    }
    const IHashMapOfObjects<unsigned int>* textures = p_deviceMaterial->getImageTextures();
    const DeviceMaterialIndexMap* indices = p_deviceMaterial->getImageTextureIndices();
    for (DeviceMaterialIndexMap::const_iterator entry = indices->begin(); entry != indices->end(); ++entry) {
        DeviceMaterialSampler sampler;
        sampler.m_index = entry->m_second;
        sampler.m_textureSlot = entry->m_first.m_second;
        sampler.m_staticTexture = nullptr;
        // A slot source keeps a null static texture, and so does a static one whose index is not
        // in the table or whose object fails the cast.
        if (sampler.m_textureSlot == DeviceMaterialSampler::kNoSlot && textures != nullptr) {
            IHashMapOfObjects<unsigned int>::const_iterator found = textures->find(sampler.m_index);
            if (found != textures->end()) {
                sampler.m_staticTexture = dynamic_cast<IDeviceTexture*>(found->m_second);
            }
        }
        sampler.m_subImageID = vek_deviceMaterialControlAt<uint32_t>(p_deviceMaterial->getSubImageIDControls(),
                                                                     sampler.m_index, DeviceMaterialSampler::kNoSlot);
        // The type is given explicitly because the literal 0 is an int and would clash with
        // int16_t in the deduction of T.
        sampler.m_hExtend = vek_deviceMaterialControlAt<int16_t>(p_deviceMaterial->getHExtendControls(),
                                                                 sampler.m_index, 0);
        sampler.m_vExtend = vek_deviceMaterialControlAt<int16_t>(p_deviceMaterial->getVExtendControls(),
                                                                 sampler.m_index, 0);
        sampler.m_filtering = vek_deviceMaterialControlAt<int16_t>(p_deviceMaterial->getFilteringControls(),
                                                                   sampler.m_index, 0);
        sampler.m_subsampling = vek_deviceMaterialControlAt<int16_t>(p_deviceMaterial->getSubsamplingControls(),
                                                                     sampler.m_index, 0);
        p_samplers.pushBack(sampler);
    }
}

}  // namespace vek
