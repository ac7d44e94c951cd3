// GUI themes: the five variants, entry access and serialization of the 67
// role entries.
#include "vek_common/gui/vek_gui_theme.h"

#include "vek_common/vek_test_value_serializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_gui_theme {

namespace {

using namespace vek;

typedef ColorRGBA<float> RGBAf;

bool sameThemes(const GuiTheme& p_a, const GuiTheme& p_b)
{
    for (uint32_t index = 0; index < kGuiColorTypeCount; ++index) {
        if (!(p_a.getColor(index) == p_b.getColor(index))) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(GuiTheme, VariantZeroIsTheDefaultOfEveryOtherNumber)
{
    const GuiTheme dark(0);
    EXPECT_TRUE(sameThemes(dark, GuiTheme(5)));
    EXPECT_TRUE(sameThemes(dark, GuiTheme(100)));
    EXPECT_TRUE(sameThemes(dark, GuiTheme(0xFFFFFFFFu)));
    EXPECT_FALSE(sameThemes(dark, GuiTheme(1)));
    for (uint32_t index = 0; index < kGuiColorTypeCount; ++index) {
        for (uint32_t variant = 0; variant < 5; ++variant) {
            EXPECT_EQ(GuiTheme(variant).getColor(index).a, 1.0f) << variant << " " << index;
        }
    }
}

// Entries of the variants against their base colours.
TEST(GuiTheme, VariantEntries)
{
    const float grey = ((0.055f + 0.068f) + 0.087f) / 3.0f;
    const float greyText = ((0.08f + 0.118f) + 0.175f) / 3.0f;
    const float greyHeader = ((0.91f + 0.94f) + 0.98f) / 3.0f;
    struct Case {
        uint32_t variant;
        GuiColorTypeEnum entry;
        RGBAf color;
    };
    const Case cases[] = {
        {0, VEK_GUI_COLOR_TYPE_NONE, RGBAf(0.055f, 0.068f, 0.087f, 1)},
        {0, VEK_GUI_COLOR_TYPE_CANVAS, RGBAf(0.055f, 0.068f, 0.087f, 1)},
        {0, VEK_GUI_COLOR_TYPE_TEXT, RGBAf(0.96f, 0.97f, 0.985f, 1)},
        {0, VEK_GUI_COLOR_TYPE_BUTTON_DISABLED_TEXT, RGBAf(0.51f, 0.56f, 0.63f, 1)},
        {0, VEK_GUI_COLOR_TYPE_TAB_BACKGROUND,
         RGBAf((0.125f + 0.18f) * 0.5f, (0.145f + 0.22f) * 0.5f, (0.175f + 0.29f) * 0.5f, 1)},
        {0, VEK_GUI_COLOR_TYPE_CHECKERBOARD_LIGHT, RGBAf(0.145f, 0.17f, 0.205f, 1)},
        {0, VEK_GUI_COLOR_TYPE_CHECKERBOARD_DARK, RGBAf(0.105f, 0.124f, 0.15f, 1)},
        {0, VEK_GUI_COLOR_TYPE_SCROLLBAR_THUMB, RGBAf(0.36f, 0.42f, 0.5f, 1)},
        // Grey dark: twelve bases grey, the selections and the accent kept.
        {1, VEK_GUI_COLOR_TYPE_CANVAS, RGBAf(grey, grey, grey, 1)},
        {1, VEK_GUI_COLOR_TYPE_SELECTED_BACKGROUND, RGBAf(0.12f, 0.215f, 0.34f, 1)},
        {1, VEK_GUI_COLOR_TYPE_INACTIVE_SELECTION, RGBAf(0.16f, 0.2f, 0.27f, 1)},
        {1, VEK_GUI_COLOR_TYPE_ACCENT, RGBAf(0.42f, 0.7f, 1, 1)},
        // Grey light.
        {2, VEK_GUI_COLOR_TYPE_TEXT, RGBAf(greyText, greyText, greyText, 1)},
        {2, VEK_GUI_COLOR_TYPE_TAB_BACKGROUND, RGBAf(greyHeader, greyHeader, greyHeader, 1)},
        {2, VEK_GUI_COLOR_TYPE_TEXTBOX_SELECTION, RGBAf(0.865f, 0.93f, 1, 1)},
        // Light.
        {3, VEK_GUI_COLOR_TYPE_TEXT, RGBAf(0.08f, 0.118f, 0.175f, 1)},
        {3, VEK_GUI_COLOR_TYPE_TAB_BACKGROUND, RGBAf(0.91f, 0.94f, 0.98f, 1)},
        {3, VEK_GUI_COLOR_TYPE_WINDOW_HEADER, RGBAf(0.91f, 0.94f, 0.98f, 1)},
        {3, VEK_GUI_COLOR_TYPE_CHECKERBOARD_LIGHT, RGBAf(0.985f, 0.99f, 1, 1)},
        {3, VEK_GUI_COLOR_TYPE_CHECKERBOARD_DARK, RGBAf(0.91f, 0.94f, 0.98f, 1)},
        {3, VEK_GUI_COLOR_TYPE_FIELD_BACKGROUND, RGBAf(1, 1, 1, 1)},
        // Green dark: the replaced bases, the text colours kept.
        {4, VEK_GUI_COLOR_TYPE_ACCENT, RGBAf(0.43f, 0.84f, 0.58f, 1)},
        {4, VEK_GUI_COLOR_TYPE_TEXT, RGBAf(0.96f, 0.97f, 0.985f, 1)},
        {4, VEK_GUI_COLOR_TYPE_MUTED_TEXT, RGBAf(0.68f, 0.73f, 0.8f, 1)},
        {4, VEK_GUI_COLOR_TYPE_CANVAS, RGBAf(0.045f, 0.075f, 0.06f, 1)},
        {4, VEK_GUI_COLOR_TYPE_TAB_BACKGROUND,
         RGBAf((0.11f + 0.165f) * 0.5f, (0.17f + 0.245f) * 0.5f, (0.13f + 0.195f) * 0.5f, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variant) + " " + vek_getGuiColorTypeName(c.entry));
        const GuiTheme theme(c.variant);
        const RGBAf& color = theme.getColor(c.entry);
        EXPECT_FLOAT_EQ(color.r, c.color.r);
        EXPECT_FLOAT_EQ(color.g, c.color.g);
        EXPECT_FLOAT_EQ(color.b, c.color.b);
        EXPECT_EQ(color.a, 1.0f);
    }
    EXPECT_NEAR(GuiTheme(1).getColor(VEK_GUI_COLOR_TYPE_CANVAS).r, 0.07f, 1e-6f);
    EXPECT_NEAR(GuiTheme(2).getColor(VEK_GUI_COLOR_TYPE_TEXT).r, 0.12433333f, 1e-6f);
    EXPECT_TRUE(GuiTheme(3).getColor(VEK_GUI_COLOR_TYPE_TAB_BACKGROUND) ==
                GuiTheme(3).getColor(VEK_GUI_COLOR_TYPE_WINDOW_HEADER));
}

// The fixed progress fills: by dark or light only, never turned grey or green.
TEST(GuiTheme, FixedProgressFills)
{
    const RGBAf darkPaused(0.9f, 0.67f, 0.22f, 1);
    const RGBAf darkError(0.91f, 0.34f, 0.36f, 1);
    const RGBAf lightPaused(0.73f, 0.43f, 0.08f, 1);
    const RGBAf lightError(0.77f, 0.16f, 0.19f, 1);
    for (uint32_t variant : {0u, 1u, 2u, 3u, 4u, 9u}) {
        const bool light = variant == 2 || variant == 3;
        const GuiTheme theme(variant);
        EXPECT_TRUE(theme.getColor(VEK_GUI_COLOR_TYPE_PROGRESS_PAUSED_FILL) == (light ? lightPaused : darkPaused))
            << variant;
        EXPECT_TRUE(theme.getColor(VEK_GUI_COLOR_TYPE_PROGRESS_ERROR_FILL) == (light ? lightError : darkError))
            << variant;
    }
}

TEST(GuiTheme, EntryBounds)
{
    GuiTheme theme(0);
    const RGBAf& zero = theme.getColor(0);
    for (uint32_t index : {68u, 1000u, 0xFFFFFFFFu}) {
        EXPECT_EQ(&theme.getColor(index), &zero) << index;
    }
    const RGBAf red(1, 0, 0, 1);
    struct Case {
        uint32_t index;
        bool_t result;
    };
    const Case cases[] = {{0, 0}, {68, 0}, {0xFFFFFFFFu, 0}, {1, 1}, {67, 1}};
    for (const Case& c : cases) {
        GuiTheme edited(0);
        EXPECT_EQ(edited.setColor(c.index, red), c.result) << c.index;
        for (uint32_t index = 0; index < kGuiColorTypeCount; ++index) {
            const bool changed = c.result && index == c.index;
            EXPECT_EQ(edited.getColor(index) == red, changed) << c.index << " " << index;
        }
    }
    EXPECT_STREQ(GuiTheme::getClassNameStatic().getData(), "GuiTheme");
    EXPECT_EQ(&GuiTheme::getClassNameStatic(), &vek_getVariableTypeName(static_cast<const GuiTheme*>(nullptr)));
}

TEST(GuiTheme, SerializesTheSixtySevenRoles)
{
    GuiTheme theme(3);
    theme.setColor(VEK_GUI_COLOR_TYPE_ACCENT, RGBAf(0.5f, 0.25f, 0.125f, 1));
    bool_t flag = 0;

    vek_test::RecordingValueSerializer header(true);
    ASSERT_EQ(theme.writeSerialized(&header, 1, flag), 1);
    std::vector<std::string> declared;
    for (const std::string& call : header.m_calls) {
        if (call.rfind("writeHeaderSingleVariable ", 0) == 0) {
            declared.push_back(call);
        }
    }
    ASSERT_EQ(declared.size(), 67u);
    EXPECT_EQ(declared.front(), "writeHeaderSingleVariable CANVAS 254 0 ColorRGBA{float}");
    EXPECT_EQ(declared.back(), "writeHeaderSingleVariable PROGRESS_TEXT 254 0 ColorRGBA{float}");

    for (bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        vek_test::RecordingValueSerializer writer(binary);
        ASSERT_EQ(theme.writeSerialized(&writer, 0, flag), 1);
        std::vector<std::string> members;
        for (const std::string& call : writer.m_calls) {
            if (call.rfind("beginWriteSingleVariable ", 0) == 0) {
                members.push_back(call.substr(25));
            }
        }
        ASSERT_EQ(members.size(), 67u);
        EXPECT_EQ(members.front(), "CANVAS");
        EXPECT_EQ(members[9], "TEXT");
        EXPECT_EQ(members.back(), "PROGRESS_TEXT");
        EXPECT_EQ(writer.m_values.count("NONE.r"), 0u);

        vek_test::ReplayDeserializer reader(writer.m_values);
        GuiTheme read(0);
        ASSERT_EQ(read.readSerialized(&reader), 1);
        for (uint32_t index = 1; index < kGuiColorTypeCount; ++index) {
            EXPECT_TRUE(read.getColor(index) == theme.getColor(index)) << index;
        }
        // Entry 0 is not stored: it keeps the reader's own.
        EXPECT_TRUE(read.getColor(0) == GuiTheme(0).getColor(0));
    }

    // Absent members keep their entries; a failing member fails the read.
    vek_test::ReplayDeserializer partial(
        vek_test::ValueMap{{"TEXT.r", "1"}, {"TEXT.g", "0"}, {"TEXT.b", "0"}, {"TEXT.a", "1"}});
    GuiTheme partly(0);
    ASSERT_EQ(partly.readSerialized(&partial), 1);
    EXPECT_TRUE(partly.getColor(VEK_GUI_COLOR_TYPE_TEXT) == RGBAf(1, 0, 0, 1));
    EXPECT_TRUE(partly.getColor(VEK_GUI_COLOR_TYPE_CANVAS) == GuiTheme(0).getColor(VEK_GUI_COLOR_TYPE_CANVAS));
    vek_test::ReplayDeserializer failing(vek_test::ValueMap{});
    failing.m_failOn = "BORDER";
    EXPECT_EQ(partly.readSerialized(&failing), 0);

    vek_test::RecordingValueSerializer failingWriter(true);
    failingWriter.m_failAt = 3;
    EXPECT_EQ(theme.writeSerialized(&failingWriter, 0, flag), 0);
    EXPECT_EQ(failingWriter.m_calls.size(), 5u);
    EXPECT_EQ(failingWriter.m_calls.back(), "endWriteSingleVariable");
}

}  // namespace test_gui_theme
