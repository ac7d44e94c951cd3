// The shape generator's container instances: the side table's key hash and
// growth, stable Edge pointers, the vertex map's order, the triangle array,
// and the warnings of the queue and the contour lists, which name the
// geometry module.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_geometry/shapes/vek_contour_lists.h"
#include "vek_geometry/shapes/vek_tessellation_containers.h"

namespace test_shape_containers {

using namespace vek;
using namespace vek_test;

// The eight key bytes folded by 101, and the buckets of 8 and 16.
TEST(ShapeContainers, SideKeysHashTheirBytes)
{
    struct Case {
        int m_x;
        int m_y;
        uint32_t m_hash;
        uint32_t m_bucketOfEight;
    };
    const Case cases[] = {{0, 1, 1030301u, 5}, {1, 2, 2563628551u, 7}, {-1, 0, 2765971684u, 4}, {0, 0, 0u, 0}};
    ASSERT_EQ(sizeof(Vector2<int>), 8u);
    for (const Case& item : cases) {
        const uint32_t hash = Hash<Vector2<int>>()(Vector2<int>(item.m_x, item.m_y));
        EXPECT_EQ(hash, item.m_hash) << item.m_x << "," << item.m_y;
        EXPECT_EQ(hash % 8, item.m_bucketOfEight);
    }
    EXPECT_EQ(1030301u % 16, 13u);
}

// 8 buckets take 5 keys, 16 take 11, 32 take 22; an Edge stays where it was
// through every growth.
TEST(ShapeContainers, SideTableGrowsWithoutMovingEdges)
{
    HashMap<Vector2<int>, Edge> sides;
    EXPECT_EQ(sides.getBucketCount(), 0u);
    struct Step {
        int m_keys;
        uint64_t m_buckets;
    };
    const Step steps[] = {{1, 8}, {5, 8}, {6, 16}, {11, 16}, {12, 32}, {22, 32}, {23, 64}};
    Edge* first = nullptr;
    int added = 0;
    for (const Step& step : steps) {
        for (; added < step.m_keys; ++added) {
            EXPECT_EQ(sides.insert(Vector2<int>(added, added + 1), Edge(added, added + 1, 7, 2)), 1);
            if (first == nullptr) {
                first = &sides.find(Vector2<int>(0, 1))->m_second;
            }
        }
        EXPECT_EQ(sides.getBucketCount(), step.m_buckets) << step.m_keys;
    }
    EXPECT_EQ(first, &sides.find(Vector2<int>(0, 1))->m_second);
    EXPECT_EQ(first->vertex1, 1);
    EXPECT_EQ(first->triangle0, 7u);
    // A present key changes nothing and hands back the stored Edge.
    Edge* existing = nullptr;
    EXPECT_EQ(sides.insert(Vector2<int>(0, 1), Edge(), &existing), 0);
    EXPECT_EQ(existing, first);
    EXPECT_EQ(first->triangle0, 7u);
}

// The defaults: an empty side table's front is the default Edge, an empty
// vertex map has none, a new Triangle has no neighbour and no outline side.
TEST(ShapeContainers, EmptyContainersAndDefaultRecords)
{
    HashMap<Vector2<int>, Edge> sides;
    const Edge& edge = sides.front();
    EXPECT_EQ(edge.count, 1);
    EXPECT_EQ(edge.triangle0, kTessellationNoTriangle);
    EXPECT_EQ(edge.triangle1, kTessellationNoTriangle);
    EXPECT_EQ(edge.vertex0 | edge.vertex1, 0);
    HashMultiMap<unsigned int, Edge*> vertices;
    EXPECT_EQ(vertices.front(), nullptr);

    Array<Triangle> triangles;
    const size_t capacities[] = {2, 4, 4};
    for (size_t size = 1; size <= 3; ++size) {
        triangles.resize(size);
        EXPECT_EQ(triangles.getCapacity(), capacities[size - 1]);
        const Triangle& triangle = triangles.m_data[size - 1];
        for (uint32_t j = 0; j < 3; ++j) {
            EXPECT_EQ(triangle.neighbours[j], kTessellationNoTriangle);
            EXPECT_EQ(triangle.edges[j], nullptr);
        }
        EXPECT_EQ(triangle.visited, 0);
    }
}

// Keys in the order they came first (insertFront: at the front), values of
// a key together in the order they came.
TEST(ShapeContainers, VertexMapKeepsTheOrderOfKeysAndValues)
{
    Edge a, b, c, d;
    HashMultiMap<unsigned int, Edge*> vertices;
    vertices.insert(3, &a);
    vertices.insertFront(3, &b, nullptr);
    vertices.insert(4, &c);
    vertices.insertFront(5, &d, nullptr);
    std::vector<unsigned int> keys;
    for (auto it = vertices.begin(); it != vertices.end(); ++it) {
        keys.push_back(it->m_key);
    }
    EXPECT_EQ(keys, (std::vector<unsigned int>{5, 3, 4}));
    const Array<Edge*>& values = vertices.find(3)->m_values;
    ASSERT_EQ(values.getSize(), 2u);
    EXPECT_EQ(values.m_data[0], &a);
    EXPECT_EQ(values.m_data[1], &b);
    EXPECT_EQ(vertices.count(3u), 2u);
    EXPECT_EQ(vertices.remove(3u), 2u);
    EXPECT_EQ(vertices.count(3u), 0u);
}

// Misuse of the queue and of the contour lists is one WARN line under
// "geometry" naming the element type; nothing changes. The lists never
// touch what they point to.
TEST(ShapeContainers, ListWarningsNameTheGeometryModule)
{
    Polygon2D<float>* polygon = new Polygon2D<float>();
    polygon->points.pushBack(Vector2<float>(1, 2));
    List<unsigned int> queue;
    List<Polygon2D<float>*> polygons;
    List<Polygon2D<double>*> doublePolygons;
    List<Spline2D<float>*> splines;
    List<Spline2D<double>*> doubleSplines;
    doubleSplines.pushBack(nullptr);
    struct Case {
        std::function<void()> m_misuse;
        const char* m_operation;
        const char* m_element;
        const char* m_message;
    };
    const Case cases[] = {
        {[&] { queue.popFront(); }, "::popFront()", "unsigned int", "Cannot pop further, the list is empty"},
        {[&] { polygons.popBack(); }, "::popBack()", "vek::Polygon2D<float>", "Cannot pop further, the list is empty"},
        {[&] { splines.popFront(); }, "::popFront()", "vek::Spline2D<float>", "Cannot pop further, the list is empty"},
        {[&] { doublePolygons.popFront(); }, "::popFront()", "vek::Polygon2D<double>",
         "Cannot pop further, the list is empty"},
        {[&] {
             List<Spline2D<double>*>::iterator end = doubleSplines.end();
             doubleSplines.remove(end);
         },
         "::remove(", "vek::Spline2D<double>", "Unable to remove NULL entry from the list"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_element);
        LogCapture capture;
        item.m_misuse();
        ASSERT_EQ(loggedLines().size(), 1u);
        const LoggedLine& line = loggedLines()[0];
        EXPECT_EQ(line.m_module, "geometry");
        EXPECT_EQ(line.m_level, LOG_LEVEL_WARN);
        EXPECT_FALSE(line.m_echo);
        EXPECT_NE(line.m_function.find(item.m_operation), std::string::npos) << line.m_function;
        EXPECT_NE(line.m_function.find(item.m_element), std::string::npos) << line.m_function;
        EXPECT_EQ(line.m_message, item.m_message);
    }
    EXPECT_EQ(doubleSplines.getSize(), 1u);

    // Copies share the polygons; clearing and popping leave them alive.
    polygons.pushBack(polygon);
    List<Polygon2D<float>*> copy;
    copy.copy(polygons);
    polygons.popFront();
    EXPECT_TRUE(polygons.isEmpty());
    EXPECT_EQ(polygons.front(), nullptr);
    EXPECT_EQ(copy.front(), polygon);
    copy.clear();
    EXPECT_EQ(polygon->points.getSize(), 1u);
    queue.pushBack(2);
    queue.pushBack(7);
    queue.pushBack(7);
    std::vector<unsigned int> taken;
    while (!queue.isEmpty()) {
        taken.push_back(queue.front());
        queue.popFront();
    }
    EXPECT_EQ(taken, (std::vector<unsigned int>{2, 7, 7}));
    polygon->release();
}

}  // namespace test_shape_containers
