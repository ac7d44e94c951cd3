#include "vek_picture/frames/vek_unpacked_frame_data.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/picture/vek_i_shared_texture.h"

namespace vek {

namespace {

// p_member takes p_object (null allowed) with a reference of its own and
// gives up the object it held.
template <class T>
void replaceFrameMember(T*& p_member, T* p_object)
{
    if (p_object != nullptr) {
        p_object->addRef();
    }
    if (p_member != nullptr) {
        p_member->release();
    }
    p_member = p_object;
}

template <class T>
void releaseFrameMember(T*& p_member)
{
    if (p_member != nullptr) {
        p_member->release();
        p_member = nullptr;
    }
}

template <class T>
T* handOutFrameMember(T* p_member, bool_t p_addRef)
{
    if (p_addRef && p_member != nullptr) {
        p_member->addRef();
    }
    return p_member;
}

class UnpackedFrameDataPart : public StepsClassPart<UnpackedFrameData, UnpackedFrameDataReserved> {
public:
    using StepsClassPart<UnpackedFrameData, UnpackedFrameDataReserved>::StepsClassPart;

    void setWidth(uint32_t p_width) override { m_object->m_width = p_width; }
    void setHeight(uint32_t p_height) override { m_object->m_height = p_height; }
    void setVideoFrameID(uint64_t p_videoFrameID) override { m_object->m_videoFrameID = p_videoFrameID; }
    void setSystemMemory(IImage* p_image) override { replaceFrameMember(m_object->m_systemMemory, p_image); }
    void setSharedTexture(ISharedTexture* p_texture) override
    {
        replaceFrameMember(m_object->m_sharedTexture, p_texture);
    }
    void setDiffmap(IDiffmap* p_diffmap) override { replaceFrameMember(m_object->m_diffmap, p_diffmap); }
};

// Unlocks on every way out.
class FrameMutexHold {
public:
    explicit FrameMutexHold(Mutex& p_mutex) : m_mutex(p_mutex) { m_mutex.lock(); }
    ~FrameMutexHold() { m_mutex.unlock(); }
    FrameMutexHold(const FrameMutexHold&) = delete;
    FrameMutexHold& operator=(const FrameMutexHold&) = delete;

private:
    Mutex& m_mutex;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(UnpackedFrameData, WObject, UnpackedFrameDataPart, UnpackedFrameDataReserved,
                          getUnpackedFrameDataReserved, VEK_UNPACKED_FRAME_DATA_CLASS_GUID,
                          WObject::initObjectInterface())

void UnpackedFrameData::init_Backwards()
{
    m_width = 0;
    m_height = 0;
    m_videoFrameID = 0;
    m_systemMemory = nullptr;
    m_sharedTexture = nullptr;
    m_diffmap = nullptr;
}

void UnpackedFrameData::release_Backwards()
{
    releaseFrameMember(m_systemMemory);
    releaseFrameMember(m_sharedTexture);
    releaseFrameMember(m_diffmap);
}

uint32_t UnpackedFrameData::getWidth() const
{
    return m_width;
}

uint32_t UnpackedFrameData::getHeight() const
{
    return m_height;
}

uint64_t UnpackedFrameData::getVideoFrameID() const
{
    return m_videoFrameID;
}

// A read-back image comes with the reference of its creation: it goes to
// the caller when p_addRef is set, and is given up otherwise, leaving the
// member's as the only one.
IImage* UnpackedFrameData::getSystemMemory(bool_t p_addRef, bool_t p_fromGPU) const
{
    FrameMutexHold hold(m_mutex);
    if (m_systemMemory != nullptr) {
        return handOutFrameMember(m_systemMemory, p_addRef);
    }
    if (!p_fromGPU || m_sharedTexture == nullptr) {
        return nullptr;
    }
    IImage* image = m_sharedTexture->copyToSystemMemory(nullptr);
    if (image == nullptr) {
        VEK_LOG_WARN("Unable to get system memory from GPU memory");
        return nullptr;
    }
    m_reservedUnpackedFrameData->setSystemMemory(image);
    if (!p_addRef) {
        image->release();
    }
    return image;
}

ISharedTexture* UnpackedFrameData::getSharedTexture(bool_t p_addRef)
{
    return handOutFrameMember(m_sharedTexture, p_addRef);
}

IDiffmap* UnpackedFrameData::getDiffmap(bool_t p_addRef)
{
    return handOutFrameMember(m_diffmap, p_addRef);
}

}  // namespace vek
