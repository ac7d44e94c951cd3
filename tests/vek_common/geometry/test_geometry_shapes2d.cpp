// The simple 2D shapes, the point-list shapes and Graph2D: one typed suite
// for the shape value protocol, then each class's own cases.
#include "vek_common/geometry/vek_ext_spline2d.h"
#include "vek_common/geometry/vek_graph2d.h"
#include "vek_common/geometry/vek_point_shapes2d.h"
#include "vek_common/geometry/vek_rectangle_shapes2d.h"
#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_common/values/vek_variable_reference.h"

#include "vek_common/vek_test_value_serializer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace test_geometry_shapes2d {

namespace {

using namespace vek;
using vek_test::RecordingValueSerializer;
using vek_test::ReplayDeserializer;
using vek_test::toText;

// Anchors left out are zero, so a test names them only where an anchor matters.
template <typename T>
ExtVector2<T> point(T p_x, T p_y, uint8_t p_xAnchor = 0, uint8_t p_yAnchor = 0)
{
    return ExtVector2<T>(Vector2<T>(p_x, p_y), p_xAnchor, p_yAnchor);
}

// The element type is deduced from the braces, so the items must agree in type. A list such as
// {0.5, -0.25, 1.0} gives an Array of double, which suits the samples of Graph2D<float> as well as
// those of Graph2D<double>.
template <typename P>
Array<P> arrayOf(std::initializer_list<P> p_items)
{
    Array<P> result;
    for (const P& item : p_items) {
        result.pushBack(item);
    }
    return result;
}

// The number that a reference's getType() must give for one scalar of the shape: 10 for float, 11
// for double. The path tables call this instead of writing the number, so one table serves both
// element types.
template <typename T>
int floatCode()
{
    return std::is_same_v<T, float> ? 10 : 11;
}
// The code for a plain two-component vector, used for axis and for the points of Polygon2D and
// Spline2D.
template <typename T>
int vector2Code()
{
    return std::is_same_v<T, float> ? 17 : 18;
}
// The code for a vector with anchors, used for origin in the path tables and for the points of
// ExtSpline2D.
template <typename T>
int extVector2Code()
{
    return std::is_same_v<T, float> ? 49 : 50;
}

// A path and the code it gives (-1: null).
typedef std::vector<std::pair<std::string, int>> PathTable;

// What the suite knows of each class: its class name and kind, its
// defaults, a value unlike the default (fill), a change that equality must
// see (alter), the member paths, and whether the value doubles can carry it
// (they have no lists).
template <typename X>
struct Traits;

template <typename T>
struct Traits<Rectangle<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Rectangle";
    static constexpr uint32_t kKind = 1;
    // Decides at compile time whether WritesInTwoPassesAndReadsBack has a body for this class. Set
    // it to true only if the class can be written and read without list calls.
    static constexpr bool kPlainFields = true;
    static bool isDefault(const Rectangle<T>& p_v) { return p_v.width == 0 && p_v.height == 0; }
    static void fill(Rectangle<T>& p_v)
    {
        p_v.width = 10;
        p_v.height = 5;
    }
    static void alter(Rectangle<T>& p_v) { p_v.width = 11; }
    static PathTable paths()
    {
        // Member names are case sensitive, so Width finds nothing, and a scalar has no members, so
        // width.x gives null. The origin can be entered, so both origin and origin.y resolve, each
        // with its own code.
        return {{"width", floatCode<T>()}, {"height", floatCode<T>()}, {"width.x", -1},
                {"origin", extVector2Code<T>()}, {"origin.y", floatCode<T>()}, {"Width", -1}, {"radius", -1}};
    }
};

template <typename T>
struct Traits<RoundedRectangle<T>> {
    typedef T Element;
    static constexpr const char* kClass = "RoundedRectangle";
    static constexpr uint32_t kKind = 2;
    static constexpr bool kPlainFields = true;
    static bool isDefault(const RoundedRectangle<T>& p_v)
    {
        // All four fields start at zero, the fillet flag included, so clear() has to switch the
        // fillet off as well.
        return p_v.width == 0 && p_v.height == 0 && p_v.fillet == 0 && p_v.filletRadius == 0;
    }
    static void fill(RoundedRectangle<T>& p_v)
    {
        p_v.width = 10;
        p_v.height = 5;
        p_v.fillet = 1;
        p_v.filletRadius = 2;
    }
    // Same fillet and radius, another height.
    static void alter(RoundedRectangle<T>& p_v) { p_v.height = 6; }
    static PathTable paths()
    {
        // A path that ends in a dot still names the field, so "filletRadius." gives the scalar's
        // code, while a real name after the dot, as in fillet.x, gives null.
        return {{"fillet", 3},          {"filletRadius", floatCode<T>()}, {"width", floatCode<T>()},
                {"height", floatCode<T>()}, {"origin", extVector2Code<T>()},  {"radius", -1},
                {"fillet.x", -1},       {"filletRadius.", floatCode<T>()}};
    }
};

template <typename T>
struct Traits<Circle<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Circle";
    static constexpr uint32_t kKind = 3;
    static constexpr bool kPlainFields = true;
    static bool isDefault(const Circle<T>& p_v) { return p_v.radius == 0; }
    static void fill(Circle<T>& p_v) { p_v.radius = 5; }
    // Only the sign changes, from 5 to -5, so an equality that compared magnitudes or squares
    // would not see it.
    static void alter(Circle<T>& p_v) { p_v.radius = -5; }
    static PathTable paths()
    {
        // Code 3 stands for the one-byte anchor here, and the tables of the other shapes expect
        // the same code for the flags fillet and closed.
        return {{"radius", floatCode<T>()}, {"radius.x", -1}, {"origin.xAnchor", 3}, {"axis", -1}};
    }
};

template <typename T>
struct Traits<Ellipse<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Ellipse";
    static constexpr uint32_t kKind = 4;
    static constexpr bool kPlainFields = true;
    static bool isDefault(const Ellipse<T>& p_v) { return p_v.axis == Vector2<T>(0, 0); }
    static void fill(Ellipse<T>& p_v) { p_v.axis = Vector2<T>(4, 2.5); }
    // Changes one component, 2.5 to 3, and leaves axis.x at 4, so equality has to look at both
    // halves of the vector.
    static void alter(Ellipse<T>& p_v) { p_v.axis.y = 3; }
    static PathTable paths()
    {
        return {{"axis", vector2Code<T>()}, {"axis.y", floatCode<T>()}, {"axis.z", -1},
                {"origin", extVector2Code<T>()}, {"radius", -1}};
    }
};

template <typename T>
struct Traits<Arc<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Arc";
    static constexpr uint32_t kKind = 5;
    static constexpr bool kPlainFields = true;
    static bool isDefault(const Arc<T>& p_v)
    {
        // The defaults are not all zero: an arc starts as a full closed turn, 0 to 360 with closed
        // at 1. A clear() that merely zeroed the fields would fail here.
        return p_v.axis == Vector2<T>(0, 0) && p_v.startAngle == 0 && p_v.endAngle == 360 && p_v.closed == 1;
    }
    static void fill(Arc<T>& p_v)
    {
        p_v.axis = Vector2<T>(3, 3);
        p_v.startAngle = 90;
        p_v.endAngle = 270;
        p_v.closed = 0;
    }
    // The sample is open, so this flips the flag alone and leaves the axis and both angles as they
    // are.
    static void alter(Arc<T>& p_v) { p_v.closed = 1; }
    static PathTable paths()
    {
        return {{"axis", vector2Code<T>()},   {"axis.x", floatCode<T>()},    {"startAngle", floatCode<T>()},
                {"endAngle", floatCode<T>()}, {"closed", 3},                 {"closed.x", -1},
                {"endAngle.y", -1},           {"origin", extVector2Code<T>()}, {"radius", -1}};
    }
};

template <typename T>
struct Traits<Polygon2D<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Polygon2D";
    static constexpr uint32_t kKind = 6;
    static constexpr bool kPlainFields = false;
    static bool isDefault(const Polygon2D<T>& p_v)
    {
        return p_v.width == 0 && p_v.height == 0 && p_v.points.getSize() == 0;
    }
    static void fill(Polygon2D<T>& p_v)
    {
        p_v.width = 8;
        p_v.height = 4;
        // Three points make 2 the last valid index; the path table and alter() both rely on that
        // count.
        p_v.points = arrayOf({Vector2<T>(0, 0), Vector2<T>(8, 0), Vector2<T>(4, 4)});
    }
    // Writes straight into the array's storage, changing the third point from (4, 4) to (4, 5).
    // The size stays the same, so equality must compare the elements, and a copy that shared its
    // storage would change the original too.
    static void alter(Polygon2D<T>& p_v) { p_v.points.getData()[2].y = 5; }
    static PathTable paths()
    {
        // Without an index, points means the first point, and what follows the dot is ignored, so
        // points.q still gives a whole vector. With an index the path goes on into the point:
        // points[2].y is a scalar, points[1].z is null, and points[3] is past the end.
        return {{"width", floatCode<T>()}, {"height.", floatCode<T>()}, {"height.x", -1}, {"points", vector2Code<T>()},
                {"points.q", vector2Code<T>()}, {"points[2]", vector2Code<T>()}, {"points[2].y", floatCode<T>()},
                {"points[3]", -1},          {"points[1].z", -1}, {"type", -1}, {"origin", extVector2Code<T>()}};
    }
};

template <typename T>
struct Traits<Spline2D<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Spline2D";
    static constexpr uint32_t kKind = 7;
    static constexpr bool kPlainFields = false;
    static bool isDefault(const Spline2D<T>& p_v)
    {
        // The default type is the cubic Bezier and not the linear one, which matters in
        // AbsentItemsArePacked, where a read changes it.
        return p_v.width == 0 && p_v.height == 0 && p_v.type == VEK_SPLINE_TYPE_BEZIER_CUBIC && p_v.closed == 0 &&
               p_v.points.getSize() == 0;
    }
    static void fill(Spline2D<T>& p_v)
    {
        p_v.width = 8;
        p_v.height = 4;
        p_v.type = VEK_SPLINE_TYPE_NURBS_QUADRATIC;
        p_v.points = arrayOf({Vector2<T>(0, 0), Vector2<T>(8, 0.5)});
        p_v.closed = 1;
    }
    static void alter(Spline2D<T>& p_v) { p_v.type = VEK_SPLINE_TYPE_LINEAR; }
    static PathTable paths()
    {
        // The enumeration ignores whatever follows its name, so type.anything still gives code 6,
        // whereas the flag rejects closed.x. The sample has two points, so points[2] is already
        // out of range.
        return {{"width", floatCode<T>()},     {"width.x", -1},           {"type", 6},
                {"type.anything", 6},          {"closed", 3},             {"closed.x", -1},
                {"points", vector2Code<T>()},  {"points.y", vector2Code<T>()}, {"points[1].y", floatCode<T>()},
                {"points[1]", vector2Code<T>()}, {"points[2]", -1},      {"origin.x", floatCode<T>()}};
    }
};

template <typename T>
struct Traits<ExtSpline2D<T>> {
    typedef T Element;
    static constexpr const char* kClass = "ExtSpline2D";
    static constexpr uint32_t kKind = 8;
    static constexpr bool kPlainFields = false;
    static bool isDefault(const ExtSpline2D<T>& p_v)
    {
        return p_v.width == 0 && p_v.height == 0 && p_v.type == VEK_SPLINE_TYPE_BEZIER_CUBIC && p_v.closed == 0 &&
               p_v.points.getSize() == 0;
    }
    static void fill(ExtSpline2D<T>& p_v)
    {
        p_v.width = 100;
        p_v.height = 50;
        p_v.type = VEK_SPLINE_TYPE_CUBIC;
        // The anchors vary from point to point because ToSpline2DSolvesEachPointAgainstTheShapeBox
        // works out its expected coordinates from these three points and the 100 by 50 size.
        // Changing them here breaks the numbers there and in TransformMovesThePointsOnly.
        p_v.points = arrayOf({point<T>(10, 10), point<T>(-10, 0, 1, 2), point<T>(50, 50, 3, 3)});
        p_v.closed = 1;
    }
    // The anchor alone.
    static void alter(ExtSpline2D<T>& p_v) { p_v.points.getData()[0].yAnchor = 5; }
    static PathTable paths()
    {
        // Unlike the plain splines, a point here has anchors of its own, so points[2].yAnchor
        // resolves to a byte, code 3.
        return {{"points", extVector2Code<T>()}, {"points[2]", extVector2Code<T>()}, {"points[2].yAnchor", 3},
                {"points[0].x", floatCode<T>()}, {"points[3]", -1},                  {"type", 6},
                {"height", floatCode<T>()},      {"closed", 3},                      {"origin", extVector2Code<T>()}};
    }
};

template <typename T>
struct Traits<Graph2D<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Graph2D";
    static constexpr uint32_t kKind = 10;
    static constexpr bool kPlainFields = false;
    static bool isDefault(const Graph2D<T>& p_v)
    {
        return p_v.width == 0 && p_v.height == 0 && p_v.minRange == 0 && p_v.maxRange == 0 &&
               p_v.interpolation == VEK_GRAPH_INTERPOLATION_LINEAR && p_v.values.getSize() == 0;
    }
    static void fill(Graph2D<T>& p_v)
    {
        p_v.width = 200;
        p_v.height = 100;
        p_v.minRange = -1;
        p_v.maxRange = 1;
        p_v.interpolation = VEK_GRAPH_INTERPOLATION_ROUND;
        // Three samples, so values[2] is the last valid path. The count also fixes the 3/1 and the
        // header count of 3 that the Graph2D write test expects.
        p_v.values = arrayOf({0.5, -0.25, 1.0});
    }
    static void alter(Graph2D<T>& p_v) { p_v.maxRange = 2; }
    static PathTable paths()
    {
        // The ranges and the samples are doubles whatever the element type, hence the fixed 11
        // where width uses floatCode. As with points, values.x falls back to the first sample, but
        // an indexed sample is a scalar without members, so values[0].x gives null.
        return {{"width", floatCode<T>()}, {"minRange", 11},   {"maxRange.x", -1},   {"interpolation", 6},
                {"interpolation.x", 6},     {"values", 11},     {"values.x", 11},     {"values[2]", 11},
                {"values[3]", -1},          {"values[0].x", -1}, {"origin", extVector2Code<T>()}, {"points", -1}};
    }
};

// The fixture holds no state; each test builds its own values from sample() and the Traits of its
// type.
template <typename X>
class Shape2DProtocol : public ::testing::Test {};

// Nine classes, each with float and double. A new shape needs a Traits specialization and both of
// its entries here, or the protocol tests do not run for it.
typedef ::testing::Types<Rectangle<float>, Rectangle<double>, RoundedRectangle<float>, RoundedRectangle<double>,
                         Circle<float>, Circle<double>, Ellipse<float>, Ellipse<double>, Arc<float>, Arc<double>,
                         Polygon2D<float>, Polygon2D<double>, Spline2D<float>, Spline2D<double>, ExtSpline2D<float>,
                         ExtSpline2D<double>, Graph2D<float>, Graph2D<double>>
    Shape2DTypes;
TYPED_TEST_SUITE(Shape2DProtocol, Shape2DTypes);

// The fill functions leave the origin alone, so it is set here, with every component and both
// anchors unlike the default. That lets same() notice an origin which a copy, a clear or a read
// has missed.
template <typename X>
X sample()
{
    X value;
    value.origin = point<typename Traits<X>::Element>(3, -4, 2, 5);
    Traits<X>::fill(value);
    return value;
}

// Equality leaves the origin out: compare it too.
template <typename X>
bool same(const X& p_a, const X& p_b)
{
    return p_a == p_b && p_a.origin == p_b.origin;
}

}  // namespace

TYPED_TEST(Shape2DProtocol, NameKindAndDefaults)
{
    typedef Traits<TypeParam> Tr;
    typedef typename Tr::Element T;
    const TypeParam value;
    EXPECT_TRUE(Tr::isDefault(value));
    EXPECT_TRUE(value.origin == ExtVector2<T>());
    EXPECT_EQ(value.getShapeType(), Tr::kKind);
    // The same question asked through the base class, so that the answer must come from the
    // virtual call and not from the static type.
    const Shape2D<T>& base = value;
    EXPECT_EQ(base.getShapeType(), Tr::kKind);
    const std::string expected = std::string(Tr::kClass) + (std::is_same_v<T, float> ? "{float}" : "{double}");
    EXPECT_EQ(toText(base.getTypeName()), expected);
    // Addresses are compared, not text: the object, the free function and the static method must
    // all hand out one and the same name object. The null pointer is there only for its type,
    // which picks the overload.
    EXPECT_EQ(&value.getTypeName(), &vek_getVariableTypeName(static_cast<const TypeParam*>(nullptr)));
    EXPECT_EQ(&value.getTypeName(), &TypeParam::getClassNameStatic());
    EXPECT_EQ(value.getReferenceCount(), 0u);
    EXPECT_TRUE(same(value, TypeParam()));
}

TYPED_TEST(Shape2DProtocol, ClearBringsBackTheDefaults)
{
    typedef typename Traits<TypeParam>::Element T;
    TypeParam value = sample<TypeParam>();
    // Without this check a fill() that changed nothing would let the clear() checks below pass for
    // no reason.
    ASSERT_FALSE(Traits<TypeParam>::isDefault(value));
    value.clear();
    EXPECT_TRUE(same(value, TypeParam()));
    // Through the base's table too.
    TypeParam other = sample<TypeParam>();
    Shape2D<T>& base = other;
    base.clear();
    EXPECT_TRUE(same(other, TypeParam()));
}

TYPED_TEST(Shape2DProtocol, CopiesAreDeepAndSelfAssignmentChangesNothing)
{
    const TypeParam original = sample<TypeParam>();
    TypeParam constructed(original);
    EXPECT_TRUE(same(constructed, original));
    TypeParam assigned = sample<TypeParam>();
    // The destination is made to differ first, so the assignment has something to overwrite; two
    // equal samples would hide an operator that did nothing.
    Traits<TypeParam>::alter(assigned);
    assigned = original;
    EXPECT_TRUE(same(assigned, original));
    TypeParam& alias = assigned;
    // Self-assignment through a reference. An operator that emptied its own array before copying
    // from the source would lose the points or samples here.
    assigned = alias;
    EXPECT_TRUE(same(assigned, original));

    // Changing the copy leaves the original.
    Traits<TypeParam>::alter(constructed);
    EXPECT_FALSE(constructed == original);
    // The original is measured against a fresh sample, since a shared array would have changed
    // both the copy and the original.
    EXPECT_TRUE(same(original, sample<TypeParam>()));

    TypeParam counted = sample<TypeParam>();
    // Raises the source's count to 1, so that the zero expected of the clone shows that the count
    // is not copied along with the value.
    counted.addRef();
    RefCountedData* cloned = counted.clone();
    TypeParam* typed = dynamic_cast<TypeParam*>(cloned);
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(same(*typed, original));
    EXPECT_EQ(cloned->getReferenceCount(), 0u);
    // Releasing at zero wraps the unsigned count to 0xFFFFFFFF and destroys the clone, so neither
    // cloned nor typed may be used after this line.
    EXPECT_EQ(cloned->release(), 0xFFFFFFFFu);
}

TYPED_TEST(Shape2DProtocol, EqualityLeavesTheOriginOut)
{
    typedef typename Traits<TypeParam>::Element T;
    const TypeParam original = sample<TypeParam>();
    TypeParam moved = original;
    // Both the position and the anchors move, and the shapes must still be equal; this is the
    // reason same() checks the origin separately.
    moved.origin = point<T>(-7, 9, 1, 1);
    EXPECT_TRUE(moved == original);
    EXPECT_FALSE(moved != original);
    TypeParam altered = original;
    Traits<TypeParam>::alter(altered);
    EXPECT_FALSE(altered == original);
    EXPECT_TRUE(altered != original);
}

TYPED_TEST(Shape2DProtocol, MemberPaths)
{
    TypeParam value = sample<TypeParam>();
    for (const std::pair<std::string, int>& entry : Traits<TypeParam>::paths()) {
        SCOPED_TRACE(entry.first);
        // The caller owns the returned reference, so it goes into a unique_ptr, which also copes
        // with the null that a bad path gives.
        std::unique_ptr<VariableReference> reference(value.getVariableReferenceByPath(String(entry.first.c_str())));
        if (entry.second < 0) {
            EXPECT_EQ(reference, nullptr);
            continue;
        }
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(static_cast<int>(reference->getType()), entry.second);
    }
    std::unique_ptr<VariableReference> none(value.getVariableReferenceByPath(String("")));
    EXPECT_EQ(none, nullptr);
}

TYPED_TEST(Shape2DProtocol, ReleaseDestroysBelowZero)
{
    TypeParam* value = new TypeParam(sample<TypeParam>());
    // The object must be on the heap because release() destroys it. After one addRef() the first
    // release brings the count from 1 to 0 and leaves the object alive; only the second, going
    // below zero, ends it.
    value->addRef();
    EXPECT_EQ(value->release(), 0u);
    EXPECT_EQ(value->release(), 0xFFFFFFFFu);
}

// Through the value doubles (no lists): the attributes come before the
// nested values in a text encoding; reading what was written gives the
// value back.
TYPED_TEST(Shape2DProtocol, WritesInTwoPassesAndReadsBack)
{
    // For shapes with lists the body is discarded at compile time and the test passes empty, so it
    // really runs for the five simple classes, in float and double.
    if constexpr (Traits<TypeParam>::kPlainFields) {
        const TypeParam original = sample<TypeParam>();
        for (bool binary : {true, false}) {
            SCOPED_TRACE(binary ? "binary" : "text");
            RecordingValueSerializer serializer(binary);
            bool_t flag = 0;
            ASSERT_EQ(original.writeSerialized(&serializer, 0, flag), 1);
            EXPECT_TRUE(serializer.m_unexpected.empty());
            if (!binary) {
                bool nested = false;
                for (const std::string& call : serializer.m_calls) {
                    // From the first nested value on, no attribute of the shape itself may follow.
                    // The flag stays set for the rest of the calls.
                    nested = nested || call.rfind("beginWriteSingleVariable", 0) == 0;
                    const bool attribute = call.size() > 5 && call.compare(call.size() - 5, 5, " attr") == 0;
                    // A dot in the call marks a member of a nested value, such as a component of
                    // origin. Those may be attributes of their own element after nesting has
                    // begun, so only calls without a dot are held to the rule.
                    const bool topLevel = call.find('.') == std::string::npos;
                    EXPECT_FALSE(nested && attribute && topLevel) << call;
                }
            }
            ReplayDeserializer deserializer(serializer.m_values);
            TypeParam read;
            ASSERT_EQ(read.readSerialized(&deserializer), 1);
            EXPECT_TRUE(same(read, original));

            // Reading over a value replaces what the data holds.
            TypeParam over = sample<TypeParam>();
            // The target starts out different from the data, so a field that the reader skipped
            // would show up in the comparison.
            Traits<TypeParam>::alter(over);
            ReplayDeserializer again(serializer.m_values);
            ASSERT_EQ(over.readSerialized(&again), 1);
            EXPECT_TRUE(same(over, original));
        }
    }
}

namespace {

// The top-level fields of a recorded write, in order, each once.
std::vector<std::string> fieldOrder(const RecordingValueSerializer& p_serializer)
{
    std::vector<std::string> order;
    for (const std::string& call : p_serializer.m_calls) {
        // Two kinds of call name a field: the opening of a nested value and a scalar marked as an
        // attribute. List calls match neither, which is why the Graph2D test sees no values entry
        // in the order.
        if (call.rfind("beginWriteSingleVariable ", 0) == 0 || call.find(" attr") != std::string::npos) {
            const size_t start = call.find(' ') + 1;
            // The name runs from the first space to the next dot, equals sign or space, so axis.x
            // and axis both give axis. If none of these follows, the count is larger than the rest
            // of the string and substr takes everything to the end.
            const std::string field = call.substr(start, call.find_first_of(".= ", start) - start);
            // Only neighbours are merged. The components of one nested value collapse into one
            // entry, but a field that came back after another would be listed twice and fail the
            // comparison.
            if (order.empty() || order.back() != field) {
                order.push_back(field);
            }
        }
    }
    return order;
}

}  // namespace

TEST(SimpleShapes2D, ArcFieldOrderInOneAndTwoPasses)
{
    const Arc<float> arc = sample<Arc<float>>();
    RecordingValueSerializer binary(true);
    bool_t flag = 0;
    ASSERT_EQ(arc.writeSerialized(&binary, 0, flag), 1);
    // A binary encoding needs a single pass, with the nested origin and axis first and then the
    // scalars.
    EXPECT_EQ(fieldOrder(binary), (std::vector<std::string>{"origin", "axis", "startAngle", "endAngle", "closed"}));

    RecordingValueSerializer text(false);
    ASSERT_EQ(arc.writeSerialized(&text, 0, flag), 1);
    // In text the scalars go out as attributes in a first pass and the nested origin and axis
    // follow in a second, each group keeping its own order.
    EXPECT_EQ(fieldOrder(text), (std::vector<std::string>{"startAngle", "endAngle", "closed", "origin", "axis"}));

    RecordingValueSerializer rounded(true);
    ASSERT_EQ(sample<RoundedRectangle<double>>().writeSerialized(&rounded, 0, flag), 1);
    EXPECT_EQ(fieldOrder(rounded), (std::vector<std::string>{"origin", "width", "height", "fillet", "filletRadius"}));
}

// A failing reader stops at once: the fields before keep their new values,
// the rest their old ones; an absent field keeps its member.
TEST(SimpleShapes2D, PartialAndFailedReads)
{
    Arc<double> arc(point<double>(1, 1), Vector2<double>(1, 1), 10, 20, 0);
    // The data has no origin, which is no error. The closed value 1 is there to show that nothing
    // after the failing field is read, since the arc starts with closed at 0.
    ReplayDeserializer failing(vek_test::ValueMap{
        {"axis.x", "5"}, {"axis.y", "6"}, {"startAngle", "30"}, {"endAngle", "40"}, {"closed", "1"}});
    failing.m_failOn = "endAngle";
    EXPECT_EQ(arc.readSerialized(&failing), 0);
    EXPECT_TRUE(arc.axis == Vector2<double>(5, 6));
    EXPECT_EQ(arc.startAngle, 30);
    // The failing field itself keeps its old 20 although the data offers 40, while startAngle,
    // read before it, already has its new 30.
    EXPECT_EQ(arc.endAngle, 20);
    EXPECT_EQ(arc.closed, 0);

    // Reads into the same arc, so the axis (5, 6) expected at the end comes from the failed read
    // above and survives because this data does not mention it.
    ReplayDeserializer withoutClosed(vek_test::ValueMap{{"startAngle", "1"}});
    ASSERT_EQ(arc.readSerialized(&withoutClosed), 1);
    EXPECT_EQ(arc.startAngle, 1);
    EXPECT_EQ(arc.closed, 0);
    EXPECT_TRUE(arc.axis == Vector2<double>(5, 6));
}

TEST(SimpleShapes2D, EqualityFollowsTheNumbers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Circle<float> nanCircle(point<float>(0, 0), nan);
    // NaN is unequal to itself, so a circle with a NaN radius does not even equal its own copy.
    EXPECT_FALSE(nanCircle == Circle<float>(nanCircle));
    EXPECT_TRUE(Circle<float>(point<float>(1, 2), 5) == Circle<float>(point<float>(9, 9, 3, 3), 5));
    // Sizes compare as numbers, so -0.0 and 0.0 are equal here, unlike the same pair inside a
    // point list.
    EXPECT_TRUE(Rectangle<double>(point<double>(0, 0), -0.0, 1) == Rectangle<double>(point<double>(0, 0), 0.0, 1));
    EXPECT_FALSE(Rectangle<double>(point<double>(0, 0), 2, 1) == Rectangle<double>(point<double>(0, 0), 3, 1));
    EXPECT_FALSE(RoundedRectangle<float>(point<float>(0, 0), 1, 2, 1, 3) ==
                 RoundedRectangle<float>(point<float>(0, 0), 1, 2, 0, 3));
}

// Points and samples compare as bytes: -0 and +0 differ, an identical NaN
// sample is equal; a NaN size still makes the shapes unequal.
TEST(PointShapes2D, PointsAndSamplesCompareAsBytes)
{
    Polygon2D<float> a(point<float>(0, 0), 1, 1, arrayOf({Vector2<float>(0.0f, 1)}));
    Polygon2D<float> b(point<float>(5, 5), 1, 1, arrayOf({Vector2<float>(-0.0f, 1)}));
    EXPECT_FALSE(a == b);
    b.points.getData()[0].x = 0.0f;
    EXPECT_TRUE(a == b);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    Graph2D<double> graph(point<double>(0, 0), 1, 1, 0, 1, VEK_GRAPH_INTERPOLATION_LINEAR, arrayOf({nan, 0.0}));
    // The copy holds the same NaN bit for bit, so the samples match as bytes even though the
    // number is not equal to itself.
    EXPECT_TRUE(graph == Graph2D<double>(graph));
    Graph2D<double> negativeZero = graph;
    negativeZero.values.getData()[1] = -0.0;
    EXPECT_FALSE(graph == negativeZero);
    Graph2D<double> nanRange = graph;
    // The range is a plain field compared as a number, so one NaN there makes the graph unequal to
    // its copy whatever the samples are.
    nanRange.minRange = nan;
    EXPECT_FALSE(nanRange == Graph2D<double>(nanRange));

    ExtSpline2D<float> spline;
    spline.width = nan;
    EXPECT_FALSE(spline == ExtSpline2D<float>(spline));
}

TEST(PointShapes2D, ValueConstructorsCopyTheirArrays)
{
    Array<ExtVector2<double>> source = arrayOf({point<double>(1, 2, 3, 4), point<double>(5, 6)});
    ExtSpline2D<double> spline(point<double>(7, 8), 10, 20, VEK_SPLINE_TYPE_LINEAR, source, 1);
    // Changing the source after construction shows whether the shape holds its own array: the
    // first point must still have x at 1, not 99.
    source.getData()[0].x = 99;
    ASSERT_EQ(spline.points.getSize(), 2u);
    EXPECT_TRUE(spline.points.getData()[0] == point<double>(1, 2, 3, 4));
    EXPECT_EQ(spline.type, VEK_SPLINE_TYPE_LINEAR);
    EXPECT_EQ(spline.closed, 1);
    EXPECT_TRUE(spline.origin == point<double>(7, 8));

    const Array<Vector2<float>> empty;
    Spline2D<float> plain(point<float>(0, 0), 1, 2, VEK_SPLINE_TYPE_CUBIC, empty, 0);
    EXPECT_EQ(plain.points.getSize(), 0u);

    // Assignment from a shape without points empties the destination.
    ExtSpline2D<double> target = spline;
    target = ExtSpline2D<double>();
    EXPECT_EQ(target.points.getSize(), 0u);
    // An empty array has no storage at all: the pointer is null and not just the size zero.
    EXPECT_EQ(target.points.getData(), nullptr);
}

TEST(PointShapes2D, PathsReachThePointsThemselves)
{
    Spline2D<float> spline = sample<Spline2D<float>>();
    std::unique_ptr<VariableReference> second(spline.getVariableReferenceByPath(String("points[1].y")));
    ASSERT_NE(second, nullptr);
    // The reference must lead to the live element and not to a copy, so its address is compared
    // with that of the stored coordinate. It therefore depends on the array keeping its storage.
    EXPECT_EQ(second->getValuePointer(), &spline.points.getData()[1].y);
    std::unique_ptr<VariableReference> first(spline.getVariableReferenceByPath(String("points.x")));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getValuePointer(), spline.points.getData());
    std::unique_ptr<VariableReference> type(spline.getVariableReferenceByPath(String("type")));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->getValuePointer(), &spline.type);

    Spline2D<float> empty;
    // Even the bare name gives null here, because points without an index means the first point
    // and an empty list has none.
    for (const char* path : {"points", "points[0]", "points[0].x"}) {
        std::unique_ptr<VariableReference> none(empty.getVariableReferenceByPath(String(path)));
        EXPECT_EQ(none, nullptr) << path;
    }

    Graph2D<float> graph = sample<Graph2D<float>>();
    std::unique_ptr<VariableReference> third(graph.getVariableReferenceByPath(String("values[2]")));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getValuePointer(), graph.values.getData() + 2);
    Graph2D<float> noSamples;
    std::unique_ptr<VariableReference> none(noSamples.getVariableReferenceByPath(String("values")));
    EXPECT_EQ(none, nullptr);
}

TEST(PointShapes2D, TransformMovesThePointsOnly)
{
    Matrix3x3<double> translation;
    translation.setTranslation(Vector2<double>(5, -3));
    Polygon2D<double> polygon = sample<Polygon2D<double>>();
    polygon.transform(translation);
    // The translation by (5, -3) takes (8, 0) to (13, -3) and (4, 4) to (9, 1), while the width
    // stays 8 and the origin stays where it was.
    EXPECT_TRUE(polygon.points.getData()[1] == Vector2<double>(13, -3));
    EXPECT_TRUE(polygon.points.getData()[2] == Vector2<double>(9, 1));
    EXPECT_EQ(polygon.width, 8);
    EXPECT_TRUE(polygon.origin == point<double>(3, -4, 2, 5));

    Spline2D<double> spline = sample<Spline2D<double>>();
    spline.transform(translation);
    EXPECT_TRUE(spline.points.getData()[1] == Vector2<double>(13, -2.5));

    ExtSpline2D<float> ext = sample<ExtSpline2D<float>>();
    Matrix3x3<float> floatTranslation;
    floatTranslation.setTranslation(Vector2<float>(5, -3));
    ext.transform(floatTranslation);
    // Only the coordinates move, (-10, 0) to (-5, -3); the anchors 1 and 2 are kept and play no
    // part in the transform.
    EXPECT_TRUE(ext.points.getData()[1] == point<float>(-5, -3, 1, 2));
    EXPECT_TRUE(ext.points.getData()[2] == point<float>(55, 47, 3, 3));
}

TEST(PointShapes2D, ToSpline2DSolvesEachPointAgainstTheShapeBox)
{
    ExtSpline2D<float> ext = sample<ExtSpline2D<float>>();
    // Two more points for the remaining cases: an x anchor of 6, which turns the whole point into
    // (0, 0) even though its y anchor is an ordinary 0, and anchor 5, which leaves the 7
    // unchanged.
    ext.points.pushBack(point<float>(7, 7, 6, 0));
    ext.points.pushBack(point<float>(7, 7, 5, 5));
    Spline2D<float> out;
    // A point already in the output must survive, as toSpline2D() appends to the list while it
    // overwrites the other fields.
    out.points.pushBack(Vector2<float>(-1, -1));
    ext.toSpline2D(out);
    EXPECT_TRUE(out.origin == ext.origin);
    EXPECT_EQ(out.width, 100);
    EXPECT_EQ(out.height, 50);
    EXPECT_EQ(out.type, VEK_SPLINE_TYPE_CUBIC);
    EXPECT_EQ(out.closed, 1);
    // With a size of 100 by 50, (-10, 0) with anchors 1 and 2 becomes (100 - 10, 25 + 0) = (90,
    // 25). With anchor 3 on both axes, (50, 50) counts as percentages and becomes (50, 25). The
    // leading (-1, -1) is the point that was there before.
    const std::vector<Vector2<float>> expected = {Vector2<float>(-1, -1), Vector2<float>(10, 10),
                                                  Vector2<float>(90, 25), Vector2<float>(50, 25),
                                                  Vector2<float>(0, 0),   Vector2<float>(7, 7)};
    ASSERT_EQ(out.points.getSize(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(out.points.getData()[i] == expected[i]) << i;
    }
}

// Samples in lines of the square root of their count; the enumerations as
// one byte shown by name in a text encoding.
TEST(Graph2DValue, WritesSamplesInLinesAndEnumerationsByName)
{
    // Each pair gives a sample count and the expected count/line length, the root being rounded
    // down: 10 samples give lines of 3 and 16 give lines of 4. An empty list is still written, as
    // 0/0.
    for (const std::pair<size_t, std::string>& entry :
         std::vector<std::pair<size_t, std::string>>{{10, "10/3"}, {1, "1/1"}, {0, "0/0"}, {16, "16/4"}}) {
        Graph2D<double> graph;
        graph.interpolation = VEK_GRAPH_INTERPOLATION_BEZIER_CUBIC;
        for (size_t i = 0; i < entry.first; ++i) {
            graph.values.pushBack(static_cast<double>(i));
        }
        RecordingValueSerializer text(false);
        bool_t flag = 0;
        ASSERT_EQ(graph.writeSerialized(&text, 0, flag), 1);
        EXPECT_TRUE(text.m_unexpected.empty());
        // Taking the last call also checks that the samples are written after all the other
        // fields.
        EXPECT_EQ(text.m_calls.back(), "writeMultipleDoubleVariables values " + entry.second);
        EXPECT_EQ(text.m_values["interpolation"], "BEZIER_CUBIC");
    }
    Graph2D<float> graph = sample<Graph2D<float>>();
    RecordingValueSerializer binary(true);
    bool_t flag = 0;
    ASSERT_EQ(graph.writeSerialized(&binary, 0, flag), 1);
    EXPECT_EQ(fieldOrder(binary),
              (std::vector<std::string>{"origin", "width", "height", "minRange", "maxRange", "interpolation"}));
    EXPECT_EQ(binary.m_values["interpolation"], "6");
    EXPECT_EQ(binary.m_calls.back(), "writeMultipleDoubleVariables values 3/1");

    RecordingValueSerializer header(true);
    // With 1 as the second argument the write ends in the header call for the list, which gives
    // the count of 3 and no line length.
    ASSERT_EQ(graph.writeSerialized(&header, 1, flag), 1);
    EXPECT_EQ(header.m_calls.back(), "writeHeaderMultipleDoubleVariables values 3");
}

namespace {

// Serves one list "points" of float points, item i holding (i, -i); the
// items marked false are reported absent.
class PointListDeserializer : public vek_test::NullDeserializerBase {
public:
    explicit PointListDeserializer(std::vector<bool> p_present) : m_present(std::move(p_present)) {}

    std::vector<bool> m_present;
    // The item being read, or -1 outside the list. The float reader uses it to tell a point's x
    // and y from fields of the shape itself.
    int m_item = -1;

    bool_t beginReadSingleVariable(const String&, bool_t& p_exists) override
    {
        // The single nested values, such as the origin, are reported absent. The returned 1 means
        // the call succeeded; only p_exists says whether there is data.
        p_exists = 0;
        return 1;
    }
    bool_t readSingleFloatVariable(const String& p_name, bool_t& p_exists, float& p_value,
                                   ValueTextConverter<float>) override
    {
        // Outside an item nothing exists, so width and height are absent and the caller's value is
        // not written.
        p_exists = m_item >= 0 && (toText(p_name) == "x" || toText(p_name) == "y");
        if (p_exists) {
            p_value = toText(p_name) == "x" ? static_cast<float>(m_item) : -static_cast<float>(m_item);
        }
        return 1;
    }
    bool_t readSingleUInt8Variable(const String&, bool_t& p_exists, uint8_t&, ValueTextConverter<uint8_t>) override
    {
        p_exists = 0;
        return 1;
    }
    bool_t readSingleBooleanVariable(const String&, bool_t& p_exists, bool_t&, ValueTextConverter<bool_t>) override
    {
        p_exists = 0;
        return 1;
    }
    bool_t beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t*) override
    {
        p_exists = toText(p_name) == "points";
        return 1;
    }
    // Counts the absent items too, so it is an upper bound for the points that will be read and
    // not their final number.
    uint32_t getNumberOfItems() override { return static_cast<uint32_t>(m_present.size()); }
    bool_t beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists) override
    {
        // The index is not checked and must stay below getNumberOfItems().
        p_exists = m_present[p_index];
        m_item = p_exists ? static_cast<int>(p_index) : -1;
        return 1;
    }
    void endReadSingleVariableItem() override { m_item = -1; }
    void endReadMultipleVariables(uint8_t) override {}
};

}  // namespace

// Items reported absent leave no slot: the present ones are packed in order
// and nothing stale stays behind.
TEST(PointShapes2D, AbsentItemsArePacked)
{
    PointListDeserializer deserializer({true, false, true, false, true});
    Spline2D<float> spline;
    // Three old points, as many as the read will deliver, with values no item can produce, so any
    // leftover would be recognised.
    spline.points = arrayOf({Vector2<float>(9, 9), Vector2<float>(9, 9), Vector2<float>(9, 9)});
    ASSERT_EQ(spline.readSerialized(&deserializer), 1);
    EXPECT_TRUE(deserializer.m_unexpected.empty());
    ASSERT_EQ(spline.points.getSize(), 3u);
    // Item 0 is delivered as (0, -0), which equals (0, 0) because single vectors compare as
    // numbers, not as bytes like whole point lists.
    EXPECT_TRUE(spline.points.getData()[0] == Vector2<float>(0, 0));
    EXPECT_TRUE(spline.points.getData()[1] == Vector2<float>(2, -2));
    EXPECT_TRUE(spline.points.getData()[2] == Vector2<float>(4, -4));
    // The data holds no type, and the read leaves the linear one in place of the cubic Bezier that
    // a new spline starts with.
    EXPECT_EQ(spline.type, VEK_SPLINE_TYPE_LINEAR);
}

}  // namespace test_geometry_shapes2d
