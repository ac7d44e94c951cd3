// One QOI frame decoding context: packed frames whose bytes are one QOI
// image, possibly compressed once more with LZ4 or zip, in; unpacked frames
// out, through the "qoi" import from data.
#ifndef VEK_PICTURE_FRAMES_VEK_QOI_FRAME_DECODER_CONTEXT_H
#define VEK_PICTURE_FRAMES_VEK_QOI_FRAME_DECODER_CONTEXT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_picture/frames/vek_frame_decoder_context.h"

namespace vek {

class QoiFrameDecoderContext : public FrameDecoderContext {
public:
    // Starts without a decoder.
    QoiFrameDecoderContext();
    // Releases the decoder.
    ~QoiFrameDecoderContext() override;

    VEK_CLASS_IDENTITY

    // Releases the decoder held, keeps p_decoder with a reference (none for
    // NULL); true.
    bool_t setDecoder(IFrameDecoder* p_decoder) override;
    bool_t resetDecoder() override;
    // A new frame (count 0), or NULL (logged) when there is no packed frame
    // or decoder, or the bytes do not decode to an image. With packed blocks
    // agreed, the decoded blocks are drawn at the packed frame's diffmap into
    // an image of the full frame size; the diffmap is handed on.
    IUnpackedFrameData* decode(IPackedFrameData* p_packedFrame) override;
    // No reference added.
    IFrameDecoder* getDecoder() const override;

private:
    IFrameDecoder* m_decoder;
};

}  // namespace vek

#endif
