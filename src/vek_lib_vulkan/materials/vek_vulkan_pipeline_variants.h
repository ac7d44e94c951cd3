// Pipelines of a material made for one kind of draw. The generated shaders
// branch on the pushed attribute bits and on the fog and light-volume values
// of the environment; a CPU rasteriser runs every branch of such a shader for
// each fragment. The device compiles the material's shaders in a form where
// specialisation constants can stand for those values; its triangle and line
// pipelines leave them unset (the shaders read the pushed bits and the
// environment as generated), and a 2D draw binds a pipeline made with them
// set to the bits it pushes and to the neutral 2D environment (fog from 0 to
// 0, no light volume: what every 2D command buffer holds), so the branches
// it never takes are compiled out. What a fragment computes is the same.
// A 2D draw all of whose fragments lie at depth 0 passes the window pass's
// depth test (less or equal) whatever the buffer holds: where nothing later
// in the pass tests depth against what it would write, it binds a variant
// made without the depth test, which gives the same pixels.
// The pipelines only 3D meshes bind (alpha mode, linear target, shadow) set
// the 3D draw constant: the bits a 3D draw never pushes are known to be clear
// and the 3D bit set, so the 2D path, glyph and box code is compiled out
// (the shaders' tests of single bits are written in a form lavapipe folds;
// "((bits & mask) | set) & bit" it keeps, and runs that code).
// The main pass binds variants that also fix the layer's light-volume mode
// and whether it has fog (two more constants), which every 3D command
// buffer holds for all its draws, the bits a pass pushes the same for all
// of them (the layer's environment probe; no shadow pass) and what its
// scene lights fix (VulkanSceneLightConstants). A shadow pass
// has no colour attachment: its pipelines fix the shadow-pass bit and set the
// depth-only constant, which writes a constant colour, so only what decides
// a discard is left of the fragment stage.
#ifndef VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_PIPELINE_VARIANTS_H
#define VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_PIPELINE_VARIANTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/text/vek_string.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"
#include "vek_lib_vulkan/device/vek_vulkan_scene_light_constants.h"

#include <cstdint>

namespace vek {

class VulkanGraphicsDevice;
class VulkanMaterial;
struct VulkanPipelineStates;

// p_text (a generated shader) with the specialisation constants declared
// after its first line and standing in, when set, for the pushed attribute
// bits (in a 3D draw, some cleared and some set), the environment's fog
// distances and light-volume mode and, in a depth-only pass, the colour
// written. With p_foldBitTests its single-bit tests of the pushed bits are
// written so that the constants fold them (what they give is the same).
String vek_vulkanSpecializableShader(const String& p_text, bool_t p_foldBitTests = 1);

// The specialisation of the pipelines only 3D mesh draws bind: the pushed
// bits are those of a 3D draw (transform, environment probe, shadow pass and
// its view in the high half; the 3D bit always set).
const VkSpecializationInfo& vek_vulkan3DDrawSpecialization();

// The specialisation of the shadow pipelines: the 3D draw constant, the
// shadow-pass bit set and the depth-only constant.
const VkSpecializationInfo& vek_vulkanShadowDrawSpecialization();

// The pipeline a main-pass 3D draw of p_material in a layer of
// p_environment (a value of vekGLSL3DEnvironmentVariant) binds: the
// alpha-mode pipeline's states (the triangle pipeline's for the default
// mode) with the 3D draw constant, the layer's light-volume mode, fog and
// scene lights fixed, the environment-probe bit set as p_probe says
// (whether the layer has a probe), the shadow bits clear and what the
// layer's lights fix set as p_lights says, made on first use and kept until
// the material's pipelines are rebuilt (up to 16 light set-ups per
// environment and probe; past them, one that leaves the lights to the
// environment block); the alpha-mode (else triangle) pipeline itself when
// the material has no shader code, the environment is not fixed or the
// variant cannot be made.
VkPipeline vek_vulkan3DMeshPipeline(VulkanGraphicsDevice& p_device, VulkanMaterial* p_material,
                                    uint32_t p_environment, bool_t p_probe = 0,
                                    const VulkanSceneLightConstants& p_lights = VulkanSceneLightConstants());

// The blend, depth-write and cull cells that follow the alpha mode, with
// alpha factor ONE and op ADD; shadow pipelines never cull.
void vek_vulkanMaterialAlphaModeStates(VulkanPipelineStates& p_states, AlphaModeEnum p_alphaMode, bool_t p_shadow);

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
