// The result of a successful hit test: the hit element, the event string,
// the separator index, the event parent and the inactive flag. Not an
// object: no class GUID, no count; the caller of the hit test owns it and
// disposes of it with destroy (or delete).
#ifndef VEK_COMMON_PHYSICS_VEK_HIT_TEST_EVENT_H
#define VEK_COMMON_PHYSICS_VEK_HIT_TEST_EVENT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

class IElement;

// Other names met for the same operations:
//   getEventIndex    getIndex
//   isInactive       getStateFlag
class HitTestEvent {
public:
    // Takes over one reference to p_element and one to p_eventParent (may be
    // null), which the creator has added; copies the string.
    HitTestEvent(IElement* p_element, const String& p_eventString, uint32_t p_index, IElement* p_eventParent,
                 bool_t p_inactive);
    // Gives both references back.
    virtual ~HitTestEvent();
    HitTestEvent(const HitTestEvent&) = delete;
    HitTestEvent& operator=(const HitTestEvent&) = delete;

    // No reference added.
    virtual IElement* getElement();
    virtual const String& getEventString();
    // The docking-layout separator's line index, otherwise 0.
    virtual uint32_t getEventIndex();
    // No reference added; null for an event parent count of 0 or a tree not
    // that deep.
    virtual IElement* getEventParent();
    virtual bool_t isInactive();
    virtual void destroy();

private:
    IElement* m_element;
    String m_eventString;
    uint32_t m_index;
    IElement* m_eventParent;
    bool_t m_inactive;
};

}  // namespace vek

#endif
