// The plain GUI wrappers and the float instances of the 37 templates over
// their recording implementations (vek_test_gui_widget_forwarding.h).
#include <gtest/gtest.h>

#include <vector>

#include "vek_common/gui_widgets/vek_test_gui_widget_forwarding.h"
#include "vek_common/test_application_data_helpers.h"

#include "vek_common/gui_widgets/vek_gui_widget_table.h"
#include "vek_common/gui_widgets/vek_gui_widgets.h"

namespace test_gui_widget_forwarding {

using namespace vek_test_gui_widgets;

namespace {

// Token pasting derives everything from the stem: GuiSkin yields WGuiSkin, IGuiSkin,
// RecordingGuiSkin and the accessor name getGuiSkinReserved. The trailing comma lets the expanded
// rows follow one another in the initialiser below.
#define VEK_TEST_PLAIN_ROW(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write)                    \
    {"W" #p_stem, [] {                                                                                      \
         checkGuiWrapper<::vek::W##p_stem, ::vek::I##p_stem, Recording##p_stem>("W" #p_stem, "",             \
                                                                                "get" #p_stem "Reserved"); \
     }},
#define VEK_TEST_FLOAT_ROW(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write) \
    VEK_TEST_GUI_TEMPLATE_ROW(float, p_stem)

// The rows only store the checks. They run when the test calls m_check, after its application data
// has been set up.
const std::vector<WrapperRow> kRows = {VEK_GUI_ENGINE_TABLE(VEK_TEST_PLAIN_ROW)
                                           VEK_GUI_WIDGET_TEMPLATE_TABLE(VEK_TEST_FLOAT_ROW)};

#undef VEK_TEST_PLAIN_ROW
#undef VEK_TEST_FLOAT_ROW

}  // namespace

TEST(GuiWidgetWrapperForwardingTest, PlainAndFloatWrappersForwardEveryOperationUnchanged)
{
    LoggingApplicationData data;
    // The count guards against a table that gains or loses a row unnoticed: three plain wrappers
    // and 37 float instances.
    ASSERT_EQ(3u + 37u, kRows.size());
    for (const WrapperRow& row : kRows) {
        row.m_check();
    }
}

}  // namespace test_gui_widget_forwarding
