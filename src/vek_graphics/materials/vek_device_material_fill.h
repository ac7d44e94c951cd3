// The refill of a device material from its material, which every graphics
// device runs in its updateDeviceMaterial after its own checks.
#ifndef VEK_GRAPHICS_MATERIALS_VEK_DEVICE_MATERIAL_FILL_H
#define VEK_GRAPHICS_MATERIALS_VEK_DEVICE_MATERIAL_FILL_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_device_material.h"

namespace vek {

class IMaterial;

// Releases the device material's image-texture table and empties its six
// tables. Then, when p_deviceTextures (texture resource -> device texture) is
// given and the material has gathered its image texture nodes, it numbers
// their texture sources 0, 1, 2 ... in list order: a static texture that is a
// key of p_deviceTextures, or a texture slot of the drawn element. A node
// whose source already has an index, or whose static texture has no device
// texture, is skipped. Each new index gets the device texture of a static
// source and the node's five sampler controls. The device and the material
// held by the device material stay. At most p_maxIndices sources get an
// index: the nodes of further sources are skipped, with one warning. False
// (warned) when either object is null.
bool_t vek_fillDeviceMaterial(IDeviceMaterial* p_deviceMaterial, const IMaterial* p_material,
                              const IHashMapOfObjects<IObject*>* p_deviceTextures,
                              uint32_t p_maxIndices = 0xFFFFFFFFu);

}  // namespace vek

#endif
