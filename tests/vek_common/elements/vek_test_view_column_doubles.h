// The recording double of the view column interface, for the tests of its
// wrapper and of code that hands columns around.
#ifndef VEK_TEST_VIEW_COLUMN_DOUBLES_H
#define VEK_TEST_VIEW_COLUMN_DOUBLES_H

#include <vector>

#include "vek_common/elements/vek_test_project_wrappers.h"
#include "vek_core/object/vek_test_forwarding.h"

#include "vek_common/elements/vek_i_view_column.h"

namespace vek_test_elements {

using namespace vek;
using namespace vek_test;

#define VEK_TEST_VIEW_COLUMN_OPERATIONS(X)     \
    VEK_I_VIEW_COLUMN_REDECLARED_OPERATIONS(X) \
    VEK_I_VIEW_COLUMN_OPERATIONS(X)

// Logs every operation of IViewColumn<T>, the 64 typed setters each under
// its argument type; its part logs the five steps.
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingViewColumn, IViewColumn, VEK_TEST_VIEW_COLUMN_OPERATIONS, typedef K T;)

}  // namespace vek_test_elements

#endif
