// The pipelines of a device material: the main, line and alpha-mode
// pipelines of the frame's render pass, the linear-target and shadow
// variants, the vertex input from the material's layout, and what a
// failure leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "vek_graphics/shaders/vek_glsl_blocks.h"
#include "vek_lib_vulkan/materials/vek_test_vulkan_materials_setup.h"
#include "vek_lib_vulkan/materials/vek_vulkan_pipeline_variants.h"
#include "vek_lib_vulkan/materials/vek_test_vulkan_pipeline_capture.h"

namespace test_vulkan_device_material_pipelines {

using namespace vek;
using namespace vek_test;

// Expected in expectCommonStates as the colour write mask, so a pipeline that left out one channel
// would fail there.
const VkColorComponentFlags kAllComponents =
    VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;

// Adds to the base fixture the two render passes that the linear-target and shadow pipelines are
// built against. Tests that build those variants call giveVariantRenderPasses after
// prepareForRendering and before refreshMaterial; VariantWithoutItsRenderPassIsRefused leaves the
// call out on purpose.
class VulkanDeviceMaterialPipelinesTest : public VulkanMaterialsTest {
protected:
    // A render pass of one attachment: colour, or depth only.
    VkRenderPass makeRenderPass(bool p_depthOnly)
    {
        VkAttachmentDescription attachment = {};
        // One sample, matching the VK_SAMPLE_COUNT_1_BIT that the linear-target and shadow rows
        // expect. Vulkan wants a pipeline's sample count to agree with the attachments of the
        // subpass it is used in.
        attachment.format = p_depthOnly ? VK_FORMAT_D32_SFLOAT : VK_FORMAT_R16G16B16A16_SFLOAT;
        attachment.samples = VK_SAMPLE_COUNT_1_BIT;
        attachment.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        attachment.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        attachment.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        attachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        attachment.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        attachment.finalLayout = p_depthOnly ? VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL
                                             : VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        // The subpass keeps a pointer to this reference, and the create info keeps pointers to the
        // subpass and the attachment, so all three must live until vkCreateRenderPass returns.
        // Index 0 is the single attachment above.
        const VkAttachmentReference reference = {
            0, p_depthOnly ? VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL : VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        VkSubpassDescription subpass = {};
        subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
        // The attachment goes in as depth or as colour, not both. For depth only,
        // colorAttachmentCount stays at the zero of the initializer, which is why the shadow row
        // expects 0 colour attachments.
        if (p_depthOnly) {
            subpass.pDepthStencilAttachment = &reference;
        } else {
            subpass.colorAttachmentCount = 1;
            subpass.pColorAttachments = &reference;
        }
        VkRenderPassCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
        info.attachmentCount = 1;
        info.pAttachments = &attachment;
        info.subpassCount = 1;
        info.pSubpasses = &subpass;
        VkRenderPass pass = VK_NULL_HANDLE;
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and so do not
        // compile in a function that returns one. A failed creation is reported and the test runs
        // on.
        EXPECT_EQ(VK_SUCCESS, m_device->m_vk.vkCreateRenderPass(m_device->m_vkDevice, &info, nullptr, &pass));
        return pass;
    }

    // Hands the device the two render passes of the variants (it destroys
    // them at its release).
    void giveVariantRenderPasses()
    {
        // The fields are overwritten without a look at what they held, so this is meant to be
        // called once per test.
        m_device->m_vkOffscreenRenderPass = makeRenderPass(false);
        // Must agree with the sample count that makeRenderPass gives the attachment.
        m_device->m_offscreenSampleCount = VK_SAMPLE_COUNT_1_BIT;
        m_device->m_vkDepthOnlyRenderPass = makeRenderPass(true);
    }
};

// What the states shared by the material pipelines must hold (all but a 2D
// variant made without it test depth).
void expectCommonStates(const CapturedPipeline& p_pipeline, VulkanGraphicsDevice* p_device, bool p_depthTested = true)
{
    EXPECT_EQ(p_device->m_vkPipelineLayout, p_pipeline.m_layout);
    EXPECT_EQ(p_device->m_vkPipelineCache, p_pipeline.m_cache);
    // A vertex and a fragment stage, also for the shadow pipeline, which has no colour attachment
    // but still gets its own fragment constants.
    EXPECT_EQ(2u, p_pipeline.m_stageCount);
    EXPECT_EQ(VK_FRONT_FACE_COUNTER_CLOCKWISE, p_pipeline.m_frontFace);
    EXPECT_EQ(p_depthTested, p_pipeline.m_depthTest != 0);
    // Compared even when p_depthTested is false: the variant without the depth test keeps the
    // compare operation, which Vulkan then ignores.
    EXPECT_EQ(VK_COMPARE_OP_LESS_OR_EQUAL, p_pipeline.m_depthCompare);
    // Both faces must test for equality and keep the stored value whatever the outcome, so a draw
    // with these pipelines reads the stencil without changing it. This is checked as well where
    // the row says that the stencil test is off.
    for (const VkStencilOpState& face : {p_pipeline.m_stencilFront, p_pipeline.m_stencilBack}) {
        EXPECT_EQ(VK_STENCIL_OP_KEEP, face.failOp);
        EXPECT_EQ(VK_STENCIL_OP_KEEP, face.passOp);
        EXPECT_EQ(VK_STENCIL_OP_KEEP, face.depthFailOp);
        EXPECT_EQ(VK_COMPARE_OP_EQUAL, face.compareOp);
        EXPECT_EQ(0xFFu, face.compareMask);
        EXPECT_EQ(0xFFu, face.writeMask);
    }
    // The vectors are compared element by element, so the order counts too. With the stencil
    // reference dynamic, one pipeline serves draws with different reference values.
    const std::vector<VkDynamicState> dynamics = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR,
                                                  VK_DYNAMIC_STATE_STENCIL_REFERENCE};
    EXPECT_EQ(dynamics, p_pipeline.m_dynamicStates);
    // The shadow pipeline has no colour attachment and so no blend state to compare. The source
    // alpha factor and the alpha operation are left to expectRow because they differ: SRC_ALPHA
    // with SUBTRACT for the main and line pipelines, ONE with ADD for the alpha-mode pipeline and
    // its variants.
    if (p_pipeline.m_colorAttachments == 1) {
        EXPECT_EQ(VK_BLEND_FACTOR_SRC_ALPHA, p_pipeline.m_blend.srcColorBlendFactor);
        EXPECT_EQ(VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA, p_pipeline.m_blend.dstColorBlendFactor);
        EXPECT_EQ(VK_BLEND_OP_ADD, p_pipeline.m_blend.colorBlendOp);
        EXPECT_EQ(VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA, p_pipeline.m_blend.dstAlphaBlendFactor);
        EXPECT_EQ(kAllComponents, p_pipeline.m_blend.colorWriteMask);
    }
}

// One row of the pipeline table.
struct PipelineRow {
    // Shown in the trace of a failed check; it is not compared with the pipeline.
    const char* m_name;
    VkRenderPass m_renderPass;
    VkSampleCountFlagBits m_samples;
    // 1 or 0 in these tests. With 0 the three blend fields at the end of the row are not compared,
    // so their values do not matter.
    uint32_t m_colorAttachments;
    VkPrimitiveTopology m_topology;
    VkPolygonMode m_polygonMode;
    VkCullModeFlags m_cullMode;
    bool m_depthWrite;
    bool m_stencilTest;
    // When true, expectRow also wants a minimum sample shading of 0.25.
    bool m_sampleShading;
    bool m_blend;
    VkBlendFactor m_alphaSource;
    VkBlendOp m_alphaOp;
};

// Compares the states that vary between pipelines; those that must be the same everywhere are in
// expectCommonStates. A test calls both to cover a pipeline in full.
void expectRow(const CapturedPipeline& p_pipeline, const PipelineRow& p_row)
{
    SCOPED_TRACE(p_row.m_name);
    EXPECT_EQ(p_row.m_renderPass, p_pipeline.m_renderPass);
    EXPECT_EQ(p_row.m_samples, p_pipeline.m_samples);
    EXPECT_EQ(p_row.m_colorAttachments, p_pipeline.m_colorAttachments);
    EXPECT_EQ(p_row.m_topology, p_pipeline.m_topology);
    EXPECT_EQ(p_row.m_polygonMode, p_pipeline.m_polygonMode);
    EXPECT_EQ(p_row.m_cullMode, p_pipeline.m_cullMode);
    // The captured flags are Vulkan's 32-bit booleans, so they are turned into bool before they
    // are compared with the row.
    EXPECT_EQ(p_row.m_depthWrite, p_pipeline.m_depthWrite != 0);
    EXPECT_EQ(p_row.m_stencilTest, p_pipeline.m_stencilTest != 0);
    EXPECT_EQ(p_row.m_sampleShading, p_pipeline.m_sampleShading != 0);
    // The fraction has an effect only while sample shading is on. Vulkan multiplies it by the
    // sample count and rounds up: 0.25 of 4 samples is 1 shaded sample per fragment, of 8 samples
    // it is 2.
    if (p_row.m_sampleShading) {
        EXPECT_FLOAT_EQ(0.25f, p_pipeline.m_minSampleShading);
    }
    if (p_row.m_colorAttachments == 1) {
        EXPECT_EQ(p_row.m_blend, p_pipeline.m_blend.blendEnable != 0);
        EXPECT_EQ(p_row.m_alphaSource, p_pipeline.m_blend.srcAlphaBlendFactor);
        EXPECT_EQ(p_row.m_alphaOp, p_pipeline.m_blend.alphaBlendOp);
    }
}

// The five pipelines of each alpha mode, built as the main refresh and the
// two variants do; a later main refresh destroys the variants.
TEST_F(VulkanDeviceMaterialPipelinesTest, FivePipelinesFollowTheTableForEachAlphaMode)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    // Without these passes the two refreshMaterial calls below would be refused.
    giveVariantRenderPasses();
    VkPhysicalDeviceFeatures features = {};
    m_device->m_vk.vkGetPhysicalDeviceFeatures(m_device->m_vkPhysicalDevice, &features);
    // The main and line rows expect sample shading, and the line row expects VK_POLYGON_MODE_LINE.
    // Vulkan allows these only with the two features, so on a device that lacks one the test stops
    // here instead of reporting many wrong states.
    ASSERT_TRUE(features.sampleRateShading && features.fillModeNonSolid);

    struct AlphaRow {
        AlphaModeEnum m_mode;
        bool m_blend;
        bool m_depthWrite;
        VkCullModeFlags m_cullMode;
    };
    // What the alpha mode changes. Opaque and cutout have the same fixed states, without blending;
    // blend is the one mode that neither writes depth nor culls. The default mode has no
    // alpha-mode pipeline, so its row is used for the two variants alone.
    const AlphaRow alphaRows[] = {
        {VEK_ALPHA_MODE_DEFAULT, true, true, VK_CULL_MODE_FRONT_BIT},
        {VEK_ALPHA_MODE_OPAQUE, false, true, VK_CULL_MODE_FRONT_BIT},
        {VEK_ALPHA_MODE_CUTOUT, false, true, VK_CULL_MODE_FRONT_BIT},
        {VEK_ALPHA_MODE_BLEND, true, false, VK_CULL_MODE_NONE},
    };
    const VkRenderPass main = m_device->m_vkWindowRenderPass;
    // The window's pipelines use the device's largest sample count, unlike the variants, which
    // have one sample.
    const VkSampleCountFlagBits samples = VkSampleCountFlagBits(m_device->m_maxSampleCount);
    for (const AlphaRow& alpha : alphaRows) {
        SCOPED_TRACE(testing::Message() << "alpha mode " << alpha.m_mode);
        // Declared before the material is created so that it records the creation. With a new
        // capture for each mode the indexes below start at 0 again.
        PipelineCapture capture(m_device);
        VulkanMaterial* material = createMaterial(newMaterial(alpha.m_mode));
        ASSERT_NE(nullptr, material) << logText();
        const bool hasAlphaPipeline = alpha.m_mode != VEK_ALPHA_MODE_DEFAULT;
        // Creation order is main, line, alpha mode, and the indexes below rely on it. The default
        // mode stops after two.
        ASSERT_EQ(hasAlphaPipeline ? 3u : 2u, capture.m_pipelines.size());
        EXPECT_EQ(capture.m_pipelines[0].m_pipeline, material->m_pipeline);
        EXPECT_EQ(capture.m_pipelines[1].m_pipeline, material->m_linePipeline);
        EXPECT_NE(VK_NULL_HANDLE, material->m_pipeline);
        EXPECT_NE(VK_NULL_HANDLE, material->m_linePipeline);
        EXPECT_EQ(hasAlphaPipeline, material->m_alphaModePipeline != VK_NULL_HANDLE);

        // The same for each alpha mode: even for a blend material, the main pipeline culls front
        // faces and writes depth.
        const PipelineRow mainRow = {"main", main, samples, 1, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST,
                                     VK_POLYGON_MODE_FILL, VK_CULL_MODE_FRONT_BIT, true, true, true, true,
                                     VK_BLEND_FACTOR_SRC_ALPHA, VK_BLEND_OP_SUBTRACT};
        // A line pipeline differs from the main one in topology and polygon mode alone, so the
        // rest of the row is copied.
        PipelineRow lineRow = mainRow;
        lineRow.m_name = "line";
        lineRow.m_topology = VK_PRIMITIVE_TOPOLOGY_LINE_LIST;
        lineRow.m_polygonMode = VK_POLYGON_MODE_LINE;
        expectRow(capture.m_pipelines[0], mainRow);
        expectRow(capture.m_pipelines[1], lineRow);
        if (hasAlphaPipeline) {
            EXPECT_EQ(capture.m_pipelines[2].m_pipeline, material->m_alphaModePipeline);
            expectRow(capture.m_pipelines[2],
                      {"alpha mode", main, samples, 1, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, VK_POLYGON_MODE_FILL,
                       alpha.m_cullMode, alpha.m_depthWrite, true, true, alpha.m_blend, VK_BLEND_FACTOR_ONE,
                       VK_BLEND_OP_ADD});
        }

        capture.clear();
        // The first flag asks for the linear-target pipeline, the second for the shadow pipeline.
        // The order of the two calls decides which one is captured at index 0 and which at 1.
        ASSERT_TRUE(m_device->refreshMaterial(material, 1, 0)) << logText();
        ASSERT_TRUE(m_device->refreshMaterial(material, 0, 1)) << logText();
        ASSERT_EQ(2u, capture.m_pipelines.size());
        EXPECT_EQ(capture.m_pipelines[0].m_pipeline, material->m_linearTargetPipeline);
        EXPECT_EQ(capture.m_pipelines[1].m_pipeline, material->m_shadowPipeline);
        // Bound by 3D draws only: the 3D draw constant is set; the shadow
        // pipeline's also set the shadow-pass bit and the depth-only constant.
        EXPECT_EQ((std::map<uint32_t, uint32_t>{{2, VK_TRUE}}), capture.m_pipelines[0].m_fragmentConstants);
        // Whole maps are compared, so a constant set in addition would fail as well as one that is
        // missing.
        EXPECT_EQ((std::map<uint32_t, uint32_t>{{2, VK_TRUE}, {6, VK_TRUE}, {8, 0x1000}}),
                  capture.m_pipelines[1].m_fragmentConstants);
        // Takes culling, depth write and blending from the alpha row, but has no stencil test and
        // no sample shading.
        expectRow(capture.m_pipelines[0],
                  {"linear target", m_device->m_vkOffscreenRenderPass, VK_SAMPLE_COUNT_1_BIT, 1,
                   VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, VK_POLYGON_MODE_FILL, alpha.m_cullMode, alpha.m_depthWrite,
                   false, false, alpha.m_blend, VK_BLEND_FACTOR_ONE, VK_BLEND_OP_ADD});
        // Culls nothing whatever the alpha mode, while the depth write still follows the alpha
        // row. With 0 colour attachments, the blend values here only fill the row.
        expectRow(capture.m_pipelines[1],
                  {"shadow", m_device->m_vkDepthOnlyRenderPass, VK_SAMPLE_COUNT_1_BIT, 0,
                   VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, VK_POLYGON_MODE_FILL, VK_CULL_MODE_NONE, alpha.m_depthWrite,
                   false, false, alpha.m_blend, VK_BLEND_FACTOR_ONE, VK_BLEND_OP_ADD});
        // The pipelines made so far all share the common states.
        for (const CapturedPipeline& pipeline : capture.m_pipelines) {
            expectCommonStates(pipeline, m_device);
        }

        // The handles are copied first because the update sets the material's fields to null, and
        // they are needed to look for them among the destroyed pipelines.
        const VkPipeline variants[2] = {material->m_linearTargetPipeline, material->m_shadowPipeline};
        capture.clear();
        ASSERT_TRUE(m_device->updateDeviceMaterial(material, m_materials.back(), m_resources)) << logText();
        EXPECT_EQ(VK_NULL_HANDLE, material->m_linearTargetPipeline);
        EXPECT_EQ(VK_NULL_HANDLE, material->m_shadowPipeline);
        // Searched for, not compared with the whole list, since the update may destroy other
        // pipelines of the material too.
        for (const VkPipeline variant : variants) {
            EXPECT_NE(capture.m_destroyedPipelines.end(),
                      std::find(capture.m_destroyedPipelines.begin(), capture.m_destroyedPipelines.end(), variant));
        }
        // After the clear above these are the pipelines that the update built anew, so the shared
        // states are checked on a rebuild as well.
        for (const CapturedPipeline& pipeline : capture.m_pipelines) {
            expectCommonStates(pipeline, m_device);
        }
        // Vulkan needs a shader module only while a pipeline is being created, so each one made
        // must be gone by now.
        EXPECT_EQ(capture.m_modulesCreated, capture.m_modulesDestroyed);
    }
}

// A 2D draw's pipeline: the main or line pipeline's states, made once per
// bits, kind and depth test, gone with the next refresh; a material without
// shader code (or without pipelines) answers with its own.
TEST_F(VulkanDeviceMaterialPipelinesTest, DrawPipelinesFollowTheMainOnesAndGoWithTheRefresh)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    VulkanMaterial* material = createMaterial(newMaterial(VEK_ALPHA_MODE_DEFAULT));
    ASSERT_NE(nullptr, material) << logText();
    // Draw pipelines are made on demand, long after the material was created, so the material must
    // still hold its shader code. Without it the calls below would not make any.
    ASSERT_FALSE(material->m_vertexCode.empty());
    ASSERT_FALSE(material->m_fragmentCode.empty());
    // Started after the material was created, so its own main and line pipelines are not among
    // those counted below.
    PipelineCapture capture(m_device);
    const VkPipeline glyphs = vek_vulkan2DDrawPipeline(*m_device, material, 0, 0x0E);
    // Kind 1 gives the states of the line pipeline, kind 0 those of the main one.
    const VkPipeline lines = vek_vulkan2DDrawPipeline(*m_device, material, 1, 0x0E);
    EXPECT_EQ(glyphs, vek_vulkan2DDrawPipeline(*m_device, material, 0, 0x0E));
    // Differs from the first request by one bit, 0x200, which is enough for a pipeline of its own.
    const VkPipeline colorGlyphs = vek_vulkan2DDrawPipeline(*m_device, material, 0, 0x20E);
    const VkPipeline untested = vek_vulkan2DDrawPipeline(*m_device, material, 0, 0x0E, 0);
    EXPECT_EQ(untested, vek_vulkan2DDrawPipeline(*m_device, material, 0, 0x0E, 0));
    // Asking for the depth test with 1 finds the pipeline made when the argument was left out, so
    // both mean the same request.
    EXPECT_EQ(glyphs, vek_vulkan2DDrawPipeline(*m_device, material, 0, 0x0E, 1));
    // Seven calls, four pipelines: three of the calls repeat an earlier request and must get the
    // handle already made.
    ASSERT_EQ(4u, capture.m_pipelines.size()) << logText();
    EXPECT_EQ((std::vector<VkPipeline>{glyphs, lines, colorGlyphs, untested}),
              (std::vector<VkPipeline>{capture.m_pipelines[0].m_pipeline, capture.m_pipelines[1].m_pipeline,
                                       capture.m_pipelines[2].m_pipeline, capture.m_pipelines[3].m_pipeline}));
    for (VkPipeline made : {glyphs, lines, colorGlyphs, untested}) {
        EXPECT_NE(VK_NULL_HANDLE, made);
        EXPECT_NE(material->m_pipeline, made);
        EXPECT_NE(material->m_linePipeline, made);
    }
    const PipelineRow mainRow = {"main", m_device->m_vkWindowRenderPass,
                                 VkSampleCountFlagBits(m_device->m_maxSampleCount), 1,
                                 VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, VK_POLYGON_MODE_FILL, VK_CULL_MODE_FRONT_BIT,
                                 true, true, true, true, VK_BLEND_FACTOR_SRC_ALPHA, VK_BLEND_OP_SUBTRACT};
    PipelineRow lineRow = mainRow;
    lineRow.m_name = "line";
    lineRow.m_topology = VK_PRIMITIVE_TOPOLOGY_LINE_LIST;
    lineRow.m_polygonMode = VK_POLYGON_MODE_LINE;
    expectRow(capture.m_pipelines[0], mainRow);
    expectRow(capture.m_pipelines[1], lineRow);
    // The same but for the depth test, which the variant without it lacks.
    PipelineRow untestedRow = mainRow;
    untestedRow.m_name = "without the depth test";
    // With the depth test off Vulkan does not write depth either, so the row expects the write to
    // be off too.
    untestedRow.m_depthWrite = false;
    expectRow(capture.m_pipelines[3], untestedRow);
    for (const CapturedPipeline& pipeline : capture.m_pipelines) {
        // The last argument is false for the untested pipeline alone; the other three must test
        // depth.
        expectCommonStates(pipeline, m_device, pipeline.m_pipeline != untested);
    }
    EXPECT_EQ(capture.m_modulesCreated, capture.m_modulesDestroyed);

    capture.clear();
    ASSERT_TRUE(m_device->updateDeviceMaterial(material, m_materials.back(), m_resources)) << logText();
    // The kept pipelines were built for the material's earlier state, so the refresh must empty
    // the list as well as destroy the handles. A handle left in it would be returned to a later
    // draw after its destruction.
    EXPECT_TRUE(material->m_2DPipelines.empty());
    for (VkPipeline made : {glyphs, lines, colorGlyphs, untested}) {
        EXPECT_NE(capture.m_destroyedPipelines.end(),
                  std::find(capture.m_destroyedPipelines.begin(), capture.m_destroyedPipelines.end(), made));
    }

    // A material made by hand, with no shader code and no pipelines. The call falls back to the
    // material's own pipeline, which is null here, and a null material gives null as well.
    VulkanMaterial* bare = new VulkanMaterial();
    EXPECT_EQ(VK_NULL_HANDLE, vek_vulkan2DDrawPipeline(*m_device, bare, 0, 0x1A));
    EXPECT_EQ(VK_NULL_HANDLE, vek_vulkan2DDrawPipeline(*m_device, nullptr, 0, 0x1A));
    bare->release();
}

// A main-pass 3D draw's pipeline: the alpha-mode pipeline's states (the
// triangle pipeline's for the default mode), made once per light-volume mode
// and fog with them and the 3D draw fixed; an environment that cannot be
// fixed, or a material without shader code, draws with the material's own.
// The alpha-mode pipeline itself fixes the 3D draw only.
TEST_F(VulkanDeviceMaterialPipelinesTest, MeshPipelinesFollowTheAlphaModeAndTheLayersEnvironment)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    const VkRenderPass main = m_device->m_vkWindowRenderPass;
    const VkSampleCountFlagBits samples = VkSampleCountFlagBits(m_device->m_maxSampleCount);
    // The states of the main pipeline in FivePipelinesFollowTheTableForEachAlphaMode; the blend
    // row below repeats those of the alpha-mode pipeline for blend.
    const PipelineRow defaultRow = {"default", main, samples, 1, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST,
                                    VK_POLYGON_MODE_FILL, VK_CULL_MODE_FRONT_BIT, true, true, true, true,
                                    VK_BLEND_FACTOR_SRC_ALPHA, VK_BLEND_OP_SUBTRACT};
    const PipelineRow blendRow = {"blend", main, samples, 1, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST,
                                  VK_POLYGON_MODE_FILL, VK_CULL_MODE_NONE, false, true, true, true,
                                  VK_BLEND_FACTOR_ONE, VK_BLEND_OP_ADD};
    const std::map<uint32_t, uint32_t> only3D = {{2, VK_TRUE}};
    for (const PipelineRow& row : {defaultRow, blendRow}) {
        SCOPED_TRACE(row.m_name);
        PipelineCapture capture(m_device);
        // Both rows blend, so it is the depth write that tells them apart: true and true gives the
        // default mode, true and false gives blend.
        const bool blended = row.m_blend && !row.m_depthWrite;
        VulkanMaterial* material =
            createMaterial(newMaterial(blended ? VEK_ALPHA_MODE_BLEND : VEK_ALPHA_MODE_DEFAULT));
        ASSERT_NE(nullptr, material) << logText();
        // The pipeline that a mesh draw falls back to when its environment cannot be fixed.
        const VkPipeline own = blended ? material->m_alphaModePipeline : material->m_pipeline;
        ASSERT_NE(VK_NULL_HANDLE, own);
        if (blended) {
            // The alpha-mode pipeline is created last, so it is at the back of the list.
            EXPECT_EQ(only3D, capture.m_pipelines.back().m_fragmentConstants);
        }
        capture.clear();

        // Mode 2 with fog, mode 0 without and with scene lights.
        const uint32_t foggy = vekGLSL3DEnvironmentVariant(2, 0.0f, 31.0f, 0);
        // Equal fog limits, 5 and 5, mean no fog, while 0 and 31 above give fog. The last argument
        // says whether there are scene lights.
        const uint32_t clear = vekGLSL3DEnvironmentVariant(0, 5.0f, 5.0f, 1);
        const VkPipeline first = vek_vulkan3DMeshPipeline(*m_device, material, foggy);
        const VkPipeline second = vek_vulkan3DMeshPipeline(*m_device, material, clear);
        // A layer with an environment probe has its own.
        const VkPipeline probed = vek_vulkan3DMeshPipeline(*m_device, material, foggy, 1);
        // Repeated requests must return the handles already made, and the unfixed environment must
        // return the material's own pipeline without making one. Six calls therefore leave three
        // captured pipelines.
        EXPECT_EQ(first, vek_vulkan3DMeshPipeline(*m_device, material, foggy));
        EXPECT_EQ(probed, vek_vulkan3DMeshPipeline(*m_device, material, foggy, 1));
        EXPECT_EQ(own, vek_vulkan3DMeshPipeline(*m_device, material, VEK_GLSL_3D_ENVIRONMENT_UNFIXED));
        ASSERT_EQ(3u, capture.m_pipelines.size()) << logText();
        EXPECT_EQ(first, capture.m_pipelines[0].m_pipeline);
        EXPECT_EQ(second, capture.m_pipelines[1].m_pipeline);
        EXPECT_EQ(probed, capture.m_pipelines[2].m_pipeline);
        for (const CapturedPipeline& made : capture.m_pipelines) {
            // A variant is a separate pipeline with the same fixed states as the one it stands in
            // for; what differs is the fragment constants checked below.
            EXPECT_NE(own, made.m_pipeline);
            expectRow(made, row);
            expectCommonStates(made, m_device);
        }
        // The shadow bits cleared, and the probe bit unless the layer has one.
        // No scene lights fixed (constants 9 to 15 are 0).
        std::map<uint32_t, uint32_t> unlit;
        for (uint32_t id = 9; id <= 15; ++id) {
            unlit[id] = 0;
        }
        // Takes the map by value, so the shared map of zeros is not changed. The insert adds the
        // missing ids and leaves those already present alone.
        const auto with = [&](std::map<uint32_t, uint32_t> p_constants) {
            p_constants.insert(unlit.begin(), unlit.end());
            return p_constants;
        };
        // Constant 3 is the light-volume mode plus one: mode 2 gives 3, mode 0 gives 1. Constant 5
        // is the scene-light flag plus one, so 0 gives 1 and 1 gives 2. Constant 4 is true when
        // there is no fog. Constant 7 holds the bits to clear and constant 8 the bits to set: with
        // a probe, 0x800 moves from the first to the second, and 0xFFFF1800 becomes 0xFFFF1000.
        EXPECT_EQ(with({{2, VK_TRUE}, {3, 3}, {4, VK_FALSE}, {5, 1}, {7, 0xFFFF1800}, {8, 0}}),
                  capture.m_pipelines[0].m_fragmentConstants);
        EXPECT_EQ(with({{2, VK_TRUE}, {3, 1}, {4, VK_TRUE}, {5, 2}, {7, 0xFFFF1800}, {8, 0}}),
                  capture.m_pipelines[1].m_fragmentConstants);
        EXPECT_EQ(with({{2, VK_TRUE}, {3, 3}, {4, VK_FALSE}, {5, 1}, {7, 0xFFFF1000}, {8, 0x800}}),
                  capture.m_pipelines[2].m_fragmentConstants);
        EXPECT_EQ(capture.m_modulesCreated, capture.m_modulesDestroyed);

        // The next refresh takes them away.
        capture.clear();
        ASSERT_TRUE(m_device->updateDeviceMaterial(material, m_materials.back(), m_resources)) << logText();
        EXPECT_TRUE(material->m_3DPipelines.empty());
        for (VkPipeline made : {first, second, probed}) {
            EXPECT_NE(capture.m_destroyedPipelines.end(),
                      std::find(capture.m_destroyedPipelines.begin(), capture.m_destroyedPipelines.end(), made));
        }
    }
    // Mode 3 cannot be fixed, even with a valid fog range. A fog limit that is not a number still
    // gives a fixed variant, not the unfixed value.
    EXPECT_EQ(VEK_GLSL_3D_ENVIRONMENT_UNFIXED, vekGLSL3DEnvironmentVariant(3, 0.0f, 1.0f, 0));
    EXPECT_EQ(2u, vekGLSL3DEnvironmentVariant(1, 1.0f, std::nanf(""), 0));
    EXPECT_EQ(11u, vekGLSL3DEnvironmentVariant(2, 0.0f, 1.0f, 1));
    VulkanMaterial* bare = new VulkanMaterial();
    // 0 is not the unfixed value, so it is the absent shader code that leads to the fallback here,
    // and the material's own pipeline is null.
    EXPECT_EQ(VK_NULL_HANDLE, vek_vulkan3DMeshPipeline(*m_device, bare, 0));
    EXPECT_EQ(VK_NULL_HANDLE, vek_vulkan3DMeshPipeline(*m_device, nullptr, 0));
    bare->release();
}

// A layer's light set-up is fixed by constants 9 to 15 of its own variant;
// a material keeps 16 set-ups per environment and probe, and past them one
// variant that leaves the lights to the environment block.
TEST_F(VulkanDeviceMaterialPipelinesTest, MeshPipelinesKeepAVariantPerLightSetUpUpToABound)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    VulkanMaterial* material = createMaterial(newMaterial(VEK_ALPHA_MODE_DEFAULT));
    ASSERT_NE(nullptr, material) << logText();
    // Held constant for the whole test, so that new pipelines come from the light set-up or the
    // probe alone.
    const uint32_t environment = vekGLSL3DEnvironmentVariant(0, 5.0f, 5.0f, 1);
    PipelineCapture capture(m_device);
    // One directional light with one shadow view, radius 1, no shadow distance.
    VulkanSceneLightConstants lit;
    // Counts and the radius are stored plus one, which leaves 0 free to mean "not fixed": one
    // light is 2, one shadow view is 2 and radius 1 is 2. The two masks carry a marker bit for the
    // same reason, so a mask without other bits still differs from 0.
    lit.m_lightCount = 2;
    lit.m_lightKinds = VulkanSceneLightConstants::kKindsSet | 2u;
    lit.m_lightKind = 2;
    lit.m_shadowViews = VulkanSceneLightConstants::kShadowViewsSet | 2u;
    lit.m_shadowViewCount = 2;
    lit.m_filterRadius = 2;
    lit.m_shadowDistanceOff = 1;
    const VkPipeline first = vek_vulkan3DMeshPipeline(*m_device, material, environment, 0, lit);
    ASSERT_NE(VK_NULL_HANDLE, first) << logText();
    ASSERT_EQ(1u, capture.m_pipelines.size());
    // The seven fields in the order set above, as constants 9 to 15. The masks show their markers:
    // 0x12 is 0x10 with the 2 set above, and 3 is 1 with 2.
    const std::map<uint32_t, uint32_t> expected = {{9, 2}, {10, 0x12}, {11, 2}, {12, 3}, {13, 2}, {14, 2}, {15, 1}};
    for (const auto& constant : expected) {
        // Indexing the map gives 0 for a constant that was not set. None of the expected values is
        // 0, so a missing constant still fails.
        EXPECT_EQ(constant.second, capture.m_pipelines[0].m_fragmentConstants[constant.first]) << constant.first;
    }
    EXPECT_EQ(first, vek_vulkan3DMeshPipeline(*m_device, material, environment, 0, lit));
    // The same set-up without a probe is another one.
    EXPECT_NE(first, vek_vulkan3DMeshPipeline(*m_device, material, environment, 1, lit));
    // The repeated request made nothing; the one with a probe made the second pipeline. It counts
    // against the bound of its own probe value, not against that of the set-ups below.
    ASSERT_EQ(2u, capture.m_pipelines.size());

    // Fifteen more set-ups get their own; the next two share the unfixed one.
    std::vector<VkPipeline> made;
    // Radius 3 to 19 makes 17 set-ups, held in made[0] to made[16]. With the first one already
    // kept, radius 3 to 17 fill the places up to 16; radius 18 and 19, made[15] and made[16], are
    // past the bound.
    for (uint32_t radius = 3; radius < 20; ++radius) {
        VulkanSceneLightConstants other = lit;
        other.m_filterRadius = radius;
        made.push_back(vek_vulkan3DMeshPipeline(*m_device, material, environment, 0, other));
        EXPECT_NE(VK_NULL_HANDLE, made.back()) << radius;
    }
    // Two from before the loop, fifteen set-ups of their own and one shared variant with the
    // lights left open: 2 + 15 + 1 = 18.
    ASSERT_EQ(18u, capture.m_pipelines.size()) << logText();
    EXPECT_EQ(made[15], made[16]);
    for (uint32_t id = 9; id <= 15; ++id) {
        // The last pipeline made is the shared one. A constant that is absent from the map reads
        // as 0 here too, and both leave the lights open.
        EXPECT_EQ(0u, capture.m_pipelines.back().m_fragmentConstants[id]) << id;
    }
    // A call without light constants asks for that same variant, so it must find it and not make
    // another.
    EXPECT_EQ(made[15], vek_vulkan3DMeshPipeline(*m_device, material, environment));
    EXPECT_EQ(first, vek_vulkan3DMeshPipeline(*m_device, material, environment, 0, lit));
    // Radius 17 was the last set-up to get a place. Reaching the bound must not push out kept
    // variants, so both this one and the first are still found.
    EXPECT_EQ(made[14], vek_vulkan3DMeshPipeline(*m_device, material, environment, 0, [&] {
                  VulkanSceneLightConstants kept = lit;
                  kept.m_filterRadius = 17;
                  return kept;
              }()));
    // The three lookups above made nothing new.
    EXPECT_EQ(18u, capture.m_pipelines.size());
    EXPECT_EQ(capture.m_modulesCreated, capture.m_modulesDestroyed);
}

// A variant whose render pass does not exist yet is refused, nothing made.
TEST_F(VulkanDeviceMaterialPipelinesTest, VariantWithoutItsRenderPassIsRefused)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    VulkanMaterial* material = createMaterial(newMaterial());
    ASSERT_NE(nullptr, material) << logText();
    // The capture and the log start after the material exists, so the counts below belong to the
    // two refused refreshes alone.
    PipelineCapture capture(m_device);
    LogCapture log;
    // giveVariantRenderPasses is not called in this test, so neither variant has a pass to be
    // built against.
    EXPECT_FALSE(m_device->refreshMaterial(material, 1, 0));
    EXPECT_FALSE(m_device->refreshMaterial(material, 0, 1));
    // Counts calls and not successes: the refusal must come before Vulkan is asked for a pipeline.
    EXPECT_EQ(0, capture.m_pipelineCalls);
    EXPECT_EQ(2u, countLogged("render pass of these pipelines does not exist yet"));
    // The main pipelines stay.
    EXPECT_NE(VK_NULL_HANDLE, material->m_pipeline);
}

// Asking for a variant again replaces the one made before (destroyed, not
// leaked); the main pipelines are not touched.
TEST_F(VulkanDeviceMaterialPipelinesTest, VariantsAreReplacedNotLeaked)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    giveVariantRenderPasses();
    VulkanMaterial* material = createMaterial(newMaterial(VEK_ALPHA_MODE_OPAQUE));
    ASSERT_NE(nullptr, material) << logText();
    ASSERT_TRUE(m_device->refreshMaterial(material, 0, 1)) << logText();
    const VkPipeline first = material->m_shadowPipeline;
    const VkPipeline main = material->m_pipeline;
    // Started after the first shadow pipeline was made, so the list of destroyed pipelines covers
    // the second request alone.
    PipelineCapture capture(m_device);
    ASSERT_TRUE(m_device->refreshMaterial(material, 0, 1)) << logText();
    // The whole list is compared: the old shadow pipeline and nothing else may be destroyed, which
    // also covers the line and alpha-mode pipelines.
    EXPECT_EQ(std::vector<VkPipeline>{first}, capture.m_destroyedPipelines);
    // Not compared with the old handle, because a driver may give a new pipeline the value of a
    // destroyed one.
    EXPECT_NE(VK_NULL_HANDLE, material->m_shadowPipeline);
    EXPECT_EQ(main, material->m_pipeline);
    // Asking for the shadow variant must not build the other one, though its render pass is there.
    EXPECT_EQ(VK_NULL_HANDLE, material->m_linearTargetPipeline);
}

// The vertex input follows the layout; a type without a format fails the
// refresh before any pipeline.
TEST_F(VulkanDeviceMaterialPipelinesTest, VertexInputFollowsTheLayout)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    typedef std::vector<VkVertexInputAttributeDescription> Attributes;
    // Used when the material gives no attributes. The entries are packed: 12 bytes of position,
    // then two pairs of 8 bytes at 12 and 20, for a stride of 28.
    const Attributes twoDimensional = {{0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0},
                                       {6, 0, VK_FORMAT_R32G32_SFLOAT, 12},
                                       {7, 0, VK_FORMAT_R32G32_SFLOAT, 20}};
    struct Case {
        const char* m_name;
        // Fills in the layout of the source material before the device material is made from it.
        std::function<void(IMaterial*)> m_layout;
        // The expected entries, sorted by location, since the check below compares them by index.
        Attributes m_attributes;
        uint32_t m_stride;
    };
    // A layout that is missing and one that exists but is empty must both fall back to the 2D
    // attributes.
    const Case cases[] = {
        {"no layout", [](IMaterial*) {}, twoDimensional, 28},
        {"empty layout", [](IMaterial* p_material) { p_material->getMutableVertexAttributesLayout(0); },
         twoDimensional, 28},
        {"mesh layout",
         [](IMaterial* p_material) {
             // Added out of order on purpose. The entries must be sorted by location before
             // offsets are given out: location 0 at 0, 1 at 12, 6 at 24, stride 32. Packed in the
             // order added, the texture coordinate would be at 0 instead.
             addAttribute(p_material, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, VEK_VARIABLE_VECTOR2_FLOAT, 6);
             addAttribute(p_material, VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 0);
             addAttribute(p_material, VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL, VEK_VARIABLE_VECTOR3_FLOAT, 1);
         },
         {{0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0},
          {1, 0, VK_FORMAT_R32G32B32_SFLOAT, 12},
          {6, 0, VK_FORMAT_R32G32_SFLOAT, 24}},
         32},
        {"custom semantics at location + 15",
         [](IMaterial* p_material) {
             addAttribute(p_material, VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 0);
             // Custom attributes go to their index plus 15: index 3 to 18, index 0 to 15. The
             // offsets are given here and must be kept, so after the sort by location the offsets
             // run 0, 28, 12. The 16 bytes at 12 end at 28, and the 4 bytes there end at the
             // stride of 32.
             addAttribute(p_material, VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_VECTOR4_UINT32, 3, 12);
             addAttribute(p_material, VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_INT32, 0, 28);
             p_material->getMutableVertexAttributesLayout(0)->setVertexStride(32);
         },
         {{0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0},
          {15, 0, VK_FORMAT_R32_SINT, 28},
          {18, 0, VK_FORMAT_R32G32B32A32_UINT, 12}},
         32},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        IMaterial* source = newMaterial();
        item.m_layout(source);
        PipelineCapture capture(m_device);
        VulkanMaterial* material = createMaterial(source);
        ASSERT_NE(nullptr, material) << logText();
        // The main and the line pipeline, and both must read the same vertex input.
        ASSERT_EQ(2u, capture.m_pipelines.size());
        for (const CapturedPipeline& pipeline : capture.m_pipelines) {
            EXPECT_EQ(item.m_stride, pipeline.m_stride);
            // An ASSERT, because the loop below indexes both lists by the expected size.
            ASSERT_EQ(item.m_attributes.size(), pipeline.m_attributes.size());
            for (size_t i = 0; i < item.m_attributes.size(); ++i) {
                EXPECT_EQ(item.m_attributes[i].location, pipeline.m_attributes[i].location);
                EXPECT_EQ(0u, pipeline.m_attributes[i].binding);
                EXPECT_EQ(item.m_attributes[i].format, pipeline.m_attributes[i].format);
                EXPECT_EQ(item.m_attributes[i].offset, pipeline.m_attributes[i].offset);
            }
        }
    }

    // DOUBLE has no vertex format: no pipeline reads it, the material is not made.
    IMaterial* source = newMaterial();
    // A valid position comes first, so the refusal must be caused by the second attribute.
    addAttribute(source, VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 0);
    addAttribute(source, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, VEK_VARIABLE_DOUBLE, 6);
    PipelineCapture capture(m_device);
    LogCapture log;
    // Taken before the attempt, to show that a material that could not be made is not left in the
    // device's list.
    const size_t registered = m_device->m_deviceMaterials.getSize();
    EXPECT_EQ(nullptr, m_device->createDeviceMaterial(source, m_resources));
    EXPECT_EQ(0, capture.m_pipelineCalls);
    // The layout is refused before the shaders are compiled, so there is no module to give back.
    EXPECT_EQ(0, capture.m_modulesCreated);
    EXPECT_EQ(1u, countLogged("Unsupported variable type:11"));
    EXPECT_EQ(registered, m_device->m_deviceMaterials.getSize());
}

// The first failed creation stops the sequence: what was made before
// stays, the rest is null; the modules go in every case.
TEST_F(VulkanDeviceMaterialPipelinesTest, FailuresStopTheRefresh)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    // Blend has all three pipelines, so a failure can be set at each step of the sequence.
    IMaterial* source = newMaterial(VEK_ALPHA_MODE_BLEND);
    VulkanMaterial* material = createMaterial(source);
    ASSERT_NE(nullptr, material) << logText();
    struct Case {
        const char* m_name;
        // The number of the call that is made to fail, counted from 1; 0 lets them all pass.
        // Pipelines are created as main, line, alpha mode, and modules as vertex, then fragment.
        int m_failPipeline;
        int m_failModule;
        // Whether the main and line pipelines exist after the failure. A failed module leaves
        // neither, as the modules come before the first pipeline.
        bool m_main, m_line;
        const char* m_message;
    };
    // 0xFFFFFFFE in the messages is the Vulkan result -2 printed as an unsigned 32-bit number.
    const Case cases[] = {
        {"main pipeline", 1, 0, false, false, "vkCreateGraphicsPipelines returned error: 0xFFFFFFFE"},
        {"line pipeline", 2, 0, true, false, "vkCreateGraphicsPipelines returned error: 0xFFFFFFFE"},
        {"alpha-mode pipeline", 3, 0, true, true, "vkCreateGraphicsPipelines returned error: 0xFFFFFFFE"},
        {"vertex module", 0, 1, false, false, "Unable to compile vertex shader:\n#version 450"},
        {"fragment module", 0, 2, false, false, "Unable to compile fragment shader:\n#version 450"},
    };
    // The cases share one material, so each starts from what the one before left. The alpha-mode
    // case leaves a main and a line pipeline, yet the vertex module case after it expects neither:
    // an update must drop the old pipelines before it builds, even if it then fails.
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        PipelineCapture capture(m_device);
        // Set before the update, on a capture made anew for each case so that the failure of one
        // case does not carry over.
        capture.m_failPipelineCall = item.m_failPipeline;
        capture.m_failModuleCall = item.m_failModule;
        LogCapture log;
        EXPECT_FALSE(m_device->updateDeviceMaterial(material, source, m_resources));
        EXPECT_EQ(item.m_main, material->m_pipeline != VK_NULL_HANDLE);
        EXPECT_EQ(item.m_line, material->m_linePipeline != VK_NULL_HANDLE);
        // Null in each case, because this pipeline is the last of the sequence and every failure
        // comes at or before it.
        EXPECT_EQ(VK_NULL_HANDLE, material->m_alphaModePipeline);
        // One message and not more: the update stops at the first failure and does not go on to
        // fail again.
        EXPECT_EQ(1u, countLogged(item.m_message));
        // Matters most when the fragment module fails, as the vertex module has been made by then
        // and must still be destroyed.
        EXPECT_EQ(capture.m_modulesCreated, capture.m_modulesDestroyed);
        // A failed update leaves the material known to the device, which lets the update after the
        // loop repair it.
        EXPECT_TRUE(isRegistered(material));
    }
    // And the next update builds all three again.
    EXPECT_TRUE(m_device->updateDeviceMaterial(material, source, m_resources)) << logText();
    // The captures of the loop are gone, so no failure is forced any more and the last pipeline of
    // the sequence exists again.
    EXPECT_NE(VK_NULL_HANDLE, material->m_alphaModePipeline);
}

}  // namespace test_vulkan_device_material_pipelines
