#include "vek_picture/frames/vek_jpeg_frame_decoder.h"

#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_picture/frames/vek_frame_codec_objects.h"
#include "vek_picture/frames/vek_jpeg_frame_decoder_context.h"

namespace vek {

VEK_DEFINE_FRAME_DECODER_OBJECT(JpegFrameDecoder, VEK_FRAME_CODEC_KIND_JPEG, VEK_JPEG_FRAME_DECODER_CLASS_GUID,
                                JpegFrameDecoderContext)

}  // namespace vek
