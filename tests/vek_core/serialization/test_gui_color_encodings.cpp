// GUI colours, themes and GUI colour values through the raw, vbf, XML and
// JSON encodings: role names in the text encodings, numbers in the binary
// ones, and types the reader refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/gui/vek_gui_theme.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_core/serialization/vek_test_encodings.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_gui_color_encodings {

using namespace vek;

namespace {

using vek_test::read;
using vek_test::write;

// Copies by range and not as a C string, so zero bytes survive and the binary encodings can be
// searched and printed like the text ones.
std::string text(const std::vector<uint8_t>& p_bytes) { return std::string(p_bytes.begin(), p_bytes.end()); }

// Tells the encodings that store a type by name from those that store its number; the searches for
// names below apply only to the former.
bool textEncoding(const std::string& p_encoding) { return p_encoding == "xml" || p_encoding == "json"; }

// The setup is built anew for each test and ends with it.
class GuiColorEncodings : public testing::Test {
protected:
    GuiColorEncodings() : m_setup(true) {}

    vek_test::CoreSetup m_setup;
};

}  // namespace

// The colours cover a role that also carries components, a colour given by components alone, the
// highest type 67 and the low type 1.
TEST_F(GuiColorEncodings, ColoursRoundTrip)
{
    GuiColor role(10);
    role.color = ColorRGBA<float>(0.25f, 0.5f, 0.75f, 1);
    const GuiColor colors[] = {role, GuiColor(0.1f, 0.2f, 0.3f, 0.4f), GuiColor(67), GuiColor(1)};
    for (const char* encoding : vek_test::kEncodings) {
        for (const GuiColor& color : colors) {
            SCOPED_TRACE(std::string(encoding) + " " + vek_getGuiColorTypeName(color.type));
            std::vector<uint8_t> bytes = write(encoding, color);
            // Starts as type 5, which none of the three role colours has, so a read that left the
            // type alone would fail the comparison.
            GuiColor readBack(5);
            ASSERT_EQ(read(encoding, bytes, readBack), 1) << text(bytes);
            EXPECT_TRUE(readBack == color) << text(bytes);
            if (textEncoding(encoding)) {
                EXPECT_NE(text(bytes).find(vek_getGuiColorTypeName(color.type)), std::string::npos) << text(bytes);
            }
        }
    }
    // Type 10 is stored as TEXT. The quotes belong to the search, since without them a longer name
    // such as PROGRESS_TEXT would match as well.
    EXPECT_NE(text(write("xml", role)).find("\"TEXT\""), std::string::npos) << text(write("xml", role));
}

// A stored type above 67, or a name that is not one, fails the read and
// leaves the type as it was.
TEST_F(GuiColorEncodings, StoredTypesWithoutANameFail)
{
    {
        // The raw encoding stores the type as its last four bytes.
        std::vector<uint8_t> bytes = write("raw", GuiColor(67));
        // 67 is 0x43, stored low byte first. The explicit length 4 keeps the three zero bytes, at
        // which a C string would end, and rfind takes the last match because the type comes last.
        size_t position = text(bytes).rfind(std::string("\x43\0\0\0", 4));
        ASSERT_NE(position, std::string::npos);
        // Raising the low byte from 67 to 68 gives the first number past the accepted range, with
        // the stream otherwise untouched.
        bytes[position] = 68;
        GuiColor readBack(3);
        EXPECT_EQ(read("raw", bytes, readBack), 0);
        EXPECT_EQ(readBack.type, 3);
    }
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        // Type 7 is stored as WINDOW_BORDER. Its 13 characters are the length that both
        // replacements below cut out, so another type here would need another length.
        std::string stored = text(write(encoding, GuiColor(7)));
        size_t position = stored.find("WINDOW_BORDER");
        ASSERT_NE(position, std::string::npos);
        std::string numbered = stored;
        numbered.replace(position, 13, "68");
        GuiColor readBack(3);
        EXPECT_EQ(read(encoding, std::vector<uint8_t>(numbered.begin(), numbered.end()), readBack), 0) << numbered;
        EXPECT_EQ(readBack.type, 3);
        // Names compare byte for byte: a lower-case name is neither a name nor a number.
        std::string lower = stored;
        lower.replace(position, 13, "window_border");
        EXPECT_EQ(read(encoding, std::vector<uint8_t>(lower.begin(), lower.end()), readBack), 0) << lower;
        EXPECT_EQ(readBack.type, 3);
        // A failed EXPECT above does not stop the test, so the type is put back to 3 first. The 7
        // found after the intact text is read can then only come from that text.
        readBack.type = 3;
        ASSERT_EQ(read(encoding, std::vector<uint8_t>(stored.begin(), stored.end()), readBack), 1);
        EXPECT_EQ(readBack.type, 7);
    }
}

// Source and reader start from different themes, 4 and 2, and one slot of the source gets a colour
// of its own. Slots from 1 upwards must match the source afterwards, which shows that the reader's
// theme was replaced slot by slot.
TEST_F(GuiColorEncodings, ThemesRoundTrip)
{
    GuiTheme theme(4);
    theme.setColor(VEK_GUI_COLOR_TYPE_PROGRESS_TEXT, ColorRGBA<float>(0.5f, 0.25f, 0.125f, 0.75f));
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        std::vector<uint8_t> bytes = write(encoding, theme);
        GuiTheme readBack(2);
        ASSERT_EQ(read(encoding, bytes, readBack), 1);
        for (uint32_t index = 1; index < kGuiColorTypeCount; ++index) {
            EXPECT_TRUE(readBack.getColor(index) == theme.getColor(index)) << index;
        }
        // Slot 0 is not stored, so the reader keeps the one from its own theme 2. In the text
        // encodings this also shows as the absence of the name NONE.
        EXPECT_TRUE(readBack.getColor(0) == GuiTheme(2).getColor(0));
        if (textEncoding(encoding)) {
            const std::string stored = text(bytes);
            EXPECT_EQ(stored.find("NONE"), std::string::npos);
            // Compares the places where the names first occur: the slots are stored in the order
            // of their types.
            EXPECT_LT(stored.find("CANVAS"), stored.find("WINDOW_BACKGROUND"));
            EXPECT_LT(stored.find("TOOLTIP_BORDER"), stored.find("PROGRESS_TEXT"));
        }
    }
}

TEST_F(GuiColorEncodings, GuiColorValuesRoundTrip)
{
    GuiColor role(52);
    role.color = ColorRGBA<float>(0.25f, 0.5f, 0.75f, 1);
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        // The value is created on the heap and given back by release() at the end of each round;
        // readBack is a local and needs no such call.
        VariableValue* value = vek_createVariableValueGuiColor(String("tint"), role);
        std::vector<uint8_t> bytes = write(encoding, *value);
        // The reader starts as a float, so the read has to change the type of the value and not
        // just its content.
        VariableValue readBack(VEK_VARIABLE_FLOAT);
        ASSERT_EQ(read(encoding, bytes, readBack), 1) << text(bytes);
        ASSERT_EQ(readBack.getType(), VEK_VARIABLE_GUI_COLOR);
        EXPECT_TRUE(readBack.getValueGuiColor() == role);
        if (textEncoding(encoding)) {
            EXPECT_NE(text(bytes).find("valueGuiColor"), std::string::npos) << text(bytes);
            // Type 52 is stored as TAB_BACKGROUND, inside the member valueGuiColor that the line
            // before looks for.
            EXPECT_NE(text(bytes).find("TAB_BACKGROUND"), std::string::npos) << text(bytes);
        }
        value->release();
    }
}

}  // namespace test_gui_color_encodings
