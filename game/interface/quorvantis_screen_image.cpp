/*
 * Builds drawable pictures from files or from other pictures, and draws them with a scale and an
 * offset. Loading and reducing share one path: the old contents are released, an ARGB_32 texture
 * is filled, the source rectangle is set, and prepareForDrawing makes the device objects from the
 * finished pixels. The pixel helpers never assume where the alpha byte lies; they derive it from a
 * colour packed by the library. m_fill is set last, and the drawing functions test it through
 * isLoaded, so a picture that is only partly built is not drawn.
 */
#include "game/interface/quorvantis_screen_image.h"

#include "game/interface/quorvantis_color_material.h"
#include "game/support/quorvantis_fatal.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/geometry/vek_ext_rect.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/serialization/vek_data_callbacks.h"

#include <cstring>

namespace quorvantis {

namespace {

// Sampler values and node outputs of the picture's material.
constexpr int16_t kExtendNone = 0;
constexpr int16_t kFilteringLinear = 1;
constexpr uint32_t kColorOutput = 0;
constexpr uint32_t kAlphaOutput = 4;
// On a scale of 0 to 255 this is 30.6, so fainter pixels, such as the outer fringe of a soft
// shadow, do not widen the cropped rectangle.
constexpr float kVisibleAlpha = 0.12f;

// One colour packed as an ARGB_32 pixel.
uint32_t packedArgb(const vek::ColorRGBA<float>& p_color)
{
    uint32_t pixel = 0;
    // Letting the library pack the colour gives masks and thresholds the same byte order as the
    // texture's own pixels.
    vek_clearImageDataWithColorRGBA(1, 1, 4, vek::VEK_PIXEL_FORMAT_ARGB_32, &pixel, p_color);
    return pixel;
}

// The smallest rectangle holding every pixel whose alpha reaches the
// threshold; the whole picture when none does.
vek::Rect<float> visibleContentRect(const vek::IImageTexture2D* p_texture)
{
    const uint32_t width = p_texture->getWidth();
    const uint32_t height = p_texture->getHeight();
    const vek::Rect<float> whole(0.0f, 0.0f, float(width), float(height));
    const vek::IImage* image = p_texture->getImage();
    // Without pixels to examine there is nothing to crop by, so the full size is kept.
    if (image == nullptr || image->getData() == nullptr) {
        return whole;
    }
    // Both values have black as their colour, so only alpha bits remain on either side of the
    // comparison below. It therefore orders pixels by alpha alone, wherever the alpha byte sits.
    // They are packed once and kept for later calls.
    static const uint32_t s_alphaMask = packedArgb(vek::ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f));
    static const uint32_t s_threshold = packedArgb(vek::ColorRGBA<float>(0.0f, 0.0f, 0.0f, kVisibleAlpha));
    const uint8_t* rows = static_cast<const uint8_t*>(image->getData());
    // The bounds start inverted, so the first visible pixel sets all four. If no pixel passes,
    // left is still the width and right still 0, which the test after the loops recognises.
    uint32_t left = width;
    uint32_t top = height;
    uint32_t right = 0;
    uint32_t bottom = 0;
    for (uint32_t y = 0; y < height; ++y) {
        // Rows are stepped by the pitch, since a row may take up more bytes than four times the
        // width.
        const uint8_t* row = rows + size_t(y) * image->getPitch();
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t pixel;
            std::memcpy(&pixel, row + size_t(x) * 4, sizeof(pixel));
            if ((pixel & s_alphaMask) < s_threshold) {
                continue;
            }
            left = x < left ? x : left;
            right = x > right ? x : right;
            top = y < top ? y : top;
            bottom = y > bottom ? y : bottom;
        }
    }
    if (left > right) {
        return whole;
    }
    // right and bottom are the last visible column and row, hence the added 1: visible columns 3
    // to 7 give x 3 and width 5.
    return vek::Rect<float>(float(left), float(top), float(right + 1 - left), float(bottom + 1 - top));
}

// The material showing the texture, with its alpha as opacity when blended.
vek::IMaterial* createScreenImageMaterial(vek::IImageTexture2D* p_texture, bool p_blend)
{
    // The caller receives the creation reference and has to release it, as prepareForDrawing does
    // once the device material has been requested.
    vek::IMaterial* material = vek_createObject<vek::IMaterial>();
    VEK_ASSERT(material != NULL);
    vek::IImageTexture2DMaterialNode* imageMaterialNode = vek_createObject<vek::IImageTexture2DMaterialNode>();
    VEK_ASSERT(imageMaterialNode != NULL);
    imageMaterialNode->getMutableTexture().staticValue.setObject(p_texture, p_texture->getGUID());
    imageMaterialNode->getMutableHExtend().staticValue = kExtendNone;
    imageMaterialNode->getMutableVExtend().staticValue = kExtendNone;
    imageMaterialNode->getMutableFiltering().staticValue = kFilteringLinear;
    addBaseColorNode(material, imageMaterialNode, kColorOutput);
    // Without blending the opacity stage and the alpha mode are left as created, and the picture's
    // alpha output is not connected.
    if (p_blend) {
        vek::IOpacityMaterialStage* opacity = material->getMutableOpacityStage(0);
        opacity->getMutableInput().setObjectAndOutput(imageMaterialNode, imageMaterialNode->getGUID(), kAlphaOutput);
        opacity->setEnabled(1);
        material->setAlphaMode(vek::VEK_ALPHA_MODE_BLEND);
    }
    // The node's creation reference is given up only here, after the stages that use the node have
    // been connected.
    imageMaterialNode->release();
    material->relocateMaterialNodes();
    return material;
}

// The bit position of the alpha byte in an ARGB_32 pixel value.
uint32_t argbAlphaShift()
{
    // Computed once, by trying the byte positions from the lowest up: a mask of 0xFF000000 gives
    // 24, a mask of 0x000000FF gives 0. The bound of 24 ends the search at the top byte.
    static const uint32_t s_shift = [] {
        const uint32_t mask = packedArgb(vek::ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f));
        uint32_t shift = 0;
        while (shift < 24 && (mask >> shift & 0xFFu) == 0) {
            shift += 8;
        }
        return shift;
    }();
    return s_shift;
}

// ARGB_32 pixels added up: their alpha, and their colour weighted by it.
class PixelMean {
public:
    explicit PixelMean(uint32_t p_alphaShift) : m_alphaShift(p_alphaShift) {}

    void add(uint32_t p_pixel)
    {
        // A transparent pixel raises m_count, which lowers the mean alpha, but adds nothing to the
        // colour sums.
        const uint32_t alpha = p_pixel >> m_alphaShift & 0xFFu;
        m_alpha += alpha;
        ++m_count;
        for (uint32_t shift = 0, channel = 0; shift < 32; shift += 8) {
            // channel advances only past colour bytes, so the three sums follow ascending byte
            // positions. pixelWithAlpha walks the bytes in the same order, which puts each sum
            // back where it came from; the two loops must stay alike.
            if (shift != m_alphaShift) {
                m_colors[channel++] += (p_pixel >> shift & 0xFFu) * alpha;
            }
        }
    }
    // Has to be false before pixel or pixelWithAlpha is called, because both divide by m_alpha.
    bool isTransparent() const { return m_alpha == 0; }
    // The mean alpha, or p_alpha in its place, and the weighted colour.
    uint32_t pixel() const { return pixelWithAlpha((m_alpha + m_count / 2) / m_count); }
    // Dividing by the summed alpha instead of the count keeps the colour at full strength. Two
    // pixels of alpha 255 with a channel at 200, plus two transparent ones, give m_alpha 510, a
    // mean alpha of 128 and a channel of still 200, where a plain mean would give 100.
    uint32_t pixelWithAlpha(uint32_t p_alpha) const
    {
        uint32_t pixel = p_alpha << m_alphaShift;
        for (uint32_t shift = 0, channel = 0; shift < 32; shift += 8) {
            if (shift != m_alphaShift) {
                // Half the divisor is added to round to nearest. A weighted mean of bytes cannot
                // pass 255 even so, and thus never spills into the next byte.
                pixel |= (m_colors[channel++] + m_alpha / 2) / m_alpha << shift;
            }
        }
        return pixel;
    }

private:
    uint32_t m_alphaShift;
    // Sums of colour times alpha. The largest group added in this code is a 3 x 3 neighbourhood,
    // at most 9 * 255 * 255 = 585225, far below the 32-bit limit.
    uint32_t m_colors[3] = {};
    uint32_t m_alpha = 0;
    uint32_t m_count = 0;
};

uint32_t pixelAt(const uint8_t* p_rows, uint32_t p_pitch, uint32_t p_x, uint32_t p_y)
{
    uint32_t pixel;
    // Copying the bytes avoids any demand on the alignment of the row data, and size_t keeps the
    // offset from wrapping at 32 bits.
    std::memcpy(&pixel, p_rows + size_t(p_y) * p_pitch + size_t(p_x) * 4, sizeof(pixel));
    return pixel;
}

// Each pixel the mean of a 2 x 2 block of the source; then each transparent
// pixel takes the colour of its visible neighbours, so that the linear
// filter between a shape's edge and its surroundings keeps the shape's
// colour instead of fading it towards the colour of nothing.
void halvePixels(const vek::IImage& p_source, vek::IImage& p_half)
{
    const uint8_t* from = static_cast<const uint8_t*>(p_source.getData());
    uint8_t* to = static_cast<uint8_t*>(const_cast<void*>(p_half.getData()));
    // The loops run over the target's size, which must be at most half the source's in each
    // direction. With an odd source the last column or row is not read: a width of 5 gives 2
    // target pixels, made from columns 0 to 3.
    const uint32_t width = p_half.getWidth();
    const uint32_t height = p_half.getHeight();
    const uint32_t alphaShift = argbAlphaShift();
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            PixelMean mean(alphaShift);
            for (uint32_t i = 0; i < 4; ++i) {
                // i from 0 to 3 visits the offsets (0, 0), (1, 0), (0, 1) and (1, 1) of the block.
                mean.add(pixelAt(from, p_source.getPitch(), 2 * x + i % 2, 2 * y + i / 2));
            }
            // A block without any alpha has no colour to average, so it becomes 0 and waits for
            // the second pass. An alpha sum of 1 also rounds to a mean alpha of 0, and that pixel
            // is treated as transparent there too.
            const uint32_t pixel = mean.isTransparent() ? 0u : mean.pixel();
            std::memcpy(to + size_t(y) * p_half.getPitch() + size_t(x) * 4, &pixel, sizeof(pixel));
        }
    }
    // Transparent pixels weigh nothing, so the changed ones do not spread.
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            if ((pixelAt(to, p_half.getPitch(), x, y) >> alphaShift & 0xFFu) != 0) {
                continue;
            }
            PixelMean neighbours(alphaShift);
            // The neighbourhood is cut off at the borders, and the test for 0 keeps the unsigned y
            // - 1 from wrapping. A corner thus looks at 4 pixels and an inner one at 9, itself
            // included, which adds no weight as its alpha is 0.
            for (uint32_t ny = y > 0 ? y - 1 : 0; ny <= y + 1 && ny < height; ++ny) {
                for (uint32_t nx = x > 0 ? x - 1 : 0; nx <= x + 1 && nx < width; ++nx) {
                    neighbours.add(pixelAt(to, p_half.getPitch(), nx, ny));
                }
            }
            if (!neighbours.isTransparent()) {
                // The alpha stays 0, so the pixel remains invisible and only the colour the filter
                // mixes in changes.
                const uint32_t pixel = neighbours.pixelWithAlpha(0);
                std::memcpy(to + size_t(y) * p_half.getPitch() + size_t(x) * 4, &pixel, sizeof(pixel));
            }
        }
    }
}

// What prepareForDrawing stopped at.
enum Preparation { READY, NO_DEVICE_TEXTURE, NO_DEVICE_MATERIAL };

// The device texture of the image's texture, its material and the drawing
// attribute carrying it.
Preparation prepareForDrawing(vek::IGraphicsContext* p_context, ScreenImage& p_screenImage, bool p_blend)
{
    // The texture must already hold its final pixels here. On either failure m_fill stays null and
    // what was made so far stays in p_screenImage; both callers then end the process.
    p_screenImage.m_deviceTexture = p_context->createDeviceImageTexture2D(p_screenImage.m_texture);
    if (p_screenImage.m_deviceTexture == nullptr) {
        return NO_DEVICE_TEXTURE;
    }

    vek::IMaterial* material = createScreenImageMaterial(p_screenImage.m_texture, p_blend);
    vek::IHashMapOfObjects<vek::IObject*>* deviceTextures = vek_createObject<vek::IHashMapOfObjects<vek::IObject*>>();
    VEK_ASSERT(deviceTextures != NULL);
    // Pairs the texture with the device texture just made, so the device material is created with
    // that one at hand.
    deviceTextures->pushBack(p_screenImage.m_texture, p_screenImage.m_deviceTexture, nullptr);
    vek::IDeviceMaterial* deviceMaterial = p_context->createDeviceMaterial(material, deviceTextures);
    // Both helpers are released before the result is tested, so the failing path gives them up as
    // well.
    deviceTextures->release();
    material->release();
    if (deviceMaterial == nullptr) {
        return NO_DEVICE_MATERIAL;
    }

    // Set only once everything else exists, since isLoaded takes this pointer as the sign of a
    // complete picture.
    p_screenImage.m_fill = vek_createObject<vek::IDrawingAttribute>();
    VEK_ASSERT(p_screenImage.m_fill != NULL);
    p_screenImage.m_fill->setEnabled(1);
    p_screenImage.m_fill->setDeviceMaterial(deviceMaterial);
    // ScreenImage has no field for the device material; from here on it is reached through m_fill
    // alone.
    deviceMaterial->release();
    return READY;
}

}  // namespace

bool_t loadScreenImage(vek::IGraphicsContext* p_context, const vek::String& p_name, const vek::String& p_path,
                       ScreenImage& p_screenImage, bool p_blend, bool p_crop)
{
    // Lets the same ScreenImage be loaded again without losing hold of its former objects.
    releaseScreenImage(p_screenImage);
    vek::IObject* imageObject =
        vek_importFromFile(vek::IImage::getClassGUIDStatic(), vek::VEK_VARIABLE_NONE, p_path, vek::String(), nullptr);
    if (imageObject == nullptr) {
        QUORVANTIS_FATAL("Unable to load screen image from: %s", p_path.getData());
    }
    VEK_ASSERT(imageObject->findClassGUID(vek::IImage::getClassGUIDStatic()));
    vek::IImage* image = dynamic_cast<vek::IImage*>(imageObject);
    VEK_ASSERT(image != NULL);

    p_screenImage.m_texture = vek_createObject<vek::IImageTexture2D>();
    VEK_ASSERT(p_screenImage.m_texture != NULL);
    p_screenImage.m_texture->setName(p_name);
    // The texture is ARGB_32 whatever the file held. visibleContentRect and halvePixels read four
    // bytes per pixel and depend on it.
    p_screenImage.m_texture->initImageData(image->getWidth(), image->getHeight(), vek::VEK_PIXEL_FORMAT_ARGB_32,
                                           vek::PixelFormatEnum(0), 0);
    if (!p_screenImage.m_texture->setImageContent(image)) {
        QUORVANTIS_FATAL("Unable to copy screen image into texture: %s", p_path.getData());
    }
    image->release();

    // Measured on the texture's copy, not on the imported image, which has been released by now.
    p_screenImage.m_sourceRect = p_crop ? visibleContentRect(p_screenImage.m_texture)
                                        : vek::Rect<float>(0.0f, 0.0f, float(p_screenImage.m_texture->getWidth()),
                                                           float(p_screenImage.m_texture->getHeight()));

    switch (prepareForDrawing(p_context, p_screenImage, p_blend)) {
    case NO_DEVICE_TEXTURE:
        QUORVANTIS_FATAL("Unable to create device texture for screen image: %s", p_path.getData());
    case NO_DEVICE_MATERIAL:
        QUORVANTIS_FATAL("Unable to create device material for screen image: %s", p_path.getData());
    case READY:
        break;
    }
    return 1;
}

bool_t reduceScreenImage(vek::IGraphicsContext* p_context, const vek::String& p_name, const ScreenImage& p_source,
                         ScreenImage& p_reduced, bool p_blend)
{
    // p_reduced must not be the same object as p_source, whose texture would be released here
    // before it is read.
    releaseScreenImage(p_reduced);
    VEK_ASSERT(p_source.m_texture != NULL);
    const vek::IImage* source = p_source.m_texture->getImage();
    VEK_ASSERT(source != NULL && source->getFormat() == vek::VEK_PIXEL_FORMAT_ARGB_32);
    // Integer division drops an odd last pixel: 640 x 1344 becomes 320 x 672, and 5 x 5 becomes 2
    // x 2.
    const uint32_t width = source->getWidth() / 2;
    const uint32_t height = source->getHeight() / 2;
    p_reduced.m_texture = vek_createObject<vek::IImageTexture2D>();
    VEK_ASSERT(p_reduced.m_texture != NULL);
    p_reduced.m_texture->setName(p_name);
    p_reduced.m_texture->initImageData(width, height, vek::VEK_PIXEL_FORMAT_ARGB_32, vek::PixelFormatEnum(0), 0);
    // halvePixels writes straight into the texture's own image, so this has to come before
    // prepareForDrawing makes the device texture from it.
    vek::IImage* reduced = p_reduced.m_texture->getImage();
    VEK_ASSERT(reduced != NULL && reduced->getWidth() == width && reduced->getHeight() == height);
    halvePixels(*source, *reduced);
    const vek::Rect<float>& rect = p_source.m_sourceRect;
    // Halved as floats, so an odd bound gives a fraction: x 3 becomes 1.5.
    p_reduced.m_sourceRect = vek::Rect<float>(rect.x / 2.0f, rect.y / 2.0f, rect.width / 2.0f, rect.height / 2.0f);
    switch (prepareForDrawing(p_context, p_reduced, p_blend)) {
    case NO_DEVICE_TEXTURE:
        QUORVANTIS_FATAL("Unable to create device texture for screen image: %s", p_name.getData());
    case NO_DEVICE_MATERIAL:
        QUORVANTIS_FATAL("Unable to create device material for screen image: %s", p_name.getData());
    case READY:
        break;
    }
    return 1;
}

void releaseScreenImage(ScreenImage& p_screenImage)
{
    // Each pointer is cleared after its release, so a second call finds nothing to release, and
    // isLoaded is false from the first step on.
    if (p_screenImage.m_fill != nullptr) {
        p_screenImage.m_fill->release();
        p_screenImage.m_fill = nullptr;
    }
    if (p_screenImage.m_deviceTexture != nullptr) {
        p_screenImage.m_deviceTexture->release();
        p_screenImage.m_deviceTexture = nullptr;
    }
    if (p_screenImage.m_texture != nullptr) {
        p_screenImage.m_texture->release();
        p_screenImage.m_texture = nullptr;
    }
}

void drawScreenImageRegion(vek::IGraphicsContext* p_context, const ScreenImage& p_screenImage,
                           const vek::Rect<float>& p_source, const vek::Rect<float>& p_destination)
{
    // An empty source part would also make the scale below divide by zero.
    if (!p_screenImage.isLoaded() || p_source.width <= 0.0f || p_source.height <= 0.0f) {
        return;
    }
    const float sx = p_destination.width / p_source.width;
    const float sy = p_destination.height / p_source.height;
    vek::Matrix3x3<float> transform;
    // The offset is in drawable pixels and cancels the scaled source position. A source from x 40,
    // 40 wide, drawn to x 100, 20 wide, has sx 0.5 and offset 80: 40 lands on 100 and 80 on 120.
    transform.translate(vek::Vector2<float>(p_destination.x - sx * p_source.x, p_destination.y - sy * p_source.y));
    transform.scale(vek::Vector2<float>(sx, sy));
    const vek::Rect<float> whole(0.0f, 0.0f, float(p_screenImage.m_texture->getWidth()),
                                 float(p_screenImage.m_texture->getHeight()));
    p_context->cmdDraw2DRect(whole, p_source, &transform, nullptr, p_screenImage.m_fill, nullptr);
}

void drawScreenImageFitted(vek::IGraphicsContext* p_context, const ScreenImage& p_screenImage, bool p_fullSize,
                           float p_viewWidth, float p_viewHeight)
{
    if (!p_screenImage.isLoaded()) {
        return;
    }
    // Centred on both axes (anchor 2), fitted keeping the aspect (anchor 3),
    // pivoting on its middle.
    const vek::Rect<float> whole(0.0f, 0.0f, float(p_screenImage.m_texture->getWidth()),
                                 float(p_screenImage.m_texture->getHeight()));
    const vek::ExtVector2<float> pivot(vek::Vector2<float>(0.0f, 0.0f), 2, 2);
    const vek::ExtRect<float> layout(whole, 2, 2, 3, 3, 16.0f, 65536.0f, 16.0f, 65536.0f, pivot);
    vek::Rect<float> solved;
    layout.solveRect(solved, vek::Rect<float>(0.0f, 0.0f, p_viewWidth, p_viewHeight), vek::Rect<float>(),
                     vek::Rect<float>(), vek::RectSize<float>(), 1.0, nullptr, nullptr, 0.0f);
    // Shrinking comes before the pivot is solved, so that the origin fits the final size: a width
    // of 1000 becomes 800 and its middle moves from 500 to 400. Done afterwards, it would leave
    // the picture off centre.
    if (!p_fullSize) {
        solved.width *= 0.8f;
        solved.height *= 0.8f;
    }
    vek::Vector2<float> origin;
    pivot.solveVector(origin, vek::Vector2<float>(0.0f, 0.0f), solved);
    vek::Matrix3x3<float> transform;
    transform.translate(vek::Vector2<float>(solved.x - origin.x, solved.y - origin.y));
    // The rectangle drawn is in image pixels, so the scale is the solved size over the texture's:
    // 400 pixels solved to 800 give 2.
    transform.scale(vek::Vector2<float>(solved.width / whole.width, solved.height / whole.height));
    p_context->cmdDraw2DRect(whole, whole, &transform, nullptr, p_screenImage.m_fill, nullptr);
}

}  // namespace quorvantis
