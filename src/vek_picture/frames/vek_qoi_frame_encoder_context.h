// One QOI frame encoding context: unpacked frames in; packed frames whose
// bytes are one QOI image, compressed once more with LZ4 or zip when the
// codec info says so, out, through the "qoi" export to data.
#ifndef VEK_PICTURE_FRAMES_VEK_QOI_FRAME_ENCODER_CONTEXT_H
#define VEK_PICTURE_FRAMES_VEK_QOI_FRAME_ENCODER_CONTEXT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_picture/frames/vek_frame_encoder_context.h"

#include <cstdint>

namespace vek {

class QoiFrameEncoderContext : public FrameEncoderContext {
public:
    // Starts without an encoder.
    QoiFrameEncoderContext();
    // Releases the encoder.
    ~QoiFrameEncoderContext() override;

    VEK_CLASS_IDENTITY

    // Releases the encoder held, keeps p_encoder with a reference (none for
    // NULL); true.
    bool_t setEncoder(IFrameEncoder* p_encoder) override;
    bool_t resetEncoder() override;
    // A new packed frame (count 0) of the frame's full size, or NULL (logged)
    // when there is no frame, image or encoder, or the export or the extra
    // compression fails. With packed blocks agreed only the diffmap's set
    // blocks are encoded.
    IPackedFrameData* encode(IUnpackedFrameData* p_frame) override;
    // No reference added.
    IFrameEncoder* getEncoder() const override;
    // QOI has no quality: 0xFFFFFFFF.
    uint32_t getQuality() const override;
    // False, nothing changes.
    bool_t setQuality(uint8_t p_quality) override;

private:
    IFrameEncoder* m_encoder;
};

}  // namespace vek

#endif
