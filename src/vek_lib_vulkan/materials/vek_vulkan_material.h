// The Vulkan device's material: the shared device-material data (texture
// slots and their sampler controls, kept by the wrapper's implementation
// object) plus the pipelines the device built for it and the samplers its
// textures were bound with.
#ifndef VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_MATERIAL_H
#define VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_MATERIAL_H

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/materials/vek_w_device_material.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"
#include "vek_lib_vulkan/device/vek_vulkan_scene_light_constants.h"

#include <cstdint>
#include <vector>

namespace vek {

class VulkanGraphicsDevice;

class VulkanMaterial : public WDeviceMaterial {
public:
    VulkanMaterial();
    // Has its device delete it (which drops it from the device's set and
    // releases its Vulkan objects), then releases whatever is left.
    ~VulkanMaterial() override;
    VulkanMaterial(const VulkanMaterial&) = delete;
    VulkanMaterial& operator=(const VulkanMaterial&) = delete;

    VEK_CLASS_IDENTITY

    // The creating device, null before it is set or when it is not a Vulkan one.
    VulkanGraphicsDevice* vulkanDevice();
    // Destroys the five pipelines, the 2D draw pipelines and every cached
    // sampler through the creating device and empties the cache; without a
    // device nothing is destroyed and the cache stays. The pipeline handles
    // and the shader code are dropped always.
    void releaseVulkanResources();

    // Triangle list in the main render pass (fills, paths, glyphs, 3D meshes
    // of the default alpha mode).
    VkPipeline m_pipeline;
    // Line list in the main render pass (lines, rectangle outlines).
    VkPipeline m_linePipeline;
    // Follows the material's alpha mode; null for the default mode.
    VkPipeline m_alphaModePipeline;
    // Built on first use by the 3D recording.
    VkPipeline m_linearTargetPipeline;
    VkPipeline m_shadowPipeline;
    // Samplers keyed by the hash of their description.
    HashMap<unsigned int, VkSampler_T*> m_samplers;

    // The SPIR-V the two pipelines above were made from (empty when they
    // were not made here), for the 2D draw pipelines.
    std::vector<uint32_t> m_vertexCode;
    std::vector<uint32_t> m_fragmentCode;
    // A triangle or line pipeline made for the attribute bits of one kind of
    // 2D draw, with or without the depth test; null when it could not be made.
    struct DrawPipeline2D {
        bool_t m_lines;
        uint32_t m_bits;
        bool_t m_depthTested;
        VkPipeline m_pipeline;
    };
    std::vector<DrawPipeline2D> m_2DPipelines;
    // A main-pass 3D mesh pipeline made for one light-volume mode, fog,
    // scene lights, environment probe and light set-up of the layer (see
    // vek_vulkan3DMeshPipeline); null when it could not be made.
    struct DrawPipeline3D {
        uint32_t m_environment;
        bool_t m_probe;
        VulkanSceneLightConstants m_lights;
        VkPipeline m_pipeline;
    };
    std::vector<DrawPipeline3D> m_3DPipelines;
};

}  // namespace vek

#endif
