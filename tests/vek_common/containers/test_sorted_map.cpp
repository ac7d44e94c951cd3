/*
 * Checks vek::SortedMap as an AVL tree: order, balance factors, rotations, removal, iterator
 * paths, block use and value lifetimes. rootOf takes the root from the path of begin(), and shape
 * and checkSubtree walk down from it, so the tests compare the real structure and not just the
 * contents. Maps live on the stack or on the heap, where release() ends them. g_visited,
 * AllocatorLog and Counted::s_alive are static state shared between tests, so the tests that count
 * with them reset them first.
 */
#include "vek_common/containers/vek_sorted_map.h"
#include "vek_common/text/vek_string.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace test_sorted_map {

namespace {

using IntMap = vek::SortedMap<uint64_t, uint64_t>;
using Node = IntMap::Node;

// An iterator's path runs from the root down to its entry, so the front of begin()'s path is the
// root. An empty map has an empty path, which gives null. The node belongs to the map: the pointer
// outlives the iterator here, but not the freeing of the node.
const Node* rootOf(IntMap& p_map)
{
    IntMap::iterator it = p_map.begin();
    return it.m_path.isEmpty() ? nullptr : it.m_path.front().m_node;
}

// "(left)key(right)" with balances as "key:b" where b is not 0.
std::string shape(const Node* p_node)
{
    if (p_node == nullptr) {
        return "";
    }
    std::string text = std::to_string(p_node->m_key);
    if (p_node->m_balance != 0) {
        text += ":" + std::to_string(p_node->m_balance);
    }
    // A leaf is written bare. With one child both pairs of brackets stay, so the empty side shows:
    // 2 with only 1 below it gives "(1)2:-1()".
    if (p_node->m_left == nullptr && p_node->m_right == nullptr) {
        return text;
    }
    std::string result = "(";
    result.append(shape(p_node->m_left)).append(")").append(text).append("(");
    result.append(shape(p_node->m_right)).append(")");
    return result;
}

// Checks order, balance factors and the AVL bound; returns the height.
int checkSubtree(const Node* p_node, const uint64_t* p_low, const uint64_t* p_high, uint64_t& p_count)
{
    if (p_node == nullptr) {
        return 0;
    }
    // The bounds are exclusive and point at ancestors' keys; null means no bound on that side.
    // They catch a key that is right beside its parent but on the wrong side of a node higher up,
    // and a duplicate fails as well.
    if (p_low != nullptr) {
        EXPECT_LT(*p_low, p_node->m_key);
    }
    if (p_high != nullptr) {
        EXPECT_LT(p_node->m_key, *p_high);
    }
    int left = checkSubtree(p_node->m_left, p_low, &p_node->m_key, p_count);
    int right = checkSubtree(p_node->m_right, &p_node->m_key, p_high, p_count);
    // The heights are measured from the leaves up and not derived from stored balances, so a wrong
    // m_balance shows even in a level tree. A node with only a right leaf must hold 1 - 0 = 1.
    EXPECT_EQ(p_node->m_balance, right - left) << "at key " << p_node->m_key;
    EXPECT_LE(std::abs(right - left), 1) << "at key " << p_node->m_key;
    ++p_count;
    return 1 + std::max(left, right);
}

// Each value is ten times its key, so a mix-up of the two shows. The caller ends the map with
// release().
IntMap* makeMap(std::initializer_list<uint64_t> p_keys)
{
    IntMap* map = new IntMap();
    for (uint64_t key : p_keys) {
        map->set(key, key * 10);
    }
    return map;
}

// Filled by visit, which gets a key and a value but no context, so the results need a global.
// Clear it before each forEach, or entries of an earlier walk remain.
std::vector<std::pair<uint64_t, uint64_t>> g_visited;

void visit(uint64_t p_key, uint64_t p_value)
{
    g_visited.emplace_back(p_key, p_value);
}

TEST(SortedMap, NewMapIsEmpty)
{
    IntMap map;
    EXPECT_EQ(map.getSize(), 0u);
    EXPECT_EQ(map.isEmpty(), 1);
    EXPECT_TRUE(map.begin() == map.end());
    EXPECT_TRUE(static_cast<const IntMap&>(map).begin() == static_cast<const IntMap&>(map).end());
    // An absent key reads as 0, just like a stored 0; contains tells the two apart.
    EXPECT_EQ(map.get(5), 0u);
    EXPECT_EQ(map.contains(5), 0);
    map.remove(5);
    map.clear();
    g_visited.clear();
    map.forEach(visit);
    EXPECT_TRUE(g_visited.empty());
    EXPECT_EQ(map.getSize(), 0u);
}

TEST(SortedMap, AscendingKeysGiveAPerfectTreeWalkedInOrder)
{
    // Single left rotations follow the keys 3, 5, 6 and 7. The one after 6 lifts 4 above 2, and
    // the one after 7 levels the right side.
    IntMap* map = makeMap({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(shape(rootOf(*map)), "((1)2(3))4((5)6(7))");
    EXPECT_EQ(map->getSize(), 7u);

    uint64_t expected = 1;
    for (IntMap::iterator it = map->begin(); it != map->end(); ++it, ++expected) {
        EXPECT_EQ(it.m_index, expected - 1);
        EXPECT_EQ(it->m_key, expected);
        EXPECT_EQ((*it).m_value, expected * 10);
    }
    // Ending at 8 proves that seven entries were seen; a walk that stopped early would still pass
    // the checks inside the loop.
    EXPECT_EQ(expected, 8u);

    const IntMap& constMap = *map;
    expected = 1;
    for (IntMap::const_iterator it = constMap.begin(); it != constMap.end(); it++, ++expected) {
        EXPECT_EQ(it->m_key, expected);
    }
    EXPECT_EQ(expected, 8u);

    g_visited.clear();
    map->forEach(visit);
    // Fatal if it fails, because the loop below indexes seven entries.
    ASSERT_EQ(g_visited.size(), 7u);
    for (uint64_t i = 0; i < 7; ++i) {
        EXPECT_EQ(g_visited[i], std::make_pair(i + 1, (i + 1) * 10));
    }
    map->release();
}

TEST(SortedMap, RotationsOnInsertion)
{
    struct Case {
        std::initializer_list<uint64_t> keys;
        const char* shape;
    };
    // The last key of each list sets off the rotation. With {5, 2, 8, 1, 4, 3}, the 3 lands below
    // 4, so 5 reaches -2 while 2 is at +1 and 4 at -1. Then 4 moves to the top, 2 takes 3 as its
    // right child, and 5 keeps only 8, hence "5:1".
    const Case cases[] = {
        {{3, 1, 2}, "(1)2(3)"},  // left-right double rotation, inner balance 0
        {{1, 3, 2}, "(1)2(3)"},  // right-left double rotation, inner balance 0
        {{3, 2, 1}, "(1)2(3)"},  // single right rotation
        {{1, 2, 3}, "(1)2(3)"},  // single left rotation
        {{5, 2, 8, 1, 4, 3}, "((1)2(3))4(()5:1(8))"},   // left-right, inner balance -1
        {{5, 2, 8, 1, 3, 4}, "((1)2:-1())3((4)5(8))"},  // left-right, inner balance +1
        {{2, 1, 5, 4, 6, 3}, "((1)2(3))4(()5:1(6))"},   // right-left, inner balance -1
        {{2, 1, 5, 3, 6, 4}, "((1)2:-1())3((4)5(6))"},  // right-left, inner balance +1
    };
    for (const Case& c : cases) {
        IntMap* map = new IntMap();
        for (uint64_t key : c.keys) {
            map->set(key, key);
        }
        uint64_t count = 0;
        checkSubtree(rootOf(*map), nullptr, nullptr, count);
        // The count comes from walking the tree, so a subtree dropped by a rotation shows here.
        EXPECT_EQ(count, c.keys.size());
        EXPECT_EQ(shape(rootOf(*map)), c.shape);
        map->release();
    }
}

TEST(SortedMap, SetTwiceReplacesTheValueOnly)
{
    IntMap* map = makeMap({1, 2, 3, 4, 5, 6, 7});
    // Kept as text, since the nodes may change under the later calls. The text holds no values, so
    // get checks those separately.
    const std::string before = shape(rootOf(*map));
    map->set(3, 99);
    map->set(3, 100);
    EXPECT_EQ(map->get(3), 100u);
    EXPECT_EQ(map->getSize(), 7u);
    EXPECT_EQ(shape(rootOf(*map)), before);

    // An absent key changes nothing either.
    map->remove(42);
    EXPECT_EQ(map->getSize(), 7u);
    EXPECT_EQ(shape(rootOf(*map)), before);
    map->release();
}

TEST(SortedMap, RemovingATwoChildNodeMovesThePredecessorIntoIt)
{
    IntMap* map = makeMap({1, 2, 3, 4, 5, 6, 7});
    // Held across the removal to show that key and value move while the root node stays. The node
    // that held 3 leaves the tree, so 2 ends at -1; the left side still has height 2, and no
    // rotation is needed.
    const Node* root = rootOf(*map);
    map->remove(4);
    EXPECT_EQ(rootOf(*map), root);  // the same node now holds key 3
    EXPECT_EQ(root->m_key, 3u);
    EXPECT_EQ(root->m_value, 30u);
    EXPECT_EQ(shape(root), "((1)2:-1())3((5)6(7))");
    EXPECT_EQ(map->getSize(), 6u);
    EXPECT_EQ(map->contains(4), 0);
    EXPECT_EQ(map->get(3), 30u);
    map->release();
}

// Counts blocks and remembers the last one freed; forwards to the framework allocator.
struct AllocatorLog {
    // Static, because the functions handed to vek::Allocator carry no object with them.
    // Reallocations are passed on uncounted.
    static int s_allocations;
    static int s_frees;
    static void* s_lastFreed;
    static void* allocate(size_t p_size)
    {
        ++s_allocations;
        return vek_allocateMemoryOrAbort(p_size);
    }
    static void* reallocate(void* p_block, size_t p_size) { return vek_reallocateMemoryOrAbort(p_block, p_size); }
    static void free(void* p_block)
    {
        ++s_frees;
        s_lastFreed = p_block;
        vek_freeMemory(p_block);
    }
};
int AllocatorLog::s_allocations = 0;
int AllocatorLog::s_frees = 0;
void* AllocatorLog::s_lastFreed = nullptr;

TEST(SortedMap, RemovalFreesTheRemovedLeafOrOneChildNode)
{
    // The map uses this object up to its release, so it has to outlive the map.
    vek::Allocator allocator{AllocatorLog::allocate, AllocatorLog::reallocate, AllocatorLog::free};
    IntMap* map = new IntMap();
    map->setAllocator(&allocator);
    AllocatorLog::s_allocations = 0;
    AllocatorLog::s_frees = 0;
    // Builds 4 over 2 and 6 without rotations, with 8 as the right child of 7. That makes 7 a node
    // with one child and 1 a leaf.
    for (uint64_t key : {4, 2, 6, 1, 3, 5, 7, 8}) {
        map->set(key, key);
    }
    EXPECT_EQ(AllocatorLog::s_allocations, 8);  // one block per entry

    const Node* seven = rootOf(*map)->m_right->m_right;
    ASSERT_EQ(seven->m_key, 7u);
    map->remove(7);  // one child: 8 takes its place
    // Only the address is compared: the block is already freed, so seven must not be read through
    // any more.
    EXPECT_EQ(AllocatorLog::s_lastFreed, seven);
    EXPECT_EQ(shape(rootOf(*map)), "((1)2(3))4((5)6(8))");

    const Node* one = rootOf(*map)->m_left->m_left;
    map->remove(1);  // leaf
    EXPECT_EQ(AllocatorLog::s_lastFreed, one);
    EXPECT_EQ(AllocatorLog::s_frees, 2);

    map->clear();
    // Two single removals and the six entries dropped by clear make 8.
    EXPECT_EQ(AllocatorLog::s_frees, 8);
    EXPECT_EQ(map->getSize(), 0u);
    EXPECT_TRUE(map->begin() == map->end());
    map->set(9, 9);
    map->remove(9);  // the only entry
    EXPECT_EQ(rootOf(*map), nullptr);
    EXPECT_EQ(map->getSize(), 0u);
    EXPECT_EQ(map->isEmpty(), 1);

    // The comparator block, taken at construction, also goes back through
    // the allocator held at destruction.
    const int frees = AllocatorLog::s_frees;
    map->release();
    EXPECT_EQ(AllocatorLog::s_frees, frees + 1);
}

// Randomized run against std::map: same contents, same order, valid AVL tree.
TEST(SortedMap, RandomOperationsMatchStdMapAndStayBalanced)
{
    std::mt19937_64 rng(2024);
    // With 40 keys the same ones are set, replaced and removed over and over; with 4000 the tree
    // grows deeper. The fixed seed repeats the same run each time.
    for (uint64_t keyRange : {40u, 4000u}) {
        IntMap map;
        std::map<uint64_t, uint64_t> reference;
        for (int step = 0; step < 6000; ++step) {
            const uint64_t key = rng() % keyRange;
            if (rng() % 3 != 0) {
                const uint64_t value = rng();
                map.set(key, value);
                reference[key] = value;
            } else {
                map.remove(key);
                reference.erase(key);
            }
            // A check walks the whole tree, so it runs on 24 of the 6000 steps, from step 0 to
            // step 5750.
            if (step % 250 == 0) {
                uint64_t count = 0;
                checkSubtree(rootOf(map), nullptr, nullptr, count);
                ASSERT_EQ(count, reference.size());
                ASSERT_EQ(map.getSize(), reference.size());
            }
        }
        auto expected = reference.begin();
        uint32_t index = 0;
        for (IntMap::iterator it = map.begin(); it != map.end(); ++it, ++expected, ++index) {
            // Fatal if it fails, because the next lines read through expected, which must not be
            // the end.
            ASSERT_NE(expected, reference.end());
            EXPECT_EQ(it.m_index, index);
            EXPECT_EQ(it->m_key, expected->first);
            EXPECT_EQ(it->m_value, expected->second);
        }
        EXPECT_EQ(expected, reference.end());
        // Covers the whole key range, so absent keys are looked up as well as present ones.
        for (uint64_t key = 0; key < keyRange; ++key) {
            auto found = reference.find(key);
            EXPECT_EQ(map.contains(key), found != reference.end() ? 1 : 0);
            EXPECT_EQ(map.get(key), found != reference.end() ? found->second : 0u);
        }
    }
}

TEST(SortedMap, PositionPathsAndCopies)
{
    IntMap* single = makeMap({8});
    IntMap::iterator it = single->begin();
    ASSERT_EQ(it.m_path.getSize(), 1u);
    EXPECT_EQ(it.m_path.back().m_visited, 0);
    // The only entry has nothing to its right, so the step empties the path, and an empty path is
    // the end position.
    ++it;
    EXPECT_EQ(it.m_path.isEmpty(), 1);
    EXPECT_TRUE(it == single->end());
    ++it;  // stepping at the end changes nothing
    EXPECT_TRUE(it == single->end());
    single->release();

    IntMap* map = makeMap({1, 2, 3, 4, 5, 6, 7});
    IntMap::iterator position = map->begin();
    // Four steps from key 1 pass 2, 3 and 4 and stop at 5, whose path is 4, 6, 5.
    for (int i = 0; i < 4; ++i) {
        ++position;
    }
    // Key 5 is reached through the root's right child: the root is marked visited.
    ASSERT_EQ(position->m_key, 5u);
    ASSERT_EQ(position.m_path.getSize(), 3u);
    EXPECT_EQ(position.m_path.front().m_node->m_key, 4u);
    EXPECT_EQ(position.m_path.front().m_visited, 1);
    EXPECT_EQ(position.m_path.back().m_visited, 0);

    IntMap::iterator copy = position;
    // old stays at 5 while copy moves to 6 and, with the next step, to 7. That position still
    // reads 5 shows that each copy of an iterator has a path of its own.
    IntMap::iterator old = copy++;
    ++copy;
    EXPECT_EQ(copy->m_key, 7u);
    EXPECT_EQ(old->m_key, 5u);
    EXPECT_EQ(position->m_key, 5u);
    EXPECT_EQ(position.m_index, 4u);
    EXPECT_TRUE(old == position);
    copy = position;
    EXPECT_EQ(copy->m_key, 5u);
    EXPECT_EQ(copy.m_path.getSize(), 3u);
    map->release();
}

// Key whose operator< orders descending, to show the map follows the key type's own order.
struct Descending {
    int m_value;
    bool operator<(const Descending& p_other) const { return m_value > p_other.m_value; }
};

// Tracks how many values are alive, to catch missed or doubled destructions.
struct Counted {
    // Raised by all three constructors and lowered by the destructor, so it must be back at 0 once
    // a map and its temporaries are gone.
    static int s_alive;
    int m_value;
    Counted() : m_value(0) { ++s_alive; }
    explicit Counted(int p_value) : m_value(p_value) { ++s_alive; }
    // Declaring this keeps the compiler from adding a move constructor, so a moved value is copied
    // and counted too.
    Counted(const Counted& p_other) : m_value(p_other.m_value) { ++s_alive; }
    // Assignment neither creates nor ends an object, so the count stays as it is.
    Counted& operator=(const Counted&) = default;
    ~Counted() { --s_alive; }
};
int Counted::s_alive = 0;

TEST(SortedMap, ComparatorFollowsTheKeyTypesLessThan)
{
    vek::SortedMap<Descending, Counted> map;
    // Here 1 < 2 is false and 2 < 1 is true under the reversed operator, so 1 sorts after 2 and
    // the result is 1.
    EXPECT_EQ(map.compare(Descending{1}, Descending{2}), 1);
    EXPECT_EQ(map.compare(Descending{2}, Descending{1}), -1);
    EXPECT_EQ(map.compare(Descending{2}, Descending{2}), 0);
    for (int key : {1, 5, 3, 4, 2}) {
        map.set(Descending{key}, Counted(key));
    }
    int expected = 5;
    for (auto it = map.begin(); it != map.end(); ++it) {
        EXPECT_EQ(it->m_key.m_value, expected--);
    }
    vek::SortedMap<Descending, Counted>::ClassVariableTypeComparator comparator;
    vek::SortedMap<Descending, Counted>::Comparator* clone = comparator.clone();
    EXPECT_EQ(clone->isLess(Descending{2}, Descending{1}), 1);
    // The caller owns the clone and deletes it as its concrete type.
    delete static_cast<vek::SortedMap<Descending, Counted>::ClassVariableTypeComparator*>(clone);
}

TEST(SortedMap, StringKeysOrderByLengthFirst)
{
    vek::SortedMap<vek::String, vek::String> map;
    for (const char* key : {"bb", "a", "ccc", "ab", "b", "ba"}) {
        map.set(key, vek::String(key) + "!");
    }
    std::vector<std::string> keys;
    for (auto it = map.begin(); it != map.end(); ++it) {
        keys.emplace_back(it->m_key.getData());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "ab", "ba", "bb", "ccc"}));

    // Appending to the returned string must not reach the value stored in the map.
    vek::String copy = map.get("ab");
    copy += "changed";
    EXPECT_STREQ(map.get("ab").getData(), "ab!");
    EXPECT_TRUE(map.get("zz").isEmpty());
    // At this point "ab" is the root, with "b" on its left and "bb" on its right, so the removal
    // has to bring up a predecessor.
    map.remove("ab");  // two children after the rotations
    EXPECT_EQ(map.getSize(), 5u);
    EXPECT_STREQ(map.get("ba").getData(), "ba!");
}

// One three-way comparison gives what two calls of the comparator give.
TEST(SortedMap, StringKeyCompareMatchesTheComparatorBothWays)
{
    using StringMap = vek::SortedMap<vek::String, int>;
    // Mixes lengths, bytes above 0x7f, zero bytes and a long pair that differs only in its last
    // character. The explicit length 3 keeps what follows a zero byte. The literal "\x80" "a" is
    // split because a hex escape would otherwise take the a as another digit.
    const vek::String keys[] = {
        vek::String(""),       vek::String("a"),          vek::String("b"),
        vek::String("ab"),     vek::String("ba"),         vek::String("zz"),
        vek::String("abc"),    vek::String("abd"),        vek::String("bbc"),
        vek::String("\x80" "a"), vek::String("\x7f\xff"),   vek::String("a\0b", 3),
        vek::String("a\0c", 3), vek::String("0123456789abcdef"), vek::String("0123456789abcdeg"),
    };
    StringMap map;
    StringMap::ClassVariableTypeComparator comparator;
    for (const vek::String& a : keys) {
        for (const vek::String& b : keys) {
            SCOPED_TRACE(std::string(a.getData(), a.getLength()) + " / " + std::string(b.getData(), b.getLength()));
            // Derives the three-way result from the comparator: less one way gives -1, less the
            // other way gives 1, neither gives 0. All 225 pairs are tried, each key against itself
            // included.
            const int32_t expected = comparator.isLess(a, b) ? -1 : (comparator.isLess(b, a) ? 1 : 0);
            EXPECT_EQ(map.compare(a, b), expected);
        }
    }
    // Fixed results, so compare and the comparator cannot pass by agreeing on a wrong order.
    // Length decides first: "b" comes before "ab".
    EXPECT_EQ(map.compare(vek::String("b"), vek::String("ab")), -1);
    // Bytes compare as unsigned. As a signed char 0x80 would be -128 and sort before 0x7f.
    EXPECT_EQ(map.compare(vek::String("\x80"), vek::String("\x7f")), 1);
    EXPECT_EQ(map.compare(vek::String("a\0c", 3), vek::String("a\0b", 3)), 1);
}

TEST(SortedMap, EveryStoredValueIsDestroyed)
{
    // Reset because the counter is static and shared with other tests.
    Counted::s_alive = 0;
    {
        vek::SortedMap<uint64_t, Counted> map;
        for (uint64_t key = 1; key <= 7; ++key) {
            // The temporary ends with this statement, so only the map's own copies are counted
            // below.
            map.set(key, Counted(static_cast<int>(key)));
        }
        EXPECT_EQ(Counted::s_alive, 7);
        map.set(3, Counted(33));
        EXPECT_EQ(Counted::s_alive, 7);
        {
            Counted copy = map.get(3);
            copy.m_value = 0;  // a copy: the stored value stays
        }
        EXPECT_EQ(map.get(3).m_value, 33);
        // An absent key gives a default value, and no object of it stays alive, as the count of 5
        // below confirms.
        EXPECT_EQ(map.get(99).m_value, 0);
        // 3 is the predecessor of 4, so its value 33 has to survive being moved into another node.
        map.remove(4);  // two children
        map.remove(1);
        EXPECT_EQ(Counted::s_alive, 5);
        EXPECT_EQ(map.get(3).m_value, 33);
        map.clear();
        EXPECT_EQ(Counted::s_alive, 0);
        // Refills the map so that its destructor, and not clear, has five values to destroy at the
        // end of the block.
        for (uint64_t key = 1; key <= 5; ++key) {
            map.set(key, Counted(1));
        }
    }
    EXPECT_EQ(Counted::s_alive, 0);
}

}  // namespace

}  // namespace test_sorted_map
