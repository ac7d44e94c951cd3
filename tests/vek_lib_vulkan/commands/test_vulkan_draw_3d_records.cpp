// The Vulkan 3D draw records without a device: identity of the three kinds,
// their initial fields, the attribute accessors, and the references a
// vertex-buffer draw gives back when it goes, in field order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_w_material_graphics_attribute.h"
#include "vek_graphics/device/vek_test_graphics_started.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_index_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_vertex_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_3d_commands.h"

namespace test_vulkan_draw_3d_records {

using namespace vek;

// An object of class B that notes its name whenever it loses a reference.
template <class B>
class Noted3D : public B {
public:
    // B is made with its default constructor. The list is borrowed and must outlive the object.
    Noted3D(std::vector<std::string>* p_notes, const char* p_name) : m_notes(p_notes), m_name(p_name) {}
    void release() override
    {
        // Noted before the base call, which may end the object. That call names B, since a plain
        // release() would come back here.
        m_notes->push_back(m_name);
        B::release();
    }

    std::vector<std::string>* m_notes;
    std::string m_name;
};

// Differs from Noted3D in calling initObjectInterface() from its constructor, which the template
// doesn't do for its base.
class NotedMaterialAttribute : public WMaterialGraphicsAttribute {
public:
    NotedMaterialAttribute(std::vector<std::string>* p_notes, const char* p_name) : m_notes(p_notes), m_name(p_name)
    {
        initObjectInterface();
    }
    void release() override
    {
        m_notes->push_back(m_name);
        WMaterialGraphicsAttribute::release();
    }

    std::vector<std::string>* m_notes;
    std::string m_name;
};

class VulkanDraw3DRecordsTest : public ::testing::Test {
protected:
    vek_test::GraphicsStarted m_graphics;
    std::vector<std::string> m_notes;
};

TEST_F(VulkanDraw3DRecordsTest, EveryKindHasItsNameIdAndTheSharedGuid)
{
    // The position in the array is the expected ID: 0 for the plain record, 1 for the vertex
    // buffer draw and 2 for the depth clear. The names array has to keep the same order.
    VulkanDraw3DCommand* records[] = {new VulkanDraw3DCommand(), new VulkanDraw3DVertexBufferCommand(),
                                      new VulkanDraw3DClearDepthBufferCommand()};
    const char* const names[] = {"VulkanDraw3DCommand", "VulkanDraw3DVertexBufferCommand",
                                 "VulkanDraw3DClearDepthBufferCommand"};
    for (uint32_t kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(names[kind]);
        VulkanDraw3DCommand* record = records[kind];
        EXPECT_EQ(kind, record->getID());
        EXPECT_EQ(String(names[kind]), record->getClassName());
        // Built once, the same text on every call.
        EXPECT_EQ(&record->getClassName(), &record->getClassName());
        // The three kinds share one GUID, so getID() is what tells them apart. The 2D family's
        // GUID is refused, which keeps 2D and 3D records from being taken for each other.
        EXPECT_TRUE(record->getClassGUID() == VEK_VULKAN_DRAW_3D_COMMAND_CLASS_GUID);
        EXPECT_EQ(1, record->findClassGUID(VEK_VULKAN_DRAW_3D_COMMAND_CLASS_GUID));
        EXPECT_EQ(1, record->findClassGUID(VEK_DEVICE_DRAW_3D_COMMAND_CLASS_GUID));
        EXPECT_EQ(0, record->findClassGUID(VEK_VULKAN_DRAW_2D_COMMAND_CLASS_GUID));
        EXPECT_EQ(0, record->findClassGUID(VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID));
        EXPECT_EQ(0, record->m_hasTransform);
        EXPECT_TRUE(record->m_transform == Matrix4x4<float>());
        EXPECT_EQ(nullptr, record->getUniformBuffer(0));
        record->release();
    }
}

TEST_F(VulkanDraw3DRecordsTest, NewRecordsStartEmpty)
{
    VulkanDraw3DVertexBufferCommand* draw = new VulkanDraw3DVertexBufferCommand();
    EXPECT_EQ(nullptr, draw->getMaterialGraphicsAttribute(0));
    EXPECT_EQ(nullptr, draw->m_vertexBuffer);
    EXPECT_EQ(nullptr, draw->m_indexBuffer);
    EXPECT_EQ(nullptr, draw->m_storageBuffer);
    EXPECT_EQ(0u, draw->m_firstIndex);
    EXPECT_EQ(0u, draw->m_indexCount);
    // Not computed until a draw operation fills it: every shadow view.
    EXPECT_EQ(-2, draw->m_shadowMask);
    EXPECT_EQ(0, draw->m_hasBounds);
    draw->release();

    VulkanDraw3DClearDepthBufferCommand* clear = new VulkanDraw3DClearDepthBufferCommand();
    EXPECT_TRUE(clear->m_clearRect == Rect<int>(0, 0, 0, 0));
    // 1.0 is the far end of Vulkan's usual 0 to 1 depth range, while the rectangle starts empty.
    EXPECT_EQ(1.0f, clear->m_clearDepth);
    clear->release();
}

TEST_F(VulkanDraw3DRecordsTest, AttributeAccessorsCountReferences)
{
    NotedMaterialAttribute* first = new NotedMaterialAttribute(&m_notes, "first");
    NotedMaterialAttribute* second = new NotedMaterialAttribute(&m_notes, "second");
    VulkanDraw3DVertexBufferCommand* draw = new VulkanDraw3DVertexBufferCommand();
    // The count of first goes to 1 here, to 2 when the getter is asked for a counted reference
    // with 1, back to 1 after its release, and to 0 when second replaces it.
    draw->setMaterialGraphicsAttribute(first);
    EXPECT_EQ(1u, first->getReferenceCount());
    EXPECT_EQ(first, draw->getMaterialGraphicsAttribute(0));
    EXPECT_EQ(1u, first->getReferenceCount());
    EXPECT_EQ(first, draw->getMaterialGraphicsAttribute(1));
    EXPECT_EQ(2u, first->getReferenceCount());
    first->release();
    // Replacing gives the old one back; none is allowed.
    draw->setMaterialGraphicsAttribute(second);
    // The record has let go of first, which is still valid: an object at count 0 ends at its next
    // release, and the test makes that one at the end.
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(1u, second->getReferenceCount());
    draw->setMaterialGraphicsAttribute(nullptr);
    EXPECT_EQ(0u, second->getReferenceCount());
    EXPECT_EQ(nullptr, draw->getMaterialGraphicsAttribute(1));
    draw->release();
    first->release();
    second->release();
}

TEST_F(VulkanDraw3DRecordsTest, DestructionReleasesEveryReferenceInFieldOrder)
{
    NotedMaterialAttribute* attribute = new NotedMaterialAttribute(&m_notes, "attribute");
    auto* vertex = new Noted3D<VulkanVertexBuffer>(&m_notes, "vertex");
    auto* index = new Noted3D<VulkanIndexBuffer>(&m_notes, "index");
    auto* storage = new Noted3D<VulkanStorageBuffer>(&m_notes, "storage");
    auto* uniform = new Noted3D<VulkanUniformBuffer>(&m_notes, "uniform");

    VulkanDraw3DVertexBufferCommand* draw = new VulkanDraw3DVertexBufferCommand();
    // The setter counts for the record, as the attribute's does. The three buffers below are
    // written straight to their fields, so each needs its own addRef first.
    draw->setUniformBuffer(uniform);
    draw->setMaterialGraphicsAttribute(attribute);
    vertex->addRef();
    draw->m_vertexBuffer = vertex;
    index->addRef();
    draw->m_indexBuffer = index;
    storage->addRef();
    draw->m_storageBuffer = storage;
    m_notes.clear();
    draw->release();
    // The uniform buffer was set first but goes back last: it belongs to the base record, whose
    // destructor runs after that of the derived draw.
    EXPECT_EQ((std::vector<std::string>{"attribute", "vertex", "index", "storage", "uniform"}), m_notes);
    for (IObject* object : std::vector<IObject*>{attribute, vertex, index, storage, uniform}) {
        // Each object got exactly one release, from 1 to 0, and is still alive to be used again
        // below.
        EXPECT_EQ(0u, object->getReferenceCount());
    }

    // Only what is set is given back; a depth clear holds nothing of its own.
    VulkanDraw3DVertexBufferCommand* sparse = new VulkanDraw3DVertexBufferCommand();
    // The earlier draw has given vertex back, so it needs a new reference for this record.
    vertex->addRef();
    sparse->m_vertexBuffer = vertex;
    VulkanDraw3DClearDepthBufferCommand* clear = new VulkanDraw3DClearDepthBufferCommand();
    clear->setUniformBuffer(uniform);
    m_notes.clear();
    sparse->release();
    clear->release();
    // The empty fields of sparse leave no note, and the depth clear gives back the uniform buffer
    // that it holds through the common base.
    EXPECT_EQ((std::vector<std::string>{"vertex", "uniform"}), m_notes);

    for (IObject* object : std::vector<IObject*>{attribute, vertex, index, storage, uniform}) {
        // The counts are all 0 again and no record points to these five objects any more, so this
        // ends them.
        object->release();
    }
}

}  // namespace test_vulkan_draw_3d_records
