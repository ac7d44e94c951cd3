// The double instances of the 37 GUI wrapper templates over their recording
// implementations (vek_test_gui_widget_forwarding.h).
#include <gtest/gtest.h>

#include <vector>

#include "vek_common/gui_widgets/vek_test_gui_widget_forwarding.h"
#include "vek_common/test_application_data_helpers.h"

#include "vek_common/gui_widgets/vek_gui_widget_table.h"
#include "vek_common/gui_widgets/vek_gui_widgets.h"

namespace test_gui_widget_forwarding_double {

using namespace vek_test_gui_widgets;

namespace {

// Only the stem matters here; the other parameters must stay so that the macro accepts the table's
// rows.
#define VEK_TEST_DOUBLE_ROW(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write) \
    VEK_TEST_GUI_TEMPLATE_ROW(double, p_stem)

// The plain wrappers are absent because they have no scalar type and so no double instance.
const std::vector<WrapperRow> kRows = {VEK_GUI_WIDGET_TEMPLATE_TABLE(VEK_TEST_DOUBLE_ROW)};

#undef VEK_TEST_DOUBLE_ROW

}  // namespace

TEST(GuiWidgetWrapperForwardingTest, DoubleWrappersForwardEveryOperationUnchanged)
{
    LoggingApplicationData data;
    // One row per template is required before any check runs, so a shortened table cannot pass
    // quietly.
    ASSERT_EQ(37u, kRows.size());
    for (const WrapperRow& row : kRows) {
        row.m_check();
    }
}

}  // namespace test_gui_widget_forwarding_double
