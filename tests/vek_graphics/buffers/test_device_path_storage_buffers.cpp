// Device path and storage buffers: the device each holds, created by
// factory, and left alone by copies and clears.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vek_common/object/vek_object_creation.h"
#include "vek_graphics/buffers/vek_device_path_buffer.h"
#include "vek_graphics/buffers/vek_device_storage_buffer.h"
#include "vek_graphics/buffers/vek_test_buffers_setup.h"
#include "vek_graphics/device/vek_graphics_device.h"

namespace test_device_path_storage_buffers {

using namespace vek;
using namespace vek_test;

int g_devicesDestroyed = 0;

// Tells apart a device that merely lost a reference from one that was destroyed, which the
// reference count cannot show once the object is gone.
class CountingDevice : public GraphicsDevice {
public:
    ~CountingDevice() override { ++g_devicesDestroyed; }
};

// Works on buffers as IObject so that both classes share the test bodies. A nonzero flag passed to
// m_get adds a reference the caller must release.
struct BufferCase {
    const char* m_name;
    std::function<IObject*()> m_create;
    std::function<IGraphicsDevice*(IObject*, bool_t)> m_get;
    std::function<void(IObject*, IGraphicsDevice*)> m_set;
};

template <class I>
BufferCase bufferCase(const char* p_name)
{
    return {p_name, [] { return static_cast<IObject*>(vek_createObject<I>()); },
            [](IObject* p_buffer, bool_t p_addRef) {
                // The cast result is used unchecked, so a case may only be given buffers made by
                // its own m_create.
                return dynamic_cast<I*>(p_buffer)->getMutableGraphicsDevice(p_addRef);
            },
            [](IObject* p_buffer, IGraphicsDevice* p_device) {
                dynamic_cast<I*>(p_buffer)->setGraphicsDevice(p_device);
            }};
}

const BufferCase* bufferCases(size_t& p_count)
{
    // Built on the first call and kept until the program ends, so the returned pointer stays valid
    // for every test. The size is taken here, where the array type is still known.
    static const BufferCase s_cases[] = {
        bufferCase<IDevicePathBuffer>("DevicePathBuffer"),
        bufferCase<IDeviceStorageBuffer>("DeviceStorageBuffer"),
    };
    p_count = sizeof(s_cases) / sizeof(s_cases[0]);
    return s_cases;
}

TEST(DevicePathStorageBuffers, AreCreatedByFactory)
{
    BuffersSetup setup;
    // Registers the two concrete classes; the cases ask for them by interface only.
    vek_addObjectAllocator<DevicePathBuffer>();
    vek_addObjectAllocator<DeviceStorageBuffer>();
    size_t count = 0;
    const BufferCase* cases = bufferCases(count);
    for (size_t i = 0; i < count; ++i) {
        const BufferCase& item = cases[i];
        SCOPED_TRACE(item.m_name);
        IObject* made = item.m_create();
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(0u, made->getReferenceCount());
        // The case name doubles as the expected class name, so it has to match the class exactly.
        EXPECT_EQ(item.m_name, std::string(made->getClassName().getData()));
        EXPECT_EQ(nullptr, item.m_get(made, 1));
        made->release();
    }
}

// The device gains one reference however often it is set, gives it up to
// null, and is released with the buffer; copies and clears keep it.
TEST(DevicePathStorageBuffers, HoldOneReferenceOnTheirDevice)
{
    BuffersSetup setup;
    size_t count = 0;
    const BufferCase* cases = bufferCases(count);
    for (size_t i = 0; i < count; ++i) {
        const BufferCase& item = cases[i];
        SCOPED_TRACE(item.m_name);
        CountingDevice* device = new CountingDevice();
        IObject* buffer = item.m_create();
        item.m_set(buffer, device);
        // Expected counts are 1 after the first set, still 1 after the second, 2 after the adding
        // get and 1 once that reference is returned.
        EXPECT_EQ(1u, device->getReferenceCount());
        item.m_set(buffer, device);
        EXPECT_EQ(1u, device->getReferenceCount());
        EXPECT_EQ(device, item.m_get(buffer, 0));
        EXPECT_EQ(device, item.m_get(buffer, 1));
        EXPECT_EQ(2u, device->getReferenceCount());
        device->release();

        IObject* other = item.m_create();
        // Copying is tried twice, first into a buffer without a device and then into one holding
        // another device. Null must stay null, and the other device must not be replaced.
        other->copyFromSameClass(buffer);
        EXPECT_EQ(nullptr, item.m_get(other, 0));
        CountingDevice* otherDevice = new CountingDevice();
        item.m_set(other, otherDevice);
        other->copyFromSameClass(buffer);
        EXPECT_EQ(otherDevice, item.m_get(other, 0));
        buffer->clear();
        EXPECT_EQ(device, item.m_get(buffer, 0));

        // Back to 0, the device survives on the test's own reference and can be set again below.
        item.m_set(buffer, nullptr);
        EXPECT_EQ(0u, device->getReferenceCount());
        EXPECT_EQ(nullptr, item.m_get(buffer, 0));
        item.m_set(buffer, device);
        // Restarted in each round, so the totals below count this round's two devices only.
        g_devicesDestroyed = 0;
        device->release();  // the buffer's reference is the one left
        EXPECT_EQ(0, g_devicesDestroyed);
        buffer->release();
        EXPECT_EQ(1, g_devicesDestroyed);
        // Returns the reference on otherDevice, so the test's release on the next line is the one
        // that destroys it and brings the total to 2.
        other->release();
        otherDevice->release();
        EXPECT_EQ(2, g_devicesDestroyed);
    }
}

}  // namespace test_device_path_storage_buffers
