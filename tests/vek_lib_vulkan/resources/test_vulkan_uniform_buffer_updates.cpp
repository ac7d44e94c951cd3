// Uniform buffers on a real device: the refusals with their exact texts, the
// block read back after the upload, the staging slices the uploads share and
// the larger staging buffer taking over, the buffer made anew when the
// block's size changes (after the pending upload into the old one has run),
// empty blocks, and creation.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/device/vek_test_graphics_started.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_call_hooks.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_readback.h"
#include "vek_lib_vulkan/resources/vek_test_vulkan_uniform_block.h"

namespace test_vulkan_uniform_buffer_updates {

using namespace vek;
using vek_test::UniformBlock;

// Tests look warnings up by the function that logged them. With separate names for update and
// creation they can tell which of the two refused.
const char* const kUpdate = "VulkanGraphicsDevice::updateDeviceUniformBuffer(";
const char* const kCreate = "VulkanGraphicsDevice::createDeviceUniformBuffer(";

// These cases follow the buffer a block of its own gets (every block with
// the device's slots off; blocks over the largest slot with them on).
class VulkanUniformBufferUpdatesTest : public vek_test::VulkanDeviceTest {
protected:
    // The base class makes the device first; the switch can only be set afterwards. A fatal
    // failure in the base SetUp returns here all the same, so the pointer is checked before use.
    void SetUp() override
    {
        vek_test::VulkanDeviceTest::SetUp();
        if (m_device != nullptr) {
            m_device->m_uniformSlotsOn = 0;
        }
    }

    VulkanUniformBuffer* vulkanBuffer(IDeviceUniformBuffer* p_buffer)
    {
        return const_cast<VulkanUniformBuffer*>(vek_classObjectOf<VulkanUniformBuffer>(p_buffer));
    }

    // Returns only this block's bytes: the offset is passed along with the size, because the block
    // need not start at the beginning of its memory. Pending uploads are run as a side effect,
    // which the tests below have to allow for.
    std::vector<uint8_t> readBack(IDeviceUniformBuffer* p_buffer)
    {
        VulkanUniformBuffer* buffer = vulkanBuffer(p_buffer);
        // The pending uploads run first; the block is read by mapping it.
        EXPECT_TRUE(m_device->flushPendingUploads());
        EXPECT_TRUE(vek_test::mappableBlock(m_device, buffer->getVkDeviceMemory()));
        return vek_test::readBackMemory(m_device, buffer->getVkDeviceMemory(), buffer->getBufferSize(),
                                        buffer->getBufferOffset());
    }

    // The warnings p_function logged on the module so far (other functions'
    // lines, such as the VulkanBuffer's own, are left aside).
    std::vector<std::string> warnings(const char* p_function)
    {
        std::vector<std::string> messages;
        for (const vek_test::LoggedLine& line : vek_test::loggedLines()) {
            if (line.m_module == "lib_vulkan" && line.m_level <= 2 &&
                line.m_function.find(p_function) != std::string::npos) {
                // The filter also lets through levels more severe than a warning; this makes such
                // a line fail the test instead of passing for a warning.
                EXPECT_EQ(2, line.m_level) << line.m_message;
                messages.push_back(line.m_message);
            }
        }
        return messages;
    }
};

TEST_F(VulkanUniformBufferUpdatesTest, TheBlockReachesTheDevice)
{
    // The four types are chosen for their alignment: a vec3 that must skip to the next 16 bytes, a
    // matrix whose columns are padded, and a bool after it. The 2 is the binding point checked
    // below.
    UniformBlock block({VEK_VARIABLE_FLOAT, VEK_VARIABLE_VECTOR3_FLOAT, VEK_VARIABLE_MATRIX3x3_FLOAT,
                        VEK_VARIABLE_BOOL},
                       2);
    block.value(0)->setValueFloat(0.5f);
    block.value(1)->setValueVector3Float(Vector3<float>(1, 2, 3));
    Matrix3x3<float> matrix;
    for (int i = 0; i < 9; ++i) {
        matrix.v[i] = 1.0f + i;
    }
    block.value(2)->setValueMatrix3x3Float(matrix);
    block.value(3)->setValueBool(1);

    IDeviceUniformBuffer* created = m_device->createDeviceUniformBuffer(block.m_buffer, block.m_descriptor);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(0u, created->getReferenceCount());
    EXPECT_TRUE(created->findClassGUID(VEK_VULKAN_UNIFORM_BUFFER_CLASS_GUID));
    // The device buffer remembers which uniform buffer it was filled from.
    EXPECT_EQ(block.m_buffer, created->getUniformBuffer(0));
    VulkanUniformBuffer* buffer = vulkanBuffer(created);
    EXPECT_EQ(2u, buffer->m_bindingPoint);
    // float 0, vec3 16, mat3 32 (columns at 32, 48, 64), bool 80; end 84.
    ASSERT_EQ(96u, buffer->getBufferSize());
    EXPECT_NE(0u, buffer->m_buffer->m_usage & VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT);

    // Starting from zeros puts the padding under test too: bytes 4 to 15, 28 to 31 and the last
    // four of every matrix column. The values end at 84, which is rounded up to the next multiple
    // of 16, giving 96.
    std::vector<uint8_t> expected(96, 0);
    const float half = 0.5f;
    std::memcpy(&expected[0], &half, 4);
    const float vector[] = {1, 2, 3};
    std::memcpy(&expected[16], vector, 12);
    // The matrix holds 1 to 9 in storage order and each run of three is one column, so 1, 2, 3
    // belong together at byte 32.
    const float columns[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    for (int column = 0; column < 3; ++column) {
        // Columns are 16 bytes apart but hold 12 bytes of data: 32 + 16 * 1 puts the second at 48.
        std::memcpy(&expected[32 + 16 * column], columns[column], 12);
    }
    // The bool takes four bytes on the device. Byte 80 is 1 and bytes 81 to 83 stay 0, which is
    // the integer 1 in little-endian order.
    expected[80] = 1;
    EXPECT_EQ(expected, readBack(created));
    created->release();
}

TEST_F(VulkanUniformBufferUpdatesTest, UploadsShareTheStagingBufferUntilALargerOneTakesOver)
{
    // The offsets checked below count from the start of the staging buffer, so nothing may be left
    // in it from setting up the device.
    ASSERT_TRUE(m_device->flushPendingUploads());
    ASSERT_EQ(0u, m_device->m_uniformStaging.m_used);
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    // Drops whatever the hooks recorded before, since the records are addressed by index from 0.
    hooks.m_recorded.clear();

    // Blocks of 16, 32 and 48 bytes, each value its own; the first buffer
    // is written twice before the uploads run and keeps the second block.
    UniformBlock one({VEK_VARIABLE_FLOAT}, 1);
    UniformBlock two({VEK_VARIABLE_FLOAT, VEK_VARIABLE_VECTOR4_FLOAT}, 1);
    UniformBlock three({VEK_VARIABLE_FLOAT, VEK_VARIABLE_VECTOR4_FLOAT, VEK_VARIABLE_VECTOR4_FLOAT}, 1);
    one.value(0)->setValueFloat(1.0f);
    two.value(0)->setValueFloat(2.0f);
    three.value(0)->setValueFloat(3.0f);
    std::vector<IDeviceUniformBuffer*> created;
    for (UniformBlock* block : {&one, &two, &three}) {
        created.push_back(m_device->createDeviceUniformBuffer(block->m_buffer, block->m_descriptor));
        ASSERT_NE(nullptr, created.back());
    }
    // Changes the value on the CPU side only; the update on the next line takes a fourth slice
    // instead of overwriting the first, whose copy is already recorded.
    one.value(0)->setValueFloat(4.0f);
    ASSERT_TRUE(m_device->updateDeviceUniformBuffer(created[0], one.m_buffer, one.m_descriptor));

    // One staging buffer, consecutive slices, nothing new to release.
    const VkBuffer staging = m_device->m_uniformStaging.m_buffer;
    ASSERT_NE(VK_NULL_HANDLE, staging);
    EXPECT_EQ(0u, m_device->m_pendingBufferReleases.getSize());
    // The first buffer appears twice, as target of the first and of the fourth upload. Its handle
    // is the same both times because the block's size did not change.
    const VkBuffer targets[] = {vulkanBuffer(created[0])->getVkBuffer(), vulkanBuffer(created[1])->getVkBuffer(),
                                vulkanBuffer(created[2])->getVkBuffer(), vulkanBuffer(created[0])->getVkBuffer()};
    // Each slice starts where the one before ends: 0 + 16 = 16, 16 + 32 = 48, 48 + 48 = 96. The
    // block sizes are multiples of 16, so no gaps come between them.
    const VkDeviceSize starts[] = {0, 16, 48, 96};
    const VkDeviceSize sizes[] = {16, 32, 48, 16};
    // Two recorded calls for each of the four uploads, a barrier on the staging slice followed by
    // its copy. The loop relies on this pairing: even indices are barriers, odd ones copies.
    ASSERT_EQ(8u, hooks.m_recorded.size());
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const vek_test::VulkanCallHooks::Recorded& barrier = hooks.m_recorded[2 * i];
        const vek_test::VulkanCallHooks::Recorded& copy = hooks.m_recorded[2 * i + 1];
        EXPECT_FALSE(barrier.m_copy);
        EXPECT_EQ(staging, barrier.m_buffer);
        // The barrier covers exactly the slice just written, not the whole staging buffer.
        EXPECT_EQ(starts[i], barrier.m_offset);
        EXPECT_EQ(sizes[i], barrier.m_size);
        EXPECT_TRUE(copy.m_copy);
        EXPECT_EQ(staging, copy.m_buffer);
        EXPECT_EQ(targets[i], copy.m_destination);
        // Each block goes to the start of its own buffer, so this stays 0 while the slice in the
        // staging buffer moves on.
        EXPECT_EQ(0u, copy.m_offset);
        EXPECT_EQ(sizes[i], copy.m_size);
    }
    // The last slice starts at 96 and takes 16 bytes, which leaves 112 in use.
    EXPECT_EQ(112u, m_device->m_uniformStaging.m_used);

    // A block larger than what is left: a larger staging buffer takes over
    // and the old one goes once the uploads have run.
    const size_t capacity = m_device->m_uniformStaging.m_capacity;
    // At 64 bytes a matrix this block is exactly as large as the staging buffer. It would fit an
    // empty one, but 112 bytes are taken, so it cannot fit now.
    const std::vector<VariableTypeEnum> matrices(capacity / 64, VEK_VARIABLE_MATRIX4x4_FLOAT);
    UniformBlock large(matrices, 2);
    for (uint32_t i = 0; i < matrices.size(); ++i) {
        Matrix4x4<float> matrix;
        for (int k = 0; k < 16; ++k) {
            // Every float holds its own index within the whole block: matrix 2, element 3 gets 16
            // * 2 + 3 = 35. A matrix of four columns has no padding, so the comparison further
            // down can simply count upwards.
            matrix.v[k] = float(16 * i + k);
        }
        large.value(i)->setValueMatrix4x4Float(matrix);
    }
    IDeviceUniformBuffer* grown = m_device->createDeviceUniformBuffer(large.m_buffer, large.m_descriptor);
    ASSERT_NE(nullptr, grown);
    EXPECT_NE(staging, m_device->m_uniformStaging.m_buffer);
    // The capacity doubles, which is more than this block alone needs.
    EXPECT_EQ(2 * capacity, m_device->m_uniformStaging.m_capacity);
    // The new buffer starts empty: only the large block is in it, the 112 bytes of the earlier
    // slices are not carried over.
    EXPECT_EQ(capacity, m_device->m_uniformStaging.m_used);
    // The old staging buffer must outlive the recorded copies that still read from it, so it waits
    // in the release list until the uploads have run.
    EXPECT_EQ(1u, m_device->m_pendingBufferReleases.getSize());

    // Every block reached its buffer exactly; the slices are free again and
    // the larger staging buffer stays.
    const float firsts[] = {4.0f, 2.0f, 3.0f};
    // The first buffer is expected to hold 4, not 1: its two copies run in the order they were
    // recorded and the later one wins.
    for (size_t i = 0; i < 3; ++i) {
        // The first pass through here runs all pending uploads, including that of the large block.
        const std::vector<uint8_t> bytes = readBack(created[i]);
        ASSERT_EQ(sizes[i], bytes.size());
        // Only the leading float was set, so the vectors and the padding must read as zeros.
        std::vector<uint8_t> expected(bytes.size(), 0);
        std::memcpy(expected.data(), &firsts[i], 4);
        EXPECT_EQ(expected, bytes) << i;
    }
    // Once the uploads have run nobody reads the slices any more; the usage goes back to 0 and the
    // old staging buffer is gone from the list.
    EXPECT_EQ(0u, m_device->m_uniformStaging.m_used);
    EXPECT_EQ(0u, m_device->m_pendingBufferReleases.getSize());
    const std::vector<uint8_t> bytes = readBack(grown);
    ASSERT_EQ(capacity, bytes.size());
    std::vector<float> counted(capacity / 4);
    for (size_t i = 0; i < counted.size(); ++i) {
        counted[i] = float(i);
    }
    EXPECT_EQ(0, std::memcmp(counted.data(), bytes.data(), capacity));
    EXPECT_NE(VK_NULL_HANDLE, m_device->m_uniformStaging.m_buffer);
    grown->release();
    for (IDeviceUniformBuffer* buffer : created) {
        buffer->release();
    }
}

TEST_F(VulkanUniformBufferUpdatesTest, ANewSizeMakesTheBufferAnewAfterThePendingUpload)
{
    UniformBlock small({VEK_VARIABLE_FLOAT}, 1);
    small.value(0)->setValueFloat(2.0f);
    IDeviceUniformBuffer* created = m_device->createDeviceUniformBuffer(small.m_buffer, small.m_descriptor);
    ASSERT_NE(created, nullptr);
    VulkanUniformBuffer* buffer = vulkanBuffer(created);
    // The handle tells whether the buffer was kept or made anew.
    const VkBuffer first = buffer->getVkBuffer();
    ASSERT_EQ(16u, buffer->getBufferSize());
    // The first upload is still pending.
    ASSERT_NE(m_device->m_vkUploadCommandBuffer, nullptr);

    // Same size: the same VkBuffer takes the new bytes.
    small.value(0)->setValueFloat(3.0f);
    ASSERT_TRUE(m_device->updateDeviceUniformBuffer(created, small.m_buffer, small.m_descriptor));
    EXPECT_EQ(first, buffer->getVkBuffer());
    // Reading back runs the pending uploads, so none is left afterwards. That is why the same
    // block is written once more below before the size changes.
    std::vector<uint8_t> bytes = readBack(created);
    ASSERT_EQ(16u, bytes.size());
    float value = 0;
    std::memcpy(&value, bytes.data(), 4);
    EXPECT_EQ(3.0f, value);

    // Another size with an upload pending: the old buffer's upload runs
    // before the buffer goes (validation would report a destroyed buffer
    // otherwise), then the new block is uploaded.
    ASSERT_TRUE(m_device->updateDeviceUniformBuffer(created, small.m_buffer, small.m_descriptor));
    // A vector of 16 bytes and a matrix of 64 give the 80 bytes expected, against 16 before. The
    // binding point changes from 1 to 5 and must follow the new descriptor.
    UniformBlock large({VEK_VARIABLE_VECTOR4_FLOAT, VEK_VARIABLE_MATRIX4x4_FLOAT}, 5);
    large.value(0)->setValueVector4Float(Vector4<float>(4, 5, 6, 7));
    ASSERT_TRUE(m_device->updateDeviceUniformBuffer(created, large.m_buffer, large.m_descriptor));
    EXPECT_EQ(80u, buffer->getBufferSize());
    EXPECT_EQ(5u, buffer->m_bindingPoint);
    bytes = readBack(created);
    ASSERT_EQ(80u, bytes.size());
    const float vector[] = {4, 5, 6, 7};
    EXPECT_EQ(0, std::memcmp(bytes.data(), vector, 16));
    // The matrix value was never set; it goes to the device as the identity that a default matrix
    // holds.
    const Matrix4x4<float> identity;
    EXPECT_EQ(0, std::memcmp(bytes.data() + 16, identity.v, 64));
    created->release();
}

// Blocks are laid out one after another in the same memory: a smaller block
// after a larger one has zeros in its gaps and tail, never the larger
// block's bytes.
TEST_F(VulkanUniformBufferUpdatesTest, ASmallerBlockAfterALargerOneKeepsItsZeros)
{
    UniformBlock large({VEK_VARIABLE_MATRIX4x4_FLOAT, VEK_VARIABLE_MATRIX4x4_FLOAT}, 1);
    Matrix4x4<float> filled;
    for (int i = 0; i < 16; ++i) {
        // The values run from 10 to 25, with no zero among them, so any left-over bytes would show
        // in the smaller block.
        filled.v[i] = 10.0f + i;
    }
    large.value(0)->setValueMatrix4x4Float(filled);
    large.value(1)->setValueMatrix4x4Float(filled);
    IDeviceUniformBuffer* first = m_device->createDeviceUniformBuffer(large.m_buffer, large.m_descriptor);
    ASSERT_NE(first, nullptr);
    // Two matrices of 64 bytes each.
    ASSERT_EQ(128u, vulkanBuffer(first)->getBufferSize());

    UniformBlock small({VEK_VARIABLE_FLOAT, VEK_VARIABLE_VECTOR3_FLOAT}, 2);
    small.value(0)->setValueFloat(0.25f);
    small.value(1)->setValueVector3Float(Vector3<float>(1, 2, 3));
    IDeviceUniformBuffer* second = m_device->createDeviceUniformBuffer(small.m_buffer, small.m_descriptor);
    ASSERT_NE(second, nullptr);
    // The float lies at 0 and the vector at 16, 32 bytes in all. Bytes 4 to 15 and 28 to 31 are
    // the gap and tail where the larger block's values would turn up.
    std::vector<uint8_t> expected(32, 0);
    const float quarter = 0.25f;
    std::memcpy(&expected[0], &quarter, 4);
    const float vector[] = {1, 2, 3};
    std::memcpy(&expected[16], vector, 12);
    EXPECT_EQ(expected, readBack(second));
    std::vector<uint8_t> larger(128, 0);
    std::memcpy(&larger[0], filled.v, 64);
    std::memcpy(&larger[64], filled.v, 64);
    // The first block was still waiting to be uploaded when the second was laid out; it must
    // arrive whole as well.
    EXPECT_EQ(larger, readBack(first));
    first->release();
    second->release();
}

TEST_F(VulkanUniformBufferUpdatesTest, ABlockWithNothingLaidOutChangesNothing)
{
    // Neither a matrix of doubles nor a string has a place in the block, so the layout ends up
    // empty although the descriptor lists two values.
    UniformBlock block({VEK_VARIABLE_MATRIX4x4_DOUBLE, VEK_VARIABLE_STRING}, 4);
    vek_test::LogCapture capture;
    // An empty layout is not a failure: creation still returns an object, just one without a
    // buffer.
    IDeviceUniformBuffer* created = m_device->createDeviceUniformBuffer(block.m_buffer, block.m_descriptor);
    ASSERT_NE(created, nullptr);
    // Both values are left out, each with a TRACE line of the update.
    std::vector<std::string> traces;
    for (const vek_test::LoggedLine& line : vek_test::loggedLines()) {
        // Level 5 is TRACE. The lines are looked up under the update's name because creation
        // leaves the layout to it.
        if (line.m_level == 5 && line.m_function.find(kUpdate) != std::string::npos) {
            traces.push_back(line.m_message);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"step 1: No valid shader compatible variable type for value[0]",
                                        "step 1: No valid shader compatible variable type for value[1]"}),
              traces);
    VulkanUniformBuffer* buffer = vulkanBuffer(created);
    EXPECT_EQ(nullptr, buffer->m_buffer);
    // The descriptor asks for binding point 4; it is not taken over when there is nothing to
    // upload.
    EXPECT_EQ(0u, buffer->m_bindingPoint);
    EXPECT_EQ(0u, buffer->getBufferSize());
    created->release();
}

TEST_F(VulkanUniformBufferUpdatesTest, ADeletedBufferIsMadeAnewWithItsUsage)
{
    UniformBlock block({VEK_VARIABLE_FLOAT}, 0);
    IDeviceUniformBuffer* created = m_device->createDeviceUniformBuffer(block.m_buffer, block.m_descriptor);
    ASSERT_NE(created, nullptr);
    // Deleting gives up the Vulkan buffer but leaves the object usable; the update below fills the
    // same object again.
    ASSERT_TRUE(m_device->deleteDeviceUniformBuffer(created));
    VulkanUniformBuffer* buffer = vulkanBuffer(created);
    EXPECT_EQ(0u, buffer->getBufferSize());
    block.value(0)->setValueFloat(9.0f);
    ASSERT_TRUE(m_device->updateDeviceUniformBuffer(created, block.m_buffer, block.m_descriptor));
    ASSERT_NE(buffer->m_buffer, nullptr);
    // No earlier buffer is left to take these settings from, so the update itself has to ask for
    // uniform usage and device-local memory.
    EXPECT_NE(0u, buffer->m_buffer->m_usage & VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT);
    EXPECT_NE(0u, buffer->m_buffer->m_memoryProperties & VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    const std::vector<uint8_t> bytes = readBack(created);
    ASSERT_EQ(16u, bytes.size());
    float value = 0;
    std::memcpy(&value, bytes.data(), 4);
    EXPECT_EQ(9.0f, value);
    created->release();
}

TEST_F(VulkanUniformBufferUpdatesTest, RefusalsWarnAndChangeNothing)
{
    UniformBlock block({VEK_VARIABLE_FLOAT}, 3);
    // Two values against the one of the other block: its descriptor does not fit that uniform
    // buffer. Its binding point, 6, would give away a descriptor taken over too early.
    UniformBlock longer({VEK_VARIABLE_FLOAT, VEK_VARIABLE_FLOAT}, 6);
    IDeviceUniformBuffer* created = m_device->createDeviceUniformBuffer(block.m_buffer, block.m_descriptor);
    ASSERT_NE(created, nullptr);
    VulkanUniformBuffer* buffer = vulkanBuffer(created);
    const VkBuffer handle = buffer->getVkBuffer();

    // A uniform buffer of this class that another device made.
    vek_test::HeldDevice other;
    // The right class but another owner, and no buffer yet, so that any upload into it could be
    // seen.
    VulkanUniformBuffer* foreign = new VulkanUniformBuffer();
    foreign->setGraphicsDevice(other.m_device);

    // The text contains two addresses that differ from run to run, so it is formed here with the
    // same format and not written out as a constant.
    char mismatch[160];
    std::snprintf(mismatch, sizeof(mismatch),
                  "Uniform buffer descriptor:0x%p mismatches uniform buffer:0x%p. Unable to update uniform buffer "
                  "data",
                  static_cast<void*>(longer.m_descriptor), static_cast<void*>(block.m_buffer));
    struct Case {
        IDeviceUniformBuffer* m_deviceBuffer;
        IUniformBuffer* m_buffer;
        const IUniformBufferDescriptor* m_descriptor;
        std::string m_message;
    };
    const Case cases[] = {
        {created, nullptr, block.m_descriptor, "Uniform buffer is NULL. Unable to update device uniform buffer"},
        {created, block.m_buffer, nullptr, "Uniform buffer descriptor is NULL. Unable to update device uniform buffer"},
        {nullptr, block.m_buffer, block.m_descriptor, "Device uniform buffer is NULL. Unable to update"},
        {foreign, block.m_buffer, block.m_descriptor,
         "Device uniform buffer has been created by a different graphics device. Unable to update"},
        {created, block.m_buffer, longer.m_descriptor, mismatch},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_message);
        vek_test::LogCapture capture;
        EXPECT_FALSE(m_device->updateDeviceUniformBuffer(item.m_deviceBuffer, item.m_buffer, item.m_descriptor));
        EXPECT_EQ(std::vector<std::string>{item.m_message}, warnings(kUpdate));
        // Every refusal has to come before the buffer is touched: the handle and the binding point
        // 3 are those from creation.
        EXPECT_EQ(handle, buffer->getVkBuffer());
        EXPECT_EQ(3u, buffer->m_bindingPoint);
    }
    EXPECT_EQ(nullptr, foreign->m_buffer);

    {
        vek_test::LogCapture capture;
        // Creation checks the uniform buffer itself and warns under its own name.
        EXPECT_EQ(nullptr, m_device->createDeviceUniformBuffer(nullptr, block.m_descriptor));
        EXPECT_EQ(std::vector<std::string>{"Uniform buffer is NULL. Unable to create uniform buffer data"},
                  warnings(kCreate));
    }
    {
        // The descriptor is refused by the update, under its own name.
        vek_test::LogCapture capture;
        EXPECT_EQ(nullptr, m_device->createDeviceUniformBuffer(block.m_buffer, nullptr));
        EXPECT_EQ(std::vector<std::string>{"Uniform buffer descriptor is NULL. Unable to update device uniform buffer"},
                  warnings(kUpdate));
    }
    foreign->release();
    created->release();
}

TEST_F(VulkanUniformBufferUpdatesTest, ABufferOfTheOuterObjectIsNotThisDevices)
{
    // The device inside an outer object: a buffer made for the outer object
    // passes the first ownership check, not the second.
    UniformBlock block({VEK_VARIABLE_FLOAT}, 0);
    vek_test::HeldDevice outer;
    // From here on the device counts as part of the outer object, and that is what the first
    // ownership check compares with.
    m_device->setTopLevelInterface(outer.m_device);
    VulkanUniformBuffer* buffer = new VulkanUniformBuffer();
    buffer->setGraphicsDevice(outer.m_device);
    // The address is taken after converting to IObject, since a pointer to a base class may differ
    // from the pointer to the whole object and the text has to show the same one.
    char message[160];
    std::snprintf(message, sizeof(message),
                  "The uniformBuffer argument is a uniform buffer created by a different device:0x%p. Unable to "
                  "update uniform buffer data",
                  static_cast<void*>(static_cast<IObject*>(outer.m_device)));
    {
        vek_test::LogCapture capture;
        EXPECT_FALSE(m_device->updateDeviceUniformBuffer(buffer, block.m_buffer, block.m_descriptor));
        EXPECT_EQ(std::vector<std::string>{message}, warnings(kUpdate));
    }
    EXPECT_EQ(nullptr, buffer->m_buffer);
    // The link is undone before the outer device goes out of scope; the fixture's device lives on
    // and would otherwise point to a destroyed object.
    m_device->setTopLevelInterface(nullptr);
    buffer->setGraphicsDevice(nullptr);
    buffer->release();
}

TEST_F(VulkanUniformBufferUpdatesTest, AnotherClassEndsTheProcess)
{
    UniformBlock block({VEK_VARIABLE_FLOAT}, 0);
    IDeviceUniformBuffer* plain = vek_createObject<IDeviceUniformBuffer>();
    ASSERT_NE(plain, nullptr);
    // With this device as owner the object passes the ownership checks, so the class assertion is
    // what stops it.
    plain->setGraphicsDevice(m_device->outermostDevice());
    // The child process sends its output to standard error, where gtest looks for the assertion's
    // text, and has to end with code 1. The parent's objects are not affected.
    EXPECT_EXIT(
        {
            vek_setLogSink(nullptr);
            dup2(2, 1);
            m_device->updateDeviceUniformBuffer(plain, block.m_buffer, block.m_descriptor);
        },
        testing::ExitedWithCode(1),
        "assert\\(p_deviceUniformBuffer->findClassGUID\\(VEK_VULKAN_UNIFORM_BUFFER_CLASS_GUID\\)\\)");
    plain->setGraphicsDevice(nullptr);
    plain->release();
}

TEST_F(VulkanUniformBufferUpdatesTest, VulkanFailuresAreReportedAndTheNextUpdateRecovers)
{
    UniformBlock block({VEK_VARIABLE_FLOAT, VEK_VARIABLE_VECTOR4_FLOAT}, 1);
    block.value(0)->setValueFloat(6.0f);
    IDeviceUniformBuffer* created = m_device->createDeviceUniformBuffer(block.m_buffer, block.m_descriptor);
    ASSERT_NE(created, nullptr);
    VulkanUniformBuffer* buffer = vulkanBuffer(created);
    // Leaves no upload pending and the staging buffer empty, so that each case below has to start
    // an upload from the beginning and the checks for 0 bytes in use are meaningful.
    ASSERT_TRUE(m_device->flushPendingUploads());

    UniformBlock larger({VEK_VARIABLE_MATRIX4x4_FLOAT}, 2);
    struct Case {
        const char* m_failing;
        VkResult m_result;
        UniformBlock* m_block;
        const char* m_message;
    };
    // More than the device's staging buffer holds: a larger one is needed.
    const std::vector<VariableTypeEnum> matrices(1025, VEK_VARIABLE_MATRIX4x4_FLOAT);
    // 1025 matrices of 64 bytes are 65600 bytes. The ASSERT below makes sure that this exceeds the
    // staging buffer; otherwise the mapping call made to fail would not be needed.
    UniformBlock huge(matrices, 2);
    ASSERT_LT(m_device->m_uniformStaging.m_capacity, size_t(1025 * 64));
    const Case cases[] = {
        // The staging write fails: the update says so.
        {"vkMapMemory", VK_ERROR_MEMORY_MAP_FAILED, &huge, "Unable to upload uniform buffer data"},
        {"vkAllocateCommandBuffers", VK_ERROR_OUT_OF_HOST_MEMORY, &block, "Unable to upload uniform buffer data"},
        // A new size whose buffer cannot be made leaves no buffer behind.
        {"vkCreateBuffer", VK_ERROR_OUT_OF_DEVICE_MEMORY, &larger, "Unable to resize the uniform buffer"},
    };
    // The cases build on each other. The first leaves the buffer with the huge size, the second
    // makes it small again before its upload fails, and the third asks for 64 bytes and gets no
    // buffer. That one has to be last for the size of 0 checked after the loop.
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_failing);
        vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
        // Failures are set by the name of the Vulkan function and stay in force until the map is
        // cleared.
        hooks.m_failures[item.m_failing] = item.m_result;
        vek_test::LogCapture capture;
        EXPECT_FALSE(m_device->updateDeviceUniformBuffer(created, item.m_block->m_buffer, item.m_block->m_descriptor));
        EXPECT_EQ(std::vector<std::string>{item.m_message}, warnings(kUpdate));
        hooks.m_failures.clear();
        // A failed write leaves no slice taken.
        EXPECT_EQ(0u, m_device->m_uniformStaging.m_used);
    }
    EXPECT_EQ(0u, buffer->getBufferSize());

    {
        vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
        hooks.m_failures["vkCreateBuffer"] = VK_ERROR_OUT_OF_DEVICE_MEMORY;
        vek_test::LogCapture capture;
        EXPECT_EQ(nullptr, m_device->createDeviceUniformBuffer(block.m_buffer, block.m_descriptor));
        EXPECT_EQ(std::vector<std::string>{"Unable to resize the uniform buffer"}, warnings(kUpdate));
        // The update has already given the reason, so creation returns null without a second
        // warning.
        EXPECT_TRUE(warnings(kCreate).empty());
        hooks.m_failures.clear();
    }
    // Working again, the same object takes the block.
    ASSERT_TRUE(m_device->updateDeviceUniformBuffer(created, block.m_buffer, block.m_descriptor));
    // 32 bytes again, a float and a vector: the object that was left without a buffer got a new
    // one, and no state of the failed updates stands in its way.
    const std::vector<uint8_t> bytes = readBack(created);
    ASSERT_EQ(32u, bytes.size());
    float value = 0;
    std::memcpy(&value, bytes.data(), 4);
    EXPECT_EQ(6.0f, value);
    created->release();
}

// No fixture here, since its device would be initialized. The graphics module alone is started,
// and the device is made by hand.
TEST(VulkanUniformBufferUpdates, AnUninitializedDeviceRefuses)
{
    vek_test::GraphicsStarted started;
    UniformBlock block({VEK_VARIABLE_FLOAT}, 0);
    VulkanGraphicsDevice* device = new VulkanGraphicsDevice();
    vek_test::LogCapture capture;
    // The device buffer is null too, but the message must be the one about initialization: that
    // check comes first.
    EXPECT_FALSE(device->updateDeviceUniformBuffer(nullptr, block.m_buffer, block.m_descriptor));
    EXPECT_EQ(nullptr, device->createDeviceUniformBuffer(block.m_buffer, block.m_descriptor));
    std::vector<std::string> messages;
    // All lines are taken, whatever their source or level, so any further message would fail the
    // comparison. Creation gives its own shorter text and does not reach the update.
    for (const vek_test::LoggedLine& line : vek_test::loggedLines()) {
        messages.push_back(line.m_message);
    }
    EXPECT_EQ((std::vector<std::string>{
                  "This graphics device has not been initialized yet. Unable to update device uniform buffer",
                  "This graphics device has not been initialized yet"}),
              messages);
    device->release();
}

}  // namespace test_vulkan_uniform_buffer_updates
