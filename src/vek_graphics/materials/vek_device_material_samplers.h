// What the draw code of a graphics device binds for each image-texture
// index of a device material: the samplers are collected once from the
// device material's tables (after each update) and resolved against the
// slot arrays of every drawn element.
#ifndef VEK_GRAPHICS_MATERIALS_VEK_DEVICE_MATERIAL_SAMPLERS_H
#define VEK_GRAPHICS_MATERIALS_VEK_DEVICE_MATERIAL_SAMPLERS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/graphics_values/vek_sampler_control.h"
#include "vek_common/materials/vek_i_device_material.h"

#include <cstdint>

namespace vek {

class IDeviceTexture;
class IMaterialGraphicsAttribute;

// One entry of the device material's index table, with what its other
// tables hold for the index. A missing control reads as a static 0 (for the
// sub-image ID a static 0xFFFFFFFE, the whole texture).
struct DeviceMaterialSampler {
    static constexpr uint32_t kNoSlot = 0xFFFFFFFEu;

    uint32_t m_index;
    // kNoSlot for a static source, else the element's texture slot.
    uint32_t m_textureSlot;
    // The device texture of a static source; null when the image-texture
    // table has none for the index.
    IDeviceTexture* m_staticTexture;
    SamplerControl<uint32_t> m_subImageID;
    SamplerControl<int16_t> m_hExtend;
    SamplerControl<int16_t> m_vExtend;
    SamplerControl<int16_t> m_filtering;
    SamplerControl<int16_t> m_subsampling;
};

// The slot arrays of the drawn element's material graphics attribute; a null
// array counts as empty.
struct DeviceMaterialElementSlots {
    const Array<IDeviceTexture*>* m_deviceTextures = nullptr;
    const Array<uint32_t>* m_subImageIDSlots = nullptr;
    const Array<int16_t>* m_extendSlots = nullptr;
    const Array<int16_t>* m_filteringSlots = nullptr;
    const Array<int16_t>* m_subsamplingSlots = nullptr;
};

// The slot arrays of p_attribute, the drawn element's attribute (all empty
// for null). They stay valid while the attribute's slots do not change.
DeviceMaterialElementSlots vek_getDeviceMaterialElementSlots(IMaterialGraphicsAttribute* p_attribute);

// A sampler as bound for one element. A null texture binds nothing; a
// sub-image ID of 0xFFFFFFFE, or one past the bound texture's sub-images,
// samples the whole texture.
struct DeviceMaterialResolvedSampler {
    IDeviceTexture* m_texture;
    uint32_t m_subImageID;
    int16_t m_hExtend;
    int16_t m_vExtend;
    int16_t m_filtering;
    int16_t m_subsampling;
};

// The samplers of p_deviceMaterial in the order of its index table (for a
// filled device material, ascending index). p_samplers is emptied first.
// The static textures are the device material's own: valid until its next
// update.
void vek_collectDeviceMaterialSamplers(const IDeviceMaterial* p_deviceMaterial,
                                       Array<DeviceMaterialSampler>& p_samplers);

// The element's value at p_slot, or p_fallback when p_slot is outside the
// array (or there is no array).
template <typename T>
inline T vek_readDeviceMaterialSlot(const Array<T>* p_array, uint32_t p_slot, T p_fallback)
{
    if (p_array == nullptr || p_slot >= p_array->m_size) {
        return p_fallback;
    }
    return p_array->m_data[p_slot];
}

// A control's static value when it has no slot, else the element's value at
// the slot, or p_fallback outside the array.
template <typename T>
inline T vek_resolveDeviceMaterialControl(const SamplerControl<T>& p_control, const Array<T>* p_slots, T p_fallback)
{
    if (p_control.attributeSlot == DeviceMaterialSampler::kNoSlot) {
        return p_control.staticValue;
    }
    return vek_readDeviceMaterialSlot(p_slots, p_control.attributeSlot, p_fallback);
}

// The texture and sampler state of p_sampler for the element: the static
// texture or the element's device texture at the texture slot (none outside
// the array), each control from the sampler or the element's slot array
// (0 outside the array; for the sub-image ID 0xFFFFFFFE).
inline void vek_resolveDeviceMaterialSampler(const DeviceMaterialSampler& p_sampler,
                                             const DeviceMaterialElementSlots& p_slots,
                                             DeviceMaterialResolvedSampler& p_result)
{
    p_result.m_texture = p_sampler.m_textureSlot == DeviceMaterialSampler::kNoSlot
                             ? p_sampler.m_staticTexture
                             : vek_readDeviceMaterialSlot<IDeviceTexture*>(p_slots.m_deviceTextures,
                                                                           p_sampler.m_textureSlot, nullptr);
    p_result.m_subImageID = vek_resolveDeviceMaterialControl<uint32_t>(
        p_sampler.m_subImageID, p_slots.m_subImageIDSlots, DeviceMaterialSampler::kNoSlot);
    p_result.m_hExtend = vek_resolveDeviceMaterialControl<int16_t>(p_sampler.m_hExtend, p_slots.m_extendSlots, 0);
    p_result.m_vExtend = vek_resolveDeviceMaterialControl<int16_t>(p_sampler.m_vExtend, p_slots.m_extendSlots, 0);
    p_result.m_filtering =
        vek_resolveDeviceMaterialControl<int16_t>(p_sampler.m_filtering, p_slots.m_filteringSlots, 0);
    p_result.m_subsampling =
        vek_resolveDeviceMaterialControl<int16_t>(p_sampler.m_subsampling, p_slots.m_subsamplingSlots, 0);
}

}  // namespace vek

#endif
