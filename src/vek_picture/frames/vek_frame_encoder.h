// The base of the frame encoders: stands for an absent codec, but keeps the
// adapter its proposals name. Every other operation answers false, NULL, 0
// or an empty name and logs nothing; the JPEG and QOI encoders derive from
// it.
#ifndef VEK_PICTURE_FRAMES_VEK_FRAME_ENCODER_H
#define VEK_PICTURE_FRAMES_VEK_FRAME_ENCODER_H

#include "vek_common/frames/vek_i_frame_encoder.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

#include <cstdint>

namespace vek {

// Copies and clones take the object base's state only: their adapter is 0.
class FrameEncoder : public WObject, public virtual IFrameEncoder {
public:
    FrameEncoder();
    ~FrameEncoder() override;

    VEK_CLASS_IDENTITY
    // Also sets the adapter back to 0.
    VEK_CLASS_CLEARING_AND_COPYING(FrameEncoder)

    VEK_I_FRAME_ENCODER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    uint64_t m_adapterID;
    FrameEncoderReserved* m_reservedFrameEncoder;
};

}  // namespace vek

#endif
