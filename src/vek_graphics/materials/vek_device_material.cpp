/*
 * Holds what a material needs on a graphics device: index and control tables stored by value, and
 * counted references to a texture map, a device and a material. Table setters copy into the
 * member, while reference setters go through a shared helper that replaces the held pointer. The
 * init step nulls the references before other methods use them, and the release step empties the
 * tables and gives the references up.
 */
#include "vek_graphics/materials/vek_device_material.h"

#include "vek_common/materials/vek_i_material.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

namespace {

// Adds nothing but the inherited constructors; it gives the lifetime macro below a single type
// name to work with.
class DeviceMaterialPart : public StepsClassPart<DeviceMaterial, DeviceMaterialReserved> {
public:
    using StepsClassPart<DeviceMaterial, DeviceMaterialReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(DeviceMaterial, WObject, DeviceMaterialPart, DeviceMaterialReserved,
                          getDeviceMaterialReserved, VEK_DEVICE_MATERIAL_CLASS_GUID, WObject::initObjectInterface())

void DeviceMaterial::init_Backwards()
{
    // The pointers have to be null before any setter or getter runs: getMutableImageTextures
    // creates the map only when it finds null, and the replace helper is handed the old pointer.
    // The tables are class objects and need no line here.
    m_imageTextures = nullptr;
    m_graphicsDevice = nullptr;
    m_material = nullptr;
}

// Each table and reference the class holds has a line here; a new member that owns something needs
// one too.
void DeviceMaterial::release_Backwards()
{
    m_imageTextureIndices.clear();
    vek_releaseCountedReference(m_imageTextures);
    m_subImageIDControls.clear();
    m_hExtendControls.clear();
    m_vExtendControls.clear();
    m_filteringControls.clear();
    m_subsamplingControls.clear();
    vek_releaseCountedReference(m_graphicsDevice);
    vek_releaseCountedReference(m_material);
}

const DeviceMaterialIndexMap* DeviceMaterial::getImageTextureIndices() const
{
    return &m_imageTextureIndices;
}

// Hands out the member itself, so edits take effect at once without a call to the setter, and the
// result is never null.
DeviceMaterialIndexMap* DeviceMaterial::getMutableImageTextureIndices()
{
    return &m_imageTextureIndices;
}

void DeviceMaterial::setImageTextureIndices(const DeviceMaterialIndexMap& p_indices)
{
    m_imageTextureIndices.copy(p_indices);
}

// Stays null until a map is set or getMutableImageTextures creates one, so callers must check the
// result.
IHashMapOfObjects<unsigned int>* DeviceMaterial::getImageTextures() const
{
    return m_imageTextures;
}

// Creates the map on first use, so a device material without textures carries none. Later calls
// return the same map until it is replaced or released.
IHashMapOfObjects<unsigned int>* DeviceMaterial::getMutableImageTextures(bool_t p_addRef)
{
    if (m_imageTextures == nullptr) {
        // The creation reference is the one the device material keeps.
        m_imageTextures = vek_createObject<IHashMapOfObjects<unsigned int>>();
    }
    VEK_ASSERT(m_imageTextures != NULL);
    return vek_getCountedReference(m_imageTextures, p_addRef);
}

void DeviceMaterial::setImageTextures(IHashMapOfObjects<unsigned int>* p_textures)
{
    vek_replaceCountedReference(m_imageTextures, p_textures);
}

// The five control tables share their three operations.
#define VEK_DEVICE_MATERIAL_CONTROL_TABLE(p_name, p_member, p_type)     \
    const p_type* DeviceMaterial::get##p_name() const                   \
    {                                                                   \
        return &p_member;                                               \
    }                                                                   \
    p_type* DeviceMaterial::getMutable##p_name()                        \
    {                                                                   \
        return &p_member;                                               \
    }                                                                   \
    void DeviceMaterial::set##p_name(const p_type& p_controls)          \
    {                                                                   \
        p_member.copy(p_controls);                                      \
    }

// Each line generates a const getter, a mutable getter and a copying setter for one member. The
// sub-image table has its own map type; the other four share DeviceMaterialControlMap, so swapping
// two of their members here would still compile.
VEK_DEVICE_MATERIAL_CONTROL_TABLE(SubImageIDControls, m_subImageIDControls, DeviceMaterialSubImageIDMap)
VEK_DEVICE_MATERIAL_CONTROL_TABLE(HExtendControls, m_hExtendControls, DeviceMaterialControlMap)
VEK_DEVICE_MATERIAL_CONTROL_TABLE(VExtendControls, m_vExtendControls, DeviceMaterialControlMap)
VEK_DEVICE_MATERIAL_CONTROL_TABLE(FilteringControls, m_filteringControls, DeviceMaterialControlMap)
VEK_DEVICE_MATERIAL_CONTROL_TABLE(SubsamplingControls, m_subsamplingControls, DeviceMaterialControlMap)

#undef VEK_DEVICE_MATERIAL_CONTROL_TABLE

IGraphicsDevice* DeviceMaterial::getGraphicsDevice(bool_t p_addRef)
{
    return vek_getCountedReference(m_graphicsDevice, p_addRef);
}

// Uses the same replace helper as the texture map and material setters, so the three references
// follow one ownership rule.
void DeviceMaterial::setGraphicsDevice(IGraphicsDevice* p_device)
{
    vek_replaceCountedReference(m_graphicsDevice, p_device);
}

IMaterial* DeviceMaterial::getMaterial(bool_t p_addRef)
{
    return vek_getCountedReference(m_material, p_addRef);
}

void DeviceMaterial::setMaterial(IMaterial* p_material)
{
    vek_replaceCountedReference(m_material, p_material);
}

}  // namespace vek
