// The container view's stored form: round trips in the four encodings with
// every stored member changed, the 44 keys' order and passes as a recording
// serializer sees them, the texts as pugixml and RapidJSON read them, shared
// lists written as absent, and the reading of absent, empty, malformed and
// cut-off fields. With VEK_FUZZ_CORPUS naming the fuzz corpus folder the
// stored fixture views are written as seeds of fuzz_project_views:
//   VEK_FUZZ_CORPUS=$PWD/fuzz/corpus build/dev/tests/vek_project/vek_project_tests --gtest_filter='ContainerViewStorage*'
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <type_traits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_serializer_value_types.h"
#include "vek_test_null_objects.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_project/views/vek_test_container_views.h"
#include "vek_test_fuzz_seeds.h"
#include "vek_test_recording_serializer.h"

namespace test_container_view_element_storage {

using namespace vek;
using namespace vek_test;

// The order counts: EveryEncodingBringsTheViewBack hands the position in this list to
// writeFuzzSeed, and its loop runs to a literal 4. A fifth encoding would need that bound raised
// as well, while the range loop over the list in SharedListsAreWrittenAsAbsent would pick it up by
// itself.
const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

// The 44 stored keys in field order.
const std::vector<std::string> kKeys = {"columns",
                                        "viewItems",
                                        "marginLeft",
                                        "marginRight",
                                        "marginTop",
                                        "marginBottom",
                                        "offsetPosition",
                                        "itemTextColor",
                                        "itemTextFont",
                                        "itemBackgroundColor",
                                        "itemBackgroundImageGUID",
                                        "itemBackgroundSubImageID",
                                        "itemBackgroundType",
                                        "itemOutOfFocusTextColor",
                                        "itemOutOfFocusBackgroundColor",
                                        "itemOutOfFocusBackgroundImageGUID",
                                        "itemOutOfFocusBackgroundSubImageID",
                                        "itemOutOfFocusBackgroundType",
                                        "itemMouseOnTextColor",
                                        "itemMouseOnBackgroundColor",
                                        "itemMouseOnBackgroundImageGUID",
                                        "itemMouseOnBackgroundSubImageID",
                                        "itemMouseOnBackgroundType",
                                        "itemSelectedTextColor",
                                        "itemSelectedBackgroundColor",
                                        "itemSelectedBackgroundImageGUID",
                                        "itemSelectedBackgroundSubImageID",
                                        "itemSelectedBackgroundType",
                                        "itemSelectedOutOfFocusTextColor",
                                        "itemSelectedOutOfFocusBackgroundColor",
                                        "itemSelectedOutOfFocusBackgroundImageGUID",
                                        "itemSelectedOutOfFocusBackgroundSubImageID",
                                        "itemSelectedOutOfFocusBackgroundType",
                                        "itemSelectedMouseOnTextColor",
                                        "itemSelectedMouseOnBackgroundColor",
                                        "itemSelectedMouseOnBackgroundImageGUID",
                                        "itemSelectedMouseOnBackgroundSubImageID",
                                        "itemSelectedMouseOnBackgroundType",
                                        "marginNewline",
                                        "maxHorizontalSpace",
                                        "maxHeightInRows",
                                        "irregularItems",
                                        "viewMode",
                                        "treeViewMode"};

// Three different GUIDs, so a value that lands in the wrong state's field shows up in a
// comparison. They are also compared with the written text, so their spelling must be the writer's
// own: lower case, with dashes and without braces.
const char* const kNormalImage = "00112233-4455-6677-8899-aabbccddeeff";
const char* const kMouseOnImage = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
const char* const kSelectedMouseOnImage = "fedcba98-7654-3210-0123-456789abcdef";

// Uses EXPECT because a function that returns a value cannot hold an ASSERT. A text that does not
// parse is reported with its spelling, and the test goes on with whatever the parser left in the
// GUID, which starts as zero.
GUID_t guidOf(const char* p_text)
{
    GUID_t guid{};
    EXPECT_EQ(1, vek_parseGUID(guid, p_text)) << p_text;
    return guid;
}

template <typename T>
class ContainerViewStorageTest : public testing::Test {
protected:
    // Held by the fixture, so it is there before a test body starts and ends only after the body's
    // local views have been released.
    InstanceSetup m_setup;
};

// Every typed test runs once for each of these, so expected texts that name the number type have
// to be built from the type instead of written out.
typedef testing::Types<float, double> ViewTypes;
TYPED_TEST_SUITE(ContainerViewStorageTest, ViewTypes);

// The state name is pasted into the setter's name: MouseOn gives setItemMouseOnTextColor, and an
// empty argument gives setItemTextColor for the normal state. It expands to five statements that
// each evaluate p_view, and the caller supplies the last semicolon, so it must not be the body of
// an if without braces.
#define VEK_TEST_SET_ITEM_STYLE(p_view, p_state, p_text, p_background, p_image, p_subImage, p_type) \
    (p_view)->setItem##p_state##TextColor(p_text);                                                  \
    (p_view)->setItem##p_state##BackgroundColor(p_background);                                      \
    (p_view)->setItem##p_state##BackgroundImageGUID(p_image);                                       \
    (p_view)->setItem##p_state##BackgroundSubImageID(p_subImage);                                   \
    (p_view)->setItem##p_state##BackgroundType(p_type)

// The type is set after construction because the constructor used here takes only the four
// channels. The channels differ from each other, so swapped ones are noticed, and all are exact
// binary fractions.
GuiColor themeColor(int32_t p_type)
{
    GuiColor color(0.25f, 0.5f, 0.75f, 0.125f);
    color.type = p_type;
    return color;
}

// A view with every stored member away from its default: two columns and
// the items a/0 { b/1 }, d/4, owned.
template <typename T>
ContainerViewElement2D<T>* newFixtureView()
{
    ContainerViewElement2D<T>* view = newContainerView<T>();
    // The view's own list is filled in place, which leaves it owned. SharedListsAreWrittenAsAbsent
    // depends on that: after the items are swapped for a borrowed list, these two columns must
    // still be stored.
    IListOfObjects* columns = view->getMutableColumns(0);
    for (const char* name : {"Name", "Size"}) {
        IViewColumn<T>* column = newViewColumn<T>();
        column->setName(String(name));
        appendHeld(columns, column);
    }
    IListOfObjects* items = view->getMutableViewItems(0);
    // The pointer is kept after the item is appended, since the child b is hung under it in a
    // second step. That gives the nested level that describeItems has to walk into.
    IViewItem<T>* a = newViewItem<T>("a", 0);
    appendHeld(items, a);
    addChildItem<T>(a, "b", 1);
    appendHeld(items, newViewItem<T>("d", 4));
    // The sizes here are sums of powers of two, so float and double hold them exactly and print
    // alike. The recorder test can therefore look for "marginLeft=1.5" under both types; a value
    // such as 0.1 would print differently for each.
    view->setMarginLeft(T(1.5));
    view->setMarginRight(T(2.25));
    view->setMarginTop(T(3.5));
    view->setMarginBottom(T(4.75));
    view->setOffsetPosition(Vector2<T>(T(5.5), T(-6.25)));
    view->setMarginNewline(1);
    view->setMaxHorizontalSpace(T(300.5));
    view->setMaxHeightInRows(7);
    view->setIrregularItems(1);
    view->setViewMode(VEK_VIEW_MODE_ROWS_COLUMNS);
    view->setTreeViewMode(VEK_TREE_VIEW_MODE_HIERARCHY);
    view->setItemTextFont(FontDescription(String("DejaVu Serif"), 1, 0, 1, 0, 13.5f));
    // Three of the six states get this zero GUID and three get a real one, so both written forms,
    // the empty text and the GUID text, occur in one view.
    const GUID_t none{};
    VEK_TEST_SET_ITEM_STYLE(view, , themeColor(12), GuiColor(0.1f, 0.2f, 0.3f, 0.4f), guidOf(kNormalImage), 3u,
                            VEK_ITEM_BACKGROUND_TYPE_COLOR_IMAGE);
    VEK_TEST_SET_ITEM_STYLE(view, OutOfFocus, GuiColor(0.9f, 0.8f, 0.7f, 0.6f), themeColor(3), none, 0u,
                            VEK_ITEM_BACKGROUND_TYPE_NONE);
    VEK_TEST_SET_ITEM_STYLE(view, MouseOn, themeColor(5), GuiColor(0.5f, 0.5f, 0.5f, 1.0f), guidOf(kMouseOnImage),
                            9u, VEK_ITEM_BACKGROUND_TYPE_IMAGE);
    // A sub image number without an image: the 11 has to survive beside a zero GUID, which shows
    // that the two fields are stored independently.
    VEK_TEST_SET_ITEM_STYLE(view, Selected, GuiColor(0.0f, 1.0f, 0.0f, 1.0f), themeColor(40), none, 11u,
                            VEK_ITEM_BACKGROUND_TYPE_COLOR);
    VEK_TEST_SET_ITEM_STYLE(view, SelectedOutOfFocus, themeColor(67), GuiColor(0.3f, 0.3f, 0.6f, 0.9f), none, 0u,
                            VEK_ITEM_BACKGROUND_TYPE_NONE);
    // 4294967295 is the largest uint32 value. It would change if the field were narrowed or passed
    // through a signed 32-bit number on its way out or back.
    VEK_TEST_SET_ITEM_STYLE(view, SelectedMouseOn, GuiColor(0.05f, 0.15f, 0.25f, 0.35f), themeColor(1),
                            guidOf(kSelectedMouseOnImage), 4294967295u, VEK_ITEM_BACKGROUND_TYPE_COLOR_IMAGE);
    return view;
}

// Nine significant digits are enough to tell any two floats apart, so equal texts mean equal
// channels; 0.1f, for instance, prints as 0.100000001. The longest result, an int and four such
// numbers with their separators, stays well below the 128 characters of the buffer.
std::string colorText(const GuiColor& p_color)
{
    char text[128];
    std::snprintf(text, sizeof text, "%d:%.9g,%.9g,%.9g,%.9g", p_color.type, p_color.color.r, p_color.color.g,
                  p_color.color.b, p_color.color.a);
    return text;
}

std::string guidText(const GUID_t& p_guid)
{
    // The zero GUID gets a word of its own, which makes a lost image easy to spot in a failed
    // comparison. The std::string copies the characters while the temporary String still exists;
    // keeping the getData pointer instead would leave it dangling.
    return p_guid == GUID_t{} ? std::string("zero") : std::string(vek_convertGUIDToString(p_guid).getData());
}

template <typename T>
std::string numberText(T p_value)
{
    // Seventeen significant digits tell any two doubles apart, so a change in the last bit is
    // seen. The default stream format drops trailing zeros, which is why 300.5 comes out as
    // "300.5" and expected texts can be written plainly.
    std::ostringstream text;
    text.precision(17);
    text << p_value;
    return text.str();
}

// The state name is turned into a string and joined to the label, so MouseOn gives "MouseOntext
// ..." while the empty argument of the normal state gives just "text ...". The prefix keeps the
// lines of the six states distinct. Like the setter macro it is a run of five statements, not a
// single one.
#define VEK_TEST_DESCRIBE_ITEM_STYLE(p_lines, p_view, p_state)                                             \
    p_lines.push_back(#p_state "text " + colorText((p_view)->getItem##p_state##TextColor()));              \
    p_lines.push_back(#p_state "background " + colorText((p_view)->getItem##p_state##BackgroundColor()));  \
    p_lines.push_back(#p_state "image " + guidText((p_view)->getItem##p_state##BackgroundImageGUID()));    \
    p_lines.push_back(#p_state "subImage " + std::to_string((p_view)->getItem##p_state##BackgroundSubImageID())); \
    p_lines.push_back(#p_state "type " + std::to_string((p_view)->getItem##p_state##BackgroundType()))

// Walks the list depth first and gives each item its whole path, so both order and nesting are
// compared. The fixture view yields "item a/0", "item a/0 > b/1" and "item d/4"; had b been read
// back as a sibling of a, its line would be "item b/1".
template <typename T>
void describeItems(IListOfObjects* p_list, const std::string& p_prefix, std::vector<std::string>& p_lines)
{
    // Ends the recursion at an item without a child list. A null and an empty child list therefore
    // look the same; for the top list, describe adds a line of its own that tells them apart.
    if (p_list == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
        IViewItem<T>* item = dynamic_cast<IViewItem<T>*>(*it);
        // An object that is not an item of this number type still leaves a line, so it cannot
        // vanish from the comparison. Its children are not visited.
        if (item == nullptr) {
            p_lines.push_back(p_prefix + "?");
            continue;
        }
        const std::string key = p_prefix + item->getName().getData() + "/" + std::to_string(item->getIndex());
        p_lines.push_back("item " + key);
        describeItems<T>(item->getNodes(), key + " > ", p_lines);
    }
}

// Every stored member of p_view as one line each.
template <typename T>
std::vector<std::string> describe(IContainerViewElement2D<T>* p_view)
{
    // The order of the lines is fixed, so two views are compared by comparing the vectors, and a
    // failure names the line that differs. Taking the interface lets the same code describe a view
    // built here and one that was loaded.
    std::vector<std::string> lines;
    IListOfObjects* columns = p_view->getColumns();
    lines.push_back(columns == nullptr ? "no columns" : "columns " + std::to_string(columns->getCount()));
    // With no list the iterator is only default constructed. The condition tests the pointer
    // before it compares iterators, so neither end() on a null list nor a comparison with that
    // iterator is reached.
    for (IListOfObjects::iterator it = columns != nullptr ? columns->begin() : IListOfObjects::iterator();
         columns != nullptr && it != columns->end(); ++it) {
        IViewColumn<T>* column = dynamic_cast<IViewColumn<T>*>(*it);
        lines.push_back(column == nullptr ? "column ?" : std::string("column ") + column->getName().getData());
    }
    // Keeps a missing list apart from an empty one, since describeItems adds nothing for either.
    lines.push_back(p_view->getViewItems() == nullptr ? "no items" : "items");
    describeItems<T>(p_view->getViewItems(), "", lines);
    // All four margins share one line that starts with "margins ".
    // AStreamCutAfterMarginTopKeepsTheDefaultsAfterIt searches for that prefix and replaces the
    // whole line, so a change of layout here has to be made there too.
    lines.push_back("margins " + numberText(p_view->getMarginLeft()) + " " + numberText(p_view->getMarginRight()) +
                    " " + numberText(p_view->getMarginTop()) + " " + numberText(p_view->getMarginBottom()));
    lines.push_back("offset " + numberText(p_view->getOffsetPosition().x) + " " +
                    numberText(p_view->getOffsetPosition().y));
    // The font is compared through the key text that getKey fills in, so a font property takes
    // part in the comparison only as far as that key contains it.
    String font;
    p_view->getItemTextFont().getKey(font);
    lines.push_back(std::string("font ") + font.getData());
    VEK_TEST_DESCRIBE_ITEM_STYLE(lines, p_view, );
    VEK_TEST_DESCRIBE_ITEM_STYLE(lines, p_view, OutOfFocus);
    VEK_TEST_DESCRIBE_ITEM_STYLE(lines, p_view, MouseOn);
    VEK_TEST_DESCRIBE_ITEM_STYLE(lines, p_view, Selected);
    VEK_TEST_DESCRIBE_ITEM_STYLE(lines, p_view, SelectedOutOfFocus);
    VEK_TEST_DESCRIBE_ITEM_STYLE(lines, p_view, SelectedMouseOn);
    lines.push_back("marginNewline " + std::to_string(p_view->isMarginNewline()));
    lines.push_back("maxHorizontalSpace " + numberText(p_view->getMaxHorizontalSpace()));
    lines.push_back("maxHeightInRows " + std::to_string(p_view->getMaxHeightInRows()));
    lines.push_back("irregularItems " + std::to_string(p_view->isIrregularItems()));
    lines.push_back("viewMode " + std::to_string(p_view->getViewMode()));
    lines.push_back("treeViewMode " + std::to_string(p_view->getTreeViewMode()));
    return lines;
}

template <typename T>
bool_t isShared(IContainerViewElement2D<T>* p_view, bool_t ContainerViewElement2D<T>::*p_flag)
{
    // The flag is a member of the concrete class and not of the interface, hence the cast before
    // the pointer to member is applied. The view passed in must really be a
    // ContainerViewElement2D<T>, because the result of the cast is used without a null check.
    return dynamic_cast<ContainerViewElement2D<T>*>(p_view)->*p_flag;
}

TYPED_TEST(ContainerViewStorageTest, EveryEncodingBringsTheViewBack)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> fixture(newFixtureView<T>());
    Owned<ContainerViewElement2D<T>> plain(newContainerView<T>());
    // Taken once, before the first save. If saving altered the fixture, the encodings that follow
    // would no longer match it.
    const std::vector<std::string> expected = describe<T>(fixture.get());
    for (uint8_t index = 0; index < 4; ++index) {
        const char* encoding = kEncodings[index];
        SCOPED_TRACE(encoding);
        const std::string saved = savedText(fixture.get(), encoding);
        // The type word and the encoding are both part of the name, so the two number types and
        // four encodings give eight separate seeds instead of overwriting one another.
        const std::string seed = std::string("container_view_") + itemTypeWord<T>() + "_" + encoding;
        writeFuzzSeed("fuzz_project_views", seed.c_str(), index, saved);
        Owned<IContainerViewElement2D<T>> read(loadedAs<IContainerViewElement2D<T>>(saved, encoding));
        // An ASSERT, since everything after it dereferences the view; a failed load ends the test
        // here with the encoding's name in the trace.
        ASSERT_NE(nullptr, read.get());
        EXPECT_EQ(expected, describe<T>(read.get()));
        // The lists read are owned.
        EXPECT_EQ(0, isShared<T>(read.get(), ContainerViewAccess<T>::columnsShared()));
        EXPECT_EQ(0, isShared<T>(read.get(), ContainerViewAccess<T>::viewItemsShared()));
        // A second trip, starting from a view that was itself loaded. It catches state that looks
        // right after reading but does not survive writing: lists wrongly marked as shared would
        // be written as absent, and this copy would then say "no items".
        Owned<IContainerViewElement2D<T>> again(
            loadedAs<IContainerViewElement2D<T>>(savedText(read.get(), encoding), encoding));
        ASSERT_NE(nullptr, again.get());
        EXPECT_EQ(expected, describe<T>(again.get()));

        // The same trip for a view left at its defaults. It is compared with its own description,
        // so no default value has to be repeated here.
        Owned<IContainerViewElement2D<T>> plainRead(
            loadedAs<IContainerViewElement2D<T>>(savedText(plain.get(), encoding), encoding));
        ASSERT_NE(nullptr, plainRead.get());
        EXPECT_EQ(describe<T>(plain.get()), describe<T>(plainRead.get()));
    }
}

// A borrowed list is stored as absent and reads back as none; the owned
// one beside it is stored.
TYPED_TEST(ContainerViewStorageTest, SharedListsAreWrittenAsAbsent)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> fixture(newFixtureView<T>());
    Owned<IListOfObjects> borrowed(vek_createObject<IListOfObjects>());
    appendHeld(borrowed.get(), newViewItem<T>("shared", 1));
    // The 1 marks the list as shared. The test's Owned keeps it, so the view may point to it but
    // must not release it.
    fixture->setViewItems(borrowed.get(), 1);
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        Owned<IContainerViewElement2D<T>> read(
            loadedAs<IContainerViewElement2D<T>>(savedText(fixture.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get());
        // Both results come from the same document: the items are missing while the two owned
        // columns are there, so absence is decided for each list and not for the view as a whole.
        EXPECT_EQ(nullptr, read->getViewItems());
        ASSERT_NE(nullptr, read->getColumns());
        EXPECT_EQ(2u, read->getColumns()->getCount());
    }
    // The writer left the borrowed list alone.
    EXPECT_EQ(1u, borrowed->getCount());
    EXPECT_EQ(borrowed.get(), fixture->getViewItems());
}

// The recording serializer with the real numbers and the nested objects.
class ViewRecordingSerializer : public EntryRecordingSerializer {
public:
    // Each override turns one call into one text entry whose first word is the kind and whose next
    // part is usually the key. ownKeys and the expected entries in the tests depend on this
    // spelling: "float marginLeft=1.5" is split into the kind float and the key marginLeft.
    explicit ViewRecordingSerializer(bool_t p_binary) : EntryRecordingSerializer(p_binary) {}

    // Header entries put the kind between "header" and the name, as in "header float marginLeft".
    // ownKeys has a branch of its own for that extra word.
    bool_t writeHeaderSingleFloatVariable(const String& p_name, const float&, bool_t&) override
    {
        return noteMore(std::string("header float ") + p_name.getData());
    }
    bool_t writeHeaderSingleDoubleVariable(const String& p_name, const double&, bool_t&) override
    {
        return noteMore(std::string("header double ") + p_name.getData());
    }
    bool_t writeSingleFloatVariable(const String& p_name, const float& p_value, bool_t,
                                    ValueTextConverter<float>) override
    {
        return noteMore("float " + std::string(p_name.getData()) + "=" + numberText(p_value));
    }
    bool_t writeSingleDoubleVariable(const String& p_name, const double& p_value, bool_t,
                                     ValueTextConverter<double>) override
    {
        return noteMore("double " + std::string(p_name.getData()) + "=" + numberText(p_value));
    }
    bool_t writeHeaderSingleInt32Variable(const String& p_name, const int32_t&, bool_t&) override
    {
        return noteMore(std::string("header int32 ") + p_name.getData());
    }
    bool_t writeSingleInt32Variable(const String& p_name, const int32_t& p_value, bool_t, bool_t,
                                    ValueTextConverter<int32_t>) override
    {
        return noteMore("int32 " + std::string(p_name.getData()) + "=" + std::to_string(p_value));
    }
    // Records how many numbers were passed but not their values. The name ends at a space here
    // instead of an equals sign, so ownKeys accepts either as the end of a key.
    bool_t writeMultipleFloatVariables(const String& p_name, uint32_t p_count, const float*, uint32_t,
                                       ValueTextConverter<float>) override
    {
        return noteMore("floats " + std::string(p_name.getData()) + " " + std::to_string(p_count));
    }
    bool_t writeMultipleDoubleVariables(const String& p_name, uint32_t p_count, const double*, uint32_t,
                                        ValueTextConverter<double>) override
    {
        return noteMore("doubles " + std::string(p_name.getData()) + " " + std::to_string(p_count));
    }
    // Opens a level that "end object" closes again. ownKeys counts the pair to leave out what the
    // nested object writes, so an entry for one without the other would shift every later key.
    bool_t beginWriteSingleObject(const String& p_name, const String& p_className, const String&) override
    {
        return noteMore("object " + std::string(p_name.getData()) + " " + p_className.getData());
    }
    // A call without a result: if the chosen failure falls on an end entry, the entry is recorded
    // but the writer does not learn of it.
    void endWriteSingleObject() override { noteMore("end object"); }
    // An item in a list has an index where a single object has its name, so the entry reads
    // "object 0 ..." and can never be taken for one of the view's keys.
    bool_t beginWriteSingleObjectItem(uint32_t p_index, const String& p_className, const String&) override
    {
        return noteMore("object " + std::to_string(p_index) + " " + p_className.getData());
    }
    void endWriteSingleObjectItem() override { noteMore("end object item"); }
    bool_t writeNumberOfItems(const uint32_t& p_count) override { return noteMore("count " + std::to_string(p_count)); }
    bool_t writeNullSingleObject() override { return noteMore("null object"); }
    // The base declares this hook const, so the list it appends to has to be mutable. The pass
    // order and header tests print that list when a write fails, which names the operations that
    // were reported here.
    void onCall(const char* p_operation) const override { m_unexpected.push_back(p_operation); }
    mutable std::vector<std::string> m_unexpected;

private:
    bool_t noteMore(const std::string& p_entry)
    {
        // The size is taken before the entry is added, so m_failAt is the zero-based position of
        // the failing entry. With m_failAt at 2 and two entries held, the third is recorded and
        // then answered with 0. Later entries succeed again, so an entry recorded after the
        // failure reveals a writer that did not stop. A negative m_failAt matches no entry.
        const bool fail = static_cast<int>(m_entries.size()) == m_failAt;
        m_entries.push_back(p_entry);
        return fail ? 0 : 1;
    }
};

// The view's own keys among the entries at the outer level, in order.
std::vector<std::string> ownKeys(const std::vector<std::string>& p_entries)
{
    const std::set<std::string> keys(kKeys.begin(), kKeys.end());
    std::vector<std::string> found;
    // Counts the levels that are open. Knowing the key names is not enough, because a nested
    // object may have a field of the same name; only entries at depth 0 belong to the view itself.
    int depth = 0;
    for (const std::string& entry : p_entries) {
        // A prefix test, so each kind of end entry closes one level. It has to come first, as an
        // end entry must neither be searched for a key nor open a level.
        if (entry.rfind("end", 0) == 0) {
            --depth;
            continue;
        }
        const size_t space = entry.find(' ');
        const std::string kind = entry.substr(0, space);
        // An entry of a single word has nothing after its kind. It gives an empty key, which is
        // not in the set.
        const std::string rest = space == std::string::npos ? std::string() : entry.substr(space + 1);
        // Cuts at the first equals sign or space: "float marginLeft=1.5" and "begin
        // offsetPosition" give marginLeft and offsetPosition.
        std::string key = rest.substr(0, rest.find_first_of("= "));
        if (kind == "header") {
            // "header <kind> <key>" for plain fields, "header <key> <codes> <structure>" else.
            const std::string second = rest.substr(rest.find(' ') + 1);
            // In "header offsetPosition 254/0 ..." the first word is already the key and is kept.
            // In "header float marginLeft" it is the kind, so the word after it is taken. When
            // there is no further space, npos + 1 wraps to 0 and the same word is simply looked up
            // again.
            if (keys.count(key) == 0) {
                key = second.substr(0, second.find(' '));
            }
        }
        // Runs before the depth is raised below, so the entry that opens a field at the outer
        // level still counts while its contents do not. A struct entry names a type and not a
        // field, so it is left out even if the names should agree.
        if (depth == 0 && keys.count(key) != 0 && kind != "struct") {
            found.push_back(key);
        }
        // These are the kinds that are followed by a matching end entry. A new opening kind in the
        // recorder must be added here; otherwise its end would take the depth to -1 and all later
        // keys would be dropped.
        if (kind == "begin" || kind == "array" || kind == "item" || kind == "object" || kind == "struct") {
            ++depth;
        }
    }
    return found;
}

bool contains(const std::vector<std::string>& p_entries, const std::string& p_entry)
{
    // Compares whole entries, not beginnings, so an expected text that stops after the equals sign
    // demands an empty value.
    return std::find(p_entries.begin(), p_entries.end(), p_entry) != p_entries.end();
}

// The plain fields are written whenever a binary encoding writes, the lists
// only in the last pass; a text encoding's attribute pass gets none.
TYPED_TEST(ContainerViewStorageTest, KeysComeInFieldOrderInTheirPasses)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newFixtureView<T>());
    // States outright the zero GUID that the expected entry with nothing after its equals sign
    // relies on further down.
    view->setItemOutOfFocusBackgroundImageGUID(GUID_t{});
    // Skips columns and viewItems, the two lists at the front of kKeys, and leaves the 42 plain
    // fields. A list key placed anywhere else in kKeys would break this shortcut.
    const std::vector<std::string> plainKeys(kKeys.begin() + 2, kKeys.end());
    const struct {
        const char* m_label;
        bool_t m_binary;
        bool_t m_firstPass;
        const std::vector<std::string>* m_keys;
    } rows[] = {
        {"binary, last pass", 1, 0, &kKeys},
        {"binary, first pass", 1, 1, &plainKeys},
        {"text, first pass", 0, 1, nullptr},
        {"text, last pass", 0, 0, &kKeys},
    };
    // The view writes its sizes through the float or the double call depending on T, and the
    // recorder puts that word at the start of the entry.
    const std::string real = sizeof(T) == sizeof(float) ? "float" : "double";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_label);
        ViewRecordingSerializer recorder(row.m_binary);
        bool_t flag = 0;
        // Calls the view's own step directly, so that the test can choose the pass;
        // writeSerialized, used further down, goes through the passes itself.
        ASSERT_EQ(1, view->writeSerialized_Backwards(&recorder, row.m_firstPass, 0, flag))
            << testing::PrintToString(recorder.m_unexpected);
        EXPECT_EQ(row.m_keys != nullptr ? *row.m_keys : std::vector<std::string>(), ownKeys(recorder.m_entries));
        // In the text encoding's first pass no key was written, so there are no values to look for
        // either.
        if (row.m_keys == nullptr) {
            continue;
        }
        // Every element is a std::string because a braced list in a range loop needs one common
        // type. The numbers pin down what is stored for the enumerators the fixture uses: 3 for
        // the colour and image background, 2 for the view mode and 3 for the tree view mode.
        for (const std::string& entry :
             {real + " marginLeft=1.5", real + " marginBottom=4.75", real + " maxHorizontalSpace=300.5",
              std::string("string itemBackgroundImageGUID=") + kNormalImage,
              std::string("string itemOutOfFocusBackgroundImageGUID="),
              std::string("uint32 itemSelectedMouseOnBackgroundSubImageID=4294967295"),
              std::string("uint8 itemBackgroundType=3"), std::string("uint8 viewMode=2"),
              std::string("uint8 treeViewMode=3"), std::string("boolean marginNewline=1"),
              std::string("uint32 maxHeightInRows=7"), std::string("begin offsetPosition")}) {
            EXPECT_TRUE(contains(recorder.m_entries, entry)) << entry;
        }
    }
    // Written through writeSerialized: one pass for binary, two for text.
    for (bool_t binary : {bool_t(1), bool_t(0)}) {
        ViewRecordingSerializer recorder(binary);
        bool_t flag = 0;
        ASSERT_EQ(1, view->writeSerialized(&recorder, 0, flag));
        EXPECT_EQ(kKeys, ownKeys(recorder.m_entries)) << (binary ? "binary" : "text");
    }
}

// The header pass declares the 44 keys in order, the value types' structures
// under their type names, and raises the caller's flag for the lists.
TYPED_TEST(ContainerViewStorageTest, TheHeaderPassDeclaresEveryKey)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newFixtureView<T>());
    const std::string vector = std::string("Vector2{") + itemTypeWord<T>() + "}";
    for (bool_t binary : {bool_t(1), bool_t(0)}) {
        ViewRecordingSerializer recorder(binary);
        // Starts at 0, so the check after the call can only pass if the writer itself raised it.
        bool_t flag = 0;
        ASSERT_EQ(1, view->writeSerialized(&recorder, 1, flag)) << testing::PrintToString(recorder.m_unexpected);
        EXPECT_EQ(1, flag);
        // Keeps the first mention of each key. The order is thus checked without requiring that
        // the header names a key only once.
        std::vector<std::string> declared;
        for (const std::string& key : ownKeys(recorder.m_entries)) {
            if (std::find(declared.begin(), declared.end(), key) == declared.end()) {
                declared.push_back(key);
            }
        }
        EXPECT_EQ(kKeys, declared);
        // A value type appears in two entries: a struct entry that gives its structure under the
        // type name, and the field's header entry that refers to it by that name. Only their
        // presence is checked here, not which of them comes first.
        for (const std::string& entry :
             {"struct " + vector, "header offsetPosition 254/0 " + vector, std::string("struct GuiColor"),
              std::string("header itemSelectedMouseOnTextColor 254/0 GuiColor"), std::string("struct FontDescription"),
              std::string("header itemTextFont 254/0 FontDescription"),
              std::string("header string itemMouseOnBackgroundImageGUID"), std::string("header uint8 viewMode")}) {
            EXPECT_TRUE(contains(recorder.m_entries, entry)) << entry;
        }
    }
}

// Any failing entry fails the writer, and nothing but the ends of what was
// begun follows it.
TYPED_TEST(ContainerViewStorageTest, AFailingEntryEndsTheWriter)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newFixtureView<T>());
    for (bool_t binary : {bool_t(1), bool_t(0)}) {
        // The function passed along tells the helper whether an entry is one of the view's own. It
        // gives ownKeys a list of just that entry, so the depth is always 0 and the answer depends
        // on the entry's text alone, not on where it was written.
        expectFailingEntriesEndTheWrite<ViewRecordingSerializer>(
            view.get(), binary, [](const std::string& p_entry) { return !ownKeys({p_entry}).empty(); });
    }
}

std::vector<std::string> lastChildNames(pugi::xml_node p_node, size_t p_count)
{
    std::vector<std::string> names;
    for (pugi::xml_node child : p_node.children()) {
        names.push_back(child.name());
    }
    // Elements that precede the view's own keys are skipped: with 50 children and a count of 44
    // the first 6 are dropped. With too few children all names are returned, so the comparison
    // fails with a readable list and no iterator is moved in front of the beginning.
    return names.size() < p_count ? names : std::vector<std::string>(names.end() - p_count, names.end());
}

TYPED_TEST(ContainerViewStorageTest, TextDocumentsHoldTheKeysAsElements)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newFixtureView<T>());
    const std::string xml = savedText(view.get(), "xml");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size())) << xml;
    pugi::xml_node object = document.child("fileObject");
    ASSERT_TRUE(object) << xml;
    EXPECT_EQ("ContainerViewElement2D{" + std::string(itemTypeWord<T>()) + "}",
              object.attribute("className").value());
    EXPECT_EQ(kKeys, lastChildNames(object, kKeys.size())) << xml;
    // Ties in with the first text pass, which must write no keys: had one been written there, it
    // would appear as an attribute of the object.
    for (const std::string& key : kKeys) {
        EXPECT_FALSE(object.attribute(key.c_str())) << key;
    }
    // pugixml returns the element text untrimmed, so the space on each side is part of what is
    // checked. Strings carry quotes as well, which keeps an empty GUID visible as a pair of
    // quotes. Enumerators are stored by name and numbers as digits.
    const struct {
        const char* m_key;
        std::string m_text;
    } texts[] = {
        {"viewMode", " ROWS_COLUMNS "},
        {"treeViewMode", " HIERARCHY "},
        {"itemBackgroundType", " COLOR_IMAGE "},
        {"itemMouseOnBackgroundType", " IMAGE "},
        {"itemOutOfFocusBackgroundType", " NONE "},
        {"itemBackgroundImageGUID", std::string(" \"") + kNormalImage + "\" "},
        {"itemOutOfFocusBackgroundImageGUID", " \"\" "},
        {"itemSelectedBackgroundSubImageID", " 11 "},
    };
    for (const auto& text : texts) {
        EXPECT_EQ(text.m_text, object.child(text.m_key).text().get()) << text.m_key;
    }
    // Value types have their own inner form: the vector keeps x as an attribute, the font keeps
    // its family as a child element, and the colour type 12 set by the fixture is written as the
    // name BORDER.
    EXPECT_STREQ("5.5", object.child("offsetPosition").attribute("x").value());
    EXPECT_STREQ("BORDER", object.child("itemTextColor").attribute("type").value());
    EXPECT_STREQ(" \"DejaVu Serif\" ", object.child("itemTextFont").child("family").text().get());

    const std::string json = rapidJsonText(savedText(view.get(), "json"));
    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError()) << json;
    // A reference into the parsed document, so the document has to outlive it. RapidJSON's
    // operator[] requires the member to exist, and the next line makes sure that the lookups which
    // follow are made on an object.
    const rapidjson::Value& top = parsed["fileObject"];
    ASSERT_TRUE(top.IsObject()) << json;
    const std::vector<std::string> members = memberNames(top);
    // Must hold before the next line, which steps back from the end by the number of keys and
    // would leave the vector if there were fewer members.
    ASSERT_LE(kKeys.size(), members.size()) << json;
    EXPECT_EQ(kKeys, std::vector<std::string>(members.end() - kKeys.size(), members.end())) << json;
    // Unlike the XML texts, the JSON strings have neither padding nor inner quotes, and
    // irregularItems is a real boolean instead of the number 1.
    EXPECT_STREQ("ROWS_COLUMNS", top["viewMode"].GetString());
    EXPECT_STREQ(kNormalImage, top["itemBackgroundImageGUID"].GetString());
    EXPECT_STREQ("", top["itemOutOfFocusBackgroundImageGUID"].GetString());
    EXPECT_EQ(300.5, top["maxHorizontalSpace"].GetDouble());
    EXPECT_TRUE(top["irregularItems"].GetBool());
}

// The stored XML of the fixture changed by p_edit, read back.
template <typename T, typename F>
IContainerViewElement2D<T>* readEditedXml(ContainerViewElement2D<T>* p_view, F p_edit)
{
    const std::string xml = savedText(p_view, "xml");
    pugi::xml_document document;
    EXPECT_TRUE(document.load_buffer(xml.data(), xml.size()));
    // An xml_node is a handle into the document, so p_edit may take it by value and its changes
    // still reach the text saved below.
    p_edit(document.child("fileObject"));
    std::ostringstream edited;
    document.save(edited, "  ", pugi::format_default, pugi::encoding_utf8);
    // Null if the edited text is refused, otherwise a new view that the caller has to own.
    return loadedAs<IContainerViewElement2D<T>>(edited.str(), "xml");
}

// Absent fields keep what clearing gave them; an empty GUID text keeps the
// GUID; a text that is no GUID fails the read.
TYPED_TEST(ContainerViewStorageTest, ReadingAbsentEmptyAndMalformedFields)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newFixtureView<T>());
    // The fixture sets COLOR here, which is also what clearing gives. Storing IMAGE instead makes
    // the check below meaningful: once the element is removed, COLOR can only come from the
    // default.
    view->setItemSelectedBackgroundType(VEK_ITEM_BACKGROUND_TYPE_IMAGE);

    Owned<IContainerViewElement2D<T>> absent(readEditedXml<T>(view.get(), [](pugi::xml_node p_object) {
        p_object.remove_child("viewMode");
        p_object.remove_child("itemSelectedBackgroundType");
        p_object.remove_child("itemMouseOnBackgroundImageGUID");
    }));
    ASSERT_NE(nullptr, absent.get());
    EXPECT_EQ(VEK_VIEW_MODE_ROWS, absent->getViewMode());
    EXPECT_EQ(VEK_ITEM_BACKGROUND_TYPE_COLOR, absent->getItemSelectedBackgroundType());
    EXPECT_EQ(GUID_t{}, absent->getItemMouseOnBackgroundImageGUID());
    // Fields that were not removed are still read, including a GUID stored after the missing ones,
    // so an absent field does not end the reading.
    EXPECT_EQ(VEK_TREE_VIEW_MODE_HIERARCHY, absent->getTreeViewMode());
    EXPECT_EQ(guidOf(kSelectedMouseOnImage), absent->getItemSelectedMouseOnBackgroundImageGUID());

    Owned<IContainerViewElement2D<T>> empty(readEditedXml<T>(view.get(), [](pugi::xml_node p_object) {
        p_object.child("itemBackgroundImageGUID").text().set("\"\"");
    }));
    ASSERT_NE(nullptr, empty.get());
    // The result is zero because the loaded view starts from a cleared one, where the GUID to be
    // kept is zero. ReadingOverHeldValuesKeepsWhatIsAbsentOrEmpty covers the case of a GUID
    // already held.
    EXPECT_EQ(GUID_t{}, empty->getItemBackgroundImageGUID());
    EXPECT_EQ(guidOf(kMouseOnImage), empty->getItemMouseOnBackgroundImageGUID());
    EXPECT_EQ(VEK_TREE_VIEW_MODE_HIERARCHY, empty->getTreeViewMode());

    // Three ways to be no GUID: words, a last group with 11 digits instead of 12, and 34 digits
    // without dashes where a GUID has 32. In each case the load gives no view at all, not one with
    // that field skipped.
    for (const char* text : {"\"not a guid\"", "\"00112233-4455-6677-8899-aabbccddeef\"",
                             "\"00112233445566778899aabbccddeeff00\""}) {
        SCOPED_TRACE(text);
        Owned<IContainerViewElement2D<T>> malformed(readEditedXml<T>(view.get(), [text](pugi::xml_node p_object) {
            p_object.child("itemMouseOnBackgroundImageGUID").text().set(text);
        }));
        EXPECT_EQ(nullptr, malformed.get());
    }
}

// Every field absent but those given: numbers by key, texts by key, and a
// key whose read fails (a stream that breaks off there).
class KeyedDeserializer : public NullDeserializer {
public:
    // Doubles stand in for every numeric kind and are converted when served. All 32-bit integers
    // fit exactly, but a 64-bit value above 2^53 could be rounded.
    std::map<std::string, double> m_numbers;
    std::map<std::string, std::string> m_texts;
    // Compared with each field name asked for. Left empty or cleared, it matches none of the named
    // fields and the stream never breaks off.
    std::string m_failOn;

// Generates the four read forms for one value kind. Only the plain single read looks up a value;
// the optional form and both array forms report the field as absent. All of them return 0 for the
// key in m_failOn. The code and word parameters go unused but must be there to match the arguments
// the type list passes.
#define VEK_TEST_KEYED_READS(p_kind, p_type, p_code, p_word)                                                      \
    bool_t readSingleOptional##p_kind##Variable(const String& p_name, bool_t& p_exists, p_type*&,              \
                                                ValueTextConverter<p_type>) override                           \
    {                                                                                                          \
        p_exists = 0;                                                                                          \
        return m_failOn != p_name.getData();                                                                   \
    }                                                                                                          \
    bool_t readSingle##p_kind##Variable(const String& p_name, bool_t& p_exists, p_type& p_value,               \
                                        ValueTextConverter<p_type>) override                                   \
    {                                                                                                          \
        return serve(p_name, p_exists, p_value);                                                               \
    }                                                                                                          \
    bool_t readMultiple##p_kind##Variables(const String& p_name, bool_t& p_exists, uint32_t, p_type*,           \
                                           ValueTextConverter<p_type>) override                                \
    {                                                                                                          \
        p_exists = 0;                                                                                          \
        return m_failOn != p_name.getData();                                                                   \
    }                                                                                                          \
    bool_t readMultiple##p_kind##Variables(const String& p_name, bool_t& p_exists, Array<p_type>&,              \
                                           ValueTextConverter<p_type>) override                                \
    {                                                                                                          \
        p_exists = 0;                                                                                          \
        return m_failOn != p_name.getData();                                                                   \
    }
    // The list applies the macro to each value kind it names, so a kind added there gets its
    // overrides here without further work.
    VEK_SERIALIZER_VALUE_TYPES(VEK_TEST_KEYED_READS)
#undef VEK_TEST_KEYED_READS

    bool_t beginReadSingleVariable(const String& p_name, bool_t& p_exists) override { return absent(p_name, p_exists); }
    // There is no flag for existence in this call, so the cleared type name is the only thing it
    // hands back for a field that is not there.
    bool_t beginReadUnknownSingleVariable(const String& p_name, String& p_typeName) override
    {
        p_typeName.clear();
        return m_failOn != p_name.getData();
    }
    // The begin calls above report every field as absent, so there is never anything open that
    // would have to be closed.
    void endReadSingleVariable() override {}
    bool_t beginReadSingleObject(const String& p_name, bool_t& p_exists) override { return absent(p_name, p_exists); }
    void endReadSingleObject() override {}
    bool_t beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t*) override
    {
        return absent(p_name, p_exists);
    }
    bool_t isBinaryFormat() override { return 1; }

private:
    bool_t absent(const String& p_name, bool_t& p_exists)
    {
        // Absence and failure are separate answers: a flag of 0 with a result of 1 lets the reader
        // go on to the next field, while a result of 0 tells it to give up.
        p_exists = 0;
        return m_failOn != p_name.getData();
    }
    template <typename V>
    bool_t serve(const String& p_name, bool_t& p_exists, V& p_value)
    {
        // Cleared before anything else, so the flag is defined on the failing path too. When no
        // entry is found p_value is not touched, which lets a value already held by the view
        // survive.
        p_exists = 0;
        if (m_failOn == p_name.getData()) {
            return 0;
        }
        // The branch is chosen at compile time because the conversion from double would not
        // compile for every value kind. Kinds that are neither a String nor arithmetic fall
        // through and stay absent.
        if constexpr (std::is_same<V, String>::value) {
            const auto it = m_texts.find(p_name.getData());
            if (it != m_texts.end()) {
                p_value = String(it->second.c_str());
                p_exists = 1;
            }
        } else if constexpr (std::is_arithmetic<V>::value) {
            const auto it = m_numbers.find(p_name.getData());
            if (it != m_numbers.end()) {
                p_value = static_cast<V>(it->second);
                p_exists = 1;
            }
        }
        return 1;
    }
};

// Read over a view that holds values, as the private part's step reads.
TYPED_TEST(ContainerViewStorageTest, ReadingOverHeldValuesKeepsWhatIsAbsentOrEmpty)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newFixtureView<T>());
    const std::vector<std::string> before = describe<T>(view.get());

    KeyedDeserializer empty;
    // The fixture holds real GUIDs in both of these fields, so if an empty text were read as zero
    // the description would change. All other fields are absent.
    empty.m_texts = {{"itemBackgroundImageGUID", ""}, {"itemMouseOnBackgroundImageGUID", ""}};
    // This step does not clear the view first, whereas readSerialized does, as the test of the cut
    // stream shows. Only here can it be seen whether a held value is kept.
    ASSERT_EQ(1, view->readSerialized_Backwards(&empty));
    EXPECT_EQ(before, describe<T>(view.get()));

    // The GUID before the malformed one is read, those after it are not.
    KeyedDeserializer malformed;
    // Each of the three texts differs from what the fixture holds in that field, so it is visible
    // which were taken. The middle one lacks its last group.
    malformed.m_texts = {{"itemBackgroundImageGUID", kSelectedMouseOnImage},
                         {"itemMouseOnBackgroundImageGUID", "0f1e2d3c-4b5a-6978-8796"},
                         {"itemSelectedMouseOnBackgroundImageGUID", kNormalImage}};
    // A failed read is not undone: the first image has its new value although the call returns 0.
    // A caller must not expect the view to be as it was before.
    EXPECT_EQ(0, view->readSerialized_Backwards(&malformed));
    EXPECT_EQ(guidOf(kSelectedMouseOnImage), view->getItemBackgroundImageGUID());
    EXPECT_EQ(guidOf(kMouseOnImage), view->getItemMouseOnBackgroundImageGUID());
    EXPECT_EQ(guidOf(kSelectedMouseOnImage), view->getItemSelectedMouseOnBackgroundImageGUID());
}

// A stream that breaks off at "marginBottom": the margins before it are
// read, everything after keeps what clearing gave it.
TYPED_TEST(ContainerViewStorageTest, AStreamCutAfterMarginTopKeepsTheDefaultsAfterIt)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newFixtureView<T>());
    Owned<ContainerViewElement2D<T>> plain(newContainerView<T>());
    KeyedDeserializer cut;
    // Values for marginBottom and for a field after it are supplied on purpose: if the reader went
    // past the break, 13.5 and 5 would show up in the description.
    cut.m_numbers = {{"marginLeft", 10.5}, {"marginRight", 11.5}, {"marginTop", 12.5}, {"marginBottom", 13.5},
                     {"maxHeightInRows", 5}};
    cut.m_failOn = "marginBottom";
    EXPECT_EQ(0, view->readSerialized(&cut));
    // The expected state is that of a fresh view with just the margins line replaced. As the view
    // being read starts as the full fixture, this also proves that its columns, items and styles
    // were cleared before reading.
    std::vector<std::string> expected = describe<T>(plain.get());
    const auto margins = std::find_if(expected.begin(), expected.end(),
                                      [](const std::string& p_line) { return p_line.rfind("margins ", 0) == 0; });
    // The iterator is written through on the next line, so a missing margins line must end the
    // test here.
    ASSERT_NE(expected.end(), margins);
    *margins = "margins 10.5 11.5 12.5 0";
    EXPECT_EQ(expected, describe<T>(view.get()));

    // Not cut, the same stream reads every number it holds.
    cut.m_failOn.clear();
    EXPECT_EQ(1, view->readSerialized(&cut));
    EXPECT_EQ(T(13.5), view->getMarginBottom());
    EXPECT_EQ(5u, view->getMaxHeightInRows());
}

}  // namespace test_container_view_element_storage
