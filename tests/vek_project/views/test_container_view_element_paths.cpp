// The container view's member paths (each row of its table, sub-paths,
// the counters and the container reference), the path setter (the two lists
// by reference or clone, the value holding the current list, other objects
// and types, each key's change flag), the GUID walks over the owned lists,
// and the transform reset below a scene element.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/aspects/vek_test_aspect_setup.h"
#include "vek_project/views/vek_test_container_views.h"

namespace test_container_view_element_paths {

using namespace vek;
using namespace vek_test;

// Each test runs on a new fixture object, so m_setup is built before the test body starts and torn
// down after it ends. Everything a body declares, such as its view, is gone before m_setup is.
template <typename T>
class ContainerViewPathsTest : public testing::Test {
protected:
    InstanceSetup m_setup;
};

// Every test in the suite runs twice, once with TypeParam float and once with double. Expectations
// that depend on the number type therefore have to be worked out from T rather than written as one
// constant.
typedef testing::Types<float, double> ViewTypes;
TYPED_TEST_SUITE(ContainerViewPathsTest, ViewTypes);

template <typename T>
using View = ContainerViewElement2D<T>;

// One path that answers a reference: its type, and the member it must point
// at.
template <typename T>
struct PathRow {
    const char* m_path;
    uint32_t m_type;
    // Takes the view as an argument, so rows can be built before any view exists. The result is a
    // plain address, which lets members of different types share one table.
    std::function<void*(View<T>*)> m_member;
};

// Builds the table afresh for the number type T. Rows mix members reached by a public getter that
// returns a reference with members reached through ContainerViewAccess, whose functions hand back
// pointers to members that are then applied to the view.
template <typename T>
std::vector<PathRow<T>> referenceRows()
{
    typedef ContainerViewAccess<T> Access;
    // The size of T picks the type code: for float the sizes match and the first code is taken,
    // for double the second. Rows that name a fixed code instead, such as "itemTextFont.size" with
    // VEK_VARIABLE_FLOAT, expect that same type for both number types.
    const uint32_t real = sizeof(T) == sizeof(float) ? VEK_VARIABLE_FLOAT : VEK_VARIABLE_DOUBLE;
    const uint32_t vector = sizeof(T) == sizeof(float) ? VEK_VARIABLE_VECTOR2_FLOAT : VEK_VARIABLE_VECTOR2_DOUBLE;
    const uint32_t size = sizeof(T) == sizeof(float) ? VEK_VARIABLE_RECT_SIZE_FLOAT : VEK_VARIABLE_RECT_SIZE_DOUBLE;
    return {
        {"marginLeft", real, [](View<T>* p_view) -> void* { return &p_view->getMarginLeft(); }},
        {"marginRight", real, [](View<T>* p_view) -> void* { return &p_view->getMarginRight(); }},
        {"marginTop", real, [](View<T>* p_view) -> void* { return &p_view->getMarginTop(); }},
        {"marginBottom", real, [](View<T>* p_view) -> void* { return &p_view->getMarginBottom(); }},
        {"offsetPosition", vector, [](View<T>* p_view) -> void* { return &p_view->getOffsetPosition(); }},
        {"offsetPosition.y", real, [](View<T>* p_view) -> void* { return &p_view->getOffsetPosition().y; }},
        {"maxHorizontalSpace", real, [](View<T>* p_view) -> void* { return &p_view->getMaxHorizontalSpace(); }},
        {"itemTextColor", VEK_VARIABLE_GUI_COLOR, [](View<T>* p_view) -> void* { return &p_view->getItemTextColor(); }},
        {"itemSelectedOutOfFocusBackgroundColor", VEK_VARIABLE_GUI_COLOR,
         [](View<T>* p_view) -> void* { return &p_view->getItemSelectedOutOfFocusBackgroundColor(); }},
        {"itemMouseOnTextColor.type", VEK_VARIABLE_UINT32,
         [](View<T>* p_view) -> void* { return &p_view->getItemMouseOnTextColor().type; }},
        {"itemTextFont.size", VEK_VARIABLE_FLOAT,
         [](View<T>* p_view) -> void* { return &p_view->getItemTextFont().size; }},
        {"tempContainerSizeOnScreen", size,
         [](View<T>* p_view) -> void* { return &(p_view->*Access::tempContainerSizeOnScreen()); }},
        {"queryBuilds", VEK_VARIABLE_UINT64,
         [](View<T>* p_view) -> void* { return &(p_view->*Access::queryBuilds()); }},
        {"layoutBuilds", VEK_VARIABLE_UINT64,
         [](View<T>* p_view) -> void* { return &(p_view->*Access::layoutBuilds()); }},
        {"containerView", VEK_VARIABLE_OBJECT_REFERENCE,
         [](View<T>* p_view) -> void* { return &(p_view->*Access::containerViewReference()); }},
    };
}

TYPED_TEST(ContainerViewPathsTest, PathsReachTheirMembers)
{
    typedef TypeParam T;
    Owned<View<T>> view(newContainerView<T>());
    for (const PathRow<T>& row : referenceRows<T>()) {
        SCOPED_TRACE(row.m_path);
        VariableReference* reference = view->getVariableReferenceByPath(String(row.m_path));
        // An assertion here rather than an expectation, because the next lines dereference the
        // pointer. A failure ends the whole test, and the trace above names the path that caused
        // it.
        ASSERT_NE(nullptr, reference);
        EXPECT_EQ(row.m_type, static_cast<uint32_t>(reference->getType()));
        // Comparing addresses, not values, shows that the reference points into this very view. A
        // copy holding an equal value would fail.
        EXPECT_EQ(row.m_member(view.get()), reference->getValuePointer());
        // The caller owns the reference object and deletes it. The member it pointed at belongs to
        // the view and is unaffected.
        delete reference;
    }
}

// The members without an accessor that gives their address: written
// through the reference, read back through the getter.
TYPED_TEST(ContainerViewPathsTest, PathsWriteThroughToTheGetters)
{
    typedef TypeParam T;
    Owned<View<T>> view(newContainerView<T>());
    GUID_t image{};
    // The parse answers 1 on success. Without this check a failed parse could leave the GUID all
    // zero, and the GUID row below might then compare equal without any write having happened.
    ASSERT_EQ(1, vek_parseGUID(image, "11223344-5566-7788-99aa-bbccddeeff00"));
    // Each row pairs a raw write with a check through the public getter. The write casts the
    // untyped pointer to the type that m_type names: bool_t for UINT8, int32_t for the
    // enumerations, GUID_t for GUID. A new row must keep the two in step, since the cast itself is
    // unchecked.
    const struct {
        const char* m_path;
        uint32_t m_type;
        std::function<void(void*)> m_write;
        std::function<bool(View<T>*)> m_check;
    } rows[] = {
        {"marginNewline", VEK_VARIABLE_UINT8, [](void* p_member) { *static_cast<bool_t*>(p_member) = 1; },
         [](View<T>* p_view) { return p_view->isMarginNewline() == 1; }},
        {"maxHeightInRows", VEK_VARIABLE_UINT32, [](void* p_member) { *static_cast<uint32_t*>(p_member) = 77; },
         [](View<T>* p_view) { return p_view->getMaxHeightInRows() == 77; }},
        {"irregularItems", VEK_VARIABLE_UINT8, [](void* p_member) { *static_cast<bool_t*>(p_member) = 1; },
         [](View<T>* p_view) { return p_view->isIrregularItems() == 1; }},
        // An enumeration takes the whole member whatever follows.
        {"viewMode", VEK_VARIABLE_INT32, [](void* p_member) { *static_cast<int32_t*>(p_member) = 0; },
         [](View<T>* p_view) { return p_view->getViewMode() == VEK_VIEW_MODE_ICONS; }},
        {"viewMode.x", VEK_VARIABLE_INT32, [](void* p_member) { *static_cast<int32_t*>(p_member) = 2; },
         [](View<T>* p_view) { return p_view->getViewMode() == VEK_VIEW_MODE_ROWS_COLUMNS; }},
        {"treeViewMode.any.thing", VEK_VARIABLE_INT32, [](void* p_member) { *static_cast<int32_t*>(p_member) = 3; },
         [](View<T>* p_view) { return p_view->getTreeViewMode() == VEK_TREE_VIEW_MODE_HIERARCHY; }},
        {"itemSelectedMouseOnBackgroundType.q", VEK_VARIABLE_INT32,
         [](void* p_member) { *static_cast<int32_t*>(p_member) = 2; },
         [](View<T>* p_view) {
             return p_view->getItemSelectedMouseOnBackgroundType() == VEK_ITEM_BACKGROUND_TYPE_IMAGE;
         }},
        {"itemSelectedBackgroundImageGUID", VEK_VARIABLE_GUID,
         [image](void* p_member) { *static_cast<GUID_t*>(p_member) = image; },
         [image](View<T>* p_view) { return p_view->getItemSelectedBackgroundImageGUID() == image; }},
        {"itemOutOfFocusBackgroundSubImageID", VEK_VARIABLE_UINT32,
         [](void* p_member) { *static_cast<uint32_t*>(p_member) = 12; },
         [](View<T>* p_view) { return p_view->getItemOutOfFocusBackgroundSubImageID() == 12; }},
        {"itemBackgroundType", VEK_VARIABLE_INT32, [](void* p_member) { *static_cast<int32_t*>(p_member) = 0; },
         [](View<T>* p_view) { return p_view->getItemBackgroundType() == VEK_ITEM_BACKGROUND_TYPE_NONE; }},
    };
    // All rows share one view, and some write the same member: "viewMode" stores 0 and
    // "viewMode.x" then stores 2. This works because each check runs straight after its own write,
    // before a later row can overwrite it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_path);
        VariableReference* reference = view->getVariableReferenceByPath(String(row.m_path));
        ASSERT_NE(nullptr, reference);
        EXPECT_EQ(row.m_type, static_cast<uint32_t>(reference->getType()));
        row.m_write(reference->getValuePointer());
        EXPECT_TRUE(row.m_check(view.get()));
        delete reference;
    }
}

// Null: a plain member with a sub-path, the bare font, an unknown font
// member, the lists (set only), a counter with a sub-path.
TYPED_TEST(ContainerViewPathsTest, PathsThatAnswerNothing)
{
    typedef TypeParam T;
    Owned<View<T>> view(newContainerView<T>());
    // "itemTextFont" answers nothing while "itemTextFont.size" in the table above answers a
    // reference: the font can be reached member by member but not as a whole. Likewise
    // "layoutBuilds" answers, but not with a sub-path.
    for (const char* path : {"marginLeft.x", "maxHeightInRows.x", "itemBackgroundImageGUID.x", "itemTextFont",
                             "itemTextFont.nothing", "columns", "viewItems", "layoutBuilds.x", "containerView.x",
                             "queryBuilds.x", "noSuchMember"}) {
        SCOPED_TRACE(path);
        VariableReference* reference = view->getVariableReferenceByPath(String(path));
        EXPECT_EQ(nullptr, reference);
        // Deleting null does nothing, so on the expected path this line has no effect. It frees
        // the reference if a path answers one after all and the expectation above fails.
        delete reference;
    }
}

// The lookup points "containerView" at the element, except for the two
// counter forms answered before it; "queryBuilds.x" is a member name, not
// the counter, and goes on to the lookup.
TYPED_TEST(ContainerViewPathsTest, LookupsPastTheCountersSetTheContainerReference)
{
    typedef TypeParam T;
    // A pointer to the member, not to a value, so the loop can both clear the slot and read it on
    // the view. Going through the slot avoids asking for "containerView" by path, which would
    // itself be a lookup and could change what is being measured.
    IObject* View<T>::*slot = ContainerViewAccess<T>::containerViewReference();
    Owned<View<T>> view(newContainerView<T>());
    IObject* top = view->getTopLevelInterface();
    ASSERT_NE(nullptr, top);
    // m_sets says whether the lookup gets as far as storing the view in the slot. It is
    // independent of whether the path answers a reference: "noSuchMember" answers null, yet the
    // slot is set.
    const struct {
        const char* m_path;
        bool m_sets;
    } rows[] = {{"queryBuilds", false}, {"layoutQueries", false}, {"visibleVisits.x", false},
                {"queryBuilds.x", true}, {"marginTop", true},      {"noSuchMember", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_path);
        // Cleared before each row, otherwise the pointer stored by one row would still be there
        // for the next and a lookup that stores nothing could not be told from one that does.
        view.get()->*slot = nullptr;
        // The answer is discarded because the side effect on the slot is what counts here. It may
        // be null, as for "noSuchMember", which delete accepts.
        delete view->getVariableReferenceByPath(String(row.m_path));
        EXPECT_EQ(row.m_sets ? top : nullptr, view.get()->*slot);
    }
}

// The flags raised by setting each key (indices into changeFlags: the
// thirteen of the look, then the layout's).
TYPED_TEST(ContainerViewPathsTest, SettingAKeyRaisesItsFlagAndAnswersTheBaseElement)
{
    typedef TypeParam T;
    // The order of this list is what the table's numbers rely on. Index 0 is the font, then come
    // pairs of text colour and background: 1 and 2 plain, 3 and 4 out of focus, 5 and 6 mouse on,
    // 7 and 8 selected, 9 and 10 selected out of focus, 11 and 12 selected mouse on. Index 13 is
    // the layout.
    const std::vector<bool_t View<T>::*> flags = ContainerViewAccess<T>::changeFlags();
    const int layout = 13;
    const struct {
        const char* m_path;
        // The index of the one flag expected to rise, or -1 when none may. The colour, image GUID,
        // sub-image ID and type of one background share a flag, which is why four keys below carry
        // 2.
        int m_flag;
    } rows[] = {
        {"marginLeft", layout},
        {"marginRight", layout},
        {"marginTop", layout},
        {"marginBottom", layout},
        {"marginNewline", layout},
        {"maxHorizontalSpace", layout},
        {"maxHeightInRows", layout},
        {"irregularItems", layout},
        {"viewMode", layout},
        {"treeViewMode.x", layout},
        {"itemTextFont", 0},
        {"itemTextFont.size", 0},
        {"itemTextColor", 1},
        {"itemBackgroundColor", 2},
        {"itemBackgroundImageGUID", 2},
        {"itemBackgroundSubImageID", 2},
        {"itemBackgroundType", 2},
        {"itemOutOfFocusTextColor", 3},
        {"itemOutOfFocusBackgroundImageGUID", 4},
        {"itemMouseOnTextColor.color", 5},
        {"itemMouseOnBackgroundSubImageID", 6},
        {"itemSelectedTextColor", 7},
        {"itemSelectedBackgroundColor", 8},
        {"itemSelectedOutOfFocusTextColor", 9},
        {"itemSelectedOutOfFocusBackgroundType", 10},
        {"itemSelectedMouseOnTextColor", 11},
        {"itemSelectedMouseOnBackgroundImageGUID", 12},
        {"offsetPosition", -1},
        {"tempMaxContainerSize", -1},
        {"layoutVisits", -1},
        {"queryBuilds", -1},
        {"noSuchMember", -1},
    };
    Owned<View<T>> view(newContainerView<T>());
    const uint32_t before = view->getMaxHeightInRows();
    // One number serves for every key, even those whose member is a GUID, a colour or an
    // enumeration. That is enough because the flag depends on the key, and the setter stores
    // nothing for these keys.
    VariableValue* value = vek_createVariableValueUInt32(String("value"), 9u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_path);
        // All flags are lowered before each key, so a flag found raised afterwards must come from
        // this call and not from the row before.
        for (bool_t View<T>::*flag : flags) {
            view.get()->*flag = 0;
        }
        // The answer is 0 for known and unknown keys alike, so a caller can't read it as "no such
        // key". For these rows the raised flag is the visible result.
        EXPECT_EQ(0, view->setVariableValueByPath(String(row.m_path), value));
        for (size_t index = 0; index < flags.size(); ++index) {
            // Checks every flag, not just the expected one. For "itemBackgroundColor" index 2 must
            // be 1 and the others 0. For a row with -1 no index matches, so all of them must be 0.
            EXPECT_EQ(static_cast<int>(index) == row.m_flag ? 1 : 0, view.get()->*flags[index]) << index;
        }
    }
    // Nothing is assigned by the setter.
    EXPECT_EQ(before, view->getMaxHeightInRows());
    value->release();
}

// A value for "columns" or "viewItems": the list itself when the value
// shares its object, a clone otherwise, null for none; a non-list object
// stores nothing. The layout flag is raised and the answer is true in all
// of these; another type of value answers false and changes nothing.
TYPED_TEST(ContainerViewPathsTest, SettingTheListsByPath)
{
    typedef TypeParam T;
    // Returns a reference to the view's own flag, so the same helper both lowers it and reads it.
    // The list of member pointers is a temporary, but the reference is to the view and outlives
    // it. The layout's flag is the last in the list.
    bool_t& (*layoutFlag)(View<T>*) = [](View<T>* p_view) -> bool_t& {
        return p_view->*ContainerViewAccess<T>::changeFlags().back();
    };
    // Taken before anything is made, as the base for all the counts below. The inner block ends
    // the life of the view, the lists and the item before the final count, which must come back to
    // this number.
    const int liveBefore = liveCountedViewObjects();
    {
        Owned<View<T>> view(newContainerView<T>());
        Owned<IListOfObjects> columns(newCountedColumns<T>(2));
        // The value is created sharing its object, as no call changes that here. This is what
        // makes the setter take the list by reference, in contrast to the value below with sharing
        // switched off.
        VariableValue* shared = vek_createVariableValueObjectRef(String("columns"), columns.get());
        layoutFlag(view.get()) = 0;
        EXPECT_EQ(1, view->setVariableValueByPath(String("columns"), shared));
        EXPECT_EQ(columns.get(), view->getColumns());
        EXPECT_EQ(1, view.get()->*ContainerViewAccess<T>::columnsShared());
        EXPECT_EQ(1, layoutFlag(view.get()));
        // Two counted columns exist and no more, so the list was taken as it is. A clone would
        // have brought the count to liveBefore + 4.
        EXPECT_EQ(liveBefore + 2, liveCountedViewObjects());

        // The same list of columns is used as the source for the other key, so the clone can be
        // told from its source by address and by the two extra objects it adds.
        VariableValue* cloned = vek_createVariableValueObjectRef(String("viewItems"), columns.get());
        cloned->setObjectShared(0);
        EXPECT_EQ(1, view->setVariableValueByPath(String("viewItems"), cloned));
        ASSERT_NE(nullptr, view->getViewItems());
        EXPECT_NE(columns.get(), view->getViewItems());
        EXPECT_EQ(2u, view->getViewItems()->getCount());
        EXPECT_EQ(0, view.get()->*ContainerViewAccess<T>::viewItemsShared());
        // Two original columns plus the two in the clone make four.
        EXPECT_EQ(liveBefore + 4, liveCountedViewObjects());

        // A value holding the list the view holds: the list lives on, owned
        // or shared, whichever the value asks for.
        for (bool_t byReference : {bool_t(0), bool_t(1), bool_t(0)}) {
            SCOPED_TRACE(byReference ? "by reference" : "by clone");
            VariableValue* current = vek_createVariableValueObjectRef(String("viewItems"), view->getViewItems());
            current->setObjectShared(byReference);
            // Read before the setter runs, because setting by clone replaces the list. After that
            // this pointer may refer to a list that no longer exists, so it is compared but not
            // dereferenced.
            const IListOfObjects* held = view->getViewItems();
            EXPECT_EQ(1, view->setVariableValueByPath(String("viewItems"), current));
            // Released before the checks, so they show the list surviving without the value that
            // brought it in.
            current->release();
            ASSERT_NE(nullptr, view->getViewItems());
            // By reference, the view must still hold the very same list. By clone, the expected
            // side is the current list itself, so the line holds trivially and the pointer is not
            // judged; the count of entries and the live count cover that case.
            EXPECT_EQ(byReference ? held : view->getViewItems(), view->getViewItems());
            EXPECT_EQ(2u, view->getViewItems()->getCount());
            EXPECT_EQ(byReference, view.get()->*ContainerViewAccess<T>::viewItemsShared());
            // Still four in every pass: two original columns and two entries in the view's items.
            // A replaced list that lingered would give six, and one destroyed too early would give
            // two.
            EXPECT_EQ(liveBefore + 4, liveCountedViewObjects());
        }

        // Another object: nothing stored, the flag raised all the same.
        Owned<IViewItem<T>> item(newViewItem<T>("not a list"));
        VariableValue* other = vek_createVariableValueObjectRef(String("columns"), item.get());
        // Lowered first, so that the raised flag checked below is the work of this call. The same
        // is done before the next case, where the flag must stay down.
        layoutFlag(view.get()) = 0;
        EXPECT_EQ(1, view->setVariableValueByPath(String("columns"), other));
        EXPECT_EQ(columns.get(), view->getColumns());
        EXPECT_EQ(1, layoutFlag(view.get()));

        // Another type of value.
        VariableValue* number = vek_createVariableValueUInt32(String("columns"), 3u);
        layoutFlag(view.get()) = 0;
        // The type of the value is judged before anything is touched: a number answers 0, keeps
        // the shared list and leaves the flag down. The item above has the right type of value but
        // the wrong object, so it answers 1 and raises the flag.
        EXPECT_EQ(0, view->setVariableValueByPath(String("columns"), number));
        EXPECT_EQ(columns.get(), view->getColumns());
        EXPECT_EQ(0, layoutFlag(view.get()));
        // The container reference can be looked up by path but not set by one, even with an object
        // value.
        EXPECT_EQ(0, view->setVariableValueByPath(String("containerView"), other));
        // Nor through the reference the generic setter falls back on: neither
        // the view nor the object gains or loses a count.
        const uint32_t viewCount = view->getReferenceCount();
        const uint32_t itemCount = item->getReferenceCount();
        EXPECT_EQ(0, view->setVariableValue(String("containerView"), other));
        EXPECT_EQ(viewCount, view->getReferenceCount());
        EXPECT_EQ(itemCount, item->getReferenceCount());
        // A missing value is refused with 0. This differs from the case below, where a value is
        // given but holds a null object, which is accepted and clears the list.
        EXPECT_EQ(0, view->setVariableValueByPath(String("columns"), nullptr));

        // Null: no list, owned.
        VariableValue* none = vek_createVariableValueObjectRef(String("columns"), nullptr);
        EXPECT_EQ(1, view->setVariableValueByPath(String("columns"), none));
        // Dropping the list here also matters for the end of the block. Locals are destroyed in
        // reverse order, so the columns go before the view, which by then no longer points at
        // them.
        EXPECT_EQ(nullptr, view->getColumns());
        EXPECT_EQ(0, view.get()->*ContainerViewAccess<T>::columnsShared());

        // The values are kept until all cases are done because some are reused, and are released
        // inside the block so that nothing they hold can remain in the final count.
        for (VariableValue* value : {shared, cloned, other, number, none}) {
            value->release();
        }
    }
    EXPECT_EQ(liveBefore, liveCountedViewObjects());
}

// What the three walks reach: the base element's part, then when deep the
// owned items (and their children), then the owned columns; null, foreign
// and other-number entries are passed over, shared lists are not walked.
TYPED_TEST(ContainerViewPathsTest, GUIDWalksCoverTheOwnedLists)
{
    typedef TypeParam T;
    Owned<View<T>> view(newContainerView<T>());
    ContainerViewItemTree<T> tree(view.get());
    // The columns get one real column, a null and a view item. The last two are the entries the
    // walk must pass over, and the item sits at the back, where later lines fetch it.
    IListOfObjects* columns = view->getMutableColumns(0);
    IViewColumn<T>* column = newViewColumn<T>();
    appendHeld(columns, column);
    appendHeld(columns, nullptr);
    appendHeld(columns, newViewItem<T>("in the columns"));
    GUID_t templateGUID{};
    GUID_t itemTemplateGUID{};
    GUID_t replacement{};
    ASSERT_EQ(1, vek_parseGUID(templateGUID, "01020304-0506-0708-1112-131415161718"));
    ASSERT_EQ(1, vek_parseGUID(itemTemplateGUID, "41424344-4546-4748-5152-535455565758"));
    ASSERT_EQ(1, vek_parseGUID(replacement, "21222324-2526-2728-3132-333435363738"));
    column->getAspectTemplate().setGUID(templateGUID);
    tree.m_d->getAspectTemplate().setGUID(itemTemplateGUID);
    // GUIDs are made on first use; the walks collect those that exist.
    std::vector<IObject*> reached = {tree.m_a, tree.m_b, tree.m_c, tree.m_a5, tree.m_d, tree.m_b7, column};
    view->getGUID();
    for (IObject* object : reached) {
        object->getGUID();
    }
    // Entries that the walk should skip get a GUID as well. Without one they would be missing from
    // the result anyway, and their absence would prove nothing.
    for (IObject* object : {view->getViewItems()->front(), columns->back()}) {
        object->getGUID();
    }
    IListOfObjects* aChildren = tree.m_a->getNodes();
    for (IListOfObjects::iterator it = aChildren->begin(); it != aChildren->end(); ++it) {
        if (*it != nullptr) {
            (*it)->getGUID();
        }
    }
    for (IListOfObjects::iterator it = view->getViewItems()->begin(); it != view->getViewItems()->end(); ++it) {
        if (*it != nullptr) {
            (*it)->getGUID();
        }
    }

    // Copies the collected GUIDs into a standard vector in the order the walk gave them, so
    // results can be counted, searched and compared as a whole. Duplicates are kept, which the
    // checks for exactly one occurrence need.
    auto collected = [&view](bool_t p_deep) {
        List<GUID_t> guids;
        view->collectGUIDsWhereAvailable(p_deep, guids);
        std::vector<GUID_t> found;
        for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
            found.push_back(*it);
        }
        return found;
    };
    // The templates reported, all under one category.
    auto templates = [&view](bool_t p_deep) {
        HashMultiSet<String, GUID_t> references;
        view->collectResourceGUIDReferences(p_deep, references);
        // Reads as at most one category: the size may be 0 or 1. None is the expected result of a
        // shallow walk, so the first entry is fetched only when there is one.
        EXPECT_GE(1u, references.getSize());
        std::vector<std::string> found;
        if (!references.isEmpty()) {
            const HashSet<GUID_t>* guids = references.front();
            for (HashSet<GUID_t>::const_iterator it = guids->begin(); it != guids->end(); ++it) {
                found.push_back(vek_convertGUIDToString(*it).getData());
            }
        }
        // The order of a hash set is not something to rely on, so the strings are sorted to
        // compare with a fixed list.
        std::sort(found.begin(), found.end());
        return found;
    };
    // The base element's part, without its tree.
    const std::vector<GUID_t> own = collected(0);
    EXPECT_EQ(1, std::count(own.begin(), own.end(), view->getGUID()));
    const std::vector<GUID_t> deep = collected(1);
    std::vector<GUID_t> expected = own;
    for (IObject* object : reached) {
        expected.push_back(object->getGUID());
    }
    for (const GUID_t& guid : expected) {
        // Exactly one occurrence, so the check fails both for an object the walk missed and for
        // one it visited twice.
        EXPECT_EQ(1, std::count(deep.begin(), deep.end(), guid)) << vek_convertGUIDToString(guid).getData();
    }
    // Entries of the view's own lists that are no items of T (in the roots)
    // or no columns of T (in the columns) are passed over.
    IListOfObjects* roots = view->getViewItems();
    for (IListOfObjects::iterator it = roots->begin(); it != roots->end(); ++it) {
        if (*it != nullptr && dynamic_cast<IViewItem<T>*>(*it) == nullptr) {
            EXPECT_EQ(0, std::count(deep.begin(), deep.end(), (*it)->getGUID())) << (*it)->getClassName().getData();
        }
    }
    EXPECT_EQ(0, std::count(deep.begin(), deep.end(), columns->back()->getGUID()));
    // The items before the columns.
    EXPECT_LT(std::find(deep.begin(), deep.end(), tree.m_b7->getGUID()),
              std::find(deep.begin(), deep.end(), column->getGUID()));

    EXPECT_EQ(std::vector<std::string>(), templates(0));
    EXPECT_EQ((std::vector<std::string>{"01020304-0506-0708-1112-131415161718",
                                        "41424344-4546-4748-5152-535455565758"}),
              templates(1));

    // Both template GUIDs map to the same replacement, so one expected value serves for the column
    // and the item.
    HashMap<GUID_t, GUID_t> replacements;
    replacements.insert(templateGUID, replacement);
    replacements.insert(itemTemplateGUID, replacement);
    // The shallow call comes first and must leave the column's template alone. Had the deep call
    // come first, there would be no original GUID left to show this.
    view->replaceGUIDsWhereAvailable(0, replacements);
    EXPECT_EQ(templateGUID, column->getAspectTemplate().getGUID());
    view->replaceGUIDsWhereAvailable(1, replacements);
    EXPECT_EQ(replacement, column->getAspectTemplate().getGUID());
    EXPECT_EQ(replacement, tree.m_d->getAspectTemplate().getGUID());

    // Borrowed lists are the owner's to walk.
    view->setColumns(view->getColumns(), 1);
    view->setViewItems(view->getViewItems(), 1);
    // Compares the whole vector, order included: with shared lists a deep walk gives just what the
    // shallow one gave.
    EXPECT_EQ(own, collected(1));
    EXPECT_EQ(std::vector<std::string>(), templates(1));
}

// The transform-updated flags of a tree of elements, named.
template <typename T>
struct ResetTree {
    // Plain pointers with no ownership, so the elements must outlive every call to raised.
    std::vector<std::pair<std::string, IElement2D<T>*>> m_elements;

    // Raises the flag while registering, so each element starts out needing a reset. It returns
    // the element it was given, which lets a caller add it and keep it as a parent in one
    // expression.
    IElement2D<T>* add(const char* p_name, IElement2D<T>* p_element)
    {
        m_elements.push_back({p_name, p_element});
        p_element->setTransformUpdated(1);
        return p_element;
    }
    // The names of the elements whose flag is still raised.
    std::vector<std::string> raised() const
    {
        std::vector<std::string> names;
        for (const auto& entry : m_elements) {
            if (entry.second->isTransformUpdated()) {
                names.push_back(entry.first);
            }
        }
        return names;
    }
};

// Returns the child as the interface type that ResetTree stores, and applies the hidden state
// before the child is handed back. Children are shown unless the caller asks otherwise.
template <typename T>
IElement2D<T>* addElementChild(IElement* p_parent, const char* p_name, bool_t p_hidden = 0)
{
    Element2D<T>* child = addChildOf<Element2D<T>>(p_parent, p_name);
    child->setHidden(p_hidden);
    return child;
}

// A plain tree: children not hidden, at any depth; a child of the other
// number type is passed over.
TYPED_TEST(ContainerViewPathsTest, ResettingAPlainTreeSkipsHiddenParts)
{
    typedef TypeParam T;
    // The opposite number type: double when T is float, float when T is double.
    typedef typename std::conditional<std::is_same<T, float>::value, double, float>::type Other;
    Owned<View<T>> view(newContainerView<T>());
    ResetTree<T> tree;
    tree.add("view", view.get());
    IElement2D<T>* shown = tree.add("shown", addElementChild<T>(view.get(), "shown"));
    tree.add("grandchild", addElementChild<T>(shown, "grandchild"));
    IElement2D<T>* hidden = tree.add("hidden", addElementChild<T>(view.get(), "hidden", 1));
    tree.add("under hidden", addElementChild<T>(hidden, "under hidden"));
    // Its element type differs from what ResetTree<T> stores, so its flag is raised and checked by
    // hand.
    Element2D<Other>* foreign = addChildOf<Element2D<Other>>(view.get(), "other number");
    foreign->setTransformUpdated(1);
    View<T>::resetTransformUpdated(view.get());
    // The view, "shown" and "grandchild" are cleared. "under hidden" is not hidden itself but
    // keeps its flag, because a hidden element cuts off everything below it.
    EXPECT_EQ((std::vector<std::string>{"hidden", "under hidden"}), tree.raised());
    EXPECT_EQ(1, foreign->isTransformUpdated());
}

// An instance: its unfolded aspect when not hidden, then its children.
TYPED_TEST(ContainerViewPathsTest, ResettingAnInstanceGoesThroughItsUnfoldedAspect)
{
    typedef TypeParam T;
    for (bool_t aspectHidden : {bool_t(0), bool_t(1)}) {
        SCOPED_TRACE(aspectHidden ? "hidden aspect" : "shown aspect");
        Owned<IInstanceElement2D<T>> instance(vek_createObject<IInstanceElement2D<T>>());
        ASSERT_NE(nullptr, instance.get());
        // Made on its own and not added as a child, so the reset can reach it only by way of the
        // instance's unfolded aspect.
        Owned<Element2D<T>> content(new Element2D<T>());
        content->setHidden(aspectHidden);
        ResetTree<T> tree;
        tree.add("instance", instance.get());
        tree.add("content", content.get());
        tree.add("content child", addElementChild<T>(content.get(), "content child"));
        tree.add("child", addElementChild<T>(instance.get(), "child"));
        tree.add("hidden child", addElementChild<T>(instance.get(), "hidden child", 1));
        instance->setMoldedAspect(0);
        instance->setUnfoldedAspect(content.get());
        // Makes sure the aspect was really taken. In the hidden pass an instance without an aspect
        // would leave the same flags raised, and the test would pass for the wrong reason.
        ASSERT_EQ(static_cast<IElement2D<T>*>(content.get()), instance->getUnfoldedAspect());
        View<T>::resetTransformUpdated(instance.get());
        // The instance and "child" are cleared in both passes, and "hidden child" stays raised in
        // both. With the aspect hidden, "content child" keeps its flag too although it is not
        // hidden itself. A hidden aspect does not stop the walk over the instance's children.
        const std::vector<std::string> raised =
            aspectHidden ? std::vector<std::string>{"content", "content child", "hidden child"}
                         : std::vector<std::string>{"hidden child"};
        EXPECT_EQ(raised, tree.raised());
        // Detached before the pass ends, since content was declared after the instance and is
        // therefore destroyed first.
        instance->setUnfoldedAspect(nullptr);
    }
}

// A multi-aspect element: the selected aspect's layers only, not its other
// children.
TYPED_TEST(ContainerViewPathsTest, ResettingAMultiAspectElementVisitsItsLayersOnly)
{
    typedef TypeParam T;
    Owned<MultiAspectElement2D<T>> element(new MultiAspectElement2D<T>());
    ResetTree<T> tree;
    tree.add("element", element.get());
    IElement2D<T>* lamp = tree.add("lamp", addElementChild<T>(element.get(), "lamp"));
    tree.add("under lamp", addElementChild<T>(lamp, "under lamp"));
    tree.add("bulb", addElementChild<T>(element.get(), "bulb"));
    IElement2D<T>* shade = tree.add("shade", addElementChild<T>(element.get(), "shade", 1));
    // The aspect names its layers by GUID: "lamp", which is shown, and "shade", which is hidden.
    // "bulb" is left out on purpose of the test, as a shown child that is no layer and must keep
    // its flag.
    Owned<ElementAspect> aspect(newAspect("Normal", "Normal", "Normal", {lamp->getGUID(), shade->getGUID()}));
    // The order matters: the aspect has to be in the element before it can be selected by name,
    // and the selection has to give layers before the reset. Each step is asserted, so the reset
    // does not run on an element with no selected layers.
    ASSERT_EQ(1, element->pushBackAspect(aspect.get()));
    ASSERT_EQ(1, element->setSelectedAspectAction(String("Normal")));
    ASSERT_NE(nullptr, element->getSelectedElementLayers());
    View<T>::resetTransformUpdated(element.get());
    // The hidden layer is passed over, the child outside the layers too.
    EXPECT_EQ((std::vector<std::string>{"bulb", "shade"}), tree.raised());
}

}  // namespace test_container_view_element_paths
