// A Vulkan device on lavapipe with the Khronos validation layer, and the
// descriptor-set and pipeline layouts the Vulkan graphics device gives its
// materials (18 bindings; push constants 0-104 for the vertex stage and
// 64-128 for the fragment stage). Builds a graphics pipeline from a
// generated shader pair; every validation error is collected.
#ifndef VEK_TEST_GLSL_PIPELINE_H
#define VEK_TEST_GLSL_PIPELINE_H

#include <vulkan/vulkan.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace vek_test {

// The constructor builds instance, messenger, device and layouts in that order and stops at the
// first failure, leaving its reason in m_problem. Check that problem() is empty before calling
// makePipeline(), which uses the device and layouts unchecked. Validation errors arrive through
// onMessage() and gather in m_errors until takeErrors() fetches them.
class GLSLPipelineDevice {
public:
    GLSLPipelineDevice()
    {
        // Has to precede vkCreateInstance, because the loader looks for drivers then. The last
        // argument replaces a value already set, and the change holds for the whole process.
        setenv("VK_ICD_FILENAMES", "/usr/share/vulkan/icd.d/lvp_icd.x86_64.json", 1);
        const char* layers[] = {"VK_LAYER_KHRONOS_validation"};
        const char* extensions[] = {VK_EXT_DEBUG_UTILS_EXTENSION_NAME};
        VkApplicationInfo application = {};
        application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
        // The same Vulkan version that the shaders are compiled and validated for.
        application.apiVersion = VK_API_VERSION_1_0;
        VkInstanceCreateInfo instanceInfo = {};
        instanceInfo.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
        instanceInfo.pApplicationInfo = &application;
        instanceInfo.enabledLayerCount = 1;
        instanceInfo.ppEnabledLayerNames = layers;
        instanceInfo.enabledExtensionCount = 1;
        instanceInfo.ppEnabledExtensionNames = extensions;
        // Also fails when the validation layer or the debug extension is not installed, so a
        // missing layer is reported and not silently ignored.
        if (vkCreateInstance(&instanceInfo, nullptr, &m_instance) != VK_SUCCESS) {
            m_problem = "no instance with the validation layer";
            return;
        }
        VkDebugUtilsMessengerCreateInfoEXT messengerInfo = {};
        messengerInfo.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT;
        messengerInfo.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
        messengerInfo.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT |
                                    VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT |
                                    VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT;
        messengerInfo.pfnUserCallback = &GLSLPipelineDevice::onMessage;
        // The callback writes to this object through the raw pointer, so the object must stay at
        // its address; the deleted copy operations see to that.
        messengerInfo.pUserData = this;
        // An extension function isn't exported by the loader in general, so its address is asked
        // for at run time and may be null.
        auto createMessenger = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
            vkGetInstanceProcAddr(m_instance, "vkCreateDebugUtilsMessengerEXT"));
        if (createMessenger == nullptr ||
            createMessenger(m_instance, &messengerInfo, nullptr, &m_messenger) != VK_SUCCESS) {
            m_problem = "no debug messenger";
            return;
        }
        // Room for one device, so the first one listed is taken.
        uint32_t count = 1;
        VkPhysicalDevice physical = VK_NULL_HANDLE;
        // With more than one device the call returns VK_INCOMPLETE, which is positive and fine
        // here; errors are negative. Comparing with VK_SUCCESS would turn such machines away.
        if (vkEnumeratePhysicalDevices(m_instance, &count, &physical) < 0 || count == 0) {
            m_problem = "no physical device";
            return;
        }
        uint32_t families = 0;
        // The first call with a null array yields the count, the second fills the array sized from
        // it.
        vkGetPhysicalDeviceQueueFamilyProperties(physical, &families, nullptr);
        std::vector<VkQueueFamilyProperties> properties(families);
        vkGetPhysicalDeviceQueueFamilyProperties(physical, &families, properties.data());
        uint32_t family = 0;
        // If no family supports graphics, the loop ends with family equal to families, which the
        // check before device creation catches.
        while (family < families && (properties[family].queueFlags & VK_QUEUE_GRAPHICS_BIT) == 0) {
            ++family;
        }
        // Every feature the device reports, as the graphics device enables.
        VkPhysicalDeviceFeatures features = {};
        vkGetPhysicalDeviceFeatures(physical, &features);
        const float priority = 0.0f;
        VkDeviceQueueCreateInfo queueInfo = {};
        queueInfo.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
        queueInfo.queueFamilyIndex = family;
        queueInfo.queueCount = 1;
        queueInfo.pQueuePriorities = &priority;
        VkDeviceCreateInfo deviceInfo = {};
        deviceInfo.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
        deviceInfo.queueCreateInfoCount = 1;
        deviceInfo.pQueueCreateInfos = &queueInfo;
        deviceInfo.pEnabledFeatures = &features;
        // The family test comes first, so vkCreateDevice is not called with an index that doesn't
        // exist.
        if (family == families || vkCreateDevice(physical, &deviceInfo, nullptr, &m_device) != VK_SUCCESS) {
            m_problem = "no device";
            return;
        }
        // Needs the device, and reports its own failures through m_problem.
        createLayouts();
    }

    ~GLSLPipelineDevice()
    {
        // A setup that stopped early leaves some of these handles null, which the vkDestroy
        // functions accept. Objects made from the device go before the device itself.
        if (m_device != VK_NULL_HANDLE) {
            vkDestroyRenderPass(m_device, m_renderPass, nullptr);
            vkDestroyPipelineLayout(m_device, m_pipelineLayout, nullptr);
            vkDestroyDescriptorSetLayout(m_device, m_setLayout, nullptr);
            vkDestroyDevice(m_device, nullptr);
        }
        // The messenger outlives the device, so errors raised while the device is torn down still
        // reach onMessage(). It must go before the instance it was made from.
        if (m_messenger != VK_NULL_HANDLE) {
            auto destroyMessenger = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
                vkGetInstanceProcAddr(m_instance, "vkDestroyDebugUtilsMessengerEXT"));
            destroyMessenger(m_instance, m_messenger, nullptr);
        }
        if (m_instance != VK_NULL_HANDLE) {
            vkDestroyInstance(m_instance, nullptr);
        }
    }

    GLSLPipelineDevice(const GLSLPipelineDevice&) = delete;
    GLSLPipelineDevice& operator=(const GLSLPipelineDevice&) = delete;

    // Empty when the device is ready.
    const std::string& problem() const { return m_problem; }
    // The validation errors since the last call, one per line.
    std::string takeErrors()
    {
        std::string errors;
        // The swap hands over the text and leaves m_errors empty in one step, so no message is
        // returned twice.
        errors.swap(m_errors);
        return errors;
    }

    // Makes and destroys a pipeline from the two SPIR-V modules, with one
    // vertex binding holding the given vertex inputs (location, format).
    // Empty on success, else what failed.
    std::string makePipeline(const std::vector<uint32_t>& p_vertex, const std::vector<uint32_t>& p_fragment,
                             const std::vector<std::pair<uint32_t, VkFormat>>& p_inputs)
    {
        // Both start as null so that destroyModules() can tell what exists if the second creation
        // fails.
        VkShaderModule modules[2] = {VK_NULL_HANDLE, VK_NULL_HANDLE};
        const std::vector<uint32_t>* codes[2] = {&p_vertex, &p_fragment};
        for (int i = 0; i < 2; ++i) {
            VkShaderModuleCreateInfo moduleInfo = {};
            moduleInfo.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
            // Vulkan wants the size in bytes, while the vector counts words: 100 words are 400
            // bytes.
            moduleInfo.codeSize = codes[i]->size() * sizeof(uint32_t);
            moduleInfo.pCode = codes[i]->data();
            if (vkCreateShaderModule(m_device, &moduleInfo, nullptr, &modules[i]) != VK_SUCCESS) {
                destroyModules(modules);
                return "shader module";
            }
        }
        VkPipelineShaderStageCreateInfo stages[2] = {};
        for (int i = 0; i < 2; ++i) {
            stages[i].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
            stages[i].stage = i == 0 ? VK_SHADER_STAGE_VERTEX_BIT : VK_SHADER_STAGE_FRAGMENT_BIT;
            stages[i].module = modules[i];
            // The entry point name that glslCompileAndValidateStage() passes to shaderc.
            stages[i].pName = "main";
        }
        std::vector<VkVertexInputAttributeDescription> attributes;
        // Every input gets 16 bytes, the size of the widest format glslVertexInputs() returns, so
        // none overlap. Three inputs lie at 0, 16 and 32 with a stride of 48.
        uint32_t offset = 0;
        for (const std::pair<uint32_t, VkFormat>& input : p_inputs) {
            attributes.push_back({input.first, 0, input.second, offset});
            offset += 16;
        }
        // A shader without inputs still gets a binding, with a stride of 16 in place of 0.
        VkVertexInputBindingDescription binding = {0, offset == 0 ? 16 : offset, VK_VERTEX_INPUT_RATE_VERTEX};
        VkPipelineVertexInputStateCreateInfo vertexInput = {};
        vertexInput.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
        vertexInput.vertexBindingDescriptionCount = 1;
        vertexInput.pVertexBindingDescriptions = &binding;
        vertexInput.vertexAttributeDescriptionCount = static_cast<uint32_t>(attributes.size());
        vertexInput.pVertexAttributeDescriptions = attributes.data();
        VkPipelineInputAssemblyStateCreateInfo assembly = {};
        assembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
        assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
        VkPipelineViewportStateCreateInfo viewport = {};
        viewport.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
        // The counts are required although no viewport or scissor is given; both are dynamic
        // states below, so the pointers may stay null.
        viewport.viewportCount = 1;
        viewport.scissorCount = 1;
        VkPipelineRasterizationStateCreateInfo raster = {};
        raster.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
        raster.polygonMode = VK_POLYGON_MODE_FILL;
        raster.cullMode = VK_CULL_MODE_NONE;
        // Zero initialisation would leave a width of 0, which is not valid for a fixed line width.
        raster.lineWidth = 1.0f;
        VkPipelineMultisampleStateCreateInfo multisample = {};
        multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
        // Must match the sample count of the render pass attachment in createLayouts().
        multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
        VkPipelineColorBlendAttachmentState blendAttachment = {};
        // Writes all four channels. Blending itself stays off through the zero initialisation.
        blendAttachment.colorWriteMask = 0xF;
        VkPipelineColorBlendStateCreateInfo blend = {};
        blend.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
        // One entry for the single colour attachment of the subpass; the two counts must agree.
        blend.attachmentCount = 1;
        blend.pAttachments = &blendAttachment;
        const VkDynamicState dynamics[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
        VkPipelineDynamicStateCreateInfo dynamic = {};
        dynamic.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
        dynamic.dynamicStateCount = 2;
        dynamic.pDynamicStates = dynamics;
        // No depth-stencil state is set, as the render pass has no depth attachment. The subpass
        // index stays 0, the only subpass there is.
        VkGraphicsPipelineCreateInfo pipelineInfo = {};
        pipelineInfo.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
        pipelineInfo.stageCount = 2;
        pipelineInfo.pStages = stages;
        pipelineInfo.pVertexInputState = &vertexInput;
        pipelineInfo.pInputAssemblyState = &assembly;
        pipelineInfo.pViewportState = &viewport;
        pipelineInfo.pRasterizationState = &raster;
        pipelineInfo.pMultisampleState = &multisample;
        pipelineInfo.pColorBlendState = &blend;
        pipelineInfo.pDynamicState = &dynamic;
        pipelineInfo.layout = m_pipelineLayout;
        pipelineInfo.renderPass = m_renderPass;
        VkPipeline pipeline = VK_NULL_HANDLE;
        // Creating the pipeline is the actual check. The return value covers what the driver
        // refuses, while mismatches between shaders and layout that the validation layer finds go
        // to m_errors, so callers need takeErrors() as well.
        const VkResult result =
            vkCreateGraphicsPipelines(m_device, VK_NULL_HANDLE, 1, &pipelineInfo, nullptr, &pipeline);
        if (pipeline != VK_NULL_HANDLE) {
            vkDestroyPipeline(m_device, pipeline, nullptr);
        }
        // Modules may be destroyed once pipeline creation has returned. Doing it before the result
        // is examined covers success and failure alike.
        destroyModules(modules);
        if (result != VK_SUCCESS) {
            std::ostringstream text;
            // Prints the VkResult as a number, for instance -1 for VK_ERROR_OUT_OF_HOST_MEMORY.
            text << "vkCreateGraphicsPipelines: " << result;
            return text.str();
        }
        return std::string();
    }

private:
    // Static because Vulkan calls a plain function pointer; the object comes back through p_user.
    static VKAPI_ATTR VkBool32 VKAPI_CALL onMessage(VkDebugUtilsMessageSeverityFlagBitsEXT p_severity,
                                                    VkDebugUtilsMessageTypeFlagsEXT,
                                                    const VkDebugUtilsMessengerCallbackDataEXT* p_data,
                                                    void* p_user)
    {
        if ((p_severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) != 0) {
            GLSLPipelineDevice* device = static_cast<GLSLPipelineDevice*>(p_user);
            // Appends, so several messages from one Vulkan call are all kept, each ended by a
            // newline.
            device->m_errors += p_data->pMessage != nullptr ? p_data->pMessage : "(no message)";
            device->m_errors += "\n";
        }
        // VK_FALSE lets the Vulkan call that raised the message carry on; VK_TRUE would ask for it
        // to be aborted.
        return VK_FALSE;
    }

    // Taking the array by reference keeps its length, which the range loop needs. Null entries are
    // modules that were never created.
    void destroyModules(VkShaderModule (&p_modules)[2])
    {
        for (VkShaderModule module : p_modules) {
            if (module != VK_NULL_HANDLE) {
                vkDestroyShaderModule(m_device, module, nullptr);
            }
        }
    }

    void createLayouts()
    {
        VkDescriptorSetLayoutBinding bindings[18] = {};
        // Bindings 0 to 2 are uniform buffers, 3 to 5 storage buffers and 6 to 17 combined image
        // samplers: 3 + 3 + 12 = 18. A generated shader has to declare its resources at numbers of
        // the matching kind.
        for (uint32_t i = 0; i < 18; ++i) {
            bindings[i].binding = i;
            bindings[i].descriptorCount = 1;
            if (i < 3) {
                bindings[i].descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
                bindings[i].stageFlags = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;
            } else if (i < 6) {
                bindings[i].descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
                bindings[i].stageFlags = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;
            } else {
                bindings[i].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
                // Samplers are visible to the fragment stage alone, so a vertex shader that
                // samples a texture does not fit this layout.
                bindings[i].stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
            }
        }
        VkDescriptorSetLayoutCreateInfo setInfo = {};
        setInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
        setInfo.bindingCount = 18;
        setInfo.pBindings = bindings;
        if (vkCreateDescriptorSetLayout(m_device, &setInfo, nullptr, &m_setLayout) != VK_SUCCESS) {
            m_problem = "no descriptor-set layout";
            return;
        }
        // Each entry is stage, offset and size. The vertex stage sees bytes 0 to 103 and the
        // fragment stage 64 to 127, so both share 64 to 103. The end at 128 is the push constant
        // size every Vulkan device must support.
        const VkPushConstantRange ranges[] = {{VK_SHADER_STAGE_VERTEX_BIT, 0, 104},
                                              {VK_SHADER_STAGE_FRAGMENT_BIT, 64, 64}};
        VkPipelineLayoutCreateInfo layoutInfo = {};
        layoutInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
        layoutInfo.setLayoutCount = 1;
        layoutInfo.pSetLayouts = &m_setLayout;
        layoutInfo.pushConstantRangeCount = 2;
        layoutInfo.pPushConstantRanges = ranges;
        // On failure the set layout made above stays in its member and is freed by the destructor.
        if (vkCreatePipelineLayout(m_device, &layoutInfo, nullptr, &m_pipelineLayout) != VK_SUCCESS) {
            m_problem = "no pipeline layout";
            return;
        }
        // The render pass exists because a pipeline must name one to be compatible with. No
        // framebuffer is made and nothing is drawn, so the load and store choices have no effect
        // here.
        VkAttachmentDescription color = {};
        color.format = VK_FORMAT_R8G8B8A8_UNORM;
        color.samples = VK_SAMPLE_COUNT_1_BIT;
        color.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        color.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        color.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        color.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        color.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        color.finalLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        // The 0 is the index into the attachment list and also the output location 0 of the
        // fragment shader.
        VkAttachmentReference reference = {0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        VkSubpassDescription subpass = {};
        subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
        subpass.colorAttachmentCount = 1;
        subpass.pColorAttachments = &reference;
        VkRenderPassCreateInfo passInfo = {};
        passInfo.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
        passInfo.attachmentCount = 1;
        passInfo.pAttachments = &color;
        passInfo.subpassCount = 1;
        passInfo.pSubpasses = &subpass;
        if (vkCreateRenderPass(m_device, &passInfo, nullptr, &m_renderPass) != VK_SUCCESS) {
            m_problem = "no render pass";
        }
    }

    // Null marks what has not been created yet, and the destructor relies on that.
    VkInstance m_instance = VK_NULL_HANDLE;
    VkDebugUtilsMessengerEXT m_messenger = VK_NULL_HANDLE;
    VkDevice m_device = VK_NULL_HANDLE;
    VkDescriptorSetLayout m_setLayout = VK_NULL_HANDLE;
    VkPipelineLayout m_pipelineLayout = VK_NULL_HANDLE;
    VkRenderPass m_renderPass = VK_NULL_HANDLE;
    // Written during construction alone, by the step that failed; empty means that all steps
    // succeeded.
    std::string m_problem;
    std::string m_errors;
};

// The vertex inputs a generated vertex shader declares
// ("layout(location = N) in TYPE inNAME;"), with a format of that type.
inline std::vector<std::pair<uint32_t, VkFormat>> glslVertexInputs(const std::string& p_vertex)
{
    // A local pair of GLSL type name and the vertex format with the same component count and base
    // type.
    struct TypeFormat {
        const char* m_type;
        VkFormat m_format;
    };
    const TypeFormat formats[] = {
        {"float", VK_FORMAT_R32_SFLOAT},          {"vec2", VK_FORMAT_R32G32_SFLOAT},
        {"vec3", VK_FORMAT_R32G32B32_SFLOAT},     {"vec4", VK_FORMAT_R32G32B32A32_SFLOAT},
        {"uint", VK_FORMAT_R32_UINT},             {"uvec4", VK_FORMAT_R32G32B32A32_UINT},
        {"int", VK_FORMAT_R32_SINT},              {"ivec4", VK_FORMAT_R32G32B32A32_SINT},
    };
    std::vector<std::pair<uint32_t, VkFormat>> inputs;
    std::istringstream lines(p_vertex);
    std::string line;
    while (std::getline(lines, line)) {
        // The location and the type name are the two values read from each line.
        unsigned location = 0;
        char type[32] = {};
        // The field width of 31 leaves room for the terminator in type. An output line such as
        // "layout(location = 0) out vec4" stops at "in" with one value read and is skipped. The
        // pattern starts at the first character, so an indented line is skipped as well.
        if (std::sscanf(line.c_str(), "layout(location = %u) in %31s in", &location, type) != 2) {
            continue;
        }
        for (const TypeFormat& format : formats) {
            // Compares whole names, so vec4 is not taken for uvec4. A type without a row in the
            // table adds no input.
            if (std::strcmp(type, format.m_type) == 0) {
                inputs.emplace_back(location, format.m_format);
            }
        }
    }
    return inputs;
}

}  // namespace vek_test

#endif
