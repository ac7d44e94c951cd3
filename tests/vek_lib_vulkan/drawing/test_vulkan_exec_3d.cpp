// execCommandBuffer3D runs a recorded 3D layer inside a real frame: its
// refusals, the shadow pass in the offscreen command buffer with the atlas
// reuse registration, and the presentation of linear layers (one target per
// layer a frame, the presentation's push constants, viewport and scissor).
// The layers are made by hand around real, empty secondary command buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_3d_commands.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_record_hooks.h"
#include "vek_lib_vulkan/frames/vek_test_vulkan_frames_setup.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace test_vulkan_exec_3d {

using namespace vek;

// Answers findClassGUID for the Vulkan 3D command buffer but is another class.
class Exec3DLookAlike : public VulkanCommandBuffer3D {
public:
    // The class derives from VulkanCommandBuffer3D, so a cast would accept it. Only a check of the
    // GUID can refuse it, which is what the "another class" case expects.
    const GUID_t& getClassGUID() const override { return VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID; }
};

// The render passes begun, passed on to the driver.
struct RenderPassBegin {
    VkCommandBuffer m_commandBuffer;
    VkRenderPass m_renderPass;
    VkFramebuffer m_framebuffer;
    VkRect2D m_area;
    // A copy, because pClearValues need only stay valid for the duration of the call.
    std::vector<VkClearValue> m_clears;
};

// State of the two driver entry points this fixture replaces: the functions to pass calls on to,
// what was seen, and a switch to make one of them fail. It outlives each test, so SetUp resets the
// list and the switch.
struct Exec3DHooks {
    PFN_vkCmdBeginRenderPass m_next = nullptr;
    PFN_vkBeginCommandBuffer m_nextBeginCommandBuffer = nullptr;
    std::vector<RenderPassBegin> m_begins;
    // Primary command buffers do not begin.
    bool m_primaryBeginFails = false;
};

// Vulkan entry points are plain function pointers with no user argument, so the hooks reach their
// state through this one static object.
Exec3DHooks& exec3DHooks()
{
    static Exec3DHooks s_hooks;
    return s_hooks;
}

// Notes the render pass before handing the unchanged arguments to the driver. The tests compare
// framebuffer, area and clear values from these notes, in the order the passes began.
void VKAPI_CALL exec3DHookBeginRenderPass(VkCommandBuffer p_cmd, const VkRenderPassBeginInfo* p_info,
                                          VkSubpassContents p_contents)
{
    RenderPassBegin begin = {p_cmd, p_info->renderPass, p_info->framebuffer, p_info->renderArea, {}};
    begin.m_clears.assign(p_info->pClearValues, p_info->pClearValues + p_info->clearValueCount);
    exec3DHooks().m_begins.push_back(begin);
    exec3DHooks().m_next(p_cmd, p_info, p_contents);
}

// Tells primaries from secondaries by the missing inheritance info: emptySecondary always supplies
// it, so its buffers still begin while m_primaryBeginFails is set. A failing call never reaches
// the driver, which leaves the buffer unbegun.
VkResult VKAPI_CALL exec3DHookBeginCommandBuffer(VkCommandBuffer p_buffer, const VkCommandBufferBeginInfo* p_info)
{
    if (p_info->pInheritanceInfo == nullptr && exec3DHooks().m_primaryBeginFails) {
        return VK_ERROR_OUT_OF_HOST_MEMORY;
    }
    return exec3DHooks().m_nextBeginCommandBuffer(p_buffer, p_info);
}

// Fixture for layers executed in real frames. It builds layers around empty secondary buffers,
// begins the frame, and reads back from the recorded calls which buffer was executed into which
// primary.
class VulkanExec3D : public vek_test::VulkanFramesTest {
protected:
    void SetUp() override
    {
        VulkanFramesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Comes before the surface size is read, since every default viewport and scissor below is
        // taken from that size.
        ASSERT_TRUE(m_device->prepareForRendering()) << logText();
        m_width = int(m_device->m_surfaceWidth);
        m_height = int(m_device->m_surfaceHeight);
        m_device->setViewport(Rect<int>(0, 0, m_width, m_height));
        m_device->setScissor(Rect<int>(0, 0, m_width, m_height));
        m_hooks = &vek_test::installRecordHooks(m_device);
        // Recorded calls also go on to the driver, so every handle in a layer must be a real one.
        m_hooks->m_forward = true;
        // Without this test a table that already holds the hook would have it saved as its own
        // m_next, and the first render pass would recurse without end. Both hooks go in together,
        // so looking at one is enough.
        if (m_device->m_vk.vkCmdBeginRenderPass != &exec3DHookBeginRenderPass) {
            exec3DHooks().m_next = m_device->m_vk.vkCmdBeginRenderPass;
            m_device->m_vk.vkCmdBeginRenderPass = &exec3DHookBeginRenderPass;
            exec3DHooks().m_nextBeginCommandBuffer = m_device->m_vk.vkBeginCommandBuffer;
            m_device->m_vk.vkBeginCommandBuffer = &exec3DHookBeginCommandBuffer;
        }
        exec3DHooks().m_begins.clear();
        exec3DHooks().m_primaryBeginFails = false;
    }

    void TearDown() override
    {
        // Layers own command buffers and framebuffers of the device, so they are released before
        // the base class takes the device down.
        for (IObject* object : m_owned) {
            object->release();
        }
        VulkanFramesTest::TearDown();
    }

    // Counts the lines logged by execCommandBuffer3D that carry p_message. The log keeps growing
    // through a test, so callers compare a count taken before with one taken after.
    size_t execLines(const std::string& p_message) const
    {
        return vek_test::countLogTextLines(logText(), "vek::VulkanGraphicsDevice::execCommandBuffer3D(", p_message);
    }

    // Every line logged by execCommandBuffer3D.
    size_t allExecLines() const
    {
        const std::string log = logText();
        const std::string source = "vek::VulkanGraphicsDevice::execCommandBuffer3D(";
        size_t count = 0;
        // Each search resumes behind the previous match, so no occurrence is counted twice.
        for (size_t at = log.find(source); at != std::string::npos; at = log.find(source, at + source.size())) {
            ++count;
        }
        return count;
    }

    // A layer of this device with nothing recorded, owned by the test.
    VulkanCommandBuffer3D* layer()
    {
        // The reference from new goes to m_owned and is dropped in TearDown. m_vkCommandBuffer is
        // left unset, which is what makes the layer count as having no recording; frameLayer and
        // linearLayer fill it in.
        VulkanCommandBuffer3D* made = new VulkanCommandBuffer3D();
        made->setGraphicsDevice(m_device->outermostDevice());
        // The same pool emptySecondary allocates from, as a command buffer must be freed to the
        // pool it came from.
        made->m_vkCommandPool = m_device->m_vkGraphicsCommandPool;
        made->m_viewport = Rect<int>(0, 0, m_width, m_height);
        made->m_scissor = made->m_viewport;
        m_owned.push_back(made);
        return made;
    }

    // A real, empty secondary command buffer continuing p_renderPass (the
    // layer frees it).
    VkCommandBuffer emptySecondary(VkRenderPass p_renderPass)
    {
        VkCommandBufferAllocateInfo allocate = {};
        allocate.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
        allocate.commandPool = m_device->m_vkGraphicsCommandPool;
        allocate.level = VK_COMMAND_BUFFER_LEVEL_SECONDARY;
        allocate.commandBufferCount = 1;
        VkCommandBuffer buffer = VK_NULL_HANDLE;
        EXPECT_EQ(VK_SUCCESS, m_device->m_vk.vkAllocateCommandBuffers(m_device->m_vkDevice, &allocate, &buffer));
        VkCommandBufferInheritanceInfo inheritance = {};
        inheritance.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_INHERITANCE_INFO;
        // A secondary buffer may only be executed inside a render pass compatible with the one
        // named here, so window, depth-only and offscreen layers each need their own.
        inheritance.renderPass = p_renderPass;
        VkCommandBufferBeginInfo begin = {};
        begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        // The continue flag is required for a secondary executed within a render pass.
        // Simultaneous use lets one buffer be executed again while an earlier submission is still
        // pending, as when the same layer is drawn in two successive frames.
        begin.flags = VK_COMMAND_BUFFER_USAGE_RENDER_PASS_CONTINUE_BIT | VK_COMMAND_BUFFER_USAGE_SIMULTANEOUS_USE_BIT;
        begin.pInheritanceInfo = &inheritance;
        // Goes through exec3DHookBeginCommandBuffer once SetUp has installed it.
        EXPECT_EQ(VK_SUCCESS, m_device->m_vk.vkBeginCommandBuffer(buffer, &begin));
        EXPECT_EQ(VK_SUCCESS, m_device->m_vk.vkEndCommandBuffer(buffer));
        return buffer;
    }

    // A layer drawn straight into the frame.
    VulkanCommandBuffer3D* frameLayer()
    {
        VulkanCommandBuffer3D* made = layer();
        made->m_vkCommandBuffer = emptySecondary(m_device->m_vkWindowRenderPass);
        return made;
    }

    // A frame layer with a new atlas of p_width x p_height, its framebuffer
    // and an empty shadow command buffer; its caster states are valid and
    // empty, as a layer without casters records them.
    VulkanCommandBuffer3D* shadowLayer(uint32_t p_width, uint32_t p_height)
    {
        VulkanCommandBuffer3D* made = frameLayer();
        // Must precede the framebuffer and the secondary buffer below, both of which are made for
        // m_vkDepthOnlyRenderPass.
        EXPECT_TRUE(m_device->prepareShadowRenderPass()) << logText();
        made->m_shadowAtlas = m_device->createTargetTexture(
            p_width, p_height, VkFormat(m_device->m_depthOnlyFormat),
            VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT, VK_IMAGE_ASPECT_DEPTH_BIT,
            VK_SAMPLE_COUNT_1_BIT);
        EXPECT_NE(nullptr, made->m_shadowAtlas);
        VkFramebufferCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
        info.renderPass = m_device->m_vkDepthOnlyRenderPass;
        info.attachmentCount = 1;
        info.pAttachments = &made->m_shadowAtlas->m_vkImageView;
        info.width = p_width;
        info.height = p_height;
        info.layers = 1;
        EXPECT_EQ(VK_SUCCESS,
                  m_device->m_vk.vkCreateFramebuffer(m_device->m_vkDevice, &info, nullptr, &made->m_vkShadowFramebuffer));
        // Sets the layout the device tracks for the atlas; no barrier is recorded here.
        made->m_shadowAtlas->m_vkImageLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL;
        made->m_vkShadowCommandBuffer = emptySecondary(m_device->m_vkDepthOnlyRenderPass);
        // With no draw records and no states the two agree, so the casters count as unchanged.
        // Tests break that agreement by clearing the flag, adding a state or adding a record.
        made->m_shadowCasterStates.m_valid = 1;
        return made;
    }

    // A layer rendered into a linear target over p_viewport.
    VulkanCommandBuffer3D* linearLayer(const Rect<int>& p_viewport)
    {
        // Must precede emptySecondary, which needs m_vkOffscreenRenderPass.
        EXPECT_TRUE(m_device->prepareLinearTargetRenderPass()) << logText();
        VulkanCommandBuffer3D* made = layer();
        made->m_vkCommandBuffer = emptySecondary(m_device->m_vkOffscreenRenderPass);
        made->m_linearTargetRendering = 1;
        // Viewport and scissor start out equal; tests that need a different scissor set it
        // afterwards.
        made->m_viewport = p_viewport;
        made->m_scissor = p_viewport;
        return made;
    }

    // The assertions can only end this function, not its caller, so tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void beginFrame()
    {
        ASSERT_TRUE(m_device->prepareForRendering()) << logText();
        ASSERT_TRUE(m_device->beginFrameRendering(ColorRGBA<float>(0.1f, 0.2f, 0.3f, 1.0f), 1.0f)) << logText();
        // Cleared after the frame has begun, so the frame's own render pass and calls are not
        // taken for work of execCommandBuffer3D.
        m_hooks->m_calls.clear();
        exec3DHooks().m_begins.clear();
    }

    // The command buffers executed into p_primary so far in this frame.
    std::vector<VkCommandBuffer> executedInto(VkCommandBuffer p_primary) const
    {
        // Argument 0 of the recorded call is the buffer count and argument 1 the first handle. The
        // count is checked to be 1, because any further handles would be missing from the result.
        std::vector<VkCommandBuffer> buffers;
        for (const vek_test::RecordedCall& call : m_hooks->m_calls) {
            if (call.m_name == "vkCmdExecuteCommands" && call.m_commandBuffer == p_primary) {
                EXPECT_EQ(1u, call.m_args[0]);
                buffers.push_back(reinterpret_cast<VkCommandBuffer>(uintptr_t(call.m_args[1])));
            }
        }
        return buffers;
    }

    std::vector<VkCommandBuffer> executedInFrame() const { return executedInto(m_device->m_vkFrameCommandBuffer); }

    std::vector<VkCommandBuffer> executedOffscreen() const
    {
        // While the device has no offscreen command buffer there is nothing to look up, and the
        // answer is an empty list.
        return m_device->m_vkOffscreenCommandBuffer != VK_NULL_HANDLE
                   ? executedInto(m_device->m_vkOffscreenCommandBuffer)
                   : std::vector<VkCommandBuffer>();
    }

    // The secondary buffers the presentation drew with, in order.
    std::vector<VkCommandBuffer> presentationBuffers() const
    {
        // A presentation is recognised by its push constants: the secondaries made by
        // emptySecondary contain no commands, so they never match. The break keeps a buffer with
        // several pushes from being listed twice.
        std::vector<VkCommandBuffer> buffers;
        for (VkCommandBuffer buffer : executedInFrame()) {
            for (const vek_test::RecordedCall& call : m_hooks->callsInto(buffer)) {
                if (call.m_name == "vkCmdPushConstants") {
                    buffers.push_back(buffer);
                    break;
                }
            }
        }
        return buffers;
    }

    vek_test::RecordHooks* m_hooks = nullptr;
    // One reference per entry, released in TearDown. A test that releases an object itself must
    // erase its entry first, or it would be released twice.
    std::vector<IObject*> m_owned;
    int m_width = 0;
    int m_height = 0;
};

TEST_F(VulkanExec3D, RefusalsAreLoggedAndExecuteNothing)
{
    VulkanCommandBuffer3D* recorded = frameLayer();
    Exec3DLookAlike* lookAlike = new Exec3DLookAlike();
    m_owned.push_back(lookAlike);
    // Never given a graphics device, unlike the buffers from layer(), so it cannot belong to
    // m_device.
    VulkanCommandBuffer3D* orphan = new VulkanCommandBuffer3D();
    m_owned.push_back(orphan);
    char notVulkan[128];
    // The message prints the pointer the device receives, so the address is taken after the cast
    // to the interface; a base class may lie at a different address than the object itself.
    std::snprintf(notVulkan, sizeof(notVulkan), "The argument commandBuffer:0x%p is not a Vulkan command buffer 3D",
                  static_cast<void*>(static_cast<IDeviceCommandBuffer3D*>(lookAlike)));
    struct Case {
        const char* m_name;
        bool m_initialized;
        bool m_inFrame;
        IDeviceCommandBuffer3D* m_argument;
        std::string m_message;
    };
    // Each row breaks a single condition and keeps the others, so the expected message can only
    // come from that one check.
    const Case cases[] = {
        {"not initialised", false, true, recorded, "This graphics device has not been initialized yet"},
        {"outside a frame", true, false, recorded, "Unable to draw if the frame rendering hasn't been started before"},
        {"null", true, true, nullptr, "The argument commandBuffer is NULL"},
        {"another class", true, true, lookAlike, notVulkan},
        {"another device", true, true, orphan,
         "Command buffer has been created by a different graphics device. Unable to execute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const size_t before = execLines(c.m_message);
        const size_t all = allExecLines();
        // The flags are set by hand around the call, with no real frame begun. They are put back
        // at once, so that the next case and TearDown find an initialised device outside a frame.
        m_device->m_initialized = c.m_initialized ? 1 : 0;
        m_device->m_frameRenderingStarted = c.m_inFrame ? 1 : 0;
        m_device->execCommandBuffer3D(c.m_argument);
        m_device->m_initialized = 1;
        m_device->m_frameRenderingStarted = 0;
        EXPECT_EQ(before + 1, execLines(c.m_message)) << logText();
        // The total also grows by just one: a refusal returns after its message and does not run
        // on into the next check.
        EXPECT_EQ(all + 1, allExecLines()) << logText();
        EXPECT_TRUE(m_hooks->m_calls.empty());
    }
}

TEST_F(VulkanExec3D, LayerWithoutRecordingRunsNothingAndLogsNothing)
{
    // Both kinds of layer lack a recorded buffer. The linear one must also stop before it takes a
    // target or starts the offscreen command buffer, which the counters below check.
    VulkanCommandBuffer3D* empty = layer();
    VulkanCommandBuffer3D* emptyLinear = layer();
    emptyLinear->m_linearTargetRendering = 1;
    beginFrame();
    const size_t before = allExecLines();
    m_device->execCommandBuffer3D(empty);
    m_device->execCommandBuffer3D(emptyLinear);
    EXPECT_TRUE(m_hooks->m_calls.empty());
    EXPECT_EQ(before, allExecLines()) << logText();
    EXPECT_EQ(0, m_device->m_offscreenCommandBufferStarted);
    EXPECT_EQ(0u, m_device->m_linearTargetsUsed);
    m_device->endFrameRendering(1);
}

TEST_F(VulkanExec3D, ShadowPassRunsOffscreenAndRegistersAnAtlasWhoseCastersStayTheSame)
{
    // Who ends as the frame's reusable layer, given the one set before.
    enum Expect { kRegistered, kUnchanged };
    // The first flags say what is taken away from a complete shadow layer, the caster flags what
    // is altered in its states or records, and the last three fields what must then happen.
    struct Case {
        const char* m_name;
        bool m_framebuffer;
        bool m_shadowCommandBuffer;
        bool m_offscreenFails;
        // Caster states: layer's valid flag, one state more than its records
        // describe, a record that cannot be described.
        bool m_valid;
        bool m_extraState;
        bool m_undescribableRecord;
        bool m_mainRuns;
        bool m_shadowRuns;
        Expect m_last;
    };
    // The main pass is skipped only where the atlas has a framebuffer, and so was to be drawn, but
    // the shadow pass did not run. Without a framebuffer the atlas is reused as it is, and the
    // main pass runs alone. Only an atlas drawn in this frame with matching caster states is
    // registered.
    const Case cases[] = {
        {"casters unchanged", true, true, false, true, false, false, true, true, kRegistered},
        {"layer's casters invalid", true, true, false, false, false, false, true, true, kUnchanged},
        {"records now describe other casters", true, true, false, true, true, false, true, true, kUnchanged},
        {"a record cannot be described", true, true, false, true, false, true, true, true, kUnchanged},
        {"atlas reused", false, false, false, true, false, false, true, false, kUnchanged},
        {"no shadow command buffer", true, false, false, true, false, false, false, false, kUnchanged},
        {"offscreen cannot begin", true, true, true, true, false, false, false, false, kUnchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        VulkanCommandBuffer3D* previous = frameLayer();
        // The device's pointer holds a reference of its own, next to the one in m_owned; the test
        // gives back only the latter.
        previous->addRef();
        m_device->m_lastCommandBuffer3D = previous;
        VulkanCommandBuffer3D* shadowed = shadowLayer(96, 64);
        if (!c.m_framebuffer) {
            m_device->m_vk.vkDestroyFramebuffer(m_device->m_vkDevice, shadowed->m_vkShadowFramebuffer, nullptr);
            // Nulled because the layer would otherwise destroy the framebuffer a second time when
            // it is released.
            shadowed->m_vkShadowFramebuffer = VK_NULL_HANDLE;
        }
        if (!c.m_shadowCommandBuffer) {
            m_device->m_vk.vkFreeCommandBuffers(m_device->m_vkDevice, m_device->m_vkGraphicsCommandPool, 1,
                                                &shadowed->m_vkShadowCommandBuffer);
            shadowed->m_vkShadowCommandBuffer = VK_NULL_HANDLE;
        }
        shadowed->m_shadowCasterStates.m_valid = c.m_valid ? 1 : 0;
        if (c.m_extraState) {
            // One state against zero draw records, so describing the records again cannot give the
            // same list.
            shadowed->m_shadowCasterStates.m_states.pushBack(ShadowCasterState());
        }
        if (c.m_undescribableRecord) {
            // Casts into every view and has no bounds.
            VulkanDraw3DVertexBufferCommand* record = new VulkanDraw3DVertexBufferCommand();
            record->m_shadowMask = -2;
            record->m_hasBounds = 0;
            shadowed->getMutableDrawCommands().pushBack(record);
        }
        ASSERT_NO_FATAL_FAILURE(beginFrame());
        const size_t before = allExecLines();
        // Set only after beginFrame, whose own primary buffer has to begin, and cleared straight
        // after the call so that the end of the frame and the next case are not affected.
        exec3DHooks().m_primaryBeginFails = c.m_offscreenFails;
        m_device->execCommandBuffer3D(shadowed);
        exec3DHooks().m_primaryBeginFails = false;
        // Holds for every row: even an offscreen buffer that fails to begin adds no line under
        // this function's name.
        EXPECT_EQ(before, allExecLines()) << logText();

        std::vector<VkCommandBuffer> frame;
        if (c.m_mainRuns) {
            frame.push_back(shadowed->m_vkCommandBuffer);
        }
        EXPECT_EQ(frame, executedInFrame());
        std::vector<VkCommandBuffer> offscreen;
        if (c.m_shadowRuns) {
            offscreen.push_back(shadowed->m_vkShadowCommandBuffer);
            // The window's render pass began before the list was cleared, so the shadow pass must
            // be the only one in it.
            ASSERT_EQ(1u, exec3DHooks().m_begins.size());
            const RenderPassBegin& begin = exec3DHooks().m_begins[0];
            EXPECT_EQ(m_device->m_vkOffscreenCommandBuffer, begin.m_commandBuffer);
            EXPECT_EQ(m_device->m_vkDepthOnlyRenderPass, begin.m_renderPass);
            EXPECT_EQ(shadowed->m_vkShadowFramebuffer, begin.m_framebuffer);
            EXPECT_EQ(0, begin.m_area.offset.x);
            EXPECT_EQ(0, begin.m_area.offset.y);
            // The pass covers the whole atlas, 96 x 64 as given to shadowLayer, and not the
            // layer's viewport.
            EXPECT_EQ(96u, begin.m_area.extent.width);
            EXPECT_EQ(64u, begin.m_area.extent.height);
            ASSERT_EQ(1u, begin.m_clears.size());
            EXPECT_EQ(1.0f, begin.m_clears[0].depthStencil.depth);
            EXPECT_EQ(0u, begin.m_clears[0].depthStencil.stencil);
        } else {
            EXPECT_TRUE(exec3DHooks().m_begins.empty());
        }
        EXPECT_EQ(offscreen, executedOffscreen());
        EXPECT_EQ(c.m_shadowRuns ? 1 : 0, m_device->m_offscreenCommandBufferStarted);

        IDeviceCommandBuffer3D* expected = c.m_last == kRegistered ? static_cast<IDeviceCommandBuffer3D*>(shadowed)
                                                                   : static_cast<IDeviceCommandBuffer3D*>(previous);
        // A layer that is not registered must leave the earlier one in place, not reset the
        // pointer to null.
        EXPECT_EQ(expected, m_device->m_lastCommandBuffer3D);
        // A registered layer lives until the frame's end, whoever else lets
        // it go; any other must outlive the frame that executes it.
        m_owned.erase(std::find(m_owned.begin(), m_owned.end(), shadowed));
        if (c.m_last == kRegistered) {
            // Drops the test's reference while the frame is still open. The device's reference
            // must now keep the executed command buffers alive until endFrameRendering.
            shadowed->release();
        }
        m_device->endFrameRendering(1);
        // The registration does not outlast the frame, whichever layer held it.
        EXPECT_EQ(nullptr, m_device->m_lastCommandBuffer3D);
        if (c.m_last != kRegistered) {
            shadowed->release();
        }
        m_owned.erase(std::find(m_owned.begin(), m_owned.end(), previous));
        previous->release();
    }
}

TEST_F(VulkanExec3D, LinearLayerWithNothingOnTheSurfaceUsesNoTarget)
{
    struct Case {
        const char* m_name;
        Rect<int> m_viewport;
        Rect<int> m_scissor;
    };
    // The rectangles touch without overlapping: a viewport starting at x = m_width begins one
    // column past the last, one at y = -40 with height 40 ends where the surface starts, and a
    // scissor over 40..80 meets a viewport over 0..40 in zero columns.
    const Case cases[] = {
        {"right of the surface", Rect<int>(m_width, 0, 40, 40), Rect<int>(m_width, 0, 40, 40)},
        {"above the surface", Rect<int>(0, -40, 40, 40), Rect<int>(0, -40, 40, 40)},
        {"scissor beside the viewport", Rect<int>(0, 0, 40, 40), Rect<int>(40, 0, 40, 40)},
        {"empty viewport", Rect<int>(10, 10, 0, 40), Rect<int>(10, 10, 0, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        VulkanCommandBuffer3D* linear = linearLayer(c.m_viewport);
        linear->m_scissor = c.m_scissor;
        ASSERT_NO_FATAL_FAILURE(beginFrame());
        const size_t before = allExecLines();
        m_device->execCommandBuffer3D(linear);
        EXPECT_TRUE(m_hooks->m_calls.empty());
        EXPECT_TRUE(exec3DHooks().m_begins.empty());
        EXPECT_EQ(0u, m_device->m_linearTargetsUsed);
        // The list itself stays empty through all cases, so a target is not even created and then
        // left unused.
        EXPECT_EQ(0u, m_device->m_linearTargets.getSize());
        EXPECT_EQ(0, m_device->m_offscreenCommandBufferStarted);
        EXPECT_EQ(before, allExecLines()) << logText();
        m_device->endFrameRendering(1);
    }
}

TEST_F(VulkanExec3D, EachLinearLayerOfAFrameTakesItsOwnTargetAndLaterFramesReuseThem)
{
    const Rect<int> left(0, 0, 64, 48);
    const Rect<int> right(70, 20, 50, 40);
    VulkanCommandBuffer3D* first = linearLayer(left);
    first->m_backgroundColor = ColorRGB<float>(0.25f, 0.5f, 0.75f);
    VulkanCommandBuffer3D* second = linearLayer(right);

    ASSERT_NO_FATAL_FAILURE(beginFrame());
    m_device->execCommandBuffer3D(first);
    m_device->execCommandBuffer3D(second);
    EXPECT_EQ(2u, m_device->m_linearTargetsUsed);
    ASSERT_EQ(2u, m_device->m_linearTargets.getSize());
    const VulkanGraphicsDevice::LinearTarget* targets = m_device->m_linearTargets.getData();
    // Copied out now, because the next frame remakes a target and these handles are what it is
    // compared with.
    const VkFramebuffer framebuffers[2] = {targets[0].m_framebuffer, targets[1].m_framebuffer};
    EXPECT_NE(VK_NULL_HANDLE, framebuffers[0]);
    EXPECT_NE(framebuffers[0], framebuffers[1]);
    // The layers render offscreen in the order they were executed, each into its own target, so
    // the second cannot overwrite the first before it is presented.
    EXPECT_EQ((std::vector<VkCommandBuffer>{first->m_vkCommandBuffer, second->m_vkCommandBuffer}),
              executedOffscreen());
    EXPECT_EQ(2u, presentationBuffers().size());
    ASSERT_EQ(2u, exec3DHooks().m_begins.size());
    const Rect<int> viewports[2] = {left, right};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const RenderPassBegin& begin = exec3DHooks().m_begins[i];
        EXPECT_EQ(m_device->m_vkOffscreenCommandBuffer, begin.m_commandBuffer);
        EXPECT_EQ(m_device->m_vkOffscreenRenderPass, begin.m_renderPass);
        EXPECT_EQ(framebuffers[i], begin.m_framebuffer);
        EXPECT_EQ(0, begin.m_area.offset.x);
        EXPECT_EQ(0, begin.m_area.offset.y);
        // A target is only as large as its layer and is drawn from its own origin: the right
        // layer, 50 x 40 at (70, 20), gives an area of 50 x 40 at (0, 0). Its place on the surface
        // matters only when it is presented.
        EXPECT_EQ(uint32_t(viewports[i].width), begin.m_area.extent.width);
        EXPECT_EQ(uint32_t(viewports[i].height), begin.m_area.extent.height);
        ASSERT_EQ(2u, begin.m_clears.size());
        EXPECT_EQ(1.0f, begin.m_clears[1].depthStencil.depth);
        EXPECT_EQ(0u, begin.m_clears[1].depthStencil.stencil);
    }
    const float* background = exec3DHooks().m_begins[0].m_clears[0].color.float32;
    // Alpha is 1 although the layer's background has three components. The exact comparison holds
    // because 0.25, 0.5 and 0.75 are exact in binary.
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}), std::vector<float>(background, background + 4));
    m_device->endFrameRendering(1);

    ASSERT_NO_FATAL_FAILURE(beginFrame());
    // A new frame counts from zero again while the list keeps its two targets.
    EXPECT_EQ(0u, m_device->m_linearTargetsUsed);
    m_device->execCommandBuffer3D(second);
    EXPECT_EQ(1u, m_device->m_linearTargetsUsed);
    EXPECT_EQ(2u, m_device->m_linearTargets.getSize());
    ASSERT_EQ(1u, exec3DHooks().m_begins.size());
    // The first target, remade for this layer's size.
    EXPECT_EQ(m_device->m_linearTargets.getData()[0].m_framebuffer, exec3DHooks().m_begins[0].m_framebuffer);
    // Target 0 was 64 wide for the left layer and is now 50. Targets go by order of use within the
    // frame, not by layer.
    EXPECT_EQ(uint32_t(right.width), m_device->m_linearTargets.getData()[0].m_colorTexture->getWidth());
    // Target 1 was not needed in this frame, so its framebuffer is still the old one.
    EXPECT_EQ(framebuffers[1], m_device->m_linearTargets.getData()[1].m_framebuffer);
    m_device->endFrameRendering(1);
}

TEST_F(VulkanExec3D, PresentationPushesEncodingExposureAndToneMappingWithTheLayersViewportAndClip)
{
    struct Case {
        const char* m_name;
        uint32_t m_swapchainFormat;
        float m_exposureStops;
        int32_t m_toneMapping;
        // Whether the presentation shader must encode the colour itself: 0 for sRGB formats, where
        // the write to the attachment already encodes, and 1 for UNORM formats, where it does not.
        uint32_t m_encode;
    };
    const Case cases[] = {
        {"R8G8B8A8 sRGB", VK_FORMAT_R8G8B8A8_SRGB, 1.5f, 1, 0},
        {"B8G8R8A8 sRGB", VK_FORMAT_B8G8R8A8_SRGB, -20.0f, 0, 0},
        {"A8B8G8R8 sRGB", VK_FORMAT_A8B8G8R8_SRGB_PACK32, 0.0f, 7, 0},
        {"B8G8R8A8 UNORM", VK_FORMAT_B8G8R8A8_UNORM, 2.0f, 1, 1},
        {"R8G8B8A8 UNORM", VK_FORMAT_R8G8B8A8_UNORM, -3.0f, 0, 1},
    };
    // Partly off the surface's left edge, with a scissor narrower still.
    const Rect<int> viewport(-20, 10, 80, 60);
    // Different from the layer's own rectangles, so drawing with the device's state by mistake
    // would show in the values below.
    const Rect<int> deviceViewport(5, 6, 70, 80);
    const Rect<int> deviceScissor(7, 8, 30, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        VulkanCommandBuffer3D* linear = linearLayer(viewport);
        linear->m_scissor = Rect<int>(-30, 20, 70, 100);
        linear->m_exposureStops = c.m_exposureStops;
        linear->m_toneMapping = c.m_toneMapping;
        ASSERT_NO_FATAL_FAILURE(beginFrame());
        m_device->setViewport(deviceViewport);
        m_device->setScissor(deviceScissor);
        const uint32_t format = m_device->m_swapchainFormat;
        // Only the stored format is changed, and only around this call; the real swapchain keeps
        // its format and the frame ends with the right value restored.
        m_device->m_swapchainFormat = c.m_swapchainFormat;
        m_device->execCommandBuffer3D(linear);
        m_device->m_swapchainFormat = format;
        // Presenting with the layer's rectangles must leave the device's viewport and scissor as
        // the caller set them.
        EXPECT_EQ(deviceViewport, m_device->m_viewport);
        EXPECT_EQ(deviceScissor, m_device->m_scissor);

        const std::vector<VkCommandBuffer> presented = presentationBuffers();
        ASSERT_EQ(1u, presented.size());
        std::vector<vek_test::RecordedCall> pushes;
        VkViewport drawnViewport = {};
        VkRect2D drawnScissor = {};
        for (const vek_test::RecordedCall& call : m_hooks->callsInto(presented[0])) {
            if (call.m_name == "vkCmdPushConstants") {
                pushes.push_back(call);
            } else if (call.m_name == "vkCmdSetViewport") {
                // The recorded bytes hold the Vulkan structure as passed. If there were several
                // calls, the last one would be kept, as it is the one in force.
                std::memcpy(&drawnViewport, call.m_bytes.data(), sizeof(drawnViewport));
            } else if (call.m_name == "vkCmdSetScissor") {
                std::memcpy(&drawnScissor, call.m_bytes.data(), sizeof(drawnScissor));
            }
        }
        ASSERT_EQ(1u, pushes.size());
        EXPECT_EQ(uint64_t(VK_SHADER_STAGE_FRAGMENT_BIT), pushes[0].m_args[0]);
        EXPECT_EQ(0u, pushes[0].m_args[1]);
        // Three words of four bytes: encode flag, exposure, tone mapping. Fatal on a mismatch,
        // because the reads below rely on all three being there.
        ASSERT_EQ(12u, pushes[0].m_args[2]);
        EXPECT_EQ(c.m_encode, pushes[0].word(0));
        EXPECT_EQ(c.m_exposureStops, pushes[0].real(1));
        EXPECT_EQ(uint32_t(c.m_toneMapping), pushes[0].word(2));
        // The viewport keeps its negative origin. Clamping it to the surface would shift or
        // squeeze the image; cutting off the hidden part is left to the scissor.
        EXPECT_EQ(-20.0f, drawnViewport.x);
        EXPECT_EQ(10.0f, drawnViewport.y);
        EXPECT_EQ(80.0f, drawnViewport.width);
        EXPECT_EQ(60.0f, drawnViewport.height);
        // Layer scissor, viewport and surface in common.
        EXPECT_EQ(0, drawnScissor.offset.x);
        // Across, the layer's scissor spans -30..40, the viewport -20..60 and the surface starts
        // at 0, leaving 0..40. Down, 20..120 and 10..70 leave 20..70, so the result is 40 x 50 at
        // (0, 20).
        EXPECT_EQ(20, drawnScissor.offset.y);
        EXPECT_EQ(40u, drawnScissor.extent.width);
        EXPECT_EQ(50u, drawnScissor.extent.height);
        m_device->endFrameRendering(1);
    }
}

}  // namespace test_vulkan_exec_3d
