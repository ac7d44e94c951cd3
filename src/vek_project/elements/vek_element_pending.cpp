// Scaffolding while the element is built in parallel: each section moves to
// its own file and leaves this one.
#include "vek_project/elements/vek_element.h"

namespace vek {

// ---- copy and GUID walks
void Element::copyFromSameClass(const IObject* p_src)
{
    const Element* source = vek_classObjectOf<Element>(p_src);
    VEK_ASSERT(source != NULL);
    if (source == this) {
        return;
    }
    clear();
    copy_Backwards(source);
}

IObject* Element::clone()
{
    Element* element = new Element();
    element->copyFromSameClass(this);
    return element;
}

void Element::copy_Backwards(const Element* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WTreeNodeListOfObjects::copy_Backwards(p_src, 1);
    m_name = p_src->m_name;
    m_index = p_src->m_index;
}

VEK_DEFINE_OBJECT_BASE_GUID_WALKS(Element)

// ---- serialization
bool_t Element::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_Backwards(p_deserializer);
}

bool_t Element::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)
{
    return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers, 0);
}

bool_t Element::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    return WTreeNodeListOfObjects::readSerialized_Backwards(p_deserializer);
}

bool_t Element::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                          bool_t& p_hasObjectMembers, bool_t p_withoutNodes)
{
    return WTreeNodeListOfObjects::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers,
                                                             p_withoutNodes);
}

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
