// Sizes, rectangles and boxes: the members every instance shares (one typed
// suite) and the geometric operations of Rect.
#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_box_size.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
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

namespace test_geometry_rects {

namespace {

using vek_test::RecordingValueSerializer;
using vek_test::ReplayDeserializer;
using vek_test::toText;
using vek_test::ValueMap;

// What the suite knows of each template: element type, member names, class
// name and the code of the int32_t (or float) instance.
template <typename X>
struct Shape;

// Each specialization lists the member names in declaration order, because fieldsOf, withFields
// and the path tests use the index of a name as the index of its field. The primary template is
// only declared, so a value type without a specialization here fails to compile instead of being
// tested wrongly.
template <typename T>
struct Shape<vek::RectSize<T>> {
    typedef T Element;
    static std::vector<std::string> names() { return {"width", "height"}; }
    static constexpr const char* kClass = "RectSize";
};
template <typename T>
struct Shape<vek::Rect<T>> {
    typedef T Element;
    static std::vector<std::string> names() { return {"x", "y", "width", "height"}; }
    static constexpr const char* kClass = "Rect";
};
template <typename T>
struct Shape<vek::BoxSize<T>> {
    typedef T Element;
    static std::vector<std::string> names() { return {"width", "height", "depth"}; }
    static constexpr const char* kClass = "BoxSize";
};
template <typename T>
struct Shape<vek::Box<T>> {
    typedef T Element;
    static std::vector<std::string> names() { return {"x", "y", "z", "width", "height", "depth"}; }
    static constexpr const char* kClass = "Box";
};

// The typename is needed because Element depends on X. Through this alias the typed tests get the
// scalar type from the value type alone.
template <typename X>
using ElementOf = typename Shape<X>::Element;

// Members as an array, in field order.
template <typename X>
std::vector<ElementOf<X>> fieldsOf(const X& p_value)
{
    // The buffer is sized by the name list but filled by sizeof(X), so the number of names times
    // the element size must equal the object size, as with the 6 names of 8 bytes in the 48 bytes
    // of Box<double>. A missing name would make the copy run past the vector.
    std::vector<ElementOf<X>> fields(Shape<X>::names().size());
    std::memcpy(fields.data(), &p_value, sizeof(X));
    return fields;
}

// Inverse of fieldsOf: builds a value from raw fields without using the class's own constructor
// arguments or setters. The vector must hold at least as many elements as the type has fields,
// since sizeof(X) bytes are read from it.
template <typename X>
X withFields(const std::vector<ElementOf<X>>& p_fields)
{
    X value;
    // The cast to void* states that overwriting the raw bytes of a class object is intended, which
    // compilers may otherwise warn about. It is valid because the types are trivially copyable,
    // asserted in DefaultsAndResetAreAllZero.
    std::memcpy(static_cast<void*>(&value), p_fields.data(), sizeof(X));
    return value;
}

// Fields 1, 2, 3, ... (negated every other one).
template <typename X>
X sampleValue()
{
    std::vector<ElementOf<X>> fields(Shape<X>::names().size());
    for (size_t k = 0; k < fields.size(); ++k) {
        // Even indices give k + 1 and odd ones its negative, so a Rect becomes 1, -2, 3, -4. No
        // two fields are equal and none is zero, so a swapped, skipped or uncleared field shows up
        // in a comparison.
        fields[k] = static_cast<ElementOf<X>>(k % 2 == 0 ? int(k + 1) : -int(k + 1));
    }
    return withFields<X>(fields);
}

// The word comes from the library's own trait, so the type name test checks how the name is put
// together, not the spelling of the word.
template <typename T>
const char* elementWord()
{
    return vek::ValueElement<T>::kWord;
}

// The code of a reference to one member.
template <typename T>
int memberCode()
{
    // The last branch takes every type not named above it, so an element type added to the suite
    // needs its own branch or it is silently expected to have the code of double.
    if constexpr (std::is_same_v<T, int32_t>) {
        return 6;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return 8;
    } else if constexpr (std::is_same_v<T, float>) {
        return 10;
    } else {
        return 11;
    }
}

// The fixture holds no state. Each test builds its own values, so the tests do not depend on their
// order.
template <typename X>
class GeometryValue : public ::testing::Test {};

// Every typed test runs once for each type listed. The box types appear only with floating-point
// elements, so the integer cases are covered by the two flat shapes.
typedef ::testing::Types<vek::RectSize<int32_t>, vek::RectSize<int64_t>, vek::RectSize<float>, vek::RectSize<double>,
                         vek::Rect<int32_t>, vek::Rect<int64_t>, vek::Rect<float>, vek::Rect<double>,
                         vek::BoxSize<float>, vek::BoxSize<double>, vek::Box<float>, vek::Box<double>>
    GeometryValueTypes;
TYPED_TEST_SUITE(GeometryValue, GeometryValueTypes);

// A value at an odd address, as inside a larger packed record.
template <typename X>
struct __attribute__((packed)) Misaligned {
    // One leading byte in a packed struct puts m_value at offset 1, which is misaligned for every
    // element type used here.
    char m_lead;
    X m_value;
};

}  // namespace

TEST(GeometryValueLayout, SizesAreThePackedOnes)
{
    // These checks run at compile time, so a layout change breaks the build rather than a test
    // run. The memcpy helpers and the address arithmetic in MemberPathsReferToScalarMembers rely
    // on there being no padding.
    static_assert(sizeof(vek::RectSize<int32_t>) == 8 && sizeof(vek::RectSize<int64_t>) == 16);
    static_assert(sizeof(vek::RectSize<float>) == 8 && sizeof(vek::RectSize<double>) == 16);
    static_assert(sizeof(vek::Rect<int32_t>) == 16 && sizeof(vek::Rect<int64_t>) == 32);
    static_assert(sizeof(vek::Rect<float>) == 16 && sizeof(vek::Rect<double>) == 32);
    static_assert(sizeof(vek::BoxSize<float>) == 12 && sizeof(vek::BoxSize<double>) == 24);
    static_assert(sizeof(vek::Box<float>) == 24 && sizeof(vek::Box<double>) == 48);
    // An alignment of 1 lets the value sit directly after the lead byte: 1 + 48 = 49, with no
    // padding before or after.
    static_assert(alignof(vek::Rect<double>) == 1 && sizeof(Misaligned<vek::Box<double>>) == 49);
}

TYPED_TEST(GeometryValue, DefaultsAndResetAreAllZero)
{
    typedef ElementOf<TypeParam> T;
    static_assert(std::is_trivially_copyable_v<TypeParam> && std::is_standard_layout_v<TypeParam>);
    const std::vector<T> zeros(Shape<TypeParam>::names().size(), T(0));
    TypeParam value;
    EXPECT_EQ(fieldsOf(value), zeros);

    // The value is filled again before each reset, so that each of the two calls has non-zero
    // fields to clear and neither passes on the work of the other.
    value = sampleValue<TypeParam>();
    value.release_This();
    EXPECT_EQ(fieldsOf(value), zeros);
    value = sampleValue<TypeParam>();
    value.init_This();
    EXPECT_EQ(fieldsOf(value), zeros);
}

TYPED_TEST(GeometryValue, CopiesAndSelfAssignmentKeepTheFields)
{
    const TypeParam sample = sampleValue<TypeParam>();
    TypeParam value = sample;
    TypeParam& alias = value;
    // Going through a reference makes this a real self-assignment without spelling out value =
    // value, which compilers may warn about.
    value = alias;
    EXPECT_EQ(fieldsOf(value), fieldsOf(sample));

    TypeParam copied;
    copied.copy_This(sample);
    EXPECT_EQ(fieldsOf(copied), fieldsOf(sample));
    TypeParam constructed(copied);
    EXPECT_TRUE(constructed == sample);
}

TYPED_TEST(GeometryValue, EqualityComparesEveryField)
{
    typedef ElementOf<TypeParam> T;
    const TypeParam sample = sampleValue<TypeParam>();
    EXPECT_TRUE(sample == sampleValue<TypeParam>());
    EXPECT_FALSE(sample != sampleValue<TypeParam>());
    std::vector<T> fields = fieldsOf(sample);
    for (size_t k = 0; k < fields.size(); ++k) {
        std::vector<T> changed = fields;
        // Sample fields lie between -6 and 6, so adding 100 always gives a different value. Only
        // field k changes, so a comparison that ignored that field would fail here under its
        // index.
        changed[k] = static_cast<T>(changed[k] + 100);
        EXPECT_FALSE(sample == withFields<TypeParam>(changed)) << "field " << k;
        EXPECT_TRUE(sample != withFields<TypeParam>(changed)) << "field " << k;

        if constexpr (std::is_floating_point_v<T>) {
            // A NaN never compares equal, not even to itself; -0 equals 0.
            std::vector<T> withNaN = fields;
            withNaN[k] = std::numeric_limits<T>::quiet_NaN();
            const TypeParam nanValue = withFields<TypeParam>(withNaN);
            EXPECT_FALSE(nanValue == nanValue) << "field " << k;
            EXPECT_TRUE(nanValue != nanValue) << "field " << k;
            std::vector<T> negativeZero(fields.size(), T(0));
            // Negative zero has other bits than zero. Together with the NaN case it rules out an
            // equality that compares raw bytes, which would get both wrong.
            negativeZero[k] = -T(0);
            EXPECT_TRUE(withFields<TypeParam>(negativeZero) == TypeParam()) << "field " << k;
        }
    }
}

TYPED_TEST(GeometryValue, TypeNameIsTheClassAndElementWord)
{
    typedef ElementOf<TypeParam> T;
    const std::string expected = std::string(Shape<TypeParam>::kClass) + "{" + elementWord<T>() + "}";
    TypeParam value;
    EXPECT_EQ(toText(value.getTypeName()), expected);
    // One String object, whichever pointer selects the overload.
    EXPECT_EQ(&vek_getVariableTypeName(static_cast<const TypeParam*>(nullptr)), &value.getTypeName());
    // The call above passes a null const pointer, so the name has to follow from the static type
    // alone. This one passes a non-const pointer. Comparing addresses rather than text proves that
    // both return the same object.
    EXPECT_EQ(&vek_getVariableTypeName(&value), &value.getTypeName());
}

TYPED_TEST(GeometryValue, MemberPathsReferToScalarMembers)
{
    typedef ElementOf<TypeParam> T;
    Misaligned<TypeParam> holder{};
    const std::vector<std::string> names = Shape<TypeParam>::names();
    for (size_t k = 0; k < names.size(); ++k) {
        // The caller owns the returned reference, so it goes straight into a unique_ptr. A path
        // that does not resolve gives null.
        std::unique_ptr<vek::VariableReference> reference(
            holder.m_value.getVariableReferenceByPath(vek::String(names[k].c_str())));
        // This has to be an ASSERT: the lines below dereference the pointer.
        ASSERT_NE(reference, nullptr) << names[k];
        EXPECT_EQ(static_cast<int>(reference->getType()), memberCode<T>());
        // The reference must point into the holder itself, not at a copy. For Box<double> and k =
        // 2 the expected offset is 1 + 2 * 8 = 17.
        EXPECT_EQ(reference->getValuePointer(),
                  reinterpret_cast<unsigned char*>(&holder) + 1 + k * sizeof(T));
        // Stores through the reference reach the misaligned member.
        ASSERT_TRUE(reference->changeValueDouble(static_cast<double>(k + 7)));
        EXPECT_EQ(fieldsOf(holder.m_value)[k], static_cast<T>(k + 7));
    }
    // These paths cover an empty path, a prefix of a name, an index, a member of a scalar, the
    // wrong letter case and a lone dot.
    for (const char* path : {"", "w", "x[0]", "height.x", "width.x", "depth.", "X", "."}) {
        std::unique_ptr<vek::VariableReference> reference(holder.m_value.getVariableReferenceByPath(vek::String(path)));
        bool named = false;
        for (const std::string& name : names) {
            // The expectation is derived from the name list, so it adapts to the type. Of the
            // paths above only "depth." can match, and only for the two box types.
            named = named || (name + ".") == path;
        }
        // "depth." names depth where the type has it: only the text after the dot must be empty.
        EXPECT_EQ(reference != nullptr, named) << path;
    }
}

TYPED_TEST(GeometryValue, WritesAttributesOnceInEveryEncoding)
{
    const TypeParam value = sampleValue<TypeParam>();
    const std::vector<std::string> names = Shape<TypeParam>::names();
    bool_t flag = 0;

    RecordingValueSerializer binary(true);
    ASSERT_TRUE(value.writeSerialized(&binary, 0, flag));
    ASSERT_EQ(binary.m_calls.size(), names.size());
    for (size_t k = 0; k < names.size(); ++k) {
        // A result of 0 from find means that the recorded call starts with this text, not merely
        // that it contains it.
        EXPECT_EQ(binary.m_calls[k].find("writeSingle"), 0u);
        EXPECT_NE(binary.m_calls[k].find(" " + names[k] + "="), std::string::npos) << binary.m_calls[k];
        EXPECT_EQ(binary.m_calls[k].substr(binary.m_calls[k].size() - 5), " attr") << binary.m_calls[k];
    }

    // Text: the values in the first pass, nothing in the second.
    RecordingValueSerializer text(false);
    // The second argument selects the pass, 1 for the first and 0 for the second; the third asks
    // for values rather than declarations.
    ASSERT_TRUE(value.writeSerialized_This(&text, 1, 0, flag));
    EXPECT_EQ(text.m_calls, binary.m_calls);
    // The same recorder is used again, so an unchanged call list shows that the second pass added
    // nothing.
    ASSERT_TRUE(value.writeSerialized_This(&text, 0, 0, flag));
    EXPECT_EQ(text.m_calls, binary.m_calls);
    RecordingValueSerializer both(false);
    ASSERT_TRUE(value.writeSerialized(&both, 0, flag));
    EXPECT_EQ(both.m_calls, binary.m_calls);

    // Declarations: once in a binary encoding, in both passes of a text one.
    RecordingValueSerializer binaryHeader(true);
    ASSERT_TRUE(value.writeSerialized(&binaryHeader, 1, flag));
    ASSERT_EQ(binaryHeader.m_calls.size(), names.size());
    EXPECT_EQ(binaryHeader.m_calls.back().find("writeHeaderSingle"), 0u);
    RecordingValueSerializer textHeader(false);
    ASSERT_TRUE(value.writeSerialized(&textHeader, 1, flag));
    // Both passes write every declaration, so a Box gives 2 * 6 = 12 calls here against 6 in the
    // binary encoding.
    EXPECT_EQ(textHeader.m_calls.size(), 2 * names.size());
    EXPECT_TRUE(textHeader.m_unexpected.empty());
}

TYPED_TEST(GeometryValue, RoundTripsThroughTheRecordedValues)
{
    const TypeParam value = sampleValue<TypeParam>();
    RecordingValueSerializer recorder(true);
    bool_t flag = 0;
    ASSERT_TRUE(value.writeSerialized(&recorder, 0, flag));
    // The reader is fed the values captured by the recorder, so writer and reader must agree on
    // each member name. Reading into a misaligned copy also covers stores at an odd address.
    ReplayDeserializer reader(recorder.m_values);
    Misaligned<TypeParam> copy{};
    ASSERT_TRUE(copy.m_value.readSerialized(&reader));
    EXPECT_TRUE(copy.m_value == value);
    EXPECT_TRUE(reader.m_unexpected.empty());

    // Members the data lacks keep their values.
    TypeParam kept = value;
    // An empty map stands for data with no known member. Reading it still succeeds, so missing
    // members are not an error.
    ReplayDeserializer empty(ValueMap{});
    ASSERT_TRUE(kept.readSerialized(&empty));
    EXPECT_TRUE(kept == value);
}

TEST(GeometryValueSerialization, WritersNameTheElementType)
{
    bool_t flag = 0;
    RecordingValueSerializer ints(true);
    ASSERT_TRUE(vek::Rect<int32_t>(1, -2, 3, 4).writeSerialized(&ints, 0, flag));
    EXPECT_EQ(ints.m_calls.front(), "writeSingleInt32Variable x=1 attr");
    RecordingValueSerializer longs(true);
    ASSERT_TRUE(vek::RectSize<int64_t>(INT64_MIN, 4).writeSerialized(&longs, 1, flag));
    // A declaration carries the member name and the element type but no value, so the extreme
    // width does not appear in the text.
    EXPECT_EQ(longs.m_calls.front(), "writeHeaderSingleInt64Variable width");
    RecordingValueSerializer doubles(false);
    ASSERT_TRUE(vek::Rect<double>(0.5, 1, 2, 3).writeSerialized(&doubles, 0, flag));
    EXPECT_EQ(doubles.m_calls, (std::vector<std::string>{
                                   "writeSingleDoubleVariable x=0.5 attr", "writeSingleDoubleVariable y=1 attr",
                                   "writeSingleDoubleVariable width=2 attr", "writeSingleDoubleVariable height=3 attr"}));
    RecordingValueSerializer floats(true);
    ASSERT_TRUE(vek::BoxSize<float>(1, 2, 0.25f).writeSerialized(&floats, 0, flag));
    // 0.25 is exact in binary, as is 0.5 above, so the expected text does not depend on rounding.
    EXPECT_EQ(floats.m_calls.back(), "writeSingleFloatVariable depth=0.25 attr");
}

TEST(GeometryValueSerialization, FailuresStopAtTheFailingField)
{
    vek::Rect<double> rect(1, 2, 3, 4);
    ReplayDeserializer failsOnY(ValueMap{{"x", "10"}, {"y", "20"}, {"width", "30"}, {"height", "40"}});
    failsOnY.m_failOn = "y";
    EXPECT_FALSE(rect.readSerialized(&failsOnY));
    // There is no rollback: x already holds the new 10, while y and the members after it keep
    // their old values. A caller that sees a failure has a partly updated rectangle.
    EXPECT_TRUE(rect == vek::Rect<double>(10, 2, 3, 4));
    EXPECT_EQ(failsOnY.m_reads, (std::vector<std::string>{"x", "y"}));

    vek::Box<float> box(1, 2, 3, 4, 5, 6);
    bool_t flag = 0;
    RecordingValueSerializer failing(true);
    // The index counts from zero, so the third call fails. That call is recorded too, which gives
    // 3 calls out of the 6 fields.
    failing.m_failAt = 2;
    EXPECT_FALSE(box.writeSerialized(&failing, 0, flag));
    EXPECT_EQ(failing.m_calls.size(), 3u);
    // A failing first text pass skips the second.
    RecordingValueSerializer text(false);
    text.m_failAt = 0;
    // Declarations are used because a text encoding writes them in both passes. A single recorded
    // call therefore shows that the failure ended the first pass and kept the second from
    // starting.
    EXPECT_FALSE(box.writeSerialized(&text, 1, flag));
    EXPECT_EQ(text.m_calls.size(), 1u);
}

TEST(RectOperations, EdgeCases)
{
    typedef vek::Rect<int32_t> R;
    typedef vek::Vector2<int32_t> P;
    const R square(0, 0, 10, 10);
    struct PointCase {
        P m_point;
        bool m_inside;
    };
    // Both edges belong to the rectangle: with origin 0 and extent 10, the coordinate 10 is inside
    // and 11 is outside.
    for (const PointCase& c : {PointCase{P(10, 10), true}, PointCase{P(0, 0), true}, PointCase{P(0, 10), true},
                               PointCase{P(11, 5), false}, PointCase{P(-1, 5), false}, PointCase{P(5, -1), false},
                               PointCase{P(5, 11), false}}) {
        EXPECT_EQ(square.contains(c.m_point), c.m_inside) << c.m_point.x << "," << c.m_point.y;
    }

    // Expected results of combining the 10 by 10 square with m_other. m_clipped and m_united are
    // what the square becomes after clip and unite.
    struct PairCase {
        R m_other;
        bool m_intersects;
        int32_t m_area;
        R m_clipped;
        R m_united;
    };
    // In the second row the overlap runs from 5 to min(10, 15) = 10 on both axes, so the area is
    // 25, and the union ends at 15. Touching edges count as intersecting with area 0. For disjoint
    // rectangles clip leaves negative extents, 10 - 20 = -10 in the third row, while the area is
    // reported as 0 and not as the product 100.
    const PairCase cases[] = {
        {R(10, 0, 5, 5), true, 0, R(10, 0, 0, 5), R(0, 0, 15, 10)},
        {R(5, 5, 10, 10), true, 25, R(5, 5, 5, 5), R(0, 0, 15, 15)},
        {R(20, 20, 5, 5), false, 0, R(20, 20, -10, -10), R(0, 0, 25, 25)},
        {R(-5, -5, 30, 30), true, 100, R(0, 0, 10, 10), R(-5, -5, 30, 30)},
        {R(10, 10, 0, 0), true, 0, R(10, 10, 0, 0), R(0, 0, 10, 10)},
        {R(0, 11, 10, 10), false, 0, R(0, 11, 10, -1), R(0, 0, 10, 21)},
        {square, true, 100, square, square},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_other.x << "," << c.m_other.y << "," << c.m_other.width << ","
                                        << c.m_other.height);
        EXPECT_EQ(square.intersects(c.m_other), c.m_intersects);
        EXPECT_EQ(c.m_other.intersects(square), c.m_intersects);
        EXPECT_EQ(square.getIntersectionArea(c.m_other), c.m_area);
        // clip and unite change the rectangle they are called on, so each works on its own copy of
        // the square.
        R clipped = square;
        clipped.clip(c.m_other);
        EXPECT_TRUE(clipped == c.m_clipped) << clipped.x << "," << clipped.y << "," << clipped.width << ","
                                            << clipped.height;
        R united = square;
        united.unite(c.m_other);
        EXPECT_TRUE(united == c.m_united);
    }

    // A zero-size rectangle still widens a union with its origin.
    R empty;
    empty.unite(R(10, 10, 5, 5));
    EXPECT_TRUE(empty == R(0, 0, 15, 15));

    R grown(10, 10, 4, 4);
    // inflate moves the origin out by the amount and grows each extent by twice as much: 10 - 2 =
    // 8 and 4 + 2 * 2 = 8. A negative amount shrinks around the same centre, down to extent 0
    // below.
    grown.inflate(2);
    EXPECT_TRUE(grown == R(8, 8, 8, 8));
    R shrunk(10, 10, 4, 4);
    shrunk.inflate(-2);
    EXPECT_TRUE(shrunk == R(12, 12, 0, 0));
}

TEST(RectOperations, NaNNeverSeparatesAndIsNeverInside)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const vek::Rect<float> square(0, 0, 10, 10);
    // Every ordered comparison with NaN is false. contains needs its comparisons to hold, so NaN
    // means outside; intersects looks for a gap, so NaN on one axis finds none.
    EXPECT_FALSE(square.contains(vek::Vector2<float>(nan, 5)));
    EXPECT_FALSE(square.contains(vek::Vector2<float>(5, nan)));
    EXPECT_FALSE(vek::Rect<float>(nan, 0, 10, 10).contains(vek::Vector2<float>(5, 5)));
    EXPECT_TRUE(square.contains(vek::Vector2<float>(-0.0f, 10)));
    // Far apart on y, but the NaN x alone cannot separate.
    EXPECT_TRUE(square.intersects(vek::Rect<float>(nan, 0, 1, 1)));
    // Here y separates the two: 50 lies beyond the far edge at 10, whatever x is.
    EXPECT_FALSE(square.intersects(vek::Rect<float>(nan, 50, 1, 1)));

    const vek::Rect<double> wide(0.5, 0.5, 2, 2);
    // The overlap runs from 1.5 to 2.5 on both axes, so its area is 1 * 1.
    EXPECT_DOUBLE_EQ(wide.getIntersectionArea(vek::Rect<double>(1.5, 1.5, 2, 2)), 1.0);
}

TEST(RectOperations, IntegerArithmeticWrapsAtTheRangeEnds)
{
    typedef vek::Rect<int32_t> R;
    // (2^31 - 1)^2 wraps to 1 modulo 2^32.
    const R huge(0, 0, INT32_MAX, INT32_MAX);
    EXPECT_EQ(huge.getIntersectionArea(huge), 1);
    R atMinimum(INT32_MIN, INT32_MIN, 4, 4);
    // The origin steps one below INT32_MIN and wraps to INT32_MAX, while the extents grow normally
    // from 4 to 6.
    atMinimum.inflate(1);
    EXPECT_TRUE(atMinimum == R(INT32_MAX, INT32_MAX, 6, 6));
    // The far edge wraps below the origin, so the point test fails instead of trapping.
    EXPECT_FALSE(R(INT32_MAX, 0, 1, 1).contains(vek::Vector2<int32_t>(INT32_MAX, 0)));
    // No expectation reads this rectangle afterwards. The calls only have to complete with
    // coordinates at the ends of the range.
    R clipped(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    clipped.clip(R(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX));
    clipped.unite(R(INT32_MIN, INT32_MAX, INT32_MAX, 1));
    vek::Rect<int64_t> longs(INT64_MAX, INT64_MIN, INT64_MAX, INT64_MAX);
    // Twice INT64_MIN wraps to 0, so the extents stay the same, while the origin becomes (-1, 0).
    // The other rectangle ends at INT64_MIN + INT64_MAX = -1 on x, so the two only touch and the
    // area is 0.
    longs.inflate(INT64_MIN);
    EXPECT_EQ(longs.getIntersectionArea(vek::Rect<int64_t>(INT64_MIN, 0, INT64_MAX, 1)), 0);
}

TEST(RectOperations, PropertiesOnRandomIntegerRectangles)
{
    typedef vek::Rect<int32_t> R;
    // A fixed seed repeats the same cases on each run of a given build, so the case number in a
    // failure message is enough to find it again.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int32_t> origin(-500, 500);
    // Extents are never negative, and coordinates stay between -500 and 1100. Nothing wraps, so
    // the properties below hold as in plain arithmetic; zero extents are included.
    std::uniform_int_distribution<int32_t> extent(0, 600);
    std::uniform_int_distribution<int32_t> amount(-300, 300);
    int overlapping = 0;
    for (int i = 0; i < 5000; ++i) {
        const R a(origin(random), origin(random), extent(random), extent(random));
        const R b(origin(random), origin(random), extent(random), extent(random));
        SCOPED_TRACE(testing::Message() << "case " << i);

        ASSERT_EQ(a.intersects(b), b.intersects(a));
        ASSERT_EQ(a.getIntersectionArea(b), b.getIntersectionArea(a));
        if (a.intersects(b)) {
            ++overlapping;
            R clipped = a;
            clipped.clip(b);
            // For intersecting rectangles the clipped extents must multiply to the reported area.
            // The check is limited to this branch because clip gives negative extents for disjoint
            // ones.
            ASSERT_EQ(static_cast<int64_t>(clipped.width) * clipped.height, a.getIntersectionArea(b));
            ASSERT_GE(clipped.width, 0);
            ASSERT_GE(clipped.height, 0);
        } else {
            ASSERT_EQ(a.getIntersectionArea(b), 0);
        }

        R united = a;
        united.unite(b);
        for (const R& part : {a, b}) {
            ASSERT_TRUE(united.contains(vek::Vector2<int32_t>(part.x, part.y)));
            // The far corner counts as inside because contains includes both edges.
            ASSERT_TRUE(united.contains(vek::Vector2<int32_t>(part.x + part.width, part.y + part.height)));
            // The union covers the whole part, so their intersection must have the full area of
            // the part.
            ASSERT_EQ(united.getIntersectionArea(part), static_cast<int64_t>(part.width) * part.height);
        }

        R inflated = a;
        // The amount may exceed half the extent, which makes the extents negative for a moment:
        // 100 with -300 gives -500, then 100 again. The round trip works only because inflate does
        // not clamp at zero.
        const int32_t d = amount(random);
        inflated.inflate(d);
        inflated.inflate(-d);
        ASSERT_TRUE(inflated == a);
    }
    // Guards the test itself: unless more than 500 of the 5000 pairs overlap, the clip checks have
    // hardly run.
    EXPECT_GT(overlapping, 500);
}

}  // namespace test_geometry_rects
