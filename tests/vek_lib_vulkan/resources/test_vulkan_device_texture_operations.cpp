// The device's texture operations on a real device: the checks every one
// makes first, the bounds of sub-image updates and copies, creation from an
// image or an image texture with its atlas, deletion after the pending work,
// and the refusal of shared textures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_lib_vulkan/textures/vek_test_vulkan_textures.h"
#include "vek_lib_vulkan/textures/vek_vulkan_shared_texture.h"

namespace test_vulkan_device_texture_operations {

using namespace vek;
using namespace vek_test;

// These strings name the function a warning is logged under and go to expectRefusal or warnings
// with the message. Each one ends at the opening parenthesis, so the parameter list does not
// matter, and the name createDeviceImageTexture2D( cannot be taken for the longer
// createDeviceImageTexture2DFromImage(. A changed return type, class or method name has to be
// changed here too.
const char* const g_subImage = "virtual bool_t vek::VulkanGraphicsDevice::updateDeviceTexture2DSubImage(";
const char* const g_copy = "virtual bool_t vek::VulkanGraphicsDevice::copyDeviceTexture2D(";
const char* const g_updateImageTexture = "virtual bool_t vek::VulkanGraphicsDevice::updateImageTexture2D(";
// Not an entry point the tests call: updateImageTexture2D reaches it, and the foreign texture
// refusal and the failed atlas warning are logged under this name instead of the caller's.
const char* const g_uploadImageTexture = "bool_t vek::VulkanGraphicsDevice::uploadImageTexture2D(";
const char* const g_delete = "virtual bool_t vek::VulkanGraphicsDevice::deleteDeviceImageTexture2D(";
const char* const g_fromImage =
    "virtual vek::IDeviceImageTexture2D* vek::VulkanGraphicsDevice::createDeviceImageTexture2DFromImage(";
const char* const g_fromImageTexture =
    "virtual vek::IDeviceImageTexture2D* vek::VulkanGraphicsDevice::createDeviceImageTexture2D(";
const char* const g_fromShared =
    "virtual vek::IDeviceImageTexture2D* vek::VulkanGraphicsDevice::createDeviceImageTexture2DFromSharedTexture(";

class VulkanTextureOperationsTest : public VulkanTextureTest {
protected:
    // Releases the second device, if a test made one, before the base class takes down the rest. A
    // test has to release its foreign texture itself before it ends, since the fixture keeps no
    // pointer to it.
    void TearDown() override
    {
        if (m_otherDevice != nullptr) {
            m_otherDevice->release();
            m_otherDevice = nullptr;
        }
        VulkanTextureTest::TearDown();
    }

    // An 8 x 8 texture of the device holding seed p_seed, uploaded.
    VulkanImageTexture2D* uploaded(uint8_t p_seed)
    {
        VulkanImageTexture2D* texture = newTexture();
        // Zero width, height and format with an image given leave those values to be taken from
        // the image. The call only records the upload: a test has to call runUploads() before it
        // reads pixels back, and until then the pending work holds its own reference to the
        // texture.
        EXPECT_EQ(1, texture->update(0, 0, PixelFormatEnum(0), 0, nullptr,
                                     makeImage(8, 8, VEK_PIXEL_FORMAT_RGBA_32, 4, p_seed), 0, 0));
        return texture;
    }

    // A second device, never initialised; it owns the foreign texture.
    VulkanImageTexture2D* foreignTexture()
    {
        // Made on first use and kept in the fixture, so several foreign textures in one test would
        // share one owner, and TearDown has a single device to release.
        if (m_otherDevice == nullptr) {
            m_otherDevice = createDevice();
        }
        VulkanImageTexture2D* texture = new VulkanImageTexture2D();
        // Only the owner and the size are set, and the texture has no Vulkan image behind it. An
        // operation must therefore refuse it on its owner before it touches any Vulkan object.
        // With 8 x 8 as its size, the small rectangles used in the tests fit, so the bounds are no
        // reason for a refusal.
        texture->setGraphicsDevice(m_otherDevice->getTopLevelInterface());
        texture->setWidth(8);
        texture->setHeight(8);
        return texture;
    }

    // Runs p_call, which must fail, and checks that it logged p_message
    // once more under p_signature.
    void expectRefusal(const std::function<bool()>& p_call, const char* p_signature, const std::string& p_message)
    {
        SCOPED_TRACE(p_message);
        // The log is not emptied between calls, so the count is taken first and compared
        // afterwards. Exactly one more is required: a refusal that logs nothing fails, and so does
        // one that reports the same message twice. Calls that return a pointer are wrapped by the
        // caller as a comparison with nullptr, so that false means refused for them as well.
        const size_t before = warnings(p_signature, p_message);
        EXPECT_FALSE(p_call());
        EXPECT_EQ(before + 1, warnings(p_signature, p_message)) << logText();
    }

    // Null until foreignTexture() is called; owned by the fixture.
    VulkanGraphicsDevice* m_otherDevice = nullptr;
};

// Every call here also passes null objects, yet the message expected is the one about the missing
// initialization. This pins the order of the checks: the state of the device comes before any
// argument, otherwise the NULL messages would appear instead.
TEST_F(VulkanTextureOperationsTest, RefusedBeforeInitialize)
{
    // A device of this test's own, separate from m_otherDevice, so it is released at the end of
    // the test and not by TearDown.
    VulkanGraphicsDevice* device = createDevice();
    ASSERT_NE(nullptr, device);
    const Rect<int> rect(0, 0, 1, 1);
    expectRefusal([&] { return device->updateDeviceTexture2DSubImage(nullptr, rect, nullptr, 0, 0, nullptr); },
                  g_subImage, "This graphics device has not been initialized yet. Unable to update device texture");
    expectRefusal([&] { return device->copyDeviceTexture2D(nullptr, rect, nullptr, 0, 0, nullptr); }, g_copy,
                  "This graphics device has not been initialized yet. Unable to copy texture data");
    expectRefusal([&] { return device->updateImageTexture2D(nullptr, nullptr); }, g_updateImageTexture,
                  "This graphics device has not been initialized yet. Unable to update device texture");
    expectRefusal([&] { return device->deleteDeviceImageTexture2D(nullptr); }, g_delete,
                  "This graphics device has not been initialized yet. Unable to delete device textures");
    expectRefusal(
        [&] { return device->createDeviceImageTexture2DFromImage(4, 4, VEK_PIXEL_FORMAT_RGBA_32, nullptr) != nullptr; },
        g_fromImage, "This graphics device has not been initialized yet");
    expectRefusal([&] { return device->createDeviceImageTexture2D(nullptr) != nullptr; }, g_fromImageTexture,
                  "This graphics device has not been initialized yet");
    device->release();
}

// Each call has exactly one bad argument and is otherwise valid, so the message can only come from
// the check being tested. The 2 x 2 rectangle at the origin fits both the 4 x 4 image and the 8 x
// 8 textures, which keeps the bounds checks out of it.
TEST_F(VulkanTextureOperationsTest, NullAndForeignTexturesAreRefused)
{
    VulkanImageTexture2D* own = uploaded(1);
    VulkanImageTexture2D* foreign = foreignTexture();
    IImage* image = makeImage(4, 4, VEK_PIXEL_FORMAT_RGBA_32, 4, 3);
    IImageTexture2D* imageTexture = vek_createObject<IImageTexture2D>();
    ASSERT_NE(nullptr, imageTexture);
    const Rect<int> rect(0, 0, 2, 2);
    VulkanGraphicsDevice* device = m_device;
    expectRefusal([&] { return device->updateDeviceTexture2DSubImage(nullptr, rect, nullptr, 0, 0, image); },
                  g_subImage, "Device texture is NULL. Unable to update");
    expectRefusal([&] { return device->updateDeviceTexture2DSubImage(foreign, rect, nullptr, 0, 0, image); },
                  g_subImage, "Device texture has been created by a different graphics device. Unable to update");
    expectRefusal([&] { return device->updateDeviceTexture2DSubImage(own, rect, nullptr, 0, 0, nullptr); },
                  g_subImage, "Subimage is NULL. Unable to update texture data");
    expectRefusal([&] { return device->copyDeviceTexture2D(nullptr, rect, nullptr, 0, 0, own); }, g_copy,
                  "Dst device texture is NULL. Unable to copy");
    expectRefusal([&] { return device->copyDeviceTexture2D(foreign, rect, nullptr, 0, 0, own); }, g_copy,
                  "Dst device texture has been created by a different graphics device. Unable to copy");
    expectRefusal([&] { return device->copyDeviceTexture2D(own, rect, nullptr, 0, 0, nullptr); }, g_copy,
                  "Src device texture is NULL. Unable to copy");
    expectRefusal([&] { return device->copyDeviceTexture2D(own, rect, nullptr, 0, 0, foreign); }, g_copy,
                  "Src device texture has been created by a different graphics device. Unable to copy");
    expectRefusal([&] { return device->updateImageTexture2D(own, nullptr); }, g_updateImageTexture,
                  "System resource is NULL. Unable to update device texture");
    expectRefusal([&] { return device->updateImageTexture2D(nullptr, imageTexture); }, g_updateImageTexture,
                  "Device texture is NULL. Unable to update");
    // The null checks above are logged by updateImageTexture2D itself, but the owner is checked
    // one level further down, hence the other signature.
    expectRefusal([&] { return device->updateImageTexture2D(foreign, imageTexture); }, g_uploadImageTexture,
                  "Device texture has been created by a different graphics device. Unable to update");
    expectRefusal([&] { return device->deleteDeviceImageTexture2D(nullptr); }, g_delete,
                  "Device texture is NULL. Unable to delete");
    expectRefusal([&] { return device->deleteDeviceImageTexture2D(foreign); }, g_delete,
                  "Device texture has been created by a different graphics device. Unable to delete");
    expectRefusal([&] { return device->createDeviceImageTexture2D(nullptr) != nullptr; }, g_fromImageTexture,
                  "System resource is NULL. Unable to create device texture");
    // Nothing of the refused calls reached the texture.
    EXPECT_NE(VK_NULL_HANDLE, own->m_vkImage);
    // The upload recorded by uploaded(1) is still pending here. Running it drops the reference
    // that the work holds, so the release of the texture below is the last one.
    runUploads();
    imageTexture->release();
    own->release();
    foreign->release();
}

// Each row is one sub-image update of an 8 x 8 texture from a 6 x 6 image:
// an empty message means accepted. Areas that end exactly at an edge pass;
// negative coordinates and sizes get the bounds message.
TEST_F(VulkanTextureOperationsTest, SubImageBounds)
{
    struct Case {
        Rect<int> m_srcRect;
        int32_t m_x;
        int32_t m_y;
        const char* m_message;
    };
    // Each refused row breaks one limit only. In the first row 3 + 3 = 6 meets the image edge and
    // 5 + 3 = 8 the texture edge, and both are allowed; 4 + 3 = 7 is over 6 and refused. For a
    // negative value the sum may be small, as in -1 + 2 = 1, and the row is still refused with the
    // same wording, so the sum alone does not decide.
    const Case cases[] = {
        {{3, 3, 3, 3}, 5, 5, ""},
        {{0, 0, 6, 6}, 2, 2, ""},
        {{4, 3, 3, 3}, 0, 0, "src x:4 + src width:3 is greater than subimage width:6. Unable to update texture data"},
        {{-1, 0, 2, 2}, 0, 0, "src x:-1 + src width:2 is greater than subimage width:6. Unable to update texture data"},
        {{0, 0, -2, 2}, 0, 0, "src x:0 + src width:-2 is greater than subimage width:6. Unable to update texture data"},
        {{0, 4, 3, 3}, 0, 0,
         "src y:4 + src height:3 is greater than subimage height:6. Unable to update texture data"},
        {{0, 0, 3, 3}, 6, 0, "dst x:6 + src width:3 is greater than texture width:8. Unable to update texture data"},
        {{0, 0, 3, 3}, -1, 0, "dst x:-1 + src width:3 is greater than texture width:8. Unable to update texture data"},
        {{0, 0, 3, 3}, 0, 6,
         "dst y:6 + src height:3 is greater than texture height:8. Unable to update texture data"},
    };
    VulkanImageTexture2D* texture = uploaded(1);
    IImage* image = makeImage(6, 6, VEK_PIXEL_FORMAT_RGBA_32, 4, 2);
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_message);
        if (entry.m_message[0] == '\0') {
            // The result is checked but not the pixels; where they land is the matter of the next
            // two tests.
            EXPECT_EQ(1, m_device->updateDeviceTexture2DSubImage(texture, entry.m_srcRect, nullptr, entry.m_x,
                                                                 entry.m_y, image));
        } else {
            expectRefusal(
                [&] {
                    return m_device->updateDeviceTexture2DSubImage(texture, entry.m_srcRect, nullptr, entry.m_x,
                                                                   entry.m_y, image);
                },
                g_subImage, entry.m_message);
        }
    }
    runUploads();
    texture->release();
}

// The source rectangle of the image, and nothing beside it, is placed at the
// destination; an empty rectangle changes nothing.
TEST_F(VulkanTextureOperationsTest, SubImageIsReadFromTheSourceCorner)
{
    VulkanImageTexture2D* texture = uploaded(1);
    // The first upload has to be finished before the read back, because its pixels are the base on
    // which the expected result is built.
    runUploads();
    std::vector<uint8_t> expected = readBack(texture, 4);
    IImage* image = makeImage(6, 6, VEK_PIXEL_FORMAT_RGBA_32, 4, 2);
    const uint8_t* data = static_cast<const uint8_t*>(image->getData());
    for (int y = 0; y < 3; ++y) {
        // Texel (1 + n, 2 + y) of the image goes to (4 + n, 4 + y) of the texture. For y = 0 that
        // is byte (4 * 8 + 4) * 4 = 144 of the tightly packed expected data, read from two rows
        // down and 4 bytes in, 12 bytes for three texels. Source rows are stepped by the image's
        // pitch, not by its width.
        std::memcpy(&expected[(size_t(4 + y) * 8 + 4) * 4], data + size_t(2 + y) * image->getPitch() + 1 * 4, 3 * 4);
    }
    // Width 0 is no error: the call returns 1, unlike the negative width in the bounds test.
    ASSERT_EQ(1, m_device->updateDeviceTexture2DSubImage(texture, Rect<int>(1, 2, 0, 3), nullptr, 4, 4, image));
    ASSERT_EQ(1, m_device->updateDeviceTexture2DSubImage(texture, Rect<int>(1, 2, 3, 3), nullptr, 4, 4, image));
    EXPECT_EQ(VEK_PIXEL_FORMAT_RGBA_32, texture->getPixelFormat());
    runUploads();
    EXPECT_EQ(expected, readBack(texture, 4));
    texture->release();
}

// With regions only they are converted and copied, at the same place in the
// image (counted from the source corner) and in the texture; the
// destination is not used then.
TEST_F(VulkanTextureOperationsTest, SubImageRegionsKeepTheirPlace)
{
    VulkanImageTexture2D* texture = uploaded(1);
    runUploads();
    std::vector<uint8_t> expected = readBack(texture, 4);
    IImage* image = makeImage(6, 6, VEK_PIXEL_FORMAT_RGBA_32, 4, 2);
    const uint8_t* data = static_cast<const uint8_t*>(image->getData());
    Array<Rect<int>> regions;
    regions.pushBack(Rect<int>(0, 0, 2, 1));
    // This region starts at x = 3, already outside the 3 x 3 source rectangle passed below, and is
    // still copied: the rectangle gives the corner to count from, not a limit for the regions.
    // With the corner (1, 2) it reads image column 4, rows 4 and 5, the last row of the image.
    regions.pushBack(Rect<int>(3, 2, 1, 2));
    for (size_t index = 0; index < regions.m_size; ++index) {
        const Rect<int>& region = regions.m_data[index];
        for (int y = region.y; y < region.y + region.height; ++y) {
            // For the second region and y = 2 the target is byte (2 * 8 + 3) * 4 = 76 of the
            // texture, and the source is row 2 + 2 = 4 at byte (1 + 3) * 4 = 16.
            std::memcpy(&expected[(size_t(y) * 8 + region.x) * 4],
                        data + size_t(2 + y) * image->getPitch() + size_t(1 + region.x) * 4, size_t(region.width) * 4);
        }
    }
    ASSERT_EQ(1, m_device->updateDeviceTexture2DSubImage(texture, Rect<int>(1, 2, 3, 3), &regions, 4, 4, image));
    runUploads();
    EXPECT_EQ(expected, readBack(texture, 4));
    texture->release();
}

// Same scheme as the sub-image bounds, now with two 8 x 8 textures: an empty message means
// accepted. Only the first row copies anything, so the lower right quarter is the part that has to
// match afterwards.
TEST_F(VulkanTextureOperationsTest, CopyBoundsAndResult)
{
    struct Case {
        Rect<int> m_srcRect;
        int32_t m_x;
        int32_t m_y;
        const char* m_message;
    };
    // 4 + 4 = 8 ends exactly at the edge of both textures and passes, while 5 + 4 = 9 does not.
    // The row with y = -1 adds up to just 1 and is refused all the same.
    const Case cases[] = {
        {{4, 4, 4, 4}, 4, 4, ""},
        {{5, 0, 4, 1}, 0, 0,
         "src x:5 + src width:4 is greater than src texture width:8. Unable to copy device texture"},
        {{0, -1, 1, 2}, 0, 0,
         "src y:-1 + src height:2 is greater than src texture height:8. Unable to copy device texture"},
        {{0, 0, 4, 1}, 5, 0,
         "dst x:5 + src width:4 is greater than dst texture width:8. Unable to copy device texture"},
        {{0, 0, 1, 4}, 0, 5,
         "dst y:5 + src height:4 is greater than dst texture height:8. Unable to copy device texture"},
    };
    VulkanImageTexture2D* source = uploaded(1);
    VulkanImageTexture2D* destination = uploaded(2);
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_message);
        if (entry.m_message[0] == '\0') {
            EXPECT_EQ(1, m_device->copyDeviceTexture2D(destination, entry.m_srcRect, nullptr, entry.m_x, entry.m_y,
                                                       source));
        } else {
            expectRefusal(
                [&] {
                    return m_device->copyDeviceTexture2D(destination, entry.m_srcRect, nullptr, entry.m_x, entry.m_y,
                                                         source);
                },
                g_copy, entry.m_message);
        }
    }
    // The texture's own refusal is reported once more by the device.
    expectRefusal([&] { return m_device->copyDeviceTexture2D(source, Rect<int>(0, 0, 1, 1), nullptr, 0, 0, source); },
                  g_copy, "Unable to copy between device textures");
    // Both uploads and the accepted copy are run only now. The comparison below holds only if they
    // take effect in the order of the calls: a copy made before the uploads would leave the
    // destination with its own seed's pixels.
    runUploads();
    std::vector<uint8_t> sourcePixels = readBack(source, 4);
    std::vector<uint8_t> destinationPixels = readBack(destination, 4);
    for (int y = 4; y < 8; ++y) {
        // Rows 4 to 7 are compared from column 4 on, 16 bytes being four texels of 4 bytes.
        EXPECT_EQ(0, std::memcmp(&sourcePixels[(size_t(y) * 8 + 4) * 4], &destinationPixels[(size_t(y) * 8 + 4) * 4],
                                 16));
    }
    source->release();
    destination->release();
}

// Format 0 takes the image's; half-float RGBA is kept, every other format
// becomes RGBA_32.
TEST_F(VulkanTextureOperationsTest, CreateFromImage)
{
    // m_given is the format passed to the call, m_texture the one the texture must report;
    // m_bytesPerPixel serves only to build the image.
    struct Case {
        PixelFormatEnum m_imageFormat;
        uint32_t m_bytesPerPixel;
        PixelFormatEnum m_given;
        PixelFormatEnum m_texture;
    };
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, 8, PixelFormatEnum(0), VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT},
        {VEK_PIXEL_FORMAT_BGRA_32, 4, PixelFormatEnum(0), VEK_PIXEL_FORMAT_RGBA_32},
        {VEK_PIXEL_FORMAT_BGRA_32, 4, VEK_PIXEL_FORMAT_BGRX_32, VEK_PIXEL_FORMAT_RGBA_32},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(int(entry.m_imageFormat));
        IImage* image = makeImage(4, 2, entry.m_imageFormat, entry.m_bytesPerPixel, 5);
        // Width and height 0 are taken from the image, so the 4 x 2 image gives the width 4
        // checked below.
        IDeviceImageTexture2D* texture = m_device->createDeviceImageTexture2DFromImage(0, 0, entry.m_given, image);
        ASSERT_NE(nullptr, texture) << logText();
        // The caller's, once the upload no longer holds it.
        EXPECT_EQ(1u, texture->getReferenceCount());
        // Running the upload drops its reference and the count goes from 1 to 0. A count of 0
        // means one holder is left, not that the object is gone: the test goes on using the
        // texture and its own release() ends it.
        runUploads();
        EXPECT_EQ(0u, texture->getReferenceCount());
        EXPECT_EQ(entry.m_texture, texture->getPixelFormat());
        EXPECT_EQ(4u, texture->getWidth());
        EXPECT_EQ(m_device->getTopLevelInterface(), texture->getGraphicsDevice(0));
        texture->release();
    }
    // Without an image, the size and the format have to be given in full; the texture is then made
    // with nothing to upload.
    IDeviceImageTexture2D* blank =
        m_device->createDeviceImageTexture2DFromImage(3, 5, VEK_PIXEL_FORMAT_RGBA_32, nullptr);
    ASSERT_NE(nullptr, blank);
    EXPECT_EQ(5u, blank->getHeight());
    blank->release();
    // With neither an image nor a size and format there is nothing to take the values from, so the
    // creation fails and returns null.
    expectRefusal(
        [&] { return m_device->createDeviceImageTexture2DFromImage(0, 0, PixelFormatEnum(0), nullptr) != nullptr; },
        g_fromImage, "Unable to update texture data");
    runUploads();
}

// The image texture's image goes up in full (reported as ABGR_32), its
// update rectangles as the dirty rectangles; each atlas rectangle becomes a
// sub texture holding that part of the image.
TEST_F(VulkanTextureOperationsTest, ImageTextureWithAtlas)
{
    IImageTexture2D* imageTexture = vek_createObject<IImageTexture2D>();
    ASSERT_NE(nullptr, imageTexture);
    // The image belongs to the image texture; the test takes it with getImage() and does not
    // release it separately.
    imageTexture->initImageData(8, 8, VEK_PIXEL_FORMAT_RGBA_32, PixelFormatEnum(0), 0);
    IImage* image = imageTexture->getImage();
    ASSERT_NE(nullptr, image);
    IImage* pattern = makeImage(8, 8, VEK_PIXEL_FORMAT_RGBA_32, 4, 9);
    // One copy of 8 * 8 * 4 = 256 bytes, which relies on both images having rows without padding.
    // The pattern is kept apart because the image is overwritten later in this test.
    std::memcpy(const_cast<void*>(image->getData()), pattern->getData(), 8 * 8 * 4);

    IDeviceImageTexture2D* plain = m_device->createDeviceImageTexture2D(imageTexture);
    ASSERT_NE(nullptr, plain) << logText();
    EXPECT_EQ(VEK_PIXEL_FORMAT_ABGR_32, plain->getPixelFormat());
    EXPECT_EQ(nullptr, plain->getTextureAtlas());
    // The device texture remembers the image texture it was made from. The cast gives the pointer
    // as the base class the getter returns, so that the two addresses can be compared.
    EXPECT_EQ(static_cast<ITexture*>(imageTexture), plain->getTexture(0));

    // The second rectangle ends at 4 + 4 = 8 and 2 + 6 = 8, exactly at the edges of the image, and
    // is still valid. It is not square, so swapped width and height would show.
    const Rect<int> atlas[] = {{0, 0, 4, 4}, {4, 2, 4, 6}};
    for (const Rect<int>& rect : atlas) {
        imageTexture->pushBackTextureAtlasRect(rect);
    }
    // A second device texture from the same image texture; the first was made before there were
    // rectangles and keeps having no atlas.
    IDeviceImageTexture2D* withAtlas = m_device->createDeviceImageTexture2D(imageTexture);
    ASSERT_NE(nullptr, withAtlas) << logText();
    runUploads();
    const uint8_t* data = static_cast<const uint8_t*>(image->getData());
    EXPECT_EQ(std::vector<uint8_t>(data, data + 8 * 8 * 4),
              readBack(dynamic_cast<VulkanImageTexture2D*>(withAtlas), 4));
    IArrayOfObjects* subTextures = withAtlas->getTextureAtlas();
    ASSERT_NE(nullptr, subTextures);
    ASSERT_EQ(2u, subTextures->getSize());
    for (uint32_t index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const Rect<int>& rect = atlas[index];
        VulkanImageTexture2D* sub = dynamic_cast<VulkanImageTexture2D*>(subTextures->get(index));
        ASSERT_NE(nullptr, sub);
        // Count 0 is a single holder, the atlas, so the test must not release the sub textures it
        // gets from there.
        EXPECT_EQ(0u, sub->getReferenceCount());
        EXPECT_EQ(uint32_t(rect.width), sub->getWidth());
        EXPECT_EQ(uint32_t(rect.height), sub->getHeight());
        std::vector<uint8_t> expected;
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            // For the second rectangle the first row starts at two pitches plus 16 bytes. Six rows
            // of 16 bytes give the 96 bytes expected from the sub texture, which is read as a
            // texture of its own from its corner.
            const uint8_t* row = data + size_t(y) * image->getPitch() + size_t(rect.x) * 4;
            expected.insert(expected.end(), row, row + size_t(rect.width) * 4);
        }
        EXPECT_EQ(expected, readBack(sub, 4));
    }

    // Without atlas rectangles the atlas made before stays as it is.
    imageTexture->deleteTextureAtlasRects();
    ASSERT_EQ(1, m_device->updateImageTexture2D(withAtlas, imageTexture));
    EXPECT_EQ(subTextures, withAtlas->getTextureAtlas());
    EXPECT_EQ(2u, subTextures->getSize());

    // Update rectangles: only they change.
    VulkanImageTexture2D* device = dynamic_cast<VulkanImageTexture2D*>(plain);
    // Uploads still pending have to be done before the staging memory is overwritten, or they
    // would carry the filler into the texture.
    runUploads();
    // Two markers show a copy that is too large: 0x33 fills the staging memory and 0x77 the whole
    // image. Outside the update rectangle neither may turn up in the texture.
    fillStaging(device, 0x33);
    std::memset(const_cast<void*>(image->getData()), 0x77, 8 * 8 * 4);
    imageTexture->pushBackUpdateRect(Rect<int>(2, 3, 1, 2));
    ASSERT_EQ(1, m_device->updateImageTexture2D(plain, imageTexture));
    runUploads();
    // The expected data starts from the pattern, since the image itself now holds 0x77 everywhere.
    // Only texel 2 of rows 3 and 4 changes, at bytes (3 * 8 + 2) * 4 = 104 and (4 * 8 + 2) * 4 =
    // 136.
    std::vector<uint8_t> expected(pattern->getDataSize());
    std::memcpy(expected.data(), pattern->getData(), expected.size());
    for (int y = 3; y < 5; ++y) {
        std::memset(&expected[(size_t(y) * 8 + 2) * 4], 0x77, 4);
    }
    EXPECT_EQ(expected, readBack(device, 4));

    plain->release();
    withAtlas->release();
    imageTexture->release();
}

// An atlas that cannot be made leaves the texture without one; the image
// itself is uploaded and the result stays true.
TEST_F(VulkanTextureOperationsTest, FailedAtlasLeavesNone)
{
    IImageTexture2D* imageTexture = vek_createObject<IImageTexture2D>();
    ASSERT_NE(nullptr, imageTexture);
    imageTexture->initImageData(8, 8, VEK_PIXEL_FORMAT_RGBA_32, PixelFormatEnum(0), 0);
    imageTexture->pushBackTextureAtlasRect(Rect<int>(0, 0, 4, 4));
    // 6 + 4 = 10 lies beyond the 8 x 8 image, so this sub texture cannot be made. The rectangle
    // before it is valid, which shows that one failure drops the whole atlas and does not leave a
    // half filled one.
    imageTexture->pushBackTextureAtlasRect(Rect<int>(6, 6, 4, 4));
    VulkanImageTexture2D* texture = newTexture();
    ASSERT_EQ(1, m_device->updateImageTexture2D(texture, imageTexture));
    EXPECT_EQ(1u, warnings(g_uploadImageTexture, "Unable to update texture atlas sub textures")) << logText();
    EXPECT_EQ(nullptr, texture->getTextureAtlas());
    EXPECT_NE(VK_NULL_HANDLE, texture->m_vkImage);
    runUploads();
    texture->release();
    imageTexture->release();
}

// Deletion runs the upload work still pending before the objects go; the
// texture stays a valid object that a later update fills again.
TEST_F(VulkanTextureOperationsTest, DeletionRunsPendingWorkFirst)
{
    VulkanImageTexture2D* texture = uploaded(1);
    // Makes sure there is pending work at all; without an open upload command buffer the checks
    // after the deletion would prove nothing.
    ASSERT_NE(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    EXPECT_EQ(1, m_device->deleteDeviceImageTexture2D(texture));
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    // The handles have to be null and the row pitch 0 after the deletion, so that the update
    // further down creates the objects anew and does not use destroyed ones.
    EXPECT_EQ(VK_NULL_HANDLE, texture->m_vkImage);
    EXPECT_EQ(VK_NULL_HANDLE, texture->m_vkImageView);
    EXPECT_EQ(VK_NULL_HANDLE, texture->m_vkStagingBuffer);
    EXPECT_EQ(0u, texture->m_rowPitch);
    // Only the test holds it now: the pre-rendering queue let it go.
    EXPECT_EQ(0u, texture->getReferenceCount());
    IImage* image = makeImage(8, 8, VEK_PIXEL_FORMAT_RGBA_32, 4, 4);
    ASSERT_EQ(1, texture->update(0, 0, PixelFormatEnum(0), 0, nullptr, image, 0, 0));
    runUploads();
    const uint8_t* data = static_cast<const uint8_t*>(image->getData());
    EXPECT_EQ(std::vector<uint8_t>(data, data + 8 * 8 * 4), readBack(texture, 4));
    texture->release();
}

// A texture of this device that is not a Vulkan texture is a programming
// error: each operation ends the process with its assertion.
TEST_F(VulkanTextureOperationsTest, ForeignClassesAreAssertions)
{
    // An object of the interface's own class, without the Vulkan class GUID. It is given this
    // device as its owner because the owner check would otherwise refuse it with a warning and the
    // assertion would not be reached.
    IDeviceImageTexture2D* plain = vek_createObject<IDeviceImageTexture2D>();
    ASSERT_NE(nullptr, plain);
    plain->setGraphicsDevice(m_device->getTopLevelInterface());
    VulkanImageTexture2D* own = uploaded(1);
    IImage* image = makeImage(2, 2, VEK_PIXEL_FORMAT_RGBA_32, 4, 1);
    IImageTexture2D* imageTexture = vek_createObject<IImageTexture2D>();
    ASSERT_NE(nullptr, imageTexture);
    VulkanGraphicsDevice* device = m_device;
    const Rect<int> rect(0, 0, 1, 1);
    struct Case {
        const char* m_assertion;
        std::function<void()> m_call;
    };
    // For the copy the other texture is a valid one each time, so the assertion names the
    // parameter that is wrong. Update and delete share the same text because their parameters have
    // the same name.
    const std::vector<Case> cases = {
        {"p_texture->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID)",
         [&] { device->updateDeviceTexture2DSubImage(plain, rect, nullptr, 0, 0, image); }},
        {"p_dstTexture->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID)",
         [&] { device->copyDeviceTexture2D(plain, rect, nullptr, 0, 0, own); }},
        {"p_srcTexture->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID)",
         [&] { device->copyDeviceTexture2D(own, rect, nullptr, 0, 0, plain); }},
        {"p_deviceTexture->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID)",
         [&] { device->updateImageTexture2D(plain, imageTexture); }},
        {"p_deviceTexture->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID)",
         [&] { device->deleteDeviceImageTexture2D(plain); }},
    };
    // In this style the child process starts the test program again and runs this test up to the
    // statement, instead of going on from a bare fork. That matters here because a Vulkan driver
    // may have threads running, and these do not survive a fork.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_assertion);
        // The assertion text is used as a regular expression, so its parentheses need a backslash:
        // findClassGUID(X) becomes findClassGUID\(X\). The other characters in these texts have no
        // special meaning. The parenthesis opened after assert is closed where the pattern is
        // passed on.
        std::string pattern = "assert\\(";
        for (char character : std::string(entry.m_assertion)) {
            if (character == '(' || character == ')') {
                pattern += '\\';
            }
            pattern += character;
        }
        // The death test matches only what the child writes to stderr, so dup2 first sends stdout
        // there and the message is found on either stream. The child must end with exit code 1;
        // being killed by a signal would not count.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                entry.m_call();
            },
            testing::ExitedWithCode(1), pattern + "\\)");
    }
    // The failing calls ran in child processes only, so in this process the textures are unchanged
    // and the first upload is still pending.
    runUploads();
    own->release();
    plain->release();
    imageTexture->release();
}

// Null has a message of its own, so the two reasons for a refusal can be told apart in the log. In
// both cases the caller gets null and no texture to release.
TEST_F(VulkanTextureOperationsTest, SharedTexturesAreNotSupported)
{
    // Made by the test and still the test's after the refusal, hence the release at the end.
    VulkanSharedTexture* shared = new VulkanSharedTexture();
    expectRefusal([&] { return m_device->createDeviceImageTexture2DFromSharedTexture(shared) != nullptr; },
                  g_fromShared, "Shared texture is not supported");
    expectRefusal([&] { return m_device->createDeviceImageTexture2DFromSharedTexture(nullptr) != nullptr; },
                  g_fromShared, "Unable to create device texture from NULL shared texture");
    shared->release();
}

}  // namespace test_vulkan_device_texture_operations
