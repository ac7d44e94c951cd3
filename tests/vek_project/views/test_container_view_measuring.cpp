// The measuring stage of a container view in a real canvas pass: content
// sizes read back from a laid-out instance element of each item's template,
// the first measurement serving regular items, device-pixel snapping of
// widths, tree indentation, the widest item with the scroll-bar allowance,
// the height of the first rows, the resize of a content-anchored target,
// and items left unlocked with their changed flags as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_project/views/vek_test_container_view_screen.h"
#include "vek_project/views/vek_test_view_items.h"
#include "vek_project/views/vek_view_item.h"

namespace test_container_view_measuring {

using namespace vek;
using namespace vek_test;

namespace {

template <typename T>
VariableTypeEnum rectType()
{
    return sizeof(T) == sizeof(float) ? VEK_VARIABLE_RECT_FLOAT : VEK_VARIABLE_RECT_DOUBLE;
}

template <typename T>
VariableTypeEnum numberType()
{
    return sizeof(T) == sizeof(float) ? VEK_VARIABLE_FLOAT : VEK_VARIABLE_DOUBLE;
}

template <typename T>
VariableValue* rectValue(const char* p_name, const Rect<T>& p_rect)
{
    if constexpr (sizeof(T) == sizeof(float)) {
        return vek_createVariableValueRectFloat(String(p_name), p_rect);
    } else {
        return vek_createVariableValueRectDouble(String(p_name), p_rect);
    }
}

template <typename T>
void declareVariable(ITemplate2D<T>* p_template, const char* p_name, VariableTypeEnum p_type, const char* p_path)
{
    VariableDescriptor* descriptor = new VariableDescriptor(p_type, VEK_VARIABLE_CATEGORY_SCALAR, 0);
    descriptor->setName(String(p_name));
    descriptor->addPropagationPath(String(p_path));
    EXPECT_EQ(1, p_template->insertVariableDescriptor(descriptor));
    descriptor->release();
}

// An item that accepts no element.
template <typename T>
class RefusingViewItem : public ViewItem<T> {
public:
    bool_t prepareInstanceElement(IElement2D<T>* p_element) override
    {
        (void)p_element;
        return 0;
    }
};

// A boundary adding the content's width and height to a fixed size.
template <typename T>
ItemBoundary<T> fittingBoundary(T p_fixedWidth = 0, T p_fixedHeight = 0)
{
    ItemBoundary<T> boundary;
    boundary.fixedSize = RectSize<T>(p_fixedWidth, p_fixedHeight);
    boundary.addContentWidth = 1;
    boundary.addContentHeight = 1;
    return boundary;
}

// A view whose items show a template that declares the measured feedback:
// "Temp_ContentRect" is its content element's content rectangle and
// "Temp_ShortcutWidth" that rectangle's x. An item's own "Temp_ContentRect"
// variable, copied to the measuring element, so sets its content size and
// shortcut width.
template <typename T>
struct MeasuringScreen {
    MeasuringScreen() : m_template(m_screen.addElementTemplate("row"))
    {
        declareVariable(m_template, "Temp_ContentRect", rectType<T>(), "contentRect");
        declareVariable(m_template, "Temp_ShortcutWidth", numberType<T>(), "contentRect.x");
    }

    // A new root item (or child of p_parent, opened) measuring
    // p_width x p_height with p_shortcut.
    IViewItem<T>* addItem(const char* p_name, T p_width, T p_height, const ItemBoundary<T>& p_boundary,
                          T p_shortcut = 0, IViewItem<T>* p_parent = nullptr)
    {
        IViewItem<T>* item = nullptr;
        if (p_parent == nullptr) {
            item = m_screen.addItem(p_name, m_template);
        } else {
            item = newViewItem<T>(p_name);
            ObjectGUIDReference reference;
            reference.setObject(m_template, m_template->getGUID());
            item->setAspectTemplate(reference);
            EXPECT_EQ(1, p_parent->pushBack(item));
            p_parent->setOpened(1);
            item->release();
        }
        setMeasure(item, p_width, p_height, p_shortcut);
        item->setItemBoundary(p_boundary);
        return item;
    }

    void setMeasure(IViewItem<T>* p_item, T p_width, T p_height, T p_shortcut)
    {
        // Relocated, as a pass leaves it: the item takes the variables its
        // template declares.
        ObjectGUIDReference& reference = p_item->getAspectTemplate();
        reference.setObject(m_template, m_template->getGUID());
        reference.setGUIDSet(0);
        EXPECT_EQ(1, p_item->setAspectVariableValue(String("Temp_ContentRect"),
                                                    rectValue<T>("Temp_ContentRect",
                                                                 Rect<T>(p_shortcut, 0, p_width, p_height))));
    }

    // The tree walk (unless done), then the item styles and measuring in
    // one pass with the compositor's arguments; whether the target was
    // resized.
    bool_t measure(T p_availableWidth = 200, T p_scaling = 0, IElement2D<T>* p_target = nullptr)
    {
        if (m_screen.m_view->m_unfoldedViewItems == nullptr) {
            m_screen.unfold();
        }
        bool_t resized = 0;
        EXPECT_TRUE(m_screen.runInPass([&](ScreenContainerView<T>& p_view) {
            p_view.applyItemStyles(p_view.m_container, p_view.m_compositor, p_view.m_updateReference);
            resized = p_view.measureViewItems(p_view.m_canvas, p_view.m_area, p_view.m_container,
                                              p_view.m_compositor, p_view.m_updateReference,
                                              p_view.m_updateTransform, p_availableWidth, p_scaling, p_target);
        }));
        return resized;
    }

    ScreenContainerView<T>& view() { return *m_screen.m_view; }

    ContainerViewScreen<T> m_screen;
    ITemplate2D<T>* m_template;
};

template <typename T>
Rect<T> contentOf(IViewItem<T>* p_item)
{
    return p_item->getViewItemReserved()->getContentRect();
}

// A resize target outside the canvas: a plain element whose boundary is
// anchored as given, with p_height of extra room, solved at 77 x 66.
template <typename T>
struct ResizeTarget {
    ResizeTarget(uint8_t p_widthAnchor, uint8_t p_heightAnchor, T p_height = 0)
        : m_element(newElementOf<IElement2D<T>>("target"))
    {
        ExtRect<T> boundary;
        static_cast<Rect<T>&>(boundary) = Rect<T>(0, 0, 10, p_height);
        boundary.widthAnchor = p_widthAnchor;
        boundary.heightAnchor = p_heightAnchor;
        m_element->setBoundary(boundary);
        m_element->getElement2DReserved()->setSolvedRect(Rect<T>(0, 0, 77, 66));
    }
    ~ResizeTarget() { m_element->release(); }
    ResizeTarget(const ResizeTarget&) = delete;
    ResizeTarget& operator=(const ResizeTarget&) = delete;

    RectSize<T> solvedSize() const
    {
        const Rect<T>& solved = m_element->getElement2DReserved()->getSolvedRect();
        return RectSize<T>(solved.width, solved.height);
    }

    IElement2D<T>* m_element;
};

}  // namespace

template <typename T>
class ContainerViewMeasuringTest : public testing::Test {};

typedef testing::Types<float, double> NumberTypes;
TYPED_TEST_SUITE(ContainerViewMeasuringTest, NumberTypes);

// Without irregularItems only the first item is laid out: ten items take its
// width and height; with it each keeps its own. The widest width follows.
TYPED_TEST(ContainerViewMeasuringTest, RegularItemsTakeTheFirstMeasurement)
{
    typedef TypeParam T;
    for (const bool irregular : {false, true}) {
        SCOPED_TRACE(irregular ? "irregular" : "regular");
        MeasuringScreen<T> screen;
        screen.view().setIrregularItems(irregular);
        std::vector<IViewItem<T>*> items;
        for (int index = 0; index < 10; ++index) {
            items.push_back(screen.addItem("item", T(10 + index), T(5 + index), fittingBoundary<T>()));
        }
        screen.view().m_layoutDirty = 1;
        EXPECT_EQ(0, screen.measure());

        for (int index = 0; index < 10; ++index) {
            const T own = irregular ? T(index) : T(0);
            EXPECT_EQ(T(10) + own, contentOf(items[index]).width) << index;
            EXPECT_EQ(T(5) + own, contentOf(items[index]).height) << index;
        }
        EXPECT_EQ(irregular ? T(19) : T(10), screen.view().m_widestItemWidth);
        EXPECT_EQ(1, screen.view().m_hasContentFittingItems);
        EXPECT_EQ(0, screen.view().m_layoutDirty);
    }
}

// A content width covers whole device pixels at a positive scaling: the
// pixels it touches divided by the scaling, raised to the next value when
// that multiplies back short of them, never below the width itself.
// Heights and unscaled widths stay as measured.
TYPED_TEST(ContainerViewMeasuringTest, ContentWidthsSnapToDevicePixels)
{
    typedef TypeParam T;
    const bool single = sizeof(T) == sizeof(float);
    struct Case {
        T width;
        T scaling;
    };
    const Case cases[] = {
        {T(10.3), T(1.5)},
        {T(10.3), T(0)},
        {T(10.3), T(-2)},
        {T(12), T(1)},
        // The quotient multiplies back short of the pixels.
        {single ? T(17.2) : T(34.3), T(1.75)},
        // The quotient falls below the width.
        {single ? T(7.5) : T(30), single ? T(1.2) : T(1.1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " at " << c.scaling);
        MeasuringScreen<T> screen;
        IViewItem<T>* item = screen.addItem("item", c.width, T(10.3), fittingBoundary<T>());
        screen.measure(T(200), c.scaling);

        const T stored = contentOf(item).width;
        EXPECT_EQ(T(10.3), contentOf(item).height);
        if (c.scaling <= 0) {
            EXPECT_EQ(c.width, stored);
            continue;
        }
        const T pixels = std::ceil(c.scaling * c.width);
        EXPECT_GE(stored, c.width);
        EXPECT_GE(stored * c.scaling, pixels);
        // The least such value.
        const T below = std::nextafter(stored, T(0));
        EXPECT_TRUE(below < c.width || below * c.scaling < pixels) << below;
    }
    MeasuringScreen<T> screen;
    IViewItem<T>* item = screen.addItem("item", T(10.3), T(4), fittingBoundary<T>());
    screen.measure(T(200), T(1.5));
    EXPECT_EQ(T(16) / T(1.5), contentOf(item).width);
}

// The fixed size and the content add up within the boundary's limits; an
// item adding no content stores nothing but counts its fixed width.
TYPED_TEST(ContainerViewMeasuringTest, BoundaryLimitsHoldTheMeasuredSize)
{
    typedef TypeParam T;
    struct Case {
        const char* name;
        ItemBoundary<T> boundary;
        Rect<T> stored;
        T widest;
        bool_t fitting;
    };
    ItemBoundary<T> capped = fittingBoundary<T>();
    capped.maxWidth = 60;
    capped.maxHeight = 5;
    ItemBoundary<T> raised = fittingBoundary<T>();
    raised.minWidth = 150;
    raised.minHeight = 30;
    ItemBoundary<T> widthOnly = fittingBoundary<T>(T(40), T(7));
    widthOnly.addContentHeight = 0;
    ItemBoundary<T> fixed = fittingBoundary<T>(T(40), T(7));
    fixed.addContentWidth = 0;
    fixed.addContentHeight = 0;
    // The content measures 100 x 20.
    const Case cases[] = {
        {"capped", capped, Rect<T>(0, 0, 60, 5), T(60), 1},
        {"raised", raised, Rect<T>(0, 0, 150, 30), T(150), 1},
        {"width only", widthOnly, Rect<T>(0, 0, 140, 0), T(140), 1},
        {"fixed", fixed, Rect<T>(), T(40), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeasuringScreen<T> screen;
        IViewItem<T>* item = screen.addItem("item", T(100), T(20), c.boundary);
        screen.measure();
        EXPECT_EQ(c.stored, contentOf(item));
        EXPECT_EQ(c.widest, screen.view().m_widestItemWidth);
        EXPECT_EQ(c.fitting, screen.view().m_hasContentFittingItems);
    }
}

// A fitting item (fitColumnWidth) adds the tree indentation of its level to
// its content width; any other item keeps its width, and only the widest
// width counts the indentation in front of it.
TYPED_TEST(ContainerViewMeasuringTest, TreeIndentationWidensFittingItems)
{
    typedef TypeParam T;
    struct Case {
        TreeViewModeEnum mode;
        T indentation;
    };
    const Case cases[] = {{VEK_TREE_VIEW_MODE_HIERARCHY, T(12)},
                          {VEK_TREE_VIEW_MODE_INDENTATION, T(20)},
                          {VEK_TREE_VIEW_MODE_EXPLORER, T(0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        MeasuringScreen<T> screen;
        screen.view().setTreeViewMode(c.mode);
        screen.view().setIrregularItems(1);
        // EXPLORER unfolds no children: the two are roots given level 1.
        const bool explorer = c.mode == VEK_TREE_VIEW_MODE_EXPLORER;
        IViewItem<T>* parent = screen.addItem("parent", T(30), T(8), fittingBoundary<T>());
        ItemBoundary<T> fitting = fittingBoundary<T>();
        fitting.fitColumnWidth = 1;
        IViewItem<T>* column = screen.addItem("column", T(40), T(8), fitting, T(0), explorer ? nullptr : parent);
        IViewItem<T>* plain =
            screen.addItem("plain", T(45), T(8), fittingBoundary<T>(), T(0), explorer ? nullptr : parent);
        screen.m_screen.unfold();
        if (explorer) {
            column->setLevel(1);
            plain->setLevel(1);
        }
        ASSERT_EQ(1u, column->getLevel());
        screen.measure();

        EXPECT_EQ(T(30), contentOf(parent).width);
        EXPECT_EQ(T(40) + c.indentation, contentOf(column).width);
        EXPECT_EQ(T(45), contentOf(plain).width);
        EXPECT_EQ(T(45) + c.indentation, screen.view().m_widestItemWidth);
    }
}

// The rows below maxHeightInRows make the visible height (counted from
// marginTop); fewer rows than items leave room for a scroll bar. A target
// anchored to the content takes the widest width, the margins and the
// shortcut column, and the visible height with the margins (marginTop
// again), its own height and 3.
TYPED_TEST(ContainerViewMeasuringTest, FirstRowsAndShortcutsResizeTheTarget)
{
    typedef TypeParam T;
    struct Case {
        uint32_t maxHeightInRows;
        T widest;
        T visibleHeight;
    };
    // Heights 10 to 50, widths 50 to 90, marginTop 4.
    const Case cases[] = {
        {3, T(90 + 16), T(4 + 10 + 20)},
        {0, T(90), T(4 + 150)},
        {5, T(90), T(4 + 100)},
        {6, T(90), T(4 + 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxHeightInRows);
        MeasuringScreen<T> screen;
        screen.view().setIrregularItems(1);
        screen.view().setMaxHeightInRows(c.maxHeightInRows);
        screen.view().setMarginLeft(T(1));
        screen.view().setMarginRight(T(2));
        screen.view().setMarginTop(T(4));
        screen.view().setMarginBottom(T(6));
        std::vector<IViewItem<T>*> items;
        for (int index = 0; index < 5; ++index) {
            items.push_back(screen.addItem("item", T(50 + 10 * index), T(10 + 10 * index), fittingBoundary<T>(),
                                           T(index == 2 ? 8 : 0)));
        }
        ResizeTarget<T> target(VEK_SIZE_WIDTH_ANCHOR_CONTENT_WIDTH, VEK_SIZE_HEIGHT_ANCHOR_CONTENT_HEIGHT, T(7));
        EXPECT_EQ(1, screen.measure(T(200), T(0), target.m_element));

        EXPECT_EQ(c.widest, screen.view().m_widestItemWidth);
        EXPECT_EQ(T(8), items[2]->getViewItemReserved()->getShortcutWidth());
        const RectSize<T> size = target.solvedSize();
        EXPECT_EQ(c.widest + T(1 + 2) + T(8 + 32), size.width);
        EXPECT_EQ(c.visibleHeight + T(4 + 6 + 7 + 3), size.height);
    }
}

// ICONS: the row closes when an icon passes the limit or at the last
// entry, and a row that hidden entries leave open closes after them, so a
// one-row list is marginTop plus its tallest icon high. A CONTENT_WIDTH
// anchor is left alone outside ROWS; CONTENT_HEIGHT still applies.
TYPED_TEST(ContainerViewMeasuringTest, IconRowsCloseAtTheLastEntry)
{
    typedef TypeParam T;
    struct Case {
        bool hiddenLast;
        bool newline;
        T availableWidth;
        T visibleHeight;
    };
    const Case cases[] = {
        {false, false, T(200), T(4 + 25)},
        {true, false, T(200), T(4 + 25)},
        // The third icon passes 50 and closes the row it wraps from; the
        // fourth closes the next.
        {false, true, T(50), T(4 + 25 + 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hiddenLast << c.newline << c.availableWidth);
        MeasuringScreen<T> screen;
        screen.view().setViewMode(VEK_VIEW_MODE_ICONS);
        screen.view().setIrregularItems(1);
        screen.view().setMarginTop(T(4));
        screen.view().setMarginNewline(c.newline);
        screen.addItem("a", T(20), T(10), fittingBoundary<T>());
        screen.addItem("b", T(20), T(25), fittingBoundary<T>());
        screen.addItem("c", T(20), T(15), fittingBoundary<T>());
        screen.addItem("d", T(20), T(5), fittingBoundary<T>());
        if (c.hiddenLast) {
            screen.addItem("hidden", T(20), T(90), fittingBoundary<T>())->setHidden(1);
        }
        ResizeTarget<T> target(VEK_SIZE_WIDTH_ANCHOR_CONTENT_WIDTH, VEK_SIZE_HEIGHT_ANCHOR_CONTENT_HEIGHT);
        EXPECT_EQ(1, screen.measure(c.availableWidth, T(0), target.m_element));

        EXPECT_EQ(T(77), target.solvedSize().width);
        EXPECT_EQ(c.visibleHeight + T(4 + 3), target.solvedSize().height);
    }
    // Neither anchor: nothing resized.
    MeasuringScreen<T> screen;
    screen.addItem("a", T(20), T(10), fittingBoundary<T>());
    ResizeTarget<T> target(0, 0);
    EXPECT_EQ(0, screen.measure(T(200), T(0), target.m_element));
    EXPECT_EQ(RectSize<T>(77, 66), target.solvedSize());
}

// Measuring writes the items' sizes without a layout signal, and leaves
// every item unlocked (a later change signals) with its changed flag as it
// was.
TYPED_TEST(ContainerViewMeasuringTest, ItemsAreLeftUnlockedWithTheirChangedFlags)
{
    typedef TypeParam T;
    MeasuringScreen<T> screen;
    screen.view().setIrregularItems(1);
    IViewItem<T>* changed = screen.addItem("changed", T(20), T(10), fittingBoundary<T>());
    IViewItem<T>* unchanged = screen.addItem("unchanged", T(30), T(12), fittingBoundary<T>(), T(5));
    screen.m_screen.unfold();
    changed->setChanged(1);
    unchanged->setChanged(0);
    ItemSignals<T> changedSignals(changed);
    ItemSignals<T> unchangedSignals(unchanged);

    screen.measure();
    EXPECT_EQ(T(20), contentOf(changed).width);
    EXPECT_EQ(T(5), unchanged->getViewItemReserved()->getShortcutWidth());
    EXPECT_EQ((SignalBumps{0, 0, 0}), changedSignals.take());
    EXPECT_EQ((SignalBumps{0, 0, 0}), unchangedSignals.take());
    EXPECT_EQ(1, changed->isChanged());
    EXPECT_EQ(0, unchanged->isChanged());

    for (IViewItem<T>* item : {changed, unchanged}) {
        item->getViewItemReserved()->setContentRect(Rect<T>(0, 0, 99, 99));
        item->getViewItemReserved()->setShortcutWidth(T(99));
    }
    EXPECT_NE((SignalBumps{0, 0, 0}), changedSignals.take());
    EXPECT_NE((SignalBumps{0, 0, 0}), unchangedSignals.take());
}

// An item that refuses its element keeps its changed flag set and stores
// nothing; neither it nor an item without a template counts towards the
// widest width or the rows. A refusal is no measurement: the regular item
// after it is measured.
TYPED_TEST(ContainerViewMeasuringTest, RefusingAndUntemplatedItemsAreSkipped)
{
    typedef TypeParam T;
    for (const bool irregular : {false, true}) {
        SCOPED_TRACE(irregular ? "irregular" : "regular");
        MeasuringScreen<T> screen;
        screen.view().setIrregularItems(irregular);
        screen.view().setMarginTop(T(4));
        RefusingViewItem<T>* refusing = new RefusingViewItem<T>();
        screen.m_screen.addItemAs(refusing, screen.m_template);
        screen.setMeasure(refusing, T(90), T(70), T(0));
        refusing->setItemBoundary(fittingBoundary<T>());
        IViewItem<T>* untemplated = screen.m_screen.addItem("untemplated", nullptr);
        untemplated->setItemBoundary(fittingBoundary<T>(T(100), T(60)));
        IViewItem<T>* first = screen.addItem("first", T(30), T(10), fittingBoundary<T>());
        IViewItem<T>* second = screen.addItem("second", T(35), T(11), fittingBoundary<T>());
        screen.m_screen.unfold();
        refusing->setChanged(0);

        ResizeTarget<T> target(VEK_SIZE_WIDTH_ANCHOR_CONTENT_WIDTH, VEK_SIZE_HEIGHT_ANCHOR_CONTENT_HEIGHT);
        screen.measure(T(200), T(0), target.m_element);

        EXPECT_EQ(1, refusing->isChanged());
        EXPECT_EQ(Rect<T>(), contentOf<T>(refusing));
        EXPECT_EQ(Rect<T>(), contentOf(untemplated));
        EXPECT_EQ(T(30), contentOf(first).width);
        EXPECT_EQ(irregular ? T(35) : T(30), contentOf(second).width);
        const T widest = irregular ? T(35) : T(30);
        EXPECT_EQ(widest, screen.view().m_widestItemWidth);
        EXPECT_EQ(widest, target.solvedSize().width);
        const T rows = irregular ? T(10 + 11) : T(10 + 10);
        EXPECT_EQ(T(4) + rows + T(4 + 3), target.solvedSize().height);
    }
}

}  // namespace test_container_view_measuring
