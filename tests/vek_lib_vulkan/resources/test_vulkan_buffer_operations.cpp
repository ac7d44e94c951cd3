// The device's buffer operations on a real device: creation filled and read
// back, sub-data updates with their ranges and update stamps, deletion, the
// refusals with their exact messages, and the class assertions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_text.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/graphics_values/vek_vertex_attribute_info.h"
#include "vek_graphics/buffers/vek_device_index_buffer.h"
#include "vek_graphics/buffers/vek_device_path_buffer.h"
#include "vek_graphics/buffers/vek_device_storage_buffer.h"
#include "vek_graphics/buffers/vek_device_uniform_buffer.h"
#include "vek_graphics/buffers/vek_device_vertex_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_index_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_vertex_buffer.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_call_hooks.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_readback.h"

namespace test_vulkan_buffer_operations {

using vek_test::bytePattern;

// Drives the device's buffer operations on a real Vulkan device and checks return values, log
// lines, update counter, reference counts and the bytes that reach memory. Creation and updates
// leave their copies pending in an upload command buffer, so contents() flushes before it reads,
// and tests that count submits install their call hooks after the buffers are made. Two tables,
// creationCases() and checkedCases(), hold one entry per operation and let a single test body run
// the same refusals over the buffer kinds. Tests that clear m_initialized to provoke a refusal set
// it again before going on, and objects a test obtains are released before the fixture is torn
// down.
class VulkanBufferOperations : public vek_test::VulkanDeviceTest {
protected:
    // The second device exists only if a test asked for it. It is released while the base fixture
    // is still whole, and the pointer is cleared so that nothing reaches it afterwards.
    void TearDown() override
    {
        if (m_otherDevice != nullptr) {
            m_otherDevice->release();
            m_otherDevice = nullptr;
        }
        vek_test::VulkanDeviceTest::TearDown();
    }

    // Lines the device logged from operation p_operation with p_message.
    size_t lines(const std::string& p_operation, const std::string& p_message) const
    {
        // The opening parenthesis ends the operation's name, so a line from an operation whose
        // name merely begins the same way is not matched.
        return vek_test::countLogTextLines(logText(), "vek::VulkanGraphicsDevice::" + p_operation + "(", p_message);
    }

    // What a device buffer holds, read with the test's own work.
    std::vector<uint8_t> contents(VkDeviceMemory p_memory, size_t p_size)
    {
        // Creation and updates only record their copies; without this flush the memory would be
        // read before the data has arrived.
        EXPECT_TRUE(m_device->flushPendingUploads());
        // Device-local memory need not be visible to the host. The failure recorded here does not
        // stop the test, but the empty result also differs from the bytes the caller expects.
        if (!vek_test::mappableBlock(m_device, p_memory)) {
            ADD_FAILURE() << "the buffer's memory cannot be mapped here";
            return {};
        }
        return vek_test::readBackMemory(m_device, p_memory, p_size);
    }

    // A second device, never started, for buffers of another device.
    vek::VulkanGraphicsDevice* otherDevice()
    {
        // Made on first use and then shared, so a loop over several cases needs just one extra
        // device. The fixture keeps ownership; callers must not release it.
        if (m_otherDevice == nullptr) {
            m_otherDevice = createDevice();
        }
        return m_otherDevice;
    }

    // One position attribute.
    const vek::VertexAttributesMap& positionAttributes()
    {
        // Filled on the first call and returned by reference, so it stays valid as long as the
        // fixture. The attribute is three floats, which gives the 12 bytes of the last argument.
        if (m_attributes.isEmpty()) {
            m_attributes.set(0, vek::VertexAttributeInfo(0, vek::VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION,
                                                         vek::VEK_VARIABLE_FLOAT, 3, 0, 12));
        }
        return m_attributes;
    }

    // Empty until positionAttributes() is first called.
    vek::VertexAttributesMap m_attributes;

    // Owned by the fixture: set by otherDevice(), released in TearDown().
    vek::VulkanGraphicsDevice* m_otherDevice = nullptr;
};

TEST_F(VulkanBufferOperations, CreatedBuffersHoldTheirDataAndState)
{
    // 96 bytes make 8 whole vertices of 12 bytes. Each buffer in this test gets a pattern with
    // another start value, so the contents of one could not pass for another's.
    const std::vector<uint8_t> vertices = bytePattern(96, 3);
    // Read before the first creation, so the checks below hold whatever the device counted while
    // starting.
    const uint64_t counter = m_device->m_updateCounter;
    vek::IDeviceVertexBuffer* vertex =
        m_device->createDeviceVertexBuffer(positionAttributes(), vertices.size(), (void*)vertices.data());
    ASSERT_NE(nullptr, vertex);
    ASSERT_TRUE(vertex->findClassGUID(VEK_VULKAN_VERTEX_BUFFER_CLASS_GUID));
    vek::VulkanVertexBuffer* vulkanVertex =
        const_cast<vek::VulkanVertexBuffer*>(vek::vek_classObjectOf<vek::VulkanVertexBuffer>(vertex));
    // A new object counts 0 references, since its creator's hold is not counted. That is why the
    // single release() at the end destroys it.
    EXPECT_EQ(0u, vertex->getReferenceCount());
    EXPECT_EQ(m_device->outermostDevice(), vertex->getGraphicsDevice(0));
    EXPECT_EQ(1u, vertex->getVertexAttributes().getSize());
    EXPECT_EQ(vertices.size(), vulkanVertex->getBufferSize());
    EXPECT_EQ(uint32_t(VK_BUFFER_USAGE_VERTEX_BUFFER_BIT), vulkanVertex->m_buffer->m_usage);
    EXPECT_EQ(uint32_t(VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT), vulkanVertex->m_buffer->m_memoryProperties);
    // Creating with data counts as one update: the device's counter goes up by one, and the new
    // value becomes the buffer's stamp.
    EXPECT_EQ(counter + 1, m_device->m_updateCounter);
    EXPECT_EQ(counter + 1, vulkanVertex->m_updateStamp);
    EXPECT_EQ(vertices, contents(vulkanVertex->getVkDeviceMemory(), vertices.size()));

    const std::vector<uint8_t> indices = bytePattern(24, 40);
    vek::IDeviceIndexBuffer* index =
        m_device->createDeviceIndexBuffer(vek::VEK_VARIABLE_UINT16, indices.size(), (void*)indices.data());
    ASSERT_NE(nullptr, index);
    vek::VulkanIndexBuffer* vulkanIndex =
        const_cast<vek::VulkanIndexBuffer*>(vek::vek_classObjectOf<vek::VulkanIndexBuffer>(index));
    EXPECT_EQ(vek::VEK_VARIABLE_UINT16, index->getIndexType());
    EXPECT_EQ(6u, index->getIndexCount());
    EXPECT_EQ(uint32_t(VK_BUFFER_USAGE_INDEX_BUFFER_BIT), vulkanIndex->m_buffer->m_usage);
    // This is the second stamped update since counter was read. The flush and read-back of the
    // vertex buffer in between did not raise the counter.
    EXPECT_EQ(counter + 2, vulkanIndex->m_updateStamp);
    EXPECT_EQ(indices, contents(vulkanIndex->getVkDeviceMemory(), indices.size()));

    const std::vector<uint8_t> storage = bytePattern(48, 200);
    // Read again here because the vertex and index buffers have moved the counter on by two.
    const uint64_t beforeStorage = m_device->m_updateCounter;
    vek::IDeviceStorageBuffer* stored = m_device->createDeviceStorageBuffer(storage.size(), (void*)storage.data());
    ASSERT_NE(nullptr, stored);
    vek::VulkanStorageBuffer* vulkanStorage =
        const_cast<vek::VulkanStorageBuffer*>(vek::vek_classObjectOf<vek::VulkanStorageBuffer>(stored));
    EXPECT_EQ(static_cast<vek::IObject*>(m_device), static_cast<vek::IObject*>(stored->getMutableGraphicsDevice(0)));
    EXPECT_EQ(uint32_t(VK_BUFFER_USAGE_STORAGE_BUFFER_BIT), vulkanStorage->m_buffer->m_usage);
    // Storage updates leave the counter alone.
    EXPECT_EQ(beforeStorage, m_device->m_updateCounter);
    EXPECT_EQ(storage, contents(vulkanStorage->getVkDeviceMemory(), storage.size()));

    vertex->release();
    index->release();
    stored->release();
}

// One way of creating a buffer, with the two messages its refusals log. The tests below loop over
// these, so a new buffer kind is covered by adding an entry.
struct CreationCase {
    // Serves both as the trace label and as the method name looked for in the log.
    const char* m_operation;
    const char* m_sizeMessage;
    // Logged when the size is accepted but the data cannot be written, as with a null source.
    const char* m_updateMessage;
    // Returns the common base type so that the three creation methods fit one signature; a null
    // result stays null through the cast.
    std::function<vek::IObject*(vek::VulkanGraphicsDevice*, size_t, void*)> m_create;
};

std::vector<CreationCase> creationCases()
{
    // The order is relied on: CreationResizeFailureIsReported pairs its own messages with these
    // entries by position.
    return {
        {"createDeviceVertexBuffer", "Vertex buffer size is 0. Unable to create vertex buffer",
         "Unable to update vertex buffer data",
         [](vek::VulkanGraphicsDevice* p_device, size_t p_size, void* p_data) {
             // An empty attribute map is enough, because these cases are about size, source data
             // and failures and never look at the layout.
             vek::VertexAttributesMap attributes;
             return static_cast<vek::IObject*>(p_device->createDeviceVertexBuffer(attributes, p_size, p_data));
         }},
        {"createDeviceIndexBuffer", "Index buffer size is 0. Unable to create index buffer",
         "Unable to update index buffer data",
         [](vek::VulkanGraphicsDevice* p_device, size_t p_size, void* p_data) {
             return static_cast<vek::IObject*>(
                 p_device->createDeviceIndexBuffer(vek::VEK_VARIABLE_UINT32, p_size, p_data));
         }},
        {"createDeviceStorageBuffer", "Storage buffer size is 0. Unable to create storage buffer",
         "Unable to update storage buffer data",
         [](vek::VulkanGraphicsDevice* p_device, size_t p_size, void* p_data) {
             return static_cast<vek::IObject*>(p_device->createDeviceStorageBuffer(p_size, p_data));
         }},
    };
}

TEST_F(VulkanBufferOperations, CreationRefusesEmptyAndDatalessBuffersAndLeavesNothing)
{
    // Taken before any creation: a refused buffer that stayed alive would keep its reference on
    // the device and show up as a higher count.
    const uint32_t references = m_device->getReferenceCount();
    const std::vector<uint8_t> bytes = bytePattern(16, 1);
    for (const CreationCase& c : creationCases()) {
        SCOPED_TRACE(c.m_operation);
        // The data pointer is valid here, so the size of 0 is the one reason left to refuse.
        EXPECT_EQ(nullptr, c.m_create(m_device, 0, (void*)bytes.data()));
        EXPECT_EQ(1u, lines(c.m_operation, c.m_sizeMessage)) << logText();
        // Now the size is fine and the source is null. The refusal comes later, when the buffer
        // already exists and is to be filled, so this call also tests the clean-up of a half-made
        // object.
        EXPECT_EQ(nullptr, c.m_create(m_device, 16, nullptr));
        EXPECT_EQ(1u, lines(c.m_operation, c.m_updateMessage)) << logText();
        // The partly made buffer is gone with its reference on the device.
        EXPECT_EQ(references, m_device->getReferenceCount());
        // Nothing may be left queued for a later release either; the refused creation has to be
        // undone by the time it returns.
        EXPECT_EQ(0u, m_device->m_pendingBufferReleases.getSize());
    }
}

TEST_F(VulkanBufferOperations, CreationBeforeTheStartIsRefused)
{
    const std::vector<uint8_t> bytes = bytePattern(16, 1);
    // The fixture's device is already started, so clearing the flag by hand stands for a device
    // that was not. Valid size and data leave the flag as the only ground for refusal.
    m_device->m_initialized = 0;
    for (const CreationCase& c : creationCases()) {
        SCOPED_TRACE(c.m_operation);
        EXPECT_EQ(nullptr, c.m_create(m_device, bytes.size(), (void*)bytes.data()));
        EXPECT_EQ(1u, lines(c.m_operation, "This graphics device has not been initialized yet")) << logText();
    }
    // Set again before teardown, so that the fixture ends with a device that counts as started.
    m_device->m_initialized = 1;
    // No upload command buffer was begun, which shows that the refusals came before any copy was
    // recorded.
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
}

// The object's destruction has its device delete it: pending copies into
// it run first and its block goes back to the pool.
TEST_F(VulkanBufferOperations, ReleasedBufferObjectsGiveTheirMemoryBack)
{
    const std::vector<uint8_t> bytes = bytePattern(40, 2);
    // The baseline without the buffer; the count must return to it after each release below.
    const uint32_t references = m_device->getReferenceCount();
    vek::IDeviceIndexBuffer* index =
        m_device->createDeviceIndexBuffer(vek::VEK_VARIABLE_UINT32, bytes.size(), (void*)bytes.data());
    ASSERT_NE(nullptr, index);
    // Fetched while the object lives, since release() destroys it; the handle is kept only to be
    // compared.
    const VkDeviceMemory memory =
        vek::vek_classObjectOf<vek::VulkanIndexBuffer>(index)->getVkDeviceMemory();
    // The buffer object and its VulkanBuffer each hold the device once.
    EXPECT_EQ(references + 2, m_device->getReferenceCount());
    // Installed after the creation, so the one submit counted below belongs to the release, which
    // has to run the pending copy into the buffer first.
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    index->release();
    EXPECT_EQ(references, m_device->getReferenceCount());
    EXPECT_EQ(1, hooks.m_submits);
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    EXPECT_EQ(0u, m_device->m_pendingBufferReleases.getSize());
    // No block was freed, so the pool still holds it; the equal memory handle of the next buffer
    // confirms this.
    EXPECT_TRUE(hooks.m_freedBlocks.empty());
    // The next buffer of that size takes the same block.
    vek::IDeviceIndexBuffer* next =
        m_device->createDeviceIndexBuffer(vek::VEK_VARIABLE_UINT32, bytes.size(), (void*)bytes.data());
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(memory, vek::vek_classObjectOf<vek::VulkanIndexBuffer>(next)->getVkDeviceMemory());
    next->release();
    EXPECT_EQ(references, m_device->getReferenceCount());
}

TEST_F(VulkanBufferOperations, CreationResizeFailureIsReported)
{
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    // Makes the creation of the Vulkan buffer itself fail. Size and data are valid in the loop
    // below, so each operation gets past those checks and fails on resizing.
    hooks.m_failures["vkCreateBuffer"] = VK_ERROR_OUT_OF_DEVICE_MEMORY;
    const std::vector<uint8_t> bytes = bytePattern(16, 1);
    // In the order of creationCases(); the two lists have to be changed together.
    const char* messages[] = {"Unable to resize the vertex buffer", "Unable to resize the index buffer",
                              "Unable to resize the storage buffer"};
    size_t at = 0;
    for (const CreationCase& c : creationCases()) {
        SCOPED_TRACE(c.m_operation);
        EXPECT_EQ(nullptr, c.m_create(m_device, bytes.size(), (void*)bytes.data()));
        // EXPECT_EQ evaluates its arguments once, so the index moves one step per case even though
        // it is raised inside the macro.
        EXPECT_EQ(1u, lines(c.m_operation, messages[at++])) << logText();
    }
}

TEST_F(VulkanBufferOperations, SubDataUpdatesStayInRangeAndStampVertexAndIndexBuffers)
{
    // The 64 bytes are also written out in the range messages below, so a change of this size must
    // be made there too.
    const std::vector<uint8_t> initial = bytePattern(64, 0);
    vek::IDeviceVertexBuffer* vertex =
        m_device->createDeviceVertexBuffer(positionAttributes(), initial.size(), (void*)initial.data());
    vek::IDeviceIndexBuffer* index =
        m_device->createDeviceIndexBuffer(vek::VEK_VARIABLE_UINT32, initial.size(), (void*)initial.data());
    vek::IDeviceStorageBuffer* storage = m_device->createDeviceStorageBuffer(initial.size(), (void*)initial.data());
    ASSERT_NE(nullptr, vertex);
    ASSERT_NE(nullptr, index);
    ASSERT_NE(nullptr, storage);
    // One buffer kind as the loop sees it: how to update it, what its range refusal says, where
    // its bytes are and which stamp to watch.
    struct Member {
        const char* m_operation;
        // Both placeholders are strings because the numbers go through std::to_string first, which
        // avoids a format specifier that depends on the width of size_t.
        const char* m_rangeFormat;
        std::function<bool_t(size_t, size_t, void*)> m_update;
        // A function rather than a stored handle, so the memory is looked up at the moment of
        // reading.
        std::function<VkDeviceMemory()> m_memory;
        // Null for the storage buffer, whose updates are expected to leave the counter alone.
        uint64_t* m_stamp;
    };
    vek::VulkanVertexBuffer* vulkanVertex =
        const_cast<vek::VulkanVertexBuffer*>(vek::vek_classObjectOf<vek::VulkanVertexBuffer>(vertex));
    vek::VulkanIndexBuffer* vulkanIndex =
        const_cast<vek::VulkanIndexBuffer*>(vek::vek_classObjectOf<vek::VulkanIndexBuffer>(index));
    vek::VulkanStorageBuffer* vulkanStorage =
        const_cast<vek::VulkanStorageBuffer*>(vek::vek_classObjectOf<vek::VulkanStorageBuffer>(storage));
    // The lambdas capture the local pointers by reference, so the table must not outlive this test
    // body. The updates run through the device, as a caller would run them.
    const std::vector<Member> members = {
        {"updateDeviceVertexBufferSubData",
         "Vertex subdata range (offset:%s size:%s) is out of vertex buffer range (size:64). Unable to update vertex "
         "buffer data",
         [&](size_t o, size_t s, void* d) { return m_device->updateDeviceVertexBufferSubData(vertex, o, s, d); },
         [&] { return vulkanVertex->getVkDeviceMemory(); }, &vulkanVertex->m_updateStamp},
        {"updateDeviceIndexBufferSubData",
         "Index subdata range (offset:%s size:%s) is out of index buffer range (size:64). Unable to update index "
         "buffer data",
         [&](size_t o, size_t s, void* d) { return m_device->updateDeviceIndexBufferSubData(index, o, s, d); },
         [&] { return vulkanIndex->getVkDeviceMemory(); }, &vulkanIndex->m_updateStamp},
        {"updateDeviceStorageBufferSubData",
         "Storage subdata range (offset:%s size:%s) is out of storage buffer range (size:64). Unable to update "
         "storage buffer data",
         [&](size_t o, size_t s, void* d) { return m_device->updateDeviceStorageBufferSubData(storage, o, s, d); },
         [&] { return vulkanStorage->getVkDeviceMemory(); }, nullptr},
    };
    const std::vector<uint8_t> bytes = bytePattern(16, 150);
    for (const Member& m : members) {
        SCOPED_TRACE(m.m_operation);
        // Ending exactly at the end is accepted.
        uint64_t counter = m_device->m_updateCounter;
        // 48 + 16 = 64, exactly the buffer's size. A check that demanded an end below the size
        // would wrongly refuse this.
        EXPECT_TRUE(m.m_update(48, 16, (void*)bytes.data()));
        if (m.m_stamp != nullptr) {
            EXPECT_EQ(counter + 1, m_device->m_updateCounter);
            // The stamp is the counter's new value, so the two have to agree after the update.
            EXPECT_EQ(counter + 1, *m.m_stamp);
        } else {
            EXPECT_EQ(counter, m_device->m_updateCounter);
        }
        // Starts from the full initial pattern, so the comparison also proves that bytes 0 to 47
        // were left untouched.
        std::vector<uint8_t> expected = initial;
        std::copy(bytes.begin(), bytes.end(), expected.begin() + 48);
        EXPECT_EQ(expected, contents(m.m_memory(), 64));

        // Past the end, also where offset + size wraps around.
        struct Range {
            size_t m_offset;
            size_t m_size;
        };
        // 49 + 16 = 65 and 0 + 65 = 65 miss by one byte. SIZE_MAX + 16 and 16 + SIZE_MAX both wrap
        // to 15, which a plain test of the sum against 64 would accept, so the check has to avoid
        // that addition.
        for (const Range& r : {Range{49, 16}, Range{0, 65}, Range{SIZE_MAX, 16}, Range{16, SIZE_MAX}}) {
            counter = m_device->m_updateCounter;
            EXPECT_FALSE(m.m_update(r.m_offset, r.m_size, (void*)bytes.data()));
            char message[256];
            // The full text is compared with both numbers in it. With two 20-digit values the
            // longest message still fits well within the 256 characters.
            snprintf(message, sizeof(message), m.m_rangeFormat, std::to_string(r.m_offset).c_str(),
                     std::to_string(r.m_size).c_str());
            EXPECT_EQ(1u, lines(m.m_operation, message)) << logText();
            // A refused update must not raise the counter, or a buffer would look changed when it
            // is not.
            EXPECT_EQ(counter, m_device->m_updateCounter);
        }
        // A null source fails in the write, without a message of its own.
        counter = m_device->m_updateCounter;
        // The whole log is kept and compared, so a line from any source would be noticed, not just
        // one from this operation.
        const std::string before = logText();
        EXPECT_FALSE(m.m_update(0, 16, nullptr));
        EXPECT_EQ(before, logText());
        EXPECT_EQ(counter, m_device->m_updateCounter);
    }
    // Each buffer was made without a counted reference, so one release apiece destroys them.
    vertex->release();
    index->release();
    storage->release();
}

// One ownership-checked operation: its call and its three refusals.
struct CheckedCase {
    // Also decides which checks run: names that begin with "delete" get an additional call that
    // must succeed.
    const char* m_operation;
    const char* m_notInitialized;
    const char* m_null;
    const char* m_otherDevice;
    // Takes the base type so that one signature serves the different buffer kinds. A null object
    // is passed on as a null buffer, which lets the same function test the null refusal.
    std::function<bool_t(vek::VulkanGraphicsDevice*, vek::IObject*)> m_call;
    // A Vulkan buffer of the kind, tied to p_device.
    std::function<vek::IObject*(vek::IObject* p_device)> m_make;
};

// Gets from the common base to a buffer or device interface. A null pointer gives null, and so
// does an object that does not implement X.
template <class X>
X* kindOf(vek::IObject* p_object)
{
    return dynamic_cast<X*>(p_object);
}

std::vector<CheckedCase> checkedCases()
{
    // The update lambdas capture this vector by value: they are called after this function has
    // returned, when the local is gone.
    const std::vector<uint8_t> bytes = bytePattern(16, 1);
    return {
        {"updateDeviceVertexBufferSubData",
         "This graphics device has not been initialized yet. Unable to update device vertex buffer",
         "Device vertex buffer is NULL. Unable to update",
         "Device vertex buffer has been created by a different graphics device. Unable to update",
         [bytes](vek::VulkanGraphicsDevice* d, vek::IObject* b) {
             // Offset 0 and size 0 suffice, because the refusals under test concern the device and
             // the buffer rather than the range.
             return d->updateDeviceVertexBufferSubData(kindOf<vek::IDeviceVertexBuffer>(b), 0, 0, (void*)bytes.data());
         },
         [](vek::IObject* d) {
             // Made with new instead of through the device, so it has an owner but no contents.
             // Ownership can then be tested without uploads, and even for a device that was never
             // started.
             vek::VulkanVertexBuffer* b = new vek::VulkanVertexBuffer();
             b->setGraphicsDevice(d);
             return static_cast<vek::IObject*>(b);
         }},
        {"deleteDeviceVertexBuffer",
         "This graphics device has not been initialized yet. Unable to delete device vertex buffer",
         "Device vertex buffer is NULL. Unable to delete",
         "Device vertex buffer has been created by a different graphics device. Unable to delete",
         [](vek::VulkanGraphicsDevice* d, vek::IObject* b) {
             return d->deleteDeviceVertexBuffer(kindOf<vek::IDeviceVertexBuffer>(b));
         },
         [](vek::IObject* d) {
             vek::VulkanVertexBuffer* b = new vek::VulkanVertexBuffer();
             b->setGraphicsDevice(d);
             return static_cast<vek::IObject*>(b);
         }},
        {"updateDeviceIndexBufferSubData",
         "This graphics device has not been initialized yet. Unable to update device index buffer",
         "Device index buffer is NULL. Unable to update",
         "Device index buffer has been created by a different graphics device. Unable to update",
         [bytes](vek::VulkanGraphicsDevice* d, vek::IObject* b) {
             return d->updateDeviceIndexBufferSubData(kindOf<vek::IDeviceIndexBuffer>(b), 0, 0, (void*)bytes.data());
         },
         [](vek::IObject* d) {
             vek::VulkanIndexBuffer* b = new vek::VulkanIndexBuffer();
             b->setGraphicsDevice(d);
             return static_cast<vek::IObject*>(b);
         }},
        {"deleteDeviceIndexBuffer",
         "This graphics device has not been initialized yet. Unable to delete device index buffer",
         "Device index buffer is NULL. Unable to delete",
         "Device index buffer has been created by a different graphics device. Unable to delete",
         [](vek::VulkanGraphicsDevice* d, vek::IObject* b) {
             return d->deleteDeviceIndexBuffer(kindOf<vek::IDeviceIndexBuffer>(b));
         },
         [](vek::IObject* d) {
             vek::VulkanIndexBuffer* b = new vek::VulkanIndexBuffer();
             b->setGraphicsDevice(d);
             return static_cast<vek::IObject*>(b);
         }},
        {"deleteDeviceUniformBuffer",
         "This graphics device has not been initialized yet. Unable to delete device uniform buffer",
         "Device uniform buffer is NULL. Unable to delete",
         "Device uniform buffer has been created by a different graphics device. Unable to delete",
         [](vek::VulkanGraphicsDevice* d, vek::IObject* b) {
             // For uniform buffers the table has the deletion alone, without a sub-data update.
             return d->deleteDeviceUniformBuffer(kindOf<vek::IDeviceUniformBuffer>(b));
         },
         [](vek::IObject* d) {
             vek::VulkanUniformBuffer* b = new vek::VulkanUniformBuffer();
             b->setGraphicsDevice(d);
             return static_cast<vek::IObject*>(b);
         }},
        {"updateDeviceStorageBufferSubData",
         "This graphics device has not been initialized yet. Unable to update device storage buffer",
         "Device storage buffer is NULL. Unable to update",
         "Device storage buffer has been created by a different graphics device. Unable to update",
         [bytes](vek::VulkanGraphicsDevice* d, vek::IObject* b) {
             return d->updateDeviceStorageBufferSubData(kindOf<vek::IDeviceStorageBuffer>(b), 0, 0,
                                                        (void*)bytes.data());
         },
         [](vek::IObject* d) {
             vek::VulkanStorageBuffer* b = new vek::VulkanStorageBuffer();
             // The storage buffer's setter takes a graphics device rather than the base object
             // type, hence the cast that the vertex, index and uniform entries do without.
             b->setGraphicsDevice(kindOf<vek::IGraphicsDevice>(d));
             return static_cast<vek::IObject*>(b);
         }},
        {"deleteDeviceStorageBuffer",
         "This graphics device has not been initialized yet. Unable to delete device storage buffer",
         "Device storage buffer is NULL. Unable to delete",
         "Device storage buffer has been created by a different graphics device. Unable to delete",
         [](vek::VulkanGraphicsDevice* d, vek::IObject* b) {
             return d->deleteDeviceStorageBuffer(kindOf<vek::IDeviceStorageBuffer>(b));
         },
         [](vek::IObject* d) {
             vek::VulkanStorageBuffer* b = new vek::VulkanStorageBuffer();
             b->setGraphicsDevice(kindOf<vek::IGraphicsDevice>(d));
             return static_cast<vek::IObject*>(b);
         }},
        {"deleteDevicePathBuffer",
         "This graphics device has not been initialized yet. Unable to delete device path buffer",
         "Device path buffer is NULL. Unable to delete",
         "Device path buffer has been created by a different graphics device. Unable to delete",
         [](vek::VulkanGraphicsDevice* d, vek::IObject* b) {
             return d->deleteDevicePathBuffer(kindOf<vek::IDevicePathBuffer>(b));
         },
         [](vek::IObject* d) {
             // An empty path buffer, without a contour storage buffer;
             // DeletionEmptiesTheBufferButKeepsTheObject covers the deletion of a filled one.
             vek::VulkanPathBuffer* b = new vek::VulkanPathBuffer();
             b->setGraphicsDevice(kindOf<vek::IGraphicsDevice>(d));
             return static_cast<vek::IObject*>(b);
         }},
    };
}

TEST_F(VulkanBufferOperations, OwnershipChecksRefuseWithTheirMessages)
{
    for (const CheckedCase& c : checkedCases()) {
        SCOPED_TRACE(c.m_operation);
        // Each call logs its message once. (The log drops a line equal to
        // the one before it, and the foreign buffers' destructors log too.)
        size_t before = lines(c.m_operation, c.m_null);
        // The device is started here, so the missing buffer is the only thing wrong with the call.
        EXPECT_FALSE(c.m_call(m_device, nullptr));
        EXPECT_EQ(before + 1, lines(c.m_operation, c.m_null)) << logText();

        // Tied to the outermost device, the one CreatedBuffersHoldTheirDataAndState finds on a
        // created vertex buffer.
        vek::IObject* own = c.m_make(m_device->outermostDevice());
        // The buffer is valid and owned, so the cleared flag alone must bring the refusal.
        m_device->m_initialized = 0;
        before = lines(c.m_operation, c.m_notInitialized);
        EXPECT_FALSE(c.m_call(m_device, own));
        EXPECT_EQ(before + 1, lines(c.m_operation, c.m_notInitialized)) << logText();
        // Needed before the next calls: with the flag still cleared they would be refused for the
        // wrong reason.
        m_device->m_initialized = 1;
        // Of this device and of the right class: deletion is accepted (an
        // update of an empty buffer is refused by the buffer itself).
        if (std::string(c.m_operation).rfind("delete", 0) == 0) {
            // rfind with position 0 matches at the start of the name only, so this runs for
            // "deleteDeviceVertexBuffer" but not for "updateDeviceVertexBufferSubData".
            EXPECT_TRUE(c.m_call(m_device, own));
        }

        // Of the right class but owned by the second device, so nothing except the owner differs
        // from the accepted buffer.
        vek::IObject* foreign = c.m_make(otherDevice());
        before = lines(c.m_operation, c.m_otherDevice);
        EXPECT_FALSE(c.m_call(m_device, foreign));
        EXPECT_EQ(before + 1, lines(c.m_operation, c.m_otherDevice)) << logText();
        foreign->release();
        // An accepted deletion empties the buffer but leaves the object, so it is released here in
        // the delete cases as well.
        own->release();
    }
}

TEST_F(VulkanBufferOperations, DeletionEmptiesTheBufferButKeepsTheObject)
{
    const std::vector<uint8_t> bytes = bytePattern(32, 9);
    vek::IDeviceVertexBuffer* vertex =
        m_device->createDeviceVertexBuffer(positionAttributes(), bytes.size(), (void*)bytes.data());
    vek::IDeviceStorageBuffer* storage = m_device->createDeviceStorageBuffer(bytes.size(), (void*)bytes.data());
    ASSERT_NE(nullptr, vertex);
    ASSERT_NE(nullptr, storage);
    vek::VulkanVertexBuffer* vulkanVertex =
        const_cast<vek::VulkanVertexBuffer*>(vek::vek_classObjectOf<vek::VulkanVertexBuffer>(vertex));
    vek::VulkanStorageBuffer* vulkanStorage =
        const_cast<vek::VulkanStorageBuffer*>(vek::vek_classObjectOf<vek::VulkanStorageBuffer>(storage));

    // The uploads are still pending: deleting runs them first.
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    // Makes sure there is something pending; otherwise the single submit expected below would
    // prove nothing.
    EXPECT_NE(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    EXPECT_TRUE(m_device->deleteDeviceVertexBuffer(vertex));
    // The vertex and storage uploads were both pending when the hooks went in, and one submit
    // takes care of them together.
    EXPECT_EQ(1, hooks.m_submits);
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    EXPECT_EQ(VK_NULL_HANDLE, vulkanVertex->getVkBuffer());
    EXPECT_EQ(0u, vulkanVertex->getBufferSize());
    // Back to 0, so the emptied buffer no longer carries the stamp of its last update.
    EXPECT_EQ(0u, vulkanVertex->m_updateStamp);
    // The inner buffer object stays in place, merely emptied; it goes when the vertex buffer
    // itself is released.
    EXPECT_NE(nullptr, vulkanVertex->m_buffer);

    EXPECT_TRUE(m_device->deleteDeviceStorageBuffer(storage));
    EXPECT_EQ(0u, vulkanStorage->getBufferSize());
    // Deleting again finds nothing left to destroy.
    EXPECT_TRUE(m_device->deleteDeviceStorageBuffer(storage));
    // Deletion did not consume the objects, so the caller still has to release them.
    vertex->release();
    storage->release();

    vek::VulkanPathBuffer* path = new vek::VulkanPathBuffer();
    path->setGraphicsDevice(m_device);
    // Handed over to the path buffer: the test does not release it, and deleting the path buffer
    // is expected to clear the pointer.
    path->m_contoursStorageBuffer = m_device->createDeviceStorageBuffer(bytes.size(), (void*)bytes.data());
    // One contour is enough to show that deletion also empties the path data kept on the CPU side.
    path->m_pathData.contours.pushBack(vek::GPUPathContour());
    EXPECT_TRUE(m_device->deleteDevicePathBuffer(path));
    EXPECT_EQ(nullptr, path->m_contoursStorageBuffer);
    EXPECT_TRUE(path->m_pathData.contours.isEmpty());
    path->release();
}

// A buffer of this device but not of the Vulkan class ends the process.
TEST_F(VulkanBufferOperations, ForeignClassesAreAssertions)
{
    // A buffer that passes the null and owner checks and fails the class check, with the condition
    // that the assertion prints.
    struct Case {
        // The source text of the asserted condition, parameter name included, so renaming that
        // parameter in the device makes the case fail.
        const char* m_assertion;
        std::function<vek::IObject*(vek::VulkanGraphicsDevice*)> m_make;
        std::function<void(vek::VulkanGraphicsDevice*, vek::IObject*)> m_call;
    };
    const std::vector<Case> cases = {
        {"p_vertexBuffer->findClassGUID(VEK_VULKAN_VERTEX_BUFFER_CLASS_GUID)",
         [](vek::VulkanGraphicsDevice* d) {
             // The general class implements the same interface as the Vulkan one, so the call
             // accepts it as an argument, but it lacks the Vulkan class GUID.
             vek::DeviceVertexBuffer* b = new vek::DeviceVertexBuffer();
             b->setGraphicsDevice(d);
             return static_cast<vek::IObject*>(b);
         },
         [](vek::VulkanGraphicsDevice* d, vek::IObject* b) {
             d->deleteDeviceVertexBuffer(kindOf<vek::IDeviceVertexBuffer>(b));
         }},
        {"p_indexBuffer->findClassGUID(VEK_VULKAN_INDEX_BUFFER_CLASS_GUID)",
         [](vek::VulkanGraphicsDevice* d) {
             vek::DeviceIndexBuffer* b = new vek::DeviceIndexBuffer();
             b->setGraphicsDevice(d);
             return static_cast<vek::IObject*>(b);
         },
         [](vek::VulkanGraphicsDevice* d, vek::IObject* b) {
             // The null source and empty range do not matter: the assertion must end the process
             // before they are looked at.
             d->updateDeviceIndexBufferSubData(kindOf<vek::IDeviceIndexBuffer>(b), 0, 0, nullptr);
         }},
        {"p_deviceUniformBuffer->findClassGUID(VEK_VULKAN_UNIFORM_BUFFER_CLASS_GUID)",
         [](vek::VulkanGraphicsDevice* d) {
             vek::DeviceUniformBuffer* b = new vek::DeviceUniformBuffer();
             b->setGraphicsDevice(d);
             return static_cast<vek::IObject*>(b);
         },
         [](vek::VulkanGraphicsDevice* d, vek::IObject* b) {
             d->deleteDeviceUniformBuffer(kindOf<vek::IDeviceUniformBuffer>(b));
         }},
        {"p_storageBuffer->findClassGUID(VEK_VULKAN_STORAGE_BUFFER_CLASS_GUID)",
         [](vek::VulkanGraphicsDevice* d) {
             vek::DeviceStorageBuffer* b = new vek::DeviceStorageBuffer();
             b->setGraphicsDevice(d);
             return static_cast<vek::IObject*>(b);
         },
         [](vek::VulkanGraphicsDevice* d, vek::IObject* b) {
             d->updateDeviceStorageBufferSubData(kindOf<vek::IDeviceStorageBuffer>(b), 0, 0, nullptr);
         }},
        {"p_pathBuffer->findClassGUID(VEK_VULKAN_PATH_BUFFER_CLASS_GUID)",
         [](vek::VulkanGraphicsDevice* d) {
             // Deletion is the operation used here, as for the vertex and uniform buffers; the
             // index and storage cases go through the sub-data update.
             vek::DevicePathBuffer* b = new vek::DevicePathBuffer();
             b->setGraphicsDevice(d);
             return static_cast<vek::IObject*>(b);
         },
         [](vek::VulkanGraphicsDevice* d, vek::IObject* b) {
             d->deleteDevicePathBuffer(kindOf<vek::IDevicePathBuffer>(b));
         }},
    };
    // In this style the child process starts the test program afresh instead of continuing from a
    // bare fork, which is unreliable when other threads, such as a driver's, are running.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_assertion);
        vek::IObject* buffer = c.m_make(m_device);
        // The expected output is a regular expression, where bare parentheses would form a group.
        // "findClassGUID(X)" therefore becomes "findClassGUID\(X\)"; the other characters used in
        // these conditions can stand as they are.
        std::string escaped;
        for (char ch : std::string(c.m_assertion)) {
            if (ch == '(' || ch == ')') {
                escaped += '\\';
            }
            escaped += ch;
        }
        // The statement runs in a child process, whose standard output is sent to standard error
        // because that is the stream the pattern is matched against. Exit code 1 is required, so a
        // crash or a signal would not pass for the assertion.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                c.m_call(m_device, buffer);
            },
            testing::ExitedWithCode(1), "assert\\(" + escaped + "\\)");
        // The child alone ended, so this process still has its own buffer and must release it.
        buffer->release();
    }
}

}  // namespace test_vulkan_buffer_operations
