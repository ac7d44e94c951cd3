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

// Each double names the double one level up as its base and adds the operation list of its own
// interface: RecordingImageTexture2D builds on RecordingTexture2D, that on RecordingTexture, and
// that on RecordingResource. A base has to stand before the doubles that use it, so keep this
// order.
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
    // Each check pairs a registry slot with the class name of the same level. A new texture class
    // needs its slot, its recording double above and a line here.
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_TEXTURE, Texture);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_TEXTURE_1D, Texture1D);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_TEXTURE_2D, Texture2D);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_TEXTURE_3D, Texture3D);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_1D, ImageTexture1D);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_2D, ImageTexture2D);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_3D, ImageTexture3D);
}

// A 2D image texture held by its wrapper: the image is the graphics class's,
// the atlas is cut from it, and a copy from another wrapper takes that
// wrapper's image and resource data.
TEST(TextureWrapperForwarding, ImageTexture2DOverTheGraphicsClass)
{
    ConsoleGraphicsSetup setup;
    WImageTexture2D* source = new WImageTexture2D();
    WImageTexture2D* target = new WImageTexture2D();
    // Both wrappers are initialised before the first forwarded call. The class name read next is
    // that of the held graphics class, ImageTexture2D, and not the wrapper's own.
    source->initObjectInterface();
    target->initObjectInterface();
    EXPECT_STREQ(source->getClassName().getData(), "ImageTexture2D");
    // The class search also answers for a parent class, here the 2D texture below the image
    // texture.
    EXPECT_TRUE(source->findClassGUID(VEK_TEXTURE_2D_CLASS_GUID));

    source->setName(String("tiles"));
    source->initImageData(8, 4, VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_32, 0);
    // A grid of 2 by 2 gives 2 * 2 = 4 rectangles, the count checked below. The image is set up
    // first because the grid is cut from it.
    source->buildTextureAtlasGrid(2, 2);
    EXPECT_EQ(source->m_interfaceImageTexture2D->getWidth(), 8u);
    // The pointers are equal: the wrapper hands out the image of the held object and not a copy of
    // it.
    EXPECT_EQ(source->getImage(), source->m_interfaceImageTexture2D->getImage());
    ASSERT_NE(source->getTextureAtlasRects(), nullptr);
    EXPECT_EQ(source->getTextureAtlasRects()->getSize(), 4u);

    // The source is passed as a wrapper, not as the held object. The checks after it cover both
    // levels of data: the name from the resource part, the size and the image from the texture
    // part.
    target->copy_Backwards(source);
    EXPECT_STREQ(target->getName().getData(), "tiles");
    EXPECT_EQ(target->getWidth(), 8u);
    EXPECT_EQ(target->getHeight(), 4u);
    EXPECT_NE(target->getImage(), nullptr);
    // The image is duplicated, not shared, so target keeps its image when source is released or
    // changed.
    EXPECT_NE(target->getImage(), source->getImage());
    // A count of 0 is the normal state of an object with a single holder. The copy must leave both
    // counts there; a reference left behind would keep the object alive after its one release
    // below.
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
    // Reading through the interface member instead of the wrapper's getter shows that the value
    // has reached the held object and is not kept in the wrapper.
    EXPECT_EQ(line->m_interfaceImageTexture1D->getWidth(), 17u);
    EXPECT_STREQ(line->getClassName().getData(), "ImageTexture1D");
    WImageTexture3D* volume = new WImageTexture3D();
    volume->initObjectInterface();
    // The sizes 2, 3 and 5 differ, so a depth that was sent to another dimension would not read
    // back as 5.
    volume->setWidth(2);
    volume->setHeight(3);
    volume->setDepth(5);
    EXPECT_EQ(volume->m_interfaceImageTexture3D->getDepth(), 5u);
    EXPECT_STREQ(volume->getClassName().getData(), "ImageTexture3D");
    // Each wrapper was made with new and has no owning holder here, so it is released by hand
    // exactly once.
    line->release();
    volume->release();
}

// GoogleTest runs suites whose names end in DeathTest before the others, so keep the ending when
// renaming this one.
TEST(TextureWrapperDeathTest, MisusesEndTheProcessWithTheirAssertionLines)
{
    // The list is written out by hand. A wrapper without an entry is not covered by this test, so
    // a new texture wrapper has to be added here.
    expectWrapperMisusesEndTheProcess({
        VEK_TEST_WRAPPER_MISUSES(WTexture),
        VEK_TEST_WRAPPER_MISUSES(WTexture1D),
        VEK_TEST_WRAPPER_MISUSES(WTexture2D),
        VEK_TEST_WRAPPER_MISUSES(WTexture3D),
        VEK_TEST_WRAPPER_MISUSES(WImageTexture1D),
        VEK_TEST_WRAPPER_MISUSES(WImageTexture2D),
        VEK_TEST_WRAPPER_MISUSES(WImageTexture3D),
        VEK_TEST_WRAPPER_MISUSES(WDeviceTexture),
        VEK_TEST_WRAPPER_MISUSES(WDeviceTexture1D),
        VEK_TEST_WRAPPER_MISUSES(WDeviceTexture2D),
        VEK_TEST_WRAPPER_MISUSES(WDeviceTexture3D),
        VEK_TEST_WRAPPER_MISUSES(WDeviceImageTexture1D),
        VEK_TEST_WRAPPER_MISUSES(WDeviceImageTexture2D),
        VEK_TEST_WRAPPER_MISUSES(WDeviceImageTexture3D),
        VEK_TEST_WRAPPER_MISUSES(WDeviceLight),
    });
}

}  // namespace test_texture_wrappers
