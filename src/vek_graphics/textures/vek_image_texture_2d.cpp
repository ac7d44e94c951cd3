/*
 * Holds a 2D texture's image and two rectangle lists, and serializes the image and the atlas
 * rectangles. Size, format and pixel operations forward to m_image; without an image they return
 * 0, null or the none format, or do nothing. initImageData, copying or reading supplies the image,
 * while setImageContent only fills one that is already there. Both rectangle arrays are owned here
 * and made when first needed. Writing declares the fields in the header pass and leaves their data
 * out of the first pass.
 */
#include "vek_graphics/textures/vek_image_texture_2d.h"

#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/typeinfo/vek_raw_type.h"

namespace vek {

namespace {

// Reading, header and data all take the key from here, so they cannot drift apart. The string is
// built on the first call and lives until the program ends.
const String& imageField()
{
    static const String s_name("image");
    return s_name;
}

const String& textureAtlasRectsField()
{
    static const String s_name("textureAtlasRects");
    return s_name;
}

// The null pointer is never followed; it only carries the type whose stored name is wanted.
const String& rectStructureName()
{
    return vek_getVariableTypeName(static_cast<const Rect<int>*>(nullptr));
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(ImageTexture2D, Texture2D, ImageTexture2DReserved, getImageTexture2DReserved,
                                        VEK_IMAGE_TEXTURE_2D_CLASS_GUID, (void)0)
VEK_DEFINE_CLASS_READ(ImageTexture2D)
VEK_DEFINE_CLASS_WRITE(ImageTexture2D)

void ImageTexture2D::init_Backwards()
{
    // Overwrites the pointers without freeing them, so it may only run on a new object or after
    // release_Backwards.
    m_image = nullptr;
    m_textureAtlasRects = nullptr;
    m_updateRects = nullptr;
}

// Leaves the members dangling: init_Backwards or the end of the object follows.
void ImageTexture2D::release_Backwards()
{
    if (m_image != nullptr) {
        m_image->release();
    }
    // Deleting null does nothing, so unlike the image call above these need no check.
    delete m_textureAtlasRects;
    delete m_updateRects;
}

// Gives this texture an image of its own, so later pixel changes on one side do not reach the
// other.
void ImageTexture2D::copy_Backwards(const ImageTexture2D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Texture2D::copy_Backwards(p_src);
    IImage* image = nullptr;
    if (p_src->m_image != nullptr) {
        // Cloned before the old image is released: if p_src is this object, the source image is
        // still alive here.
        image = dynamic_cast<IImage*>(p_src->m_image->clone());
    }
    if (m_image != nullptr) {
        m_image->release();
    }
    m_image = image;
    if (p_src->m_textureAtlasRects != nullptr) {
        if (m_textureAtlasRects == nullptr) {
            m_textureAtlasRects = new Array<Rect<int>>();
        }
        m_textureAtlasRects->copy(*p_src->m_textureAtlasRects);
    }
}

// Reads the base members, then the image, then the rectangles, and stops at the first failure;
// whatever was read before that stays in the object.
bool_t ImageTexture2D::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Texture2D::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    if (!p_deserializer->readSingleObject<IImage>(imageField(), exists, &m_image, String())) {
        return 0;
    }
    // Read into a local first, so a failed read leaves the present rectangles untouched.
    Array<Rect<int>> rects;
    exists = 0;
    if (!p_deserializer->readMultipleRecords(textureAtlasRectsField(), exists, rects)) {
        return 0;
    }
    // A missing or empty array keeps m_textureAtlasRects as it is, so an empty list written by one
    // texture comes back as null in a fresh one.
    if (exists && rects.getSize() > 0) {
        delete m_textureAtlasRects;
        m_textureAtlasRects = new Array<Rect<int>>();
        // Hands the elements over without copying them; the local takes the new empty array and
        // destroys it on return.
        m_textureAtlasRects->swap(rects);
    }
    return 1;
}

bool_t ImageTexture2D::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                 bool_t& p_hasObjectMembers)
{
    if (!Texture2D::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (p_header) {
        // Set even when m_image is null, since the image field is declared either way.
        p_hasObjectMembers = 1;
        if (!p_serializer->writeHeaderSingleObject<IImage>(imageField(), m_image, p_hasObjectMembers)) {
            return 0;
        }
    } else if (!p_firstPass) {
        if (!p_serializer->writeSingleObject<IImage>(imageField(), m_image)) {
            return 0;
        }
    }
    return writeAtlasRects(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
}

// The header declares one structure per rectangle on the top-level
// interface, then the array field.
bool_t ImageTexture2D::writeAtlasRects(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                       bool_t& p_hasObjectMembers)
{
    const uint32_t count = m_textureAtlasRects == nullptr ? 0 : static_cast<uint32_t>(m_textureAtlasRects->getSize());
    // Null goes with a count of 0, so the header loop below never indexes it.
    Rect<int>* rects = m_textureAtlasRects == nullptr ? nullptr : m_textureAtlasRects->getData();
    if (p_header) {
        // A serializer may be wrapped in another one; if the outermost interface is not an
        // ISerializer, p_serializer itself takes the declarations.
        ISerializer* topLevel = dynamic_cast<ISerializer*>(p_serializer->getTopLevelInterface());
        if (topLevel == nullptr) {
            topLevel = p_serializer;
        }
        for (uint32_t index = 0; index < count; ++index) {
            if (topLevel->beginWriteHeaderStructure(rectStructureName())) {
                rects[index].writeSerialized(p_serializer, 1, p_hasObjectMembers);
                topLevel->endWriteHeaderStructure();
            }
        }
        // Reached with no rectangles as well, so the array field is declared even when its count
        // is 0.
        return topLevel->writeHeaderSingleVariable(textureAtlasRectsField(), VEK_RAW_TYPE_ARRAY,
                                                   VEK_RAW_TYPE_STRUCTURE, rectStructureName());
    }
    if (p_firstPass) {
        return 1;
    }
    return p_serializer->writeMultipleRecords(textureAtlasRectsField(), count, rects);
}

uint32_t ImageTexture2D::getWidth() const
{
    return m_image == nullptr ? 0 : m_image->getWidth();
}

uint32_t ImageTexture2D::getHeight() const
{
    return m_image == nullptr ? 0 : m_image->getHeight();
}

PixelFormatEnum ImageTexture2D::getPixelFormat() const
{
    return m_image == nullptr ? VEK_PIXEL_FORMAT_NONE : m_image->getFormat();
}

// Adds no reference. A caller that wants the image beyond deleteImage, a copy into this texture or
// the texture's end must add its own.
IImage* ImageTexture2D::getImage() const
{
    return m_image;
}

IPalette* ImageTexture2D::getPalette() const
{
    return m_image == nullptr ? nullptr : m_image->getPalette();
}

// Reuses an existing image object and initializes it again, so others holding a pointer to it see
// the new size and format too.
void ImageTexture2D::initImageData(uint32_t p_width, uint32_t p_height, PixelFormatEnum p_format,
                                   PixelFormatEnum p_paletteFormat, uint32_t p_paletteSize)
{
    if (m_image == nullptr) {
        m_image = vek_createObject<IImage>();
        VEK_ASSERT(m_image != NULL);
    }
    m_image->init(p_width, p_height, 0, p_format, VEK_COLOR_SPACE_RGB, p_paletteFormat, p_paletteSize);
}

void ImageTexture2D::deleteImage()
{
    if (m_image != nullptr) {
        m_image->release();
        // Cleared so that the null checks in the other methods take effect; otherwise they would
        // use the released image.
        m_image = nullptr;
    }
}

void ImageTexture2D::clearImage(const ColorRGBA<float>& p_color)
{
    if (m_image != nullptr) {
        m_image->clearWithColor(p_color);
    }
}

bool_t ImageTexture2D::convertImage(PixelFormatEnum p_format, uint32_t p_paletteFormat)
{
    return m_image != nullptr && m_image->convertInPlace(p_format, static_cast<PixelFormatEnum>(p_paletteFormat));
}

bool_t ImageTexture2D::mirrorImage(bool_t p_horizontal, bool_t p_vertical)
{
    return m_image != nullptr && m_image->mirrorInPlace(p_horizontal, p_vertical);
}

bool_t ImageTexture2D::resizeImage(uint32_t p_width, uint32_t p_height, bool_t p_stretch,
                                   InterpolationEnum p_interpolation, SubsamplingEnum p_subsampling)
{
    return m_image != nullptr &&
           m_image->stretchInPlace(p_width, p_height, p_stretch, p_interpolation, p_subsampling);
}

bool_t ImageTexture2D::getImageContent(IImage* p_destination) const
{
    return m_image != nullptr && m_image->convert(0, 0, 0, p_destination, 0, 0);
}

// The source does the converting, with m_image as its destination. The image must already exist,
// for example from initImageData; without one the result is 0, and only a null source is logged.
bool_t ImageTexture2D::setImageContent(const IImage* p_source)
{
    if (p_source == nullptr) {
        VEK_LOG_WARN("Unable to set image content: the source image is NULL");
        return 0;
    }
    return m_image != nullptr && p_source->convert(0, 0, 0, m_image, 0, 0);
}

bool_t ImageTexture2D::getAlphaChannel(IImage* p_destination) const
{
    return m_image != nullptr && m_image->getChannel(p_destination, 3);
}

// Uses the same channel index as getAlphaChannel, so what one writes the other reads.
bool_t ImageTexture2D::setAlphaChannel(const IImage* p_source)
{
    return m_image != nullptr && m_image->setChannel(p_source, 3);
}

IDataFormatInfo* ImageTexture2D::getColorDataFormatInfo(bool_t p_addRef) const
{
    return m_image == nullptr ? nullptr : m_image->getColorDataFormatInfo(p_addRef);
}

// The texture keeps no copy of the info. It belongs to the image, so with no image there is
// nowhere to put it and the call returns 0.
bool_t ImageTexture2D::setColorDataFormatInfo(IDataFormatInfo* p_info)
{
    if (m_image == nullptr) {
        return 0;
    }
    m_image->setColorDataFormatInfo(p_info);
    return 1;
}

IDataFormatInfo* ImageTexture2D::getAlphaDataFormatInfo(bool_t p_addRef) const
{
    return m_image == nullptr ? nullptr : m_image->getAlphaDataFormatInfo(p_addRef);
}

bool_t ImageTexture2D::setAlphaDataFormatInfo(IDataFormatInfo* p_info)
{
    if (m_image == nullptr) {
        return 0;
    }
    m_image->setAlphaDataFormatInfo(p_info);
    return 1;
}

// The array stays owned by the texture. The pointer goes stale after deleteTextureAtlasRects or
// after a read that brings in new rectangles.
Array<Rect<int>>* ImageTexture2D::getTextureAtlasRects() const
{
    return m_textureAtlasRects;
}

// Cell positions are truncated running sums in single precision; every cell
// has the same truncated size, so a remainder may stay uncovered.
void ImageTexture2D::buildTextureAtlasGrid(uint32_t p_columns, uint32_t p_rows)
{
    if (m_image == nullptr) {
        return;
    }
    if (m_textureAtlasRects == nullptr) {
        m_textureAtlasRects = new Array<Rect<int>>();
    }
    // Keeps the divisions below from dividing by zero. The array already exists at this point, so
    // the list is then empty rather than null.
    if (p_columns == 0 || p_rows == 0) {
        return;
    }
    const float cellWidth = static_cast<float>(m_image->getWidth()) / static_cast<float>(p_columns);
    const float cellHeight = static_cast<float>(m_image->getHeight()) / static_cast<float>(p_rows);
    const int width = static_cast<int>(cellWidth);
    const int height = static_cast<int>(cellHeight);
    float y = 0.0f;
    for (uint32_t row = 0; row < p_rows; ++row) {
        const int top = static_cast<int>(y);
        float x = 0.0f;
        for (uint32_t column = 0; column < p_columns; ++column) {
            m_textureAtlasRects->pushBack(Rect<int>(static_cast<int>(x), top, width, height));
            // The sum keeps its fraction and only the stored position is truncated, so rounding
            // loss does not build up from cell to cell.
            x = x + cellWidth;
        }
        y = y + cellHeight;
    }
}

void ImageTexture2D::pushBackTextureAtlasRect(const Rect<int>& p_rect)
{
    if (m_textureAtlasRects == nullptr) {
        m_textureAtlasRects = new Array<Rect<int>>();
    }
    m_textureAtlasRects->pushBack(p_rect);
}

void ImageTexture2D::deleteTextureAtlasRects()
{
    delete m_textureAtlasRects;
    // Null lets the next append or grid start a new array and keeps release_Backwards from
    // deleting the old one twice.
    m_textureAtlasRects = nullptr;
}

Array<Rect<int>>* ImageTexture2D::getUpdateRects() const
{
    return m_updateRects;
}

// These rectangles pile up until deleteUpdateRects is called; nothing in this class merges them or
// checks them against the image size.
void ImageTexture2D::pushBackUpdateRect(const Rect<int>& p_rect)
{
    if (m_updateRects == nullptr) {
        m_updateRects = new Array<Rect<int>>();
    }
    m_updateRects->pushBack(p_rect);
}

void ImageTexture2D::deleteUpdateRects()
{
    delete m_updateRects;
    m_updateRects = nullptr;
}

}  // namespace vek
