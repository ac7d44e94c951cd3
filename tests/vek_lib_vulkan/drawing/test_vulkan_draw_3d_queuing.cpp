// The 3D draw operations of a started device queue records on a Vulkan 3D
// command buffer: every refusal with its text, the two assertions, the
// fields of a vertex-buffer draw (shadow caster with its mask, or -2 for
// draws with buffers of their own or without bounds), the references it
// holds, and the pixel rectangles of depth clears.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/graphics_values/vek_vertex_attribute_info.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_graphics/buffers/vek_device_index_buffer.h"
#include "vek_graphics/buffers/vek_device_vertex_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_index_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_vertex_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_3d_commands.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"

namespace test_vulkan_draw_3d_queuing {

using namespace vek;

// Answers findClassGUID for the Vulkan 3D command buffer but is another class.
class Queuing3DLookAlike : public VulkanCommandBuffer3D {
public:
    // findClassGUID stays inherited and still finds the 3D class, so the refusal this class is
    // meant to meet has to come from comparing the exact class GUID.
    const GUID_t& getClassGUID() const override { return VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID; }
};

// Elements 12 to 14 hold the offset, and the other elements keep what the default constructor
// gives. With p_x = 5, a point at x = 0 moves to x = 5.
Matrix4x4<float> queuing3DTranslation(float p_x, float p_y, float p_z)
{
    Matrix4x4<float> m;
    m.v[12] = p_x;
    m.v[13] = p_y;
    m.v[14] = p_z;
    return m;
}

class VulkanDraw3DQueuingTest : public vek_test::VulkanDeviceTest {
protected:
    void SetUp() override
    {
        VulkanDeviceTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so it
        // has to be checked here before the device is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Two shadow views: the identity and one shifted by 5 along x.
        Draw3DEnvironment environment;
        Draw3DShadow shadow;
        environment.m_shadows.pushBack(shadow);
        // The view-projection moves the world by -5, so geometry around x = 5 lands in the middle
        // of the second view, while geometry around x = 0 falls outside it. Each of the two views
        // therefore sees a different place, which the shadow masks rely on.
        shadow.m_viewProjection = queuing3DTranslation(-5, 0, 0);
        environment.m_shadows.pushBack(shadow);
        environment.m_shadowResolution = 256;
        IDeviceCommandBuffer3D* made = m_device->beginCommandBuffer3D(nullptr, environment);
        ASSERT_NE(nullptr, made);
        // The concrete class is kept because the tests read m_vertexBufferDrawCount from it.
        // TearDown releases the command buffer through this pointer.
        m_commandBuffer = const_cast<VulkanCommandBuffer3D*>(vek_classObjectOf<VulkanCommandBuffer3D>(made));
        ASSERT_NE(nullptr, m_commandBuffer);

        VertexAttributesMap attributes;
        attributes.set(0, VertexAttributeInfo(0, VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_FLOAT, 3, 0, 12));
        std::vector<float> vertices(9, 0.5f);
        std::vector<uint32_t> indices = {0, 1, 2};
        // Sizes are passed in bytes: nine floats of 4 bytes give 36, which is three vertices of 12
        // bytes each. The three indices below give 12 bytes in the same way.
        m_vertexBuffer = m_device->createDeviceVertexBuffer(attributes, vertices.size() * 4, vertices.data());
        m_indexBuffer = m_device->createDeviceIndexBuffer(VEK_VARIABLE_UINT32, indices.size() * 4, indices.data());
        std::vector<uint8_t> storage(64, 1);
        m_storageBuffer = m_device->createDeviceStorageBuffer(storage.size(), storage.data());
        m_attribute = vek_createObject<IMaterialGraphicsAttribute>();
        ASSERT_NE(nullptr, m_vertexBuffer);
        ASSERT_NE(nullptr, m_indexBuffer);
        ASSERT_NE(nullptr, m_storageBuffer);
        ASSERT_NE(nullptr, m_attribute);
        // Borrowed from the device without taking a reference, so TearDown leaves it out of its
        // release list.
        m_uniformBuffer = m_device->m_defaultTransformUniformBuffer;
        m_uniformReferences = m_uniformBuffer->getReferenceCount();
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp skipped or stopped part-way, so members may
        // still be null here. Whatever was made is released before the base class tears down its
        // own part.
        for (IObject* object :
             std::vector<IObject*>{m_commandBuffer, m_vertexBuffer, m_indexBuffer, m_storageBuffer, m_attribute}) {
            if (object != nullptr) {
                object->release();
            }
        }
        VulkanDeviceTest::TearDown();
    }

    // Without an argument this lists the fixture's own command buffer. Only the pointers are
    // copied: the records still belong to the command buffer, so the list must not be used after
    // clearDrawCommands.
    std::vector<DeviceDraw3DCommand*> records(IDeviceCommandBuffer3D* p_commandBuffer = nullptr) const
    {
        std::vector<DeviceDraw3DCommand*> list;
        const DeviceDraw3DCommandList& commands =
            (p_commandBuffer != nullptr ? p_commandBuffer : m_commandBuffer)->getDrawCommands();
        for (auto it = commands.begin(); it != commands.end(); ++it) {
            list.push_back(*it);
        }
        return list;
    }

    // The log keeps growing during a test, so callers take the count before a call and expect
    // exactly one more after it.
    size_t countIn(const std::string& p_text) const { return m_x11->countInLog(p_text); }

    // Every reference count the queuing may change, in one list.
    std::vector<uint32_t> counts() const
    {
        // The order matters: vertex, index, storage, attribute, uniform. The draw test adds its
        // expected increments by position, from before[0] to before[4].
        return {m_vertexBuffer->getReferenceCount(), m_indexBuffer->getReferenceCount(),
                m_storageBuffer->getReferenceCount(), m_attribute->getReferenceCount(),
                m_uniformBuffer->getReferenceCount()};
    }

    VulkanCommandBuffer3D* m_commandBuffer = nullptr;
    IDeviceVertexBuffer* m_vertexBuffer = nullptr;
    IDeviceIndexBuffer* m_indexBuffer = nullptr;
    IDeviceStorageBuffer* m_storageBuffer = nullptr;
    IMaterialGraphicsAttribute* m_attribute = nullptr;
    IDeviceUniformBuffer* m_uniformBuffer = nullptr;
    uint32_t m_uniformReferences = 0;
};

TEST_F(VulkanDraw3DQueuingTest, EveryRefusalLogsItsTextAndQueuesNothing)
{
    // A 3D command buffer that is not the Vulkan class. It passes the null check and fails only at
    // the class check, so it also shows which checks run earlier.
    IDeviceCommandBuffer3D* foreign = vek_createObject<IDeviceCommandBuffer3D>();
    ASSERT_NE(nullptr, foreign);
    Queuing3DLookAlike* lookAlike = new Queuing3DLookAlike();
    VulkanGraphicsDevice* other = createDevice();
    ASSERT_NE(nullptr, other);
    // This buffer is given no device at all, and the refusal expected for it is the same as for a
    // buffer of a different device.
    IDeviceVertexBuffer* orphanVertex = new VulkanVertexBuffer();
    IDeviceIndexBuffer* otherIndex = new VulkanIndexBuffer();
    // The outermost device is what a buffer is given as its owner. The index buffer is of the
    // right Vulkan class, so only its device can cause the refusal.
    otherIndex->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(other->outermostDevice()));
    char foreignText[128];
    char lookAlikeText[128];
    snprintf(foreignText, sizeof(foreignText), "The argument commandBuffer:0x%p is not a Vulkan command buffer 3D",
             static_cast<void*>(foreign));
    // The cast to the interface comes first because the address of a base subobject can differ
    // from that of the whole object, and the expected text must contain the pointer that the call
    // receives.
    snprintf(lookAlikeText, sizeof(lookAlikeText), "The argument commandBuffer:0x%p is not a Vulkan command buffer 3D",
             static_cast<void*>(static_cast<IDeviceCommandBuffer3D*>(lookAlike)));
    struct Case {
        const char* m_name;
        bool_t m_initialized;
        bool_t m_rendering;
        IDeviceCommandBuffer3D* m_commandBuffer;
        IDeviceVertexBuffer* m_vertexBuffer;
        IDeviceIndexBuffer* m_indexBuffer;
        const char* m_text;
    };
    // The rows follow the order of the checks. Several also break a later rule, so the expected
    // text proves precedence: the row without a vertex buffer also lacks an index buffer and has a
    // foreign command buffer, yet only the vertex buffer is reported.
    const Case cases[] = {
        // Not started comes first, even inside a frame and with nothing given.
        {"not initialised", 0, 1, nullptr, nullptr, nullptr, "This graphics device has not been initialized yet"},
        {"inside a frame", 1, 1, m_commandBuffer, m_vertexBuffer, m_indexBuffer,
         "This operation cannot be performed during the rendering"},
        {"no command buffer", 1, 0, nullptr, nullptr, nullptr, "The argument commandBuffer is NULL"},
        {"no vertex buffer", 1, 0, foreign, nullptr, nullptr, "Device vertex buffer is NULL"},
        {"vertex buffer of no device", 1, 0, foreign, orphanVertex, nullptr,
         "Device vertex buffer has been created by a different graphics device"},
        // An index buffer is required.
        {"no index buffer", 1, 0, foreign, m_vertexBuffer, nullptr, "Index buffer is NULL"},
        {"index buffer of another device", 1, 0, foreign, m_vertexBuffer, otherIndex,
         "Device index buffer has been created by a different graphics device"},
        // The buffers are checked before the command buffer's class.
        {"another class", 1, 0, foreign, m_vertexBuffer, m_indexBuffer, foreignText},
        {"a look-alike", 1, 0, lookAlike, m_vertexBuffer, m_indexBuffer, lookAlikeText},
    };
    const Box<float> bounds(0, 0, 0.5f, 0.1f, 0.1f, 0.1f);
    const Matrix4x4<float> transform;
    // Every call below passes an attribute, a uniform buffer and a storage buffer, so a refusal
    // that kept a reference to one of them would show up in these counts.
    const std::vector<uint32_t> before = counts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // The two states are set directly on the device instead of starting a real frame. They are
        // put back right after the call, so the checks, the next row and the teardown find a
        // started device outside a frame.
        m_device->m_initialized = c.m_initialized;
        m_device->m_frameRenderingStarted = c.m_rendering;
        const size_t texts = countIn(c.m_text);
        const size_t calls = countIn("VulkanGraphicsDevice::cmdDraw3DVertexBuffer(");
        m_device->cmdDraw3DVertexBuffer(c.m_commandBuffer, c.m_vertexBuffer, c.m_indexBuffer, 0, 3, &transform,
                                        m_attribute, m_uniformBuffer, m_storageBuffer, &bounds);
        m_device->m_initialized = 1;
        m_device->m_frameRenderingStarted = 0;
        EXPECT_EQ(texts + 1, countIn(c.m_text)) << logText();
        // The log entry must also name the refused method, once per call.
        EXPECT_EQ(calls + 1, countIn("VulkanGraphicsDevice::cmdDraw3DVertexBuffer("));
        EXPECT_EQ(before, counts());
    }

    const struct {
        const char* m_name;
        bool_t m_initialized;
        bool_t m_rendering;
        const char* m_text;
    } clearCases[] = {
        {"not initialised", 0, 1, "This graphics device has not been initialized yet"},
        {"inside a frame", 1, 1, "This operation cannot be performed during the rendering"},
        {"no command buffer", 1, 0, "The argument commandBuffer is NULL"},
    };
    for (const auto& c : clearCases) {
        SCOPED_TRACE(std::string("clear ") + c.m_name);
        m_device->m_initialized = c.m_initialized;
        m_device->m_frameRenderingStarted = c.m_rendering;
        const size_t texts = countIn(c.m_text);
        const size_t calls = countIn("VulkanGraphicsDevice::cmdDraw3DClearDepthBuffer(");
        // Only the row inside a frame passes a real command buffer. The row that is not
        // initialised passes null and still expects the initialisation text, so that check comes
        // before the null check.
        m_device->cmdDraw3DClearDepthBuffer(c.m_initialized && c.m_rendering ? m_commandBuffer : nullptr,
                                            Rect<float>(-1, -1, 2, 2), 0.5f);
        m_device->m_initialized = 1;
        m_device->m_frameRenderingStarted = 0;
        EXPECT_EQ(texts + 1, countIn(c.m_text)) << logText();
        EXPECT_EQ(calls + 1, countIn("VulkanGraphicsDevice::cmdDraw3DClearDepthBuffer("));
    }

    // Refused calls must leave no record on any of the three command buffers, including the
    // look-alike, which does derive from the Vulkan class.
    EXPECT_EQ(0u, records().size());
    EXPECT_EQ(0u, records(foreign).size());
    EXPECT_EQ(0u, records(lookAlike).size());
    EXPECT_EQ(0u, m_commandBuffer->m_vertexBufferDrawCount);
    EXPECT_EQ(0u, lookAlike->m_vertexBufferDrawCount);
    foreign->release();
    lookAlike->release();
    orphanVertex->release();
    otherIndex->release();
    other->release();
}

TEST_F(VulkanDraw3DQueuingTest, BuffersOfAnotherClassEndTheProcess)
{
    struct Case {
        const char* m_assertion;
        bool m_vertex;
    };
    // Each row replaces one buffer by a plain one and keeps the other valid, so only the named
    // assertion can fire.
    const Case cases[] = {
        {"p_vertexBuffer->findClassGUID(VEK_VULKAN_VERTEX_BUFFER_CLASS_GUID)", true},
        {"p_indexBuffer->findClassGUID(VEK_VULKAN_INDEX_BUFFER_CLASS_GUID)", false},
    };
    IGraphicsDevice* device = dynamic_cast<IGraphicsDevice*>(m_device->outermostDevice());
    // In this style GoogleTest starts the test program again for each death test instead of only
    // forking, which suits a process that may have other threads. The child runs SetUp and this
    // test up to the statement under test.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_assertion);
        DeviceVertexBuffer* plainVertex = new DeviceVertexBuffer();
        DeviceIndexBuffer* plainIndex = new DeviceIndexBuffer();
        // With the same device as the fixture's buffers, the plain buffers pass the device check
        // that would otherwise refuse them with a log text, and the call gets as far as the class
        // assertion.
        plainVertex->setGraphicsDevice(device);
        plainIndex->setGraphicsDevice(device);
        IDeviceVertexBuffer* vertex = c.m_vertex ? static_cast<IDeviceVertexBuffer*>(plainVertex) : m_vertexBuffer;
        IDeviceIndexBuffer* index = c.m_vertex ? m_indexBuffer : static_cast<IDeviceIndexBuffer*>(plainIndex);
        std::string escaped;
        for (char ch : std::string(c.m_assertion)) {
            // The expected text is used as a regular expression, where bare parentheses would form
            // a group. Escaped, findClassGUID(X) becomes findClassGUID\(X\) and matches literally.
            if (ch == '(' || ch == ')') {
                escaped += '\\';
            }
            escaped += ch;
        }
        // GoogleTest matches only what the child writes to standard error, so dup2 first sends
        // standard output there too. The process must end with exit code 1, not by a signal.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                m_device->cmdDraw3DVertexBuffer(m_commandBuffer, vertex, index, 0, 3, nullptr, m_attribute, nullptr,
                                                nullptr, nullptr);
            },
            testing::ExitedWithCode(1), "assert\\(" + escaped + "\\)");
        // The child ends inside the call, so these releases run in the parent, which made its own
        // pair of buffers for this round.
        plainVertex->release();
        plainIndex->release();
    }
    EXPECT_EQ(0u, records().size());
}

TEST_F(VulkanDraw3DQueuingTest, VertexBufferDrawsAreCastersOnlyWithBoundsAndNoBuffersOfTheirOwn)
{
    const Matrix4x4<float> moved = queuing3DTranslation(5, 0, 0);
    // The last three values are sizes, so the box spans -0.25 to 0.25 in x and y and 0.25 to 0.75
    // in z, inside the first view. Moved by 5 it spans 4.75 to 5.25 in x, which the second view
    // shifts back to -0.25 to 0.25.
    const Box<float> inFirstView(-0.25f, -0.25f, 0.25f, 0.5f, 0.5f, 0.5f);
    const Box<float> inverted(0, 0, 0.5f, 1, -1, 1);
    struct Case {
        const char* m_name;
        const Matrix4x4<float>* m_transform;
        bool m_uniform;
        bool m_storage;
        const Box<float>* m_bounds;
        // Not simply whether bounds were passed: a draw with its own uniform or storage buffer
        // records 0 even when it gets a box. The box with a negative size still records 1, though
        // its mask is -2.
        bool_t m_hasBounds;
        // One bit per shadow view that sees the box: 1 is the first view and 2 the second.
        int32_t m_mask;
    };
    const Case cases[] = {
        {"caster in the first view", nullptr, false, false, &inFirstView, 1, 1},
        {"caster moved into the second view", &moved, false, false, &inFirstView, 1, 2},
        {"box with a negative size", nullptr, false, false, &inverted, 1, -2},
        {"no bounds", &moved, false, false, nullptr, 0, -2},
        {"own uniform buffer", nullptr, true, false, &inFirstView, 0, -2},
        {"own storage buffer", &moved, false, true, &inFirstView, 0, -2},
        {"both buffers, no bounds", nullptr, true, true, nullptr, 0, -2},
    };
    // The depth clears in the loop need an area: with an empty viewport they would not be queued,
    // and the expected two records per case would not be there.
    m_device->m_viewport = Rect<int>(0, 0, 160, 120);
    m_device->m_scissor = m_device->m_viewport;
    const std::vector<uint32_t> before = counts();
    uint32_t first = 0;
    for (const Case& c : cases) {
        // The range differs per case, so each record can be told from the others: the second draw
        // gets 10 and 13, the last 60 and 63. The index buffer holds only three indices, and
        // queuing is expected to record the values as given. The first draw alone has no
        // attribute.
        m_device->cmdDraw3DVertexBuffer(m_commandBuffer, m_vertexBuffer, m_indexBuffer, first, first + 3,
                                        c.m_transform, first == 0 ? nullptr : m_attribute,
                                        c.m_uniform ? m_uniformBuffer : nullptr,
                                        c.m_storage ? m_storageBuffer : nullptr, c.m_bounds);
        // A depth clear between draws is not counted as one.
        m_device->cmdDraw3DClearDepthBuffer(m_commandBuffer, Rect<float>(-1, -1, 2, 2), 1.0f);
        first += 10;
    }
    const std::vector<DeviceDraw3DCommand*> queued = records();
    // Seven cases with a draw and a clear each make 14 records, while the draw counter below
    // stands at 7.
    ASSERT_EQ(2 * (sizeof(cases) / sizeof(cases[0])), queued.size());
    EXPECT_EQ(sizeof(cases) / sizeof(cases[0]), m_commandBuffer->m_vertexBufferDrawCount);
    uint32_t uniformHolders = 0;
    uint32_t storageHolders = 0;
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.m_name);
        // ID 1 marks a vertex-buffer draw and ID 2 a depth clear. This is an ASSERT because the
        // static_cast below is only valid for a record of the right type.
        ASSERT_EQ(1u, queued[2 * i]->getID());
        EXPECT_EQ(2u, queued[2 * i + 1]->getID());
        const VulkanDraw3DVertexBufferCommand* draw = static_cast<VulkanDraw3DVertexBufferCommand*>(queued[2 * i]);
        EXPECT_EQ(c.m_hasBounds, draw->m_hasBounds);
        EXPECT_EQ(c.m_mask, draw->m_shadowMask);
        EXPECT_EQ(m_vertexBuffer, draw->m_vertexBuffer);
        EXPECT_EQ(m_indexBuffer, draw->m_indexBuffer);
        EXPECT_EQ(uint32_t(10 * i), draw->m_firstIndex);
        EXPECT_EQ(uint32_t(10 * i + 3), draw->m_indexCount);
        EXPECT_EQ(i == 0 ? nullptr : m_attribute, draw->getMaterialGraphicsAttribute(0));
        EXPECT_EQ(c.m_transform != nullptr, draw->m_hasTransform);
        // A draw without a transform must hold the default matrix, so the field has a defined
        // value even when m_hasTransform is false.
        EXPECT_TRUE(draw->m_transform == (c.m_transform != nullptr ? *c.m_transform : Matrix4x4<float>()));
        EXPECT_EQ(c.m_uniform ? m_uniformBuffer : nullptr, draw->getUniformBuffer(0));
        EXPECT_EQ(c.m_storage ? m_storageBuffer : nullptr, draw->m_storageBuffer);
        uniformHolders += c.m_uniform ? 1 : 0;
        storageHolders += c.m_storage ? 1 : 0;
    }
    // One reference per record on each buffer and attribute it holds.
    const uint32_t draws = uint32_t(sizeof(cases) / sizeof(cases[0]));
    // With seven draws the vertex and index buffers gain 7 references each, the attribute 6
    // because the first draw has none, and the storage and uniform buffers 2 each.
    EXPECT_EQ((std::vector<uint32_t>{before[0] + draws, before[1] + draws, before[2] + storageHolders,
                                     before[3] + draws - 1, before[4] + uniformHolders}),
              counts());
    // Clearing destroys what the records hold, so every count must return to its starting value.
    // The pointers in queued are not used after this.
    m_commandBuffer->clearDrawCommands();
    EXPECT_EQ(before, counts());
}

TEST_F(VulkanDraw3DQueuingTest, DepthClearRectanglesInFramePixels)
{
    const float huge = 1e30f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* m_name;
        Rect<int> m_viewport;
        Rect<int> m_scissor;
        // Position and size in viewport coordinates, where -1 to 1 spans the whole viewport.
        Rect<float> m_rect;
        // False when no whole pixel is left after conversion and clipping; m_expected is then not
        // looked at.
        bool m_queued;
        Rect<int> m_expected;
    };
    // A position p becomes viewport origin + (p + 1) / 2 * viewport size, and a size s becomes s /
    // 2 * viewport size. In the offset viewport, x = 0 gives 100 + 200 = 300 and width 1 gives
    // 200. A scissor ending at 350 cuts that width to 50. A height of 0.003 in 600 pixels is 0.9,
    // which truncates to 0, so nothing is queued.
    const Case cases[] = {
        {"whole viewport", {0, 0, 800, 600}, {0, 0, 800, 600}, {-1, -1, 2, 2}, true, {0, 0, 800, 600}},
        {"upper quarter of an offset viewport", {100, 50, 400, 300}, {0, 0, 1000, 1000}, {0, 0, 1, 1}, true,
         {300, 200, 200, 150}},
        {"clipped by the scissor", {100, 50, 400, 300}, {0, 0, 350, 250}, {0, 0, 1, 1}, true, {300, 200, 50, 50}},
        {"scissor inside the rectangle", {0, 0, 800, 600}, {10, 20, 30, 40}, {-1, -1, 2, 2}, true, {10, 20, 30, 40}},
        // -0.5 pixels truncates to 0, not to -1.
        {"truncated toward zero", {0, 0, 800, 600}, {-10, -10, 1000, 1000}, {-1.00125f, -1, 2, 2.0f}, true,
         {0, 0, 800, 600}},
        {"outside the scissor", {0, 0, 800, 600}, {0, 0, 100, 100}, {0, 0, 1, 1}, false, {}},
        {"touching the scissor's edge", {0, 0, 800, 600}, {0, 0, 400, 300}, {0, 0, 1, 1}, false, {}},
        {"no width", {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0, 0, 1}, false, {}},
        {"under a pixel high", {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0, 1, 0.003f}, false, {}},
        {"negative size", {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0, -1, 1}, false, {}},
        {"empty viewport", {0, 0, 0, 0}, {0, 0, 800, 600}, {-1, -1, 2, 2}, false, {}},
        // Out-of-range values are pinned, never overflow.
        {"huge size", {0, 0, 800, 600}, {0, 0, 800, 600}, {-1, -1, huge, huge}, true, {0, 0, 800, 600}},
        {"huge position", {0, 0, 800, 600}, {0, 0, 800, 600}, {-huge, -huge, 2, 2}, false, {}},
        {"not a number", {0, 0, 800, 600}, {0, 0, 800, 600}, {nan, -1, 2, nan}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Drops the record of the previous case, so the list holds either this case's single clear
        // or nothing.
        m_commandBuffer->clearDrawCommands();
        // The rectangle is worked out from the device's viewport and scissor when the clear is
        // queued, so both must be set before the call.
        m_device->m_viewport = c.m_viewport;
        m_device->m_scissor = c.m_scissor;
        m_device->cmdDraw3DClearDepthBuffer(m_commandBuffer, c.m_rect, 0.25f);
        const std::vector<DeviceDraw3DCommand*> queued = records();
        ASSERT_EQ(c.m_queued ? 1u : 0u, queued.size());
        if (c.m_queued) {
            ASSERT_EQ(2u, queued[0]->getID());
            const auto* clear = static_cast<VulkanDraw3DClearDepthBufferCommand*>(queued[0]);
            // Copied out: the rectangles are packed.
            const Rect<int> expected = c.m_expected;
            const Rect<int> got = clear->m_clearRect;
            // Comparing all four values as one list makes a failure print the whole rectangle.
            const std::vector<int> want = {expected.x, expected.y, expected.width, expected.height};
            EXPECT_EQ(want, (std::vector<int>{got.x, got.y, got.width, got.height}));
            // 0.25 is exact in binary floating point, so plain equality is enough.
            EXPECT_EQ(0.25f, clear->m_clearDepth);
        }
    }
    EXPECT_EQ(0u, m_commandBuffer->m_vertexBufferDrawCount);
}

}  // namespace test_vulkan_draw_3d_queuing
