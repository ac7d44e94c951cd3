// XmlDeserializer: the reading rules, navigation, round trips through the
// XML encoding (objects, whole files, deferred files, compressed members,
// typed values) and malformed input.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_file_format_header.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_core/serialization/vek_xml_deserializer.h"
#include "vek_core/serialization/vek_xml_serializer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_items.h"
#include "vek_core/vek_test_nodes.h"
#include "vek_core/vek_test_trees.h"
#include "vek_core/vek_test_value_kinds.h"
#include "vek_test_owned.h"
#include "vek_test_temporary_trees.h"

namespace test_xml_deserializer {

using namespace vek;
using vek_test::Owned;
using namespace vek_test;

namespace {

bool contains(const std::string& p_text, const std::string& p_part)
{
    return p_text.find(p_part) != std::string::npos;
}

// Takes the length from the String instead of looking for a terminator, and gives gtest a type it
// can print and compare.
std::string text(const String& p_text)
{
    return std::string(p_text.getData(), p_text.getLength());
}

// Reads colour names; anything else is left to the default reading.
bool_t readColour(String& p_text, uint8_t& p_value, bool_t p_toValue)
{
    // Only the direction from text to value is handled. A return of 0 means "not converted" and
    // leaves p_value alone; the reader then tries the text as a number.
    if (!p_toValue) {
        return 0;
    }
    // The comparison is exact and case-sensitive, so "green" is refused although "GREEN" gives 1.
    if (p_text == "RED") {
        p_value = 0;
        return 1;
    }
    if (p_text == "GREEN") {
        p_value = 1;
        return 1;
    }
    return 0;
}

// A converter from text to text. It changes the letters a to z and keeps all other characters, so
// the line break in "one\ntwo" survives as "ONE\nTWO".
bool_t upperCase(String& p_text, String& p_value, bool_t p_toValue)
{
    if (!p_toValue) {
        return 0;
    }
    p_value = p_text;
    for (size_t index = 0; index < p_value.getLength(); ++index) {
        char& c = p_value.getData()[index];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return 1;
}

// Also the name of an attribute on the element r in ReadingRules, where a child element n competes
// with it.
const String kName("n");

// An empty optional text comes back present.
TestNode* makeTree()
{
    TestTreeTexts texts;
    texts.m_optionalText = "";
    return makeTestTree(texts);
}

}  // namespace

// Wraps the two streams so that a test supplies just the steps between begin and end. Each call
// makes a new serializer or deserializer, so no stream state passes from one call to the next;
// what they share is m_directory, the base for relative file paths.
class XmlDeserializerTest : public testing::Test {
protected:
    XmlDeserializerTest() : m_setup(true)
    {
        // Needed before any document is read: objects are created from the class names in the
        // text, such as "TestNode". The members are already built when this body runs, so the
        // setup is in place and the folder exists.
        registerTestNodeClasses();
        m_directory = m_folder.directory();
    }

    // Returns the document as text, or an empty string when the steps fail, so a caller can test
    // for failure with empty(). With p_savingDeferredFiles at its default, writing may also create
    // files below m_directory.
    std::string write(const std::function<bool_t(ISerializer*)>& p_steps, bool_t p_savingDeferredFiles = 1)
    {
        Owned<XmlSerializer> serializer(new XmlSerializer());
        EXPECT_EQ(serializer->begin(), 1);
        serializer->setBaseDirectory(String(m_directory.c_str()));
        serializer->setSavingDeferredFiles(p_savingDeferredFiles);
        std::string result;
        if (p_steps(serializer.get())) {
            // Copied before end, so the returned text does not depend on the serializer's own
            // buffer.
            result.assign(reinterpret_cast<const char*>(serializer->getData()), serializer->getDataSize());
        }
        serializer->end();
        return result;
    }

    // The result of the steps over the text (false when begin fails).
    bool_t read(const std::string& p_text, const std::function<bool_t(IDeserializer*)>& p_steps)
    {
        // A buffer of its own, freed right after end.
        std::vector<char> buffer(p_text.begin(), p_text.end());
        // Declared after the buffer and therefore destroyed before it, so the deserializer does
        // not outlive the bytes it was given.
        Owned<XmlDeserializer> deserializer(new XmlDeserializer());
        // The steps do not run when the text is refused, and the caller gets the same 0 as from
        // steps that fail.
        if (!deserializer->begin(buffer.data(), buffer.size())) {
            return 0;
        }
        deserializer->setBaseDirectory(String(m_directory.c_str()));
        const bool_t result = p_steps(deserializer.get());
        // Ending must succeed even when the steps failed or left elements open.
        EXPECT_EQ(deserializer->end(), 1);
        return result;
    }

    // The steps run inside the element r of the text.
    bool_t readInside(const std::string& p_text, const std::function<bool_t(IDeserializer*)>& p_steps)
    {
        return read(p_text, [&](IDeserializer* d) {
            bool_t found = 0;
            // Both results count: an absent name can give a return of 1 with the exists flag at 0,
            // and the steps would then run outside r.
            if (!d->beginReadSingleVariable(String("r"), found) || !found) {
                // The cast gives both returns the same type, which the deduced return type of the
                // lambda requires.
                return bool_t(0);
            }
            const bool_t result = p_steps(d);
            d->endReadSingleVariable();
            return result;
        });
    }

    // Declared first and so destroyed last: the temporary folder is removed while the core setup
    // still stands.
    CoreSetup m_setup;
    vek_test::TemporaryDirectory m_folder{"vek_xml_deserializer"};
    std::string m_directory;
};

TEST_F(XmlDeserializerTest, IdentityAndStreamStates)
{
    // Made through the registered name and not with new, so this also checks that the class can be
    // found by "XmlDeserializer".
    Owned<IObject> object(vek_createObjectFromName(String("XmlDeserializer")));
    ASSERT_NE(object.get(), nullptr);
    EXPECT_EQ(object->getClassName(), "XmlDeserializer");
    EXPECT_TRUE(object->getClassGUID() == VEK_XML_DESERIALIZER_CLASS_GUID);
    // The class answers to its own GUID and to the two more general ones, and each query must lead
    // to an object that is usable as an IDeserializer. The serializer's GUID below is the
    // counterexample.
    for (const GUID_t* guid :
         {&VEK_XML_DESERIALIZER_CLASS_GUID, &VEK_DESERIALIZER_CLASS_GUID, &VEK_OBJECT_CLASS_GUID}) {
        EXPECT_EQ(object->findClassGUID(*guid), 1);
        EXPECT_NE(dynamic_cast<IDeserializer*>(object->queryInterface(*guid)), nullptr);
    }
    EXPECT_EQ(object->findClassGUID(VEK_XML_SERIALIZER_CLASS_GUID), 0);
    IDeserializer* d = dynamic_cast<IDeserializer*>(object.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->isBinaryFormat(), 0);
    EXPECT_EQ(d->isHeaderPassRequired(), 0);
    EXPECT_STREQ(vek_getSerializationFormatName(object->getClassName(), 1), "xml");

    int32_t value = 3;
    // 7 is neither of the two normal results, so a later 0 or 1 in a flag preset this way must
    // have been written by the call.
    bool_t exists = 7;
    // Before begin, both end and reading are refused. A null pointer with a size of 4 is refused
    // too and does not open the stream, since the next begin succeeds.
    EXPECT_EQ(d->end(), 0);
    EXPECT_EQ(d->readSingleInt32Variable(kName, exists, value), 0);
    EXPECT_EQ(d->begin(nullptr, 4), 0);
    const std::string document = "<n v=\"5\"> 6 </n>";
    EXPECT_EQ(d->begin(document.data(), document.size()), 1);
    // A second begin is refused while the stream is open, and the first document stays readable,
    // as the reads below show.
    EXPECT_EQ(d->begin(document.data(), document.size()), 0);
    // Nothing entered yet: elements are found by name, the root has no
    // attributes and items are refused.
    EXPECT_EQ(d->beginReadSingleVariableItem(0, exists), 0);
    // The return value tells whether reading went well and exists whether the name was found. Here
    // v is an attribute of n, so at the top level it is absent: 1 is returned with exists at 0.
    EXPECT_EQ(d->readSingleInt32Variable(String("v"), exists, value), 1);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(d->readSingleInt32Variable(kName, exists, value), 1);
    // The blanks around the 6 are skipped, and the attribute v="5" of the same element plays no
    // part.
    EXPECT_EQ(value, 6);
    String bare;
    EXPECT_EQ(d->readStringValue(bare), 0);
    EXPECT_EQ(d->end(), 1);
    // Null with size 0 is accepted as an empty document, unlike null with size 4 above. Each name
    // is then simply absent.
    EXPECT_EQ(d->begin(nullptr, 0), 1);
    exists = 7;
    EXPECT_EQ(d->readSingleInt32Variable(kName, exists, value), 1);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(d->end(), 1);
    // A text that fails to parse leaves the stream begun until end.
    const std::string bad = "<a>\x80</a>";
    // A lone 0x80 byte is a continuation byte without a start byte, so the text is not valid
    // UTF-8.
    EXPECT_EQ(d->begin(bad.data(), bad.size()), 0);
    EXPECT_EQ(d->begin(document.data(), document.size()), 0);
    EXPECT_EQ(d->end(), 1);
    EXPECT_EQ(d->begin(document.data(), document.size()), 1);
    EXPECT_EQ(d->end(), 1);
}

// Each case reads inside the element r of its text.
TEST_F(XmlDeserializerTest, ReadingRules)
{
    // The inner text becomes the content of r, and check runs with the deserializer already inside
    // r, so it reads children and attributes of r by name.
    struct Case {
        const char* what;
        const char* inner;
        std::function<void(IDeserializer*)> check;
    };
    const Case cases[] = {
        {"hexadecimal pattern, octal, trailing letters", "<a> 0xFFFFFFFF </a><b> 010 </b><c>12abc</c><d>x</d>",
         [](IDeserializer* d) {
             int32_t a = 0, b = 0, c = 0, x = 5;
             int8_t small = 0;
             bool_t e = 0;
             EXPECT_EQ(d->readSingleInt32Variable(String("a"), e, a), 1);
             // The 32-bit pattern is taken as -1 first and then fits into int8. A pattern of 0xFF
             // is 255 instead and is rejected for int8, as MalformedInput shows.
             EXPECT_EQ(d->readSingleInt8Variable(String("a"), e, small), 1);
             // A leading zero means octal, so 010 is 8. Reading stops at the first character that
             // is no digit, so 12abc gives 12, and a text with no digits gives 0, which replaces
             // the 5 in x.
             EXPECT_EQ(d->readSingleInt32Variable(String("b"), e, b), 1);
             EXPECT_EQ(d->readSingleInt32Variable(String("c"), e, c), 1);
             EXPECT_EQ(d->readSingleInt32Variable(String("d"), e, x), 1);
             EXPECT_EQ(a, -1);
             EXPECT_EQ(small, -1);
             EXPECT_EQ(b, 8);
             EXPECT_EQ(c, 12);
             EXPECT_EQ(x, 0);
         }},
        {"64-bit patterns and limits",
         "<a> 0xffffffffffffffff </a><b>18446744073709551615</b><c>-9223372036854775808</c>",
         [](IDeserializer* d) {
             // Sixteen f digits fill all 64 bits, which is -1 when read as signed. The other two
             // are the largest unsigned and the smallest signed value, each of which must be read
             // without loss.
             int64_t a = 0, c = 0;
             uint64_t b = 0;
             bool_t e = 0;
             EXPECT_EQ(d->readSingleInt64Variable(String("a"), e, a), 1);
             EXPECT_EQ(d->readSingleUInt64Variable(String("b"), e, b), 1);
             EXPECT_EQ(d->readSingleInt64Variable(String("c"), e, c), 1);
             EXPECT_EQ(a, -1);
             EXPECT_EQ(b, UINT64_MAX);
             EXPECT_EQ(c, INT64_MIN);
         }},
        {"reals", "<f> 0x10 </f><g>-2.5e3</g><h>0x</h>",
         [](IDeserializer* d) {
             float f = 0;
             // h starts at 7 so that the 0 read from "0x", a prefix with no digits behind it, is
             // seen to be stored. Hexadecimal works for reals as well: 0x10 is 16.
             double g = 0, h = 7;
             bool_t e = 0;
             EXPECT_EQ(d->readSingleFloatVariable(String("f"), e, f), 1);
             EXPECT_EQ(d->readSingleDoubleVariable(String("g"), e, g), 1);
             EXPECT_EQ(d->readSingleDoubleVariable(String("h"), e, h), 1);
             EXPECT_EQ(f, 16.0f);
             EXPECT_EQ(g, -2500.0);
             EXPECT_EQ(h, 0.0);
         }},
        {"the words of the values without digits", "<q>nan</q><i>-inf</i><j> inf </j>",
         [](IDeserializer* d) {
             float n = 0;
             double i = 0, j = 0;
             bool_t e = 0;
             EXPECT_EQ(d->readSingleFloatVariable(String("q"), e, n), 1);
             EXPECT_EQ(d->readSingleDoubleVariable(String("i"), e, i), 1);
             EXPECT_EQ(d->readSingleDoubleVariable(String("j"), e, j), 1);
             // NaN is not equal to itself, so an equality check could not pass here.
             EXPECT_TRUE(std::isnan(n));
             EXPECT_EQ(i, -std::numeric_limits<double>::infinity());
             EXPECT_EQ(j, std::numeric_limits<double>::infinity());
         }},
        {"the attribute wins; absent leaves the value", "<n> 2 </n>",
         [](IDeserializer* d) {
             // r carries n="1" and also holds an element n with the text 2; the attribute is
             // taken, hence 1. For the absent name m, the presets 9 and "kept" must stay, which
             // lets callers put a default into the variable before reading.
             int32_t n = 0, missing = 9;
             String absent("kept");
             bool_t e = 0;
             EXPECT_EQ(d->readSingleInt32Variable(kName, e, n), 1);
             EXPECT_EQ(n, 1);
             EXPECT_EQ(e, 1);
             EXPECT_EQ(d->readSingleInt32Variable(String("m"), e, missing), 1);
             EXPECT_EQ(e, 0);
             EXPECT_EQ(missing, 9);
             EXPECT_EQ(d->readSingleStringVariable(String("m"), e, absent), 1);
             EXPECT_EQ(e, 0);
             EXPECT_EQ(text(absent), "kept");
         }},
        {"booleans", "<b> TRUE 1 FALSE </b><u>TRUE</u>",
         [](IDeserializer* d) {
             // The text has three tokens, but the fixed reading sets just two entries, to 1 and 0,
             // and fixed[2] keeps its 7. The array reading still gives a size of 3, and its first
             // two elements agree with the fixed ones.
             bool_t fixed[3] = {7, 7, 7};
             Array<bool_t> array;
             bool_t single = 0, attribute = 1, e = 0;
             EXPECT_EQ(d->readMultipleBooleanVariables(String("b"), e, 3, fixed), 1);
             EXPECT_EQ(fixed[0], 1);
             EXPECT_EQ(fixed[1], 0);
             EXPECT_EQ(fixed[2], 7);
             EXPECT_EQ(d->readMultipleBooleanVariables(String("b"), e, array), 1);
             ASSERT_EQ(array.getSize(), 3u);
             EXPECT_EQ(array.getData()[0], 1);
             EXPECT_EQ(array.getData()[1], 0);
             EXPECT_EQ(d->readSingleBooleanVariable(String("u"), e, single), 1);
             EXPECT_EQ(single, 1);
             // The attribute flag holds "true" in lower case, which does not count as TRUE, so the
             // preset 1 turns into 0.
             EXPECT_EQ(d->readSingleBooleanVariable(String("flag"), e, attribute), 1);
             EXPECT_EQ(attribute, 0);
         }},
        {"fixed counts and arrays", "<a>\n  1 2\r\n  3\t4 </a><z />",
         [](IDeserializer* d) {
             // The third entry is a guard: with a count of 2 it must keep its 9 although the
             // element holds more numbers.
             int32_t two[3] = {0, 0, 9};
             Array<int32_t> all;
             Array<double> none;
             const double old = 5;
             // Filled with one number first, so a size of 0 afterwards shows that an element
             // without content empties the array and is not treated as absent.
             none.pushBack(&old, 1);
             bool_t e = 0;
             EXPECT_EQ(d->readMultipleInt32Variables(String("a"), e, 2, two), 1);
             EXPECT_EQ(two[0], 1);
             EXPECT_EQ(two[1], 2);
             EXPECT_EQ(two[2], 9);
             // A tab belongs to its token: "3\t4" reads as 3.
             EXPECT_EQ(d->readMultipleInt32Variables(String("a"), e, all), 1);
             ASSERT_EQ(all.getSize(), 3u);
             EXPECT_EQ(all.getData()[2], 3);
             EXPECT_EQ(d->readMultipleDoubleVariables(String("z"), e, none), 1);
             EXPECT_EQ(e, 1);
             EXPECT_EQ(none.getSize(), 0u);
         }},
        {"strings", "<s>\n    \"one\"\n    \"two\"\n</s><a> \"a &amp;amp; b\" </a><e /><l> \"x\"\"y\" \"open </l>",
         [](IDeserializer* d) {
             // e starts as "old" to show that an empty element overwrites the text with an empty
             // one, whereas an absent name would have left it.
             String s, a, e("old"), attribute, converted;
             Array<String> pieces;
             String fixed[3] = {String("p"), String("q"), String("r")};
             bool_t exists = 0;
             EXPECT_EQ(d->readSingleStringVariable(String("s"), exists, s), 1);
             // Several quoted pieces in one element are joined with a line break; the line breaks
             // and indentation between the quotes are dropped.
             EXPECT_EQ(text(s), "one\ntwo");
             EXPECT_EQ(d->readSingleStringVariable(String("a"), exists, a), 1);
             // Entities are decoded once: "&amp;amp;" becomes "&amp;" and is not decoded again to
             // "&".
             EXPECT_EQ(text(a), "a &amp; b");
             EXPECT_EQ(d->readSingleStringVariable(String("e"), exists, e), 1);
             EXPECT_EQ(exists, 1);
             EXPECT_EQ(text(e), "");
             EXPECT_EQ(d->readSingleStringVariable(String("t"), exists, attribute), 1);
             // In an attribute the quotes belong to the value. They do not mark pieces as they do
             // in element text.
             EXPECT_EQ(text(attribute), "<x & \"y\">");
             EXPECT_EQ(d->readMultipleStringVariables(String("l"), exists, pieces), 1);
             // Pieces need no blank between them, so "x""y" gives two. The last quote is not
             // closed, and its text is not counted as a piece.
             ASSERT_EQ(pieces.getSize(), 2u);
             EXPECT_EQ(text(pieces.getData()[0]), "x");
             EXPECT_EQ(text(pieces.getData()[1]), "y");
             // Three strings are asked for and two are there: the call succeeds and the third
             // keeps its "r".
             EXPECT_EQ(d->readMultipleStringVariables(String("l"), exists, 3, fixed), 1);
             EXPECT_EQ(text(fixed[1]), "y");
             EXPECT_EQ(text(fixed[2]), "r");
             // The converter receives the text after the pieces are joined, not each piece on its
             // own.
             EXPECT_EQ(d->readSingleStringVariable(String("s"), exists, converted, upperCase), 1);
             EXPECT_EQ(text(converted), "ONE\nTWO");
         }},
        {"converters", "<c> GREEN </c><d> 4 </d><h> 0x1F </h><w> green </w><x> 12abc </x><y>5 blue</y>",
         [](IDeserializer* d) {
             // All targets start at 9, a value that no document here contains, so an untouched
             // variable can be told from one that was read.
             uint8_t a = 9, c = 9, dd = 9, h = 9, w = 9, x = 9;
             uint8_t y[2] = {9, 9};
             bool_t e = 0;
             EXPECT_EQ(d->readSingleUInt8Variable(String("colour"), e, a, readColour), 1);
             // The blanks around GREEN are gone before the converter sees the text, otherwise its
             // exact comparison would fail.
             EXPECT_EQ(d->readSingleUInt8Variable(String("c"), e, c, readColour), 1);
             EXPECT_EQ(d->readSingleUInt8Variable(String("d"), e, dd, readColour), 1);
             EXPECT_EQ(d->readSingleUInt8Variable(String("h"), e, h, readColour), 1);
             EXPECT_EQ(a, 0);
             EXPECT_EQ(c, 1);
             EXPECT_EQ(dd, 4);
             EXPECT_EQ(h, 31);
             // A text the converter refuses must be a number.
             EXPECT_EQ(d->readSingleUInt8Variable(String("w"), e, w, readColour), 0);
             // Stricter than reading without a converter: there 12abc gives 12, here the letters
             // after the digits make the call fail and x stays at 9.
             EXPECT_EQ(d->readSingleUInt8Variable(String("x"), e, x, readColour), 0);
             // The 5 is a good number, but blue is neither a colour name known to the converter
             // nor a number, and one such token fails the whole call.
             EXPECT_EQ(d->readMultipleUInt8Variables(String("y"), e, 2, y, readColour), 0);
             EXPECT_EQ(w, 9);
             EXPECT_EQ(x, 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same attributes are put on r for each case. The one named t uses entities because a
        // bare < or " would break the markup.
        const std::string document = std::string("<r n=\"1\" flag=\"true\" colour=\"RED\" t=\"&lt;x &amp; &quot;y&quot;&gt;\">") +
                                     c.inner + "</r>";
        // The lambda returns 1 whatever the checks found, so this comparison just confirms that r
        // was entered; the rules are tested inside check.
        EXPECT_EQ(readInside(document, [&](IDeserializer* d) {
                      c.check(d);
                      return bool_t(1);
                  }),
                  1);
    }
}

// Items by index, structures with their type name, objects with their class,
// and the items left again at once.
TEST_F(XmlDeserializerTest, Navigation)
{
    // Several elements stand side by side at the top, with no single root around them. In the
    // list, three children are named item; the one named other must not be counted as an item.
    const std::string document =
        "<list>\n    <item className=\"C\" classGUID=\"g&amp;\" />\n    <item />\n    <item struct=\"P\" x=\"4\" />\n"
        "    <other />\n</list>\n<p struct=\"Point\" x=\"2\" />\n<q x=\"3\" />\n"
        "<o className=\"K\">\n    <item />\n    <item />\n</o>";
    EXPECT_EQ(read(document,
                   [](IDeserializer* d) {
                       bool_t e = 0;
                       int32_t x = 0;
                       String type("old");
                       EXPECT_EQ(d->beginReadMultipleVariables(String("list"), e, nullptr), 1);
                       EXPECT_EQ(e, 1);
                       EXPECT_EQ(d->getNumberOfItems(), 3u);
                       EXPECT_EQ(d->beginReadSingleObjectItem(0, e), 1);
                       EXPECT_EQ(e, 1);
                       EXPECT_EQ(text(d->getObjectClassName()), "C");
                       EXPECT_EQ(text(d->getObjectClassGUID()), "g&");
                       // An object that has a class stays entered and needs this call. Without it,
                       // the next index would be looked up inside item 0 instead of the list.
                       d->endReadSingleObjectItem();
                       // A null object: found, no class, left already.
                       EXPECT_EQ(d->beginReadSingleObjectItem(1, e), 1);
                       EXPECT_EQ(e, 1);
                       EXPECT_EQ(text(d->getObjectClassName()), "");
                       // The index still refers to the list, which shows that the null object
                       // before it needed no end call.
                       EXPECT_EQ(d->beginReadUnknownSingleVariableItem(2, type), 1);
                       EXPECT_EQ(text(type), "P");
                       EXPECT_EQ(d->readSingleInt32Variable(String("x"), e, x), 1);
                       EXPECT_EQ(x, 4);
                       d->endReadSingleVariableItem();
                       // This item has no struct attribute, so the type comes back empty and the
                       // item is already left. Adding an end call here would leave the list
                       // itself.
                       EXPECT_EQ(d->beginReadUnknownSingleVariableItem(1, type), 1);
                       EXPECT_EQ(text(type), "");
                       // Index 3 equals the number of items. Going past the end is not an error:
                       // the call returns 1 with the flag at 0 and enters nothing.
                       EXPECT_EQ(d->beginReadSingleVariableItem(3, e), 1);
                       EXPECT_EQ(e, 0);
                       EXPECT_EQ(d->beginReadSingleObjectItem(3, e), 1);
                       EXPECT_EQ(e, 0);
                       EXPECT_EQ(d->beginReadUnknownSingleVariableItem(5, type), 1);
                       EXPECT_EQ(text(type), "");
                       d->endReadMultipleVariables(255);

                       // Still at the top: the next names are found.
                       EXPECT_EQ(d->beginReadUnknownSingleVariable(String("p"), type), 1);
                       EXPECT_EQ(text(type), "Point");
                       EXPECT_EQ(d->readSingleInt32Variable(String("x"), e, x), 1);
                       EXPECT_EQ(x, 2);
                       d->endReadSingleVariable();
                       // q has no struct attribute, so it is left at once and no end call follows,
                       // in contrast to p. The same goes for the missing name after it.
                       EXPECT_EQ(d->beginReadUnknownSingleVariable(String("q"), type), 1);
                       EXPECT_EQ(text(type), "");
                       EXPECT_EQ(d->beginReadUnknownSingleVariable(String("missing"), type), 1);
                       EXPECT_EQ(d->beginReadSingleObject(String("o"), e), 1);
                       EXPECT_EQ(e, 1);
                       EXPECT_EQ(text(d->getObjectClassName()), "K");
                       EXPECT_EQ(text(d->getObjectClassGUID()), "");
                       // The count belongs to the element that is entered at the moment: 2 inside
                       // o, and 0 further down inside its first item.
                       EXPECT_EQ(d->getNumberOfItems(), 2u);
                       // An element without items.
                       EXPECT_EQ(d->beginReadSingleVariableItem(0, e), 1);
                       // The first item of o has no items of its own, so this enters nothing. Two
                       // levels are open afterwards, the item and o, and the two end calls below
                       // close them in that order.
                       EXPECT_EQ(d->beginReadSingleObjectItem(0, e), 1);
                       EXPECT_EQ(e, 0);
                       EXPECT_EQ(d->getNumberOfItems(), 0u);
                       d->endReadSingleVariableItem();
                       d->endReadSingleObject();
                       EXPECT_EQ(d->beginReadSingleObject(String("o"), e), 1);
                       d->endReadSingleObject();
                       // One end too many stays at the top.
                       d->endReadSingleObject();
                       // Found only because the position is at the top again. q stays open on
                       // purpose of no further step, and end in the helper still succeeds.
                       EXPECT_EQ(d->beginReadSingleVariable(String("q"), e), 1);
                       EXPECT_EQ(e, 1);
                       return bool_t(1);
                   }),
              1);
}

TEST_F(XmlDeserializerTest, CommentsCdataAndDocumentTypesHideNoMembers)
{
    std::string comments;
    // 600 comments are more than the 512 levels of nesting that the parser takes, so this passes
    // only as long as neighbours do not add to the depth.
    for (int i = 0; i < 600; ++i) {
        comments += "<!-- note -->\n";
    }
    // The commented a and the b in the CDATA section both hold 9, so a 9 in the results would mean
    // that hidden markup was read as a member. The real a also has a comment in front of its text,
    // which must not hide the 1.
    const std::string document = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE r [<!ELEMENT r ANY>]>\n" +
                                 comments +
                                 "<r c=\"3\"><!-- <a>9</a> --><a><!-- one -->1</a><![CDATA[<b>9</b>]]>\n"
                                 "<b>2</b>\n</r>";
    EXPECT_EQ(readInside(document,
                         [](IDeserializer* d) {
                             int32_t a = 0, b = 0, c = 0;
                             bool_t e = 0;
                             EXPECT_EQ(d->readSingleInt32Variable(String("a"), e, a), 1);
                             EXPECT_EQ(e, 1);
                             EXPECT_EQ(d->readSingleInt32Variable(String("b"), e, b), 1);
                             EXPECT_EQ(e, 1);
                             EXPECT_EQ(d->readSingleInt32Variable(String("c"), e, c), 1);
                             EXPECT_EQ(e, 1);
                             EXPECT_EQ(a, 1);
                             EXPECT_EQ(b, 2);
                             EXPECT_EQ(c, 3);
                             return bool_t(1);
                         }),
              1);
}

TEST_F(XmlDeserializerTest, TreeRoundTrips)
{
    Owned<TestNode> tree(makeTree());
    FileFormatHeader header;
    header.m_format = "xml";
    // Writes the file header and then the tree under the name fileObject, the same name that is
    // used to read it back below.
    const std::string document = write([&](ISerializer* s) { return s->writeFileContent(header, tree.get()); });
    ASSERT_FALSE(document.empty());
    EXPECT_TRUE(contains(document, "<children>\n        <item className=\"TestNode\""));
    // An item with no class name is how a null object looks in the text; Navigation reads the same
    // form back as found but without a class.
    EXPECT_TRUE(contains(document, "\n        <item />\n"));
    EXPECT_FALSE(contains(document, "nothing"));

    FileFormatHeader readHeader;
    bool_t headerFound = 0;
    bool_t exists = 0;
    IObject* object = nullptr;
    EXPECT_EQ(read(document,
                   [&](IDeserializer* d) {
                       // The header is read first, and if that fails the object is not tried at
                       // all, which leaves object null.
                       return d->readHeaderFromFile(headerFound, readHeader) &&
                              d->readSingleObject<IObject>(String("fileObject"), exists, &object, String());
                   }),
              1);
    // Takes over the object as soon as reading is done, so it is released whichever of the checks
    // below fail.
    Owned<IObject> owned(object);
    EXPECT_EQ(headerFound, 1);
    EXPECT_EQ(text(readHeader.m_format), "xml");
    // The test sets just the format, so the 100 comes from the defaults of header writing.
    EXPECT_EQ(readHeader.m_version, 100u);
    EXPECT_EQ(exists, 1);
    expectSameTree(tree.get(), dynamic_cast<TestNode*>(object));

    // The data and file functions choose the encoding by name and extension.
    Array<unsigned char> stored;
    ASSERT_EQ(vek_saveToData(tree.get(), stored, String("xml"), 1, String(m_directory.c_str())), 1);
    // Saving through the general function must give exactly the same bytes as driving the
    // serializer by hand, not merely an equal tree.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.getData()), stored.getSize()), document);
    Owned<IObject> loaded(vek_loadFromData(stored, String("xml"), String(m_directory.c_str())));
    expectSameTree(tree.get(), dynamic_cast<TestNode*>(loaded.get()));

    // The name is appended without a separator, so the directory text has to end with one. The
    // same holds for the sub folder in the next test.
    const String path((m_directory + "tree.xml").c_str());
    ASSERT_EQ(vek_saveToFile(tree.get(), path, String(), 1, String(m_directory.c_str())), 1);
    Owned<IObject> fromFile(vek_loadFromFile(path, String(), String(m_directory.c_str())));
    expectSameTree(tree.get(), dynamic_cast<TestNode*>(fromFile.get()));
}

// A member with a file of its own is stored as a reference to it and saved
// into it; a member with a compression descriptor is stored compressed.
TEST_F(XmlDeserializerTest, DeferredAndCompressedMembers)
{
    // The folder must exist before the document is written, because the leaf is saved to
    // sub/leaf.xml during that step.
    ASSERT_EQ(mkdir((m_directory + "sub").c_str(), 0700), 0);
    Owned<TestNode> root(new TestNode());
    Owned<TestLeaf> leaf(new TestLeaf());
    leaf->m_value = 31;
    // The file path makes the leaf a deferred member: the document gets a DeferredFileObject in
    // its place. The path is relative to the base directory set on both streams.
    leaf->setFilePath(String("sub/leaf.xml"));
    root->setChild(leaf.get());
    Owned<TestNode> packed(makeTree());
    Owned<ILz4CompressionInfo> info(vek_createObject<ILz4CompressionInfo>());
    ASSERT_NE(info.get(), nullptr);
    info->setFormatName(String("lz4"));
    // The attached descriptor is what makes the packed child be stored as a CompressedObject. It
    // carries the format name that is needed to unpack it.
    packed->setAttachedObject(info.get());
    ITestNode* children[] = {packed.get()};
    root->setChildren(1, children);

    // Only the object is written, with no file header, so the reading steps below go straight to
    // fileObject.
    const std::string document =
        write([&](ISerializer* s) { return s->writeSingleObject(String("fileObject"), root.get()); });
    ASSERT_FALSE(document.empty());
    EXPECT_TRUE(contains(document, "className=\"DeferredFileObject\""));
    EXPECT_TRUE(contains(document, "className=\"CompressedObject\""));
    struct stat status;
    EXPECT_EQ(stat((m_directory + "sub/leaf.xml").c_str(), &status), 0);
    // Saving must not take the descriptor off the original object, or saving it a second time
    // would store it uncompressed.
    EXPECT_EQ(packed->getAttachedObject(0), static_cast<IObject*>(info.get()));

    bool_t exists = 0;
    ITestNode* object = nullptr;
    EXPECT_EQ(read(document,
                   [&](IDeserializer* d) {
                       return d->readSingleObject<ITestNode>(String("fileObject"), exists, &object, String());
                   }),
              1);
    Owned<ITestNode> owned(object);
    TestNode* node = dynamic_cast<TestNode*>(object);
    ASSERT_NE(node, nullptr);
    // The reader replaces the reference by the leaf from its file, so the member holds a TestLeaf
    // and not the object that stood for it in the document.
    TestLeaf* loadedLeaf = dynamic_cast<TestLeaf*>(node->m_child);
    ASSERT_NE(loadedLeaf, nullptr);
    EXPECT_EQ(loadedLeaf->m_value, 31);
    ASSERT_NE(loadedLeaf->getFilePath(), nullptr);
    // The path comes back in its relative form, without the base directory, so saving again would
    // refer to the same file.
    EXPECT_EQ(text(*loadedLeaf->getFilePath()), "sub/leaf.xml");
    ASSERT_EQ(node->m_childCount, 1u);
    TestNode* unpacked = dynamic_cast<TestNode*>(node->m_children[0]);
    expectSameTree(packed.get(), unpacked);
    ASSERT_NE(unpacked, nullptr);
    // The unpacked child gets a compression descriptor attached again, so the choice of lz4
    // survives the round trip.
    ICompressionInfo* readInfo = dynamic_cast<ICompressionInfo*>(unpacked->getAttachedObject(0));
    ASSERT_NE(readInfo, nullptr);
    EXPECT_EQ(text(readInfo->getFormatName()), "lz4");
}

// Every kind of typed value, through the XML text and back.
TEST_F(XmlDeserializerTest, TypedValuesRoundTrip)
{
    const ValueKinds kinds(true);
    for (VariableValue* value : kinds.m_values) {
        SCOPED_TRACE(text(value->getName()));
        // A fresh pair of streams for each value, so one kind that fails cannot leave a stream
        // open for the next.
        Owned<XmlSerializer> serializer(new XmlSerializer());
        Owned<XmlDeserializer> deserializer(new XmlDeserializer());
        std::string written;
        Owned<VariableValue> read(roundTripValue(*value, serializer.get(), deserializer.get(), &written));
        // Adds the XML text to the failure message, so a wrong value can be compared with what was
        // stored.
        SCOPED_TRACE(written);
        expectSameValue(*value, *read.get());
    }
    // The type travels by name.
    EXPECT_TRUE(contains(write([&](ISerializer* s) {
                             bool_t flag = 0;
                             return s->beginWriteSingleVariable(String("v"), 0) &&
                                    kinds.m_values[0]->writeSerialized(s, 0, flag);
                         }),
                         "type=\""));
}

// Each bad input fails cleanly, with its message in the log.
TEST_F(XmlDeserializerTest, MalformedInput)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    // Cases that start with this have a valid declaration and file header, so what is wrong with
    // them must lie in the object that follows.
    const std::string header = declaration + "<fileHeader format=\"xml\" version=\"100\" />\n";
    std::string deep;
    // 600 open elements pass the limit of 512. None is closed, yet the expected message is the one
    // about depth.
    for (int level = 0; level < 600; ++level) {
        deep += "<a>";
    }
    std::string deepObjects = header;
    // 300 lies between the two limits: above the 256 levels allowed for objects, below the 512
    // allowed for elements, so the parser accepts the text and the object reader has to refuse it.
    // The outermost object needs the name fileObject, the others are members named child.
    for (int level = 0; level < 300; ++level) {
        deepObjects += level == 0 ? "<fileObject className=\"TestNode\">" : "<child className=\"TestNode\">";
    }
    struct Case {
        const char* what;
        std::string document;
        const char* message;
    };
    // The numbers sit just outside or clearly beyond a limit: 2147483648 is one more than the
    // int32 maximum, 0x100000000 needs 33 bits, 64 digits are one more than the 63 allowed, 0xFF
    // is 255 where int8 ends at 127, 1e39 exceeds the largest float of about 3.4e38, and 70000
    // exceeds 65535. The messages quote the number as written and the name of the member, so
    // changing either in a document means changing its message too.
    const Case cases[] = {
        {"bytes that are not UTF-8", header + "<fileObject className=\"TestLeaf\" value=\"\xFF\" />",
         "Not a valid utf-8 format. Unable to parse xml"},
        {"nesting deeper than the parser takes", header + deep, "Nesting deeper than 512 elements"},
        {"objects nested too deep", deepObjects, "Objects nest deeper than 256 levels"},
        {"no declaration", "<fileHeader format=\"xml\" version=\"100\" />\n<fileObject className=\"TestLeaf\" />",
         "Xml header not found, non standard xml format"},
        {"no file header", declaration + "<fileObject className=\"TestLeaf\" />",
         "The file header cannot be deserialized from data: bad data format"},
        {"another format", declaration + "<fileHeader format=\"raw\" />\n<fileObject className=\"TestLeaf\" />",
         "The file format: raw doesn't match the requested format: xml"},
        {"unknown class", header + "<fileObject className=\"Nobody\" value=\"1\" />",
         "The object cannot be deserialized from data: bad data format"},
        {"cut short", header + "<fileObject classNa",
         "The object cannot be deserialized from data: bad data format"},
        {"int32 beyond its range", header + "<fileObject className=\"TestLeaf\" value=\"2147483648\" />",
         "Value 2147483648 of value is out of the Int32 range"},
        {"int32 pattern beyond 32 bits", header + "<fileObject className=\"TestLeaf\" value=\"0x100000000\" />",
         "Value 0x100000000 of value is out of the Int32 range"},
        {"beyond 64 bits", header + "<fileObject className=\"TestLeaf\"><value> -99999999999999999999 </value>",
         "Value -99999999999999999999 of value is out of the Int32 range"},
        {"a number text too long",
         header + "<fileObject className=\"TestLeaf\"><value> " + std::string(64, '1') + " </value></fileObject>",
         "Value of value is longer than 63 characters, unable to read it as Int32"},
        {"uint8 beyond its range", header + "<fileObject className=\"TestNode\" uint8=\"300\" />",
         "Value 300 of uint8 is out of the UInt8 range"},
        {"negative unsigned", header + "<fileObject className=\"TestNode\" uint32=\"-1\" />",
         "Value -1 of uint32 is out of the UInt32 range"},
        {"int8 pattern", header + "<fileObject className=\"TestNode\" int8=\"0xFF\" />",
         "Value 0xFF of int8 is out of the Int8 range"},
        {"float beyond its range", header + "<fileObject className=\"TestNode\" float=\"1e39\" />",
         "Value 1e39 of float is out of the Float range"},
        {"array value beyond its range",
         header + "<fileObject className=\"TestNode\"><shorts> 1 70000 </shorts></fileObject>",
         "Value 70000 of shorts is out of the UInt16 range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Array<unsigned char> bytes;
        // The size comes from the string, so bytes such as 0xFF are passed on unchanged and no
        // terminator is added.
        bytes.pushBack(reinterpret_cast<const unsigned char*>(c.document.data()), c.document.size());
        Owned<IObject> object(vek_loadFromData(bytes, String("xml"), String(m_directory.c_str())));
        EXPECT_EQ(object.get(), nullptr);
        // Searched as a part of the log, so other lines around the message do not matter. The null
        // result alone would not tell which rule refused the document.
        EXPECT_TRUE(contains(m_setup.logText(), c.message)) << c.message;
    }
    // The same document with a good value loads.
    const std::string good = header + "<fileObject className=\"TestLeaf\" value=\"0x7FFFFFFF\" />";
    Array<unsigned char> bytes;
    bytes.pushBack(reinterpret_cast<const unsigned char*>(good.data()), good.size());
    Owned<IObject> object(vek_loadFromData(bytes, String("xml"), String(m_directory.c_str())));
    // Stops the test when nothing was loaded or the class is wrong, because the next line uses the
    // pointer.
    ASSERT_NE(dynamic_cast<TestLeaf*>(object.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TestLeaf*>(object.get())->m_value, INT32_MAX);
}

}  // namespace test_xml_deserializer
