// Contours and 2D and 3D polygon hulls through the raw, vbf, XML and JSON
// encodings: round trips, the text writing order, null contour entries,
// lists that replace or keep what the value held, and damaged data.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_contour2d.h"
#include "vek_common/geometry/vek_polygon_hull2d.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_core/serialization/vek_test_encodings.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_hull_encodings {

using namespace vek;
using vek_test::Owned;

namespace {

using vek_test::read;
using vek_test::write;

// Takes the length from the iterators, so a raw or vbf stream keeps its zero bytes when it is
// shown in a trace.
std::string text(const std::vector<uint8_t>& p_bytes) { return std::string(p_bytes.begin(), p_bytes.end()); }

// A triangle outline and its reverse as a hole; values the text encodings
// write exactly.
template <typename T>
Contour2D<T>* triangleContour(bool_t p_hole)
{
    // The caller gets the first reference: a test that keeps the contour for itself calls release,
    // while one pushed into a hull's contours is left to the hull.
    Contour2D<T>* contour = new Contour2D<T>();
    for (uint32_t i = 0; i < 3; ++i) {
        PolyPoint2D<T> point;
        point.index = i;
        // The normals are (0, -0.25), (0.5, -0.25) and (1, -0.25). Binary fractions like these
        // have short exact decimals in both float and double, so a text round trip can be compared
        // for equality.
        point.normal = Vector2<T>(T(0.5) * static_cast<T>(i), -0.25);
        contour->points.pushBack(point);
        PolyEdge2D<T> edge;
        // The outline runs 0-1, 1-2, 2-0. The hole has the same edges with their ends swapped:
        // 1-0, 2-1, 0-2.
        edge.indices[0] = p_hole ? (i + 1) % 3 : i;
        edge.indices[1] = p_hole ? i : (i + 1) % 3;
        edge.normal = Vector2<T>(-1, static_cast<T>(i));
        contour->edges.pushBack(edge);
    }
    // The area and the container index are set by hand and not worked out from the points.
    // XmlWritesTheScalarsFirst searches for exactly these values, so change both places together.
    contour->area = 12.5;
    contour->clockwise = p_hole;
    contour->hole = p_hole;
    contour->containerIndex = 3;
    return contour;
}

template <typename T>
PolygonHull2D<T> sampleHull()
{
    PolygonHull2D<T> hull;
    hull.origin = ExtVector2<T>(Vector2<T>(-3, 0.5), 4, 5);
    for (int i = 0; i < 4; ++i) {
        // Gives (0, 0), (1.5, -1), (3, -2) and (4.5, -3). The minus is applied to the int, so the
        // first y is a plain zero and not a negative one, which a text encoding might not keep.
        hull.points.pushBack(Vector2<T>(static_cast<T>(i) * T(1.5), static_cast<T>(-i)));
    }
    PolyTriangle2D<T> triangle;
    triangle.indices[0] = 0;
    triangle.indices[1] = 1;
    triangle.indices[2] = 2;
    hull.triangles.pushBack(triangle);
    // Only the first index changes, so the second triangle is 3, 1, 2.
    triangle.indices[0] = 3;
    hull.triangles.pushBack(triangle);
    PolyQuad2D<T> quad;
    for (uint32_t k = 0; k < 4; ++k) {
        // Indices run 3, 2, 1, 0, so a reader that mixed up their order would show.
        quad.indices[k] = 3 - k;
    }
    hull.quads.pushBack(quad);
    hull.contours.pushBack(triangleContour<T>(0));
    // The null stands between two real contours, so an encoding that dropped it would move the
    // hole from position 2 to 1 and sameHull would fail.
    hull.contours.pushBack(nullptr);
    hull.contours.pushBack(triangleContour<T>(1));
    return hull;
}

// Origin, arrays and contours (null entries at their positions).
template <typename T>
bool sameHull(const PolygonHull2D<T>& p_a, const PolygonHull2D<T>& p_b)
{
    // The origin and the contours are compared here on their own, so the result does not depend on
    // the hull's operator== covering them. The sizes must match before the loop below indexes both
    // arrays with one counter.
    if (!(p_a == p_b) || !(p_a.origin == p_b.origin) || p_a.contours.getSize() != p_b.contours.getSize()) {
        return false;
    }
    for (size_t i = 0; i < p_a.contours.getSize(); ++i) {
        const Contour2D<T>* a = p_a.contours.m_data[i];
        const Contour2D<T>* b = p_b.contours.m_data[i];
        // The two hulls hold different contour objects, so the contents are compared and not the
        // pointers. A null entry matches only another null, and neither pointer is followed unless
        // both are set.
        if ((a == nullptr) != (b == nullptr) || (a != nullptr && !(*a == *b))) {
            return false;
        }
    }
    return true;
}

template <typename T>
PolygonHull3D<T> sampleHull3D()
{
    PolygonHull3D<T> hull;
    hull.origin = ExtVector3<T>(Vector3<T>(1, -2, 0.5), 5, 0, 3);
    for (int i = 0; i < 5; ++i) {
        // Five points, from (0, 0, 0) to (4, 1, -4), so the triangle's index 4 and the quad's
        // indices 1 to 4 all name a stored point.
        hull.points.pushBack(Vector3<T>(static_cast<T>(i), T(0.25) * static_cast<T>(i), static_cast<T>(-i)));
    }
    PolyTriangle3D<T> triangle;
    triangle.indices[1] = 1;
    triangle.indices[2] = 4;
    triangle.normal = Vector3<T>(0, -1, 0.5);
    hull.triangles.pushBack(triangle);
    PolyQuad3D<T> quad;
    for (uint32_t k = 0; k < 4; ++k) {
        quad.indices[k] = k + 1;
    }
    quad.normal = Vector3<T>(1, 0, 0);
    hull.quads.pushBack(quad);
    // A second quad with nothing but its default values also has to survive the trip.
    hull.quads.pushBack(PolyQuad3D<T>());
    return hull;
}

template <typename T>
class HullEncodings : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the setup starts afresh before each body
    // and is gone after it.
    HullEncodings() : m_setup(true) {}

    vek_test::CoreSetup m_setup;
};

// Each TYPED_TEST below runs once with float and once with double elements.
typedef testing::Types<float, double> Elements;
TYPED_TEST_SUITE(HullEncodings, Elements);

}  // namespace

TYPED_TEST(HullEncodings, ContoursAndHullsRoundTrip)
{
    typedef TypeParam T;
    // No hull takes this contour over, so the test releases it itself after the last encoding.
    Contour2D<T>* contour = triangleContour<T>(1);
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        const std::vector<uint8_t> contourBytes = write(encoding, *contour);
        SCOPED_TRACE(text(contourBytes));
        // The copy starts as a default contour, so whatever equals the filled source must have
        // come from the stream.
        Contour2D<T> contourCopy;
        ASSERT_EQ(read(encoding, contourBytes, contourCopy), 1);
        EXPECT_TRUE(contourCopy == *contour);
        const PolygonHull2D<T> hull = sampleHull<T>();
        const std::vector<uint8_t> hullBytes = write(encoding, hull);
        SCOPED_TRACE(text(hullBytes));
        PolygonHull2D<T> hullCopy;
        ASSERT_EQ(read(encoding, hullBytes, hullCopy), 1);
        EXPECT_TRUE(sameHull(hullCopy, hull));
    }
    contour->release();
}

TYPED_TEST(HullEncodings, Hulls3DRoundTrip)
{
    typedef TypeParam T;
    const PolygonHull3D<T> hull = sampleHull3D<T>();
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        const std::vector<uint8_t> bytes = write(encoding, hull);
        SCOPED_TRACE(text(bytes));
        PolygonHull3D<T> copy;
        ASSERT_EQ(read(encoding, bytes, copy), 1);
        EXPECT_TRUE(copy == hull);
        EXPECT_TRUE(copy.origin == hull.origin);
        // A stored list of 2 points leaves exactly 2; the stored empty face
        // lists empty the faces (not in vbf, which reads an empty list as
        // absent).
        PolygonHull3D<T> small;
        small.points.pushBack(Vector3<T>(7, 8, 9));
        small.points.pushBack(Vector3<T>(1, 1, 1));
        // The target starts with five points, one triangle and two quads, so leftovers of the old
        // value would be seen after the read.
        PolygonHull3D<T> target = sampleHull3D<T>();
        ASSERT_EQ(read(encoding, write(encoding, small), target), 1);
        EXPECT_TRUE(vek_isSameRecordBlock(target.points, small.points));
        if (std::string(encoding) != "vbf") {
            EXPECT_TRUE(target.triangles.isEmpty() && target.quads.isEmpty());
        }
    }
}

// Stored empty lists empty the value's lists. The vbf reader reports an
// empty list as absent (it leaves the exists flag alone when the count is 0),
// so vbf keeps them instead.
TYPED_TEST(HullEncodings, StoredEmptyListsEmptyTheValue)
{
    typedef TypeParam T;
    for (const char* encoding : {"raw", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        Contour2D<T>* contour = triangleContour<T>(0);
        // The target starts with three points and three edges, and the stream holds a default
        // contour. Equality with a default contour therefore needs the old lists to be gone, not
        // merely followed by nothing new.
        ASSERT_EQ(read(encoding, write(encoding, Contour2D<T>()), *contour), 1);
        EXPECT_TRUE(*contour == Contour2D<T>());
        contour->release();
        PolygonHull2D<T> hull = sampleHull<T>();
        ASSERT_EQ(read(encoding, write(encoding, PolygonHull2D<T>()), hull), 1);
        // The hull had three contour entries, one of them null; sameHull compares the counts, so
        // all three must have gone.
        EXPECT_TRUE(sameHull(hull, PolygonHull2D<T>()));
    }
}

// Negative zeros and NaN payloads survive the binary encodings bit for bit.
TYPED_TEST(HullEncodings, BinaryEncodingsKeepEveryBit)
{
    typedef TypeParam T;
    PolygonHull2D<T> hull = sampleHull<T>();
    // Plain floating point comparison would be no use for this check: it calls -0.0 equal to 0.0
    // and a NaN unequal to itself. The hull's operator== must see the same NaN as equal for the
    // test to pass.
    hull.points.getData()[0] = Vector2<T>(-0.0, std::numeric_limits<T>::quiet_NaN());
    // Entry 0 is one of the two real contours of sampleHull; entry 1 is null and could not be
    // followed here.
    hull.contours.getData()[0]->points.getData()[0].normal = Vector2<T>(-0.0, std::numeric_limits<T>::infinity());
    for (const char* encoding : {"raw", "vbf"}) {
        SCOPED_TRACE(encoding);
        PolygonHull2D<T> copy;
        ASSERT_EQ(read(encoding, write(encoding, hull), copy), 1);
        EXPECT_TRUE(sameHull(copy, hull));
    }
}

// The contour's scalars are attributes of its element, before its lists;
// the hull writes nothing of its own as attributes.
TYPED_TEST(HullEncodings, XmlWritesTheScalarsFirst)
{
    typedef TypeParam T;
    const std::string suffix = std::is_same_v<T, float> ? "{float}" : "{double}";
    PolygonHull2D<T> hull = sampleHull<T>();
    const std::string written = text(write("xml", hull));
    SCOPED_TRACE(written);
    const size_t element = written.find("<value>");
    // A tag that is not found gives npos, the largest size_t. A missing origin or points therefore
    // fails the next comparison, and a missing contours makes the search for the contour start at
    // npos and fail its assertion.
    const size_t origin = written.find("<origin");
    const size_t points = written.find("<points");
    const size_t contours = written.find("<contours");
    ASSERT_NE(element, std::string::npos);
    EXPECT_LT(element, origin);
    EXPECT_LT(origin, points);
    EXPECT_LT(points, contours);
    const size_t contour = written.find("\"Contour2D" + suffix + "\"", contours);
    ASSERT_NE(contour, std::string::npos);
    // One search string holds all four attributes, so it fixes their order and spacing as well as
    // their values. The first contour is the outline, hence FALSE for both flags.
    const size_t area = written.find("area=\"12.5\" clockwise=\"FALSE\" hole=\"FALSE\" containerIndex=\"3\"", contour);
    // The hull has a points list too; starting at the contour finds the contour's own one.
    const size_t contourPoints = written.find("<points", contour);
    ASSERT_NE(area, std::string::npos);
    EXPECT_LT(area, contourPoints);
    // Index 2 belongs to the last of the three points, which shows that the list was written to
    // its end.
    EXPECT_NE(written.find("index=\"2\"", contourPoints), std::string::npos);
}

// A stream without a list keeps what the value holds; a list that is there
// replaces it, the hull's old contours released.
TYPED_TEST(HullEncodings, PresentListsReplaceAbsentOnesKeep)
{
    typedef TypeParam T;
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        PolygonHull2D<T> hull = sampleHull<T>();
        Contour2D<T>* held = hull.contours.getData()[0];
        // The extra reference keeps the old contour alive after the hull lets go of it, so its
        // count can still be looked at below.
        held->addRef();
        PolygonHull2D<T> small;
        small.points.pushBack(Vector2<T>(7, 7));
        small.contours.pushBack(triangleContour<T>(0));
        std::string written = text(write(encoding, small));
        // Take the triangles out of the stored text.
        const std::string open = std::string(encoding) == "xml" ? "<triangles" : "\"triangles\"";
        const size_t from = written.find(open);
        ASSERT_NE(from, std::string::npos);
        // The small hull has no triangles, so its list is written empty: in XML one element closed
        // by "/>", in JSON brackets followed by a comma. The + 2 takes those two closing
        // characters along, so what is left is still well formed.
        const size_t to = std::string(encoding) == "xml" ? written.find("/>", from) + 2 : written.find("],", from) + 2;
        written.erase(from, to - from);
        SCOPED_TRACE(written);
        ASSERT_EQ(read(encoding, std::vector<uint8_t>(written.begin(), written.end()), hull), 1);
        ASSERT_EQ(hull.points.getSize(), 1u);
        // The two old triangles stay because their list was cut out of the text. The quads, whose
        // empty list is still stored, go, and the points shrink from four to one.
        EXPECT_EQ(hull.triangles.getSize(), 2u);
        EXPECT_TRUE(hull.quads.isEmpty());
        ASSERT_EQ(hull.contours.getSize(), 1u);
        EXPECT_TRUE(*hull.contours.getData()[0] == *small.contours.getData()[0]);
        // The count leaves out one holder: 0 means that only the test's own reference is left, so
        // the hull has given up its own. The release after it is the last one.
        EXPECT_EQ(held->getReferenceCount(), 0u);
        held->release();
    }
}

// Contour items of another type name still become contours of T; an item
// whose reading fails is released and ends the list.
TYPED_TEST(HullEncodings, ContourItemsAlwaysBecomeContoursOfTheOwnType)
{
    typedef TypeParam T;
    // The element type that T is not, so the stored contours carry the other type's name.
    typedef std::conditional_t<std::is_same_v<T, float>, double, float> Other;
    PolygonHull2D<Other> other;
    other.contours.pushBack(triangleContour<Other>(1));
    for (const char* encoding : {"vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        PolygonHull2D<T> hull;
        // A hull of the one element type is written and then read into a hull of the other. The
        // three edges and the hole flag checked below show that the contents came across, not just
        // an empty contour.
        ASSERT_EQ(read(encoding, write(encoding, other), hull), 1);
        ASSERT_EQ(hull.contours.getSize(), 1u);
        ASSERT_NE(hull.contours.getData()[0], nullptr);
        EXPECT_EQ(hull.contours.getData()[0]->edges.getSize(), 3u);
        EXPECT_EQ(hull.contours.getData()[0]->hole, 1);
    }
}

// Stored hulls cut at every length or with bytes changed read safely; what
// loads writes and reads again.
template <typename X>
void expectDamagedDataReadsSafely(const X& p_value, uint32_t p_seed)
{
    // A fixed seed repeats the same damage on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(p_seed);
    for (const char* encoding : {"raw", "vbf"}) {
        SCOPED_TRACE(encoding);
        const std::vector<uint8_t> bytes = write(encoding, p_value);
        std::vector<std::vector<uint8_t>> damaged;
        // Cuts at 0, 3, 6 and so on, below the full length; 0 is the empty stream.
        for (size_t length = 0; length < bytes.size(); length += 3) {
            damaged.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        }
        // Both bounds are inclusive, hence the - 1, and the stream must not be empty or the
        // subtraction would wrap around.
        std::uniform_int_distribution<size_t> position(0, bytes.size() - 1);
        std::uniform_int_distribution<int> value(0, 255);
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> changed = bytes;
            // The new byte may happen to equal the old one. The data is then undamaged, and the
            // checks below hold for it just as well.
            changed[position(random)] = static_cast<uint8_t>(value(random));
            damaged.push_back(changed);
        }
        for (const std::vector<uint8_t>& data : damaged) {
            Owned<IDeserializer> deserializer(vek_test::makeDeserializer(encoding));
            bool_t exists = 0;
            // The order matters: the member can only be opened after begin has taken the data.
            // Data refused at either step, or without the member, has nothing to load and counts
            // as handled.
            if (!deserializer->begin(data.data(), data.size()) ||
                !deserializer->beginReadSingleVariable(vek_test::valueMemberName(), exists) || !exists) {
                continue;
            }
            // A new value for each input, so a load that stopped halfway leaves nothing behind for
            // the next one.
            X loaded;
            // A failed read is a good outcome here; only a value reported as loaded has to pass
            // the round trip.
            if (loaded.readSerialized(deserializer.get())) {
                X again;
                const std::vector<uint8_t> written = write(encoding, loaded);
                ASSERT_EQ(read(encoding, written, again), 1);
                // The two written streams are compared and not the values, since a changed byte
                // may have made a NaN. The damaged input itself is no measure, as the reader may
                // accept bytes that the writer would not produce.
                EXPECT_EQ(write(encoding, again), written);
            }
        }
    }
}

TYPED_TEST(HullEncodings, DamagedDataReadsSafely)
{
    typedef TypeParam T;
    expectDamagedDataReadsSafely(sampleHull<T>(), 17);
    expectDamagedDataReadsSafely(sampleHull3D<T>(), 19);
}

}  // namespace test_hull_encodings
