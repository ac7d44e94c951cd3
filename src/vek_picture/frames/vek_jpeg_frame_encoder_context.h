// One JPEG frame encoding context: unpacked frames in; packed frames whose
// bytes are one JPEG image out, through the "jpg" export to data with the
// context's quality.
#ifndef VEK_PICTURE_FRAMES_VEK_JPEG_FRAME_ENCODER_CONTEXT_H
#define VEK_PICTURE_FRAMES_VEK_JPEG_FRAME_ENCODER_CONTEXT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_picture/frames/vek_frame_encoder_context.h"

#include <cstdint>

namespace vek {

class JpegFrameEncoderContext : public FrameEncoderContext {
public:
    // Starts without an encoder, quality 60.
    JpegFrameEncoderContext();
    // Releases the encoder.
    ~JpegFrameEncoderContext() override;

    VEK_CLASS_IDENTITY

    // Releases the encoder held, keeps p_encoder with a reference (none for
    // NULL); true.
    bool_t setEncoder(IFrameEncoder* p_encoder) override;
    bool_t resetEncoder() override;
    // A new packed frame (count 0) of the frame's full size, or NULL (logged)
    // when there is no frame, image or encoder, or the export fails. With
    // packed blocks agreed only the diffmap's set blocks are encoded.
    IPackedFrameData* encode(IUnpackedFrameData* p_frame) override;
    // No reference added.
    IFrameEncoder* getEncoder() const override;
    // The JPEG quality, 0 to 255.
    uint32_t getQuality() const override;
    bool_t setQuality(uint8_t p_quality) override;

private:
    uint8_t m_quality;
    IFrameEncoder* m_encoder;
};

}  // namespace vek

#endif
