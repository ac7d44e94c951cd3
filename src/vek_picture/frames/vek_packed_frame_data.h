// One encoded frame, over the core module's object base, which it reuses
// through WObject.
#ifndef VEK_PICTURE_FRAMES_VEK_PACKED_FRAME_DATA_H
#define VEK_PICTURE_FRAMES_VEK_PACKED_FRAME_DATA_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/frames/vek_i_packed_frame_data.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

#include <cstdint>

namespace vek {

// A new frame has no bytes, no diffmap and every number 0. Producers fill it
// through the private part. The frame does not record the codec or the extra
// compression: both come from the negotiated codec information.
// Stored fields, in order: "width", "height" (uint32), "videoFrameID"
// (uint64), "packedData" (uint8 array), "diffmap" (object),
// "uncompressedSize" (uint32). In the text encodings the four numbers are
// attributes of the first pass, the bytes and the diffmap the second pass.
class PackedFrameData : public WObject, public virtual IPackedFrameData {
public:
    PackedFrameData();
    ~PackedFrameData() override;
    PackedFrameData(const PackedFrameData&) = delete;
    PackedFrameData& operator=(const PackedFrameData&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(PackedFrameData)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;

    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_attributePass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_PACKED_FRAME_DATA_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    friend class PackedFrameDataPart;

    uint32_t m_width;
    uint32_t m_height;
    uint64_t m_videoFrameID;
    Array<unsigned char> m_packedData;
    IDiffmap* m_diffmap;
    uint32_t m_uncompressedSize;
    PackedFrameDataReserved* m_reservedPackedFrameData;
};

}  // namespace vek

#endif
