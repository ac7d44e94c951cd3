// A frame codec that decodes: it publishes its codec request, keeps the
// agreed codec information and creates decoding contexts.
#ifndef VEK_COMMON_FRAMES_VEK_I_FRAME_DECODER_H
#define VEK_COMMON_FRAMES_VEK_I_FRAME_DECODER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/frames/vek_frame_codec_records.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// The operations of IFrameDecoder, in order (vek_operation_lists.h).
#define VEK_I_FRAME_DECODER_OPERATIONS(X)                                                       \
    /* The library behind the codec ("stb_image", "qoi"); empty without one. */                \
    X(const String&, getCodecImplementation, (), (), const)                                     \
    /* The library's version, packed as major * 2^40 + minor * 2^16 + patch. */                 \
    X(uint64_t, getCodecVersion, (), (), const)                                                 \
    /* The codec name of the agreed codec information. */                                      \
    X(const String&, getCodecName, (), (), const)                                               \
    /* Appends one new request (the list's owner owns it). */                                   \
    X(void, collectCodecRequests, (List<FrameCodecRequest*> & p_requests), (p_requests), )      \
    /* Keeps a copy. */                                                                         \
    X(bool_t, setCodecInfo, (const FrameCodecInfo& p_codecInfo), (p_codecInfo), )               \
    X(bool_t, isAvailable, (), (), const)                                                       \
    X(FrameCodecInfo*, getCodecInfo, (), (), )                                                  \
    /* A new context (count 0) holding a reference to this decoder. */                          \
    X(IFrameDecoderContext*, createContext, (), (), )                                           \
    X(FrameDecoderReserved*, getFrameDecoderReserved, (), (), )

namespace vek {

class IFrameDecoderContext;

VEK_DECLARE_PRIVATE_PART(FrameDecoderReserved, FrameDecoder, CopyablePartSteps)

// Other names met for the same operations:
//   getImplementationName       getCodecImplementation
//   getImplementationVersion    getCodecVersion
//   getReserved                 getFrameDecoderReserved
class IFrameDecoder : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_FRAME_DECODER_CLASS_GUID; }
    // "FrameDecoder", one String for the whole process (vek_frame_data_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_FRAME_DECODER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IFrameDecoder)

#endif
