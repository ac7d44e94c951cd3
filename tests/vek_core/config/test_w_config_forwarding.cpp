#include <gtest/gtest.h>

#include <vector>

#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/config/vek_w_config_parser.h"
#include "vek_common/config/vek_w_settings_handler.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_families.h"
#include "vek_core/parsing/vek_test_recording_parsers.h"

namespace test_w_config_forwarding {

using namespace vek;
using namespace vek_test;

namespace {

VEK_TEST_RECORDING_DOUBLE(RecordingConfigParser, RecordingTextParser, IConfigParser, VEK_I_CONFIG_PARSER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingSettingsHandler, RecordingObject, ISettingsHandler, VEK_I_SETTINGS_HANDLER_OPERATIONS)

}  // namespace

// Every operation of every wrapper of the area reaches the implementation
// with the caller's arguments and hands its result back as it came; each
// step member reaches the part through its own interface's accessor.
TEST(ConfigWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    checkFamilies({
        family<WConfigParser, IConfigParser, RecordingConfigParser>("WConfigParser", VEK_CORE_SLOT_CONFIG_PARSER,
                                                                    "getConfigParserReserved"),
        family<WSettingsHandler, ISettingsHandler, RecordingSettingsHandler>(
            "WSettingsHandler", VEK_CORE_SLOT_SETTINGS_HANDLER, "getSettingsHandlerReserved"),
    });
}

}  // namespace test_w_config_forwarding
