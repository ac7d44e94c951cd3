// GUI colours: construction, resolution through a theme, equality, the role
// names and their converter, member paths and serialization.
#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/gui/vek_gui_theme.h"
#include "vek_common/values/vek_variable_reference.h"

#include "vek_common/test_application_data_helpers.h"
#include "vek_common/vek_test_value_serializer.h"
#include "vek_test_stdout.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace test_gui_color {

namespace {

using namespace vek;

typedef ColorRGBA<float> RGBAf;

using vek_test::captureStdout;

}  // namespace

// A type from 1 to 67 is a role and resolves to the theme's or palette's entry; with any other
// type here, the colour resolves to its own stored components.
TEST(GuiColor, ConstructionAndResolution)
{
    const GuiTheme dark(0);
    const GuiTheme light(3);
    // The palette needs one entry per type, the unused entry 0 included, because a role indexes it
    // directly: type 67 reads palette[67].
    RGBAf palette[kGuiColorTypeCount];
    for (uint32_t i = 0; i < kGuiColorTypeCount; ++i) {
        palette[i] = RGBAf(float(i) / 100.0f, 0, 0, 1);
    }
    struct Case {
        const char* what;
        GuiColor color;
        RGBAf own;
        // Signed, so that -1 can stand in the table beside 68 as a type just outside the role
        // range.
        int32_t type;
        // For a role this is the dark theme's entry, for the other types a repeat of the own
        // colour.
        RGBAf resolvedDark;
    };
    const Case cases[] = {
        {"default", GuiColor(), RGBAf(0, 0, 0, 1), 0, RGBAf(0, 0, 0, 1)},
        {"TEXT role", GuiColor(10), RGBAf(0, 0, 0, 1), 10, RGBAf(0.96f, 0.97f, 0.985f, 1)},
        {"last role", GuiColor(67), RGBAf(0, 0, 0, 1), 67, RGBAf(0.96f, 0.97f, 0.985f, 1)},
        {"type 68", GuiColor(68), RGBAf(0, 0, 0, 1), 68, RGBAf(0, 0, 0, 1)},
        {"type -1", GuiColor(-1), RGBAf(0, 0, 0, 1), -1, RGBAf(0, 0, 0, 1)},
        {"components", GuiColor(0.1f, 0.2f, 0.3f, 0.4f), RGBAf(0.1f, 0.2f, 0.3f, 0.4f), 0,
         RGBAf(0.1f, 0.2f, 0.3f, 0.4f)},
        {"colour", GuiColor(RGBAf(1, 0.5f, 0, 0)), RGBAf(1, 0.5f, 0, 0), 0, RGBAf(1, 0.5f, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.color.getColor() == c.own);
        EXPECT_EQ(c.color.type, c.type);
        EXPECT_TRUE(c.color.resolve(dark) == c.resolvedDark);
        // Type 0 means the colour's own components. 68 and -1 must take the same path, since using
        // them as an index would leave the palette.
        const bool role = c.type >= 1 && c.type <= 67;
        // Addresses are compared, not values: resolve returns a reference into the theme, the
        // palette or the colour itself. The result is therefore valid only as long as the object
        // it came from.
        EXPECT_EQ(&c.color.resolve(light), role ? &light.getColor(c.type) : &c.color.color);
        EXPECT_EQ(&c.color.resolve(palette), role ? &palette[c.type] : &c.color.color);
    }
    // The same role gives a dark text here and gave a light one under the other theme, so the type
    // is looked up at each resolve and not fixed at construction.
    EXPECT_TRUE(GuiColor(10).resolve(light) == RGBAf(0.08f, 0.118f, 0.175f, 1));

    GuiColor assigned(12);
    assigned.color = RGBAf(1, 1, 1, 1);
    // Assigning plain components must also reset the type. If 12 stayed, resolve would go on
    // returning the theme's entry and the new colour would never show.
    EXPECT_EQ(&(assigned = RGBAf(0.25f, 0, 0, 1)), &assigned);
    EXPECT_EQ(assigned.type, 0);
    EXPECT_TRUE(assigned.color == RGBAf(0.25f, 0, 0, 1));
    assigned.type = 9;
    // Clearing drops the role 9 and sets all four components to 0. That is not the default state,
    // whose alpha is 1.
    assigned.clear();
    EXPECT_TRUE(assigned == GuiColor(0, 0, 0, 0));
}

TEST(GuiColor, EqualityComparesTypeAndColour)
{
    // Both this and GuiColor(10) resolve to the same theme entry, yet they differ: equality looks
    // at the stored components even when a role hides them.
    GuiColor roleWithColour(10);
    roleWithColour.color = RGBAf(1, 0, 0, 1);
    struct Case {
        GuiColor a;
        GuiColor b;
        bool equal;
    };
    const Case cases[] = {
        {GuiColor(10), GuiColor(10), true},
        {GuiColor(10), roleWithColour, false},
        {GuiColor(10), GuiColor(11), false},
        {GuiColor(), GuiColor(0, 0, 0, 1), true},
        {GuiColor(), GuiColor(0, 0, 0, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal);
        // Both operators are checked on each pair, so that a change to one without the other is
        // noticed.
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(GuiColor, TypeNamesAndTheirConverter)
{
    struct Case {
        uint32_t value;
        const char* name;
    };
    // 0 and the values past the end share the name "NONE", so the name alone does not tell whether
    // a value is in range.
    const Case names[] = {{0, "NONE"},   {1, "CANVAS"},      {7, "WINDOW_BORDER"},  {10, "TEXT"},
                          {52, "TAB_BACKGROUND"}, {67, "PROGRESS_TEXT"}, {68, "NONE"}, {0xFFFFFFFFu, "NONE"}};
    for (const Case& c : names) {
        EXPECT_STREQ(vek_getGuiColorTypeName(c.value), c.name) << c.value;
    }

    // Every name converts both ways.
    for (uint32_t value = 0; value < kGuiColorTypeCount; ++value) {
        String name;
        uint32_t stored = value;
        // The last argument picks the direction: 0 writes the name of the value, 1 looks the name
        // up and stores its value.
        ASSERT_EQ(vek_convertGuiColorTypeEnum(name, stored, 0), 1);
        EXPECT_STREQ(name.getData(), vek_getGuiColorTypeName(value));
        // Starts at a number that is no type, so a converter that reports success without storing
        // anything fails the comparison below, even for value 0.
        uint32_t back = 1000;
        ASSERT_EQ(vek_convertGuiColorTypeEnum(name, back, 1), 1);
        EXPECT_EQ(back, value);
    }

    // Unknown names and values leave the other side alone.
    for (const char* unknown : {"window_border", "TEXT ", "", "Text"}) {
        String name(unknown);
        // 42 lies within the type range, so it could pass for a converted value; it has to survive
        // the failed lookup unchanged.
        uint32_t value = 42;
        EXPECT_EQ(vek_convertGuiColorTypeEnum(name, value, 1), 0) << unknown;
        EXPECT_EQ(value, 42u);
    }
    for (uint32_t value : {68u, 1000u, 0xFFFFFFFFu}) {
        String name("kept");
        // The converter is stricter than vek_getGuiColorTypeName: for 68 it fails instead of
        // giving "NONE", which would convert back to 0 and lose the value.
        EXPECT_EQ(vek_convertGuiColorTypeEnum(name, value, 0), 0);
        EXPECT_STREQ(name.getData(), "kept");
    }

    // The null pointers are never meant to be read; their static type selects the overload for
    // GuiColor.
    EXPECT_EQ(vek_getVariableType(static_cast<const GuiColor*>(nullptr)), VEK_VARIABLE_GUI_COLOR);
    EXPECT_STREQ(vek_getVariableTypeName(static_cast<const GuiColor*>(nullptr)).getData(), "GuiColor");
    // Compares addresses: both functions have to return the one same String object, not two equal
    // ones.
    EXPECT_EQ(&GuiColor::getClassNameStatic(), &vek_getVariableTypeName(static_cast<const GuiColor*>(nullptr)));
}

TEST(GuiColor, ConverterUnderConcurrentFirstUse)
{
    std::vector<std::thread> threads;
    // One counter per thread: each thread writes only its own element, so the counting needs no
    // lock.
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        // The index is captured by value because the loop changes t while the threads run; the
        // counters are shared by reference and outlive the threads.
        threads.emplace_back([t, &failures]() {
            for (uint32_t value = 0; value < kGuiColorTypeCount; ++value) {
                String name(vek_getGuiColorTypeName(value));
                uint32_t back = 0;
                if (!vek_convertGuiColorTypeEnum(name, back, 1) || back != value) {
                    ++failures[t];
                }
            }
        });
    }
    // All threads must be joined before the counters are read, and before the vector of threads is
    // destroyed: destroying a joinable std::thread ends the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int count : failures) {
        EXPECT_EQ(count, 0);
    }
}

TEST(GuiColor, MemberPaths)
{
    GuiColor color(0.1f, 0.2f, 0.3f, 0.4f);
    struct Case {
        const char* path;
        // Null marks a path that must give no reference at all; otherwise the reference has to
        // point at the member inside this very object.
        void* address;
        VariableTypeEnum type;
    };
    // A component can be reached with or without the "color." prefix: "g" and "color.g" give the
    // same address. Nothing lies below "type", and an empty path does not mean the whole colour.
    const Case cases[] = {
        {"color", &color.color, VEK_VARIABLE_COLOR_RGBA_FLOAT},
        {"color.g", &color.color.g, VEK_VARIABLE_FLOAT},
        {"color.a", &color.color.a, VEK_VARIABLE_FLOAT},
        {"g", &color.color.g, VEK_VARIABLE_FLOAT},
        {"r", &color.color.r, VEK_VARIABLE_FLOAT},
        {"type", &color.type, VEK_VARIABLE_UINT32},
        {"type.x", nullptr, VEK_VARIABLE_NONE},
        {"color.x", nullptr, VEK_VARIABLE_NONE},
        {"x", nullptr, VEK_VARIABLE_NONE},
        {"", nullptr, VEK_VARIABLE_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The caller owns the returned reference, hence the unique_ptr.
        std::unique_ptr<VariableReference> reference(color.getVariableReferenceByPath(String(c.path)));
        ASSERT_EQ(reference != nullptr, c.address != nullptr);
        if (reference) {
            EXPECT_EQ(reference->getValuePointer(), c.address);
            EXPECT_EQ(reference->getType(), c.type);
        }
    }
    std::unique_ptr<VariableReference> type(color.getVariableReferenceByPath(String("type")));
    // The reference aliases the member, so a change made through it shows up in the colour at
    // once.
    ASSERT_EQ(type->changeValueUInt32(18), 1);
    EXPECT_EQ(color.type, 18);
}

TEST(GuiColor, WritesTheTypeByNameAndTheColourNested)
{
    GuiColor color(10);
    color.color = RGBAf(1, 0.5f, 0.25f, 1);
    bool_t flag = 0;

    vek_test::RecordingValueSerializer header(true);
    ASSERT_EQ(color.writeSerialized(&header, 1, flag), 1);
    // The nested structure is declared in full before the member "color" that names it, and "type"
    // comes last.
    EXPECT_EQ(header.m_calls, (std::vector<std::string>{
                                  "beginWriteHeaderStructure ColorRGBA{float}", "writeHeaderSingleFloatVariable r",
                                  "writeHeaderSingleFloatVariable g", "writeHeaderSingleFloatVariable b",
                                  "writeHeaderSingleFloatVariable a", "endWriteHeaderStructure",
                                  "writeHeaderSingleVariable color 254 0 ColorRGBA{float}",
                                  "writeHeaderSingleUInt32Variable type"}));

    vek_test::RecordingValueSerializer binary(true);
    ASSERT_EQ(color.writeSerialized(&binary, 0, flag), 1);
    // With the binary serializer the colour goes first and the type last, as the number 10. The
    // text serializer below gets the type first, as the name TEXT.
    EXPECT_EQ(binary.m_calls.front(), "beginWriteSingleVariable color");
    EXPECT_EQ(binary.m_calls.back(), "writeSingleUInt32Variable type=10 attr");
    EXPECT_TRUE(binary.m_unexpected.empty());

    vek_test::RecordingValueSerializer text(false);
    ASSERT_EQ(color.writeSerialized(&text, 0, flag), 1);
    EXPECT_EQ(text.m_calls.front(), "writeSingleUInt32Variable type=TEXT attr");
    EXPECT_EQ(text.m_calls[1], "beginWriteSingleVariable color");

    // One reader has to cope with both forms, "10" and "TEXT". It starts from a default colour,
    // type 0 and black, so both members must really be read for the comparison to hold.
    for (bool_t binaryReplay : {1, 0}) {
        const vek_test::ValueMap& values = binaryReplay ? binary.m_values : text.m_values;
        vek_test::ReplayDeserializer reader(values);
        GuiColor read;
        ASSERT_EQ(read.readSerialized(&reader), 1);
        EXPECT_TRUE(read == color);
    }

    // A failing nested write still closes the member and fails the colour.
    vek_test::RecordingValueSerializer failing(true);
    // Calls count from 0 and beginWriteSingleVariable is call 0, so call 2 falls inside the nested
    // colour. With the closing call last, the type is not written after the failure.
    failing.m_failAt = 2;
    EXPECT_EQ(color.writeSerialized(&failing, 0, flag), 0);
    EXPECT_EQ(failing.m_calls.back(), "endWriteSingleVariable");
}

// Reading: names compare byte for byte; a type above 67 fails and stays out
// of the colour; an absent colour is kept.
TEST(GuiColor, ReadingRefusesUnknownTypes)
{
    struct Case {
        const char* what;
        vek_test::ValueMap values;
        bool_t result;
        int32_t type;
        RGBAf color;
    };
    const RGBAf kept(0.1f, 0.2f, 0.3f, 0.4f);
    const RGBAf stored(1, 0, 0, 1);
    // With "stored 68" the read fails and the type stays 3, yet the colour already holds the
    // stored red: a failed read does not roll back what it took before.
    const Case cases[] = {
        {"WINDOW_BORDER", {{"type", "WINDOW_BORDER"}}, 1, 7, kept},
        {"lower case", {{"type", "window_border"}}, 0, 3, kept},
        {"stored 68", {{"color.r", "1"}, {"color.g", "0"}, {"color.b", "0"}, {"color.a", "1"}, {"type", "68"}}, 0, 3,
         stored},
        {"stored 67", {{"type", "67"}}, 1, 67, kept},
        {"number 0", {{"color.r", "1"}, {"color.g", "0"}, {"color.b", "0"}, {"color.a", "1"}, {"type", "0"}}, 1, 0,
         stored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Type 3 and the kept colour differ from the values read below, so each row shows which of
        // the two members was replaced.
        GuiColor color(3);
        color.color = kept;
        vek_test::ReplayDeserializer reader(c.values);
        EXPECT_EQ(color.readSerialized(&reader), c.result);
        EXPECT_EQ(color.type, c.type);
        EXPECT_TRUE(color.color == c.color);
    }

    // The type "1" is valid on its own, so the failure can only come from reading "color".
    vek_test::ReplayDeserializer failingColor(vek_test::ValueMap{{"color.r", "1"}, {"type", "1"}});
    failingColor.m_failOn = "color";
    GuiColor color;
    EXPECT_EQ(color.readSerialized(&failingColor), 0);
}

// A type outside 0 to 67 has no name the reader could take back: refused
// with a warning in either pass, nothing written.
TEST(GuiColor, WritingRefusesTypesWithoutAName)
{
    for (int32_t type : {68, -1, 1000}) {
        for (bool_t headerPass : {0, 1}) {
            SCOPED_TRACE(std::to_string(type) + (headerPass ? " header" : " value"));
            // The constructor takes any type; the refusal comes only when the colour is written.
            GuiColor color(type);
            vek_test::RecordingValueSerializer serializer(false);
            bool_t flag = 0;
            bool_t result = 1;
            std::string log = captureStdout([&]() { result = color.writeSerialized(&serializer, headerPass, flag); });
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(serializer.m_calls.empty());
            // The whole output is compared, so a second warning or any extra line fails too.
            EXPECT_EQ(log,
                      "WARN : GuiColor type " + std::to_string(type) + " has no name and could not be read back\n");
        }
    }
    // This object has to exist before the write, because the warning is then looked for in its log
    // and not on stdout.
    vek_test::LoggingApplicationData data;
    vek_test::RecordingValueSerializer serializer(true);
    bool_t flag = 0;
    EXPECT_EQ(GuiColor(68).writeSerialized(&serializer, 0, flag), 0);
    std::string log = data.logText();
    EXPECT_NE(log.find("WARN  common"), std::string::npos) << log;
    EXPECT_NE(log.find("writeSerialized_This"), std::string::npos) << log;
}

}  // namespace test_gui_color
