// The stored form of the image textures in the four encodings: dimensions,
// image and atlas kept, update rectangles lost, an empty atlas back as none,
// and the pass placement in XML.

#include <gtest/gtest.h>

#include <string>

#include "vek_common/object/vek_object_creation.h"
#include "vek_core/resources/vek_test_resources.h"
#include "vek_graphics/textures/vek_test_textures_setup.h"
#include "vek_test_owned.h"

namespace test_image_texture_serialization {

using namespace vek;
using namespace vek_test;

// The base classes are stored as their resource members alone; a clone is a
// distinct object of the same class.
TEST(ImageTextureSerializationTest, BaseTexturesComeBackAsTheirResourceMembers)
{
    // Locals are destroyed in reverse order, so the setup declared first outlives the textures and
    // the loaded objects below. Keep it at the top of each test.
    TexturesSetup setup;
    Owned<Texture> plain(new Texture());
    Owned<Texture1D> line(new Texture1D());
    Owned<Texture2D> flat(new Texture2D());
    Owned<Texture3D> volume(new Texture3D());
    // The array only borrows the pointers; the four Owned variables keep the ownership through the
    // whole loop.
    Texture* const textures[] = {plain.get(), line.get(), flat.get(), volume.get()};
    for (Texture* texture : textures) {
        SCOPED_TRACE(texture->getClassName().getData());
        // Name and label differ only in the case of the first letter, so a load that swapped the
        // two members would fail the string checks.
        texture->setName(String("stone"));
        texture->setLabel(String("Stone"));
        const GUID_t guid = texture->getGUID();
        Owned<IObject> cloned(texture->clone());
        ASSERT_NE(cloned.get(), static_cast<IObject*>(texture));
        EXPECT_STREQ(cloned->getClassName().getData(), texture->getClassName().getData());
        EXPECT_STREQ(dynamic_cast<IResource*>(cloned.get())->getLabel().getData(), "Stone");
        // The same object is stored once per encoding, so a failure in one format does not depend
        // on what an earlier format left in a loaded copy.
        for (const char* format : kEncodings) {
            SCOPED_TRACE(format);
            Owned<IObject> loaded(roundTrip(texture, format));
            ASSERT_NE(loaded.get(), nullptr);
            EXPECT_EQ(loaded->getClassGUID(), texture->getClassGUID());
            // The loader returns an IObject. The dynamic_cast gives null when the loaded class is
            // no resource, and the ASSERT then leaves the test before read is used.
            IResource* read = dynamic_cast<IResource*>(loaded.get());
            ASSERT_NE(read, nullptr);
            EXPECT_STREQ(read->getName().getData(), "stone");
            EXPECT_STREQ(read->getLabel().getData(), "Stone");
            // This is the GUID of the single object, taken before cloning and saving, as opposed
            // to the class GUID compared above. A loaded texture keeps the identity of the stored
            // one.
            EXPECT_EQ(read->getGUID(), guid);
        }
    }
}

TEST(ImageTextureSerializationTest, OneAndThreeDimensionsComeBack)
{
    TexturesSetup setup;
    Owned<ImageTexture1D> line(new ImageTexture1D());
    line->setName(String("ramp"));
    line->setWidth(256);
    Owned<ImageTexture3D> volume(new ImageTexture3D());
    // Three different sizes, 4, 5 and 6, make a swap of two dimensions visible; equal values would
    // hide it.
    volume->setWidth(4);
    volume->setHeight(5);
    volume->setDepth(6);
    for (const char* format : kEncodings) {
        SCOPED_TRACE(format);
        Owned<IObject> loaded(roundTrip(line.get(), format));
        IImageTexture1D* line2 = dynamic_cast<IImageTexture1D*>(loaded.get());
        ASSERT_NE(line2, nullptr);
        EXPECT_EQ(line2->getWidth(), 256u);
        EXPECT_STREQ(line2->getName().getData(), "ramp");
        // The holder now takes the 3D texture in place of the 1D one. line2 points to the object
        // held before, so it must not be used from here on.
        loaded.reset(roundTrip(volume.get(), format));
        IImageTexture3D* volume2 = dynamic_cast<IImageTexture3D*>(loaded.get());
        ASSERT_NE(volume2, nullptr);
        EXPECT_EQ(volume2->getWidth(), 4u);
        EXPECT_EQ(volume2->getHeight(), 5u);
        EXPECT_EQ(volume2->getDepth(), 6u);
    }
}

TEST(ImageTextureSerializationTest, ImageAndAtlasComeBackUpdateRectsDoNot)
{
    TexturesSetup setup;
    Owned<ImageTexture2D> texture(new ImageTexture2D());
    texture->setName(String("font"));
    texture->initImageData(6, 3, VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_NONE, 0);
    texture->clearImage(ColorRGBA<float>(1.0f, 0.0f, 0.0f, 1.0f));
    // A grid of 3 by 1 puts three rectangles into the atlas. With the one pushed next there are 3
    // + 1 = 4, the count expected after loading.
    texture->buildTextureAtlasGrid(3, 1);
    // The values -1 and 7 lie outside the 6 by 3 image. The rectangle is kept and comes back as it
    // was, so neither storing nor loading clips the atlas to the image, and negative numbers
    // survive each encoding.
    texture->pushBackTextureAtlasRect(Rect<int>(-1, 7, 0, 2));
    texture->pushBackUpdateRect(Rect<int>(0, 0, 6, 3));
    for (const char* format : kEncodings) {
        SCOPED_TRACE(format);
        Owned<IObject> loaded(roundTrip(texture.get(), format));
        IImageTexture2D* read = dynamic_cast<IImageTexture2D*>(loaded.get());
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->getName().getData(), "font");
        ASSERT_NE(read->getImage(), nullptr);
        // The loaded texture has an image object of its own, so the contents are compared and not
        // the pointers.
        EXPECT_TRUE(read->getImage()->compare(texture->getImage()));
        Array<Rect<int>>* rects = read->getTextureAtlasRects();
        ASSERT_NE(rects, nullptr);
        ASSERT_EQ(rects->getSize(), 4u);
        for (size_t index = 0; index < 4; ++index) {
            EXPECT_TRUE(rects->getData()[index] == texture->getTextureAtlasRects()->getData()[index]) << index;
        }
        // The source still holds the update rectangle pushed above. The loaded texture answers
        // with null, not with an empty array, so callers have to test the pointer first.
        EXPECT_EQ(read->getUpdateRects(), nullptr);
    }
}

TEST(ImageTextureSerializationTest, EmptyAtlasAndNoImageComeBackAsNone)
{
    TexturesSetup setup;
    Owned<ImageTexture2D> texture(new ImageTexture2D());
    // Pushing one rectangle and then clearing the array leaves an atlas that exists but has no
    // entries. After loading, this state can no longer be told from an atlas that was never made:
    // both answer null.
    texture->pushBackTextureAtlasRect(Rect<int>(0, 0, 1, 1));
    texture->getTextureAtlasRects()->clear();
    for (const char* format : kEncodings) {
        SCOPED_TRACE(format);
        Owned<IObject> loaded(roundTrip(texture.get(), format));
        IImageTexture2D* read = dynamic_cast<IImageTexture2D*>(loaded.get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getImage(), nullptr);
        EXPECT_EQ(read->getTextureAtlasRects(), nullptr);
    }
}

// Simple values come with the resource's in the first pass; the image and
// the atlas follow as elements.
TEST(ImageTextureSerializationTest, XmlPlacesSimpleValuesFirst)
{
    TexturesSetup setup;
    Owned<ImageTexture1D> line(new ImageTexture1D());
    line->setWidth(9);
    const std::string lineText = savedText(line.get(), "xml");
    // The width is expected as an attribute with its value in quotes. On failure the whole saved
    // text is printed.
    EXPECT_NE(lineText.find("width=\"9\""), std::string::npos) << lineText;

    Owned<ImageTexture2D> texture(new ImageTexture2D());
    texture->setName(String("tiles"));
    texture->initImageData(2, 2, VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_NONE, 0);
    texture->pushBackTextureAtlasRect(Rect<int>(0, 0, 1, 1));
    const std::string text = savedText(texture.get(), "xml");
    const size_t name = text.find("tiles");
    // The search is case-sensitive and includes the opening bracket, so it finds the start of an
    // element named in lower case and not a class name such as ImageTexture2D.
    const size_t image = text.find("<image");
    const size_t rects = text.find("<textureAtlasRects");
    ASSERT_NE(name, std::string::npos) << text;
    ASSERT_NE(image, std::string::npos) << text;
    ASSERT_NE(rects, std::string::npos) << text;
    // The offsets stand for the order in the text: the resource's name first, then the image, then
    // the atlas. The ASSERTs above come first because npos is the largest size_t and would make a
    // comparison meaningless.
    EXPECT_LT(name, image);
    EXPECT_LT(image, rects);
}

// A stored 3D texture without "height" reads back with height 0.
TEST(ImageTextureSerializationTest, MissingDimensionReadsAsZero)
{
    TexturesSetup setup;
    Owned<ImageTexture3D> volume(new ImageTexture3D());
    volume->setWidth(4);
    volume->setHeight(5);
    volume->setDepth(6);
    std::string text = savedText(volume.get(), "xml");
    // The leading space belongs to the search text, so the attribute is cut out together with its
    // separator and the remaining XML stays well formed.
    const size_t height = text.find(" height=\"5\"");
    ASSERT_NE(height, std::string::npos) << text;
    text.erase(height, std::string(" height=\"5\"").size());
    Owned<IObject> loaded(loadText(text, "xml"));
    IImageTexture3D* read = dynamic_cast<IImageTexture3D*>(loaded.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getWidth(), 4u);
    // Only the missing value falls back to 0. Width 4 and depth 6 on either side show that the
    // load goes on past the gap.
    EXPECT_EQ(read->getHeight(), 0u);
    EXPECT_EQ(read->getDepth(), 6u);
}

}  // namespace test_image_texture_serialization
