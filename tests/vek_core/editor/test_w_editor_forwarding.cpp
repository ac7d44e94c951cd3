#include <gtest/gtest.h>

#include <vector>

#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/editor/vek_w_editor.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_families.h"

namespace test_w_editor_forwarding {

using namespace vek;
using namespace vek_test;

namespace {

VEK_TEST_RECORDING_DOUBLE(RecordingEditor, RecordingObject, IEditor, VEK_I_EDITOR_OPERATIONS)

}  // namespace

// Every operation of every wrapper of the area reaches the implementation
// with the caller's arguments and hands its result back as it came; each
// step member reaches the part through its own interface's accessor.
TEST(EditorWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    checkFamilies({
        family<WEditor, IEditor, RecordingEditor>("WEditor", VEK_CORE_SLOT_EDITOR, "getEditorReserved"),
    });
}

}  // namespace test_w_editor_forwarding
