// The container view's run-time records, maps and pointer arrays: query rows
// keep their own texts and child arrays through growth and copies, the
// mutable layout rows destroy each font once, the tree-branch rows start as
// the default row; the item maps grow their buckets at 6, 12 and 23 entries
// and tell keys apart by address; a watched entry takes its reference and
// signal only once its array holds it, and gives them up in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_project/views/vek_container_view_maps.h"
#include "vek_project/views/vek_container_view_pointer_arrays.h"
#include "vek_project/views/vek_container_view_rows.h"
#include "vek_project/views/vek_test_view_items.h"
#include "vek_test_heap_bytes.h"
#include "vek_test_owned.h"

namespace test_container_view_rows {

using namespace vek;
using namespace vek_test;

template <typename T>
class ContainerViewRowsTest : public testing::Test {
protected:
    // Lives in the fixture, so it is constructed before a test body runs and destroyed after it,
    // once the objects the body created are gone.
    InstanceSetup m_setup;
};

typedef testing::Types<float, double> RowTypes;
TYPED_TEST_SUITE(ContainerViewRowsTest, RowTypes);

// Copies the slots in use, read straight from m_data, so one vector comparison checks both the
// count and the order. An empty array gives an empty vector without its null m_data being touched,
// and spare slots past getSize() stay out of the result.
std::vector<uint64_t> indicesOf(const Array<uint64_t>& p_array)
{
    std::vector<uint64_t> indices;
    for (size_t i = 0; i < p_array.getSize(); ++i) {
        indices.push_back(p_array.m_data[i]);
    }
    return indices;
}

void setIndices(Array<uint64_t>& p_array, const std::vector<uint64_t>& p_indices)
{
    // Appends without clearing first, so the result equals p_indices only for an array that starts
    // empty, as it does at each call here.
    for (uint64_t index : p_indices) {
        p_array.pushBack(index);
    }
}

// A family long enough to live outside the string's inline buffer.
String heapFamily(char p_letter)
{
    return String(std::string(300, p_letter).c_str());
}

// ---------------------------------------------------------------- query rows

TYPED_TEST(ContainerViewRowsTest, QueryRowsGrowingFromOneToThreeKeepTheFirstAndStartTheOthersEmpty)
{
    typedef TypeParam T;
    Array<ContainerViewQueryRow<T>> rows;
    ASSERT_TRUE(rows.resize(1));
    rows.m_data[0].sortText = "beta";
    rows.m_data[0].sortKind = 1;
    rows.m_data[0].depth = 2;
    setIndices(rows.m_data[0].children, {4, 7});
    // Kept for comparing addresses; it is not read through after the resize, which may move or
    // free the block.
    const uint64_t* firstChildren = rows.m_data[0].children.m_data;

    // Three rows are rounded up to a block of four, so slot 3 is spare: constructed, but outside
    // getSize().
    ASSERT_TRUE(rows.resize(3));
    ASSERT_EQ(4u, rows.getCapacity());
    EXPECT_STREQ("beta", rows.m_data[0].sortText.getData());
    EXPECT_EQ(1u, rows.m_data[0].sortKind);
    EXPECT_EQ(2u, rows.m_data[0].depth);
    EXPECT_EQ((std::vector<uint64_t>{4, 7}), indicesOf(rows.m_data[0].children));
    // Runs to the capacity rather than the size, so the spare slot is checked along with rows 1
    // and 2. A later resize within the block could expose it as it stands.
    for (size_t i = 1; i < rows.getCapacity(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(rows.m_data[i].sortText.isEmpty());
        EXPECT_EQ(0u, rows.m_data[i].children.getSize());
        // No block is allocated until the first append, which is what the append below then
        // triggers.
        EXPECT_EQ(nullptr, rows.m_data[i].children.m_data);
        // Every new row has an array of its own, not the first row's.
        rows.m_data[i].children.pushBack(uint64_t(i));
        EXPECT_NE(firstChildren, rows.m_data[i].children.m_data);
    }
    // The appends to the other rows would show up here if a slot still shared the first row's
    // block.
    EXPECT_EQ((std::vector<uint64_t>{4, 7}), indicesOf(rows.m_data[0].children));
}

TYPED_TEST(ContainerViewRowsTest, CopiedQueryRowsOwnTheirChildren)
{
    typedef TypeParam T;
    typedef ContainerViewQueryRow<T> Row;
    // An invented address with no object behind it. It works because a row copies and drops its
    // item as a bare pointer; taking a reference on it would access invalid memory.
    IViewItem<T>* const item = reinterpret_cast<IViewItem<T>*>(uintptr_t(0x1000));

    Row source;
    source.item = item;
    source.sortText = "alpha";
    source.sortNumber = 2.5;
    source.depth = 1;
    source.sortKind = 2;
    source.matched = 1;
    // A grow-only child array with a step: the copy's array is a fresh
    // owned one with the default growth.
    ASSERT_TRUE(source.children.setStorageMode(ARRAY_STORAGE_GROW_ONLY, 16));
    setIndices(source.children, {4, 7});

    // The third target holds five children against the source's two, so an assignment that
    // overwrote the front without shrinking would leave 3, 5, 8 behind.
    const struct {
        const char* m_label;
        bool m_assign;
        std::vector<uint64_t> m_targetChildren;
    } cases[] = {
        {"copy construction", false, {}},
        {"assignment over an empty row", true, {}},
        {"assignment over a row with children", true, {1, 2, 3, 5, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_label);
        Row target;
        setIndices(target.children, c.m_targetChildren);
        if (c.m_assign) {
            target = source;
        }
        // Built on every pass, but it is the row under test only when m_assign is false; otherwise
        // the reference below picks the assigned target.
        Row constructed(source);
        Row& copy = c.m_assign ? target : constructed;

        EXPECT_EQ(item, copy.item);
        EXPECT_STREQ("alpha", copy.sortText.getData());
        EXPECT_EQ(2.5, copy.sortNumber);
        EXPECT_EQ(1u, copy.depth);
        EXPECT_EQ(2u, copy.sortKind);
        EXPECT_EQ(1, copy.matched);
        EXPECT_EQ((std::vector<uint64_t>{4, 7}), indicesOf(copy.children));
        // The source is grow-only with a step of 16, so these two checks fail if the copy takes
        // over the storage settings together with the elements.
        EXPECT_EQ(ARRAY_STORAGE_FITTED, copy.children.getStorageMode());
        EXPECT_EQ(ARRAY_GROWTH_POWER_OF_TWO, copy.children.getGrowthPolicy());
        EXPECT_NE(source.children.m_data, copy.children.m_data);

        // The in-place write and the append would each reach the source if the two rows shared a
        // block: it would read 9, 7 instead of 4, 7.
        copy.children.m_data[0] = 9;
        copy.children.pushBack(uint64_t(11));
        copy.sortText = "changed";
        EXPECT_EQ((std::vector<uint64_t>{4, 7}), indicesOf(source.children));
        EXPECT_STREQ("alpha", source.sortText.getData());
    }

    // A row assigned from itself keeps its children.
    Row& same = source;
    // An assignment that emptied the target's children before copying would empty the source as
    // well, since both are the same row.
    source = same;
    EXPECT_EQ((std::vector<uint64_t>{4, 7}), indicesOf(source.children));
    EXPECT_STREQ("alpha", source.sortText.getData());
}

// --------------------------------------------------------- mutable layout rows

// Heap bytes that destroying an Array of two mutable rows (capacity 4)
// gives back, with a copy of one heap family in p_heapFamilies of its slots.
template <typename T>
size_t bytesFreedByDestroyingMutableRows(size_t p_heapFamilies)
{
    // Outlives both heap readings, so its own block cancels out and just the copies stored in the
    // slots are counted.
    const String family = heapFamily('q');
    // Held by pointer so that the destruction falls between the two readings. The result therefore
    // includes the Array object and its block of rows, which the caller removes by subtracting a
    // run without families.
    auto* rows = new Array<ContainerViewMutableLayoutRow<T>>();
    EXPECT_TRUE(rows->resize(2));
    EXPECT_EQ(4u, rows->getCapacity());
    // Writes through m_data up to the capacity, because the two spare slots hold constructed fonts
    // too and their destructors have to run as well.
    for (size_t i = 0; i < p_heapFamilies && i < rows->getCapacity(); ++i) {
        rows->m_data[i].font.family = family;
    }
    const size_t before = heapBytesInUse();
    delete rows;
    return before - heapBytesInUse();
}

TYPED_TEST(ContainerViewRowsTest, DestroyingMutableLayoutRowsDestroysEveryFontOnce)
{
    typedef TypeParam T;
    // The heap block of one family, as an assignment makes it.
    size_t familyBytes = 0;
    {
        const String source = heapFamily('z');
        const size_t before = heapBytesInUse();
        String family;
        family = source;
        familyBytes = heapBytesInUse() - before;
    }
    // Guards the divisions below: a family kept inline or shared between strings would add no heap
    // bytes, and the remainder by 0 would be undefined.
    ASSERT_GT(familyBytes, 300u);

    // The two rows in use and the two spare slots each hold a font. Another
    // thread's allocation in between shows as a remainder: measured again.
    size_t difference = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const size_t plain = bytesFreedByDestroyingMutableRows<T>(0);
        const size_t withFamilies = bytesFreedByDestroyingMutableRows<T>(4);
        // Subtracting the plain run leaves the family blocks alone. The values are unsigned, so a
        // smaller second figure is turned into 0 instead of wrapping to a huge one.
        difference = withFamilies > plain ? withFamilies - plain : 0;
        // A whole multiple ends the retries, even a wrong one such as 0 or 3 blocks; the count is
        // judged after the loop. With a block of 320 bytes, four destroyed fonts would give 1280
        // and a remainder of 0.
        if (difference % familyBytes == 0) {
            break;
        }
    }
    EXPECT_EQ(0u, difference % familyBytes);
    // Fewer than 4 means that some slot's font was not destroyed, for instance 2 if the
    // destruction stopped at getSize().
    EXPECT_EQ(4u, difference / familyBytes);
}

TYPED_TEST(ContainerViewRowsTest, MutableLayoutRowsCopyTheirValuesAndNewSlotsStartAtTheDefaults)
{
    typedef TypeParam T;
    typedef ContainerViewMutableLayoutRow<T> Row;
    // Not a real object, as in the query row test: the row must treat its item as a plain address.
    IViewItem<T>* const item = reinterpret_cast<IViewItem<T>*>(uintptr_t(0x2000));

    Array<Row> rows;
    ASSERT_TRUE(rows.resize(1));
    // Usable only until the next resize, which moves the rows to a new block and leaves this
    // reference dangling. The checks after it go through a newly taken reference.
    Row& first = rows.m_data[0];
    first.item = item;
    first.watchMask = 0x7F;
    first.boundary.marginLeft = T(3);
    first.boundary.maxWidth = T(120);
    first.contentRect = Rect<T>(T(1), T(2), T(30), T(40));
    first.shortcutWidth = T(12);
    first.font.family = heapFamily('f');
    first.font.size = 9.0f;
    first.listItemSize = RectSize<T>(T(50), T(60));
    first.hidden = 1;
    first.enabled = 1;

    // Growing moves the row into a new block; the new slots are defaults.
    ASSERT_TRUE(rows.resize(3));
    const Row& kept = rows.m_data[0];
    EXPECT_EQ(item, kept.item);
    EXPECT_EQ(0x7Fu, kept.watchMask);
    EXPECT_EQ(T(3), kept.boundary.marginLeft);
    EXPECT_EQ(T(120), kept.boundary.maxWidth);
    EXPECT_EQ(T(30), T(kept.contentRect.width));
    EXPECT_EQ(T(12), kept.shortcutWidth);
    EXPECT_TRUE(kept.font.family == heapFamily('f'));
    EXPECT_EQ(9.0f, kept.font.size);
    EXPECT_EQ(T(60), T(kept.listItemSize.height));
    EXPECT_EQ(1, kept.hidden);
    EXPECT_EQ(1, kept.enabled);

    const ItemBoundary<T> defaultBoundary;
    const FontDescription defaultFont;
    // Covers slots 1 and 2 and the spare slot 3, since the block again has room for four rows.
    for (size_t i = 1; i < rows.getCapacity(); ++i) {
        SCOPED_TRACE(i);
        const Row& fresh = rows.m_data[i];
        EXPECT_EQ(nullptr, fresh.item);
        EXPECT_EQ(0u, fresh.watchMask);
        EXPECT_TRUE(fresh.boundary == defaultBoundary);
        EXPECT_EQ(T(0), T(fresh.contentRect.x));
        EXPECT_EQ(T(0), T(fresh.contentRect.height));
        EXPECT_TRUE(fresh.font == defaultFont);
        EXPECT_EQ(T(0), T(fresh.listItemSize.width));
        EXPECT_EQ(T(0), T(fresh.listItemSize.height));
    }

    // A copy has its own family: changing it leaves the original.
    Row copy;
    // Default construction followed by a separate assignment, so this goes through the assignment
    // operator and not the copy constructor.
    copy = rows.m_data[0];
    EXPECT_TRUE(copy.font == rows.m_data[0].font);
    // The 300-character family lies outside the inline buffer, so two strings could share its
    // block; different addresses show that they do not.
    EXPECT_NE(rows.m_data[0].font.family.getData(), copy.font.family.getData());
    copy.font.family = "Serif";
    EXPECT_TRUE(rows.m_data[0].font.family == heapFamily('f'));

    // Removing the first row moves the others down by assignment.
    rows.m_data[1].font.family = heapFamily('g');
    rows.m_data[2].font.family = "Mono";
    // Row 0 takes the 'g' family over its old 'f' one, and row 1 takes the short "Mono" over the
    // long 'g', so a long text is replaced once by a long and once by a short one.
    ASSERT_TRUE(rows.erase(0, 1, 0));
    EXPECT_TRUE(rows.m_data[0].font.family == heapFamily('g'));
    EXPECT_STREQ("Mono", rows.m_data[1].font.family.getData());
}

// --------------------------------------------------------- tree-branch rows

TYPED_TEST(ContainerViewRowsTest, TreeBranchRowsAndLevelsStartAsTheDefaultRow)
{
    Array<ContainerViewTreeBranchRow> rows;
    ASSERT_TRUE(rows.resize(2));
    // Both rows get values that differ from the default, so the growth below shows whether they
    // were carried over or reset.
    rows.m_data[0] = ContainerViewTreeBranchRow{-1, 1, 1, 1};
    rows.m_data[1] = ContainerViewTreeBranchRow{0, 1, 0, 0};
    // 5 rows take a block of 8; the spare slots are default rows too.
    ASSERT_TRUE(rows.resize(5));
    ASSERT_EQ(8u, rows.getCapacity());
    EXPECT_EQ(-1, rows.m_data[0].parentRow);
    EXPECT_EQ(1, rows.m_data[0].hasChildren);
    EXPECT_EQ(0, rows.m_data[1].parentRow);
    EXPECT_EQ(1, rows.m_data[1].linked);
    for (size_t i = 2; i < rows.getCapacity(); ++i) {
        SCOPED_TRACE(i);
        // Row 1 above has parent row 0, so 0 is a real index. A slot that was merely zero-filled
        // would look like a child of the first row; hence the default of -1.
        EXPECT_EQ(-1, rows.m_data[i].parentRow);
        EXPECT_EQ(0, rows.m_data[i].linked);
        EXPECT_EQ(0, rows.m_data[i].hasNextSibling);
        EXPECT_EQ(0, rows.m_data[i].hasChildren);
    }

    Array<ContainerViewLevel> levels;
    ASSERT_TRUE(levels.resize(3));
    for (size_t i = 0; i < levels.getCapacity(); ++i) {
        SCOPED_TRACE(i);
        // The same holds for levels: -1 stands apart from row 0, and the loop includes the spare
        // fourth slot.
        EXPECT_EQ(-1, levels.m_data[i].lastRow);
        EXPECT_EQ(-1, levels.m_data[i].lastVisibleRow);
    }
}

// --------------------------------------------------------------------- maps

// Addresses used as keys: never dereferenced.
template <typename T>
IViewItem<T>* fakeItem(size_t p_index)
{
    // Room for 256 keys, eight bytes apart, so indices 0 to 255 give distinct aligned addresses.
    // The block is static within each instantiation, so an index gives the same key on every call
    // with the same T.
    alignas(8) static char s_block[8 * 256];
    return reinterpret_cast<IViewItem<T>*>(s_block + 8 * p_index);
}

TYPED_TEST(ContainerViewRowsTest, ItemMapsDoubleTheirBucketsAtSixTwelveAndTwentyThreeEntries)
{
    typedef TypeParam T;
    // The sizes sit on both sides of each doubling. They fit a limit of 0.7 entries per bucket: 8
    // buckets allow 5.6, so the sixth entry doubles them; 16 allow 11.2, 32 allow 22.4 and 64
    // allow 44.8, so 45 entries need 128.
    const struct {
        size_t m_items;
        uint64_t m_buckets;
    } cases[] = {{1, 8}, {5, 8}, {6, 16}, {11, 16}, {12, 32}, {22, 32}, {23, 64}, {44, 64}, {45, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_items);
        ContainerViewItemIndexMap<T> positions;
        ContainerViewItemFlagMap<T> flags;
        for (size_t i = 0; i < c.m_items; ++i) {
            EXPECT_TRUE(positions.insert(fakeItem<T>(i), uint64_t(i)));
            EXPECT_TRUE(flags.insert(fakeItem<T>(i), 1));
        }
        EXPECT_EQ(c.m_buckets, positions.getBucketCount());
        EXPECT_EQ(c.m_buckets, flags.getBucketCount());
        EXPECT_EQ(c.m_items, positions.getSize());
        EXPECT_EQ(c.m_items, flags.getSize());

        // Every item finds its own position, and the order is the positions'.
        uint64_t expected = 0;
        for (auto it = positions.begin(); it != positions.end(); ++it, ++expected) {
            EXPECT_EQ(fakeItem<T>(expected), it->m_first);
            EXPECT_EQ(expected, it->m_second);
        }
        for (size_t i = 0; i < c.m_items; ++i) {
            // The const reference selects the const overload of find, which the plain map would
            // not use.
            const ContainerViewItemIndexMap<T>& constPositions = positions;
            auto found = constPositions.find(fakeItem<T>(i));
            ASSERT_NE(constPositions.end(), found);
            EXPECT_EQ(uint64_t(i), found->m_second);
            EXPECT_TRUE(flags.contains(fakeItem<T>(i)));
        }
        // Index m_items is the first one not inserted, so the key is valid but unknown to both
        // maps.
        EXPECT_EQ(positions.end(), positions.find(fakeItem<T>(c.m_items)));
        EXPECT_FALSE(flags.contains(fakeItem<T>(c.m_items)));

        // Cleared, the maps hold no buckets and start again at 8.
        positions.clear();
        flags.clear();
        EXPECT_EQ(0u, positions.getBucketCount());
        EXPECT_EQ(0u, flags.getBucketCount());
        // With no buckets there is no count to reduce the hash by, so the lookup has to give up
        // before taking a remainder by 0.
        EXPECT_EQ(positions.end(), positions.find(fakeItem<T>(0)));
        EXPECT_TRUE(positions.insert(fakeItem<T>(200), uint64_t(0)));
        EXPECT_EQ(8u, positions.getBucketCount());
        EXPECT_EQ(1u, positions.getSize());
    }
}

TYPED_TEST(ContainerViewRowsTest, ItemMapsKeepTheFirstValueOfAKeyAndTellKeysApartByAddress)
{
    typedef TypeParam T;
    ContainerViewItemIndexMap<T> positions;
    const ContainerViewItemIndexMap<T>& constPositions = positions;
    // Looking up a key in a map that was never filled must neither fail nor allocate, which the
    // bucket count of 0 confirms.
    EXPECT_EQ(constPositions.end(), constPositions.find(fakeItem<T>(0)));
    EXPECT_EQ(0u, positions.getBucketCount());

    // An item listed twice keeps its first position.
    uint64_t* existing = nullptr;
    EXPECT_TRUE(positions.insert(fakeItem<T>(0), uint64_t(0), &existing));
    EXPECT_EQ(nullptr, existing);
    EXPECT_TRUE(positions.insert(fakeItem<T>(1), uint64_t(1)));
    // A refused insert returns false, leaves the stored value alone and points the third argument
    // at it, so a caller can read the earlier position without a second lookup.
    EXPECT_FALSE(positions.insert(fakeItem<T>(0), uint64_t(2), &existing));
    ASSERT_NE(nullptr, existing);
    EXPECT_EQ(0u, *existing);
    EXPECT_EQ(2u, positions.getSize());
    // The refused insert neither added an entry nor moved the repeated key to the end.
    EXPECT_EQ(fakeItem<T>(1), positions.m_last->m_first);

    ContainerViewItemFlagMap<T> flags;
    unsigned char* stored = nullptr;
    EXPECT_TRUE(flags.insert(fakeItem<T>(3), 1));
    EXPECT_FALSE(flags.insert(fakeItem<T>(3), 7, &stored));
    ASSERT_NE(nullptr, stored);
    // The 7 is dropped: inserting is not a way to update a flag that is already there.
    EXPECT_EQ(1, *stored);
    EXPECT_EQ(1u, flags.getSize());

    // Two addresses in one bucket of 8 are still two keys.
    const uint32_t firstBucket = Hash<IViewItem<T>*>()(fakeItem<T>(10)) % 8;
    // The address of the key block is not fixed, so neither are the buckets, and a colliding index
    // has to be searched for instead of written down.
    size_t partner = 11;
    while (Hash<IViewItem<T>*>()(fakeItem<T>(partner)) % 8 != firstBucket) {
        ++partner;
        // Stops the search before fakeItem would step past its block of 256 keys.
        ASSERT_LT(partner, 256u);
    }
    // Two entries stay below the first doubling at six, so the map keeps 8 buckets and the two
    // keys really do collide in it.
    ContainerViewItemIndexMap<T> shared;
    EXPECT_TRUE(shared.insert(fakeItem<T>(10), uint64_t(10)));
    EXPECT_TRUE(shared.insert(fakeItem<T>(partner), uint64_t(partner)));
    EXPECT_EQ(10u, shared.find(fakeItem<T>(10))->m_second);
    EXPECT_EQ(uint64_t(partner), shared.find(fakeItem<T>(partner))->m_second);

    // The null address is a key like any other.
    EXPECT_TRUE(shared.insert(nullptr, uint64_t(99)));
    EXPECT_EQ(99u, shared.find(nullptr)->m_second);
}

TYPED_TEST(ContainerViewRowsTest, ItemKeysHashTheirEightAddressBytes)
{
    typedef TypeParam T;
    // The hash multiplies by 101 and adds the next byte, lowest address byte first. Address 1 has
    // seven bytes after its 1, giving 101^7, and 0x100 has six, giving 101^6. As 101 is 5 modulo 8
    // and modulo 16, these leave 5 and 1 of 8, and 13 and 9 of 16.
    const struct {
        uintptr_t m_address;
        uint32_t m_bucketOf8;
        uint32_t m_bucketOf16;
    } cases[] = {{0, 0, 0}, {1, 5, 13}, {0x100, 1, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_address);
        const uint32_t hash = Hash<IViewItem<T>*>()(reinterpret_cast<IViewItem<T>*>(c.m_address));
        EXPECT_EQ(c.m_bucketOf8, hash % 8);
        EXPECT_EQ(c.m_bucketOf16, hash % 16);
    }
    // 1 and 0x100 give 101^7 and 101^6 modulo 2^32.
    EXPECT_EQ(uint32_t(101u * 101u * 101u * 101u * 101u * 101u * 101u),
              Hash<IViewItem<T>*>()(reinterpret_cast<IViewItem<T>*>(uintptr_t(1))));
    EXPECT_EQ(uint32_t(101u * 101u * 101u * 101u * 101u * 101u),
              Hash<IViewItem<T>*>()(reinterpret_cast<IViewItem<T>*>(uintptr_t(0x100))));
}

// ----------------------------------------------------------- pointer arrays

// An allocator that has no memory.
void* refuseAllocation(size_t)
{
    return nullptr;
}
// Refuses as well, so an append finds no memory whether the array allocates a new block or
// enlarges an old one.
void* refuseReallocation(void*, size_t)
{
    return nullptr;
}
void freeNothing(void*) {}
// Global because the arrays are given its address and must not outlive it.
Allocator g_exhaustedAllocator{refuseAllocation, refuseReallocation, freeNothing};

enum ArrayState { ARRAY_OWNED, ARRAY_EXTERNAL, ARRAY_WITHOUT_MEMORY };

// p_array in one of the states; p_buffer backs the external one.
template <typename P>
void prepareArray(Array<P*>& p_array, ArrayState p_state, P** p_buffer)
{
    // An owned array needs no preparation: it is the default state.
    if (p_state == ARRAY_EXTERNAL) {
        p_array.attachExternal(p_buffer, 1);
    } else if (p_state == ARRAY_WITHOUT_MEMORY) {
        p_array.setAllocator(&g_exhaustedAllocator);
    }
}

// Appends p_object to an array in each state, checks that a refused append
// leaves no reference or registration, and an accepted one both; raising
// p_raise must then count on the signal, and after the release no more.
template <typename P, typename Raise>
void checkWatchedAppend(P* p_object, Raise p_raise)
{
    // The same object passes through the three cases, so its count is compared with the value at
    // the start of the case, while each case gets a fresh signal.
    const struct {
        const char* m_label;
        ArrayState m_state;
        bool m_accepted;
    } cases[] = {
        {"owned array", ARRAY_OWNED, true},
        {"external array", ARRAY_EXTERNAL, false},
        {"array without memory", ARRAY_WITHOUT_MEMORY, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_label);
        // A new object reports a count of 0, which stands for its creator's hold; the release()
        // that finds 0 ends it. That is why a signal showing 0 references is still released below.
        ObjectChangeSignal* signal = new ObjectChangeSignal();
        const uint32_t objectCount = p_object->getReferenceCount();
        P* buffer[1] = {nullptr};
        Array<P*> array;
        prepareArray(array, c.m_state, buffer);
        // Read after the preparation, since attaching the buffer may already give the array a
        // size.
        const size_t size = array.getSize();

        EXPECT_EQ(c.m_accepted, bool(vek_appendWatched(array, p_object, signal)));
        // Read between the append and the raise, so changes counted while appending do not pass
        // for the raised one.
        const uint64_t counted = signal->m_changeCount;
        // Raised after a refusal too: a registration left behind would move the count and fail the
        // check below.
        p_raise(p_object);
        if (!c.m_accepted) {
            EXPECT_EQ(size, array.getSize());
            EXPECT_EQ(nullptr, buffer[0]);
            EXPECT_EQ(objectCount, p_object->getReferenceCount());
            EXPECT_EQ(0u, signal->getReferenceCount());
            EXPECT_EQ(counted, signal->m_changeCount);
            signal->release();
            continue;
        }
        ASSERT_EQ(1u, array.getSize());
        EXPECT_EQ(p_object, array.m_data[0]);
        EXPECT_EQ(objectCount + 1, p_object->getReferenceCount());
        EXPECT_EQ(1u, signal->getReferenceCount());
        // Not an exact number, because one raise may report several changes; the cell map's adds a
        // key and removes it again.
        EXPECT_LT(counted, signal->m_changeCount);

        // Copies of the array carry pointer bits only.
        {
            Array<P*> copy(array);
            EXPECT_EQ(p_object, copy.m_data[0]);
        }
        // Neither making nor destroying the copy changed the count. An array of pointers does not
        // own its entries, so the references have to be given back through vek_releaseWatched;
        // destroying the array would leak them.
        EXPECT_EQ(objectCount + 1, p_object->getReferenceCount());

        vek_releaseWatched(array, signal);
        EXPECT_EQ(objectCount, p_object->getReferenceCount());
        EXPECT_EQ(0u, signal->getReferenceCount());
        // The release also returns the array to the state of a new one, including storage mode,
        // growth policy and allocator, so it can be filled again.
        EXPECT_EQ(nullptr, array.m_data);
        EXPECT_EQ(0u, array.getSize());
        EXPECT_EQ(0u, array.getCapacity());
        EXPECT_EQ(ARRAY_STORAGE_FITTED, array.getStorageMode());
        EXPECT_EQ(ARRAY_GROWTH_POWER_OF_TWO, array.getGrowthPolicy());
        EXPECT_EQ(vek_getDefaultAllocator(), array.m_allocator);
        const uint64_t released = signal->m_changeCount;
        p_raise(p_object);
        EXPECT_EQ(released, signal->m_changeCount);
        signal->release();
    }

    // A null object is refused.
    ObjectChangeSignal* signal = new ObjectChangeSignal();
    Array<P*> array;
    // The cast gives the null its pointer type, without which P could not be deduced. The refusal
    // must come before the signal is referenced.
    EXPECT_FALSE(vek_appendWatched(array, static_cast<P*>(nullptr), signal));
    EXPECT_EQ(0u, array.getSize());
    EXPECT_EQ(0u, signal->getReferenceCount());
    signal->release();
}

TYPED_TEST(ContainerViewRowsTest, WatchedEntriesTakeReferenceAndSignalOnlyOnceHeld)
{
    typedef TypeParam T;
    {
        SCOPED_TRACE("list");
        Owned<IListOfObjects> list(vek_createObject<IListOfObjects>());
        ASSERT_NE(nullptr, list.get());
        checkWatchedAppend(list.get(), [](IListOfObjects* p_list) { p_list->setChanged(1); });
    }
    {
        SCOPED_TRACE("cell map");
        Owned<IHashMapOfObjects<String>> cells(vek_createObject<IHashMapOfObjects<String>>());
        ASSERT_NE(nullptr, cells.get());
        // Adds a key and takes it out again, so the map is unchanged for the next raise; the
        // helper raises four times on the same object.
        checkWatchedAppend(cells.get(), [](IHashMapOfObjects<String>* p_cells) {
            const String key("cell");
            p_cells->pushBack(key, nullptr, nullptr);
            p_cells->remove(key);
        });
    }
    {
        SCOPED_TRACE("view item");
        Owned<IViewItem<T>> item(newViewItem<T>());
        ASSERT_NE(nullptr, item.get());
        checkWatchedAppend(item.get(), [](IViewItem<T>* p_item) { reservedOf(p_item)->notifyLayoutChange(); });
    }
}

TYPED_TEST(ContainerViewRowsTest, ReleasingWatchedEntriesWithdrawsTheSignalBeforeTheLastReference)
{
    typedef TypeParam T;
    ObjectChangeSignal* signal = new ObjectChangeSignal();
    // Raises the count to 1, so the signal outlives the arrays' references and the final count can
    // still be read.
    signal->addRef();
    Array<IViewItem<T>*> items;
    Array<IListOfObjects*> lists;
    // The arrays hold the only references: the release ends the objects.
    for (int i = 0; i < 3; ++i) {
        IViewItem<T>* item = newViewItem<T>();
        ASSERT_NE(nullptr, item);
        ASSERT_TRUE(vek_appendWatched(items, item, signal));
        // Gives up the test's hold, leaving the array's reference as the last one.
        item->release();
        IListOfObjects* list = vek_createObject<IListOfObjects>();
        ASSERT_NE(nullptr, list);
        ASSERT_TRUE(vek_appendWatched(lists, list, signal));
        list->release();
    }
    // One reference from addRef above plus one for each of the three items and three lists.
    EXPECT_EQ(7u, signal->getReferenceCount());
    // Each object ends when its reference is dropped here, so the signal has to be withdrawn
    // first; doing it afterwards would touch a destroyed object.
    vek_releaseWatched(items, signal);
    vek_releaseWatched(lists, signal);
    // What remains is the test's own addRef: the six registrations each gave back exactly one
    // reference.
    EXPECT_EQ(1u, signal->getReferenceCount());
    EXPECT_EQ(0u, items.getSize());
    EXPECT_EQ(0u, lists.getSize());
    // Two releases are needed: the first undoes addRef, the second gives up the creator's hold and
    // ends the signal.
    signal->release();
    signal->release();
}

}  // namespace test_container_view_rows
