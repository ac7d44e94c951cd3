// The transform and orientation values through the raw, vbf, XML and JSON
// encodings, declared with their header where the encoding has one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/geometry/vek_orientation3d.h"
#include "vek_common/geometry/vek_shape_transform3d.h"
#include "vek_common/geometry/vek_transform2d.h"
#include "vek_common/geometry/vek_transform3d.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_core/serialization/vek_test_encodings.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_transform_encodings {

using namespace vek;
using vek_test::Owned;

namespace {

// Writes p_value as the member "value" of a stream and reads it into
// p_read; p_written receives the stream.
template <typename X>
void roundTrip(const std::string& p_encoding, const X& p_value, X& p_read, std::string& p_written)
{
    static const String s_field("value");
    Owned<ISerializer> serializer(vek_test::makeSerializer(p_encoding));
    Owned<IDeserializer> deserializer(vek_test::makeDeserializer(p_encoding));
    ASSERT_EQ(serializer->begin(), 1);
    bool_t flag = 0;
    if (serializer->isHeaderPassRequired()) {
        ASSERT_EQ(serializer->beginWriteHeader(), 1);
        if (serializer->beginWriteHeaderStructure(p_value.getTypeName())) {
            EXPECT_EQ(p_value.writeSerialized(serializer.get(), 1, flag), 1);
            serializer->endWriteHeaderStructure();
        }
        ASSERT_EQ(serializer->writeHeaderSingleVariable(s_field, VEK_RAW_TYPE_STRUCTURE, 0, p_value.getTypeName()), 1);
        serializer->endWriteHeader();
    }
    ASSERT_EQ(serializer->beginWriteSingleVariable(s_field, 0), 1);
    ASSERT_EQ(p_value.writeSerialized(serializer.get(), 0, flag), 1);
    serializer->endWriteSingleVariable();
    // A buffer of the exact size, so that a read past its end is caught.
    std::vector<uint8_t> bytes(serializer->getData(), serializer->getData() + serializer->getDataSize());
    ASSERT_EQ(serializer->end(), 1);
    p_written.assign(bytes.begin(), bytes.end());

    bool_t exists = 0;
    ASSERT_EQ(deserializer->begin(bytes.data(), bytes.size()), 1);
    ASSERT_EQ(deserializer->beginReadSingleVariable(s_field, exists), 1);
    ASSERT_EQ(exists, 1);
    EXPECT_EQ(p_read.readSerialized(deserializer.get()), 1);
    deserializer->endReadSingleVariable();
    EXPECT_EQ(deserializer->end(), 1);
}

// Values that the text encodings write exactly.
template <typename T>
struct Samples {
    Samples()
    {
        t2.baseMatrix.v[6] = T(-1.5);
        t2.position = Vector2<T>(2, 3);
        t2.rotation = T(12.25);
        t2.scale = Vector2<T>(-1, 0.5);
        t2.skew = Vector2<T>(0.125, 4);
        t3.baseMatrix.v[13] = 8;
        t3.position = Vector3<T>(1, 2, 3);
        t3.rotation = Vector3<T>(10, 20, 30);
        t3.scale = Vector3<T>(0, -2, 0.5);
        t3.skew = Vector3<T>(0.25, 0, 0);
        shape = ShapeTransform3D<T>(Vector3<T>(1, 2, 3), Vector3<T>(-1, 0, 1), Vector3<T>(0, 0, 90),
                                    Vector3<T>(45, 0, 0), Vector3<T>(2, 2, 2), Vector3<T>(1, 0.5, 1),
                                    Vector3<T>(0.25, 0, 0), Vector3<T>(0, 0, -0.75));
        orientation = Orientation3D<T>(Vector3<T>(1, 0, 0), Vector3<T>(0, 0, 1));
    }
    Transform2D<T> t2;
    Transform3D<T> t3;
    ShapeTransform3D<T> shape;
    Orientation3D<T> orientation;
};

template <typename X>
void expectRoundTrip(const X& p_value)
{
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(std::string(encoding) + " " + std::string(p_value.getTypeName().getData()));
        X read;
        // Start from something else, so that every field must be read.
        read.release_This();
        std::string written;
        roundTrip(encoding, p_value, read, written);
        SCOPED_TRACE(written);
        EXPECT_TRUE(read == p_value);
    }
}

}  // namespace

template <typename T>
class TransformEncodings : public testing::Test {
protected:
    TransformEncodings() : m_setup(true) {}

    vek_test::CoreSetup m_setup;
};

typedef testing::Types<float, double> TransformEncodingElements;
TYPED_TEST_SUITE(TransformEncodings, TransformEncodingElements);

TYPED_TEST(TransformEncodings, EveryTypeRoundTrips)
{
    const Samples<TypeParam> samples;
    expectRoundTrip(samples.t2);
    expectRoundTrip(samples.t3);
    expectRoundTrip(samples.shape);
    expectRoundTrip(samples.orientation);
}

// In XML every field is a child element; the vector components are
// attributes of theirs.
TYPED_TEST(TransformEncodings, XmlNestsEveryField)
{
    const Samples<TypeParam> samples;
    Transform2D<TypeParam> read;
    std::string written;
    roundTrip("xml", samples.t2, read, written);
    SCOPED_TRACE(written);
    const size_t matrix = written.find("<baseMatrix");
    const size_t position = written.find("<position x=\"2");
    const size_t rotation = written.find("<rotation> 12.25 </rotation>");
    const size_t scale = written.find("<scale x=\"-1");
    const size_t skew = written.find("<skew x=\"0.125");
    ASSERT_NE(matrix, std::string::npos);
    ASSERT_NE(position, std::string::npos);
    ASSERT_NE(rotation, std::string::npos);
    ASSERT_NE(scale, std::string::npos);
    ASSERT_NE(skew, std::string::npos);
    EXPECT_LT(matrix, position);
    EXPECT_LT(position, rotation);
    EXPECT_LT(rotation, scale);
    EXPECT_LT(scale, skew);
}

}  // namespace test_transform_encodings
