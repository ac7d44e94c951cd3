// One captured frame of a monitor: its size, the image in system memory, the
// frame as a texture shared with a graphics device, and the block map of the
// regions that changed since the previous frame.
#ifndef VEK_COMMON_SYSTEM_VEK_I_SCREEN_DATA_H
#define VEK_COMMON_SYSTEM_VEK_I_SCREEN_DATA_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/picture/vek_i_shared_texture.h"
#include "vek_common/object/vek_create_registered_object.h"

#include <cstdint>

// The operations of IScreenData, in order (vek_operation_lists.h).
#define VEK_I_SCREEN_DATA_OPERATIONS(X)                                                            \
    X(uint32_t, getWidth, (), (), )                                                                \
    X(uint32_t, getHeight, (), (), )                                                               \
    /* The frame's image, null when there is none; with p_addRef set and an image                  \
       present the caller receives a reference of its own. Without an image and with               \
       p_fromGpu set, the shared texture is downloaded once and the image kept. */                 \
    X(IImage*, getSystemMemory, (bool_t p_addRef, bool_t p_fromGpu), (p_addRef, p_fromGpu), const) \
    /* The same rule for the shared texture and the block map. */                                  \
    X(ISharedTexture*, getSharedTexture, (bool_t p_addRef), (p_addRef), )                          \
    X(IDiffmap*, getDiffmap, (bool_t p_addRef), (p_addRef), )                                      \
    X(ScreenDataReserved*, getScreenDataReserved, (), (), )

namespace vek {

class ScreenData;

// The producer's side of a frame: plain stores; each object setter adds a
// reference to the new object (null allowed) and gives up the old one.
class ScreenDataReserved : public StatePartSteps {
public:
    explicit ScreenDataReserved(ScreenData* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    virtual void setWidth(uint32_t p_width) = 0;
    virtual void setHeight(uint32_t p_height) = 0;
    virtual void setSystemMemory(IImage* p_image) = 0;
    virtual void setSharedTexture(ISharedTexture* p_texture) = 0;
    virtual void setDiffmap(IDiffmap* p_diffmap) = 0;

    ScreenData* m_object;
};

// Other names met for the same operations:
//   getReserved    getScreenDataReserved
//   getGPUMemory   getSharedTexture
class IScreenData : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SCREEN_DATA_CLASS_GUID; }

    VEK_I_SCREEN_DATA_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IScreenData)

#endif
