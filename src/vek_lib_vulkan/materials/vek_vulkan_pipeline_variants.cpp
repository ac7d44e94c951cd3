/*
 * Makes specialised versions of a material's pipelines, in which values normally read at run time
 * become constants that the driver can fold. It works in two halves that must agree on the
 * constant ids: shader text is rewritten to consult specialization constants, and the pipeline
 * functions later supply values for those ids. The 2D and 3D functions look in the material's list
 * first, build on a miss and store the result, failures included. When no variant can be had they
 * fall back to the material's ordinary pipeline, so a missing variant costs speed and not the
 * draw.
 */
#include "vek_lib_vulkan/materials/vek_vulkan_pipeline_variants.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_graphics/shaders/vek_glsl_bit_tests.h"
#include "vek_graphics/shaders/vek_glsl_blocks.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material_vertex_input.h"
#include "vek_lib_vulkan/materials/vek_vulkan_pipeline_states.h"

#include <cstdio>
#include <string>

namespace {

// The defaults leave the shader reading its run-time values. Where 0 itself is a valid value, the
// constant holds the value plus one and 0 means not fixed: a vekFixedLightCount of 3 stands for
// two lights. The kind and view constants are masks in which 0 allows everything; kind 1 is bit 1,
// and "more than 0 views" and "more than 1 view" are bits 1 and 2.
const char* const g_variantDeclarations =
    "layout(constant_id = 0) const uint vekFixedAttributeBits = 0u;\n"
    "layout(constant_id = 1) const bool vekFixed2DDraw = false;\n"
    "layout(constant_id = 2) const bool vekFixed3DDraw = false;\n"
    "layout(constant_id = 3) const uint vekFixedLightVolume = 0u;\n"
    "layout(constant_id = 4) const bool vekFixedFogOff = false;\n"
    "layout(constant_id = 5) const uint vekFixedSceneLights = 0u;\n"
    "layout(constant_id = 6) const bool vekFixedDepthOnly = false;\n"
    "layout(constant_id = 7) const uint vekFixed3DClearedBits = 0u;\n"
    "layout(constant_id = 8) const uint vekFixed3DSetBits = 0u;\n"
    "layout(constant_id = 9) const uint vekFixedLightCount = 0u;\n"
    "layout(constant_id = 10) const uint vekFixedLightKinds = 0u;\n"
    "layout(constant_id = 11) const uint vekFixedLightKind = 0u;\n"
    "layout(constant_id = 12) const uint vekFixedShadowViews = 0u;\n"
    "layout(constant_id = 13) const uint vekFixedShadowViewCount = 0u;\n"
    "layout(constant_id = 14) const uint vekFixedShadowFilter = 0u;\n"
    "layout(constant_id = 15) const bool vekFixedShadowDistanceOff = false;\n"
    // Whether the light is of p_kind, a kind present; whether it has more
    // than p_views shadow views, as some light has.
    "bool vekFixedLightIs(int kind, int p_kind)\n"
    "{\n"
    "    return (vekFixedLightKinds == 0u || (vekFixedLightKinds & (1u << uint(p_kind))) != 0u) && kind == p_kind;\n"
    "}\n"
    "bool vekFixedShadowViewsOver(int count, int p_views)\n"
    "{\n"
    "    return (vekFixedShadowViews == 0u || (vekFixedShadowViews & (2u << uint(p_views))) != 0u) && count > p_views;\n"
    "}\n";

// A single-bit test of the bits: "(bits & bit)" with the 3D draw's mask and
// set bits and the constants spread over the test, so that lavapipe, which
// folds "(bits & 0u)" but not "((bits & mask) | set) & bit", folds a 3D
// pipeline's tests of the 2D path, box and glyph bits and of the bits a pass
// fixes to constants and compiles out the code behind them.
std::string variantBitTest()
{
    // The expanded text takes under 300 characters. snprintf would cut a longer macro at the
    // buffer's end without an error, leaving broken GLSL.
    char text[512];
    std::snprintf(text, sizeof(text),
                  "#define vekFixedBitTest(bit) (vekFixed2DDraw ? (vekFixedAttributeBits & (bit)) : vekFixed3DDraw ? "
                  "((pushConsts.attributeBits & (0x%08Xu & ~vekFixed3DClearedBits & (bit))) | "
                  "(((0x%08Xu & ~vekFixed3DClearedBits) | vekFixed3DSetBits) & (bit))) : "
                  "(pushConsts.attributeBits & (bit)))\n",
                  vek::VEK_GLSL_3D_DRAW_KEPT_BITS, vek::VEK_GLSL_3D_DRAW_SET_BITS);
    return text;
}

// The values the constants stand for and what takes their place.
const std::string g_variantBits = std::string("(vekFixed2DDraw ? vekFixedAttributeBits : vekFixed3DDraw ? ((") +
                                  vek::VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS +
                                  " & ~vekFixed3DClearedBits) | vekFixed3DSetBits) : pushConsts.attributeBits)";

// The bits a pass of a 3D layer pushes the same for all its draws: the
// environment probe's (the layer's), the shadow pass and its view (bit 16 up).
const uint32_t g_probeBit = 0x00000800u;
const uint32_t g_shadowPassBit = 0x00001000u;
const uint32_t g_shadowViewBits = 0xFFFF0000u;
// The light set-ups a material keeps variants for, per environment and probe.
const size_t g_lightVariantsMax = 16;
// Each left text is searched for literally, so it has to match the shader's spelling to the
// character. The first row keeps a pointer into g_variantBits, which must therefore be defined
// above this table and stay unchanged.
const char* const g_variantReplacements[][2] = {
    {"pushConsts.attributeBits", g_variantBits.c_str()},
    {"environment.lightVolumeEnabled",
     "(vekFixed2DDraw ? 0u : vekFixedLightVolume != 0u ? vekFixedLightVolume - 1u : environment.lightVolumeEnabled)"},
    {"environment.fogStartDistance", "(vekFixed2DDraw || vekFixedFogOff ? 0.0 : environment.fogStartDistance)"},
    {"environment.fogEndDistance", "(vekFixed2DDraw || vekFixedFogOff ? 0.0 : environment.fogEndDistance)"},
    {"environment.sceneLightsEnabled",
     "(vekFixedSceneLights != 0u ? vekFixedSceneLights - 1u : environment.sceneLightsEnabled)"},
    {"environment.pbrLightCount",
     "(vekFixedLightCount != 0u ? vekFixedLightCount - 1u : environment.pbrLightCount)"},
    {"int kind = int(light[0].w + 0.5);",
     "int kind = vekFixedLightKind != 0u ? int(vekFixedLightKind) - 1 : int(light[0].w + 0.5);"},
    {"kind == 1", "vekFixedLightIs(kind, 1)"},
    {"kind == 2", "vekFixedLightIs(kind, 2)"},
    {"kind == 3", "vekFixedLightIs(kind, 3)"},
    {"int shadowCount = int(light[3].w + 0.5);",
     "int shadowCount = vekFixedShadowViewCount != 0u ? int(vekFixedShadowViewCount) - 1 : int(light[3].w + 0.5);"},
    {"shadowCount > 0", "vekFixedShadowViewsOver(shadowCount, 0)"},
    {"shadowCount > 1", "vekFixedShadowViewsOver(shadowCount, 1)"},
    {"int(environment.shadowAtlas.y)",
     "(vekFixedShadowFilter != 0u ? int(vekFixedShadowFilter) - 1 : int(environment.shadowAtlas.y))"},
    {"environment.shadowAtlas.z", "(vekFixedShadowDistanceOff ? 0.0 : environment.shadowAtlas.z)"},
    {"outFragColor = outColor;", "outFragColor = vekFixedDepthOnly ? vec4(0.0) : outColor;"},
};

// A shader module of p_code, or null.
VkShaderModule variantModule(vek::VulkanGraphicsDevice& p_device, const std::vector<uint32_t>& p_code)
{
    // The caller owns the module and has to destroy it.
    VkShaderModuleCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
    // Vulkan wants the size in bytes, while the vector counts 32-bit words.
    info.codeSize = p_code.size() * sizeof(uint32_t);
    info.pCode = p_code.data();
    VkShaderModule module = VK_NULL_HANDLE;
    const VkResult result = p_device.m_vk.vkCreateShaderModule(p_device.m_vkDevice, &info, nullptr, &module);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkCreateShaderModule returned error: 0x%X", static_cast<unsigned>(result));
        return VK_NULL_HANDLE;
    }
    return module;
}

// A pipeline with the triangle (or line) pipeline's states (then the cells
// of p_alphaMode unless it is the default), specialised by p_specialization.
VkPipeline variantMake(vek::VulkanGraphicsDevice& p_device, vek::VulkanMaterial* p_material, bool_t p_lines,
                       bool_t p_depthTested, const VkSpecializationInfo& p_specialization,
                       vek::AlphaModeEnum p_alphaMode)
{
    vek::IMaterial* material = p_material->getMaterial(0);
    // Without the window render pass there is nothing to build the pipeline against. The callers
    // treat the null result like any other failure.
    if (material == nullptr || p_device.m_vkWindowRenderPass == VK_NULL_HANDLE) {
        return VK_NULL_HANDLE;
    }
    std::vector<VkVertexInputAttributeDescription> attributes;
    uint32_t stride = 0;
    // An attribute that cannot be read rules out the pipeline; the reason has already been logged.
    if (!vek::vek_vulkanMaterialVertexInput(material->getVertexAttributesLayout(), attributes, stride)) {
        return VK_NULL_HANDLE;
    }
    // The fragment module is tried just when the vertex module exists, so a valid fragment below
    // implies that both are there.
    VkShaderModule vertex = variantModule(p_device, p_material->m_vertexCode);
    VkShaderModule fragment = vertex != VK_NULL_HANDLE ? variantModule(p_device, p_material->m_fragmentCode)
                                                       : VK_NULL_HANDLE;
    VkPipeline made = VK_NULL_HANDLE;
    if (fragment != VK_NULL_HANDLE) {
        VkPhysicalDeviceFeatures features = {};
        p_device.m_vk.vkGetPhysicalDeviceFeatures(p_device.m_vkPhysicalDevice, &features);
        // The states keep pointers to the attributes and to p_specialization, both of which
        // outlive the create call below.
        vek::VulkanPipelineStates states(vertex, fragment, p_device.m_vkPipelineLayout, p_device.m_vkWindowRenderPass,
                                         static_cast<VkSampleCountFlagBits>(p_device.m_maxSampleCount));
        states.setVertexInput(attributes.data(), static_cast<uint32_t>(attributes.size()), stride);
        // The order matters because later steps overwrite earlier ones. The alpha mode replaces
        // the cull mode and alpha blending set here, and it also sets depth writes, so switching
        // depth off has to come last.
        vek::vek_vulkanMaterialWindowPassStates(features, states, p_lines);
        if (p_alphaMode != vek::VEK_ALPHA_MODE_DEFAULT) {
            vek::vek_vulkanMaterialAlphaModeStates(states, p_alphaMode, 0);
        }
        if (!p_depthTested) {
            states.m_depthStencil.depthTestEnable = VK_FALSE;
            states.m_depthStencil.depthWriteEnable = VK_FALSE;
        }
        // Both stages share one set of constants. Vulkan ignores an entry whose id a stage does
        // not use.
        states.m_stages[0].pSpecializationInfo = &p_specialization;
        states.m_stages[1].pSpecializationInfo = &p_specialization;
        const VkResult result = p_device.m_vk.vkCreateGraphicsPipelines(p_device.m_vkDevice, p_device.m_vkPipelineCache,
                                                                        1, &states.m_info, nullptr, &made);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkCreateGraphicsPipelines returned error: 0x%X", static_cast<unsigned>(result));
            // The null result is what the callers store to remember the failure.
            made = VK_NULL_HANDLE;
        }
    }
    if (vertex != VK_NULL_HANDLE) {
        // A pipeline does not need its modules once it has been created, so they are destroyed on
        // success and failure alike.
        p_device.m_vk.vkDestroyShaderModule(p_device.m_vkDevice, vertex, nullptr);
    }
    if (fragment != VK_NULL_HANDLE) {
        p_device.m_vk.vkDestroyShaderModule(p_device.m_vkDevice, fragment, nullptr);
    }
    return made;
}

}  // namespace

namespace vek {

// Sets constant 2 alone, marking a 3D draw and leaving the other constants at their defaults. The
// data is static because the returned structure points to it, so callers may keep the reference.
const VkSpecializationInfo& vek_vulkan3DDrawSpecialization()
{
    static const uint32_t s_value = VK_TRUE;
    static const VkSpecializationMapEntry s_entry = {2, 0, sizeof(uint32_t)};
    static const VkSpecializationInfo s_info = {1, &s_entry, sizeof(s_value), &s_value};
    return s_info;
}

// Marks a 3D draw (2), replaces the output colour with zero (6) and puts the shadow pass bit among
// the set bits (8), so tests of that bit become constant. The three values lie at byte offsets 0,
// 4 and 8, and like those above they are static.
const VkSpecializationInfo& vek_vulkanShadowDrawSpecialization()
{
    static const uint32_t s_values[3] = {VK_TRUE, VK_TRUE, g_shadowPassBit};
    static const VkSpecializationMapEntry s_entries[3] = {
        {2, 0, sizeof(uint32_t)}, {6, sizeof(uint32_t), sizeof(uint32_t)}, {8, 2 * sizeof(uint32_t), sizeof(uint32_t)}};
    static const VkSpecializationInfo s_info = {3, s_entries, sizeof(s_values), s_values};
    return s_info;
}

String vek_vulkanSpecializableShader(const String& p_text, bool_t p_foldBitTests)
{
    std::string text(p_text.getData(), p_text.getLength());
    const size_t lineEnd = text.find('\n');
    // Text that does not begin with a #version line, or has no line break, is returned unchanged,
    // because there is no place to insert the declarations.
    if (text.compare(0, 8, "#version") != 0 || lineEnd == std::string::npos) {
        return p_text;
    }
    if (p_foldBitTests) {
        // Has to run before the table below, whose first row replaces the very expression searched
        // for here. Single-bit tests become the macro, and the remaining uses get the longer
        // expression.
        text = vekGLSLFoldedBitTests(text, "pushConsts.attributeBits",
                                     [](const std::string& p_name, std::string& p_replacement) {
                                         p_replacement = "vekFixedBitTest(" + p_name + ")";
                                         return true;
                                     });
    }
    for (const auto& replacement : g_variantReplacements) {
        vekGLSLReplaceAll(text, replacement[0], replacement[1]);
    }
    static const std::string s_declarations = g_variantDeclarations + variantBitTest();
    // GLSL requires #version to come first, so the text goes directly after that line. It is
    // inserted after the replacements because the macro itself reads pushConsts.attributeBits,
    // which the table would otherwise rewrite.
    text.insert(lineEnd + 1, s_declarations);
    return String(text.c_str(), text.size());
}

// Adjusts freshly constructed states for the window pass. It sets cull mode and alpha blending
// outright, so an alpha mode has to be applied afterwards.
void vek_vulkanMaterialWindowPassStates(const VkPhysicalDeviceFeatures& p_features, VulkanPipelineStates& p_states,
                                        bool_t p_lines)
{
    p_states.m_rasterization.cullMode = VK_CULL_MODE_FRONT_BIT;
    // The written alpha is the source alpha squared minus the target alpha times one minus the
    // source alpha. A source alpha of 1 therefore writes 1.
    p_states.m_blendAttachment.alphaBlendOp = VK_BLEND_OP_SUBTRACT;
    // Sample shading and line polygons only where the device has them.
    if (p_features.sampleRateShading) {
        p_states.m_multisample.sampleShadingEnable = VK_TRUE;
        // Asks for at least a quarter of the samples to be shaded separately: one of 4, or two of
        // 8.
        p_states.m_multisample.minSampleShading = 0.25f;
    }
    p_states.m_inputAssembly.topology = p_lines ? VK_PRIMITIVE_TOPOLOGY_LINE_LIST : VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    // Line polygons need the fillModeNonSolid feature. Without it a line list still draws as
    // lines, since the polygon mode affects just polygons.
    p_states.m_rasterization.polygonMode =
        p_lines && p_features.fillModeNonSolid ? VK_POLYGON_MODE_LINE : VK_POLYGON_MODE_FILL;
}

VkPipeline vek_vulkan2DDrawPipeline(VulkanGraphicsDevice& p_device, VulkanMaterial* p_material, bool_t p_lines,
                                    uint32_t p_bits, bool_t p_depthTested)
{
    if (p_material == nullptr) {
        return VK_NULL_HANDLE;
    }
    // The ordinary pipeline is the fallback throughout. If it is missing too, the caller gets
    // null.
    const VkPipeline own = p_lines ? p_material->m_linePipeline : p_material->m_pipeline;
    if (own == VK_NULL_HANDLE || p_material->m_vertexCode.empty() || p_material->m_fragmentCode.empty()) {
        return own;
    }
    // What is kept was made by the material's own device.
    for (const VulkanMaterial::DrawPipeline2D& entry : p_material->m_2DPipelines) {
        // An entry with a null pipeline is an earlier failure. It returns the fallback at once, so
        // the build is not repeated for each draw.
        if (entry.m_lines == p_lines && entry.m_bits == p_bits && entry.m_depthTested == p_depthTested) {
            return entry.m_pipeline != VK_NULL_HANDLE ? entry.m_pipeline : own;
        }
    }
    // The material's device destroys the listed pipelines later, so one made by another device
    // must not be added.
    if (p_material->vulkanDevice() != &p_device) {
        return own;
    }
    // Constant 0 takes the attribute bits and constant 1 marks them as fixed; without the second
    // the shader would go on reading the pushed bits.
    const uint32_t values[2] = {p_bits, VK_TRUE};
    const VkSpecializationMapEntry entries[2] = {{0, 0, sizeof(uint32_t)}, {1, sizeof(uint32_t), sizeof(uint32_t)}};
    const VkSpecializationInfo specialization = {2, entries, sizeof(values), values};
    const VkPipeline made =
        variantMake(p_device, p_material, p_lines, p_depthTested, specialization, VEK_ALPHA_MODE_DEFAULT);
    // Stored even when null, which is what the search above relies on.
    p_material->m_2DPipelines.push_back(VulkanMaterial::DrawPipeline2D{p_lines, p_bits, p_depthTested, made});
    return made != VK_NULL_HANDLE ? made : own;
}

VkPipeline vek_vulkan3DMeshPipeline(VulkanGraphicsDevice& p_device, VulkanMaterial* p_material, uint32_t p_environment,
                                    bool_t p_probe, const VulkanSceneLightConstants& p_lights)
{
    if (p_material == nullptr) {
        return VK_NULL_HANDLE;
    }
    // A material with an alpha mode other than the default has its own pipeline, and the fallback
    // has to blend and cull like it.
    const VkPipeline own =
        p_material->m_alphaModePipeline != VK_NULL_HANDLE ? p_material->m_alphaModePipeline : p_material->m_pipeline;
    if (own == VK_NULL_HANDLE || p_environment >= VEK_GLSL_3D_ENVIRONMENT_VARIANTS ||
        p_material->m_vertexCode.empty() || p_material->m_fragmentCode.empty()) {
        return own;
    }
    // Past a bound on the variants a material keeps, a further light set-up
    // shares the one that leaves the lights to the environment block.
    VulkanSceneLightConstants lights = p_lights;
    // The first round looks for the requested lights. If 16 variants for this environment and
    // probe exist without a match, the second looks for the default set-up. If that is missing as
    // well, the loop ends with the default in lights and it is built as a 17th entry, which later
    // overflowing set-ups then find.
    for (int round = 0; round < 2; ++round) {
        size_t kept = 0;
        for (const VulkanMaterial::DrawPipeline3D& entry : p_material->m_3DPipelines) {
            if (entry.m_environment != p_environment || entry.m_probe != p_probe) {
                continue;
            }
            if (entry.m_lights == lights) {
                return entry.m_pipeline != VK_NULL_HANDLE ? entry.m_pipeline : own;
            }
            // Counts just the entries of the same environment and probe, so other combinations do
            // not use up this one's limit.
            ++kept;
        }
        if (kept < g_lightVariantsMax) {
            break;
        }
        lights = VulkanSceneLightConstants();
    }
    const IMaterial* source = p_material->getMaterial(0);
    if (source == nullptr || p_material->vulkanDevice() != &p_device) {
        return own;
    }
    const GLSL3DEnvironment fixed = vekGLSL3DEnvironmentOf(p_environment);
    // The main pass pushes no shadow bits, and the probe bit as the layer has one.
    const uint32_t cleared = g_shadowPassBit | g_shadowViewBits | (p_probe ? 0u : g_probeBit);
    // Modes are shifted by one because 0 means not fixed: light-volume mode 0 is passed as 1, and
    // scene lights are 1 for off and 2 for on. The fog constant says "off", hence the swapped
    // values. Without a probe the cleared bits are 0xFFFF1800; with one they are 0xFFFF1000, and
    // 0x800 is set instead.
    const uint32_t values[13] = {VK_TRUE,
                                 fixed.m_lightVolumeMode + 1,
                                 fixed.m_fog ? VK_FALSE : VK_TRUE,
                                 fixed.m_sceneLights ? 2u : 1u,
                                 cleared,
                                 p_probe ? g_probeBit : 0u,
                                 lights.m_lightCount,
                                 lights.m_lightKinds,
                                 lights.m_lightKind,
                                 lights.m_shadowViews,
                                 lights.m_shadowViewCount,
                                 lights.m_filterRadius,
                                 lights.m_shadowDistanceOff != 0 ? VK_TRUE : VK_FALSE};
    // Runs parallel to the values above, so both must change together. Ids 0, 1 and 6 belong to 2D
    // and depth-only draws and keep their defaults. The first four have to stay in front, because
    // the test mode passes just those.
    const uint32_t ids[13] = {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    VkSpecializationMapEntry entries[13] = {};
    for (uint32_t i = 0; i < 13; ++i) {
        // The fifth entry, for example, maps constant 7 to byte offset 16.
        entries[i] = {ids[i], i * uint32_t(sizeof(uint32_t)), sizeof(uint32_t)};
    }
    // Before the pass bits were fixed (the test's comparison): four constants.
    const VkSpecializationInfo specialization = {p_device.m_testUnfixedPassBits ? 4u : 13u, entries, sizeof(values),
                                                 values};
    const VkPipeline made = variantMake(p_device, p_material, 0, 1, specialization, source->getAlphaMode());
    // Filed under the lights actually used, which are the default ones after an overflow, and not
    // under those requested.
    p_material->m_3DPipelines.push_back(VulkanMaterial::DrawPipeline3D{p_environment, p_probe, lights, made});
    return made != VK_NULL_HANDLE ? made : own;
}

// Expects states already set up for their pass and changes just what depends on the alpha mode. A
// mode that is neither blend, opaque nor cutout blends and writes depth.
void vek_vulkanMaterialAlphaModeStates(VulkanPipelineStates& p_states, AlphaModeEnum p_alphaMode, bool_t p_shadow)
{
    const bool blend = p_alphaMode == VEK_ALPHA_MODE_BLEND;
    const bool opaque = p_alphaMode == VEK_ALPHA_MODE_OPAQUE || p_alphaMode == VEK_ALPHA_MODE_CUTOUT;
    p_states.m_blendAttachment.blendEnable = opaque ? VK_FALSE : VK_TRUE;
    // Blended surfaces still test depth but do not write it, so they do not hide what is drawn
    // behind them later.
    p_states.m_depthStencil.depthWriteEnable = blend ? VK_FALSE : VK_TRUE;
    // Blended materials and shadow passes draw both sides of a triangle; otherwise front faces are
    // culled, as in the window pass.
    p_states.m_rasterization.cullMode = blend || p_shadow ? VK_CULL_MODE_NONE : VK_CULL_MODE_FRONT_BIT;
    // With the target factor left at one minus source alpha, coverage accumulates: 0.5 over 0.5
    // gives 0.5 + 0.25 = 0.75. This also replaces the subtraction set for the window pass.
    p_states.m_blendAttachment.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
    p_states.m_blendAttachment.alphaBlendOp = VK_BLEND_OP_ADD;
}

}  // namespace vek
