#include "vek_system/display/vek_screen_data.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_counted_reference.h"

namespace vek {

namespace {

class ScreenDataPart : public StepsClassPart<ScreenData, ScreenDataReserved> {
public:
    using StepsClassPart<ScreenData, ScreenDataReserved>::StepsClassPart;

    void setWidth(uint32_t p_width) override { m_object->m_width = p_width; }
    void setHeight(uint32_t p_height) override { m_object->m_height = p_height; }
    void setSystemMemory(IImage* p_image) override { vek_replaceCountedReference(m_object->m_systemMemory, p_image); }
    void setSharedTexture(ISharedTexture* p_texture) override
    {
        vek_replaceCountedReference(m_object->m_sharedTexture, p_texture);
    }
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
    m_sharedTexture = nullptr;
    m_diffmap = nullptr;
}

void ScreenData::release_Backwards()
{
    vek_replaceCountedReference(m_systemMemory, static_cast<IImage*>(nullptr));
    vek_replaceCountedReference(m_sharedTexture, static_cast<ISharedTexture*>(nullptr));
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

// The downloaded image is kept through the private part, which takes the
// record's own reference; the caller keeps the copy's reference only when it
// asked for one.
IImage* ScreenData::getSystemMemory(bool_t p_addRef, bool_t p_fromGpu) const
{
    m_mutex.lock();
    IImage* image = vek_getCountedReference(m_systemMemory, p_addRef);
    if (image == nullptr && p_fromGpu && m_sharedTexture != nullptr) {
        image = m_sharedTexture->copyToSystemMemory(nullptr);
        if (image == nullptr) {
            VEK_LOG_WARN("Unable to get system memory from GPU memory");
        } else {
            m_reservedScreenData->setSystemMemory(image);
            if (!p_addRef) {
                image->release();
            }
        }
    }
    m_mutex.unlock();
    return image;
}

ISharedTexture* ScreenData::getSharedTexture(bool_t p_addRef)
{
    return vek_getCountedReference(m_sharedTexture, p_addRef);
}

IDiffmap* ScreenData::getDiffmap(bool_t p_addRef)
{
    return vek_getCountedReference(m_diffmap, p_addRef);
}

}  // namespace vek
