// The class names of the frame data and frame codec classes, each built by its first caller
// while any other waits, and kept for the process.
#include "vek_common/frames/vek_i_frame_decoder.h"
#include "vek_common/frames/vek_i_frame_decoder_context.h"
#include "vek_common/frames/vek_i_frame_encoder.h"
#include "vek_common/frames/vek_i_frame_encoder_context.h"
#include "vek_common/frames/vek_i_packed_frame_data.h"
#include "vek_common/frames/vek_i_readback_context.h"
#include "vek_common/frames/vek_i_unpacked_frame_data.h"
#include "vek_common/text/vek_string.h"

namespace vek {

#define VEK_DEFINE_FRAME_DATA_CLASS_NAME(p_class)  \
    const String& I##p_class::getClassNameStatic() \
    {                                              \
        static const String s_className(#p_class); \
        return s_className;                        \
    }
VEK_DEFINE_FRAME_DATA_CLASS_NAME(ReadbackContext)
VEK_DEFINE_FRAME_DATA_CLASS_NAME(UnpackedFrameData)
VEK_DEFINE_FRAME_DATA_CLASS_NAME(PackedFrameData)
VEK_DEFINE_FRAME_DATA_CLASS_NAME(FrameDecoder)
VEK_DEFINE_FRAME_DATA_CLASS_NAME(FrameDecoderContext)
VEK_DEFINE_FRAME_DATA_CLASS_NAME(FrameEncoder)
VEK_DEFINE_FRAME_DATA_CLASS_NAME(FrameEncoderContext)
#undef VEK_DEFINE_FRAME_DATA_CLASS_NAME

}  // namespace vek
