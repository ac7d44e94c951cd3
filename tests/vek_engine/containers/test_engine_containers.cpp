// The element-keyed maps of the engine, one table over the four of them:
// the pointer hash and its buckets, growth, a present key, order, the
// default values of an empty map and values that stay where they are.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_engine/containers/vek_engine_containers.h"

namespace test_engine_containers {

using namespace vek;

// A value that differs for each p_seed, and the default of an empty map.
template <typename T>
Matrix4x4<T> valueOf(const Matrix4x4<T>*, int p_seed)
{
    Matrix4x4<T> matrix;
    matrix.setTranslation(Vector3<T>(T(p_seed), T(1), T(2)));
    return matrix;
}

template <typename T>
Transform3D<T> valueOf(const Transform3D<T>*, int p_seed)
{
    Transform3D<T> transform;
    transform.position = Vector3<T>(T(p_seed), T(0), T(0));
    transform.rotation = Vector3<T>(T(0), T(p_seed), T(0));
    return transform;
}

template <typename T>
bool isDefault(const Matrix4x4<T>& p_value)
{
    return p_value == Matrix4x4<T>();
}

template <typename T>
bool isDefault(const Transform3D<T>& p_value)
{
    return p_value.baseMatrix == Matrix4x4<T>() && p_value.position == Vector3<T>() &&
           p_value.rotation == Vector3<T>() && p_value.skew == Vector3<T>() &&
           p_value.scale == Vector3<T>(T(1), T(1), T(1));
}

template <typename M>
int64_t bucketOf(const M& p_map, const typename M::HashMapEntry* p_entry)
{
    for (uint64_t index = 0; index < p_map.m_bucketCount; ++index) {
        for (const typename M::HashMapEntry* chained = p_map.m_buckets[index]; chained != nullptr;
             chained = chained->m_bucketNext) {
            if (chained == p_entry) {
                return static_cast<int64_t>(index);
            }
        }
    }
    return -1;
}

// The element and value types of a map.
template <typename M>
struct MapTypes;

template <typename T, typename V>
struct MapTypes<HashMap<const IElement3D<T>*, V>> {
    typedef IElement3D<T> Element;
    typedef V Value;
};

template <typename M>
class EngineMapTest : public testing::Test {};

typedef testing::Types<ElementMatrixMap3D<float>, ElementMatrixMap3D<double>, ElementTransformMap3D<float>,
                       ElementTransformMap3D<double>>
    EngineMaps;
TYPED_TEST_SUITE(EngineMapTest, EngineMaps);

// 0x1 and 0x100 hash over the pointer's 8 bytes, least significant first,
// into the buckets the worked values give at 8 and 16 buckets; null hashes
// to 0.
TYPED_TEST(EngineMapTest, PointerHashesAndBuckets)
{
    typedef TypeParam Map;
    typedef typename MapTypes<Map>::Element Element;
    typedef typename MapTypes<Map>::Value Value;
    struct Case {
        uintptr_t m_address;
        uint32_t m_hash;
        int64_t m_bucketOf8;
        int64_t m_bucketOf16;
    };
    const Case cases[] = {{0x1, 2561567949u, 5, 13}, {0x100, 663228489u, 1, 9}, {0, 0u, 0, 0}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_address);
        Map map;
        const Element* key = reinterpret_cast<const Element*>(item.m_address);
        ASSERT_EQ(1, map.insert(key, valueOf(static_cast<const Value*>(nullptr), 1)));
        ASSERT_EQ(8u, map.getBucketCount());
        EXPECT_EQ(item.m_hash, map.m_first->m_hash);
        EXPECT_EQ(item.m_bucketOf8, bucketOf(map, map.m_first));
        // Five more keys make 16 buckets; the entry is filed again by its
        // stored hash.
        for (uintptr_t other = 0x1000; other < 0x1000 + 5 * 8; other += 8) {
            map.insert(reinterpret_cast<const Element*>(other), valueOf(static_cast<const Value*>(nullptr), 2));
        }
        ASSERT_EQ(16u, map.getBucketCount());
        EXPECT_EQ(item.m_bucketOf16, bucketOf(map, &*map.find(key)));
    }
}

// 8 buckets hold 5 keys, 16 hold 11, 32 hold 22; a present key changes
// nothing but hands out its stored value, which can be overwritten there;
// the order is the insertion order at every size, and values do not move.
TYPED_TEST(EngineMapTest, GrowthPresentKeysOrderAndStableValues)
{
    typedef TypeParam Map;
    typedef typename MapTypes<Map>::Element Element;
    typedef typename MapTypes<Map>::Value Value;
    const Value* none = nullptr;
    Map map;
    EXPECT_EQ(0u, map.getBucketCount());
    EXPECT_TRUE(isDefault(map.front()));
    EXPECT_TRUE(isDefault(map.back()));

    std::vector<const Element*> keys;
    std::vector<uint64_t> bucketsAfter;
    const Value* firstValue = nullptr;
    for (int index = 0; index < 23; ++index) {
        // Distinct elements at addresses far apart, inserted in falling
        // order so that no hash order can pass for the insertion order.
        const Element* key = reinterpret_cast<const Element*>(uintptr_t(0x900000) - uintptr_t(index) * 0x40);
        keys.push_back(key);
        ASSERT_EQ(1, map.insert(key, valueOf(none, index)));
        bucketsAfter.push_back(map.getBucketCount());
        if (index == 0) {
            firstValue = &map.find(key)->m_second;
        }
    }
    EXPECT_EQ(8u, bucketsAfter[4]);
    EXPECT_EQ(16u, bucketsAfter[5]);
    EXPECT_EQ(16u, bucketsAfter[10]);
    EXPECT_EQ(32u, bucketsAfter[11]);
    EXPECT_EQ(32u, bucketsAfter[21]);
    EXPECT_EQ(64u, bucketsAfter[22]);

    size_t position = 0;
    for (typename Map::iterator it = map.begin(); it != map.end(); ++it, ++position) {
        ASSERT_LT(position, keys.size());
        EXPECT_EQ(keys[position], it->m_first) << position;
        EXPECT_EQ(valueOf(none, static_cast<int>(position)), it->m_second) << position;
    }
    EXPECT_EQ(keys.size(), position);
    EXPECT_EQ(firstValue, &map.find(keys[0])->m_second);
    EXPECT_EQ(valueOf(none, 0), *firstValue);

    Value* stored = nullptr;
    EXPECT_EQ(0, map.insert(keys[3], valueOf(none, 99), &stored));
    ASSERT_EQ(&map.find(keys[3])->m_second, stored);
    EXPECT_EQ(valueOf(none, 3), *stored);
    EXPECT_EQ(23u, map.getSize());
    *stored = valueOf(none, 42);
    EXPECT_EQ(valueOf(none, 42), map.find(keys[3])->m_second);
    EXPECT_TRUE(map.find(reinterpret_cast<const Element*>(uintptr_t(0x5))) == map.end());
}

}  // namespace test_engine_containers
