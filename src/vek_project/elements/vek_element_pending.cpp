// Scaffolding while the element is built in parallel: each section moves to
// its own file and leaves this one.
#include "vek_project/elements/vek_element.h"

namespace vek {

// ---- lookup, member paths, shortcuts
VariableReference* Element::getVariableReference(const String& p_name)
{
    return WTreeNodeListOfObjects::getVariableReference(p_name);
}

VariableReference* Element::getVariableReferenceByPath(const String& p_path)
{
    return WTreeNodeListOfObjects::getVariableReferenceByPath(p_path);
}

bool_t Element::setVariableValue(const String& p_name, VariableValue* p_value)
{
    return WTreeNodeListOfObjects::setVariableValue(p_name, p_value);
}

bool_t Element::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    return WTreeNodeListOfObjects::setVariableValueByPath(p_path, p_value);
}

VariableReference* Element::getVariableReferenceByVariablePath(const VariablePath&, uint32_t)
{
    return nullptr;
}

bool_t Element::setVariableValueByVariablePath(const VariablePath&, uint32_t, VariableValue*)
{
    return 0;
}

IElement* Element::findByNameAndIndex(const String&, uint32_t, bool_t) const
{
    return nullptr;
}

IListOfObjects* Element::findElementsByNameAndIndexRange(const String&, uint32_t, uint32_t, bool_t,
                                                         IListOfObjects* p_list) const
{
    return p_list;
}

IElement* Element::findShortcutArrivalAncestor(const String&)
{
    return nullptr;
}

IElement* Element::findByShortcut() const
{
    return nullptr;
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
    m_shortcutDepartureTargetParentKeyword = p_parentKeyword;
    m_shortcutDepartureTargetName = p_targetName;
    m_shortcutDepartureTargetIndex = p_targetIndex;
}

const String& Element::getShortcutArrivalKeyword()
{
    return m_shortcutArrivalKeyword;
}

void Element::setShortcutArrivalKeyword(const String& p_keyword)
{
    m_shortcutArrivalKeyword = p_keyword;
}

bool_t Element::isUnfoldedAspect()
{
    return m_unfoldedAspect;
}

void Element::setAsUnfoldedAspect(bool_t p_unfolded)
{
    m_unfoldedAspect = p_unfolded;
}

bool_t Element::isTemplateSource()
{
    return m_templateSource;
}

void Element::setAsTemplateSource(bool_t p_source)
{
    m_templateSource = p_source;
}

// ---- draw order
bool_t Element::pushFront(ITreeNodeListOfObjects* p_child)
{
    return WTreeNodeListOfObjects::pushFront(p_child);
}

bool_t Element::pushBack(ITreeNodeListOfObjects* p_child)
{
    return WTreeNodeListOfObjects::pushBack(p_child);
}

bool_t Element::remove(ITreeNodeListOfObjects* p_child)
{
    return WTreeNodeListOfObjects::remove(p_child);
}

void Element::clearNodes()
{
    WTreeNodeListOfObjects::clearNodes();
}

void Element::releaseSurroundingReferences()
{
    if (m_shortcutCache != nullptr) {
        m_shortcutCache->release();
        m_shortcutCache = nullptr;
    }
}

int32_t Element::getDrawOrderRank()
{
    return m_drawOrderRank;
}

void Element::setDrawOrderRank(int32_t p_rank)
{
    m_drawOrderRank = p_rank;
}

void Element::setDrawOrderFront(int32_t)
{
}

void Element::setDrawOrderBack(int32_t)
{
}

void Element::moveDrawOrderForward()
{
}

void Element::moveDrawOrderBackward()
{
}

void Element::setChildDrawOrderFront(int32_t, const GUID_t&, IElement*)
{
}

void Element::setChildDrawOrderBack(int32_t, const GUID_t&, IElement*)
{
}

void Element::moveChildDrawOrderForward(const GUID_t&, IElement*)
{
}

void Element::moveChildDrawOrderBackward(const GUID_t&, IElement*)
{
}

const IArrayOfObjects* Element::getUnfoldedDrawOrder() const
{
    return nullptr;
}

ISortedMapOfObjects<int>* Element::getDrawOrder()
{
    return m_drawOrder;
}

ISortedMapOfObjects<int>* Element::getMutableDrawOrder(bool_t)
{
    return m_drawOrder;
}

void Element::clearDrawOrder()
{
}

}  // namespace vek
