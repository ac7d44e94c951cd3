// One decoded video frame: its size and identifier, and up to three objects
// (the frame as an image in system memory, as a shared texture in GPU
// memory, and the diffmap of its changed blocks). Producers fill it through
// the private part; each object member holds one reference.
#ifndef VEK_COMMON_FRAMES_VEK_I_UNPACKED_FRAME_DATA_H
#define VEK_COMMON_FRAMES_VEK_I_UNPACKED_FRAME_DATA_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of IUnpackedFrameData, in order (vek_operation_lists.h).
// A getter's p_addRef hands the caller a reference of its own; without it
// the caller borrows the object.
#define VEK_I_UNPACKED_FRAME_DATA_OPERATIONS(X)                                                          \
    X(uint32_t, getWidth, (), (), const)                                                                 \
    X(uint32_t, getHeight, (), (), const)                                                                \
    X(uint64_t, getVideoFrameID, (), (), const)                                                          \
    /* The system-memory image; when there is none and p_fromGPU is set, it is read back from */       \
    /* the shared texture once and kept. Null when there is none. */                                    \
    X(IImage*, getSystemMemory, (bool_t p_addRef, bool_t p_fromGPU), (p_addRef, p_fromGPU), const)       \
    X(ISharedTexture*, getSharedTexture, (bool_t p_addRef), (p_addRef), )                                \
    X(IDiffmap*, getDiffmap, (bool_t p_addRef), (p_addRef), )                                            \
    X(UnpackedFrameDataReserved*, getUnpackedFrameDataReserved, (), (), )

namespace vek {

class IDiffmap;
class IImage;
class ISharedTexture;
class UnpackedFrameData;

// The producer's side: the setters. An object setter adds a reference to
// the new object (null allowed) and gives up the one it held.
class UnpackedFrameDataReserved : public StatePartSteps {
public:
    explicit UnpackedFrameDataReserved(UnpackedFrameData* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    virtual void setWidth(uint32_t p_width) = 0;
    virtual void setHeight(uint32_t p_height) = 0;
    virtual void setVideoFrameID(uint64_t p_videoFrameID) = 0;
    virtual void setSystemMemory(IImage* p_image) = 0;
    virtual void setSharedTexture(ISharedTexture* p_texture) = 0;
    virtual void setDiffmap(IDiffmap* p_diffmap) = 0;

    UnpackedFrameData* m_object;
};

// Other names met for the same operations:
//   getReserved    getUnpackedFrameDataReserved
class IUnpackedFrameData : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_UNPACKED_FRAME_DATA_CLASS_GUID; }
    // "UnpackedFrameData", one String for the whole process (vek_frame_data_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_UNPACKED_FRAME_DATA_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IUnpackedFrameData)

#endif
