// The Vulkan buffer classes without a device: their identities, what an
// empty member answers, the index count by byte size, and what the release
// operations leave.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_index_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_vertex_buffer.h"
#include "vek_test_vulkan_buffers_setup.h"

namespace test_vulkan_buffer_classes {

using vek::IObject;

// Exercises the buffer classes on hand-made objects that have no device, so only bookkeeping is
// under test and nothing reaches a driver. Two tables drive the shared checks: identityCases makes
// objects on demand for the GUID test, and familyMembers wraps live objects in closures so that
// one loop can treat unrelated classes alike. Where a test needs a filled buffer, it writes the
// members directly, because a buffer without a device refuses to be sized. Each test declares its
// setup first, so the setup outlives the objects released in the body.
struct IdentityCase {
    const char* m_className;
    GUID_t m_classGUID;
    // A GUID the class answers through its base (none for VulkanBuffer).
    const GUID_t* m_baseGUID;
    // Makes a new object on each call; the caller has to release it. Listing the cases therefore
    // creates no objects.
    std::function<IObject*()> m_make;
};

// Returns a fresh list by value. A range-for over the call keeps that temporary alive until the
// loop ends, so references to its cases stay valid inside the body.
std::vector<IdentityCase> identityCases()
{
    // The cast to IObject* in each lambda gives them one return type, and does any pointer
    // adjustment while the concrete class is still known.
    return {
        {"VulkanBuffer", VEK_VULKAN_BUFFER_CLASS_GUID, nullptr,
         [] { return static_cast<IObject*>(new vek::VulkanBuffer(nullptr, 0, 0)); }},
        {"VulkanVertexBuffer", VEK_VULKAN_VERTEX_BUFFER_CLASS_GUID, &VEK_DEVICE_VERTEX_BUFFER_CLASS_GUID,
         [] { return static_cast<IObject*>(new vek::VulkanVertexBuffer()); }},
        {"VulkanIndexBuffer", VEK_VULKAN_INDEX_BUFFER_CLASS_GUID, &VEK_DEVICE_INDEX_BUFFER_CLASS_GUID,
         [] { return static_cast<IObject*>(new vek::VulkanIndexBuffer()); }},
        {"VulkanUniformBuffer", VEK_VULKAN_UNIFORM_BUFFER_CLASS_GUID, &VEK_DEVICE_UNIFORM_BUFFER_CLASS_GUID,
         [] { return static_cast<IObject*>(new vek::VulkanUniformBuffer()); }},
        {"VulkanStorageBuffer", VEK_VULKAN_STORAGE_BUFFER_CLASS_GUID, &VEK_DEVICE_STORAGE_BUFFER_CLASS_GUID,
         [] { return static_cast<IObject*>(new vek::VulkanStorageBuffer()); }},
        {"VulkanPathBuffer", VEK_VULKAN_PATH_BUFFER_CLASS_GUID, &VEK_DEVICE_PATH_BUFFER_CLASS_GUID,
         [] { return static_cast<IObject*>(new vek::VulkanPathBuffer()); }},
    };
}

TEST(VulkanBufferClasses, AnswerTheirOwnIdentityAndPassOtherGUIDsOn)
{
    vek_test::VulkanBuffersSetup setup;
    for (const IdentityCase& c : identityCases()) {
        SCOPED_TRACE(c.m_className);
        IObject* object = c.m_make();
        EXPECT_STREQ(c.m_className, object->getClassName().getData());
        EXPECT_TRUE(object->getClassGUID() == c.m_classGUID);
        EXPECT_TRUE(object->findClassGUID(c.m_classGUID));
        // The answer for the class's own GUID must be the same address as the IObject pointer, not
        // merely some non-null pointer.
        EXPECT_EQ(object, object->queryInterface(c.m_classGUID));
        if (c.m_baseGUID != nullptr) {
            // The class must pass a GUID it does not own itself on to its base; an override that
            // stops at its own GUID would fail here.
            EXPECT_TRUE(object->findClassGUID(*c.m_baseGUID));
        }
        // No class answers for a sibling.
        for (const IdentityCase& other : identityCases()) {
            // The inner call builds a second list, so it is the GUID value that tells a class from
            // its siblings. Only the classes' own GUIDs are tried here, not those of their bases.
            if (&other.m_classGUID != &c.m_classGUID && !(other.m_classGUID == c.m_classGUID)) {
                EXPECT_FALSE(object->findClassGUID(other.m_classGUID)) << other.m_className;
            }
        }
        object->release();
    }
}

// The four operations the family members share, reached the same way.
struct FamilyView {
    const char* m_name;
    IObject* m_object;
    // Address of the object's own m_buffer member, so a read through it gives the current value
    // and not a copy from when the view was made. It dangles once the object is destroyed.
    vek::VulkanBuffer** m_buffer;
    // This closure and the ones below capture the raw object pointer and take no reference, so
    // none may be called after m_object has been released.
    std::function<bool_t(size_t, size_t, const void*)> m_upload;
    std::function<VkBuffer()> m_vkBuffer;
    std::function<VkDeviceMemory()> m_vkMemory;
    std::function<size_t()> m_size;
    std::function<void()> m_releaseBuffer;
};

// X needs an m_buffer member, the five methods called below and a conversion to IObject; no common
// base class is required. The initialisers follow the field order of FamilyView, so reordering the
// fields means reordering them too.
template <class X>
FamilyView familyView(const char* p_name, X* p_object)
{
    return {p_name,
            static_cast<IObject*>(p_object),
            &p_object->m_buffer,
            [p_object](size_t o, size_t s, const void* d) { return p_object->uploadData(o, s, d); },
            [p_object] { return p_object->getVkBuffer(); },
            [p_object] { return p_object->getVkDeviceMemory(); },
            [p_object] { return p_object->getBufferSize(); },
            [p_object] { p_object->releaseBuffer(); }};
}

// Creates four live objects at once, and the caller must release each through m_object. The path
// buffer is not among them: it holds two storage buffers instead of one m_buffer and has its own
// test below.
std::vector<FamilyView> familyMembers()
{
    return {familyView("vertex", new vek::VulkanVertexBuffer()), familyView("index", new vek::VulkanIndexBuffer()),
            familyView("uniform", new vek::VulkanUniformBuffer()),
            familyView("storage", new vek::VulkanStorageBuffer())};
}

TEST(VulkanBufferClasses, WithoutBufferAnswerNullHandlesSizeZeroAndRefuseUploads)
{
    vek_test::VulkanBuffersSetup setup;
    const unsigned char bytes[4] = {1, 2, 3, 4};
    for (FamilyView& member : familyMembers()) {
        SCOPED_TRACE(member.m_name);
        EXPECT_EQ(nullptr, *member.m_buffer);
        EXPECT_EQ(VK_NULL_HANDLE, member.m_vkBuffer());
        EXPECT_EQ(VK_NULL_HANDLE, member.m_vkMemory());
        EXPECT_EQ(0u, member.m_size());
        // Offset, size and source are all valid here, so the missing buffer is the one reason left
        // to refuse.
        EXPECT_FALSE(member.m_upload(0, sizeof(bytes), bytes));
        // Releasing nothing is harmless, and the object can still go.
        member.m_releaseBuffer();
        member.m_object->release();
    }
    // getIndexCount is not part of FamilyView, so the empty index buffer is asked separately.
    vek::VulkanIndexBuffer* index = new vek::VulkanIndexBuffer();
    EXPECT_EQ(0u, index->getIndexCount());
    index->release();
}

// Fixes the arithmetic of getIndexCount: the byte size is cut to 32 bits first and then divided by
// four, rounding down. The index type does not enter into it, as the two cases of 24 bytes show:
// both give 6.
TEST(VulkanBufferClasses, IndexCountIsTheLowWordOfTheByteSizeOverFour)
{
    vek_test::VulkanBuffersSetup setup;
    struct Case {
        uint64_t m_bytes;
        vek::VariableTypeEnum m_type;
        uint32_t m_count;
    };
    // 26 / 4 rounds down to 6 and 3 / 4 to 0. The last case shows the order of the steps: 2^32 + 8
    // has the low word 8, which gives 2, while dividing first would give 2^30 + 2.
    const std::vector<Case> cases = {
        {24, vek::VEK_VARIABLE_UINT32, 6}, {24, vek::VEK_VARIABLE_UINT16, 6},
        {26, vek::VEK_VARIABLE_UINT32, 6}, {3, vek::VEK_VARIABLE_UINT32, 0},
        {4, vek::VEK_VARIABLE_UINT8, 1},   {(1ull << 32) + 8, vek::VEK_VARIABLE_UINT32, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_bytes);
        vek::VulkanIndexBuffer* index = new vek::VulkanIndexBuffer();
        index->setIndexType(c.m_type);
        index->m_buffer = new vek::VulkanBuffer(nullptr, VK_BUFFER_USAGE_INDEX_BUFFER_BIT, 0);
        // The size is set by hand because resize fails without a device. This also allows a size
        // above 4 GiB with no memory behind it.
        index->m_buffer->m_size = c.m_bytes;
        EXPECT_EQ(c.m_count, index->getIndexCount());
        index->release();
    }
}

TEST(VulkanBufferClasses, ReleaseBufferEmptiesTheBufferAndTheUpdateStamp)
{
    vek_test::VulkanBuffersSetup setup;
    vek::VulkanVertexBuffer* vertex = new vek::VulkanVertexBuffer();
    vertex->m_buffer = new vek::VulkanBuffer(nullptr, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT,
                                             VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    vertex->m_buffer->m_size = 64;
    // A non-zero stamp, so that the reset by releaseBuffer can be seen.
    vertex->m_updateStamp = 7;
    EXPECT_EQ(64u, vertex->getBufferSize());
    vertex->releaseBuffer();
    EXPECT_EQ(0u, vertex->getBufferSize());
    EXPECT_EQ(0u, vertex->m_updateStamp);
    // The VulkanBuffer object stays, emptied.
    ASSERT_NE(nullptr, vertex->m_buffer);
    // Usage and memory flags go back to 0 along with the size, the same state that destroyBuffer
    // leaves in the staging tests.
    EXPECT_EQ(0u, vertex->m_buffer->m_usage);
    EXPECT_EQ(0u, vertex->m_buffer->m_memoryProperties);
    vertex->release();

    // This index buffer has never had a VulkanBuffer. The stamp must be cleared all the same, so
    // the reset may not depend on m_buffer being set.
    vek::VulkanIndexBuffer* index = new vek::VulkanIndexBuffer();
    index->m_updateStamp = 3;
    index->releaseBuffer();
    EXPECT_EQ(0u, index->m_updateStamp);
    index->release();
}

TEST(VulkanBufferClasses, BufferWithoutDeviceRefusesEverything)
{
    vek_test::VulkanBuffersSetup setup;
    vek::VulkanBuffer* buffer = new vek::VulkanBuffer(nullptr, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT,
                                                      VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    EXPECT_EQ(VK_NULL_HANDLE, buffer->m_buffer);
    EXPECT_EQ(VK_NULL_HANDLE, buffer->m_memory);
    EXPECT_EQ(0u, buffer->m_size);
    // The constructor keeps the flags even without a device; only the handles and the size start
    // out empty.
    EXPECT_EQ(uint32_t(VK_BUFFER_USAGE_STORAGE_BUFFER_BIT), buffer->m_usage);
    EXPECT_EQ(uint32_t(VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT), buffer->m_memoryProperties);
    const unsigned char bytes[8] = {};
    EXPECT_FALSE(buffer->resize(64));
    EXPECT_FALSE(buffer->writeWithStagingBuffer(0, sizeof(bytes), bytes));
    // A write of no bytes from a null source is refused as well, so an empty request does not
    // count as success here.
    EXPECT_FALSE(buffer->writeWithStagingBuffer(0, 0, nullptr));
    EXPECT_EQ(0u, buffer->m_size);
    buffer->release();
    // Counted after the release, so neither the refusals nor the destruction may log a line of the
    // module.
    EXPECT_EQ(0u, setup.countInLog(" lib_vulkan ")) << setup.logText();
}

// Counts its own destruction.
int g_storageBuffersDestroyed = 0;

// Makes the destruction visible from outside: the base destructor is virtual, so the counter rises
// however the object is deleted.
class CountedStorageBuffer : public vek::VulkanStorageBuffer {
public:
    ~CountedStorageBuffer() override { ++g_storageBuffersDestroyed; }
};

TEST(VulkanBufferClasses, PathBufferReleasesItsStorageBuffersAndPathData)
{
    vek_test::VulkanBuffersSetup setup;
    // The counter is a global and would keep its value if the test ran again in the same process.
    g_storageBuffersDestroyed = 0;
    vek::VulkanPathBuffer* path = new vek::VulkanPathBuffer();
    EXPECT_EQ(nullptr, path->m_contoursStorageBuffer);
    EXPECT_EQ(nullptr, path->m_segmentsStorageBuffer);
    // The path buffer takes over both objects; the test keeps no pointer and does not release them
    // itself.
    path->m_contoursStorageBuffer = new CountedStorageBuffer();
    path->m_segmentsStorageBuffer = new CountedStorageBuffer();
    path->m_pathData.contours.pushBack(vek::GPUPathContour());
    path->m_pathData.segments.pushBack(vek::GPUPathSegment());
    // Any non-zero value would do; it lets the reset to 0 be seen below.
    path->m_pathData.shapeType = 12;

    path->releaseBuffers();
    // Null pointers alone would not reveal a leak. The count of 2 shows that both objects were
    // really destroyed.
    EXPECT_EQ(2, g_storageBuffersDestroyed);
    EXPECT_EQ(nullptr, path->m_contoursStorageBuffer);
    EXPECT_EQ(nullptr, path->m_segmentsStorageBuffer);
    EXPECT_TRUE(path->m_pathData.contours.isEmpty());
    EXPECT_TRUE(path->m_pathData.segments.isEmpty());
    EXPECT_EQ(0u, path->m_pathData.shapeType);
    // Releasing again finds nothing to release.
    path->releaseBuffers();
    EXPECT_EQ(2, g_storageBuffersDestroyed);
    path->release();

    // Destroyed before its first update: nothing but its empty path data.
    vek::VulkanPathBuffer* fresh = new vek::VulkanPathBuffer();
    fresh->release();
    // Still 2 after both path buffers are gone, so neither release destroyed a storage buffer a
    // second time.
    EXPECT_EQ(2, g_storageBuffersDestroyed);
}

}  // namespace test_vulkan_buffer_classes
