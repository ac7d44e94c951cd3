/*
 * Carries a hit test's answer and the two element references handed to it. The constructor and
 * getters add no reference and the destructor releases both, so a caller that keeps an element
 * beyond the event must add its own reference first.
 */
#include "vek_common/physics/vek_hit_test_event.h"

#include "vek_common/elements/vek_i_element.h"

namespace vek {

HitTestEvent::HitTestEvent(IElement* p_element, const String& p_eventString, uint32_t p_index,
                           IElement* p_eventParent, bool_t p_inactive)
    : m_element(p_element),
      m_eventString(p_eventString),
      m_index(p_index),
      m_eventParent(p_eventParent),
      m_inactive(p_inactive)
{
}

HitTestEvent::~HitTestEvent()
{
    if (m_element != nullptr) {
        m_element->release();
    }
    if (m_eventParent != nullptr) {
        m_eventParent->release();
    }
}

IElement* HitTestEvent::getElement()
{
    return m_element;
}

const String& HitTestEvent::getEventString()
{
    return m_eventString;
}

uint32_t HitTestEvent::getEventIndex()
{
    return m_index;
}

IElement* HitTestEvent::getEventParent()
{
    return m_eventParent;
}

bool_t HitTestEvent::isInactive()
{
    return m_inactive;
}

// Works only for an event created with new, and the event must not be used afterwards.
void HitTestEvent::destroy()
{
    delete this;
}

}  // namespace vek
