// The JPEG frame decoder: it asks for JPEG in its codec request, keeps the
// agreed codec information and creates JPEG decoding contexts.
#ifndef VEK_PICTURE_FRAMES_VEK_JPEG_FRAME_DECODER_H
#define VEK_PICTURE_FRAMES_VEK_JPEG_FRAME_DECODER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_picture/frames/vek_frame_decoder.h"

#include <cstdint>

namespace vek {

// Copies and clones take the object base's state only: a copy keeps its own
// codec information, a clone starts with a default one.
class JpegFrameDecoder : public FrameDecoder {
public:
    JpegFrameDecoder();
    ~JpegFrameDecoder() override;

    VEK_CLASS_IDENTITY
    // Keeps the codec information.
    VEK_CLASS_CLEARING_AND_COPYING(JpegFrameDecoder)

    const String& getCodecImplementation() const override;
    uint64_t getCodecVersion() const override;
    // The codec name of the codec information; empty until one is set.
    const String& getCodecName() const override;
    void collectCodecRequests(List<FrameCodecRequest*>& p_requests) override;
    // Copies p_codecInfo; true.
    bool_t setCodecInfo(const FrameCodecInfo& p_codecInfo) override;
    bool_t isAvailable() const override;
    FrameCodecInfo* getCodecInfo() override;
    // A new JpegFrameDecoderContext (count 0) holding this decoder's outermost object.
    IFrameDecoderContext* createContext() override;

private:
    FrameCodecInfo m_codecInfo;
};

}  // namespace vek

#endif
