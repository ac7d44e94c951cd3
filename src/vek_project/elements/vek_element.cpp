/*
 * Implements the base level of every tree element: lifetime, plain accessors, the attached user
 * object, the embedded pack, and the private part through which engines write effective state. A
 * setter stores its value and, where a tree walk reads it, also raises the walk change signals.
 * Construction builds the private part inside the element's own storage before init_Backwards
 * fills the fields; destruction runs release_Backwards first and ends the private part last.
 * Object members hold one reference each and stay null until something is made or attached.
 */
#include "vek_project/elements/vek_element.h"

#include <new>

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/resources/vek_i_resources_pack.h"

namespace vek {

// The element's private part: the run-time state the update engines write,
// and the steps of the element's class level.
class ElementPrivatePart final : public AggregatedTreeNodeClassPart<Element, ElementReserved> {
public:
    using AggregatedTreeNodeClassPart<Element, ElementReserved>::AggregatedTreeNodeClassPart;

    // Made in the element's own storage: ends there without freeing.
    void destroy() override { this->~ElementPrivatePart(); }

    bool_t isHiddenApplied() override { return m_object->m_hiddenApplied; }
    // Goes through setWalked, so an engine that writes the same value in every pass raises
    // nothing.
    void setHiddenApplied(bool_t p_applied) override { setWalked(m_object->m_hiddenApplied, p_applied); }
    IListOfObjects* getMinimizedChain() override { return m_object->m_minimizedChain; }
    IListOfObjects* getMutableMinimizedChain(bool_t p_addRef) override
    {
        // The list is made on the first request; later calls return the same one until
        // release_Backwards drops it.
        if (m_object->m_minimizedChain == nullptr) {
            m_object->m_minimizedChain = vek_createObject<IListOfObjects>();
            VEK_ASSERT(m_object->m_minimizedChain != NULL);
        }
        // With p_addRef the caller owns a reference and must release it; without it the pointer is
        // good only while the element holds the list.
        if (p_addRef) {
            m_object->m_minimizedChain->addRef();
        }
        return m_object->m_minimizedChain;
    }
    bool_t isEffectivelyEnabled() override { return m_object->m_effectivelyEnabled; }
    void setEffectivelyEnabled(bool_t p_enabled) override { setWalked(m_object->m_effectivelyEnabled, p_enabled); }
    bool_t isEffectivelyVisible() override { return m_object->m_effectivelyVisible; }
    void setEffectivelyVisible(bool_t p_visible) override
    {
        // Visibility concerns both drawing and the walks, so a real change raises both kinds of
        // signal. Writing the value already held raises neither.
        if (m_object->m_effectivelyVisible != p_visible) {
            m_object->m_effectivelyVisible = p_visible;
            m_object->raiseChangeSignals();
            m_object->raiseWalkChangeSignals();
        }
    }
    bool_t isEffectivelyAudible() override { return m_object->m_effectivelyAudible; }
    // Stored without a signal, unlike the other effective flags: no listener learns of an
    // audibility change.
    void setEffectivelyAudible(bool_t p_audible) override { m_object->m_effectivelyAudible = p_audible; }
    bool_t hasEffectiveCollision() override { return m_object->m_effectiveCollision; }
    void setEffectiveCollision(bool_t p_collision) override { setWalked(m_object->m_effectiveCollision, p_collision); }
    bool_t isEffectiveHiddenApplied() override { return m_object->m_effectiveHiddenApplied; }
    void setEffectiveHiddenApplied(bool_t p_applied) override
    {
        setWalked(m_object->m_effectiveHiddenApplied, p_applied);
    }
    bool_t getEffectiveHLoop() override { return m_object->m_effectiveHLoop; }
    void setEffectiveHLoop(bool_t p_loop) override { setWalked(m_object->m_effectiveHLoop, p_loop); }
    bool_t getEffectiveVLoop() override { return m_object->m_effectiveVLoop; }
    void setEffectiveVLoop(bool_t p_loop) override { setWalked(m_object->m_effectiveVLoop, p_loop); }

private:
    // A flag the walks read: the walk signals raised when it changes.
    void setWalked(bool_t& p_member, bool_t p_value)
    {
        // Storing 1 over 1 does nothing; storing 0 over 1 changes the flag and then raises once.
        // The new value is already in place when the signal goes out.
        if (p_member != p_value) {
            p_member = p_value;
            m_object->raiseWalkChangeSignals();
        }
    }
};

namespace {

// Takes the pointer by reference so that it can null the member itself. A repeated call then finds
// null and does nothing, which lets the clearing operations and release_Backwards share it.
template <typename T>
void vek_releaseElementMember(T*& p_member)
{
    if (p_member != nullptr) {
        p_member->release();
        p_member = nullptr;
    }
}

}  // namespace

// The handed-out marks are zeroed here and not in init_Backwards, so running that step again does
// not forget that references into the flags exist outside.
Element::Element() : WTreeNodeListOfObjects(), m_reservedElement(nullptr), m_flagsHandedOut(0), m_drawOrderHandedOut(0)
{
    // Placement new checks neither size nor alignment, so the build does. The storage is two
    // pointers wide, 16 bytes on a 64-bit platform; a further field in the private part would fail
    // here.
    static_assert(sizeof(ElementPrivatePart) <= sizeof(m_reservedStorage));
    static_assert(alignof(ElementPrivatePart) <= alignof(void*));
    initObjectInterface();
    m_reservedElement = new (m_reservedStorage) ElementPrivatePart(this);
    // Inside this constructor the call reaches Element's own step; a derived level fills its
    // fields later, in its own constructor.
    init_Backwards();
}

Element::~Element()
{
    // The members are released while the private part still exists. destroy() then only runs its
    // destructor, because the memory belongs to the element and must not be freed separately.
    release_Backwards();
    m_reservedElement->destroy();
}

VEK_DEFINE_CLASS_IDENTITY(Element, WTreeNodeListOfObjects, VEK_ELEMENT_CLASS_GUID)

ElementReserved* Element::getElementReserved()
{
    return m_reservedElement;
}

VEK_DEFINE_CLASS_CLEAR(Element, WTreeNodeListOfObjects)

void Element::init_Backwards()
{
    // This step overwrites the object pointers with null without releasing them, so it may run
    // only on a new element or after release_Backwards; otherwise the references held would leak.
    m_name = "Unnamed";
    m_index = 0;
    m_enabled = 1;
    m_visible = 1;
    m_audible = 1;
    m_collision = 1;
    m_clientPage = 0;
    m_hidden = 0;
    m_overlayed = 0;
    m_hLoop = 0;
    m_vLoop = 0;
    m_drawOrderRank = 0;
    m_drawOrder = nullptr;
    m_unfoldedDrawOrder = nullptr;
    m_shortcutArrivalKeyword.clear();
    m_shortcutDepartureTargetParentKeyword.clear();
    m_shortcutDepartureTargetName.clear();
    m_shortcutDepartureTargetIndex = 0;
    m_parentToResize = 0;
    m_signalEventToParent = 0;
    m_relevantForContentRect = 0;
    m_graphicsAttributes = nullptr;
    m_physicsAttributes = nullptr;
    m_audioAttributes = nullptr;
    m_graphicsFeedbackPath.clear();
    m_graphicsFeedbackParentCount = 0;
    m_unfoldedAspect = 0;
    m_templateSource = 0;
    m_userObject = nullptr;
    m_hiddenApplied = 0;
    m_minimizedChain = nullptr;
    m_layoutChanged = 0;
    // The effective flags start at 0 although the element's own flags start at 1: they are
    // results, and hold nothing until an engine writes them.
    m_effectivelyEnabled = 0;
    m_effectivelyVisible = 0;
    m_effectivelyAudible = 0;
    m_effectiveCollision = 0;
    m_effectiveHiddenApplied = 0;
    m_effectiveHLoop = 0;
    m_effectiveVLoop = 0;
    m_shortcutCache = nullptr;
    m_embeddedResourcesPack = nullptr;
}

// The children give up their surroundings before the tree node lets them go.
void Element::release_Backwards()
{
    // Both signals go out first, while the members they concern are still in place.
    raiseChangeSignals();
    raiseWalkChangeSignals();
    releaseChildrenSurroundingReferences();
    // Each call leaves its member null, so a second run of this step releases nothing twice.
    vek_releaseElementMember(m_drawOrder);
    vek_releaseElementMember(m_unfoldedDrawOrder);
    vek_releaseElementMember(m_graphicsAttributes);
    vek_releaseElementMember(m_physicsAttributes);
    vek_releaseElementMember(m_audioAttributes);
    vek_releaseElementMember(m_userObject);
    vek_releaseElementMember(m_minimizedChain);
    vek_releaseElementMember(m_shortcutCache);
    vek_releaseElementMember(m_embeddedResourcesPack);
    // Only the strings are emptied here; numbers and flags keep their old values until
    // init_Backwards sets them.
    m_name.clear();
    m_shortcutArrivalKeyword.clear();
    m_shortcutDepartureTargetParentKeyword.clear();
    m_shortcutDepartureTargetName.clear();
    m_graphicsFeedbackPath.clear();
}

const String& Element::getName() const
{
    return m_name;
}

void Element::setName(const String& p_name)
{
    m_name = p_name;
}

uint32_t Element::getIndex() const
{
    return m_index;
}

void Element::setIndex(uint32_t p_index)
{
    m_index = p_index;
}

bool_t Element::isEnabled()
{
    return m_enabled;
}

void Element::setEnabled(bool_t p_enabled)
{
    // Raised on every call, even for an unchanged value, and before the store: code running inside
    // the raise would still read the old flag.
    raiseWalkChangeSignals();
    m_enabled = p_enabled;
}

// Under an applied hiding a hidden element reports itself invisible; an
// unfolded aspect is never affected.
bool_t Element::isVisible(bool_t p_raw)
{
    // With m_visible, m_hidden and the applied hiding all 1, isVisible(0) answers 0 while
    // isVisible(1) answers the stored 1.
    if (!p_raw && !m_unfoldedAspect && m_effectiveHiddenApplied && m_hidden) {
        return 0;
    }
    return m_visible;
}

void Element::setVisible(bool_t p_visible)
{
    raiseWalkChangeSignals();
    m_visible = p_visible;
}

bool_t Element::isAudible()
{
    return m_audible;
}

void Element::setAudible(bool_t p_audible)
{
    // Audibility, client page and overlay are stored without any signal.
    m_audible = p_audible;
}

bool_t Element::hasCollision()
{
    return m_collision;
}

void Element::setCollision(bool_t p_collision)
{
    raiseWalkChangeSignals();
    m_collision = p_collision;
}

bool_t Element::isClientPage()
{
    return m_clientPage;
}

void Element::setClientPage(bool_t p_clientPage)
{
    m_clientPage = p_clientPage;
}

bool_t Element::isHidden(bool_t p_raw)
{
    // Applied hiding is already reported by isVisible, so the flag itself reads as 0 here: a
    // hidden element then answers 0 to both isHidden(0) and isVisible(0). Pass p_raw to read the
    // stored flag.
    if (!p_raw && !m_unfoldedAspect && m_effectiveHiddenApplied) {
        return 0;
    }
    return m_hidden;
}

void Element::setHidden(bool_t p_hidden)
{
    raiseWalkChangeSignals();
    m_hidden = p_hidden;
}

bool_t Element::isOverlayed()
{
    return m_overlayed;
}

void Element::setOverlayed(bool_t p_overlayed)
{
    m_overlayed = p_overlayed;
}

bool_t Element::getHLoop()
{
    return m_hLoop;
}

void Element::setHLoop(bool_t p_loop)
{
    raiseWalkChangeSignals();
    m_hLoop = p_loop;
}

bool_t Element::getVLoop()
{
    return m_vLoop;
}

void Element::setVLoop(bool_t p_loop)
{
    raiseWalkChangeSignals();
    m_vLoop = p_loop;
}

// One attribute family p_kind (Graphics, Physics, Audio) held in p_member:
// a plain element accepts no attribute of its own, so the single-slot
// operations answer null or do nothing; the collection is handed out and
// released.
#define VEK_DEFINE_ELEMENT_ATTRIBUTE_FAMILY(p_kind, p_member)   \
    I##p_kind##Attribute* Element::get##p_kind##Attribute(uint32_t) \
    {                                                           \
        return nullptr;                                         \
    }                                                           \
    IArrayOfObjects* Element::get##p_kind##Attributes()         \
    {                                                           \
        raiseChangeSignals();                                   \
        return p_member;                                        \
    }                                                           \
    void Element::set##p_kind##Attribute(uint32_t, I##p_kind##Attribute*) \
    {                                                           \
    }                                                           \
    void Element::clear##p_kind##Attributes()                   \
    {                                                           \
        raiseChangeSignals();                                   \
        vek_releaseElementMember(p_member);                     \
    }

// The getter raises the change signals because the caller may alter the collection without the
// element noticing. It takes no reference for the caller and returns null when there is no
// collection.
VEK_DEFINE_ELEMENT_ATTRIBUTE_FAMILY(Graphics, m_graphicsAttributes)
VEK_DEFINE_ELEMENT_ATTRIBUTE_FAMILY(Physics, m_physicsAttributes)
VEK_DEFINE_ELEMENT_ATTRIBUTE_FAMILY(Audio, m_audioAttributes)

#undef VEK_DEFINE_ELEMENT_ATTRIBUTE_FAMILY

void Element::addChangeSignal(ObjectChangeSignal* p_signal)
{
    // The two registries are independent: a signal added here is not raised by
    // raiseWalkChangeSignals.
    m_changeSignals.add(p_signal);
}

void Element::removeChangeSignal(ObjectChangeSignal* p_signal)
{
    m_changeSignals.remove(p_signal);
}

void Element::addWalkChangeSignal(ObjectChangeSignal* p_signal)
{
    m_walkChangeSignals.add(p_signal);
}

void Element::removeWalkChangeSignal(ObjectChangeSignal* p_signal)
{
    m_walkChangeSignals.remove(p_signal);
}

// From m_enabled to m_vLoop, one byte each.
size_t Element::getHandedOutWalkState(HandedOutWalkState* p_states, size_t p_capacity)
{
    // The pointer difference below counts bool_t objects; it equals a byte count only while bool_t
    // is one byte.
    static_assert(sizeof(bool_t) == 1);
    size_t count = 0;
    // Nine flags lie from m_enabled to m_vLoop, so the difference is 8 and the size 9. This
    // depends on their declaration order: a flag moved out of that run is no longer reported.
    if (m_flagsHandedOut && count < p_capacity) {
        p_states[count++] = HandedOutWalkState{&m_enabled, static_cast<size_t>(&m_vLoop - &m_enabled) + 1, true};
    }
    // Only the bytes of the pointer are reported, not the layers behind it. An entry that finds no
    // room is left out, and the returned count shows how many were written.
    if (m_drawOrderHandedOut && count < p_capacity) {
        p_states[count++] = HandedOutWalkState{&m_drawOrder, sizeof(m_drawOrder)};
    }
    return count;
}

bool_t Element::isLayoutChanged()
{
    return m_layoutChanged;
}

void Element::setLayoutChanged(bool_t p_changed)
{
    m_layoutChanged = p_changed;
}

bool_t Element::fetchLayoutChanged()
{
    // Reading also resets: after one setLayoutChanged(1), the first call answers 1 and the next
    // answers 0.
    const bool_t changed = m_layoutChanged;
    m_layoutChanged = 0;
    return changed;
}

const String& Element::getGraphicsFeedbackPath() const
{
    return m_graphicsFeedbackPath;
}

void Element::setGraphicsFeedbackPath(const String& p_path)
{
    m_graphicsFeedbackPath = p_path;
}

uint32_t Element::getGraphicsFeedbackParentCount()
{
    return m_graphicsFeedbackParentCount;
}

void Element::setGraphicsFeedbackParentCount(uint32_t p_count)
{
    m_graphicsFeedbackParentCount = p_count;
}

uint32_t Element::getParentToResize()
{
    return m_parentToResize;
}

void Element::setParentToResize(uint32_t p_levels)
{
    m_parentToResize = p_levels;
}

uint32_t Element::getSignalEventToParent()
{
    return m_signalEventToParent;
}

void Element::setSignalEventToParent(uint32_t p_levels)
{
    m_signalEventToParent = p_levels;
}

bool_t Element::isRelevantForContentRect()
{
    return m_relevantForContentRect;
}

void Element::setRelevantForContentRect(bool_t p_relevant)
{
    // The layout reads it.
    raiseWalkChangeSignals();
    m_relevantForContentRect = p_relevant;
}

IObject* Element::getUserObject(bool_t p_addRef)
{
    // Without an attached object p_addRef has no effect and the caller gets null, with nothing to
    // release.
    if (p_addRef && m_userObject != nullptr) {
        m_userObject->addRef();
    }
    return m_userObject;
}

// The new object's reference is taken before the old one goes, so setting
// the attached object again keeps it alive.
void Element::setUserObject(IObject* p_object)
{
    // Null detaches: no reference is taken, the old object is released and the member becomes
    // null.
    if (p_object != nullptr) {
        p_object->addRef();
    }
    if (m_userObject != nullptr) {
        m_userObject->release();
    }
    m_userObject = p_object;
}

IResourcesPack* Element::getEmbeddedResourcesPack()
{
    // Never creates a pack: null tells the caller that none has been made, and no reference is
    // added.
    return m_embeddedResourcesPack;
}

IResourcesPack* Element::getMutableEmbeddedResourcesPack(bool_t p_addRef)
{
    // Writers get a pack made on first need, which the element then keeps as its own.
    if (m_embeddedResourcesPack == nullptr) {
        m_embeddedResourcesPack = vek_createObject<IResourcesPack>();
        VEK_ASSERT(m_embeddedResourcesPack != NULL);
    }
    if (p_addRef) {
        m_embeddedResourcesPack->addRef();
    }
    return m_embeddedResourcesPack;
}

void Element::clearEmbeddedResourcesPack()
{
    // Gives up only the element's reference, so a caller that took its own keeps the pack. The
    // next mutable request makes a new one.
    vek_releaseElementMember(m_embeddedResourcesPack);
}

}  // namespace vek
