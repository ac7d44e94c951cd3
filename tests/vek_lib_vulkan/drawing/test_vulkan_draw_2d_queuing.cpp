// The 2D draw operations of a started device queue records on a Vulkan 2D
// command buffer: exact fields, descriptor-set indices in fill-then-stroke
// order, the references records hold and give back, the pieces of framed
// rectangles and where they land, and every refusal with its text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_commands.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"

namespace test_vulkan_draw_2d_queuing {

using namespace vek;

// Answers findClassGUID for the Vulkan 2D command buffer but is another class.
class QueuingLookAlike : public VulkanCommandBuffer2D {
public:
    // Changing this one answer makes an object that still converts to VulkanCommandBuffer2D but
    // whose own class GUID differs. The refusal test uses it to show that the device looks at the
    // object's exact class. The command list and the index counter are inherited, so a wrongly
    // queued record would show in them.
    const GUID_t& getClassGUID() const override { return VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID; }
};

// The framed rectangle tests that check positions pass a scale of 1, which leaves a pure
// translation, so the expected rectangles there can be worked out by hand. The other tests compare
// against the lifted matrix instead of written-out elements.
Matrix3x3<float> queuingTransform(float p_x, float p_y, float p_sx, float p_sy)
{
    Matrix3x3<float> m;
    m.translate(Vector2<float>(p_x, p_y));
    m.scale(Vector2<float>(p_sx, p_sy));
    return m;
}

// Where a record's rectangle lands through its lifted transform.
Rect<float> queuingPlaced(const VulkanDraw2DRectCommand* p_record)
{
    // The matrix is read by columns: elements 0 and 1 are the x axis, 4 and 5 the y axis, 12 and
    // 13 the translation. Example: a source of (10, 10, 10, 10) with scale 4 by 2 and translation
    // (70, 40) starts at (4 * 10 + 70, 2 * 10 + 40) = (110, 60).
    const float* m = p_record->m_transform.v;
    const Rect<float>& r = p_record->m_rect;
    const float x0 = m[0] * r.x + m[4] * r.y + m[12];
    const float y0 = m[1] * r.x + m[5] * r.y + m[13];
    // The opposite corner goes through the same matrix and the size is the difference of the two.
    // In the example (20, 20) lands at (150, 80), which gives 40 x 20. Two corners describe the
    // result only while the transform neither rotates nor shears; a mirrored one would give a
    // negative size.
    const float x1 = m[0] * (r.x + r.width) + m[4] * (r.y + r.height) + m[12];
    const float y1 = m[1] * (r.x + r.width) + m[5] * (r.y + r.height) + m[13];
    return Rect<float>(x0, y0, x1 - x0, y1 - y0);
}

// Gives each test a fresh command buffer, a fill, a stroke and a path buffer. The tests call the
// device's operations directly and then read the records left on the command buffer; they do not
// execute them, so what is checked is the queued data and not pixels.
class VulkanDraw2DQueuingTest : public vek_test::VulkanDeviceTest {
protected:
    void SetUp() override
    {
        VulkanDeviceTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before m_device is used. The members then stay null, which TearDown
        // allows for.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        IDeviceCommandBuffer2D* made = m_device->beginCommandBuffer2D(nullptr, Draw2DEnvironment());
        ASSERT_NE(nullptr, made);
        // The lookup yields a pointer to const, but the tests set m_descriptorSetsCount and clear
        // the commands. The object was handed out as non-const, so writing through the cast
        // pointer is allowed. It is the same object as made, so it is released once, through
        // m_commandBuffer.
        m_commandBuffer = const_cast<VulkanCommandBuffer2D*>(vek_classObjectOf<VulkanCommandBuffer2D>(made));
        ASSERT_NE(nullptr, m_commandBuffer);
        m_fill = vek_createObject<IDrawingAttribute>();
        m_stroke = vek_createObject<IDrawingAttribute>();
        ASSERT_NE(nullptr, m_fill);
        ASSERT_NE(nullptr, m_stroke);
        m_pathBuffer = new VulkanPathBuffer();
        // A path buffer built with new has no device of its own yet. cmdDraw2DPathBuffer refuses
        // one that does not belong to the device, as PathBufferRefusals shows with a buffer that
        // skips this step, so the valid cases depend on it.
        m_pathBuffer->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(m_device->outermostDevice()));
        m_uniformBuffer = m_device->m_defaultTransformUniformBuffer;
    }

    void TearDown() override
    {
        // Null entries occur when SetUp stopped early. The uniform buffer is missing from the list
        // on purpose: it was borrowed from the device and no reference was taken on it. The
        // objects go before the base class tears down its part.
        for (IObject* object : std::vector<IObject*>{m_commandBuffer, m_fill, m_stroke, m_pathBuffer}) {
            if (object != nullptr) {
                object->release();
            }
        }
        VulkanDeviceTest::TearDown();
    }

    // Copies the pointers, not the records, so that a test can index them in queue order. The
    // command buffer keeps holding the records, so a list taken before clearDrawCommands must not
    // be used after it.
    std::vector<DeviceDraw2DCommand*> records() const
    {
        std::vector<DeviceDraw2DCommand*> list;
        const DeviceDraw2DCommandList& commands = m_commandBuffer->getDrawCommands();
        for (auto it = commands.begin(); it != commands.end(); ++it) {
            list.push_back(*it);
        }
        return list;
    }

    // The cast is unchecked: R has to match the kind of record at that index. The tests assert the
    // number of records first, and the ID tells the kind: 1 and 2 for setting and restoring the
    // clip, 3 for a line, 4 for a rectangle, 5 for a path buffer.
    template <class R>
    R* record(size_t p_index) const
    {
        std::vector<DeviceDraw2DCommand*> list = records();
        return p_index < list.size() ? static_cast<R*>(list[p_index]) : nullptr;
    }

    // The count covers the log up to now and does not start again between calls. A test that
    // provokes the same text repeatedly therefore has to compare with a count taken before the
    // call.
    size_t countIn(const std::string& p_text) const { return m_x11->countInLog(p_text); }

    // Every queuing operation, each with valid arguments but the command buffer.
    std::vector<std::pair<const char*, std::function<void(IDeviceCommandBuffer2D*)>>> operations()
    {
        // These locals are gone by the time the returned functions run, so the lambdas capture
        // them by value. The opening parenthesis in each name ends the match at the full operation
        // name when it is looked up in the log.
        const Rect<float> r(1, 2, 3, 4);
        const Matrix3x3<float> m;
        return {
            {"cmdDraw2DSetClipRect(", [=, this](IDeviceCommandBuffer2D* c) { m_device->cmdDraw2DSetClipRect(c, r, m); }},
            {"cmdDraw2DRestoreClipRect(",
             [=, this](IDeviceCommandBuffer2D* c) { m_device->cmdDraw2DRestoreClipRect(c, r, m); }},
            {"cmdDraw2DLine(",
             [=, this](IDeviceCommandBuffer2D* c) {
                 // The stroke is needed here: a line without one queues nothing, so with a null
                 // stroke an empty command list would not show that the command buffer was what
                 // stopped the call.
                 m_device->cmdDraw2DLine(c, r, Vector2<float>(0, 0), Vector2<float>(1, 1), 1.0, 0, nullptr, nullptr,
                                         m_stroke);
             }},
            {"cmdDraw2DRect(",
             [=, this](IDeviceCommandBuffer2D* c) { m_device->cmdDraw2DRect(c, r, r, nullptr, nullptr, m_fill, m_stroke); }},
            {"cmdDraw2DFramedRect(",
             [=, this](IDeviceCommandBuffer2D* c) {
                 m_device->cmdDraw2DFramedRect(c, r, 1, r, r, r, r, r, m, m_fill, m_stroke);
             }},
            {"cmdDraw2DPathBuffer(",
             [=, this](IDeviceCommandBuffer2D* c) {
                 // The path buffer has to be a valid one, because a null path buffer is refused
                 // before the class of the command buffer is looked at and would give another text
                 // than the one expected.
                 m_device->cmdDraw2DPathBuffer(c, m_pathBuffer, nullptr, nullptr, m_fill, m_stroke);
             }},
        };
    }

    VulkanCommandBuffer2D* m_commandBuffer = nullptr;
    IDrawingAttribute* m_fill = nullptr;
    IDrawingAttribute* m_stroke = nullptr;
    VulkanPathBuffer* m_pathBuffer = nullptr;
    // Borrowed from the device, which has its own references to it. Tests therefore compare its
    // reference count with an earlier value and not with zero.
    IDeviceUniformBuffer* m_uniformBuffer = nullptr;
};

// Runs every operation through every refusal. The cases are built so that an earlier check hides a
// later fault: the frame case also passes a null command buffer, yet the text about rendering is
// the one expected, so swapping two checks in an operation makes a case fail.
TEST_F(VulkanDraw2DQueuingTest, EveryOperationRefusesInOrderAndQueuesNothing)
{
    IDeviceCommandBuffer2D* foreign = vek_createObject<IDeviceCommandBuffer2D>();
    ASSERT_NE(nullptr, foreign);
    QueuingLookAlike* lookAlike = new QueuingLookAlike();
    char foreignText[128];
    char lookAlikeText[128];
    snprintf(foreignText, sizeof(foreignText), "The argument commandBuffer:0x%p is not a Vulkan command buffer 2D",
             static_cast<void*>(foreign));
    // The message prints the address of the interface pointer the device receives. With several
    // base classes that address can differ from the one of the QueuingLookAlike object, so the
    // pointer is converted to the interface first and only then to void.
    snprintf(lookAlikeText, sizeof(lookAlikeText),
             "The argument commandBuffer:0x%p is not a Vulkan command buffer 2D",
             static_cast<void*>(static_cast<IDeviceCommandBuffer2D*>(lookAlike)));
    struct Case {
        const char* m_name;
        IDeviceCommandBuffer2D* m_commandBuffer;
        bool_t m_initialized;
        bool_t m_rendering;
        const char* m_text;
    };
    const Case cases[] = {
        // Not started comes first, even inside a frame and with a foreign buffer.
        {"not initialised", foreign, 0, 1, "This graphics device has not been initialized yet"},
        {"inside a frame", nullptr, 1, 1, "This operation cannot be performed during the rendering"},
        {"no command buffer", nullptr, 1, 0, "The argument commandBuffer is NULL"},
        {"another class", foreign, 1, 0, foreignText},
        {"a look-alike", lookAlike, 1, 0, lookAlikeText},
    };
    for (const Case& c : cases) {
        for (const auto& operation : operations()) {
            SCOPED_TRACE(std::string(c.m_name) + " " + operation.first);
            // The state is forced by writing the device's flags, so no frame has to be begun. Both
            // flags are put back straight after the call, before the expectations, so the next
            // operation and the teardown find a started device outside a frame.
            m_device->m_initialized = c.m_initialized;
            m_device->m_frameRenderingStarted = c.m_rendering;
            const size_t before = countIn(c.m_text);
            // The call itself is logged as well, even when it is refused. Counting it separately
            // shows that the refusal came from the operation named in the trace.
            const size_t calls = countIn(std::string("VulkanGraphicsDevice::") + operation.first);
            operation.second(c.m_commandBuffer);
            m_device->m_initialized = 1;
            m_device->m_frameRenderingStarted = 0;
            EXPECT_EQ(before + 1, countIn(c.m_text)) << logText();
            EXPECT_EQ(calls + 1, countIn(std::string("VulkanGraphicsDevice::") + operation.first));
        }
    }
    EXPECT_EQ(0u, foreign->getDrawCommands().getSize());
    EXPECT_EQ(0u, lookAlike->getDrawCommands().getSize());
    // A descriptor-set index taken before the checks would stay used up although no record owns
    // it, so the counter has to be untouched as well as the list.
    EXPECT_EQ(0u, lookAlike->m_descriptorSetsCount);
    // Held by nobody else after the refusals.
    EXPECT_EQ(0u, m_fill->getReferenceCount());
    EXPECT_EQ(0u, m_stroke->getReferenceCount());
    EXPECT_EQ(0u, m_pathBuffer->getReferenceCount());
    foreign->release();
    lookAlike->release();
}

// Clip records store the lifted matrix but leave m_hasTransform at 0, even for a transform that is
// not the identity. Code that reads the flag alone would miss the matrix. Each clip record also
// takes one descriptor-set index, here 0 and then 1, which leaves the counter at 2.
TEST_F(VulkanDraw2DQueuingTest, ClipRecordsCarryTheLiftedTransformWithoutTheFlag)
{
    const Matrix3x3<float> transform = queuingTransform(5, 6, 2, 3);
    m_device->cmdDraw2DSetClipRect(m_commandBuffer, Rect<float>(1, 2, 30, 40), transform);
    m_device->cmdDraw2DRestoreClipRect(m_commandBuffer, Rect<float>(7, 8, 9, 10), Matrix3x3<float>());
    ASSERT_EQ(2u, records().size());
    VulkanDraw2DSetClipRectCommand* set = record<VulkanDraw2DSetClipRectCommand>(0);
    VulkanDraw2DRestoreClipRectCommand* restore = record<VulkanDraw2DRestoreClipRectCommand>(1);
    ASSERT_EQ(1u, set->getID());
    ASSERT_EQ(2u, restore->getID());
    EXPECT_TRUE(set->m_clipRect == Rect<float>(1, 2, 30, 40));
    EXPECT_TRUE(set->m_transform == vek_vulkanLiftTransform2D(transform));
    EXPECT_EQ(0, set->m_hasTransform);
    EXPECT_EQ(0u, set->m_descriptorSetIndex);
    EXPECT_EQ(nullptr, set->getUniformBuffer(0));
    EXPECT_TRUE(restore->m_clipRect == Rect<float>(7, 8, 9, 10));
    EXPECT_TRUE(restore->m_transform == Matrix4x4<float>());
    EXPECT_EQ(0, restore->m_hasTransform);
    EXPECT_EQ(1u, restore->m_descriptorSetIndex);
    EXPECT_EQ(2u, m_commandBuffer->m_descriptorSetsCount);
}

TEST_F(VulkanDraw2DQueuingTest, LineNeedsAStrokeAndKeepsItsArguments)
{
    const Rect<float> bounds(0, 0, 50, 20);
    // Without a stroke attribute the line is dropped before it takes an index, although its other
    // arguments, including the uniform buffer, are valid.
    m_device->cmdDraw2DLine(m_commandBuffer, bounds, Vector2<float>(1, 2), Vector2<float>(3, 4), 2.5, 1, nullptr,
                            m_uniformBuffer, nullptr);
    EXPECT_EQ(0u, records().size());
    EXPECT_EQ(0u, m_commandBuffer->m_descriptorSetsCount);

    // The baseline is taken before anything is queued because the default uniform buffer may
    // already have other holders.
    const uint32_t uniformReferences = m_uniformBuffer->getReferenceCount();
    const Matrix3x3<float> transform = queuingTransform(-1, 4, 1, 1);
    // The clip record comes first so that it takes index 0. The first line must then get 1 and the
    // second 2, which cannot be confused with a field that was left at zero.
    m_device->cmdDraw2DSetClipRect(m_commandBuffer, bounds, transform);
    m_device->cmdDraw2DLine(m_commandBuffer, bounds, Vector2<float>(1, 2), Vector2<float>(3, 4), 2.5, 1, &transform,
                            m_uniformBuffer, m_stroke);
    m_device->cmdDraw2DLine(m_commandBuffer, bounds, Vector2<float>(5, 6), Vector2<float>(7, 8), 1.0, 0, nullptr,
                            nullptr, m_stroke);
    ASSERT_EQ(3u, records().size());
    VulkanDraw2DLineCommand* line = record<VulkanDraw2DLineCommand>(1);
    ASSERT_EQ(3u, line->getID());
    EXPECT_TRUE(line->m_bounds == bounds);
    EXPECT_EQ(1.0f, line->m_start.x);
    EXPECT_EQ(2.0f, line->m_start.y);
    EXPECT_EQ(3.0f, line->m_end.x);
    EXPECT_EQ(4.0f, line->m_end.y);
    EXPECT_EQ(2.5, line->m_width);
    EXPECT_EQ(1, line->m_lineFlag);
    EXPECT_EQ(1, line->m_hasTransform);
    EXPECT_TRUE(line->m_transform == vek_vulkanLiftTransform2D(transform));
    EXPECT_EQ(m_uniformBuffer, line->getUniformBuffer(0));
    EXPECT_EQ(m_stroke, line->getStrokeAttribute(0));
    EXPECT_EQ(1u, line->m_descriptorSetIndex);
    EXPECT_EQ(0u, line->m_textureWidth + line->m_textureHeight);

    VulkanDraw2DLineCommand* plain = record<VulkanDraw2DLineCommand>(2);
    EXPECT_EQ(0, plain->m_hasTransform);
    EXPECT_TRUE(plain->m_transform == Matrix4x4<float>());
    EXPECT_EQ(nullptr, plain->getUniformBuffer(0));
    EXPECT_EQ(2u, plain->m_descriptorSetIndex);

    // Both lines hold the stroke, but only the first was given the uniform buffer, hence 2 against
    // one more than the baseline. Clearing the commands must give back exactly these references.
    EXPECT_EQ(2u, m_stroke->getReferenceCount());
    EXPECT_EQ(uniformReferences + 1, m_uniformBuffer->getReferenceCount());
    m_commandBuffer->clearDrawCommands();
    EXPECT_EQ(0u, m_stroke->getReferenceCount());
    EXPECT_EQ(uniformReferences, m_uniformBuffer->getReferenceCount());
}

// Covers the four combinations of fill and stroke. An attribute that is absent takes no index and
// its index field stays 0. With neither, no record is queued and the counter does not move.
TEST_F(VulkanDraw2DQueuingTest, RectangleTakesFillThenStrokeIndices)
{
    struct Case {
        bool m_fill;
        bool m_stroke;
        bool m_queued;
        uint32_t m_fillIndex;
        uint32_t m_strokeIndex;
        uint32_t m_taken;
    };
    // The command buffer has handed out one index before each case.
    const Case cases[] = {
        {true, true, true, 1, 2, 2},
        {true, false, true, 1, 0, 1},
        {false, true, true, 0, 1, 1},
        {false, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.m_fill) + " " + std::to_string(c.m_stroke));
        m_commandBuffer->clearDrawCommands();
        // Starting at 1 keeps a real index apart from the 0 of an absent attribute. With both
        // attributes the fill takes 1, the stroke 2 and the counter ends at 3; with the stroke
        // alone it takes 1 and the counter ends at 2.
        m_commandBuffer->m_descriptorSetsCount = 1;
        const Matrix3x3<float> transform = queuingTransform(3, 3, 1, 2);
        m_device->cmdDraw2DRect(m_commandBuffer, Rect<float>(0, 0, 64, 32), Rect<float>(4, 4, 8, 8), &transform,
                                m_uniformBuffer, c.m_fill ? m_fill : nullptr, c.m_stroke ? m_stroke : nullptr);
        ASSERT_EQ(c.m_queued ? 1u : 0u, records().size());
        EXPECT_EQ(1u + c.m_taken, m_commandBuffer->m_descriptorSetsCount);
        if (!c.m_queued) {
            continue;
        }
        VulkanDraw2DRectCommand* rect = record<VulkanDraw2DRectCommand>(0);
        ASSERT_EQ(4u, rect->getID());
        EXPECT_TRUE(rect->m_bounds == Rect<float>(0, 0, 64, 32));
        EXPECT_TRUE(rect->m_rect == Rect<float>(4, 4, 8, 8));
        EXPECT_EQ(1, rect->m_hasTransform);
        EXPECT_TRUE(rect->m_transform == vek_vulkanLiftTransform2D(transform));
        EXPECT_EQ(m_uniformBuffer, rect->getUniformBuffer(0));
        EXPECT_EQ(c.m_fill ? m_fill : nullptr, rect->getFillAttribute(0));
        EXPECT_EQ(c.m_stroke ? m_stroke : nullptr, rect->getStrokeAttribute(0));
        EXPECT_EQ(c.m_fillIndex, rect->m_fillDescriptorSetIndex);
        EXPECT_EQ(c.m_strokeIndex, rect->m_strokeDescriptorSetIndex);
        // The counts do not grow from case to case because clearing the commands at the top of the
        // loop dropped the previous record together with its references.
        EXPECT_EQ(c.m_fill ? 1u : 0u, m_fill->getReferenceCount());
        EXPECT_EQ(c.m_stroke ? 1u : 0u, m_stroke->getReferenceCount());
    }
    // The same attribute for fill and stroke is held twice.
    m_commandBuffer->clearDrawCommands();
    m_device->cmdDraw2DRect(m_commandBuffer, Rect<float>(), Rect<float>(), nullptr, nullptr, m_fill, m_fill);
    EXPECT_EQ(2u, m_fill->getReferenceCount());
    m_commandBuffer->clearDrawCommands();
    EXPECT_EQ(0u, m_fill->getReferenceCount());
}

// Unlike a rectangle, a path buffer is queued even with neither fill nor stroke; that record takes
// no index. The second record takes 0 and 1 and the third takes 2 for its stroke, so three records
// leave the counter at 3.
TEST_F(VulkanDraw2DQueuingTest, PathBufferIsQueuedEvenWithoutAttributes)
{
    const Matrix3x3<float> transform = queuingTransform(10, 0, 1, 1);
    m_device->cmdDraw2DPathBuffer(m_commandBuffer, m_pathBuffer, nullptr, nullptr, nullptr, nullptr);
    m_device->cmdDraw2DPathBuffer(m_commandBuffer, m_pathBuffer, &transform, m_uniformBuffer, m_fill, m_stroke);
    m_device->cmdDraw2DPathBuffer(m_commandBuffer, m_pathBuffer, nullptr, nullptr, nullptr, m_stroke);
    ASSERT_EQ(3u, records().size());
    EXPECT_EQ(3u, m_pathBuffer->getReferenceCount());

    VulkanDraw2DPathBufferCommand* bare = record<VulkanDraw2DPathBufferCommand>(0);
    ASSERT_EQ(5u, bare->getID());
    EXPECT_EQ(m_pathBuffer, bare->m_pathBuffer);
    EXPECT_EQ(nullptr, bare->getFillAttribute(0));
    EXPECT_EQ(nullptr, bare->getStrokeAttribute(0));
    EXPECT_EQ(0, bare->m_hasTransform);
    EXPECT_EQ(0u, bare->m_fillDescriptorSetIndex + bare->m_strokeDescriptorSetIndex);
    EXPECT_TRUE(bare->m_bounds == Rect<float>(0, 0, 0, 0));

    VulkanDraw2DPathBufferCommand* both = record<VulkanDraw2DPathBufferCommand>(1);
    EXPECT_EQ(1, both->m_hasTransform);
    EXPECT_TRUE(both->m_transform == vek_vulkanLiftTransform2D(transform));
    EXPECT_EQ(m_uniformBuffer, both->getUniformBuffer(0));
    EXPECT_EQ(m_fill, both->getFillAttribute(0));
    EXPECT_EQ(m_stroke, both->getStrokeAttribute(0));
    EXPECT_EQ(0u, both->m_fillDescriptorSetIndex);
    EXPECT_EQ(1u, both->m_strokeDescriptorSetIndex);

    VulkanDraw2DPathBufferCommand* strokeOnly = record<VulkanDraw2DPathBufferCommand>(2);
    // Here 0 means that there is no fill, while the same value in the second record is a real
    // index. The index alone does not tell the two apart; the fill attribute does.
    EXPECT_EQ(0u, strokeOnly->m_fillDescriptorSetIndex);
    EXPECT_EQ(2u, strokeOnly->m_strokeDescriptorSetIndex);
    EXPECT_EQ(3u, m_commandBuffer->m_descriptorSetsCount);

    m_commandBuffer->clearDrawCommands();
    EXPECT_EQ(0u, m_pathBuffer->getReferenceCount());
    EXPECT_EQ(0u, m_stroke->getReferenceCount());
}

TEST_F(VulkanDraw2DQueuingTest, PathBufferRefusals)
{
    // The path buffer is tested before the command buffer's class.
    IDeviceCommandBuffer2D* foreign = vek_createObject<IDeviceCommandBuffer2D>();
    ASSERT_NE(nullptr, foreign);
    // Both the command buffer and the path buffer are wrong in this call. One message about the
    // path buffer and none about the command buffer's class proves the order of the two checks.
    m_device->cmdDraw2DPathBuffer(foreign, nullptr, nullptr, nullptr, m_fill, nullptr);
    EXPECT_EQ(1u, countIn("Path buffer is NULL")) << logText();
    EXPECT_EQ(0u, countIn("is not a Vulkan command buffer 2D"));

    // No device is set on this one, which counts as belonging to a different device. The refusal
    // must leave no record, no used index and no reference on the path buffer or the fill.
    VulkanPathBuffer* unowned = new VulkanPathBuffer();
    m_device->cmdDraw2DPathBuffer(m_commandBuffer, unowned, nullptr, nullptr, m_fill, nullptr);
    EXPECT_EQ(1u, countIn("Device path buffer has been created by a different graphics device")) << logText();
    EXPECT_EQ(0u, records().size());
    EXPECT_EQ(0u, m_commandBuffer->m_descriptorSetsCount);
    EXPECT_EQ(0u, unowned->getReferenceCount());
    EXPECT_EQ(0u, m_fill->getReferenceCount());
    unowned->release();
    foreign->release();
}

// Counts the pieces for each mix of attributes and frame shape. The frame alone gives 8 and the
// centre adds 1. A top or bottom band of zero height drops its three pieces: an inner rectangle of
// (10, 0, 10, 20) touches the top edge, so 8 - 3 = 5, and without both bands just the left and
// right edges remain.
TEST_F(VulkanDraw2DQueuingTest, FramedRectanglePieceCounts)
{
    struct Case {
        const char* m_name;
        bool_t m_stretch;
        bool m_centre;
        bool m_frame;
        Rect<float> m_inner;
        size_t m_pieces;
    };
    // Image and frame (0, 0, 30, 30).
    const Case cases[] = {
        {"stretched without centre", 1, false, true, Rect<float>(10, 10, 10, 10), 0},
        {"stretched", 1, true, true, Rect<float>(10, 10, 10, 10), 1},
        {"frame only", 0, false, true, Rect<float>(10, 10, 10, 10), 8},
        {"centre only", 0, true, false, Rect<float>(10, 10, 10, 10), 1},
        {"both", 0, true, true, Rect<float>(10, 10, 10, 10), 9},
        {"no top band", 0, false, true, Rect<float>(10, 0, 10, 20), 5},
        {"no bottom band", 0, false, true, Rect<float>(10, 10, 10, 20), 5},
        {"no bands", 0, false, true, Rect<float>(10, 0, 10, 30), 2},
        {"neither attribute", 0, false, false, Rect<float>(10, 10, 10, 10), 0},
    };
    const Rect<float> image(0, 0, 30, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        m_commandBuffer->clearDrawCommands();
        m_commandBuffer->m_descriptorSetsCount = 0;
        // The stretch flag comes before the piece logic: a stretched image is a single piece drawn
        // with the fill, so without a fill nothing is queued even though a stroke is given.
        m_device->cmdDraw2DFramedRect(m_commandBuffer, Rect<float>(100, 50, 60, 40), c.m_stretch, image, image,
                                      image, c.m_inner, c.m_inner, queuingTransform(100, 50, 1, 1),
                                      c.m_centre ? m_fill : nullptr, c.m_frame ? m_stroke : nullptr);
        const std::vector<DeviceDraw2DCommand*> list = records();
        ASSERT_EQ(c.m_pieces, list.size());
        EXPECT_EQ(uint32_t(c.m_pieces), m_commandBuffer->m_descriptorSetsCount);
        for (size_t i = 0; i < list.size(); ++i) {
            ASSERT_EQ(4u, list[i]->getID());
            VulkanDraw2DRectCommand* piece = static_cast<VulkanDraw2DRectCommand*>(list[i]);
            EXPECT_EQ(1, piece->m_hasTransform);
            EXPECT_TRUE(piece->m_bounds == Rect<float>(0, 0, 0, 0));
            // A piece is an ordinary rectangle record whose image sits in the fill slot, whether
            // it comes from the centre's attribute or the frame's. That is why the stroke is null
            // and one index per piece is enough, numbered in queue order.
            EXPECT_EQ(nullptr, piece->getStrokeAttribute(0));
            EXPECT_EQ(nullptr, piece->getUniformBuffer(0));
            EXPECT_NE(nullptr, piece->getFillAttribute(0));
            EXPECT_EQ(uint32_t(i), piece->m_fillDescriptorSetIndex);
        }
    }
}

TEST_F(VulkanDraw2DQueuingTest, FramedRectanglePiecesTileTheTarget)
{
    // A 30 x 30 image with a 10-unit frame on a 60 x 40 target at (100, 50):
    // the corners keep their size, the edges and the centre take up the
    // extra 30 x 10.
    const Rect<float> image(0, 0, 30, 30);
    const Rect<float> inner(10, 10, 10, 10);
    m_device->cmdDraw2DFramedRect(m_commandBuffer, Rect<float>(100, 50, 60, 40), 0, image, image, image, inner,
                                  inner, queuingTransform(100, 50, 1, 1), m_fill, m_stroke);
    // The centre is queued first, then the frame row by row, so the middle row has just two
    // entries. The widths are 10, 60 - 10 - 10 = 40 and 10; the heights are 10, 40 - 10 - 10 = 20
    // and 10.
    const Rect<float> expected[9] = {
        Rect<float>(110, 60, 40, 20),                                                       // centre
        Rect<float>(100, 50, 10, 10), Rect<float>(110, 50, 40, 10), Rect<float>(150, 50, 10, 10),  // top
        Rect<float>(100, 60, 10, 20), Rect<float>(150, 60, 10, 20),                               // middle
        Rect<float>(100, 80, 10, 10), Rect<float>(110, 80, 40, 10), Rect<float>(150, 80, 10, 10),  // bottom
    };
    const Rect<float> sources[9] = {
        inner,
        Rect<float>(0, 0, 10, 10), Rect<float>(10, 0, 10, 10), Rect<float>(20, 0, 10, 10),
        Rect<float>(0, 10, 10, 10), Rect<float>(20, 10, 10, 10),
        Rect<float>(0, 20, 10, 10), Rect<float>(10, 20, 10, 10), Rect<float>(20, 20, 10, 10),
    };
    const std::vector<DeviceDraw2DCommand*> list = records();
    ASSERT_EQ(9u, list.size());
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const VulkanDraw2DRectCommand* piece = static_cast<VulkanDraw2DRectCommand*>(list[i]);
        // The centre is drawn with the fill and the eight frame pieces with the stroke, although
        // both sit in the record's fill slot.
        EXPECT_EQ(i == 0 ? m_fill : m_stroke, piece->getFillAttribute(0));
        EXPECT_TRUE(piece->m_rect == sources[i]);
        const Rect<float> placed = queuingPlaced(piece);
        EXPECT_FLOAT_EQ(expected[i].x, placed.x);
        EXPECT_FLOAT_EQ(expected[i].y, placed.y);
        EXPECT_FLOAT_EQ(expected[i].width, placed.width);
        EXPECT_FLOAT_EQ(expected[i].height, placed.height);
    }

    // A target of the content's size draws every piece at its source size,
    // and a content inset moves the image out by the margins.
    m_commandBuffer->clearDrawCommands();
    // The content starts 5 units inside the image and is as large as the 20 x 20 target, so
    // nothing is scaled. To put the content at (40, 40) the image has to start at 40 - 5 = 35 on
    // both axes; the centre piece, for example, lands at 10 + 35 = 45.
    const Rect<float> content(5, 5, 20, 20);
    m_device->cmdDraw2DFramedRect(m_commandBuffer, Rect<float>(40, 40, 20, 20), 0, image, image, content, inner,
                                  inner, queuingTransform(40, 40, 1, 1), m_fill, m_stroke);
    const std::vector<DeviceDraw2DCommand*> same = records();
    ASSERT_EQ(9u, same.size());
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Rect<float> placed = queuingPlaced(static_cast<VulkanDraw2DRectCommand*>(same[i]));
        EXPECT_FLOAT_EQ(sources[i].x + 35.0f, placed.x);
        EXPECT_FLOAT_EQ(sources[i].y + 35.0f, placed.y);
        EXPECT_FLOAT_EQ(sources[i].width, placed.width);
        EXPECT_FLOAT_EQ(sources[i].height, placed.height);
    }

    // Stretched: the whole image over the target.
    m_commandBuffer->clearDrawCommands();
    // The 30 x 30 image is scaled by 60 / 30 = 2 across and 40 / 30 down. The stroke is passed too
    // but must not add a piece.
    m_device->cmdDraw2DFramedRect(m_commandBuffer, Rect<float>(100, 50, 60, 40), 1, image, image, image, inner,
                                  inner, queuingTransform(100, 50, 1, 1), m_fill, m_stroke);
    ASSERT_EQ(1u, records().size());
    const Rect<float> stretched = queuingPlaced(record<VulkanDraw2DRectCommand>(0));
    EXPECT_FLOAT_EQ(100.0f, stretched.x);
    EXPECT_FLOAT_EQ(50.0f, stretched.y);
    EXPECT_FLOAT_EQ(60.0f, stretched.width);
    EXPECT_FLOAT_EQ(40.0f, stretched.height);
    EXPECT_EQ(m_fill, record<VulkanDraw2DRectCommand>(0)->getFillAttribute(0));
}

TEST_F(VulkanDraw2DQueuingTest, FramedRectangleWithEmptySourceSidesStaysFinite)
{
    // An inner edge and a centre of zero size, and a stretched image of zero size.
    const Rect<float> image(0, 0, 30, 30);
    const Rect<float> empty(15, 15, 0, 0);
    // The empty inner rectangle leaves a middle column and row of zero size in the source, while
    // the target still has 60 - 30 = 30 by 40 - 30 = 10 to cover. A plain division of target by
    // source size would give infinity here.
    m_device->cmdDraw2DFramedRect(m_commandBuffer, Rect<float>(0, 0, 60, 40), 0, image, image, image, empty, empty,
                                  Matrix3x3<float>(), m_fill, m_stroke);
    m_device->cmdDraw2DFramedRect(m_commandBuffer, Rect<float>(0, 0, 60, 40), 1, Rect<float>(0, 0, 0, 0), image,
                                  image, empty, empty, Matrix3x3<float>(), m_fill, m_stroke);
    const std::vector<DeviceDraw2DCommand*> list = records();
    // The first call gives 9 pieces, since the top and bottom bands are still 15 high and pieces
    // of zero width are not dropped; the stretched call adds 1.
    ASSERT_EQ(10u, list.size());
    for (DeviceDraw2DCommand* command : list) {
        const float* m = static_cast<VulkanDraw2DRectCommand*>(command)->m_transform.v;
        // The whole matrix is checked because a scale that is not finite can also spoil the
        // translation worked out from it.
        for (int i = 0; i < 16; ++i) {
            EXPECT_TRUE(std::isfinite(m[i])) << "element " << i;
        }
    }
}

}  // namespace test_vulkan_draw_2d_queuing
