// Stand-ins for the pipeline and shader-module entry points of one device:
// each vkCreateGraphicsPipelines call is copied (the states the material and
// clip pipelines set) before it reaches the driver, and a chosen call of
// either kind can be made to fail. The real entry points come back when the
// capture ends.
//
//     PipelineCapture capture(m_device);
//     capture.m_failPipelineCall = 2;  // the second creation fails
#ifndef VEK_TEST_VULKAN_PIPELINE_CAPTURE_H
#define VEK_TEST_VULKAN_PIPELINE_CAPTURE_H

#include <cstring>
#include <map>
#include <vector>

#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek_test {

// What one vkCreateGraphicsPipelines call asked for.
struct CapturedPipeline {
    VkRenderPass m_renderPass;
    VkPipelineLayout m_layout;
    VkPipelineCache m_cache;
    uint32_t m_stageCount;
    // Keeps the null handle when no stage is a vertex stage, because the record starts out zeroed.
    VkShaderModule m_vertexModule;
    uint32_t m_stride;
    std::vector<VkVertexInputAttributeDescription> m_attributes;
    VkPrimitiveTopology m_topology;
    VkPolygonMode m_polygonMode;
    VkCullModeFlags m_cullMode;
    VkFrontFace m_frontFace;
    VkSampleCountFlagBits m_samples;
    VkBool32 m_sampleShading;
    float m_minSampleShading;
    VkBool32 m_depthTest;
    VkBool32 m_depthWrite;
    VkCompareOp m_depthCompare;
    VkBool32 m_stencilTest;
    VkStencilOpState m_stencilFront;
    VkStencilOpState m_stencilBack;
    uint32_t m_colorAttachments;
    // The first attachment's blend state (zero without one).
    VkPipelineColorBlendAttachmentState m_blend;
    std::vector<VkDynamicState> m_dynamicStates;
    // The fragment stage's specialisation constants: id to 32-bit value.
    std::map<uint32_t, uint32_t> m_fragmentConstants;
    VkPipeline m_pipeline;
};

class PipelineCapture {
public:
    explicit PipelineCapture(vek::VulkanGraphicsDevice* p_device) : m_device(p_device), m_real(p_device->m_vk)
    {
        current() = this;
        p_device->m_vk.vkCreateGraphicsPipelines = &createGraphicsPipelines;
        p_device->m_vk.vkCreateShaderModule = &createShaderModule;
        p_device->m_vk.vkDestroyShaderModule = &destroyShaderModule;
        p_device->m_vk.vkDestroyPipeline = &destroyPipeline;
    }
    ~PipelineCapture()
    {
        m_device->m_vk.vkCreateGraphicsPipelines = m_real.vkCreateGraphicsPipelines;
        m_device->m_vk.vkCreateShaderModule = m_real.vkCreateShaderModule;
        m_device->m_vk.vkDestroyShaderModule = m_real.vkDestroyShaderModule;
        m_device->m_vk.vkDestroyPipeline = m_real.vkDestroyPipeline;
        current() = nullptr;
    }
    // A copy would restore the table a second time on destruction, while current() can point at
    // just one of the two.
    PipelineCapture(const PipelineCapture&) = delete;
    PipelineCapture& operator=(const PipelineCapture&) = delete;

    // Forgets what was captured and counted (the failures stay).
    void clear()
    {
        m_pipelines.clear();
        m_destroyedPipelines.clear();
        // Failure numbers count from here again: with m_failPipelineCall at 2, the second creation
        // after clear() fails, even if an earlier second one already did.
        m_pipelineCalls = 0;
        m_moduleCalls = 0;
        m_modulesCreated = 0;
        m_modulesDestroyed = 0;
    }

    // 1-based number of the call that fails (0: none), counted since the
    // capture began or was cleared.
    int m_failPipelineCall = 0;
    // The result a failing pipeline creation returns; a test may change it. A failing module
    // creation has a fixed result instead.
    VkResult m_pipelineFailure = VK_ERROR_OUT_OF_DEVICE_MEMORY;
    int m_failModuleCall = 0;

    // Counts create infos rather than calls of the entry point, failed ones included: one call
    // with three infos adds 3.
    int m_pipelineCalls = 0;
    int m_moduleCalls = 0;
    // Successful creations, whereas m_moduleCalls also counts failed tries. Compared with
    // m_modulesDestroyed it shows whether modules were left behind.
    int m_modulesCreated = 0;
    int m_modulesDestroyed = 0;
    std::vector<CapturedPipeline> m_pipelines;
    // Handles in the order they were passed for destruction, noted before the driver gets them;
    // they serve for comparison and must not be used as live pipelines.
    std::vector<VkPipeline> m_destroyedPipelines;

private:
    // A static inside a member function gives the header its one shared slot without a definition
    // in a source file.
    static PipelineCapture*& current()
    {
        static PipelineCapture* s_current = nullptr;
        return s_current;
    }

    static VkResult VKAPI_CALL createGraphicsPipelines(VkDevice p_device, VkPipelineCache p_cache, uint32_t p_count,
                                                       const VkGraphicsPipelineCreateInfo* p_infos,
                                                       const VkAllocationCallbacks* p_allocator,
                                                       VkPipeline* p_pipelines)
    {
        PipelineCapture& self = *current();
        VkResult result = VK_SUCCESS;
        for (uint32_t i = 0; i < p_count; ++i) {
            const VkGraphicsPipelineCreateInfo& info = p_infos[i];
            // Zeroing matters for the fields set under a condition below: the vertex module and
            // the first blend state.
            CapturedPipeline captured = {};
            captured.m_renderPass = info.renderPass;
            captured.m_layout = info.layout;
            captured.m_cache = p_cache;
            captured.m_stageCount = info.stageCount;
            for (uint32_t s = 0; s < info.stageCount; ++s) {
                if (info.pStages[s].stage == VK_SHADER_STAGE_VERTEX_BIT) {
                    captured.m_vertexModule = info.pStages[s].module;
                }
                const VkSpecializationInfo* constants = info.pStages[s].pSpecializationInfo;
                if (info.pStages[s].stage == VK_SHADER_STAGE_FRAGMENT_BIT && constants != nullptr) {
                    for (uint32_t e = 0; e < constants->mapEntryCount; ++e) {
                        const VkSpecializationMapEntry& entry = constants->pMapEntries[e];
                        uint32_t value = 0;
                        // Four bytes are copied whatever the entry's size says, so the constants
                        // must be 32 bits wide. memcpy keeps the bit pattern and needs no
                        // alignment: a float 1.0 is stored as 0x3F800000.
                        std::memcpy(&value, static_cast<const uint8_t*>(constants->pData) + entry.offset,
                                    sizeof(value));
                        captured.m_fragmentConstants[entry.constantID] = value;
                    }
                }
            }
            // This state and the input assembly, rasterisation, multisample, depth-stencil and
            // colour blend states are read without a null check, so the caller must supply them.
            // Just the dynamic state may be absent.
            const VkPipelineVertexInputStateCreateInfo* input = info.pVertexInputState;
            captured.m_stride = input->vertexBindingDescriptionCount > 0 ? input->pVertexBindingDescriptions[0].stride : 0;
            captured.m_attributes.assign(input->pVertexAttributeDescriptions,
                                         input->pVertexAttributeDescriptions + input->vertexAttributeDescriptionCount);
            captured.m_topology = info.pInputAssemblyState->topology;
            captured.m_polygonMode = info.pRasterizationState->polygonMode;
            captured.m_cullMode = info.pRasterizationState->cullMode;
            captured.m_frontFace = info.pRasterizationState->frontFace;
            captured.m_samples = info.pMultisampleState->rasterizationSamples;
            captured.m_sampleShading = info.pMultisampleState->sampleShadingEnable;
            captured.m_minSampleShading = info.pMultisampleState->minSampleShading;
            captured.m_depthTest = info.pDepthStencilState->depthTestEnable;
            captured.m_depthWrite = info.pDepthStencilState->depthWriteEnable;
            captured.m_depthCompare = info.pDepthStencilState->depthCompareOp;
            captured.m_stencilTest = info.pDepthStencilState->stencilTestEnable;
            captured.m_stencilFront = info.pDepthStencilState->front;
            captured.m_stencilBack = info.pDepthStencilState->back;
            captured.m_colorAttachments = info.pColorBlendState->attachmentCount;
            if (captured.m_colorAttachments > 0) {
                captured.m_blend = info.pColorBlendState->pAttachments[0];
            }
            if (info.pDynamicState != nullptr) {
                captured.m_dynamicStates.assign(info.pDynamicState->pDynamicStates,
                                                info.pDynamicState->pDynamicStates +
                                                    info.pDynamicState->dynamicStateCount);
            }
            // Raised before the comparison, which makes the numbering start at 1 and lets 0 mean
            // that nothing fails.
            ++self.m_pipelineCalls;
            if (self.m_pipelineCalls == self.m_failPipelineCall) {
                p_pipelines[i] = VK_NULL_HANDLE;
                // The loop goes on after a failure, and the last failure is what gets returned.
                // With three infos and m_failPipelineCall at 2, the first and third still reach
                // the driver, the second handle is null and the whole call reports
                // m_pipelineFailure.
                result = self.m_pipelineFailure;
            } else {
                // Infos go to the driver one at a time, so that a single entry of a batch can be
                // made to fail.
                const VkResult one = self.m_real.vkCreateGraphicsPipelines(p_device, p_cache, 1, &info, p_allocator,
                                                                           &p_pipelines[i]);
                if (one != VK_SUCCESS) {
                    result = one;
                }
            }
            // The handle is known only after the creation, so the record is completed and stored
            // here, for failed entries too.
            captured.m_pipeline = p_pipelines[i];
            self.m_pipelines.push_back(captured);
        }
        return result;
    }

    static VkResult VKAPI_CALL createShaderModule(VkDevice p_device, const VkShaderModuleCreateInfo* p_info,
                                                  const VkAllocationCallbacks* p_allocator, VkShaderModule* p_module)
    {
        PipelineCapture& self = *current();
        ++self.m_moduleCalls;
        if (self.m_moduleCalls == self.m_failModuleCall) {
            // Returns without writing p_module, so the caller's handle keeps the value it had.
            return VK_ERROR_OUT_OF_HOST_MEMORY;
        }
        const VkResult result = self.m_real.vkCreateShaderModule(p_device, p_info, p_allocator, p_module);
        if (result == VK_SUCCESS) {
            ++self.m_modulesCreated;
        }
        return result;
    }

    static void VKAPI_CALL destroyShaderModule(VkDevice p_device, VkShaderModule p_module,
                                               const VkAllocationCallbacks* p_allocator)
    {
        PipelineCapture& self = *current();
        // Counts the call itself, so destroying a null handle would count as well.
        ++self.m_modulesDestroyed;
        self.m_real.vkDestroyShaderModule(p_device, p_module, p_allocator);
    }

    static void VKAPI_CALL destroyPipeline(VkDevice p_device, VkPipeline p_pipeline,
                                           const VkAllocationCallbacks* p_allocator)
    {
        PipelineCapture& self = *current();
        self.m_destroyedPipelines.push_back(p_pipeline);
        self.m_real.vkDestroyPipeline(p_device, p_pipeline, p_allocator);
    }

    vek::VulkanGraphicsDevice* m_device;
    vek::VulkanDeviceEntryPoints m_real;
};

}  // namespace vek_test

#endif
