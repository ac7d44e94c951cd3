// Anchored positions, dimensions and vectors: the members every instance
// shares (one typed suite), the solvers, and writing with anchors by name.
#include "vek_common/geometry/vek_ext_dimension.h"
#include "vek_common/geometry/vek_ext_position.h"
#include "vek_common/geometry/vek_ext_vector2.h"
#include "vek_common/geometry/vek_ext_vector3.h"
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

namespace test_geometry_anchored {

namespace {

using vek_test::RecordingValueSerializer;
using vek_test::ReplayDeserializer;
using vek_test::toText;
using vek_test::ValueMap;

// What the suite knows of each template: element type, number or component
// names, anchor names, class name.
template <typename X>
struct Shape;

// Writes the Shape of a template with one number and one anchor. The class name serves both as a
// token, to specialise on, and as text through #p_class, so kClass holds the bare name without
// namespace or element type.
#define TEST_SCALAR_SHAPE(p_class, p_number, p_anchor)                                                                 \
    template <typename T>                                                                                              \
    struct Shape<vek::p_class<T>> {                                                                                    \
        typedef T Element;                                                                                             \
        static std::vector<std::string> numbers() { return {p_number}; }                                               \
        static std::vector<std::string> anchors() { return {p_anchor}; }                                               \
        static constexpr const char* kClass = #p_class;                                                                \
    };
TEST_SCALAR_SHAPE(ExtPositionX, "x", "xAnchor")
TEST_SCALAR_SHAPE(ExtPositionY, "y", "yAnchor")
TEST_SCALAR_SHAPE(ExtPositionZ, "z", "zAnchor")
TEST_SCALAR_SHAPE(ExtDimensionWidth, "width", "widthAnchor")
TEST_SCALAR_SHAPE(ExtDimensionHeight, "height", "heightAnchor")
TEST_SCALAR_SHAPE(ExtDimensionDepth, "depth", "depthAnchor")
#undef TEST_SCALAR_SHAPE

template <typename T>
struct Shape<vek::ExtVector2<T>> {
    // The names stand in storage order, which matters beyond the lookup by name: the list sizes
    // tell fieldsOf how many bytes to copy, and the path test derives each member's address from
    // its index.
    typedef T Element;
    static std::vector<std::string> numbers() { return {"x", "y"}; }
    static std::vector<std::string> anchors() { return {"xAnchor", "yAnchor"}; }
    static constexpr const char* kClass = "ExtVector2";
};
template <typename T>
struct Shape<vek::ExtVector3<T>> {
    typedef T Element;
    static std::vector<std::string> numbers() { return {"x", "y", "z"}; }
    static std::vector<std::string> anchors() { return {"xAnchor", "yAnchor", "zAnchor"}; }
    static constexpr const char* kClass = "ExtVector3";
};

// Spares each user the typename that a dependent type needs.
template <typename X>
using ElementOf = typename Shape<X>::Element;

// The stored bytes split into numbers and anchors.
template <typename X>
struct Fields {
    std::vector<ElementOf<X>> m_numbers;
    std::vector<uint8_t> m_anchors;
    // Compares element by element and not by bytes, so -0 equals 0 and fields that hold a NaN
    // never equal themselves.
    bool operator==(const Fields& p_o) const { return m_numbers == p_o.m_numbers && m_anchors == p_o.m_anchors; }
};

// Relies on the layout that the tests below check: all numbers side by side, then one byte per
// anchor, with no padding. For ExtVector3<double> that is 24 bytes of numbers and 3 of anchors.
// memcpy also works when the value sits at an odd address, where a read through a T pointer would
// be undefined.
template <typename X>
Fields<X> fieldsOf(const X& p_value)
{
    typedef ElementOf<X> T;
    Fields<X> fields{std::vector<T>(Shape<X>::numbers().size()), std::vector<uint8_t>(Shape<X>::anchors().size())};
    const size_t numberBytes = fields.m_numbers.size() * sizeof(T);
    std::memcpy(fields.m_numbers.data(), &p_value, numberBytes);
    std::memcpy(fields.m_anchors.data(), reinterpret_cast<const unsigned char*>(&p_value) + numberBytes,
                fields.m_anchors.size());
    return fields;
}

// The inverse of fieldsOf, which lets a test put any bits into any field without the constructors
// or the setters of the class. The two vectors must have the sizes of the Shape lists, as those
// from fieldsOf do; longer ones would write past the value.
template <typename X>
X withFields(const Fields<X>& p_fields)
{
    X value;
    const size_t numberBytes = p_fields.m_numbers.size() * sizeof(ElementOf<X>);
    // The cast to void* states that raw bytes are meant to go into a class object, which compilers
    // may otherwise warn about.
    std::memcpy(static_cast<void*>(&value), p_fields.m_numbers.data(), numberBytes);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + numberBytes, p_fields.m_anchors.data(),
                p_fields.m_anchors.size());
    return value;
}

// Numbers 1, -2, 3, ...; anchors 2, 3, 4, ...
template <typename X>
X sampleValue()
{
    // The default value only supplies vectors of the right sizes; the loops below replace every
    // element.
    Fields<X> fields = fieldsOf(X());
    for (size_t k = 0; k < fields.m_numbers.size(); ++k) {
        // The sign is applied to an int, as negating the unsigned k + 1 would wrap. For k = 1 this
        // gives -2. All results are non-zero and differ from each other, so a cleared or swapped
        // number shows.
        fields.m_numbers[k] = static_cast<ElementOf<X>>(k % 2 == 0 ? int(k + 1) : -int(k + 1));
    }
    for (size_t k = 0; k < fields.m_anchors.size(); ++k) {
        fields.m_anchors[k] = static_cast<uint8_t>(k + 2);
    }
    return withFields<X>(fields);
}

// The code that a reference to a number of type T must report from getType. The last branch stands
// for double, the one element type left among the types of the suite.
template <typename T>
int memberCode()
{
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

// A value at an odd address, as inside a larger packed record.
template <typename X>
struct __attribute__((packed)) Misaligned {
    // One byte in front moves m_value to offset 1. The packed attribute keeps the compiler from
    // padding after it.
    char m_lead;
    X m_value;
};

// The fixture holds no state; it exists to carry the type parameter to each TYPED_TEST.
template <typename X>
class AnchoredValue : public ::testing::Test {};

// Eighteen instances: six scalar templates with two element types each, four of ExtVector2 and two
// of ExtVector3. Each one needs a matching Shape, or the suite does not compile. A new element
// type also needs its branch in memberCode.
typedef ::testing::Types<vek::ExtPositionX<float>, vek::ExtPositionX<double>, vek::ExtPositionY<float>,
                         vek::ExtPositionY<double>, vek::ExtPositionZ<float>, vek::ExtPositionZ<double>,
                         vek::ExtDimensionWidth<float>, vek::ExtDimensionWidth<double>, vek::ExtDimensionHeight<float>,
                         vek::ExtDimensionHeight<double>, vek::ExtDimensionDepth<float>, vek::ExtDimensionDepth<double>,
                         vek::ExtVector2<int32_t>, vek::ExtVector2<int64_t>, vek::ExtVector2<float>,
                         vek::ExtVector2<double>, vek::ExtVector3<float>, vek::ExtVector3<double>>
    AnchoredValueTypes;
TYPED_TEST_SUITE(AnchoredValue, AnchoredValueTypes);

}  // namespace

TEST(AnchoredValueLayout, SizesAreThePackedOnes)
{
    // Each size is the numbers plus one byte per anchor: 4 + 1 = 5 for a float position, 3 * 8 + 3
    // = 27 for ExtVector3<double>. These checks run at compile time, so padding stops the build
    // before fieldsOf could misread a value.
    static_assert(sizeof(vek::ExtPositionX<float>) == 5 && sizeof(vek::ExtPositionX<double>) == 9);
    static_assert(sizeof(vek::ExtPositionY<float>) == 5 && sizeof(vek::ExtPositionY<double>) == 9);
    static_assert(sizeof(vek::ExtPositionZ<float>) == 5 && sizeof(vek::ExtPositionZ<double>) == 9);
    static_assert(sizeof(vek::ExtDimensionWidth<float>) == 5 && sizeof(vek::ExtDimensionWidth<double>) == 9);
    static_assert(sizeof(vek::ExtDimensionHeight<float>) == 5 && sizeof(vek::ExtDimensionHeight<double>) == 9);
    static_assert(sizeof(vek::ExtDimensionDepth<float>) == 5 && sizeof(vek::ExtDimensionDepth<double>) == 9);
    static_assert(sizeof(vek::ExtVector2<int32_t>) == 10 && sizeof(vek::ExtVector2<int64_t>) == 18);
    static_assert(sizeof(vek::ExtVector2<float>) == 10 && sizeof(vek::ExtVector2<double>) == 18);
    static_assert(sizeof(vek::ExtVector3<float>) == 15 && sizeof(vek::ExtVector3<double>) == 27);
    // An alignment of 1 is what permits odd addresses. The holder then has 1 + 18 = 19 bytes,
    // without a gap before or after the value.
    static_assert(alignof(vek::ExtVector3<double>) == 1 && sizeof(Misaligned<vek::ExtVector2<double>>) == 19);
}

TYPED_TEST(AnchoredValue, DefaultsAndResetAreAllZero)
{
    // Trivial copying is the condition under which fieldsOf and withFields may move a value as
    // bytes.
    static_assert(std::is_trivially_copyable_v<TypeParam> && std::is_standard_layout_v<TypeParam>);
    const Fields<TypeParam> zeros{std::vector<ElementOf<TypeParam>>(Shape<TypeParam>::numbers().size(), 0),
                                  std::vector<uint8_t>(Shape<TypeParam>::anchors().size(), 0)};
    // The default value is checked at offset 1 as well, so construction and copying must cope with
    // an unaligned place.
    Misaligned<TypeParam> holder{'a', TypeParam()};
    EXPECT_TRUE(fieldsOf(holder.m_value) == zeros);

    // Starts from a sample without any zero field, so a field that the release skips is seen.
    TypeParam value = sampleValue<TypeParam>();
    value.release_This();
    EXPECT_TRUE(fieldsOf(value) == zeros);
    // init_This resets the anchors; for the vectors the components stay.
    value = sampleValue<TypeParam>();
    value.init_This();
    Fields<TypeParam> initialised = fieldsOf(value);
    EXPECT_TRUE(initialised.m_anchors == zeros.m_anchors);
    // Both sides are bools. With one number the right side is true and the number must have become
    // 0. With two or three it is false, and the sample's 1, -2 must still be there.
    EXPECT_EQ(initialised.m_numbers == zeros.m_numbers, Shape<TypeParam>::numbers().size() == 1);
}

TYPED_TEST(AnchoredValue, CopiesAndSelfAssignmentKeepTheFields)
{
    const TypeParam sample = sampleValue<TypeParam>();
    TypeParam value = sample;
    // Assigning through a second name makes a self-assignment that the compiler does not warn
    // about.
    TypeParam& alias = value;
    value = alias;
    EXPECT_TRUE(fieldsOf(value) == fieldsOf(sample));

    TypeParam copied;
    copied.copy_This(sample);
    EXPECT_TRUE(fieldsOf(copied) == fieldsOf(sample));
    TypeParam constructed(copied);
    EXPECT_TRUE(constructed == sample);
}

TYPED_TEST(AnchoredValue, EqualityComparesEveryField)
{
    typedef ElementOf<TypeParam> T;
    const TypeParam sample = sampleValue<TypeParam>();
    EXPECT_TRUE(sample == sampleValue<TypeParam>());
    EXPECT_FALSE(sample != sampleValue<TypeParam>());
    const Fields<TypeParam> fields = fieldsOf(sample);
    // One number at a time differs while all other fields stay equal, so an operator that forgets
    // this number would call the two values equal. Adding 100 turns the first 1 into 101.
    for (size_t k = 0; k < fields.m_numbers.size(); ++k) {
        Fields<TypeParam> changed = fields;
        changed.m_numbers[k] = static_cast<T>(changed.m_numbers[k] + 100);
        EXPECT_TRUE(sample != withFields<TypeParam>(changed)) << "number " << k;

        if constexpr (std::is_floating_point_v<T>) {
            // A NaN never compares equal, not even to itself; -0 equals 0.
            Fields<TypeParam> withNaN = fields;
            // Needs the floating point guard above, since integers have neither a NaN nor a
            // negative zero.
            withNaN.m_numbers[k] = std::numeric_limits<T>::quiet_NaN();
            const TypeParam nanValue = withFields<TypeParam>(withNaN);
            EXPECT_FALSE(nanValue == nanValue) << "number " << k;
            EXPECT_TRUE(nanValue != nanValue) << "number " << k;
            // Built on a default value, so the sign of this one zero is the sole difference from
            // TypeParam().
            Fields<TypeParam> negativeZero = fieldsOf(TypeParam());
            negativeZero.m_numbers[k] = -T(0);
            EXPECT_TRUE(withFields<TypeParam>(negativeZero) == TypeParam()) << "number " << k;
        }
    }
    for (size_t k = 0; k < fields.m_anchors.size(); ++k) {
        Fields<TypeParam> changed = fields;
        // 200 differs from each sample anchor, which are 2, 3 and 4 at most.
        changed.m_anchors[k] = 200;
        EXPECT_FALSE(sample == withFields<TypeParam>(changed)) << "anchor " << k;
        EXPECT_TRUE(sample != withFields<TypeParam>(changed)) << "anchor " << k;
    }
}

TYPED_TEST(AnchoredValue, TypeNameAndCode)
{
    typedef ElementOf<TypeParam> T;
    // Joins the class name and the element's word, in the form ExtVector2{...}.
    const std::string expected = std::string(Shape<TypeParam>::kClass) + "{" + vek::ValueElement<T>::kWord + "}";
    TypeParam value;
    EXPECT_EQ(toText(value.getTypeName()), expected);
    // Compares addresses, not text: the free function, the static getter and the instance must all
    // hand out the same String object. The null pointer only selects the overload by its type.
    EXPECT_EQ(&vek_getVariableTypeName(static_cast<const TypeParam*>(nullptr)), &value.getTypeName());
    EXPECT_EQ(&TypeParam::getClassNameStatic(), &value.getTypeName());
    const int code = vek_getVariableType(static_cast<const TypeParam*>(nullptr));
    // The range from 35 to 52 holds 18 codes, as many as there are types in the suite.
    EXPECT_GE(code, 35);
    EXPECT_LE(code, 52);
}

TYPED_TEST(AnchoredValue, MemberPathsReferToNumbersAndAnchors)
{
    typedef ElementOf<TypeParam> T;
    Misaligned<TypeParam> holder{};
    const std::vector<std::string> numbers = Shape<TypeParam>::numbers();
    const std::vector<std::string> anchors = Shape<TypeParam>::anchors();
    // The value starts one byte after the holder because of m_lead. The addresses expected below
    // count from here.
    unsigned char* start = reinterpret_cast<unsigned char*>(&holder) + 1;
    for (size_t k = 0; k < numbers.size(); ++k) {
        // The caller owns the returned reference, so it goes straight into a unique_ptr.
        std::unique_ptr<vek::VariableReference> reference(
            holder.m_value.getVariableReferenceByPath(vek::String(numbers[k].c_str())));
        // An ASSERT, because the lines after it dereference the pointer.
        ASSERT_NE(reference, nullptr) << numbers[k];
        EXPECT_EQ(static_cast<int>(reference->getType()), memberCode<T>());
        // The reference must point into the value itself and not at a copy. For
        // ExtVector2<double>, y is expected 8 bytes after start.
        EXPECT_EQ(reference->getValuePointer(), start + k * sizeof(T));
        // Stores through the reference reach the misaligned member.
        ASSERT_TRUE(reference->changeValueDouble(static_cast<double>(k + 7)));
        EXPECT_EQ(fieldsOf(holder.m_value).m_numbers[k], static_cast<T>(k + 7));
    }
    for (size_t k = 0; k < anchors.size(); ++k) {
        std::unique_ptr<vek::VariableReference> reference(
            holder.m_value.getVariableReferenceByPath(vek::String(anchors[k].c_str())));
        ASSERT_NE(reference, nullptr) << anchors[k];
        EXPECT_EQ(static_cast<int>(reference->getType()), 3);
        // Anchors follow all the numbers, one byte each: in ExtVector2<double> xAnchor is at start
        // + 16 and yAnchor at start + 17.
        EXPECT_EQ(reference->getValuePointer(), start + numbers.size() * sizeof(T) + k);
        // An anchor has no members of its own, so a path that goes on behind it must give null and
        // not the anchor.
        std::unique_ptr<vek::VariableReference> past(
            holder.m_value.getVariableReferenceByPath(vek::String((anchors[k] + ".z").c_str())));
        EXPECT_EQ(past, nullptr) << anchors[k];
    }
    // None of these names a member in any type of the suite. "XAnchor" shows that case counts,
    // "Anchor" that a part of a name is not enough, and "x.y" that a path cannot go on behind a
    // number.
    for (const char* path : {"", "value", "w", "x.y", "Anchor", "XAnchor", "."}) {
        std::unique_ptr<vek::VariableReference> reference(holder.m_value.getVariableReferenceByPath(vek::String(path)));
        EXPECT_EQ(reference, nullptr) << path;
    }
}

TYPED_TEST(AnchoredValue, WritesEveryFieldAsAnAttributeInTheFirstPass)
{
    const TypeParam value = sampleValue<TypeParam>();
    // The numbers and then the anchors, which is also the order in which the calls must come, as
    // the loop below pairs them by index.
    std::vector<std::string> names = Shape<TypeParam>::numbers();
    for (const std::string& anchor : Shape<TypeParam>::anchors()) {
        names.push_back(anchor);
    }
    bool_t flag = 0;

    RecordingValueSerializer binary(true);
    ASSERT_TRUE(value.writeSerialized(&binary, 0, flag));
    ASSERT_EQ(binary.m_calls.size(), names.size());
    for (size_t k = 0; k < names.size(); ++k) {
        // A position of 0 means that the call starts with this text.
        EXPECT_EQ(binary.m_calls[k].find("writeSingle"), 0u);
        // The space before and the equals sign after the name make the match exact: " x=" is not
        // found in a call that writes xAnchor.
        EXPECT_NE(binary.m_calls[k].find(" " + names[k] + "="), std::string::npos) << binary.m_calls[k];
        // The suffix " attr" has five characters.
        EXPECT_EQ(binary.m_calls[k].substr(binary.m_calls[k].size() - 5), " attr") << binary.m_calls[k];
    }
    EXPECT_NE(binary.m_calls.back().find("writeSingleUInt8Variable"), std::string::npos);

    // Text: everything in the first pass, nothing in the second.
    RecordingValueSerializer text(false);
    // The second argument selects the pass. Calling the passes one by one shows which of them
    // writes, which writeSerialized, running both, would hide.
    ASSERT_TRUE(value.writeSerialized_This(&text, 1, 0, flag));
    ASSERT_EQ(text.m_calls.size(), names.size());
    // The same recorder is used again, so an unchanged call count proves that this pass wrote
    // nothing.
    ASSERT_TRUE(value.writeSerialized_This(&text, 0, 0, flag));
    EXPECT_EQ(text.m_calls.size(), names.size());
    RecordingValueSerializer both(false);
    ASSERT_TRUE(value.writeSerialized(&both, 0, flag));
    EXPECT_EQ(both.m_calls, text.m_calls);

    // Declarations: once in a binary encoding, in both passes of a text one.
    RecordingValueSerializer binaryHeader(true);
    ASSERT_TRUE(value.writeSerialized(&binaryHeader, 1, flag));
    // For ExtVector2 there are four names, hence four declarations here and eight in the text
    // encoding below.
    ASSERT_EQ(binaryHeader.m_calls.size(), names.size());
    EXPECT_EQ(binaryHeader.m_calls.back(), "writeHeaderSingleUInt8Variable " + names.back());
    RecordingValueSerializer textHeader(false);
    ASSERT_TRUE(value.writeSerialized(&textHeader, 1, flag));
    EXPECT_EQ(textHeader.m_calls.size(), 2 * names.size());
    EXPECT_TRUE(textHeader.m_unexpected.empty());
}

TYPED_TEST(AnchoredValue, RoundTripsAndAbsentAnchorsBecomeZero)
{
    const TypeParam value = sampleValue<TypeParam>();
    // Both encodings are needed because they store an anchor differently: as its number in the
    // binary one, and by name in the text one where a name exists. Reading must accept either
    // form.
    for (bool binaryEncoding : {true, false}) {
        RecordingValueSerializer recorder(binaryEncoding);
        bool_t flag = 0;
        ASSERT_TRUE(value.writeSerialized(&recorder, 0, flag));
        ReplayDeserializer reader(recorder.m_values);
        // Reads into a zeroed value at an odd address, so the fields found afterwards can only
        // come from the reader.
        Misaligned<TypeParam> copy{};
        ASSERT_TRUE(copy.m_value.readSerialized(&reader));
        EXPECT_TRUE(copy.m_value == value) << binaryEncoding;
        EXPECT_TRUE(reader.m_unexpected.empty());
    }

    // Numbers the data lacks keep their values; anchors become 0.
    TypeParam kept = value;
    // An empty map lacks every field, yet the read must succeed.
    ReplayDeserializer empty(ValueMap{});
    ASSERT_TRUE(kept.readSerialized(&empty));
    Fields<TypeParam> expected = fieldsOf(value);
    // Only the anchors are cleared in the expectation. The sample anchors were non-zero, so
    // leaving them alone would fail the comparison.
    std::fill(expected.m_anchors.begin(), expected.m_anchors.end(), 0);
    EXPECT_TRUE(fieldsOf(kept) == expected);
}

TEST(AnchoredValueSerialization, TextShowsAnchorsByName)
{
    bool_t flag = 0;
    RecordingValueSerializer text(false);
    // One anchor with a name and one without: 2 is written as CENTER, while 200 has none and is
    // written as digits.
    ASSERT_TRUE(vek::ExtVector2<float>(vek::Vector2<float>(1.5f, -2), 2, 200).writeSerialized(&text, 0, flag));
    EXPECT_EQ(text.m_calls,
              (std::vector<std::string>{"writeSingleFloatVariable x=1.5 attr", "writeSingleFloatVariable y=-2 attr",
                                        "writeSingleUInt8Variable xAnchor=CENTER attr",
                                        "writeSingleUInt8Variable yAnchor=200 attr"}));
    RecordingValueSerializer binary(true);
    ASSERT_TRUE(vek::ExtVector2<float>(vek::Vector2<float>(1.5f, -2), 2, 200).writeSerialized(&binary, 0, flag));
    // Index 2 is the first anchor, after x and y. The binary encoding keeps the number 2 where the
    // text one has CENTER.
    EXPECT_EQ(binary.m_calls[2], "writeSingleUInt8Variable xAnchor=2 attr");

    // Each anchor goes through its own enumeration's converter.
    RecordingValueSerializer names(false);
    // The same 13 must give a different name on each axis, and 22 has a name as a width but not as
    // a depth. A converter attached to the wrong anchor would therefore show in the list below.
    ASSERT_TRUE(vek::ExtPositionX<double>(0.5, 13).writeSerialized(&names, 0, flag));
    ASSERT_TRUE(vek::ExtPositionY<double>(0.5, 13).writeSerialized(&names, 0, flag));
    ASSERT_TRUE(vek::ExtPositionZ<float>(0.5f, 13).writeSerialized(&names, 0, flag));
    ASSERT_TRUE(vek::ExtDimensionWidth<float>(1, 22).writeSerialized(&names, 0, flag));
    ASSERT_TRUE(vek::ExtDimensionDepth<double>(1, 22).writeSerialized(&names, 0, flag));
    ASSERT_TRUE(vek::ExtVector3<float>(vek::Vector3<float>(0, 0, 0), 128, 143, 5).writeSerialized(&names, 0, flag));
    std::vector<std::string> anchors;
    for (const std::string& call : names.m_calls) {
        // Anchors are the UInt8 writes among these calls, so this filter drops the numbers. Five
        // scalar values and one ExtVector3 leave eight entries.
        if (call.find("UInt8") != std::string::npos) {
            anchors.push_back(call.substr(call.find('=') + 1));
        }
    }
    EXPECT_EQ(anchors, (std::vector<std::string>{"RIGHT_MINUS_SIZE attr", "BOTTOM_MINUS_HEIGHT attr",
                                                 "FAR_MINUS_DEPTH attr", "CONTENT_WIDTH_NO_DS attr", "22 attr",
                                                 "V_SEPARATOR_1 attr", "H_SEPARATOR_16 attr", "PREV_NEAR attr"}));

    // Names read back through the converter.
    vek::ExtVector3<float> read;
    // Mixes names and digits: the two names become 128 and 1, and "7" is taken as the number 7.
    ReplayDeserializer reader(ValueMap{{"xAnchor", "V_SEPARATOR_1"}, {"yAnchor", "7"}, {"zAnchor", "FAR"}});
    ASSERT_TRUE(read.readSerialized(&reader));
    EXPECT_EQ(read.xAnchor, 128);
    EXPECT_EQ(read.yAnchor, 7);
    EXPECT_EQ(read.zAnchor, 1);
}

TEST(AnchoredValueSerialization, FailuresStopAtTheFailingField)
{
    vek::ExtVector2<double> vector(vek::Vector2<double>(1, 2), 3, 4);
    // The data holds all four fields, so stopping after y is due to the failure alone. x is
    // already 10 by then, while y keeps 2 and the anchors keep 3 and 4.
    ReplayDeserializer failsOnY(ValueMap{{"x", "10"}, {"y", "20"}, {"xAnchor", "1"}, {"yAnchor", "1"}});
    failsOnY.m_failOn = "y";
    EXPECT_FALSE(vector.readSerialized(&failsOnY));
    EXPECT_TRUE(vector == vek::ExtVector2<double>(vek::Vector2<double>(10, 2), 3, 4));
    // The failing read is itself recorded; no anchor is asked for after it.
    EXPECT_EQ(failsOnY.m_reads, (std::vector<std::string>{"x", "y"}));

    vek::ExtPositionY<float> position(5, 2);
    // A failing anchor is not an absent one: the anchor keeps its 2 instead of becoming 0, and the
    // y read before it stays at 6.
    ReplayDeserializer failsOnAnchor(ValueMap{{"y", "6"}});
    failsOnAnchor.m_failOn = "yAnchor";
    EXPECT_FALSE(position.readSerialized(&failsOnAnchor));
    EXPECT_TRUE(position == vek::ExtPositionY<float>(6, 2));

    bool_t flag = 0;
    RecordingValueSerializer failing(true);
    // Calls count from 0, so 3 is the fourth one, the first anchor after x, y and z. Four calls
    // are recorded and the last two anchors are not tried.
    failing.m_failAt = 3;
    EXPECT_FALSE(vek::ExtVector3<float>().writeSerialized(&failing, 0, flag));
    EXPECT_EQ(failing.m_calls.size(), 4u);
    // A failing first text pass skips the second.
    RecordingValueSerializer text(false);
    // Fails on the first declaration. Without the failure two names in two passes would make four
    // calls.
    text.m_failAt = 0;
    EXPECT_FALSE(vek::ExtDimensionHeight<double>().writeSerialized(&text, 1, flag));
    EXPECT_EQ(text.m_calls.size(), 1u);
}

// One row per solve: the value, the parent and previous point, and the
// expected result (or false with the untouched components at -999).
TEST(AnchoredValueSolvers, EdgeCases)
{
    const vek::Rect<float> parent(10, 20, 200, 100);
    struct PositionCase {
        float m_value;
        uint8_t m_anchor;
        bool m_solved;
        float m_expected;
    };
    // With x 10 and width 200, anchor 0 takes the value as it is, 1 adds the width (5 + 200 =
    // 205), 2 adds half of it (105), 3 takes a percentage (50 gives 100) and 4 adds the parent's x
    // (15). Anchor 5 fails here, since solvePosition gets no previous point, and a failed solve
    // must leave out at -999.
    const PositionCase xCases[] = {{5, 0, true, 5},      {5, 1, true, 205},      {5, 2, true, 105},
                                   {50, 3, true, 100},   {5, 4, true, 15},       {5, 5, false, -999},
                                   {5, 13, false, -999}, {5, 128, false, -999},  {-10, 1, true, 190},
                                   {25, 3, true, 50},    {-0.0f, 0, true, -0.0f}};
    for (const PositionCase& row : xCases) {
        float out = -999;
        EXPECT_EQ(vek::ExtPositionX<float>(row.m_value, row.m_anchor).solvePosition(out, parent), row.m_solved)
            << int(row.m_anchor);
        EXPECT_EQ(out, row.m_expected) << int(row.m_anchor);
    }
    const vek::Rect<double> parentDouble(10, 20, 200, 100);
    // Indexed by anchor, with y 20 and height 100: 5, 5 + 100, 5 + 50, 5 percent of 100, and 20 +
    // 5.
    const double yExpected[] = {5, 105, 55, 5 * 100.0 / 100, 25};
    for (uint8_t anchor = 0; anchor <= 4; ++anchor) {
        double out = -999;
        EXPECT_TRUE(vek::ExtPositionY<double>(5, anchor).solvePosition(out, parentDouble));
        EXPECT_EQ(out, yExpected[anchor]) << int(anchor);
    }
    double untouched = -999;
    EXPECT_FALSE(vek::ExtPositionY<double>(5, 6).solvePosition(untouched, parentDouble));
    EXPECT_EQ(untouched, -999);

    struct VectorCase {
        int32_t m_x, m_y;
        uint8_t m_xAnchor, m_yAnchor;
        vek::Rect<int32_t> m_parent;
        bool m_solved;
        int32_t m_outX, m_outY;
    };
    // Integer division truncates toward zero: 101 / 2 + 7 = 57, and -33 percent of 10 is -330 /
    // 100 = -3. Components are solved in order and stop at the first unhandled anchor. With
    // anchors 0 and 6, x is stored and y stays -999; with 6 and 0, neither is stored, although the
    // anchor of y could be solved.
    const VectorCase intCases[] = {
        {7, -3, 2, 1, {0, 0, 101, 51}, true, 57, 48},
        {33, 0, 3, 0, {0, 0, 10, 1}, true, 3, 0},
        {-33, 0, 3, 0, {0, 0, 10, 1}, true, -3, 0},
        {0, 0, 2, 2, {0, 0, -101, 7}, true, -50, 3},
        {50, 50, 3, 3, {0, 0, 7, -7}, true, 3, -3},
        {5, 6, 4, 4, {30, 40, 1, 1}, true, 35, 46},
        {1, 2, 5, 5, {0, 0, 0, 0}, true, 101, 202},
        {1, 2, 0, 6, {0, 0, 0, 0}, false, 1, -999},
        {1, 2, 6, 0, {0, 0, 0, 0}, false, -999, -999},
        {1, 2, 128, 0, {0, 0, 0, 0}, false, -999, -999},
        {1, 2, 0, 13, {0, 0, 0, 0}, false, 1, -999},
        // Wrapping at the range ends instead of undefined behaviour.
        {1, INT32_MIN, 1, 4, {INT32_MIN, -1, INT32_MAX, 0}, true, INT32_MIN, INT32_MAX},
        {2, 0, 3, 2, {0, 0, INT32_MAX, INT32_MIN}, true, 0, INT32_MIN / 2},
    };
    for (const VectorCase& row : intCases) {
        // Reset for each row, so a component that was not stored is recognised by its -999.
        vek::Vector2<int32_t> out(-999, -999);
        const vek::ExtVector2<int32_t> value(vek::Vector2<int32_t>(row.m_x, row.m_y), row.m_xAnchor, row.m_yAnchor);
        // The previous point is (100, 200) in every row. It counts for anchor 5, where 1 and 2
        // become 101 and 202.
        EXPECT_EQ(value.solveVector(out, vek::Vector2<int32_t>(100, 200), row.m_parent), row.m_solved)
            << int(row.m_xAnchor) << "/" << int(row.m_yAnchor);
        EXPECT_EQ(out.x, row.m_outX) << int(row.m_xAnchor);
        EXPECT_EQ(out.y, row.m_outY) << int(row.m_yAnchor);
    }

    vek::Vector2<float> solved(-999, -999);
    // Anchor 5 adds the previous x, 40 + 2 = 42. The y has anchor 0 and ignores the previous 7.
    EXPECT_TRUE(vek::ExtVector2<float>(vek::Vector2<float>(2, 0), 5, 0)
                    .solveVector(solved, vek::Vector2<float>(40, 7), parent));
    EXPECT_EQ(solved, vek::Vector2<float>(42, 0));
    // A default value has anchors 0 and numbers 0. It must overwrite the 42 left in solved.
    EXPECT_TRUE(vek::ExtVector2<float>().solveVector(solved, vek::Vector2<float>(40, 7), parent));
    EXPECT_EQ(solved, vek::Vector2<float>(0, 0));

    const vek::Box<double> box(1, 2, 3, 10, 20, 30);
    vek::Vector3<double> solved3(-999, -999, -999);
    // One anchor per axis on a box at (1, 2, 3) with size (10, 20, 30): 10 / 2 + 1 = 6, 1 percent
    // of 20 = 0.2, and 3 + 1 = 4.
    EXPECT_TRUE(vek::ExtVector3<double>(vek::Vector3<double>(1, 1, 1), 2, 3, 4)
                    .solveVector(solved3, vek::Vector3<double>(), box));
    EXPECT_EQ(solved3, vek::Vector3<double>(6, 0.2, 4));
    solved3 = vek::Vector3<double>(-999, -999, -999);
    // x gives 10 + 1 = 11 and y gives the previous 8 + 1 = 9 before anchor 16 fails on z. The
    // whole solve reports false, but the first two results remain.
    EXPECT_FALSE(vek::ExtVector3<double>(vek::Vector3<double>(1, 1, 1), 1, 5, 16)
                     .solveVector(solved3, vek::Vector3<double>(7, 8, 9), box));
    EXPECT_EQ(solved3, vek::Vector3<double>(11, 9, -999));
}

TEST(AnchoredValueSolvers, IntegerExtremesWrap)
{
    // The ends of the range provoke overflow; the pair -101 and 101 shows the rounding of halves
    // and percentages for both signs.
    const int64_t extremes[] = {INT64_MIN, INT64_MIN + 1, -101, -1, 0, 1, 101, INT64_MAX};
    for (int64_t p : extremes) {
        for (int64_t v : extremes) {
            for (uint8_t anchor = 0; anchor <= 5; ++anchor) {
                vek::Vector2<int64_t> out;
                const vek::ExtVector2<int64_t> value(vek::Vector2<int64_t>(v, v), anchor, anchor);
                // p serves as previous point, parent position and parent size alike, so one
                // formula per anchor covers both components.
                ASSERT_TRUE(value.solveVector(out, vek::Vector2<int64_t>(p, p), vek::Rect<int64_t>(p, p, p, p)));
                // The expectation is computed in unsigned arithmetic, which wraps by definition,
                // while overflow in int64_t would be undefined in the test itself.
                const uint64_t up = static_cast<uint64_t>(p);
                const uint64_t uv = static_cast<uint64_t>(v);
                // Indexed by anchor. Divisions are done on signed values and only sums and
                // products wrap, so the percentage wraps first and is divided after. For p = -101
                // and v = -1, anchor 2 gives -50 - 1 = -51 and anchor 3 gives 101 / 100 = 1.
                const int64_t expected[] = {v,
                                            static_cast<int64_t>(up + uv),
                                            static_cast<int64_t>(static_cast<uint64_t>(p / 2) + uv),
                                            static_cast<int64_t>(up * uv) / 100,
                                            static_cast<int64_t>(up + uv),
                                            static_cast<int64_t>(up + uv)};
                EXPECT_EQ(out.x, expected[anchor]) << p << " " << v << " " << int(anchor);
                EXPECT_EQ(out.y, expected[anchor]);
            }
        }
    }
}

// The float and double instances agree on the handled anchors.
TEST(AnchoredValueSolvers, FloatAndDoubleAgreeOnRandomInputs)
{
    // A fixed seed repeats the same inputs on each run, so the round printed with a failure can be
    // found again.
    std::mt19937 generator(20261217u);
    std::uniform_real_distribution<double> number(-1000.0, 1000.0);
    // Both ends are included. Anchors 0 to 5 are the ones solveVector handles, which is why the
    // solves below are asserted to succeed.
    std::uniform_int_distribution<int> anchorOf(0, 5);
    // A relative tolerance with a floor: 1e-4 for results up to 1 in size, and 0.5 for a result of
    // 5000. Without the floor, results close to zero would demand more than float can deliver.
    auto near = [](double p_a, double p_b) { return std::fabs(p_a - p_b) <= 1e-4 * std::max(1.0, std::fabs(p_b)); };
    for (int round = 0; round < 2000; ++round) {
        // Indexes 0 to 2 are the components, 3 to 5 the parent's position, 6 to 8 its size and 9
        // to 11 the previous point. Sizes may be negative.
        double values[12];
        for (double& value : values) {
            // Rounding to float first gives both instances exactly the same inputs, so a
            // difference can only come from their arithmetic.
            value = static_cast<double>(static_cast<float>(number(generator)));
        }
        const uint8_t anchors[3] = {static_cast<uint8_t>(anchorOf(generator)),
                                    static_cast<uint8_t>(anchorOf(generator)),
                                    static_cast<uint8_t>(anchorOf(generator))};
        const vek::Box<double> boxD(values[3], values[4], values[5], values[6], values[7], values[8]);
        const vek::Box<float> boxF(static_cast<float>(values[3]), static_cast<float>(values[4]),
                                   static_cast<float>(values[5]), static_cast<float>(values[6]),
                                   static_cast<float>(values[7]), static_cast<float>(values[8]));
        vek::Vector3<double> outD;
        vek::Vector3<float> outF;
        ASSERT_TRUE(vek::ExtVector3<double>(vek::Vector3<double>(values[0], values[1], values[2]), anchors[0],
                                            anchors[1], anchors[2])
                        .solveVector(outD, vek::Vector3<double>(values[9], values[10], values[11]), boxD));
        ASSERT_TRUE(
            vek::ExtVector3<float>(vek::Vector3<float>(static_cast<float>(values[0]), static_cast<float>(values[1]),
                                                       static_cast<float>(values[2])),
                                   anchors[0], anchors[1], anchors[2])
                .solveVector(outF,
                             vek::Vector3<float>(static_cast<float>(values[9]), static_cast<float>(values[10]),
                                                 static_cast<float>(values[11])),
                             boxF));
        EXPECT_TRUE(near(outF.x, outD.x) && near(outF.y, outD.y) && near(outF.z, outD.z)) << round;

        // The rectangle is the box without its z values, hence the skipped indexes 5 and 8.
        const vek::Rect<double> rectD(values[3], values[4], values[6], values[7]);
        const vek::Rect<float> rectF(static_cast<float>(values[3]), static_cast<float>(values[4]),
                                     static_cast<float>(values[6]), static_cast<float>(values[7]));
        vek::Vector2<double> out2D;
        vek::Vector2<float> out2F;
        ASSERT_TRUE(vek::ExtVector2<double>(vek::Vector2<double>(values[0], values[1]), anchors[0], anchors[1])
                        .solveVector(out2D, vek::Vector2<double>(values[9], values[10]), rectD));
        ASSERT_TRUE(
            vek::ExtVector2<float>(vek::Vector2<float>(static_cast<float>(values[0]), static_cast<float>(values[1])),
                                   anchors[0], anchors[1])
                .solveVector(out2F, vek::Vector2<float>(static_cast<float>(values[9]), static_cast<float>(values[10])),
                             rectF));
        EXPECT_TRUE(near(out2F.x, out2D.x) && near(out2F.y, out2D.y)) << round;

        // solvePosition does not handle anchor 5, so rounds that drew it for x skip this part.
        if (anchors[0] <= 4) {
            double positionD = 0;
            float positionF = 0;
            ASSERT_TRUE(vek::ExtPositionX<double>(values[0], anchors[0]).solvePosition(positionD, rectD));
            ASSERT_TRUE(
                vek::ExtPositionX<float>(static_cast<float>(values[0]), anchors[0]).solvePosition(positionF, rectF));
            EXPECT_TRUE(near(positionF, positionD)) << round;
            // A position and a vector component with the same anchor solve alike.
            EXPECT_EQ(positionD, out2D.x) << round;
            // Uses anchors[0] for y too, because the condition above checked that one alone. The
            // result is therefore not compared with out2D.y, which was solved with anchors[1].
            ASSERT_TRUE(vek::ExtPositionY<double>(values[1], anchors[0]).solvePosition(positionD, rectD));
            ASSERT_TRUE(
                vek::ExtPositionY<float>(static_cast<float>(values[1]), anchors[0]).solvePosition(positionF, rectF));
            EXPECT_TRUE(near(positionF, positionD)) << round;
        }
    }
}

TEST(AnchoredValueMaking, MakeExtVector2KeepsTheBits)
{
    const vek::ExtVector2<float> made = vek_makeExtVector2(1.5f, -2.25f);
    EXPECT_EQ(made.x, 1.5f);
    EXPECT_EQ(made.y, -2.25f);
    EXPECT_EQ(made.xAnchor, 0);
    EXPECT_EQ(made.yAnchor, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A negative zero and a NaN are the values that a numeric comparison cannot check: -0 equals
    // 0, and a NaN differs from itself.
    const vek::ExtVector2<float> special = vek_makeExtVector2(-0.0f, nan);
    // Copies into aligned locals, whose addresses memcmp can take as plain floats.
    const float x = special.x;
    const float y = special.y;
    const float negativeZero = -0.0f;
    // Compares the bytes, so a lost sign of the zero would be noticed.
    EXPECT_EQ(std::memcmp(&x, &negativeZero, sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(&y, &nan, sizeof(float)), 0);
}

}  // namespace test_geometry_anchored
