// The Vulkan module's initialiser and deinitialiser.
#ifndef VEK_LIB_VULKAN_VEK_LIB_VULKAN_INITIALIZE_H
#define VEK_LIB_VULKAN_VEK_LIB_VULKAN_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes the Vulkan module usable for p_appData: checks that the application
// and the module share the framework's major and minor version, makes
// p_appData the process-wide application data, initialises the common, core,
// picture and graphics modules (storing their initialisers first when none
// is stored), opens "libvulkan.so.1" and resolves its four loader entry
// points, initialises the shader compiler module (storing
// libShadercInitialize first when none is stored), registers the device
// class VulkanGraphicsDevice and puts
// vulkanDeinitialize at the front of the module deinitialisers. 0 (logged) on failure; a second call while
// the loader is open is refused without changing anything. Run once through
// the application data's module chain (ApplicationData::libVulkanInitialize).
bool_t libVulkanInitialize(ApplicationData* p_appData);

// The module's deinitialiser: closes the loader and clears its entry points;
// without process-wide application data it warns and leaves the loader open.
void vulkanDeinitialize();

}  // namespace vek

#endif
