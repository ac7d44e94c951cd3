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
