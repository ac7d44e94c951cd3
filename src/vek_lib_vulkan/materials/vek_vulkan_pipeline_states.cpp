/*
 * Fills in the create-info structures of a graphics pipeline with shared defaults and links them
 * together, so that callers alter a few fields instead of writing out the whole set. The
 * constructor does the linking, and m_info then reaches the other structures through pointers to
 * sibling members. Changes made to those members afterwards therefore take effect without touching
 * m_info, as long as they come before the pipeline is created. The vertex input has no default and
 * must be supplied through setVertexInput.
 */
#include "vek_lib_vulkan/materials/vek_vulkan_pipeline_states.h"

namespace vek {

// The empty initialisers zero each structure first, so fields not assigned below, such as pNext
// and pSpecializationInfo, are null or 0. The sample count has to match the attachments of the
// render pass.
VulkanPipelineStates::VulkanPipelineStates(VkShaderModule p_vertex, VkShaderModule p_fragment,
                                           VkPipelineLayout p_layout, VkRenderPass p_renderPass,
                                           VkSampleCountFlagBits p_samples)
    : m_stages(), m_binding(), m_vertexInput(), m_inputAssembly(), m_viewport(), m_rasterization(),
      m_multisample(), m_depthStencil(), m_blendAttachment(), m_colorBlend(), m_dynamicStates(), m_dynamic(),
      m_info()
{
    for (uint32_t i = 0; i < 2; ++i) {
        m_stages[i].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
        m_stages[i].pName = "main";
    }
    m_stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
    m_stages[0].module = p_vertex;
    m_stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    m_stages[1].module = p_fragment;

    // The stride stays 0 and the attribute list empty until setVertexInput is called.
    m_binding.binding = 0;
    m_binding.inputRate = VK_VERTEX_INPUT_RATE_VERTEX;
    m_vertexInput.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
    m_vertexInput.vertexBindingDescriptionCount = 1;
    m_vertexInput.pVertexBindingDescriptions = &m_binding;

    m_inputAssembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
    m_inputAssembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    m_inputAssembly.primitiveRestartEnable = VK_FALSE;

    // The viewport and scissor pointers stay null, which Vulkan allows because both are dynamic
    // states; the counts must still be given.
    m_viewport.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
    m_viewport.viewportCount = 1;
    m_viewport.scissorCount = 1;

    m_rasterization.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
    m_rasterization.depthClampEnable = VK_FALSE;
    m_rasterization.rasterizerDiscardEnable = VK_FALSE;
    m_rasterization.polygonMode = VK_POLYGON_MODE_FILL;
    m_rasterization.cullMode = VK_CULL_MODE_NONE;
    m_rasterization.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
    m_rasterization.depthBiasEnable = VK_FALSE;
    // Line width is not among the dynamic states, so this value is final for the pipeline. Widths
    // other than 1.0 need the wideLines device feature.
    m_rasterization.lineWidth = 1.0f;

    m_multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
    m_multisample.rasterizationSamples = p_samples;
    m_multisample.sampleShadingEnable = VK_FALSE;
    m_multisample.pSampleMask = nullptr;
    m_multisample.alphaToCoverageEnable = VK_FALSE;
    m_multisample.alphaToOneEnable = VK_FALSE;

    m_depthStencil.sType = VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO;
    m_depthStencil.depthTestEnable = VK_TRUE;
    m_depthStencil.depthWriteEnable = VK_TRUE;
    m_depthStencil.depthCompareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
    m_depthStencil.depthBoundsTestEnable = VK_FALSE;
    // A fragment passes where the stencil value equals the reference, which is set at recording
    // time. The reference of 0 stored below is ignored because that state is dynamic.
    m_depthStencil.stencilTestEnable = VK_TRUE;
    m_depthStencil.front.failOp = VK_STENCIL_OP_KEEP;
    m_depthStencil.front.passOp = VK_STENCIL_OP_KEEP;
    m_depthStencil.front.depthFailOp = VK_STENCIL_OP_KEEP;
    m_depthStencil.front.compareOp = VK_COMPARE_OP_EQUAL;
    m_depthStencil.front.compareMask = 0xFF;
    m_depthStencil.front.writeMask = 0xFF;
    m_depthStencil.front.reference = 0;
    // Copies the finished front face, so it has to come after the assignments above. A later
    // change to one face does not reach the other.
    m_depthStencil.back = m_depthStencil.front;

    // A source alpha of 0.25 gives a quarter of the new colour plus three quarters of the old. The
    // alpha channel uses the same factors: 0.25 over 1.0 gives 0.0625 + 0.75 = 0.8125.
    m_blendAttachment.blendEnable = VK_TRUE;
    m_blendAttachment.srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
    m_blendAttachment.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    m_blendAttachment.colorBlendOp = VK_BLEND_OP_ADD;
    m_blendAttachment.srcAlphaBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
    m_blendAttachment.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    m_blendAttachment.alphaBlendOp = VK_BLEND_OP_ADD;
    m_blendAttachment.colorWriteMask =
        VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;
    m_colorBlend.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
    m_colorBlend.logicOpEnable = VK_FALSE;
    m_colorBlend.attachmentCount = 1;
    m_colorBlend.pAttachments = &m_blendAttachment;

    // The pipeline carries no values for these three, so a command buffer has to set viewport,
    // scissor and stencil reference before it draws.
    m_dynamicStates[0] = VK_DYNAMIC_STATE_VIEWPORT;
    m_dynamicStates[1] = VK_DYNAMIC_STATE_SCISSOR;
    m_dynamicStates[2] = VK_DYNAMIC_STATE_STENCIL_REFERENCE;
    m_dynamic.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
    m_dynamic.dynamicStateCount = 3;
    m_dynamic.pDynamicStates = m_dynamicStates;

    m_info.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
    m_info.flags = 0;
    m_info.stageCount = 2;
    m_info.pStages = m_stages;
    m_info.pVertexInputState = &m_vertexInput;
    m_info.pInputAssemblyState = &m_inputAssembly;
    m_info.pTessellationState = nullptr;
    m_info.pViewportState = &m_viewport;
    m_info.pRasterizationState = &m_rasterization;
    m_info.pMultisampleState = &m_multisample;
    m_info.pDepthStencilState = &m_depthStencil;
    m_info.pColorBlendState = &m_colorBlend;
    m_info.pDynamicState = &m_dynamic;
    m_info.layout = p_layout;
    m_info.renderPass = p_renderPass;
    m_info.subpass = 0;
    m_info.basePipelineHandle = VK_NULL_HANDLE;
    // A null base handle and an index of -1 mean that the pipeline derives from no other; without
    // the derivative flag both are ignored.
    m_info.basePipelineIndex = -1;
}

// Stores the pointer and does not copy the array, so the attributes must stay alive and unmoved
// until vkCreateGraphicsPipelines has returned.
void VulkanPipelineStates::setVertexInput(const VkVertexInputAttributeDescription* p_attributes, uint32_t p_count,
                                          uint32_t p_stride)
{
    m_binding.stride = p_stride;
    m_vertexInput.vertexAttributeDescriptionCount = p_count;
    m_vertexInput.pVertexAttributeDescriptions = p_attributes;
}

// Sets both faces together, since the back face is a separate copy made in the constructor.
void VulkanPipelineStates::setStencilPassOp(VkStencilOp p_passOp)
{
    m_depthStencil.front.passOp = p_passOp;
    m_depthStencil.back.passOp = p_passOp;
}

}  // namespace vek
