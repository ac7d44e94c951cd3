// Colours: component-wise arithmetic, the gradient stop with its nested
// colour, member paths and serialization.
#include "vek_common/graphics/vek_color.h"

#include "vek_common/vek_test_value_serializer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test_math_color {

namespace {

typedef vek::ColorRGBA<float> RGBAf;

}  // namespace

TEST(Color, ComponentWiseArithmetic)
{
    RGBAf c(1, 1, 1, 1);
    // Compound division by a zero scalar leaves the colour as it was, unlike the binary operator
    // checked further down, which yields infinity.
    c /= 0.0f;
    EXPECT_TRUE(c == RGBAf(1, 1, 1, 1));
    // The zero rule applies per component: r has divisor 0 and stays 1, while g and b become 1/2
    // and 1/4.
    c /= RGBAf(0, 2, 4, 1);
    EXPECT_TRUE(c == RGBAf(1, 0.5f, 0.25f, 1));
    RGBAf negated = -RGBAf(0.5f, 0, 1, 1);
    EXPECT_TRUE(negated == RGBAf(-0.5f, 0, -1, -1));
    // The comparison above cannot tell -0 from 0, so the sign bit is read to show that g was
    // really negated.
    EXPECT_TRUE(std::signbit(negated.g));
    // Alpha takes part in scalar arithmetic like the other components, and nothing is clamped to
    // 1: it becomes 2 here and 0.5 in the subtraction below.
    EXPECT_TRUE(RGBAf(0.5f, 0.5f, 0.5f, 1) * 2.0f == RGBAf(1, 1, 1, 2));
    EXPECT_TRUE(RGBAf(0.5f, 0.5f, 0.5f, 1) - 0.5f == RGBAf(0, 0, 0, 0.5f));
    EXPECT_TRUE(std::isinf((RGBAf(1, 1, 1, 1) / 0.0f).a));
    EXPECT_FALSE(RGBAf(NAN, 0, 0, 0) == RGBAf(NAN, 0, 0, 0));
    EXPECT_TRUE(RGBAf() == RGBAf(0, 0, 0, 0));

    vek::ColorRGB<double> rgb(0.2, 0.4, 0.6);
    rgb *= vek::ColorRGB<double>(2, 2, 0.5);
    // Exact equality holds because the factors are powers of two, which scale a double without
    // rounding.
    EXPECT_TRUE(rgb == vek::ColorRGB<double>(0.4, 0.8, 0.3));
    vek::ColorRGB<double> target;
    // The target is the first argument, and the returned reference is the target itself, not a
    // copy.
    EXPECT_EQ(&vek::ColorRGB<double>::assignValues(target, rgb), &target);
    EXPECT_TRUE(target == rgb);
}

TEST(Color, MemberAccessByPath)
{
    vek::ColorRGBAStop<double> stop(vek::ColorRGBA<double>(0.1, 0.2, 0.3, 0.4), 0.75);
    struct Case {
        const char* path;
        void* address;
        vek::VariableTypeEnum type;
    };
    // A trailing dot still names the whole colour, but a component or the offset accepts no
    // further path. A colour component needs its "color." prefix: "r" alone finds nothing.
    const Case cases[] = {
        {"color", &stop.color, vek::VEK_VARIABLE_COLOR_RGBA_DOUBLE},
        {"color.", &stop.color, vek::VEK_VARIABLE_COLOR_RGBA_DOUBLE},
        {"color.r", &stop.color.r, vek::VEK_VARIABLE_DOUBLE},
        {"color.a", &stop.color.a, vek::VEK_VARIABLE_DOUBLE},
        {"offset", &stop.offset, vek::VEK_VARIABLE_DOUBLE},
        {"offset.x", nullptr, vek::VEK_VARIABLE_NONE},
        {"color.x", nullptr, vek::VEK_VARIABLE_NONE},
        {"color.r.g", nullptr, vek::VEK_VARIABLE_NONE},
        {"r", nullptr, vek::VEK_VARIABLE_NONE},
    };
    for (const Case& c : cases) {
        // These starting values are also what a failed lookup must show afterwards, so a refused
        // path may not leave a type or address behind.
        vek::VariableTypeEnum type = vek::VEK_VARIABLE_NONE;
        void* address = nullptr;
        EXPECT_EQ(stop.findMemberByPath(vek::String(c.path), type, address), c.address != nullptr) << c.path;
        EXPECT_EQ(address, c.address) << c.path;
        EXPECT_EQ(type, c.type) << c.path;
    }
    vek::ColorRGBAStop<float> floatStop;
    vek::VariableTypeEnum type;
    void* address;
    ASSERT_TRUE(floatStop.findMemberByPath(vek::String("color"), type, address));
    // The reported type follows the template argument: the double stop above gives the double
    // colour type, this one the float type.
    EXPECT_EQ(type, vek::VEK_VARIABLE_COLOR_RGBA_FLOAT);
    EXPECT_TRUE(floatStop.color == RGBAf(0, 0, 0, 0));
    EXPECT_EQ(floatStop.offset, 0.0f);
    vek::ColorRGB<float> rgb;
    // A colour without alpha has no member "a", so the lookup fails.
    EXPECT_FALSE(rgb.findMemberByPath(vek::String("a"), type, address));
}

TEST(Color, StopSerializesItsColourAsANestedStructure)
{
    vek::ColorRGBAStop<float> stop(RGBAf(1, 0.5f, 0.25f, 1), 0.5f);
    bool_t flag = 0;

    vek_test::RecordingValueSerializer header(true);
    ASSERT_TRUE(stop.writeSerialized(&header, 1, flag));
    // In header mode the nested structure is described in full before the "color" entry that
    // refers to it by its type name. The offset, a plain float, needs one call.
    EXPECT_EQ(header.m_calls, (std::vector<std::string>{
                                  "beginWriteHeaderStructure ColorRGBA{float}", "writeHeaderSingleFloatVariable r",
                                  "writeHeaderSingleFloatVariable g", "writeHeaderSingleFloatVariable b",
                                  "writeHeaderSingleFloatVariable a", "endWriteHeaderStructure",
                                  "writeHeaderSingleVariable color 254 0 ColorRGBA{float}",
                                  "writeHeaderSingleFloatVariable offset"}));
    vek_test::RecordingValueSerializer declared(true);
    // With this switch at 0 the stop makes three calls in place of the eight above.
    declared.m_declareStructures = 0;
    ASSERT_TRUE(stop.writeSerialized(&declared, 1, flag));
    EXPECT_EQ(declared.m_calls.size(), 3u);

    vek_test::RecordingValueSerializer binary(true);
    ASSERT_TRUE(stop.writeSerialized(&binary, 0, flag));
    // The components are written between the begin and end calls under their full path, such as
    // "color.r". Reading back further down relies on these recorded values.
    EXPECT_EQ(binary.m_calls,
              (std::vector<std::string>{"beginWriteSingleVariable color", "writeSingleFloatVariable color.r=1 attr",
                                        "writeSingleFloatVariable color.g=0.5 attr",
                                        "writeSingleFloatVariable color.b=0.25 attr",
                                        "writeSingleFloatVariable color.a=1 attr", "endWriteSingleVariable",
                                        "writeSingleFloatVariable offset=0.5 attr"}));
    EXPECT_TRUE(binary.m_unexpected.empty());

    // Text: "offset" as an attribute in the first pass, the colour child in the second.
    vek_test::RecordingValueSerializer text(false);
    ASSERT_TRUE(stop.writeSerialized_This(&text, 1, 0, flag));
    EXPECT_EQ(text.m_calls, (std::vector<std::string>{"writeSingleFloatVariable offset=0.5 attr"}));
    ASSERT_TRUE(stop.writeSerialized_This(&text, 0, 0, flag));
    // The recorder keeps the call of the first pass, so the total is 1 + 6: begin, four
    // components, end.
    EXPECT_EQ(text.m_calls.size(), 7u);
    EXPECT_EQ(text.m_calls[1], "beginWriteSingleVariable color");

    // A failing nested write still closes the structure and fails the stop.
    vek_test::RecordingValueSerializer failing(true);
    failing.m_failAt = 2;
    EXPECT_FALSE(stop.writeSerialized(&failing, 0, flag));
    // The closing call is also the last one recorded, so the offset is not written once the colour
    // has failed.
    EXPECT_EQ(failing.m_calls.back(), "endWriteSingleVariable");

    // The values recorded by the binary writer feed the reader, so this checks that writing and
    // reading agree on names and nesting.
    vek_test::ReplayDeserializer reader(binary.m_values);
    vek::ColorRGBAStop<float> copy;
    ASSERT_TRUE(copy.readSerialized(&reader));
    EXPECT_TRUE(copy.color == stop.color);
    EXPECT_EQ(copy.offset, stop.offset);

    // Only the offset is present. The reader asks for the colour once, gets none, skips its four
    // components and goes on, so the old colour stays and the read still succeeds.
    vek_test::ReplayDeserializer noColor(vek_test::ValueMap{{"offset", "0.25"}});
    vek::ColorRGBAStop<float> kept(RGBAf(0.1f, 0.2f, 0.3f, 0.4f), 0);
    ASSERT_TRUE(kept.readSerialized(&noColor));
    EXPECT_TRUE(kept.color == RGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(kept.offset, 0.25f);
    EXPECT_EQ(noColor.m_reads, (std::vector<std::string>{"begin color", "offset"}));

    vek_test::ReplayDeserializer failingColor(binary.m_values);
    // An error while reading the colour is not the same as a missing colour: it makes the whole
    // read fail.
    failingColor.m_failOn = "color";
    EXPECT_FALSE(kept.readSerialized(&failingColor));
}

}  // namespace test_math_color
