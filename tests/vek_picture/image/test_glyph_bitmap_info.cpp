// The glyph record owns its bitmap: destroying it releases the image once
// (the sanitizer build catches a second release or a leak), and a record
// without bitmap releases nothing.
#include <gtest/gtest.h>

#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_glyph_bitmap_info.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_glyph_bitmap_info {

using namespace vek;

TEST(GlyphBitmapInfo, StartsEmptyAndReleasesItsBitmapOnce)
{
    vek_test::PictureSetup setup;

    GlyphBitmapInfo* empty = new GlyphBitmapInfo();
    EXPECT_EQ(empty->m_width, 0.0f);
    EXPECT_EQ(empty->m_height, 0.0f);
    EXPECT_EQ(empty->m_bearing.x, 0.0f);
    EXPECT_EQ(empty->m_advance.y, 0.0f);
    EXPECT_EQ(empty->m_bitmap, nullptr);
    EXPECT_EQ(empty->m_color, 0);
    empty->release();

    IImage* image = vek_createObject<IImage>();
    ASSERT_NE(image, nullptr);
    image->init(4, 2, 0, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    image->addRef();  // ours, besides the record's

    GlyphBitmapInfo* glyph = new GlyphBitmapInfo();
    glyph->m_bitmap = image;
    glyph->release();  // takes the record's reference

    EXPECT_EQ(image->getWidth(), 4u);  // still alive on our reference
    image->release();
}

}  // namespace test_glyph_bitmap_info
