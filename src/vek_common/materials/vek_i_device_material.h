// The form one material takes on one graphics device: an index for every
// texture source of the material's image texture nodes, the device textures
// of the static sources by index and five sampler-control tables by index.
// Only the device that made it fills it; it is neither copied nor saved.
#ifndef VEK_COMMON_MATERIALS_VEK_I_DEVICE_MATERIAL_H
#define VEK_COMMON_MATERIALS_VEK_I_DEVICE_MATERIAL_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/containers/vek_hash.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/graphics_values/vek_sampler_control.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

namespace vek {

class IGraphicsDevice;
class IMaterial;
class ITexture;

// A texture source: the static texture (slot 0xFFFFFFFE), or no texture and
// the texture slot of the drawn element's graphics attribute. The key holds
// no reference.
typedef Pair<ITexture*, uint32_t> DeviceMaterialTextureSource;

// The fold h = h * 101 + byte over the pointer's eight bytes, then the
// slot's four, least significant byte first.
template <>
struct Hash<DeviceMaterialTextureSource> {
    uint32_t operator()(const DeviceMaterialTextureSource& p_key) const
    {
        const uint64_t pointer = reinterpret_cast<uintptr_t>(p_key.m_first);
        unsigned char bytes[12];
        for (int i = 0; i < 8; ++i) {
            bytes[i] = static_cast<unsigned char>(pointer >> (8 * i));
        }
        for (int i = 0; i < 4; ++i) {
            bytes[8 + i] = static_cast<unsigned char>(p_key.m_second >> (8 * i));
        }
        return vek_hashBytes(bytes, sizeof(bytes));
    }
};

// Texture source -> image-texture index.
typedef HashMap<DeviceMaterialTextureSource, uint32_t> DeviceMaterialIndexMap;
// Image-texture index -> sub-image ID control.
typedef HashMap<uint32_t, SamplerControl<uint32_t>> DeviceMaterialSubImageIDMap;
// Image-texture index -> extend, filtering or subsampling control.
typedef HashMap<uint32_t, SamplerControl<int16_t>> DeviceMaterialControlMap;

}  // namespace vek

// The operations of IDeviceMaterial, in order (vek_operation_lists.h). The
// const and the writable getter of a table give the same embedded table,
// never null. A table setter makes its table an ordered copy of the given one
// (given its own table, it keeps it). Object getters add a reference for the
// caller when p_addRef is set and an object is held; object setters take a
// reference on the new object before releasing the old one. Nothing is
// checked and the changed flag is never set.
#define VEK_I_DEVICE_MATERIAL_OPERATIONS(X)                                                                     \
    X(const DeviceMaterialIndexMap*, getImageTextureIndices, (), (), const)                                     \
    X(DeviceMaterialIndexMap*, getMutableImageTextureIndices, (), (), )                                         \
    X(void, setImageTextureIndices, (const DeviceMaterialIndexMap& p_indices), (p_indices), )                   \
    /* Index -> device texture of a static source; null until the first                                         \
       mutable access, which creates it. */                                                                     \
    X(IHashMapOfObjects<unsigned int>*, getImageTextures, (), (), const)                                        \
    X(IHashMapOfObjects<unsigned int>*, getMutableImageTextures, (bool_t p_addRef), (p_addRef), )               \
    X(void, setImageTextures, (IHashMapOfObjects<unsigned int> * p_textures), (p_textures), )                   \
    X(const DeviceMaterialSubImageIDMap*, getSubImageIDControls, (), (), const)                                 \
    X(DeviceMaterialSubImageIDMap*, getMutableSubImageIDControls, (), (), )                                     \
    X(void, setSubImageIDControls, (const DeviceMaterialSubImageIDMap& p_controls), (p_controls), )             \
    X(const DeviceMaterialControlMap*, getHExtendControls, (), (), const)                                       \
    X(DeviceMaterialControlMap*, getMutableHExtendControls, (), (), )                                           \
    X(void, setHExtendControls, (const DeviceMaterialControlMap& p_controls), (p_controls), )                   \
    X(const DeviceMaterialControlMap*, getVExtendControls, (), (), const)                                       \
    X(DeviceMaterialControlMap*, getMutableVExtendControls, (), (), )                                           \
    X(void, setVExtendControls, (const DeviceMaterialControlMap& p_controls), (p_controls), )                   \
    X(const DeviceMaterialControlMap*, getFilteringControls, (), (), const)                                     \
    X(DeviceMaterialControlMap*, getMutableFilteringControls, (), (), )                                         \
    X(void, setFilteringControls, (const DeviceMaterialControlMap& p_controls), (p_controls), )                 \
    X(const DeviceMaterialControlMap*, getSubsamplingControls, (), (), const)                                   \
    X(DeviceMaterialControlMap*, getMutableSubsamplingControls, (), (), )                                       \
    X(void, setSubsamplingControls, (const DeviceMaterialControlMap& p_controls), (p_controls), )               \
    X(IGraphicsDevice*, getGraphicsDevice, (bool_t p_addRef), (p_addRef), )                                     \
    X(void, setGraphicsDevice, (IGraphicsDevice * p_device), (p_device), )                                      \
    X(IMaterial*, getMaterial, (bool_t p_addRef), (p_addRef), )                                                 \
    X(void, setMaterial, (IMaterial * p_material), (p_material), )                                              \
    X(DeviceMaterialReserved*, getDeviceMaterialReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(DeviceMaterialReserved, DeviceMaterial, StatePartSteps)

class IDeviceMaterial : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_MATERIAL_CLASS_GUID; }

    VEK_I_DEVICE_MATERIAL_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDeviceMaterial* vek_createObject<vek::IDeviceMaterial>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceMaterial>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_MATERIAL, "DeviceMaterial");
}

#endif
