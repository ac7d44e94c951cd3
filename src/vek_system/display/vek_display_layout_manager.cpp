#include "vek_system/display/vek_display_layout_manager.h"

#include "vek_common/object/vek_counted_reference.h"

namespace vek {

namespace {

class DisplayLayoutManagerPart : public StepsClassPart<DisplayLayoutManager, DisplayLayoutManagerReserved> {
public:
    using StepsClassPart<DisplayLayoutManager, DisplayLayoutManagerReserved>::StepsClassPart;

    void setDisplayLayout(const DisplayLayout& p_layout) override
    {
        m_object->m_displayLayoutMutex.lock();
        m_object->m_displayLayout = p_layout;
        m_object->m_displayLayoutMutex.unlock();
    }
    bool_t isDisplayLayoutChanged() override { return m_object->m_layoutChanged.load() == 1 ? 1 : 0; }
    void setDisplayLayoutChanged(bool_t p_changed) override
    {
        exchange(m_object->m_layoutChanged.m_value, p_changed ? 1u : 0u);
    }
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(DisplayLayoutManager, WObject, DisplayLayoutManagerPart, DisplayLayoutManagerReserved, getDisplayLayoutManagerReserved,
                        VEK_DISPLAY_LAYOUT_MANAGER_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEAR(DisplayLayoutManager, WObject)

// A new or cleared manager reports its layout as out of date.
void DisplayLayoutManager::init_Backwards()
{
    m_systemDisplay = nullptr;
    m_auxiliaryPointer = nullptr;
    m_auxiliaryValue = 0;
    m_displayLayoutChangedCallback = nullptr;
    exchange(m_layoutChanged.m_value, 1u);
}

void DisplayLayoutManager::release_Backwards()
{
    m_displayLayoutMutex.lock();
    m_displayLayout.clear();
    m_displayLayoutMutex.unlock();
    vek_replaceCountedReference(m_systemDisplay, static_cast<ISystemDisplay*>(nullptr));
}

const String& DisplayLayoutManager::getImplementationName()
{
    return vek_getEmptyImplementationName();
}

uint32_t DisplayLayoutManager::getImplementationFlags()
{
    return 0x80000000u;
}

uint32_t DisplayLayoutManager::getSystemDisplayType()
{
    return 0;
}

bool_t DisplayLayoutManager::isSupported()
{
    return 0;
}

ISystemDisplay* DisplayLayoutManager::getSystemDisplay()
{
    return m_systemDisplay;
}

void DisplayLayoutManager::setSystemDisplay(ISystemDisplay* p_systemDisplay)
{
    vek_replaceCountedReference(m_systemDisplay, p_systemDisplay);
}

bool_t DisplayLayoutManager::start()
{
    return 0;
}

void DisplayLayoutManager::restart()
{
}

bool_t DisplayLayoutManager::getDisplayLayout(DisplayLayout& p_layout) const
{
    m_displayLayoutMutex.lock();
    p_layout = m_displayLayout;
    m_displayLayoutMutex.unlock();
    return 1;
}

bool_t DisplayLayoutManager::changeDisplayLayout(const DisplayLayout&, ChangeDisplayLayoutErrorTypeEnum*)
{
    return 0;
}

uint64_t DisplayLayoutManager::getAuxiliaryValue()
{
    return m_auxiliaryValue;
}

void DisplayLayoutManager::setAuxiliaryValue(uint64_t p_value)
{
    m_auxiliaryValue = p_value;
}

DisplayLayoutChangedCallback DisplayLayoutManager::getDisplayLayoutChangedCallback()
{
    return m_displayLayoutChangedCallback;
}

void DisplayLayoutManager::setDisplayLayoutChangedCallback(DisplayLayoutChangedCallback p_callback)
{
    m_displayLayoutChangedCallback = p_callback;
}

void* DisplayLayoutManager::getAuxiliaryPointer()
{
    return m_auxiliaryPointer;
}

void DisplayLayoutManager::setAuxiliaryPointer(void* p_pointer)
{
    m_auxiliaryPointer = p_pointer;
}

}  // namespace vek
