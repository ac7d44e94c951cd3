// XmlSerializer: identity, stream states and the exact text of each kind of
// member.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_file_format_header.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_xml_serializer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_items.h"
#include "vek_test_owned.h"

namespace test_xml_serializer {

using namespace vek;
using vek_test::Owned;

namespace {

// Plain substring search, used on the log text, which can hold other messages around the expected
// one. An empty p_part is found in any text.
bool contains(const std::string& p_text, const std::string& p_part)
{
    return p_text.find(p_part) != std::string::npos;
}

// Names colours instead of numbering them; "" for 9.
bool_t convertColour(String& p_text, uint8_t& p_value, bool_t p_toValue)
{
    // Indexed directly by the value, so only 0 and 1 have an entry; the range check further down
    // must come before the lookup.
    static const char* const kNames[] = {"RED", "GREEN"};
    // The tests use the converter for writing only, so the direction from text to value is
    // declined.
    if (p_toValue) {
        return 0;
    }
    // Reports success but hands back an empty text. RefusedValues relies on this pair: the
    // serializer must refuse the value and log a message, not write an attribute with nothing in
    // it.
    if (p_value == 9) {
        p_text.clear();
        return 1;
    }
    // Returning 0 leaves the value to the serializer, which then writes the plain number: 7 comes
    // out as b="7" in the converters case. It also keeps the index below inside kNames.
    if (p_value > 1) {
        return 0;
    }
    p_text = kNames[p_value];
    return 1;
}

// Converter for strings: it changes the content before the serializer adds its quotes, so "hi" is
// stored as "hi!" between quotes.
bool_t shoutText(String& p_text, String& p_value, bool_t p_toValue)
{
    if (p_toValue) {
        return 0;
    }
    p_text = p_value;
    p_text += "!";
    return 1;
}

const String kName("n");

}  // namespace

// Gives each test a way to run some write steps on a new serializer and compare the resulting
// text. gtest builds a new fixture for every test, so the core setup is not shared between tests.
class XmlSerializerTest : public testing::Test {
protected:
    XmlSerializerTest() : m_setup(true) {}

    // The text the steps write; "<failed>" when they fail.
    std::string write(const std::function<bool_t(ISerializer*)>& p_steps)
    {
        // A new serializer for each call, so a failed step list cannot affect the text of the next
        // one.
        Owned<XmlSerializer> serializer(new XmlSerializer());
        EXPECT_EQ(serializer->begin(), 1);
        // A visible marker instead of an empty string, because an empty text is a valid result:
        // writing a null object succeeds and gives "".
        std::string text = "<failed>";
        if (p_steps(serializer.get())) {
            // The text has to be copied before end(), after which getData() gives null. The size
            // is passed explicitly, so the copy does not depend on a terminating zero.
            text.assign(reinterpret_cast<const char*>(serializer->getData()), serializer->getDataSize());
        }
        // Closing must succeed even when the steps have failed, since this line runs in both
        // cases.
        EXPECT_EQ(serializer->end(), 1);
        return text;
    }

    // The steps inside an element r.
    std::string writeInside(const std::function<bool_t(ISerializer*)>& p_steps)
    {
        return write([&](ISerializer* s) {
            // No attribute can be written without an open element, so r supplies the start tag. If
            // it cannot be opened, there is nothing to close and the lambda leaves at once.
            if (!s->beginWriteSingleVariable(String("r"), 0)) {
                // The cast keeps both return statements at type bool_t; a lambda without a
                // declared return type needs them to agree.
                return bool_t(0);
            }
            // The result is kept so that r is closed whether or not the steps succeeded. Closing
            // here also puts the end tag into the data before write() copies it.
            const bool_t written = p_steps(s);
            s->endWriteSingleVariable();
            return written;
        });
    }

    // Kept as a member so that it lives as long as the test and its log text can be read there.
    vek_test::CoreSetup m_setup;
};

// Takes one serializer through closed, open, closed and open again. The order of the lines
// matters, because each expectation depends on the state left by the calls before it.
TEST_F(XmlSerializerTest, IdentityAndStreamStates)
{
    Owned<IObject> object(vek_createObjectFromName(String("XmlSerializer")));
    // ASSERT instead of EXPECT, because the following lines dereference the pointer.
    ASSERT_NE(object.get(), nullptr);
    EXPECT_EQ(object->getClassName(), "XmlSerializer");
    EXPECT_TRUE(object->getClassGUID() == VEK_XML_SERIALIZER_CLASS_GUID);
    // The object must answer to its own GUID and to those of the serializer and object classes. A
    // null from queryInterface stays null through dynamic_cast, so a missing interface fails the
    // second check.
    for (const GUID_t* guid : {&VEK_XML_SERIALIZER_CLASS_GUID, &VEK_SERIALIZER_CLASS_GUID, &VEK_OBJECT_CLASS_GUID}) {
        EXPECT_EQ(object->findClassGUID(*guid), 1);
        EXPECT_NE(dynamic_cast<ISerializer*>(object->queryInterface(*guid)), nullptr);
    }
    EXPECT_EQ(object->findClassGUID(VEK_XML_DESERIALIZER_CLASS_GUID), 0);
    // A borrowed pointer to the same object; Owned above keeps the ownership.
    ISerializer* s = dynamic_cast<ISerializer*>(object.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->isBinaryFormat(), 0);
    EXPECT_EQ(s->isHeaderPassRequired(), 0);
    EXPECT_STREQ(vek_getSerializationFormatName(object->getClassName(), 0), "xml");

    // Before begin() there is no data, and both closing and writing are refused.
    EXPECT_EQ(s->getData(), nullptr);
    EXPECT_EQ(s->getDataSize(), 0u);
    EXPECT_EQ(s->end(), 0);
    EXPECT_EQ(s->writeSingleInt32Variable(kName, 5, 0, 0), 0);
    EXPECT_EQ(s->beginWriteSingleVariable(kName, 0), 0);
    EXPECT_EQ(s->begin(), 1);
    // A second begin() on an open stream is refused, but the stream stays usable: the write below
    // still succeeds.
    EXPECT_EQ(s->begin(), 0);
    // Both settings are moved away from their defaults so that the checks after end() can show the
    // reset to "" and 1.
    s->setBaseDirectory(String("/data/"));
    s->setSavingDeferredFiles(0);
    EXPECT_EQ(s->writeSingleInt32Variable(kName, 5, 0, 0), 1);
    // Outside any element the text has no indentation and no trailing line feed.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s->getData()), s->getDataSize()), "<n> 5 </n>");
    EXPECT_EQ(s->end(), 1);
    EXPECT_EQ(s->getData(), nullptr);
    EXPECT_EQ(s->getBaseDirectory(), "");
    EXPECT_EQ(s->isSavingDeferredFiles(), 1);
    // Reopening must start with an empty buffer; the "<n> 5 </n>" of the first run may not remain.
    EXPECT_EQ(s->begin(), 1);
    EXPECT_EQ(s->getDataSize(), 0u);
    // Header operations write nothing; nameless strings are refused.
    bool_t flag = 0;
    EXPECT_EQ(s->beginWriteHeader(), 1);
    // Answers 0 while the header calls around it answer 1, and like them it adds no text.
    EXPECT_EQ(s->beginWriteHeaderStructure(String("S")), 0);
    EXPECT_EQ(s->writeHeaderSingleVariable(kName, 6, 0, String()), 1);
    EXPECT_EQ(s->writeHeaderSingleInt32Variable(kName, 1, flag), 1);
    s->endWriteHeader();
    // An item count has no place in the XML text, so the call succeeds without output.
    EXPECT_EQ(s->writeNumberOfItems(3), 1);
    EXPECT_EQ(s->writeNullSingleObject(), 1);
    EXPECT_EQ(s->writeEmptyValue(), 1);
    EXPECT_EQ(s->writeStringValue(String("x")), 0);
    // One size check covers all the calls since the second begin(), refused and accepted ones
    // alike.
    EXPECT_EQ(s->getDataSize(), 0u);
    EXPECT_EQ(s->end(), 1);
}

// One member per case, written inside an element r.
TEST_F(XmlSerializerTest, TextOfEachKindOfMember)
{
    // The lambdas in the table capture these values by reference, so they must be declared before
    // it in the same scope and outlive the loop that runs it.
    const uint64_t allOnes = UINT64_MAX;
    const bool_t flags[] = {1, 0, 1};
    const int32_t numbers[] = {1, -2, 3, 4, 5};
    const double reals[] = {0.5, -3};
    // The empty last entry shows that an empty string still gets its own pair of quotes, and "b<"
    // shows that array entries are escaped.
    const String texts[] = {String("a"), String("b<"), String("")};
    struct Case {
        const char* what;
        std::function<bool_t(ISerializer*)> steps;
        const char* expected;
    };
    // For integers the last two arguments select hexadecimal and attribute form. Values up to 32
    // bits give upper case digits and 64-bit values lower case. A signed 8-bit -1 is widened
    // first, hence 0xFFFFFFFF and not 0xFF.
    const Case cases[] = {
        {"int32 hexadecimal", [](ISerializer* s) { return s->writeSingleInt32Variable(kName, -1, 1, 0); },
         "<r>\n    <n> 0xFFFFFFFF </n>\n</r>"},
        {"int8 hexadecimal is widened", [](ISerializer* s) { return s->writeSingleInt8Variable(kName, -1, 1, 0); },
         "<r>\n    <n> 0xFFFFFFFF </n>\n</r>"},
        {"uint16 hexadecimal", [](ISerializer* s) { return s->writeSingleUInt16Variable(kName, 0xBEEF, 1, 1); },
         "<r n=\"0xBEEF\" />"},
        {"uint64 hexadecimal", [&](ISerializer* s) { return s->writeSingleUInt64Variable(kName, allOnes, 1, 0); },
         "<r>\n    <n> 0xffffffffffffffff </n>\n</r>"},
        {"int64 hexadecimal", [](ISerializer* s) { return s->writeSingleInt64Variable(kName, -2, 1, 1); },
         "<r n=\"0xfffffffffffffffe\" />"},
        {"int64 decimal", [](ISerializer* s) { return s->writeSingleInt64Variable(kName, INT64_MIN, 0, 1); },
         "<r n=\"-9223372036854775808\" />"},
        {"uint8 decimal", [](ISerializer* s) { return s->writeSingleUInt8Variable(kName, 200, 0, 1); },
         "<r n=\"200\" />"},
        {"float", [](ISerializer* s) { return s->writeSingleFloatVariable(kName, 0.1f, 0); },
         "<r>\n    <n> 0.100000001 </n>\n</r>"},
        {"double forms",
         [](ISerializer* s) {
             // Whole numbers lose the decimal point (3 gives "3"), while 1e10 switches to exponent
             // form with six decimals. The && chain stops at the first failed write.
             return s->writeSingleDoubleVariable(String("a"), 3, 1) &&
                    s->writeSingleDoubleVariable(String("b"), 0, 1) &&
                    s->writeSingleDoubleVariable(String("c"), -0.5, 1) &&
                    s->writeSingleDoubleVariable(String("d"), 1e10, 1);
         },
         "<r a=\"3\" b=\"0\" c=\"-0.5\" d=\"1.000000e+10\" />"},
        {"booleans", [](ISerializer* s) { return s->writeSingleBooleanVariable(kName, 1, 1) &&
                                                  s->writeSingleBooleanVariable(String("m"), 0, 0); },
         "<r n=\"TRUE\">\n    <m> FALSE </m>\n</r>"},
        {"string attribute escaped",
         [](ISerializer* s) { return s->writeSingleStringVariable(kName, String("a<\"b\"&'c'>"), 1); },
         "<r n=\"a&lt;&quot;b&quot;&amp;&apos;c&apos;&gt;\" />"},
        {"string element", [](ISerializer* s) { return s->writeSingleStringVariable(kName, String("A & B"), 0); },
         "<r>\n    <n> \"A &amp; B\" </n>\n</r>"},
        {"empty strings", [](ISerializer* s) { return s->writeSingleStringVariable(kName, String(), 1) &&
                                                       s->writeSingleStringVariable(kName, String(), 0); },
         "<r n=\"\">\n    <n> \"\" </n>\n</r>"},
        {"string lines", [](ISerializer* s) { return s->writeSingleStringVariable(kName, String("one\ntwo"), 0); },
         "<r>\n    <n>\n        \"one\"\n        \"two\"\n    </n>\n</r>"},
        {"string crlf lines",
         [](ISerializer* s) { return s->writeSingleStringVariable(kName, String("one\r\ntwo"), 0); },
         "<r>\n    <n>\n        \"one\"\n        \"two\"\n    </n>\n</r>"},
        {"string cr lines", [](ISerializer* s) { return s->writeSingleStringVariable(kName, String("one\rtwo"), 0); },
         "<r>\n    <n>\n        \"one\"\n        \"two\"\n    </n>\n</r>"},
        {"string ending with a line feed",
         [](ISerializer* s) { return s->writeSingleStringVariable(kName, String("end\n"), 0); },
         "<r>\n    <n>\n        \"end\"\n        \"\"\n    </n>\n</r>"},
        {"converters",
         [](ISerializer* s) {
             // GREEN comes from the converter, 7 falls back to its number because the converter
             // returns 0. The two attributes must precede the elements n and s.
             return s->writeSingleUInt8Variable(String("a"), 1, 0, 1, convertColour) &&
                    s->writeSingleUInt8Variable(String("b"), 7, 0, 1, convertColour) &&
                    s->writeSingleUInt8Variable(kName, 0, 0, 0, convertColour) &&
                    s->writeSingleStringVariable(String("s"), String("hi"), 0, shoutText);
         },
         "<r a=\"GREEN\" b=\"7\">\n    <n> RED </n>\n    <s> \"hi!\" </s>\n</r>"},
        {"booleans array", [&](ISerializer* s) { return s->writeMultipleBooleanVariables(kName, 3, flags, 0); },
         "<r>\n    <n>\n        TRUE FALSE TRUE \n    </n>\n</r>"},
        {"int32 array in lines of two",
         [&](ISerializer* s) { return s->writeMultipleInt32Variables(kName, 5, numbers, 2, 0); },
         "<r>\n    <n>\n        1 -2 \n        3 4 \n        5 \n    </n>\n</r>"},
        {"hexadecimal array",
         [&](ISerializer* s) { return s->writeMultipleInt32Variables(kName, 2, numbers, 0, 1); },
         "<r>\n    <n>\n        0x1 0xFFFFFFFE \n    </n>\n</r>"},
        {"double array", [&](ISerializer* s) { return s->writeMultipleDoubleVariables(kName, 2, reals, 7); },
         "<r>\n    <n>\n        0.5 -3 \n    </n>\n</r>"},
        {"empty arrays",
         [&](ISerializer* s) {
             // All four calls succeed, but only the numeric arrays leave an empty element;
             // booleans and strings leave nothing. A null pointer counts as empty even with a
             // count of 2 or 3.
             return s->writeMultipleBooleanVariables(String("b"), 0, flags, 0) &&
                    s->writeMultipleStringVariables(String("s"), 3, nullptr, 0) &&
                    s->writeMultipleInt32Variables(String("i"), 0, numbers, 0, 0) &&
                    s->writeMultipleFloatVariables(String("f"), 2, nullptr, 0);
         },
         "<r>\n    <i />\n    <f />\n</r>"},
        {"strings one per line", [&](ISerializer* s) { return s->writeMultipleStringVariables(kName, 3, texts, 1); },
         "<r>\n    <n>\n        \"a\"\n        \"b&lt;\"\n        \"\"\n    </n>\n</r>"},
        {"strings on one line keep apart",
         [&](ISerializer* s) { return s->writeMultipleStringVariables(kName, 3, texts, 0); },
         "<r>\n    <n>\n        \"a\" \"b&lt;\" \"\"\n    </n>\n</r>"},
        {"structures and objects",
         [](ISerializer* s) {
             // x can still become an attribute of p because p has no child element yet.
             bool_t ok = s->beginWriteUnknownSingleVariable(String("p"), String("Point"), 0) &&
                         s->writeSingleInt32Variable(String("x"), 1, 0, 1);
             // The end calls stand outside the && chains, so they run even after a failed step.
             s->endWriteSingleVariable();
             // An empty type name drops the struct attribute, leaving just <q />.
             ok = ok && s->beginWriteUnknownSingleVariable(String("q"), String(), 0);
             s->endWriteSingleVariable();
             ok = ok && s->beginWriteSingleObject(String("o"), String("C<1>"), String("g"));
             s->endWriteSingleObject();
             // Neither the count 3 nor the item indexes 0, 1 and 2 show up in the text; order
             // alone places the items.
             ok = ok && s->beginWriteMultipleVariables(String("list"), 3, 255) &&
                  s->beginWriteSingleObjectItem(0, String("C"), String());
             s->endWriteSingleObjectItem();
             // An item with no class name that holds a null object becomes a bare <item />.
             ok = ok && s->beginWriteSingleObjectItem(1, String(), String()) && s->writeNullSingleObject();
             s->endWriteSingleObjectItem();
             // The second begin opens an item inside the first, so two end calls follow, inner one
             // first.
             ok = ok && s->beginWriteUnknownSingleVariableItem(2, String("Point")) &&
                  s->beginWriteSingleVariableItem(0);
             s->endWriteSingleVariableItem();
             s->endWriteSingleVariableItem();
             s->endWriteMultipleVariables();
             return ok;
         },
         "<r>\n    <p struct=\"Point\" x=\"1\" />\n    <q />\n    <o className=\"C&lt;1&gt;\" classGUID=\"g\" />\n"
         "    <list>\n        <item className=\"C\" />\n        <item />\n        <item struct=\"Point\">\n"
         "            <item />\n        </item>\n    </list>\n</r>"},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure message; without it all failures would point at the same
        // line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(writeInside(c.steps), c.expected);
    }
}

TEST_F(XmlSerializerTest, RefusedValues)
{
    // An attribute after a child element of the same element.
    EXPECT_EQ(writeInside([](ISerializer* s) {
                  // Writing a as an element completes the start tag of r, so b can no longer be
                  // put into it and the second call returns 0.
                  return s->writeSingleInt32Variable(String("a"), 1, 0, 0) &&
                         s->writeSingleInt32Variable(String("b"), 2, 0, 1);
              }),
              "<failed>");
    // A converter that gives no text.
    EXPECT_EQ(writeInside([](ISerializer* s) { return s->writeSingleUInt8Variable(kName, 9, 0, 1, convertColour); }),
              "<failed>");
    // The empty text comes from the converter's answer for 9. An empty string member is different:
    // the table above expects n="" for it.
    EXPECT_TRUE(contains(m_setup.logText(), "Value string length is 0, it shouldn't happen."));
    // Outside any element there is no start tag for an attribute.
    EXPECT_EQ(write([](ISerializer* s) { return s->writeSingleStringVariable(kName, String("x"), 1); }), "<failed>");
}

// An object with attribute and element members, as the nested-object
// operations and the file writer store it.
TEST_F(XmlSerializerTest, SmallObjectAndWholeFile)
{
    Owned<vek_test::TestItem> item(new vek_test::TestItem());
    // The byte 0xA5 reappears at the front of the expected guid attribute, a5000000.
    item->setGUID(vek_test::makeTestGUID(0xA5));
    item->m_value = 3;
    // Kept in a variable because the whole-file check below expects the same text after the file
    // header.
    const std::string object =
        "<fileObject className=\"TestItem\" classGUID=\"8ad5aec0-0a17-4da1-8902-ef7255ef12e9\" "
        "guid=\"a5000000-0000-0000-0000-0000000000ee\">\n    <value> 3 </value>\n</fileObject>";
    EXPECT_EQ(write([&](ISerializer* s) { return s->writeSingleObject(String("fileObject"), item.get()); }), object);
    // The calls of an object's two runs: attributes first, then elements.
    const bool_t flags[] = {1, 0};
    EXPECT_EQ(write([&](ISerializer* s) {
                  bool_t ok = s->beginWriteSingleObject(String("fileObject"), String("C"), String("c-guid")) &&
                              s->writeSingleStringVariable(String("name"), String("box"), 1) &&
                              s->writeSingleInt32Variable(String("count"), 3, 0, 0) &&
                              s->writeSingleFloatVariable(String("scale"), 0.5f, 0) &&
                              s->writeSingleStringVariable(String("title"), String("A & B"), 0) &&
                              s->writeMultipleBooleanVariables(String("flags"), 2, flags, 0);
                  // Must run before the lambda returns, since write() copies the text right
                  // afterwards and the end tag has to be in it.
                  s->endWriteSingleObject();
                  return ok;
              }),
              "<fileObject className=\"C\" classGUID=\"c-guid\" name=\"box\">\n    <count> 3 </count>\n"
              "    <scale> 0.5 </scale>\n    <title> \"A &amp; B\" </title>\n    <flags>\n        TRUE FALSE \n"
              "    </flags>\n</fileObject>");
    // A null object leaves no trace.
    EXPECT_EQ(write([](ISerializer* s) { return s->writeSingleObject<IObject>(String("fileObject"), nullptr); }), "");

    FileFormatHeader header;
    // Only the format is set; version 100 and the empty info in the expected text come from the
    // header's own defaults.
    header.m_format = "xml";
    EXPECT_EQ(write([&](ISerializer* s) { return s->writeFileContent(header, item.get()); }),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<fileHeader format=\"xml\" version=\"100\">\n"
              "    <info> \"\" </info>\n</fileHeader>\n" +
                  object);
    // A file without an object is a failure, unlike the null object above, which succeeds with an
    // empty text.
    EXPECT_EQ(write([&](ISerializer* s) { return s->writeFileContent(header, nullptr); }), "<failed>");
}

}  // namespace test_xml_serializer
