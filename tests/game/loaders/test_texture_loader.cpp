// Texture material nodes from image files: the texture kept only by the
// list, the node naming it by GUID; fatal failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "game/loaders/quorvantis_texture_loader.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"

namespace test_texture_loader {

using vek_test::Owned;

TEST(TextureLoaderTest, TheListAloneHoldsTheTextureOfTheNode)
{
    vek_test::GraphicsSetup setup;
    vek_test::TemporaryDirectory directory;
    // Red grows with x and green with y, so a swapped axis or channel changes the value read back.
    // Pixel (2, 3) is 0x102030FF + 0x02000000 + 0x00030000 = 0x122330FF.
    ASSERT_TRUE(vek_test::writePng(directory.file("wall.png"), 6, 4, [](uint32_t p_x, uint32_t p_y) {
        return 0x102030FFu + p_x * 0x01000000u + p_y * 0x00010000u;
    }));
    // The list is declared before the node and so outlives it; the plain texture pointer taken
    // from the list below stays good until the end of the test.
    Owned<vek::IArrayOfObjects> textures(vek_createObject<vek::IArrayOfObjects>());
    ASSERT_NE(textures.get(), nullptr);
    Owned<vek::IImageTexture2DMaterialNode> node(createTextureMaterialNodeFromFile(
        vek::String(directory.directory().c_str()), vek::String("wall.png"), textures.get()));
    ASSERT_NE(node.get(), nullptr);
    ASSERT_EQ(textures->getSize(), 1u);
    vek::IImageTexture2D* texture = dynamic_cast<vek::IImageTexture2D*>(textures->get(0));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getReferenceCount(), 0u) << "one owner: the list";
    EXPECT_EQ(texture->getWidth(), 6u);
    EXPECT_EQ(texture->getHeight(), 4u);
    EXPECT_EQ(texture->getPixelFormat(), vek::VEK_PIXEL_FORMAT_BGRA_32);
    // Pixel (2, 3) in B, G, R, A order.
    const vek::IImage* image = texture->getImage();
    // Rows are stepped by the pitch, which may be wider than 6 pixels of 4 bytes: three rows down,
    // then 8 bytes to the right.
    const uint8_t* pixel = static_cast<const uint8_t*>(image->getData()) + 3 * image->getPitch() + 2 * 4;
    EXPECT_EQ(pixel[0], 0x30);
    EXPECT_EQ(pixel[1], 0x23);
    EXPECT_EQ(pixel[2], 0x12);
    EXPECT_EQ(pixel[3], 0xFF);

    // The node's reference carries the GUID but no object pointer, so whoever uses the node has to
    // find the texture by that GUID, and the list must be kept for as long as the texture is
    // needed.
    const vek::ObjectGUIDReference& reference = node->getTexture().staticValue;
    EXPECT_EQ(reference.getObject(), nullptr);
    EXPECT_TRUE(reference.getGUID() == texture->getGUID());
    EXPECT_TRUE(reference.isGUIDSet());
    EXPECT_EQ(node->getHExtend().staticValue, 1);
    EXPECT_EQ(node->getVExtend().staticValue, 1);
    EXPECT_EQ(node->getFiltering().staticValue, 1);
    // Dropping the node must change neither the list nor the texture's count, which shows that the
    // node held no share of it.
    node.reset(nullptr);
    EXPECT_EQ(textures->getSize(), 1u);
    EXPECT_EQ(texture->getReferenceCount(), 0u);
}

TEST(TextureLoaderDeathTest, AnImageThatCannotBeLoadedEndsTheProcess)
{
    // The log is kept out of a file and standard output is joined to standard error, where the
    // death test looks for the message. The null list does no harm because the process ends before
    // a texture could be added.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            vek_test::GraphicsSetup setup(false);
            createTextureMaterialNodeFromFile(vek::String("/nonexistent/"), vek::String("wall.png"), nullptr);
        },
        testing::ExitedWithCode(1),
        "createTextureMaterialNodeFromFile.*Unable to load image from: /nonexistent/wall.png. File doesn't exist or "
        "corrupted");
    // Here the import succeeds but yields an XML parser under the image class, so it is the class
    // check that ends the process and not the missing-file message.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            vek_test::GraphicsSetup setup(false);
            vek_test::importWrongObjectsFor(vek::IImage::getClassGUIDStatic());
            createTextureMaterialNodeFromFile(vek::String(""), vek::String("wall.qvx"), nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(imageObject->findClassGUID\\(vek::IImage::getClassGUIDStatic\\(\\)\\)\\)");
}

}  // namespace test_texture_loader
