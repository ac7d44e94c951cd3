// ImageTexture2D in memory: the state without image, the image operations,
// the atlas grid, copies and the class chain.

#include <gtest/gtest.h>

#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_graphics/textures/vek_test_textures_setup.h"
#include "vek_test_owned.h"

namespace test_image_texture_2d {

using namespace vek;
using namespace vek_test;

// Checks ImageTexture2D on images in memory: its answers without an image, reuse of the image
// object, the cells of an atlas grid, deep copies and the interfaces it offers. rectsOf copies a
// rectangle list into a vector, which the grid and copy tests compare with expected rectangles.
// Each test makes TexturesSetup before any texture or image, and as the first local it is
// destroyed after them.
typedef std::vector<Rect<int>> Rects;

// A null list and an empty list both give an empty vector, so tests that must tell them apart
// check the pointer itself.
Rects rectsOf(const Array<Rect<int>>* p_rects)
{
    Rects rects;
    if (p_rects != nullptr) {
        // The cast is there to call getData on a const list; the elements are read and not
        // changed.
        const Rect<int>* data = const_cast<Array<Rect<int>>*>(p_rects)->getData();
        // The elements are copied, so the result stays valid when the texture later changes or
        // drops its list.
        rects.assign(data, data + p_rects->getSize());
    }
    return rects;
}

TEST(ImageTexture2DTest, WithoutImageEveryOperationAnswersEmpty)
{
    TexturesSetup setup;
    Owned<ImageTexture2D> texture(new ImageTexture2D());
    EXPECT_EQ(texture->getWidth(), 0u);
    EXPECT_EQ(texture->getHeight(), 0u);
    EXPECT_EQ(static_cast<int>(texture->getPixelFormat()), 0);
    EXPECT_EQ(texture->getImage(), nullptr);
    EXPECT_EQ(texture->getPalette(), nullptr);
    EXPECT_EQ(texture->getTextureAtlasRects(), nullptr);
    EXPECT_EQ(texture->getUpdateRects(), nullptr);
    EXPECT_EQ(texture->getColorDataFormatInfo(1), nullptr);
    EXPECT_FALSE(texture->convertImage(VEK_PIXEL_FORMAT_RGBA_32, 0));
    EXPECT_FALSE(texture->mirrorImage(1, 0));
    // A properly initialised image, so the two refusals below come from the texture having no
    // image and not from a bad argument.
    Owned<IImage> image(vek_createObject<IImage>());
    image->init(4, 4, 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_FALSE(texture->setImageContent(image.get()));
    EXPECT_FALSE(texture->getImageContent(image.get()));
    // Without an image there is no size to divide, and no list is made. With an image, a grid of
    // zero cells does leave a list, as a later test shows.
    texture->buildTextureAtlasGrid(2, 2);
    EXPECT_EQ(texture->getTextureAtlasRects(), nullptr);
}

// A null source is refused with a warning, with or without an image.
TEST(ImageTexture2DTest, SetImageContentWithNullSourceAnswersFalse)
{
    TexturesSetup setup;
    Owned<ImageTexture2D> texture(new ImageTexture2D());
    // Capturing starts before the first refused call, so the warnings of both calls fall within
    // it.
    LogCapture capture;
    EXPECT_FALSE(texture->setImageContent(nullptr));
    // Gives the texture an image, so the second refusal can be due to the null source alone.
    texture->initImageData(8, 8, VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_FALSE(texture->setImageContent(nullptr));
    EXPECT_TRUE(capture.contains("source image is NULL"));
}

TEST(ImageTexture2DTest, InitImageDataReusesTheImageAndContentCopiesIn)
{
    TexturesSetup setup;
    Owned<ImageTexture2D> texture(new ImageTexture2D());
    texture->initImageData(64, 32, VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_NONE, 0);
    // Borrowed, and kept to compare with the pointer after the second initialisation.
    IImage* image = texture->getImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(texture->getWidth(), 64u);
    EXPECT_EQ(texture->getHeight(), 32u);
    EXPECT_EQ(texture->getPixelFormat(), VEK_PIXEL_FORMAT_RGBA_32);
    // A new size and format must be applied to the same image object, so a pointer taken earlier
    // still refers to the texture's image, now with other contents.
    texture->initImageData(16, 8, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ(texture->getImage(), image);
    EXPECT_EQ(texture->getWidth(), 16u);
    EXPECT_EQ(texture->getPixelFormat(), VEK_PIXEL_FORMAT_LUMINANCE_8);

    Owned<IImage> source(vek_createObject<IImage>());
    // Matches the texture's present size and format, 16 by 8 in luminance, so the content can be
    // taken over as it is.
    source->init(16, 8, 0, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    source->clearWithColor(ColorRGBA<float>(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(texture->setImageContent(source.get()));
    EXPECT_TRUE(texture->getImage()->compare(source.get()));
    texture->deleteImage();
    EXPECT_EQ(texture->getImage(), nullptr);
}

// One grid and its expected cells. The number of cells is kept apart from the listed rectangles
// because the large grid names just three of its 210.
struct GridCase {
    uint32_t m_width;
    uint32_t m_height;
    uint32_t m_columns;
    uint32_t m_rows;
    size_t m_count;
    Rects m_someRects;  // the first ones, then the last one
};

TEST(ImageTexture2DTest, AtlasGridsAreTruncatedRunningSums)
{
    TexturesSetup setup;
    // Cell sizes are kept as fractions and cut off only when a rectangle is written. For 10 pixels
    // in 4 columns the step is 2.5, so the starts 0, 2.5, 5 and 7.5 become 0, 2, 5 and 7, each 2
    // wide, and pixels 4 and 9 belong to no cell. In the last case 640 / 10 and 1344 / 21 are both
    // 64, and column 9 of row 20 starts at 576, 1280.
    const GridCase cases[] = {
        {100, 10, 3, 1, 3, {{0, 0, 33, 10}, {33, 0, 33, 10}, {66, 0, 33, 10}}},
        {10, 10, 4, 1, 4, {{0, 0, 2, 10}, {2, 0, 2, 10}, {5, 0, 2, 10}, {7, 0, 2, 10}}},
        {640, 1344, 10, 21, 210, {{0, 0, 64, 64}, {64, 0, 64, 64}, {576, 1280, 64, 64}}},
    };
    for (const GridCase& grid : cases) {
        SCOPED_TRACE(grid.m_width);
        Owned<ImageTexture2D> texture(new ImageTexture2D());
        texture->initImageData(grid.m_width, grid.m_height, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_PIXEL_FORMAT_NONE, 0);
        texture->buildTextureAtlasGrid(grid.m_columns, grid.m_rows);
        const Rects rects = rectsOf(texture->getTextureAtlasRects());
        // Stops the test on a wrong count, which keeps the indexing and the call to back below
        // within the list.
        ASSERT_EQ(rects.size(), grid.m_count);
        // Compares all but the last listed rectangle by position. In the large grid the second one
        // is 64, 0, so cells run along a row before the next row starts.
        for (size_t index = 0; index + 1 < grid.m_someRects.size(); ++index) {
            EXPECT_TRUE(rects[index] == grid.m_someRects[index]) << index;
        }
        EXPECT_TRUE(rects.back() == grid.m_someRects.back());
    }
}

TEST(ImageTexture2DTest, AtlasGridAppendsAndZeroCellsLeaveAnEmptyList)
{
    TexturesSetup setup;
    Owned<ImageTexture2D> texture(new ImageTexture2D());
    texture->initImageData(100, 10, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_PIXEL_FORMAT_NONE, 0);
    // Zero columns by three rows gives no cells, yet the list itself is created.
    texture->buildTextureAtlasGrid(0, 3);
    ASSERT_NE(texture->getTextureAtlasRects(), nullptr);
    EXPECT_EQ(texture->getTextureAtlasRects()->getSize(), 0u);
    texture->buildTextureAtlasGrid(3, 1);
    // The second call adds its cells behind the first three instead of replacing them, so there
    // are 6 and entry 0 equals entry 3.
    texture->buildTextureAtlasGrid(3, 1);
    const Rects rects = rectsOf(texture->getTextureAtlasRects());
    ASSERT_EQ(rects.size(), 6u);
    for (size_t index = 0; index < 3; ++index) {
        EXPECT_TRUE(rects[index] == rects[index + 3]);
    }
    // Removes the list itself, so the getter answers null again and not an empty list.
    texture->deleteTextureAtlasRects();
    EXPECT_EQ(texture->getTextureAtlasRects(), nullptr);
}

// The copy owns a clone of the image and the atlas, never the update
// rectangles; a copy from a texture without atlas keeps no list.
TEST(ImageTexture2DTest, CopiesCloneTheImageAndTheAtlas)
{
    TexturesSetup setup;
    Owned<ImageTexture2D> source(new ImageTexture2D());
    source->setName(String("tiles"));
    source->initImageData(8, 4, VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_NONE, 0);
    source->pushBackTextureAtlasRect(Rect<int>(1, 2, 3, 4));
    // Set on the source so that its absence from the copy below shows that it was left out.
    source->pushBackUpdateRect(Rect<int>(0, 0, 8, 4));

    Owned<IObject> cloned(source->clone());
    // A view of the clone for the checks; the Owned holder above remains responsible for releasing
    // it.
    ImageTexture2D* copy = dynamic_cast<ImageTexture2D*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getClassName().getData(), "ImageTexture2D");
    EXPECT_STREQ(copy->getName().getData(), "tiles");
    ASSERT_NE(copy->getImage(), nullptr);
    // Another object with equal contents, so changing one texture's image leaves the other's
    // alone.
    EXPECT_NE(copy->getImage(), source->getImage());
    EXPECT_TRUE(copy->getImage()->compare(source->getImage()));
    ASSERT_EQ(rectsOf(copy->getTextureAtlasRects()).size(), 1u);
    EXPECT_TRUE(rectsOf(copy->getTextureAtlasRects())[0] == Rect<int>(1, 2, 3, 4));
    EXPECT_EQ(copy->getUpdateRects(), nullptr);

    Owned<ImageTexture2D> empty(new ImageTexture2D());
    // Copying replaces the whole former state: the image, the atlas and the name \"tiles\" are
    // gone, not kept where the source has nothing.
    copy->copy(empty.get());
    EXPECT_EQ(copy->getImage(), nullptr);
    EXPECT_EQ(copy->getTextureAtlasRects(), nullptr);
    EXPECT_STREQ(copy->getName().getData(), "");
}

TEST(ImageTexture2DTest, ClassChainAndInterfaces)
{
    TexturesSetup setup;
    Owned<ImageTexture2D> texture(new ImageTexture2D());
    EXPECT_TRUE(texture->findClassGUID(VEK_IMAGE_TEXTURE_2D_CLASS_GUID));
    EXPECT_TRUE(texture->findClassGUID(VEK_TEXTURE_2D_CLASS_GUID));
    EXPECT_TRUE(texture->findClassGUID(VEK_TEXTURE_CLASS_GUID));
    EXPECT_TRUE(texture->findClassGUID(VEK_RESOURCE_CLASS_GUID));
    // The chain leads through the 2D texture class, so the identifier of the 1D sibling must be
    // refused.
    EXPECT_FALSE(texture->findClassGUID(VEK_TEXTURE_1D_CLASS_GUID));
    EXPECT_EQ(texture->queryInterface(VEK_TEXTURE_2D_CLASS_GUID), static_cast<ITexture2D*>(texture.get()));
    EXPECT_EQ(texture->getTypeName().getSize(), 1u);
    EXPECT_NE(texture->getTextureReserved(), nullptr);
    EXPECT_NE(texture->getTexture2DReserved(), nullptr);
    EXPECT_NE(texture->getImageTexture2DReserved(), nullptr);
}

}  // namespace test_image_texture_2d
