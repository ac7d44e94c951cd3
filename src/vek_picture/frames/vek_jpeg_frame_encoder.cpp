#include "vek_picture/frames/vek_jpeg_frame_encoder.h"

#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_picture/frames/vek_frame_codec_objects.h"
#include "vek_picture/frames/vek_jpeg_frame_encoder_context.h"

namespace vek {

VEK_DEFINE_FRAME_ENCODER_OBJECT(JpegFrameEncoder, VEK_FRAME_CODEC_KIND_JPEG, VEK_JPEG_FRAME_ENCODER_CLASS_GUID,
                                JpegFrameEncoderContext)

}  // namespace vek
