#include "vek_core/io/vek_text_output.h"

namespace vek {

namespace {

// In front of every block: its usable size. 16 bytes keep the blocks
// 16-byte aligned.
struct NodeHeader {
    size_t m_size;
    size_t m_unused;
};

// A list node of a String and two links fits; larger requests get blocks
// of their own size that are never kept.
const size_t kNodeBlock = 192;
const size_t kKeptPerThread = 64;

struct FreeNode {
    FreeNode* m_next;
};

// The thread's spare blocks; freed when the thread ends.
class NodeCache {
public:
    ~NodeCache()
    {
        while (m_first != nullptr) {
            FreeNode* next = m_first->m_next;
            vek_freeMemory(reinterpret_cast<NodeHeader*>(m_first) - 1);
            m_first = next;
        }
        m_count = 0;
    }

    void* take()
    {
        if (m_first == nullptr) {
            return nullptr;
        }
        FreeNode* node = m_first;
        m_first = node->m_next;
        --m_count;
        return node;
    }

    bool keep(void* p_block)
    {
        if (m_count >= kKeptPerThread) {
            return false;
        }
        FreeNode* node = static_cast<FreeNode*>(p_block);
        node->m_next = m_first;
        m_first = node;
        ++m_count;
        return true;
    }

private:
    FreeNode* m_first = nullptr;
    size_t m_count = 0;
};

thread_local NodeCache t_nodeCache;

void* allocateNode(size_t p_size)
{
    if (p_size <= kNodeBlock) {
        void* kept = t_nodeCache.take();
        if (kept != nullptr) {
            return kept;
        }
        p_size = kNodeBlock;
    }
    NodeHeader* header = static_cast<NodeHeader*>(vek_allocateMemoryOrAbort(sizeof(NodeHeader) + p_size));
    header->m_size = p_size;
    return header + 1;
}

void freeNode(void* p_block)
{
    if (p_block == nullptr) {
        return;
    }
    NodeHeader* header = static_cast<NodeHeader*>(p_block) - 1;
    if (header->m_size == kNodeBlock && t_nodeCache.keep(p_block)) {
        return;
    }
    vek_freeMemory(header);
}

void* reallocateNode(void* p_block, size_t p_size)
{
    if (p_block == nullptr) {
        return allocateNode(p_size);
    }
    size_t size = (static_cast<NodeHeader*>(p_block) - 1)->m_size;
    if (p_size <= size) {
        return p_block;
    }
    void* block = allocateNode(p_size);
    std::memcpy(block, p_block, size);
    freeNode(p_block);
    return block;
}

}  // namespace

Allocator* vek_getTextWriterNodeAllocator()
{
    static Allocator allocator = {&allocateNode, &reallocateNode, &freeNode};
    return &allocator;
}

}  // namespace vek
