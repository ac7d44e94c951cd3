#include "vek_system/display/vek_screen_capture.h"

#include "vek_common/object/vek_counted_reference.h"

namespace vek {

namespace {

class ScreenCapturePart : public StepsClassPart<ScreenCapture, ScreenCaptureReserved> {
public:
    using StepsClassPart<ScreenCapture, ScreenCaptureReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(ScreenCapture, WObject, ScreenCapturePart, ScreenCaptureReserved, getScreenCaptureReserved,
                        VEK_SCREEN_CAPTURE_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEAR(ScreenCapture, WObject)

void ScreenCapture::init_Backwards()
{
    m_monitorName = String();
    m_initialized = 0;
    m_systemDisplay = nullptr;
}

void ScreenCapture::release_Backwards()
{
    m_monitorName = String();
    vek_replaceCountedReference(m_systemDisplay, static_cast<ISystemDisplay*>(nullptr));
}

const String& ScreenCapture::getImplementationName()
{
    return vek_getEmptyImplementationName();
}

uint32_t ScreenCapture::getImplementationFlags()
{
    return 0x80000000u;
}

uint32_t ScreenCapture::getSystemDisplayType()
{
    return 0;
}

bool_t ScreenCapture::isSupported()
{
    return 0;
}

const String& ScreenCapture::getMonitorName()
{
    return m_monitorName;
}

void ScreenCapture::setMonitorName(const String& p_name)
{
    m_monitorName = p_name;
}

ISystemDisplay* ScreenCapture::getSystemDisplay()
{
    return m_systemDisplay;
}

void ScreenCapture::setSystemDisplay(ISystemDisplay* p_systemDisplay)
{
    vek_replaceCountedReference(m_systemDisplay, p_systemDisplay);
}

uint32_t ScreenCapture::getWidth()
{
    return 0;
}

uint32_t ScreenCapture::getHeight()
{
    return 0;
}

void ScreenCapture::describeCaptureSource(CaptureSourceDescription& p_description)
{
    p_description.clear();
    p_description.m_name = String("Unspecified");
    p_description.m_sourceID = 0;
    p_description.m_value = 0;
    p_description.m_flag = 0;
}

bool_t ScreenCapture::initialize()
{
    if (m_initialized) {
        VEK_LOG_WARN("Screen capture is already initialized");
        return 0;
    }
    if (m_systemDisplay == nullptr) {
        VEK_LOG_WARN("Cannot initialize screen capture with NULL system display");
        return 0;
    }
    m_initialized = 1;
    return 1;
}

bool_t ScreenCapture::deinitialize()
{
    if (!m_initialized) {
        VEK_LOG_WARN("Screen capture is not initialized");
        return 0;
    }
    m_initialized = 0;
    return 1;
}

bool_t ScreenCapture::refresh()
{
    return 0;
}

IScreenData* ScreenCapture::captureScreenData(bool_t* p_refreshNeeded, bool_t* p_captured)
{
    if (p_refreshNeeded != nullptr) {
        *p_refreshNeeded = 0;
    }
    if (p_captured != nullptr) {
        *p_captured = 0;
    }
    return nullptr;
}

}  // namespace vek
