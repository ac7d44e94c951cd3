// The QOI frame encoder: it offers QOI in its codec proposal, keeps the
// agreed codec information and creates QOI encoding contexts.
#ifndef VEK_PICTURE_FRAMES_VEK_QOI_FRAME_ENCODER_H
#define VEK_PICTURE_FRAMES_VEK_QOI_FRAME_ENCODER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_picture/frames/vek_frame_encoder.h"

#include <cstdint>

namespace vek {

// Copies and clones take the object base's state only: a copy has adapter 0
// and keeps its own codec information, a clone starts with a default one.
class QoiFrameEncoder : public FrameEncoder {
public:
    QoiFrameEncoder();
    ~QoiFrameEncoder() override;

    VEK_CLASS_IDENTITY
    // Sets the adapter back to 0, keeps the codec information.
    VEK_CLASS_CLEARING_AND_COPYING(QoiFrameEncoder)

    const String& getCodecImplementation() const override;
    uint64_t getCodecVersion() const override;
    // The codec name of the codec information; empty until one is set.
    const String& getCodecName() const override;
    // The proposal names this encoder's adapter.
    void collectCodecProposals(List<FrameCodecProposal*>& p_proposals) override;
    // Copies p_codecInfo; true.
    bool_t setCodecInfo(const FrameCodecInfo& p_codecInfo) override;
    bool_t isAvailable() const override;
    FrameCodecInfo* getCodecInfo() override;
    // A new QoiFrameEncoderContext (count 0) holding this encoder's outermost object.
    IFrameEncoderContext* createContext() override;

private:
    FrameCodecInfo m_codecInfo;
};

}  // namespace vek

#endif
