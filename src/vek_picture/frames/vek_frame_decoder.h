// The base of the frame decoders: stands for an absent codec. Every
// operation answers false, NULL, 0 or an empty name and logs nothing; the
// JPEG and QOI decoders derive from it.
#ifndef VEK_PICTURE_FRAMES_VEK_FRAME_DECODER_H
#define VEK_PICTURE_FRAMES_VEK_FRAME_DECODER_H

#include "vek_common/frames/vek_i_frame_decoder.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

namespace vek {

// Copies and clones take the object base's state only.
class FrameDecoder : public WObject, public virtual IFrameDecoder {
public:
    FrameDecoder();
    ~FrameDecoder() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(FrameDecoder)

    VEK_I_FRAME_DECODER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    FrameDecoderReserved* m_reservedFrameDecoder;
};

}  // namespace vek

#endif
