// Finding children by name and index, the shortcut between an element and a
// child of a tagged ancestor, and the flags set over a whole subtree. Every
// walk goes through the outermost object and each child's own operation.
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/object/vek_object_casts.h"
#include "vek_project/elements/vek_element.h"
#include "vek_project/elements/vek_element_search_budget.h"

namespace vek {

namespace {

// Passed as an index or bound, this value switches that test off, so an element whose index really
// is 0xFFFFFFFE cannot be asked for exactly.
constexpr uint32_t kLookupAnyIndex = 0xFFFFFFFE;

// Whether p_candidate is p_element or one of its ancestors up to, but not
// including, p_stop.
bool_t vek_lookupIsSelfOrAncestor(IElement* p_element, IObject* p_candidate, IObject* p_stop)
{
    // The element itself counts as a match, and no parent has to be fetched for that.
    if (static_cast<IObject*>(p_element) == p_candidate) {
        return 1;
    }
    // getParent(1) hands back a reference here, so every way out of the walk has to release the
    // node it holds.
    ITreeNodeListOfObjects* node = p_element->getParent(1);
    while (node != nullptr && static_cast<IObject*>(node) != p_stop) {
        if (static_cast<IObject*>(node) == p_candidate) {
            node->release();
            return 1;
        }
        // The next parent is fetched before the node is released, because that release may drop
        // the last reference to it.
        ITreeNodeListOfObjects* parent = node->getParent(1);
        node->release();
        node = parent;
    }
    // When the walk ends at p_stop rather than at the root, the reference to p_stop is still held.
    if (node != nullptr) {
        node->release();
    }
    return 0;
}

}  // namespace

// Returns the object the rest of the program sees: the wrapper around this element if there is one
// and it is an IElement, otherwise the element itself. Callers use the result without releasing
// it.
IElement* Element::getOutermostElement() const
{
    // No cast when no wrapper holds the element.
    IObject* outer = getTopLevelInterface();
    if (outer == static_cast<const IObject*>(this)) {
        return const_cast<Element*>(this);
    }
    IElement* outermost = dynamic_cast<IElement*>(outer);
    return outermost != nullptr ? outermost : const_cast<Element*>(this);
}

// Gives the IElement of a node, or null for a null node or one of another class. The walks below
// rely on that null to skip such children. The result is borrowed from the node.
IElement* Element::getElementOfNode(IObject* p_node)
{
    if (p_node == nullptr || !p_node->findClassGUID(IElement::getClassGUIDStatic())) {
        return nullptr;
    }
    // The searches below meet the same few classes over and over.
    thread_local ObjectCasts<IElement> s_elementCasts;
    return s_elementCasts.cast(p_node);
}

// Searches depth first and returns the first match, without adding a reference. A child's whole
// subtree comes before its next sibling: with children A and X, where A also holds an X, a
// recursive search for X returns the one inside A.
IElement* Element::findByNameAndIndex(const String& p_name, uint32_t p_index, bool_t p_recursive) const
{
    IListOfObjects* nodes = getOutermostElement()->getNodes();
    if (nodes == nullptr) {
        return nullptr;
    }
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        IElement* child = getElementOfNode(*it);
        if (child == nullptr) {
            continue;
        }
        if (child->getName() == p_name && (p_index == kLookupAnyIndex || child->getIndex() == p_index)) {
            return child;
        }
        if (p_recursive) {
            IElement* found = child->findByNameAndIndex(p_name, p_index, 1);
            if (found != nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

// Appends matches to p_list, each element before its own descendants. With a null p_list it makes
// a list that the caller must release. An element without a node list gives back p_list unchanged,
// so the result can be null, while a search that merely matches nothing gives an empty list.
IListOfObjects* Element::findElementsByNameAndIndexRange(const String& p_pattern, uint32_t p_minIndex,
                                                         uint32_t p_maxIndex, bool_t p_recursive,
                                                         IListOfObjects* p_list) const
{
    // The searches below this one share its budget of unfolded aspects.
    ElementSearchScope searchScope;
    IListOfObjects* nodes = getOutermostElement()->getNodes();
    if (nodes == nullptr) {
        return p_list;
    }
    IListOfObjects* tempList = p_list;
    if (tempList == nullptr) {
        tempList = vek_createObject<IListOfObjects>();
        VEK_ASSERT(tempList != NULL);
    }
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        IElement* child = getElementOfNode(*it);
        if (child == nullptr) {
            continue;
        }
        const uint32_t index = child->getIndex();
        // Both bounds are inclusive and each can be left open on its own: bounds 2 and 4 accept 2,
        // 3 and 4, and a minimum of 2 with an open maximum accepts everything from 2 up.
        if (child->getName().matchWildcard(p_pattern) && (p_minIndex == kLookupAnyIndex || index >= p_minIndex) &&
            (p_maxIndex == kLookupAnyIndex || index <= p_maxIndex)) {
            tempList->pushBack(child);
        }
        // A client page can itself be selected, but what lies below it is not searched.
        if (p_recursive && !child->isClientPage()) {
            child->findElementsByNameAndIndexRange(p_pattern, p_minIndex, p_maxIndex, 1, tempList);
        }
    }
    return tempList;
}

const String& Element::getShortcutDepartureTargetParentKeyword() const
{
    return m_shortcutDepartureTargetParentKeyword;
}

const String& Element::getShortcutDepartureTargetName() const
{
    return m_shortcutDepartureTargetName;
}

uint32_t Element::getShortcutDepartureTargetIndex() const
{
    return m_shortcutDepartureTargetIndex;
}

void Element::setShortcutDeparture(const String& p_parentKeyword, const String& p_targetName, uint32_t p_targetIndex)
{
    // Called before the three fields are written.
    raiseWalkChangeSignals();
    m_shortcutDepartureTargetParentKeyword = p_parentKeyword;
    m_shortcutDepartureTargetName = p_targetName;
    m_shortcutDepartureTargetIndex = p_targetIndex;
}

// An empty keyword becomes the outermost object's class name, without the
// value type in braces that class-template instances carry.
const String& Element::getShortcutArrivalKeyword()
{
    // The derived keyword is stored in the member, so it is worked out once and is later written
    // out like one that was set. A class name such as Foo{Bar} gives Foo. Setting an empty keyword
    // makes the next call derive it again.
    if (m_shortcutArrivalKeyword.isEmpty()) {
        const String& className = getOutermostElement()->getClassName();
        String baseName;
        if (className.splitAtCharacter('{', &baseName, nullptr, 0, 0)) {
            m_shortcutArrivalKeyword = baseName;
        } else {
            m_shortcutArrivalKeyword = className;
        }
    }
    return m_shortcutArrivalKeyword;
}

void Element::setShortcutArrivalKeyword(const String& p_keyword)
{
    raiseWalkChangeSignals();
    m_shortcutArrivalKeyword = p_keyword;
}

// Climbs from the parent, not from the element itself, and returns the nearest ancestor whose
// arrival keyword matches. A non-null result carries a reference that the caller must release. A
// parent that is not an element ends the climb.
IElement* Element::findShortcutArrivalAncestor(const String& p_keyword)
{
    ITreeNodeListOfObjects* parentNode = getOutermostElement()->getParent(1);
    if (parentNode == nullptr) {
        return nullptr;
    }
    IElement* parent = getElementOfNode(parentNode);
    if (parent == nullptr) {
        parentNode->release();
        return nullptr;
    }
    if (parent->getShortcutArrivalKeyword() == p_keyword) {
        // The reference taken by getParent passes to the caller here, so parentNode is not
        // released on this path.
        return parent;
    }
    IElement* found = parent->findShortcutArrivalAncestor(p_keyword);
    // The found ancestor has a reference of its own, so the one on this parent can go.
    parentNode->release();
    return found;
}

// The target is cached with a reference unless it is the element itself or
// one of its ancestors: such a reference would keep the tree alive.
IElement* Element::findByShortcut() const
{
    // A shortcut needs both a keyword and a target name. The index is compared exactly further
    // down, with no value that stands for any index.
    if (m_shortcutDepartureTargetParentKeyword.isEmpty() || m_shortcutDepartureTargetName.isEmpty()) {
        return nullptr;
    }
    Element* self = const_cast<Element*>(this);
    if (m_shortcutCache != nullptr) {
        // The cached target may have been renamed or renumbered since it was stored, so it is
        // checked against the departure fields before use and dropped on a mismatch.
        if (m_shortcutCache->getName() == m_shortcutDepartureTargetName &&
            m_shortcutCache->getIndex() == m_shortcutDepartureTargetIndex) {
            return m_shortcutCache;
        }
        self->m_shortcutCache->release();
        self->m_shortcutCache = nullptr;
    }
    IElement* outermost = getOutermostElement();
    IElement* ancestor = outermost->findShortcutArrivalAncestor(m_shortcutDepartureTargetParentKeyword);
    if (ancestor == nullptr) {
        return nullptr;
    }
    IElement* found = nullptr;
    // Only direct children of the ancestor are candidates; deeper descendants are not looked at.
    IListOfObjects* nodes = ancestor->getNodes();
    if (nodes != nullptr) {
        for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
            IElement* child = getElementOfNode(*it);
            if (child != nullptr && child->getName() == m_shortcutDepartureTargetName &&
                child->getIndex() == m_shortcutDepartureTargetIndex) {
                found = child;
                break;
            }
        }
    }
    // The target is a direct child of the ancestor, so the upward check can stop there. If this
    // element sits in panel P and its target is P, P holds this element through its nodes, and a
    // cached reference back to P would close a cycle.
    if (found != nullptr && !vek_lookupIsSelfOrAncestor(outermost, found, ancestor)) {
        found->addRef();
        self->m_shortcutCache = found;
    }
    // Released only now because the child loop and the check above still use the ancestor. The
    // target is returned without a reference for the caller, cached or not.
    ancestor->release();
    return found;
}

// Drops the cached reference of this element, then those of the elements below it.
void Element::releaseShortcutCaches()
{
    if (m_shortcutCache != nullptr) {
        m_shortcutCache->release();
        m_shortcutCache = nullptr;
    }
    IListOfObjects* nodes = getOutermostElement()->getNodes();
    if (nodes == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        IElement* child = getElementOfNode(*it);
        if (child == nullptr) {
            continue;
        }
        // The recursion needs the Element itself. A child that is a wrapper does not cast to it,
        // so its inner Element is taken from the reserved data; a child that offers neither is
        // skipped with its subtree.
        Element* element = dynamic_cast<Element*>(child);
        if (element == nullptr && child->getElementReserved() != nullptr) {
            element = child->getElementReserved()->m_object;
        }
        if (element != nullptr) {
            element->releaseShortcutCaches();
        }
    }
}

bool_t Element::isUnfoldedAspect()
{
    return m_unfoldedAspect;
}

// Sets the flag here and passes it to each child through the child's own operation, which carries
// it further down. Only children present at the time of the call are reached.
void Element::setAsUnfoldedAspect(bool_t p_unfolded)
{
    raiseWalkChangeSignals();
    m_unfoldedAspect = p_unfolded;
    IListOfObjects* nodes = getOutermostElement()->getNodes();
    if (nodes == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        IElement* child = getElementOfNode(*it);
        if (child != nullptr) {
            child->setAsUnfoldedAspect(p_unfolded);
        }
    }
}

bool_t Element::isTemplateSource()
{
    return m_templateSource;
}

// Marks the element and, through each child's own operation, the subtree as it stands at the time
// of the call.
void Element::setAsTemplateSource(bool_t p_source)
{
    m_templateSource = p_source;
    IListOfObjects* nodes = getOutermostElement()->getNodes();
    if (nodes == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        IElement* child = getElementOfNode(*it);
        if (child != nullptr) {
            child->setAsTemplateSource(p_source);
        }
    }
}

}  // namespace vek
