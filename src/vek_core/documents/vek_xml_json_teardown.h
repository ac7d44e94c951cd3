// Tearing an XML or JSON document tree down through one queue.
#ifndef VEK_CORE_DOCUMENTS_VEK_XML_JSON_TEARDOWN_H
#define VEK_CORE_DOCUMENTS_VEK_XML_JSON_TEARDOWN_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"

namespace vek {

inline void vek_prefetchLines(const void* p_address, size_t p_count)
{
    const char* address = static_cast<const char*>(p_address);
    for (size_t i = 0; i < p_count; ++i) {
        __builtin_prefetch(address + 64 * i);
    }
}

// Releases the references p_queue holds, one per entry, in queue order. A
// node that only the queue holds and that is an Element itself is taken
// apart here instead of by its own release: its children join the queue
// (Element::handOverNodes) and it is deleted with nothing left to release.
// The nodes to come are fetched meanwhile: a large tree is cold when it
// goes, and one node at a time would wait for memory at every step.
//
// Element provides: Node, its node type; static Element* soleElement(Node*),
// the node as an Element when nothing but its holder keeps it (null
// otherwise, null for null); void handOverNodes(Array<Node*>&); void
// prefetchParts() const, fetching what handOverNodes and the destructor read
// beyond the element's own block; kElementLines, the cache lines from the
// block header on that the element and the blocks cut just after it (its
// attributes) take; kReleaseInDocumentOrder, whether the elements go in
// document order (a stack; for trees whose children are handed over in that
// order) or level by level (a queue).
template <typename Element>
void vek_releaseDocumentQueue(Array<typename Element::Node*>& p_queue)
{
    typedef typename Element::Node Node;
    const size_t fetchElement = 16;
    const size_t fetchParts = 8;
    const size_t blockHeader = 16;
    if constexpr (Element::kReleaseInDocumentOrder) {
        // Taken from the back, each element's children reversed in their
        // place: the tree goes in document order, the order in which the
        // parse cut it from memory, so that the reads run mostly forwards.
        p_queue.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
        while (p_queue.getSize() != 0) {
            Node** data = p_queue.getData();
            const size_t size = p_queue.getSize();
            if (size > fetchElement && data[size - 1 - fetchElement] != nullptr) {
                vek_prefetchLines(reinterpret_cast<const char*>(data[size - 1 - fetchElement]) - blockHeader,
                                  Element::kElementLines);
            }
            if (size > fetchParts) {
                const Element* next = Element::soleElement(data[size - 1 - fetchParts]);
                if (next != nullptr) {
                    next->prefetchParts();
                }
            }
            Node* node = data[size - 1];
            p_queue.resize(size - 1);
            Element* element = Element::soleElement(node);
            if (element != nullptr) {
                element->handOverNodes(p_queue);
                Node** first = p_queue.getData() + size - 1;
                Node** last = p_queue.getData() + p_queue.getSize();
                while (first + 1 < last) {
                    Node* swapped = *first;
                    *first++ = *--last;
                    *last = swapped;
                }
                delete element;
            } else {
                node->release();
            }
        }
        return;
    }
    for (size_t i = 0; i < p_queue.getSize(); ++i) {
        Node** data = p_queue.getData();
        const size_t size = p_queue.getSize();
        if (i + fetchElement < size && data[i + fetchElement] != nullptr) {
            vek_prefetchLines(reinterpret_cast<const char*>(data[i + fetchElement]) - blockHeader, Element::kElementLines);
        }
        if (i + fetchParts < size) {
            const Element* next = Element::soleElement(data[i + fetchParts]);
            if (next != nullptr) {
                next->prefetchParts();
            }
        }
        Node* node = data[i];
        Element* element = Element::soleElement(node);
        if (element != nullptr) {
            element->handOverNodes(p_queue);
            delete element;
        } else {
            node->release();
        }
    }
}

}  // namespace vek

#endif
