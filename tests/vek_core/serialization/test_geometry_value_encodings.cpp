// Sizes, rectangles, boxes and the anchored values through every encoding,
// written as a member of their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_box_size.h"
#include "vek_common/geometry/vek_ext_box.h"
#include "vek_common/geometry/vek_ext_dimension.h"
#include "vek_common/geometry/vek_ext_position.h"
#include "vek_common/geometry/vek_ext_rect.h"
#include "vek_common/geometry/vek_ext_vector2.h"
#include "vek_common/geometry/vek_ext_vector3.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_test_encodings.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_geometry_value_encodings {

namespace {

using namespace vek;

// Writes p_source as the member "value" (with the header pass where the
// encoding has one) and reads it back into a default value.
template <typename T>
void expectRoundTrip(const T& p_source)
{
    // The header, the writing and the reading all use this one name, so the value is looked up
    // under the name it was stored with.
    static const String s_field("value");
    // No T exists yet at this point; the null pointer only carries the type T, which picks the
    // name.
    const String& typeName = vek_getVariableTypeName(static_cast<const T*>(nullptr));
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(std::string(encoding) + " " + std::string(typeName.getData(), typeName.getLength()));
        ISerializer* serializer = vek_test::makeSerializer(encoding);
        IDeserializer* deserializer = vek_test::makeDeserializer(encoding);
        // A failing ASSERT leaves this function alone: the remaining encodings of this value are
        // skipped, while the calling test goes on with its next value.
        ASSERT_EQ(serializer->begin(), 1);
        // Both passes take this flag by reference. It starts at 0 and is not reset between them,
        // so what the header pass leaves in it is what the data pass receives.
        bool_t flag = 0;
        // The header has to be complete before any data is written: first the structure of T, then
        // the member "value" that refers to it by type name, then the end of the header. Encodings
        // that need no header go straight to the data.
        if (serializer->isHeaderPassRequired()) {
            ASSERT_EQ(serializer->beginWriteHeader(), 1);
            // The fields are described only when the serializer asks for the structure by
            // returning nonzero, and the matching end call belongs inside the same branch. The 1
            // passed to writeSerialized selects the header pass, so no values are written here.
            if (serializer->beginWriteHeaderStructure(typeName)) {
                EXPECT_EQ(p_source.writeSerialized(serializer, 1, flag), 1);
                serializer->endWriteHeaderStructure();
            }
            EXPECT_EQ(serializer->writeHeaderSingleVariable(s_field, VEK_RAW_TYPE_STRUCTURE, 0, typeName), 1);
            serializer->endWriteHeader();
        }
        EXPECT_EQ(serializer->beginWriteSingleVariable(s_field, 0), 1);
        // The same method as in the header, now with 0 for the header pass, writes the actual
        // values between the begin and end of the member.
        EXPECT_EQ(p_source.writeSerialized(serializer, 0, flag), 1);
        serializer->endWriteSingleVariable();
        // The bytes are copied while the serializer still holds them, before end() and release(),
        // so the reading below does not depend on the serializer's buffer.
        std::vector<uint8_t> bytes(serializer->getData(), serializer->getData() + serializer->getDataSize());
        EXPECT_EQ(serializer->end(), 1);

        T read;
        bool_t exists = 0;
        EXPECT_EQ(deserializer->begin(bytes.data(), bytes.size()), 1);
        // The return value and exists answer different questions: whether the step succeeded, and
        // whether the member is in the stream. Both must be 1.
        EXPECT_EQ(deserializer->beginReadSingleVariable(s_field, exists), 1);
        EXPECT_EQ(exists, 1);
        EXPECT_EQ(read.readSerialized(deserializer), 1);
        deserializer->endReadSingleVariable();
        EXPECT_EQ(deserializer->end(), 1);
        // The operator== of T decides, so a field that it leaves out would not be covered. On a
        // mismatch the stored bytes are printed, which is readable for xml and json but mostly not
        // for raw and vbf.
        EXPECT_TRUE(read == p_source) << std::string(bytes.begin(), bytes.end());
        serializer->release();
        deserializer->release();
    }
}

// GoogleTest builds a new fixture for each test, so m_setup is constructed before the test body
// runs and destroyed after it.
class GeometryValueEncodingsTest : public testing::Test {
protected:
    GeometryValueEncodingsTest() : m_setup(true) {}

    vek_test::CoreSetup m_setup;
};

// The integer kinds carry the limits of their type, which a narrower or unsigned path on the way
// would change. The fractional values mix numbers that binary holds exactly, such as 0.25 and -2,
// with ones it can only round, such as 0.1, which a text encoding gives back only if it writes
// enough digits.
TEST_F(GeometryValueEncodingsTest, EveryKindRoundTrips)
{
    expectRoundTrip(RectSize<int32_t>(INT32_MIN, INT32_MAX));
    expectRoundTrip(RectSize<int64_t>(INT64_MIN, INT64_MAX));
    expectRoundTrip(RectSize<float>(0.1f, -2));
    expectRoundTrip(RectSize<double>(0.1, -1e10));
    // The four components differ from one another, so two exchanged between writing and reading
    // would fail the comparison.
    expectRoundTrip(Rect<int32_t>(-1, INT32_MIN, INT32_MAX, 4));
    expectRoundTrip(Rect<int64_t>(INT64_MIN, -2, 3, INT64_MAX));
    expectRoundTrip(Rect<float>(0.5f, -1, 2, 0.1f));
    expectRoundTrip(Rect<double>(0.1, 0.2, -0.3, 0.4));
    expectRoundTrip(BoxSize<float>(1, 0.25f, -3));
    expectRoundTrip(BoxSize<double>(0.1, 0.2, 0.3));
    expectRoundTrip(Box<float>(-1, 2, 0.1f, 4, 5, 6));
    expectRoundTrip(Box<double>(0.1, -0.2, 0.3, 0.4, 0.5, -0.6));
}

// Anchors travel by name in the text encodings; 250 has no name in any table
// and goes as its number.
TEST_F(GeometryValueEncodingsTest, EveryAnchoredKindRoundTrips)
{
    // The second argument is the anchor. Each of the position and dimension kinds is tried with a
    // named anchor or with 250, so both the name path and the number path are taken.
    expectRoundTrip(ExtPositionX<float>(-0.5f, 13));
    expectRoundTrip(ExtPositionX<double>(0.1, 250));
    expectRoundTrip(ExtPositionY<float>(0.1f, 143));
    expectRoundTrip(ExtPositionY<double>(-1e10, 15));
    expectRoundTrip(ExtPositionZ<float>(3, 128));
    expectRoundTrip(ExtPositionZ<double>(0.3, 250));
    expectRoundTrip(ExtDimensionWidth<float>(0.25f, 22));
    expectRoundTrip(ExtDimensionWidth<double>(-0.1, 250));
    expectRoundTrip(ExtDimensionHeight<float>(-2, 129));
    expectRoundTrip(ExtDimensionHeight<double>(0.2, 1));
    expectRoundTrip(ExtDimensionDepth<float>(0.1f, 2));
    expectRoundTrip(ExtDimensionDepth<double>(0.4, 250));
    // The vector is followed by one anchor per axis. The unnamed 250 stands last here, first in
    // the float pair below and last again in the float triple, so the number path is not tied to
    // one axis.
    expectRoundTrip(ExtVector2<int32_t>(Vector2<int32_t>(INT32_MIN, INT32_MAX), 1, 250));
    expectRoundTrip(ExtVector2<int64_t>(Vector2<int64_t>(INT64_MIN, INT64_MAX), 3, 4));
    expectRoundTrip(ExtVector2<float>(Vector2<float>(0.1f, -2), 250, 6));
    expectRoundTrip(ExtVector3<float>(Vector3<float>(1, -0.5f, 0.1f), 7, 8, 250));
    expectRoundTrip(ExtVector2<double>(Vector2<double>(0.1, -0.2), 13, 143));
    expectRoundTrip(ExtVector3<double>(Vector3<double>(0.1, 0.2, -0.3), 128, 0, 15));
    // An anchored rectangle nests further values: the rectangle, four anchors, four more numbers
    // and an anchored vector with anchors of its own. The integer limits appear both in the
    // rectangle and among the four numbers.
    expectRoundTrip(ExtRect<int32_t>(Rect<int32_t>(-1, INT32_MIN, INT32_MAX, 4), 1, 2, 3, 250, INT32_MIN, 5, 6,
                                     INT32_MAX, ExtVector2<int32_t>(Vector2<int32_t>(-7, 8), 2, 1)));
    expectRoundTrip(ExtRect<int64_t>(Rect<int64_t>(INT64_MIN, -2, 3, INT64_MAX), 13, 14, 21, 22, 1, 2, INT64_MIN,
                                     INT64_MAX, ExtVector2<int64_t>(Vector2<int64_t>(9, -9), 4, 3)));
    expectRoundTrip(ExtRect<float>(Rect<float>(0.5f, -1, 2, 0.1f), 128, 143, 130, 135, 0.25f, 100, -1, 0.1f,
                                   ExtVector2<float>(Vector2<float>(0.5f, 0.5f), 250, 2)));
    expectRoundTrip(ExtRect<double>(Rect<double>(0.1, 0.2, -0.3, 0.4), 2, 3, 4, 5, 0.1, 0.2, 0.3, 0.4,
                                    ExtVector2<double>(Vector2<double>(-0.1, 0.2), 1, 13)));
    // The box follows the same pattern with six anchors, six numbers and a nested three-axis
    // vector. One of its six anchors is the unnamed 250.
    expectRoundTrip(ExtBox<float>(Box<float>(-1, 2, 0.1f, 4, 5, 6), 1, 2, 3, 4, 5, 250, 0.5f, 1, -2, 3, 0.1f, 65536,
                                  ExtVector3<float>(Vector3<float>(1, 2, 3), 4, 5, 6)));
    // The six numbers run from 0.1 to 0.6 without repeats, so a pair exchanged on the way shows
    // up, and none of them is exact in binary.
    expectRoundTrip(ExtBox<double>(Box<double>(0.1, -0.2, 0.3, 0.4, 0.5, -0.6), 13, 13, 13, 22, 22, 22, 0.1, 0.2,
                                   0.3, 0.4, 0.5, 0.6, ExtVector3<double>(Vector3<double>(-0.1, -0.2, -0.3), 128, 129,
                                                                          250)));
}

}  // namespace

}  // namespace test_geometry_value_encodings
