// The stored properties of a GUI item style set as a serializer sees them:
// the 295 keys in storing order with their value kinds, declarations in the
// header pass, values only in the second pass of a text encoding, the first
// failure ending the walk; and reading them back, absent keys skipped.
#include "vek_common/gui_items/vek_gui_item_style_keys.h"
#include "vek_common/gui_items/vek_gui_item_style_paths.h"
#include "vek_common/gui_items/vek_gui_item_style_properties.h"

#include "vek_common/gui_items/vek_test_gui_item_style_record.h"
#include "vek_common/vek_test_value_serializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test_gui_item_style_properties {

namespace {

using namespace vek;

// The scalar kinds are spelled as they appear inside the serializer's operation names, so UInt32
// can be cut out of writeSingleUInt32Variable and compared directly. The last three are the
// structure type names that end a header declaration.
const char* const kFlag = "UInt8";
const char* const kNumber = "UInt32";
const char* const kFloat = "Float";
const char* const kText = "String";
const char* const kColor = "GuiColor";
const char* const kResource = "ResourceID";
const char* const kFont = "FontDescription";

// The parameter is a std::string, so these comparisons are by content and not by pointer.
bool isStructure(const std::string& p_kind) { return p_kind == kColor || p_kind == kResource || p_kind == kFont; }

// The stored keys in storing order with their kinds: a value type of the
// serializer or a structure's type name.
std::vector<std::pair<std::string, std::string>> storedKeys()
{
    // The position of each key matters, since the recorded calls are compared with this list index
    // by index. A key stored elsewhere in the walk has to move here too, even if its kind is
    // unchanged.
    std::vector<std::pair<std::string, std::string>> keys = {
        {"Kind", kNumber},
        {"Glyph", kNumber},
        {"Progress", kFloat},
        {"Progress_Offset", kFloat},
        {"Checker_Size", kFloat},
        {"Caption_Hidden", kFlag},
        {"Header_Height", kFloat},
        {"Trailing_Width", kFloat},
        {"Vertical", kFlag},
        {"Center_Caption", kFlag},
        {"Caption_Placement", kNumber},
        {"Item_Caption_Placement", kNumber},
        {"Icon_Hidden", kFlag},
        {"Swatch_Hidden", kFlag},
        {"Client_left", kFloat},
        {"Client_top", kFloat},
        {"Client_right", kFloat},
        {"Client_bottom", kFloat},
        {"Shortcut_Text_String", kText},
        {"Shortcut_Offset_X", kFloat},
        {"Submenu", kFlag},
        {"Separator_Vertical", kFlag},
        {"Disclosure", kNumber},
        {"Disclosure_Size", kFloat},
        {"Disclosure_PlusMinus", kFlag},
        {"Text_String", kText},
        {"Text_X", kFloat},
        {"Text_Font_Family", kText},
        {"Text_Font_Size", kFloat},
    };
    for (const char* flag : {"Bold", "Italic", "Underline", "StrikeOut", "Raster"}) {
        keys.push_back({std::string("Text_Font_") + flag, kFlag});
    }
    // Each prefix contributes its three keys together, so the order runs Text_Color,
    // Background_Color, Background_Color_Hidden, then OutOfFocus_Text_Color, and not all text
    // colours first.
    for (const char* prefix : {"", "OutOfFocus_", "MouseOn_", "Selected_", "Selected_OutOfFocus_", "Selected_MouseOn_"}) {
        keys.push_back({std::string(prefix) + "Text_Color", kColor});
        keys.push_back({std::string(prefix) + "Background_Color", kColor});
        keys.push_back({std::string(prefix) + "Background_Color_Hidden", kFlag});
    }
    for (const char* word : {"", "OutOfFocus_", "MouseOn_", "Click_", "Gray_", "Selected_", "Selected_OutOfFocus_",
                             "Selected_MouseOn_", "Selected_Click_", "Selected_Gray_"}) {
        // The identifier structure comes directly before its sub-image number for each icon,
        // giving 20 keys for the ten words.
        keys.push_back({std::string("Icon_") + word + "Image", kResource});
        keys.push_back({std::string("Icon_") + word + "Image_SubImageID", kNumber});
    }
    const std::pair<std::string, std::string> look[] = {
        {"Icon_Width", kFloat},         {"Icon_Height", kFloat},         {"Icon_Color", kColor},
        {"Indent", kFloat},             {"Gap", kFloat},                 {"Reserve_Icon", kFlag},
        {"Border_Color", kColor},       {"Focus_Color", kColor},         {"Focus_Width", kFloat},
        {"Padding_left", kFloat},       {"Padding_top", kFloat},         {"Padding_right", kFloat},
        {"Padding_bottom", kFloat},     {"Border_left", kFloat},         {"Border_top", kFloat},
        {"Border_right", kFloat},       {"Border_bottom", kFloat},       {"Corner_topLeft", kFloat},
        {"Corner_topRight", kFloat},    {"Corner_bottomRight", kFloat},  {"Corner_bottomLeft", kFloat},
        {"Custom_Font", kFlag},         {"Custom_Text_Color", kFlag},    {"Item_Font", kFont},
        {"Item_Text_Color", kColor},    {"State", kNumber},              {"Focus_Spacing", kFloat},
        {"Style_Base_FocusVisible", kFlag}, {"Style_Base_minSize_width", kFloat}, {"Style_Base_minSize_height", kFloat},
    };
    keys.insert(keys.end(), std::begin(look), std::end(look));
    // Shared by all seven states. The masks are left out because they are not stored next to the
    // members of their state.
    const std::pair<std::string, std::string> suffixes[] = {
        {"BorderColor", kColor},       {"FocusColor", kColor},        {"FocusWidth", kFloat},
        {"FocusSpacing", kFloat},      {"FocusVisible", kFlag},       {"Font_Family", kText},
        {"Font_Size", kFloat},         {"Font_Bold", kFlag},          {"Font_Italic", kFlag},
        {"Font_Underline", kFlag},     {"Font_StrikeOut", kFlag},     {"Font_Raster", kFlag},
        {"padding_left", kFloat},      {"padding_top", kFloat},       {"padding_right", kFloat},
        {"padding_bottom", kFloat},    {"borderWidth_left", kFloat},  {"borderWidth_top", kFloat},
        {"borderWidth_right", kFloat}, {"borderWidth_bottom", kFloat}, {"corners_topLeft", kFloat},
        {"corners_topRight", kFloat},  {"corners_bottomRight", kFloat}, {"corners_bottomLeft", kFloat},
        {"minSize_width", kFloat},     {"minSize_height", kFloat},
    };
    const char* const states[] = {"Selected", "Inactive", "Hover", "Pressed", "Disabled", "SelectedInactive",
                                  "SelectedHover"};
    for (const char* state : states) {
        const std::string prefix = std::string("Style_") + state + "_";
        // These two states store their main colours under Style_ names, ahead of the shared
        // suffixes. The other states' colours were already listed with the prefixed Text_Color and
        // Background_Color keys, so repeating them would give keys that are never written.
        if (prefix == "Style_Pressed_" || prefix == "Style_Disabled_") {
            keys.push_back({prefix + "Background", kColor});
            keys.push_back({prefix + "Foreground", kColor});
        }
        for (const auto& suffix : suffixes) {
            keys.push_back({prefix + suffix.first, suffix.second});
        }
    }
    // A second loop over the states, because the masks follow the last style as a block.
    // Style_SelectedHover_Fields is therefore the very last key.
    for (const char* state : states) {
        keys.push_back({std::string("Style_") + state + "_Fields", kNumber});
    }
    // The total is 295: 34 up to the font flags, 18 coloured keys, 20 for icons, 30 from the look
    // table, 7 times 26 plus 4 for the states, and 7 masks.
    return keys;
}

// The top-level names of the recorded calls, each with the value type of
// its scalar operation or the type name of its structure; declarations
// inside structure declarations are passed over.
std::vector<std::pair<std::string, std::string>> topLevelCalls(const std::vector<std::string>& p_calls)
{
    std::vector<std::pair<std::string, std::string>> found;
    // Counts the structure declarations currently open. A call is taken as a key only at depth 0,
    // so member declarations between begin and end do not appear as extra keys.
    int depth = 0;
    for (const std::string& call : p_calls) {
        const std::string operation = call.substr(0, call.find(' '));
        if (operation == "beginWriteHeaderStructure") {
            ++depth;
            continue;
        }
        if (operation == "endWriteHeaderStructure") {
            --depth;
            continue;
        }
        // For a call without arguments find gives npos, and adding 1 wraps to 0, so rest is then
        // the whole call. The bare endWriteSingleVariable takes this way and is dropped by its
        // operation name below.
        const size_t start = call.find(' ') + 1;
        const std::string rest = call.substr(start);
        // Value calls separate path and value with an equals sign, header calls with a space, so
        // the path ends at whichever comes first.
        const std::string path = rest.substr(0, rest.find_first_of("= "));
        // In a value pass structure members are recognised by the dot in their path:
        // Item_Font.size is passed over, and the font counts once through its begin call.
        if (depth != 0 || operation == "endWriteSingleVariable" || path.find('.') != std::string::npos) {
            continue;
        }
        std::string kind;
        if (operation == "writeHeaderSingleVariable") {
            // The type name is the last word of a structure's declaration: "Icon_Color 254 0
            // GuiColor" gives GuiColor.
            kind = rest.substr(rest.rfind(' ') + 1);
            EXPECT_NE(rest.find(" 254 0 "), std::string::npos) << call;
        } else if (operation == "beginWriteSingleVariable") {
            // The begin call carries no type name, so all structures get the same word here, and
            // valueCalls replaces the expected kinds to match.
            kind = "structure";
        } else {
            // Takes what stands between "Single" and the closing "Variable", whose lengths are the
            // 6 and the 8. For writeSingleFloatVariable the start is 11 and the length 24 - 11 - 8
            // = 5, which gives Float.
            const size_t prefix = operation.find("Single") + 6;
            kind = operation.substr(prefix, operation.size() - prefix - 8);
        }
        // No top-level key may carry an attribute. The one on Icon_Image.subDataID does not reach
        // this check, because dotted paths were skipped.
        EXPECT_EQ(rest.find(" attr"), std::string::npos) << call;
        found.push_back({path, kind});
    }
    return found;
}

// What the value passes should write: structures are begun as values.
std::vector<std::pair<std::string, std::string>> valueCalls()
{
    std::vector<std::pair<std::string, std::string>> keys = storedKeys();
    for (auto& key : keys) {
        if (isStructure(key.second)) {
            key.second = "structure";
        }
    }
    return keys;
}

// "" when the lists agree, else the first place where they do not.
std::string mismatch(const std::vector<std::pair<std::string, std::string>>& p_found,
                     const std::vector<std::pair<std::string, std::string>>& p_expected)
{
    // Runs over the common length only, so the first differing key is reported with its position.
    // When one list is a prefix of the other, the count in the return below tells them apart.
    for (size_t index = 0; index < p_found.size() && index < p_expected.size(); ++index) {
        if (p_found[index] != p_expected[index]) {
            return "at " + std::to_string(index) + ": " + p_found[index].first + " " + p_found[index].second +
                   ", expected " + p_expected[index].first + " " + p_expected[index].second;
        }
    }
    return p_found.size() == p_expected.size() ? std::string() : "count " + std::to_string(p_found.size());
}

std::vector<std::string> recordedCalls(const GuiItemStyleSet& p_set, bool p_binary, bool_t p_firstPass, bool_t p_header)
{
    vek_test::RecordingValueSerializer serializer(p_binary);
    bool_t flag = 0;
    // The function returns a value, and the ASSERT macros need a void function, so a failure is
    // recorded here and the calls are still returned.
    EXPECT_EQ(vek_applyGuiItemStyleProperties(p_set, &serializer, p_firstPass, p_header, flag), 1);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(serializer.m_unexpected.empty()) << serializer.m_unexpected.front();
    return serializer.m_calls;
}

}  // namespace

TEST(GuiItemStyleProperties, KeysInStoringOrderAndInTheirPass)
{
    const std::vector<std::pair<std::string, std::string>> keys = storedKeys();
    ASSERT_EQ(keys.size(), kGuiItemStyleStoredKeyCount);
    GuiItemStyleSet set;
    // Every stored key must also work as a member path, which ties the storing names to the lookup
    // used by the path tests.
    for (const auto& key : keys) {
        std::unique_ptr<VariableReference> reference(
            vek_getGuiItemStyleSetVariableReference(set, String(key.first.c_str())));
        EXPECT_NE(reference, nullptr) << key.first;
    }

    // Header runs name the structure types and are compared with the full kinds, here for text in
    // the first pass and for binary in the second. Value runs use the list with the structure
    // kinds replaced.
    EXPECT_EQ(mismatch(topLevelCalls(recordedCalls(set, false, 1, 1)), keys), "");
    EXPECT_EQ(mismatch(topLevelCalls(recordedCalls(set, true, 0, 1)), keys), "");
    // A text encoding writes no values in its first pass, while the binary runs below write the
    // full list in both passes.
    EXPECT_TRUE(recordedCalls(set, false, 1, 0).empty());
    EXPECT_EQ(mismatch(topLevelCalls(recordedCalls(set, false, 0, 0)), valueCalls()), "");
    EXPECT_EQ(mismatch(topLevelCalls(recordedCalls(set, true, 0, 0)), valueCalls()), "");
    EXPECT_EQ(mismatch(topLevelCalls(recordedCalls(set, true, 1, 0)), valueCalls()), "");
}

// Enumerations go through their converters in text encodings only; the
// sub-image id is stored inside the structure and under its own key.
TEST(GuiItemStyleProperties, ValuesAsTheEncodingsReceiveThem)
{
    GuiItemStyleSet set;
    set.kind = VEK_GUI_ITEM_TOGGLE;
    set.glyph = VEK_GUI_GLYPH_LOCKED;
    set.disclosure = VEK_GUI_DISCLOSURE_EXPANDED;
    set.icons[kGuiItemIconMouseOn].m_subDataID = 12;
    // Enumerations appear by name, while State and the selected mask stay numbers in text as well.
    // The same 12 is expected twice for the mouse-on icon, once inside the structure and once
    // under its own key.
    const std::pair<const char*, const char*> texts[] = {
        {"Kind", "TOGGLE"},
        {"Glyph", "LOCKED"},
        {"Disclosure", "EXPANDED"},
        {"Caption_Placement", "RIGHT"},
        {"Item_Caption_Placement", "DEFAULT"},
        {"State", "0"},
        {"Style_Selected_Fields", "7"},
        {"Swatch_Hidden", "1"},
        {"Gap", "6"},
        {"Text_Font_Family", "Liberation Sans"},
        {"Icon_MouseOn_Image_SubImageID", "12"},
        {"Icon_MouseOn_Image.subDataID", "12"},
    };
    vek_test::RecordingValueSerializer text(false);
    vek_test::RecordingValueSerializer binary(true);
    bool_t flag = 0;
    ASSERT_EQ(vek_applyGuiItemStyleProperties(set, &text, 0, 0, flag), 1);
    ASSERT_EQ(vek_applyGuiItemStyleProperties(set, &binary, 0, 0, flag), 1);
    for (const auto& expected : texts) {
        EXPECT_EQ(text.m_values[expected.first], expected.second) << expected.first;
    }
    // The same three members as numbers: TOGGLE is 5, LOCKED is 14 and EXPANDED is 3, so no
    // converter has run for the binary encoding.
    EXPECT_EQ(binary.m_values["Kind"], "5");
    EXPECT_EQ(binary.m_values["Glyph"], "14");
    EXPECT_EQ(binary.m_values["Disclosure"], "3");
}

// The first failing operation ends the walk; a structure begun is still ended.
TEST(GuiItemStyleProperties, TheFirstFailingWriteEndsIt)
{
    GuiItemStyleSet set;
    // An undisturbed run gives the call list in which each case finds the position of its call. It
    // has to use the same encoding and passes as the failing run, or the positions would not
    // correspond.
    const std::vector<std::string> calls = recordedCalls(set, true, 0, 0);
    const std::vector<std::string> header = recordedCalls(set, false, 0, 1);
    struct Case {
        const std::vector<std::string>* m_calls;
        bool m_binary;
        bool_t m_header;
        const char* m_call;
        const char* m_nextCall;  // null: nothing follows
    };
    // Covers a scalar, a structure refused at its begin, and a failure inside a structure. Only
    // the last is followed by an end call, because a begin that failed has opened nothing.
    const Case cases[] = {
        {&calls, true, 0, "writeSingleStringVariable Text_String=", nullptr},
        {&calls, true, 0, "beginWriteSingleVariable Item_Font", nullptr},
        {&calls, true, 0, "writeSingleFloatVariable Item_Font.size=12", "endWriteSingleVariable"},
        {&calls, true, 0, "writeSingleUInt32Variable Icon_Image.subDataID=4294967294 attr", "endWriteSingleVariable"},
        {&header, false, 1, "writeHeaderSingleStringVariable Shortcut_Text_String", nullptr},
        {&header, false, 1, "writeHeaderSingleVariable Icon_Color 254 0 GuiColor", nullptr},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_call);
        const auto found = std::find(item.m_calls->begin(), item.m_calls->end(), item.m_call);
        ASSERT_NE(found, item.m_calls->end());
        vek_test::RecordingValueSerializer serializer(item.m_binary);
        // The position in the undisturbed list becomes the number of the call to fail; up to there
        // both runs make the same calls.
        serializer.m_failAt = static_cast<int>(found - item.m_calls->begin());
        bool_t flag = 0;
        EXPECT_EQ(vek_applyGuiItemStyleProperties(set, &serializer, 0, item.m_header, flag), 0);
        // Guards the indexing below and shows that the failing call was itself recorded.
        ASSERT_GT(serializer.m_calls.size(), static_cast<size_t>(serializer.m_failAt));
        EXPECT_EQ(serializer.m_calls[serializer.m_failAt], item.m_call);
        // Calls made after the failing one. With a failure at position 10 and 12 calls recorded,
        // 12 - 10 - 1 leaves one, which has to be the end call.
        const size_t following = serializer.m_calls.size() - serializer.m_failAt - 1;
        if (item.m_nextCall == nullptr) {
            EXPECT_EQ(following, 0u);
        } else {
            ASSERT_EQ(following, 1u);
            EXPECT_EQ(serializer.m_calls.back(), item.m_nextCall);
        }
    }
}

TEST(GuiItemStyleProperties, ReadBackWithRunTimeMembersUntouched)
{
    vek_test::GuiItemStyleRecord source;
    // Every stored member is moved away from its initial value, so a key that is not read back
    // shows up as a difference in the fresh target.
    vek_test::changeEveryStoredMember(source.m_set);
    vek_test::RecordingValueSerializer serializer(false);
    bool_t flag = 0;
    ASSERT_EQ(vek_applyGuiItemStyleProperties(source.m_set, &serializer, 0, 0, flag), 1);

    vek_test::ReplayDeserializer deserializer(serializer.m_values);
    GuiItemStyleSet target;
    // Done before reading, so that a read which reset or overwrote these members would be noticed
    // afterwards.
    vek_test::changeRunTimeMembers(target);
    ASSERT_EQ(vek_readGuiItemStyleProperties(target, &deserializer), 1);
    EXPECT_EQ(vek_test::GuiItemStyleComparison().difference(target, source.m_set), "");
    EXPECT_TRUE(vek_test::hasChangedRunTimeMembers(target));
    EXPECT_TRUE(deserializer.m_unexpected.empty()) << deserializer.m_unexpected.front();
}

// Absent keys are skipped; the first failing read ends the walk with the
// members read before it changed and the later ones as they were.
TEST(GuiItemStyleProperties, AbsentKeysAndTheFirstFailingRead)
{
    const GuiItemStyleSet fresh;
    {
        // With no values at all the read still succeeds, since a missing key is not a failure. The
        // target stays equal to a fresh set, yet each of the 295 keys must have been asked for.
        vek_test::ReplayDeserializer empty(vek_test::ValueMap{});
        GuiItemStyleSet target;
        ASSERT_EQ(vek_readGuiItemStyleProperties(target, &empty), 1);
        EXPECT_EQ(vek_test::GuiItemStyleComparison().difference(target, fresh), "");
        EXPECT_EQ(empty.m_reads.size(), kGuiItemStyleStoredKeyCount);
    }
    GuiItemStyleSet changed;
    vek_test::changeEveryStoredMember(changed);
    vek_test::RecordingValueSerializer serializer(false);
    bool_t flag = 0;
    ASSERT_EQ(vek_applyGuiItemStyleProperties(changed, &serializer, 0, 0, flag), 1);
    vek_test::ReplayDeserializer deserializer(serializer.m_values);
    // This key stands at position 56 counting from 0: 34 plain keys, 18 coloured ones, then two
    // for each of the first two icons. The checks below sample members on both sides of it.
    deserializer.m_failOn = "Icon_MouseOn_Image";
    GuiItemStyleSet target;
    EXPECT_EQ(vek_readGuiItemStyleProperties(target, &deserializer), 0);
    // The refused begin is the last read on record, so the walk neither ended that structure nor
    // went on to the next key.
    EXPECT_EQ(deserializer.m_reads.back(), "begin Icon_MouseOn_Image");
    EXPECT_EQ(target.kind, changed.kind);
    // Selected_Text_Color is at position 43, before the failure, so it already has the changed
    // value.
    EXPECT_TRUE(target.styles.selected.style.foreground == changed.styles.selected.style.foreground);
    EXPECT_TRUE(target.icons[kGuiItemIconOutOfFocus].m_guid == changed.icons[kGuiItemIconOutOfFocus].m_guid);
    EXPECT_EQ(target.icons[kGuiItemIconOutOfFocus].m_subDataID, changed.icons[kGuiItemIconOutOfFocus].m_subDataID);
    EXPECT_TRUE(target.icons[kGuiItemIconMouseOn].m_guid == fresh.icons[kGuiItemIconMouseOn].m_guid);
    // Icon_Width at position 72 and the SelectedHover mask at 294 come after the failure and keep
    // their initial values.
    EXPECT_EQ(target.iconSize.x, fresh.iconSize.x);
    EXPECT_EQ(target.selectedHover.mask, fresh.selectedHover.mask);
}

TEST(GuiItemStyleProperties, ColorValueAbsentOrPresent)
{
    GuiColor color(0.5f, 0.25f, 0.125f, 1.0f);
    vek_test::ValueMap values;
    values["tint.color.r"] = "1";
    values["tint.color.g"] = "0";
    values["tint.color.b"] = "0";
    values["tint.color.a"] = "1";
    values["tint.type"] = "12";
    vek_test::ReplayDeserializer deserializer(values);
    // Starts at 1 so that the read of the absent name has to clear it; starting at 0 would prove
    // nothing.
    bool_t exists = 1;
    // An absent colour counts as success: the call returns 1, reports the absence through exists
    // and leaves the colour as it was.
    ASSERT_EQ(vek_readGuiColorValue(&deserializer, String("shade"), exists, color), 1);
    EXPECT_EQ(exists, 0);
    EXPECT_TRUE(color == GuiColor(0.5f, 0.25f, 0.125f, 1.0f));
    ASSERT_EQ(vek_readGuiColorValue(&deserializer, String("tint"), exists, color), 1);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(color.type, 12);
    // A complete read closes the structure it began, unlike the refused one below.
    EXPECT_EQ(deserializer.m_reads.back(), "end");

    // A theme slot without a name fails and leaves the value open.
    values["tint.type"] = "68";
    vek_test::ReplayDeserializer refusing(values);
    EXPECT_EQ(vek_readGuiColorValue(&refusing, String("tint"), exists, color), 0);
    // The colour still holds the 12 from the successful read, so the refused 68 was not stored.
    EXPECT_EQ(color.type, 12);
    EXPECT_NE(refusing.m_reads.back(), "end");
}

}  // namespace test_gui_item_style_properties
