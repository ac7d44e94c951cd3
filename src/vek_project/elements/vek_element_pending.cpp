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

}  // namespace vek
