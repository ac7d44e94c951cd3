// The device texture and device light wrappers over the graphics core's
// classes, created through the graphics function table as a device back-end
// does: values, atlas and counted references reach the implementation, and
// the implementation ends with the wrapper.

#include <gtest/gtest.h>

#include "vek_common/rendering/vek_w_device_image_textures.h"
#include "vek_common/rendering/vek_w_device_light.h"
#include "vek_graphics/textures/vek_device_image_textures.h"
#include "vek_graphics/textures/vek_device_light.h"
#include "vek_graphics/textures/vek_test_textures_setup.h"
#include "vek_graphics/registry/vek_graphics_function_table.h"
#include "vek_test_owned.h"

namespace test_device_texture_wrappers {

using namespace vek;
using namespace vek_test;

// Registers the graphics core's device classes in the factory table, then checks that the wrappers
// pass values and references on to the implementation they got from it. DeviceTexturesSetup fills
// the slots through setSlot, so each test makes it before any wrapper, and as the first local it
// is destroyed last. The static counter of CountedTarget shows whether the last reference was
// given back; tests that read it set it to zero first.
template <typename T, typename I>
void setSlot(uint32_t p_slot)
{
    GraphicsFactoryTable* table = vek_getApplicationData()->m_graphics;
    // The entry is written under the write lock, as the table belongs to the application and is
    // not private to a test.
    table->m_lock.writeLock();
    table->setEntry(p_slot, &createGraphicsObject<T, I>);
    table->m_lock.unlock();
}

class DeviceTexturesSetup : public TexturesSetup {
public:
    // The base class is constructed first, and setSlot needs the application's graphics table to
    // be there by then.
    DeviceTexturesSetup()
    {
        setSlot<DeviceTexture, IDeviceTexture>(VEK_GRAPHICS_SLOT_DEVICE_TEXTURE);
        setSlot<DeviceTexture1D, IDeviceTexture1D>(VEK_GRAPHICS_SLOT_DEVICE_TEXTURE_1D);
        setSlot<DeviceImageTexture1D, IDeviceImageTexture1D>(VEK_GRAPHICS_SLOT_DEVICE_IMAGE_TEXTURE_1D);
        setSlot<DeviceTexture2D, IDeviceTexture2D>(VEK_GRAPHICS_SLOT_DEVICE_TEXTURE_2D);
        setSlot<DeviceImageTexture2D, IDeviceImageTexture2D>(VEK_GRAPHICS_SLOT_DEVICE_IMAGE_TEXTURE_2D);
        setSlot<DeviceTexture3D, IDeviceTexture3D>(VEK_GRAPHICS_SLOT_DEVICE_TEXTURE_3D);
        setSlot<DeviceImageTexture3D, IDeviceImageTexture3D>(VEK_GRAPHICS_SLOT_DEVICE_IMAGE_TEXTURE_3D);
        setSlot<DeviceLight, IDeviceLight>(VEK_GRAPHICS_SLOT_DEVICE_LIGHT);
    }
};

// A back-end texture: the wrapper with storage of its own.
class BackEndTexture : public WDeviceImageTexture2D {
public:
    // Initialised here so that the implementation pointer can be read right after construction;
    // the light test makes the same call from outside.
    BackEndTexture() { initObjectInterface(); }
    int m_handle = 7;
};

// A light target that counts its live instances.
class CountedTarget : public DeviceLight {
public:
    CountedTarget() { ++s_alive; }
    ~CountedTarget() override { --s_alive; }
    static int s_alive;
};
// Shared by all tests of the program run, hence the reset at the start of each test that reads it.
int CountedTarget::s_alive = 0;

TEST(DeviceTextureWrapperTest, FactoriesMakeEveryClass)
{
    DeviceTexturesSetup setup;
    struct Case {
        IObject* m_object;
        const char* m_name;
    };
    // The objects are created while this array is initialised, so the slots have to be filled
    // before this point.
    const Case cases[] = {
        {vek_createObject<IDeviceTexture>(), "DeviceTexture"},
        {vek_createObject<IDeviceTexture1D>(), "DeviceTexture1D"},
        {vek_createObject<IDeviceImageTexture1D>(), "DeviceImageTexture1D"},
        {vek_createObject<IDeviceTexture2D>(), "DeviceTexture2D"},
        {vek_createObject<IDeviceImageTexture2D>(), "DeviceImageTexture2D"},
        {vek_createObject<IDeviceTexture3D>(), "DeviceTexture3D"},
        {vek_createObject<IDeviceImageTexture3D>(), "DeviceImageTexture3D"},
        {vek_createObject<IDeviceLight>(), "DeviceLight"},
    };
    for (const Case& entry : cases) {
        ASSERT_NE(entry.m_object, nullptr) << entry.m_name;
        EXPECT_STREQ(entry.m_object->getClassName().getData(), entry.m_name);
        // A new object counts 0 although its creator holds it, so the single release below is what
        // ends it.
        EXPECT_EQ(entry.m_object->getReferenceCount(), 0u);
        entry.m_object->release();
    }
}

TEST(DeviceTextureWrapperTest, BackEndTextureForwardsToTheCoreClass)
{
    DeviceTexturesSetup setup;
    CountedTarget::s_alive = 0;
    BackEndTexture* texture = new BackEndTexture();
    // Borrowed from the wrapper without an added reference, so it must not be used after the
    // wrapper is released.
    IDeviceImageTexture2D* implementation = texture->m_interfaceDeviceImageTexture2D;
    ASSERT_NE(implementation, nullptr);
    EXPECT_STREQ(implementation->getClassName().getData(), "DeviceImageTexture2D");
    EXPECT_TRUE(texture->findClassGUID(VEK_DEVICE_TEXTURE_2D_CLASS_GUID));
    EXPECT_EQ(texture->getPixelFormat(), VEK_PIXEL_FORMAT_LUMINANCE_8);
    texture->setWidth(64);
    texture->setHeight(32);
    texture->setPixelFormat(VEK_PIXEL_FORMAT_RGBA_32);
    // Read from the implementation and not from the wrapper, which shows that the setters reached
    // it.
    EXPECT_EQ(implementation->getWidth(), 64u);
    EXPECT_EQ(implementation->getHeight(), 32u);
    EXPECT_EQ(implementation->getPixelFormat(), VEK_PIXEL_FORMAT_RGBA_32);

    // The device stores its top-level object; the texture holds one reference.
    CountedTarget* device = new CountedTarget();
    texture->setGraphicsDevice(device->getTopLevelInterface());
    EXPECT_EQ(texture->getGraphicsDevice(0), static_cast<IObject*>(device));
    EXPECT_EQ(device->getReferenceCount(), 1u);
    // Gives back the creator's hold: the count goes from 1 to 0 and the texture is now the one
    // holder.
    device->release();

    // The argument 0 asks for no added reference, so the atlas is not released here.
    IArrayOfObjects* atlas = texture->getMutableTextureAtlas(0);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(texture->getTextureAtlas(), atlas);
    BackEndTexture* sub = new BackEndTexture();
    atlas->pushBack(sub);
    // The atlas keeps its own reference to the sub-texture, which therefore stays in the list.
    sub->release();
    EXPECT_EQ(atlas->getSize(), 1u);

    texture->release();
    // The device is the one counted object here, so 0 shows that the implementation ended and
    // released it.
    EXPECT_EQ(CountedTarget::s_alive, 0);
}

TEST(DeviceLightWrapperTest, ObjectReferenceReachesTheCoreClass)
{
    DeviceTexturesSetup setup;
    CountedTarget::s_alive = 0;
    WDeviceLight* light = new WDeviceLight();
    light->initObjectInterface();
    EXPECT_EQ(light->getObject(1), nullptr);
    CountedTarget* target = new CountedTarget();
    light->setObject(target);
    // The argument 0 leaves the count alone, so the 1 checked next is the reference taken by
    // setObject.
    EXPECT_EQ(light->m_interfaceDeviceLight->getObject(0), static_cast<IObject*>(target));
    EXPECT_EQ(target->getReferenceCount(), 1u);
    target->release();
    // The target survives its creator's release, because the light still holds it.
    EXPECT_EQ(CountedTarget::s_alive, 1);
    light->release();
    EXPECT_EQ(CountedTarget::s_alive, 0);
}

}  // namespace test_device_texture_wrappers
