/*
 * Stores the dimensions of 1D and 3D image textures, which hold sizes but no image. Each class
 * lets its base read or write first, then passes parallel arrays of field names and values to
 * readDimensions or writeDimensions, which hold the shared loop. The order of those arrays is the
 * order of the fields in the stored data, so reader and writer must list the same names in the
 * same order.
 */
#include "vek_graphics/textures/vek_image_textures_1d_3d.h"

#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek {

namespace {

// Returns a reference to a static string, so the name arrays below may keep its address.
const String& widthField()
{
    static const String s_name("width");
    return s_name;
}

const String& heightField()
{
    static const String s_name("height");
    return s_name;
}

const String& depthField()
{
    static const String s_name("depth");
    return s_name;
}

// Reads the fields in order; a missing one keeps its cleared value.
bool_t readDimensions(IDeserializer* p_deserializer, const String* const* p_names, uint32_t* const* p_values,
                      uint32_t p_count)
{
    // Name and value at one index belong together, and p_count must not exceed either array.
    for (uint32_t index = 0; index < p_count; ++index) {
        bool_t exists = 0;
        // The value goes straight into the member. If height fails, the new width is already in
        // place and depth is not attempted. The exists flag is not tested, so absence alone is no
        // error here.
        if (!p_deserializer->readSingleUInt32Variable(*p_names[index], exists, *p_values[index], nullptr)) {
            return 0;
        }
    }
    return 1;
}

// Simple values: declared in the header pass, written in the first text
// pass or the single binary one.
bool_t writeDimensions(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_hasObjectMembers,
                       const String* const* p_names, const uint32_t* p_values, uint32_t p_count)
{
    for (uint32_t index = 0; index < p_count; ++index) {
        // The header pass comes first in the choice, so no value is written during it, whatever
        // p_firstPass says.
        if (p_header) {
            if (!p_serializer->writeHeaderSingleUInt32Variable(*p_names[index], p_values[index], p_hasObjectMembers)) {
                return 0;
            }
        } else if (p_firstPass || p_serializer->isBinaryFormat()) {
            if (!p_serializer->writeSingleUInt32Variable(*p_names[index], p_values[index], 0, 1, nullptr)) {
                return 0;
            }
        }
    }
    return 1;
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(ImageTexture1D, Texture1D, ImageTexture1DReserved, getImageTexture1DReserved,
                                        VEK_IMAGE_TEXTURE_1D_CLASS_GUID, (void)0)
VEK_DEFINE_CLASS_READ(ImageTexture1D)
VEK_DEFINE_CLASS_WRITE(ImageTexture1D)

void ImageTexture1D::init_Backwards()
{
    m_width = 0;
}

// Empty because the width is a plain number and owns nothing.
void ImageTexture1D::release_Backwards()
{
}

// The base copies its own members first; the width is then taken as a plain value, so the two
// textures share nothing at this level.
void ImageTexture1D::copy_Backwards(const ImageTexture1D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Texture1D::copy_Backwards(p_src);
    m_width = p_src->m_width;
}

bool_t ImageTexture1D::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Texture1D::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    const String* names[] = {&widthField()};
    // Addresses of the members, so that readDimensions fills them directly.
    uint32_t* values[] = {&m_width};
    return readDimensions(p_deserializer, names, values, 1);
}

bool_t ImageTexture1D::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                 bool_t& p_hasObjectMembers)
{
    if (!Texture1D::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const String* names[] = {&widthField()};
    // Copies suffice for writing, as the values are only read.
    const uint32_t values[] = {m_width};
    return writeDimensions(p_serializer, p_firstPass, p_header, p_hasObjectMembers, names, values, 1);
}

uint32_t ImageTexture1D::getWidth() const
{
    return m_width;
}

void ImageTexture1D::setWidth(uint32_t p_width)
{
    m_width = p_width;
}

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(ImageTexture3D, Texture3D, ImageTexture3DReserved, getImageTexture3DReserved,
                                        VEK_IMAGE_TEXTURE_3D_CLASS_GUID, (void)0)
VEK_DEFINE_CLASS_READ(ImageTexture3D)
VEK_DEFINE_CLASS_WRITE(ImageTexture3D)

void ImageTexture3D::init_Backwards()
{
    // These zeros also serve as the defaults for fields that a read does not find.
    m_width = 0;
    m_height = 0;
    m_depth = 0;
}

void ImageTexture3D::release_Backwards()
{
}

void ImageTexture3D::copy_Backwards(const ImageTexture3D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Texture3D::copy_Backwards(p_src);
    m_width = p_src->m_width;
    m_height = p_src->m_height;
    m_depth = p_src->m_depth;
}

bool_t ImageTexture3D::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Texture3D::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    // A new dimension needs an entry in this array, in the values beside it and in the count, and
    // the same in writeSerialized_Backwards.
    const String* names[] = {&widthField(), &heightField(), &depthField()};
    uint32_t* values[] = {&m_width, &m_height, &m_depth};
    return readDimensions(p_deserializer, names, values, 3);
}

bool_t ImageTexture3D::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                 bool_t& p_hasObjectMembers)
{
    if (!Texture3D::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const String* names[] = {&widthField(), &heightField(), &depthField()};
    const uint32_t values[] = {m_width, m_height, m_depth};
    return writeDimensions(p_serializer, p_firstPass, p_header, p_hasObjectMembers, names, values, 3);
}

uint32_t ImageTexture3D::getWidth() const
{
    return m_width;
}

// Only records the number: no storage is resized, and 0 is accepted.
void ImageTexture3D::setWidth(uint32_t p_width)
{
    m_width = p_width;
}

uint32_t ImageTexture3D::getHeight() const
{
    return m_height;
}

void ImageTexture3D::setHeight(uint32_t p_height)
{
    m_height = p_height;
}

uint32_t ImageTexture3D::getDepth() const
{
    return m_depth;
}

// Independent of width and height; the three are not checked against each other.
void ImageTexture3D::setDepth(uint32_t p_depth)
{
    m_depth = p_depth;
}

}  // namespace vek
