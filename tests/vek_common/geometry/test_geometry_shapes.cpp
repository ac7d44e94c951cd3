// The shape value protocol over Shape2D, the path commands and Path2D: one
// typed suite for what every class shares, then the classes' own cases.
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_path2d_commands.h"
#include "vek_common/geometry/vek_shape2d.h"
#include "vek_common/values/vek_variable_reference.h"

#include "vek_common/vek_test_value_serializer.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace test_geometry_shapes {

namespace {

using namespace vek;
using vek_test::RecordingValueSerializer;
using vek_test::ReplayDeserializer;
using vek_test::toText;

template <typename T>
ExtVector2<T> point(T p_x, T p_y, uint8_t p_xAnchor = 0, uint8_t p_yAnchor = 0)
{
    return ExtVector2<T>(Vector2<T>(p_x, p_y), p_xAnchor, p_yAnchor);
}

template <typename T>
int floatCode()
{
    return std::is_same_v<T, float> ? 10 : 11;
}
template <typename T>
int extVector2Code()
{
    return std::is_same_v<T, float> ? 49 : 50;
}

// What the suite knows of each class: its class name, kind, a value unlike
// the default, equality, the member paths with the code each gives (-1:
// null), and whether the common serializer doubles can carry it (a path
// needs lists, which they lack).
template <typename X>
struct Traits;

template <typename T>
struct Traits<Shape2D<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Shape2D";
    static constexpr uint32_t kKind = 0;
    static constexpr bool kPlainFields = true;
    static uint32_t kind(const Shape2D<T>& p_value) { return p_value.getShapeType(); }
    static void fill(Shape2D<T>& p_value) { p_value.origin = point<T>(1.5, -2, 3, 5); }
    static bool same(const Shape2D<T>& p_a, const Shape2D<T>& p_b) { return p_a == p_b; }
    static std::vector<std::pair<std::string, int>> paths()
    {
        return {{"origin", extVector2Code<T>()}, {"origin.", extVector2Code<T>()}, {"origin.x", floatCode<T>()},
                {"origin.yAnchor", 3}, {"Origin", -1}, {"", -1}, {"x", -1}};
    }
};

// The point commands: N points named as given.
#define TEST_POINT_COMMAND(p_class, p_kind, ...)                                                     \
    template <typename T>                                                                            \
    struct Traits<p_class<T>> {                                                                      \
        typedef T Element;                                                                           \
        static constexpr const char* kClass = #p_class;                                              \
        static constexpr uint32_t kKind = p_kind;                                                    \
        static constexpr bool kPlainFields = true;                                                   \
        static std::vector<ExtVector2<T> p_class<T>::*> members() { return {__VA_ARGS__}; }          \
        static uint32_t kind(const p_class<T>& p_value) { return p_value.getCommandType(); }          \
        static void fill(p_class<T>& p_value)                                                        \
        {                                                                                            \
            T step = 0;                                                                              \
            for (ExtVector2<T> p_class<T>::*member : members()) {                                    \
                p_value.*member = point<T>(step + 0.5f, -step - 4, 5, static_cast<uint8_t>(step)); \
                step += 1;                                                                           \
            }                                                                                        \
        }                                                                                            \
        static bool same(const p_class<T>& p_a, const p_class<T>& p_b) { return p_a == p_b; }        \
        static std::vector<std::pair<std::string, int>> paths();                                     \
    };
TEST_POINT_COMMAND(MoveToPath2DCommand, 1, &MoveToPath2DCommand<T>::position)
TEST_POINT_COMMAND(LineToPath2DCommand, 2, &LineToPath2DCommand<T>::position)
TEST_POINT_COMMAND(CurveToPath2DCommand, 3, &CurveToPath2DCommand<T>::p1, &CurveToPath2DCommand<T>::p2,
                   &CurveToPath2DCommand<T>::p3)
TEST_POINT_COMMAND(SmoothPath2DCommand, 4, &SmoothPath2DCommand<T>::p2, &SmoothPath2DCommand<T>::p3)
TEST_POINT_COMMAND(QuadCurveToPath2DCommand, 5, &QuadCurveToPath2DCommand<T>::p1, &QuadCurveToPath2DCommand<T>::p2)
TEST_POINT_COMMAND(QuadSmoothPath2DCommand, 6, &QuadSmoothPath2DCommand<T>::p2)
#undef TEST_POINT_COMMAND

template <typename T>
std::vector<std::pair<std::string, int>> Traits<MoveToPath2DCommand<T>>::paths()
{
    return {{"position", extVector2Code<T>()}, {"position.y", floatCode<T>()}, {"p1", -1}, {"origin", -1}};
}
template <typename T>
std::vector<std::pair<std::string, int>> Traits<LineToPath2DCommand<T>>::paths()
{
    return {{"position", extVector2Code<T>()}, {"position.xAnchor", 3}, {"Position", -1}};
}
template <typename T>
std::vector<std::pair<std::string, int>> Traits<CurveToPath2DCommand<T>>::paths()
{
    return {{"p1", extVector2Code<T>()}, {"p2", extVector2Code<T>()}, {"p3.x", floatCode<T>()}, {"p4", -1}};
}
template <typename T>
std::vector<std::pair<std::string, int>> Traits<SmoothPath2DCommand<T>>::paths()
{
    return {{"p2", extVector2Code<T>()}, {"p3", extVector2Code<T>()}, {"p1", -1}};
}
template <typename T>
std::vector<std::pair<std::string, int>> Traits<QuadCurveToPath2DCommand<T>>::paths()
{
    return {{"p1", extVector2Code<T>()}, {"p2.yAnchor", 3}, {"p3", -1}};
}
template <typename T>
std::vector<std::pair<std::string, int>> Traits<QuadSmoothPath2DCommand<T>>::paths()
{
    return {{"p2", extVector2Code<T>()}, {"p1", -1}, {"p2.z", -1}};
}

template <typename T>
struct Traits<ArcPath2DCommand<T>> {
    typedef T Element;
    static constexpr const char* kClass = "ArcPath2DCommand";
    static constexpr uint32_t kKind = 7;
    static constexpr bool kPlainFields = true;
    static uint32_t kind(const ArcPath2DCommand<T>& p_value) { return p_value.getCommandType(); }
    static void fill(ArcPath2DCommand<T>& p_value)
    {
        p_value.radius = Vector2<T>(5, 2.5);
        p_value.rotation = 30;
        p_value.largeArc = 1;
        p_value.clockwise = 1;
        p_value.endArc = point<T>(8, -3, 5, 5);
    }
    static bool same(const ArcPath2DCommand<T>& p_a, const ArcPath2DCommand<T>& p_b) { return p_a == p_b; }
    static std::vector<std::pair<std::string, int>> paths()
    {
        const int vectorCode = std::is_same_v<T, float> ? 17 : 18;
        return {{"radius", vectorCode},          {"radius.x", floatCode<T>()},
                {"radius.z", -1},                {"rotation", floatCode<T>()},
                {"rotation.x", -1},              {"largeArc", 3},
                {"clockwise", 3},                {"clockwise.", 3},
                {"endArc", extVector2Code<T>()}, {"endArc.xAnchor", 3},
                {"p1", -1}};
    }
};

// The members-less commands.
#define TEST_EMPTY_COMMAND(p_class, p_kind)                                                                      \
    template <typename T>                                                                                        \
    struct Traits<p_class<T>> {                                                                                  \
        typedef T Element;                                                                                       \
        static constexpr const char* kClass = #p_class;                                                          \
        static constexpr uint32_t kKind = p_kind;                                                                \
        static constexpr bool kPlainFields = true;                                                               \
        static uint32_t kind(const p_class<T>& p_value) { return p_value.getCommandType(); }                     \
        static void fill(p_class<T>&) {}                                                                         \
        static bool same(const p_class<T>& p_a, const p_class<T>& p_b) { return vek_isSamePath2DCommand(p_a, p_b); } \
        static std::vector<std::pair<std::string, int>> paths() { return {{"", -1}, {"position", -1}}; }         \
    };
TEST_EMPTY_COMMAND(Path2DCommand, 0)
TEST_EMPTY_COMMAND(ClosePath2DCommand, 255)
#undef TEST_EMPTY_COMMAND

template <typename T>
struct Traits<Path2D<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Path2D";
    static constexpr uint32_t kKind = 9;
    static constexpr bool kPlainFields = false;
    static uint32_t kind(const Path2D<T>& p_value) { return p_value.getShapeType(); }
    static void fill(Path2D<T>& p_value)
    {
        p_value.origin = point<T>(1, 2, 1, 2);
        p_value.width = 10;
        p_value.height = 0.25;
        p_value.pushBackMoveTo(point<T>(1, 1));
        p_value.pushBackArc(Vector2<T>(2, 2), 45, 1, 0, point<T>(3, 4, 5, 5));
        p_value.pushBackClose();
    }
    // Equality leaves the origin out: compare it too.
    static bool same(const Path2D<T>& p_a, const Path2D<T>& p_b) { return p_a == p_b && p_a.origin == p_b.origin; }
    static std::vector<std::pair<std::string, int>> paths()
    {
        return {{"width", floatCode<T>()}, {"height", floatCode<T>()}, {"width.x", -1},
                {"origin", extVector2Code<T>()}, {"origin.x", floatCode<T>()}, {"commands", -1},
                {"Width", -1}};
    }
};

template <typename X>
class ShapeProtocol : public ::testing::Test {};

typedef ::testing::Types<Shape2D<float>, Shape2D<double>, Path2DCommand<float>, Path2DCommand<double>,
                         MoveToPath2DCommand<float>, MoveToPath2DCommand<double>, LineToPath2DCommand<float>,
                         LineToPath2DCommand<double>, CurveToPath2DCommand<float>, CurveToPath2DCommand<double>,
                         SmoothPath2DCommand<float>, SmoothPath2DCommand<double>, QuadCurveToPath2DCommand<float>,
                         QuadCurveToPath2DCommand<double>, QuadSmoothPath2DCommand<float>,
                         QuadSmoothPath2DCommand<double>, ArcPath2DCommand<float>, ArcPath2DCommand<double>,
                         ClosePath2DCommand<float>, ClosePath2DCommand<double>, Path2D<float>, Path2D<double>>
    ShapeTypes;
TYPED_TEST_SUITE(ShapeProtocol, ShapeTypes);

template <typename X>
X sample()
{
    X value;
    Traits<X>::fill(value);
    return value;
}

}  // namespace

TYPED_TEST(ShapeProtocol, NameKindAndDefaults)
{
    typedef Traits<TypeParam> Tr;
    typedef typename Tr::Element T;
    const TypeParam value;
    EXPECT_EQ(Tr::kind(value), Tr::kKind);
    const std::string expected = std::string(Tr::kClass) + (std::is_same_v<T, float> ? "{float}" : "{double}");
    EXPECT_EQ(toText(value.getTypeName()), expected);
    // One String, whichever way it is asked for.
    EXPECT_EQ(&value.getTypeName(), &vek_getVariableTypeName(static_cast<const TypeParam*>(nullptr)));
    EXPECT_EQ(&value.getTypeName(), &TypeParam::getClassNameStatic());
    EXPECT_EQ(value.getReferenceCount(), 0u);
    EXPECT_TRUE(Tr::same(value, TypeParam()));
}

TYPED_TEST(ShapeProtocol, ClearBringsBackTheDefaults)
{
    typedef Traits<TypeParam> Tr;
    TypeParam value = sample<TypeParam>();
    value.clear();
    EXPECT_TRUE(Tr::same(value, TypeParam()));
}

TYPED_TEST(ShapeProtocol, CopiesAreDeepAndSelfAssignmentChangesNothing)
{
    typedef Traits<TypeParam> Tr;
    const TypeParam original = sample<TypeParam>();
    TypeParam constructed(original);
    EXPECT_TRUE(Tr::same(constructed, original));
    TypeParam assigned;
    assigned = original;
    EXPECT_TRUE(Tr::same(assigned, original));
    TypeParam& alias = assigned;
    assigned = alias;
    EXPECT_TRUE(Tr::same(assigned, original));

    // clone: the same class and values, a counter of its own.
    TypeParam counted = sample<TypeParam>();
    counted.addRef();
    RefCountedData* cloned = counted.clone();
    TypeParam* typed = dynamic_cast<TypeParam*>(cloned);
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(Tr::same(*typed, original));
    EXPECT_EQ(cloned->getReferenceCount(), 0u);
    EXPECT_EQ(cloned->release(), 0xFFFFFFFFu);
}

TYPED_TEST(ShapeProtocol, ReleaseDestroysBelowZero)
{
    TypeParam* value = new TypeParam(sample<TypeParam>());
    value->addRef();
    EXPECT_EQ(value->release(), 0u);
    EXPECT_EQ(value->release(), 0xFFFFFFFFu);
}

TYPED_TEST(ShapeProtocol, MemberPaths)
{
    TypeParam value = sample<TypeParam>();
    for (const std::pair<std::string, int>& entry : Traits<TypeParam>::paths()) {
        SCOPED_TRACE(entry.first);
        std::unique_ptr<VariableReference> reference(value.getVariableReferenceByPath(String(entry.first.c_str())));
        if (entry.second < 0) {
            EXPECT_EQ(reference, nullptr);
            continue;
        }
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(static_cast<int>(reference->getType()), entry.second);
        const unsigned char* address = static_cast<const unsigned char*>(reference->getValuePointer());
        EXPECT_GE(address, reinterpret_cast<const unsigned char*>(&value));
        EXPECT_LT(address, reinterpret_cast<const unsigned char*>(&value) + sizeof(value));
    }
}

// The value doubles: attributes all come before the nested values in a text
// encoding; reading what was written gives the value back.
TYPED_TEST(ShapeProtocol, WritesInTwoPassesAndReadsBack)
{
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
                    nested = nested || call.rfind("beginWriteSingleVariable", 0) == 0;
                    const bool attribute = call.size() > 5 && call.compare(call.size() - 5, 5, " attr") == 0;
                    const bool topLevel = call.find('.') == std::string::npos;
                    EXPECT_FALSE(nested && attribute && topLevel) << call;
                }
            }
            ReplayDeserializer deserializer(serializer.m_values);
            TypeParam read;
            ASSERT_EQ(read.readSerialized(&deserializer), 1);
            EXPECT_TRUE(Traits<TypeParam>::same(read, original));
        }
    }
}

TEST(Shape2DValue, EqualityComparesTheOriginBitsAsNumbers)
{
    Shape2D<float> a(point<float>(1, 2, 0, 0));
    EXPECT_TRUE(a != Shape2D<float>(point<float>(1, 2, 0, 1)));
    EXPECT_TRUE(a != Shape2D<float>(point<float>(1, 2, 3, 0)));
    EXPECT_TRUE(Shape2D<double>(point<double>(-0.0, 0)) == Shape2D<double>(point<double>(0.0, 0)));
    const Shape2D<double> nan(point<double>(std::numeric_limits<double>::quiet_NaN(), 0));
    EXPECT_FALSE(nan == nan);
}

TEST(Shape2DValue, ReadingKeepsAnAbsentOriginAndOverwritesAPresentOne)
{
    Shape2D<double> shape(point<double>(4, 5, 1, 1));
    ReplayDeserializer empty(vek_test::ValueMap{});
    ASSERT_EQ(shape.readSerialized(&empty), 1);
    EXPECT_TRUE(shape == Shape2D<double>(point<double>(4, 5, 1, 1)));

    ReplayDeserializer stored(vek_test::ValueMap{{"origin.x", "7"}, {"origin.y", "8"}});
    ASSERT_EQ(shape.readSerialized(&stored), 1);
    EXPECT_TRUE(shape == Shape2D<double>(point<double>(7, 8)));
}

TEST(Shape2DValue, WritingStopsAtTheFirstFailure)
{
    RecordingValueSerializer serializer(true);
    serializer.m_failAt = 0;
    bool_t flag = 0;
    EXPECT_EQ(Shape2D<float>().writeSerialized(&serializer, 0, flag), 0);
    EXPECT_EQ(serializer.m_calls.size(), 1u);
}

TEST(PathCommandValue, ArcFieldsAndPasses)
{
    ArcPath2DCommand<float> arc;
    Traits<ArcPath2DCommand<float>>::fill(arc);
    RecordingValueSerializer binary(true);
    bool_t flag = 0;
    ASSERT_EQ(arc.writeSerialized(&binary, 0, flag), 1);
    std::vector<std::string> order;
    for (const std::string& call : binary.m_calls) {
        if (call.rfind("beginWriteSingleVariable ", 0) == 0 || call.find(" attr") != std::string::npos) {
            const size_t start = call.find(' ') + 1;
            const std::string field = call.substr(start, call.find_first_of(".= ", start) - start);
            if (order.empty() || order.back() != field) {
                order.push_back(field);
            }
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"radius", "rotation", "largeArc", "clockwise", "endArc"}));

    RecordingValueSerializer text(false);
    ASSERT_EQ(arc.writeSerialized(&text, 0, flag), 1);
    ASSERT_GE(text.m_calls.size(), 4u);
    EXPECT_EQ(text.m_calls[0], "writeSingleFloatVariable rotation=30 attr");
    EXPECT_EQ(text.m_calls[1], "writeSingleBooleanVariable largeArc=1 attr");
    EXPECT_EQ(text.m_calls[2], "writeSingleBooleanVariable clockwise=1 attr");
    EXPECT_EQ(text.m_calls[3], "beginWriteSingleVariable radius");
}

TEST(PathCommandValue, ReadingClearsFirstAndCloseWritesNothing)
{
    MoveToPath2DCommand<double> move;
    move.position = point<double>(3, 4, 5, 5);
    ReplayDeserializer empty(vek_test::ValueMap{});
    ASSERT_EQ(move.readSerialized(&empty), 1);
    EXPECT_TRUE(move == MoveToPath2DCommand<double>());

    ArcPath2DCommand<double> arc;
    Traits<ArcPath2DCommand<double>>::fill(arc);
    ReplayDeserializer rotationOnly(vek_test::ValueMap{{"rotation", "12"}});
    ASSERT_EQ(arc.readSerialized(&rotationOnly), 1);
    ArcPath2DCommand<double> expected;
    expected.rotation = 12;
    EXPECT_TRUE(arc == expected);

    ClosePath2DCommand<double> close;
    RecordingValueSerializer serializer(false);
    bool_t flag = 0;
    EXPECT_EQ(close.writeSerialized(&serializer, 0, flag), 1);
    EXPECT_EQ(close.writeSerialized(&serializer, 1, flag), 1);
    EXPECT_TRUE(serializer.m_calls.empty());
    EXPECT_EQ(close.readSerialized(&empty), 1);
}

TEST(PathCommandValue, CommandsOfDifferentKindsDiffer)
{
    MoveToPath2DCommand<float> move;
    LineToPath2DCommand<float> line;
    EXPECT_FALSE(vek_isSamePath2DCommand<float>(move, line));
    EXPECT_TRUE(vek_isSamePath2DCommand<float>(move, MoveToPath2DCommand<float>()));
    EXPECT_FALSE(vek_isSamePath2DCommand<float>(Path2DCommand<float>(), ClosePath2DCommand<float>()));
}

TEST(Path2DValue, AppendsCopiesInOrder)
{
    Path2D<float> path;
    ExtVector2<float> start = point<float>(1, 2, 5, 5);
    path.pushBackMoveTo(start);
    path.pushBackLineTo(point<float>(3, 4));
    path.pushBackClose();
    start.x = 99;
    std::vector<uint32_t> kinds;
    for (Path2DCommand<float>* command : *path.getCommands()) {
        kinds.push_back(command->getCommandType());
    }
    EXPECT_EQ(kinds, (std::vector<uint32_t>{1, 2, 255}));
    EXPECT_TRUE(static_cast<MoveToPath2DCommand<float>*>(path.getCommands()->front())->position ==
                point<float>(1, 2, 5, 5));
}

TEST(Path2DValue, CopiesOwnNewCommands)
{
    Path2D<double> source = sample<Path2D<double>>();
    Path2D<double>* copy = new Path2D<double>(source);
    ASSERT_EQ(copy->getCommands()->getSize(), 3u);
    Path2D<double>::CommandList::iterator mine = copy->getCommands()->begin();
    for (Path2DCommand<double>* command : *source.getCommands()) {
        EXPECT_NE(*mine, command);
        EXPECT_TRUE(vek_isSamePath2DCommand(**mine, *command));
        ++mine;
    }
    EXPECT_EQ(copy->release(), 0xFFFFFFFFu);
    // The source's commands are still whole.
    EXPECT_TRUE(source == sample<Path2D<double>>());

    Path2D<double> other(point<double>(7, 7), 1, 2);
    other.pushBackQuadSmooth(point<double>(1, 1));
    other = source;
    EXPECT_TRUE(Traits<Path2D<double>>::same(other, source));
}

TEST(Path2DValue, EqualityIgnoresTheOrigin)
{
    Path2D<float> a(point<float>(1, 1), 2, 3);
    Path2D<float> b(point<float>(9, 9, 1, 1), 2, 3);
    EXPECT_TRUE(a == b);
    b.pushBackClose();
    EXPECT_TRUE(a != b);
    a.pushBackClose();
    EXPECT_TRUE(a == b);
    a.width = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(a == a);
    Path2D<float> negativeZero(point<float>(0, 0), -0.0f, 0);
    EXPECT_TRUE(negativeZero == Path2D<float>(point<float>(0, 0), 0, 0));
}

TEST(Path2DValue, ClearCommandsKeepsTheBox)
{
    Path2D<float> path = sample<Path2D<float>>();
    path.clearCommands();
    EXPECT_TRUE(path.getCommands()->isEmpty());
    EXPECT_EQ(path.width, 10.0f);
    EXPECT_TRUE(path.origin == point<float>(1, 2, 1, 2));
    path.clear();
    EXPECT_EQ(path.width, 0.0f);
    EXPECT_TRUE(path.origin == ExtVector2<float>());
}

}  // namespace test_geometry_shapes
