// One captured pointer cursor, filled by its producer through the private
// part.
#ifndef VEK_SYSTEM_DISPLAY_VEK_POINTER_CURSOR_DATA_H
#define VEK_SYSTEM_DISPLAY_VEK_POINTER_CURSOR_DATA_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/system/vek_i_pointer_cursor_data.h"
#include "vek_system/display/vek_system_class.h"

#include <cstdint>

namespace vek {

class PointerCursorData : public WObject, public virtual IPointerCursorData {
public:
    PointerCursorData();
    ~PointerCursorData() override;

    VEK_CLASS_IDENTITY
    void clear() override;
    VEK_CLASS_STATE_STEPS

    VEK_I_POINTER_CURSOR_DATA_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    IImage* m_firstImage;  // the colour image of a colour cursor
    IImage* m_secondImage;
    IImage* m_thirdImage;
    Vector2<int32_t> m_hotSpot;  // in image pixels
    uint32_t m_cursorType;       // PointerCursorTypeEnum
    PointerCursorDataReserved* m_reservedPointerCursorData;

private:
    // The first image present, in the order first, second, third.
    IImage* getFirstPresentImage() const;
};

}  // namespace vek

#endif
