// Images through the CLIPBOARD selection: ours published as PNG, read by
// xclip and decoded by ImageMagick; an owner offering only image/jpeg read
// through the fallback order.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "vek_picture/formats/vek_test_image_files.h"
#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_xclip.h"

namespace test_x11_clipboard_images {

using namespace vek;
using namespace vek_test;

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave only the helper, and the test would run on.
#define VEK_SKIP_WITHOUT_CONVERT()                                 \
    if (!toolExists(kConvert)) {                                   \
        GTEST_SKIP() << "needs ImageMagick at " << kConvert;       \
    }

TEST(X11ClipboardImages, OursDecodedByImageMagick)
{
    VEK_SKIP_WITHOUT_CONVERT();
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    EXPECT_FALSE(setup.m_window->setImageToClipboard(nullptr));
    EXPECT_EQ(1u, setup.countInLog("Cannot copy NULL image to clipboard"));
    IImage* image = makeImage(VEK_PIXEL_FORMAT_RGBA_32, 13, 7);
    ASSERT_TRUE(setup.m_window->setImageToClipboard(image));
    EXPECT_TRUE(setup.m_window->isImageAvailableFromClipboard());
    EXPECT_STREQ("png", setup.x11()->m_clipboardImageFormat.getData());

    XclipRun out(setup.m_name, {"-o", "-t", "image/png"});
    // The window that owns the clipboard lives in this process, so its events have to be pumped
    // while xclip waits for the answer.
    ASSERT_TRUE(out.finish(setup.pumper()));
    TemporaryDirectory directory;
    writeFile(directory / "clip.png", std::vector<uint8_t>(out.output().begin(), out.output().end()));
    // The "rgba:" prefix makes ImageMagick write bare pixels without a header, and a depth of 8
    // gives one byte a channel: 13 * 7 * 4 = 364 bytes, in the layout of the source image.
    ASSERT_TRUE(runTool({kConvert, directory / "clip.png", "-depth", "8", "rgba:" + directory / "clip.rgba"}));
    // PNG is lossless, so the pixels have to match exactly.
    EXPECT_EQ(packedRows(image), readFile(directory / "clip.rgba"));

    // The owner decodes its own stored bytes.
    IImage* read = nullptr;
    ASSERT_TRUE(setup.m_window->getImageFromClipboard(read));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(13u, read->getWidth());
    EXPECT_EQ(7u, read->getHeight());
    EXPECT_TRUE(read->compare(image));
    // The image read back is an object of its own, released here apart from the one published.
    read->release();
    image->release();
}

// The eight image targets are tried in order without a target list; a
// refusal ends its read at once. (xclip serves its bytes for any target, so
// a peer of the test plays the owner.)
TEST(X11ClipboardImages, FallbackOrder)
{
    VEK_SKIP_WITHOUT_CONVERT();
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    TemporaryDirectory directory;
    ASSERT_TRUE(runTool({kConvert, "-size", "16x8", "xc:rgb(200,40,90)", directory / "clip.jpg"}));
    const std::vector<uint8_t> jpeg = readFile(directory / "clip.jpg");
    ASSERT_FALSE(jpeg.empty());
    {
        // The inner scope ends this owner before the text owner below takes the selection.
        TargetOwner owner(setup.m_name, {{"image/jpeg", std::string(jpeg.begin(), jpeg.end())}});
        ASSERT_TRUE(owner.ok());
        EXPECT_TRUE(setup.m_window->isImageAvailableFromClipboard());
        IImage* image = nullptr;
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(setup.m_window->getImageFromClipboard(image));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
        // TARGETS comes from the availability check alone. The read itself starts with image/png,
        // is refused, gets its bytes for image/jpeg and asks for nothing further.
        EXPECT_EQ((std::vector<std::string>{"TARGETS", "image/png", "image/jpeg"}), owner.asked());
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(16u, image->getWidth());
        EXPECT_EQ(8u, image->getHeight());
        // Converting to a fixed format makes bytes 0 to 2 red, green and blue, whatever format the
        // decoder chose.
        IImage* rgb = makeImage(VEK_PIXEL_FORMAT_RGB_24, 16, 8);
        ASSERT_TRUE(image->convert(0, 0, 0, rgb, 0, 0));
        const uint8_t* pixel = static_cast<const uint8_t*>(rgb->getData());
        // JPEG is lossy, so each channel may be off by 6: red passes from 194 to 206. One pixel is
        // enough, as the picture is a single colour.
        EXPECT_NEAR(200, pixel[0], 6);
        EXPECT_NEAR(40, pixel[1], 6);
        EXPECT_NEAR(90, pixel[2], 6);
        rgb->release();
        image->release();
    }
    TargetOwner text(setup.m_name, {{"UTF8_STRING", "no picture"}});
    ASSERT_TRUE(text.ok());
    IImage* none = nullptr;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(setup.m_window->getImageFromClipboard(none));
    // Eight refusals have to fit into 400 ms, 50 ms each on average, so a read that sat out a
    // longer wait after a refusal would show here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    // A failed read leaves the pointer null, so there is nothing to release.
    EXPECT_EQ(nullptr, none);
    EXPECT_EQ((std::vector<std::string>{"image/png", "image/jpeg", "image/jpg", "image/bmp", "image/gif",
                                        "image/x-tga", "image/x-portable-pixmap", "image/x-portable-graymap"}),
              text.asked());
}

}  // namespace test_x11_clipboard_images
