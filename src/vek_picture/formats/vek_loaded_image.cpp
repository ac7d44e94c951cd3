/*
 * Creates Image objects through the object registry, lays them out and fills them with pixel rows.
 * A created image is held through its object pointer until it is known to be usable; each failure
 * after creation releases it, so callers get a whole image or null. init returns nothing that is
 * tested here, so its success is judged by reading the image's properties back. Loaders either
 * pass finished rows to vek_createLoadedImage or write into the memory vek_createLoadedImageRows
 * hands out.
 */
#include "vek_picture/formats/vek_loaded_image.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/image/vek_image_rows.h"

#include <cstring>

namespace {

void copyLoadedRowSwapped16(unsigned char* p_destination, const unsigned char* p_source, uint32_t p_bytes)
{
    // Works in whole pairs: with 5 bytes, pairs 0-1 and 2-3 are swapped and byte 4 is left
    // unwritten.
    for (uint32_t index = 0; index + 1 < p_bytes; index += 2) {
        p_destination[index] = p_source[index + 1];
        p_destination[index + 1] = p_source[index];
    }
}

// Returns the Image interface and gives the object behind it in p_object, which is what callers
// release on failure. An object without that interface is released here and both come back null.
vek::IImage* createImageForFormats(bool_t p_required, vek::IObject*& p_object)
{
    static const vek::String s_typeName;
    vek::IObject* newImage = vek_createObjectFromGUIDAndTypeName(VEK_IMAGE_CLASS_GUID, s_typeName);
    if (p_required) {
        VEK_ASSERT(newImage != NULL);
    }
    p_object = newImage;
    vek::IImage* image = vek_queryImageInterface(newImage);
    if (image == nullptr && newImage != nullptr) {
        newImage->release();
        p_object = nullptr;
    }
    return image;
}

}  // namespace

vek::IImage* vek_queryImageInterface(vek::IObject* p_object)
{
    if (p_object == nullptr) {
        return nullptr;
    }
    return dynamic_cast<vek::IImage*>(p_object->queryInterface(VEK_IMAGE_CLASS_GUID));
}

vek::IObject* vek_createLoadedImageRows(uint32_t p_width, uint32_t p_height, uint32_t p_pitch,
                                        vek::PixelFormatEnum p_format, uint32_t p_rowBytes, bool_t p_required,
                                        unsigned char*& p_data, uint32_t& p_dataPitch)
{
    // Cleared first, so that every early return leaves the caller with a null pointer and a pitch
    // of 0.
    p_data = nullptr;
    p_dataPitch = 0;
    vek::IObject* object = nullptr;
    vek::IImage* image = createImageForFormats(p_required, object);
    if (image == nullptr) {
        return nullptr;
    }
    image->init(p_width, p_height, p_pitch, p_format, vek::VEK_COLOR_SPACE_RGB, vek::VEK_PIXEL_FORMAT_NONE, 0);
    // The pitch is read back because p_pitch may be 0, which leaves the choice to the image.
    const uint32_t pitch = image->getPitch();
    unsigned char* data = const_cast<unsigned char*>(static_cast<const unsigned char*>(image->getData()));
    // init refuses layouts it cannot hold and leaves the image as it was.
    if (data == nullptr || image->getWidth() != p_width || image->getHeight() != p_height ||
        image->getFormat() != p_format || pitch < p_rowBytes ||
        !vek::vek_holdsRows(image->getDataSize(), pitch, p_rowBytes, p_height)) {
        object->release();
        return nullptr;
    }
    p_data = data;
    p_dataPitch = pitch;
    return object;
}

vek::IObject* vek_createLoadedImage(const void* p_rows, uint32_t p_width, uint32_t p_height, uint32_t p_pitch,
                                    vek::PixelFormatEnum p_format, uint32_t p_rowBytes, bool_t p_required,
                                    vek::LoadedRowCopyEnum p_copy)
{
    unsigned char* data = nullptr;
    uint32_t pitch = 0;
    vek::IObject* object =
        vek_createLoadedImageRows(p_width, p_height, p_pitch, p_format, p_rowBytes, p_required, data, pitch);
    if (object == nullptr) {
        return nullptr;
    }
    const unsigned char* source = static_cast<const unsigned char*>(p_rows);
    for (uint32_t row = 0; row < p_height; ++row) {
        // Destination rows lie pitch bytes apart but source rows are packed, so the two offsets
        // differ. The size_t casts keep the products from being computed in 32 bits.
        unsigned char* destination = data + size_t(row) * pitch;
        const unsigned char* sourceRow = source + size_t(row) * p_rowBytes;
        if (p_copy == vek::LOADED_ROW_COPY_SWAP_16) {
            copyLoadedRowSwapped16(destination, sourceRow, p_rowBytes);
        } else {
            std::memcpy(destination, sourceRow, p_rowBytes);
        }
    }
    return object;
}

const vek::IImage* vek_getImageWithExactRows(const vek::IImage* p_source, vek::PixelFormatEnum p_format,
                                             vek::IImage*& p_copy)
{
    p_copy = nullptr;
    vek::PixelFormatDescriptor descriptor = {};
    VEK_ASSERT(vek_getPixelFormatDescriptor(p_format, descriptor));
    // Rounds a row up to whole bytes: 10 pixels of 1 bit give (10 + 7) / 8 = 2, 3 pixels of 24
    // bits give (72 + 7) / 8 = 9. Done in 64 bits so a wide image cannot wrap.
    const uint64_t pitch = (uint64_t(p_source->getWidth()) * descriptor.m_bitsPerPixel + 7) / 8;
    if (p_source->getFormat() == p_format && p_source->getPitch() == pitch) {
        return p_source;
    }
    vek::IObject* object = nullptr;
    vek::IImage* newImage = createImageForFormats(1, object);
    VEK_ASSERT(newImage != NULL);
    // An image of width 0 has no row to lay out, and init takes a 32-bit pitch, so the cast below
    // must not cut anything off.
    if (pitch == 0 || pitch > UINT32_MAX) {
        object->release();
        return nullptr;
    }
    newImage->init(p_source->getWidth(), p_source->getHeight(), static_cast<uint32_t>(pitch), p_format,
                   vek::VEK_COLOR_SPACE_RGB, vek::VEK_PIXEL_FORMAT_NONE, 0);
    if (newImage->getData() == nullptr || newImage->getFormat() != p_format ||
        newImage->getWidth() != p_source->getWidth() || newImage->getHeight() != p_source->getHeight() ||
        !p_source->convert(0, 0, 0, newImage, 0, 0)) {
        object->release();
        return nullptr;
    }
    p_copy = newImage;
    return newImage;
}
