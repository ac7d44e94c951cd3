// Copies an image with integer samples into qoix's raw pixel layout.
#ifndef VEK_PICTURE_QOIX_VEK_QOIX_EXTRACT_H
#define VEK_PICTURE_QOIX_VEK_QOIX_EXTRACT_H

#include "vek_common/base/vek_types.h"
#include "vek_picture/qoix/vek_qoix.h"

namespace vek {
class IImage;
}

// The image's pixels as interleaved 8- or 16-bit samples (malloc'ed, the
// caller frees), and their description in p_desc; null when the format or
// storage does not allow it. p_qoiMode asks for 3 or 4 channels of 8 bits.
void* qoixExtractImage(vek::IImage* p_image, qoix_desc& p_desc, bool_t p_qoiMode);

#endif
