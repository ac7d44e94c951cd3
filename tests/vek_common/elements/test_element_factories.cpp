// The element, attribute, element aspect, template and animation
// factories: their entries, and their warning without application data and
// with an empty entry (the objects they make: test_element_wrappers.cpp,
// test_attribute_template_wrappers.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_common/elements/vek_test_project_factories.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_3d.h"
#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/elements/vek_i_view_item.h"

namespace test_element_factories {

using namespace vek;
using namespace vek_test;
using namespace vek_test_elements;

namespace {

// Gives the two warning tests below one shared list of factories, so both go over the same rows. A
// row holds the interface's qualified name, its entry number in the project table, the name of
// that entry and a function that calls the factory for that interface. The entry name is the
// interface's name without the namespace and the leading I, with each angle bracket turned into an
// underscore: IElement2D<float> becomes Element2D_float_.
const std::vector<Factory>& factories()
{
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid for a whole test. The rows are grouped by kind, not sorted by number; the 34 rows use
    // the numbers 0 to 19 and 22 to 35, with none used twice. The numbers are written as literals
    // rather than slot constants, so a renumbered slot does not silently change what the warning
    // tests expect.
    static const std::vector<Factory> s_factories = {
        {"vek::IElement", 22, "Element", &createThroughFactory<IElement>},
        {"vek::IElement2D<float>", 23, "Element2D_float_", &createThroughFactory<IElement2D<float>>},
        {"vek::IElement2D<double>", 24, "Element2D_double_", &createThroughFactory<IElement2D<double>>},
        {"vek::IElement3D<float>", 25, "Element3D_float_", &createThroughFactory<IElement3D<float>>},
        {"vek::IElement3D<double>", 26, "Element3D_double_", &createThroughFactory<IElement3D<double>>},
        {"vek::IAnimationNode<float>", 0, "AnimationNode_float_", &createThroughFactory<IAnimationNode<float>>},
        {"vek::IAnimationNode<double>", 1, "AnimationNode_double_", &createThroughFactory<IAnimationNode<double>>},
        {"vek::IAnimationAction<float>", 2, "AnimationAction_float_", &createThroughFactory<IAnimationAction<float>>},
        {"vek::IAnimationAction<double>", 3, "AnimationAction_double_",
         &createThroughFactory<IAnimationAction<double>>},
        {"vek::IAnimation<float>", 4, "Animation_float_", &createThroughFactory<IAnimation<float>>},
        {"vek::IAnimation<double>", 5, "Animation_double_", &createThroughFactory<IAnimation<double>>},
        {"vek::ITemplate", 6, "Template", &createThroughFactory<ITemplate>},
        {"vek::ITemplate2D<float>", 7, "Template2D_float_", &createThroughFactory<ITemplate2D<float>>},
        {"vek::ITemplate2D<double>", 8, "Template2D_double_", &createThroughFactory<ITemplate2D<double>>},
        {"vek::ITemplate3D<float>", 9, "Template3D_float_", &createThroughFactory<ITemplate3D<float>>},
        {"vek::ITemplate3D<double>", 10, "Template3D_double_", &createThroughFactory<ITemplate3D<double>>},
        {"vek::IGraphicsAttribute", 11, "GraphicsAttribute", &createThroughFactory<IGraphicsAttribute>},
        {"vek::IAudioAttribute", 12, "AudioAttribute", &createThroughFactory<IAudioAttribute>},
        {"vek::IPhysicsAttribute", 13, "PhysicsAttribute", &createThroughFactory<IPhysicsAttribute>},
        {"vek::IElementAspect", 31, "ElementAspect", &createThroughFactory<IElementAspect>},
        {"vek::IInstanceElement2D<float>", 27, "InstanceElement2D_float_",
         &createThroughFactory<IInstanceElement2D<float>>},
        {"vek::IInstanceElement2D<double>", 28, "InstanceElement2D_double_",
         &createThroughFactory<IInstanceElement2D<double>>},
        {"vek::IInstanceElement3D<float>", 29, "InstanceElement3D_float_",
         &createThroughFactory<IInstanceElement3D<float>>},
        {"vek::IInstanceElement3D<double>", 30, "InstanceElement3D_double_",
         &createThroughFactory<IInstanceElement3D<double>>},
        {"vek::IMultiAspectElement2D<float>", 32, "MultiAspectElement2D_float_",
         &createThroughFactory<IMultiAspectElement2D<float>>},
        {"vek::IMultiAspectElement2D<double>", 33, "MultiAspectElement2D_double_",
         &createThroughFactory<IMultiAspectElement2D<double>>},
        {"vek::IMultiAspectElement3D<float>", 34, "MultiAspectElement3D_float_",
         &createThroughFactory<IMultiAspectElement3D<float>>},
        {"vek::IMultiAspectElement3D<double>", 35, "MultiAspectElement3D_double_",
         &createThroughFactory<IMultiAspectElement3D<double>>},
        {"vek::IViewItem<float>", 14, "ViewItem_float_", &createThroughFactory<IViewItem<float>>},
        {"vek::IViewItem<double>", 15, "ViewItem_double_", &createThroughFactory<IViewItem<double>>},
        {"vek::IViewColumn<float>", 16, "ViewColumn_float_", &createThroughFactory<IViewColumn<float>>},
        {"vek::IViewColumn<double>", 17, "ViewColumn_double_", &createThroughFactory<IViewColumn<double>>},
        {"vek::IContainerViewElement2D<float>", 18, "ContainerViewElement2D_float_",
         &createThroughFactory<IContainerViewElement2D<float>>},
        {"vek::IContainerViewElement2D<double>", 19, "ContainerViewElement2D_double_",
         &createThroughFactory<IContainerViewElement2D<double>>},
    };
    return s_factories;
}

}  // namespace

// Pins the slot constants of the elements, instance elements, multi-aspect elements, view items
// and view columns to literal numbers. The table above repeats the same numbers, so moving a slot
// means changing the constant, this test and the row together. An entry is found by its number
// alone, so code built with a different numbering would reach another interface's factory.
TEST(ElementFactoriesTest, TheEntriesAreTheSlotsOfTheirInterfaces)
{
    EXPECT_EQ(22u, VEK_PROJECT_SLOT_ELEMENT);
    EXPECT_EQ(23u, VEK_PROJECT_SLOT_ELEMENT_2D_FLOAT);
    EXPECT_EQ(24u, VEK_PROJECT_SLOT_ELEMENT_2D_DOUBLE);
    EXPECT_EQ(25u, VEK_PROJECT_SLOT_ELEMENT_3D_FLOAT);
    EXPECT_EQ(26u, VEK_PROJECT_SLOT_ELEMENT_3D_DOUBLE);
    // The instance elements follow the plain ones directly, and the float instance comes right
    // before the double one, as in the other pairs here.
    EXPECT_EQ(27u, VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_FLOAT);
    EXPECT_EQ(28u, VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_DOUBLE);
    EXPECT_EQ(29u, VEK_PROJECT_SLOT_INSTANCE_ELEMENT_3D_FLOAT);
    EXPECT_EQ(30u, VEK_PROJECT_SLOT_INSTANCE_ELEMENT_3D_DOUBLE);
    // The multi-aspect numbers start at 32 and not at 31, because the table above gives 31 to the
    // element aspect.
    EXPECT_EQ(32u, VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_2D_FLOAT);
    EXPECT_EQ(33u, VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_2D_DOUBLE);
    EXPECT_EQ(34u, VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_3D_FLOAT);
    EXPECT_EQ(35u, VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_3D_DOUBLE);
    // The view items and view columns lie below the elements, at 14 to 17, directly before the
    // container view's 18 and 19 in the table.
    EXPECT_EQ(14u, VEK_PROJECT_SLOT_VIEW_ITEM_FLOAT);
    EXPECT_EQ(15u, VEK_PROJECT_SLOT_VIEW_ITEM_DOUBLE);
    EXPECT_EQ(16u, VEK_PROJECT_SLOT_VIEW_COLUMN_FLOAT);
    EXPECT_EQ(17u, VEK_PROJECT_SLOT_VIEW_COLUMN_DOUBLE);
}

// Without application data every factory answers null with one warning
// under "common", not echoed, naming its own factory.
TEST(ElementFactoriesTest, WithoutApplicationDataEachWarnsOnceWithItsName)
{
    // No LoggingApplicationData is created here on purpose: its absence is the condition under
    // test. Creating one would lead to the warning about an empty entry, which the next test
    // covers.
    checkWarningsWithoutApplicationData(factories());
}

// Before the project module fills the table an entry is empty: null, with a
// warning naming the entry and the factory.
TEST(ElementFactoriesTest, AnEmptyEntryGivesNullWithItsWarning)
{
    // Has to exist before the factories are called, since without application data they would give
    // the other warning. Nothing is put into the table afterwards, so the entries are still empty
    // when they are asked.
    LoggingApplicationData data;
    checkEmptyEntryWarnings(factories());
}

}  // namespace test_element_factories
