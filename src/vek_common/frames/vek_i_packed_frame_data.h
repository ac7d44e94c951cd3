// One encoded video frame: its size and identifier, the encoded bytes, the
// diffmap saying where encoded blocks belong, and the byte count before an
// extra compression. Producers fill it through the private part.
#ifndef VEK_COMMON_FRAMES_VEK_I_PACKED_FRAME_DATA_H
#define VEK_COMMON_FRAMES_VEK_I_PACKED_FRAME_DATA_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of IPackedFrameData, in order (vek_operation_lists.h); each
// returns the member stored under its name ("width", "height",
// "videoFrameID", "packedData", "diffmap", "uncompressedSize").
#define VEK_I_PACKED_FRAME_DATA_OPERATIONS(X)                                \
    X(uint32_t, getWidth, (), (), const)                                     \
    X(uint32_t, getHeight, (), (), const)                                    \
    X(uint64_t, getVideoFrameID, (), (), const)                              \
    /* The object's own array of encoded bytes. */                           \
    X(const Array<unsigned char>*, getPackedData, (), (), const)             \
    /* p_addRef hands the caller a reference of its own. */                  \
    X(IDiffmap*, getDiffmap, (bool_t p_addRef), (p_addRef), )                \
    /* The size before an extra compression of the bytes; 0 without one. */ \
    X(uint32_t, getUncompressedSize, (), (), const)                          \
    X(PackedFrameDataReserved*, getPackedFrameDataReserved, (), (), )

namespace vek {

class IDiffmap;
class PackedFrameData;

// The producer's side: the setters, besides the steps. setDiffmap adds a
// reference to the new diffmap (null allowed) and gives up the one it held.
class PackedFrameDataReserved : public SerializablePartSteps {
public:
    explicit PackedFrameDataReserved(PackedFrameData* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    virtual void setWidth(uint32_t p_width) = 0;
    virtual void setHeight(uint32_t p_height) = 0;
    virtual void setVideoFrameID(uint64_t p_videoFrameID) = 0;
    // The object's own array, to be filled in place.
    virtual Array<unsigned char>* getMutablePackedData() = 0;
    // Replaces the bytes with a copy of p_packedData's.
    virtual void setPackedData(const Array<unsigned char>& p_packedData) = 0;
    virtual void setDiffmap(IDiffmap* p_diffmap) = 0;
    virtual void setUncompressedSize(uint32_t p_uncompressedSize) = 0;

    PackedFrameData* m_object;
};

// Other names met for the same operations:
//   getReserved    getPackedFrameDataReserved
class IPackedFrameData : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PACKED_FRAME_DATA_CLASS_GUID; }
    // "PackedFrameData", one String for the whole process (vek_frame_data_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_PACKED_FRAME_DATA_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IPackedFrameData)

#endif
