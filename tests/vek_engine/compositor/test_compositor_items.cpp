// GUI item elements in the compositor: the state bits an item gets from its
// place on screen, the caption measured into its content size and caption
// rectangle at the display scaling, and its children laid out within its
// client insets.
#include <gtest/gtest.h>

#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/gui_widgets/vek_test_gui_widget_doubles.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_engine/compositor/vek_test_compositor_setup.h"
#include "vek_graphics/context/vek_test_recording_graphics_device.h"
#include "vek_project/elements2d/vek_gui_item_state_flags.h"

namespace test_compositor_items {

using namespace vek;
using namespace vek_test;

// Base (a recording double of a 2D instance) answering the aspect
// selection the case gives it and the instance class GUID.
template <class Base>
class CaseInstance : public Base {
public:
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == IInstanceElement2D<float>::getClassGUIDStatic();
    }
    const String& getSelectedAspectFeature() const override { return m_feature; }
    const String& getSelectedAspectState() const override { return m_state; }

    String m_feature;
    String m_state;
};

class CaseButton : public CaseInstance<vek_test_gui_widgets::RecordingButtonWidget<float>> {
public:
    bool_t isChecked() const override { return m_checked; }
    bool_t isPressed() const override { return m_pressed; }

    bool_t m_checked = 0;
    bool_t m_pressed = 0;
};

enum OwnerKind { NO_OWNER, INSTANCE, BUTTON, BELOW_INSTANCE, NO_INSTANCE_ABOVE };

// Through the item's effective enabled flag, the owner's instance (itself,
// or two levels up) and a button's check and press state.
TEST(CompositorItemsTest, StateFlagsComeFromTheItemAndItsOwnersInstance)
{
    EngineSetup setup;
    struct Case {
        const char* name;
        OwnerKind owner;
        const char* feature;
        const char* state;
        bool_t checked;
        bool_t pressed;
        bool_t enabled;
        uint32_t start;
        uint32_t expected;
    };
    const Case cases[] = {
        {"feature Check", INSTANCE, "Check", "Normal", 0, 0, 1, 0, 1},
        {"OutOfFocus", INSTANCE, "", "OutOfFocus", 0, 0, 1, 0, 2},
        {"Gray", INSTANCE, "", "Gray", 0, 0, 1, 0, 16},
        {"MouseOn", INSTANCE, "", "MouseOn", 0, 0, 1, 0, 4},
        {"Click", INSTANCE, "", "Click", 0, 0, 1, 0, 12},
        {"own bits kept", INSTANCE, "Check", "Click", 0, 0, 1, 32, 45},
        {"disabled item", INSTANCE, "", "Normal", 0, 0, 0, 0, 16},
        {"pressed button", BUTTON, "", "Normal", 0, 1, 1, 0, 2},
        {"pressed button, MouseOn", BUTTON, "", "MouseOn", 0, 1, 1, 0, 4},
        {"pressed button, Click", BUTTON, "", "Click", 0, 1, 1, 0, 12},
        {"checked button", BUTTON, "", "Normal", 1, 0, 1, 0, 1},
        {"instance two levels up", BELOW_INSTANCE, "Check", "MouseOn", 0, 0, 1, 0, 5},
        {"no instance above", NO_INSTANCE_ABOVE, "", "", 0, 0, 0, 1, 17},
        {"no owner", NO_OWNER, "", "", 0, 0, 1, 32, 32},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        IItemElement2D<float>* item = newElementOf<IItemElement2D<float>>("item");
        item->getElementReserved()->setEffectivelyEnabled(row.enabled);
        CaseInstance<vek_test_elements::RecordingInstanceElement2D<float>>* instance =
            new CaseInstance<vek_test_elements::RecordingInstanceElement2D<float>>();
        CaseButton* button = new CaseButton();
        instance->m_feature = button->m_feature = row.feature;
        instance->m_state = button->m_state = row.state;
        button->m_checked = row.checked;
        button->m_pressed = row.pressed;
        // label under panel, the panel under the instance for BELOW_INSTANCE.
        IElement2D<float>* panel = newElementOf<IElement2D<float>>("panel");
        IElement2D<float>* label = addChild2D(panel, "label");
        if (row.owner == BELOW_INSTANCE) {
            panel->setParent(instance);
        }
        IElement* owner = nullptr;
        if (row.owner == INSTANCE) {
            owner = instance;
        } else if (row.owner == BUTTON) {
            owner = button;
        } else if (row.owner == BELOW_INSTANCE || row.owner == NO_INSTANCE_ABOVE) {
            owner = label;
        }
        EXPECT_EQ(row.expected, vek_computeGuiItemStateFlags<float>(item, owner, row.start));
        panel->setParent(nullptr);
        panel->release();
        // The walk gave back every reference it took: each double goes now.
        const int destroyed = RecordingObject::destroyedDoubles();
        instance->release();
        button->release();
        EXPECT_EQ(destroyed + 2, RecordingObject::destroyedDoubles());
        item->release();
    }
}

// A compositor with a recording graphics context (8 units per character,
// lines 20 high) at display scaling p_scaling.
struct ItemCompositor {
    explicit ItemCompositor(double p_scaling)
        : m_device(new RecordingGraphicsDevice()), m_context(vek_createObject<IGraphicsContext>())
    {
        m_fixture.m_engine->setViewport(Rect<double>(0, 0, 400, 200));
        m_fixture.m_engine->setDisplayScaling(p_scaling);
        m_context->setDevice(m_device);
        EXPECT_EQ(1, m_context->initialize(nullptr, GraphicsDeviceSettings()));
        m_fixture.m_engine->setGraphicsContext(m_context);
    }
    ~ItemCompositor()
    {
        m_fixture.m_engine->setGraphicsContext(nullptr);
        m_context->release();
        m_device->release();
    }
    ItemCompositor(const ItemCompositor&) = delete;
    ItemCompositor& operator=(const ItemCompositor&) = delete;

    CompositorFixture<float> m_fixture;
    RecordingGraphicsDevice* m_device;
    IGraphicsContext* m_context;
};

// A row with caption "abcd" and shortcut "Ctrl", sized to its content: the
// natural size (the default padding 6 and 3 around caption, gap 6 and
// shortcut) is measured at the scaling and given in layout units; the item
// keeps the shortcut width and a caption rectangle without the shortcut's
// share (gap and shortcut width). The visual's state bits are the
// item's own (selected), its focus and its disabled flag.
TEST(CompositorItemsTest, CaptionSizesFollowTheDisplayScaling)
{
    EngineSetup setup;
    struct Case {
        double scaling;
        Rect<float> solved;
        Rect<float> caption;
        float shortcutWidth;
    };
    const Case cases[] = {{1.0, Rect<float>(0, 0, 82, 26), Rect<float>(0, 0, 44, 26), 32.0f},
                          {2.0, Rect<float>(0, 0, 50, 16), Rect<float>(0, 0, 28, 16), 16.0f}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.scaling);
        ItemCompositor compositor(row.scaling);
        CompositorFixture<float>& fixture = compositor.m_fixture;
        IItemElement2D<float>* item = fixture.addBox<IItemElement2D<float>>(
            fixture.root(), "item", Rect<float>(0, 0, 0, 0), 0, 0, VEK_SIZE_WIDTH_ANCHOR_CONTENT_WIDTH,
            VEK_SIZE_HEIGHT_ANCHOR_CONTENT_HEIGHT);
        item->setEnabled(0);
        GuiItemStyleSet* style = item->getMutableItemStyle();
        style->text = String("abcd");
        style->shortcutText = String("Ctrl");
        style->reserveIcon = 0;
        style->iconHidden = 1;
        style->state = kGuiItemStateSelected;
        style->focused = 1;
        ASSERT_TRUE(fixture.frame());
        EXPECT_EQ(row.solved, fixture.solvedRectOf(item));
        EXPECT_EQ(row.caption, item->getItemStyle()->contentRect);
        EXPECT_EQ(row.shortcutWidth, item->getItemStyle()->shortcutWidth);
        EXPECT_EQ(kGuiItemStateSelected | kGuiItemStateFocused | kGuiItemStateDisabled,
                  item->getItemVisual()->getStateFlags());
    }
}

// A 100 x 60 item with client insets (4, 3, -2, 5): its children are laid
// out in the rectangle less the insets (the negative one taken as 0), a
// GROUP's top inset at least 10 plus its font size; the item's size record
// is its device size even when stretched.
TEST(CompositorItemsTest, ChildrenAreLaidOutWithinTheClientInsets)
{
    EngineSetup setup;
    struct Case {
        double scaling;
        uint32_t kind;
        float top;
        Rect<float> childRect;
    };
    const Case cases[] = {
        {1.0, VEK_GUI_ITEM_ROW, 3.0f, Rect<float>(4, 3, 96, 52)},
        {2.0, VEK_GUI_ITEM_ROW, 3.0f, Rect<float>(4, 3, 96, 52)},
        {1.0, VEK_GUI_ITEM_GROUP, 3.0f, Rect<float>(4, 22, 96, 33)},
        {2.0, VEK_GUI_ITEM_GROUP, 30.0f, Rect<float>(4, 30, 96, 25)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.scaling << " kind " << row.kind);
        CompositorFixture<float> fixture;
        fixture.m_engine->setViewport(Rect<double>(0, 0, 400, 200));
        fixture.m_engine->setDisplayScaling(row.scaling);
        IItemElement2D<float>* item =
            fixture.addBox<IItemElement2D<float>>(fixture.root(), "item", Rect<float>(0, 0, 100, 60));
        item->setDisplayScalingWidth(1);
        item->setDisplayScalingHeight(1);
        item->setStretchToBoundary(1);
        GuiItemStyleSet* style = item->getMutableItemStyle();
        style->kind = row.kind;
        style->clientInsets.left = 4.0f;
        style->clientInsets.top = row.top;
        style->clientInsets.right = -2.0f;
        style->clientInsets.bottom = 5.0f;
        style->styles.base.font.size = 12.0f;
        IElement2D<float>* child = fixture.addBox(item, "child", Rect<float>(0, 0, 0, 0), 0, 0,
                                                  VEK_SIZE_WIDTH_ANCHOR_PARENT_WIDTH,
                                                  VEK_SIZE_HEIGHT_ANCHOR_PARENT_HEIGHT);
        ASSERT_TRUE(fixture.frame());
        EXPECT_EQ(row.childRect, child->getElement2DReserved()->getSolvedParentRect());
        const float scaling = static_cast<float>(row.scaling);
        EXPECT_EQ(Rect<float>(0, 0, 100 * scaling, 60 * scaling), item->getElement2DReserved()->getResourceRect());
    }
}

}  // namespace test_compositor_items
