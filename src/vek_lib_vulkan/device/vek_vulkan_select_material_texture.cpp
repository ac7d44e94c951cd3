/*
 * Resolves a material's texture in two steps. The first finds the base texture, by key in the
 * device material's table or by index in the attribute's array; whatever is missing there gives
 * the device's empty 2D texture. The second looks for a part of the base texture's atlas under the
 * same key, and gives the whole base texture when there is no atlas, no selection or no valid
 * position.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"

namespace {

// The "no slot" value of texture indices and sub-texture positions.
const uint32_t g_selectMaterialTextureNone = 0xFFFFFFFEu;

}  // namespace

namespace vek {

// The material's keyed texture table is its device material's image
// textures by slot; its sub-texture selections are the device material's
// sub-image ID controls, whose attribute slot indexes the attribute's
// sub-image ID slots. A texture's sub-textures are its atlas.
IDeviceTexture* VulkanGraphicsDevice::selectMaterialTexture(IMaterialGraphicsAttribute* p_attribute,
                                                            int32_t p_textureIndex, uint32_t p_key)
{
    IDeviceTexture* empty = m_emptyImageTexture2D;
    IDeviceMaterial* material = p_attribute != nullptr ? p_attribute->getMutableDeviceMaterial(0) : nullptr;
    if (material == nullptr) {
        return empty;
    }
    IDeviceTexture* texture = nullptr;
    // -2 asks for the lookup by p_key; another negative index fails the range check below and
    // gives the empty texture.
    if (p_textureIndex == -2) {
        const IHashMapOfObjects<unsigned int>* textures = material->getImageTextures();
        if (textures == nullptr) {
            return empty;
        }
        IHashMapOfObjects<unsigned int>::const_iterator found = textures->find(p_key);
        if (found == textures->end()) {
            return empty;
        }
        texture = dynamic_cast<IDeviceTexture*>(found->m_second);
    } else {
        const Array<IDeviceTexture*>& textures = p_attribute->getDeviceTextures();
        // The sign is tested before the cast, which would turn a negative index into a huge
        // size_t.
        if (p_textureIndex < 0 || static_cast<size_t>(p_textureIndex) >= textures.getSize()) {
            return empty;
        }
        texture = const_cast<Array<IDeviceTexture*>&>(textures).getData()[p_textureIndex];
    }
    if (texture == nullptr) {
        return empty;
    }

    IDeviceImageTexture2D* image = dynamic_cast<IDeviceImageTexture2D*>(texture);
    IArrayOfObjects* atlas = image != nullptr ? image->getTextureAtlas() : nullptr;
    if (atlas == nullptr) {
        return texture;
    }
    const DeviceMaterialSubImageIDMap* selections = material->getSubImageIDControls();
    if (selections == nullptr) {
        return texture;
    }
    DeviceMaterialSubImageIDMap::const_iterator selection = selections->find(p_key);
    if (selection == selections->end()) {
        return texture;
    }
    // The static value holds unless the control names an attribute slot, whose value then replaces
    // it: with attributeSlot 2 and slots {5, 7, 1} the sub-texture is 1.
    uint32_t subTexture = selection->m_second.staticValue;
    const uint32_t position = selection->m_second.attributeSlot;
    if (position != g_selectMaterialTextureNone) {
        const Array<uint32_t>& slots = p_attribute->getSubImageIDSlots();
        if (position >= slots.getSize()) {
            return texture;
        }
        subTexture = const_cast<Array<uint32_t>&>(slots).getData()[position];
    }
    // For an atlas of 4 parts, 3 is the last position accepted; 4 keeps the whole texture.
    if (subTexture == g_selectMaterialTextureNone || subTexture >= atlas->getSize()) {
        return texture;
    }
    IDeviceTexture* part = dynamic_cast<IDeviceTexture*>(atlas->get(subTexture));
    // An atlas entry that is no device texture gives the empty texture, not the whole one as the
    // cases above do.
    return part != nullptr ? part : empty;
}

}  // namespace vek
