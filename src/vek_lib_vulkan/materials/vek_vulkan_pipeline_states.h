// The states of one graphics pipeline as the device's material and clip
// pipelines share them: two stages (entry point "main"), vertex binding 0,
// triangle list, dynamic viewport, scissor and stencil reference, depth test
// LESS_OR_EQUAL with writes, both stencil faces KEEP / EQUAL / 0xFF masks,
// counter-clockwise front faces, one colour attachment that blends
// SRC_ALPHA / ONE_MINUS_SRC_ALPHA. Callers change what differs, then pass
// m_info to vkCreateGraphicsPipelines. The states point into the object
// itself, so it is neither copied nor moved.
#ifndef VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_PIPELINE_STATES_H
#define VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_PIPELINE_STATES_H

#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstdint>

namespace vek {

struct VulkanPipelineStates {
    VulkanPipelineStates(VkShaderModule p_vertex, VkShaderModule p_fragment, VkPipelineLayout p_layout,
                         VkRenderPass p_renderPass, VkSampleCountFlagBits p_samples);
    VulkanPipelineStates(const VulkanPipelineStates&) = delete;
    VulkanPipelineStates& operator=(const VulkanPipelineStates&) = delete;

    // Binding 0 with p_stride and the attributes (kept by the caller).
    void setVertexInput(const VkVertexInputAttributeDescription* p_attributes, uint32_t p_count, uint32_t p_stride);
    // Both stencil faces pass with p_passOp.
    void setStencilPassOp(VkStencilOp p_passOp);

    VkPipelineShaderStageCreateInfo m_stages[2];
    VkVertexInputBindingDescription m_binding;
    VkPipelineVertexInputStateCreateInfo m_vertexInput;
    VkPipelineInputAssemblyStateCreateInfo m_inputAssembly;
    VkPipelineViewportStateCreateInfo m_viewport;
    VkPipelineRasterizationStateCreateInfo m_rasterization;
    VkPipelineMultisampleStateCreateInfo m_multisample;
    VkPipelineDepthStencilStateCreateInfo m_depthStencil;
    VkPipelineColorBlendAttachmentState m_blendAttachment;
    VkPipelineColorBlendStateCreateInfo m_colorBlend;
    VkDynamicState m_dynamicStates[3];
    VkPipelineDynamicStateCreateInfo m_dynamic;
    VkGraphicsPipelineCreateInfo m_info;
};

}  // namespace vek

#endif
