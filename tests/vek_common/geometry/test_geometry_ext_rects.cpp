// Anchored rectangles and boxes: the members every instance shares (one
// typed suite), with the nested origin in paths and in the write passes.
#include "vek_common/geometry/vek_ext_box.h"
#include "vek_common/geometry/vek_ext_rect.h"
#include "vek_common/values/vek_variable_reference.h"

#include "vek_common/vek_test_value_serializer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace test_geometry_ext_rects {

namespace {

using vek_test::RecordingValueSerializer;
using vek_test::ReplayDeserializer;
using vek_test::toText;
using vek_test::ValueMap;

// What the suite knows of each template: element type, base field names,
// anchor and limit names, default maximum, origin's component count.
template <typename X> struct Shape;

// The three name lists run in memory order and are equally long, with entry k of the anchors
// belonging to entry k of the base fields. The offset test depends on both facts.
template <typename T> struct Shape<vek::ExtRect<T>> {
  typedef T Element;
  typedef vek::Rect<T> Base;
  static std::vector<std::string> base() {
    return {"x", "y", "width", "height"};
  }
  static std::vector<std::string> anchors() {
    return {"xAnchor", "yAnchor", "widthAnchor", "heightAnchor"};
  }
  static std::vector<std::string> limits() {
    return {"minWidth", "maxWidth", "minHeight", "maxHeight"};
  }
  // The default maximum is 65536 for rectangles but 65535 for boxes, so the default tests have to
  // take it from here and not from a shared constant.
  static constexpr double kMax = 65536;
  static constexpr size_t kOriginAxes = 2;
  static constexpr const char *kOriginClass = "ExtVector2";
  static constexpr const char *kClass = "ExtRect";
};
// The same facts for boxes, with six entries in each list instead of four and an origin with three
// components.
template <typename T> struct Shape<vek::ExtBox<T>> {
  typedef T Element;
  typedef vek::Box<T> Base;
  static std::vector<std::string> base() {
    return {"x", "y", "z", "width", "height", "depth"};
  }
  static std::vector<std::string> anchors() {
    return {"xAnchor",     "yAnchor",      "zAnchor",
            "widthAnchor", "heightAnchor", "depthAnchor"};
  }
  static std::vector<std::string> limits() {
    return {"minWidth",  "maxWidth", "minHeight",
            "maxHeight", "minDepth", "maxDepth"};
  }
  static constexpr double kMax = 65535;
  static constexpr size_t kOriginAxes = 3;
  static constexpr const char *kOriginClass = "ExtVector3";
  static constexpr const char *kClass = "ExtBox";
};

template <typename X> using ElementOf = typename Shape<X>::Element;

template <typename T> std::string elementWord() {
  return vek::ValueElement<T>::kWord;
}

// Every scalar path of the value: base fields, anchors, limits and the
// origin's components and anchors.
template <typename X> std::vector<std::string> scalarPaths() {
  // The order built here is also the numbering used by sampleValue, so changing it changes the
  // expected values. A rectangle has 4 + 4 + 4 + 2 + 2 = 16 paths, a box 6 + 6 + 6 + 3 + 3 = 24.
  std::vector<std::string> paths = Shape<X>::base();
  for (const std::string &name : Shape<X>::anchors()) {
    paths.push_back(name);
  }
  for (const std::string &name : Shape<X>::limits()) {
    paths.push_back(name);
  }
  const char *const originNames[] = {"x",       "y",       "z",
                                     "xAnchor", "yAnchor", "zAnchor"};
  for (size_t k = 0; k < 3; ++k) {
    // Leaves out origin.z for a rectangle, whose origin has two components. The anchors below
    // start at index 3 of the same array, so k = 0 gives origin.xAnchor.
    if (k < Shape<X>::kOriginAxes) {
      paths.push_back(std::string("origin.") + originNames[k]);
    }
  }
  for (size_t k = 0; k < Shape<X>::kOriginAxes; ++k) {
    paths.push_back(std::string("origin.") + originNames[3 + k]);
  }
  return paths;
}

// The scalar of type code p_code (uint8, int32, int64, float, double) at
// p_address, which may be misaligned.
double numberAt(int p_code, const void *p_address) {
  switch (p_code) {
  case 3:
    return *static_cast<const uint8_t *>(p_address);
  case 6: {
    int32_t v;
    // Copied bytewise because the address may not be a multiple of the type's size; reading
    // through a cast pointer would be undefined there. The uint8 case needs no copy, as a single
    // byte has no alignment to miss.
    std::memcpy(&v, p_address, sizeof(v));
    return v;
  }
  case 8: {
    int64_t v;
    std::memcpy(&v, p_address, sizeof(v));
    return static_cast<double>(v);
  }
  case 10: {
    float v;
    std::memcpy(&v, p_address, sizeof(v));
    return v;
  }
  case 11: {
    double v;
    std::memcpy(&v, p_address, sizeof(v));
    return v;
  }
  default:
    // Reports the unknown code and returns -1, which none of the tests expect from a field, so the
    // caller's comparison fails too.
    ADD_FAILURE() << "code " << p_code;
    return -1;
  }
}

template <typename X> double readPath(X &p_value, const std::string &p_path) {
  // The path lookup returns a reference object that the caller owns, and the unique_ptr frees it
  // on every way out. The null check is non-fatal because fatal checks can only be used in
  // functions that return void, hence the explicit return below.
  std::unique_ptr<vek::VariableReference> reference(
      p_value.getVariableReferenceByPath(vek::String(p_path.c_str())));
  EXPECT_NE(reference, nullptr) << p_path;
  if (reference == nullptr) {
    return -1;
  }
  return numberAt(static_cast<int>(reference->getType()),
                  reference->getValuePointer());
}

template <typename X>
void writePath(X &p_value, const std::string &p_path, double p_number) {
  // Returns void so that fatal checks can be used, but they leave only this function: the caller
  // goes on after a failure. The double is converted to the type of the field, so one helper
  // serves elements and anchors alike.
  std::unique_ptr<vek::VariableReference> reference(
      p_value.getVariableReferenceByPath(vek::String(p_path.c_str())));
  ASSERT_NE(reference, nullptr) << p_path;
  ASSERT_TRUE(reference->changeValueDouble(p_number)) << p_path;
}

// Path k holds k + 1 (anchors too: small codes).
template <typename X> X sampleValue() {
  // Distinct values make a swapped or skipped field visible. For a rectangle, x is 1, xAnchor 5,
  // minWidth 9, origin.x 13 and origin.yAnchor 16. The highest value, 24 for a box, still fits the
  // one-byte anchors.
  X value;
  const std::vector<std::string> paths = scalarPaths<X>();
  for (size_t k = 0; k < paths.size(); ++k) {
    writePath(value, paths[k], static_cast<double>(k + 1));
  }
  return value;
}

// A value at an odd address, as inside a larger packed record.
template <typename X> struct __attribute__((packed)) Misaligned {
  // One byte in a packed struct puts m_value at offset 1, an odd address whenever the holder
  // itself starts at an even one.
  char m_lead;
  X m_value;
};

template <typename X> class ExtArea : public ::testing::Test {};

// Integer elements occur only with rectangles; boxes are tested with float and double. Each test
// of the suite is compiled and run once for each of these six types.
typedef ::testing::Types<vek::ExtRect<int32_t>, vek::ExtRect<int64_t>,
                         vek::ExtRect<float>, vek::ExtRect<double>,
                         vek::ExtBox<float>, vek::ExtBox<double>>
    ExtAreaTypes;
TYPED_TEST_SUITE(ExtArea, ExtAreaTypes);

} // namespace

// The sizes follow from packed fields without padding. A rectangle has 10 elements (4 base, 4
// limits, 2 in the origin) and 6 one-byte anchors: 10 * 4 + 6 = 46 or 10 * 8 + 6 = 86. A box has
// 15 elements and 9 anchors, giving 69 or 129. Any padding would break the fixed offsets checked
// further down.
TEST(ExtAreaLayout, SizesAndCodes) {
  static_assert(sizeof(vek::ExtRect<int32_t>) == 46 &&
                sizeof(vek::ExtRect<int64_t>) == 86);
  static_assert(sizeof(vek::ExtRect<float>) == 46 &&
                sizeof(vek::ExtRect<double>) == 86);
  static_assert(sizeof(vek::ExtBox<float>) == 69 &&
                sizeof(vek::ExtBox<double>) == 129);
  static_assert(alignof(vek::ExtBox<double>) == 1 &&
                sizeof(Misaligned<vek::ExtRect<double>>) == 87);
  EXPECT_EQ(
      vek_getVariableType(static_cast<const vek::ExtRect<int32_t> *>(nullptr)),
      65);
  EXPECT_EQ(
      vek_getVariableType(static_cast<const vek::ExtRect<double> *>(nullptr)),
      68);
  EXPECT_EQ(
      vek_getVariableType(static_cast<const vek::ExtBox<float> *>(nullptr)),
      69);
  EXPECT_EQ(
      vek_getVariableType(static_cast<const vek::ExtBox<double> *>(nullptr)),
      70);
}

TYPED_TEST(ExtArea, DefaultsInitAndRelease) {
  static_assert(std::is_trivially_copyable_v<TypeParam>);
  const std::vector<std::string> paths = scalarPaths<TypeParam>();
  // The defaults are read at the misaligned address, so the path lookup is exercised there too.
  // All fields start at 0 except the maxima.
  Misaligned<TypeParam> holder{'a', TypeParam()};
  for (const std::string &path : paths) {
    const bool isMax = path.compare(0, 3, "max") == 0;
    EXPECT_EQ(readPath(holder.m_value, path),
              isMax ? Shape<TypeParam>::kMax : 0.0)
        << path;
  }

  // init_This resets anchors and limits only; release_This everything.
  TypeParam value = sampleValue<TypeParam>();
  value.init_This();
  for (size_t k = 0; k < paths.size(); ++k) {
    // The origin has anchors of its own that init_This must leave alone, so the word Anchor alone
    // isn't enough and paths below origin are excluded.
    const bool own = paths[k].find("Anchor") != std::string::npos &&
                     paths[k].compare(0, 7, "origin.") != 0;
    const bool limit = paths[k].compare(0, 3, "min") == 0 ||
                       paths[k].compare(0, 3, "max") == 0;
    // Both kinds of limit begin with m, so the second letter tells max from min. For a rectangle
    // xAnchor goes from 5 to 0 and maxWidth from 10 to 65536, while x stays 1 and origin.xAnchor
    // stays 15.
    const double expected = limit && paths[k][1] == 'a' ? Shape<TypeParam>::kMax
                            : own || limit              ? 0.0
                                           : static_cast<double>(k + 1);
    EXPECT_EQ(readPath(value, paths[k]), expected) << paths[k];
  }
  // Filled anew, because init_This has already reset part of the value and would hide fields that
  // release_This fails to reset.
  value = sampleValue<TypeParam>();
  value.release_This();
  EXPECT_TRUE(value == TypeParam());
}

TYPED_TEST(ExtArea, CopiesAndSelfAssignment) {
  const TypeParam sample = sampleValue<TypeParam>();
  TypeParam value = sample;
  // Going through a reference makes the next line assign the object to itself, which must leave
  // each byte as it was.
  TypeParam &alias = value;
  value = alias;
  // Comparing raw bytes is meaningful because the packed layout has no padding whose content could
  // differ.
  EXPECT_EQ(std::memcmp(&value, &sample, sizeof(TypeParam)), 0);
  TypeParam copied;
  copied.copy_This(sample);
  EXPECT_EQ(std::memcmp(&copied, &sample, sizeof(TypeParam)), 0);
  TypeParam assigned;
  assigned = sample;
  EXPECT_TRUE(assigned == sample);
}

TYPED_TEST(ExtArea, EqualityComparesEveryFieldTheOriginIncluded) {
  typedef ElementOf<TypeParam> T;
  const TypeParam sample = sampleValue<TypeParam>();
  EXPECT_TRUE(sample == sampleValue<TypeParam>());
  EXPECT_FALSE(sample != sampleValue<TypeParam>());
  // Changes one field at a time, so a field left out of the comparison is named in the failure.
  // The value 100 occurs nowhere in the sample, whose highest number is 24, and fits the one-byte
  // anchors.
  for (const std::string &path : scalarPaths<TypeParam>()) {
    TypeParam changed = sample;
    writePath(changed, path, 100);
    EXPECT_FALSE(changed == sample) << path;
    EXPECT_TRUE(changed != sample) << path;
  }
  // NaN and negative zero exist only for floating point elements. They show that fields are
  // compared as numbers and not as bytes: a NaN makes a value unequal to itself, and -0 equals 0
  // although its bits differ. Both are also tried inside the origin.
  if constexpr (std::is_floating_point_v<T>) {
    TypeParam nanValue;
    nanValue.maxWidth = std::numeric_limits<T>::quiet_NaN();
    EXPECT_FALSE(nanValue == nanValue);
    EXPECT_TRUE(nanValue != nanValue);
    TypeParam nanOrigin;
    nanOrigin.origin.x = std::numeric_limits<T>::quiet_NaN();
    EXPECT_TRUE(nanOrigin != nanOrigin);
    TypeParam negativeZero;
    negativeZero.x = -T(0);
    negativeZero.minHeight = -T(0);
    negativeZero.origin.y = -T(0);
    EXPECT_TRUE(negativeZero == TypeParam());
  }
}

TYPED_TEST(ExtArea, TypeNames) {
  typedef ElementOf<TypeParam> T;
  TypeParam value;
  EXPECT_EQ(toText(value.getTypeName()), std::string(Shape<TypeParam>::kClass) +
                                             "{" + elementWord<T>() + "}");
  // Compares addresses, not texts: the static and the member function must return the same string
  // object.
  EXPECT_EQ(&TypeParam::getClassNameStatic(), &value.getTypeName());
}

TYPED_TEST(ExtArea, MemberPathsReachEveryFieldInPlace) {
  typedef ElementOf<TypeParam> T;
  typedef decltype(TypeParam::origin) Origin;
  const int elementCode = vek_getVariableType(static_cast<const T *>(nullptr));
  const size_t axes = Shape<TypeParam>::base()
                          .size(); // anchors and limits come in the same number
  const size_t baseSize = axes * sizeof(T);
  // The layout is base fields, anchors, limits, origin. For a rectangle of float the anchors start
  // at 4 * 4 = 16, the limits at 20 and the origin at 16 + 4 + 16 = 36.
  const size_t originOffset = baseSize + axes + axes * sizeof(T);
  Misaligned<TypeParam> holder{};
  // Skips the leading byte, so the offsets count from the start of the value itself.
  unsigned char *start = reinterpret_cast<unsigned char *>(&holder) + 1;

  struct Case {
    std::string m_path;
    int m_code;
    size_t m_offset;
  };
  std::vector<Case> cases;
  for (size_t k = 0; k < axes; ++k) {
    cases.push_back({Shape<TypeParam>::base()[k], elementCode, k * sizeof(T)});
    cases.push_back({Shape<TypeParam>::anchors()[k], 3, baseSize + k});
    cases.push_back({Shape<TypeParam>::limits()[k], elementCode,
                     baseSize + axes + k * sizeof(T)});
  }
  cases.push_back({"origin",
                   vek_getVariableType(static_cast<const Origin *>(nullptr)),
                   originOffset});
  cases.push_back({"origin.x", elementCode, originOffset});
  cases.push_back({"origin.y", elementCode, originOffset + sizeof(T)});
  // The origin stores its components first and its anchors behind them. For a rectangle of float
  // that is 36 + 2 * 4 + 1 = 45, the last of the 46 bytes.
  cases.push_back(
      {"origin.yAnchor", 3,
       originOffset + Shape<TypeParam>::kOriginAxes * sizeof(T) + 1});
  for (const Case &row : cases) {
    std::unique_ptr<vek::VariableReference> reference(
        holder.m_value.getVariableReferenceByPath(
            vek::String(row.m_path.c_str())));
    ASSERT_NE(reference, nullptr) << row.m_path;
    EXPECT_EQ(static_cast<int>(reference->getType()), row.m_code) << row.m_path;
    // An equal address proves that the reference points into the object, so writing through it
    // changes the field and not a copy.
    EXPECT_EQ(reference->getValuePointer(), start + row.m_offset) << row.m_path;
  }
  // The last four rows are the origin and three of its fields, so size minus 4 is the origin row.
  // Codes 47 to 50 are the two-component vectors, 51 and 52 the three-component ones. Rows added
  // behind these would shift the index.
  EXPECT_GE(cases[cases.size() - 4].m_code, 47);
  EXPECT_LE(cases[cases.size() - 4].m_code, 52);

  // Each of these must give null: an empty path, a step below a scalar field, an unknown name, a
  // wrong capital or a lone dot.
  for (const char *path : {"", "minWidth.x", "xAnchor.y", "origin.w",
                           "origin.x.y", "width.x", "nope", "Origin", "."}) {
    std::unique_ptr<vek::VariableReference> reference(
        holder.m_value.getVariableReferenceByPath(vek::String(path)));
    EXPECT_EQ(reference, nullptr) << path;
  }
}

TYPED_TEST(ExtArea, WritePassesPutTheOriginLast) {
  typedef decltype(TypeParam::origin) Origin;
  const TypeParam value = sampleValue<TypeParam>();
  std::vector<std::string> names = Shape<TypeParam>::base();
  for (const std::string &name : Shape<TypeParam>::anchors()) {
    names.push_back(name);
  }
  for (const std::string &name : Shape<TypeParam>::limits()) {
    names.push_back(name);
  }
  // Gives 2 * 2 + 2 = 6 calls for a rectangle and 2 * 3 + 2 = 8 for a box.
  const size_t originCalls =
      2 * Shape<TypeParam>::kOriginAxes + 2; // components, anchors, begin, end
  bool_t flag = 0;

  // Binary: one run, every field, then the nested origin.
  RecordingValueSerializer binary(true);
  ASSERT_TRUE(value.writeSerialized(&binary, 0, flag));
  ASSERT_EQ(binary.m_calls.size(), names.size() + originCalls);
  for (size_t k = 0; k < names.size(); ++k) {
    // The blank in front and the equals sign behind pin the whole name, so that a field whose name
    // merely ends with the wanted one doesn't match.
    EXPECT_NE(binary.m_calls[k].find(" " + names[k] + "="), std::string::npos)
        << binary.m_calls[k];
    EXPECT_EQ(binary.m_calls[k].substr(binary.m_calls[k].size() - 5), " attr")
        << binary.m_calls[k];
  }
  EXPECT_EQ(binary.m_calls[names.size()], "beginWriteSingleVariable origin");
  EXPECT_NE(binary.m_calls[names.size() + 1].find(" origin.x="),
            std::string::npos);
  EXPECT_EQ(binary.m_calls.back(), "endWriteSingleVariable");

  // Text: the attributes in the first pass, the origin alone in the second.
  RecordingValueSerializer first(false);
  // The second argument selects the pass: 1 writes the fields of the value itself, 0 the nested
  // origin. The text encoding needs them apart because attributes must be complete before a nested
  // element begins.
  ASSERT_TRUE(value.writeSerialized_This(&first, 1, 0, flag));
  ASSERT_EQ(first.m_calls.size(), names.size());
  for (size_t k = 0; k < names.size(); ++k) {
    EXPECT_NE(first.m_calls[k].find(" " + names[k] + "="), std::string::npos)
        << first.m_calls[k];
  }
  RecordingValueSerializer second(false);
  ASSERT_TRUE(value.writeSerialized_This(&second, 0, 0, flag));
  ASSERT_EQ(second.m_calls.size(), originCalls);
  EXPECT_EQ(second.m_calls.front(), "beginWriteSingleVariable origin");
  RecordingValueSerializer both(false);
  ASSERT_TRUE(value.writeSerialized(&both, 0, flag));
  // A full text write must equal the first pass followed by the second, call for call, with
  // nothing added between them.
  std::vector<std::string> passes = first.m_calls;
  passes.insert(passes.end(), second.m_calls.begin(), second.m_calls.end());
  EXPECT_EQ(both.m_calls, passes);

  // Header: the origin's structure (when asked for) and its declaration.
  const std::string originType = toText(Origin::getClassNameStatic());
  const std::string declaration =
      "writeHeaderSingleVariable origin 254 0 " + originType;
  RecordingValueSerializer header(true);
  ASSERT_TRUE(value.writeSerialized(&header, 1, flag));
  // One call more than the binary write of the values: the origin's structure takes as many calls
  // as its content did, and the declaration that uses it follows.
  ASSERT_EQ(header.m_calls.size(), names.size() + originCalls + 1);
  EXPECT_EQ(header.m_calls[names.size()],
            "beginWriteHeaderStructure " + originType);
  EXPECT_EQ(header.m_calls.back(), declaration);
  RecordingValueSerializer declaredOnly(true);
  // With structures declined, only two calls come after the fields, and the last is still the
  // declaration. For a rectangle that makes 12 + 2 = 14 calls instead of 19.
  declaredOnly.m_declareStructures = 0;
  ASSERT_TRUE(value.writeSerialized(&declaredOnly, 1, flag));
  ASSERT_EQ(declaredOnly.m_calls.size(), names.size() + 2);
  EXPECT_EQ(declaredOnly.m_calls.back(), declaration);
}

TYPED_TEST(ExtArea, RoundTripsAndAbsentFields) {
  const TypeParam value = sampleValue<TypeParam>();
  for (bool binaryEncoding : {true, false}) {
    RecordingValueSerializer recorder(binaryEncoding);
    bool_t flag = 0;
    ASSERT_TRUE(value.writeSerialized(&recorder, 0, flag));
    ReplayDeserializer reader(recorder.m_values);
    // Reads into a misaligned value, so the reading side is also checked at an odd address.
    Misaligned<TypeParam> copy{};
    ASSERT_TRUE(copy.m_value.readSerialized(&reader));
    EXPECT_TRUE(copy.m_value == value) << binaryEncoding;
    EXPECT_TRUE(reader.m_unexpected.empty());
  }

  // Absent anchors become 0; absent numbers, limits and origin stay.
  TypeParam kept = value;
  // An empty map makes every field absent. Only the value's own anchors are expected to fall to 0:
  // for a rectangle xAnchor goes from 5 to 0, while origin.xAnchor keeps its 15 because the origin
  // as a whole is absent.
  ReplayDeserializer empty(ValueMap{});
  ASSERT_TRUE(kept.readSerialized(&empty));
  TypeParam expected = value;
  for (const std::string &anchor : Shape<TypeParam>::anchors()) {
    writePath(expected, anchor, 0);
  }
  EXPECT_TRUE(kept == expected);
}

TEST(ExtAreaSerialization, AnchorsByNameAndFailures) {
  bool_t flag = 0;
  // The anchors follow the base rectangle in the order x, y, width, height. The height anchor 200
  // lies outside the named codes, 0 to 22 and 128 to 143, so the text output has to fall back to
  // the number, while x anchor 2 is written as CENTER.
  vek::ExtRect<float> rect(
      vek::Rect<float>(1, 2, 3, 4), 2, 2, 1, 200, 16, 65536, 16, 65536,
      vek::ExtVector2<float>(vek::Vector2<float>(0, 0), 2, 2));
  RecordingValueSerializer text(false);
  ASSERT_TRUE(rect.writeSerialized(&text, 0, flag));
  // Guards the two index reads below. Calls 0 to 3 are the base fields and calls 4 to 7 the
  // anchors.
  ASSERT_GE(text.m_calls.size(), 8u);
  EXPECT_EQ(text.m_calls[4], "writeSingleUInt8Variable xAnchor=CENTER attr");
  EXPECT_EQ(text.m_calls[7], "writeSingleUInt8Variable heightAnchor=200 attr");

  vek::ExtBox<double> box;
  // Anchors may be given by name, and each name is looked up in the enumeration of its own field:
  // FAR is 1 as a z position, also inside the origin, and DEPTH is 0 as a depth size.
  ReplayDeserializer names(ValueMap{
      {"zAnchor", "FAR"}, {"depthAnchor", "DEPTH"}, {"origin.zAnchor", "FAR"}});
  ASSERT_TRUE(box.readSerialized(&names));
  EXPECT_EQ(box.zAnchor, 1);
  EXPECT_EQ(box.depthAnchor, 0);
  EXPECT_EQ(box.origin.zAnchor, 1);

  // A failing reader stops the walk; the fields before it keep their values.
  vek::ExtRect<int32_t> partial;
  ReplayDeserializer failing(ValueMap{
      {"x", "5"}, {"minWidth", "7"}, {"maxWidth", "8"}, {"origin.x", "9"}});
  // Fields are read in memory order without rollback. x and minWidth are already stored when
  // maxWidth fails; maxWidth keeps its default of 65536 and origin.x, which comes later, stays 0.
  failing.m_failOn = "maxWidth";
  EXPECT_FALSE(partial.readSerialized(&failing));
  EXPECT_EQ(partial.x, 5);
  EXPECT_EQ(partial.minWidth, 7);
  EXPECT_EQ(partial.maxWidth, 65536);
  EXPECT_EQ(partial.origin.x, 0);

  RecordingValueSerializer failingWriter(true);
  // Calls are counted from 0, so the sixth one fails. It is still recorded, and the count of 6
  // shows that no further field was tried after it.
  failingWriter.m_failAt = 5;
  EXPECT_FALSE(rect.writeSerialized(&failingWriter, 0, flag));
  EXPECT_EQ(failingWriter.m_calls.size(), 6u);
}

} // namespace test_geometry_ext_rects
