// One captured pointer cursor: up to three images, the hot spot and how the
// images form the cursor.
#ifndef VEK_COMMON_SYSTEM_VEK_I_POINTER_CURSOR_DATA_H
#define VEK_COMMON_SYSTEM_VEK_I_POINTER_CURSOR_DATA_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/object/vek_create_registered_object.h"

#include <cstdint>

// The operations of IPointerCursorData, in order (vek_operation_lists.h).
#define VEK_I_POINTER_CURSOR_DATA_OPERATIONS(X)                                \
    /* Of the first image present (first, second, third); 0 when none is. */   \
    X(uint32_t, getWidth, (), (), )                                            \
    X(uint32_t, getHeight, (), (), )                                           \
    /* With p_addRef set and the image present, a reference for the caller. */ \
    X(IImage*, getFirstImage, (bool_t p_addRef), (p_addRef), )                 \
    X(IImage*, getSecondImage, (bool_t p_addRef), (p_addRef), )                \
    X(IImage*, getThirdImage, (bool_t p_addRef), (p_addRef), )                 \
    X(const Vector2<int32_t>&, getHotSpot, (), (), )                           \
    /* A PointerCursorTypeEnum value. */                                       \
    X(uint32_t, getCursorType, (), (), )                                       \
    X(PointerCursorDataReserved*, getPointerCursorDataReserved, (), (), )

namespace vek {

class PointerCursorData;

// The producer's side: plain stores; each image setter adds a reference to
// the new image (null allowed) and gives up the old one.
class PointerCursorDataReserved : public StatePartSteps {
public:
    explicit PointerCursorDataReserved(PointerCursorData* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    virtual void setFirstImage(IImage* p_image) = 0;
    virtual void setSecondImage(IImage* p_image) = 0;
    virtual void setThirdImage(IImage* p_image) = 0;
    virtual void setHotSpot(const Vector2<int32_t>& p_hotSpot) = 0;
    virtual void setCursorType(uint32_t p_cursorType) = 0;

    PointerCursorData* m_object;
};

// Other names met for the same operations:
//   getReserved    getPointerCursorDataReserved
class IPointerCursorData : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_POINTER_CURSOR_DATA_CLASS_GUID; }

    VEK_I_POINTER_CURSOR_DATA_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IPointerCursorData)

#endif
