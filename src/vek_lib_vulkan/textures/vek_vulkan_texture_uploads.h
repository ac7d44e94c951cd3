// What texture uploads and copies share of the device's upload state: the
// upload command buffer, the objects kept alive until it has run, and the
// wait for that work before anything it uses is destroyed.
#ifndef VEK_LIB_VULKAN_TEXTURES_VEK_VULKAN_TEXTURE_UPLOADS_H
#define VEK_LIB_VULKAN_TEXTURES_VEK_VULKAN_TEXTURE_UPLOADS_H

#include "vek_common/base/vek_types.h"

namespace vek {

class IObject;
class VulkanGraphicsDevice;

// Makes sure the device's upload command buffer exists and has begun. A
// failure is logged under p_signature; a buffer whose begin failed is freed.
bool_t vek_beginTextureUploads(VulkanGraphicsDevice* p_device, const char* p_signature);

// Keeps p_object (a reference is taken) until the upload work has run.
void vek_keepUntilUploaded(VulkanGraphicsDevice* p_device, IObject* p_object);

// Runs the pending upload work to its end when some of it uses p_object
// (every recorded upload or copy keeps what it uses until it has run).
void vek_finishTextureUploads(VulkanGraphicsDevice* p_device, IObject* p_object);

}  // namespace vek

#endif
