// Copying the pixels of an image imported from a qoi or qoix file into an
// image of another layout that qoix can hold, without the general
// conversion: every channel is widened to 16 bits and narrowed back, so
// values of equal width survive exactly.
#ifndef VEK_PICTURE_IMAGE_VEK_QOIX_TRANSFER_H
#define VEK_PICTURE_IMAGE_VEK_QOIX_TRANSFER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_picture/qoix/vek_qoix_layout.h"

namespace vek {

class IImage;

// The qoix layout of an image's pixel format: a format with a descriptor
// that qoix holds, colour model 7 taken as RGB (the extraction refuses it).
bool_t vek_getImageQoixLayout(PixelFormatEnum p_format, QoixLayout& p_layout);

// Copies p_source into p_destination, both of the same size with a qoix
// layout and data holding every row. False, with the destination
// unchanged, when any of that does not hold. Bytes of the destination's
// rows that no channel writes become 0; the pitch surplus is not touched.
bool_t vek_transferQoixPixels(const IImage* p_source, IImage* p_destination);

}  // namespace vek

#endif
