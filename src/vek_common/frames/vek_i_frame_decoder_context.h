// One stream's frame decoding: packed frames in, unpacked frames out, with
// the agreed codec information of the decoder it holds.
#ifndef VEK_COMMON_FRAMES_VEK_I_FRAME_DECODER_CONTEXT_H
#define VEK_COMMON_FRAMES_VEK_I_FRAME_DECODER_CONTEXT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IFrameDecoderContext, in order (vek_operation_lists.h).
#define VEK_I_FRAME_DECODER_CONTEXT_OPERATIONS(X)                                          \
    /* Holds p_decoder with a reference (none for null), giving up the previous one. */   \
    X(bool_t, setDecoder, (IFrameDecoder * p_decoder), (p_decoder), )                      \
    X(bool_t, resetDecoder, (), (), )                                                      \
    /* A new frame (count 0), or null when the packed frame cannot be decoded. */          \
    X(IUnpackedFrameData*, decode, (IPackedFrameData * p_packedFrame), (p_packedFrame), ) \
    /* No reference added. */                                                              \
    X(IFrameDecoder*, getDecoder, (), (), const)                                           \
    X(FrameDecoderContextReserved*, getFrameDecoderContextReserved, (), (), )

namespace vek {

class IFrameDecoder;
class IPackedFrameData;
class IUnpackedFrameData;

VEK_DECLARE_PRIVATE_PART(FrameDecoderContextReserved, FrameDecoderContext, StatePartSteps)

// Other names met for the same operations:
//   init           setDecoder
//   deinit         resetDecoder
//   getReserved    getFrameDecoderContextReserved
class IFrameDecoderContext : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_FRAME_DECODER_CONTEXT_CLASS_GUID; }
    // "FrameDecoderContext", one String for the whole process (vek_frame_data_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_FRAME_DECODER_CONTEXT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IFrameDecoderContext)

#endif
