// The texture and image texture wrappers: every operation forwarded to a
// recording double, each step member reaching the part of its own level,
// image textures held by their wrappers; and the assertion lines of misuse
// of every texture wrapper, the device-side ones included.
#include <gtest/gtest.h>

#include "vek_common/rendering/vek_w_device_image_textures.h"
#include "vek_common/rendering/vek_w_device_light.h"
#include "vek_common/rendering/vek_w_image_textures.h"
#include "vek_common/rendering/vek_w_texture.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_graphics/registry/vek_test_slot_wrappers.h"

namespace test_texture_wrappers {

using namespace vek;
using namespace vek_test;

namespace {

VEK_TEST_RECORDING_DOUBLE(RecordingResource, RecordingObject, IResource, VEK_I_RESOURCE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTexture, RecordingResource, ITexture, VEK_I_TEXTURE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTexture1D, RecordingTexture, ITexture1D, VEK_I_TEXTURE_1D_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTexture2D, RecordingTexture, ITexture2D, VEK_I_TEXTURE_2D_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTexture3D, RecordingTexture, ITexture3D, VEK_I_TEXTURE_3D_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingImageTexture1D, RecordingTexture1D, IImageTexture1D,
                          VEK_I_IMAGE_TEXTURE_1D_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingImageTexture2D, RecordingTexture2D, IImageTexture2D,
                          VEK_I_IMAGE_TEXTURE_2D_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingImageTexture3D, RecordingTexture3D, IImageTexture3D,
                          VEK_I_IMAGE_TEXTURE_3D_OPERATIONS)

}  // namespace

TEST(TextureWrapperForwarding, EveryOperationReachesTheImplementationUnchanged)
{
    ConsoleGraphicsSetup setup;
    checkSlotWrapper<WTexture, ITexture, RecordingTexture>(VEK_GRAPHICS_SLOT_TEXTURE, "WTexture",
                                                           "getTextureReserved");
    checkSlotWrapper<WTexture1D, ITexture1D, RecordingTexture1D>(VEK_GRAPHICS_SLOT_TEXTURE_1D, "WTexture1D",
                                                                 "getTexture1DReserved");
    checkSlotWrapper<WTexture2D, ITexture2D, RecordingTexture2D>(VEK_GRAPHICS_SLOT_TEXTURE_2D, "WTexture2D",
                                                                 "getTexture2DReserved");
    checkSlotWrapper<WTexture3D, ITexture3D, RecordingTexture3D>(VEK_GRAPHICS_SLOT_TEXTURE_3D, "WTexture3D",
                                                                 "getTexture3DReserved");
    checkSlotWrapper<WImageTexture1D, IImageTexture1D, RecordingImageTexture1D>(
        VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_1D, "WImageTexture1D", "getImageTexture1DReserved");
    checkSlotWrapper<WImageTexture2D, IImageTexture2D, RecordingImageTexture2D>(
        VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_2D, "WImageTexture2D", "getImageTexture2DReserved");
    checkSlotWrapper<WImageTexture3D, IImageTexture3D, RecordingImageTexture3D>(
        VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_3D, "WImageTexture3D", "getImageTexture3DReserved");
}

// A 2D image texture held by its wrapper: the image is the graphics class's,
// the atlas is cut from it, and a copy from another wrapper takes that
// wrapper's image and resource data.
TEST(TextureWrapperForwarding, ImageTexture2DOverTheGraphicsClass)
{
    ConsoleGraphicsSetup setup;
    WImageTexture2D* source = new WImageTexture2D();
    WImageTexture2D* target = new WImageTexture2D();
    source->initObjectInterface();
    target->initObjectInterface();
    EXPECT_STREQ(source->getClassName().getData(), "ImageTexture2D");
    EXPECT_TRUE(source->findClassGUID(VEK_TEXTURE_2D_CLASS_GUID));

    source->setName(String("tiles"));
    source->initImageData(8, 4, VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_32, 0);
    source->buildTextureAtlasGrid(2, 2);
    EXPECT_EQ(source->m_interfaceImageTexture2D->getWidth(), 8u);
    EXPECT_EQ(source->getImage(), source->m_interfaceImageTexture2D->getImage());
    ASSERT_NE(source->getTextureAtlasRects(), nullptr);
    EXPECT_EQ(source->getTextureAtlasRects()->getSize(), 4u);

    target->copy_Backwards(source);
    EXPECT_STREQ(target->getName().getData(), "tiles");
    EXPECT_EQ(target->getWidth(), 8u);
    EXPECT_EQ(target->getHeight(), 4u);
    EXPECT_NE(target->getImage(), nullptr);
    EXPECT_NE(target->getImage(), source->getImage());
    EXPECT_EQ(source->getReferenceCount(), 0u);
    EXPECT_EQ(target->getReferenceCount(), 0u);
    source->release();
    target->release();
}

// The 1D and 3D image textures keep their sizes in the graphics class.
TEST(TextureWrapperForwarding, SizedImageTexturesOverTheGraphicsClasses)
{
    ConsoleGraphicsSetup setup;
    WImageTexture1D* line = new WImageTexture1D();
    line->initObjectInterface();
    line->setWidth(17);
    EXPECT_EQ(line->m_interfaceImageTexture1D->getWidth(), 17u);
    EXPECT_STREQ(line->getClassName().getData(), "ImageTexture1D");
    WImageTexture3D* volume = new WImageTexture3D();
    volume->initObjectInterface();
    volume->setWidth(2);
    volume->setHeight(3);
    volume->setDepth(5);
    EXPECT_EQ(volume->m_interfaceImageTexture3D->getDepth(), 5u);
    EXPECT_STREQ(volume->getClassName().getData(), "ImageTexture3D");
    line->release();
    volume->release();
}

TEST(TextureWrapperDeathTest, MisusesEndTheProcessWithTheirAssertionLines)
{
    expectWrapperMisusesEndTheProcess({
        wrapperMisuses<WTexture>("WTexture"),
        wrapperMisuses<WTexture1D>("WTexture1D"),
        wrapperMisuses<WTexture2D>("WTexture2D"),
        wrapperMisuses<WTexture3D>("WTexture3D"),
        wrapperMisuses<WImageTexture1D>("WImageTexture1D"),
        wrapperMisuses<WImageTexture2D>("WImageTexture2D"),
        wrapperMisuses<WImageTexture3D>("WImageTexture3D"),
        wrapperMisuses<WDeviceTexture>("WDeviceTexture"),
        wrapperMisuses<WDeviceTexture1D>("WDeviceTexture1D"),
        wrapperMisuses<WDeviceTexture2D>("WDeviceTexture2D"),
        wrapperMisuses<WDeviceTexture3D>("WDeviceTexture3D"),
        wrapperMisuses<WDeviceImageTexture1D>("WDeviceImageTexture1D"),
        wrapperMisuses<WDeviceImageTexture2D>("WDeviceImageTexture2D"),
        wrapperMisuses<WDeviceImageTexture3D>("WDeviceImageTexture3D"),
        wrapperMisuses<WDeviceLight>("WDeviceLight"),
    });
}

}  // namespace test_texture_wrappers
