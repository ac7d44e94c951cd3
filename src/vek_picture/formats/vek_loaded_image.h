// The steps every image loader and saver shares: building an Image from
// decoded rows, reaching the Image of a saved object, and a converted copy.
#ifndef VEK_PICTURE_FORMATS_VEK_LOADED_IMAGE_H
#define VEK_PICTURE_FORMATS_VEK_LOADED_IMAGE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/picture/vek_i_image.h"

#include <cstdint>

namespace vek {

// How decoded rows go into the image.
enum LoadedRowCopyEnum : uint32_t {
    LOADED_ROW_COPY_BYTES = 0,
    // Swaps the two bytes of every 16-bit sample.
    LOADED_ROW_COPY_SWAP_16 = 1,
};

}  // namespace vek

// A new RGB image (count 0, owned by the caller) of the format, laid out with
// p_pitch (0: the default) and filled from p_height tightly packed rows of
// p_rowBytes bytes. Null when the image cannot be laid out; a registry that
// cannot create an Image ends the process when p_required is set, else null.
vek::IObject* vek_createLoadedImage(const void* p_rows, uint32_t p_width, uint32_t p_height, uint32_t p_pitch,
                                    vek::PixelFormatEnum p_format, uint32_t p_rowBytes, bool_t p_required,
                                    vek::LoadedRowCopyEnum p_copy = vek::LOADED_ROW_COPY_BYTES);

// The new image vek_createLoadedImage lays out, left for the caller to fill:
// its data in p_data, p_height rows p_dataPitch apart, each with room for
// p_rowBytes bytes. Null (and p_data null) as vek_createLoadedImage.
vek::IObject* vek_createLoadedImageRows(uint32_t p_width, uint32_t p_height, uint32_t p_pitch,
                                        vek::PixelFormatEnum p_format, uint32_t p_rowBytes, bool_t p_required,
                                        unsigned char*& p_data, uint32_t& p_dataPitch);

// The object's Image interface, or null for null and for other objects.
vek::IImage* vek_queryImageInterface(vek::IObject* p_object);

// The whole of p_source in p_format with exact rows (pitch = the bytes of a
// row): p_source itself when it already is so, else a new converted copy,
// also given in p_copy for the caller to release (else null). Null when the
// layout or the conversion fails. A registry that cannot create an Image
// ends the process.
const vek::IImage* vek_getImageWithExactRows(const vek::IImage* p_source, vek::PixelFormatEnum p_format,
                                             vek::IImage*& p_copy);

#endif
