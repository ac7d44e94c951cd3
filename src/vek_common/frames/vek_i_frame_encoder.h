// A frame codec that encodes: it publishes its codec proposal for the
// adapter it runs on, keeps the agreed codec information and creates
// encoding contexts.
#ifndef VEK_COMMON_FRAMES_VEK_I_FRAME_ENCODER_H
#define VEK_COMMON_FRAMES_VEK_I_FRAME_ENCODER_H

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

// The operations of IFrameEncoder, in order (vek_operation_lists.h).
#define VEK_I_FRAME_ENCODER_OPERATIONS(X)                                                       \
    /* The library behind the codec ("stb_image", "qoi"); empty without one. */                \
    X(const String&, getCodecImplementation, (), (), const)                                     \
    /* The library's version, packed as major * 2^40 + minor * 2^16 + patch. */                 \
    X(uint64_t, getCodecVersion, (), (), const)                                                 \
    /* The codec name of the agreed codec information. */                                      \
    X(const String&, getCodecName, (), (), const)                                               \
    /* Appends one new proposal (the list's owner owns it). */                                  \
    X(void, collectCodecProposals, (List<FrameCodecProposal*> & p_proposals), (p_proposals), )  \
    /* The adapter the proposals name ("adapterID"). */                                         \
    X(uint64_t, getAdapterID, (), (), const)                                                    \
    X(void, setAdapterID, (uint64_t p_adapterID), (p_adapterID), )                              \
    /* Keeps a copy. */                                                                         \
    X(bool_t, setCodecInfo, (const FrameCodecInfo& p_codecInfo), (p_codecInfo), )               \
    X(bool_t, isAvailable, (), (), const)                                                       \
    X(FrameCodecInfo*, getCodecInfo, (), (), )                                                  \
    /* A new context (count 0) holding a reference to this encoder. */                          \
    X(IFrameEncoderContext*, createContext, (), (), )                                           \
    X(FrameEncoderReserved*, getFrameEncoderReserved, (), (), )

namespace vek {

class IFrameEncoderContext;

VEK_DECLARE_PRIVATE_PART(FrameEncoderReserved, FrameEncoder, CopyablePartSteps)

// Other names met for the same operations:
//   getImplementationName       getCodecImplementation
//   getImplementationVersion    getCodecVersion
//   getOpaquePointer            getAdapterID
//   setOpaquePointer            setAdapterID
//   getReserved                 getFrameEncoderReserved
class IFrameEncoder : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_FRAME_ENCODER_CLASS_GUID; }
    // "FrameEncoder", one String for the whole process (vek_frame_data_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_FRAME_ENCODER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IFrameEncoder)

#endif
