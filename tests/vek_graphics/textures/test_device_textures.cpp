// The device textures and the device light: fresh state, class chains, and
// the counted references (device, system texture, atlas, light object)
// through every set, get with an added reference, delete and destruction.

#include <gtest/gtest.h>

#include "vek_graphics/textures/vek_device_image_textures.h"
#include "vek_graphics/textures/vek_device_light.h"
#include "vek_graphics/textures/vek_test_textures_setup.h"
#include "vek_test_owned.h"

namespace test_device_textures {

using namespace vek;
using namespace vek_test;

// A framework object that counts the instances alive.
class CountingObject : public DeviceLight {
public:
    CountingObject() { ++s_alive; }
    ~CountingObject() override { --s_alive; }
    // Static, so a test can still read the count after the objects are gone.
    static int s_alive;
};
int CountingObject::s_alive = 0;

TEST(DeviceTextureTest, FreshTexturesHaveNothingAndLuminance8)
{
    TexturesSetup setup;
    Owned<DeviceImageTexture2D> texture2D(new DeviceImageTexture2D());
    EXPECT_EQ(texture2D->getWidth(), 0u);
    EXPECT_EQ(texture2D->getHeight(), 0u);
    // Compares the raw enum value, so a changed numbering of the pixel formats fails here too,
    // which a comparison by name would not notice.
    EXPECT_EQ(static_cast<int>(texture2D->getPixelFormat()), 53);
    EXPECT_EQ(texture2D->getTextureAtlas(), nullptr);
    // The argument 1 asks for an added reference; with no device held, the answer is plain null.
    EXPECT_EQ(texture2D->getGraphicsDevice(1), nullptr);
    EXPECT_EQ(texture2D->getTexture(1), nullptr);
    Owned<DeviceImageTexture3D> texture3D(new DeviceImageTexture3D());
    // The values are unsigned, so for ordinary sizes a zero sum means that all three are zero.
    EXPECT_EQ(texture3D->getWidth() + texture3D->getHeight() + texture3D->getDepth(), 0u);
    EXPECT_EQ(texture3D->getPixelFormat(), VEK_PIXEL_FORMAT_LUMINANCE_8);
    Owned<DeviceImageTexture1D> texture1D(new DeviceImageTexture1D());
    EXPECT_EQ(texture1D->getWidth(), 0u);
    EXPECT_EQ(texture1D->getPixelFormat(), VEK_PIXEL_FORMAT_LUMINANCE_8);
    texture3D->setDepth(7);
    texture3D->setPixelFormat(VEK_PIXEL_FORMAT_RGBA_32);
    EXPECT_EQ(texture3D->getDepth(), 7u);
    EXPECT_EQ(texture3D->getPixelFormat(), VEK_PIXEL_FORMAT_RGBA_32);
}

TEST(DeviceTextureTest, ClassChainsAndNames)
{
    TexturesSetup setup;
    Owned<DeviceImageTexture3D> texture(new DeviceImageTexture3D());
    EXPECT_STREQ(texture->getClassName().getData(), "DeviceImageTexture3D");
    EXPECT_TRUE(texture->findClassGUID(VEK_DEVICE_IMAGE_TEXTURE_3D_CLASS_GUID));
    EXPECT_TRUE(texture->findClassGUID(VEK_DEVICE_TEXTURE_3D_CLASS_GUID));
    EXPECT_TRUE(texture->findClassGUID(VEK_DEVICE_TEXTURE_CLASS_GUID));
    // The 2D and 3D classes are separate branches that share the general device texture class, so
    // a 3D texture must not answer to the 2D identifier.
    EXPECT_FALSE(texture->findClassGUID(VEK_DEVICE_TEXTURE_2D_CLASS_GUID));
    // The cast yields the address of the interface base, which is what queryInterface has to
    // return even if it differs from the object's start.
    EXPECT_EQ(texture->queryInterface(VEK_DEVICE_TEXTURE_CLASS_GUID), static_cast<IDeviceTexture*>(texture.get()));
    Owned<DeviceLight> light(new DeviceLight());
    EXPECT_STREQ(light->getClassName().getData(), "DeviceLight");
    EXPECT_EQ(light->getClassGUID(), VEK_DEVICE_LIGHT_CLASS_GUID);
}

// Each set takes one reference and gives back the previous one; the same
// object again stays alive; null empties; destruction gives back the rest.
TEST(DeviceTextureTest, DeviceAndTextureReferencesAreCounted)
{
    TexturesSetup setup;
    CountingObject::s_alive = 0;
    {
        // The inner block lets the Owned holders end before the count of living objects is checked
        // after it.
        Owned<DeviceImageTexture2D> texture(new DeviceImageTexture2D());
        Owned<CountingObject> first(new CountingObject());
        Owned<CountingObject> second(new CountingObject());
        texture->setGraphicsDevice(first.get());
        EXPECT_EQ(first->getReferenceCount(), 1u);
        texture->setGraphicsDevice(first.get());
        EXPECT_EQ(first->getReferenceCount(), 1u);
        EXPECT_EQ(texture->getGraphicsDevice(0), static_cast<IObject*>(first.get()));
        EXPECT_EQ(first->getReferenceCount(), 1u);
        // The returned pointer is dropped on purpose, since the call matters here for the
        // reference it adds: 1 becomes 2, and the release below brings it back to 1.
        texture->getGraphicsDevice(1);
        EXPECT_EQ(first->getReferenceCount(), 2u);
        first->release();
        // Replacing the device moves one reference: first goes from 1 to 0 and second from 0 to 1.
        // Both stay alive at 0, as their Owned holders still have them.
        texture->setGraphicsDevice(second.get());
        EXPECT_EQ(first->getReferenceCount(), 0u);
        EXPECT_EQ(second->getReferenceCount(), 1u);
        texture->setGraphicsDevice(nullptr);
        EXPECT_EQ(second->getReferenceCount(), 0u);
        EXPECT_EQ(texture->getGraphicsDevice(1), nullptr);

        Owned<ImageTexture2D> system(new ImageTexture2D());
        texture->setTexture(system.get());
        EXPECT_EQ(system->getReferenceCount(), 1u);
        EXPECT_EQ(texture->getTexture(1), static_cast<ITexture*>(system.get()));
        EXPECT_EQ(system->getReferenceCount(), 2u);
        // Gives back the reference added by getTexture(1), leaving the one the texture itself
        // took.
        system->release();
        // Set again after the null above, so that the texture holds both a device and a system
        // texture when it is destroyed.
        texture->setGraphicsDevice(second.get());
        // Destroys the texture while both referenced objects are still held outside, so their
        // counts can be read afterwards; each must fall from 1 to 0.
        texture.reset(nullptr);
        EXPECT_EQ(system->getReferenceCount(), 0u);
        EXPECT_EQ(second->getReferenceCount(), 0u);
    }
    EXPECT_EQ(CountingObject::s_alive, 0);
}

// A device whose only reference the texture held ends with the texture.
TEST(DeviceTextureTest, DestructionReleasesTheLastReference)
{
    TexturesSetup setup;
    CountingObject::s_alive = 0;
    // Held through the base class, so setting the device and the final release are both exercised
    // by way of DeviceTexture.
    DeviceTexture* texture = new DeviceTexture1D();
    CountingObject* device = new CountingObject();
    texture->setGraphicsDevice(device);
    // The count falls from 1 to 0, but the object lives on, because the texture's hold remains.
    device->release();
    EXPECT_EQ(CountingObject::s_alive, 1);
    texture->release();
    EXPECT_EQ(CountingObject::s_alive, 0);
}

// Follows the atlas from creation on first mutable access, through deletion, to a second atlas
// that ends with the texture.
TEST(DeviceTextureTest, AtlasIsMadeOnceCountedAndReleasedWithItsSubTextures)
{
    TexturesSetup setup;
    CountingObject::s_alive = 0;
    Owned<DeviceImageTexture2D> texture(new DeviceImageTexture2D());
    // Deleting an atlas that was not made yet must do nothing, and the plain getter after it must
    // not create one.
    texture->deleteTextureAtlas();
    EXPECT_EQ(texture->getTextureAtlas(), nullptr);
    IArrayOfObjects* atlas = texture->getMutableTextureAtlas(0);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(texture->getMutableTextureAtlas(0), atlas);
    EXPECT_EQ(texture->getTextureAtlas(), atlas);
    // The texture holds the atlas as its creator does, which counts as 0; the call with 1 below
    // adds a reference that the test has to release.
    EXPECT_EQ(atlas->getReferenceCount(), 0u);
    EXPECT_EQ(texture->getMutableTextureAtlas(1), atlas);
    EXPECT_EQ(atlas->getReferenceCount(), 1u);
    atlas->release();

    CountingObject* sub = new CountingObject();
    atlas->pushBack(sub);
    sub->release();
    EXPECT_EQ(CountingObject::s_alive, 1);
    // Deleting the atlas also ends the sub-object, whose last holder it was. The old atlas pointer
    // must not be used from here on.
    texture->deleteTextureAtlas();
    EXPECT_EQ(texture->getTextureAtlas(), nullptr);
    EXPECT_EQ(CountingObject::s_alive, 0);
    // Checked for being empty and not for a new address, since the memory of the old atlas may be
    // used again.
    IArrayOfObjects* fresh = texture->getMutableTextureAtlas(0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getSize(), 0u);

    CountingObject* held = new CountingObject();
    fresh->pushBack(held);
    held->release();
    EXPECT_EQ(CountingObject::s_alive, 1);
    // The second way to lose the atlas: the texture's destruction releases it, and with it the
    // held object.
    texture.reset(nullptr);
    EXPECT_EQ(CountingObject::s_alive, 0);
}

TEST(DeviceLightTest, ObjectReferenceIsCounted)
{
    TexturesSetup setup;
    CountingObject::s_alive = 0;
    Owned<DeviceLight> light(new DeviceLight());
    EXPECT_EQ(light->getObject(0), nullptr);
    // With no object set there is nothing to add a reference to, so both forms of the getter
    // answer null.
    EXPECT_EQ(light->getObject(1), nullptr);
    CountingObject* object = new CountingObject();
    light->setObject(object);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_EQ(light->getObject(1), static_cast<IObject*>(object));
    EXPECT_EQ(object->getReferenceCount(), 2u);
    // One release is for getObject(1), the other for the creator: the count goes 2, 1, 0 and
    // leaves the light as the last holder.
    object->release();
    object->release();
    EXPECT_EQ(CountingObject::s_alive, 1);
    light.reset(nullptr);
    EXPECT_EQ(CountingObject::s_alive, 0);
}

// The image a texture holds is given back by delete, clear and destruction.
TEST(ImageTexture2DReferenceTest, ImageIsReleasedByDeleteClearAndDestruction)
{
    TexturesSetup setup;
    Owned<ImageTexture2D> texture(new ImageTexture2D());
    // Pass 0 deletes the image, pass 1 clears the texture and pass 2 destroys it. The destruction
    // comes last because the earlier passes leave the texture in use for the next one.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        if (texture.get() == nullptr) {
            texture.reset(new ImageTexture2D());
        }
        texture->initImageData(2, 2, VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_NONE, 0);
        Owned<IImage> image(texture->getImage());
        // getImage gives a borrowed pointer, while Owned releases what it holds, so the reference
        // is added by hand. It also keeps the image readable after the texture has let go.
        image->addRef();
        EXPECT_EQ(image->getReferenceCount(), 1u);
        if (way == 0) {
            texture->deleteImage();
        } else if (way == 1) {
            texture->clear();
            EXPECT_EQ(texture->getImage(), nullptr);
        } else {
            texture.reset(nullptr);
        }
        // Down from 1 to 0, so the texture's hold is gone and the one of the local holder is left.
        EXPECT_EQ(image->getReferenceCount(), 0u);
    }
}

}  // namespace test_device_textures
