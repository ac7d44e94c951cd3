// One captured frame, filled by its grabber through the private part. No
// grabber of this module fills the shared texture; a frame that holds only
// one gives its image on the first getSystemMemory that asks for it.
#ifndef VEK_SYSTEM_DISPLAY_VEK_SCREEN_DATA_H
#define VEK_SYSTEM_DISPLAY_VEK_SCREEN_DATA_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/system/vek_i_screen_data.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/display/vek_system_class.h"

#include <cstdint>

namespace vek {

class ScreenData : public WObject, public virtual IScreenData {
public:
    ScreenData();
    ~ScreenData() override;

    VEK_CLASS_IDENTITY
    void clear() override;
    VEK_CLASS_STATE_STEPS

    VEK_I_SCREEN_DATA_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    uint32_t m_width;
    uint32_t m_height;
    IImage* m_systemMemory;
    ISharedTexture* m_sharedTexture;
    IDiffmap* m_diffmap;
    // Held while the image is read or downloaded, so that two consumers see
    // one image.
    mutable Mutex m_mutex;
    ScreenDataReserved* m_reservedScreenData;
};

}  // namespace vek

#endif
