#include "vek_system/display/vek_pointer_cursor_data.h"

#include "vek_common/system/vek_system_enums.h"
#include "vek_common/object/vek_counted_reference.h"

namespace vek {

namespace {

class PointerCursorDataPart : public StepsClassPart<PointerCursorData, PointerCursorDataReserved> {
public:
    using StepsClassPart<PointerCursorData, PointerCursorDataReserved>::StepsClassPart;

    void setFirstImage(IImage* p_image) override { vek_replaceCountedReference(m_object->m_firstImage, p_image); }
    void setSecondImage(IImage* p_image) override { vek_replaceCountedReference(m_object->m_secondImage, p_image); }
    void setThirdImage(IImage* p_image) override { vek_replaceCountedReference(m_object->m_thirdImage, p_image); }
    void setHotSpot(const Vector2<int32_t>& p_hotSpot) override { m_object->m_hotSpot = p_hotSpot; }
    void setCursorType(uint32_t p_cursorType) override { m_object->m_cursorType = p_cursorType; }
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(PointerCursorData, WObject, PointerCursorDataPart, PointerCursorDataReserved, getPointerCursorDataReserved,
                        VEK_POINTER_CURSOR_DATA_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEAR(PointerCursorData, WObject)

void PointerCursorData::init_Backwards()
{
    m_firstImage = nullptr;
    m_secondImage = nullptr;
    m_thirdImage = nullptr;
    m_hotSpot = Vector2<int32_t>(0, 0);
    m_cursorType = VEK_POINTER_CURSOR_TYPE_COLOR;
}

void PointerCursorData::release_Backwards()
{
    vek_replaceCountedReference(m_firstImage, static_cast<IImage*>(nullptr));
    vek_replaceCountedReference(m_secondImage, static_cast<IImage*>(nullptr));
    vek_replaceCountedReference(m_thirdImage, static_cast<IImage*>(nullptr));
    m_hotSpot = Vector2<int32_t>(0, 0);
}

IImage* PointerCursorData::getFirstPresentImage() const
{
    if (m_firstImage != nullptr) {
        return m_firstImage;
    }
    return m_secondImage != nullptr ? m_secondImage : m_thirdImage;
}

uint32_t PointerCursorData::getWidth()
{
    const IImage* image = getFirstPresentImage();
    return image != nullptr ? image->getWidth() : 0;
}

uint32_t PointerCursorData::getHeight()
{
    const IImage* image = getFirstPresentImage();
    return image != nullptr ? image->getHeight() : 0;
}

IImage* PointerCursorData::getFirstImage(bool_t p_addRef)
{
    return vek_getCountedReference(m_firstImage, p_addRef);
}

IImage* PointerCursorData::getSecondImage(bool_t p_addRef)
{
    return vek_getCountedReference(m_secondImage, p_addRef);
}

IImage* PointerCursorData::getThirdImage(bool_t p_addRef)
{
    return vek_getCountedReference(m_thirdImage, p_addRef);
}

const Vector2<int32_t>& PointerCursorData::getHotSpot()
{
    return m_hotSpot;
}

uint32_t PointerCursorData::getCursorType()
{
    return m_cursorType;
}

}  // namespace vek
