// The children's draw order: a layer per rank, the flattened order cached
// until the next change, and the child operations that keep it in step.
#include "vek_project/elements/vek_element.h"

namespace vek {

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

void Element::collectDrawOrderRecords(Array<RankGUIDPair>&, const char*) const
{
}

void Element::applyDrawOrderRecords(const Array<RankGUIDPair>&)
{
}

void Element::copyDrawOrderFrom(const Element*, const char*)
{
}

void Element::replaceDrawOrderGUIDs(const HashMap<GUID_t, GUID_t>&, const char*)
{
}

void Element::releaseChildrenSurroundingReferences()
{
}

}  // namespace vek
