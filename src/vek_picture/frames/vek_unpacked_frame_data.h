// One decoded frame with its size, identifier and up to three objects, over
// the core module's object base, which it reuses through WObject. Copying,
// clearing and serialization are the object base's: they leave the frame's
// own members alone.
#ifndef VEK_PICTURE_FRAMES_VEK_UNPACKED_FRAME_DATA_H
#define VEK_PICTURE_FRAMES_VEK_UNPACKED_FRAME_DATA_H

#include "vek_common/base/vek_types.h"
#include "vek_common/frames/vek_i_unpacked_frame_data.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/threads/vek_threading.h"

#include <cstdint>

namespace vek {

class UnpackedFrameData : public WObject, public virtual IUnpackedFrameData {
public:
    UnpackedFrameData();
    ~UnpackedFrameData() override;
    UnpackedFrameData(const UnpackedFrameData&) = delete;
    UnpackedFrameData& operator=(const UnpackedFrameData&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    VEK_I_UNPACKED_FRAME_DATA_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    uint32_t m_width;
    uint32_t m_height;
    uint64_t m_videoFrameID;
    IImage* m_systemMemory;
    ISharedTexture* m_sharedTexture;
    IDiffmap* m_diffmap;
    // Held by getSystemMemory for its whole run, the read-back included.
    mutable Mutex m_mutex;
    UnpackedFrameDataReserved* m_reservedUnpackedFrameData;
};

}  // namespace vek

#endif
