// The UV mapping: defaults, release (flags only), member paths, partial
// reads and the two write passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/graphics_values/vek_uv_mapping2d.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_reference.h"

#include "vek_common/vek_test_value_serializer.h"

namespace test_uv_mapping2d {

using namespace vek;
using vek_test::RecordingValueSerializer;
using vek_test::ReplayDeserializer;

// Differs from the identity that a fresh mapping holds, so a transform that was reset or not
// copied is noticed.
const Matrix3x3<float> kScale(2, 0, 0, 0, 2, 0, 0, 0, 1);
const Matrix3x3<float> kIdentity(1, 0, 0, 0, 1, 0, 0, 0, 1);

// Every field gets a value other than its default: origin 3 and 4, anchors 2 and 1, all flags 1. A
// field that is skipped or reset by mistake therefore shows in the checks.
UVMapping2D sample() { return UVMapping2D(kScale, ExtVector2<float>(Vector2<float>(3, 4), 2, 1), 1, 1, 1); }

TEST(UVMapping2D, DefaultsReleaseAndCopies)
{
    const UVMapping2D fresh;
    EXPECT_TRUE(fresh.transform == kIdentity);
    EXPECT_TRUE(fresh.origin == ExtVector2<float>());
    // Joined with OR, the result is 0 only if all three flags are 0.
    EXPECT_EQ(0, fresh.absoluteCoords | fresh.hDisplayScaling | fresh.vDisplayScaling);

    UVMapping2D record = sample();
    EXPECT_TRUE(record.transform == kScale);
    EXPECT_EQ(3.0f, record.origin.x);
    EXPECT_EQ(2, record.origin.xAnchor);
    UVMapping2D& self = record;
    record = self;
    // Joined with AND, the result is 1 only if all three flags survived the self-assignment; a
    // single cleared flag gives 0.
    EXPECT_EQ(1, record.absoluteCoords & record.hDisplayScaling & record.vDisplayScaling);

    // Only the flags go back.
    record.release_This();
    // The scale and the origin outlive the release, so a released mapping is not equal to a fresh
    // one. Code that needs the defaults back has to assign a fresh mapping.
    EXPECT_TRUE(record.transform == kScale);
    EXPECT_TRUE(record.origin == ExtVector2<float>(Vector2<float>(3, 4), 2, 1));
    EXPECT_EQ(0, record.absoluteCoords | record.hDisplayScaling | record.vDisplayScaling);

    UVMapping2D assigned;
    assigned = sample();
    EXPECT_TRUE(assigned.transform == kScale);
    EXPECT_TRUE(assigned.origin == sample().origin);
    EXPECT_EQ(1, assigned.hDisplayScaling);
    EXPECT_EQ("UVMapping2D", std::string(UVMapping2D::getTypeName().getData()));
    // Both ways to ask for the type name return the same string object, not just equal text.
    EXPECT_EQ(&UVMapping2D::getTypeName(), &vek_getVariableTypeName(static_cast<const UVMapping2D*>(nullptr)));
}

TEST(UVMapping2D, MemberPaths)
{
    UVMapping2D record = sample();
    struct Case {
        const char* m_path;
        // Null marks a path that must not resolve; the type in such a row is not compared.
        const void* m_field;
        VariableTypeEnum m_type;
    };
    // Paths can name a whole field or go on into the origin. The flags are reported as UINT8 and
    // have no members, so a suffix on them fails, as do a wrong case, an unknown member and the
    // empty path.
    const Case cases[] = {
        {"transform", &record.transform, VEK_VARIABLE_MATRIX3x3_FLOAT},
        {"origin", &record.origin, VEK_VARIABLE_EXT_VECTOR2_FLOAT},
        {"origin.xAnchor", &record.origin.xAnchor, VEK_VARIABLE_UINT8},
        {"origin.x", &record.origin.x, VEK_VARIABLE_FLOAT},
        {"absoluteCoords", &record.absoluteCoords, VEK_VARIABLE_UINT8},
        {"hDisplayScaling", &record.hDisplayScaling, VEK_VARIABLE_UINT8},
        {"vDisplayScaling", &record.vDisplayScaling, VEK_VARIABLE_UINT8},
        {"hDisplayScaling.x", nullptr, VEK_VARIABLE_NONE},
        {"uvMapping", nullptr, VEK_VARIABLE_NONE},
        {"Transform", nullptr, VEK_VARIABLE_NONE},
        {"origin.z", nullptr, VEK_VARIABLE_NONE},
        {"", nullptr, VEK_VARIABLE_NONE},
    };
    for (const Case& item : cases) {
        VariableReference* reference = record.getVariableReferenceByPath(String(item.m_path));
        if (item.m_field == nullptr) {
            EXPECT_EQ(nullptr, reference) << item.m_path;
            // Nothing was allocated for these paths, so there is nothing to compare or delete.
            continue;
        }
        ASSERT_NE(nullptr, reference) << item.m_path;
        EXPECT_EQ(item.m_type, reference->getType()) << item.m_path;
        // Compares addresses, which proves that the reference reaches into this record, also for
        // members nested in the origin.
        EXPECT_EQ(item.m_field, reference->getValuePointer()) << item.m_path;
        // The caller owns each reference it gets.
        delete reference;
    }
}

TEST(UVMapping2D, Reading)
{
    // Only the two flags in the stream change.
    UVMapping2D record = sample();
    // Cleared beforehand because its key is absent below. It has to stay 0, while the other two
    // flags go from 1 to 0 through the stream.
    record.hDisplayScaling = 0;
    ReplayDeserializer partial(vek_test::ValueMap{{"absoluteCoords", "0"}, {"vDisplayScaling", "0"}});
    EXPECT_EQ(1, record.readSerialized(&partial));
    EXPECT_TRUE(record.transform == kScale);
    EXPECT_TRUE(record.origin == sample().origin);
    EXPECT_EQ(0, record.absoluteCoords);
    EXPECT_EQ(0, record.hDisplayScaling);
    EXPECT_EQ(0, record.vDisplayScaling);

    // A failing read keeps what came before it and what follows.
    UVMapping2D other = sample();
    ReplayDeserializer failing(vek_test::ValueMap{
        {"origin.x", "8"}, {"absoluteCoords", "0"}, {"hDisplayScaling", "0"}, {"vDisplayScaling", "0"}});
    // The fields are read in order, and this key comes after the origin and absoluteCoords but
    // before vDisplayScaling.
    failing.m_failOn = "hDisplayScaling";
    EXPECT_EQ(0, other.readSerialized(&failing));
    // There is no rollback: the 8 read before the failure stays in the record even though the call
    // returns 0.
    EXPECT_EQ(8.0f, other.origin.x);
    EXPECT_EQ(0, other.absoluteCoords);
    EXPECT_EQ(1, other.hDisplayScaling);
    // The stream holds 0 for this flag, but reading stopped one field earlier, so the 1 from the
    // sample remains.
    EXPECT_EQ(1, other.vDisplayScaling);
}

TEST(UVMapping2D, WritePasses)
{
    const UVMapping2D record = sample();
    RecordingValueSerializer header(true);
    // Makes the serializer decline the structure declarations. Each begin call is then followed
    // directly by the variable's own line, with no member lines and no end call.
    header.m_declareStructures = 0;
    bool_t flag = 0;
    EXPECT_EQ(1, record.writeSerialized(&header, 1, flag));
    EXPECT_EQ((std::vector<std::string>{
                  "beginWriteHeaderStructure Matrix3x3{float}",
                  "writeHeaderSingleVariable transform 254 0 Matrix3x3{float}",
                  "beginWriteHeaderStructure ExtVector2{float}",
                  "writeHeaderSingleVariable origin 254 0 ExtVector2{float}",
                  "writeHeaderSingleBooleanVariable absoluteCoords",
                  "writeHeaderSingleBooleanVariable hDisplayScaling",
                  "writeHeaderSingleBooleanVariable vDisplayScaling",
              }),
              header.m_calls);

    RecordingValueSerializer granted(true);
    EXPECT_EQ(1, record.writeSerialized(&granted, 1, flag));
    // With declarations granted, the members follow the begin call at index 0. The matrix lists
    // its nine floats as one block at index 1.
    EXPECT_EQ("writeHeaderMultipleFloatVariables v 9", granted.m_calls.at(1));
    // Indexes 2 and 3 close the matrix structure and declare transform, 4 opens the origin's
    // structure, and so its first member comes at 5.
    EXPECT_EQ("writeHeaderSingleFloatVariable x", granted.m_calls.at(5));

    RecordingValueSerializer text(false);
    EXPECT_EQ(1, record.writeSerialized(&text, 0, flag));
    // The origin's members are written as attributes and the flags as elements of their own. The
    // anchors appear as names: the stored 2 becomes CENTER and the 1 becomes BOTTOM.
    EXPECT_EQ((std::vector<std::string>{
                  "beginWriteSingleVariable transform",
                  "writeMultipleFloatVariables transform.v 9/3",
                  "endWriteSingleVariable",
                  "beginWriteSingleVariable origin",
                  "writeSingleFloatVariable origin.x=3 attr",
                  "writeSingleFloatVariable origin.y=4 attr",
                  "writeSingleUInt8Variable origin.xAnchor=CENTER attr",
                  "writeSingleUInt8Variable origin.yAnchor=BOTTOM attr",
                  "endWriteSingleVariable",
                  "writeSingleBooleanVariable absoluteCoords=1",
                  "writeSingleBooleanVariable hDisplayScaling=1",
                  "writeSingleBooleanVariable vDisplayScaling=1",
              }),
              text.m_calls);
}

}  // namespace test_uv_mapping2d
