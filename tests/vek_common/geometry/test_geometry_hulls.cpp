// Contours, 2D polygon hulls and their element records: one typed suite for
// the value protocol, then the computations over the element arrays, the
// box region and the bounds of a transformed rectangle.
#include "vek_common/geometry/vek_box_region2d.h"
#include "vek_common/geometry/vek_contour2d.h"
#include "vek_common/geometry/vek_polygon_hull2d.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/values/vek_variable_reference.h"

#include "vek_common/vek_test_value_serializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace test_geometry_hulls {

namespace {

using namespace vek;
using vek_test::toText;

// The value getType() must report for a reference to a whole Vector2 of this element type; the
// path tables below compare against it.
template <typename T>
int vector2Code()
{
    return std::is_same_v<T, float> ? 17 : 18;
}
template <typename T>
int floatCode()
{
    return std::is_same_v<T, float> ? 10 : 11;
}

// Takes doubles and narrows them to T, so one literal list serves both the float and the double
// tests.
template <typename T>
Array<Vector2<T>> vertices(std::initializer_list<std::pair<double, double>> p_points)
{
    Array<Vector2<T>> result;
    for (const std::pair<double, double>& p : p_points) {
        result.pushBack(Vector2<T>(static_cast<T>(p.first), static_cast<T>(p.second)));
    }
    return result;
}

template <typename T>
PolyEdge2D<T> edge(uint32_t p_from, uint32_t p_to)
{
    PolyEdge2D<T> result;
    result.indices[0] = p_from;
    result.indices[1] = p_to;
    return result;
}

// The normal is zero unless given. Tests pass odd values such as (3, 3) to see afterwards whether
// a record was written or left alone.
template <typename T>
PolyPoint2D<T> polyPoint(uint32_t p_index, T p_nx = 0, T p_ny = 0)
{
    PolyPoint2D<T> result;
    result.index = p_index;
    result.normal = Vector2<T>(p_nx, p_ny);
    return result;
}

// The unit square (0,0) (1,0) (1,1) (0,1), edges 0->1->2->3->0 (counter-
// clockwise with y up), points 0 to 3.
template <typename T>
Contour2D<T> squareContour()
{
    // The edges run counter-clockwise, but clockwise keeps its default of 1 here. A test that
    // needs outward normals must set the flag or call computeAreaAndOrientation first.
    Contour2D<T> contour;
    for (uint32_t i = 0; i < 4; ++i) {
        contour.edges.pushBack(edge<T>(i, (i + 1) % 4));
        contour.points.pushBack(polyPoint<T>(i));
    }
    return contour;
}

// Vertex i here is the one that edge i and point i of squareContour name, so the two helpers are
// used as a pair.
template <typename T>
Array<Vector2<T>> unitSquare()
{
    return vertices<T>({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

// Left undefined, so adding a type to HullTypes without a specialization fails to compile. Each
// specialization supplies fill, same and paths; kKind exists only where kIsShape is true.
template <typename X>
struct Traits;

template <typename T>
struct Traits<Contour2D<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Contour2D";
    static constexpr bool kIsShape = false;
    // The assignment replaces the whole contour, so it comes first. The values after it all differ
    // from the defaults, clockwise being 0 where a new contour has 1, so a copy or clear that
    // misses a member shows up.
    static void fill(Contour2D<T>& p_value)
    {
        p_value = squareContour<T>();
        p_value.points.getData()[1].normal = Vector2<T>(0.5, -0.25);
        p_value.area = 2.5;
        p_value.clockwise = 0;
        p_value.hole = 1;
        p_value.containerIndex = 7;
    }
    static bool same(const Contour2D<T>& p_a, const Contour2D<T>& p_b) { return p_a == p_b; }
    // Pairs of a path and the expected type code, with -1 for a path that must yield no reference.
    // Whole records, whole arrays and the contour's own scalars are not reachable; points[4] is
    // one past the four points. A plain edges[0].indices stands for its first entry.
    static std::vector<std::pair<std::string, int>> paths()
    {
        return {{"points[1].normal.y", floatCode<T>()},
                {"points[3].index", 7},
                {"points[1].normal", vector2Code<T>()},
                {"edges[2].indices[1]", 7},
                {"edges[0].indices", 7},
                {"edges[0].normal.x", floatCode<T>()},
                {"points[4].index", -1},
                {"points[1]", -1},
                {"points", -1},
                {"edges", -1},
                {"area", -1},
                {"clockwise", -1},
                {"containerIndex", -1},
                {"points[0].index.x", -1},
                {"edges[0].indices[2]", -1},
                {"", -1}};
    }
};

template <typename T>
struct Traits<PolygonHull2D<T>> {
    typedef T Element;
    static constexpr const char* kClass = "PolygonHull2D";
    static constexpr bool kIsShape = true;
    static constexpr uint32_t kKind = 11;
    static void fill(PolygonHull2D<T>& p_value)
    {
        p_value.origin = ExtVector2<T>(Vector2<T>(1, 2), 5, 5);
        p_value.points = vertices<T>({{0, 0}, {2, 0}, {2, 2}});
        PolyTriangle2D<T> triangle;
        triangle.indices[0] = 0;
        triangle.indices[1] = 1;
        triangle.indices[2] = 2;
        p_value.triangles.pushBack(triangle);
        PolyQuad2D<T> quad;
        // Only three points exist, so index 9 names no vertex. That does no harm in tests that
        // copy, compare, clear or look up the record.
        quad.indices[3] = 9;
        p_value.quads.pushBack(quad);
        // The new contour passes to the hull, which releases it on clear.
        p_value.contours.pushBack(new Contour2D<T>(squareContour<T>()));
    }
    // Equality leaves the origin and the contours out: compare them too.
    static bool same(const PolygonHull2D<T>& p_a, const PolygonHull2D<T>& p_b)
    {
        if (!(p_a == p_b) || !(p_a.origin == p_b.origin) || p_a.contours.getSize() != p_b.contours.getSize()) {
            return false;
        }
        for (size_t i = 0; i < p_a.contours.getSize(); ++i) {
            const Contour2D<T>* a = p_a.contours.m_data[i];
            const Contour2D<T>* b = p_b.contours.m_data[i];
            // Two nulls match, one null does not, and two non-null entries must be equal in
            // content but different objects. A shared pointer therefore counts as a failed deep
            // copy, and comparing a hull that holds contours with itself returns false.
            if ((a == nullptr) != (b == nullptr) || (a != nullptr && (a == b || !(*a == *b)))) {
                return false;
            }
        }
        return true;
    }
    // Without an index, points gives the vector type as long as the array has an entry, and the
    // table accepts points.z on the same terms, while points[1].z fails. Names are case-sensitive,
    // hence the failing Points.
    static std::vector<std::pair<std::string, int>> paths()
    {
        return {{"points", vector2Code<T>()},
                {"points.z", vector2Code<T>()},
                {"points[2]", vector2Code<T>()},
                {"points[3]", -1},
                {"points[1].x", floatCode<T>()},
                {"points[1].z", -1},
                {"triangles", -1},
                {"triangles[0]", -1},
                {"triangles[0].indices[2]", 7},
                {"triangles[0].indices[3]", -1},
                {"triangles[0].indices", 7},
                {"triangles[1].indices", -1},
                {"quads[0].indices[3]", 7},
                {"quads[0].indices[4]", -1},
                {"quads", -1},
                {"contours", -1},
                {"contours[0]", -1},
                {"origin", std::is_same_v<T, float> ? 49 : 50},
                {"origin.x", floatCode<T>()},
                {"Points", -1}};
    }
};

template <typename T>
int vector3Code()
{
    return std::is_same_v<T, float> ? 23 : 24;
}

// Sets only the corner indices; the face keeps its default normal until calculateNormals or the
// test writes one.
template <typename T>
PolyTriangle3D<T> triangle3D(uint32_t p_a, uint32_t p_b, uint32_t p_c)
{
    PolyTriangle3D<T> face;
    face.indices[0] = p_a;
    face.indices[1] = p_b;
    face.indices[2] = p_c;
    return face;
}

template <typename T>
struct Traits<PolygonHull3D<T>> {
    typedef T Element;
    static constexpr const char* kClass = "PolygonHull3D";
    static constexpr bool kIsShape = true;
    static constexpr uint32_t kKind = 12;
    static void fill(PolygonHull3D<T>& p_value)
    {
        p_value.origin = ExtVector3<T>(Vector3<T>(1, 2, 3), 0, 5, 5);
        p_value.points.pushBack(Vector3<T>(0, 0, 0));
        p_value.points.pushBack(Vector3<T>(1, 0, 0));
        p_value.points.pushBack(Vector3<T>(0, 1, 0.5));
        p_value.triangles.pushBack(triangle3D<T>(0, 1, 2));
        PolyQuad3D<T> quad;
        quad.indices[3] = 7;
        quad.normal = Vector3<T>(0, 0, -1);
        p_value.quads.pushBack(quad);
    }
    // Equality of 3D hulls leaves the origin out as well, so it is compared separately.
    static bool same(const PolygonHull3D<T>& p_a, const PolygonHull3D<T>& p_b)
    {
        return p_a == p_b && p_a.origin == p_b.origin;
    }
    // The three points make points[3] the first index out of range, and the single quad does the
    // same for quads[1]. Face normals are reachable down to a component.
    static std::vector<std::pair<std::string, int>> paths()
    {
        return {{"points", vector3Code<T>()},
                {"points[2]", vector3Code<T>()},
                {"points[2].y", floatCode<T>()},
                {"points[3]", -1},
                {"triangles", -1},
                {"triangles[0]", -1},
                {"triangles[0].indices[2]", 7},
                {"triangles[0].indices[3]", -1},
                {"triangles[0].normal", vector3Code<T>()},
                {"triangles[0].normal.z", floatCode<T>()},
                {"quads[0].indices[3]", 7},
                {"quads[1].indices[3]", -1},
                {"origin", std::is_same_v<T, float> ? 51 : 52},
                {"origin.z", floatCode<T>()},
                {"normal", -1}};
    }
};

template <typename X>
class HullProtocol : public ::testing::Test {};

typedef ::testing::Types<Contour2D<float>, Contour2D<double>, PolygonHull2D<float>, PolygonHull2D<double>,
                         PolygonHull3D<float>, PolygonHull3D<double>>
    HullTypes;
TYPED_TEST_SUITE(HullProtocol, HullTypes);

// Builds a new object on every call, so two samples are equal in content but share no contours.
template <typename X>
X sample()
{
    X value;
    Traits<X>::fill(value);
    return value;
}

}  // namespace

TYPED_TEST(HullProtocol, NameKindAndDefaults)
{
    typedef Traits<TypeParam> Tr;
    typedef typename Tr::Element T;
    const TypeParam value;
    const std::string expected = std::string(Tr::kClass) + (std::is_same_v<T, float> ? "{float}" : "{double}");
    EXPECT_EQ(toText(TypeParam::getClassNameStatic()), expected);
    // Compares addresses: both ways of asking must return the same String object, not merely equal
    // text. The null pointer only selects the overload by its type.
    EXPECT_EQ(&TypeParam::getClassNameStatic(), &vek_getVariableTypeName(static_cast<const TypeParam*>(nullptr)));
    // The branch not taken is discarded at compile time. This is needed because the contour traits
    // have no kKind and contours have no triangles or quads.
    if constexpr (Tr::kIsShape) {
        EXPECT_EQ(value.getShapeType(), Tr::kKind);
        EXPECT_EQ(&value.getTypeName(), &TypeParam::getClassNameStatic());
        EXPECT_TRUE(value.points.isEmpty() && value.triangles.isEmpty() && value.quads.isEmpty());
    } else {
        EXPECT_TRUE(value.points.isEmpty() && value.edges.isEmpty());
        EXPECT_EQ(value.area, T(0));
        EXPECT_EQ(value.clockwise, 1);
        EXPECT_EQ(value.hole, 0);
        EXPECT_EQ(value.containerIndex, 0u);
    }
    // A new object starts at zero references, not one; the release counts in the tests below
    // follow from that.
    EXPECT_EQ(value.getReferenceCount(), 0u);
    EXPECT_TRUE(Tr::same(value, TypeParam()));
}

TYPED_TEST(HullProtocol, ClearBringsBackTheDefaults)
{
    TypeParam value = sample<TypeParam>();
    // Without this check a fill that left everything at its default would let the clear test pass
    // without proving anything.
    EXPECT_FALSE(Traits<TypeParam>::same(value, TypeParam()));
    value.clear();
    EXPECT_TRUE(Traits<TypeParam>::same(value, TypeParam()));
}

TYPED_TEST(HullProtocol, CopiesAreDeepAndSelfAssignmentChangesNothing)
{
    typedef Traits<TypeParam> Tr;
    const TypeParam original = sample<TypeParam>();
    TypeParam constructed(original);
    EXPECT_TRUE(Tr::same(constructed, original));
    // Equal content with a different buffer address: the copy has its own storage.
    EXPECT_NE(constructed.points.m_data, original.points.m_data);
    // The target already holds a full sample, so the assignment has to replace existing elements
    // and contours and not append to them.
    TypeParam assigned = sample<TypeParam>();
    assigned = original;
    EXPECT_TRUE(Tr::same(assigned, original));
    // Goes through a reference to make a self-assignment. An operator that cleared its target
    // before copying would lose the arrays here.
    TypeParam& alias = assigned;
    assigned = alias;
    EXPECT_TRUE(Tr::same(assigned, original));

    RefCountedData* cloned = original.clone();
    // clone returns the base class, so the cast checks that the copy has the full type and not
    // just equal data.
    TypeParam* typed = dynamic_cast<TypeParam*>(cloned);
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(Tr::same(*typed, original));
    // The clone has zero references, so one release takes the unsigned count below zero. It wraps
    // to 0xFFFFFFFF, the result that goes with destruction, and the object must not be touched
    // afterwards.
    EXPECT_EQ(cloned->release(), 0xFFFFFFFFu);
}

TYPED_TEST(HullProtocol, ReleaseDestroysBelowZero)
{
    TypeParam* value = new TypeParam(sample<TypeParam>());
    // The count goes 0, 1, 0 and then wraps. Reaching zero leaves the object alive; only the
    // release after that destroys it.
    value->addRef();
    EXPECT_EQ(value->release(), 0u);
    EXPECT_EQ(value->release(), 0xFFFFFFFFu);
}

TYPED_TEST(HullProtocol, MemberPaths)
{
    TypeParam value = sample<TypeParam>();
    for (const std::pair<std::string, int>& entry : Traits<TypeParam>::paths()) {
        SCOPED_TRACE(entry.first);
        // The caller owns the returned reference object, so it goes into a unique_ptr; for a path
        // that does not resolve, that pointer stays null.
        std::unique_ptr<VariableReference> reference(value.getVariableReferenceByPath(String(entry.first.c_str())));
        if (entry.second < 0) {
            EXPECT_EQ(reference, nullptr);
            continue;
        }
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(static_cast<int>(reference->getType()), entry.second);
    }
}

TEST(PolyRecords, PathsReachTheRightMembers)
{
    Contour2D<float> contour = squareContour<float>();
    contour.points.getData()[1].normal = Vector2<float>(3, 4);
    std::unique_ptr<VariableReference> y(contour.getVariableReferenceByPath(String("points[1].normal.y")));
    ASSERT_NE(y, nullptr);
    // Comparing addresses catches what a type code cannot: normal.x and normal.y have the same
    // type but lie in different places.
    EXPECT_EQ(y->getValuePointer(), &contour.points.getData()[1].normal.y);
    std::unique_ptr<VariableReference> end(contour.getVariableReferenceByPath(String("edges[2].indices[1]")));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getValuePointer(), &contour.edges.getData()[2].indices[1]);
    std::unique_ptr<VariableReference> start(contour.getVariableReferenceByPath(String("edges[2].indices")));
    ASSERT_NE(start, nullptr);
    // An array member named without an index leads to its first element.
    EXPECT_EQ(start->getValuePointer(), &contour.edges.getData()[2].indices[0]);

    PolygonHull2D<double> hull = sample<PolygonHull2D<double>>();
    std::unique_ptr<VariableReference> third(hull.getVariableReferenceByPath(String("triangles[0].indices[2]")));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getValuePointer(), &hull.triangles.getData()[0].indices[2]);
    std::unique_ptr<VariableReference> fourth(hull.getVariableReferenceByPath(String("quads[0].indices[3]")));
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->getValuePointer(), &hull.quads.getData()[0].indices[3]);
    std::unique_ptr<VariableReference> x(hull.getVariableReferenceByPath(String("points[1].x")));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->getValuePointer(), &hull.points.getData()[1].x);
    // An empty hull has no first point to refer to, so the path that works on a filled hull gives
    // null here.
    EXPECT_EQ(PolygonHull2D<float>().getVariableReferenceByPath(String("points")), nullptr);
}

TEST(PolyRecords, TypeNames)
{
    const std::pair<const String*, const char*> names[] = {
        {&PolyPoint2D<float>::getClassNameStatic(), "PolyPoint2D{float}"},
        {&PolyEdge2D<double>::getClassNameStatic(), "PolyEdge2D{double}"},
        {&PolyTriangle2D<float>::getClassNameStatic(), "PolyTriangle2D{float}"},
        {&PolyQuad2D<double>::getClassNameStatic(), "PolyQuad2D{double}"},
        {&PolyTriangle3D<double>::getClassNameStatic(), "PolyTriangle3D{double}"},
        {&PolyQuad3D<float>::getClassNameStatic(), "PolyQuad3D{float}"}};
    for (const std::pair<const String*, const char*>& entry : names) {
        EXPECT_EQ(toText(*entry.first), entry.second);
    }
    EXPECT_EQ(&PolyEdge2D<float>::getClassNameStatic(),
              &vek_getVariableTypeName(static_cast<const PolyEdge2D<float>*>(nullptr)));
}

TEST(PolyRecords, NewRecordsAreZero)
{
    const PolyPoint2D<double> point;
    EXPECT_EQ(point.index, 0u);
    EXPECT_EQ(point.normal, Vector2<double>(0, 0));
    const PolyEdge2D<float> edgeRecord;
    EXPECT_EQ(edgeRecord.indices[0] + edgeRecord.indices[1], 0u);
    EXPECT_EQ(edgeRecord.normal, Vector2<float>(0, 0));
    const PolyQuad2D<double> quad;
    EXPECT_EQ(quad.indices[0] + quad.indices[1] + quad.indices[2] + quad.indices[3], 0u);
    // Grown arrays hold default records.
    Array<PolyTriangle2D<float>> triangles;
    ASSERT_EQ(triangles.resize(5), 1);
    EXPECT_EQ(triangles.getData()[4].indices[2], 0u);
}

// Records compare as bytes, the contour's area as a number.
TEST(PolyRecords, EqualityComparesRecordBytes)
{
    Contour2D<double> a = squareContour<double>();
    Contour2D<double> b = squareContour<double>();
    EXPECT_TRUE(a == b);
    // -0.0 == 0.0 as numbers, but the sign bit differs, so a comparison by bytes finds the records
    // unequal.
    b.points.getData()[0].normal.x = -0.0;
    EXPECT_TRUE(a != b);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN never equals itself as a number, yet after the assignment both records hold the same
    // bytes and compare equal.
    a.edges.getData()[1].normal.y = nan;
    b = a;
    EXPECT_TRUE(a == b);
    b.area = -0.0;
    EXPECT_TRUE(a == b);
    b.area = nan;
    // The area follows number rules, so a contour whose area is NaN is not even equal to itself.
    EXPECT_FALSE(b == b);
    b.area = 0;
    b.containerIndex = 1;
    EXPECT_TRUE(a != b);

    PolygonHull2D<float> hull = sample<PolygonHull2D<float>>();
    PolygonHull2D<float> other = sample<PolygonHull2D<float>>();
    // The origin and the contour's area now differ between the hulls, and they still compare equal
    // because neither takes part in hull equality.
    other.origin = ExtVector2<float>();
    other.contours.getData()[0]->area = 9;
    EXPECT_TRUE(hull == other);
    other.points.getData()[0].x = -0.0f;
    EXPECT_TRUE(hull != other);
    // Restores every array, so the changed quad index is the only difference left for the last
    // check.
    other = hull;
    other.quads.getData()[0].indices[3] = 8;
    EXPECT_TRUE(hull != other);
}

TEST(PolygonHull2DValue, ValueConstructorCopiesTheArrays)
{
    Array<Vector2<double>> points = vertices<double>({{1, 2}, {3, 4}});
    Array<PolyTriangle2D<double>> triangles;
    triangles.pushBack(PolyTriangle2D<double>());
    Array<PolyQuad2D<double>> quads;
    PolygonHull2D<double> hull(ExtVector2<double>(Vector2<double>(1, 1), 0, 0), points, triangles, quads);
    // Changing the source arrays after construction shows whether the hull shares their storage;
    // it must still see 1.0 and 0.
    points.getData()[0].x = 99;
    triangles.getData()[0].indices[0] = 5;
    ASSERT_EQ(hull.points.getSize(), 2u);
    EXPECT_EQ(hull.points.getData()[0].x, 1.0);
    EXPECT_EQ(hull.triangles.getData()[0].indices[0], 0u);
    EXPECT_TRUE(hull.quads.isEmpty() && hull.contours.isEmpty());
}

// Null entries are left out of copies; each copy owns new contours, and clear
// releases each contour once.
TEST(PolygonHull2DValue, ContoursAreOwnedAndCopiedWithoutNullEntries)
{
    PolygonHull2D<float> source;
    Contour2D<float>* a = new Contour2D<float>(squareContour<float>());
    Contour2D<float>* b = new Contour2D<float>();
    b->containerIndex = 4;
    source.contours.pushBack(a);
    source.contours.pushBack(nullptr);
    source.contours.pushBack(b);
    // The hull's own hold does not show in the count, so these raise each contour to 1. After
    // source.clear() they stand at 0 but stay alive, which lets the test read them; the two
    // releases at the end destroy them.
    a->addRef();
    b->addRef();

    PolygonHull2D<float>* copy = new PolygonHull2D<float>(source);
    ASSERT_EQ(copy->contours.getSize(), 2u);
    EXPECT_NE(copy->contours.getData()[0], a);
    EXPECT_TRUE(*copy->contours.getData()[0] == *a);
    EXPECT_TRUE(*copy->contours.getData()[1] == *b);
    EXPECT_EQ(copy->release(), 0xFFFFFFFFu);
    // Destroying the copy must not release the source's contours: the count is still the 1 added
    // above.
    EXPECT_EQ(a->getReferenceCount(), 1u);

    source.clear();
    EXPECT_TRUE(source.contours.isEmpty());
    EXPECT_EQ(a->getReferenceCount(), 0u);
    EXPECT_EQ(b->getReferenceCount(), 0u);
    EXPECT_EQ(b->containerIndex, 4u);
    a->release();
    b->release();
}

TEST(PolygonHull2DValue, TransformMovesOnlyThePoints)
{
    PolygonHull2D<double> hull = sample<PolygonHull2D<double>>();
    const PolygonHull2D<double> before = hull;
    // A default matrix is the identity, so the points come out unchanged bit for bit.
    hull.transform(Matrix3x3<double>());
    EXPECT_TRUE(hull == before);
    Matrix3x3<double> translation;
    translation.writeTranslation(Vector2<double>(1, 2));
    hull.transform(translation);
    for (size_t i = 0; i < hull.points.getSize(); ++i) {
        EXPECT_EQ(hull.points.getData()[i].x, before.points.m_data[i].x + 1);
        EXPECT_EQ(hull.points.getData()[i].y, before.points.m_data[i].y + 2);
    }
    EXPECT_TRUE(vek_isSameRecordBlock(hull.triangles, before.triangles));
    EXPECT_TRUE(*hull.contours.getData()[0] == *before.contours.m_data[0]);
    // The third row takes no part: no division.
    Matrix3x3<double> projective;
    // For the point (2, 3) these entries would give a third component of 5 * 2 + 3 = 13. The point
    // stays (2, 3), so the component is not used; a caller with a perspective matrix has to divide
    // by itself.
    projective.v[2] = 5;
    projective.v[8] = 3;
    PolygonHull2D<double> single;
    single.points = vertices<double>({{2, 3}});
    single.transform(projective);
    EXPECT_EQ(single.points.getData()[0], Vector2<double>(2, 3));
}

template <typename T>
class ContourComputations : public ::testing::Test {};
typedef ::testing::Types<float, double> Elements;
TYPED_TEST_SUITE(ContourComputations, Elements);

TYPED_TEST(ContourComputations, FaceNormalsBoundsAndTransformOf3DHulls)
{
    typedef TypeParam T;
    PolygonHull3D<T> hull;
    // The nines are a marker: a call that returns 0 must leave the box as it was.
    Box<T> box(9, 9, 9, 9, 9, 9);
    EXPECT_EQ(hull.calculateNormals(), 0);
    EXPECT_EQ(hull.getBoundingBox(box), 0);
    EXPECT_EQ(box, Box<T>(9, 9, 9, 9, 9, 9));

    hull.points.pushBack(Vector3<T>(0, 0, 0));
    hull.points.pushBack(Vector3<T>(1, 0, 0));
    hull.points.pushBack(Vector3<T>(0, 1, 0));
    // Points without any faces still count as success; the 0 above came from the hull having no
    // points.
    EXPECT_EQ(hull.calculateNormals(), 1);
    hull.triangles.pushBack(triangle3D<T>(0, 1, 2));
    hull.triangles.pushBack(triangle3D<T>(0, 2, 1));
    // All corners on one vertex give a zero cross product, and the normal becomes (0, 0, 0)
    // instead of a NaN from dividing by zero length.
    hull.triangles.pushBack(triangle3D<T>(1, 1, 1));
    hull.triangles.pushBack(triangle3D<T>(0, 1, 3));
    // Corner 3 is one past the three points. The face is skipped, so this marker must survive, and
    // the call as a whole still returns 1.
    hull.triangles.getData()[3].normal = Vector3<T>(5, 5, 5);
    PolyQuad3D<T> quad;
    // The fourth corner is out of range on purpose: a quad's normal is taken from its first three
    // corners, so this one still gets (0, 0, 1). In the second quad the bad index is third, and
    // the quad is skipped.
    const uint32_t closing[4] = {0, 1, 2, 7};
    std::memcpy(quad.indices, closing, sizeof(closing));
    hull.quads.pushBack(quad);
    const uint32_t skipped[4] = {0, 1, 9, 2};
    std::memcpy(quad.indices, skipped, sizeof(skipped));
    quad.normal = Vector3<T>(2, 2, 2);
    hull.quads.pushBack(quad);
    ASSERT_EQ(hull.calculateNormals(), 1);
    EXPECT_EQ(hull.triangles.getData()[0].normal, Vector3<T>(0, 0, 1));
    EXPECT_EQ(hull.triangles.getData()[1].normal, Vector3<T>(0, 0, -1));
    EXPECT_EQ(hull.triangles.getData()[2].normal, Vector3<T>(0, 0, 0));
    EXPECT_EQ(hull.triangles.getData()[3].normal, Vector3<T>(5, 5, 5));
    EXPECT_EQ(hull.quads.getData()[0].normal, Vector3<T>(0, 0, 1));
    EXPECT_EQ(hull.quads.getData()[1].normal, Vector3<T>(2, 2, 2));

    PolygonHull3D<T> two;
    two.points.pushBack(Vector3<T>(1, 2, 3));
    ASSERT_EQ(two.getBoundingBox(box), 1);
    // A single point gives a box at that point with zero extents.
    EXPECT_EQ(box, Box<T>(1, 2, 3, 0, 0, 0));
    two.points.pushBack(Vector3<T>(-1, 5, 0));
    // A NaN coordinate leaves the x bounds alone: x still spans -1 to 1, width 2. The point's 4
    // and 1 lie inside the y range 2 to 5 and the z range 0 to 3.
    two.points.pushBack(Vector3<T>(std::numeric_limits<T>::quiet_NaN(), 4, 1));
    ASSERT_EQ(two.getBoundingBox(box), 1);
    EXPECT_EQ(box, Box<T>(-1, 2, 0, 2, 3, 3));

    // Scaling by (1, -1, -1) negates y and z; the normals stay.
    const PolygonHull3D<T> before = hull;
    Matrix4x4<T> mirror;
    mirror.v[5] = -1;
    mirror.v[10] = -1;
    hull.transform(mirror);
    for (size_t i = 0; i < hull.points.getSize(); ++i) {
        EXPECT_EQ(hull.points.getData()[i].x, before.points.m_data[i].x);
        EXPECT_EQ(hull.points.getData()[i].y, -before.points.m_data[i].y);
        EXPECT_EQ(hull.points.getData()[i].z, -before.points.m_data[i].z);
    }
    // transform moves points only. This mirror would turn the normal (0, 0, 1) to (0, 0, -1), so
    // stored normals are out of date after such a matrix until calculateNormals runs again.
    EXPECT_TRUE(vek_isSameRecordBlock(hull.triangles, before.triangles));
    // No division by w.
    Matrix4x4<T> projective;
    // For (1, 2, 3) the fourth component would be 2 * 1 + 4 = 6; dividing by it would change the
    // point, and the test expects it untouched.
    projective.v[3] = 2;
    projective.v[15] = 4;
    two.transform(projective);
    EXPECT_EQ(two.points.getData()[0], Vector3<T>(1, 2, 3));

    Array<Vector3<T>> corners;
    vek_getBoxCorners(Box<T>(0, 0, 0, 1, 2, 3), corners);
    // The order is part of the contract: round the near z side from the minimum corner, then the
    // far side in the same order, so corner k + 4 lies straight across from corner k.
    const T expected[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 3}, {1, 0, 3}, {1, 2, 3}, {0, 2, 3}};
    ASSERT_EQ(corners.getSize(), 8u);
    Array<Vector4<T>> homogeneous;
    vek_getBoxCorners(Box<T>(0, 0, 0, 1, 2, 3), homogeneous);
    ASSERT_EQ(homogeneous.getSize(), 8u);
    for (uint32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(corners.getData()[k], Vector3<T>(expected[k][0], expected[k][1], expected[k][2]));
        EXPECT_EQ(homogeneous.getData()[k], Vector4<T>(expected[k][0], expected[k][1], expected[k][2], 1));
    }

    // Equality: the origin ignored, -0 and +0 differ.
    PolygonHull3D<T> moved = before;
    moved.origin.x = 4;
    EXPECT_TRUE(moved == before);
    moved.points.getData()[0].x = T(-0.0);
    EXPECT_TRUE(moved != before);
}


TYPED_TEST(ContourComputations, SignedAreaAndOrientation)
{
    typedef TypeParam T;
    const Array<Vector2<T>> square = unitSquare<T>();
    Contour2D<T> contour = squareContour<T>();
    // The return value carries the sign, positive for counter-clockwise with y up, while area
    // keeps the magnitude and clockwise the direction.
    EXPECT_EQ(contour.computeAreaAndOrientation(square), T(1));
    EXPECT_EQ(contour.area, T(1));
    EXPECT_EQ(contour.clockwise, 0);

    for (size_t e = 0; e < 4; ++e) {
        // Swapping the ends of every edge reverses the walk while the points list stays as it is,
        // so the sign must come from the edges.
        std::swap(contour.edges.getData()[e].indices[0], contour.edges.getData()[e].indices[1]);
    }
    EXPECT_EQ(contour.computeAreaAndOrientation(square), T(-1));
    EXPECT_EQ(contour.area, T(1));
    EXPECT_EQ(contour.clockwise, 1);

    // Two edges: nothing changes. An out-of-range edge adds nothing.
    Contour2D<T> two;
    // Fewer than three edges enclose nothing: the result is 0, and the markers 5 and 0 stay in
    // place.
    two.edges.pushBack(edge<T>(0, 1));
    two.edges.pushBack(edge<T>(1, 2));
    two.area = 5;
    two.clockwise = 0;
    EXPECT_EQ(two.computeAreaAndOrientation(square), T(0));
    EXPECT_EQ(two.area, T(5));
    EXPECT_EQ(two.clockwise, 0);
    Contour2D<T> outside = squareContour<T>();
    // Index 4 equals the vertex count, so this edge is dropped. Of the cross products 0, 1, 1, 0
    // one 1 goes missing, leaving 1 / 2 = 0.5.
    outside.edges.getData()[1].indices[1] = 4;
    outside.computeAreaAndOrientation(square);
    EXPECT_EQ(outside.area, T(0.5));
    // A zero area counts as clockwise.
    Contour2D<T> flat = squareContour<T>();
    EXPECT_EQ(flat.computeAreaAndOrientation(vertices<T>({{0, 0}, {1, 0}, {2, 0}, {3, 0}})), T(0));
    EXPECT_EQ(flat.clockwise, 1);
}

// The unit square's normals for each combination of clockwise and hole.
TYPED_TEST(ContourComputations, NormalsPointOutOfTheFilledRegion)
{
    typedef TypeParam T;
    const Array<Vector2<T>> square = unitSquare<T>();
    // For an edge (dx, dy) the outward normal is (dy, -dx): edge 0 is (1, 0) and gives (0, -1).
    // Point 0 lies between edges 3 and 0, so it gets the mean of (-1, 0) and (0, -1), which is not
    // scaled back to unit length.
    const T outEdges[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const T outPoints[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    struct Case {
        bool_t clockwise;
        bool_t hole;
        T sign;
    };
    // The sign is positive where the two flags are equal and negative where they differ. The
    // geometry is counter-clockwise in all four cases, so the flags alone decide, not a fresh
    // measurement.
    for (const Case& c : {Case{0, 0, 1}, Case{0, 1, -1}, Case{1, 0, -1}, Case{1, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.clockwise) + std::to_string(c.hole));
        Contour2D<T> contour = squareContour<T>();
        contour.clockwise = c.clockwise;
        contour.hole = c.hole;
        ASSERT_EQ(contour.computeNormals(square), 1);
        for (uint32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(contour.edges.getData()[k].normal, Vector2<T>(c.sign * outEdges[k][0], c.sign * outEdges[k][1]));
            EXPECT_EQ(contour.points.getData()[k].normal,
                      Vector2<T>(c.sign * outPoints[k][0], c.sign * outPoints[k][1]));
        }
    }
    // Edge 3->0 of the outer case: (-1, -0), a negative zero.
    Contour2D<T> contour = squareContour<T>();
    contour.clockwise = 0;
    contour.computeNormals(square);
    // dx is 0 for this edge and its negation is -0. The vector comparisons above accept either
    // zero, so the sign needs signbit; it matters because contours compare their records as bytes.
    EXPECT_TRUE(std::signbit(contour.edges.getData()[3].normal.y));

    // A new contour (clockwise still set) around a positive area points inwards.
    Contour2D<T> fresh = squareContour<T>();
    fresh.computeNormals(square);
    // Edge 0 would have (0, -1) pointing outwards; the default flag turns it round. Calling
    // computeAreaAndOrientation first clears the flag.
    EXPECT_EQ(fresh.edges.getData()[0].normal, Vector2<T>(0, 1));
}

TYPED_TEST(ContourComputations, NormalsOfChainsAndSkippedIndices)
{
    typedef TypeParam T;
    const Array<Vector2<T>> line = vertices<T>({{0, 0}, {2, 0}, {2, 2}});
    Contour2D<T> chain;
    // An open chain: the end points touch one edge each and take its normal whole, while the
    // middle point gets the mean of (0, -1) and (1, 0), which is (0.5, -0.5).
    chain.clockwise = 0;
    chain.edges.pushBack(edge<T>(0, 1));
    chain.edges.pushBack(edge<T>(1, 2));
    for (uint32_t i = 0; i < 3; ++i) {
        chain.points.pushBack(polyPoint<T>(i));
    }
    ASSERT_EQ(chain.computeNormals(line), 1);
    EXPECT_EQ(chain.points.getData()[0].normal, Vector2<T>(0, -1));
    EXPECT_EQ(chain.points.getData()[1].normal, Vector2<T>(0.5, -0.5));
    EXPECT_EQ(chain.points.getData()[2].normal, Vector2<T>(1, 0));

    // An edge to index 3 (= the vertex count) is skipped; a point only it
    // touches, or out of range, keeps its normal. A degenerate edge gets zero.
    Contour2D<T> skipping;
    skipping.clockwise = 0;
    skipping.edges.pushBack(edge<T>(0, 1));
    skipping.edges.pushBack(edge<T>(2, 3));
    skipping.edges.pushBack(edge<T>(1, 1));
    // The marker values (7, 7), (3, 3) and (4, 4) differ from anything computed here, so a record
    // that still has them was skipped.
    skipping.edges.getData()[1].normal = Vector2<T>(7, 7);
    skipping.points.pushBack(polyPoint<T>(2, 3, 3));
    skipping.points.pushBack(polyPoint<T>(9, 4, 4));
    skipping.points.pushBack(polyPoint<T>(1));
    ASSERT_EQ(skipping.computeNormals(line), 1);
    EXPECT_EQ(skipping.edges.getData()[1].normal, Vector2<T>(7, 7));
    EXPECT_EQ(skipping.edges.getData()[2].normal, Vector2<T>(0, 0));
    EXPECT_EQ(skipping.points.getData()[0].normal, Vector2<T>(3, 3));
    EXPECT_EQ(skipping.points.getData()[1].normal, Vector2<T>(4, 4));
    // Vertex 1: first edge 0->1, the self-edge last: the mean with zero.
    EXPECT_EQ(skipping.points.getData()[2].normal, Vector2<T>(0, -0.5));

    // Empty inputs: false, nothing written.
    Contour2D<T> noPoints = squareContour<T>();
    noPoints.points.clear();
    EXPECT_EQ(noPoints.computeNormals(line), 0);
    // The edges were valid, so the untouched zero normal shows that the empty points list is
    // noticed before any edge is written.
    EXPECT_EQ(noPoints.edges.getData()[0].normal, Vector2<T>(0, 0));
    Contour2D<T> square = squareContour<T>();
    EXPECT_EQ(square.computeNormals(Array<Vector2<T>>()), 0);
    EXPECT_EQ(Contour2D<T>().computeNormals(line), 0);
}

TYPED_TEST(ContourComputations, OffsetAndCopyOfPointNormals)
{
    typedef TypeParam T;
    Array<Vector2<T>> square = unitSquare<T>();
    Contour2D<T> contour = squareContour<T>();
    contour.clockwise = 0;
    contour.computeNormals(square);
    // Index 4 is past the four vertices. Both offsetVertices and copyPointNormals must pass over
    // this point and still report success.
    contour.points.pushBack(polyPoint<T>(4, 1, 1));
    const Contour2D<T> before = contour;
    // Each vertex moves by distance times its point normal: (0, 0) + 2 * (-0.5, -0.5) = (-1, -1).
    // Since these normals are shorter than 1, the sides move by 1 here, not by 2.
    ASSERT_EQ(contour.offsetVertices(square, 2), 1);
    EXPECT_EQ(square.getData()[0], Vector2<T>(-1, -1));
    EXPECT_EQ(square.getData()[2], Vector2<T>(2, 2));
    EXPECT_TRUE(contour == before);
    // A vertex two points name moves twice: (-0.5, -0.5) + (0.5, -0.5).
    contour.points.getData()[1].index = 0;
    Array<Vector2<T>> twice = unitSquare<T>();
    contour.offsetVertices(twice, 1);
    EXPECT_EQ(twice.getData()[0], Vector2<T>(0, -1));
    // No point names vertex 1 any more, so it stays at (1, 0).
    EXPECT_EQ(twice.getData()[1], Vector2<T>(1, 0));
    // Adds both results: 1 from the filled contour and 0 from the empty one.
    EXPECT_EQ(contour.offsetVertices(twice, 1) + Contour2D<T>().offsetVertices(twice, 1), 1);

    // The caller's array sets the size. Two entries receive the normals of vertices 0 and 1, the
    // points naming higher vertices are passed over, and the array does not grow.
    Array<Vector2<T>> normals = vertices<T>({{9, 9}, {9, 9}});
    ASSERT_EQ(before.copyPointNormals(normals), 1);
    EXPECT_EQ(normals.getSize(), 2u);
    EXPECT_EQ(normals.getData()[0], Vector2<T>(-0.5, -0.5));
    EXPECT_EQ(normals.getData()[1], Vector2<T>(0.5, -0.5));
    Array<Vector2<T>> empty;
    EXPECT_EQ(before.copyPointNormals(empty), 0);
    EXPECT_EQ(Contour2D<T>().copyPointNormals(normals), 0);
}

TEST(BoxRegion2DValue, StoresItsArgumentsAndHoldsThePath)
{
    Path2D<float>* path = new Path2D<float>();
    // The path's count is followed to the end: 1 for the test, 3 with both regions, 4 with the
    // clone, and 1 again once all three are gone. Two releases then take it to zero and below,
    // which destroys it.
    path->addRef();
    const Vector2<float> outer[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    const Vector2<float> inner[4] = {{0.5f, 0.5f}, {1, 1}, {1.5f, 1.5f}, {2, 2}};
    const Rect<float> innerRect(1, 1, 8, 8);
    BoxRegion2D* full = new BoxRegion2D(path, Rect<float>(0, 0, 10, 10), outer, &innerRect, inner, 4);
    // Null radii are accepted and read back as zeros, and a null inner box gives a region without
    // an inner part.
    BoxRegion2D* second = new BoxRegion2D(path, Rect<float>(0, 0, 1, 1), nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(path->getReferenceCount(), 3u);
    EXPECT_EQ(full->getPath(), path);
    EXPECT_EQ(*full->getOuterRect(), Rect<float>(0, 0, 10, 10));
    EXPECT_EQ(*full->getInnerRect(), innerRect);
    EXPECT_EQ(full->getOuterRadii()[3], Vector2<float>(7, 8));
    EXPECT_EQ(full->getInnerRadii()[2], Vector2<float>(1.5f, 1.5f));
    EXPECT_EQ(full->hasInnerRegion(), 1);
    EXPECT_EQ(full->getCheckerCellSize(), 4.0f);
    EXPECT_EQ(second->getOuterRadii()[0], Vector2<float>(0, 0));
    EXPECT_EQ(second->hasInnerRegion(), 0);

    RefCountedData* cloned = full->clone();
    EXPECT_EQ(path->getReferenceCount(), 4u);
    ASSERT_NE(dynamic_cast<BoxRegion2D*>(cloned), nullptr);
    EXPECT_EQ(dynamic_cast<BoxRegion2D*>(cloned)->getInnerRadii()[3], Vector2<float>(2, 2));
    cloned->release();
    full->release();
    second->release();
    EXPECT_EQ(path->getReferenceCount(), 1u);
    path->release();
    path->release();
}

TEST(BoxRegion2DValue, InnerBoxNeedsBothRectAndRadii)
{
    const Rect<float> innerRect(1, 1, 2, 2);
    const Vector2<float> inner[4] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    // An inner rectangle without inner radii is dropped whole: the getter returns a default Rect
    // and not the one passed in.
    const BoxRegion2D noRadii(nullptr, Rect<float>(0, 0, 4, 4), nullptr, &innerRect, nullptr, 0);
    EXPECT_EQ(noRadii.hasInnerRegion(), 0);
    EXPECT_EQ(*noRadii.getInnerRect(), Rect<float>());
    const BoxRegion2D noRect(nullptr, Rect<float>(0, 0, 4, 4), nullptr, nullptr, inner, 0);
    EXPECT_EQ(noRect.hasInnerRegion(), 0);
    EXPECT_EQ(noRect.getInnerRadii()[0], Vector2<float>(0, 0));
}

TEST(BoxRegion2DValue, IdentityAndNoStoredForm)
{
    BoxRegion2D region(nullptr, Rect<float>(0, 0, 1, 1), nullptr, nullptr, nullptr, -1);
    const Shape2D<float>& shape = region;
    EXPECT_EQ(toText(shape.getTypeName()), "BoxRegion2D");
    // PolygonHull3D reports 12 as well, so the number identifies a shape only together with its
    // dimension.
    EXPECT_EQ(shape.getShapeType(), 12u);
    vek_test::RecordingValueSerializer serializer(true);
    bool_t flag = 0;
    EXPECT_EQ(region.writeSerialized(&serializer, 0, flag), 0);
    EXPECT_TRUE(serializer.m_calls.empty());
    // Offers a value for origin.x on purpose: the read returns 0 and must leave the origin alone.
    vek_test::ReplayDeserializer deserializer(vek_test::ValueMap{{"origin.x", "3"}});
    EXPECT_EQ(region.readSerialized(&deserializer), 0);
    EXPECT_EQ(region.origin.x, 0.0f);
    // Having no stored form does not affect path lookup: the origin can still be reached by name.
    std::unique_ptr<VariableReference> origin(region.getVariableReferenceByPath(String("origin")));
    EXPECT_NE(origin, nullptr);
    region.origin.x = 5;
    region.clear();
    EXPECT_EQ(region.origin.x, 0.0f);
}

template <typename T>
class TransformedBounds : public ::testing::Test {};
TYPED_TEST_SUITE(TransformedBounds, Elements);

TYPED_TEST(TransformedBounds, IdentityRotationAndPerspective)
{
    typedef TypeParam T;
    Rect<T> bounds;
    const Rect<T> rect(1, 2, 3, 4);
    rect.getTransformedBounds(Matrix3x3<T>(), bounds);
    EXPECT_EQ(bounds, rect);

    // A quarter turn: (x, y) -> (-y, x).
    Matrix3x3<T> rotation;
    rotation.v[0] = 0;
    rotation.v[1] = 1;
    rotation.v[3] = -1;
    rotation.v[4] = 0;
    // The corners (0,0), (2,0), (0,1), (2,1) go to (0,0), (0,2), (-1,0), (-1,2), so x spans -1 to
    // 0 and y spans 0 to 2.
    Rect<T>(0, 0, 2, 1).getTransformedBounds(rotation, bounds);
    EXPECT_EQ(bounds, Rect<T>(-1, 0, 1, 2));

    // A third row that scales by the corner: each corner divided.
    Matrix3x3<T> perspective;
    // The third component is 0.5 * x + 1, which is 2 at x = 2. The corners become (0,0), (1,0),
    // (0,2) and (1,1), so the width halves while the height stays 2. Unlike the hulls' transform,
    // this function does divide.
    perspective.v[2] = T(0.5);
    Rect<T>(0, 0, 2, 2).getTransformedBounds(perspective, bounds);
    EXPECT_EQ(bounds.x, T(0));
    EXPECT_EQ(bounds.width, T(1));
    EXPECT_EQ(bounds.height, T(2));
}

// Random rectangles under random matrices (third component kept positive):
// every transformed corner lies within the bounds, and each bound is met by
// a corner.
TYPED_TEST(TransformedBounds, HoldEveryTransformedCorner)
{
    typedef TypeParam T;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> value(-10, 10);
    std::uniform_real_distribution<double> small(-0.02, 0.02);
    for (int round = 0; round < 200; ++round) {
        // fabs keeps the extents from being negative, so rect.x and rect.y are the minimum corner.
        const Rect<T> rect(static_cast<T>(value(random)), static_cast<T>(value(random)),
                           static_cast<T>(std::fabs(value(random))), static_cast<T>(std::fabs(value(random))));
        Matrix3x3<T> matrix;
        // Entries 2, 5 and 8 are left at the identity, so even rounds are affine with a third
        // component of 1; odd rounds add a perspective part.
        for (uint32_t k : {0u, 1u, 3u, 4u, 6u, 7u}) {
            matrix.v[k] = static_cast<T>(value(random));
        }
        if (round % 2 == 1) {
            // Corners lie between -10 and 20 on each axis, so the third component is at least 1 -
            // 2 * 20 * 0.02 = 0.2. Widening either range can bring it to zero and break the
            // assertion below.
            matrix.v[2] = static_cast<T>(small(random));
            matrix.v[5] = static_cast<T>(small(random));
        }
        Rect<T> bounds;
        rect.getTransformedBounds(matrix, bounds);
        const T slack = static_cast<T>(std::is_same_v<T, float> ? 1e-3 : 1e-9);
        bool metLeft = false;
        bool metTop = false;
        for (T cx : {rect.x, rect.x + rect.width}) {
            for (T cy : {rect.y, rect.y + rect.height}) {
                const Vector3<T> product = matrix * Vector3<T>(cx, cy, 1);
                ASSERT_GT(product.z, 0);
                const T px = product.x / product.z;
                const T py = product.y / product.z;
                EXPECT_GE(px, bounds.x - slack);
                EXPECT_LE(px, bounds.x + bounds.width + slack);
                EXPECT_GE(py, bounds.y - slack);
                EXPECT_LE(py, bounds.y + bounds.height + slack);
                // Exact equality, because the left and top bounds are themselves corner
                // coordinates. The right and bottom are rebuilt as position plus extent, which may
                // round, so they are only checked within the slack.
                metLeft = metLeft || px == bounds.x;
                metTop = metTop || py == bounds.y;
            }
        }
        EXPECT_TRUE(metLeft && metTop);
    }
}

}  // namespace test_geometry_hulls
