#include "vek_system/display/vek_clipboard_manager.h"

#include "vek_common/object/vek_counted_reference.h"

namespace vek {

namespace {

class ClipboardManagerPart : public StepsClassPart<ClipboardManager, ClipboardManagerReserved> {
public:
    using StepsClassPart<ClipboardManager, ClipboardManagerReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(ClipboardManager, WObject, ClipboardManagerPart, ClipboardManagerReserved, getClipboardManagerReserved,
                        VEK_CLIPBOARD_MANAGER_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEAR(ClipboardManager, WObject)

void ClipboardManager::init_Backwards()
{
    m_systemDisplay = nullptr;
    m_remoteConnection = nullptr;
    m_clipboardUpdateCallback = nullptr;
}

void ClipboardManager::release_Backwards()
{
    vek_replaceCountedReference(m_systemDisplay, static_cast<ISystemDisplay*>(nullptr));
}

const String& ClipboardManager::getImplementationName()
{
    return vek_getEmptyImplementationName();
}

uint32_t ClipboardManager::getImplementationFlags()
{
    return 0x80000000u;
}

uint32_t ClipboardManager::getSystemDisplayType()
{
    return 0;
}

bool_t ClipboardManager::isSupported()
{
    return 0;
}

ISystemDisplay* ClipboardManager::getSystemDisplay()
{
    return m_systemDisplay;
}

void ClipboardManager::setSystemDisplay(ISystemDisplay* p_systemDisplay)
{
    vek_replaceCountedReference(m_systemDisplay, p_systemDisplay);
}

bool_t ClipboardManager::start()
{
    return 0;
}

void ClipboardManager::restart()
{
}

ClipboardUpdateCallback ClipboardManager::getClipboardUpdateCallback()
{
    return m_clipboardUpdateCallback;
}

void ClipboardManager::setClipboardUpdateCallback(ClipboardUpdateCallback p_callback)
{
    m_clipboardUpdateCallback = p_callback;
}

IObject* ClipboardManager::getRemoteConnection()
{
    return m_remoteConnection;
}

void ClipboardManager::setRemoteConnection(IObject* p_remoteConnection)
{
    m_remoteConnection = p_remoteConnection;
}

#define VEK_CLIPBOARD_MANAGER_ANSWER_ZERO(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_ANSWER_ZERO_OPERATION(ClipboardManager, p_ret, p_name, p_params, p_args, p_qual)
VEK_CLIPBOARD_OPERATIONS(VEK_CLIPBOARD_MANAGER_ANSWER_ZERO)
#undef VEK_CLIPBOARD_MANAGER_ANSWER_ZERO

}  // namespace vek
