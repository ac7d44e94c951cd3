// The container view element of both number types: number type and factory
// entries, the defaults (again after clear), what clear gives up, which
// setters ask for a new layout, the two lists shared or owned through
// setters, copies and clones, copies within one element tree, the private
// part, and the searches for view items.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/typeinfo/vek_type_codes.h"
#include "vek_project/views/vek_test_container_views.h"

namespace test_container_view_element {

using namespace vek;
using namespace vek_test;

// Index value that leaves a bound open in both searches. As the lower end of a range it admits
// small indices too: kAny to 1 finds a/0, b/1 and d/0, which a plain comparison with this large
// number would refuse.
constexpr uint32_t kAny = 0xFFFFFFFE;

template <typename T>
class ContainerViewElementTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test and destroys it after the body has returned,
    // so this setup is in place before the first object is made and outlasts all locals of a test.
    InstanceSetup m_setup;
};

// Each test below runs once per number type, with TypeParam as the type. Values are therefore
// written T(3) rather than as float or double literals.
typedef testing::Types<float, double> ViewTypes;
TYPED_TEST_SUITE(ContainerViewElementTest, ViewTypes);

// The look of the items in one state.
struct ItemStyle {
    GuiColor m_text;
    GuiColor m_background;
    GUID_t m_image;
    uint32_t m_subImage;
    ItemBackgroundTypeEnum m_type;

    // Compares all five parts, so two whole vectors from itemStyles can be compared with one ==,
    // as the copy test does.
    bool operator==(const ItemStyle& p_other) const
    {
        return m_text == p_other.m_text && m_background == p_other.m_background && m_image == p_other.m_image &&
               m_subImage == p_other.m_subImage && m_type == p_other.m_type;
    }
};

// The six states in their order: normal, out of focus, mouse on, selected,
// selected out of focus, selected mouse on.
template <typename T>
std::vector<ItemStyle> itemStyles(const IContainerViewElement2D<T>* p_view)
{
    // The order is relied upon: expectDefaults pairs position 0 to 5 with its own list of
    // background colours. A state added or moved here has to be added or moved there too.
    return {
        {p_view->getItemTextColor(), p_view->getItemBackgroundColor(), p_view->getItemBackgroundImageGUID(),
         p_view->getItemBackgroundSubImageID(), p_view->getItemBackgroundType()},
        {p_view->getItemOutOfFocusTextColor(), p_view->getItemOutOfFocusBackgroundColor(),
         p_view->getItemOutOfFocusBackgroundImageGUID(), p_view->getItemOutOfFocusBackgroundSubImageID(),
         p_view->getItemOutOfFocusBackgroundType()},
        {p_view->getItemMouseOnTextColor(), p_view->getItemMouseOnBackgroundColor(),
         p_view->getItemMouseOnBackgroundImageGUID(), p_view->getItemMouseOnBackgroundSubImageID(),
         p_view->getItemMouseOnBackgroundType()},
        {p_view->getItemSelectedTextColor(), p_view->getItemSelectedBackgroundColor(),
         p_view->getItemSelectedBackgroundImageGUID(), p_view->getItemSelectedBackgroundSubImageID(),
         p_view->getItemSelectedBackgroundType()},
        {p_view->getItemSelectedOutOfFocusTextColor(), p_view->getItemSelectedOutOfFocusBackgroundColor(),
         p_view->getItemSelectedOutOfFocusBackgroundImageGUID(),
         p_view->getItemSelectedOutOfFocusBackgroundSubImageID(),
         p_view->getItemSelectedOutOfFocusBackgroundType()},
        {p_view->getItemSelectedMouseOnTextColor(), p_view->getItemSelectedMouseOnBackgroundColor(),
         p_view->getItemSelectedMouseOnBackgroundImageGUID(), p_view->getItemSelectedMouseOnBackgroundSubImageID(),
         p_view->getItemSelectedMouseOnBackgroundType()},
    };
}

// The argument goes into the first byte and a fixed nonzero value into the last. Two different
// arguments give two different GUIDs, and no result equals the all-zero default, not even for 0.
// The first byte is also the one storedValues prints.
GUID_t styleGUID(uint8_t p_byte)
{
    GUID_t guid{};
    guid.m_bytes[0] = p_byte;
    guid.m_bytes[15] = 0x5A;
    return guid;
}

// Every state away from its default, each differently.
template <typename T>
void changeItemStyles(IContainerViewElement2D<T>* p_view)
{
    // Colours are built in two ways in this function, from a single number and from four
    // components. That is why storedValues prints the type of a colour besides one of its
    // channels.
    p_view->setItemTextColor(GuiColor(12));
    p_view->setItemBackgroundColor(GuiColor(0.1f, 0.2f, 0.3f, 0.4f));
    // The first state gets GUID byte 1 and sub-image 11, the second 2 and 22, and so on to 6 and
    // 66. A getter, setter or copy that mixes up two states then yields a visibly wrong number.
    p_view->setItemBackgroundImageGUID(styleGUID(1));
    p_view->setItemBackgroundSubImageID(11);
    // None of the six background types set in this function is VEK_ITEM_BACKGROUND_TYPE_COLOR, the
    // default, so a state that was not copied or not cleared cannot pass unnoticed.
    p_view->setItemBackgroundType(VEK_ITEM_BACKGROUND_TYPE_IMAGE);
    p_view->setItemOutOfFocusTextColor(GuiColor(0.5f, 0.5f, 0.5f, 1.0f));
    p_view->setItemOutOfFocusBackgroundColor(GuiColor(21));
    p_view->setItemOutOfFocusBackgroundImageGUID(styleGUID(2));
    p_view->setItemOutOfFocusBackgroundSubImageID(22);
    p_view->setItemOutOfFocusBackgroundType(VEK_ITEM_BACKGROUND_TYPE_NONE);
    p_view->setItemMouseOnTextColor(GuiColor(31));
    p_view->setItemMouseOnBackgroundColor(GuiColor(32));
    p_view->setItemMouseOnBackgroundImageGUID(styleGUID(3));
    p_view->setItemMouseOnBackgroundSubImageID(33);
    p_view->setItemMouseOnBackgroundType(VEK_ITEM_BACKGROUND_TYPE_COLOR_IMAGE);
    p_view->setItemSelectedTextColor(GuiColor(41));
    p_view->setItemSelectedBackgroundColor(GuiColor(42));
    p_view->setItemSelectedBackgroundImageGUID(styleGUID(4));
    p_view->setItemSelectedBackgroundSubImageID(44);
    p_view->setItemSelectedBackgroundType(VEK_ITEM_BACKGROUND_TYPE_IMAGE);
    p_view->setItemSelectedOutOfFocusTextColor(GuiColor(51));
    p_view->setItemSelectedOutOfFocusBackgroundColor(GuiColor(52));
    p_view->setItemSelectedOutOfFocusBackgroundImageGUID(styleGUID(5));
    p_view->setItemSelectedOutOfFocusBackgroundSubImageID(55);
    p_view->setItemSelectedOutOfFocusBackgroundType(VEK_ITEM_BACKGROUND_TYPE_NONE);
    p_view->setItemSelectedMouseOnTextColor(GuiColor(61));
    p_view->setItemSelectedMouseOnBackgroundColor(GuiColor(62));
    p_view->setItemSelectedMouseOnBackgroundImageGUID(styleGUID(6));
    p_view->setItemSelectedMouseOnBackgroundSubImageID(66);
    // A value made by a cast; the setter stores it as it is, so copies must carry it over
    // unchanged as well.
    p_view->setItemSelectedMouseOnBackgroundType(static_cast<ItemBackgroundTypeEnum>(9));
}

// Every stored value away from its default, but the lists.
template <typename T>
void changeStoredValues(IContainerViewElement2D<T>* p_view)
{
    // Margins and offset take the values 1 to 6, each once. If two of these fields were exchanged
    // in a copy, the text from storedValues would differ, which equal values would hide.
    p_view->setMarginLeft(T(1));
    p_view->setMarginRight(T(2));
    p_view->setMarginTop(T(3));
    p_view->setMarginBottom(T(4));
    p_view->setOffsetPosition(Vector2<T>(T(5), T(6)));
    p_view->setMarginNewline(1);
    p_view->setMaxHorizontalSpace(T(300));
    p_view->setItemTextFont(FontDescription(String("Mono"), 1, 1, 0, 1, 14.0f));
    changeItemStyles(p_view);
    p_view->setMaxHeightInRows(8);
    // This setter and setViewMode raise the layout flag when the value changes. A test that wants
    // all change flags at 0 has to lower them after calling this function, not before.
    p_view->setIrregularItems(1);
    p_view->setViewMode(VEK_VIEW_MODE_ROWS_COLUMNS);
    p_view->setTreeViewMode(VEK_TREE_VIEW_MODE_HIERARCHY);
}

// The stored values but the lists, comparable as a whole.
template <typename T>
std::string storedValues(const IContainerViewElement2D<T>* p_view)
{
    // A text is built instead of a yes or no answer, so a failed comparison prints both sides and
    // shows which value differs.
    std::string text;
    // The semicolon closes each group and commas part the values inside most of them, so
    // neighbouring numbers do not run together: margins 1 and 23 stay distinct from 12 and 3.
    auto add = [&text](const std::string& p_part) { text += p_part + ";"; };
    add(std::to_string(p_view->getMarginLeft()) + "," + std::to_string(p_view->getMarginRight()) + "," +
        std::to_string(p_view->getMarginTop()) + "," + std::to_string(p_view->getMarginBottom()));
    add(std::to_string(p_view->getOffsetPosition().x) + "," + std::to_string(p_view->getOffsetPosition().y));
    add(std::to_string(p_view->isMarginNewline()) + "," + std::to_string(p_view->getMaxHorizontalSpace()));
    const FontDescription& font = p_view->getItemTextFont();
    add(std::string(font.family.getData()) + "," + std::to_string(font.size) + "," + std::to_string(font.bold) +
        std::to_string(font.italic) + std::to_string(font.underline) + std::to_string(font.strikeOut) +
        std::to_string(font.raster));
    for (const ItemStyle& style : itemStyles(p_view)) {
        // Only a sample of each style goes into the text: one channel per colour and the first
        // GUID byte. The copy test therefore compares the full itemStyles vectors as well.
        add(std::to_string(style.m_text.type) + "," + std::to_string(style.m_text.color.r) + "," +
            std::to_string(style.m_background.type) + "," + std::to_string(style.m_background.color.g) + "," +
            std::to_string(style.m_image.m_bytes[0]) + "," + std::to_string(style.m_subImage) + "," +
            std::to_string(style.m_type));
    }
    add(std::to_string(p_view->getMaxHeightInRows()) + "," + std::to_string(p_view->isIrregularItems()) + "," +
        std::to_string(p_view->getViewMode()) + "," + std::to_string(p_view->getTreeViewMode()));
    return text;
}

// Reads the flags through a table of member pointers, in table order. Callers rely on that order:
// the setter test takes the last entry to be the layout flag.
template <typename T>
std::vector<int> changeFlagValues(ContainerViewElement2D<T>* p_view)
{
    std::vector<int> values;
    for (bool_t ContainerViewElement2D<T>::*flag : ContainerViewAccess<T>::changeFlags()) {
        // Stored as int so that the result can be compared with a vector such as fourteen ones and
        // is printed as numbers when it differs.
        values.push_back(p_view->*flag);
    }
    return values;
}

// Runs on a new element and again on a cleared one, so both must reach the same state. The ASSERT
// checks leave only this helper when they fail; the calling test carries on after it.
template <typename T>
void expectDefaults(ContainerViewElement2D<T>* p_view, const std::string& p_when)
{
    SCOPED_TRACE(p_when);
    EXPECT_EQ(nullptr, p_view->getColumns());
    EXPECT_EQ(nullptr, p_view->getViewItems());
    // The access struct hands out member pointers, applied here with ->*. They reach fields that
    // have no getter in the public interface used by these tests.
    EXPECT_EQ(0, p_view->*ContainerViewAccess<T>::columnsShared());
    EXPECT_EQ(0, p_view->*ContainerViewAccess<T>::viewItemsShared());
    EXPECT_EQ(T(0), p_view->getMarginLeft());
    EXPECT_EQ(T(0), p_view->getMarginRight());
    EXPECT_EQ(T(0), p_view->getMarginTop());
    EXPECT_EQ(T(0), p_view->getMarginBottom());
    EXPECT_TRUE(p_view->getOffsetPosition() == Vector2<T>());
    EXPECT_EQ(0, p_view->isMarginNewline());
    EXPECT_EQ(T(65536), p_view->getMaxHorizontalSpace());
    EXPECT_EQ(0u, p_view->getMaxHeightInRows());
    EXPECT_EQ(0, p_view->isIrregularItems());
    EXPECT_EQ(VEK_VIEW_MODE_ROWS, p_view->getViewMode());
    EXPECT_EQ(VEK_TREE_VIEW_MODE_NONE, p_view->getTreeViewMode());
    EXPECT_TRUE(p_view->getItemTextFont() ==
                FontDescription(String("Liberation Sans"), 0, 0, 0, 0, 10.0f));

    const GuiColor white(1.0f, 1.0f, 1.0f, 1.0f);
    const GuiColor selected(0.6f, 0.7882353f, 0.9372549f, 1.0f);
    // The first three states, without selection, are white and the last three, with selection,
    // share the selection colour. Positions match the order of itemStyles.
    const std::vector<GuiColor> backgrounds = {white, white, white, selected, selected, selected};
    const std::vector<ItemStyle> styles = itemStyles<T>(p_view);
    // Stops before the loop if the number of states is not six, since the loop indexes the six
    // background colours with the same position.
    ASSERT_EQ(6u, styles.size());
    for (size_t state = 0; state < styles.size(); ++state) {
        SCOPED_TRACE("state " + std::to_string(state));
        const ItemStyle expected = {GuiColor(0.0f, 0.0f, 0.0f, 1.0f), backgrounds[state], GUID_t{}, 0,
                                    VEK_ITEM_BACKGROUND_TYPE_COLOR};
        EXPECT_TRUE(expected == styles[state]);
        // The type is checked by itself, so the result does not depend on whether the equality of
        // GuiColor takes it into account.
        EXPECT_EQ(0, styles[state].m_text.type);
        EXPECT_EQ(0, styles[state].m_background.type);
    }

    // All fourteen change flags stand at 1, not 0, on a new element, and clear has to raise them
    // again.
    EXPECT_EQ(std::vector<int>(14, 1), changeFlagValues(p_view));
    for (ObjectChangeSignal* ContainerViewElement2D<T>::*signal : ContainerViewAccess<T>::changeSignals()) {
        // The signal objects must exist even after clear: clear keeps them and takes back only
        // their registrations elsewhere. Their change count is expected to be 1, not 0, in both
        // states.
        ASSERT_NE(nullptr, p_view->*signal);
        EXPECT_EQ(1u, (p_view->*signal)->m_changeCount);
    }
    EXPECT_EQ(0u, p_view->*ContainerViewAccess<T>::queryBuilds());
    EXPECT_EQ(0u, p_view->*ContainerViewAccess<T>::layoutBuilds());
    EXPECT_TRUE((p_view->*ContainerViewAccess<T>::filterText()).isEmpty());
    EXPECT_EQ(nullptr, p_view->*ContainerViewAccess<T>::containerViewReference());
    EXPECT_TRUE(p_view->*ContainerViewAccess<T>::tempContainerSizeOnScreen() == RectSize<T>());
    // The argument 1 asks for a reference for the caller. With nothing unfolded the answer is
    // null, so there is nothing to release afterwards.
    EXPECT_EQ(nullptr, p_view->getUnfoldedViewItems(1));
    EXPECT_EQ(nullptr, p_view->getUnfoldedElements(1));

    ContainerViewElement2DReserved<T>* reserved = p_view->getContainerViewElement2DReserved();
    ASSERT_NE(nullptr, reserved);
    EXPECT_EQ(nullptr, reserved->getLinkedObject(1));
    EXPECT_EQ(nullptr, reserved->getCheckedItems());
    EXPECT_EQ(1, reserved->isLayoutDirty());
    // All ones stands for "not found", because 0 is a valid position. Asking for a null item is
    // allowed and gives that same answer.
    EXPECT_EQ(UINT64_MAX, reserved->getUnfoldedViewItemIndex(nullptr));
}

// What the class answers is in the module's identity table.
TYPED_TEST(ContainerViewElementTest, FactoryEntriesAndNumberType)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
    ASSERT_NE(nullptr, view.get());
    // The count tells the references beyond the first owner, so a new object with one owner stands
    // at 0. The release that meets 0 destroys the object. Every count in these tests is to be read
    // this way: 1 means two holders.
    EXPECT_EQ(0u, view->getReferenceCount());
    EXPECT_EQ("ContainerViewElement2D{" + std::string(itemTypeWord<T>()) + "}", view->getClassName().getData());
    // The null pointer carries no data; its type alone tells the function which number type is
    // meant.
    EXPECT_EQ(vek_getVariableType(static_cast<const T*>(nullptr)), view->getTypeVariableType());
    EXPECT_EQ(sizeof(T), view->getTypeSize());
    // The expected pointer is formed by way of the container view interface, because the IObject
    // base reached through another interface may have a different address and would not compare
    // equal.
    EXPECT_EQ(static_cast<IObject*>(static_cast<IContainerViewElement2D<T>*>(view.get())),
              view->queryInterface(VEK_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID));
}

// Everything, stored or not, starts at its default and returns to it with
// clear.
TYPED_TEST(ContainerViewElementTest, DefaultsAgainAfterClear)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
    ASSERT_NE(nullptr, view.get());
    expectDefaults<T>(view.get(), "new");

    Owned<IListOfObjects> linked(vek_createObject<IListOfObjects>());
    Owned<IViewItem<T>> item(newViewItem<T>("i", 0));
    // Fills everything clear has to reset. The change flags are lowered only after this call,
    // since two of its setters raise the layout flag again and a flag already at 1 would prove
    // nothing.
    changeStoredValues<T>(view.get());
    appendHeld(view->getMutableColumns(0), newViewColumn<T>());
    // The list the element already owns is handed back to it by reference. This sets the shared
    // flag to 1, so the check for 0 after clear has something to detect.
    view->setViewItems(view->getMutableViewItems(0), 1);
    for (bool_t ContainerViewElement2D<T>::*flag : ContainerViewAccess<T>::changeFlags()) {
        view.get()->*flag = 0;
    }
    // Counters, filter text, reference object and size are written straight into the fields, so
    // the test needs no real query or layout pass to move them off their defaults.
    view.get()->*ContainerViewAccess<T>::queryBuilds() = 4;
    view.get()->*ContainerViewAccess<T>::layoutBuilds() = 5;
    view.get()->*ContainerViewAccess<T>::filterText() = String("abc");
    view.get()->*ContainerViewAccess<T>::containerViewReference() = linked.get();
    view.get()->*ContainerViewAccess<T>::tempContainerSizeOnScreen() = RectSize<T>(T(10), T(20));
    (view.get()->*ContainerViewAccess<T>::unfoldedIndices()).insert(item.get(), 3);
    ContainerViewElement2DReserved<T>* reserved = view->getContainerViewElement2DReserved();
    reserved->setLinkedObject(linked.get());
    reserved->getMutableCheckedItems(0);
    // Confirms that the entry put into the index map is readable through the private part, so the
    // map really holds something before clear runs.
    EXPECT_EQ(3u, reserved->getUnfoldedViewItemIndex(item.get()));
    // One reference beyond the test's own, taken by setLinkedObject. Writing the same object into
    // the container view reference field directly adds none, as a plain pointer assignment does
    // not count.
    EXPECT_EQ(1u, linked->getReferenceCount());

    view->clear();
    expectDefaults<T>(view.get(), "after clear");
    // Back to the test's own reference. The linked object is declared after the view and so is
    // destroyed before it; the view must have let go by then.
    EXPECT_EQ(0u, linked->getReferenceCount());
}

// clear gives up what the passes hold: the items, lists and cell map the
// query watches and the lists the unfolding watches (each signal
// withdrawn), the query rows and item set, the row records, the unfolded
// items (their signals withdrawn) and the owned objects.
TYPED_TEST(ContainerViewElementTest, ClearGivesUpWhatThePassesHold)
{
    typedef TypeParam T;
    typedef ContainerViewAccess<T> Access;
    Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
    ASSERT_NE(nullptr, view.get());
    ContainerViewElement2D<T>* v = view.get();
    Owned<IViewItem<T>> item(newViewItem<T>("q", 0));
    Owned<IListOfObjects> list(vek_createObject<IListOfObjects>());
    Owned<IHashMapOfObjects<String>> cells(vek_createObject<IHashMapOfObjects<String>>());
    Owned<IArrayOfObjects> unfolded(vek_createObject<IArrayOfObjects>());
    Owned<IHashMapOfObjects<GUID_t>> elements(vek_createObject<IHashMapOfObjects<GUID_t>>());
    Owned<IHashMapOfObjects<IObject*>> precalculated(vek_createObject<IHashMapOfObjects<IObject*>>());
    ASSERT_NE(nullptr, cells.get());
    ASSERT_NE(nullptr, unfolded.get());
    ASSERT_NE(nullptr, elements.get());
    ASSERT_NE(nullptr, precalculated.get());
    std::vector<ObjectChangeSignal*> signals;
    // Counts before anything is watched. The test compares against these instead of fixed numbers,
    // so it does not depend on how many references the element itself holds on its signals.
    std::vector<uint32_t> signalCounts;
    for (ObjectChangeSignal* ContainerViewElement2D<T>::*signal : Access::changeSignals()) {
        signals.push_back(v->*signal);
        signalCounts.push_back((v->*signal)->getReferenceCount());
    }
    // Positions in the signal table: first the signal for items, then the one for lists, then the
    // one for the query. Reordering the table would break the registrations below.
    ObjectChangeSignal* itemSignal = signals[0];
    ObjectChangeSignal* listSignal = signals[1];
    ObjectChangeSignal* querySignal = signals[2];

    // Each successful call takes one reference on the object and registers the signal with it. The
    // list goes through this twice, for the query and for the unfolding, and so reaches a count of
    // 2.
    EXPECT_EQ(1, vek_appendWatched(v->*Access::queryItems(), item.get(), querySignal));
    EXPECT_EQ(1, vek_appendWatched(v->*Access::queryLists(), list.get(), querySignal));
    EXPECT_EQ(1, vek_appendWatched(v->*Access::queryCellMaps(), cells.get(), querySignal));
    EXPECT_EQ(1, vek_appendWatched(v->*Access::watchedLists(), list.get(), listSignal));
    (v->*Access::queryRows()).pushBack(ContainerViewQueryRow<T>());
    (v->*Access::collectedViewItems()).insert(item.get(), 1);
    (v->*Access::layoutRows()).pushBack(ContainerViewLayoutRow<T>{0, 0.0, T(1), T(1)});
    // The row records were added by hand, so the flag that declares them valid is set by hand too;
    // clear must lower it along with freeing the rows.
    v->*Access::layoutRowsValid() = 1;
    unfolded->pushBack(item.get());
    // Registers both signals with the item the way an unfolded item carries them. Without this the
    // item signal would have no registration at all, and its count could not rise or fall.
    item->getViewItemReserved()->addChangeSignals(itemSignal, listSignal);
    for (IObject* held : {static_cast<IObject*>(unfolded.get()), static_cast<IObject*>(elements.get()),
                          static_cast<IObject*>(precalculated.get())}) {
        // The three containers are put into the fields by plain assignment, which takes no
        // reference. This one stands for the element's share; without it clear would give up the
        // reference that belongs to the test.
        held->addRef();
    }
    v->*Access::unfoldedViewItems() = unfolded.get();
    v->*Access::unfoldedElements() = elements.get();
    v->*Access::precalculatedElements() = precalculated.get();
    EXPECT_EQ(unfolded.get(), v->getUnfoldedViewItems(1));
    // One for the element and one just handed out by the getter, besides the test's own. The
    // release that follows returns the getter's; the call with 0 on the next getter hands out
    // none.
    EXPECT_EQ(2u, unfolded->getReferenceCount());
    unfolded->release();
    EXPECT_EQ(elements.get(), v->getUnfoldedElements(0));
    // One reference comes from the watched query items and one from the unfolded array. The set of
    // collected items adds none.
    EXPECT_EQ(2u, item->getReferenceCount());
    EXPECT_EQ(2u, list->getReferenceCount());
    for (size_t index = 0; index < signals.size(); ++index) {
        // Each signal must have gained at least one reference. Otherwise the later check for the
        // old counts would pass without clear having withdrawn anything.
        EXPECT_LT(signalCounts[index], signals[index]->getReferenceCount()) << index;
    }

    v->clear();
    // The query's reference is gone. The one left belongs to the unfolded array, which the test
    // still holds; emptying that array below brings the count to 0.
    EXPECT_EQ(1u, item->getReferenceCount());
    EXPECT_EQ(0u, list->getReferenceCount());
    EXPECT_EQ(0u, cells->getReferenceCount());
    for (size_t index = 0; index < signals.size(); ++index) {
        // The signals are still the same objects after clear, so a pointer to one taken earlier
        // stays valid; only their counts return to the recorded values.
        EXPECT_EQ(signals[index], v->*Access::changeSignals()[index]);
        EXPECT_EQ(signalCounts[index], signals[index]->getReferenceCount()) << index;
    }
    unfolded->clear();
    EXPECT_EQ(0u, item->getReferenceCount());
    for (IObject* held : {static_cast<IObject*>(unfolded.get()), static_cast<IObject*>(elements.get()),
                          static_cast<IObject*>(precalculated.get())}) {
        EXPECT_EQ(0u, held->getReferenceCount()) << held->getClassName().getData();
    }
    EXPECT_EQ(nullptr, v->getUnfoldedViewItems(0));
    EXPECT_EQ(nullptr, v->getUnfoldedElements(0));
    EXPECT_EQ(nullptr, v->*Access::precalculatedElements());
    // Capacity is checked rather than the number of entries: clear must free the memory of these
    // arrays, not just empty them.
    for (size_t capacity : {(v->*Access::queryItems()).getCapacity(), (v->*Access::queryLists()).getCapacity(),
                            (v->*Access::queryCellMaps()).getCapacity(), (v->*Access::watchedLists()).getCapacity(),
                            (v->*Access::queryRows()).getCapacity(), (v->*Access::layoutRows()).getCapacity()}) {
        EXPECT_EQ(0u, capacity);
    }
    EXPECT_TRUE((v->*Access::collectedViewItems()).isEmpty());
    EXPECT_EQ(0, v->*Access::layoutRowsValid());
}

// Only irregularItems and viewMode ask for a new layout, and only when the
// value changes; no setter checks its value.
TYPED_TEST(ContainerViewElementTest, SettersAssignAndOnlyTwoFlagTheLayout)
{
    typedef TypeParam T;
    typedef ContainerViewElement2D<T> View;
    // One row of the table: a change to make, a test that the value arrived, and the layout flag
    // expected afterwards.
    struct Case {
        const char* m_name;
        std::function<void(View*)> m_set;
        std::function<bool(const View*)> m_stored;
        int m_dirty;
    };
    // A new element has the mode VEK_VIEW_MODE_ROWS and irregular items 0. Setting those again is
    // "kept" and leaves the flag at 0; setting VEK_VIEW_MODE_ICONS, or even the unnamed 7, differs
    // from the old value and raises it.
    const std::vector<Case> cases = {
        {"view mode kept", [](View* v) { v->setViewMode(VEK_VIEW_MODE_ROWS); },
         [](const View* v) { return v->getViewMode() == VEK_VIEW_MODE_ROWS; }, 0},
        {"view mode changed", [](View* v) { v->setViewMode(VEK_VIEW_MODE_ICONS); },
         [](const View* v) { return v->getViewMode() == VEK_VIEW_MODE_ICONS; }, 1},
        {"view mode out of range", [](View* v) { v->setViewMode(static_cast<ViewModeEnum>(7)); },
         [](const View* v) { return v->getViewMode() == 7; }, 1},
        {"irregular items kept", [](View* v) { v->setIrregularItems(0); },
         [](const View* v) { return v->isIrregularItems() == 0; }, 0},
        {"irregular items changed", [](View* v) { v->setIrregularItems(1); },
         [](const View* v) { return v->isIrregularItems() == 1; }, 1},
        {"tree view mode changed", [](View* v) { v->setTreeViewMode(VEK_TREE_VIEW_MODE_EXPLORER); },
         [](const View* v) { return v->getTreeViewMode() == VEK_TREE_VIEW_MODE_EXPLORER; }, 0},
        {"tree view mode out of range", [](View* v) { v->setTreeViewMode(static_cast<TreeViewModeEnum>(9)); },
         [](const View* v) { return v->getTreeViewMode() == 9; }, 0},
        {"background type out of range",
         [](View* v) { v->setItemSelectedBackgroundType(static_cast<ItemBackgroundTypeEnum>(-3)); },
         [](const View* v) { return v->getItemSelectedBackgroundType() == -3; }, 0},
        {"margin", [](View* v) { v->setMarginTop(T(-2)); }, [](const View* v) { return v->getMarginTop() == T(-2); },
         0},
        {"max height in rows", [](View* v) { v->setMaxHeightInRows(3); },
         [](const View* v) { return v->getMaxHeightInRows() == 3u; }, 0},
        {"writable margin", [](View* v) { v->getMarginLeft() = T(9); },
         [](const View* v) { return v->getMarginLeft() == T(9); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Owned<View> view(newContainerView<T>());
        ASSERT_NE(nullptr, view.get());
        // A new element starts with the flag raised, so it is lowered first; the rows that expect
        // 0 could not pass otherwise. Each row gets its own element, so no earlier change is left
        // over.
        view->getContainerViewElement2DReserved()->setLayoutDirty(0);
        c.m_set(view.get());
        EXPECT_TRUE(c.m_stored(view.get()));
        EXPECT_EQ(c.m_dirty, view->getContainerViewElement2DReserved()->isLayoutDirty());
        std::vector<int> others = changeFlagValues(view.get());
        // Removes the layout flag, the last of the fourteen. The other thirteen must still have
        // their starting value 1, whichever setter ran.
        others.pop_back();
        EXPECT_EQ(std::vector<int>(13, 1), others);
    }
}

// A list given by reference is the caller's list (a column added later
// shows), one given by value a clone (it does not); releasing gives the
// element's reference back.
TYPED_TEST(ContainerViewElementTest, ListsAreSharedOrCloned)
{
    typedef TypeParam T;
    // Number of counted objects alive before the test. Later checks are relative to it, so a leak
    // or an early destruction shows as a difference.
    const int live = liveCountedViewObjects();
    for (bool_t shared : {bool_t(1), bool_t(0)}) {
        SCOPED_TRACE(shared ? "shared" : "cloned");
        Owned<IListOfObjects> callers(newCountedColumns<T>(1));
        Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
        ASSERT_NE(nullptr, view.get());
        view->setColumns(callers.get(), shared);
        ASSERT_NE(nullptr, view->getColumns());
        EXPECT_EQ(shared, view.get()->*ContainerViewAccess<T>::columnsShared());
        EXPECT_EQ(shared == 1, view->getColumns() == callers.get());
        EXPECT_EQ(shared ? 1u : 0u, callers->getReferenceCount());
        // The caller's list has one column. By reference it remains the only one; by value the
        // clone brings a second, since the entries are cloned with the list.
        EXPECT_EQ(live + (shared ? 1 : 2), liveCountedViewObjects());

        appendHeld(callers.get(), new CountedColumn<T>());
        EXPECT_EQ(shared ? 2u : 1u, view->getColumns()->getCount());

        view->releaseColumns();
        EXPECT_EQ(nullptr, view->getColumns());
        EXPECT_EQ(0u, callers->getReferenceCount());
        // The caller's two columns are alive in both rounds. In the round by value there were
        // three before, and the third went with the element's clone.
        EXPECT_EQ(live + 2, liveCountedViewObjects());

        // The same list of columns now serves as item list, because only sharing and releasing are
        // of interest here. Setting null afterwards must give the reference back just as
        // releaseColumns did.
        view->setViewItems(callers.get(), shared);
        view->setViewItems(nullptr, shared);
        EXPECT_EQ(nullptr, view->getViewItems());
        EXPECT_EQ(0u, callers->getReferenceCount());
    }
    EXPECT_EQ(live, liveCountedViewObjects());
}

// The list held is given again: by reference it stays alive with the
// element's reference; by value the element keeps a clone and the old list
// goes. The mutable getter makes one owned list and then answers it.
TYPED_TEST(ContainerViewElementTest, TheListHeldGivenAgain)
{
    typedef TypeParam T;
    // The inner block destroys the element before the last count, so that whatever it still owns
    // is included in the check.
    const int live = liveCountedViewObjects();
    {
        Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
        ASSERT_NE(nullptr, view.get());
        IListOfObjects* columns = view->getMutableColumns(0);
        ASSERT_NE(nullptr, columns);
        EXPECT_EQ(columns, view->getMutableColumns(0));
        // The list made by the getter has the element as its only holder. The argument 0 gave the
        // caller no reference, so this pointer is good only while the element keeps the list.
        EXPECT_EQ(0u, columns->getReferenceCount());
        appendHeld(columns, new CountedColumn<T>());

        // The element is the sole holder, so the setter has to take the new reference before it
        // drops the old one. In the other order the list would be destroyed in the middle of the
        // call.
        view->setColumns(columns, 1);
        EXPECT_EQ(columns, view->getColumns());
        EXPECT_EQ(0u, columns->getReferenceCount());
        EXPECT_EQ(1, view.get()->*ContainerViewAccess<T>::columnsShared());
        EXPECT_EQ(1u, columns->getCount());

        // Here the clone must be finished before the old list is released. The old list and its
        // column are destroyed, so the pointer in columns must not be used from here on; the
        // checks ask the element again.
        view->setColumns(view->getColumns(), 0);
        ASSERT_NE(nullptr, view->getColumns());
        EXPECT_EQ(0, view.get()->*ContainerViewAccess<T>::columnsShared());
        EXPECT_EQ(1u, view->getColumns()->getCount());
        // One column, that of the clone. Two would mean the old list was still alive.
        EXPECT_EQ(live + 1, liveCountedViewObjects());

        view->setViewItems(nullptr, 1);
        IListOfObjects* items = view->getMutableViewItems(1);
        ASSERT_NE(nullptr, items);
        // The call before passed null together with the shared flag 1. The list the getter makes
        // afterwards belongs to the element, so the flag must read 0.
        EXPECT_EQ(0, view.get()->*ContainerViewAccess<T>::viewItemsShared());
        // The argument 1 gave the caller a reference of its own, which the release at the end of
        // the block returns.
        EXPECT_EQ(1u, items->getReferenceCount());
        EXPECT_EQ(items, view->getMutableViewItems(0));
        items->release();
    }
    EXPECT_EQ(live, liveCountedViewObjects());
}

// A copy and a clone share a shared list (one reference more) and clone an
// owned one with its entries, take every stored value and leave the run-time
// ones at their defaults.
TYPED_TEST(ContainerViewElementTest, CopiesShareSharedListsAndCloneOwnedOnes)
{
    typedef TypeParam T;
    const int live = liveCountedViewObjects();
    for (bool_t shared : {bool_t(1), bool_t(0)}) {
        SCOPED_TRACE(shared ? "shared" : "owned");
        // Declared before the elements, so in the shared round the elements are destroyed first
        // and return their references while the lists still exist.
        Owned<IListOfObjects> columns(newCountedColumns<T>(2));
        Owned<IListOfObjects> items(vek_createObject<IListOfObjects>());
        appendHeld(items.get(), new CountedItem<T>());
        Owned<ContainerViewElement2D<T>> source(newContainerView<T>());
        ASSERT_NE(nullptr, source.get());
        source->setColumns(columns.get(), shared);
        source->setViewItems(items.get(), shared);
        changeStoredValues<T>(source.get());
        for (bool_t ContainerViewElement2D<T>::*flag : ContainerViewAccess<T>::changeFlags()) {
            // With the source at 0, flags at 1 in the copies show that they were set anew and not
            // taken over.
            source.get()->*flag = 0;
        }
        // Taken after the source was filled, so it already includes the source's own clones in the
        // second round. What is added later comes from the copy and the clone alone.
        const int before = liveCountedViewObjects();

        Owned<ContainerViewElement2D<T>> copy(newContainerView<T>());
        copy->copyFromSameClass(source.get());
        Owned<IObject> cloneObject(source->clone());
        // clone answers a plain IObject, so the cast also checks that the result is of the same
        // class. Ownership stays with cloneObject.
        ContainerViewElement2D<T>* clone = dynamic_cast<ContainerViewElement2D<T>*>(cloneObject.get());
        ASSERT_NE(nullptr, clone);
        for (ContainerViewElement2D<T>* target : {copy.get(), clone}) {
            EXPECT_EQ(storedValues<T>(source.get()), storedValues<T>(target));
            EXPECT_TRUE(itemStyles<T>(source.get()) == itemStyles<T>(target));
            EXPECT_EQ(std::vector<int>(14, 1), changeFlagValues(target));
            EXPECT_EQ(shared, target->*ContainerViewAccess<T>::columnsShared());
            EXPECT_EQ(shared, target->*ContainerViewAccess<T>::viewItemsShared());
            ASSERT_NE(nullptr, target->getColumns());
            ASSERT_NE(nullptr, target->getViewItems());
            EXPECT_EQ(shared == 1, target->getColumns() == columns.get());
            EXPECT_EQ(shared == 1, target->getViewItems() == items.get());
            EXPECT_EQ(2u, target->getColumns()->getCount());
            EXPECT_EQ(1u, target->getViewItems()->getCount());
        }
        // Source, copy and clone each hold one reference beside the test's own, which makes 3. In
        // the owned round nobody but the test holds this list.
        EXPECT_EQ(shared ? 3u : 0u, columns->getReferenceCount());
        // Two columns and one item make three counted objects. Cloned for both targets that is 6;
        // sharing creates none.
        EXPECT_EQ(before + (shared ? 0 : 6), liveCountedViewObjects());
    }
    EXPECT_EQ(live, liveCountedViewObjects());
}

// A copy from the element itself keeps everything; one from a descendant or
// an ancestor reads a clone taken before the element is cleared.
TYPED_TEST(ContainerViewElementTest, CopiesWithinOneTree)
{
    typedef TypeParam T;
    const int live = liveCountedViewObjects();
    {
        Owned<ContainerViewElement2D<T>> root(newContainerView<T>());
        ASSERT_NE(nullptr, root.get());
        root->setMarginLeft(T(3));
        appendHeld(root->getMutableViewItems(0), new CountedItem<T>());
        IListOfObjects* rootItems = root->getViewItems();
        // Copying normally clears the target first, which here would wipe the source. The items
        // list must even be the same object afterwards, not an equal one.
        root->copyFromSameClass(root.get());
        EXPECT_EQ(rootItems, root->getViewItems());
        EXPECT_EQ(T(3), root->getMarginLeft());

        ContainerViewElement2D<T>* child = newContainerView<T>();
        ASSERT_NE(nullptr, child);
        EXPECT_EQ(1, root->pushBack(child));
        // Adding the child gave the tree its own reference. This returns the one from creation, so
        // root is now the only holder and child lives only as long as root keeps it.
        child->release();
        child->setMarginLeft(T(7));
        IListOfObjects* childItems = child->getMutableViewItems(0);
        appendHeld(childItems, new CountedItem<T>());
        appendHeld(childItems, new CountedItem<T>());
        // One item in root and two in the child.
        EXPECT_EQ(live + 3, liveCountedViewObjects());

        root->copyFromSameClass(child);
        EXPECT_EQ(T(7), root->getMarginLeft());
        ASSERT_NE(nullptr, root->getViewItems());
        EXPECT_EQ(2u, root->getViewItems()->getCount());
        // Root's old item and the child's two are gone, and the two cloned ones remain. The
        // child's contents did not survive the clearing of root, so child must not be used after
        // this copy.
        EXPECT_EQ(live + 2, liveCountedViewObjects());

        ContainerViewElement2D<T>* grandchild = newContainerView<T>();
        ASSERT_NE(nullptr, grandchild);
        // Despite the variable's name, the element is added directly under root. That is enough
        // for the case at hand, a copy whose source is an ancestor of the target.
        EXPECT_EQ(1, root->pushBack(grandchild));
        grandchild->release();
        // Set after the earlier copy. The left margin 7 in the result shows a value that passed
        // through two copies, the right margin 4 one that root got itself.
        root->setMarginRight(T(4));
        grandchild->copyFromSameClass(root.get());
        EXPECT_EQ(T(7), grandchild->getMarginLeft());
        EXPECT_EQ(T(4), grandchild->getMarginRight());
        ASSERT_NE(nullptr, grandchild->getViewItems());
        EXPECT_EQ(2u, grandchild->getViewItems()->getCount());
        // Two items in root, which must be left intact as the source, and two clones in the
        // element that was copied into.
        EXPECT_EQ(live + 4, liveCountedViewObjects());
    }
    EXPECT_EQ(live, liveCountedViewObjects());
}

// The linked object and the checked items are held with one reference and
// given up by clear and by the destruction; positions of items that were
// not unfolded are all ones.
TYPED_TEST(ContainerViewElementTest, ThePrivatePartHoldsWhatItIsGiven)
{
    typedef TypeParam T;
    // These objects live outside the block of the view, so their counts can still be read after
    // the view has been destroyed.
    Owned<IListOfObjects> first(vek_createObject<IListOfObjects>());
    Owned<IListOfObjects> second(vek_createObject<IListOfObjects>());
    Owned<IViewItem<T>> unfolded(newViewItem<T>("u", 0));
    Owned<IViewItem<T>> other(newViewItem<T>("o", 0));
    {
        Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
        ASSERT_NE(nullptr, view.get());
        ContainerViewElement2DReserved<T>* reserved = view->getContainerViewElement2DReserved();
        ASSERT_NE(nullptr, reserved);

        reserved->setLinkedObject(first.get());
        EXPECT_EQ(1u, first->getReferenceCount());
        // Setting the same object again must leave the count at 1, neither adding a reference nor
        // dropping the one held.
        reserved->setLinkedObject(first.get());
        EXPECT_EQ(1u, first->getReferenceCount());
        EXPECT_EQ(first.get(), reserved->getLinkedObject(0));
        EXPECT_EQ(first.get(), reserved->getLinkedObject(1));
        // The getter with 0 added nothing and the one with 1 added a reference, which the next
        // line returns.
        EXPECT_EQ(2u, first->getReferenceCount());
        first->release();
        // Replacing the object gives up the first and takes the second in one step: counts 0 and
        // 1.
        reserved->setLinkedObject(second.get());
        EXPECT_EQ(0u, first->getReferenceCount());
        EXPECT_EQ(1u, second->getReferenceCount());

        EXPECT_EQ(nullptr, reserved->getCheckedItems());
        IListOfObjects* checked = reserved->getMutableCheckedItems(0);
        ASSERT_NE(nullptr, checked);
        EXPECT_EQ(checked, reserved->getCheckedItems());
        // A list that exists is answered again instead of a new one being made, this time with a
        // reference for the caller.
        EXPECT_EQ(checked, reserved->getMutableCheckedItems(1));
        EXPECT_EQ(1u, checked->getReferenceCount());
        checked->release();
        reserved->releaseCheckedItems();
        EXPECT_EQ(nullptr, reserved->getCheckedItems());
        // Makes a list once more, so that the view is destroyed while holding both checked items
        // and a linked object.
        reserved->getMutableCheckedItems(0);

        reserved->setLayoutDirty(0);
        EXPECT_EQ(0, reserved->isLayoutDirty());
        reserved->setLayoutDirty(1);
        EXPECT_EQ(1, reserved->isLayoutDirty());

        (view.get()->*ContainerViewAccess<T>::unfoldedIndices()).insert(unfolded.get(), 0);
        // The stored position 0 must come back as 0 and not be taken for a missing entry, whose
        // answer is all ones.
        EXPECT_EQ(0u, reserved->getUnfoldedViewItemIndex(unfolded.get()));
        EXPECT_EQ(UINT64_MAX, reserved->getUnfoldedViewItemIndex(other.get()));
    }
    // The view was never cleared in this test, so it was its destruction that gave the linked
    // object back.
    EXPECT_EQ(0u, second->getReferenceCount());
}

// Gives a key such as "a/5", or "none" for null, so that a failed search prints names instead of
// addresses.
template <typename T>
std::string keyOf(IViewItem<T>* p_item)
{
    return p_item == nullptr ? "none" : std::string(p_item->getName().getData()) + "/" +
                                            std::to_string(p_item->getIndex());
}

// The first item of the name at the index (or any), depth first, each item
// before its descendants; null and foreign entries are passed over.
TYPED_TEST(ContainerViewElementTest, FindsOneItemByNameAndIndex)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
    ASSERT_NE(nullptr, view.get());
    // Without an item list the search answers null. The tree is attached only after this check.
    EXPECT_EQ(nullptr, view->findViewItemByNameAndIndex(String("a"), kAny, 1));
    ContainerViewItemTree<T> tree(view.get());
    struct Case {
        const char* m_name;
        uint32_t m_index;
        bool_t m_recursive;
        IViewItem<T>* m_expected;
    };
    // ("a", 5) passes over a/0 because of the index and finds a/5 further down; without descending
    // it finds nothing. ("b", any) answers b/1, which the walk meets before b/7. "*" finds
    // nothing, as this search takes names literally and not as patterns.
    const std::vector<Case> cases = {
        {"a", kAny, 1, tree.m_a},   {"a", 5, 1, tree.m_a5},    {"a", 5, 0, nullptr}, {"b", kAny, 1, tree.m_b},
        {"b", 7, 1, tree.m_b7},     {"c", 2, 1, tree.m_c},     {"c", 2, 0, nullptr}, {"c", 3, 1, nullptr},
        {"d", kAny, 0, tree.m_d},   {"d", 0, 1, tree.m_d},     {"x", kAny, 1, nullptr},
        {"*", kAny, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m_name) + " " + std::to_string(c.m_index) + (c.m_recursive ? " deep" : ""));
        IViewItem<T>* found = view->findViewItemByNameAndIndex(String(c.m_name), c.m_index, c.m_recursive);
        EXPECT_EQ(keyOf(c.m_expected), keyOf(found));
        // The pointer check decides, since two items could share name and index. The key check
        // before it only makes a failure readable.
        EXPECT_EQ(c.m_expected, found);
    }
}

// Every item whose name matches the pattern and whose index lies in the
// range, appended in walk order (parents first) to the given list or to a
// new one; without items the given list comes back as it was.
TYPED_TEST(ContainerViewElementTest, FindsItemsByPatternAndIndexRange)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
    ASSERT_NE(nullptr, view.get());
    // No items and no list given: the answer is null. Once there are items, a search without a hit
    // answers an empty new list instead, so callers have both cases to handle.
    EXPECT_EQ(nullptr, view->findViewItemsByNameAndIndexRange(String("*"), kAny, kAny, 1, nullptr));
    Owned<IListOfObjects> given(vek_createObject<IListOfObjects>());
    EXPECT_EQ(given.get(), view->findViewItemsByNameAndIndexRange(String("*"), kAny, kAny, 1, given.get()));
    EXPECT_TRUE(given->isEmpty());

    ContainerViewItemTree<T> tree(view.get());
    struct Case {
        const char* m_pattern;
        uint32_t m_first;
        uint32_t m_last;
        bool_t m_recursive;
        std::vector<std::string> m_expected;
    };
    // Both ends count: 1 to 5 keeps b/1, c/2 and a/5, and drops a/0, d/0 and b/7. From 2 to open
    // keeps 2, 5 and 7. The range 6 to 3 has its ends reversed and matches nothing.
    const std::vector<Case> cases = {
        {"*", kAny, kAny, 1, {"a/0", "b/1", "c/2", "a/5", "d/0", "b/7"}},
        {"*", kAny, kAny, 0, {"a/0", "d/0"}},
        {"a", kAny, kAny, 1, {"a/0", "a/5"}},
        {"b*", kAny, kAny, 1, {"b/1", "b/7"}},
        {"*", 1, 5, 1, {"b/1", "c/2", "a/5"}},
        {"*", 2, kAny, 1, {"c/2", "a/5", "b/7"}},
        {"*", kAny, 1, 1, {"a/0", "b/1", "d/0"}},
        {"*", 6, 3, 1, {}},
        {"x", kAny, kAny, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m_pattern) + " " + std::to_string(c.m_first) + ".." + std::to_string(c.m_last) +
                     (c.m_recursive ? " deep" : ""));
        // With null as the last argument the search makes the list and the caller owns it, so it
        // is put into an Owned at once; the count 0 below confirms that nobody else holds it.
        Owned<IListOfObjects> found(view->findViewItemsByNameAndIndexRange(String(c.m_pattern), c.m_first, c.m_last,
                                                                           c.m_recursive, nullptr));
        ASSERT_NE(nullptr, found.get());
        EXPECT_EQ(0u, found->getReferenceCount());
        EXPECT_EQ(c.m_expected, itemKeys<T>(found.get()));
    }

    // An entry is put in first to show that the search appends: c/2 stays in front although it
    // does not match "d".
    given->pushBack(tree.m_c);
    EXPECT_EQ(given.get(), view->findViewItemsByNameAndIndexRange(String("d"), kAny, kAny, 1, given.get()));
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ((std::vector<std::string>{"c/2", "d/0"}), itemKeys<T>(given.get()));
}

}  // namespace test_container_view_element
