#include <gtest/gtest.h>

#include <vector>

#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/plugins/vek_w_plugin_module.h"
#include "vek_common/plugins/vek_w_plugin_modules_handler.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_families.h"

namespace test_w_plugin_forwarding {

using namespace vek;
using namespace vek_test;

namespace {

VEK_TEST_RECORDING_DOUBLE(RecordingPluginModule, RecordingObject, IPluginModule, VEK_I_PLUGIN_MODULE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingPluginModulesHandler, RecordingObject, IPluginModulesHandler, VEK_I_PLUGIN_MODULES_HANDLER_OPERATIONS)

}  // namespace

// Every operation of every wrapper of the area reaches the implementation
// with the caller's arguments and hands its result back as it came; each
// step member reaches the part through its own interface's accessor.
TEST(PluginsWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    checkFamilies({
        family<WPluginModule, IPluginModule, RecordingPluginModule>("WPluginModule", VEK_CORE_SLOT_PLUGIN_MODULE,
                                                                    "getPluginModuleReserved"),
        family<WPluginModulesHandler, IPluginModulesHandler, RecordingPluginModulesHandler>(
            "WPluginModulesHandler", VEK_CORE_SLOT_PLUGIN_MODULES_HANDLER, "getPluginModulesHandlerReserved"),
    });
}

}  // namespace test_w_plugin_forwarding
