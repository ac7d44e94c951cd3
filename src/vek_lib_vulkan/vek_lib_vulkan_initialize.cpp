/*
 * Starts the Vulkan module in a fixed order, where a failing step ends the start at once: the
 * core, the picture and graphics modules, the Vulkan loader, the shader compiler, and last the
 * registration of classes and of the deinitialiser. The deinitialiser closes the loader again.
 */
#include "vek_lib_vulkan/vek_lib_vulkan_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_lib_shaderc/vek_lib_shaderc_initialize.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/loader/vek_vulkan_functions.h"
#include "vek_lib_vulkan/textures/vek_vulkan_shared_texture.h"
#include "vek_picture/vek_picture_initialize.h"

namespace {

// The initialiser's signature in its messages, with the argument's type
// spelled in full (the compiler's own spelling drops the namespace).
const char* const g_vulkanInitializeSignature = "bool_t vek::libVulkanInitialize(vek::ApplicationData*)";

}  // namespace

namespace vek {

bool_t libVulkanInitialize(ApplicationData* p_appData)
{
    // The signature goes to each helper below, so that their messages can name this function.
    if (!vek_startComponentModuleOnCore(p_appData, VEK_MODULE_NAME, g_vulkanInitializeSignature, "libVulkan")) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_pictureInitialize, &pictureInitialize,
                                        &ApplicationData::pictureInitialize, "picture", VEK_MODULE_NAME,
                                        g_vulkanInitializeSignature)) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_graphicsInitialize, &graphicsInitialize,
                                        &ApplicationData::graphicsInitialize, "graphics", VEK_MODULE_NAME,
                                        g_vulkanInitializeSignature)) {
        return 0;
    }
    // A failure here returns before the shader compiler is started and before a class is
    // registered.
    if (!vulkanLoadLibrary(g_vulkanInitializeSignature)) {
        return 0;
    }
    // The loader stays open when the shader compiler fails: the module counts
    // as initialised.
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_libShadercInitialize,
                                        &libShadercInitialize, &ApplicationData::libShadercInitialize,
                                        "libShaderc", VEK_MODULE_NAME, g_vulkanInitializeSignature)) {
        return 0;
    }
    // Registration waits until the steps above have succeeded, so a failed call adds neither
    // class.
    vek_addObjectAllocator<VulkanGraphicsDevice>();
    vek_addObjectAllocator<VulkanSharedTexture>();
    // At the front, this entry comes before those already in the list, so a walk from the front
    // closes Vulkan ahead of modules that were entered earlier.
    p_appData->m_deinitializeFunctions.pushFront(&vulkanDeinitialize);
    return 1;
}

void vulkanDeinitialize()
{
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: libVulkan");
        return;
    }
    vulkanUnloadLibrary();
}

}  // namespace vek
