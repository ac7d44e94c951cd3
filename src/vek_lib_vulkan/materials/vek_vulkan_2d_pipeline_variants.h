// Pipelines of a material made for one kind of 2D draw. The generated
// shaders branch on the pushed attribute bits and on the fog and light-volume
// values of the environment; a CPU rasteriser runs every branch of such a
// shader for each fragment. The device compiles the material's shaders in a
// form where two specialisation constants can stand for those values; its
// own pipelines leave them unset (the shaders read the pushed bits and the
// environment as generated), and a 2D draw binds a pipeline made with them
// set to the bits it pushes and to the neutral 2D environment (fog from 0 to
// 0, no light volume: what every 2D command buffer holds), so the branches
// it never takes are compiled out. What a fragment computes is the same.
// A 2D draw all of whose fragments lie at depth 0 passes the window pass's
// depth test (less or equal) whatever the buffer holds: where nothing later
// in the pass tests depth against what it would write, it binds a variant
// made without the depth test, which gives the same pixels.
#ifndef VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_2D_PIPELINE_VARIANTS_H
#define VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_2D_PIPELINE_VARIANTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstdint>

namespace vek {

class VulkanGraphicsDevice;
class VulkanMaterial;
struct VulkanPipelineStates;

// p_text (a generated shader) with the two specialisation constants
// declared after its first line and standing in, when set, for the pushed
// attribute bits and the environment's fog distances and light-volume mode.
String vek_vulkanSpecializableShader(const String& p_text);

// What a material's triangle pipeline (or, with p_lines, its line pipeline)
// in the window's render pass sets beyond the shared states: front faces
// culled, alpha subtracted, sample shading (at least 0.25) and line polygons
// where the device has them.
void vek_vulkanMaterialWindowPassStates(const VkPhysicalDeviceFeatures& p_features, VulkanPipelineStates& p_states,
                                        bool_t p_lines);

// The pipeline a 2D draw of p_material that pushes p_bits binds: the
// material's triangle (or, with p_lines, line) pipeline made for those bits,
// made on first use and kept until the material's pipelines are rebuilt;
// the material's own pipeline when it has no shader code or the variant
// cannot be made. Without p_depthTested the variant has no depth test.
VkPipeline vek_vulkan2DDrawPipeline(VulkanGraphicsDevice& p_device, VulkanMaterial* p_material, bool_t p_lines,
                                    uint32_t p_bits, bool_t p_depthTested = 1);

}  // namespace vek

#endif
