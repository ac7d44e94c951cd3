// Path buffers on a real device: the contour and segment records of paths of
// one and several contours read back from their storage buffers, shapes
// without contours, replaced buffers released, and the refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/geometry/vek_ext_vector2.h"
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_rectangle_shapes2d.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/text/vek_string.h"
#include "vek_graphics/device/vek_test_graphics_started.h"
#include "vek_graphics/paths/vek_gpu_path_shapes.h"
#include "vek_graphics/registry/vek_test_slot_wrappers.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_records.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_readback.h"

namespace test_vulkan_path_buffer_updates {

using namespace vek;

// The logged function name is searched for this text; the closing "(" keeps longer names with the
// same start from matching. Failed creations are looked up under it too, since creation reports
// shape and buffer failures through the update.
const char* const kUpdate = "VulkanGraphicsDevice::updateDevicePathBufferFromShape2D(";
const Rect<float> kPathRect(0, 0, 100, 100);
// A closed triangle, a closed quad and an open line. The tests rely on the count of 3: a path
// buffer that took over another shape would no longer report it.
const char* const kThreeContours = "M10 10 L90 10 L90 90 Z M20 20 L30 20 L30 30 L20 30 Z M0 50 L100 60";

bool_t pathBufferEmptyPathData(Shape2D<float>*, const Rect<float>& p_rect, GPUPathData& p_data)
{
    p_data.clear();
    p_data.bounds = p_rect;
    return 1;
}

// vkCreateBuffer failing from its p_failFrom-th call on (1 is the next call).
struct PathBufferCreateFailure {
    // A Vulkan entry point is a plain function pointer with no room for user data, so the static
    // hook finds its counters through this one shared object.
    static PathBufferCreateFailure& instance()
    {
        static PathBufferCreateFailure s_failure;
        return s_failure;
    }
    static VkResult VKAPI_CALL createBuffer(VkDevice p_device, const VkBufferCreateInfo* p_info,
                                            const VkAllocationCallbacks* p_allocator, VkBuffer* p_buffer)
    {
        PathBufferCreateFailure& failure = instance();
        // The count goes up before the comparison. With m_failFrom at 3, calls 1 and 2 reach the
        // driver, and the third and later ones fail until remove().
        if (++failure.m_calls >= failure.m_failFrom) {
            return VK_ERROR_OUT_OF_DEVICE_MEMORY;
        }
        return failure.m_real(p_device, p_info, p_allocator, p_buffer);
    }
    // The device's own entry is saved before it is replaced. Calling this twice without remove()
    // in between would save the hook itself as m_real and lose the driver's function.
    void install(VulkanGraphicsDevice* p_device, int p_failFrom)
    {
        m_real = p_device->m_vk.vkCreateBuffer;
        m_calls = 0;
        m_failFrom = p_failFrom;
        p_device->m_vk.vkCreateBuffer = &createBuffer;
    }
    void remove(VulkanGraphicsDevice* p_device) { p_device->m_vk.vkCreateBuffer = m_real; }

    PFN_vkCreateBuffer m_real = nullptr;
    int m_calls = 0;
    int m_failFrom = 0;
};

class VulkanPathBufferUpdatesTest : public vek_test::VulkanDeviceTest {
protected:
    static VulkanPathBuffer* pathBuffer(IDevicePathBuffer* p_buffer)
    {
        return const_cast<VulkanPathBuffer*>(vek_classObjectOf<VulkanPathBuffer>(p_buffer));
    }

    // Returns the whole buffer as bytes. As a side effect it runs all uploads recorded so far on
    // the device. The checks are EXPECT because gtest's fatal ASSERT cannot be used in a function
    // that returns a value.
    std::vector<uint8_t> readBack(IDeviceStorageBuffer* p_buffer)
    {
        VulkanStorageBuffer* buffer =
            const_cast<VulkanStorageBuffer*>(vek_classObjectOf<VulkanStorageBuffer>(p_buffer));
        // The pending uploads run first; the block is read by mapping it.
        EXPECT_TRUE(m_device->flushPendingUploads());
        EXPECT_TRUE(vek_test::mappableBlock(m_device, buffer->getVkDeviceMemory()));
        return vek_test::readBackMemory(m_device, buffer->getVkDeviceMemory(), buffer->getBufferSize());
    }

    // Each storage buffer of p_buffer holds the records that p_svg gives.
    void expectRecordsOf(IDevicePathBuffer* p_buffer, const char* p_svg)
    {
        // The expected records are built again on the CPU from the same text and rectangle, so
        // this compares the device's bytes with the builder's output, not with hand-written
        // values. An ASSERT failing here leaves only this helper; the calling test goes on.
        Path2D<float> path;
        path.pushBackSVGPath(String(p_svg));
        VulkanPathRecords records;
        ASSERT_EQ(VULKAN_PATH_RECORDS_BUILT, records.build(&path, kPathRect));
        VulkanPathBuffer* buffer = pathBuffer(p_buffer);
        ASSERT_NE(buffer->m_contoursStorageBuffer, nullptr);
        ASSERT_NE(buffer->m_segmentsStorageBuffer, nullptr);
        const std::vector<uint8_t> contours = readBack(buffer->m_contoursStorageBuffer);
        const std::vector<uint8_t> segments = readBack(buffer->m_segmentsStorageBuffer);
        // The sizes must agree before the memcmp calls below, which read the expected side for the
        // length of the device's bytes.
        ASSERT_EQ(records.getContoursByteSize(), contours.size());
        ASSERT_EQ(records.getSegmentsByteSize(), segments.size());
        EXPECT_EQ(0, std::memcmp(contours.data(), records.m_contours.getData(), contours.size()));
        EXPECT_EQ(0, std::memcmp(segments.data(), records.m_segments.getData(), segments.size()));
        // The path buffer also keeps the path data on the CPU side; it has to describe the same
        // shape as the two storage buffers.
        EXPECT_EQ(records.m_pathData.contours.m_size, buffer->m_pathData.contours.m_size);
        EXPECT_EQ(records.m_pathData.segments.m_size, buffer->m_pathData.segments.m_size);
        EXPECT_EQ(records.m_pathData.shapeType, buffer->m_pathData.shapeType);
    }

    // The warnings p_function logged on the module so far.
    std::vector<std::string> warnings(const char* p_function)
    {
        // Levels fall as severity rises, so "<= 2" takes warnings and anything worse. The order of
        // logging is kept, which lets the tests compare whole lists and so catch an extra warning
        // as well as a lacking one.
        std::vector<std::string> messages;
        for (const vek_test::LoggedLine& line : vek_test::loggedLines()) {
            if (line.m_module == "lib_vulkan" && line.m_level <= 2 &&
                line.m_function.find(p_function) != std::string::npos) {
                messages.push_back(line.m_message);
            }
        }
        return messages;
    }
};

TEST_F(VulkanPathBufferUpdatesTest, PathsOfOneAndSeveralContoursReachTheDevice)
{
    Path2D<float> one;
    one.pushBackSVGPath(String("M10 10 L90 10 L90 90 Z"));
    IDevicePathBuffer* created = m_device->createDevicePathBufferFromShape2D(&one, kPathRect);
    ASSERT_NE(created, nullptr);
    // The count leaves out the first owner: a new object stands at 0, and the single release() at
    // the end of the test gives it up.
    EXPECT_EQ(0u, created->getReferenceCount());
    EXPECT_TRUE(created->findClassGUID(VEK_VULKAN_PATH_BUFFER_CLASS_GUID));
    expectRecordsOf(created, "M10 10 L90 10 L90 90 Z");
    VulkanPathBuffer* buffer = pathBuffer(created);
    // One closed contour of three lines, the first from (10, 10) to (90, 10).
    const std::vector<uint8_t> contour = readBack(buffer->m_contoursStorageBuffer);
    // One contour record takes 48 bytes; the four integers checked next start at byte 32 of it.
    // The 3 among them agrees with the three segment records read below.
    ASSERT_EQ(48u, contour.size());
    uint32_t fields[4];
    std::memcpy(fields, contour.data() + 32, 16);
    EXPECT_EQ(0u, fields[0]);
    EXPECT_EQ(3u, fields[1]);
    EXPECT_EQ(1u, fields[2]);
    EXPECT_EQ(0u, fields[3]);
    const std::vector<uint8_t> segments = readBack(buffer->m_segmentsStorageBuffer);
    // The path text has only two L commands; Z adds the third segment, back to the start. Each
    // record takes 64 bytes and begins with the start and end points as x, y pairs.
    ASSERT_EQ(3u * 64u, segments.size());
    float points[4];
    std::memcpy(points, segments.data(), 16);
    EXPECT_EQ(10.0f, points[0]);
    EXPECT_EQ(10.0f, points[1]);
    EXPECT_EQ(90.0f, points[2]);
    EXPECT_EQ(10.0f, points[3]);

    // A second shape replaces both buffers; the first ones are released.
    IDeviceStorageBuffer* oldContours = buffer->m_contoursStorageBuffer;
    IDeviceStorageBuffer* oldSegments = buffer->m_segmentsStorageBuffer;
    // The test takes a share in both old buffers, raising their counts to 1. Without it the update
    // could destroy them and the counts below would be read from dead objects.
    oldContours->addRef();
    oldSegments->addRef();
    Path2D<float> three;
    three.pushBackSVGPath(String(kThreeContours));
    ASSERT_TRUE(m_device->updateDevicePathBufferFromShape2D(created, &three, kPathRect));
    // Falling from 1 to 0 shows that the path buffer gave up its share; the test's own is then the
    // last one and is released next.
    EXPECT_EQ(0u, oldContours->getReferenceCount());
    EXPECT_EQ(0u, oldSegments->getReferenceCount());
    oldContours->release();
    oldSegments->release();
    // Only the addresses are compared, the old object is not touched. The new buffer was made
    // while the old one was still held, so the two cannot have the same address by reuse.
    EXPECT_NE(oldContours, buffer->m_contoursStorageBuffer);
    expectRecordsOf(created, kThreeContours);
    EXPECT_EQ(3u, buffer->m_pathData.contours.m_size);
    created->release();
}

TEST_F(VulkanPathBufferUpdatesTest, AShapeWithoutContoursKeepsThePreviousPath)
{
    Path2D<float> three;
    three.pushBackSVGPath(String(kThreeContours));
    IDevicePathBuffer* created = m_device->createDevicePathBufferFromShape2D(&three, kPathRect);
    ASSERT_NE(created, nullptr);
    VulkanPathBuffer* buffer = pathBuffer(created);
    // The addresses are noted so that each refusal can be shown to have swapped neither buffer.
    IDeviceStorageBuffer* contours = buffer->m_contoursStorageBuffer;
    IDeviceStorageBuffer* segments = buffer->m_segmentsStorageBuffer;

    Path2D<float> empty;
    Rectangle<float> rectangle(vek_makeExtVector2(10, 10), 20, 20);
    struct Case {
        Shape2D<float>* m_shape;
        // Path data without contours (the graphics module never gives it).
        bool m_emptyPathData;
        const char* m_message;
    };
    // The case that replaces the builder slot has to stay last: the slot is not put back until
    // after the loop, and the earlier cases need the real builder. The rectangle itself is an
    // ordinary shape; only the replaced slot leaves it without contours.
    const Case cases[] = {
        {&empty, false, "Unable to build GPU path data from Shape2D"},
        {nullptr, false, "Unable to build GPU path data from Shape2D"},
        {&rectangle, true, "Unable to build GPU path shader data"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_message);
        if (item.m_emptyPathData) {
            vek_test::setGraphicsSlot(VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_DATA_FROM_SHAPE_2D, &pathBufferEmptyPathData);
        }
        // A capture for each round keeps the warnings of one case out of the list of the next.
        vek_test::LogCapture capture;
        EXPECT_FALSE(m_device->updateDevicePathBufferFromShape2D(created, item.m_shape, kPathRect));
        EXPECT_EQ(std::vector<std::string>{item.m_message}, warnings(kUpdate));
        EXPECT_EQ(contours, buffer->m_contoursStorageBuffer);
        EXPECT_EQ(segments, buffer->m_segmentsStorageBuffer);
        EXPECT_EQ(3u, buffer->m_pathData.contours.m_size);
    }
    vek_test::setGraphicsSlot(VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_DATA_FROM_SHAPE_2D, &extern_buildGPUPathDataFromShape2D);
    // Equal addresses alone would not show a buffer overwritten in place, so the contents are
    // compared as well.
    expectRecordsOf(created, kThreeContours);

    vek_test::LogCapture capture;
    // Creation runs the same update on a new object and returns null when that fails; hence one
    // warning under the update's name.
    EXPECT_EQ(nullptr, m_device->createDevicePathBufferFromShape2D(&empty, kPathRect));
    EXPECT_EQ(1u, warnings(kUpdate).size());
    created->release();
}

TEST_F(VulkanPathBufferUpdatesTest, StorageBuffersThatCannotBeMadeKeepThePreviousPath)
{
    Path2D<float> three;
    three.pushBackSVGPath(String(kThreeContours));
    IDevicePathBuffer* created = m_device->createDevicePathBufferFromShape2D(&three, kPathRect);
    ASSERT_NE(created, nullptr);
    VulkanPathBuffer* buffer = pathBuffer(created);
    IDeviceStorageBuffer* contours = buffer->m_contoursStorageBuffer;
    IDeviceStorageBuffer* segments = buffer->m_segmentsStorageBuffer;

    // One contour against the three already held, so a half-finished update would show in the
    // contour count.
    Path2D<float> one;
    one.pushBackSVGPath(String("M10 10 L90 10 L90 90 Z"));
    // Each storage buffer makes its buffer, then its staging buffer.
    struct Case {
        int m_failFrom;
        const char* m_message;
    };
    // The contours take vkCreateBuffer calls 1 and 2, the segments 3 and 4. Failing from 3
    // therefore lets the contours buffer be completed first, and even then the old pair must stay:
    // the two buffers change together or not at all.
    const Case cases[] = {
        {1, "Unable to create GPU path contours storage buffer"},
        {3, "Unable to create GPU path segments storage buffer"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_message);
        PathBufferCreateFailure::instance().install(m_device, item.m_failFrom);
        vek_test::LogCapture capture;
        EXPECT_FALSE(m_device->updateDevicePathBufferFromShape2D(created, &one, kPathRect));
        // The driver's function is put back in every round, before the next install() saves the
        // current entry as the real one.
        PathBufferCreateFailure::instance().remove(m_device);
        EXPECT_EQ(std::vector<std::string>{item.m_message}, warnings(kUpdate));
        EXPECT_EQ(contours, buffer->m_contoursStorageBuffer);
        EXPECT_EQ(segments, buffer->m_segmentsStorageBuffer);
        EXPECT_EQ(3u, buffer->m_pathData.contours.m_size);
    }
    expectRecordsOf(created, kThreeContours);

    // With no earlier path to fall back on, the same failure makes creation return null.
    PathBufferCreateFailure::instance().install(m_device, 1);
    {
        vek_test::LogCapture capture;
        EXPECT_EQ(nullptr, m_device->createDevicePathBufferFromShape2D(&one, kPathRect));
        EXPECT_EQ(std::vector<std::string>{"Unable to create GPU path contours storage buffer"}, warnings(kUpdate));
    }
    PathBufferCreateFailure::instance().remove(m_device);
    created->release();
}

TEST_F(VulkanPathBufferUpdatesTest, RefusalsWarnAndChangeNothing)
{
    Path2D<float> path;
    path.pushBackSVGPath(String("M10 10 L90 10 L90 90 Z"));
    vek_test::HeldDevice other;
    // Made by hand and given the second device as owner, so it has the right class and fails only
    // the ownership check.
    VulkanPathBuffer* foreign = new VulkanPathBuffer();
    foreign->setGraphicsDevice(other.m_device);
    struct Case {
        IDevicePathBuffer* m_buffer;
        const char* m_message;
    };
    const Case cases[] = {
        {nullptr, "Device path buffer is NULL. Unable to update"},
        {foreign, "Device path buffer has been created by a different graphics device. Unable to update"},
    };
    for (const Case& item : cases) {
        vek_test::LogCapture capture;
        EXPECT_FALSE(m_device->updateDevicePathBufferFromShape2D(item.m_buffer, &path, kPathRect));
        EXPECT_EQ(std::vector<std::string>{item.m_message}, warnings(kUpdate));
    }
    // The refused buffer of the other device must not have been filled either.
    EXPECT_EQ(nullptr, foreign->m_contoursStorageBuffer);
    EXPECT_EQ(0u, foreign->m_pathData.contours.m_size);
    foreign->release();

    // An object of the plain interface class, without the Vulkan class GUID. It is given this
    // device as owner so that it passes the ownership check and reaches the class assertion.
    IDevicePathBuffer* plain = vek_createObject<IDevicePathBuffer>();
    ASSERT_NE(plain, nullptr);
    plain->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(m_device->outermostDevice()));
    // The statement runs in a child process. There the log sink is removed and standard output is
    // sent to standard error, the only stream gtest matches the pattern against.
    EXPECT_EXIT(
        {
            vek_setLogSink(nullptr);
            dup2(2, 1);
            m_device->updateDevicePathBufferFromShape2D(plain, &path, kPathRect);
        },
        testing::ExitedWithCode(1), "assert\\(p_pathBuffer->findClassGUID\\(VEK_VULKAN_PATH_BUFFER_CLASS_GUID\\)\\)");
    // Only the child process ended; here the object is still alive and has to be detached and
    // released.
    plain->setGraphicsDevice(nullptr);
    plain->release();
}

// A plain TEST, because the fixture would supply a device that is already initialized.
TEST(VulkanPathBufferUpdates, AnUninitializedDeviceRefuses)
{
    vek_test::GraphicsStarted started;
    Path2D<float> path;
    path.pushBackSVGPath(String("M10 10 L90 10 L90 90 Z"));
    VulkanGraphicsDevice* device = new VulkanGraphicsDevice();
    vek_test::LogCapture capture;
    // The buffer is null as well, yet the expected text speaks of initialization: that check has
    // to come before the one for a null buffer.
    EXPECT_FALSE(device->updateDevicePathBufferFromShape2D(nullptr, &path, kPathRect));
    EXPECT_EQ(nullptr, device->createDevicePathBufferFromShape2D(&path, kPathRect));
    std::vector<std::string> messages;
    // No filter by module, level or function: the two lines must be all that was logged. It also
    // shows that creation stops by itself and does not go on to the update, which would add its
    // own line.
    for (const vek_test::LoggedLine& line : vek_test::loggedLines()) {
        messages.push_back(line.m_message);
    }
    EXPECT_EQ((std::vector<std::string>{
                  "This graphics device has not been initialized yet. Unable to update device path buffer",
                  "This graphics device has not been initialized yet"}),
              messages);
    device->release();
}

}  // namespace test_vulkan_path_buffer_updates
