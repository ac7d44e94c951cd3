// The element's deep copy, its clone, and the walks over the GUIDs it and
// its parts carry.
#include "vek_project/elements/vek_element.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/resources/vek_i_resources_pack.h"

namespace vek {

namespace {

// Whether p_ancestor stands above p_node, following the parent links.
bool_t vek_isElementAncestorOf(const Element* p_ancestor, const Element* p_node)
{
    ITreeNodeListOfObjects* parent = const_cast<Element*>(p_node)->getParent(1);
    while (parent != nullptr) {
        const bool_t found = vek_classObjectOf<Element>(parent) == p_ancestor ? 1 : 0;
        ITreeNodeListOfObjects* next = found ? nullptr : parent->getParent(1);
        parent->release();
        if (found) {
            return 1;
        }
        parent = next;
    }
    return 0;
}

// A clone of p_source (null for none), as the member's interface.
template <typename T>
T* vek_cloneElementMember(T* p_source)
{
    if (p_source == nullptr) {
        return nullptr;
    }
    IObject* clone = p_source->clone();
    T* copy = dynamic_cast<T*>(clone);
    VEK_ASSERT(copy != NULL);
    return copy;
}

}  // namespace

IObject* Element::cloneWhenRelative(const Element* p_source) const
{
    if (p_source == nullptr || p_source == this) {
        return nullptr;
    }
    if (!vek_isElementAncestorOf(p_source, this) && !vek_isElementAncestorOf(this, p_source)) {
        return nullptr;
    }
    return const_cast<Element*>(p_source)->clone();
}

void Element::copyFromSameClass(const IObject* p_src)
VEK_ELEMENT_COPY_FROM_SAME_CLASS_BODY(Element)

IObject* Element::clone()
{
    Element* element = new Element();
    element->copyFromSameClass(this);
    return element;
}

// Not copied: the attached object, the minimized chain, the unfolded-aspect
// and template-source flags, the layout-changed flag, the effective flags,
// the shortcut cache and the flattened draw order.
void Element::copy_Backwards(const Element* p_src)
{
    VEK_ASSERT(p_src != NULL);
    raiseChangeSignals();
    raiseWalkChangeSignals();
    WTreeNodeListOfObjects::copy_Backwards(p_src, 1);
    m_name = p_src->m_name;
    m_index = p_src->m_index;
    m_enabled = p_src->m_enabled;
    m_visible = p_src->m_visible;
    m_audible = p_src->m_audible;
    m_collision = p_src->m_collision;
    m_clientPage = p_src->m_clientPage;
    m_hidden = p_src->m_hidden;
    m_overlayed = p_src->m_overlayed;
    m_hLoop = p_src->m_hLoop;
    m_vLoop = p_src->m_vLoop;
    m_shortcutArrivalKeyword = p_src->m_shortcutArrivalKeyword;
    m_shortcutDepartureTargetParentKeyword = p_src->m_shortcutDepartureTargetParentKeyword;
    m_shortcutDepartureTargetName = p_src->m_shortcutDepartureTargetName;
    m_shortcutDepartureTargetIndex = p_src->m_shortcutDepartureTargetIndex;
    m_parentToResize = p_src->m_parentToResize;
    m_signalEventToParent = p_src->m_signalEventToParent;
    m_relevantForContentRect = p_src->m_relevantForContentRect;
    m_graphicsAttributes = vek_cloneElementMember(p_src->m_graphicsAttributes);
    m_physicsAttributes = vek_cloneElementMember(p_src->m_physicsAttributes);
    m_audioAttributes = vek_cloneElementMember(p_src->m_audioAttributes);
    m_graphicsFeedbackPath = p_src->m_graphicsFeedbackPath;
    m_graphicsFeedbackParentCount = p_src->m_graphicsFeedbackParentCount;
    m_drawOrderRank = p_src->m_drawOrderRank;
    copyDrawOrderFrom(p_src, __PRETTY_FUNCTION__);
    m_hiddenApplied = p_src->m_hiddenApplied;
    m_embeddedResourcesPack = vek_cloneElementMember(p_src->m_embeddedResourcesPack);
}

void Element::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    WTreeNodeListOfObjects::collectResourceGUIDReferences(p_recursive, p_references);
    for (IArrayOfObjects* attributes : {m_graphicsAttributes, m_physicsAttributes, m_audioAttributes}) {
        if (attributes != nullptr) {
            attributes->collectResourceGUIDReferences(p_recursive, p_references);
        }
    }
    if (p_recursive && m_embeddedResourcesPack != nullptr) {
        m_embeddedResourcesPack->collectResourceGUIDReferences(1, p_references);
    }
}

// The attribute collections take no part.
void Element::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    WTreeNodeListOfObjects::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (p_recursive && m_embeddedResourcesPack != nullptr) {
        m_embeddedResourcesPack->collectGUIDsWhereAvailable(1, p_guids);
    }
}

// Without p_recursive the children keep their GUIDs and the draw order stays
// as it is; with it, the order is keyed again by the children's new GUIDs.
void Element::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    WTreeNodeListOfObjects::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    for (IArrayOfObjects* attributes : {m_graphicsAttributes, m_physicsAttributes, m_audioAttributes}) {
        if (attributes != nullptr) {
            attributes->replaceGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
    if (!p_recursive) {
        return;
    }
    if (m_embeddedResourcesPack != nullptr) {
        m_embeddedResourcesPack->replaceGUIDsWhereAvailable(1, p_guids);
    }
    replaceDrawOrderGUIDs(p_guids, __PRETTY_FUNCTION__);
}

}  // namespace vek
