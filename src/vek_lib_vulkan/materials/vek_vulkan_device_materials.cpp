/*
 * Creates, updates and deletes the device's materials and keeps a map of the live ones. Creation
 * goes through the update path, which fills the texture slots and then builds the pipelines with
 * refreshMaterial, or leaves them for later while there is no window render pass. Update and
 * delete accept only materials that carry this device's outermost device.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_graphics/materials/vek_device_material_fill.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"

namespace {

// Texture bindings 8 to 15 of the material descriptor-set layout.
const uint32_t g_vulkanMaterialTextureSlots = 8;

// The lookup yields a const pointer, so the cast restores write access for the callers, which
// change the material.
vek::VulkanMaterial* vulkanDeviceMaterialsVulkanMaterial(vek::IDeviceMaterial* p_deviceMaterial)
{
    return const_cast<vek::VulkanMaterial*>(vek_classObjectOf<vek::VulkanMaterial>(p_deviceMaterial));
}

}  // namespace

namespace vek {

IDeviceMaterial* VulkanGraphicsDevice::createDeviceMaterial(IMaterial* p_material,
                                                            const IHashMapOfObjects<IObject*>* p_resources)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (p_material == nullptr) {
        VEK_LOG_WARN("System resource is NULL. Unable to create device material");
        return nullptr;
    }
    VulkanMaterial* material = new VulkanMaterial();
    // The outermost device is recorded because updateDeviceMaterial and deleteDeviceMaterial
    // compare against it. It has to be set before the update below, which would otherwise refuse
    // the material.
    material->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(outermostDevice()));
    // Must also precede the update, since refreshMaterial reads the material back from the object
    // and fails without one.
    material->setMaterial(p_material);
    // A failed update drops the new object before it enters the map, so the map holds only
    // materials whose first update succeeded.
    if (!updateDeviceMaterial(material, p_material, p_resources)) {
        material->release();
        return nullptr;
    }
    m_deviceMaterials.insert(material, material);
    return material;
}

// The slots are filled before the pipelines are built, so a return of 0 from refreshMaterial
// leaves the new texture slots in place.
bool_t VulkanGraphicsDevice::updateDeviceMaterial(IDeviceMaterial* p_deviceMaterial, IMaterial* p_material,
                                                  const IHashMapOfObjects<IObject*>* p_resources)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to update device material");
        return 0;
    }
    if (p_material == nullptr) {
        VEK_LOG_WARN("System resource is NULL. Unable to update device material");
        return 0;
    }
    if (p_deviceMaterial == nullptr) {
        VEK_LOG_WARN("Device material is NULL. Unable to update");
        return 0;
    }
    if (p_deviceMaterial->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device material has been created by a different graphics device. Unable to update");
        return 0;
    }
    VEK_ASSERT(p_deviceMaterial->findClassGUID(VEK_VULKAN_MATERIAL_CLASS_GUID));
    VulkanMaterial* material = vulkanDeviceMaterialsVulkanMaterial(p_deviceMaterial);
    // The texture slots follow p_material; the pipelines follow the material
    // set at creation.
    vek_fillDeviceMaterial(material, p_material, p_resources, g_vulkanMaterialTextureSlots);
    // Counts as success although no pipeline exists yet, so materials can be created before the
    // surface has its render pass.
    if (m_vkWindowRenderPass == VK_NULL_HANDLE) {
        // The surface's first render pass builds the pipelines.
        return 1;
    }
    return refreshMaterial(material, 0, 0);
}

bool_t VulkanGraphicsDevice::deleteDeviceMaterial(IDeviceMaterial* p_deviceMaterial)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to delete device material");
        return 0;
    }
    if (p_deviceMaterial == nullptr) {
        VEK_LOG_WARN("Device material is NULL. Unable to delete");
        return 0;
    }
    if (p_deviceMaterial->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device material has been created by a different graphics device. Unable to delete");
        return 0;
    }
    VEK_ASSERT(p_deviceMaterial->findClassGUID(VEK_VULKAN_MATERIAL_CLASS_GUID));
    VulkanMaterial* material = vulkanDeviceMaterialsVulkanMaterial(p_deviceMaterial);
    // Taken out of the map first, so releaseDeviceMaterials will not visit it later. Only the
    // Vulkan resources are freed here; the object's reference is not released.
    m_deviceMaterials.remove(material);
    material->releaseVulkanResources();
    return 1;
}

// Frees the Vulkan resources of the materials still in the map but does not release the objects
// themselves. The map is cleared after the loop, which keeps the iterator valid while it runs.
void VulkanGraphicsDevice::releaseDeviceMaterials()
{
    for (HashMap<VulkanMaterial*, VulkanMaterial*>::iterator it = m_deviceMaterials.begin();
         it != m_deviceMaterials.end(); ++it) {
        it->m_second->releaseVulkanResources();
    }
    m_deviceMaterials.clear();
}

}  // namespace vek
