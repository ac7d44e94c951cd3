// The members the JPEG and QOI codec objects share, defined once: p_class
// answers for the codec p_kind and creates p_context contexts.
#ifndef VEK_PICTURE_FRAMES_VEK_FRAME_CODEC_OBJECTS_H
#define VEK_PICTURE_FRAMES_VEK_FRAME_CODEC_OBJECTS_H

#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/frames/vek_frame_codec_proposal.h"
#include "vek_common/frames/vek_frame_codec_request.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_picture/frames/vek_frame_codec_terms.h"

// What a codec object of either kind defines besides its role's own
// operations (p_base: FrameDecoder or FrameEncoder).
#define VEK_DEFINE_FRAME_CODEC_OBJECT(p_class, p_base, p_kind, p_guid)                   \
    p_class::p_class() : p_base(), m_codecInfo()                                         \
    {                                                                                    \
    }                                                                                    \
    p_class::~p_class()                                                                  \
    {                                                                                    \
    }                                                                                    \
    VEK_DEFINE_CLASS_IDENTITY(p_class, p_base, p_guid)                                   \
    VEK_DEFINE_CLASS_CLEARING_AND_COPYING(p_class, p_base)                               \
    VEK_DEFINE_STATELESS_CLASS_STEPS(p_class, p_base::copy_Backwards(p_src))             \
    const String& p_class::getCodecImplementation() const                                \
    {                                                                                    \
        return vek_getFrameCodecImplementation(p_kind);                                  \
    }                                                                                    \
    uint64_t p_class::getCodecVersion() const                                            \
    {                                                                                    \
        return vek_getFrameCodecVersion(p_kind);                                         \
    }                                                                                    \
    const String& p_class::getCodecName() const                                          \
    {                                                                                    \
        return m_codecInfo.m_codecName;                                                  \
    }                                                                                    \
    bool_t p_class::setCodecInfo(const FrameCodecInfo& p_codecInfo)                      \
    {                                                                                    \
        m_codecInfo = p_codecInfo;                                                       \
        return 1;                                                                        \
    }                                                                                    \
    bool_t p_class::isAvailable() const                                                  \
    {                                                                                    \
        return 1;                                                                        \
    }                                                                                    \
    FrameCodecInfo* p_class::getCodecInfo()                                              \
    {                                                                                    \
        return &m_codecInfo;                                                             \
    }

// A decoder: its request, and contexts holding its outermost object.
#define VEK_DEFINE_FRAME_DECODER_OBJECT(p_class, p_kind, p_guid, p_context)              \
    VEK_DEFINE_FRAME_CODEC_OBJECT(p_class, FrameDecoder, p_kind, p_guid)                 \
    void p_class::collectCodecRequests(List<FrameCodecRequest*>& p_requests)             \
    {                                                                                    \
        FrameCodecRequest* request = new FrameCodecRequest();                            \
        vek_fillFrameCodecRequest(p_kind, *request);                                     \
        p_requests.pushBack(request);                                                    \
    }                                                                                    \
    IFrameDecoderContext* p_class::createContext()                                       \
    {                                                                                    \
        IFrameDecoder* outermost = dynamic_cast<IFrameDecoder*>(getTopLevelInterface()); \
        p_context* context = new p_context();                                            \
        context->setDecoder(outermost != nullptr ? outermost : this);                    \
        return context;                                                                  \
    }

// An encoder: its proposal for its adapter, and contexts holding its
// outermost object.
#define VEK_DEFINE_FRAME_ENCODER_OBJECT(p_class, p_kind, p_guid, p_context)              \
    VEK_DEFINE_FRAME_CODEC_OBJECT(p_class, FrameEncoder, p_kind, p_guid)                 \
    void p_class::collectCodecProposals(List<FrameCodecProposal*>& p_proposals)          \
    {                                                                                    \
        FrameCodecProposal* proposal = new FrameCodecProposal();                         \
        vek_fillFrameCodecProposal(p_kind, getAdapterID(), *proposal);                   \
        p_proposals.pushBack(proposal);                                                  \
    }                                                                                    \
    IFrameEncoderContext* p_class::createContext()                                       \
    {                                                                                    \
        IFrameEncoder* outermost = dynamic_cast<IFrameEncoder*>(getTopLevelInterface()); \
        p_context* context = new p_context();                                            \
        context->setEncoder(outermost != nullptr ? outermost : this);                    \
        return context;                                                                  \
    }

#endif
