// The simple 2D shapes, the point-list shapes and Graph2D through the raw,
// vbf, XML and JSON encodings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_ext_spline2d.h"
#include "vek_common/geometry/vek_graph2d.h"
#include "vek_common/geometry/vek_point_shapes2d.h"
#include "vek_common/geometry/vek_rectangle_shapes2d.h"
#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_core/serialization/vek_test_encodings.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_shape2d_encodings {

using namespace vek;
using vek_test::Owned;

namespace {

// Both anchors default to 0. Shapes built with other anchors, such as 3 and 4 in spline(), carry
// them through the encodings too.
template <typename T>
ExtVector2<T> point(T p_x, T p_y, uint8_t p_xAnchor = 0, uint8_t p_yAnchor = 0)
{
    return ExtVector2<T>(Vector2<T>(p_x, p_y), p_xAnchor, p_yAnchor);
}

// P is deduced from the braced list, so the items of one call must all have the same type; their
// order is kept.
template <typename P>
Array<P> arrayOf(std::initializer_list<P> p_items)
{
    Array<P> result;
    for (const P& item : p_items) {
        result.pushBack(item);
    }
    return result;
}

using vek_test::read;
using vek_test::write;

// Bytes map to characters one for one. The range constructor keeps zero bytes, so binary streams
// can go through here for trace output as well.
std::string text(const std::vector<uint8_t>& p_bytes) { return std::string(p_bytes.begin(), p_bytes.end()); }
std::vector<uint8_t> bytesOf(const std::string& p_text) { return std::vector<uint8_t>(p_text.begin(), p_text.end()); }

// p_text with the first p_from replaced by p_to; fails the test when p_from
// is not there.
std::string replaced(std::string p_text, const std::string& p_from, const std::string& p_to)
{
    // Only the first match is replaced. The length guard below matters because EXPECT_NE does not
    // stop the function, and std::string::replace throws when the position is npos. Without a
    // match the text comes back unchanged.
    const size_t at = p_text.find(p_from);
    EXPECT_NE(at, std::string::npos) << p_from << " in " << p_text;
    if (at != std::string::npos) {
        p_text.replace(at, p_from.size(), p_to);
    }
    return p_text;
}

// The element type is the test parameter, so each test body runs once with float and once with
// double. The literals in the shapes (0.5, 4.5, 0.25, -0.75) are exact in both types, which lets
// the tests compare with plain equality.
template <typename T>
class Shape2DEncodings : public testing::Test {
protected:
    Shape2DEncodings() : m_setup(true) {}

    // A member rather than a local: gtest builds a new fixture for each test, so the setup is
    // alive before the body starts and until after it ends.
    vek_test::CoreSetup m_setup;
};

typedef testing::Types<float, double> Shape2DEncodingElements;
TYPED_TEST_SUITE(Shape2DEncodings, Shape2DEncodingElements);

// Writes the value in each encoding and reads it into a default-constructed X, so a field that is
// lost on the way shows up as a default that differs from p_value. X needs getTypeName(),
// operator== and a public origin.
template <typename X>
void expectRoundTrip(const X& p_value)
{
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(std::string(encoding) + " " + p_value.getTypeName().getData());
        const std::vector<uint8_t> bytes = write(encoding, p_value);
        SCOPED_TRACE(text(bytes));
        X copy;
        // ASSERT leaves only this function: the remaining encodings of this value are skipped, but
        // the calling test goes on with its next shape.
        ASSERT_EQ(read(encoding, bytes, copy), 1);
        EXPECT_TRUE(copy == p_value);
        // Checked on its own, so the result does not depend on whether operator== of the shape
        // looks at the origin.
        EXPECT_TRUE(copy.origin == p_value.origin);
    }
}

// Other tests search for this shape's exact text: width 8, height 4.5, NURBS_CUBIC, closed TRUE
// and the item -1, 4. Change those expectations together with the values here.
template <typename T>
Spline2D<T> spline()
{
    return Spline2D<T>(point<T>(1, 2, 3, 4), 8, 4.5, VEK_SPLINE_TYPE_NURBS_CUBIC,
                       arrayOf({Vector2<T>(0, 0), Vector2<T>(8, 0.5), Vector2<T>(-1, 4)}), 1);
}

// AFailingItemKeepsTheItemsBefore finds the third point by its two neighbouring values of 50, so
// no earlier pair of stored neighbours may both be 50. It also relies on the second point, the
// quadratic type and closed being 1.
template <typename T>
ExtSpline2D<T> extSpline()
{
    return ExtSpline2D<T>(point<T>(-1, 2), 100, 50, VEK_SPLINE_TYPE_QUADRATIC,
                          arrayOf({point<T>(10, 10), point<T>(-10, 0, 1, 2), point<T>(50, 50, 3, 3),
                                   point<T>(0.25, 7, 5, 5), point<T>(1, 1, 13, 0)}),
                          1);
}

// The samples are doubles whatever T is. They start at -1 and rise by 0.5, so a count of 3 gives
// -1, -0.5 and 0, all exact in binary.
template <typename T>
Graph2D<T> graph(size_t p_count)
{
    Graph2D<T> result(point<T>(0, 1), 200, 100, -1, 1.5, VEK_GRAPH_INTERPOLATION_ROUND, Array<double>());
    for (size_t i = 0; i < p_count; ++i) {
        result.values.pushBack(0.5 * static_cast<double>(i) - 1);
    }
    return result;
}

}  // namespace

TYPED_TEST(Shape2DEncodings, EveryShapeRoundTrips)
{
    typedef TypeParam T;
    expectRoundTrip(Rectangle<T>(point<T>(1, 2, 1, 2), 10, 0.5));
    expectRoundTrip(RoundedRectangle<T>(point<T>(-3, 4), 10, 5, 1, 2));
    expectRoundTrip(Circle<T>(point<T>(0, 0, 2, 2), 5));
    expectRoundTrip(Ellipse<T>(point<T>(7, 7), Vector2<T>(4, 2.5)));
    expectRoundTrip(Arc<T>(point<T>(0, 0), Vector2<T>(3, 3), 90, 270, 0));
    expectRoundTrip(Polygon2D<T>(point<T>(5, 5), 8, 4, arrayOf({Vector2<T>(0, 0), Vector2<T>(8, -0.75)})));
    expectRoundTrip(spline<T>());
    expectRoundTrip(extSpline<T>());
    expectRoundTrip(graph<T>(10));
    // Empty lists and defaults.
    expectRoundTrip(Polygon2D<T>());
    expectRoundTrip(Spline2D<T>());
    expectRoundTrip(ExtSpline2D<T>());
    expectRoundTrip(Graph2D<T>());
    expectRoundTrip(Arc<T>());
    // Enumeration values without a name travel as numbers.
    Graph2D<T> unnamed = graph<T>(2);
    // The text encodings write a known value by name, such as "ROUND". A value without one takes
    // another path, and the comparison would catch it being turned into some default.
    unnamed.interpolation = static_cast<GraphInterpolationEnum>(9);
    expectRoundTrip(unnamed);
    Spline2D<T> unnamedType = spline<T>();
    unnamedType.type = static_cast<SplineTypeEnum>(200);
    expectRoundTrip(unnamedType);
}

// Plain fields are attributes of the shape's element (the first pass), the
// origin and the other nested values and lists children (the second pass).
TYPED_TEST(Shape2DEncodings, XmlWritesAttributesFirstAndNestedValuesAfter)
{
    typedef TypeParam T;
    const std::string arc = text(write("xml", Arc<T>(point<T>(0, 0), Vector2<T>(3, 3), 90, 270, 0)));
    SCOPED_TRACE(arc);
    // Matched as one piece of text, so the order of the attributes, their spacing and the closing
    // bracket straight after "closed" are all fixed by this check.
    const size_t element = arc.find("<value startAngle=\"90\" endAngle=\"270\" closed=\"FALSE\">");
    ASSERT_NE(element, std::string::npos);
    EXPECT_LT(element, arc.find("<origin"));
    // A missing origin would give npos, the largest size_t, and pass the check above. Here it
    // stands on the left side, where npos can never be the smaller one.
    EXPECT_LT(arc.find("<origin"), arc.find("<axis x=\"3\" y=\"3\""));

    const std::string splineText = text(write("xml", spline<T>()));
    SCOPED_TRACE(splineText);
    EXPECT_NE(splineText.find("<value width=\"8\" height=\"4.5\" type=\"NURBS_CUBIC\" closed=\"TRUE\">"),
              std::string::npos);
    EXPECT_LT(splineText.find("<origin"), splineText.find("<points>"));
    EXPECT_NE(splineText.find("<item x=\"-1\" y=\"4\" />"), std::string::npos);

    const std::string rounded = text(write("xml", RoundedRectangle<T>(point<T>(0, 0), 10, 5, 1, 2)));
    EXPECT_NE(rounded.find("<value width=\"10\" height=\"5\" fillet=\"TRUE\" filletRadius=\"2\">"),
              std::string::npos)
        << rounded;

    // Fixes the default type of a new spline. It differs from the value 0 (LINEAR) that a stream
    // without a type gives, so a default and an absent field are not the same thing.
    const std::string defaultSpline = text(write("json", Spline2D<T>()));
    EXPECT_NE(defaultSpline.find("\"type\":\"BEZIER_CUBIC\""), std::string::npos) << defaultSpline;
}

// The samples stand in lines of the square root of their count (10: three
// lines of 3 and the rest); 0 or 1 sample: one line at most.
TYPED_TEST(Shape2DEncodings, XmlLaysTheSamplesOutInLines)
{
    typedef TypeParam T;
    // Each pair is a sample count and the expected number of lines. For 10 samples the root rounds
    // down to 3, giving lines of 3, 3, 3 and 1: four in all.
    for (const std::pair<size_t, size_t>& entry : std::vector<std::pair<size_t, size_t>>{{10, 4}, {1, 1}, {0, 0}}) {
        const std::string written = text(write("xml", graph<T>(entry.first)));
        SCOPED_TRACE(written);
        EXPECT_NE(written.find("interpolation=\"ROUND\""), std::string::npos);
        const size_t open = written.find("<values>");
        const size_t close = written.find("</values>");
        if (entry.first == 0) {
            // Without samples the element may be missing, written in another form or empty; the
            // only demand is that no digit stands inside. The npos tests come first because substr
            // throws on a start past the end.
            EXPECT_TRUE(open == std::string::npos || close == std::string::npos ||
                        written.substr(open, close - open).find_first_of("0123456789") == std::string::npos);
            continue;
        }
        ASSERT_NE(open, std::string::npos);
        ASSERT_NE(close, std::string::npos);
        size_t lines = 0;
        // 8 is the length of "<values>", so the body starts right after the opening tag.
        const std::string body = written.substr(open + 8, close - open - 8);
        size_t start = 0;
        while (start < body.size()) {
            size_t end = body.find('\n', start);
            if (end == std::string::npos) {
                // The last piece has no line break after it. Taking the end of the body here sets
                // start past the end below, which finishes the loop.
                end = body.size();
            }
            // Only lines that hold a digit count, so line breaks and indentation next to the tags
            // do not change the result.
            if (body.substr(start, end - start).find_first_of("0123456789") != std::string::npos) {
                ++lines;
            }
            start = end + 1;
        }
        EXPECT_EQ(lines, entry.second);
    }
}

// An absent enumeration reads as 0, other absent fields keep their values;
// a stored enumeration name reads as its value.
TYPED_TEST(Shape2DEncodings, AbsentFieldsAndEnumerationNames)
{
    typedef TypeParam T;
    const std::string splineText = text(write("xml", spline<T>()));
    // Starts out as NURBS_CUBIC, so LINEAR afterwards can only come from the read. The leading
    // space in the removed text takes the separator before the attribute along.
    Spline2D<T> noType = spline<T>();
    ASSERT_EQ(read("xml", bytesOf(replaced(splineText, " type=\"NURBS_CUBIC\"", "")), noType), 1);
    EXPECT_EQ(noType.type, VEK_SPLINE_TYPE_LINEAR);

    // Without "points" the points stay; with them they are replaced.
    const size_t open = splineText.find("<points>");
    const size_t close = splineText.find("</points>");
    ASSERT_NE(open, std::string::npos);
    ASSERT_NE(close, std::string::npos);
    std::string withoutPoints = splineText;
    // 9 is the length of "</points>", so the closing tag goes too and the remaining XML stays well
    // formed.
    withoutPoints.erase(open, close + 9 - open);
    Spline2D<T> kept;
    kept.points = arrayOf({Vector2<T>(9, 9)});
    ASSERT_EQ(read("xml", bytesOf(withoutPoints), kept), 1);
    ASSERT_EQ(kept.points.getSize(), 1u);
    EXPECT_TRUE(kept.points.getData()[0] == Vector2<T>(9, 9));
    // Shows that the other fields were read from the stream, so the kept point is not just the
    // result of a read that did nothing.
    EXPECT_EQ(kept.width, T(8));
    Spline2D<T> replacedPoints;
    // Four old points against three in the stream: both appending and overwriting in place without
    // shortening the list would fail the comparison.
    replacedPoints.points = arrayOf({Vector2<T>(9, 9), Vector2<T>(9, 9), Vector2<T>(9, 9), Vector2<T>(9, 9)});
    ASSERT_EQ(read("xml", bytesOf(splineText), replacedPoints), 1);
    EXPECT_TRUE(replacedPoints == spline<T>());

    const std::string graphText = text(write("json", graph<T>(3)));
    Graph2D<T> graphRead;
    graphRead.interpolation = VEK_GRAPH_INTERPOLATION_CUBIC;
    graphRead.width = 7;
    // The inner call removes the interpolation first, then the outer one the width. Each takes its
    // trailing comma and space along, so this depends on the exact spacing the JSON writer uses.
    const std::string stripped =
        replaced(replaced(graphText, "\"interpolation\":\"ROUND\", ", ""), "\"width\":200, ", "");
    ASSERT_EQ(read("json", bytesOf(stripped), graphRead), 1);
    // The graph held CUBIC before the read, so the absent enumeration was really reset, while the
    // absent width below keeps its 7.
    EXPECT_EQ(graphRead.interpolation, VEK_GRAPH_INTERPOLATION_NEAREST);
    EXPECT_EQ(graphRead.width, T(7));
    EXPECT_EQ(graphRead.values.getSize(), 3u);

    Graph2D<T> named;
    ASSERT_EQ(read("json", bytesOf(replaced(graphText, "\"ROUND\"", "\"BEZIER_CUBIC\"")), named), 1);
    EXPECT_EQ(named.interpolation, VEK_GRAPH_INTERPOLATION_BEZIER_CUBIC);

    // A graph read without "values" keeps its samples.
    const std::string valuesText = text(write("xml", graph<T>(2)));
    std::string withoutValues = valuesText;
    const size_t valuesOpen = withoutValues.find("<values>");
    const size_t valuesClose = withoutValues.find("</values>");
    ASSERT_NE(valuesOpen, std::string::npos);
    withoutValues.erase(valuesOpen, valuesClose + 9 - valuesOpen);
    // Five samples against the two written: replacing would leave 2 and appending would leave 7,
    // so 5 means they were not touched.
    Graph2D<T> samplesKept = graph<T>(5);
    ASSERT_EQ(read("xml", bytesOf(withoutValues), samplesKept), 1);
    EXPECT_EQ(samplesKept.values.getSize(), 5u);
}

// A raw stream that claims 2^32 - 1 points and holds none fails at once,
// without making room for the claimed count first.
TYPED_TEST(Shape2DEncodings, AnUnbackedPointCountAllocatesNothing)
{
    typedef TypeParam T;
    std::vector<uint8_t> raw = write("raw", Polygon2D<T>(point<T>(1, 2), 3, 4, Array<Vector2<T>>()));
    // The empty list makes its count the last byte of the stream. The next step swaps that byte
    // for another count, so the test must stop if the layout differs.
    ASSERT_EQ(raw.back(), 0u);
    raw.pop_back();
    // Seven bits from each of the first four bytes and four from the last make up 32 set bits, the
    // claimed 2^32 - 1. No point data follows.
    for (uint8_t byte : {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) {
        raw.push_back(byte);
    }
    Polygon2D<T> polygon;
    polygon.points = arrayOf({Vector2<T>(5, 5)});
    EXPECT_EQ(read("raw", raw, polygon), 0);
    // The old point is gone although the read failed: the list is emptied before the items are
    // read. The width comes earlier in the stream and keeps its new value.
    EXPECT_EQ(polygon.points.getSize(), 0u);
    EXPECT_EQ(polygon.width, T(3));
}

namespace {

// Reads "value" from bytes that may be anything; true when the shape read.
template <typename X>
bool readAnything(const std::string& p_encoding, const std::vector<uint8_t>& p_bytes, X& p_read)
{
    Owned<IDeserializer> deserializer(vek_test::makeDeserializer(p_encoding));
    bool_t exists = 0;
    // The order matters: exists is looked at only after both calls have succeeded. end() is called
    // on this path as well, even when begin() failed.
    if (!deserializer->begin(p_bytes.data(), p_bytes.size()) ||
        !deserializer->beginReadSingleVariable(vek_test::valueMemberName(), exists) || !exists) {
        deserializer->end();
        return false;
    }
    bool result = p_read.readSerialized(deserializer.get()) == 1;
    // The variable is closed only after a successful read; after a failed one the function goes
    // straight to end().
    if (result) {
        deserializer->endReadSingleVariable();
    }
    deserializer->end();
    return result;
}

// Damaged copies of a valid stream (bytes changed, cut short) read without
// harm; what reads writes and reads again.
template <typename X>
void readDamaged(const X& p_value, uint32_t p_seed)
{
    // A fixed seed gives the same damage on every run, so the encoding and round in a failure
    // message are enough to repeat it. The unsigned arithmetic wraps modulo 2^32 by design.
    uint32_t state = p_seed;
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat after short periods, and the modulo
        // operations below would show that; dropping eight bits avoids it.
        return state >> 8;
    };
    for (const char* encoding : {"raw", "vbf"}) {
        const std::vector<uint8_t> valid = write(encoding, p_value);
        for (int round = 0; round < 200; ++round) {
            std::vector<uint8_t> bytes = valid;
            const uint32_t changes = 1 + next() % 4;
            // One to four bytes are overwritten. The empty check keeps the modulo below from
            // dividing by zero.
            for (uint32_t k = 0; k < changes && !bytes.empty(); ++k) {
                bytes[next() % bytes.size()] = static_cast<uint8_t>(next());
            }
            if (next() % 3 == 0) {
                // About one round in three is cut. The new length runs from 0 to the full size
                // inclusive, so the stream may become empty or stay whole, but never grows.
                bytes.resize(next() % (bytes.size() + 1));
            }
            X read;
            if (readAnything(encoding, bytes, read)) {
                X again;
                // Only success is asked for, not equality: a damaged floating-point field may hold
                // NaN, which does not equal itself.
                EXPECT_TRUE(readAnything(encoding, write(encoding, read), again)) << encoding << " " << round;
            }
        }
    }
}

}  // namespace

// Whether a damaged stream is accepted or refused is left open; an accepted one must survive
// another write and read. Each shape has its own seed and so its own run of changes.
TYPED_TEST(Shape2DEncodings, DamagedStreamsReadWithoutHarm)
{
    typedef TypeParam T;
    readDamaged(RoundedRectangle<T>(point<T>(-3, 4), 10, 5, 1, 2), 1);
    readDamaged(Arc<T>(point<T>(0, 0), Vector2<T>(3, 3), 90, 270, 0), 2);
    readDamaged(Polygon2D<T>(point<T>(5, 5), 8, 4, arrayOf({Vector2<T>(0, 0), Vector2<T>(8, 1)})), 3);
    readDamaged(spline<T>(), 4);
    readDamaged(extSpline<T>(), 5);
    readDamaged(graph<T>(6), 6);
}

// The third of five items cannot be read: false, the first two kept,
// "closed" not read.
TYPED_TEST(Shape2DEncodings, AFailingItemKeepsTheItemsBefore)
{
    typedef TypeParam T;
    // Raw data cut inside the third point: its x and y are both 50.
    const std::vector<uint8_t> raw = write("raw", extSpline<T>());
    // Typed as T so that the pattern has the element's size: 8 bytes for float, 16 for double. The
    // search expects x and y side by side in the byte order of memory.
    const T fifty = 50;
    std::vector<uint8_t> pattern(2 * sizeof(T));
    std::memcpy(pattern.data(), &fifty, sizeof(T));
    std::memcpy(pattern.data() + sizeof(T), &fifty, sizeof(T));
    const std::vector<uint8_t>::const_iterator third =
        std::search(raw.begin(), raw.end(), pattern.begin(), pattern.end());
    ASSERT_NE(third, raw.end());
    ExtSpline2D<T> spline;
    spline.type = VEK_SPLINE_TYPE_NURBS_CUBIC;
    // Keeps the whole x and one byte of y, so the third point starts but cannot be completed.
    ASSERT_EQ(read("raw", std::vector<uint8_t>(raw.begin(), third + sizeof(T) + 1), spline), 0);
    ASSERT_EQ(spline.points.getSize(), 2u);
    EXPECT_TRUE(spline.points.getData()[1] == point<T>(-10, 0, 1, 2));
    // The stream was written with closed as 1, so 0 shows that reading stopped before it. The type
    // comes ahead of the points and has already replaced NURBS_CUBIC.
    EXPECT_EQ(spline.closed, 0);
    EXPECT_EQ(spline.type, VEK_SPLINE_TYPE_QUADRATIC);

    // Raw data that ends inside the points fails as well, and nothing is
    // read past the end.
    for (size_t cut = 0; cut < raw.size(); cut += 3) {
        ExtSpline2D<T> partial;
        // The result is not looked at. Each cut, from the empty stream upwards in steps of three
        // bytes, gets a vector of just that length, and the list may never exceed the five points
        // written.
        read("raw", std::vector<uint8_t>(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(cut)), partial);
        EXPECT_LE(partial.points.getSize(), 5u);
    }
}

}  // namespace test_shape2d_encodings
