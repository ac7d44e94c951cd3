#include "vek_system/display/vek_screen_data.h"

#include "vek_common/object/vek_counted_reference.h"

namespace vek {

namespace {

class ScreenDataPart : public StepsClassPart<ScreenData, ScreenDataReserved> {
public:
    using StepsClassPart<ScreenData, ScreenDataReserved>::StepsClassPart;

    void setWidth(uint32_t p_width) override { m_object->m_width = p_width; }
    void setHeight(uint32_t p_height) override { m_object->m_height = p_height; }
    void setSystemMemory(IImage* p_image) override { vek_replaceCountedReference(m_object->m_systemMemory, p_image); }
    void setDiffmap(IDiffmap* p_diffmap) override { vek_replaceCountedReference(m_object->m_diffmap, p_diffmap); }
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(ScreenData, WObject, ScreenDataPart, ScreenDataReserved, getScreenDataReserved, VEK_SCREEN_DATA_CLASS_GUID,
                        WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEAR(ScreenData, WObject)

void ScreenData::init_Backwards()
{
    m_width = 0;
    m_height = 0;
    m_systemMemory = nullptr;
    m_diffmap = nullptr;
}

void ScreenData::release_Backwards()
{
    vek_replaceCountedReference(m_systemMemory, static_cast<IImage*>(nullptr));
    vek_replaceCountedReference(m_diffmap, static_cast<IDiffmap*>(nullptr));
}

uint32_t ScreenData::getWidth()
{
    return m_width;
}

uint32_t ScreenData::getHeight()
{
    return m_height;
}

IImage* ScreenData::getSystemMemory(bool_t p_addRef, bool_t) const
{
    m_mutex.lock();
    IImage* image = vek_getCountedReference(m_systemMemory, p_addRef);
    m_mutex.unlock();
    return image;
}

IDiffmap* ScreenData::getDiffmap(bool_t p_addRef)
{
    return vek_getCountedReference(m_diffmap, p_addRef);
}

}  // namespace vek
