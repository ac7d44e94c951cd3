// FontDescription and TextPage, and the names and converters of the
// text-layout enumerations.
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/graphics/vek_text_page.h"

#include "vek_common/vek_test_value_serializer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace test_math_font {

namespace {

using vek_test::RecordingValueSerializer;
using vek_test::ReplayDeserializer;
using vek_test::toText;
using vek_test::ValueMap;

// The key starts out as "stale" to show that getKey replaces the string: appending would leave
// that text in front of the expected keys.
std::string keyOf(const vek::FontDescription& p_font)
{
    vek::String key("stale");
    p_font.getKey(key);
    return toText(key);
}

// An object that counts its clones and releases.
class CountedObject : public vek_test::NullSerializerBase {
public:
    // Both counters are shared by all instances and outlive a test, so a test sets them to 0
    // before it counts.
    static int s_live;
    static int s_clones;

    explicit CountedObject(int p_id) : m_id(p_id) { ++s_live; }
    ~CountedObject() override { --s_live; }
    // The clone's id is 100 higher than its source's, so a clone of object 1 is recognised by 101
    // and a clone of that clone would have 201.
    vek::IObject* clone() override
    {
        ++s_clones;
        return new CountedObject(m_id + 100);
    }
    // Release destroys the object, so an instance handed to a page must come from new and must not
    // be used after the page lets go of it.
    void release() override { delete this; }

    int m_id;
};

int CountedObject::s_live = 0;
int CountedObject::s_clones = 0;

std::vector<std::string> namesOf(const vek::List<vek::String>& p_list)
{
    std::vector<std::string> names;
    for (vek::List<vek::String>::const_iterator it = p_list.begin(); it != p_list.end(); ++it) {
        names.push_back(toText(*it));
    }
    return names;
}

}  // namespace

TEST(FontDescription, DefaultsKeysAndEquality)
{
    vek::FontDescription defaults;
    // The key holds the family, the size with six decimals and then five flags, separated by bars.
    // The size is the last constructor argument below but the second field of the key.
    EXPECT_EQ(keyOf(defaults), "Sans|12.000000|0|0|0|0|0");
    vek::FontDescription mono(vek::String("Mono"), 1, 1, 0, 0, 9.5f);
    EXPECT_EQ(keyOf(mono), "Mono|9.500000|1|1|0|0|0");
    vek::FontDescription raster(defaults);
    // The raster flag counts in equality and in the key alike. If the key left it out, two unequal
    // fonts would share one key.
    raster.raster = 1;
    EXPECT_FALSE(raster == defaults);
    EXPECT_NE(keyOf(raster), keyOf(defaults));
    vek::FontDescription copy;
    copy = mono;
    EXPECT_TRUE(copy == mono);
    // Releasing puts the default values back and leaves the object usable, so it compares equal to
    // a fresh one.
    copy.release_This();
    EXPECT_TRUE(copy == defaults);
    EXPECT_EQ(toText(vek::FontDescription::getClassNameStatic()), "FontDescription");
}

TEST(FontDescription, MemberAccessByPath)
{
    vek::FontDescription font;
    vek::VariableTypeEnum type;
    void* address;
    ASSERT_TRUE(font.findMemberByPath(vek::String("bold"), type, address));
    EXPECT_EQ(type, vek::VEK_VARIABLE_UINT8);
    EXPECT_EQ(address, &font.bold);
    ASSERT_TRUE(font.findMemberByPath(vek::String("family"), type, address));
    EXPECT_EQ(type, vek::VEK_VARIABLE_STRING);
    ASSERT_TRUE(font.findMemberByPath(vek::String("raster"), type, address));
    EXPECT_EQ(address, &font.raster);
    ASSERT_TRUE(font.findMemberByPath(vek::String("size"), type, address));
    EXPECT_EQ(type, vek::VEK_VARIABLE_FLOAT);
    // The flag is a plain value and takes no further path. Names are also matched with exact case,
    // as the next check shows.
    EXPECT_FALSE(font.findMemberByPath(vek::String("bold.x"), type, address));
    EXPECT_FALSE(font.findMemberByPath(vek::String("Bold"), type, address));
}

TEST(FontDescription, SerializesElementMembersOnly)
{
    vek::FontDescription font(vek::String("Mono"), 1, 0, 1, 0, 9.5f);
    bool_t flag = 0;
    RecordingValueSerializer text(false);
    // The pass that asks for attributes writes nothing, because the font has element members only.
    // The recorder therefore still starts empty for the full write below.
    ASSERT_TRUE(font.writeSerialized_This(&text, 1, 0, flag));
    EXPECT_TRUE(text.m_calls.empty());
    ASSERT_TRUE(font.writeSerialized(&text, 0, flag));
    // The order of these calls is part of what is checked: family and size first, then the flags.
    // The arguments 1, 0, 1, 0 above arrive as bold, italic, underline and strikeOut.
    EXPECT_EQ(text.m_calls, (std::vector<std::string>{
                                "writeSingleStringVariable family=Mono", "writeSingleFloatVariable size=9.5",
                                "writeSingleBooleanVariable bold=1", "writeSingleBooleanVariable italic=0",
                                "writeSingleBooleanVariable underline=1", "writeSingleBooleanVariable strikeOut=0",
                                "writeSingleBooleanVariable raster=0"}));
    RecordingValueSerializer header(true);
    ASSERT_TRUE(font.writeSerialized(&header, 1, flag));
    EXPECT_EQ(header.m_calls.front(), "writeHeaderSingleStringVariable family");
    EXPECT_EQ(header.m_calls.back(), "writeHeaderSingleBooleanVariable raster");

    // Reading back the text form must restore an equal font and make no call that the reader does
    // not expect.
    ReplayDeserializer reader(text.m_values);
    vek::FontDescription copy;
    ASSERT_TRUE(copy.readSerialized(&reader));
    EXPECT_TRUE(copy == font);
    EXPECT_TRUE(reader.m_unexpected.empty());
}

TEST(TextPage, DefaultsCopiesAndTheAttachedObject)
{
    vek::TextPage page;
    // The default newline limit is the largest 32-bit value, which the text form further down
    // spells 4294967295.
    EXPECT_EQ(page.marginMaxNewlines, 0xFFFFFFFFu);
    EXPECT_EQ(page.ellipsisLength, 3u);
    EXPECT_EQ(toText(page.passwordDisplayCharacter), "*");
    EXPECT_EQ(page.attachedObject, nullptr);
    EXPECT_EQ(page.pageType, vek::VEK_TEXT_PAGE_TYPE_SINGLELINE);
    EXPECT_EQ(toText(vek::TextPage::getClassNameStatic()), "TextPage");

    CountedObject::s_live = 0;
    CountedObject::s_clones = 0;
    {
        // The inner scope destroys both pages before the final count, so their destructors are
        // covered as well.
        vek::TextPage original;
        original.attachedObject = new CountedObject(1);
        original.skipPosition = vek::Vector2<uint32_t>(4, 5);
        original.pageType = vek::VEK_TEXT_PAGE_TYPE_PASSWORD;
        vek::TextPage copy(original);
        ASSERT_NE(copy.attachedObject, nullptr);
        // Copying a page clones the attached object, so the two pages never hold the same pointer.
        // Sharing it would release the object twice.
        EXPECT_NE(copy.attachedObject, original.attachedObject);
        EXPECT_EQ(dynamic_cast<CountedObject*>(copy.attachedObject)->m_id, 101);
        EXPECT_TRUE(copy.skipPosition == vek::Vector2<uint32_t>(4, 5));
        EXPECT_EQ(copy.pageType, vek::VEK_TEXT_PAGE_TYPE_PASSWORD);
        EXPECT_EQ(CountedObject::s_live, 2);
        // Releasing the copy gives up its own object and resets its members, while the original
        // keeps its object: the live count drops from 2 to 1.
        copy.release_This();
        EXPECT_EQ(CountedObject::s_live, 1);
        EXPECT_EQ(copy.attachedObject, nullptr);
        EXPECT_TRUE(copy.skipPosition == vek::Vector2<uint32_t>());
        EXPECT_NE(original.attachedObject, nullptr);

        // Assignment releases the old object and takes a clone.
        copy = original;
        EXPECT_EQ(CountedObject::s_live, 2);
        // The copy already holds a clone here, so the old one has to go when the new one arrives.
        // The live count stays at 2 and the clone count reaches 3: one from the copy constructor
        // and two from the assignments.
        copy = original;
        EXPECT_EQ(CountedObject::s_live, 2);
        EXPECT_EQ(CountedObject::s_clones, 3);
        // Assigning a page to itself must neither release nor clone. Releasing first would destroy
        // the very object that is about to be cloned.
        vek::TextPage& alias = copy;
        copy = alias;
        EXPECT_EQ(CountedObject::s_clones, 3);
    }
    // Destroying a page gives up its object.
    EXPECT_EQ(CountedObject::s_live, 0);
}

TEST(TextPage, MemberAccessByPath)
{
    vek::TextPage page;
    struct Case {
        const char* path;
        void* address;
        vek::VariableTypeEnum type;
    };
    // Three rules meet in this table. Enumeration members ignore whatever follows the dot and
    // report a 32-bit integer. Plain values refuse a further path. The position is reached only
    // through its components, not as a whole. Some members, such as marginLeft, cannot be found by
    // path although they are serialized.
    const Case cases[] = {
        {"pageType", &page.pageType, vek::VEK_VARIABLE_INT32},
        {"pageType.anything", &page.pageType, vek::VEK_VARIABLE_INT32},
        {"hPlacement", &page.hPlacement, vek::VEK_VARIABLE_INT32},
        {"ellipsisType.x.y", &page.ellipsisType, vek::VEK_VARIABLE_INT32},
        {"lineCounter", &page.lineCounter, vek::VEK_VARIABLE_UINT8},
        {"lineCounter.x", nullptr, vek::VEK_VARIABLE_NONE},
        {"skipPosition", nullptr, vek::VEK_VARIABLE_NONE},
        {"skipPosition.y", &page.skipPosition.y, vek::VEK_VARIABLE_UINT32},
        {"skipPosition.z", nullptr, vek::VEK_VARIABLE_NONE},
        {"marginLeft", nullptr, vek::VEK_VARIABLE_NONE},
        {"vertical", nullptr, vek::VEK_VARIABLE_NONE},
        {"auxiliaryValue", nullptr, vek::VEK_VARIABLE_NONE},
        {"marginMaxNewlines", &page.marginMaxNewlines, vek::VEK_VARIABLE_UINT32},
        {"passwordDisplayCharacter", &page.passwordDisplayCharacter, vek::VEK_VARIABLE_STRING},
        {"drawCursor", &page.drawCursor, vek::VEK_VARIABLE_UINT8},
        {"textSelectionEndPositionInBytes", &page.textSelectionEndPositionInBytes, vek::VEK_VARIABLE_UINT32},
        {"underlineSelection", &page.underlineSelection, vek::VEK_VARIABLE_UINT8},
        {"", nullptr, vek::VEK_VARIABLE_NONE},
    };
    for (const Case& c : cases) {
        // A refused path must leave no type and no address, which is what these variables start
        // with, so one set of comparisons serves both outcomes.
        vek::VariableTypeEnum type = vek::VEK_VARIABLE_NONE;
        void* address = nullptr;
        EXPECT_EQ(page.findMemberByPath(vek::String(c.path), type, address), c.address != nullptr) << c.path;
        EXPECT_EQ(address, c.address) << c.path;
        EXPECT_EQ(type, c.type) << c.path;
    }
}

TEST(TextPage, SerializationWithEnumerationNames)
{
    vek::TextPage page;
    // The members differ from their defaults, so that a value lost on the way shows up when it is
    // read back into a fresh page.
    page.hPlacement = vek::VEK_HORIZONTAL_PLACEMENT_CENTER;
    page.vPlacement = vek::VEK_VERTICAL_PLACEMENT_CENTER;
    page.pageType = vek::VEK_TEXT_PAGE_TYPE_ELLIPSIS;
    page.ellipsisType = vek::VEK_ELLIPSIS_TYPE_LEFT_RIGHT;
    page.marginLeft = 2.5;
    page.passwordDisplayCharacter = "#";
    page.enableCursor = 1;
    // This member is not serialized: the copies read back below have 0 here, not 7.
    page.cursorPositionInBytes = 7;
    bool_t flag = 0;

    RecordingValueSerializer text(false);
    // As with the font, the attribute pass writes nothing, and all 17 entries come from the full
    // write.
    ASSERT_TRUE(page.writeSerialized_This(&text, 1, 0, flag));
    EXPECT_TRUE(text.m_calls.empty());
    ASSERT_TRUE(page.writeSerialized(&text, 0, flag));
    ASSERT_EQ(text.m_calls.size(), 17u);
    // Enumerations go out through the same 8-bit call in both forms, but the text form gets the
    // name CENTER and the binary form below the number 2.
    EXPECT_EQ(text.m_calls[0], "writeSingleUInt8Variable hPlacement=CENTER");
    EXPECT_EQ(text.m_calls[2], "writeSingleUInt8Variable pageType=ELLIPSIS");
    EXPECT_EQ(text.m_calls[4], "writeSingleUInt32Variable marginMaxNewlines=4294967295");
    EXPECT_EQ(text.m_calls[5], "writeSingleDoubleVariable marginLeft=2.5");
    EXPECT_EQ(text.m_calls[10], "writeSingleUInt8Variable ellipsisType=LEFT_RIGHT");
    EXPECT_EQ(text.m_calls[12], "writeSingleStringVariable passwordDisplayCharacter=#");
    EXPECT_EQ(text.m_calls[16], "writeSingleBooleanVariable underlineSelection=0");

    RecordingValueSerializer binary(true);
    ASSERT_TRUE(page.writeSerialized(&binary, 0, flag));
    EXPECT_EQ(binary.m_calls[0], "writeSingleUInt8Variable hPlacement=2");
    RecordingValueSerializer header(true);
    ASSERT_TRUE(page.writeSerialized(&header, 1, flag));
    EXPECT_EQ(header.m_calls.size(), 17u);
    EXPECT_EQ(header.m_calls[1], "writeHeaderSingleUInt8Variable vPlacement");
    EXPECT_TRUE(binary.m_unexpected.empty());

    // Both the names and the numbers read back; unserialized members keep their values.
    for (const ValueMap* values : {&text.m_values, &binary.m_values}) {
        ReplayDeserializer reader(*values);
        vek::TextPage copy;
        ASSERT_TRUE(copy.readSerialized(&reader));
        EXPECT_EQ(copy.hPlacement, vek::VEK_HORIZONTAL_PLACEMENT_CENTER);
        EXPECT_EQ(copy.pageType, vek::VEK_TEXT_PAGE_TYPE_ELLIPSIS);
        EXPECT_EQ(copy.ellipsisType, vek::VEK_ELLIPSIS_TYPE_LEFT_RIGHT);
        EXPECT_EQ(copy.marginLeft, 2.5);
        EXPECT_EQ(toText(copy.passwordDisplayCharacter), "#");
        EXPECT_EQ(copy.enableCursor, 1);
        EXPECT_EQ(copy.cursorPositionInBytes, 0u);
    }

    // A missing enumeration becomes 0; a missing margin keeps its value.
    ValueMap partial = binary.m_values;
    partial.erase("vPlacement");
    partial.erase("marginLeft");
    ReplayDeserializer reader(partial);
    vek::TextPage target;
    target.vPlacement = vek::VEK_VERTICAL_PLACEMENT_CENTER;
    target.marginLeft = 9.0;
    ASSERT_TRUE(target.readSerialized(&reader));
    EXPECT_EQ(target.vPlacement, vek::VEK_VERTICAL_PLACEMENT_TOP);
    EXPECT_EQ(target.marginLeft, 9.0);

    ValueMap unknownName = text.m_values;
    // A name outside the enumeration makes the read fail at once: pageType is the last value asked
    // for, so the members after it are not read.
    unknownName["pageType"] = "SIDEWAYS";
    ReplayDeserializer refusing(unknownName);
    vek::TextPage refused;
    EXPECT_FALSE(refused.readSerialized(&refusing));
    EXPECT_EQ(refusing.m_reads.back(), "pageType");
}

TEST(TextLayoutEnumerations, ConvertersAndNames)
{
    struct Case {
        // The last argument selects the direction: 1 turns the name into the value, 0 turns the
        // value into the name. The argument that is not the source receives the result.
        bool_t (*converter)(vek::String&, uint8_t&, bool_t);
        const char* name;
        uint8_t value;
    };
    const Case known[] = {
        {vek_convertHorizontalPlacementEnum, "RIGHT", 1}, {vek_convertVerticalPlacementEnum, "BOTTOM", 1},
        {vek_convertTextPageTypeEnum, "CODE", 4},         {vek_convertEllipsisTypeEnum, "CENTER", 3},
        {vek_convertEllipsisTypeEnum, "LEFT_RIGHT", 2},
    };
    for (const Case& c : known) {
        vek::String name(c.name);
        // This value belongs to none of the enumerations tested, so a converter that reports
        // success without storing a result is caught.
        uint8_t value = 0xEE;
        EXPECT_TRUE(c.converter(name, value, 1)) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
        vek::String back("old");
        EXPECT_TRUE(c.converter(back, value, 0)) << c.name;
        EXPECT_EQ(toText(back), c.name);
    }
    // Names must match exactly: other case, a leading space, an empty string and an unknown word
    // are refused, and the value keeps what it held.
    for (const char* unknown : {"right", " RIGHT", "", "MIDDLE"}) {
        vek::String name(unknown);
        uint8_t value = 0xEE;
        EXPECT_FALSE(vek_convertHorizontalPlacementEnum(name, value, 1)) << unknown;
        EXPECT_EQ(value, 0xEE);
    }
    vek::String untouched("old");
    // The horizontal values end at 2, so 3 is the first one out of range. The string must keep its
    // old text when the conversion fails.
    uint8_t outOfRange = 3;
    EXPECT_FALSE(vek_convertHorizontalPlacementEnum(untouched, outOfRange, 0));
    EXPECT_EQ(toText(untouched), "old");

    EXPECT_STREQ(vek_getTextPageTypeName(vek::VEK_TEXT_PAGE_TYPE_ELLIPSIS), "ELLIPSIS");
    // Page types run from 0 to 4. The value just past the end and a negative one both give
    // "Unknown", so the lookup has to be bounded on both sides.
    EXPECT_STREQ(vek_getTextPageTypeName(static_cast<vek::TextPageTypeEnum>(5)), "Unknown");
    EXPECT_STREQ(vek_getTextPageTypeName(static_cast<vek::TextPageTypeEnum>(-1)), "Unknown");
    EXPECT_STREQ(vek_getTextIndentationName(vek::VEK_TEXT_INDENTATION_CENTER), "CENTER");
    EXPECT_STREQ(vek_getTextAttributeTypeName(vek::VEK_TEXT_ATTRIBUTE_TYPE_COLOR), "COLOR");
    EXPECT_STREQ(vek_getEllipsisTypeName(vek::VEK_ELLIPSIS_TYPE_LEFT_RIGHT), "LEFT_RIGHT");
    EXPECT_STREQ(vek_getTextSelectionTypeName(vek::VEK_TEXT_SELECTION_TYPE_RECT), "RECT");

    vek::List<vek::String> list;
    // The list functions append: an entry already in the list stays in front of the new names.
    list.pushBack(vek::String("old"));
    vek_getTextSelectionTypeNames(list);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"old", "NONE", "RANGE", "RECT"}));
    vek::List<vek::String> all;
    vek_getTextIndentationNames(all);
    vek_getTextPageTypeNames(all);
    vek_getTextAttributeTypeNames(all);
    vek_getEllipsisTypeNames(all);
    // The four calls add up to 19 names in call order. Indices 0 to 3 are indentations and 4 to 8
    // page types, so index 8 is the page type with value 4, CODE.
    EXPECT_EQ(all.getSize(), 4u + 5u + 6u + 4u);
    EXPECT_EQ(namesOf(all)[8], "CODE");
}

// The text elements' indentation converter: eight threads make its first
// use at once, each converting every name and value both ways; then exact
// names only (no lower case) and no value above 3.
TEST(TextLayoutEnumerations, IndentationConverterFromEightThreadsAtOnce)
{
    const char* const names[4] = {"LEFT", "CENTER", "RIGHT", "JUSTIFIED"};
    // Each thread counts in its own element, so no lock is needed. The vector is sized beforehand
    // and must not grow while the threads run.
    std::vector<int> failures(8, 0);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 8; ++thread) {
        // The thread number is captured by value because the loop variable changes while threads
        // are still running. The names and counters are captured by reference and stay alive until
        // the joins below.
        threads.emplace_back([&names, &failures, thread] {
            for (int round = 0; round < 200; ++round) {
                for (uint8_t code = 0; code < 4; ++code) {
                    // The starting name is shifted by the thread number, so threads ask for
                    // different names at the same step: thread 0 begins with LEFT, thread 1 with
                    // CENTER, and thread 5 with CENTER again, as 5 % 4 = 1.
                    vek::String name(names[(code + thread) % 4]);
                    uint8_t value = 0xEE;
                    vek::String back;
                    uint8_t expected = static_cast<uint8_t>((code + thread) % 4);
                    // The second conversion uses the value the first one produced, so one round
                    // takes a name to its number and back. A wrong number already counts as a
                    // failure and skips the way back.
                    if (!vek_convertTextIndentationEnum(name, value, 1) || value != expected ||
                        !vek_convertTextIndentationEnum(back, value, 0) || toText(back) != toText(name)) {
                        ++failures[thread];
                    }
                }
            }
        });
    }
    // The counters may be read only after all joins, which also make the threads' writes visible
    // here.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(8, 0));

    // Differences in case, a trailing space and an empty string are refused, and the value stays
    // untouched.
    for (const char* unknown : {"left", "Justified", "", "LEFT "}) {
        vek::String name(unknown);
        uint8_t value = 0xEE;
        EXPECT_FALSE(vek_convertTextIndentationEnum(name, value, 1)) << unknown;
        EXPECT_EQ(value, 0xEE);
    }
    vek::String untouched("old");
    // JUSTIFIED has the highest value, 3, so 4 is the first one without a name, and the string
    // keeps its old text.
    uint8_t four = 4;
    EXPECT_FALSE(vek_convertTextIndentationEnum(untouched, four, 0));
    EXPECT_EQ(toText(untouched), "old");
}

}  // namespace test_math_font
