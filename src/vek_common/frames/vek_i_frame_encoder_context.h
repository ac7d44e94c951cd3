// One stream's frame encoding: unpacked frames in, packed frames out, with
// the agreed codec information of the encoder it holds.
#ifndef VEK_COMMON_FRAMES_VEK_I_FRAME_ENCODER_CONTEXT_H
#define VEK_COMMON_FRAMES_VEK_I_FRAME_ENCODER_CONTEXT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of IFrameEncoderContext, in order (vek_operation_lists.h).
#define VEK_I_FRAME_ENCODER_CONTEXT_OPERATIONS(X)                                         \
    /* Holds p_encoder with a reference (none for null), giving up the previous one. */  \
    X(bool_t, setEncoder, (IFrameEncoder * p_encoder), (p_encoder), )                     \
    X(bool_t, resetEncoder, (), (), )                                                     \
    /* A new packed frame (count 0), or null when the frame cannot be encoded. */         \
    X(IPackedFrameData*, encode, (IUnpackedFrameData * p_frame), (p_frame), )             \
    /* No reference added. */                                                             \
    X(IFrameEncoder*, getEncoder, (), (), const)                                          \
    /* 0 to 255, or 0xFFFFFFFF for a codec without a quality. */                          \
    X(uint32_t, getQuality, (), (), const)                                                \
    X(bool_t, setQuality, (uint8_t p_quality), (p_quality), )                             \
    X(FrameEncoderContextReserved*, getFrameEncoderContextReserved, (), (), )

namespace vek {

class IFrameEncoder;
class IPackedFrameData;
class IUnpackedFrameData;

VEK_DECLARE_PRIVATE_PART(FrameEncoderContextReserved, FrameEncoderContext, StatePartSteps)

// Other names met for the same operations:
//   init           setEncoder
//   deinit         resetEncoder
//   getReserved    getFrameEncoderContextReserved
class IFrameEncoderContext : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_FRAME_ENCODER_CONTEXT_CLASS_GUID; }
    // "FrameEncoderContext", one String for the whole process (vek_frame_data_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_FRAME_ENCODER_CONTEXT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IFrameEncoderContext)

#endif
