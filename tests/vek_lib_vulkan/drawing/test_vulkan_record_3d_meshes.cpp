// record3DMeshes writes one pass of a 3D layer: the viewport and scissor of
// the frame, a linear target or a shadow tile, the pushes of each draw in
// order, the pipeline of each pass, the shadow views a draw reaches, and
// the depth clears (main pass only, moved into a linear target).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_lib_vulkan/drawing/vek_test_vulkan_record_3d_setup.h"

namespace test_vulkan_record_3d_meshes {

using namespace vek;
using Strings = std::vector<std::string>;

// record3DMeshes takes either the index of a shadow view, as the 0 passed in the atlas reuse test,
// or this value for the main pass. It must stay the number the recorder itself tests for, or these
// tests would ask for a shadow view that no layer has.
const uint32_t kMainPass = 0xFFFFFFFEu;

// The tests compare recorded Vulkan calls as short texts. endCommandBuffer3D records a layer into
// its own command buffers, and pass() then records one pass again after a test has changed a flag
// or a handle on the layer.
class VulkanRecord3DMeshes : public vek_test::VulkanRecord3DTest {
protected:
    // A command buffer handle only the hooks see.
    static VkCommandBuffer fake() { return reinterpret_cast<VkCommandBuffer>(uintptr_t(0xFA4E0)); }

    // The pass recorded again into the fake buffer, as texts.
    Strings pass(VulkanCommandBuffer3D* p_layer, uint32_t p_pass,
                 const Array<MaterialTextureSampling>& p_sampling = Array<MaterialTextureSampling>())
    {
        // The call list is shared by all command buffers, so clearing it leaves this pass alone in
        // the result. It also drops what endCommandBuffer3D recorded, so a test must take the
        // texts of the layer's own buffers before it calls pass().
        m_hooks->m_calls.clear();
        m_device->record3DMeshes(fake(), p_layer, p_sampling, p_pass);
        return calls(p_layer, fake());
    }

    // The shadow command buffer's calls cut into views (each starts with
    // its viewport).
    std::vector<Strings> views(VulkanCommandBuffer3D* p_layer) const
    {
        // A new view opens at each viewport text, so the result has one entry for each viewport
        // recorded. This works for shadow buffers because a view sets its viewport once.
        std::vector<Strings> views;
        for (const std::string& call : calls(p_layer, p_layer->m_vkShadowCommandBuffer)) {
            if (call.compare(0, 9, "viewport=") == 0) {
                views.push_back(Strings());
            }
            // A call before the first viewport belongs to no view and is dropped. Without this
            // check back() would be called on an empty vector.
            if (!views.empty()) {
                views.back().push_back(call);
            }
        }
        return views;
    }
};

TEST_F(VulkanRecord3DMeshes, EachPassSetsTheViewportAndScissorOfItsTarget)
{
    // Viewport and scissor differ in all four numbers, so a recorder that mixes them up or derives
    // one from the other cannot match the expected texts.
    m_device->setViewport(Rect<int>(10, 20, 100, 80));
    m_device->setScissor(Rect<int>(5, 6, 120, 90));
    VulkanCommandBuffer3D* layer3D = layer(shadowEnvironment(6, 16));
    ASSERT_NE(nullptr, layer3D);
    draw(layer3D, attribute(material("lit")));
    m_device->endCommandBuffer3D(layer3D);
    ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkShadowCommandBuffer) << logText();

    // Into the frame: the device's viewport and scissor.
    const Strings main = calls(layer3D, layer3D->m_vkCommandBuffer);
    ASSERT_LE(2u, main.size());
    EXPECT_EQ((Strings{"viewport=10,20,100,80", "scissor=5,6,120,90"}), Strings(main.begin(), main.begin() + 2));
    // Six views of 16 pixels: three columns, two rows.
    const std::vector<Strings> tiles = views(layer3D);
    // Into a linear target: the layer's viewport size from the origin.
    layer3D->m_linearTargetRendering = 1;
    // The linear target has the size of the viewport, 100 by 80, and starts at its own origin. The
    // offset (10, 20) is therefore dropped, and the device's scissor of 120 by 90 has no part in
    // the result.
    const Strings linear = pass(layer3D, kMainPass);
    layer3D->m_linearTargetRendering = 0;
    ASSERT_LE(2u, linear.size());
    EXPECT_EQ((Strings{"viewport=0,0,100,80", "scissor=0,0,100,80"}), Strings(linear.begin(), linear.begin() + 2));
    ASSERT_EQ(6u, tiles.size());
    // Views fill the atlas row by row: the column is view % 3 and the row is view / 3, each times
    // 16. View 4 has column 1 and row 1, which gives 16,16. The size check just above keeps the
    // index inside this table.
    const char* const expected[6][2] = {
        {"viewport=0,0,16,16", "scissor=0,0,16,16"},   {"viewport=16,0,16,16", "scissor=16,0,16,16"},
        {"viewport=32,0,16,16", "scissor=32,0,16,16"}, {"viewport=0,16,16,16", "scissor=0,16,16,16"},
        {"viewport=16,16,16,16", "scissor=16,16,16,16"}, {"viewport=32,16,16,16", "scissor=32,16,16,16"},
    };
    for (size_t view = 0; view < tiles.size(); ++view) {
        SCOPED_TRACE(view);
        ASSERT_LE(2u, tiles[view].size());
        EXPECT_EQ(expected[view][0], tiles[view][0]);
        EXPECT_EQ(expected[view][1], tiles[view][1]);
    }
}

// A draw pushes its constants, binds its set, pipeline and buffers, sets the
// stencil reference and draws; what the pass's command buffer already holds
// from the draw before is left out (with the test's switch, every draw
// records all of it).
TEST_F(VulkanRecord3DMeshes, ADrawPushesItsConstantsInOrderThenBindsAndDraws)
{
    // Both lists are in recording order and are compared whole, so an extra call, a missing one or
    // a swapped pair fails the test.
    struct Case {
        const char* m_name;
        bool m_every;
        // After the viewport and scissor, in the main pass and shadow view 1.
        Strings m_main;
        // Sets are numbered through the main pass first: three draws take sets 0 to 2 there and 3
        // to 5 in the shadow pass. In the first bits value, 0x11c01 is the main pass's 0xc01 plus
        // 0x1000 for the shadow bit and 0x10000 for view 1.
        Strings m_shadow;
    };
    // The three draws differ by less each time. The second has no transform and another pipeline
    // but the same buffers, so vb, ib and ref are left out. The third repeats the second draw's
    // attribute, so only its own set and the draw remain. With the switch on, those omitted texts
    // come back for each draw.
    const Case cases[] = {
        {"what is held is left out",
         false,
         {"bits=0xc01", "path", "sampling=0,0", "transform", "set=0", "pipeline=lit-alpha", "vb", "ib", "ref=0",
          "draw=6@6", "bits=0xc00", "path", "sampling=0,0", "set=1", "pipeline=plain-alpha", "draw=6@0", "set=2",
          "draw=6@0"},
         {"bits=0x11c01", "path", "sampling=0,0", "transform", "set=3", "pipeline=lit-shadow", "vb", "ib", "ref=0",
          "draw=6@6", "bits=0x11c00", "path", "sampling=0,0", "set=4", "pipeline=plain-shadow", "draw=6@0", "set=5",
          "draw=6@0"}},
        {"every draw records all",
         true,
         {"bits=0xc01", "path", "sampling=0,0", "transform", "set=0", "pipeline=lit-alpha", "vb", "ib", "ref=0",
          "draw=6@6", "bits=0xc00", "path", "sampling=0,0", "set=1", "pipeline=plain-alpha", "vb", "ib", "ref=0",
          "draw=6@0", "bits=0xc00", "path", "sampling=0,0", "set=2", "pipeline=plain-alpha", "vb", "ib", "ref=0",
          "draw=6@0"},
         {"bits=0x11c01", "path", "sampling=0,0", "transform", "set=3", "pipeline=lit-shadow", "vb", "ib", "ref=0",
          "draw=6@6", "bits=0x11c00", "path", "sampling=0,0", "set=4", "pipeline=plain-shadow", "vb", "ib", "ref=0",
          "draw=6@0", "bits=0x11c00", "path", "sampling=0,0", "set=5", "pipeline=plain-shadow", "vb", "ib", "ref=0",
          "draw=6@0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // The switch has to be on while endCommandBuffer3D runs, since the draws are turned into
        // Vulkan calls there and not when they are added to the layer.
        m_device->m_testBindEveryDraw = c.m_every;
        VulkanCommandBuffer3D* layer3D = layer(shadowEnvironment(2, 16));
        ASSERT_NE(nullptr, layer3D);
        // The last argument is the first index, seen again as the 6 after the @ in draw=6@6. The
        // -2 marks the shadow view mask as not computed, so the draw appears in shadow view 1 as
        // well.
        VulkanDraw3DVertexBufferCommand* moved = draw(layer3D, attribute(material("lit")), -2, 6);
        moved->m_hasTransform = 1;
        // Element 12 is set to a value that can be recognised, and the same element is read back
        // from the pushed floats below. A transform taken from another draw would not hold it.
        moved->m_transform.v[12] = 3.0f;
        IDrawingAttribute* plain = attribute(material("plain"));
        draw(layer3D, plain, -2, 0);
        // Using the same attribute twice is what makes the third draw equal to the second in
        // everything but its set. With a new attribute the test could not show that the pushes and
        // the pipeline are left out.
        draw(layer3D, plain, -2, 0);
        // The probe bit follows the layer's probe texture.
        m_device->m_emptyImageTexture2D->addRef();
        layer3D->m_environmentProbeTexture = const_cast<VulkanImageTexture2D*>(
            vek_classObjectOf<VulkanImageTexture2D>(m_device->m_emptyImageTexture2D));
        m_device->endCommandBuffer3D(layer3D);
        // The recording is done, so the switch can go back now. The checks below only read stored
        // calls.
        m_device->m_testBindEveryDraw = 0;
        ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkShadowCommandBuffer) << logText();

        const Strings main = calls(layer3D, layer3D->m_vkCommandBuffer);
        ASSERT_LE(2u, main.size());
        // The first two texts are the viewport and scissor, which have their own test. The size
        // check before this line keeps begin() + 2 inside the vector.
        EXPECT_EQ(c.m_main, Strings(main.begin() + 2, main.end()));
        // The transform pushed is the record's.
        for (const vek_test::RecordedCall& call : m_hooks->callsInto(layer3D->m_vkCommandBuffer)) {
            // The recorded arguments are the stage flags and then the byte offset. The push at
            // offset 0 is the transform, which only the vertex stage reads. The one at offset 100
            // is meant for both stages. That a transform push exists at all is proved by the text
            // list, since this loop passes over what is absent.
            if (call.m_name == "vkCmdPushConstants" && call.m_args[1] == 0) {
                EXPECT_EQ(uint64_t(VK_SHADER_STAGE_VERTEX_BIT), call.m_args[0]);
                EXPECT_EQ(3.0f, call.real(12));
            }
            if (call.m_name == "vkCmdPushConstants" && call.m_args[1] == 100) {
                EXPECT_EQ(uint64_t(VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT), call.m_args[0]);
            }
        }
        // In shadow view 1: the shadow bit and the view index in the high
        // half; a view starts from nothing held.
        const std::vector<Strings> tiles = views(layer3D);
        ASSERT_EQ(2u, tiles.size());
        EXPECT_EQ(c.m_shadow, Strings(tiles[1].begin() + 2, tiles[1].end()));
    }
}

TEST_F(VulkanRecord3DMeshes, EachPassUsesItsOwnPipelineAndBlendingNeverCastsShadows)
{
    struct Case {
        AlphaModeEnum m_mode;
        const char* m_frame;
        const char* m_linear;
        const char* m_shadow;
    };
    // The digit in each name is the numeric value of the alpha mode, because the material is named
    // from it below. Renumbering AlphaModeEnum would therefore change the expected names. The
    // default mode uses the plain pipeline in the frame, the other three the alpha one.
    const Case cases[] = {
        {VEK_ALPHA_MODE_DEFAULT, "pipeline=m0", "pipeline=m0-linear", "pipeline=m0-shadow"},
        {VEK_ALPHA_MODE_OPAQUE, "pipeline=m1-alpha", "pipeline=m1-linear", "pipeline=m1-shadow"},
        {VEK_ALPHA_MODE_CUTOUT, "pipeline=m2-alpha", "pipeline=m2-linear", "pipeline=m2-shadow"},
        {VEK_ALPHA_MODE_BLEND, "pipeline=m3-alpha", "pipeline=m3-linear", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_mode);
        VulkanCommandBuffer3D* layer3D = layer(shadowEnvironment(1, 16));
        ASSERT_NE(nullptr, layer3D);
        draw(layer3D, attribute(material("m" + std::to_string(int(c.m_mode)), c.m_mode)));
        m_device->endCommandBuffer3D(layer3D);
        // The shadow command buffer is expected even for the blended material. Its pass still runs
        // for the view, and the draw is left out inside it, so the list of pipelines is empty.
        ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkShadowCommandBuffer) << logText();
        EXPECT_EQ(Strings{c.m_frame}, only(calls(layer3D, layer3D->m_vkCommandBuffer), "pipeline="));
        EXPECT_EQ(c.m_shadow != nullptr ? Strings{c.m_shadow} : Strings(),
                  only(calls(layer3D, layer3D->m_vkShadowCommandBuffer), "pipeline="));
        // Setting the flag on a layer that is already recorded is enough, because record3DMeshes
        // reads it on each call. The same draws then bind the linear pipeline.
        layer3D->m_linearTargetRendering = 1;
        EXPECT_EQ(Strings{c.m_linear}, only(pass(layer3D, kMainPass), "pipeline="));
        layer3D->m_linearTargetRendering = 0;
    }
}

// A pass that leaves out a caster gives an incomplete atlas. The recorder has to clear m_valid
// then, or a later layer with the same casters could take the atlas over with the shadow missing.
TEST_F(VulkanRecord3DMeshes, AShadowPipelineThatCannotBeMadeKeepsTheAtlasFromReuse)
{
    VulkanCommandBuffer3D* layer3D = layer(shadowEnvironment(1, 16));
    ASSERT_NE(nullptr, layer3D);
    VulkanMaterial* made = material("made");
    VulkanMaterial* missing = material("missing");
    draw(layer3D, attribute(made));
    draw(layer3D, attribute(missing));
    m_device->endCommandBuffer3D(layer3D);
    ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkShadowCommandBuffer) << logText();

    struct Case {
        const char* m_name;
        bool m_pipeline;
        Strings m_drawn;
        bool m_valid;
    };
    const Case cases[] = {
        {"every shadow pipeline there", true, {"pipeline=made-shadow", "pipeline=missing-shadow"}, true},
        {"one that cannot be made", false, {"pipeline=made-shadow"}, false},
    };
    // The handle is kept here because the second case sets the material's field to null, and it is
    // put back after the loop.
    const VkPipeline standIn = missing->m_shadowPipeline;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        missing->m_shadowPipeline = c.m_pipeline ? standIn : VK_NULL_HANDLE;
        // The failure is armed in both cases. In the first it has no effect, since both pipelines
        // exist and none has to be created. In the second the null handle makes the recorder try
        // to create one, which fails.
        m_hooks->m_failures["vkCreateGraphicsPipelines"] = VK_ERROR_OUT_OF_DEVICE_MEMORY;
        // The flag is set again for each case, because the pass is only seen to clear it. With the
        // flag already at 0 the check below could not tell who cleared it.
        layer3D->m_shadowCasterStates.m_valid = 1;
        EXPECT_EQ(c.m_drawn, only(pass(layer3D, 0), "pipeline="));
        m_hooks->m_failures.clear();
        EXPECT_EQ(c.m_valid, layer3D->m_shadowCasterStates.m_valid != 0);
    }
    // After the second case the material holds a null handle. Without this line the pipeline it
    // had could no longer be reached through it.
    missing->m_shadowPipeline = standIn;
}

TEST_F(VulkanRecord3DMeshes, ADrawReachesTheViewsOfItsMaskAndANotComputedMaskReachesAll)
{
    VulkanCommandBuffer3D* layer3D = layer(shadowEnvironment(3, 16));
    ASSERT_NE(nullptr, layer3D);
    VulkanMaterial* lit = material("lit");
    // Sets 4 to 7 are the shadow-pass sets of draws 0 to 3.
    draw(layer3D, attribute(lit), -2);
    // Bit n of the mask stands for shadow view n: 0x5 is views 0 and 2, 0x2 is view 1, and 0 is no
    // view. Read as plain bits, the -2 above would miss view 0, so set 4 in the first tile shows
    // that it is handled apart.
    draw(layer3D, attribute(lit), 0x5);
    draw(layer3D, attribute(lit), 0x2);
    draw(layer3D, attribute(lit), 0);
    m_device->endCommandBuffer3D(layer3D);
    ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkShadowCommandBuffer) << logText();
    // The mask concerns shadow views only. The main pass draws all four, including the one with
    // mask 0, whose shadow set 7 turns up in none of the tiles below.
    EXPECT_EQ((Strings{"set=0", "set=1", "set=2", "set=3"}), only(calls(layer3D, layer3D->m_vkCommandBuffer), "set="));
    const std::vector<Strings> tiles = views(layer3D);
    ASSERT_EQ(3u, tiles.size());
    EXPECT_EQ((Strings{"set=4", "set=5"}), only(tiles[0], "set="));
    EXPECT_EQ((Strings{"set=4", "set=6"}), only(tiles[1], "set="));
    EXPECT_EQ((Strings{"set=4", "set=5"}), only(tiles[2], "set="));
}

TEST_F(VulkanRecord3DMeshes, SkippedDrawsLeaveGapsInTheSamplingRecordsAndSets)
{
    VulkanCommandBuffer3D* layer3D = layer();
    ASSERT_NE(nullptr, layer3D);
    VulkanMaterial* lit = material("lit");
    draw(layer3D, attribute(lit));
    // A draw without an attribute is skipped when recording but keeps its place in the layer, so
    // the draw after it is still number 2.
    draw(layer3D, nullptr);
    draw(layer3D, attribute(lit));
    m_device->endCommandBuffer3D(layer3D);
    ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkCommandBuffer) << logText();
    Array<MaterialTextureSampling> sampling;
    sampling.resize(3);
    // Each record gets its own numbers, so the text tells which record was read. If skipped draws
    // were not counted, the last draw would show sampling=11,21 and set=1 instead of 12,22 and
    // set=2.
    for (uint32_t i = 0; i < 3; ++i) {
        sampling.getData()[i].textureLinearMask = 10 + i;
        sampling.getData()[i].textureWrapModes = 20 + i;
    }
    const Strings main = pass(layer3D, kMainPass, sampling);
    EXPECT_EQ((Strings{"sampling=10,20", "sampling=12,22"}), only(main, "sampling="));
    EXPECT_EQ((Strings{"set=0", "set=2"}), only(main, "set="));
}

TEST_F(VulkanRecord3DMeshes, DepthClearsAreRecordedInTheMainPassOnlyAndMovedIntoALinearTarget)
{
    struct Case {
        const char* m_name;
        Rect<int> m_rect;
        const char* m_frame;
        const char* m_linear;
    };
    // The layer's viewport is (20, 30, 100, 80).
    const Case cases[] = {
        {"inside", Rect<int>(30, 40, 10, 20), "clear=30,40,10,20@0.25", "clear=10,10,10,20@0.25"},
        {"over the corner", Rect<int>(10, 20, 30, 40), "clear=10,20,30,40@0.25", "clear=0,0,20,30@0.25"},
        {"outside the viewport", Rect<int>(130, 5, 10, 10), "clear=130,5,10,10@0.25", nullptr},
    };
    // In a linear target the rectangle is cut to the viewport and then moved by its origin. The
    // corner case spans x 10 to 40 and y 20 to 60; cut at 20 and 30 it is 20 by 30 and lands at
    // 0,0. The last rectangle starts right of x 120, so nothing is left of it. In the frame the
    // rectangles are recorded as given.
    m_device->setViewport(Rect<int>(20, 30, 100, 80));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        VulkanCommandBuffer3D* layer3D = layer(shadowEnvironment(1, 16));
        ASSERT_NE(nullptr, layer3D);
        draw(layer3D, attribute(material("lit")));
        // A depth of 0.25 keeps this an attachment clear, as depths 0 and 1 can be drawn in the
        // frame. It also comes after a draw, so the linear target has no reason to leave it out.
        clear(layer3D, c.m_rect, 0.25f);
        m_device->endCommandBuffer3D(layer3D);
        ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkShadowCommandBuffer) << logText();
        EXPECT_EQ(Strings{c.m_frame}, only(calls(layer3D, layer3D->m_vkCommandBuffer), "clear="));
        EXPECT_EQ(Strings(), only(calls(layer3D, layer3D->m_vkShadowCommandBuffer), "clear="));
        // The one draw shows that the shadow pass was really recorded, so the missing clear above
        // is not just the result of an empty buffer.
        EXPECT_EQ(1u, only(calls(layer3D, layer3D->m_vkShadowCommandBuffer), "draw=").size());
        layer3D->m_linearTargetRendering = 1;
        EXPECT_EQ(c.m_linear != nullptr ? Strings{c.m_linear} : Strings(), only(pass(layer3D, kMainPass), "clear="));
        layer3D->m_linearTargetRendering = 0;
    }
    // Each clear is of the depth aspect alone, one layer.
    for (const vek_test::RecordedCall& call : m_hooks->m_calls) {
        if (call.m_name == "vkCmdClearAttachments") {
            EXPECT_EQ(uint64_t(VK_IMAGE_ASPECT_DEPTH_BIT), call.m_args[0]);
            EXPECT_EQ(0u, call.m_args[6]);
            EXPECT_EQ(1u, call.m_args[7]);
        }
    }
}

// Depths 0 and 1 are drawn (the same bits in every depth format), other
// depths cleared; with the test's switch every depth is cleared.
TEST_F(VulkanRecord3DMeshes, ALayerOfDepthClearsOnlyRecordsTheViewportScissorAndClears)
{
    struct Case {
        bool m_attachments;
        Strings m_calls;
    };
    // A drawn depth narrows viewport and scissor to its rectangle, fills it with the depth
    // pipeline and then puts the layer's 160 by 120 back, because whatever follows relies on
    // those. The number after @ in the viewport is the depth written. The 0.5 clear changes no
    // state, so nothing is restored after it.
    const Case cases[] = {
        {false,
         {"viewport=0,0,160,120", "scissor=0,0,160,120", "viewport=0,0,16,16@1", "scissor=0,0,16,16", "pipeline=depth",
          "fill=3", "viewport=0,0,160,120", "scissor=0,0,160,120", "clear=16,16,8,8@0.5", "viewport=4,4,8,8@0",
          "scissor=4,4,8,8", "pipeline=depth", "fill=3", "viewport=0,0,160,120", "scissor=0,0,160,120"}},
        {true,
         {"viewport=0,0,160,120", "scissor=0,0,160,120", "clear=0,0,16,16@1", "clear=16,16,8,8@0.5",
          "clear=4,4,8,8@0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_attachments ? "attachment clears" : "clears drawn");
        m_device->m_testClearDepthAttachments = bool_t(c.m_attachments);
        VulkanCommandBuffer3D* layer3D = layer();
        ASSERT_NE(nullptr, layer3D);
        clear(layer3D, Rect<int>(0, 0, 16, 16), 1.0f);
        clear(layer3D, Rect<int>(16, 16, 8, 8), 0.5f);
        // This rectangle lies inside the first one, so the order of the clears decides the depth
        // that stays there. The expected lists keep the order in which they were added.
        clear(layer3D, Rect<int>(4, 4, 8, 8), 0.0f);
        m_device->endCommandBuffer3D(layer3D);
        ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkCommandBuffer) << logText();
        EXPECT_EQ(c.m_calls, calls(layer3D, layer3D->m_vkCommandBuffer));
    }
    // The last case leaves the switch on, so it is turned off once after the loop.
    m_device->m_testClearDepthAttachments = 0;
}

// A draw after a drawn depth binds its pipeline and stencil reference again;
// in a linear target a clear to 1 before the first draw is left out (its
// pass has just cleared the depth to 1), one after a draw is not.
TEST_F(VulkanRecord3DMeshes, DrawsAfterADrawnDepthBindAgainAndALinearTargetLeavesOutItsFirstClear)
{
    VulkanMaterial* lit = material("lit");
    VulkanCommandBuffer3D* layer3D = layer();
    ASSERT_NE(nullptr, layer3D);
    clear(layer3D, Rect<int>(0, 0, 160, 120), 1.0f);
    draw(layer3D, attribute(lit));
    clear(layer3D, Rect<int>(0, 0, 160, 120), 1.0f);
    draw(layer3D, attribute(lit));
    m_device->endCommandBuffer3D(layer3D);
    ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkCommandBuffer) << logText();
    const Strings frame = calls(layer3D, layer3D->m_vkCommandBuffer);
    EXPECT_EQ((Strings{"pipeline=depth", "pipeline=lit-alpha", "pipeline=depth", "pipeline=lit-alpha"}),
              only(frame, "pipeline="));
    // Both draws use reference 0, so without the depth draw between them the second ref would be
    // left out as already held. The fill changes the state, and what was held before it no longer
    // counts.
    EXPECT_EQ((Strings{"ref=0", "ref=0"}), only(frame, "ref="));
    EXPECT_EQ(2u, only(frame, "fill=").size());
    layer3D->m_linearTargetRendering = 1;
    const Strings linear = pass(layer3D, kMainPass);
    layer3D->m_linearTargetRendering = 0;
    // Only the second clear is left, and it is an attachment clear even though its depth is 1. As
    // nothing is drawn for it, the pipeline stays bound, which is why two draws need a single
    // pipeline text below.
    EXPECT_EQ((Strings{"clear=0,0,160,120@1"}), only(linear, "clear="));
    EXPECT_EQ(Strings(), only(linear, "fill="));
    EXPECT_EQ((Strings{"pipeline=lit-linear"}), only(linear, "pipeline="));
}

}  // namespace test_vulkan_record_3d_meshes
