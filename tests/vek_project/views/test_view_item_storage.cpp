// The view item's stored form and its copies: round trips in the four
// encodings (children two levels deep, cells, variables, images, both
// templates), the keys' order and passes as a recording serializer sees
// them, where the keys stand in XML and JSON, the repairs made on reading,
// the cell record's setter, clones, and copies from the item itself and
// from its relatives. With VEK_FUZZ_CORPUS naming the fuzz corpus folder the
// stored fixture items are written as seeds of fuzz_project_views:
//   VEK_FUZZ_CORPUS=$PWD/fuzz/corpus build/dev/tests/vek_project/vek_project_tests --gtest_filter='ViewItemStorage*'
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_project/views/vek_test_view_columns.h"
#include "vek_project/views/vek_test_view_items.h"
#include "vek_project/views/vek_view_item.h"
#include "vek_test_fuzz_seeds.h"
#include "vek_test_recording_serializer.h"

namespace test_view_item_storage {

using namespace vek;
using namespace vek_test;

// The position in this array is stored data: the index of an encoding goes out as the first byte
// of the fuzz seeds, so reordering the names changes what existing seeds mean. A fifth name would
// also need the literal 4 in EveryEncodingBringsTheItemBack raised; the other tests loop over the
// array itself.
const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

// The item's keys in the order of its table, and its 13 attributes.
const std::vector<std::string> kKeys = {"name",
                                        "index",
                                        "column",
                                        "cellKind",
                                        "cellProgress",
                                        "cellChecked",
                                        "cellShowText",
                                        "cellGlyph",
                                        "cellImages",
                                        "cellWidgetTemplate",
                                        "itemBoundary",
                                        "enabled",
                                        "visible",
                                        "hidden",
                                        "opened",
                                        "alwaysOpened",
                                        "cells",
                                        "aspectVariables",
                                        "selectedAspectFeature",
                                        "selectedAspectState",
                                        "selectedAspectAction",
                                        "aspectTemplate"};
// Used for membership tests and for loops where order does not matter. A std::set iterates
// alphabetically, so expectations about order are taken from kKeys through keysWhere instead.
const std::set<std::string> kAttributes = {"name",        "index",     "column",       "cellKind", "cellProgress",
                                           "cellChecked", "cellShowText", "cellGlyph", "enabled",  "visible",
                                           "hidden",      "opened",    "alwaysOpened"};

// Splits kKeys in two without disturbing the table order: true gives the 13 attribute keys, false
// the 9 that are written as elements, from cellImages to aspectTemplate.
std::vector<std::string> keysWhere(bool p_attributes)
{
    std::vector<std::string> keys;
    for (const std::string& key : kKeys) {
        if ((kAttributes.count(key) != 0) == p_attributes) {
            keys.push_back(key);
        }
    }
    return keys;
}

// A function-local static in a function that is not a template, so float and double items share
// one count. The tests compare it with 0 and not with an earlier reading, so one leaked item would
// also fail the checks that run after it.
inline int& liveItems()
{
    static int s_count = 0;
    return s_count;
}

// A view item counting its live objects; its clones (and so the children
// and cells of its copies) are counted items too.
template <typename T>
class CountedItem : public ViewItem<T> {
public:
    CountedItem() { ++liveItems(); }
    ~CountedItem() override { --liveItems(); }
    IObject* clone() override
    {
        CountedItem* item = new CountedItem();
        // The copy runs on an object whose own type is CountedItem, so the count is already raised
        // before the first field is taken over.
        item->copyFromSameClass(this);
        return item;
    }
};

// The caller holds the returned item and has to pass it on: to an Owned, to adopt, or to a cell
// map followed by release.
template <typename T>
IViewItem<T>* newCountedItem(const char* p_name)
{
    CountedItem<T>* item = new CountedItem<T>();
    item->setName(String(p_name));
    return item;
}

// Adds p_child (count 0) under p_parent, which then holds it alone.
template <typename T>
IViewItem<T>* adopt(IViewItem<T>* p_parent, IViewItem<T>* p_child)
{
    // The push has to come before the release, so that the parent already holds the child when the
    // caller's hold is given up. The pointer returned below is borrowed and stays valid only while
    // the parent keeps the child.
    EXPECT_EQ(1, p_parent->pushBack(p_child));
    p_child->release();
    return p_child;
}

// Gives nullptr for an item without a child list, for a position past the end, and for a child
// that is not a view item of this T. The result is borrowed from the parent.
template <typename T>
IViewItem<T>* childAt(IViewItem<T>* p_item, size_t p_position)
{
    IListOfObjects* nodes = p_item->getNodes();
    if (nodes == nullptr) {
        return nullptr;
    }
    size_t position = 0;
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it, ++position) {
        if (position == p_position) {
            return dynamic_cast<IViewItem<T>*>(*it);
        }
    }
    return nullptr;
}

// The subtree below p_item as "name(child,child(...))".
template <typename T>
std::string treeOf(IViewItem<T>* p_item)
{
    std::string text = p_item->getName().getData();
    IListOfObjects* nodes = p_item->getNodes();
    // A missing list and an empty one both print as the bare name, so comparing two trees does not
    // tell these states apart.
    if (nodes == nullptr || nodes->isEmpty()) {
        return text;
    }
    // For a root with the children A and B, where A holds A1, the text becomes "Root(A(A1),B)".
    text += "(";
    bool first = true;
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        IViewItem<T>* child = dynamic_cast<IViewItem<T>*>(*it);
        // A child of another type is printed as "?" and not skipped, so it still shows up as a
        // difference between two trees.
        text += (first ? "" : ",") + (child != nullptr ? treeOf(child) : std::string("?"));
        first = false;
    }
    return text + ")";
}

// The cell map as "key:column/name" in map order.
template <typename T>
std::vector<std::string> cellEntries(const IHashMapOfObjects<String>* p_cells)
{
    std::vector<std::string> entries;
    // A null map and an empty map give the same empty result; a test that cares about the
    // difference checks getCells for nullptr itself.
    if (p_cells == nullptr) {
        return entries;
    }
    for (IHashMapOfObjects<String>::const_iterator it = p_cells->begin(); it != p_cells->end(); ++it) {
        const IViewItem<T>* cell = dynamic_cast<const IViewItem<T>*>(it->m_second);
        // Key and column are both printed, so a cell filed under a key that differs from its
        // column can be seen. A cell named "cell" with the column "B" under the key "first" reads
        // "first:B/cell".
        entries.push_back(std::string(it->m_first.getData()) + ":" +
                          (cell != nullptr ? std::string(cell->getColumn().getData()) + "/" + cell->getName().getData()
                                           : std::string("?")));
    }
    return entries;
}

std::vector<std::string> imageEntries(const Array<ResourceID>& p_images)
{
    std::vector<std::string> entries;
    for (size_t index = 0; index < p_images.getSize(); ++index) {
        char text[64];
        // Only the first GUID byte is printed, to keep failure messages short: a first byte of
        // 0x0a with the sub-data id 5 gives "0a.../5". Two different GUIDs can therefore give
        // equal text, which is why expectSameItem compares the full GUIDs as well.
        std::snprintf(text, sizeof text, "%02x.../%u", p_images.m_data[index].m_guid.m_bytes[0],
                      p_images.m_data[index].m_subDataID);
        entries.push_back(text);
    }
    return entries;
}

GUID_t newGUID()
{
    GUID_t guid;
    vek_generateGUID(guid);
    return guid;
}

// An item with every stored field away from its default: children A(A1)
// and B, the cells "Price" and "Count", three variables stored while the
// template was bound, two images (one with a sub-data id), both templates
// named by GUID.
template <typename T>
struct FixtureItem {
    FixtureItem() : m_template(newColumnTemplate<T>()), m_item(newViewItem<T>("Root", 3))
    {
        // A string like the values of the other two variables set below. The vbf encoding fails on
        // values of two types, so a variable of another type here would break each test that saves
        // the fixture in all four encodings.
        declareVariable(m_template.get(), "badge", VEK_VARIABLE_STRING, {"text"});
        IViewItem<T>* item = m_item.get();
        IViewItem<T>* a = adopt(item, newViewItem<T>("A", 1));
        adopt(a, newViewItem<T>("A1", 7));
        adopt(item, newViewItem<T>("B", 2));
        item->setColumn(String("Main"));
        ViewCellData cell;
        cell.kind = VEK_VIEW_CELL_KIND_ICON_STRIP;
        // 0.25 has an exact binary form, so it can be compared with plain equality after a trip
        // through text, and it lies within 0 to 1, so the setter does not clamp it.
        cell.progress = 0.25f;
        cell.checked = 1;
        cell.showText = 0;
        cell.glyph = VEK_GUI_GLYPH_LOCKED;
        cell.images.pushBack(ResourceID(newGUID(), 5));
        // This sub-data id is 4294967294, above the largest signed 32-bit value, so an encoding
        // that squeezed it through a signed number would bring back a different entry.
        cell.images.pushBack(ResourceID(newGUID(), 0xFFFFFFFEu));
        cell.widgetTemplate.setGUID(newGUID());
        item->setCellData(cell);
        // Only some of the boundary's fields are set. The rest keep their defaults, and the whole
        // record is compared with its equality operator after reading.
        ItemBoundary<T> boundary;
        boundary.fixedSize.width = T(40);
        boundary.fitColumnWidth = 1;
        boundary.hPlacement = 2;
        boundary.marginLeft = T(1.5);
        boundary.maxHeight = T(300);
        item->setItemBoundary(boundary);
        item->setEnabled(0);
        item->setVisible(0);
        item->setHidden(1);
        item->setOpened(1);
        item->setAlwaysOpened(1);
        // Unlike getCells, which is null on an item without cells, this call supplies a map that
        // can be filled at once.
        IHashMapOfObjects<String>* cells = item->getMutableCells(0);
        for (const char* column : {"Price", "Count"}) {
            IViewItem<T>* cellItem = newViewItem<T>((std::string(column) + " cell").c_str());
            // The column has to equal the map key. Stored cells come back filed under their
            // column, so a cell whose key differed would return under another key and the
            // comparison with the source would fail.
            cellItem->setColumn(String(column));
            EXPECT_EQ(1, cells->pushBack(String(column), cellItem, nullptr));
            // The map holds the cell from the push on, so the creator's hold is dropped; without
            // this the cell would outlive its item.
            cellItem->release();
        }
        item->setSelectedAspectFeature(String("Hover"));
        item->setSelectedAspectState(String("Pressed"));
        item->setSelectedAspectAction(String("Click"));
        // The template object has to be bound before the three values are set, and it is unbound
        // again only after them.
        bindRelocated(item->getAspectTemplate(), m_template.get());
        EXPECT_EQ(1, item->setAspectVariableValue(String("caption"), String("Total")));
        EXPECT_EQ(1, item->setAspectVariableValue(String("tooltip"), String("Sum")));
        EXPECT_EQ(1, item->setAspectVariableValue(String("badge"), String("New")));
        // Let go of the object: a reference by GUID, as stored.
        item->getAspectTemplate().setObject(nullptr, m_template->getGUID());
    }

    // Declared ahead of m_item, so it is built first and destroyed last. The template therefore
    // outlives the item, also in a test that binds the two again.
    Owned<Template2D<T>> m_template;
    Owned<IViewItem<T>> m_item;
};

// Every stored field of p_actual equals p_expected's, the children's
// names, the cells and the variables by name and value.
template <typename T>
void expectSameItem(IViewItem<T>* p_expected, IViewItem<T>* p_actual)
{
    // This compares names and nesting only. Other fields of the children, such as their index, are
    // not covered here, so a test that depends on them has to check them itself.
    EXPECT_EQ(treeOf(p_expected), treeOf(p_actual));
    EXPECT_STREQ(p_expected->getName().getData(), p_actual->getName().getData());
    EXPECT_EQ(p_expected->getIndex(), p_actual->getIndex());
    EXPECT_STREQ(p_expected->getColumn().getData(), p_actual->getColumn().getData());
    const ViewCellData& expected = p_expected->getCellData();
    const ViewCellData& actual = p_actual->getCellData();
    EXPECT_EQ(expected.kind, actual.kind);
    // Exact float equality is intended: storing must not lose a digit. A NaN would fail here even
    // against itself.
    EXPECT_EQ(expected.progress, actual.progress);
    EXPECT_EQ(expected.checked, actual.checked);
    EXPECT_EQ(expected.showText, actual.showText);
    EXPECT_EQ(expected.glyph, actual.glyph);
    EXPECT_EQ(imageEntries(expected.images), imageEntries(actual.images));
    // The loop stops at the shorter of the two arrays. A differing count has already been reported
    // by the line above, and reading on would run past the end of one of them.
    for (size_t index = 0; index < expected.images.getSize() && index < actual.images.getSize(); ++index) {
        EXPECT_EQ(expected.images.m_data[index].m_guid, actual.images.m_data[index].m_guid);
    }
    EXPECT_EQ(expected.widgetTemplate.getGUID(), actual.widgetTemplate.getGUID());
    EXPECT_TRUE(p_expected->getItemBoundary() == p_actual->getItemBoundary());
    EXPECT_EQ(p_expected->isEnabled(), p_actual->isEnabled());
    EXPECT_EQ(p_expected->isVisible(), p_actual->isVisible());
    EXPECT_EQ(p_expected->isHidden(), p_actual->isHidden());
    EXPECT_EQ(p_expected->isOpened(), p_actual->isOpened());
    EXPECT_EQ(p_expected->isAlwaysOpened(), p_actual->isAlwaysOpened());
    // Both lists are in map order, so the order in which the maps iterate has to survive as well
    // as their contents.
    EXPECT_EQ(cellEntries<T>(p_expected->getCells()), cellEntries<T>(p_actual->getCells()));
    EXPECT_EQ(aspectEntries(p_expected->getAspectVariables(0)), aspectEntries(p_actual->getAspectVariables(0)));
    EXPECT_STREQ(p_expected->getSelectedAspectFeature().getData(), p_actual->getSelectedAspectFeature().getData());
    EXPECT_STREQ(p_expected->getSelectedAspectState().getData(), p_actual->getSelectedAspectState().getData());
    EXPECT_STREQ(p_expected->getSelectedAspectAction().getData(), p_actual->getSelectedAspectAction().getData());
    // The template reference is compared by GUID alone; neither item needs the template object to
    // be bound.
    EXPECT_EQ(p_expected->getAspectTemplate().getGUID(), p_actual->getAspectTemplate().getGUID());
}

template <typename T>
class ViewItemStorageTest : public testing::Test {
protected:
    // As a member of the test class it is built before each test body and destroyed after it, so
    // the items a test holds in local variables are freed while the setup still stands.
    InstanceSetup m_setup;
};

// Each typed test below runs once per type. Tests that need the opposite number type derive it
// from T themselves.
typedef testing::Types<float, double> ItemTypes;
TYPED_TEST_SUITE(ViewItemStorageTest, ItemTypes);

TYPED_TEST(ViewItemStorageTest, EveryEncodingBringsTheItemBack)
{
    typedef TypeParam T;
    FixtureItem<T> fixture;
    IViewItem<T>* item = fixture.m_item.get();
    const GUID_t guid = item->getGUID();
    // The counterpart to the fixture: an item with nothing set, to show that defaults and absent
    // maps survive storing as well as filled fields do.
    Owned<IViewItem<T>> plain(newViewItem<T>());
    for (uint8_t index = 0; index < 4; ++index) {
        const char* encoding = kEncodings[index];
        SCOPED_TRACE(encoding);
        const std::string saved = savedText(item, encoding);
        // The fuzz target's first byte picks the encoding by this index.
        const std::string seed = std::string("item_") + itemTypeWord<T>() + "_" + encoding;
        writeFuzzSeed("fuzz_project_views", seed.c_str(), index, saved);
        Owned<IViewItem<T>> read(loadedAs<IViewItem<T>>(saved, encoding));
        // Fatal on purpose, since the lines after it dereference the result; the same holds for
        // the other null checks made with ASSERT in these tests.
        ASSERT_NE(nullptr, read.get());
        EXPECT_EQ(guid, read->getGUID());
        EXPECT_STREQ((std::string("ViewItem{") + itemTypeWord<T>() + "}").c_str(), read->getClassName().getData());
        expectSameItem<T>(item, read.get());
        // Absolute counts next to the comparison: if the fixture itself had lost its variables or
        // images, both sides would be equally empty and expectSameItem would still pass.
        EXPECT_EQ(3u, aspectEntries(read->getAspectVariables(0)).size());
        EXPECT_EQ(2u, read->getCellData().images.getSize());
        // The children and cells are items of this T, linked to their parent.
        IViewItem<T>* a = childAt(read.get(), 0);
        ASSERT_NE(nullptr, a);
        IViewItem<T>* a1 = childAt(a, 0);
        ASSERT_NE(nullptr, a1);
        // 7 is the index the fixture gave A1, two levels down. It shows that a grandchild's fields
        // are restored and not just its name.
        EXPECT_EQ(7u, a1->getIndex());
        // The parent is held in an Owned, so the reference handed out by this call is given back
        // at the end of the iteration.
        Owned<ITreeNodeListOfObjects> parent(a1->getParent(1));
        // The cast brings both sides to the same interface type, so that one object is compared by
        // one address.
        EXPECT_EQ(static_cast<ITreeNodeListOfObjects*>(a), parent.get());

        // Stored again as read: the same item.
        Owned<IViewItem<T>> again(loadedAs<IViewItem<T>>(savedText(read.get(), encoding), encoding));
        ASSERT_NE(nullptr, again.get());
        expectSameItem<T>(item, again.get());

        Owned<IViewItem<T>> plainRead(loadedAs<IViewItem<T>>(savedText(plain.get(), encoding), encoding));
        ASSERT_NE(nullptr, plainRead.get());
        expectSameItem<T>(plain.get(), plainRead.get());
        // An absent map has to come back as absent. A reader that created an empty one would still
        // pass expectSameItem, because cellEntries treats the two alike.
        EXPECT_EQ(nullptr, plainRead->getCells());
        EXPECT_EQ(nullptr, plainRead->getAspectVariables(0));
        EXPECT_STREQ("Unnamed", plainRead->getName().getData());
        EXPECT_STREQ("Normal", plainRead->getSelectedAspectAction().getData());
        EXPECT_EQ(1, plainRead->getCellData().showText);
    }
}

// The recording serializer with what the item writes besides the base's
// entries: reals and nested objects.
class ItemRecordingSerializer : public EntryRecordingSerializer {
public:
    // p_binary picks the order the item writes in: 1 gives the keys in table order, 0 gives the
    // attributes first, as for the text encodings.
    explicit ItemRecordingSerializer(bool_t p_binary) : EntryRecordingSerializer(p_binary) {}

    // The header pass declares keys without their values, so only the name is recorded and the
    // value and flag parameters are left alone.
    bool_t writeHeaderSingleFloatVariable(const String& p_name, const float&, bool_t&) override
    {
        return noteEntry(std::string("header float ") + p_name.getData());
    }
    bool_t writeHeaderSingleDoubleVariable(const String& p_name, const double&, bool_t&) override
    {
        return noteEntry(std::string("header double ") + p_name.getData());
    }
    bool_t writeSingleFloatVariable(const String& p_name, const float& p_value, bool_t p_attribute,
                                    ValueTextConverter<float>) override
    {
        // A float widens to double without loss, so one helper can print both kinds; the kind word
        // keeps them apart in the entries.
        return real("float", p_name, p_value, p_attribute);
    }
    bool_t writeSingleDoubleVariable(const String& p_name, const double& p_value, bool_t p_attribute,
                                     ValueTextConverter<double>) override
    {
        return real("double", p_name, p_value, p_attribute);
    }
    bool_t beginWriteSingleObject(const String& p_name, const String& p_className, const String&) override
    {
        // The entry has the form "object cells ListOfObjects". ownKeys relies on the leading word
        // to count nesting and on the second word to find the key.
        return noteEntry(std::string("object ") + p_name.getData() + " " + p_className.getData());
    }
    void endWriteSingleObject() override { noteEntry("end object"); }
    bool_t beginWriteSingleObjectItem(uint32_t p_index, const String& p_className, const String&) override
    {
        return noteEntry("object " + std::to_string(p_index) + " " + p_className.getData());
    }
    void endWriteSingleObjectItem() override { noteEntry("end object item"); }
    // This entry carries no key name, so a test can find it only by its position after a known
    // entry.
    bool_t writeNullSingleObject() override { return noteEntry("null object"); }
    bool_t writeNumberOfItems(const uint32_t& p_count) override
    {
        return noteEntry("count " + std::to_string(p_count));
    }

private:
    bool_t real(const char* p_kind, const String& p_name, double p_value, bool_t p_attribute)
    {
        char text[64];
        // The %g format drops trailing zeros, so 0.25 gives "float cellProgress=0.25 attribute".
        // It keeps six significant digits, so an expected entry with more digits than that would
        // not match.
        std::snprintf(text, sizeof text, "%g", p_value);
        return noteEntry(std::string(p_kind) + " " + p_name.getData() + "=" + text + (p_attribute ? " attribute" : ""));
    }
    // As the base notes its entries, m_failAt included.
    bool_t noteEntry(const std::string& p_entry)
    {
        // The size before the push is the index of this entry: with m_failAt at 2, the third entry
        // is the one that fails. It is recorded all the same, so the list shows where the write
        // was told to stop and what still followed.
        const bool fail = static_cast<int>(m_entries.size()) == m_failAt;
        m_entries.push_back(p_entry);
        return fail ? 0 : 1;
    }
};

// The keys of the outermost object among the entries (the base's "guid"
// and "nodes" too), each with " attribute" when written so.
std::vector<std::string> ownKeys(const std::vector<std::string>& p_entries)
{
    std::set<std::string> keys(kKeys.begin(), kKeys.end());
    keys.insert("guid");
    keys.insert("nodes");
    std::vector<std::string> found;
    int depth = 0;
    for (const std::string& entry : p_entries) {
        // Matches the closing entries by prefix, such as "end object" and "end object item". Each
        // one takes back the level its opening entry added.
        if (entry.rfind("end", 0) == 0) {
            --depth;
            continue;
        }
        const size_t space = entry.find(' ');
        const std::string kind = entry.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : entry.substr(space + 1);
        // The key ends at the first "=" or space. "string name=Root attribute" splits into the
        // kind "string" and the key "name", while "object cells ListOfObjects" gives the key
        // "cells".
        const std::string key = rest.substr(0, rest.find_first_of("= "));
        // Children and cells are view items too and write the same key names, so a name counts
        // only at depth 0, where it belongs to the item under test.
        if (depth == 0 && keys.count(key) != 0) {
            // 10 is the length of " attribute" with its leading space; the size check keeps the
            // subtraction from wrapping on shorter entries.
            const bool attribute = rest.size() >= 10 && rest.compare(rest.size() - 10, 10, " attribute") == 0;
            found.push_back(key + (attribute ? " attribute" : ""));
        }
        // The depth goes up only after the key has been looked at, because the opening entry still
        // belongs to the outer level: "object cells ListOfObjects" counts as the key "cells", and
        // what follows it is nested.
        if (kind == "begin" || kind == "array" || kind == "item" || kind == "object") {
            ++depth;
        }
    }
    return found;
}

// Puts an expected key list into the form ownKeys returns, so that one comparison covers both the
// order and how each key was written.
std::vector<std::string> withAttributeMarks(const std::vector<std::string>& p_keys)
{
    std::vector<std::string> marked;
    for (const std::string& key : p_keys) {
        marked.push_back(kAttributes.count(key) != 0 ? key + " attribute" : key);
    }
    return marked;
}

// The own keys of p_entries after the base's: "guid" and "nodes" are
// checked to come first, then dropped.
std::vector<std::string> itemKeys(const std::vector<std::string>& p_entries)
{
    std::vector<std::string> keys = ownKeys(p_entries);
    std::vector<std::string> items;
    for (const std::string& key : keys) {
        // Compared by prefix because a key may carry the " attribute" mark. No key of the item's
        // own table starts with either word.
        if (key.rfind("guid", 0) == 0 || key.rfind("nodes", 0) == 0) {
            EXPECT_TRUE(items.empty()) << key << " after " << items.size() << " item keys";
            continue;
        }
        items.push_back(key);
    }
    return items;
}

// Values of two types: vbf keeps one field set per value structure, so its
// save fails; raw, XML and JSON keep both.
TYPED_TEST(ViewItemStorageTest, VariablesOfTwoTypesLeaveVbfOut)
{
    typedef TypeParam T;
    FixtureItem<T> fixture;
    IViewItem<T>* item = fixture.m_item.get();
    // The fixture leaves the template as a bare GUID, so it has to be bound again for the next
    // value to be set.
    bindRelocated(item->getAspectTemplate(), fixture.m_template.get());
    EXPECT_EQ(1, item->setAspectVariableValue(String("weight"), double(2.5)));
    // Back to a reference by GUID, so the item is stored in the same state as in the other tests.
    item->getAspectTemplate().setObject(nullptr, fixture.m_template->getGUID());
    const std::vector<std::string> expected = aspectEntries(item->getAspectVariables(0));
    // The fixture's three strings and the double just added. Fixing the count here keeps the
    // comparisons below from passing on a list that has lost a value.
    EXPECT_EQ(4u, expected.size());
    for (const char* encoding : {"raw", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        Owned<IViewItem<T>> read(loadedAs<IViewItem<T>>(savedText(item, encoding), encoding));
        ASSERT_NE(nullptr, read.get());
        EXPECT_EQ(expected, aspectEntries(read->getAspectVariables(0)));
    }
    Array<unsigned char> bytes;
    // The save function is called directly, since its return value is the subject here; the bytes
    // it may have written are not looked at.
    EXPECT_EQ(0, vek_saveToData(item, bytes, String("vbf"), 0, String("/tmp/")));
}

TYPED_TEST(ViewItemStorageTest, KeysComeInTableOrderAndTextEncodingsTakeTheAttributesFirst)
{
    typedef TypeParam T;
    FixtureItem<T> fixture;
    IViewItem<T>* item = fixture.m_item.get();
    bool_t flag = 0;

    ItemRecordingSerializer binary(1);
    // The second argument chooses the pass: 0 writes the values, 1 further down writes the header
    // declarations.
    ASSERT_EQ(1, item->writeSerialized(&binary, 0, flag));
    EXPECT_EQ(withAttributeMarks(kKeys), itemKeys(binary.m_entries));
    const std::vector<std::string>& entries = binary.m_entries;
    // Samples of the values behind the keys. The enumerations appear as numbers here, 4 for the
    // icon strip and 14 for the locked glyph, while the XML and JSON texts carry their names. The
    // cell map goes out as a plain list of objects, so its keys are not stored as such.
    for (const std::string& entry :
         {std::string("string name=Root attribute"), std::string("uint32 index=3 attribute"),
          std::string("string column=Main attribute"), std::string("uint32 cellKind=4 attribute"),
          std::string("float cellProgress=0.25 attribute"), std::string("boolean cellShowText=0 attribute"),
          std::string("uint32 cellGlyph=14 attribute"), std::string("array cellImages 2/254"),
          std::string("boolean alwaysOpened=1 attribute"), std::string("object cells ListOfObjects"),
          std::string("array aspectVariables 3/254"), std::string("string selectedAspectAction=Click")}) {
        EXPECT_NE(entries.end(), std::find(entries.begin(), entries.end(), entry)) << entry;
    }

    ItemRecordingSerializer text(0);
    ASSERT_EQ(1, item->writeSerialized(&text, 0, flag));
    // The expected text order is the 13 attributes and then the 9 elements, each group in table
    // order. So "enabled" moves ahead of "cellImages", although the table has it later.
    std::vector<std::string> expected = withAttributeMarks(keysWhere(true));
    for (const std::string& key : keysWhere(false)) {
        expected.push_back(key);
    }
    const std::vector<std::string> written = ownKeys(text.m_entries);
    std::vector<std::string> withoutBase;
    for (const std::string& key : written) {
        // The base's keys are filtered here and not through itemKeys, which insists that they come
        // before every key of the item. That rule does not fit a form where the attributes are
        // taken first and "nodes" is an element.
        if (key.rfind("guid", 0) != 0 && key.rfind("nodes", 0) != 0) {
            withoutBase.push_back(key);
        }
    }
    EXPECT_EQ(expected, withoutBase);

    // Without cells the list is written as a null object.
    Owned<IViewItem<T>> plain(newViewItem<T>());
    ItemRecordingSerializer empty(1);
    ASSERT_EQ(1, plain->writeSerialized(&empty, 0, flag));
    const std::vector<std::string>& plainEntries = empty.m_entries;
    // In the table "cells" follows directly after "alwaysOpened", so the null entry is expected
    // right behind this one.
    const auto opened = std::find(plainEntries.begin(), plainEntries.end(), "boolean alwaysOpened=0 attribute");
    ASSERT_NE(plainEntries.end(), opened);
    // Makes sure there is an entry to read before the iterator is dereferenced.
    ASSERT_NE(plainEntries.end(), opened + 1);
    EXPECT_EQ("null object", *(opened + 1));

    // The header pass declares every key once, in table order.
    ItemRecordingSerializer header(1);
    ASSERT_EQ(1, item->writeSerialized(&header, 1, flag));
    std::vector<std::string> declared;
    const std::set<std::string> keys(kKeys.begin(), kKeys.end());
    for (const std::string& entry : header.m_entries) {
        if (entry.rfind("header ", 0) != 0) {
            continue;
        }
        // 7 is the length of "header " with its space.
        const std::string rest = entry.substr(7);
        const size_t space = rest.find(' ');
        // "header <kind> <key>" for scalars, "header <key> <codes> <structure>" for the others.
        const std::string first = rest.substr(0, space);
        const std::string second = space == std::string::npos ? std::string() : rest.substr(space + 1);
        // Tells the two forms apart by whether the first word is a known key. "header float
        // cellProgress" starts with a kind, so the key is the second word; "header cells 255/0 "
        // starts with the key itself.
        const std::string key = keys.count(first) != 0 ? first : second.substr(0, second.find(' '));
        // The first mention of a key fixes its place in the list, and later mentions do not move
        // it.
        if (keys.count(key) != 0 && std::find(declared.begin(), declared.end(), key) == declared.end()) {
            declared.push_back(key);
        }
    }
    EXPECT_EQ(kKeys, declared);
    // The space at the end belongs to the entry: the structure name that would follow it is empty
    // for the cells.
    EXPECT_NE(header.m_entries.end(),
              std::find(header.m_entries.begin(), header.m_entries.end(), "header cells 255/0 "));
    EXPECT_NE(header.m_entries.end(),
              std::find(header.m_entries.begin(), header.m_entries.end(),
                        std::string("header itemBoundary 254/0 ItemBoundary{") + itemTypeWord<T>() + "}"));
}

// A write failing at any entry fails the whole write, and nothing but the
// ends of what was begun follows it.
TYPED_TEST(ViewItemStorageTest, AFailingWriteEndsTheWriter)
{
    typedef TypeParam T;
    FixtureItem<T> fixture;
    // Both orders are tried, because writing the attributes first puts different entries before
    // each point of failure than the table order does.
    for (bool_t binary : {bool_t(1), bool_t(0)}) {
        expectFailingEntriesEndTheWrite<ItemRecordingSerializer>(fixture.m_item.get(), binary);
    }
}

std::vector<std::string> childNames(pugi::xml_node p_node)
{
    // Looks at direct children only, in document order. With pugixml's default parsing, text that
    // is only whitespace makes no node, so indentation adds no names and the size of the result
    // can serve as an element count.
    std::vector<std::string> names;
    for (pugi::xml_node child : p_node.children()) {
        names.push_back(child.name());
    }
    return names;
}

// The XML text of p_item as a parsed document.
template <typename T>
void parseXml(IViewItem<T>* p_item, pugi::xml_document& p_document, std::string& p_text)
{
    // The text is handed back so that the tests can print it when a check fails. The document does
    // not depend on it, since load_buffer works on a copy.
    p_text = savedText(p_item, "xml");
    // A fatal check in a helper leaves only the helper. The calling test runs on with an empty
    // document and stops at its own next ASSERT on the fileObject node.
    ASSERT_TRUE(p_document.load_buffer(p_text.data(), p_text.size())) << p_text;
}

TYPED_TEST(ViewItemStorageTest, TextDocumentsPlaceTheKeys)
{
    typedef TypeParam T;
    FixtureItem<T> fixture;
    pugi::xml_document document;
    std::string xml;
    parseXml(fixture.m_item.get(), document, xml);
    pugi::xml_node object = document.child("fileObject");
    ASSERT_TRUE(object) << xml;
    EXPECT_EQ("ViewItem{" + std::string(itemTypeWord<T>()) + "}", object.attribute("className").value());
    // Each key has to be in exactly one place: present as an attribute and absent as a child
    // element.
    for (const std::string& key : kAttributes) {
        EXPECT_TRUE(object.attribute(key.c_str())) << key;
        EXPECT_FALSE(object.child(key.c_str())) << key;
    }
    // The enumerations by name.
    EXPECT_STREQ("ICON_STRIP", object.attribute("cellKind").value());
    EXPECT_STREQ("LOCKED", object.attribute("cellGlyph").value());
    EXPECT_STREQ("Main", object.attribute("column").value());
    std::vector<std::string> children = childNames(object);
    const std::vector<std::string> elements = keysWhere(false);
    // Guards the next line, where stepping back nine places from the end of a shorter list would
    // leave the vector.
    ASSERT_LE(elements.size(), children.size()) << xml;
    // Only the tail is compared, since the base's elements stand before the item's. As "nodes" is
    // not among these nine, finding it in the list at all means that it comes earlier.
    EXPECT_EQ(elements, std::vector<std::string>(children.end() - elements.size(), children.end())) << xml;
    EXPECT_NE(children.end(), std::find(children.begin(), children.end(), "nodes")) << xml;
    EXPECT_EQ(2u, childNames(object.child("cellImages")).size()) << xml;
    EXPECT_EQ(3u, childNames(object.child("aspectVariables")).size()) << xml;

    const std::string json = rapidJsonText(savedText(fixture.m_item.get(), "json"));
    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError()) << json;
    const rapidjson::Value& top = parsed["fileObject"];
    ASSERT_TRUE(top.IsObject()) << json;
    const std::vector<std::string> members = memberNames(top);
    // The 13 attributes in table order, the elements last.
    std::vector<std::string> attributes;
    // JSON has no attributes, so both groups are members of one object. Picking them out by name
    // checks their relative order while leaving room for members of the base in between.
    for (const std::string& member : members) {
        if (kAttributes.count(member) != 0) {
            attributes.push_back(member);
        }
    }
    EXPECT_EQ(keysWhere(true), attributes) << json;
    ASSERT_LE(elements.size(), members.size()) << json;
    EXPECT_EQ(elements, std::vector<std::string>(members.end() - elements.size(), members.end())) << json;
    EXPECT_STREQ("Root", top["name"].GetString());
    EXPECT_STREQ("ICON_STRIP", top["cellKind"].GetString());
    EXPECT_STREQ("LOCKED", top["cellGlyph"].GetString());
    EXPECT_EQ(0.25, top["cellProgress"].GetDouble());
    // GetBool holds the writer to a real JSON boolean; a number 1 would not do.
    EXPECT_TRUE(top["alwaysOpened"].GetBool());
    EXPECT_EQ(2u, top["cellImages"].Size());
    EXPECT_EQ(3u, top["aspectVariables"].Size());
}

// The cell fields are set past the setter's repairs before the item is
// stored.
TYPED_TEST(ViewItemStorageTest, ReadingRepairsTheCellKindAndProgress)
{
    typedef TypeParam T;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row gives the stored kind and progress and then what reading should make of them. The
    // two are repaired independently: kind 9 with 0.5 comes back as kind 0 with 0.5 kept, and kind
    // 5 with -0.5 keeps its kind while the progress becomes 0. The last row stands on the upper
    // limit and must stay as it is.
    const struct {
        uint32_t m_kind;
        float m_progress;
        uint32_t m_readKind;
        float m_readProgress;
    } rows[] = {
        {9, 0.5f, 0, 0.5f}, {5, -0.5f, 5, 0.0f}, {1, 1.5f, 1, 1.0f}, {2, nan, 2, 0.0f}, {0, 1.0f, 0, 1.0f},
    };
    for (const auto& row : rows) {
        Owned<IViewItem<T>> item(newViewItem<T>());
        // Writes straight into the item's own record. The cast is well defined because the item is
        // not a const object; only the getter's reference is.
        ViewCellData& cell = const_cast<ViewCellData&>(item->getCellData());
        cell.kind = static_cast<ViewCellKindEnum>(row.m_kind);
        cell.progress = row.m_progress;
        for (const char* encoding : kEncodings) {
            SCOPED_TRACE(std::to_string(row.m_kind) + "/" + std::to_string(row.m_progress) + " in " + encoding);
            Owned<IViewItem<T>> read(loadedAs<IViewItem<T>>(savedText(item.get(), encoding), encoding));
            ASSERT_NE(nullptr, read.get());
            EXPECT_EQ(row.m_readKind, static_cast<uint32_t>(read->getCellData().kind));
            // Plain equality works because 0, 0.5 and 1 are exact in binary. A NaN that slipped
            // through would fail the comparison.
            EXPECT_EQ(row.m_readProgress, read->getCellData().progress);
        }
    }
}

// Only the view items of this T enter the cell map, each under its column:
// an item of the other number type (same class GUID) and another object are
// passed over.
TYPED_TEST(ViewItemStorageTest, ReadCellsKeepOnlyViewItemsOfTheType)
{
    typedef TypeParam T;
    // Picks the other number type by size, which works because float and double differ in size.
    typedef typename std::conditional<sizeof(T) == sizeof(float), double, float>::type Other;
    Owned<IViewItem<T>> item(newViewItem<T>());
    IHashMapOfObjects<String>* cells = item->getMutableCells(0);
    IViewItem<T>* cell = newViewItem<T>("cell");
    // The column differs from the map key "first" on purpose. The result "B:B/cell" then shows
    // that reading files the cell under its column and that the old key is gone.
    cell->setColumn(String("B"));
    ASSERT_EQ(1, cells->pushBack(String("first"), cell, nullptr));
    cell->release();
    IViewItem<Other>* other = newViewItem<Other>("other");
    // This item has a usable column, so it is its number type that keeps it out of the map and not
    // a missing column.
    other->setColumn(String("C"));
    ASSERT_EQ(1, cells->pushBack(String("second"), other, nullptr));
    other->release();
    // A list object is no view item of either number type; it stands for a stored object that
    // cannot be a cell at all.
    IListOfObjects* foreign = vek_createObject<IListOfObjects>();
    ASSERT_EQ(1, cells->pushBack(String("third"), foreign, nullptr));
    foreign->release();
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        Owned<IViewItem<T>> read(loadedAs<IViewItem<T>>(savedText(item.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get());
        EXPECT_EQ(std::vector<std::string>{"B:B/cell"}, cellEntries<T>(read->getCells()));
    }
}

// A document without "cellImages" (or any other key) keeps what clearing
// gave the member and reads the rest.
TYPED_TEST(ViewItemStorageTest, MissingKeysKeepTheClearedMembers)
{
    typedef TypeParam T;
    FixtureItem<T> fixture;
    pugi::xml_document document;
    std::string xml;
    parseXml(fixture.m_item.get(), document, xml);
    pugi::xml_node object = document.child("fileObject");
    // The removals are asserted, so the test cannot pass on a document that lacked the keys from
    // the start. One array element, one attribute and one string element are taken out.
    ASSERT_TRUE(object.remove_child("cellImages")) << xml;
    ASSERT_TRUE(object.remove_attribute("cellGlyph")) << xml;
    ASSERT_TRUE(object.remove_child("selectedAspectState")) << xml;
    std::ostringstream edited;
    document.save(edited, "", pugi::format_raw);
    Owned<IViewItem<T>> read(loadedAs<IViewItem<T>>(edited.str(), "xml"));
    ASSERT_NE(nullptr, read.get()) << edited.str();
    // The fixture stored two images, the locked glyph and the state "Pressed", so the defaults
    // found here cannot have come from the document.
    EXPECT_EQ(0u, read->getCellData().images.getSize());
    EXPECT_EQ(VEK_GUI_GLYPH_NONE, read->getCellData().glyph);
    EXPECT_STREQ("Normal", read->getSelectedAspectState().getData());
    // From here on the neighbours of the removed keys are checked: a gap must not shift or end the
    // reading of what stands around it.
    EXPECT_EQ(VEK_VIEW_CELL_KIND_ICON_STRIP, read->getCellData().kind);
    EXPECT_EQ(fixture.m_item->getCellData().widgetTemplate.getGUID(), read->getCellData().widgetTemplate.getGUID());
    EXPECT_STREQ("Click", read->getSelectedAspectAction().getData());
    EXPECT_EQ(3u, aspectEntries(read->getAspectVariables(0)).size());
}

// The record is repaired, then compared: an equal one neither bumps the
// layout list nor marks the item; any difference does both once.
TYPED_TEST(ViewItemStorageTest, SetCellDataActsOnlyOnAChange)
{
    typedef TypeParam T;
    // Two separate GUIDs, so that swapping one for the other in a row below is sure to be a
    // change.
    const GUID_t image = newGUID();
    const GUID_t widget = newGUID();
    // Each change is applied to a copy of the stored record, which begins as TEXT with progress 0.
    // A kind of 9 is repaired to TEXT and -2 to 0, so both equal what is stored. The NaN row
    // depends on the repair coming before the comparison, because a NaN is unequal even to itself
    // and would count as a change each time.
    const struct {
        const char* m_label;
        std::function<void(ViewCellData&)> m_change;
        bool m_changes;
    } rows[] = {
        {"the same record", [](ViewCellData&) {}, false},
        {"a kind past WIDGET on a TEXT cell", [](ViewCellData& p_d) { p_d.kind = ViewCellKindEnum(9); }, false},
        {"a negative progress at 0", [](ViewCellData& p_d) { p_d.progress = -2.0f; }, false},
        {"a NaN progress at 0", [](ViewCellData& p_d) { p_d.progress = std::numeric_limits<float>::quiet_NaN(); },
         false},
        {"the kind", [](ViewCellData& p_d) { p_d.kind = VEK_VIEW_CELL_KIND_WIDGET; }, true},
        {"the progress", [](ViewCellData& p_d) { p_d.progress = 0.5f; }, true},
        {"checked", [](ViewCellData& p_d) { p_d.checked = 1; }, true},
        {"show text", [](ViewCellData& p_d) { p_d.showText = 0; }, true},
        {"the glyph", [](ViewCellData& p_d) { p_d.glyph = VEK_GUI_GLYPH_CLOSE; }, true},
        {"an image's sub-data id", [](ViewCellData& p_d) { p_d.images.m_data[0].m_subDataID = 8; }, true},
        {"an image's GUID", [&](ViewCellData& p_d) { p_d.images.m_data[0].m_guid = widget; }, true},
        {"one more image", [&](ViewCellData& p_d) { p_d.images.pushBack(ResourceID(image, 1)); }, true},
        {"the widget template", [&](ViewCellData& p_d) { p_d.widgetTemplate.setGUID(image); }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_label);
        MarkCountingItemWrapper<T> wrapper;
        wrapper.initObjectInterface();
        ViewCellData start;
        start.images.pushBack(ResourceID(image, 7));
        start.widgetTemplate.setGUID(widget);
        // The starting record is set before the listener is attached and the marks are read, so
        // only the second call below is counted.
        wrapper.setCellData(start);
        ItemSignals<T> signals(&wrapper);
        const int marks = wrapper.m_marks;
        ViewCellData record = wrapper.getCellData();
        row.m_change(record);
        wrapper.setCellData(record);
        const uint64_t bumps = row.m_changes ? 1 : 0;
        // The third number is the layout list; the other two must stay at 0 whatever the cell data
        // does.
        EXPECT_EQ((SignalBumps{0, 0, bumps}), signals.take());
        EXPECT_EQ(marks + (row.m_changes ? 1 : 0), wrapper.m_marks);
        EXPECT_EQ(imageEntries(record.images), imageEntries(wrapper.getCellData().images));
        // Detached while the wrapper is still alive, at the end of each row, as each row has its
        // own wrapper and listener.
        signals.detach(&wrapper);
    }
    // What is stored is the repaired record.
    Owned<IViewItem<T>> item(newViewItem<T>());
    ViewCellData record;
    // 6 is just past 5, a kind that reading leaves alone, so this tests the edge of the range. The
    // checked flag is set along with the two bad values to show that the repair leaves other
    // fields as given.
    record.kind = ViewCellKindEnum(6);
    record.progress = 1.5f;
    record.checked = 1;
    item->setCellData(record);
    EXPECT_EQ(VEK_VIEW_CELL_KIND_TEXT, item->getCellData().kind);
    EXPECT_EQ(1.0f, item->getCellData().progress);
    EXPECT_EQ(1, item->getCellData().checked);
}

// A clone is a new tree: new children and cells (clones), new variables
// sharing the descriptors, the run-time layout members zero, no signals.
TYPED_TEST(ViewItemStorageTest, ACloneHasItsOwnChildrenCellsAndVariables)
{
    typedef TypeParam T;
    FixtureItem<T> fixture;
    IViewItem<T>* item = fixture.m_item.get();
    ViewItemReserved<T>* reserved = reservedOf(item);
    // The layout members get nonzero values, so the zeros found in the clone show that they were
    // not copied. The reserved flag is set for the opposite reason: it does carry over.
    reserved->setContentRect(Rect<T>(T(1), T(2), T(30), T(40)));
    reserved->setShortcutWidth(T(12));
    reserved->setReservedFlag3(1);
    const GUID_t guid = item->getGUID();
    ItemSignals<T> signals(item);
    Owned<IObject> copy(item->clone());
    // A borrowed pointer: the clone is owned by copy above, and the cast only gives access to its
    // view item interface.
    IViewItem<T>* clone = dynamic_cast<IViewItem<T>*>(copy.get());
    ASSERT_NE(nullptr, clone);
    expectSameItem<T>(item, clone);
    // Source and clone share one GUID, so only addresses can tell the two apart. That is why the
    // checks below compare pointers.
    EXPECT_EQ(guid, clone->getGUID());
    // Checked on two levels, because a copy that cloned only the direct children would still share
    // A1.
    EXPECT_NE(childAt(item, 0), childAt(clone, 0));
    EXPECT_NE(childAt(childAt(item, 0), 0), childAt(childAt(clone, 0), 0));
    ASSERT_NE(nullptr, clone->getCells());
    EXPECT_NE(item->getCells(), clone->getCells());
    EXPECT_NE(item->getCells()->front(), clone->getCells()->front());
    AspectVariableMap* source = item->getAspectVariables(0);
    AspectVariableMap* copied = clone->getAspectVariables(0);
    ASSERT_NE(nullptr, copied);
    EXPECT_NE(source, copied);
    for (AspectVariableMap::iterator it = source->begin(); it != source->end(); ++it) {
        // Looked up by name, so the two maps need not iterate in the same order here.
        AspectVariableMap::iterator found = copied->find(it->m_first);
        ASSERT_NE(copied->end(), found) << it->m_first.getData();
        // Each variable is a new object with a value of its own, so a later change to one side
        // cannot reach the other, while both point to the same descriptor.
        EXPECT_NE(it->m_second, found->m_second);
        EXPECT_EQ(it->m_second->getVariableDescriptor(), found->m_second->getVariableDescriptor());
        EXPECT_NE(it->m_second->getValue(), found->m_second->getValue());
    }
    ViewItemReserved<T>* clonedPart = reservedOf(clone);
    EXPECT_TRUE(clonedPart->getContentRect() == Rect<T>());
    EXPECT_EQ(T(0), clonedPart->getShortcutWidth());
    EXPECT_EQ(1, clonedPart->isReservedFlag3());
    EXPECT_EQ(SignalBumps({0, 0, 0}), signals.take());
    // The clone's signals are its own: a change to it reaches no listener
    // of the source.
    clone->setName(String("Other"));
    EXPECT_EQ(SignalBumps({0, 0, 0}), signals.take());
    signals.detach(item);
}

// A copy from the item itself changes nothing; a copy from a descendant or
// an ancestor copies the relative as it was before the clear, and every
// item is freed in the end.
TYPED_TEST(ViewItemStorageTest, CopiesFromRelativesKeepTheirSource)
{
    typedef TypeParam T;
    const struct {
        const char* m_label;
        // The copy's target and source by path: 0 the root, 1 A, 2 A1.
        int m_target;
        int m_source;
        const char* m_tree;
    } rows[] = {
        {"from itself", 0, 0, "Root(A(A1),B)"},
        {"from its child", 0, 1, "A(A1)"},
        {"from its grandchild", 0, 2, "A1"},
        {"from its parent", 1, 0, "Root(Root(A(A1),B),B)"},
        {"from its grandparent", 2, 0, "Root(A(Root(A(A1),B)),B)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_label);
        {
            // The items live in an inner block so that they are destroyed before the live count is
            // checked.
            Owned<IViewItem<T>> root(newCountedItem<T>("Root"));
            IViewItem<T>* a = adopt(root.get(), newCountedItem<T>("A"));
            IViewItem<T>* a1 = adopt(a, newCountedItem<T>("A1"));
            adopt(root.get(), newCountedItem<T>("B"));
            // A and A1 get distinct indexes, so the index found in the target afterwards also
            // shows which item it was copied from.
            a->setIndex(4);
            a1->setIndex(9);
            IViewItem<T>* const path[] = {root.get(), a, a1};
            IViewItem<T>* target = path[row.m_target];
            IViewItem<T>* source = path[row.m_source];
            // Recorded before the copy, because the source does not survive it unchanged. A source
            // below the target goes away when the target's children are replaced, and one above it
            // changes along with the target. The source pointer must therefore not be used after
            // the copy.
            const std::string sourceTree = treeOf(source);
            const uint32_t sourceIndex = source->getIndex();
            ItemSignals<T> signals(target);
            target->copyFromSameClass(source);
            if (row.m_target == row.m_source) {
                EXPECT_EQ(SignalBumps({0, 0, 0}), signals.take());
            }
            // The target now holds what the source held, in its own place.
            EXPECT_EQ(row.m_tree, treeOf(root.get()));
            EXPECT_EQ(sourceTree, treeOf(target));
            EXPECT_EQ(sourceIndex, target->getIndex());
            signals.detach(target);
        }
        // Anything above 0 is an item still held somewhere, for instance a reference that kept the
        // source alive during the copy and was not given back.
        EXPECT_EQ(0, liveItems());
    }
    // The item's own cell, which only its map holds.
    {
        Owned<IViewItem<T>> item(newCountedItem<T>("Row"));
        IViewItem<T>* cell = newCountedItem<T>("Price cell");
        cell->setColumn(String("Price"));
        adopt(cell, newCountedItem<T>("Inner"));
        ASSERT_EQ(1, item->getMutableCells(0)->pushBack(String("Price"), cell, nullptr));
        // From here the map alone keeps the cell alive. The copy replaces that map while reading
        // from the cell, so the cell has to be kept until its fields are taken over; afterwards
        // the pointer is not used again.
        cell->release();
        item->copyFromSameClass(cell);
        EXPECT_EQ("Price cell(Inner)", treeOf(item.get()));
        EXPECT_STREQ("Price", item->getColumn().getData());
        // The cell had no cells of its own, so the row ends up without a map and its former
        // "Price" entry is gone.
        EXPECT_EQ(nullptr, item->getCells());
    }
    EXPECT_EQ(0, liveItems());
}

// The items of the other number type share the class GUID: a copy from one
// is refused and changes nothing.
TYPED_TEST(ViewItemStorageTest, ACopyFromTheOtherNumberTypeChangesNothing)
{
    typedef TypeParam T;
    typedef typename std::conditional<sizeof(T) == sizeof(float), double, float>::type Other;
    Owned<IViewItem<T>> item(newViewItem<T>("Kept"));
    // The child is there to show that the refusal comes before anything is cleared: a copy that
    // cleared first and checked the type later would leave "Kept" without it.
    adopt(item.get(), newViewItem<T>("Child"));
    Owned<IViewItem<Other>> other(newViewItem<Other>("Other"));
    item->copyFromSameClass(other.get());
    EXPECT_EQ("Kept(Child)", treeOf(item.get()));
}

}  // namespace test_view_item_storage
