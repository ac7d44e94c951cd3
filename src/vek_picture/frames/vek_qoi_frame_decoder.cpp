#include "vek_picture/frames/vek_qoi_frame_decoder.h"

#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_picture/frames/vek_frame_codec_objects.h"
#include "vek_picture/frames/vek_qoi_frame_decoder_context.h"

namespace vek {

VEK_DEFINE_FRAME_DECODER_OBJECT(QoiFrameDecoder, VEK_FRAME_CODEC_KIND_QOI, VEK_QOI_FRAME_DECODER_CLASS_GUID,
                                QoiFrameDecoderContext)

}  // namespace vek
