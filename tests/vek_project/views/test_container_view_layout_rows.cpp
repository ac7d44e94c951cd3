// The row layout of the container view of both number types: the rows, their
// tops and the usable and uniform flags; the snapshot of watched items and
// its check at each pass; the tree-branch rows of HIERARCHY; the place of a
// row through the private part.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/values/vek_variable_reference.h"
#include "vek_project/elements2d/vek_item_element_2d.h"
#include "vek_project/elements2d/vek_text_element_2d.h"
#include "vek_project/templates/vek_template_2d.h"
#include "vek_project/views/vek_test_container_views.h"
#include "vek_project/views/vek_test_list_view_widgets.h"

namespace test_container_view_layout_rows {

using namespace vek;
using namespace vek_test;

// Checks how a container view turns its unfolded items into layout rows. The tests fill a
// LayoutRowsView, unfold its items, run the build stage and then read the view's members through
// LayoutRowsAccess or ask the reserved part for a row's rectangle. The order of steps matters:
// items are added and mutable access is taken before the build, because the build records which
// items are watched, and a later check compares the items with that record. The view's list holds
// the items, while templates made for a test belong to the test and are deleted after the view has
// gone.
template <typename T>
class ContainerViewLayoutRowsTest : public testing::Test {
protected:
    // Constructed before the test body and destroyed after it, so the views, items and templates a
    // body creates live within its lifetime.
    InstanceSetup m_setup;
};

// Every typed test below runs once with float and once with double, so expected values must be
// exact in both.
typedef testing::Types<float, double> LayoutRowsTypes;
TYPED_TEST_SUITE(ContainerViewLayoutRowsTest, LayoutRowsTypes);

// The row layout's members and stages, which only the view's own passes use.
template <typename T>
class LayoutRowsAccess : public ContainerViewElement2D<T> {
public:
    typedef ContainerViewElement2D<T> View;

    // Protected members can only be named through the derived class, but the resulting member
    // pointer has the type of the class that declares the member. It can therefore be applied to a
    // plain View, and no LayoutRowsAccess object is needed. The accessors below work the same way.
    static void build(View* p_view) { (p_view->*(&LayoutRowsAccess::buildLayoutRows))(); }
    static void rebuildBranches(View* p_view) { (p_view->*(&LayoutRowsAccess::rebuildTreeBranches))(); }
    static void check(View* p_view) { (p_view->*(&LayoutRowsAccess::checkMutableLayoutRows))(); }
    // A reference to the view's own array, not a copy: a later build shows through it, and tests
    // can add entries to the arrays returned this way.
    static Array<ContainerViewLayoutRow<T>>& rows(View* p_view) { return p_view->*(&LayoutRowsAccess::m_layoutRows); }
    static Array<ContainerViewMutableLayoutRow<T>>& snapshot(View* p_view)
    {
        return p_view->*(&LayoutRowsAccess::m_mutableLayoutRows);
    }
    static Array<ContainerViewTreeBranchRow>& branches(View* p_view)
    {
        return p_view->*(&LayoutRowsAccess::m_treeBranchRows);
    }
    static bool_t usable(View* p_view) { return p_view->*(&LayoutRowsAccess::m_layoutRowsUsable); }
    static bool_t uniform(View* p_view) { return p_view->*(&LayoutRowsAccess::m_layoutRowsUniform); }
    static bool_t built(View* p_view) { return p_view->*(&LayoutRowsAccess::m_layoutRowsValid); }
    static double height(View* p_view) { return p_view->*(&LayoutRowsAccess::m_layoutRowsHeight); }
    // Counts the items a build looks at, hidden ones included: one build of four items on a new
    // view leaves 4.
    static uint64_t visits(View* p_view) { return p_view->*(&LayoutRowsAccess::m_layoutVisits); }
    // Rises by one for each snapshot entry a check compares, changed or not.
    static uint64_t checks(View* p_view) { return p_view->*(&LayoutRowsAccess::m_mutableLayoutChecks); }
    static uint64_t itemSignal(View* p_view)
    {
        return (p_view->*(&LayoutRowsAccess::m_itemChangeSignal))->m_changeCount;
    }
};

// A list item whose font and size the test sets.
template <typename T>
class SizedListItem : public TestListItem<T> {
public:
    // Returns a plain field, so a test can change the font without a setter that might mark the
    // item; only the comparison with the snapshot can then notice it.
    const FontDescription& getFont() const override { return m_font; }
    const RectSize<T>& getSize() const override { return m_size; }
    FontDescription m_font;
    RectSize<T> m_size;
};

// A plain view item with a font of its own, which the watch must not read.
template <typename T>
class FontedViewItem : public ViewItem<T> {
public:
    const FontDescription& getFont() const override { return m_font; }
    FontDescription m_font;
};

// A view with top-level items, unfolded flat (tree mode NONE) before each
// build.
template <typename T>
struct LayoutRowsView {
    typedef LayoutRowsAccess<T> Access;

    LayoutRowsView() : m_view(newContainerView<T>()) {}

    // Appends p_item (count 0), which the view's list then holds.
    IViewItem<T>* add(IViewItem<T>* p_item)
    {
        // m_items keeps a bare pointer besides the list's hold, so the pointers in it are good
        // only as long as m_view keeps the items.
        appendHeld(m_view->getMutableViewItems(0), p_item);
        m_items.push_back(p_item);
        return p_item;
    }
    // An item of fixed size p_width x p_height.
    IViewItem<T>* addRow(T p_height, T p_width = T(100))
    {
        IViewItem<T>* item = newViewItem<T>("row", uint32_t(m_items.size()));
        ItemBoundary<T> boundary;
        // Only the fixed size is set and the other boundary values keep their defaults; a test
        // that needs other limits sets them on the returned item. Going through setItemBoundary
        // rather than the mutable getter also leaves the item unwatched.
        boundary.fixedSize = RectSize<T>(p_width, p_height);
        item->setItemBoundary(boundary);
        return add(item);
    }
    void unfold()
    {
        uint32_t depth = 0;
        m_view->unfoldViewItems(nullptr, depth);
    }
    // The build works on the result of the walk, so the walk is repeated to take in items added
    // since. A test that sets levels by hand has to call unfold() and Access::build() itself,
    // because another walk would overwrite them.
    void build()
    {
        unfold();
        Access::build(m_view.get());
    }
    // The position of each row's item among all unfolded items, hidden ones counted: with items 0
    // and 2 of four hidden, the result is 1, 3.
    std::vector<uint64_t> rowItems() const
    {
        std::vector<uint64_t> indices;
        Array<ContainerViewLayoutRow<T>>& rows = Access::rows(m_view.get());
        for (size_t index = 0; index < rows.getSize(); ++index) {
            indices.push_back(rows.m_data[index].itemIndex);
        }
        return indices;
    }
    std::vector<double> rowTops() const
    {
        std::vector<double> tops;
        Array<ContainerViewLayoutRow<T>>& rows = Access::rows(m_view.get());
        for (size_t index = 0; index < rows.getSize(); ++index) {
            tops.push_back(rows.m_data[index].top);
        }
        return tops;
    }

    Owned<ContainerViewElement2D<T>> m_view;
    // In the order of adding, which for top-level items is also the order of the walk, so a
    // position here equals a row's itemIndex.
    std::vector<IViewItem<T>*> m_items;
};

// The template content of a content-fitting item.
enum class FitContent { kNone, kItemElement, kTextElement, kPending };

// Makes p_item fit its width and height to a measured content of
// p_width x p_height shown by a template of p_content; the template is kept
// in p_templates.
template <typename T>
void fitContent(IViewItem<T>* p_item, FitContent p_content, T p_width, T p_height,
                std::vector<Owned<Template2D<T>>*>& p_templates)
{
    // The boundary is copied, changed and set again, so the fixed size and the limits given
    // earlier stay, and no mutable access is taken that would make the item watched.
    ItemBoundary<T> boundary = p_item->getItemBoundary();
    boundary.addContentWidth = 1;
    boundary.addContentHeight = 1;
    p_item->setItemBoundary(boundary);
    // Written directly in place of a measuring pass, which these tests do not run.
    reservedOf(p_item)->setContentRect(Rect<T>(T(0), T(0), p_width, p_height));
    if (p_content == FitContent::kNone) {
        return;
    }
    // The holder is on the heap so that its pointer in p_templates stays valid while the vector
    // grows; the caller deletes it, which ends the test's hold on the template.
    Owned<Template2D<T>>* templateObject = new Owned<Template2D<T>>(new Template2D<T>());
    p_templates.push_back(templateObject);
    // Only the GUID is given and no object, which is how a reference looks before it has been
    // resolved.
    if (p_content == FitContent::kPending) {
        p_item->getAspectTemplate().setGUID((*templateObject)->getGUID());
        return;
    }
    IElement* content = p_content == FitContent::kItemElement ? static_cast<IElement*>(new ItemElement2D<T>())
                                                               : static_cast<IElement*>(new TextElement2D<T>());
    (*templateObject)->setContent(content);
    // Gives back the reference held since creation; from here the element lives through the
    // template.
    content->release();
    p_item->getAspectTemplate().setObject(templateObject->get(), (*templateObject)->getGUID());
    // With the object set and this flag cleared the reference counts as resolved, in contrast to
    // the pending case above.
    p_item->getAspectTemplate().setGUIDSet(0);
}

TYPED_TEST(ContainerViewLayoutRowsTest, RowsTheirTopsAndTheUsableAndUniformFlags)
{
    typedef TypeParam T;
    typedef LayoutRowsAccess<T> Access;
    // A width that is not a number makes the rows unusable but leaves them uniform, as that case
    // has a single row of height 20.
    const T nan = std::numeric_limits<T>::quiet_NaN();
    const T inf = std::numeric_limits<T>::infinity();
    struct RowsCase {
        const char* m_name;
        // Fills an empty view; templates it creates go into the vector, so that they outlive the
        // view.
        std::function<void(LayoutRowsView<T>&, std::vector<Owned<Template2D<T>>*>&)> m_fill;
        std::vector<uint64_t> m_items;
        std::vector<double> m_tops;
        bool_t m_usable;
        bool_t m_uniform;
    };
    const std::vector<RowsCase> cases = {
        {"no items", [](LayoutRowsView<T>&, std::vector<Owned<Template2D<T>>*>&) {}, {}, {}, 1, 1},
        {"all 20 high",
         [](LayoutRowsView<T>& p_view, std::vector<Owned<Template2D<T>>*>&) {
             for (int index = 0; index < 4; ++index) {
                 p_view.addRow(T(20));
             }
         },
         {0, 1, 2, 3}, {0, 20, 40, 60}, 1, 1},
        {"one 21 high",
         [](LayoutRowsView<T>& p_view, std::vector<Owned<Template2D<T>>*>&) {
             // The third row is 21 high, so the fourth starts at 40 + 21 = 61. Unequal heights
             // clear the uniform flag but not the usable one.
             p_view.addRow(T(20));
             p_view.addRow(T(20));
             p_view.addRow(T(21));
             p_view.addRow(T(20));
         },
         {0, 1, 2, 3}, {0, 20, 40, 61}, 1, 0},
        {"hidden items have no row but count in the indices",
         [](LayoutRowsView<T>& p_view, std::vector<Owned<Template2D<T>>*>&) {
             // Items 0 and 2 are hidden, so the rows belong to items 1 and 3 with tops 0 and 20.
             // The hidden height of 50 neither moves the second row nor breaks uniformity.
             p_view.addRow(T(20))->setHidden(1);
             p_view.addRow(T(20));
             p_view.addRow(T(50))->setHidden(1);
             p_view.addRow(T(20));
         },
         {1, 3}, {0, 20}, 1, 1},
        {"limits clamp the size",
         [](LayoutRowsView<T>& p_view, std::vector<Owned<Template2D<T>>*>&) {
             // 500 is cut to 30 and 2 is raised to 30, so the rows are uniform after clamping
             // although their fixed heights differ.
             IViewItem<T>* tall = p_view.addRow(T(500));
             tall->getMutableItemBoundary().maxHeight = T(30);
             IViewItem<T>* flat = p_view.addRow(T(2));
             flat->getMutableItemBoundary().minHeight = T(30);
         },
         {0, 1}, {0, 30}, 1, 1},
        {"a maximum height below 0",
         [](LayoutRowsView<T>& p_view, std::vector<Owned<Template2D<T>>*>&) {
             p_view.addRow(T(20));
             ItemBoundary<T>& boundary = p_view.addRow(T(20))->getMutableItemBoundary();
             // The minimum goes below 0 too, so that it cannot lift the result again: 20 is cut to
             // -1. The row stays in the list at top 20, but a negative height makes the whole
             // layout unusable.
             boundary.minHeight = T(-10);
             boundary.maxHeight = T(-1);
         },
         {0, 1}, {0, 20}, 0, 0},
        {"a width that is not a number",
         [nan](LayoutRowsView<T>& p_view, std::vector<Owned<Template2D<T>>*>&) { p_view.addRow(T(20), nan); },
         {0}, {0}, 0, 1},
        {"an infinite height",
         [inf](LayoutRowsView<T>& p_view, std::vector<Owned<Template2D<T>>*>&) {
             p_view.addRow(T(20));
             // The maximum is raised to infinity as well, or the clamp would cut the height to a
             // finite value. The row's top is still 20, since a top sums only the rows before it.
             p_view.addRow(inf)->getMutableItemBoundary().maxHeight = inf;
         },
         {0, 1}, {0, 20}, 0, 0},
        {"content fitted through an item element",
         [](LayoutRowsView<T>& p_view, std::vector<Owned<Template2D<T>>*>& p_templates) {
             p_view.addRow(T(20));
             // The measured height replaces the fixed one instead of adding to it: the middle row
             // is 20 high, not 5 + 20 = 25, so the third row starts at 40 and the rows are
             // uniform.
             fitContent(p_view.addRow(T(5), T(5)), FitContent::kItemElement, T(70), T(20), p_templates);
             p_view.addRow(T(20));
         },
         {0, 1, 2}, {0, 20, 40}, 1, 1},
        {"content fitted through a text element",
         [](LayoutRowsView<T>& p_view, std::vector<Owned<Template2D<T>>*>& p_templates) {
             // The measured height equals the fixed one, so only the kind of content element can
             // clear the usable flag here. The row itself is still listed.
             fitContent(p_view.addRow(T(20)), FitContent::kTextElement, T(70), T(20), p_templates);
         },
         {0}, {0}, 0, 1},
        {"content fitted without a template",
         [](LayoutRowsView<T>& p_view, std::vector<Owned<Template2D<T>>*>& p_templates) {
             fitContent(p_view.addRow(T(20)), FitContent::kNone, T(70), T(20), p_templates);
         },
         {0}, {0}, 0, 1},
        {"content fitted through a template not yet resolved",
         [](LayoutRowsView<T>& p_view, std::vector<Owned<Template2D<T>>*>& p_templates) {
             fitContent(p_view.addRow(T(20)), FitContent::kPending, T(70), T(20), p_templates);
         },
         {0}, {0}, 0, 1},
        {"a hidden item's template is not asked",
         [](LayoutRowsView<T>& p_view, std::vector<Owned<Template2D<T>>*>& p_templates) {
             // The same text element makes the rows unusable when its item is shown. Hidden, the
             // item is passed over, and the next item gets the first row with top 0.
             IViewItem<T>* item = p_view.addRow(T(20));
             fitContent(item, FitContent::kTextElement, T(70), T(20), p_templates);
             item->setHidden(1);
             p_view.addRow(T(20));
         },
         {1}, {0}, 1, 1},
    };
    for (const RowsCase& row : cases) {
        SCOPED_TRACE(row.m_name);
        std::vector<Owned<Template2D<T>>*> templates;
        {
            // The inner block ends the view, and with it the items that refer to the templates,
            // before the templates are deleted below.
            LayoutRowsView<T> view;
            row.m_fill(view, templates);
            view.build();
            EXPECT_EQ(row.m_items, view.rowItems());
            EXPECT_EQ(row.m_tops, view.rowTops());
            EXPECT_EQ(row.m_usable, Access::usable(view.m_view.get()));
            EXPECT_EQ(row.m_uniform, Access::uniform(view.m_view.get()));
            EXPECT_EQ(1, Access::built(view.m_view.get()));
            // One visit per item, including hidden items that get no row.
            EXPECT_EQ(uint64_t(view.m_items.size()), Access::visits(view.m_view.get()));
        }
        for (Owned<Template2D<T>>* templateObject : templates) {
            delete templateObject;
        }
    }
}

TYPED_TEST(ContainerViewLayoutRowsTest, ContentFittingRowsTakeTheMeasuredSizeOnlyWhereTheyFit)
{
    typedef TypeParam T;
    typedef LayoutRowsAccess<T> Access;
    std::vector<Owned<Template2D<T>>*> templates;
    {
        LayoutRowsView<T> view;
        IViewItem<T>* item = view.addRow(T(20), T(40));
        fitContent(item, FitContent::kItemElement, T(70), T(33), templates);
        // Only the width is still fitted: 70 comes from the content in place of the fixed 40,
        // while the height stays at the fixed 20 and the measured 33 is ignored.
        item->getMutableItemBoundary().addContentHeight = 0;
        view.build();
        Array<ContainerViewLayoutRow<T>>& rows = Access::rows(view.m_view.get());
        ASSERT_EQ(1u, rows.getSize());
        EXPECT_EQ(T(70), rows.m_data[0].width);
        EXPECT_EQ(T(20), rows.m_data[0].height);
        EXPECT_EQ(20.0, Access::height(view.m_view.get()));
    }
    for (Owned<Template2D<T>>* templateObject : templates) {
        delete templateObject;
    }
}

// 2^24 + 1 is not a float: a top summed in T would lose the small rows.
TYPED_TEST(ContainerViewLayoutRowsTest, TopsAreSummedInDouble)
{
    typedef TypeParam T;
    typedef LayoutRowsAccess<T> Access;
    LayoutRowsView<T> view;
    const T big = T(16777216);
    for (T height : {big, T(1), T(1), T(1)}) {
        // The maximum is raised for each row so that the clamp leaves the height of 2^24 whole,
        // whatever the boundary's default limit is.
        view.addRow(height)->getMutableItemBoundary().maxHeight = big;
    }
    view.build();
    EXPECT_EQ((std::vector<double>{0.0, 16777216.0, 16777217.0, 16777218.0}), view.rowTops());
    EXPECT_EQ(16777219.0, Access::height(view.m_view.get()));

    // A new build starts again from 0.
    view.build();
    // Rows added to the old ones instead of replacing them would give twice this height and eight
    // rows.
    EXPECT_EQ(16777219.0, Access::height(view.m_view.get()));
    EXPECT_EQ(4u, Access::rows(view.m_view.get()).getSize());
}

TYPED_TEST(ContainerViewLayoutRowsTest, TheSnapshotHoldsTheWatchedItemsHiddenOrNot)
{
    typedef TypeParam T;
    typedef LayoutRowsAccess<T> Access;
    LayoutRowsView<T> view;
    view.addRow(T(20));
    IViewItem<T>* boundaryWatched = view.addRow(T(25));
    // The returned reference is not used: handing out mutable access is what makes the item
    // watched, shown as bit 0x01 in the mask below. The first row was set up through setters only
    // and so stays out of the snapshot.
    boundaryWatched->getMutableItemBoundary();
    boundaryWatched->setHidden(1);
    SizedListItem<T>* listItem = new SizedListItem<T>();
    listItem->m_font.family = String("Mono");
    listItem->m_size = RectSize<T>(T(8), T(9));
    view.add(listItem);
    reservedOf<T>(listItem)->addMutableAccessFlags(0x02);
    reservedOf<T>(listItem)->setShortcutWidth(T(12));
    view.build();

    Array<ContainerViewMutableLayoutRow<T>>& snapshot = Access::snapshot(view.m_view.get());
    ASSERT_EQ(2u, snapshot.getSize());
    const ContainerViewMutableLayoutRow<T>& first = snapshot.m_data[0];
    EXPECT_EQ(boundaryWatched, first.item);
    EXPECT_EQ(0x01u, first.watchMask);
    EXPECT_EQ(T(25), first.boundary.fixedSize.height);
    EXPECT_EQ(1, first.hidden);
    EXPECT_EQ(1, first.enabled);
    // A plain item leaves the font and list item size of its entry at their defaults, since these
    // two are recorded for list items.
    EXPECT_EQ(FontDescription(), first.font);
    EXPECT_EQ(RectSize<T>(T(0), T(0)), first.listItemSize);
    const ContainerViewMutableLayoutRow<T>& second = snapshot.m_data[1];
    EXPECT_EQ(static_cast<IViewItem<T>*>(listItem), second.item);
    EXPECT_EQ(0x02u, second.watchMask);
    EXPECT_EQ(String("Mono"), second.font.family);
    // The size is recorded although the mask holds only 0x02. The mask decides what a later check
    // compares, not what the snapshot stores.
    EXPECT_EQ(RectSize<T>(T(8), T(9)), second.listItemSize);
    EXPECT_EQ(T(12), second.shortcutWidth);

    // The hidden item has no row; the next build replaces the snapshot.
    EXPECT_EQ((std::vector<uint64_t>{0, 2}), view.rowItems());
    view.build();
    // The reference still names the view's own array; a build that only appended would leave 4
    // entries.
    EXPECT_EQ(2u, snapshot.getSize());
}

TYPED_TEST(ContainerViewLayoutRowsTest, TheCheckMarksItemsWhoseWatchedValuesChanged)
{
    typedef TypeParam T;
    typedef LayoutRowsAccess<T> Access;
    struct WatchCase {
        const char* m_name;
        // Makes a fresh item for each case, which the view's list then holds.
        std::function<IViewItem<T>*()> m_make;
        // Takes the mutable access before the build.
        std::function<void(IViewItem<T>*)> m_watch;
        std::function<void(IViewItem<T>*)> m_change;
        // Whether the check is expected to set the item's changed flag and raise the view's item
        // signal.
        bool_t m_marked;
    };
    auto plain = [] { return newViewItem<T>("item"); };
    auto sized = [] { return static_cast<IViewItem<T>*>(new SizedListItem<T>()); };
    // Returns a watch step that carries its flags by value, so it stays valid after this lambda
    // has returned.
    auto flags = [](uint32_t p_flags) {
        return [p_flags](IViewItem<T>* p_item) { reservedOf(p_item)->addMutableAccessFlags(p_flags); };
    };
    // Applies the same change to either test class, so the list item and the plain item differ
    // only in whether their font is watched.
    auto newFont = [](IViewItem<T>* p_item) {
        FontDescription font;
        font.size = 31;
        if (SizedListItem<T>* list = dynamic_cast<SizedListItem<T>*>(p_item)) {
            list->m_font = font;
        } else if (FontedViewItem<T>* fonted = dynamic_cast<FontedViewItem<T>*>(p_item)) {
            fonted->m_font = font;
        }
    };
    // Taking a variable reference to "hidden" or "enabled" starts the watch, and it lasts after
    // the caller has deleted that reference. Values are compared, not writes: a shortcut width set
    // from 0 to 0 marks nothing. Only watched values count, so a changed enabled flag goes
    // unnoticed on an item watched for its boundary alone.
    const std::vector<WatchCase> cases = {
        {"boundary changed", plain, [](IViewItem<T>* p_item) { p_item->getMutableItemBoundary(); },
         [](IViewItem<T>* p_item) { p_item->getMutableItemBoundary().fixedSize.height = T(44); }, 1},
        {"boundary watched, enabled changed", plain, [](IViewItem<T>* p_item) { p_item->getMutableItemBoundary(); },
         [](IViewItem<T>* p_item) { p_item->setEnabled(0); }, 0},
        {"hidden changed", plain,
         [](IViewItem<T>* p_item) { delete p_item->getVariableReferenceByPath(String("hidden")); },
         [](IViewItem<T>* p_item) { p_item->setHidden(1); }, 1},
        {"enabled changed", plain,
         [](IViewItem<T>* p_item) { delete p_item->getVariableReferenceByPath(String("enabled")); },
         [](IViewItem<T>* p_item) { p_item->setEnabled(0); }, 1},
        {"content rectangle changed", plain,
         [](IViewItem<T>* p_item) { reservedOf(p_item)->getMutableContentRect(); },
         [](IViewItem<T>* p_item) { reservedOf(p_item)->setContentRect(Rect<T>(T(0), T(0), T(5), T(6))); }, 1},
        {"shortcut width set to the same value", plain,
         [](IViewItem<T>* p_item) { reservedOf(p_item)->getMutableShortcutWidth(); },
         [](IViewItem<T>* p_item) { reservedOf(p_item)->setShortcutWidth(T(0)); }, 0},
        {"shortcut width not a number", plain,
         [](IViewItem<T>* p_item) { reservedOf(p_item)->getMutableShortcutWidth(); },
         [](IViewItem<T>* p_item) { reservedOf(p_item)->setShortcutWidth(std::numeric_limits<T>::quiet_NaN()); },
         1},
        {"list item font with bit 2", sized, flags(0x02), newFont, 1},
        {"list item font without bit 2", sized, flags(0x01 | 0x04), newFont, 0},
        {"list item size with bit 4", sized, flags(0x04),
         [](IViewItem<T>* p_item) { dynamic_cast<SizedListItem<T>*>(p_item)->m_size = RectSize<T>(T(1), T(2)); },
         1},
        {"list item size without bit 4", sized, flags(0x02),
         [](IViewItem<T>* p_item) { dynamic_cast<SizedListItem<T>*>(p_item)->m_size = RectSize<T>(T(1), T(2)); },
         0},
        {"plain item font with bits 2 and 4", [] { return static_cast<IViewItem<T>*>(new FontedViewItem<T>()); },
         flags(0x02 | 0x04), newFont, 0},
    };
    for (const WatchCase& row : cases) {
        SCOPED_TRACE(row.m_name);
        LayoutRowsView<T> view;
        // An unwatched row in front, so the single snapshot entry expected below must be the
        // watched item at the second position.
        view.addRow(T(20));
        IViewItem<T>* item = view.add(row.m_make());
        row.m_watch(item);
        view.build();
        ContainerViewElement2D<T>* element = view.m_view.get();
        ASSERT_EQ(1u, Access::snapshot(element).getSize());

        // Unchanged: nothing is marked.
        item->setChanged(0);
        uint64_t signal = Access::itemSignal(element);
        Access::check(element);
        EXPECT_EQ(0, item->isChanged());
        EXPECT_EQ(signal, Access::itemSignal(element));

        row.m_change(item);
        // Clears whatever the change itself may have marked, and the signal is read only
        // afterwards, so that what follows shows the work of the check alone.
        item->setChanged(0);
        signal = Access::itemSignal(element);
        const uint64_t checks = Access::checks(element);
        Access::check(element);
        EXPECT_EQ(row.m_marked, item->isChanged());
        EXPECT_EQ(signal + (row.m_marked ? 1 : 0), Access::itemSignal(element));
        EXPECT_EQ(checks + 1, Access::checks(element));
        // The rows stay as they were: a changed item is marked again at
        // each check until the next build.
        item->setChanged(0);
        Access::check(element);
        EXPECT_EQ(row.m_marked, item->isChanged());
        // Two checks since the signal was read, each raising it by one for a marked item: the
        // check does not update the snapshot with the new value.
        EXPECT_EQ(signal + (row.m_marked ? 2 : 0), Access::itemSignal(element));
    }
}

TYPED_TEST(ContainerViewLayoutRowsTest, TheItemSignalRisesOncePerChangedItem)
{
    typedef TypeParam T;
    typedef LayoutRowsAccess<T> Access;
    LayoutRowsView<T> view;
    std::vector<IViewItem<T>*> watched;
    for (int index = 0; index < 3; ++index) {
        IViewItem<T>* item = view.addRow(T(20));
        item->getMutableItemBoundary();
        // A second watch on the same item; it still has one entry in the snapshot, as the count of
        // 3 checks at the end shows.
        delete item->getVariableReferenceByPath(String("hidden"));
        watched.push_back(item);
    }
    view.build();
    ContainerViewElement2D<T>* element = view.m_view.get();
    // Two values of the first item and one of the third.
    watched[0]->getMutableItemBoundary().fixedSize.width = T(1);
    watched[0]->setHidden(1);
    watched[2]->setHidden(1);
    // Read after the changes, so that any signal raised by the setters is left out of the count.
    const uint64_t signal = Access::itemSignal(element);
    Access::check(element);
    // Items 0 and 2 changed, so the signal rises by 2. Counting the changed values instead would
    // give 3.
    EXPECT_EQ(signal + 2, Access::itemSignal(element));
    // The view is new and was checked once: one comparison for each of the three entries,
    // including the unchanged second item.
    EXPECT_EQ(3u, Access::checks(element));
}

// One branch row: parent, linked, has next sibling, has children.
struct BranchRow {
    // The index of the parent's row, or -1 where there is none. Hidden items keep a branch row of
    // their own, so the index counts them too.
    int64_t m_parent;
    bool_t m_linked;
    bool_t m_next;
    bool_t m_children;
    bool operator==(const BranchRow& p_other) const
    {
        return m_parent == p_other.m_parent && m_linked == p_other.m_linked && m_next == p_other.m_next &&
               m_children == p_other.m_children;
    }
};

// Lets a failed comparison print the rows as values instead of raw bytes.
inline std::ostream& operator<<(std::ostream& p_stream, const BranchRow& p_row)
{
    return p_stream << "{" << p_row.m_parent << ", " << int(p_row.m_linked) << int(p_row.m_next)
                    << int(p_row.m_children) << "}";
}

TYPED_TEST(ContainerViewLayoutRowsTest, TreeBranchRowsFollowTheLevels)
{
    typedef TypeParam T;
    typedef LayoutRowsAccess<T> Access;
    // Per item: its level, and 'v' visible, 'h' hidden, 'i' invisible.
    struct BranchCase {
        const char* m_name;
        std::vector<uint32_t> m_levels;
        // One letter per item, so it must be as long as m_levels.
        std::string m_shown;
        std::vector<BranchRow> m_rows;
    };
    // In the first case row 0 has row 3 as its next sibling, while row 2 has none because level 0
    // follows it. A hidden row is unlinked, yet it can still be a parent, and row 1 before it
    // still finds its sibling in row 3. With levels 0, 2, 2, 1 the rows at level 2 have no level 1
    // above them and get parent -1. Level 4000000000 exceeds the number of rows, so that row stays
    // at its defaults and the next one is unaffected.
    const std::vector<BranchCase> cases = {
        {"levels 0, 1, 1, 0, 1",
         {0, 1, 1, 0, 1},
         "vvvvv",
         {{-1, 1, 1, 1}, {0, 1, 1, 0}, {0, 1, 0, 0}, {-1, 1, 0, 1}, {3, 1, 0, 0}}},
        {"a hidden sibling between two visible ones",
         {0, 1, 1, 1},
         "vvhv",
         {{-1, 1, 0, 1}, {0, 1, 1, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}}},
        {"an invisible sibling is not linked either", {0, 0, 0}, "viv", {{-1, 1, 1, 0}, {-1, 0, 0, 0}, {-1, 1, 0, 0}}},
        {"a visible child of a hidden row", {0, 1}, "hv", {{-1, 0, 0, 1}, {0, 1, 0, 0}}},
        {"a level jump finds the levels between reset",
         {0, 2, 2, 1},
         "vvvv",
         {{-1, 1, 0, 1}, {-1, 1, 1, 0}, {-1, 1, 0, 0}, {0, 1, 0, 0}}},
        {"a level beyond the rows keeps the default row",
         {0, 4000000000u, 1},
         "vvv",
         {{-1, 1, 0, 1}, {-1, 0, 0, 0}, {0, 1, 0, 0}}},
    };
    for (const BranchCase& row : cases) {
        SCOPED_TRACE(row.m_name);
        LayoutRowsView<T> view;
        for (size_t index = 0; index < row.m_levels.size(); ++index) {
            IViewItem<T>* item = view.addRow(T(20));
            // The two flags are set independently: 'h' leaves the item visible but hidden, and 'i'
            // leaves it not hidden but invisible.
            item->setHidden(row.m_shown[index] == 'h');
            item->setVisible(row.m_shown[index] != 'i');
        }
        view.unfold();
        // The walk gave every top-level item level 0; the cases set theirs.
        for (size_t index = 0; index < row.m_levels.size(); ++index) {
            view.m_items[index]->setLevel(row.m_levels[index]);
        }
        // Set after the walk, which ran in flat mode, and before the build, which fills the branch
        // rows in this mode only.
        view.m_view->setTreeViewMode(VEK_TREE_VIEW_MODE_HIERARCHY);
        Access::build(view.m_view.get());
        Array<ContainerViewTreeBranchRow>& branches = Access::branches(view.m_view.get());
        std::vector<BranchRow> rows;
        for (size_t index = 0; index < branches.getSize(); ++index) {
            const ContainerViewTreeBranchRow& branch = branches.m_data[index];
            rows.push_back({branch.parentRow, branch.linked, branch.hasNextSibling, branch.hasChildren});
        }
        EXPECT_EQ(row.m_rows, rows);
    }
}

TYPED_TEST(ContainerViewLayoutRowsTest, TreeBranchRowsOnlyInHierarchyAndEmptyWithoutItems)
{
    typedef TypeParam T;
    typedef LayoutRowsAccess<T> Access;
    LayoutRowsView<T> view;
    view.addRow(T(20));
    view.addRow(T(20));
    for (TreeViewModeEnum mode :
         {VEK_TREE_VIEW_MODE_NONE, VEK_TREE_VIEW_MODE_INDENTATION, VEK_TREE_VIEW_MODE_EXPLORER}) {
        view.m_view->setTreeViewMode(mode);
        view.build();
        EXPECT_EQ(0u, Access::branches(view.m_view.get()).getSize()) << int(mode);
    }

    // Without unfolded items, stale rows go.
    Owned<ContainerViewElement2D<T>> fresh(newContainerView<T>());
    // Put in by hand on a view that has not been unfolded, so the rebuild has something to remove.
    Access::branches(fresh.get()).pushBack(ContainerViewTreeBranchRow());
    Access::rebuildBranches(fresh.get());
    EXPECT_EQ(0u, Access::branches(fresh.get()).getSize());
    fresh->setTreeViewMode(VEK_TREE_VIEW_MODE_HIERARCHY);
    Access::build(fresh.get());
    EXPECT_EQ(0u, Access::branches(fresh.get()).getSize());
    // A view without items counts as usable with a height of 0, the same result as for an empty
    // list.
    EXPECT_EQ(1, Access::usable(fresh.get()));
    EXPECT_EQ(0.0, Access::height(fresh.get()));
}

TYPED_TEST(ContainerViewLayoutRowsTest, RowRectComesFromTheBuiltUsableRowsInRowsMode)
{
    typedef TypeParam T;
    LayoutRowsView<T> view;
    view.addRow(T(20), T(80));
    // Hidden, so it has no rectangle and takes no height, but it keeps index 1: the rows after it
    // are asked for as 2 and 3.
    view.addRow(T(20))->setHidden(1);
    view.addRow(T(35), T(90));
    view.addRow(T(20), T(70));
    view.m_view->setMarginLeft(T(4));
    view.m_view->setMarginTop(T(6));
    ContainerViewElement2DReserved<T>* reserved = view.m_view->getContainerViewElement2DReserved();
    Rect<T> rect(T(1), T(2), T(3), T(4));
    // Compared with the result after a failed lookup, which must leave the caller's rectangle as
    // it was.
    const Rect<T> untouched = rect;

    // Before a build.
    view.unfold();
    // The walk alone is not enough; rectangles are given only after a build.
    EXPECT_EQ(0, reserved->getRowRect(0, rect));

    LayoutRowsAccess<T>::build(view.m_view.get());
    struct RectCase {
        uint64_t m_row;
        bool_t m_found;
        Rect<T> m_rect;
    };
    // The left margin gives x = 4 and the top margin is added to each top: row 2 is at 6 + 20 = 26
    // and row 3 at 6 + 20 + 35 = 61. Index 4 is just past the last item, and the largest index
    // must fail as well rather than wrap round.
    const std::vector<RectCase> cases = {
        {0, 1, Rect<T>(T(4), T(6), T(80), T(20))}, {1, 0, untouched},
        {2, 1, Rect<T>(T(4), T(26), T(90), T(35))}, {3, 1, Rect<T>(T(4), T(61), T(70), T(20))},
        {4, 0, untouched},                          {UINT64_MAX, 0, untouched},
    };
    for (const RectCase& row : cases) {
        SCOPED_TRACE(row.m_row);
        Rect<T> found = untouched;
        EXPECT_EQ(row.m_found, reserved->getRowRect(row.m_row, found));
        EXPECT_EQ(row.m_rect, found);
    }

    for (ViewModeEnum mode : {VEK_VIEW_MODE_ICONS, VEK_VIEW_MODE_ROWS_COLUMNS}) {
        view.m_view->setViewMode(mode);
        EXPECT_EQ(0, reserved->getRowRect(0, rect)) << int(mode);
    }
    // The rows built earlier are still there, so switching back to ROWS answers again without a
    // new build.
    view.m_view->setViewMode(VEK_VIEW_MODE_ROWS);
    EXPECT_EQ(1, reserved->getRowRect(0, rect));

    // Unusable rows are not answered.
    view.m_items[0]->getMutableItemBoundary().fixedSize.height = std::numeric_limits<T>::quiet_NaN();
    LayoutRowsAccess<T>::build(view.m_view.get());
    EXPECT_EQ(0, reserved->getRowRect(2, rect));
}

}  // namespace test_container_view_layout_rows
