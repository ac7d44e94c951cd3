// The view column's stored form: round trips in the four encodings (the
// variables read back under their values' names without declarations),
// the keys' order and passes as a recording serializer sees them, which
// keys are attributes in XML and where they stand in JSON, and the repairs
// made on reading. With VEK_FUZZ_CORPUS naming the fuzz corpus folder the
// stored fixture columns are written as seeds of fuzz_project_views:
//   VEK_FUZZ_CORPUS=$PWD/fuzz/corpus build/dev/tests/vek_project/vek_project_tests --gtest_filter='ViewColumnStorage*'
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "vek_common/values/vek_variable_reference.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_project/views/vek_test_view_columns.h"
#include "vek_test_fuzz_seeds.h"
#include "vek_test_recording_serializer.h"

namespace test_view_column_storage {

using namespace vek;
using namespace vek_test;

// The order matters: the round-trip test uses the position as the index byte of its fuzz seeds,
// and its loop runs over exactly these four.
const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

// The stored keys in the order of the column's table; name, sortable,
// visible and hidden are its attributes.
const std::vector<std::string> kKeys = {
    "name",        "width",          "minWidth",          "maxWidth",    "editKind",       "editRequired",
    "editLimitRange", "editMinimum", "editMaximum",       "editMaxCharacters", "editChoices", "editTemplate",
    "sortable",    "sortType",       "resizable",         "alignment",   "visible",        "hidden",
    "aspectVariables", "aspectTemplate"};
// A set is sorted by name, so it only answers whether a key is an attribute. Where the order of
// writing counts, the tests spell the four keys out.
const std::set<std::string> kAttributes = {"name", "sortable", "visible", "hidden"};

// The keys that are written as elements, in table order: 16 of the 20, after the four attributes
// are taken out.
std::vector<std::string> elementKeys()
{
    std::vector<std::string> keys;
    for (const std::string& key : kKeys) {
        if (kAttributes.count(key) == 0) {
            keys.push_back(key);
        }
    }
    return keys;
}

template <typename T>
class ViewColumnStorageTest : public testing::Test {
protected:
    InstanceSetup m_setup;
};

typedef testing::Types<float, double> ColumnTypes;
TYPED_TEST_SUITE(ViewColumnStorageTest, ColumnTypes);

TYPED_TEST(ViewColumnStorageTest, EveryEncodingBringsTheColumnBack)
{
    typedef TypeParam T;
    FixtureColumn<T> fixture;
    IViewColumn<T>* column = fixture.m_column.get();
    // The GUID is part of what is stored, so the column that is read must have the same one and
    // not a new one.
    const GUID_t guid = column->getGUID();
    // A column of defaults makes the round trip too, which covers the case without variables and
    // templates.
    Owned<IViewColumn<T>> plain(newViewColumn<T>());
    for (uint8_t index = 0; index < 4; ++index) {
        const char* encoding = kEncodings[index];
        SCOPED_TRACE(encoding);
        const std::string saved = savedText(column, encoding);
        // The fuzz target's first byte picks the encoding by this index.
        const std::string seed = std::string("column_") + columnTypeWord<T>() + "_" + encoding;
        writeFuzzSeed("fuzz_project_views", seed.c_str(), index, saved);
        Owned<IViewColumn<T>> read(loadedAs<IViewColumn<T>>(saved, encoding));
        ASSERT_NE(nullptr, read.get());
        EXPECT_EQ(guid, read->getGUID());
        expectSameColumn<T>(column, read.get());
        // Only the GUID of the template is stored. After reading, the reference knows which
        // template it means but has no object until it is bound again.
        EXPECT_EQ(1, read->getAspectTemplate().isGUIDSet());
        EXPECT_EQ(nullptr, read->getAspectTemplate().getObject());
        // Kept without declarations, and stored again so.
        AspectVariableMap* variables = read->getAspectVariables(0);
        ASSERT_NE(nullptr, variables);
        for (AspectVariableMap::iterator it = variables->begin(); it != variables->end(); ++it) {
            EXPECT_EQ(nullptr, it->m_second->getVariableDescriptor()) << it->m_first.getData();
        }
        // The second round starts from the column just read, whose variables have no declarations,
        // and shows that they are written nevertheless.
        Owned<IViewColumn<T>> again(loadedAs<IViewColumn<T>>(savedText(read.get(), encoding), encoding));
        ASSERT_NE(nullptr, again.get());
        expectSameColumn<T>(column, again.get());

        Owned<IViewColumn<T>> plainRead(loadedAs<IViewColumn<T>>(savedText(plain.get(), encoding), encoding));
        ASSERT_NE(nullptr, plainRead.get());
        expectSameColumn<T>(plain.get(), plainRead.get());
        // No stored variables must mean no map, as in a new column, and not an empty one.
        EXPECT_EQ(nullptr, plainRead->getAspectVariables(0));
    }
}

// A variable comes back under its value's name; one of a temporary
// declaration is not stored. A clone files its variables the same way.
TYPED_TEST(ViewColumnStorageTest, StoredVariablesGoByTheirValuesNames)
{
    typedef TypeParam T;
    Owned<Template2D<T>> declaring(newColumnTemplate<T>());
    // This is the variable with the temporary declaration. "caption" serves as the ordinary one
    // beside it.
    declareVariable(declaring.get(), "scratch", VEK_VARIABLE_STRING, {"text"}, 1);
    Owned<IViewColumn<T>> column(newViewColumn<T>());
    // The template is bound before the values are set, so that its declarations are in place when
    // setAspectVariableValue runs.
    bindRelocated(column->getAspectTemplate(), declaring.get());
    ASSERT_EQ(1, column->setAspectVariableValue(String("caption"), String("Total")));
    ASSERT_EQ(1, column->setAspectVariableValue(String("scratch"), String("gone")));
    // Renaming the value leaves the map's key at "caption", so key and name now differ. The copies
    // and the stored forms must then show "heading", which proves that they go by the name.
    column->getAspectVariables(0)->find(String("caption"))->m_second->getValue()->setName(String("heading"));
    Owned<IObject> clone(column->clone());
    IViewColumn<T>* cloned = dynamic_cast<IViewColumn<T>*>(clone.get());
    ASSERT_NE(nullptr, cloned);
    // The clone keeps "scratch": leaving out temporary variables is a rule of storing, not of
    // cloning.
    EXPECT_EQ((std::vector<std::string>{"heading=Total", "scratch=gone"}),
              aspectEntries(cloned->getAspectVariables(0)));
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        Owned<IViewColumn<T>> read(loadedAs<IViewColumn<T>>(savedText(column.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get());
        EXPECT_EQ(std::vector<std::string>{"heading=Total"}, aspectEntries(read->getAspectVariables(0)));
    }
}

// The recording serializer with the two real types the widths and edit
// limits use.
class ColumnRecordingSerializer : public EntryRecordingSerializer {
public:
    // A p_binary of 1 makes the column write its keys straight through in table order; with 0 it
    // writes the attributes first.
    explicit ColumnRecordingSerializer(bool_t p_binary) : EntryRecordingSerializer(p_binary) {}

    bool_t writeHeaderSingleFloatVariable(const String& p_name, const float&, bool_t&) override
    {
        return noteReal(std::string("header float ") + p_name.getData());
    }
    bool_t writeHeaderSingleDoubleVariable(const String& p_name, const double&, bool_t&) override
    {
        return noteReal(std::string("header double ") + p_name.getData());
    }
    bool_t writeSingleFloatVariable(const String& p_name, const float& p_value, bool_t p_attribute,
                                    ValueTextConverter<float>) override
    {
        return real("float", p_name, p_value, p_attribute);
    }
    bool_t writeSingleDoubleVariable(const String& p_name, const double& p_value, bool_t p_attribute,
                                     ValueTextConverter<double>) override
    {
        return real("double", p_name, p_value, p_attribute);
    }

private:
    // Both number types end up here, as a float widens to double without loss. %g drops trailing
    // zeros, so 130.5 is noted as "width=130.5" and 40 as "minWidth=40", the form that the
    // expected entries use. The " attribute" ending is what ownKeys looks for.
    bool_t real(const char* p_kind, const String& p_name, double p_value, bool_t p_attribute)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%g", p_value);
        return noteReal(std::string(p_kind) + " " + p_name.getData() + "=" + text + (p_attribute ? " attribute" : ""));
    }
    // As the base notes its entries, m_failAt included.
    bool_t noteReal(const std::string& p_entry)
    {
        // The size is read before the entry is added, so m_failAt is an index counted from zero.
        // With m_failAt at 2, two entries succeed and the third is noted and then reported as
        // failed by returning 0.
        const bool fail = static_cast<int>(m_entries.size()) == m_failAt;
        m_entries.push_back(p_entry);
        return fail ? 0 : 1;
    }
};

// The column's own keys among the entries, each with " attribute" when
// written so; what lies inside structures and arrays is skipped.
std::vector<std::string> ownKeys(const std::vector<std::string>& p_entries)
{
    const std::set<std::string> keys(kKeys.begin(), kKeys.end());
    std::vector<std::string> found;
    int depth = 0;
    for (const std::string& entry : p_entries) {
        // Closing entries carry no key; they only bring the depth back to where the matching
        // opening entry found it.
        if (entry == "end" || entry == "end array" || entry == "end item") {
            --depth;
            continue;
        }
        // An entry is a kind, a space and the rest. From "string name=Price attribute" come the
        // kind "string" and the key "name", which ends at the first "=" or space, and the result
        // is "name attribute".
        const size_t space = entry.find(' ');
        const std::string kind = entry.substr(0, space);
        std::string rest = space == std::string::npos ? std::string() : entry.substr(space + 1);
        const std::string key = rest.substr(0, rest.find_first_of("= "));
        // The key is tested before the depth is raised, so an entry that opens an array, such as
        // aspectVariables, still counts as the column's own while its contents do not.
        if (depth == 0 && keys.count(key) != 0) {
            const bool attribute = rest.size() >= 10 && rest.compare(rest.size() - 10, 10, " attribute") == 0;
            found.push_back(key + (attribute ? " attribute" : ""));
        }
        if (kind == "begin" || kind == "array" || kind == "item") {
            ++depth;
        }
    }
    return found;
}

// Gives the expected keys the same ending that ownKeys adds, so that the two lists can be compared
// directly.
std::vector<std::string> withAttributeMarks(const std::vector<std::string>& p_keys)
{
    std::vector<std::string> marked;
    for (const std::string& key : p_keys) {
        marked.push_back(kAttributes.count(key) != 0 ? key + " attribute" : key);
    }
    return marked;
}

TYPED_TEST(ViewColumnStorageTest, KeysComeInTableOrderAndTextEncodingsTakeTheAttributesFirst)
{
    typedef TypeParam T;
    FixtureColumn<T> fixture;
    IViewColumn<T>* column = fixture.m_column.get();
    bool_t flag = 0;

    // The binary form keeps the table order even for the attributes; they are still marked as such
    // but not moved forward.
    ColumnRecordingSerializer binary(1);
    ASSERT_EQ(1, column->writeSerialized(&binary, 0, flag));
    EXPECT_EQ(withAttributeMarks(kKeys), ownKeys(binary.m_entries));
    const std::string widthKind = sizeof(T) == sizeof(float) ? "float" : "double";
    // The serializer receives enumerations as plain numbers: editKind 3, sortType 2 and alignment
    // 2 are what the XML test sees as CHOICE, NUMBER and CENTER.
    for (const std::string& entry :
         {std::string("string name=Price attribute"), widthKind + " width=130.5", widthKind + " minWidth=40",
          widthKind + " maxWidth=900", std::string("uint32 editKind=3"), std::string("double editMinimum=-2.5"),
          std::string("uint32 editMaxCharacters=12"), std::string("uint32 sortType=2"),
          std::string("boolean resizable=0"), std::string("uint32 alignment=2"),
          std::string("boolean hidden=1 attribute"), std::string("array aspectVariables 2/254")}) {
        EXPECT_NE(binary.m_entries.end(), std::find(binary.m_entries.begin(), binary.m_entries.end(), entry))
            << entry;
    }

    ColumnRecordingSerializer text(0);
    ASSERT_EQ(1, column->writeSerialized(&text, 0, flag));
    // In XML the attributes stand in the start tag, ahead of the child elements, so they have to
    // be written before the first element.
    std::vector<std::string> expected = withAttributeMarks({"name", "sortable", "visible", "hidden"});
    for (const std::string& key : elementKeys()) {
        expected.push_back(key);
    }
    EXPECT_EQ(expected, ownKeys(text.m_entries));

    // The header pass declares every key once, in table order.
    ColumnRecordingSerializer header(1);
    // The second argument selects the header pass; the two writes above passed 0.
    ASSERT_EQ(1, column->writeSerialized(&header, 1, flag));
    std::vector<std::string> declared;
    const std::set<std::string> keys(kKeys.begin(), kKeys.end());
    for (const std::string& entry : header.m_entries) {
        // rfind with position 0 only looks at the start of the entry, so this is a prefix test.
        // The prefix is 7 characters long, which is what substr skips below.
        if (entry.rfind("header ", 0) != 0) {
            continue;
        }
        const std::string rest = entry.substr(7);
        const size_t space = rest.find(' ');
        // "header <kind> <key>" for scalars, "header <key> <codes> <structure>" for the others.
        const std::string first = rest.substr(0, space);
        const std::string second = space == std::string::npos ? std::string() : rest.substr(space + 1);
        // The first word decides the form. In "header float width" the word "float" is no key, so
        // the key is the second word. For a structure or an array the first word is already the
        // key.
        const std::string key = keys.count(first) != 0 ? first : second.substr(0, second.find(' '));
        // A key that appears again is passed over, so the list holds the order of first
        // appearance.
        if (keys.count(key) != 0 && std::find(declared.begin(), declared.end(), key) == declared.end()) {
            declared.push_back(key);
        }
    }
    EXPECT_EQ(kKeys, declared);
}

// A write failing at any entry fails the whole write, and nothing but the
// ends of what was begun follows it.
TYPED_TEST(ViewColumnStorageTest, AFailingWriteEndsTheWriter)
{
    typedef TypeParam T;
    FixtureColumn<T> fixture;
    // Both modes are needed because they walk the keys in different orders, so a failure at the
    // same index strikes a different key.
    for (bool_t binary : {bool_t(1), bool_t(0)}) {
        expectFailingEntriesEndTheWrite<ColumnRecordingSerializer>(fixture.m_column.get(), binary);
    }
}

// Direct children only, in document order. pugixml also lists text as children with an empty name,
// but its default parsing drops text made only of white space, so indentation does not show up
// here.
std::vector<std::string> childNames(pugi::xml_node p_node)
{
    std::vector<std::string> names;
    for (pugi::xml_node child : p_node.children()) {
        names.push_back(child.name());
    }
    return names;
}

TYPED_TEST(ViewColumnStorageTest, TextDocumentsPlaceTheKeys)
{
    typedef TypeParam T;
    FixtureColumn<T> fixture;
    const std::string xml = savedText(fixture.m_column.get(), "xml");
    // The nodes used below are handles into this document, so it must stay alive as long as they
    // do.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size())) << xml;
    pugi::xml_node object = document.child("fileObject");
    ASSERT_TRUE(object) << xml;
    EXPECT_EQ("ViewColumn{" + std::string(columnTypeWord<T>()) + "}", object.attribute("className").value());
    EXPECT_STREQ("Price", object.attribute("name").value());
    // Each of these keys must stand in one place only, so its absence among the elements is
    // checked as well.
    for (const std::string& key : kAttributes) {
        EXPECT_TRUE(object.attribute(key.c_str())) << key;
        EXPECT_FALSE(object.child(key.c_str())) << key;
    }
    EXPECT_EQ(elementKeys(), childNames(object)) << xml;
    // The enumerations by name, the text padded with a space on each side.
    EXPECT_STREQ(" CHOICE ", object.child("editKind").text().get());
    EXPECT_STREQ(" NUMBER ", object.child("sortType").text().get());
    EXPECT_STREQ(" CENTER ", object.child("alignment").text().get());
    EXPECT_EQ(2u, childNames(object.child("aspectVariables")).size()) << xml;

    const std::string json = rapidJsonText(savedText(fixture.m_column.get(), "json"));
    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError()) << json;
    const rapidjson::Value& top = parsed["fileObject"];
    ASSERT_TRUE(top.IsObject()) << json;
    std::vector<std::string> expected = {"name", "sortable", "visible", "hidden"};
    for (const std::string& key : elementKeys()) {
        expected.push_back(key);
    }
    const std::vector<std::string> members = memberNames(top);
    // This has to be an ASSERT: with fewer members than expected keys, the iterator below would be
    // moved to before the beginning. Other members may come ahead of the column's keys, so only
    // the tail is compared.
    ASSERT_LE(expected.size(), members.size()) << json;
    EXPECT_EQ(expected, std::vector<std::string>(members.end() - expected.size(), members.end())) << json;
    EXPECT_STREQ("Price", top["name"].GetString());
    // 130.5 is exact in float and in double, so the text gives the same number for both column
    // types.
    EXPECT_EQ(130.5, top["width"].GetDouble());
    EXPECT_TRUE(top["hidden"].GetBool());
    EXPECT_EQ(2u, top["aspectVariables"].Size());
}

// Widths and enumerations as stored.
struct Poked {
    // The same record describes what is put into the column and what must come back. The
    // enumerations are plain numbers so that values outside their ranges can be held.
    double m_min, m_max, m_width;
    uint32_t m_sortType, m_alignment, m_editKind;
};

// V must be the exact type of the member, because the value is written through an untyped pointer
// without any conversion: T for the widths, uint32_t for the enumerations. This is why the calls
// name both types.
template <typename T, typename V>
void poke(IViewColumn<T>* p_column, const char* p_path, V p_value)
{
    VariableReference* reference = p_column->getVariableReferenceByPath(String(p_path));
    ASSERT_NE(nullptr, reference) << p_path;
    *static_cast<V*>(reference->getValuePointer()) = p_value;
    // The reference belongs to the caller and goes once the value is written; the member it
    // pointed at stays in the column.
    delete reference;
}

// The members are set past the setters (through their paths and the
// mutable width) before the column is stored.
TYPED_TEST(ViewColumnStorageTest, ReadingRepairsWidthsAndEnumerations)
{
    typedef TypeParam T;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A bad limit goes back to its default, unlike in the setters, which refuse it or shift the
    // other limit. In the first row the minimum -1 becomes 24, the maximum 10 is then below it and
    // becomes 65536, and 500 fits. In the second, 50 stays, 40 becomes 65536 and the width rises
    // from 30 to 50. NaN ends at the maximum 100, and a width of 90000 at the default 200.
    // Enumerations beyond their last values, 2, 2 and 3, become 0.
    const struct {
        const char* m_label;
        Poked m_stored;
        Poked m_read;
    } rows[] = {
        {"negative minimum, maximum below it", {-1, 10, 500, 0, 0, 0}, {24, 65536, 500, 0, 0, 0}},
        {"maximum below the minimum", {50, 40, 30, 0, 0, 0}, {50, 65536, 50, 0, 0, 0}},
        {"width not a number", {24, 100, nan, 0, 0, 0}, {24, 100, 100, 0, 0, 0}},
        {"limits above 65536", {70000, 80000, 90000, 0, 0, 0}, {24, 65536, 200, 0, 0, 0}},
        {"enumerations out of range", {24, 65536, 200, 7, 3, 4}, {24, 65536, 200, 0, 0, 0}},
        {"enumerations at their ends", {24, 65536, 200, 2, 2, 3}, {24, 65536, 200, 2, 2, 3}},
    };
    for (const auto& row : rows) {
        Owned<IViewColumn<T>> column(newViewColumn<T>());
        // The setter would ignore a minimum of -1 or 70000, so only writing to the member directly
        // gets such values into the stored form.
        poke<T, T>(column.get(), "minWidth", T(row.m_stored.m_min));
        poke<T, T>(column.get(), "maxWidth", T(row.m_stored.m_max));
        column->getWidth() = T(row.m_stored.m_width);
        poke<T, uint32_t>(column.get(), "sortType", row.m_stored.m_sortType);
        poke<T, uint32_t>(column.get(), "alignment", row.m_stored.m_alignment);
        // The edit kind has no member path, so it is set through the reference to the stored
        // record.
        const_cast<ViewColumnEditRules&>(column->getEditRules()).editKind =
            ViewColumnEditKindEnum(row.m_stored.m_editKind);
        // The repairs must come out the same whether a value was stored as a number or as text, so
        // each column goes through every encoding.
        for (const char* encoding : kEncodings) {
            SCOPED_TRACE(std::string(row.m_label) + " in " + encoding);
            Owned<IViewColumn<T>> read(loadedAs<IViewColumn<T>>(savedText(column.get(), encoding), encoding));
            ASSERT_NE(nullptr, read.get());
            EXPECT_EQ(T(row.m_read.m_min), read->getMinWidth());
            EXPECT_EQ(T(row.m_read.m_max), read->getMaxWidth());
            EXPECT_EQ(T(row.m_read.m_width), read->getWidth());
            EXPECT_EQ(row.m_read.m_sortType, read->getSortType());
            EXPECT_EQ(row.m_read.m_alignment, read->getAlignment());
            EXPECT_EQ(row.m_read.m_editKind, read->getEditRules().editKind);
        }
    }
}

}  // namespace test_view_column_storage
