// SortedMap::set against a plain recursive AVL insertion: the same tree shape,
// balances, values and node allocations, and nothing changed when a node is refused.
#include "vek_common/containers/vek_sorted_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace test_sorted_map_insert {

namespace {

using IntMap = vek::SortedMap<uint64_t, uint64_t>;

// The reference tree: recursive insertion, growth handed back up.
struct RefNode {
    uint64_t m_key;
    uint64_t m_value;
    RefNode* m_left;
    RefNode* m_right;
    // Height of the right subtree minus that of the left: -1, 0 or 1 between insertions, and 2 or
    // -2 only until rotate has run.
    int32_t m_balance;
};

// m_nodes owns the nodes, and the links between them are plain pointers. Each node has its own
// block, so its address holds while the vector grows, and assigning a fresh RefTree drops the
// whole tree.
struct RefTree {
    std::vector<std::unique_ptr<RefNode>> m_nodes;
    RefNode* m_root = nullptr;

    RefNode* copyOf(const IntMap::Node* p_node)
    {
        if (p_node == nullptr) {
            return nullptr;
        }
        m_nodes.push_back(std::make_unique<RefNode>(RefNode{p_node->m_key, p_node->m_value, nullptr, nullptr,
                                                            p_node->m_balance}));
        // Fetched before the recursion, which adds to m_nodes and so changes what back() gives.
        RefNode* node = m_nodes.back().get();
        node->m_left = copyOf(p_node->m_left);
        node->m_right = copyOf(p_node->m_right);
        return node;
    }

    // Takes the link to the node with balance 2 or -2, either m_root or a child field, and writes
    // the new top of the subtree into it, so the parent needs no update of its own. The sign gives
    // the higher side, and the balance of the child there picks a single or a double rotation.
    static void rotate(RefNode** p_link)
    {
        RefNode* n = *p_link;
        if (n->m_balance > 0) {
            RefNode* r = n->m_right;
            if (r->m_balance == -1) {
                RefNode* rl = r->m_left;
                // Read before it is set to 0, because it decides the other two balances. With b ==
                // 1 the left subtree of rl is the shorter one and goes under n, so n gets -1; with
                // b == -1 the shorter right one goes under r, which gets 1.
                const int32_t b = rl->m_balance;
                r->m_left = rl->m_right;
                rl->m_right = r;
                n->m_right = rl->m_left;
                rl->m_left = n;
                *p_link = rl;
                rl->m_balance = 0;
                n->m_balance = b == 1 ? -1 : 0;
                r->m_balance = b == -1 ? 1 : 0;
            } else {
                n->m_right = r->m_left;
                r->m_left = n;
                *p_link = r;
                const bool even = r->m_balance == 0;
                r->m_balance = even ? -1 : 0;
                n->m_balance = even ? 1 : 0;
            }
        } else {
            RefNode* l = n->m_left;
            // Mirror image of the case above. Keys 5, 2, 8, 1, 4, 3 arrive here with n = 5, l = 2,
            // lr = 4 and b = -1: 5 receives the empty right side of 4 and gets 1, while 2 takes 3
            // and gets 0.
            if (l->m_balance == 1) {
                RefNode* lr = l->m_right;
                const int32_t b = lr->m_balance;
                l->m_right = lr->m_left;
                lr->m_left = l;
                n->m_left = lr->m_right;
                lr->m_right = n;
                *p_link = lr;
                lr->m_balance = 0;
                l->m_balance = b == 1 ? -1 : 0;
                n->m_balance = b == -1 ? 1 : 0;
            } else {
                n->m_left = l->m_right;
                l->m_right = n;
                *p_link = l;
                const bool even = l->m_balance == 0;
                l->m_balance = even ? 1 : 0;
                n->m_balance = even ? -1 : 0;
            }
        }
    }

    // Returns whether the subtree under p_link has grown higher, which is what the calling level
    // needs to adjust its own balance.
    bool insert(RefNode** p_link, uint64_t p_key, uint64_t p_value)
    {
        RefNode* node = *p_link;
        if (node == nullptr) {
            m_nodes.push_back(std::make_unique<RefNode>(RefNode{p_key, p_value, nullptr, nullptr, 0}));
            *p_link = m_nodes.back().get();
            return true;
        }
        if (p_key == node->m_key) {
            node->m_value = p_value;
            // A replaced value adds no height, so no balance on the way up changes.
            return false;
        }
        const bool left = p_key < node->m_key;
        if (!insert(left ? &node->m_left : &node->m_right, p_key, p_value)) {
            return false;
        }
        node->m_balance += left ? -1 : 1;
        if (node->m_balance < -1 || node->m_balance > 1) {
            rotate(p_link);
        }
        // Balance 0 means that the shorter side was filled or that a rotation took the growth
        // back. With keys 1, 2, 3, node 1 reaches 2, the rotation puts 2 on top with balance 0,
        // and false leaves everything above untouched.
        return (*p_link)->m_balance != 0;
    }
};

const IntMap::Node* rootOf(IntMap& p_map)
{
    IntMap::iterator it = p_map.begin();
    return it.m_path.isEmpty() ? nullptr : it.m_path.front().m_node;
}

// "(left)key=value:balance(right)" of either tree.
template <typename N>
std::string shape(const N* p_node)
{
    if (p_node == nullptr) {
        return "-";
    }
    return "(" + shape(p_node->m_left) + ")" + std::to_string(p_node->m_key) + "=" +
           std::to_string(p_node->m_value) + ":" + std::to_string(p_node->m_balance) + "(" +
           shape(p_node->m_right) + ")";
}

bool sameTree(const IntMap::Node* p_node, const RefNode* p_reference)
{
    // Both trees must end at the same place; a node on one side only is a difference in shape.
    if (p_node == nullptr || p_reference == nullptr) {
        return p_node == nullptr && p_reference == nullptr;
    }
    return p_node->m_key == p_reference->m_key && p_node->m_value == p_reference->m_value &&
           p_node->m_balance == p_reference->m_balance && sameTree(p_node->m_left, p_reference->m_left) &&
           sameTree(p_node->m_right, p_reference->m_right);
}

// Refuses every block once s_budget is spent; counts the blocks given.
struct BudgetAllocator {
    // Counts allocations still allowed, not live blocks: free gives nothing back to it, and
    // reallocate does not draw on it.
    static int s_budget;
    static int s_given;
    static void* allocate(size_t p_size)
    {
        if (s_budget <= 0) {
            return nullptr;
        }
        --s_budget;
        ++s_given;
        return vek_allocateMemoryOrAbort(p_size);
    }
    static void* reallocate(void* p_block, size_t p_size) { return vek_reallocateMemoryOrAbort(p_block, p_size); }
    static void free(void* p_block) { vek_freeMemory(p_block); }
};
int BudgetAllocator::s_budget = 0;
int BudgetAllocator::s_given = 0;

struct Sequence {
    const char* m_name;
    std::vector<uint64_t> m_keys;
    std::vector<uint64_t> m_removedFirst;  // removed after the first half, to reach shapes removal leaves
};

std::vector<Sequence> sequences()
{
    std::vector<Sequence> result;
    std::vector<uint64_t> ascending, descending, zigzag, random, repeats, wide;
    for (uint64_t i = 0; i < 300; ++i) {
        ascending.push_back(i);
        descending.push_back(1000 - i);
        // Runs 0, 999, 2, 997 and so on, so new keys keep landing between the two ends.
        zigzag.push_back(i % 2 == 0 ? i : 1000 - i);
    }
    std::mt19937_64 rng(91);
    for (int i = 0; i < 600; ++i) {
        random.push_back(rng() % 5000);
        // Only 24 different keys in 600 draws, so nearly all of these calls replace a value.
        repeats.push_back(rng() % 24);
        wide.push_back(rng());
    }
    // Adds both ends of the key range; the second UINT64_MAX must replace and not add.
    wide.push_back(0);
    wide.push_back(UINT64_MAX);
    wide.push_back(UINT64_MAX);
    std::vector<uint64_t> removed;
    for (uint64_t i = 0; i < 5000; i += 3) {
        removed.push_back(i);
    }
    result.push_back({"ascending", ascending, {}});
    result.push_back({"descending", descending, {}});
    result.push_back({"zigzag", zigzag, {}});
    result.push_back({"random", random, {}});
    result.push_back({"duplicates", repeats, {}});
    result.push_back({"full key range", wide, {}});
    result.push_back({"random after removals", random, removed});
    result.push_back({"ascending after removals", ascending, removed});
    return result;
}

TEST(SortedMapInsert, MatchesRecursiveInsertionStepByStep)
{
    vek::Allocator allocator{BudgetAllocator::allocate, BudgetAllocator::reallocate, BudgetAllocator::free};
    for (const Sequence& sequence : sequences()) {
        SCOPED_TRACE(sequence.m_name);
        IntMap map;
        map.setAllocator(&allocator);
        // Far more than any sequence needs, so nothing is refused in this test.
        BudgetAllocator::s_budget = 1 << 20;
        BudgetAllocator::s_given = 0;
        RefTree reference;
        const size_t half = sequence.m_keys.size() / 2;
        for (size_t i = 0; i < sequence.m_keys.size(); ++i) {
            if (i == half && !sequence.m_removedFirst.empty()) {
                for (uint64_t key : sequence.m_removedFirst) {
                    map.remove(key);
                }
                // RefTree has no removal, so it is rebuilt from the map's present nodes and
                // balances. From here on the comparison covers insertions into a tree shaped by
                // removals.
                reference = RefTree();
                reference.m_root = reference.copyOf(rootOf(map));
            }
            const uint64_t key = sequence.m_keys[i];
            // Asked before the set, because afterwards the key is present either way.
            const bool added = map.contains(key) == 0;
            const int given = BudgetAllocator::s_given;
            // The value is the step number plus one, so a repeated key gets a new value and a
            // missed replacement shows.
            map.set(key, i + 1);
            reference.insert(&reference.m_root, key, i + 1);
            ASSERT_EQ(BudgetAllocator::s_given - given, added ? 1 : 0) << "step " << i;
            ASSERT_TRUE(sameTree(rootOf(map), reference.m_root))
                << "step " << i << "\n" << shape(rootOf(map)) << "\n" << shape(reference.m_root);
        }
    }
}

TEST(SortedMapInsert, RefusedNodeLeavesTheMapUnchanged)
{
    vek::Allocator allocator{BudgetAllocator::allocate, BudgetAllocator::reallocate, BudgetAllocator::free};
    IntMap map;
    map.setAllocator(&allocator);
    // Set after the map is built, so the refusal hits the node that the next call asks for.
    BudgetAllocator::s_budget = 0;
    map.set(5, 50);  // refused on the empty map
    EXPECT_EQ(map.getSize(), 0u);
    EXPECT_EQ(rootOf(map), nullptr);

    // Exactly one block per key, so the budget is spent when the loop ends.
    BudgetAllocator::s_budget = 7;
    for (uint64_t key : {4, 2, 6, 1, 3, 5, 7}) {
        map.set(key, key * 10);
    }
    const std::string full = shape(rootOf(map));
    // 0 would go to the left of 1, and 8 and 9 to the right of 7. The text of shape holds the
    // balances, so a change made on the path before the refusal would show.
    for (uint64_t key : {0, 8, 9}) {  // refused below a leaf on either side: no growth handed up
        map.set(key, 1);
        EXPECT_EQ(map.getSize(), 7u);
        EXPECT_EQ(map.contains(key), 0);
        EXPECT_EQ(shape(rootOf(map)), full);
    }
    map.set(3, 33);  // present keys need no block
    EXPECT_EQ(map.get(3), 33u);
    EXPECT_EQ(map.getSize(), 7u);

    // One more block shows that the map still takes new keys after the refusals.
    BudgetAllocator::s_budget = 1;
    map.set(8, 80);
    EXPECT_EQ(map.get(8), 80u);
    EXPECT_EQ(map.getSize(), 8u);
}

}  // namespace

}  // namespace test_sorted_map_insert
