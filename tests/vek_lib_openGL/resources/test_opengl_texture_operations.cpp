// The device's 2D image textures on llvmpipe, read back with glGetTexImage:
// whole and region uploads (direct, converted, half-float), their refusals,
// sub-image updates, copies by both paths, atlases of texture resources,
// the fallback texture and the refused shared textures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/picture/vek_i_shared_texture.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"
#include "vek_lib_openGL/textures/vek_opengl_shared_texture.h"
#include "vek_lib_openGL/resources/vek_test_opengl_resources.h"

namespace test_opengl_texture_operations {

using namespace vek;
using vek_test::GLEntrySwap;
using vek_test::LogCapture;
using vek_test::loggedMessages;

// The RGBA bytes of texel (x, y) of the test pictures.
std::vector<uint8_t> texel(uint32_t p_x, uint32_t p_y, uint8_t p_salt = 0)
{
    return {uint8_t(10 + 20 * p_x + p_salt), uint8_t(15 + 30 * p_y), uint8_t(200 - 7 * p_x - 5 * p_y), 255};
}

// A new image of the format, texel (x, y) holding texel(x, y) (the
// channels the format has, in its byte order).
IImage* testImage(uint32_t p_width, uint32_t p_height, PixelFormatEnum p_format, uint8_t p_salt = 0)
{
    IImage* image = vek_createObject<IImage>();
    image->init(p_width, p_height, 0, p_format, VEK_COLOR_SPACE_RGB, PixelFormatEnum(0), 0);
    uint8_t* data = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    for (uint32_t y = 0; y < p_height; ++y) {
        for (uint32_t x = 0; x < p_width; ++x) {
            const std::vector<uint8_t> t = texel(x, y, p_salt);
            uint8_t* pixel = data + size_t(y) * image->getPitch();
            switch (p_format) {
            case VEK_PIXEL_FORMAT_RGB_24:
                std::memcpy(pixel + 3 * x, t.data(), 3);
                break;
            case VEK_PIXEL_FORMAT_BGRA_32:
                pixel[4 * x] = t[2];
                pixel[4 * x + 1] = t[1];
                pixel[4 * x + 2] = t[0];
                pixel[4 * x + 3] = 255;
                break;
            case VEK_PIXEL_FORMAT_LUMINANCE_8:
                pixel[x] = t[0];
                break;
            default:
                std::memcpy(pixel + 4 * x, t.data(), 4);
                break;
            }
        }
    }
    return image;
}

// The RGBA texels of a texture, rows top down.
std::vector<uint8_t> textureBytes(IDeviceImageTexture2D* p_texture)
{
    const OpenGLImageTexture2D* texture = dynamic_cast<OpenGLImageTexture2D*>(p_texture);
    std::vector<uint8_t> bytes(size_t(texture->getWidth()) * texture->getHeight() * 4, 0xCD);
    glBindTexture(GL_TEXTURE_2D, texture->m_glTexture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return bytes;
}

std::vector<uint8_t> texelOf(const std::vector<uint8_t>& p_bytes, uint32_t p_width, uint32_t p_x, uint32_t p_y)
{
    const size_t at = (size_t(p_y) * p_width + p_x) * 4;
    return std::vector<uint8_t>(p_bytes.begin() + at, p_bytes.begin() + at + 4);
}

// A luminance texel as RGBA_32.
std::vector<uint8_t> grey(uint8_t p_value)
{
    return {p_value, p_value, p_value, 255};
}

class OpenGLTextureOperations : public vek_test::OpenGLResourcesTest {};

TEST_F(OpenGLTextureOperations, WholeImagesOfEveryFormatLandTexelForTexel)
{
    // Direct uploads, the 16-byte aligned rows of 3-byte pixels (converted:
    // their pitch is no whole number of pixels) and a converted format.
    for (PixelFormatEnum format : {VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_BGRA_32, VEK_PIXEL_FORMAT_RGB_24,
                                   VEK_PIXEL_FORMAT_LUMINANCE_8}) {
        SCOPED_TRACE(format);
        IImage* image = testImage(5, 3, format);
        IDeviceImageTexture2D* texture = m_device->createDeviceImageTexture2DFromImage(0, 0, PixelFormatEnum(0), image);
        ASSERT_NE(nullptr, texture) << logText();
        EXPECT_EQ(5u, texture->getWidth());
        EXPECT_EQ(3u, texture->getHeight());
        EXPECT_EQ(format, texture->getPixelFormat());
        const std::vector<uint8_t> bytes = textureBytes(texture);
        for (uint32_t y = 0; y < 3; ++y) {
            for (uint32_t x = 0; x < 5; ++x) {
                EXPECT_EQ(format == VEK_PIXEL_FORMAT_LUMINANCE_8 ? grey(texel(x, y)[0]) : texel(x, y),
                          texelOf(bytes, 5, x, y))
                    << x << "," << y;
            }
        }
        texture->release();
        image->release();
    }
}

TEST_F(OpenGLTextureOperations, UploadsThatDoNotFitAreRefused)
{
    IImage* image = testImage(4, 4, VEK_PIXEL_FORMAT_RGBA_32);
    IDeviceImageTexture2D* created = m_device->createDeviceImageTexture2DFromImage(4, 4, PixelFormatEnum(0), image);
    ASSERT_NE(nullptr, created);
    OpenGLImageTexture2D* texture = dynamic_cast<OpenGLImageTexture2D*>(created);
    IImage* half = testImage(4, 4, VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT);
    IImage* wide = testImage(8, 4, VEK_PIXEL_FORMAT_RGBA_32);
    struct Case {
        const char* m_name;
        std::function<bool_t()> m_call;
        std::vector<std::string> m_messages;
    };
    const std::vector<Case> cases = {
        {"wider than the storage", [&] { return texture->update(8, 4, VEK_PIXEL_FORMAT_RGBA_32, 0, nullptr, wide, 0, 0); },
         {"OpenGL texture upload region is out of bounds"}},
        {"half floats into an 8-bit texture",
         [&] { return texture->update(4, 4, VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, 0, nullptr, half, 0, 0); },
         {"OpenGL RGBA16F uploads require matching image and texture formats"}},
        {"a block past the image",
         [&] { return texture->update(4, 4, VEK_PIXEL_FORMAT_RGBA_32, image->getPitch(), nullptr, image, 0, 0); },
         {"The 4x4 block at byte " + std::to_string(image->getPitch()) +
          " reads past the source image. Unable to upload OpenGL texture data"}},
        {"no size from nowhere", [&] { return texture->update(0, 4, VEK_PIXEL_FORMAT_RGBA_32, 0, nullptr, nullptr, 0, 0); },
         {"Image is NULL. Unable to set OpenGL texture values from image"}},
        {"an image larger than asked for at creation",
         [&] {
             IDeviceImageTexture2D* made = m_device->createDeviceImageTexture2DFromImage(8, 8, PixelFormatEnum(0), image);
             return made != nullptr;
         },
         {"The 8x8 block at byte 0 reads past the source image. Unable to upload OpenGL texture data",
          "Unable to update OpenGL texture data"}},
        {"nothing to size a new texture from",
         [&] { return m_device->createDeviceImageTexture2DFromImage(0, 4, PixelFormatEnum(0), nullptr) != nullptr; },
         {"Invalid OpenGL texture dimensions and NULL source image"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        LogCapture capture;
        EXPECT_EQ(0, c.m_call());
        EXPECT_EQ(c.m_messages, loggedMessages());
    }
    // The storage was not resized; an 8-bit image into a half-float texture
    // is refused too.
    EXPECT_EQ(4u, texture->getWidth());
    IDeviceImageTexture2D* halfTexture =
        m_device->createDeviceImageTexture2DFromImage(4, 4, VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, half);
    ASSERT_NE(nullptr, halfTexture) << logText();
    {
        LogCapture capture;
        EXPECT_EQ(0, dynamic_cast<OpenGLImageTexture2D*>(halfTexture)
                         ->update(4, 4, VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, 0, nullptr, image, 0, 0));
        EXPECT_EQ(std::vector<std::string>{"OpenGL RGBA16F uploads require matching image and texture formats"},
                  loggedMessages());
    }
    // Without an image: storage of undefined contents.
    IDeviceImageTexture2D* empty = m_device->createDeviceImageTexture2DFromImage(8, 4, PixelFormatEnum(0), nullptr);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(VEK_PIXEL_FORMAT_RGBA_32, empty->getPixelFormat());
    EXPECT_EQ(8u, empty->getWidth());
    empty->release();
    halfTexture->release();
    created->release();
    wide->release();
    half->release();
    image->release();
}

TEST_F(OpenGLTextureOperations, DirtyRegionsAreClippedAndConvertedOneByOne)
{
    for (PixelFormatEnum format : {VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_LUMINANCE_8}) {
        SCOPED_TRACE(format);
        IImage* first = testImage(6, 4, format);
        IImage* second = testImage(6, 4, format, 7);
        IDeviceImageTexture2D* created = m_device->createDeviceImageTexture2DFromImage(6, 4, PixelFormatEnum(0), first);
        OpenGLImageTexture2D* texture = dynamic_cast<OpenGLImageTexture2D*>(created);
        // Inside, partly outside (clipped to the block), wholly outside.
        Array<Rect<int>> regions;
        regions.pushBack(Rect<int>(0, 0, 2, 1));
        regions.pushBack(Rect<int>(4, 2, 5, 5));
        regions.pushBack(Rect<int>(7, 0, 2, 2));
        ASSERT_EQ(1, texture->update(6, 4, format, 0, &regions, second, 0, 0)) << logText();
        const std::vector<uint8_t> bytes = textureBytes(created);
        for (uint32_t y = 0; y < 4; ++y) {
            for (uint32_t x = 0; x < 6; ++x) {
                const bool updated = (y == 0 && x < 2) || (y >= 2 && x >= 4);
                std::vector<uint8_t> expected = texel(x, y, updated ? 7 : 0);
                if (format == VEK_PIXEL_FORMAT_LUMINANCE_8) {
                    expected = grey(expected[0]);
                }
                EXPECT_EQ(expected, texelOf(bytes, 6, x, y)) << x << "," << y;
            }
        }
        // An empty region array uploads the whole block.
        Array<Rect<int>> none;
        ASSERT_EQ(1, texture->update(6, 4, format, 0, &none, second, 0, 0));
        EXPECT_EQ(format == VEK_PIXEL_FORMAT_LUMINANCE_8 ? grey(texel(2, 1, 7)[0]) : texel(2, 1, 7),
                  texelOf(textureBytes(created), 6, 2, 1));
        created->release();
        first->release();
        second->release();
    }
}

TEST_F(OpenGLTextureOperations, SubImagesUpdateTheirRectangleOnly)
{
    IImage* base = testImage(6, 6, VEK_PIXEL_FORMAT_RGBA_32);
    IImage* sub = testImage(4, 3, VEK_PIXEL_FORMAT_RGBA_32, 9);
    IDeviceImageTexture2D* texture = m_device->createDeviceImageTexture2DFromImage(6, 6, PixelFormatEnum(0), base);
    ASSERT_NE(nullptr, texture);
    // Texels (1, 1) to (2, 2) of the sub-image go to (3, 4).
    ASSERT_EQ(1, m_device->updateDeviceTexture2DSubImage(texture, Rect<int>(1, 1, 2, 2), nullptr, 3, 4, sub));
    const std::vector<uint8_t> bytes = textureBytes(texture);
    EXPECT_EQ(texel(1, 1, 9), texelOf(bytes, 6, 3, 4));
    EXPECT_EQ(texel(2, 2, 9), texelOf(bytes, 6, 4, 5));
    EXPECT_EQ(texel(2, 4), texelOf(bytes, 6, 2, 4));
    EXPECT_EQ(texel(5, 5), texelOf(bytes, 6, 5, 5));
    OpenGLImageTexture2D* foreign = new OpenGLImageTexture2D();
    foreign->setGraphicsDevice(m_other);
    struct Refusal {
        OpenGLDevice* m_device;
        IDeviceImageTexture2D* m_texture;
        Rect<int> m_rect;
        int32_t m_x;
        int32_t m_y;
        IImage* m_image;
        const char* m_message;
    };
    const Refusal refusals[] = {
        {m_other, texture, Rect<int>(0, 0, 1, 1), 0, 0, sub,
         "This graphics device has not been initialized yet. Unable to update device texture"},
        {m_device, nullptr, Rect<int>(0, 0, 1, 1), 0, 0, sub, "Device texture is NULL. Unable to update"},
        {m_device, foreign, Rect<int>(0, 0, 1, 1), 0, 0, sub,
         "Device texture has been created by a different graphics device. Unable to update"},
        {m_device, texture, Rect<int>(0, 0, 1, 1), 0, 0, nullptr, "Subimage is NULL. Unable to update texture data"},
        {m_device, texture, Rect<int>(-1, 0, 1, 1), 0, 0, sub, "Invalid source rectangle. Unable to update texture data"},
        {m_device, texture, Rect<int>(0, 0, 0, 1), 0, 0, sub, "Invalid source rectangle. Unable to update texture data"},
        {m_device, texture, Rect<int>(3, 0, 2, 1), 0, 0, sub,
         "src x:3 + src width:2 is greater than subimage width:4. Unable to update texture data"},
        {m_device, texture, Rect<int>(0, 2, 1, 2), 0, 0, sub,
         "src y:2 + src height:2 is greater than subimage height:3. Unable to update texture data"},
        {m_device, texture, Rect<int>(0, 0, 2, 2), 5, 0, sub,
         "Destination rectangle is outside the OpenGL texture. Unable to update texture data"},
        {m_device, texture, Rect<int>(0, 0, 2, 2), 0, 2147483647, sub,
         "Destination rectangle is outside the OpenGL texture. Unable to update texture data"},
    };
    for (const Refusal& refusal : refusals) {
        LogCapture capture;
        EXPECT_EQ(0, refusal.m_device->updateDeviceTexture2DSubImage(refusal.m_texture, refusal.m_rect, nullptr,
                                                                     refusal.m_x, refusal.m_y, refusal.m_image));
        EXPECT_EQ(std::vector<std::string>{refusal.m_message}, loggedMessages());
    }
    foreign->release();
    texture->release();
    sub->release();
    base->release();
}

TEST_F(OpenGLTextureOperations, CopiesTakeTheSourceRectangleOrItsRegionsByEitherPath)
{
    IImage* sourceImage = testImage(4, 4, VEK_PIXEL_FORMAT_RGBA_32, 3);
    IImage* destinationImage = testImage(6, 5, VEK_PIXEL_FORMAT_RGBA_32);
    IDeviceImageTexture2D* source =
        m_device->createDeviceImageTexture2DFromImage(0, 0, PixelFormatEnum(0), sourceImage);
    for (int path = 0; path < 2; ++path) {
        SCOPED_TRACE(path == 0 ? "copy image" : "framebuffer");
        std::unique_ptr<GLEntrySwap<PFNGLCOPYIMAGESUBDATAPROC>> withoutCopyImage;
        if (path == 1) {
            withoutCopyImage.reset(new GLEntrySwap<PFNGLCOPYIMAGESUBDATAPROC>(glCopyImageSubData, nullptr));
        }
        IDeviceImageTexture2D* destination =
            m_device->createDeviceImageTexture2DFromImage(0, 0, PixelFormatEnum(0), destinationImage);
        // The whole source rectangle (1, 1, 2, 2) to (0, 0).
        ASSERT_EQ(1, m_device->copyDeviceTexture2D(destination, Rect<int>(1, 1, 2, 2), nullptr, 0, 0, source))
            << logText();
        std::vector<uint8_t> bytes = textureBytes(destination);
        EXPECT_EQ(texel(1, 1, 3), texelOf(bytes, 6, 0, 0));
        EXPECT_EQ(texel(2, 2, 3), texelOf(bytes, 6, 1, 1));
        EXPECT_EQ(texel(2, 0), texelOf(bytes, 6, 2, 0));
        // Three regions, each moved from the rectangle's and (3, 2)'s corners.
        Array<Rect<int>> regions;
        regions.pushBack(Rect<int>(0, 0, 1, 1));
        regions.pushBack(Rect<int>(1, 1, 1, 1));
        regions.pushBack(Rect<int>(2, 0, 1, 2));
        ASSERT_EQ(1, m_device->copyDeviceTexture2D(destination, Rect<int>(1, 0, 3, 3), &regions, 3, 2, source));
        bytes = textureBytes(destination);
        EXPECT_EQ(texel(1, 0, 3), texelOf(bytes, 6, 3, 2));
        EXPECT_EQ(texel(2, 1, 3), texelOf(bytes, 6, 4, 3));
        EXPECT_EQ(texel(3, 0, 3), texelOf(bytes, 6, 5, 2));
        EXPECT_EQ(texel(3, 1, 3), texelOf(bytes, 6, 5, 3));
        EXPECT_EQ(texel(4, 2), texelOf(bytes, 6, 4, 2));
        EXPECT_EQ(path == 1, m_device->m_textureCopyFramebuffer != 0);
        destination->release();
    }
    {
        LogCapture capture;
        EXPECT_EQ(0, m_device->copyDeviceTexture2D(source, Rect<int>(1, 1, 4, 2), nullptr, 0, 0, source));
        EXPECT_EQ(0, m_device->copyDeviceTexture2D(nullptr, Rect<int>(0, 0, 1, 1), nullptr, 0, 0, source));
        EXPECT_EQ((std::vector<std::string>{"OpenGL texture copy rectangle is out of bounds",
                                            "Source or destination device texture is NULL. Unable to copy"}),
                  loggedMessages());
    }
    source->release();
    sourceImage->release();
    destinationImage->release();
}

TEST_F(OpenGLTextureOperations, TextureResourcesMakeOneSubTexturePerAtlasRectangle)
{
    IImageTexture2D* resource = vek_createObject<IImageTexture2D>();
    resource->initImageData(6, 4, VEK_PIXEL_FORMAT_RGBA_32, PixelFormatEnum(0), 0);
    IImage* filled = testImage(6, 4, VEK_PIXEL_FORMAT_RGBA_32);
    resource->setImageContent(filled);
    resource->pushBackTextureAtlasRect(Rect<int>(0, 0, 2, 2));
    resource->pushBackTextureAtlasRect(Rect<int>(3, 1, 3, 3));
    IDeviceImageTexture2D* texture = m_device->createDeviceImageTexture2D(resource);
    ASSERT_NE(nullptr, texture) << logText();
    IArrayOfObjects* atlas = texture->getTextureAtlas();
    ASSERT_NE(nullptr, atlas);
    ASSERT_EQ(2u, atlas->getSize());
    IDeviceImageTexture2D* second = dynamic_cast<IDeviceImageTexture2D*>(atlas->get(1));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(3u, second->getWidth());
    EXPECT_EQ(texel(3, 1), texelOf(textureBytes(second), 3, 0, 0));
    EXPECT_EQ(texel(5, 3), texelOf(textureBytes(second), 3, 2, 2));
    // A second update replaces them.
    resource->deleteTextureAtlasRects();
    resource->pushBackTextureAtlasRect(Rect<int>(1, 1, 1, 1));
    ASSERT_EQ(1, m_device->updateImageTexture2D(texture, resource));
    ASSERT_EQ(1u, texture->getTextureAtlas()->getSize());
    // Deleting frees the GL texture; the object lives on.
    EXPECT_EQ(1, m_device->deleteDeviceImageTexture2D(texture));
    EXPECT_EQ(0u, dynamic_cast<OpenGLImageTexture2D*>(texture)->m_glTexture);
    EXPECT_EQ(0u, texture->getWidth());
    texture->release();
    filled->release();
    resource->release();
}

TEST_F(OpenGLTextureOperations, TheFallbackIsOpaqueWhiteAndSharedTexturesAreRefused)
{
    EXPECT_EQ((std::vector<uint8_t>{255, 255, 255, 255}), textureBytes(m_device->m_fallbackTexture));
    OpenGLSharedTexture* shared = new OpenGLSharedTexture();
    EXPECT_FALSE(shared->findClassGUID(VEK_OPENGL_IMAGE_TEXTURE_2D_CLASS_GUID));
    EXPECT_TRUE(shared->findClassGUID(VEK_OPENGL_SHARED_TEXTURE_CLASS_GUID));
    int32_t major = 0;
    int32_t minor = 0;
    EXPECT_EQ(1, shared->getGraphicsApi(&major, &minor));
    EXPECT_EQ(4, major);
    EXPECT_EQ(2, minor);
    ISharedTexture* other = vek_createObject<ISharedTexture>();
    ASSERT_NE(nullptr, other);
    LogCapture capture;
    EXPECT_EQ(nullptr, shared->copyToSystemMemory(nullptr));
    EXPECT_EQ(nullptr, m_device->createDeviceImageTexture2DFromSharedTexture(nullptr));
    EXPECT_EQ(nullptr, m_device->createDeviceImageTexture2DFromSharedTexture(shared));
    EXPECT_EQ(nullptr, m_device->createDeviceImageTexture2DFromSharedTexture(other));
    EXPECT_EQ((std::vector<std::string>{"Native OpenGL shared texture readback is not implemented",
                                        "Cannot import an OpenGL shared texture with an uninitialized device or NULL "
                                        "texture",
                                        "Browser VideoFrame import is only supported by the WebGL target",
                                        "Shared texture is not compatible with the OpenGL device"}),
              loggedMessages());
    other->release();
    shared->release();
}

}  // namespace test_opengl_texture_operations
