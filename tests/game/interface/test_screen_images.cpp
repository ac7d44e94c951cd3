// Screen images from picture files (crop, texture, material, device texture
// map, fatal failures) and the interface's resources: which images
// initialize loads, the wrong sizes it drops, its colour materials and its
// release.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/interface/quorvantis_screen_image.h"
#include "game/vek_test_game_interface.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"

namespace test_screen_images {

using quorvantis::ScreenImage;
using vek_test::GameInterfaceFixture;
using vek_test::TemporaryDirectory;

// The lowest alpha byte that counts as visible: 0.12 packed into 8 bits.
constexpr uint32_t kVisibleAlpha = 30;

// m_pixel gives the colour at a position as 0xRRGGBBAA, with alpha in the lowest byte. m_expected
// is the source rectangle after loading, in pixels of the full picture.
struct CropCase {
    const char* m_name;
    uint32_t m_width;
    uint32_t m_height;
    std::function<uint32_t(uint32_t, uint32_t)> m_pixel;
    bool m_crop;
    vek::Rect<float> m_expected;
};

// Cropping narrows the source rectangle and leaves the texture at the picture's full size, so the
// test checks both. When no pixel is visible, the whole picture is kept instead of an empty
// rectangle.
TEST(ScreenImageTest, CropKeepsTheVisibleContent)
{
    // The block's limits are inclusive, x from 10 to 19 and y from 5 to 9, so the crop is 19 - 10
    // + 1 = 10 wide and 9 - 5 + 1 = 5 high. Outside it the colour is the same and just the alpha
    // is 0, so the crop can go by nothing but alpha.
    const auto block = [](uint32_t p_x, uint32_t p_y) {
        return p_x >= 10 && p_x <= 19 && p_y >= 5 && p_y <= 9 ? 0x804020FFu : 0x804020FFu & 0xFFFFFF00u;
    };
    // One pixel at (3, 2) has the given alpha and the others have 0. At 30 the crop is that single
    // pixel; at 29 nothing counts as visible and the full 8 x 6 stays. The inner lambda captures
    // p_alpha by value because it outlives this call.
    const auto single = [](uint32_t p_alpha) {
        return [p_alpha](uint32_t p_x, uint32_t p_y) { return 0xFFFFFF00u | (p_x == 3 && p_y == 2 ? p_alpha : 0u); };
    };
    const std::vector<CropCase> cases = {
        {"transparent", 8, 6, [](uint32_t, uint32_t) { return 0x10203000u; }, true, {0, 0, 8, 6}},
        {"block", 100, 50, block, true, {10, 5, 10, 5}},
        {"block uncropped", 100, 50, block, false, {0, 0, 100, 50}},
        {"at the threshold", 8, 6, single(kVisibleAlpha), true, {3, 2, 1, 1}},
        {"one below", 8, 6, single(kVisibleAlpha - 1), true, {0, 0, 8, 6}},
    };
    GameInterfaceFixture fixture;
    TemporaryDirectory directory;
    for (const CropCase& test : cases) {
        SCOPED_TRACE(test.m_name);
        // The cases overwrite one and the same file, so the expected sizes also depend on the load
        // reading the file afresh and not reusing an earlier picture of that path.
        const std::string path = directory.file("picture.png");
        ASSERT_TRUE(vek_test::writePng(path, test.m_width, test.m_height, test.m_pixel));
        ScreenImage image;
        EXPECT_EQ(1, quorvantis::loadScreenImage(fixture.context(), vek::String("Picture"), vek::String(path.c_str()),
                                                 image, true, test.m_crop));
        ASSERT_TRUE(image.isLoaded());
        EXPECT_TRUE(vek_test::sameRect(image.m_sourceRect, test.m_expected)) << vek_test::describe(image.m_sourceRect);
        EXPECT_EQ(image.m_texture->getWidth(), test.m_width);
        EXPECT_EQ(image.m_texture->getHeight(), test.m_height);
        EXPECT_EQ(image.m_texture->getPixelFormat(), vek::VEK_PIXEL_FORMAT_ARGB_32);
        EXPECT_STREQ(image.m_texture->getName().getData(), "Picture");
        // Released inside the loop, since the next case starts with a new ScreenImage and would
        // leave this one's resources behind.
        quorvantis::releaseScreenImage(image);
    }
}

// The halved copy: each pixel the mean of a 2 x 2 block, its colour weighted
// by alpha (a transparent pixel's colour counts for nothing); a pixel left
// fully transparent takes its visible neighbours' colour at alpha 0, so that
// the filter at a shape's edge keeps the shape's colour. The copy has a
// texture, a device texture and a drawing attribute, and half the source
// rectangle.
TEST(ScreenImageTest, TheHalvedCopyAveragesBlocksByAlpha)
{
    // The left 2 x 2 block has opaque red above opaque green in its first column, and two pixels
    // of alpha 0 with other colours in its second. Those would show up in the mean if the colour
    // were not weighted by alpha. The right block has alpha 0 throughout.
    const auto pixel = [](uint32_t p_x, uint32_t p_y) -> uint32_t {
        if (p_x >= 2) {
            return 0x00FF0000u;  // transparent blue, in the right block only
        }
        return p_y == 0 ? (p_x == 0 ? 0xFF0000FFu : 0x0000FF00u) : (p_x == 0 ? 0x00FF00FFu : 0xFFFFFF00u);
    };
    GameInterfaceFixture fixture;
    TemporaryDirectory directory;
    const std::string path = directory.file("picture.png");
    // Two blocks side by side, 4 x 2 pixels, give a copy of 2 x 1: one pixel with visible content
    // and one without, next to each other.
    ASSERT_TRUE(vek_test::writePng(path, 4, 2, pixel));
    ScreenImage image;
    ScreenImage half;
    quorvantis::loadScreenImage(fixture.context(), vek::String("Picture"), vek::String(path.c_str()), image, true,
                                false);
    ASSERT_TRUE(image.isLoaded());
    EXPECT_EQ(1, quorvantis::reduceScreenImage(fixture.context(), vek::String("Picture-2"), image, half, true));
    ASSERT_TRUE(half.isLoaded());
    EXPECT_NE(half.m_deviceTexture, nullptr);
    EXPECT_STREQ(half.m_texture->getName().getData(), "Picture-2");
    EXPECT_TRUE(vek_test::sameRect(half.m_sourceRect, vek::Rect<float>(0, 0, 2, 1)))
        << vek_test::describe(half.m_sourceRect);
    vek::IImage* pixels = half.m_texture->getImage();
    ASSERT_EQ(pixels->getWidth(), 2u);
    ASSERT_EQ(pixels->getHeight(), 1u);
    // The conversion puts the bytes in the order red, green, blue, alpha that the checks below
    // read. It changes the copy's own image, so the data pointer is taken after it.
    ASSERT_EQ(pixels->convertInPlace(vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_PIXEL_FORMAT_NONE), 1);
    // For the left pixel the alpha is (255 + 255 + 0 + 0) / 4 = 127.5, rounded to 128. Red is 255
    // * 255 / 510 = 127.5, also 128, and green is the same; a plain mean over four pixels would
    // have halved them and let the transparent colours in. The right pixel has no weight to divide
    // by and borrows its neighbour's colour.
    const uint8_t* rgba = static_cast<const uint8_t*>(pixels->getData());
    // Red and green at full alpha, the other two pixels transparent.
    EXPECT_EQ(std::vector<uint8_t>(rgba, rgba + 4), (std::vector<uint8_t>{128, 128, 0, 128}));
    // All four transparent: the left pixel's colour at alpha 0.
    EXPECT_EQ(std::vector<uint8_t>(rgba + 4, rgba + 8), (std::vector<uint8_t>{128, 128, 0, 0}));
    // The copy goes first while its source is still loaded, and is not touched again apart from
    // the check that its pointer was cleared. The pixel pointers above must not be used from here
    // on.
    quorvantis::releaseScreenImage(half);
    EXPECT_EQ(half.m_texture, nullptr);
    quorvantis::releaseScreenImage(image);
}

// The node of the picture's material and the stage inputs it feeds.
struct MaterialView {
    // Plain pointers into the picture's material, to be read before the image is released. The
    // defaults describe a material that was not found.
    vek::IImageTexture2DMaterialNode* m_node = nullptr;
    const vek::IBaseColorMaterialStage* m_baseColor = nullptr;
    const vek::IOpacityMaterialStage* m_opacity = nullptr;
    vek::AlphaModeEnum m_alphaMode = vek::VEK_ALPHA_MODE_DEFAULT;
    size_t m_nodes = 0;
};

// The path leads from the fill attribute to its first device material and from there to that one's
// material. The image must be loaded, as m_fill is used without a check.
MaterialView viewMaterial(const ScreenImage& p_image)
{
    MaterialView view;
    vek::IDeviceMaterial* deviceMaterial = p_image.m_fill->getMutableDeviceMaterial(0);
    vek::IMaterial* material = deviceMaterial != nullptr ? deviceMaterial->getMaterial(0) : nullptr;
    if (material == nullptr) {
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and an empty view returned. Its node count of 0 then stops the calling test before
        // it uses a null pointer.
        ADD_FAILURE() << "no material";
        return view;
    }
    for (auto it = material->getNodes()->begin(); it != material->getNodes()->end(); ++it) {
        // Each node overwrites the one before, and a node of another kind leaves null. m_node can
        // therefore be relied on just when the count is 1, which the caller checks first.
        view.m_node = dynamic_cast<vek::IImageTexture2DMaterialNode*>(it->m_second);
        ++view.m_nodes;
    }
    view.m_baseColor = material->getBaseColorStage();
    view.m_opacity = material->getOpacityStage();
    view.m_alphaMode = material->getAlphaMode();
    return view;
}

// Both runs load the same file and differ in the blend argument alone, so a difference between the
// two materials comes from that argument.
TEST(ScreenImageTest, TheMaterialShowsTheTextureAndBlendsOnlyWhenAsked)
{
    GameInterfaceFixture fixture;
    TemporaryDirectory directory;
    const std::string path = directory.file("picture.png");
    ASSERT_TRUE(vek_test::writeFlatPng(path, 4, 4));
    for (const bool blend : {true, false}) {
        SCOPED_TRACE(blend ? "blended" : "opaque");
        // Forgets the calls of the previous run; otherwise find could return the earlier texture's
        // creation and m_materialResources would hold more than one entry.
        fixture.clear();
        ScreenImage image;
        quorvantis::loadScreenImage(fixture.context(), vek::String("Picture"), vek::String(path.c_str()), image, blend,
                                    false);
        ASSERT_TRUE(image.isLoaded());
        const vek_test::RecordedCall* texture = fixture.device().find("createDeviceImageTexture2D");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->m_object, image.m_texture);
        EXPECT_EQ(texture->m_result, image.m_deviceTexture);
        ASSERT_EQ(fixture.device().m_materialResources.size(), 1u);
        // The device material must be given the pair of texture and device texture, or it could
        // not tell which device texture stands for the one named in the node. The casts to IObject
        // come before the conversion to void pointers, because the address of a base part can
        // differ from that of the derived object.
        const std::vector<std::pair<const void*, const void*>> expected = {
            {static_cast<vek::IObject*>(image.m_texture), static_cast<vek::IObject*>(image.m_deviceTexture)}};
        EXPECT_EQ(fixture.device().m_materialResources[0], expected);
        EXPECT_EQ(image.m_fill->isEnabled(), 1);

        const MaterialView view = viewMaterial(image);
        ASSERT_EQ(view.m_nodes, 1u);
        ASSERT_NE(view.m_node, nullptr);
        // The node refers to the texture by object and by GUID, and both have to match the image's
        // own texture.
        EXPECT_EQ(view.m_node->getTexture().staticValue.getObject(), static_cast<vek::IObject*>(image.m_texture));
        EXPECT_TRUE(view.m_node->getTexture().staticValue.getGUID() == image.m_texture->getGUID());
        EXPECT_EQ(view.m_node->getHExtend().staticValue, 0);
        EXPECT_EQ(view.m_node->getVExtend().staticValue, 0);
        EXPECT_EQ(view.m_node->getFiltering().staticValue, 1);
        ASSERT_NE(view.m_baseColor, nullptr);
        EXPECT_EQ(view.m_baseColor->isEnabled(), 1);
        // One node feeds both stages: the base colour takes its index 0, and the opacity, when
        // blending, its index 4.
        EXPECT_EQ(view.m_baseColor->getInput().getObject(), static_cast<vek::IObject*>(view.m_node));
        EXPECT_EQ(view.m_baseColor->getInput().getInputIndex(), 0u);
        if (blend) {
            ASSERT_NE(view.m_opacity, nullptr);
            EXPECT_EQ(view.m_opacity->isEnabled(), 1);
            EXPECT_EQ(view.m_opacity->getInput().getObject(), static_cast<vek::IObject*>(view.m_node));
            EXPECT_EQ(view.m_opacity->getInput().getInputIndex(), 4u);
            EXPECT_EQ(view.m_alphaMode, vek::VEK_ALPHA_MODE_BLEND);
        } else {
            // Without blending it does not matter whether an opacity stage exists, as long as it
            // is not enabled.
            EXPECT_TRUE(view.m_opacity == nullptr || !view.m_opacity->isEnabled());
            EXPECT_EQ(view.m_alphaMode, vek::VEK_ALPHA_MODE_DEFAULT);
        }
        quorvantis::releaseScreenImage(image);
        EXPECT_EQ(image.m_fill, nullptr);
        EXPECT_EQ(image.m_deviceTexture, nullptr);
        EXPECT_EQ(image.m_texture, nullptr);
        // A second release finds null pointers and must do nothing, so callers may release without
        // tracking whether they already did.
        quorvantis::releaseScreenImage(image);
    }
}

// A death case: the file loaded, what the device refuses, and the message
// the process ends with (the test runs again in the child, in a folder of
// its own).
struct FatalCase {
    // m_refuse may be empty, which means that the device accepts everything and the file itself is
    // the cause. m_message is a regular expression, hence the escaped brackets in the assertion
    // text.
    const char* m_name;
    const char* m_file;
    std::function<void(vek_test::RecordingGraphicsDevice&)> m_refuse;
    std::string m_message;
};

TEST(ScreenImageDeathTest, FailuresEndTheProcessWithTheirReason)
{
    TemporaryDirectory directory;
    {
        // Writing the picture needs a graphics setup of its own. It ends with this block, before
        // the child process creates another one.
        vek_test::GraphicsSetup setup;
        ASSERT_TRUE(vek_test::writeFlatPng(directory.file("picture.png"), 4, 4));
    }
    std::ofstream(directory.file("broken.png")) << "not a picture";
    std::ofstream(directory.file("picture.qvx")) << "<x/>";
    const std::vector<FatalCase> cases = {
        {"not a picture", "broken.png", nullptr, "Unable to load screen image from: /tmp/.*/broken.png"},
        {"not an image object", "picture.qvx", nullptr,
         "assert\\(imageObject->findClassGUID\\(vek::IImage::getClassGUIDStatic\\(\\)\\)\\)"},
        {"no device texture", "picture.png",
         [](vek_test::RecordingGraphicsDevice& p_device) { p_device.m_refuseOtherCreates = true; },
         "Unable to create device texture for screen image: /tmp/.*/picture.png"},
        {"no device material", "picture.png",
         [](vek_test::RecordingGraphicsDevice& p_device) { p_device.m_refuseDeviceMaterial = true; },
         "Unable to create device material for screen image: /tmp/.*/picture.png"},
    };
    for (const FatalCase& test : cases) {
        SCOPED_TRACE(test.m_name);
        EXPECT_EXIT(
            {
                dup2(2, 1);
                vek_test::GraphicsSetup setup(false);
                vek_test::importWrongObjectsFor(vek::IImage::getClassGUIDStatic());
                vek_test::RecordingGraphicsDevice* device = new vek_test::RecordingGraphicsDevice();
                vek::IGraphicsContext* context = vek_createObject<vek::IGraphicsContext>();
                context->setDevice(device);
                context->initialize(nullptr, vek::GraphicsDeviceSettings());
                if (test.m_refuse) {
                    // The refusal is switched on after the context has been initialized, so that
                    // it hits the load and not the setup of the context.
                    test.m_refuse(*device);
                }
                ScreenImage image;
                quorvantis::loadScreenImage(context, vek::String("Picture"),
                                            vek::String(directory.file(test.m_file).c_str()), image, true, true);
            },
            testing::ExitedWithCode(1), test.m_message);
    }
}

// The name a screen image's texture was given, or "" when it is empty.
std::string loadedName(const ScreenImage& p_image)
{
    // The check comes first because the texture pointer of an empty image is null.
    return p_image.isLoaded() ? p_image.m_texture->getName().getData() : "";
}

// Which interface files exist and what initialize makes of them.
struct InitializeCase {
    const char* m_name;
    // A width of 0 makes the test write text in place of a picture, which serves as a trap:
    // reading such a file ends the process.
    std::vector<std::pair<std::string, std::pair<uint32_t, uint32_t>>> m_files;  // name, size (0: not a picture)
    std::string m_weaponFrame;
    bool m_thumbnails;
    bool m_atlas;
    size_t m_thumbnailWarnings;
    size_t m_atlasWarnings;
};

// The plain "hud-weapon" picture is a fallback. It is read when neither a separate frame nor
// usable thumbnails were loaded, so in two cases it is garbage that must stay unread. Thumbnails
// 577 wide are dropped with a warning, and the fallback is then used, which shows that the choice
// is made after the size check.
TEST(GameInterfaceInitializeTest, LoadsTheImagesItFindsAndDropsWrongSizes)
{
    const std::pair<uint32_t, uint32_t> garbage(0, 0);
    const std::pair<uint32_t, uint32_t> thumbnails(576, 192);
    const std::pair<uint32_t, uint32_t> atlas(640, 1344);
    const std::pair<uint32_t, uint32_t> frame(40, 20);
    const std::vector<InitializeCase> cases = {
        // A "hud-weapon" that is not a picture would end the process if it were read.
        {"frame", {{"hud-weapon-frame", frame}, {"hud-weapon", garbage}}, "hud-weapon-frame", false, false, 0, 0},
        {"older frame only", {{"hud-weapon", frame}}, "hud-weapon", false, false, 0, 0},
        {"thumbnails", {{"hud-weapon-thumbnails", thumbnails}, {"hud-weapon", garbage}}, "", true, false, 0, 0},
        {"thumbnails too wide", {{"hud-weapon-thumbnails", {577, 192}}, {"hud-weapon", frame}}, "hud-weapon", false,
         false, 1, 0},
        {"atlas", {{"hud-lettering", atlas}}, "", false, true, 0, 0},
        {"atlas too short", {{"hud-lettering", {640, 1343}}}, "", false, false, 0, 1},
    };
    for (const InitializeCase& test : cases) {
        SCOPED_TRACE(test.m_name);
        // A new fixture for each case, so that neither images nor log lines of an earlier case can
        // reach the checks below.
        GameInterfaceFixture fixture;
        TemporaryDirectory directory;
        vek_test::makeInterfaceFolders(directory);
        for (const auto& file : test.m_files) {
            const std::string path = vek_test::interfaceFile(directory, file.first);
            if (file.second.first == 0) {
                std::ofstream(path) << "not a picture";
            } else if (file.first == "hud-lettering") {
                ASSERT_TRUE(vek_test::writeLetteringAtlas(path, file.second.first, file.second.second));
            } else {
                ASSERT_TRUE(vek_test::writeFlatPng(path, file.second.first, file.second.second));
            }
        }
        fixture.initialize(directory.directory());
        quorvantis::GameInterface& gi = fixture.gi();
        EXPECT_EQ(loadedName(gi.m_weaponFrame), test.m_weaponFrame);
        EXPECT_EQ(gi.m_weaponThumbnails.isLoaded(), test.m_thumbnails);
        // An image of the wrong size must be released in full: isLoaded alone could be false while
        // a texture was still held.
        EXPECT_EQ(gi.m_weaponThumbnails.m_texture != nullptr, test.m_thumbnails);
        EXPECT_EQ(gi.m_glyphAtlas.isLoaded(), test.m_atlas);
        EXPECT_EQ(gi.m_glyphAtlas.m_texture != nullptr, test.m_atlas);
        EXPECT_EQ(fixture.setup().countInLog("Unexpected dimensions for Quorvantis weapon thumbnails"),
                  test.m_thumbnailWarnings);
        EXPECT_EQ(fixture.setup().countInLog("Unexpected dimensions for Quorvantis glyph atlas"), test.m_atlasWarnings);
        // With the lettering only the system-font colours 0 and 2 get materials.
        for (uint32_t color = 0; color < quorvantis::kTextColorCount; ++color) {
            // For the "atlas" case colour 3 gives false on both sides and colour 2 true. With the
            // atlas of 1343 rows dropped, the system font has to serve again, so each colour needs
            // its material as if there were no file.
            EXPECT_EQ(gi.m_colorMaterials[color] != nullptr, !test.m_atlas || color == 0 || color == 2) << color;
        }
        EXPECT_EQ(gi.m_context, fixture.context());
    }
}

// One bordered picture is used for the title and the frames, so the source rectangles alone tell
// which of them are cropped.
TEST(GameInterfaceInitializeTest, TitlePictureAndFramesWithTheirCropAndRelease)
{
    GameInterfaceFixture fixture;
    TemporaryDirectory directory;
    vek_test::makeInterfaceFolders(directory);
    // A transparent border of 2 pixels round a 6 x 4 picture.
    const auto bordered = [](uint32_t p_x, uint32_t p_y) {
        // Visible from x = 2 to 7 and from y = 2 to 5, which makes the cropped rectangle (2, 2, 6,
        // 4) inside the 10 x 8 picture.
        return p_x >= 2 && p_x < 8 && p_y >= 2 && p_y < 6 ? 0x204060FFu : 0u;
    };
    ASSERT_TRUE(vek_test::writePng(directory.file("gfx/screens/main_screen.png"), 10, 8, bordered));
    const char* const frames[] = {"hud-vitals", "hud-weapon-frame", "hud-inventory", "hud-map"};
    for (const char* name : frames) {
        ASSERT_TRUE(vek_test::writePng(vek_test::interfaceFile(directory, name), 10, 8, bordered));
    }
    fixture.initialize(directory.directory());
    quorvantis::GameInterface& gi = fixture.gi();
    EXPECT_EQ(loadedName(gi.m_mainScreen), "QuorvantisMainScreen");
    // The title picture keeps its transparent border: it is loaded without the crop, unlike the
    // frames below.
    EXPECT_TRUE(vek_test::sameRect(gi.m_mainScreen.m_sourceRect, vek::Rect<float>(0, 0, 10, 8)));
    // In the same order as the names in frames, since the loop compares the two lists by index.
    const ScreenImage* loaded[] = {&gi.m_vitalsFrame, &gi.m_weaponFrame, &gi.m_inventoryFrame, &gi.m_mapFrame};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(loadedName(*loaded[i]), frames[i]);
        EXPECT_TRUE(vek_test::sameRect(loaded[i]->m_sourceRect, vek::Rect<float>(2, 2, 6, 4))) << frames[i];
    }
    // Each colour material paints its text colour through a colour node.
    for (uint32_t color = 0; color < quorvantis::kTextColorCount; ++color) {
        SCOPED_TRACE(color);
        ASSERT_NE(gi.m_colorMaterials[color], nullptr);
        vek::IMaterial* material = gi.m_colorMaterials[color]->getMaterial(0);
        ASSERT_NE(material, nullptr);
        // The count is fatal because the next line reads the first node without asking whether
        // there is one.
        ASSERT_EQ(material->getNodes()->getCount(), 1u);
        const vek::IColorRGBAMaterialNode* node =
            dynamic_cast<const vek::IColorRGBAMaterialNode*>(material->getNodes()->begin()->m_second);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(vek_test::sameColor(node->getValue().staticValue, quorvantis::kTextColors[color]));
        EXPECT_EQ(material->getBaseColorStage()->getInput().getObject(), static_cast<const vek::IObject*>(node));
        EXPECT_EQ(material->getBaseColorStage()->isEnabled(), 1);
    }

    // The thumbnails and the atlas were never loaded here, so this also covers releasing empty
    // images along with loaded ones.
    gi.release();
    for (const ScreenImage* image : {&gi.m_mainScreen, &gi.m_vitalsFrame, &gi.m_weaponFrame, &gi.m_weaponThumbnails,
                                     &gi.m_inventoryFrame, &gi.m_mapFrame, &gi.m_glyphAtlas}) {
        EXPECT_EQ(image->m_fill, nullptr);
        EXPECT_EQ(image->m_deviceTexture, nullptr);
        EXPECT_EQ(image->m_texture, nullptr);
    }
    for (vek::IDeviceMaterial* material : gi.m_colorMaterials) {
        EXPECT_EQ(material, nullptr);
    }
    // The pointers are null by now, and a repeated release has to leave it at that.
    gi.release();
}

}  // namespace test_screen_images
