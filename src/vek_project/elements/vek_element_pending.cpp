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

}  // namespace vek
