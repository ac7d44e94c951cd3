#include "vek_picture/frames/vek_qoi_frame_encoder.h"

#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_picture/frames/vek_frame_codec_objects.h"
#include "vek_picture/frames/vek_qoi_frame_encoder_context.h"

namespace vek {

VEK_DEFINE_FRAME_ENCODER_OBJECT(QoiFrameEncoder, VEK_FRAME_CODEC_KIND_QOI, VEK_QOI_FRAME_ENCODER_CLASS_GUID,
                                QoiFrameEncoderContext)

}  // namespace vek
