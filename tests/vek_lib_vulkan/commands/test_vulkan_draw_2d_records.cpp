// The Vulkan 2D draw records and the 2D command buffer without a device:
// identity of every record kind, the 4x4 lift of 2D transforms, initial
// fields, the references records hold and the order in which they give them
// back, and what a command buffer releases when it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_w_drawing_attribute.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_graphics/device/vek_test_graphics_started.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_commands.h"

namespace test_vulkan_draw_2d_records {

using namespace vek;

// A drawing attribute that notes its name whenever it loses a reference.
class NotedAttribute : public WDrawingAttribute {
public:
    // The list is borrowed and must outlive the attribute, which writes to it on each release, the
    // last one included.
    NotedAttribute(std::vector<std::string>* p_notes, const char* p_name) : m_notes(p_notes), m_name(p_name)
    {
        initObjectInterface();
    }
    void release() override
    {
        // The note is taken before the base call, because that call may end the object and m_name
        // with it.
        m_notes->push_back(m_name);
        WDrawingAttribute::release();
    }

    std::vector<std::string>* m_notes;
    std::string m_name;
};

// Notes a fixed word, since a test here needs one path buffer at a time.
class NotedPathBuffer : public VulkanPathBuffer {
public:
    explicit NotedPathBuffer(std::vector<std::string>* p_notes) : m_notes(p_notes) {}
    void release() override
    {
        m_notes->push_back("path");
        VulkanPathBuffer::release();
    }

    std::vector<std::string>* m_notes;
};

// GoogleTest builds a new fixture for each test, so m_notes starts empty every time. Objects that
// write to it have to be released inside the test body, before the fixture and its list go.
class VulkanDraw2DRecordsTest : public ::testing::Test {
protected:
    vek_test::GraphicsStarted m_graphics;
    std::vector<std::string> m_notes;
};

TEST_F(VulkanDraw2DRecordsTest, EveryKindHasItsNameIdAndTheSharedGuid)
{
    // The position in this array is the expected getID() value, from 0 for the plain record to 5
    // for the path buffer record, and names runs in the same order. A new kind must be added at
    // its ID in both arrays, and the loop bound of 6 raised with them.
    VulkanDraw2DCommand* records[] = {new VulkanDraw2DCommand(), new VulkanDraw2DSetClipRectCommand(),
                                      new VulkanDraw2DRestoreClipRectCommand(), new VulkanDraw2DLineCommand(),
                                      new VulkanDraw2DRectCommand(), new VulkanDraw2DPathBufferCommand()};
    const char* const names[] = {"VulkanDraw2DCommand", "VulkanDraw2DSetClipRectCommand",
                                 "VulkanDraw2DRestoreClipRectCommand", "VulkanDraw2DLineCommand",
                                 "VulkanDraw2DRectCommand", "VulkanDraw2DPathBufferCommand"};
    for (uint32_t kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(names[kind]);
        VulkanDraw2DCommand* record = records[kind];
        EXPECT_EQ(kind, record->getID());
        EXPECT_EQ(String(names[kind]), record->getClassName());
        // Built once, the same text on every call.
        EXPECT_EQ(&record->getClassName(), &record->getClassName());
        // All six kinds answer with one class GUID, so a GUID tells that a record is one of these,
        // and getID() tells which.
        EXPECT_TRUE(record->getClassGUID() == VEK_VULKAN_DRAW_2D_COMMAND_CLASS_GUID);
        EXPECT_EQ(1, record->findClassGUID(VEK_VULKAN_DRAW_2D_COMMAND_CLASS_GUID));
        EXPECT_EQ(1, record->findClassGUID(VEK_DEVICE_DRAW_2D_COMMAND_CLASS_GUID));
        // The text record has a GUID of its own and is not found through this family, so a lookup
        // has to ask for it separately.
        EXPECT_EQ(0, record->findClassGUID(VEK_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID));
        EXPECT_EQ(0, record->findClassGUID(VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID));
        EXPECT_EQ(0, record->m_hasTransform);
        EXPECT_TRUE(record->m_transform == Matrix4x4<float>());
        EXPECT_EQ(nullptr, record->getUniformBuffer(0));
        // A new object starts at a reference count of 0, and the release made at 0 ends it, so one
        // release is enough for a record nobody else holds.
        record->release();
    }
}

TEST_F(VulkanDraw2DRecordsTest, LiftKeepsTheAffinePartAndDropsTheLastRow)
{
    Matrix3x3<float> transform;
    for (int i = 0; i < 9; ++i) {
        transform.v[i] = float(i + 1);
    }
    // Four values in a row form one column. The 2D columns (1, 2), (4, 5) and (7, 8) land at
    // elements 0, 4 and 12, the third elements 3, 6 and 9 are dropped, and z gets an identity
    // column with its 1 at element 10.
    const float expected[16] = {1, 2, 0, 0, 4, 5, 0, 0, 0, 0, 1, 0, 7, 8, 0, 1};
    const Matrix4x4<float> lifted = vek_vulkanLiftTransform2D(transform);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(expected[i], lifted.v[i]) << "element " << i;
    }
    // A point goes where the 2D transform takes it.
    Matrix3x3<float> placement;
    placement.translate(Vector2<float>(10.0f, -4.0f));
    placement.scale(Vector2<float>(2.0f, 3.0f));
    const Matrix4x4<float> m = vek_vulkanLiftTransform2D(placement);
    // The expected point comes from the 2D matrix itself, so the check holds whichever way
    // translate and scale combine.
    const Vector2<float> p = placement * Vector2<float>(5.0f, 7.0f);
    // The 4x4 product is written out for the point (5, 7, 0, 1): z is 0, so elements 8 and 9 drop
    // out, and w is 1, so the translation in 12 and 13 is added whole.
    EXPECT_FLOAT_EQ(p.x, m.v[0] * 5.0f + m.v[4] * 7.0f + m.v[12]);
    EXPECT_FLOAT_EQ(p.y, m.v[1] * 5.0f + m.v[5] * 7.0f + m.v[13]);
}

TEST_F(VulkanDraw2DRecordsTest, NewRecordsStartEmpty)
{
    VulkanDraw2DLineCommand* line = new VulkanDraw2DLineCommand();
    EXPECT_EQ(nullptr, line->getStrokeAttribute(0));
    EXPECT_TRUE(line->m_bounds == Rect<float>(0, 0, 0, 0));
    EXPECT_EQ(0.0f, line->m_start.x);
    EXPECT_EQ(0.0f, line->m_end.y);
    EXPECT_EQ(0.0, line->m_width);
    EXPECT_EQ(0, line->m_lineFlag);
    EXPECT_EQ(0u, line->m_textureWidth + line->m_textureHeight + line->m_descriptorSetIndex);
    line->release();

    VulkanDraw2DRectCommand* rect = new VulkanDraw2DRectCommand();
    EXPECT_EQ(nullptr, rect->getFillAttribute(0));
    EXPECT_EQ(nullptr, rect->getStrokeAttribute(0));
    EXPECT_TRUE(rect->m_rect == Rect<float>(0, 0, 0, 0));
    EXPECT_EQ(0u, rect->m_fillTextureWidth + rect->m_fillTextureHeight + rect->m_strokeTextureWidth +
                      rect->m_strokeTextureHeight + rect->m_fillDescriptorSetIndex + rect->m_strokeDescriptorSetIndex);
    rect->release();

    VulkanDraw2DPathBufferCommand* path = new VulkanDraw2DPathBufferCommand();
    EXPECT_EQ(nullptr, path->m_pathBuffer);
    EXPECT_TRUE(path->m_bounds == Rect<float>(0, 0, 0, 0));
    EXPECT_EQ(0u, path->m_fillDescriptorSetIndex + path->m_strokeDescriptorSetIndex);
    path->release();

    VulkanDraw2DSetClipRectCommand* clip = new VulkanDraw2DSetClipRectCommand();
    EXPECT_TRUE(clip->m_clipRect == Rect<float>(0, 0, 0, 0));
    EXPECT_EQ(0u, clip->m_descriptorSetIndex);
    clip->release();
}

TEST_F(VulkanDraw2DRecordsTest, AttributeAccessorsCountReferences)
{
    NotedAttribute* first = new NotedAttribute(&m_notes, "first");
    NotedAttribute* second = new NotedAttribute(&m_notes, "second");
    VulkanDraw2DRectCommand* rect = new VulkanDraw2DRectCommand();
    // The setter takes a reference for the record: the count goes from 0 to 1, and the test still
    // has to release the attribute itself at the end.
    rect->setFillAttribute(first);
    EXPECT_EQ(1u, first->getReferenceCount());
    EXPECT_EQ(first, rect->getFillAttribute(0));
    EXPECT_EQ(1u, first->getReferenceCount());
    // With 1 the getter adds a reference that the caller must give back, which first->release()
    // does below. With 0 it lends the pointer and leaves the count alone.
    EXPECT_EQ(first, rect->getFillAttribute(1));
    EXPECT_EQ(2u, first->getReferenceCount());
    first->release();
    // Replacing gives the old one back; none is allowed.
    rect->setFillAttribute(second);
    // Count 0 means that the record let go, not that the object is gone; first stays valid until
    // the test releases it.
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(1u, second->getReferenceCount());
    rect->setFillAttribute(nullptr);
    EXPECT_EQ(0u, second->getReferenceCount());
    EXPECT_EQ(nullptr, rect->getFillAttribute(1));
    rect->release();
    first->release();
    second->release();
}

TEST_F(VulkanDraw2DRecordsTest, DestructionReleasesInFieldOrder)
{
    NotedAttribute* fill = new NotedAttribute(&m_notes, "fill");
    NotedAttribute* stroke = new NotedAttribute(&m_notes, "stroke");

    VulkanDraw2DRectCommand* rect = new VulkanDraw2DRectCommand();
    rect->setFillAttribute(fill);
    rect->setStrokeAttribute(stroke);
    m_notes.clear();
    rect->release();
    EXPECT_EQ((std::vector<std::string>{"fill", "stroke"}), m_notes);

    // One attribute for both: released once per holder.
    VulkanDraw2DRectCommand* shared = new VulkanDraw2DRectCommand();
    shared->setFillAttribute(fill);
    shared->setStrokeAttribute(fill);
    // Each slot counts its own reference even when both hold the same attribute, so the record
    // owes two releases.
    EXPECT_EQ(2u, fill->getReferenceCount());
    m_notes.clear();
    shared->release();
    EXPECT_EQ((std::vector<std::string>{"fill", "fill"}), m_notes);
    EXPECT_EQ(0u, fill->getReferenceCount());

    NotedPathBuffer* pathBuffer = new NotedPathBuffer(&m_notes);
    VulkanDraw2DPathBufferCommand* path = new VulkanDraw2DPathBufferCommand();
    path->setFillAttribute(fill);
    path->setStrokeAttribute(stroke);
    path->setPathBuffer(pathBuffer);
    EXPECT_EQ(1u, pathBuffer->getReferenceCount());
    m_notes.clear();
    path->release();
    EXPECT_EQ((std::vector<std::string>{"fill", "stroke", "path"}), m_notes);
    EXPECT_EQ(0u, pathBuffer->getReferenceCount());

    VulkanDraw2DLineCommand* line = new VulkanDraw2DLineCommand();
    line->setStrokeAttribute(stroke);
    m_notes.clear();
    line->release();
    EXPECT_EQ((std::vector<std::string>{"stroke"}), m_notes);

    // Every record that held these is gone and their counts are back at 0, so these calls end
    // them.
    pathBuffer->release();
    fill->release();
    stroke->release();
}

TEST_F(VulkanDraw2DRecordsTest, CommandBufferIdentity)
{
    VulkanCommandBuffer2D* commandBuffer = new VulkanCommandBuffer2D();
    EXPECT_EQ(String("VulkanCommandBuffer2D"), commandBuffer->getClassName());
    EXPECT_TRUE(commandBuffer->getClassGUID() == VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID);
    EXPECT_EQ(1, commandBuffer->findClassGUID(VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID));
    EXPECT_EQ(1, commandBuffer->findClassGUID(VEK_DEVICE_COMMAND_BUFFER_2D_CLASS_GUID));
    EXPECT_EQ(0, commandBuffer->findClassGUID(VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID));
    EXPECT_EQ(static_cast<IObject*>(commandBuffer),
              commandBuffer->queryInterface(VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID));
    EXPECT_EQ(nullptr, commandBuffer->getGraphicsDevice(0));
    EXPECT_EQ(nullptr, commandBuffer->vulkanDevice());
    EXPECT_EQ(VK_NULL_HANDLE, commandBuffer->m_vkCommandBuffer);
    EXPECT_EQ(0u, commandBuffer->m_descriptorSetsCount);
    // Each call hands out the current count and then raises it by one: 0, then 1, which leaves
    // m_descriptorSetsCount at 2, the number of indices given out.
    EXPECT_EQ(0u, commandBuffer->takeDescriptorSetIndex());
    EXPECT_EQ(1u, commandBuffer->takeDescriptorSetIndex());
    EXPECT_EQ(2u, commandBuffer->m_descriptorSetsCount);
    commandBuffer->release();
}

TEST_F(VulkanDraw2DRecordsTest, CommandBufferReleasesItsRecordsAndEnvironmentWithoutDevice)
{
    NotedAttribute* stroke = new NotedAttribute(&m_notes, "stroke");
    VulkanCommandBuffer2D* commandBuffer = new VulkanCommandBuffer2D();
    VulkanDraw2DLineCommand* line = new VulkanDraw2DLineCommand();
    line->setStrokeAttribute(stroke);
    // The list takes over the record: the test makes no release for line, and the count of stroke
    // falling to 0 below shows that the command buffer ended it.
    commandBuffer->getMutableDrawCommands().pushBack(line);
    IUniformBuffer* environment = vek_createObject<IUniformBuffer>();
    ASSERT_NE(nullptr, environment);
    // The field is written directly, with no setter to count for it, so the reference that the
    // command buffer will give back is taken by hand.
    environment->addRef();
    commandBuffer->m_environmentUniformBuffer = environment;
    EXPECT_EQ(1u, stroke->getReferenceCount());

    commandBuffer->release();
    EXPECT_EQ(0u, stroke->getReferenceCount());
    // Exactly one release was made: without it the count would still be 1, and a second one would
    // already have ended the object.
    EXPECT_EQ(0u, environment->getReferenceCount());
    environment->release();
    stroke->release();
}

}  // namespace test_vulkan_draw_2d_records
